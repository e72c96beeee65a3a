// The games page's captions: a game outside the table (its caption names no two players of the
// roster) marked with a sign and a tool tip saying why, a caption edit that would take a game out
// of the table asked first, and the count of such games in the status bar.
#pragma once

#include <QLabel>

#include "ui/controls.h"

class QStatusBar;

namespace velmora {

class LeagueDocument;

class GameCaptionDelegate : public CaptionDelegate {
    Q_OBJECT
public:
    GameCaptionDelegate(const LeagueDocument* document, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // A caption that names two players of the roster and would name no two after the edit asks
    // "Игра больше не будет относиться к игрокам лиги…" (No the default) once the editor has
    // closed; anything else goes into the league at once.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    const LeagueDocument* document_;
};

// "Игр вне таблицы: N" in the status bar while there are any. The status bar itself shows only
// while it has something to say, so that a league without such games keeps the window as it was.
class OutsideGamesStatus : public QLabel {
    Q_OBJECT
public:
    OutsideGamesStatus(const LeagueDocument* document, QStatusBar* bar);
    void Refresh();

private:
    void ShowBar();

    const LeagueDocument* document_;
    QStatusBar* bar_;
};

}  // namespace velmora
