// Page "Туры": every game in its round by the Berger tables of the roster, each round's deadline
// from the period, the current round, overdue games, and a round copied as text for a chat.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/rounds.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora {

class LeagueDocument;

class RoundsPage : public QWidget {
    Q_OBJECT
public:
    explicit RoundsPage(QWidget* parent = nullptr);
    // A page that shows `document` and follows it while shown.
    explicit RoundsPage(const LeagueDocument* document, QWidget* parent = nullptr);
    // Recomputes from the league as of `today`.
    void Refresh(const League& league, const Date& today);
    void Refresh(const League& league);

    // The round the selection is in (the current round when nothing is selected), -1 for none.
    int SelectedRound() const;
    // Puts that round on the clipboard as text; false when there is none.
    bool CopySelectedRound();

    QTreeWidget* RoundsView;

signals:
    // A double click on a game (or Enter on it): the main window opens the score dialog.
    void gameActivated(int gameIndex);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* rule_;
    QLabel* dates_;
    QLabel* replanned_;
    QPushButton* copy_;
    League league_;
    RoundPlan plan_;
    std::vector<std::string> shownRoster_;
    bool shown_ = false;
    std::size_t current_ = 0;
    bool hasCurrent_ = false;
};

}  // namespace velmora
