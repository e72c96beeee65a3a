// Every change to the league as an undoable step. A command holds what it needs to go both ways
// and changes the league only through the editor (the document), which tells the views.
#pragma once

#include <QUndoCommand>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "league/league.h"

namespace velmora {

// The edits the commands are made of; each changes the league and what shows it, nothing else.
class LeagueEditor {
public:
    virtual ~LeagueEditor() = default;
    // Puts `entry` at `rosterIndex` and each game at its position (ascending).
    virtual void InsertPlayer(std::size_t rosterIndex, const std::string& entry,
                              std::vector<std::pair<std::size_t, Game>> games) = 0;
    // Takes the entry at `rosterIndex` and the games at these positions (ascending) out.
    virtual std::vector<Game> RemovePlayer(std::size_t rosterIndex,
                                           const std::vector<std::size_t>& games) = 0;
    // Puts `entries` at `rosterIndex` on and each game at its position (ascending).
    virtual void InsertPlayers(std::size_t rosterIndex, const std::vector<std::string>& entries,
                               std::vector<std::pair<std::size_t, Game>> games) = 0;
    // Takes `count` entries from `rosterIndex` on and the games at these positions (ascending) out.
    virtual std::vector<Game> RemovePlayers(std::size_t rosterIndex, std::size_t count,
                                            const std::vector<std::size_t>& games) = 0;
    // Makes the entry at `rosterIndex` read `entry` and each of these games (ascending) its caption.
    virtual void ReplaceEntry(std::size_t rosterIndex, const std::string& entry,
                              const std::vector<std::size_t>& games,
                              const std::vector<std::string>& captions) = 0;
    virtual void ApplyScore(std::size_t game, const std::string& score) = 0;
    virtual void ApplyCaption(std::size_t game, const std::string& caption) = 0;
    virtual void ApplyClan(const std::string& clan) = 0;
    virtual void ApplyPeriod(const std::string& period) = 0;
    virtual void ApplyRules(const LeagueRules& rules) = 0;
};

// Base of the commands: redo() and undo() are the same edits whether first run or replayed; the
// document tells its views what each touched.
class LeagueCommand : public QUndoCommand {
public:
    LeagueCommand(LeagueEditor* editor, const QString& text);
    void undo() final;
    void redo() final;

protected:
    virtual void Do() = 0;
    virtual void Undo() = 0;
    LeagueEditor* editor_;
};

// A new entry at the end of the roster with the unplayed games it created at the end of the list.
class AddPlayerCommand : public LeagueCommand {
public:
    AddPlayerCommand(LeagueEditor* editor, std::size_t rosterIndex, std::string entry, std::size_t firstGame,
                     std::vector<Game> games);

protected:
    void Do() override;
    void Undo() override;

private:
    std::size_t rosterIndex_;
    std::string entry_;
    std::size_t firstGame_;
    std::vector<Game> games_;
};

// An entry and every game of it out; undo puts each back at its place, scores included.
class DeletePlayerCommand : public LeagueCommand {
public:
    DeletePlayerCommand(LeagueEditor* editor, std::size_t rosterIndex, std::string entry,
                        std::vector<std::size_t> gameIndexes);

protected:
    void Do() override;
    void Undo() override;

private:
    std::size_t rosterIndex_;
    std::string entry_;
    std::vector<std::size_t> gameIndexes_;
    std::vector<Game> removed_;
};

// Several new entries at the end of the roster at once (a pasted list), with the unplayed games
// they created at the end of the list: one step.
class AddPlayersCommand : public LeagueCommand {
public:
    AddPlayersCommand(LeagueEditor* editor, std::size_t rosterIndex, std::vector<std::string> entries,
                      std::size_t firstGame, std::vector<Game> games);

protected:
    void Do() override;
    void Undo() override;

private:
    std::size_t rosterIndex_;
    std::vector<std::string> entries_;
    std::size_t firstGame_;
    std::vector<Game> games_;
};

// An entry renamed or given another race, with every caption that names it: scores stay.
class ReplaceEntryCommand : public LeagueCommand {
public:
    struct Captions {
        std::vector<std::size_t> games;  // ascending
        std::vector<std::string> before, after;
    };
    ReplaceEntryCommand(LeagueEditor* editor, const QString& text, std::size_t rosterIndex,
                        std::string before, std::string after, Captions captions);

protected:
    void Do() override;
    void Undo() override;

private:
    std::size_t rosterIndex_;
    std::string before_, after_;
    Captions captions_;
};

class SetScoreCommand : public LeagueCommand {
public:
    SetScoreCommand(LeagueEditor* editor, std::size_t game, std::string before, std::string after);

protected:
    void Do() override;
    void Undo() override;

private:
    std::size_t game_;
    std::string before_, after_;
};

class SetCaptionCommand : public LeagueCommand {
public:
    SetCaptionCommand(LeagueEditor* editor, std::size_t game, std::string before, std::string after);

protected:
    void Do() override;
    void Undo() override;

private:
    std::size_t game_;
    std::string before_, after_;
};

// The clan name or the period as typed; typing on in the same field joins the same step.
class SetHeaderTextCommand : public LeagueCommand {
public:
    enum class Field { Clan = 1, Period = 2 };
    SetHeaderTextCommand(LeagueEditor* editor, Field field, std::string before, std::string after);
    int id() const override { return static_cast<int>(field_); }
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void Do() override;
    void Undo() override;

private:
    void Apply(const std::string& text);
    Field field_;
    std::string before_, after_;
};

// The league's rules as a whole, chosen in the rules dialog.
class SetRulesCommand : public LeagueCommand {
public:
    SetRulesCommand(LeagueEditor* editor, LeagueRules before, LeagueRules after);

protected:
    void Do() override;
    void Undo() override;

private:
    LeagueRules before_, after_;
};

}  // namespace velmora
