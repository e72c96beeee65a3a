// The games page's view of the game list: a header row, only the games whose caption holds the
// text looked for (in any letter case) and, when asked, only the unplayed ones, drawn in a muted
// colour. Rows keep the game list's order; code that means a game maps a row through GameAt().
#pragma once

#include <QSortFilterProxyModel>

namespace velmora {

class GameListModel;

class GameFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    GameFilterModel(GameListModel* games, QObject* parent);

    // Shows only the games whose caption contains `text`; an empty text shows every game.
    void SetText(const QString& text);
    const QString& text() const { return text_; }
    // Shows only the games not yet played ("0:0"), or every game again.
    void SetUnplayedOnly(bool only);
    bool unplayedOnly() const { return unplayedOnly_; }

    // The game shown in `row`, or -1 for no such row.
    int GameAt(int row) const;
    // The row that shows game `game`, or -1 while it is not shown.
    int RowOf(int game) const;
    // The row of the first game after game `game` in the game list that is shown and unplayed,
    // or -1 when there is none below it.
    int NextUnplayedRow(int game) const;

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool Unplayed(int sourceRow) const;

    QString text_;
    bool unplayedOnly_ = false;
};

}  // namespace velmora
