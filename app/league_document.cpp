#include "app/league_document.h"

#include <QFile>
#include <algorithm>

#include "app/league_models.h"
#include "files/league_file.h"

namespace velmora {

namespace {

std::string FilePath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

}  // namespace

LeagueDocument::LeagueDocument(QObject* parent) : QObject(parent), games_(new GameListModel(&league_, this)) {
    // Saving and undoing back to the saved state change what the title and the questions say.
    connect(&undoStack_, &QUndoStack::cleanChanged, this, [this] { emit changed(FileChanged); });
    // A caption typed in place becomes a step like any other edit.
    connect(games_, &GameListModel::captionEdited, this,
            [this](int row, const QByteArray& caption) { SetCaption(row, caption.toStdString()); });
}

LeagueDocument::~LeagueDocument() {
    // The commands refer to this document; they go before it does.
    undoStack_.clear();
}

// --- Whole leagues -----------------------------------------------------------------------------

void LeagueDocument::Reset(League league) {
    Adopt(std::move(league), QString(), FileStamp{});
}

void LeagueDocument::Adopt(League league, const QString& fileName, const FileStamp& stamp) {
    games_->Reset([&] { league_ = std::move(league); });
    undoStack_.clear();
    fileName_ = fileName;
    fileStamp_ = stamp;
    emit changed(WholeLeague);
}

void LeagueDocument::AdoptRecovered(League league, const QString& belongsTo, const FileStamp& stamp) {
    Adopt(std::move(league), belongsTo, stamp);
    // Nothing of it is saved yet: no clean state in its history.
    undoStack_.resetClean();
    emit changed(FileChanged);
}

// --- The file ------------------------------------------------------------------------------------

void LeagueDocument::Save(const QString& fileName) {
    FileStamp stamp;
    WriteFileSafely(FilePath(fileName), WriteLeagueFile(league_), stamp);
    fileName_ = fileName;
    fileStamp_ = stamp;
    undoStack_.setClean();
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
    const AddResult result = velmora::AddPlayer(added, name, race);
    if (result == AddResult::Added)
        undoStack_.push(new AddPlayerCommand(this, league_.roster.size(), added.roster.back(),
                                             league_.games.size(), std::move(added.games)));
    return result;
}

void LeagueDocument::DeletePlayer(const std::string& entry) {
    const auto found = std::find(league_.roster.begin(), league_.roster.end(), entry);
    if (found == league_.roster.end())
        return;
    std::vector<std::size_t> games;
    for (std::size_t i = 0; i < league_.games.size(); ++i)
        if (IsPlayersGame(league_.games[i].caption, entry))
            games.push_back(i);
    undoStack_.push(new DeletePlayerCommand(this, static_cast<std::size_t>(found - league_.roster.begin()),
                                            entry, std::move(games)));
}

void LeagueDocument::SetScore(int index, const std::string& score) {
    if (index < 0 || static_cast<std::size_t>(index) >= league_.games.size())
        return;
    const std::string& before = league_.games[static_cast<std::size_t>(index)].score;
    if (before == score)
        return;
    undoStack_.push(new SetScoreCommand(this, static_cast<std::size_t>(index), before, score));
}

void LeagueDocument::SetCaption(int index, const std::string& caption) {
    if (index < 0 || static_cast<std::size_t>(index) >= league_.games.size())
        return;
    const std::string& before = league_.games[static_cast<std::size_t>(index)].caption;
    if (before == caption)
        return;
    undoStack_.push(new SetCaptionCommand(this, static_cast<std::size_t>(index), before, caption));
}

void LeagueDocument::SetClan(const std::string& clan) {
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
    for (std::size_t i = 0; i < league_.games.size(); ++i)
        if (league_.games[i].caption == caption)
            return static_cast<int>(i);
    return -1;
}

// --- What the commands are made of --------------------------------------------------------------

void LeagueDocument::InsertPlayer(std::size_t rosterIndex, const std::string& entry,
                                  std::vector<std::pair<std::size_t, Game>> games) {
    rosterIndex = std::min(rosterIndex, league_.roster.size());
    league_.roster.insert(league_.roster.begin() + static_cast<std::ptrdiff_t>(rosterIndex), entry);
    const bool anyGames = !games.empty();
    games_->InsertGames(std::move(games));
    emit changed(anyGames ? Changes(RosterChanged | GamesChanged) : Changes(RosterChanged));
}

std::vector<Game> LeagueDocument::RemovePlayer(std::size_t rosterIndex,
                                               const std::vector<std::size_t>& games) {
    if (rosterIndex < league_.roster.size())
        league_.roster.erase(league_.roster.begin() + static_cast<std::ptrdiff_t>(rosterIndex));
    std::vector<Game> removed = games_->RemoveGames(games);
    emit changed(removed.empty() ? Changes(RosterChanged) : Changes(RosterChanged | GamesChanged));
    return removed;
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
