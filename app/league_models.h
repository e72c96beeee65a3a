// Item models over the one league the main window holds: the game list, one player's games and
// the results table. Text stays Windows-1251 in the league and is converted only when a cell is
// shown; every edit goes through a method here so that views get exact row signals.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "league/league.h"
#include "league/standings.h"

namespace velmora {

// The games of the league, two columns: caption (editable in place) and score (never editable).
// A game whose caption names no two players of the roster is outside the table: its rows say why
// in their tool tip and in OutsideTableRole.
class GameListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GameListModel(League* league, QObject* parent);

    // Why the game is outside the table (a QString), empty for a game of the table.
    static constexpr int OutsideTableRole = Qt::UserRole + 1;
    // How many games are outside the table.
    int OutsideTableCount() const;
    // The roster changed under the games: which of them are outside the table is found anew.
    void RosterChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A caption typed in place is not stored here: it is handed on as captionEdited, so that the
    // change becomes an undoable step that comes back through SetCaption.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Runs `change` on the league as a whole new content (New, Open).
    void Reset(const std::function<void()>& change);
    // Inserts games at the positions they will have afterwards, given in ascending order.
    void InsertGames(std::vector<std::pair<std::size_t, Game>> games);
    // Removes the games at these positions (ascending) and gives them back, in the same order.
    std::vector<Game> RemoveGames(const std::vector<std::size_t>& indexes);
    void SetScore(std::size_t index, std::string score);
    void SetCaption(std::size_t index, std::string caption);

signals:
    void captionEdited(int row, const QByteArray& caption);

private:
    // Finds the games outside the table when something changed since last asked.
    void FindOutside() const;
    QString OutsideReason(std::size_t game) const;

    League* league_;
    // For each game: kInTable, kNobody, or the roster position of the one player it names.
    mutable std::vector<std::uint32_t> outside_;
    mutable int outsideCount_ = 0;
    mutable bool outsideStale_ = true;
};

// The rows of the player's games dialog: copies of the player's games, each with the caption by
// which the game is found again.
class PlayerGamesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PlayerGamesModel(QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Shows these rows: rows that only changed their score get dataChanged, any other change
    // fills the list again.
    void Fill(std::vector<Game> rows);
    const Game& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }

private:
    std::vector<Game> rows_;
};

// The results table: rank with the race icon, name, games, wins, draws, losses, points, maps. It
// keeps what it shows of each row and the row's roster position, not the row: a name may be
// megabytes long.
class ResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ResultsModel(std::array<QIcon, 4> icons, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The standings are rebuilt from nothing each time, so the table is too: `rows` are the
    // `standings` as text, row for row.
    void SetRows(const std::vector<ResultRow>& rows, std::span<const Standing> standings);
    // The roster position of the player on a row; kNoPlayer for no such row.
    std::uint32_t Player(int row) const;
    static constexpr std::uint32_t kNoPlayer = 0xffffffffu;

private:
    struct Row {
        std::array<QString, 8> texts;
        int imageIndex = -1;
        std::uint32_t player = kNoPlayer;
    };
    std::array<QIcon, 4> icons_;
    std::vector<Row> rows_;
};

}  // namespace velmora
