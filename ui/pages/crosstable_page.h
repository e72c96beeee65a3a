// Page "Кросс-таблица": every pairing's score in an n x n grid in roster order, coloured by the
// row player's result. Refreshed by the main window whenever it is shown.
#pragma once

#include <QByteArray>
#include <QWidget>

#include "app/score_typing.h"
#include "league/league.h"
#include "ui/pages/analysis_role.h"

class QKeyEvent;
class QLabel;
class QTableView;

namespace velmora {

class LeagueDocument;

class CrossTableModel;

class CrossTablePage : public QWidget {
    Q_OBJECT
public:
    explicit CrossTablePage(QWidget* parent = nullptr);
    // A page that shows `document` and follows it while shown.
    explicit CrossTablePage(const LeagueDocument* document, QWidget* parent = nullptr);
    // Recomputes from the league (called when the page is shown and after every change while shown).
    void Refresh(const League& league);
    QTableView* CrossTable;

signals:
    // A double click on a cell that has a game (or Enter on it): the main window opens the score
    // dialog for it.
    void gameActivated(int gameIndex);
    // Two digits typed on a cell that has a game (read from the row's side), or Delete on it: the
    // score for the game, as its caption reads it ("0:0" for Delete).
    void scoreTyped(int gameIndex, const QByteArray& score);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key on the current cell: true when it was a score's.
    bool TypeOnCell(const QKeyEvent* key);
    void ShowTyping(const QString& text);

    CrossTableModel* model_;
    QLabel* typing_;
    ScoreTyping typed_;
};

}  // namespace velmora
