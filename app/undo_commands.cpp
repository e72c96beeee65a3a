/*
 * Turns edits of a league into steps that a QUndoStack can run, take back and run again. The
 * constructors only record positions and values; the edit itself is made when the stack calls
 * redo(), which leads through Do() to the editor, as undo() leads through Undo(). The recorded
 * positions hold because the stack replays its steps strictly in order, so the league is back in
 * the state a step was made for whenever that step runs. Steps that take games out keep what the
 * editor returns and hand it back in the opposite direction.
 */
#include "app/undo_commands.h"

#include <QCoreApplication>

#include "app/shown_text.h"

namespace velmora {

LeagueCommand::LeagueCommand(LeagueEditor* editor, const QString& text)
    : QUndoCommand(text), editor_(editor) {}

// QUndoStack::push() calls this itself, so the first run of an edit comes through here as well as
// each later one.
void LeagueCommand::redo() {
    Do();
}

void LeagueCommand::undo() {
    Undo();
}

// --- Adding and deleting a player --------------------------------------------------------------

AddPlayerCommand::AddPlayerCommand(LeagueEditor* editor, std::size_t rosterIndex, std::string entry,
                                   std::size_t firstGame, std::vector<Game> games)
    : LeagueCommand(
          editor, QCoreApplication::translate("UndoCommands", "добавление игрока %1").arg(ShownText(entry))),
      rosterIndex_(rosterIndex), entry_(std::move(entry)), firstGame_(firstGame), games_(std::move(games)) {}

// The new games take consecutive positions: with firstGame_ 10 and three games they go to 10, 11
// and 12. They are copied, so games_ keeps its size, from which Undo() works out the same
// positions.
void AddPlayerCommand::Do() {
    std::vector<std::pair<std::size_t, Game>> games;
    games.reserve(games_.size());
    for (std::size_t i = 0; i < games_.size(); ++i)
        games.emplace_back(firstGame_ + i, games_[i]);
    editor_->InsertPlayer(rosterIndex_, entry_, std::move(games));
}

void AddPlayerCommand::Undo() {
    std::vector<std::size_t> indexes(games_.size());
    for (std::size_t i = 0; i < games_.size(); ++i)
        indexes[i] = firstGame_ + i;
    // Scores set since then were undone before this step is; the games go back as they came.
    games_ = editor_->RemovePlayer(rosterIndex_, indexes);
}

// The base is built before the members, so the step's name is made from the entry before it is
// moved into entry_. The name may be shortened, while entry_ keeps the whole text that undo puts
// back.
DeletePlayerCommand::DeletePlayerCommand(LeagueEditor* editor, std::size_t rosterIndex, std::string entry,
                                         std::vector<std::size_t> gameIndexes)
    : LeagueCommand(editor,
                    QCoreApplication::translate("UndoCommands", "удаление игрока %1").arg(ShownText(entry))),
      rosterIndex_(rosterIndex), entry_(std::move(entry)), gameIndexes_(std::move(gameIndexes)) {}

void DeletePlayerCommand::Do() {
    // Whole games are kept, since their positions alone could not bring back captions and scores.
    removed_ = editor_->RemovePlayer(rosterIndex_, gameIndexes_);
}

void DeletePlayerCommand::Undo() {
    std::vector<std::pair<std::size_t, Game>> games;
    games.reserve(removed_.size());
    // removed_[i] belongs at gameIndexes_[i], so the editor must return games in the order of the
    // positions it was given. These count in the full list: for 2, 5 and 9, the second game
    // returns to 5 once the one at 2 is back.
    for (std::size_t i = 0; i < removed_.size(); ++i)
        games.emplace_back(gameIndexes_[i], std::move(removed_[i]));
    // The games have been moved from; the next Do() fills the list anew.
    removed_.clear();
    editor_->InsertPlayer(rosterIndex_, entry_, std::move(games));
}

// --- A list of players at once, a corrected entry -----------------------------------------------

AddPlayersCommand::AddPlayersCommand(LeagueEditor* editor, std::size_t rosterIndex,
                                     std::vector<std::string> entries, std::size_t firstGame,
                                     std::vector<Game> games)
    : LeagueCommand(editor, QCoreApplication::translate("UndoCommands", "добавление игроков (%1)")
                                .arg(static_cast<qulonglong>(entries.size()))),
      rosterIndex_(rosterIndex), entries_(std::move(entries)), firstGame_(firstGame),
      games_(std::move(games)) {}

void AddPlayersCommand::Do() {
    std::vector<std::pair<std::size_t, Game>> games;
    games.reserve(games_.size());
    for (std::size_t i = 0; i < games_.size(); ++i)
        games.emplace_back(firstGame_ + i, games_[i]);
    editor_->InsertPlayers(rosterIndex_, entries_, std::move(games));
}

void AddPlayersCommand::Undo() {
    std::vector<std::size_t> indexes(games_.size());
    for (std::size_t i = 0; i < games_.size(); ++i)
        indexes[i] = firstGame_ + i;
    // The entries go by count alone, as entries_ still holds them for a redo, while the games are
    // taken back from the editor.
    games_ = editor_->RemovePlayers(rosterIndex_, entries_.size(), indexes);
}

// The two caption lists run parallel to the list of positions, one element for each game. A
// replaced entry moves no game, so the same positions serve both directions.
ReplaceEntryCommand::ReplaceEntryCommand(LeagueEditor* editor, const QString& text, std::size_t rosterIndex,
                                         std::string before, std::string after, Captions captions)
    : LeagueCommand(editor, text), rosterIndex_(rosterIndex), before_(std::move(before)),
      after_(std::move(after)), captions_(std::move(captions)) {}

void ReplaceEntryCommand::Do() {
    editor_->ReplaceEntry(rosterIndex_, after_, captions_.games, captions_.after);
}

void ReplaceEntryCommand::Undo() {
    editor_->ReplaceEntry(rosterIndex_, before_, captions_.games, captions_.before);
}

// --- Scores and captions -----------------------------------------------------------------------

SetScoreCommand::SetScoreCommand(LeagueEditor* editor, std::size_t game, std::string before,
                                 std::string after)
    : LeagueCommand(editor, QCoreApplication::translate("UndoCommands", "счёт %1").arg(ShownText(after))),
      game_(game), before_(std::move(before)), after_(std::move(after)) {}

void SetScoreCommand::Do() {
    editor_->ApplyScore(game_, after_);
}

void SetScoreCommand::Undo() {
    editor_->ApplyScore(game_, before_);
}

SetCaptionCommand::SetCaptionCommand(LeagueEditor* editor, std::size_t game, std::string before,
                                     std::string after)
    : LeagueCommand(editor, QCoreApplication::translate("UndoCommands", "изменение названия игры")),
      game_(game), before_(std::move(before)), after_(std::move(after)) {}

void SetCaptionCommand::Do() {
    editor_->ApplyCaption(game_, after_);
}

void SetCaptionCommand::Undo() {
    editor_->ApplyCaption(game_, before_);
}

// --- Clan name and period ----------------------------------------------------------------------

SetHeaderTextCommand::SetHeaderTextCommand(LeagueEditor* editor, Field field, std::string before,
                                           std::string after)
    : LeagueCommand(editor,
                    field == Field::Clan
                        ? QCoreApplication::translate("UndoCommands", "изменение названия клана")
                        : QCoreApplication::translate("UndoCommands", "изменение даты проведения лиги")),
      field_(field), before_(std::move(before)), after_(std::move(after)) {}

// The stack calls this after the newer step has already run, and only when both have the same
// id(), so nothing is applied here. Steps from "A" to "AB" and from "AB" to "ABC" become one from
// "A" to "ABC".
bool SetHeaderTextCommand::mergeWith(const QUndoCommand* other) {
    const auto* typed = dynamic_cast<const SetHeaderTextCommand*>(other);
    if (typed == nullptr || typed->field_ != field_)
        return false;
    // before_ stays as it was, so one undo returns to the text before the first of the joined
    // edits.
    after_ = typed->after_;
    // Typed back to what it was: no step at all.
    setObsolete(after_ == before_);
    // True makes the stack delete the newer step; it then drops this one too if it is marked
    // obsolete.
    return true;
}

void SetHeaderTextCommand::Apply(const std::string& text) {
    if (field_ == Field::Clan)
        editor_->ApplyClan(text);
    else
        editor_->ApplyPeriod(text);
}

void SetHeaderTextCommand::Do() {
    Apply(after_);
}

void SetHeaderTextCommand::Undo() {
    Apply(before_);
}

// Both sets of rules are complete, so one step covers however many rules were changed together.
SetRulesCommand::SetRulesCommand(LeagueEditor* editor, LeagueRules before, LeagueRules after)
    : LeagueCommand(editor, QCoreApplication::translate("UndoCommands", "изменение правил лиги")),
      before_(std::move(before)), after_(std::move(after)) {}

void SetRulesCommand::Do() {
    editor_->ApplyRules(after_);
}

void SetRulesCommand::Undo() {
    editor_->ApplyRules(before_);
}

}  // namespace velmora
