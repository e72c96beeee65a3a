// Correcting the roster from its context menu and keys: rename (F2), another race, a list of
// players at once ("Добавить список…", Ctrl+V), and the questions the window asks before it
// deletes a player who has played or adds a name alike to another.
#pragma once

#include <QObject>
#include <array>
#include <string>

class QAction;
class QComboBox;
class QMenu;
class QWidget;

namespace velmora {

class LeagueDocument;
class PlayerListDialog;
class PlayerNameDialog;
class RosterList;
struct League;

class RosterActions : public QObject {
    Q_OBJECT
public:
    // Puts its items into `rosterMenu` (rename and race before `before`, the list after it) and
    // its keys on `roster`; `race` is the selector whose choice a list line without a race takes.
    RosterActions(LeagueDocument* document, RosterList* roster, QComboBox* race, QMenu* rosterMenu,
                  QAction* before, QWidget* window);

    // Правка's entry for a list of players, the same as the context menu's.
    QAction* AddListAction(QMenu* menu);

    // The selected player renamed through the rename dialog; nothing without a selection.
    void RenameSelected();
    // The selected player's race, 0 to 3 in the race table's order.
    void SetSelectedRace(int race);
    // The list dialog, starting with `text`.
    void AddList(const QString& text);

    // Before a player with played games is deleted: "Удалить игрока NAME и его сыгранные игры
    // (N)?", No the default. True at once for a player without played games.
    static bool MayDelete(QWidget* parent, const League& league, const std::string& entry);
    // Before `name` is added while the roster has a name alike to it (letter case, surrounding
    // spaces): "Уже есть игрок «Alex». Добавить «alex» как другого игрока?", No the default.
    static bool MayAddAlike(QWidget* parent, const League& league, const std::string& name);

    PlayerNameDialog* nameDialog();
    PlayerListDialog* listDialog();

private:
    // The roster position of the selected entry, or -1.
    int SelectedRow() const;
    void ShowRaces();

    LeagueDocument* document_;
    RosterList* roster_;
    QComboBox* race_;
    QWidget* window_;
    QMenu* raceMenu_ = nullptr;
    std::array<QAction*, 4> races_{};
    PlayerNameDialog* nameDialog_ = nullptr;
    PlayerListDialog* listDialog_ = nullptr;
};

}  // namespace velmora
