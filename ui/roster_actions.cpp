/*
 * Builds the roster's rename, race and add-list actions and carries them out on the league
 * document. A triggered action goes through RunHandler to a method that finds the row or the text,
 * runs a dialog where one is needed, and then calls the document, through which the league is
 * changed. The two dialogs are made on first use and kept, so each run sets their starting
 * contents before showing them. The static questions use no object state and return true when the
 * caller may go on.
 */
#include "ui/roster_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <algorithm>

#include "app/cp1251.h"
#include "app/error_message.h"
#include "app/league_document.h"
#include "league/roster_edit.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/object_names.h"
#include "ui/player_list_dialog.h"
#include "ui/player_name_dialog.h"

namespace velmora {

namespace {

// Hands back the object with its own type, so that creating and naming it fit in one expression.
template <class W>
W* Named(W* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// A refusal as the window's own: one OK button, the program's title.
void ShowSimpleMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.setObjectName(QString::fromLatin1(names::kSimpleMessage));
    box.exec();
}

// A question whose default is to leave things as they are.
bool AskNoByDefault(QWidget* parent, const char* name, const QString& text) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setObjectName(QString::fromLatin1(name));
    box.setDefaultButton(QMessageBox::No);
    // Only a pressed Yes counts as consent; leaving the box with Escape gives No.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

// `window` owns this object as its QObject parent. The document, roster and race selector are
// borrowed and used without null checks, so they must outlive it.
RosterActions::RosterActions(LeagueDocument* document, RosterList* roster, QComboBox* race, QMenu* rosterMenu,
                             QAction* before, QWidget* window)
    : QObject(window), document_(document), roster_(roster), race_(race), window_(window) {
    // Wraps a member function without arguments; handlers that need an argument are connected
    // separately below.
    auto handle = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this,
                [this, handler] { RunHandler([&] { (this->*handler)(); }); });
    };
    QAction* rename = Named(new QAction(tr("Переименовать…"), rosterMenu), names::kRenamePlayerItem);
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    // A widget shortcut fires only while a widget holding the action has the focus, which is why
    // the action is added to the roster as well as to the menu.
    rename->setShortcutContext(Qt::WidgetShortcut);
    roster_->addAction(rename);
    rosterMenu->insertAction(before, rename);
    handle(rename, &RosterActions::RenameSelected);

    raceMenu_ = Named(new QMenu(tr("Раса"), rosterMenu), names::kPlayerRaceMenu);
    // Action groups are exclusive by default, so ticking one race clears the one ticked before.
    auto* group = new QActionGroup(raceMenu_);
    for (int i = 0; i < 4; ++i) {
        const auto at = static_cast<std::size_t>(i);
        races_[at] = Named(raceMenu_->addAction(FromCp1251(kRaceNames[at])), names::kPlayerRaceItems[at]);
        races_[at]->setCheckable(true);
        group->addAction(races_[at]);
        connect(races_[at], &QAction::triggered, this,
                [this, i] { RunHandler([&] { SetSelectedRace(i); }); });
    }
    rosterMenu->insertMenu(before, raceMenu_);
    // The selection can change between two openings of the menu, so the ticks are worked out each
    // time.
    connect(rosterMenu, &QMenu::aboutToShow, this, &RosterActions::ShowRaces);

    rosterMenu->addSeparator();
    // The menu's item starts with an empty list to type or paste into; Ctrl+V in the roster,
    // which the item names, starts with what the clipboard holds.
    QAction* list = Named(new QAction(tr("Добавить список…"), rosterMenu), names::kAddPlayerListItem);
    list->setShortcut(QKeySequence::Paste);
    list->setShortcutContext(Qt::WidgetShortcut);
    rosterMenu->addAction(list);
    connect(list, &QAction::triggered, this, [this] { RunHandler([this] { AddList(QString()); }); });
    // A separate action, because this one reads the clipboard. `list` must not be added to the
    // roster too: two actions would then claim Ctrl+V there, and Qt activates neither of them when
    // a shortcut is ambiguous.
    auto* paste = new QAction(roster_);
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetShortcut);
    roster_->addAction(paste);
    connect(paste, &QAction::triggered, this,
            [this] { RunHandler([this] { AddList(QApplication::clipboard()->text()); }); });
}

QAction* RosterActions::AddListAction(QMenu* menu) {
    QAction* action = Named(menu->addAction(tr("Добавить список…")), names::kAddPlayerListAction);
    connect(action, &QAction::triggered, this, [this] { RunHandler([this] { AddList(QString()); }); });
    return action;
}

// A list can have a current row with nothing selected, so both are checked. List rows serve
// directly as roster positions, and the upper bound protects the callers' indexing: row 5 with a
// roster of 5 entries gives -1.
int RosterActions::SelectedRow() const {
    const int row = roster_->currentRow();
    if (roster_->selectedItems().isEmpty() || row < 0 ||
        static_cast<std::size_t>(row) >= document_->league().roster.size())
        return -1;
    return row;
}

void RosterActions::ShowRaces() {
    const int row = SelectedRow();
    const char letter =
        row < 0 ? '\0' : EntryRaceLetter(document_->league().roster[static_cast<std::size_t>(row)]);
    // A probe only: the changed entry is thrown away, and what counts is whether the entry can
    // take a race at all. The letter passed does not matter to the ticks.
    const bool hasRace =
        row >= 0 && EntryWithRace(document_->league().roster[static_cast<std::size_t>(row)], 'Z').has_value();
    raceMenu_->setEnabled(hasRace);
    // setChecked emits toggled and not triggered, so showing the current race does not set it
    // again. Without a usable race all four ticks are cleared.
    for (int i = 0; i < 4; ++i)
        races_[static_cast<std::size_t>(i)]->setChecked(hasRace && RaceLetter(i) == letter);
}

// The window owns the dialog, and one instance serves every rename; whatever the last run left in
// it must be set anew.
PlayerNameDialog* RosterActions::nameDialog() {
    if (nameDialog_ == nullptr)
        nameDialog_ = new PlayerNameDialog(window_);
    return nameDialog_;
}

PlayerListDialog* RosterActions::listDialog() {
    if (listDialog_ == nullptr)
        listDialog_ = new PlayerListDialog(document_, window_);
    return listDialog_;
}

void RosterActions::RenameSelected() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    const auto at = static_cast<std::size_t>(row);
    const QString before = FromCp1251(EntryName(document_->league().roster[at]));
    PlayerNameDialog* dialog = nameDialog();
    dialog->SetPlayer(before);
    // Decides whether the typed name may be used. The exact duplicate is tested first because it
    // is refused outright, while a merely alike name can be confirmed. The roster is read afresh
    // on each call.
    dialog->Check = [this, dialog, at, before](const QString& typed) {
        const std::string name = ToCp1251(typed);
        const std::vector<std::string>& roster = document_->league().roster;
        if (NameTaken(roster, name, at)) {
            ShowSimpleMessage(dialog, tr("Такой игрок уже есть"));
            return false;
        }
        // An unchanged name raises no question. With "Alex" and "alex" both in the roster,
        // confirming "alex" as it stands passes, while changing it to "ALEX" asks about "Alex".
        if (const std::optional<std::size_t> alike = AlikeName(roster, name, at);
            alike && EntryName(roster[at]) != name)
            return AskNoByDefault(dialog, names::kAlikeNameMessage,
                                  tr("Уже есть игрок «%1». Всё равно переименовать «%2» в «%3»?")
                                      .arg(FromCp1251(EntryName(roster[*alike])), before, typed));
        return true;
    };
    if (dialog->exec() != QDialog::Accepted)
        return;
    document_->RenamePlayer(at, ToCp1251(dialog->name()));
    // Selects by the old row number, which relies on the edit leaving the entry at its position.
    roster_->setCurrentRow(row);
}

// Does nothing without a selection or for a race outside 0 to 3.
void RosterActions::SetSelectedRace(int race) {
    const int row = SelectedRow();
    if (row < 0 || race < 0 || race > 3)
        return;
    document_->SetPlayerRace(static_cast<std::size_t>(row), RaceLetter(race));
    roster_->setCurrentRow(row);
}

void RosterActions::AddList(const QString& text) {
    PlayerListDialog* dialog = listDialog();
    // A combo box without a choice has index -1, which becomes race 0; an index above 3 becomes 3.
    const int race = std::clamp(race_->currentIndex(), 0, 3);
    dialog->Start(text, RaceLetter(race));
    if (dialog->exec() != QDialog::Accepted)
        return;
    document_->AddPlayers(dialog->Accepted());
}

bool RosterActions::MayDelete(QWidget* parent, const League& league, const std::string& entry) {
    const std::size_t played = PlayedGamesOf(league, entry);
    if (played == 0)
        return true;
    return AskNoByDefault(
        parent, names::kDeletePlayerMessage,
        tr("Удалить игрока %1 и его сыгранные игры (%2)?").arg(FromCp1251(EntryName(entry))).arg(played));
}

// True means that no question stands in the way, not that the name can be added: a taken name also
// gives true and is left to the caller's own refusal.
bool RosterActions::MayAddAlike(QWidget* parent, const League& league, const std::string& name) {
    // An exact duplicate or a full roster is refused anyway; nothing to ask about.
    if (NameTaken(league.roster, name) || league.roster.size() >= kMaxPlayers)
        return true;
    const std::optional<std::size_t> alike = AlikeName(league.roster, name);
    if (!alike)
        return true;
    return AskNoByDefault(parent, names::kAlikeNameMessage,
                          tr("Уже есть игрок «%1». Добавить «%2» как другого игрока?")
                              .arg(FromCp1251(EntryName(league.roster[*alike])), FromCp1251(name)));
}

}  // namespace velmora
