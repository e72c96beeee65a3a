// Above the games page's list: a field that shows only the games whose caption holds the text
// typed (Ctrl+F finds it from anywhere in the window), a switch that shows only the unplayed
// games, and how many of the games are shown while either is on.
#pragma once

#include <QWidget>

class QAbstractItemView;
class QAction;
class QCheckBox;
class QLabel;

namespace velmora {

class GameFilterModel;
class TextField;

class GamesFilterBar : public QWidget {
    Q_OBJECT
public:
    // `unplayedOnly`, the window's menu item, and the bar's box are one switch; the window has it
    // before the page is built.
    GamesFilterBar(GameFilterModel* model, QAbstractItemView* list, QAction* unplayedOnly, QWidget* parent);

    // Найти игру (Ctrl+F): the field takes the keys, its text selected.
    void FocusField();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowCount();
    // From the field to the list, with a row selected for the keys that follow.
    void FocusList();

    GameFilterModel* model_;
    QAbstractItemView* list_;
    TextField* field_;
    QCheckBox* unplayedBox_;
    QLabel* count_;
};

}  // namespace velmora
