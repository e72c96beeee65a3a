/*
 * Holds the open league and turns edits into steps on an undo stack. A public edit checks its
 * input against the current league, gathers old and new values and pushes a command;
 * QUndoStack::push() runs that command at once, and the editor methods at the end make the change
 * and emit changed. Whatever touches the games goes through the GameListModel, which shares the
 * league by pointer and has to announce rows to its views. Loading swaps in a whole league with an
 * empty history; saving marks the present point of the history as clean.
 */
#include "app/league_document.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <utility>

#include "app/cp1251.h"
#include "app/league_models.h"
#include "files/league_file.h"
#include "league/roster_edit.h"

namespace velmora {

namespace {

// The disk functions take the path as bytes; encodeName() gives them in the encoding Qt uses for
// file names, which need not be the UTF-8 of QString::toStdString().
std::string FilePath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

}  // namespace

// The model keeps the address of league_, so a new league is swapped into this member and the
// object itself stays where it is.
LeagueDocument::LeagueDocument(QObject* parent) : QObject(parent), games_(new GameListModel(&league_, this)) {
    // Saving and undoing back to the saved state change what the title and the questions say.
    connect(&undoStack_, &QUndoStack::cleanChanged, this, [this] { emit changed(FileChanged); });
    // A caption typed in place becomes a step like any other edit.
    connect(games_, &GameListModel::captionEdited, this,
            [this](int row, const QByteArray& caption) { SetCaption(row, caption.toStdString()); });
    // Which games the table leaves out follows the roster as well as the captions.
    connect(this, &LeagueDocument::changed, games_, [this](Changes what) {
        // WholeLeague contains this bit too. Other changes need nothing here, as the model marks
        // its own cache stale when games come, go or get a new caption.
        if (what & RosterChanged)
            games_->RosterChanged();
    });
}

LeagueDocument::~LeagueDocument() {
    // The commands refer to this document; they go before it does.
    undoStack_.clear();
}

// --- Whole leagues -----------------------------------------------------------------------------

void LeagueDocument::Reset(League league) {
    // The empty name means no file, so FileChangedOnDisk() answers false without comparing the
    // blank stamp.
    Adopt(std::move(league), QString(), FileStamp{});
}

void LeagueDocument::Adopt(League league, const QString& fileName, const FileStamp& stamp) {
    // Swapped rather than assigned: a string assigned a short one keeps its memory, and the clan
    // of the league before may be megabytes long. It goes with `league`.
    games_->Reset([&] { std::swap(league_, league); });
    // The old steps hold positions in the league just swapped out. Clearing a modified history
    // makes it clean and so emits FileChanged while fileName_ and fileStamp_ are still the old
    // ones; the WholeLeague below, sent when all is in place, is the one that brings views up to
    // date.
    undoStack_.clear();
    fileName_ = fileName;
    fileStamp_ = stamp;
    emit changed(WholeLeague);
}

void LeagueDocument::AdoptRecovered(League league, const QString& belongsTo, const FileStamp& stamp) {
    // Adopt() announces the league while its empty history still counts as clean, so listeners see
    // it as saved until FileChanged follows. With the clean index gone, undoing every later edit
    // does not make it saved either; Save() sets a new clean point.
    Adopt(std::move(league), belongsTo, stamp);
    // Nothing of it is saved yet: no clean state in its history.
    undoStack_.resetClean();
    emit changed(FileChanged);
}

// --- The file ------------------------------------------------------------------------------------

void LeagueDocument::Save(const QString& fileName) {
    // The members change only after the write has returned. Should it throw, the document keeps
    // its old name and stamp and still counts as modified.
    FileStamp stamp;
    WriteFileSafely(FilePath(fileName), WriteLeagueFile(league_), stamp);
    fileName_ = fileName;
    fileStamp_ = stamp;
    undoStack_.setClean();
    // setClean() signals nothing if the history was clean already, as when an unchanged league is
    // saved under another name, so the new name is announced here.
    emit changed(FileChanged);
}

bool LeagueDocument::FileChangedOnDisk() const {
    return !fileName_.isEmpty() && !SameFile(StampFile(FilePath(fileName_)), fileStamp_);
}

// --- The edits ---------------------------------------------------------------------------------

AddResult LeagueDocument::AddPlayer(const std::string& name, char race) {
    // The core builds the entry and its games on a copy of the roster alone; the step then puts
    // them into the league.
    League added;
    added.roster = league_.roster;
    // The qualified name picks the core's function over this method. The copy starts without
    // games, so afterwards added.games holds just the new player's, and league_ stays untouched
    // until the command runs.
    const AddResult result = velmora::AddPlayer(added, name, race);
    // A refused player pushes nothing, which spares the history an empty step. The positions
    // passed are the sizes before the addition, that is, the ends of both lists.
    if (result == AddResult::Added)
        undoStack_.push(new AddPlayerCommand(this, league_.roster.size(), added.roster.back(),
                                             league_.games.size(), std::move(added.games)));
    return result;
}

void LeagueDocument::DeletePlayer(const std::string& entry) {
    const auto found = std::find(league_.roster.begin(), league_.roster.end(), entry);
    if (found == league_.roster.end())
        return;
    // Collected in ascending order, which GameListModel::RemoveGames() needs to find runs of
    // neighbours and to work from the back.
    std::vector<std::size_t> games;
    for (std::size_t i = 0; i < league_.games.size(); ++i)
        if (IsPlayersGame(league_.games[i].caption, entry))
            games.push_back(i);
    undoStack_.push(new DeletePlayerCommand(this, static_cast<std::size_t>(found - league_.roster.begin()),
                                            entry, std::move(games)));
}

std::size_t LeagueDocument::AddPlayers(const std::vector<std::pair<std::string, char>>& players) {
    // As AddPlayer, on a copy of the roster alone: the new entries and their games in the order
    // adding them one by one would give.
    League added;
    added.roster = league_.roster;
    for (const auto& [name, race] : players)
        velmora::AddPlayer(added, name, race);
    // The single results are ignored; the growth of the roster tells how many players were
    // accepted. From 3 entries to 5 gives 2, and the last two entries, 3 and 4, are the new ones.
    const std::size_t count = added.roster.size() - league_.roster.size();
    if (count == 0)
        return 0;
    std::vector<std::string> entries(added.roster.end() - static_cast<std::ptrdiff_t>(count),
                                     added.roster.end());
    undoStack_.push(new AddPlayersCommand(this, league_.roster.size(), std::move(entries),
                                          league_.games.size(), std::move(added.games)));
    return count;
}

LeagueDocument::RenameResult LeagueDocument::RenamePlayer(std::size_t rosterIndex, const std::string& name) {
    if (rosterIndex >= league_.roster.size())
        return RenameResult::NoSuchPlayer;
    const std::string& entry = league_.roster[rosterIndex];
    // Compared without the race suffix, and before the search for duplicates, so that confirming a
    // name as it stands is reported as Unchanged.
    if (EntryName(entry) == name)
        return RenameResult::Unchanged;
    if (NameTaken(league_.roster, name, rosterIndex))
        return RenameResult::Duplicate;
    // Both names go into one arg() call: with chained calls a "%2" inside the old name would be
    // taken for the place of the new one. The text is made before the push, while the entry still
    // has its old name.
    const QString text = QCoreApplication::translate("UndoCommands", "переименование игрока %1 в %2")
                             .arg(FromCp1251(EntryName(entry)), FromCp1251(name));
    PushEntryReplacement(rosterIndex, RenamedEntry(entry, name), text);
    return RenameResult::Renamed;
}

bool LeagueDocument::SetPlayerRace(std::size_t rosterIndex, char race) {
    if (rosterIndex >= league_.roster.size())
        return false;
    const std::string& entry = league_.roster[rosterIndex];
    // Empty for an entry without a race. Within this method the name hides the signal changed.
    const std::optional<std::string> changed = EntryWithRace(entry, race);
    if (!changed || *changed == entry)
        return false;
    const QString text =
        QCoreApplication::translate("UndoCommands", "смена расы игрока %1").arg(FromCp1251(EntryName(entry)));
    PushEntryReplacement(rosterIndex, *changed, text);
    return true;
}

// Common end of renaming and changing the race. For each game naming the entry it stores the
// caption before and after, at the same place in three parallel lists, so undoing can put back the
// exact old text instead of rewriting it a second time.
void LeagueDocument::PushEntryReplacement(std::size_t rosterIndex, const std::string& entry,
                                          const QString& text) {
    // A reference into the roster slot that the pushed command overwrites, so it must not be read
    // after the push.
    const std::string& before = league_.roster[rosterIndex];
    ReplaceEntryCommand::Captions captions;
    for (const std::size_t game : GamesOf(league_, before)) {
        captions.games.push_back(game);
        captions.before.push_back(league_.games[game].caption);
        // The dereference relies on GamesOf() listing only games whose caption RewrittenCaption()
        // can rewrite for this same entry.
        captions.after.push_back(*RewrittenCaption(league_.games[game].caption, before, entry));
    }
    undoStack_.push(new ReplaceEntryCommand(this, text, rosterIndex, before, entry, std::move(captions)));
}

void LeagueDocument::SetScore(int index, const std::string& score) {
    // The -1 that FindGame() gives for no match ends here.
    if (index < 0 || static_cast<std::size_t>(index) >= league_.games.size())
        return;
    const std::string& before = league_.games[static_cast<std::size_t>(index)].score;
    // Pushing an equal score would mark the league modified and throw away the steps that could
    // still be redone.
    if (before == score)
        return;
    undoStack_.push(new SetScoreCommand(this, static_cast<std::size_t>(index), before, score));
}

// Also the way in for captions typed in the table. Closing that editor without a change sends the
// same caption, which must not become a step.
void LeagueDocument::SetCaption(int index, const std::string& caption) {
    if (index < 0 || static_cast<std::size_t>(index) >= league_.games.size())
        return;
    const std::string& before = league_.games[static_cast<std::size_t>(index)].caption;
    if (before == caption)
        return;
    undoStack_.push(new SetCaptionCommand(this, static_cast<std::size_t>(index), before, caption));
}

void LeagueDocument::SetClan(const std::string& clan) {
    // Pushed on each call with the text as it was before; QUndoStack then offers the command to
    // the previous one for merging.
    undoStack_.push(new SetHeaderTextCommand(this, SetHeaderTextCommand::Field::Clan, league_.clan, clan));
}

void LeagueDocument::SetPeriod(const std::string& period) {
    undoStack_.push(
        new SetHeaderTextCommand(this, SetHeaderTextCommand::Field::Period, league_.period, period));
}

void LeagueDocument::SetRules(const LeagueRules& rules) {
    if (rules == league_.rules)
        return;
    undoStack_.push(new SetRulesCommand(this, league_.rules, rules));
}

int LeagueDocument::FindGame(std::string_view caption) const {
    // Compares the stored CP1251 bytes, so letter case counts and the caller's text must be in
    // that encoding.
    for (std::size_t i = 0; i < league_.games.size(); ++i)
        if (league_.games[i].caption == caption)
            return static_cast<int>(i);
    return -1;
}

// --- What the commands are made of --------------------------------------------------------------

void LeagueDocument::InsertPlayer(std::size_t rosterIndex, const std::string& entry,
                                  std::vector<std::pair<std::size_t, Game>> games) {
    // A position past the end appends. The roster is changed before the games because views may
    // ask for a game's tooltip as soon as rows appear, and the answer is worked out from the
    // roster.
    rosterIndex = std::min(rosterIndex, league_.roster.size());
    league_.roster.insert(league_.roster.begin() + static_cast<std::ptrdiff_t>(rosterIndex), entry);
    // Noted now, since the next line moves the list away.
    const bool anyGames = !games.empty();
    games_->InsertGames(std::move(games));
    emit changed(anyGames ? Changes(RosterChanged | GamesChanged) : Changes(RosterChanged));
}

std::vector<Game> LeagueDocument::RemovePlayer(std::size_t rosterIndex,
                                               const std::vector<std::size_t>& games) {
    if (rosterIndex < league_.roster.size())
        league_.roster.erase(league_.roster.begin() + static_cast<std::ptrdiff_t>(rosterIndex));
    std::vector<Game> removed = games_->RemoveGames(games);
    // The list has one place for each index asked for, so it is empty exactly when no games were
    // to go.
    emit changed(removed.empty() ? Changes(RosterChanged) : Changes(RosterChanged | GamesChanged));
    return removed;
}

void LeagueDocument::InsertPlayers(std::size_t rosterIndex, const std::vector<std::string>& entries,
                                   std::vector<std::pair<std::size_t, Game>> games) {
    rosterIndex = std::min(rosterIndex, league_.roster.size());
    // The entries go in as one block with one signal, so listeners refresh once and not once per
    // player.
    league_.roster.insert(league_.roster.begin() + static_cast<std::ptrdiff_t>(rosterIndex), entries.begin(),
                          entries.end());
    const bool anyGames = !games.empty();
    games_->InsertGames(std::move(games));
    emit changed(anyGames ? Changes(RosterChanged | GamesChanged) : Changes(RosterChanged));
}

std::vector<Game> LeagueDocument::RemovePlayers(std::size_t rosterIndex, std::size_t count,
                                                const std::vector<std::size_t>& games) {
    if (rosterIndex < league_.roster.size()) {
        // With 10 entries, position 8 and count 5, the end is min(10, 13) = 10, and entries 8 and
        // 9 go.
        const std::size_t end = std::min(league_.roster.size(), rosterIndex + count);
        league_.roster.erase(league_.roster.begin() + static_cast<std::ptrdiff_t>(rosterIndex),
                             league_.roster.begin() + static_cast<std::ptrdiff_t>(end));
    }
    std::vector<Game> removed = games_->RemoveGames(games);
    emit changed(removed.empty() ? Changes(RosterChanged) : Changes(RosterChanged | GamesChanged));
    return removed;
}

void LeagueDocument::ReplaceEntry(std::size_t rosterIndex, const std::string& entry,
                                  const std::vector<std::size_t>& games,
                                  const std::vector<std::string>& captions) {
    if (rosterIndex < league_.roster.size())
        league_.roster[rosterIndex] = entry;
    // Stops at the shorter list. The roster already holds the new entry, so a view that asks about
    // a caption in between gets an answer based on it.
    for (std::size_t i = 0; i < games.size() && i < captions.size(); ++i)
        games_->SetCaption(games[i], captions[i]);
    emit changed(Changes(RosterChanged | CaptionsChanged));
}

void LeagueDocument::ApplyScore(std::size_t game, const std::string& score) {
    games_->SetScore(game, score);
    emit changed(ScoresChanged);
}

void LeagueDocument::ApplyCaption(std::size_t game, const std::string& caption) {
    games_->SetCaption(game, caption);
    emit changed(CaptionsChanged);
}

void LeagueDocument::ApplyClan(const std::string& clan) {
    // The game model shows neither clan, period nor rules, so these are written straight into the
    // league.
    league_.clan = clan;
    emit changed(ClanChanged);
}

void LeagueDocument::ApplyPeriod(const std::string& period) {
    league_.period = period;
    emit changed(PeriodChanged);
}

void LeagueDocument::ApplyRules(const LeagueRules& rules) {
    league_.rules = rules;
    emit changed(RulesChanged);
}

}  // namespace velmora
