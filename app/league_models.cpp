/*
 * Shows league data to Qt's views through three table models. GameListModel reads the document's
 * own league through a pointer: a typed caption leaves it as a signal, and the change comes back
 * through its insert, remove and set methods, which tell the views. It also caches which games
 * fall outside the results table; changes to roster, rows or captions mark that cache stale, and
 * the next question about it rebuilds it. PlayerGamesModel and ResultsModel keep copies of what
 * they are handed, the first updating single scores where it can, the second always resetting.
 */
#include "app/league_models.h"

#include "app/cp1251.h"
#include "app/shown_text.h"
#include "league/roster_edit.h"

namespace velmora {

namespace {

// Qt counts rows in int, so sizes must fit one.
int Count(std::size_t size) {
    return static_cast<int>(size);
}

// For each game outside_ holds the roster index of the one player named, or one of these two
// marks, which lie above any index a real roster reaches.
constexpr std::uint32_t kInTable = 0xFFFFFFFFu;
constexpr std::uint32_t kNobody = 0xFFFFFFFEu;
// The in-place editor lays out its whole text on every key: a longer caption is not offered for
// editing there.
constexpr std::size_t kMaxEditedCaption = std::size_t{64} * 1024;

}  // namespace

// --- Game list ---------------------------------------------------------------------------------

GameListModel::GameListModel(League* league, QObject* parent)
    : QAbstractTableModel(parent), league_(league) {}

int GameListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : Count(league_->games.size());
}

int GameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (index.isValid() && (role == Qt::ToolTipRole || role == OutsideTableRole) &&
        static_cast<std::size_t>(index.row()) < league_->games.size()) {
        const QString reason = OutsideReason(static_cast<std::size_t>(index.row()));
        // OutsideTableRole gets a string even when it is empty, meaning the game counts in the
        // table; a tooltip with nothing to say is no value at all.
        return role == OutsideTableRole || !reason.isEmpty() ? QVariant(reason) : QVariant();
    }
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) ||
        static_cast<std::size_t>(index.row()) >= league_->games.size())
        return {};
    const Game& game = league_->games[static_cast<std::size_t>(index.row())];
    const std::string& text = index.column() == 0 ? game.caption : game.score;
    // The editor gets the caption whole; a view, on every paint, what it can show of it.
    return role == Qt::EditRole ? FromCp1251(text) : ShownText(text);
}

Qt::ItemFlags GameListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Scores are not edited in place. The size is in CP1251 bytes, one per character: 65536 can
    // still be edited, 65537 cannot.
    if (index.isValid() && index.column() == 0 &&
        static_cast<std::size_t>(index.row()) < league_->games.size() &&
        league_->games[static_cast<std::size_t>(index.row())].caption.size() <= kMaxEditedCaption)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Changes nothing itself. The document answers captionEdited with an undo step, whose change
// arrives through SetCaption(), and that is where dataChanged comes from.
bool GameListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::EditRole ||
        static_cast<std::size_t>(index.row()) >= league_->games.size())
        return false;
    QString caption = value.toString();
    // A line end would split the caption's line in the league file.
    caption.remove(QLatin1Char('\r'));
    caption.remove(QLatin1Char('\n'));
    // The signal carries CP1251 bytes, the encoding the league stores.
    emit captionEdited(index.row(), QByteArray::fromStdString(ToCp1251(caption)));
    return true;
}

int GameListModel::OutsideTableCount() const {
    FindOutside();
    return outsideCount_;
}

void GameListModel::RosterChanged() {
    outsideStale_ = true;
    // With no games the last row would be -1 and the index invalid. With 10 games the range is
    // rows 0 to 9 in both columns, for the two roles that depend on the roster.
    if (!league_->games.empty())
        emit dataChanged(index(0, 0), index(Count(league_->games.size()) - 1, 1),
                         {Qt::ToolTipRole, OutsideTableRole});
}

// Runs from const methods such as data(), so the cache it fills is mutable. However many cells are
// painted, the captions are read through once after a change.
void GameListModel::FindOutside() const {
    if (!outsideStale_)
        return;
    outsideStale_ = false;
    const CaptionReader reader(league_->roster);
    outside_.resize(league_->games.size());
    outsideCount_ = 0;
    for (std::size_t i = 0; i < league_->games.size(); ++i) {
        // Read() fills this in when the caption names a single player; the two other outcomes are
        // stored as marks.
        std::uint32_t player = kNobody;
        const CaptionPlayers named = reader.Read(league_->games[i].caption, &player);
        outside_[i] = named == CaptionPlayers::Two    ? kInTable
                      : named == CaptionPlayers::None ? kNobody
                                                      : player;
        // Adds 1 for each game that does not name two players. Captions naming two, one and none
        // give a count of 2.
        outsideCount_ += named != CaptionPlayers::Two;
    }
}

QString GameListModel::OutsideReason(std::size_t game) const {
    FindOutside();
    if (game >= outside_.size() || outside_[game] == kInTable)
        return {};
    // An index beyond the roster gets this text as well, which keeps the lookup below within
    // range.
    if (outside_[game] == kNobody || outside_[game] >= league_->roster.size())
        return tr(
            "Игра вне таблицы.\nЕё название не называет ни одного игрока лиги, и её счёт не "
            "учитывается.");
    return tr("Игра вне таблицы.\nЕё название называет только одного игрока лиги, %1; счёт "
              "засчитывается только ему.")
        .arg(FromCp1251(league_->roster[outside_[game]]));
}

// The caller's change has to run between the two reset calls, so that no view reads rows while
// they are being replaced. The cache is marked stale before endResetModel(), because views ask
// again at once.
void GameListModel::Reset(const std::function<void()>& change) {
    beginResetModel();
    change();
    outsideStale_ = true;
    endResetModel();
}

// Positions must be ascending and are those the games have in the finished list. For 3, 4 and 7
// the run 3-4 goes in first, and 7 then already counts those two games.
void GameListModel::InsertGames(std::vector<std::pair<std::size_t, Game>> games) {
    std::vector<Game>& list = league_->games;
    // One insertion per run of neighbouring positions: a player's games lie in few runs.
    std::size_t i = 0;
    while (i < games.size()) {
        std::size_t end = i + 1;
        while (end < games.size() && games[end].first == games[end - 1].first + 1)
            ++end;
        // A position past the end appends the run.
        const std::size_t at = std::min(games[i].first, list.size());
        // Qt wants the last new row, inclusive: two games at 3 are rows 3 to 4.
        beginInsertRows({}, Count(at), Count(at + (end - i) - 1));
        std::vector<Game> run;
        run.reserve(end - i);
        for (std::size_t k = i; k < end; ++k)
            run.push_back(std::move(games[k].second));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(run.begin()),
                    std::make_move_iterator(run.end()));
        // Set before endInsertRows(), since views may ask for tooltips during it and outside_
        // still has its old length.
        outsideStale_ = true;
        endInsertRows();
        i = end;
    }
}

// The indexes must be ascending. For 3, 4 and 7, game 7 goes first and then 3-4 in one step. The
// games come back in the order of the indexes, so each can be paired with its position again when
// the removal is undone.
std::vector<Game> GameListModel::RemoveGames(const std::vector<std::size_t>& indexes) {
    std::vector<Game>& list = league_->games;
    std::vector<Game> removed(indexes.size());
    // From the last run to the first, so that the positions still to remove stay where they were.
    std::size_t end = indexes.size();
    while (end > 0) {
        std::size_t first = end - 1;
        while (first > 0 && indexes[first - 1] + 1 == indexes[first])
            --first;
        const std::size_t from = indexes[first];
        const std::size_t to = indexes[end - 1];
        // Judged by the run's last index: a run reaching past the end is left alone, and its
        // places in the result stay default games.
        if (to < list.size()) {
            beginRemoveRows({}, Count(from), Count(to));
            // The games are moved out before the erase, to place k of the result, so working
            // backwards does not turn their order round.
            for (std::size_t k = first; k < end; ++k)
                removed[k] = std::move(list[indexes[k]]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(from),
                       list.begin() + static_cast<std::ptrdiff_t>(to) + 1);
            outsideStale_ = true;
            endRemoveRows();
        }
        end = first;
    }
    return removed;
}

void GameListModel::SetScore(std::size_t index, std::string score) {
    if (index >= league_->games.size())
        return;
    league_->games[index].score = std::move(score);
    // The parameter hides the method index(), hence this->. The cache stays valid here, as it
    // depends on captions and roster and not on scores.
    const QModelIndex cell = this->index(Count(index), 1);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

void GameListModel::SetCaption(std::size_t index, std::string caption) {
    if (index >= league_->games.size())
        return;
    league_->games[index].caption = std::move(caption);
    // Another caption may name other players. Marked before dataChanged, so a view reacting to it
    // gets the new reason.
    outsideStale_ = true;
    const QModelIndex cell = this->index(Count(index), 0);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

// --- One player's games ------------------------------------------------------------------------

PlayerGamesModel::PlayerGamesModel(QObject* parent) : QAbstractTableModel(parent) {}

int PlayerGamesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count(rows_.size());
}

int PlayerGamesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant PlayerGamesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole || static_cast<std::size_t>(index.row()) >= rows_.size())
        return {};
    const Game& game = rows_[static_cast<std::size_t>(index.row())];
    return ShownText(index.column() == 0 ? game.caption : game.score);
}

// A reset costs a view its selection and scroll position, so it is done only when the captions or
// their number differ. If just the third score changed, the one signal is for row 2, column 1.
void PlayerGamesModel::Fill(std::vector<Game> rows) {
    bool sameCaptions = rows.size() == rows_.size();
    // With different sizes the flag is false from the start, so the loop never reads past the
    // shorter list.
    for (std::size_t i = 0; i < rows.size() && sameCaptions; ++i)
        sameCaptions = rows[i].caption == rows_[i].caption;
    if (!sameCaptions) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].score == rows_[i].score)
            continue;
        rows_[i].score = std::move(rows[i].score);
        const QModelIndex cell = index(Count(i), 1);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
}

// --- Results table -----------------------------------------------------------------------------

ResultsModel::ResultsModel(std::array<QIcon, 4> icons, QObject* parent)
    : QAbstractTableModel(parent), icons_(std::move(icons)) {}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count(rows_.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 8;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.size())
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    // Only 0 to 3 name an icon; a row with another number is shown without one.
    if (role == Qt::DecorationRole && index.column() == 0 && row.imageIndex >= 0 && row.imageIndex < 4)
        return icons_[static_cast<std::size_t>(row.imageIndex)];
    if (role != Qt::DisplayRole || index.column() < 0 || index.column() >= 8)
        return {};
    return row.texts[static_cast<std::size_t>(index.column())];
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Column headers as the table has always had them; not translated.
    static const char16_t* const kHeaders[8] = {u"№",    u"Nick", u"Games", u"Win",
                                                u"Draw", u"Lose", u"Score", u"Diff"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 8)
        return {};
    return QString::fromUtf16(kHeaders[section]);
}

// Row i and standing i must describe the same player, since they are matched by position alone.
// The texts are shortened for display here once, not on each paint.
void ResultsModel::SetRows(const std::vector<ResultRow>& rows, std::span<const Standing> standings) {
    std::vector<Row> shown(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        shown[i].texts[0] = ShownText(rows[i].caption);
        // The caption takes column 0, so subitem 0 lands in column 1; the eight columns have room
        // for seven subitems.
        for (std::size_t c = 0; c < rows[i].subItems.size(); ++c)
            shown[i].texts[c + 1] = ShownText(rows[i].subItems[c]);
        shown[i].imageIndex = rows[i].imageIndex;
        if (i < standings.size())
            shown[i].player = standings[i].player;
    }
    // The new rows were built aside, so the reset itself is only a move.
    beginResetModel();
    rows_ = std::move(shown);
    endResetModel();
}

std::uint32_t ResultsModel::Player(int row) const {
    // A negative row, such as the -1 of an invalid index, gives kNoPlayer, as does a row past the
    // end.
    return row >= 0 && static_cast<std::size_t>(row) < rows_.size()
               ? rows_[static_cast<std::size_t>(row)].player
               : kNoPlayer;
}

}  // namespace velmora
