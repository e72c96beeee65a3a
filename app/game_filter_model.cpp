/*
 * Stands between the game list and its view, hiding games that do not match the search text or, on
 * request, those already played. A setter stores its condition and has the rows tested again; a
 * row must pass both conditions. Since hidden games shift the rows, callers convert between a
 * shown row and a game's place in the list through the methods here.
 */
#include "app/game_filter_model.h"

#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

#include "app/league_models.h"
#include "league/league.h"

namespace velmora {

namespace {

// `share` is the part of `a`: black text on a white base at 0.55 gives 0.45 in each channel, a
// middle grey. Alpha is not carried over, so the result is opaque.
QColor Blend(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * share + b.redF() * (1 - share)),
                            static_cast<float>(a.greenF() * share + b.greenF() * (1 - share)),
                            static_cast<float>(a.blueF() * share + b.blueF() * (1 - share)));
}

}  // namespace

GameFilterModel::GameFilterModel(GameListModel* games, QObject* parent) : QSortFilterProxyModel(parent) {
    setSourceModel(games);
    // A score set or a caption edited shows or hides its row at once.
    setDynamicSortFilter(true);
}

// An unchanged text returns early, which spares testing every row again.
void GameFilterModel::SetText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    invalidateRowsFilter();
}

void GameFilterModel::SetUnplayedOnly(bool only) {
    if (only == unplayedOnly_)
        return;
    unplayedOnly_ = only;
    invalidateRowsFilter();
}

// Takes a row of the source list, not a shown one, so data() maps its index first.
bool GameFilterModel::Unplayed(int sourceRow) const {
    const QModelIndex score = sourceModel()->index(sourceRow, 1);
    return score.data(Qt::DisplayRole).toString() ==
           QLatin1String(kUnplayedScore.data(), kUnplayedScore.size());
}

bool GameFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (unplayedOnly_ && !Unplayed(sourceRow))
        return false;
    if (text_.isEmpty())
        return true;
    return sourceModel()
        ->index(sourceRow, 0, sourceParent)
        .data(Qt::DisplayRole)
        .toString()
        .contains(text_, Qt::CaseInsensitive);
}

int GameFilterModel::GameAt(int row) const {
    const QModelIndex shown = index(row, 0);
    return shown.isValid() ? mapToSource(shown).row() : -1;
}

// Gives -1 both for a game the filter hides and for a place outside the list.
int GameFilterModel::RowOf(int game) const {
    const QModelIndex shown = mapFromSource(sourceModel()->index(game, 0));
    return shown.isValid() ? shown.row() : -1;
}

// With games 1, 3 and 4 shown and just 4 unplayed, game = 1 gives row 2. Passing -1 searches from
// the start; the search does not wrap round.
int GameFilterModel::NextUnplayedRow(int game) const {
    // Rows keep the game list's order: the first row past the game's place that is unplayed.
    for (int row = 0; row < rowCount(); ++row) {
        const int at = GameAt(row);
        if (at > game && Unplayed(at))
            return row;
    }
    return -1;
}

QVariant GameFilterModel::data(const QModelIndex& index, int role) const {
    // Unplayed games keep their "0:0" but step back, so that the played ones stand out.
    if (role == Qt::ForegroundRole && index.isValid() && Unplayed(mapToSource(index).row())) {
        // Read at each call, so a changed palette is picked up the next time the colour is asked
        // for.
        const QPalette palette = QGuiApplication::palette();
        return Blend(palette.color(QPalette::Text), palette.color(QPalette::Base), 0.55);
    }
    return QSortFilterProxyModel::data(index, role);
}

QVariant GameFilterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == 0)
            return QCoreApplication::translate("GameFilterModel", "Игра");
        if (section == 1)
            return QCoreApplication::translate("GameFilterModel", "Счёт");
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

}  // namespace velmora
