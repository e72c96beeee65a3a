// Above the games page's list: a field that shows only the games whose caption holds the text
// typed (Ctrl+F finds it from anywhere in the window), a switch that shows only the unplayed
// games, and how many of the games are shown while either is on.
#pragma once

#include <QWidget>
#include <functional>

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
    GamesFilterBar(GameFilterModel* model, QAbstractItemView* list, QWidget* parent);

    // Brings the games page up before Ctrl+F puts the focus in the field; false when the page
    // cannot be shown now.
    std::function<bool()> ShowGamesPage;

    // Найти игру (Ctrl+F) and Только несыгранные, for the window's menu.
    QAction* findAction() const { return find_; }
    QAction* unplayedOnlyAction() const { return unplayedOnly_; }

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
    QAction* find_;
    QAction* unplayedOnly_;
};

}  // namespace velmora
