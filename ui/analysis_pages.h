// The three pages after the results: the crosstable, the race matchups and the forecast. Each
// shows the league it is given and is refreshed by the main window whenever it is shown.
#pragma once

#include <QWidget>

#include "league/league.h"

class QTableView;

namespace velmora {

// Page "Кросс-таблица": CrossTable, an n x n grid in roster order.
class CrossTablePage : public QWidget {
    Q_OBJECT
public:
    explicit CrossTablePage(QWidget* parent = nullptr);
    // Recomputes from the league (called when the page is shown and after every change while shown).
    void Refresh(const League& league);
    QTableView* CrossTable;
signals:
    // A double click on a cell that has a game: the main window opens the score dialog for it.
    void gameActivated(int gameIndex);
};

// Page "Расы": MatchupTable, a 4 x 4 matrix, and a bar chart of maps won and lost by race.
class MatchupPage : public QWidget {
    Q_OBJECT
public:
    explicit MatchupPage(QWidget* parent = nullptr);
    void Refresh(const League& league);
    QTableView* MatchupTable;
};

// Page "Прогноз": ForecastTable, ranked by the chance of first place, with the bounds' statements.
class ForecastPage : public QWidget {
    Q_OBJECT
public:
    explicit ForecastPage(QWidget* parent = nullptr);
    void Refresh(const League& league);
    QTableView* ForecastTable;
};

// One player's record against each race, for under the player's games list: a small widget.
class RaceRecordView : public QWidget {
    Q_OBJECT
public:
    explicit RaceRecordView(QWidget* parent = nullptr);
    void Show(const League& league, const std::string& entry);
};

}  // namespace velmora
