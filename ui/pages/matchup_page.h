// Page "Расы": how each race fared against each other race, as a 4 x 4 matrix, and a chart of the
// maps each race won and lost. Refreshed by the main window whenever it is shown.
#pragma once

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "league/league.h"
#include "ui/pages/analysis_role.h"

class QTableView;

namespace velmora {

class LeagueDocument;

class MatchupTableModel;

// The maps won and lost by each race, as two bars a race, painted; or a note when a damaged score
// stops the count.
class RaceMapsChart : public QWidget {
    Q_OBJECT
public:
    explicit RaceMapsChart(QWidget* parent = nullptr);
    // Counts the league's games as the games page does.
    void Show(const std::vector<Game>& games);
    // The counts shown, or nullopt while the note is shown instead.
    const std::optional<std::array<std::array<int, 2>, 4>>& counts() const { return counts_; }
    // The note shown instead of the bars; empty while the bars are shown.
    const QString& note() const { return note_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // [race] = {won, lost}.
    std::optional<std::array<std::array<int, 2>, 4>> counts_;
    QString note_;
};

// The page: MatchupTable, what its cells say, and RaceChart beneath.
class MatchupPage : public QWidget {
    Q_OBJECT
public:
    explicit MatchupPage(QWidget* parent = nullptr);
    // A page that shows `document` and follows it while shown.
    explicit MatchupPage(const LeagueDocument* document, QWidget* parent = nullptr);
    void Refresh(const League& league);
    QTableView* MatchupTable;
    RaceMapsChart* RaceChart;

private:
    MatchupTableModel* model_;
};

}  // namespace velmora
