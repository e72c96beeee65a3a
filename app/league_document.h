// The league while the program runs: the league itself, its history of changes, the file it
// belongs to and the item models over it. Windows, pages, dialogs, the recovery writer and the
// exports all show this one document; every change to it is a command on its undo stack.
#pragma once

#include <QFlags>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <string>
#include <utility>
#include <vector>

#include "app/undo_commands.h"
#include "files/disk.h"
#include "league/league.h"
#include "league/roster.h"
#include "league/standings.h"

namespace velmora {

class GameListModel;
class ResultsModel;

class LeagueDocument : public QObject, private LeagueEditor {
    Q_OBJECT
public:
    // What a change touched; views refresh only what they show of it.
    enum Change : unsigned {
        RosterChanged = 1u << 0,    // entries added, removed or renamed
        GamesChanged = 1u << 1,     // games added or removed
        ScoresChanged = 1u << 2,    // a game's score
        CaptionsChanged = 1u << 3,  // a game's caption
        ClanChanged = 1u << 4,
        PeriodChanged = 1u << 5,
        FileChanged = 1u << 6,   // the known file, its stamp or whether the league is saved
        RulesChanged = 1u << 7,  // the tie-break rule or the block's other keys
        // What the standings and everything derived from the games depend on.
        GamesAndRoster = RosterChanged | GamesChanged | ScoresChanged | CaptionsChanged | RulesChanged,
        // A whole new league (New, Open, a recovered one): everything.
        WholeLeague = 0xffu,
    };
    Q_DECLARE_FLAGS(Changes, Change)

    explicit LeagueDocument(QObject* parent = nullptr);
    ~LeagueDocument() override;

    const League& league() const { return league_; }
    QUndoStack* undoStack() { return &undoStack_; }
    const QUndoStack* undoStack() const { return &undoStack_; }
    GameListModel* gameList() const { return games_; }

    // --- Whole leagues: a fresh history each time --------------------------------------------

    // Shows `league` as a whole new league that belongs to no file.
    void Reset(League league);
    // Shows a league read elsewhere as belonging to `fileName` with `stamp`.
    void Adopt(League league, const QString& fileName, const FileStamp& stamp);
    // A league brought back from a recovery file: unsaved, and belonging to `belongsTo`.
    void AdoptRecovered(League league, const QString& belongsTo, const FileStamp& stamp);

    // --- The file ------------------------------------------------------------------------------

    // Writes the league to `fileName` all or nothing; the league then belongs to it and is saved.
    void Save(const QString& fileName);
    // The file the league was opened from or last saved to; empty when none.
    const QString& fileName() const { return fileName_; }
    const FileStamp& fileStamp() const { return fileStamp_; }
    // Whether the known file is no longer as this league last read or wrote it.
    bool FileChangedOnDisk() const;
    // Whether the league holds changes that no file has: its history away from its clean index.
    bool IsModified() const { return !undoStack_.isClean(); }

    // --- The edits, each one undoable step -----------------------------------------------------

    // The entry `name(race)` at the end of the roster with its unplayed games.
    AddResult AddPlayer(const std::string& name, char race);
    // The entry and every game of it; nothing when no such entry.
    void DeletePlayer(const std::string& entry);
    // Players at the end of the roster, each paired with every earlier one, all in one step; a
    // player the roster refuses (a name already there, a full roster) is left out. Gives how many
    // were added.
    std::size_t AddPlayers(const std::vector<std::pair<std::string, char>>& players);
    enum class RenameResult { Renamed, Unchanged, Duplicate, NoSuchPlayer };
    // The player at `rosterIndex` under `name`, its race suffix and scores kept, every caption
    // naming it rewritten: one step. A name another entry has is refused (Duplicate).
    RenameResult RenamePlayer(std::size_t rosterIndex, const std::string& name);
    // The player at `rosterIndex` with race letter `race`, every caption naming it rewritten: one
    // step. False when nothing changed (the same race, no such player, an entry without a race).
    bool SetPlayerRace(std::size_t rosterIndex, char race);
    // Game `index`'s score; nothing for no such game or the same score.
    void SetScore(int index, const std::string& score);
    // Game `index`'s caption; nothing for no such game or the same caption.
    void SetCaption(int index, const std::string& caption);
    // The clan name and the period as typed: typing on in one field joins one step.
    void SetClan(const std::string& clan);
    void SetPeriod(const std::string& period);
    // The league's rules; nothing for the same rules.
    void SetRules(const LeagueRules& rules);

    // The index of the first game whose caption equals `caption` exactly, or -1.
    int FindGame(std::string_view caption) const;

signals:
    // After every change: a command's first run, its undo and redo, a whole new league, the file.
    void changed(LeagueDocument::Changes what);

private:
    // LeagueEditor: what the commands are made of.
    void InsertPlayer(std::size_t rosterIndex, const std::string& entry,
                      std::vector<std::pair<std::size_t, Game>> games) override;
    std::vector<Game> RemovePlayer(std::size_t rosterIndex, const std::vector<std::size_t>& games) override;
    void InsertPlayers(std::size_t rosterIndex, const std::vector<std::string>& entries,
                       std::vector<std::pair<std::size_t, Game>> games) override;
    std::vector<Game> RemovePlayers(std::size_t rosterIndex, std::size_t count,
                                    const std::vector<std::size_t>& games) override;
    void ReplaceEntry(std::size_t rosterIndex, const std::string& entry,
                      const std::vector<std::size_t>& games,
                      const std::vector<std::string>& captions) override;
    // The entry at `rosterIndex` replaced by `entry` with its captions, as one step named `text`.
    void PushEntryReplacement(std::size_t rosterIndex, const std::string& entry, const QString& text);
    void ApplyScore(std::size_t game, const std::string& score) override;
    void ApplyCaption(std::size_t game, const std::string& caption) override;
    void ApplyClan(const std::string& clan) override;
    void ApplyPeriod(const std::string& period) override;
    void ApplyRules(const LeagueRules& rules) override;

    League league_;
    QUndoStack undoStack_;
    GameListModel* games_;
    QString fileName_;
    FileStamp fileStamp_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(LeagueDocument::Changes)

}  // namespace velmora
