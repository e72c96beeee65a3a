// The three pages after the results: the crosstable, the race matchups and the forecast. Each
// shows the league it is given and is refreshed by the main window whenever it is shown.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "league/forecast.h"
#include "league/league.h"
#include "league/matchups.h"

class QLabel;
class QTableView;
class QTimer;

namespace velmora {

class CrossTableModel;
class MatchupTableModel;
class ForecastTableModel;

// Item roles the pages' models give besides text, colour and tool tip.
enum AnalysisRole {
    // CrossTable: the cell's CrossCell::Result as an int; MatchupTable: the share of maps won as a
    // double (no value without maps); ForecastTable: +1 clinched first place, -1 can no longer
    // finish first, 0 open. (ForecastTable's Qt::UserRole is each cell's figure unrounded, and the
    // entry's bytes in the player column.)
    ResultRole = Qt::UserRole + 1,
    // CrossTable: the index of the cell's game in the league's game list, -1 for none.
    GameRole,
    // CrossTable: the letter that repeats the cell's colour for readers who cannot tell the colours
    // apart ("В", "Н", "П"; empty for an unplayed cell).
    CueRole,
    // Headers: the race index 0 to 3 of the entry or race, -1 for none.
    RaceRole,
};

// Page "Кросс-таблица": CrossTable, an n x n grid in roster order.
class CrossTablePage : public QWidget {
    Q_OBJECT
public:
    explicit CrossTablePage(QWidget* parent = nullptr);
    // Recomputes from the league (called when the page is shown and after every change while shown).
    void Refresh(const League& league);
    QTableView* CrossTable;

signals:
    // A double click on a cell that has a game (or Enter on it): the main window opens the score
    // dialog for it.
    void gameActivated(int gameIndex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CrossTableModel* model_;
};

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

// Page "Расы": MatchupTable, a 4 x 4 matrix, and a bar chart of maps won and lost by race.
class MatchupPage : public QWidget {
    Q_OBJECT
public:
    explicit MatchupPage(QWidget* parent = nullptr);
    void Refresh(const League& league);
    QTableView* MatchupTable;
    RaceMapsChart* RaceChart;

private:
    MatchupTableModel* model_;
};

// Page "Прогноз": ForecastTable, ranked by the chance of first place, with the bounds' statements.
// The simulation runs on a worker thread on a copy of the league; a result that arrives after the
// league has changed again is dropped.
class ForecastPage : public QWidget {
    Q_OBJECT
public:
    explicit ForecastPage(QWidget* parent = nullptr);
    ~ForecastPage() override;
    void Refresh(const League& league);
    QTableView* ForecastTable;
    // "Расчёт…" while a computation runs, then what the figures rest on.
    QLabel* ForecastStatus;

    using Computation = std::function<Forecast(const League&)>;
    // The computation run on the worker (ComputeForecast with its default options unless replaced,
    // which tests do to hold a run back).
    void SetComputation(Computation compute);
    // Whether a computation is running or waiting to run.
    bool busy() const { return running_ || pending_.has_value(); }

signals:
    // The table now shows the forecast of the league last given to Refresh.
    void forecastShown();

private:
    struct Job;
    void Start(League league);
    void Finished();
    void ShowBusyCursor();

    ForecastTableModel* model_;
    QTimer* busyTimer_;
    Computation compute_;
    // Counts the leagues given; a result is shown only if it belongs to the latest one.
    quint64 generation_ = 0;
    std::optional<League> latest_;   // the league of the latest request, to skip an unchanged one
    std::optional<League> pending_;  // waits until the running job has ended
    bool running_ = false;
    std::shared_ptr<Job> job_;
    std::thread worker_;
};

// One player's record against each race, for under the player's games list: a small widget.
class RaceRecordView : public QWidget {
    Q_OBJECT
public:
    explicit RaceRecordView(QWidget* parent = nullptr);
    void Show(const League& league, const std::string& entry);

    // The text shown for race 0 to 3 ("3–1–1, карты 8:5"), for tests and screen readers alike.
    QString recordText(int race) const;

private:
    std::array<QLabel*, 4> records_{};
};

}  // namespace velmora
