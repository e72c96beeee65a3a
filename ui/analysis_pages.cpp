/*
 * Shows what can be worked out from a league: a crosstable of the players, a race against race
 * matrix with a bar chart, one player's record by race, and a forecast of the final table. A
 * page's Refresh takes the league, gets the figures from the league functions and hands them to a
 * table model, whose extra roles feed the headers and the cell painting defined here. The forecast
 * alone is computed on a worker thread: Refresh starts it or queues the newest league, and
 * Finished brings the result back to the window's thread. Its generation number, pending league
 * and running flag are touched on the window's thread only.
 */
#include "ui/analysis_pages.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

#include "app/cp1251.h"
#include "app/race_pictures.h"
#include "league/analysis.h"
#include "league/crosstable.h"
#include "league/errors.h"
#include "league/race_stats.h"

namespace velmora {

namespace {

// The size race pictures take in tables and headers, in logical pixels (the results table's).
constexpr QSize kIconSize(16, 15);
constexpr int kPad = 3;
// Tighter in crosstable cells, so that twelve players fit the window's width.
constexpr int kCellPad = 2;

// The race's picture as the results table has it, decoded once: headers ask for it on every paint.
QPixmap CachedRaceIcon(int race) {
    // Kept to the end of the process: a pixmap must not outlive the application object's end.
    static const auto* icons = new std::array<QPixmap, 4>{RaceIcon(0), RaceIcon(1), RaceIcon(2), RaceIcon(3)};
    // An index outside 0 to 3, such as the negative one of an entry without a known race, gives a
    // null pixmap, which RacePicture and DrawRacePicture take to mean that there is nothing to
    // draw.
    return race >= 0 && race < 4 ? (*icons)[static_cast<std::size_t>(race)] : QPixmap();
}

// The picture at a device pixel ratio: at 2x the 31 x 29 original is shown pixel for pixel, at
// other ratios it is scaled once to the pixels the screen has, so that no blur is added on top.
QPixmap RacePicture(int race, qreal dpr) {
    // Allocated once and not destroyed, for the same reason as the icons in CachedRaceIcon: the
    // pixmaps must not be torn down after the application object.
    static auto& cache = *new std::map<std::pair<int, int>, QPixmap>;
    const QPixmap source = CachedRaceIcon(race);
    if (source.isNull())
        return {};
    // The ratio is keyed in whole hundredths, so 1.25 becomes 125 and tiny floating-point
    // differences between two readings of one screen share an entry.
    const auto key = std::make_pair(race, qRound(dpr * 100));
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    // At ratio 2 the target is 32 x 30, within two pixels of the 31 x 29 original, so the original
    // is used untouched. At ratio 1 the target is 16 x 15 and at 1.5 it is 24 x 23, and both are
    // scaled.
    const QSize device(qRound(kIconSize.width() * dpr), qRound(kIconSize.height() * dpr));
    QPixmap picture =
        std::abs(device.width() - source.width()) <= 2 && std::abs(device.height() - source.height()) <= 2
            ? source
            : source.scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Without the ratio the pixmap would be drawn one logical pixel for each of its own pixels,
    // which at 2x doubles its size on the screen. It has to be set before the picture goes into
    // the cache, since later calls return the cached copy as it is.
    picture.setDevicePixelRatio(dpr);
    cache.emplace(key, picture);
    return picture;
}

// Draws the picture centred in `box`, its corner on a whole device pixel.
void DrawRacePicture(QPainter* painter, const QRect& box, int race) {
    // The ratio is taken from the device being painted on, so a window moved to another screen
    // gets the picture made for that screen.
    const qreal dpr = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = RacePicture(race, dpr);
    if (picture.isNull())
        return;
    const QSizeF size = picture.deviceIndependentSize();
    // The centred position is converted to device pixels, rounded there and converted back. At
    // ratio 1.5 a logical 10.5 is 15.75 device pixels, which rounds to 16 and returns as about
    // 10.67. Rounding the logical value instead could still land between device pixels and blur
    // the picture.
    const qreal x = std::round((box.x() + (box.width() - size.width()) / 2) * dpr) / dpr;
    const qreal y = std::round((box.y() + (box.height() - size.height()) / 2) * dpr) / dpr;
    painter->drawPixmap(QPointF(x, y), picture);
}

// The race's index as the picture functions take it. A negative result means that the entry names
// no known race, and callers test for that before they leave out the suffix or make room for a
// picture.
int EntryRace(std::string_view entry) {
    return RaceImageIndex(EntryRaceLetter(entry));
}

// The name a table shows for an entry: without its race suffix when the race is known (its
// picture says it), the whole entry otherwise.
QString ShownName(std::string_view entry) {
    return FromCp1251(EntryRace(entry) >= 0 ? EntryName(entry) : entry);
}

// Light colours, so that black text keeps its contrast on each of them.
const QColor kWonColour(0xb6, 0xe3, 0xb0);
const QColor kDrawnColour(0xf4, 0xe2, 0x8e);
const QColor kLostColour(0xf3, 0xb3, 0xae);
const QColor kNeutralColour(0xee, 0xee, 0xee);

// Mixes each channel linearly: t = 0 gives `from`, t = 1 gives `to`. The caller keeps t within 0
// to 1, because QColor::fromRgbF does not accept channels outside that range.
QColor Blend(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t);
}

// Red through grey to green as the share of maps won goes from 0 to 1; full colour from a third
// or two thirds on, since shares between races seldom stray far from a half.
QColor ShareColour(double share) {
    // The distance from a half is stretched six times and cut off at 1. A share of 0.6 goes 0.6 of
    // the way to green, 0.25 would give 1.5 and so is full red, and exactly 0.5 stays grey.
    const double t = std::min(1.0, std::abs(share - 0.5) * 6);
    return Blend(kNeutralColour, share < 0.5 ? kLostColour : kWonColour, t);
}

QString Dash() {
    return QStringLiteral(u"\u2013");
}

// A header that draws each section's race picture crisp beside its text; horizontal sections
// may run their text upwards, so that a column needs no more width than its cells.
class RaceHeaderView : public QHeaderView {
public:
    // `upright` matters for a horizontal header only; a vertical one draws its text level whatever
    // the flag says. Sections are made unclickable, so a click on a name does not select its whole
    // row or column.
    RaceHeaderView(Qt::Orientation orientation, bool upright, QWidget* parent)
        : QHeaderView(orientation, parent), upright_(upright) {
        setSectionsClickable(false);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid() || model() == nullptr)
            return;
        QStyleOptionHeader option;
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        // Text and icon are emptied so that the style draws just the section's frame and
        // background. Left in, they would show underneath the picture and text drawn by hand
        // below.
        option.text.clear();
        option.icon = QIcon();
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

        const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        // A model used with this header must answer RaceRole for its sections, with a negative
        // number for no picture: a missing value converts to 0, which is a valid race and would
        // draw that race's picture.
        const int race = model()->headerData(logicalIndex, orientation(), RaceRole).toInt();
        painter->save();
        painter->setPen(palette().color(QPalette::ButtonText));
        const QRect inner = rect.adjusted(kPad, kPad, -kPad, -kPad);
        if (upright_ && orientation() == Qt::Horizontal) {
            // The picture at the foot, the name above it reading upwards.
            const QRect pictureBox(inner.left(), inner.bottom() - kIconSize.height() + 1, inner.width(),
                                   kIconSize.height());
            DrawRacePicture(painter, pictureBox, race);
            // What is left of the section's height for the name: the picture and one gap are taken
            // off. It is the same sum that sectionSizeFromContents adds up, so a name that is not
            // over the width limit fits without being cut.
            const int length = inner.height() - kIconSize.height() - kPad;
            // The origin moves to the lower left corner of the name's area and the axes turn a
            // quarter to the left. After that x runs up the screen and y runs to the right, which
            // is why the text box is `length` wide and as high as the section is wide. The restore
            // at the end undoes both.
            painter->translate(inner.left(), pictureBox.top() - kPad);
            painter->rotate(-90);
            const QRect textBox(0, 0, length, inner.width());
            painter->drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                              fontMetrics().elidedText(text, Qt::ElideRight, length));
        } else {
            const bool hasPicture = race >= 0;
            QRect textBox = inner;
            if (hasPicture) {
                DrawRacePicture(painter, QRect(inner.left(), inner.top(), kIconSize.width(), inner.height()),
                                race);
                textBox.setLeft(inner.left() + kIconSize.width() + kPad);
            }
            // Text beside a picture starts right after it; only a horizontal section without a
            // picture has its text centred.
            const Qt::Alignment align = orientation() == Qt::Horizontal && !hasPicture
                                            ? Qt::AlignCenter
                                            : Qt::AlignLeft | Qt::AlignVCenter;
            painter->drawText(textBox, align,
                              fontMetrics().elidedText(text, Qt::ElideRight, textBox.width()));
        }
        painter->restore();
    }

    // The size a section needs for its text and picture. Room for the picture is kept even when a
    // section has none, so names with and without a known race are measured alike.
    QSize sectionSizeFromContents(int logicalIndex) const override {
        if (model() == nullptr)
            return {};
        const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        const QFontMetrics metrics = fontMetrics();
        // Long names are cut rather than let one entry widen the whole table.
        // Two pixels to spare: the advance is rounded, and a name exactly as wide as its room is
        // elided when drawn.
        const int textWidth = std::min(metrics.horizontalAdvance(text), metrics.averageCharWidth() * 18) + 2;
        const int lineHeight = std::max(metrics.height(), kIconSize.height());
        // The three pads are the two outer edges and the gap between picture and name. With a text
        // width of 60 an upright section is 60 + 15 + 9 = 84 high; paintSection takes off 6 for
        // the edges, 15 for the picture and 3 for the gap and has the 60 back. Changing the
        // padding in one place means changing it in the other.
        if (upright_ && orientation() == Qt::Horizontal)
            return {std::max(metrics.height(), kIconSize.width()) + 2 * kPad,
                    textWidth + kIconSize.height() + 3 * kPad};
        return {textWidth + kIconSize.width() + 3 * kPad, lineHeight + 2 * kPad};
    }

private:
    bool upright_;
};

// A small box in a result's colour with its letter, as the cells show them.
QLabel* Swatch(const QColor& colour, const QString& letter, QWidget* parent) {
    // The letter is forced to black together with the light fill, so the box stays readable under
    // a dark desktop theme.
    auto* swatch = new QLabel(letter, parent);
    swatch->setAlignment(Qt::AlignCenter);
    QFont bold = swatch->font();
    bold.setBold(true);
    swatch->setFont(bold);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::black);
    swatch->setPalette(palette);
    // A label does not paint its Window colour by itself; without this the palette set above would
    // leave the box without its fill.
    swatch->setAutoFillBackground(true);
    const int side = swatch->fontMetrics().height() + 4;
    swatch->setFixedSize(side + 6, side);
    return swatch;
}

// Formats a share so that "0 %" and "100 %" stand just for the exact ends of the range. A share of
// 0.0004 would round to 0.0 and look impossible, so it reads "< 0.1 %"; 0.9996 reads "> 99.9 %"
// and 0.123 reads "12.3 %", with the locale's decimal sign.
QString Percent(double share) {
    if (share <= 0)
        return QStringLiteral("0 %");
    if (share >= 1)
        return QStringLiteral("100 %");
    const QLocale locale;
    if (share < 0.0005)
        return QStringLiteral("< ") + locale.toString(0.1, 'f', 1) + QStringLiteral(" %");
    if (share > 0.9995)
        return QStringLiteral("> ") + locale.toString(99.9, 'f', 1) + QStringLiteral(" %");
    return locale.toString(share * 100, 'f', 1) + QStringLiteral(" %");
}

}  // namespace

// --- Crosstable ---------------------------------------------------------------------------------

class CrossTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Takes a fresh grid from the league and replaces the old one in one go. The new parts are
    // built in locals first, so that the views are told of a change only when table, names and
    // damaged scores already belong together.
    void Reset(const League& league) {
        Crosstable table = BuildCrosstable(league);
        // Row i and column i both stand for roster entry i. The names are copied from the first
        // `size` roster entries, so the roster must hold at least that many.
        std::vector<std::string> entries(league.roster.begin(),
                                         league.roster.begin() + static_cast<std::ptrdiff_t>(table.size));
        // One string for each cell, at the same offset as in table.cells; an empty string means
        // that the cell's game is not damaged.
        std::vector<std::string> damaged(table.cells.size());
        for (std::size_t i = 0; i < table.cells.size(); ++i) {
            const CrossCell& cell = table.cells[i];
            // Cells with a result are skipped, and so are those whose game index does not point
            // into the game list; the index is checked before it is used below.
            if (cell.result != CrossCell::Result::Unplayed || cell.game < 0 ||
                static_cast<std::size_t>(cell.game) >= league.games.size())
                continue;
            // A cell can be Unplayed although its game carries some other text than the unplayed
            // score. That text is kept, so that the cell can show a question mark and its tool tip
            // can quote what was found.
            const std::string& score = league.games[static_cast<std::size_t>(cell.game)].score;
            if (score != kUnplayedScore)
                damaged[i] = score;
        }
        // The number of players alone is compared. A roster of the same length with other names
        // also comes this way, and the header signals below are what makes the new names appear.
        if (table.size == table_.size) {
            // Same players: the view keeps its place and selection.
            table_ = std::move(table);
            entries_ = std::move(entries);
            damaged_ = std::move(damaged);
            // With no players, `last` would be -1 and the signals would carry invalid indexes, so
            // nothing is announced.
            if (table_.size > 0) {
                const int last = static_cast<int>(table_.size) - 1;
                emit dataChanged(index(0, 0), index(last, last));
                emit headerDataChanged(Qt::Horizontal, 0, last);
                emit headerDataChanged(Qt::Vertical, 0, last);
            }
            return;
        }
        // A different number of players changes the table's shape, which views accept only through
        // a model reset. All members are swapped between the two calls, so no view reads new names
        // against an old grid; the selection is lost.
        beginResetModel();
        table_ = std::move(table);
        entries_ = std::move(entries);
        damaged_ = std::move(damaged);
        endResetModel();
    }

    // A table model has no children, so a valid parent has no rows. The grid is square, and
    // columnCount simply returns the same number.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(table_.size);
    }
    int columnCount(const QModelIndex& parent = {}) const override { return rowCount(parent); }

    // Cells without a game, such as a player against himself, are neither enabled nor selectable,
    // so the selection cannot rest on them. Unplayed games stay selectable, because their score
    // can be opened from here.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Cell(index).result == CrossCell::Result::None ? Qt::NoItemFlags
                                                             : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const CrossCell& cell = Cell(index);
        // Text and tool tip are the roles that depend on damage. Such a cell still has the result
        // Unplayed, so it gets no colour and no letter.
        const std::string& damaged = damaged_[Offset(index)];
        switch (role) {
        case Qt::DisplayRole:
            if (!damaged.empty())
                return QStringLiteral("?");
            return FromCp1251(cell.score);
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::BackgroundRole: {
            // No game: shaded like the window, so that it does not read as an unplayed game.
            if (cell.result == CrossCell::Result::None)
                return QBrush(QApplication::palette().color(QPalette::Window));
            // An unplayed game has no colour of its own. An empty value then leaves the background
            // to the view, which is not the same as the window shade given to cells without a
            // game.
            const QColor colour = Colour(cell.result);
            return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
        }
        case Qt::ForegroundRole:
            // Black goes with the light result colours only; on cells without one the view's own
            // text colour applies, which may be light.
            return Colour(cell.result).isValid() ? QVariant(QBrush(Qt::black)) : QVariant();
        case CueRole: return Cue(cell.result);
        case ResultRole: return static_cast<int>(cell.result);
        case GameRole: return cell.game;
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole: return Describe(index, cell, damaged);
        default: return {};
        }
    }

    // The orientation is ignored because rows and columns list the same players in the same order.
    // The tool tip gives the whole entry, since the visible name may be shortened or lack its race
    // suffix.
    QVariant headerData(int section, Qt::Orientation, int role) const override {
        if (section < 0 || static_cast<std::size_t>(section) >= entries_.size())
            return {};
        const std::string& entry = entries_[static_cast<std::size_t>(section)];
        switch (role) {
        case Qt::DisplayRole: return ShownName(entry);
        case Qt::ToolTipRole: return FromCp1251(entry);
        case Qt::DecorationRole: return CachedRaceIcon(EntryRace(entry));
        case RaceRole: return EntryRace(entry);
        default: return {};
        }
    }

    // An invalid colour is the sign for "no fill": data tests for it when it chooses both
    // background and text colour, so a result added here gets both at once.
    static QColor Colour(CrossCell::Result result) {
        switch (result) {
        case CrossCell::Result::Won: return kWonColour;
        case CrossCell::Result::Drawn: return kDrawnColour;
        case CrossCell::Result::Lost: return kLostColour;
        default: return {};
        }
    }

    // The letter that repeats the colour's meaning. CrossCellDelegate takes an empty one to mean
    // that the cell needs no special painting.
    static QString Cue(CrossCell::Result result) {
        switch (result) {
        // The row player's result: выигрыш, ничья, проигрыш.
        case CrossCell::Result::Won: return CrossTablePage::tr("В");
        case CrossCell::Result::Drawn: return CrossTablePage::tr("Н");
        case CrossCell::Result::Lost: return CrossTablePage::tr("П");
        default: return {};
        }
    }

private:
    // Cells lie row after row. With 12 players, row 2 and column 5 give 2 * 12 + 5 = 29. The index
    // must be valid and inside the grid, as nothing is checked here.
    std::size_t Offset(const QModelIndex& index) const {
        return static_cast<std::size_t>(index.row()) * table_.size + static_cast<std::size_t>(index.column());
    }
    const CrossCell& Cell(const QModelIndex& index) const { return table_.cells[Offset(index)]; }

    // The sentence for tool tips and screen readers, told from the row player's side. Names and
    // score go into one arg call, which fills the places in a single pass; in chained calls a
    // player named with "%2" in it would have that part replaced as well.
    QString Describe(const QModelIndex& index, const CrossCell& cell, const std::string& damaged) const {
        const QString row = FromCp1251(entries_[static_cast<std::size_t>(index.row())]);
        const QString column = FromCp1251(entries_[static_cast<std::size_t>(index.column())]);
        switch (cell.result) {
        case CrossCell::Result::None:
            // A player against himself gets no text. Any other cell without a game says so, to
            // tell it from a game that has not been played.
            return index.row() == index.column()
                       ? QString()
                       : CrossTablePage::tr("Нет игры %1 против %2").arg(row, column);
        case CrossCell::Result::Unplayed:
            if (!damaged.empty())
                return CrossTablePage::tr("%1 против %2: счёт повреждён («%3»), игра не учтена")
                    .arg(row, column, FromCp1251(damaged));
            return CrossTablePage::tr("%1 против %2: не сыграна").arg(row, column);
        case CrossCell::Result::Won:
            return CrossTablePage::tr("%1 выиграл у %2: %3").arg(row, column, FromCp1251(cell.score));
        case CrossCell::Result::Drawn:
            return CrossTablePage::tr("%1 и %2: ничья %3").arg(row, column, FromCp1251(cell.score));
        case CrossCell::Result::Lost:
            return CrossTablePage::tr("%1 проиграл %2: %3").arg(row, column, FromCp1251(cell.score));
        }
        return {};
    }

    Crosstable table_;
    // Roster entries with their race suffix, in the order of both rows and columns, still in the
    // league's encoding.
    std::vector<std::string> entries_;
    std::vector<std::string> damaged_;  // the score text of a cell whose game is damaged
};

namespace {

// Paints a crosstable cell: its colour, the score in the middle and the result's letter at the
// right edge, so that the result reads without telling the colours apart.
class CrossCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString cue = index.data(CueRole).toString();
        // No letter means no result: the standard painting does for unplayed, damaged and missing
        // games, including the question mark.
        if (cue.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // The text is taken out of the option so that the style draws background, selection and
        // focus alone. The score is then drawn by hand, shifted to leave room for the letter.
        const QString text = item.text;
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        painter->save();
        const bool selected = item.state & QStyle::State_Selected;
        // A selected cell is filled with the highlight colour instead of the result's, and black
        // might not be readable on that.
        painter->setPen(selected ? item.palette.color(QPalette::HighlightedText) : QColor(Qt::black));
        const QFont cueFont = CueFont(item.font);
        const QFontMetrics cueMetrics(cueFont);
        const QRect inner = item.rect.adjusted(kCellPad, 0, -kCellPad, 0);
        const int cueWidth = cueMetrics.horizontalAdvance(cue);
        painter->setFont(item.font);
        // The score is centred in what remains to the left of the letter, not in the whole cell,
        // so the two do not overlap in a narrow column.
        painter->drawText(inner.adjusted(0, 0, -cueWidth - kCellPad, 0), Qt::AlignCenter, text);
        painter->setFont(cueFont);
        painter->drawText(inner, Qt::AlignRight | Qt::AlignVCenter, cue);
        painter->restore();
    }

    // The index is not looked at, so one size serves all cells and SizeCells can ask with an
    // invalid index. The width is a sample score, a sample letter and three pads: two at the edges
    // and one between them.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const QFontMetrics metrics(option.font);
        return {metrics.horizontalAdvance(QStringLiteral("3:3")) +
                    QFontMetrics(CueFont(option.font)).horizontalAdvance(CrossTablePage::tr("Н")) +
                    3 * kCellPad,
                metrics.height() + 2 * kPad};
    }

private:
    // The letter a little smaller than the score and bold, so that the score stays what the eye
    // reads first.
    static QFont CueFont(QFont font) {
        // A font is sized either in pixels or in points, and pixelSize() is -1 for the second
        // kind, so each is scaled in its own unit. 15 pixels become 13; 8 pixels would become 7
        // and are held at 8.
        font.setBold(true);
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(8, font.pixelSize() * 9 / 10));
        else
            font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.9));
        return font;
    }
};

// Every column as wide as a score and its letter; every row as high as a name with its picture.
// Measured when the table is first refreshed or shown rather than at start-up, where the letter's
// bold face would be loaded for a page that may never be opened.
void SizeCells(QTableView* table) {
    const QSize cell = table->itemDelegate()->sizeHint(QStyleOptionViewItem(), QModelIndex());
    const QFontMetrics metrics = table->fontMetrics();
    // The column must also hold its header, where the name runs upwards and so needs a line's
    // height, and the race picture with its padding. The widest of the three decides.
    const int width = std::max({cell.width(), metrics.height() + 2 * kPad, kIconSize.width() + 2 * kPad});
    const int height = std::max(metrics.height(), kIconSize.height()) + 2 * kPad;
    // SizeCells runs at every refresh and every show, so a size that is already in force is not
    // set again and the table is not laid out for nothing.
    if (table->horizontalHeader()->defaultSectionSize() != width)
        table->horizontalHeader()->setDefaultSectionSize(width);
    if (table->verticalHeader()->defaultSectionSize() != height)
        table->verticalHeader()->setDefaultSectionSize(height);
}

}  // namespace

CrossTablePage::CrossTablePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CrossTablePage"));
    model_ = new CrossTableModel(this);
    CrossTable = new QTableView(this);
    CrossTable->setObjectName(QStringLiteral("CrossTable"));
    // The headers are exchanged before anything is set on them: the resize modes below belong to
    // the header object and would be lost with it if it were replaced later.
    CrossTable->setHorizontalHeader(new RaceHeaderView(Qt::Horizontal, true, CrossTable));
    CrossTable->setVerticalHeader(new RaceHeaderView(Qt::Vertical, false, CrossTable));
    auto* delegate = new CrossCellDelegate(CrossTable);
    CrossTable->setItemDelegate(delegate);
    CrossTable->setModel(model_);
    CrossTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CrossTable->setSelectionMode(QAbstractItemView::SingleSelection);
    CrossTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    CrossTable->setWordWrap(false);
    CrossTable->setToolTip(tr("Двойной щелчок по клетке открывает счёт игры"));
    // Fixed sections keep the sizes that SizeCells gives them, and the user cannot drag them to
    // another width.
    CrossTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    CrossTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The page watches the table for two events: being shown, when the cells are measured, and
    // Enter, which opens a game.
    CrossTable->installEventFilter(this);

    connect(CrossTable, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // A cell without a game is expected to carry a negative index. An invalid index has no
        // data, which reads as 0 and would pass for the first game, so validity is tested too.
        const int game = index.data(GameRole).toInt();
        if (index.isValid() && game >= 0)
            emit gameActivated(game);
    });

    // The legend: the colours, each with the letter that says the same.
    auto* legend = new QHBoxLayout;
    legend->setContentsMargins(4, 0, 4, 0);
    legend->setSpacing(4);
    // Adds one legend entry. It uses the same colours and letters as the cells, so a change to
    // either in CrossTableModel has to be repeated in the three calls below.
    auto entry = [this, legend](const QColor& colour, const QString& letter, const QString& text) {
        legend->addWidget(Swatch(colour, letter, this));
        auto* label = new QLabel(text, this);
        legend->addWidget(label);
        legend->addSpacing(8);
    };
    entry(kWonColour, tr("В"), tr("выигрыш"));
    entry(kDrawnColour, tr("Н"), tr("ничья"));
    entry(kLostColour, tr("П"), tr("проигрыш"));
    legend->addStretch(1);
    auto* legendNote =
        new QLabel(tr("Счёт и результат — со стороны игрока строки; пустая клетка — игра не сыграна. Двойной "
                      "щелчок по клетке открывает счёт этой игры."),
                   this);
    legendNote->setObjectName(QStringLiteral("CrossTableLegend"));
    legendNote->setWordWrap(true);
    legendNote->setContentsMargins(4, 0, 4, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(CrossTable, 1);
    layout->addLayout(legend);
    layout->addWidget(legendNote);
}

// The sizes are set before the new data, so the rows and columns that a reset creates have them
// from the start.
void CrossTablePage::Refresh(const League& league) {
    SizeCells(CrossTable);
    model_->Reset(league);
}

// Sees the table's events before the table does. Showing only adjusts the sizes and lets the event
// go on.
bool CrossTablePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CrossTable && event->type() == QEvent::Show)
        SizeCells(CrossTable);
    // Enter on a cell does what a double click does, for the keyboard.
    if (watched == CrossTable && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex current = CrossTable->currentIndex();
            const int game = current.isValid() ? current.data(GameRole).toInt() : -1;
            if (game >= 0) {
                // Returning true keeps Enter from the table's own handling. On a cell without a
                // game the key is not consumed and goes the usual way.
                emit gameActivated(game);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Race matchups ------------------------------------------------------------------------------

class MatchupTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The matrix has four rows and four columns whatever the league holds, so a change of data is
    // announced without a model reset.
    void Reset(const MatchupMatrix& matrix) {
        matrix_ = matrix;
        emit dataChanged(index(0, 0), index(3, 3));
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const Record& record =
            matrix_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
        // Two tests guard the cells: no series gives a dash, while the colours need at least one
        // map, because a share cannot be formed from none.
        const int maps = record.maps_won + record.maps_lost;
        switch (role) {
        case Qt::DisplayRole:
            if (record.series == 0)
                return Dash();
            // The row race's record on the first line, its maps on the second. With 3 wins, 1 draw
            // and 2 losses in 6 series and 14 maps to 11, the text is "3–1–2 из 6" over "14:11 (56
            // %)", since 14 / 25 is 0.56.
            return MatchupPage::tr("%1–%2–%3 из %4\n%5:%6 (%7)")
                .arg(record.wins)
                .arg(record.draws)
                .arg(record.losses)
                .arg(record.series)
                .arg(record.maps_won)
                .arg(record.maps_lost)
                .arg(QLocale().toString(qRound(Share(record) * 100)) + QStringLiteral(" %"));
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::BackgroundRole: return maps > 0 ? QVariant(QBrush(ShareColour(Share(record)))) : QVariant();
        case Qt::ForegroundRole: return maps > 0 ? QVariant(QBrush(Qt::black)) : QVariant();
        // What ResultRole holds depends on the model. Here it is the share of maps won as a
        // fraction, in the crosstable the cell's result as a number, in the forecast +1, 0 or -1.
        case ResultRole: return maps > 0 ? QVariant(Share(record)) : QVariant();
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole: {
            QString text =
                MatchupPage::tr("%1 против %2: серий %3, выиграно %4, ничьих %5, проиграно %6; карты %7:%8")
                    .arg(RaceName(index.row()), RaceName(index.column()))
                    .arg(record.series)
                    .arg(record.wins)
                    .arg(record.draws)
                    .arg(record.losses)
                    .arg(record.maps_won)
                    .arg(record.maps_lost);
            if (index.row() == index.column())
                text += MatchupPage::tr(
                    ". Игра расы против самой себя: каждая решённая серия — и выигрыш, и "
                    "поражение, каждая карта — и выиграна, и проиграна.");
            return text;
        }
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation, int role) const override {
        if (section < 0 || section > 3)
            return {};
        switch (role) {
        case Qt::DisplayRole: return RaceName(section);
        case Qt::DecorationRole: return CachedRaceIcon(section);
        case RaceRole: return section;
        default: return {};
        }
    }

    // The race must be 0 to 3; the index is not checked here. headerData tests its section first,
    // and the other callers count through the four races.
    static QString RaceName(int race) { return FromCp1251(kRaceNames[static_cast<std::size_t>(race)]); }

private:
    // With no maps the share is 0 rather than a division by zero. That looks the same as losing
    // every map, so the colours and ResultRole test the number of maps themselves.
    static double Share(const Record& record) {
        const int maps = record.maps_won + record.maps_lost;
        return maps > 0 ? static_cast<double>(record.maps_won) / maps : 0.0;
    }

    // Zeroed at the start, so the table shows dashes if it is painted before the first Reset.
    MatchupMatrix matrix_{};
};

RaceMapsChart::RaceMapsChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RaceChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Prepares either the figures or the reason why there are none; paintEvent then draws one or the
// other, depending on whether counts_ holds a value.
void RaceMapsChart::Show(const std::vector<Game>& games) {
    try {
        const RaceCounters lost = CountMapsLost(games);
        const RaceCounters won = CountMapsWon(games);
        // Both counts are finished before counts_ is touched. A damaged score throws out of the
        // counting and leads to the note, never to a chart with one half filled in.
        std::array<std::array<int, 2>, 4> counts{};
        for (std::size_t race = 0; race < 4; ++race)
            counts[race] = {won[race], lost[race]};
        counts_ = counts;
        note_.clear();
    } catch (const ConvertError& error) {
        // The old figures are dropped, because bars of an earlier league above the new one's
        // matrix would mislead.
        counts_.reset();
        note_ = tr("Карты по расам не подсчитаны: счёт одной из игр повреждён (%1).")
                    .arg(FromCp1251(error.what()));
    }
    // On success the note is empty, which also removes a tool tip left from an earlier failure.
    setToolTip(note_);
    update();
}

QSize RaceMapsChart::sizeHint() const {
    // Sizes are given in letters and lines rather than pixels, so the chart grows with the font:
    // 60 average letters by 14 lines preferred, 40 by 9 at the least.
    const int line = fontMetrics().height();
    return {fontMetrics().averageCharWidth() * 60, line * 14};
}

QSize RaceMapsChart::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {fontMetrics().averageCharWidth() * 40, line * 9};
}

// Works from the top down: title, legend, then the plot in what is left. `area` loses its top part
// after each step, so the order of the steps is also the layout.
void RaceMapsChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    const QColor text = palette().color(QPalette::WindowText);
    QRect area = rect().adjusted(kPad * 2, kPad, -kPad * 2, -kPad);

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(text);
    painter.drawText(QRect(area.left(), area.top(), area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     tr("Карты, выигранные и проигранные расами"));
    // Back to the normal face before anything else is drawn: `metrics` was measured with it, and
    // bold text would overrun the widths computed from it.
    painter.setFont(font());
    area.setTop(area.top() + line + kPad);

    if (!counts_) {
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, note_);
        return;
    }

    // The legend: a plain bar for maps won, a hatched one for maps lost.
    auto legendEntry = [&](int x, const QColor& colour, bool hatched, const QString& label) {
        // The box is two thirds of a line high and centred in the line: a line of 15 gives a box
        // of 10 that starts 2 pixels down.
        const QRect box(x, area.top() + (line - line * 2 / 3) / 2, line, line * 2 / 3);
        painter.fillRect(box, colour);
        if (hatched)
            painter.fillRect(box, QBrush(colour.darker(170), Qt::BDiagPattern));
        painter.setPen(text);
        // A one-pixel outline drawn with drawRect reaches one pixel beyond the rectangle to the
        // right and below, so the rectangle is made smaller to keep the outline on the filled box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawText(
            QRect(box.right() + kPad * 2, area.top(), metrics.horizontalAdvance(label) + 1, line),
            Qt::AlignLeft | Qt::AlignVCenter, label);
        // Returns where the next entry may start: behind the label, with a gap of one line's
        // height. The second call has no follower and drops it.
        return box.right() + kPad * 2 + metrics.horizontalAdvance(label) + line;
    };
    const QColor wonColour = kWonColour.darker(125);
    const QColor lostColour = kLostColour.darker(120);
    int x = legendEntry(area.left(), wonColour, false, tr("выиграно"));
    legendEntry(x, lostColour, true, tr("проиграно"));
    area.setTop(area.top() + line + kPad * 2);

    // Beneath the bars each race's picture and name; above each bar its figure.
    const int footer = std::max(line, kIconSize.height()) + kPad * 2;
    // One line stays free above the plot, so that the figure over the tallest bar does not run
    // into the legend; the footer takes the pictures and names.
    const QRect plot(area.left(), area.top() + line, area.width(), area.height() - line - footer);
    // In a window too low for bars the chart ends with its legend.
    if (plot.height() <= 0)
        return;
    // Starts at 1 so that a league without maps gives bars of height 0 instead of a division by
    // zero. All bars share this one scale, so they can be compared across races.
    int highest = 1;
    for (const auto& pair : *counts_)
        highest = std::max({highest, pair[0], pair[1]});
    const int group = plot.width() / 4;
    // A third of the group for each bar leaves the last third as space between races. A plot 400
    // wide has groups of 100 and bars of 33; three line heights limit the bars in a wide window,
    // and 4 pixels keep them visible in a narrow one.
    const int bar = std::max(4, std::min(group / 3, line * 3));
    painter.setPen(text);
    painter.drawLine(plot.left(), plot.bottom(), plot.right(), plot.bottom());
    for (int race = 0; race < 4; ++race) {
        const int centre = plot.left() + group * race + group / 2;
        for (int side = 0; side < 2; ++side) {
            const int value = (*counts_)[static_cast<std::size_t>(race)][static_cast<std::size_t>(side)];
            // Scaled to one pixel less than the plot. In a plot 101 high with a highest count of
            // 40, a count of 10 gives 10 / 40 * 100 = 25 pixels.
            const int height =
                static_cast<int>(std::lround(static_cast<double>(value) / highest * (plot.height() - 1)));
            // The two bars stand on either side of the group's centre with a narrow gap between
            // them, maps won to the left. Side 0 is won and side 1 lost, in the order in which
            // Show stored them.
            const int left = side == 0 ? centre - bar - 1 : centre + 1;
            const QRect column(left, plot.bottom() - height, bar, height);
            const QColor colour = side == 0 ? wonColour : lostColour;
            // A zero count draws no bar, but its figure still appears just above the base line, so
            // a race without maps does not look forgotten.
            if (height > 0) {
                painter.fillRect(column, colour);
                if (side == 1)
                    painter.fillRect(column, QBrush(colour.darker(170), Qt::BDiagPattern));
                painter.setPen(colour.darker(200));
                painter.drawRect(column.adjusted(0, 0, -1, -1));
            }
            painter.setPen(text);
            const QString figure = QString::number(value);
            // A figure wider than its bar gets a box of its own width, centred on the bar, so that
            // it is not cut off.
            const int width = std::max(bar, metrics.horizontalAdvance(figure));
            painter.drawText(QRect(left + bar / 2 - width / 2, column.top() - line, width, line),
                             Qt::AlignHCenter | Qt::AlignBottom, figure);
        }
        const QString name = MatchupTableModel::RaceName(race);
        const int nameWidth = metrics.horizontalAdvance(name);
        // Picture, gap and name are measured as one piece and centred together under the pair of
        // bars.
        const int labelWidth = kIconSize.width() + kPad + nameWidth;
        const int labelLeft = centre - labelWidth / 2;
        const QRect labelBox(labelLeft, plot.bottom() + kPad, labelWidth, footer - kPad);
        DrawRacePicture(&painter, QRect(labelLeft, labelBox.top(), kIconSize.width(), labelBox.height()),
                        race);
        painter.drawText(
            QRect(labelLeft + kIconSize.width() + kPad, labelBox.top(), nameWidth + 1, labelBox.height()),
            Qt::AlignLeft | Qt::AlignVCenter, name);
    }
}

MatchupPage::MatchupPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MatchupPage"));
    model_ = new MatchupTableModel(this);
    MatchupTable = new QTableView(this);
    MatchupTable->setObjectName(QStringLiteral("MatchupTable"));
    MatchupTable->setHorizontalHeader(new RaceHeaderView(Qt::Horizontal, false, MatchupTable));
    MatchupTable->setVerticalHeader(new RaceHeaderView(Qt::Vertical, false, MatchupTable));
    MatchupTable->setModel(model_);
    MatchupTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MatchupTable->setSelectionMode(QAbstractItemView::NoSelection);
    MatchupTable->setFocusPolicy(Qt::NoFocus);
    // The columns share the page's width between them, which is why the horizontal scroll bar can
    // be switched off below.
    MatchupTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    MatchupTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int line = MatchupTable->fontMetrics().height();
    // A cell has two lines of text, so a row is two lines high plus padding. It must be set before
    // the table's fixed height is worked out from it.
    MatchupTable->verticalHeader()->setDefaultSectionSize(line * 2 + 3 * kPad);
    MatchupTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MatchupTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As high as its four rows: the chart takes the rest.
    MatchupTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Header, four rows and the frame at top and bottom. With a line of 16 pixels a row is 32 + 9
    // = 41, so the rows take 164. As vertical scrolling is off, a height that is too small would
    // hide the last row.
    MatchupTable->setFixedHeight(MatchupTable->horizontalHeader()->sizeHint().height() +
                                 4 * MatchupTable->verticalHeader()->defaultSectionSize() +
                                 2 * MatchupTable->frameWidth());

    auto* explanation =
        new QLabel(tr("Строка — раса игрока, столбец — раса соперника. В клетке: выигрыши–ничьи–поражения из "
                      "числа серий, под ними карты выигранные:проигранные и доля выигранных; цвет — эта доля "
                      "(зелёный больше половины, красный меньше)."),
                   this);
    explanation->setObjectName(QStringLiteral("MatchupLegend"));
    explanation->setWordWrap(true);
    explanation->setContentsMargins(4, 0, 4, 0);

    RaceChart = new RaceMapsChart(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(MatchupTable);
    layout->addWidget(explanation);
    layout->addWidget(RaceChart, 1);
}

// Matrix and chart are filled from the same league in one call, so they do not show different
// states. The chart reads the game list alone and deals with a damaged score by itself.
void MatchupPage::Refresh(const League& league) {
    model_->Reset(CountMatchups(league));
    RaceChart->Show(league.games);
}

// --- Player's record by race ----------------------------------------------------------------------

RaceRecordView::RaceRecordView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RaceRecordView"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    auto* caption = new QLabel(tr("Против рас:"), this);
    layout->addWidget(caption);
    for (int race = 0; race < 4; ++race) {
        auto* picture = new QLabel(this);
        // The number in the name is the race. Show finds the pictures again by this name, so the
        // two patterns must stay alike.
        picture->setObjectName(QStringLiteral("RaceRecordPicture%1").arg(race));
        picture->setPixmap(RacePicture(race, devicePixelRatioF()));
        picture->setToolTip(MatchupTableModel::RaceName(race));
        layout->addWidget(picture);
        // Starts as a dash and is filled by Show. The array position is the race's index, which
        // recordText relies on.
        records_[static_cast<std::size_t>(race)] = new QLabel(Dash(), this);
        records_[static_cast<std::size_t>(race)]->setObjectName(QStringLiteral("RaceRecord%1").arg(race));
        layout->addWidget(records_[static_cast<std::size_t>(race)], 1);
    }
    setToolTip(tr("Выигрыши–ничьи–поражения и карты против каждой расы"));
}

// Fills the strip for one player, given by the whole entry. It may be called again for another
// player: each label and tool tip is overwritten, and a race never met goes back to a dash.
void RaceRecordView::Show(const League& league, const std::string& entry) {
    const std::array<Record, 4> records = PlayerRecordByRace(league, entry);
    for (std::size_t race = 0; race < 4; ++race) {
        const Record& record = records[race];
        QLabel* label = records_[race];
        label->setText(record.series == 0 ? Dash()
                                          : tr("%1–%2–%3\nкарты %4:%5")
                                                .arg(record.wins)
                                                .arg(record.draws)
                                                .arg(record.losses)
                                                .arg(record.maps_won)
                                                .arg(record.maps_lost));
        label->setToolTip(tr("Против %1: серий %2, выиграно %3, ничьих %4, проиграно %5; карты %6:%7")
                              .arg(MatchupTableModel::RaceName(static_cast<int>(race)))
                              .arg(record.series)
                              .arg(record.wins)
                              .arg(record.draws)
                              .arg(record.losses)
                              .arg(record.maps_won)
                              .arg(record.maps_lost));
    }
    // The pictures follow the screen the dialog is on now.
    for (int race = 0; race < 4; ++race)
        if (auto* picture = findChild<QLabel*>(QStringLiteral("RaceRecordPicture%1").arg(race)))
            picture->setPixmap(RacePicture(race, devicePixelRatioF()));
}

// An index outside 0 to 3 gives an empty string.
QString RaceRecordView::recordText(int race) const {
    return race >= 0 && race < 4 ? records_[static_cast<std::size_t>(race)]->text() : QString();
}

// --- Forecast ----------------------------------------------------------------------------------

namespace {

// The order here is the order on the screen. kForecastColumns comes last and so equals the number
// of columns, now 8; a new column goes before it and needs its cases in data and headerData.
enum ForecastColumn {
    RankColumn,
    PlayerColumn,
    PointsColumn,
    MaxColumn,
    FirstColumn,
    TopColumn,
    ExpectedColumn,
    StatementColumn,
    kForecastColumns
};

}  // namespace

class ForecastTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Sorts a copy for display, best chance first. Players with equal chances, such as several at
    // zero, are told apart by a secured first place, then by present points, then by the points
    // still possible. The sort is stable, so full ties stay in the forecast's order.
    void Reset(const Forecast& forecast) {
        std::vector<ForecastRow> rows = forecast.rows;
        std::stable_sort(rows.begin(), rows.end(), [](const ForecastRow& a, const ForecastRow& b) {
            if (a.p_first != b.p_first)
                return a.p_first > b.p_first;
            if (a.clinched_first != b.clinched_first)
                return a.clinched_first;
            if (a.points != b.points)
                return a.points > b.points;
            return a.max_points > b.max_points;
        });
        // A full reset, because the new order may put another player in any row and a kept
        // selection would jump from one player to another.
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kForecastColumns;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const ForecastRow& row = rows_[static_cast<std::size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
            // The place in this sorted list, so players with equal values still get different
            // numbers.
            case RankColumn: return index.row() + 1;
            case PlayerColumn: return ShownName(row.entry);
            case PointsColumn: return row.points;
            case MaxColumn: return row.max_points;
            case FirstColumn: return Percent(row.p_first);
            case TopColumn: return Percent(row.p_top3);
            case ExpectedColumn: return QLocale().toString(row.expected_points, 'f', 1);
            case StatementColumn: return Statement(row);
            }
            return {};
        case Qt::DecorationRole:
            // A model has no widget to ask for its screen, so the picture is made for the
            // application's ratio, which is the highest among the screens.
            if (index.column() == PlayerColumn)
                return RacePicture(EntryRace(row.entry), qApp->devicePixelRatio());
            return {};
        case Qt::ToolTipRole:
            if (index.column() == PlayerColumn)
                return FromCp1251(row.entry);
            if (index.column() == StatementColumn)
                return Statement(row);
            return {};
        case Qt::TextAlignmentRole:
            return index.column() == PlayerColumn || index.column() == StatementColumn
                       ? int(Qt::AlignLeft | Qt::AlignVCenter)
                       : int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole:
            if (row.clinched_first) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ForegroundRole:
            // Grey enough to step back, dark enough to read (about 5:1 on white).
            if (!row.can_finish_first)
                return QBrush(QColor(0x6b, 0x6b, 0x6b));
            return {};
        case ResultRole:
            // +1 clinched, -1 out of the race for first place, 0 open.
            return row.clinched_first ? 1 : row.can_finish_first ? 0 : -1;
        // The values behind the formatted texts: chances as fractions, expected points unrounded,
        // and the player as the entry's original bytes. The columns for rank and statement have
        // none.
        case Qt::UserRole:
            switch (index.column()) {
            case PlayerColumn: return QByteArray::fromStdString(row.entry);
            case PointsColumn: return row.points;
            case MaxColumn: return row.max_points;
            case FirstColumn: return row.p_first;
            case TopColumn: return row.p_top3;
            case ExpectedColumn: return row.expected_points;
            }
            return {};
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // The vertical header is hidden on the page, so rows get no header data.
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole) {
            switch (section) {
            case RankColumn: return ForecastPage::tr("№");
            case PlayerColumn: return ForecastPage::tr("Игрок");
            case PointsColumn: return ForecastPage::tr("Очки");
            case MaxColumn: return ForecastPage::tr("Макс.");
            case FirstColumn: return ForecastPage::tr("1-е");
            case TopColumn: return ForecastPage::tr("Топ-3");
            case ExpectedColumn: return ForecastPage::tr("Ожид.");
            case StatementColumn: return ForecastPage::tr("По очкам");
            }
        }
        if (role == Qt::ToolTipRole) {
            switch (section) {
            case PointsColumn: return ForecastPage::tr("Очки сейчас");
            case MaxColumn: return ForecastPage::tr("Больше всего очков, которые ещё можно набрать");
            case FirstColumn: return ForecastPage::tr("Шанс занять первое место");
            case TopColumn: return ForecastPage::tr("Шанс занять место в первой тройке");
            case ExpectedColumn: return ForecastPage::tr("Ожидаемые очки в конце лиги");
            case StatementColumn:
                return ForecastPage::tr(
                    "Что следует из одних очков: «обеспечено» — никто уже не догонит, "
                    "«недостижимо» — даже все победы не дадут догнать лидера");
            }
        }
        return {};
    }

    // Puts into words what follows from points alone, independent of the simulated chances. An
    // empty text means that first place is still open for this player.
    static QString Statement(const ForecastRow& row) {
        if (row.clinched_first)
            return ForecastPage::tr("1-е место обеспечено");
        if (!row.can_finish_first)
            return ForecastPage::tr("1-е место недостижимо");
        return {};
    }

private:
    std::vector<ForecastRow> rows_;
};

// One computation with its input and its outcome. The worker fills in `result` or `error`, and the
// window's thread reads them only after joining the worker, so no lock is needed. An empty
// `result` means failure.
struct ForecastPage::Job {
    quint64 generation = 0;
    League league;
    std::optional<Forecast> result;
    std::string error;
};

namespace {

// The method, as its own page says it, shown from the link under the table.
void ShowForecastMethod(QWidget* parent) {
    QFile file(QStringLiteral(":/docs/forecast.md"));
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("ForecastMethod"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(ForecastPage::tr("Как считается прогноз"));
    auto* browser = new QTextBrowser(dialog);
    // If the resource is missing or empty, a short built-in description takes its place, so the
    // link never opens a blank window.
    if (text.isEmpty())
        browser->setPlainText(ForecastPage::tr(
            "Сила каждого игрока оценивается по сыгранным картам (модель Брэдли — Терри со слабым "
            "априорным допущением). Каждая несыгранная игра разыгрывается много раз серией самого "
            "частого в лиге формата, и каждая смоделированная итоговая таблица ранжируется так же, как "
            "таблица результатов. Шансы — доля сезонов, в которых игрок занял первое место или место в "
            "первой тройке."));
    else
        browser->setMarkdown(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    dialog->resize(520, 480);
    // open() returns at once and the dialog lives on after this function, so it is created with
    // new and deletes itself when closed.
    dialog->open();
}

}  // namespace

ForecastPage::ForecastPage(QWidget* parent)
    : QWidget(parent), compute_([](const League& league) { return ComputeForecast(league); }) {
    setObjectName(QStringLiteral("ForecastPage"));
    model_ = new ForecastTableModel(this);
    ForecastTable = new QTableView(this);
    ForecastTable->setObjectName(QStringLiteral("ForecastTable"));
    ForecastTable->setModel(model_);
    ForecastTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ForecastTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    ForecastTable->setSelectionMode(QAbstractItemView::SingleSelection);
    ForecastTable->setIconSize(kIconSize);
    ForecastTable->verticalHeader()->hide();
    ForecastTable->setWordWrap(false);
    ForecastTable->horizontalHeader()->setSectionsClickable(false);
    ForecastTable->horizontalHeader()->setHighlightSections(false);
    ForecastTable->horizontalHeader()->setStretchLastSection(true);
    ForecastTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The call for all columns comes first, as it would otherwise overwrite this one. Both need
    // the model to be set already, because a header without a model has no sections to address.
    ForecastTable->horizontalHeader()->setSectionResizeMode(StatementColumn, QHeaderView::Stretch);
    ForecastTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    ForecastStatus = new QLabel(this);
    ForecastStatus->setObjectName(QStringLiteral("ForecastStatus"));
    ForecastStatus->setWordWrap(true);
    ForecastStatus->setContentsMargins(4, 0, 4, 0);
    // Rich text is needed for the link to the method. It also means that text from outside, such
    // as an error message, must be escaped before it is put in.
    ForecastStatus->setTextFormat(Qt::RichText);
    connect(ForecastStatus, &QLabel::linkActivated, this, [this] { ShowForecastMethod(this); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(ForecastTable, 1);
    layout->addWidget(ForecastStatus);

    busyTimer_ = new QTimer(this);
    busyTimer_->setSingleShot(true);
    // The busy cursor comes only after a tenth of a second, so a quick forecast does not make the
    // pointer flicker.
    busyTimer_->setInterval(100);
    connect(busyTimer_, &QTimer::timeout, this, &ForecastPage::ShowBusyCursor);
}

// Destroying a std::thread that has not been joined ends the whole program. Closing the page
// therefore waits until a running computation has finished; there is no way to break it off.
ForecastPage::~ForecastPage() {
    // The worker reads only its own copy; it is waited for so that its last message finds the page.
    if (worker_.joinable())
        worker_.join();
}

// Forgetting the last league makes the next Refresh compute even if the league is unchanged. A run
// already started keeps the function it was given.
void ForecastPage::SetComputation(Computation compute) {
    compute_ = std::move(compute);
    latest_.reset();
}

void ForecastPage::Refresh(const League& league) {
    // An unchanged league keeps its forecast, or the run that is already under way for it, so
    // refreshing again costs one comparison.
    if (latest_ && *latest_ == league)
        return;
    latest_ = league;
    ++generation_;
    ForecastStatus->setText(tr("Расчёт…"));
    // The old rows stay in view but greyed out until the new ones arrive, so they are not taken
    // for current figures.
    ForecastTable->setEnabled(false);
    // A single league can wait, and a newer one replaces it: three changes during one run lead to
    // one further run, for the last of them.
    if (running_) {
        // One simulation at a time on two cores shared with the window: the newest waits.
        pending_ = league;
        return;
    }
    Start(league);
}

// Called on the window's thread and only when no computation is running. The league is taken by
// value and moved into the job, so later edits in the window cannot reach what the worker reads.
void ForecastPage::Start(League league) {
    // Assigning to a std::thread that is still joinable ends the program, so an earlier thread is
    // joined before worker_ is used again.
    if (worker_.joinable())
        worker_.join();
    job_ = std::make_shared<Job>();
    // A waiting league is started with the current number as well. That is right because it is the
    // newest one: Refresh replaces the waiting league whenever it raises the number.
    job_->generation = generation_;
    job_->league = std::move(league);
    running_ = true;
    busyTimer_->start();
    // The worker holds its own share of the job and its own copy of the function. It uses `this`
    // just to post the final message, since widgets may be touched on the window's thread only.
    worker_ = std::thread([this, job = job_, compute = compute_] {
        try {
            job->result = compute(job->league);
        } catch (const std::exception& error) {
            // An exception that leaves a thread's function would end the program, so its text is
            // carried back in the job and shown in the status line.
            job->error = error.what();
        }
        // Queued, so that Finished runs later on the page's own thread and not here on the worker.
        // It is sent after success and failure alike; without it running_ would stay set and later
        // refreshes would only wait.
        QMetaObject::invokeMethod(this, &ForecastPage::Finished, Qt::QueuedConnection);
    });
}

void ForecastPage::Finished() {
    // Posting the message was the worker's last step, so this wait is short. After it the job's
    // result can be read without any locking.
    if (worker_.joinable())
        worker_.join();
    running_ = false;
    // Moving the job out empties job_, so Start can put the next one there while this one is still
    // in hand.
    const std::shared_ptr<Job> job = std::move(job_);
    if (pending_) {
        // The league changed while this ran: its result is stale.
        League next = std::move(*pending_);
        pending_.reset();
        Start(std::move(next));
        // Status text, disabled table and busy cursor are left as they are: for the user the two
        // runs are one wait.
        return;
    }
    busyTimer_->stop();
    unsetCursor();
    // Shows a result only if it belongs to the latest Refresh; an older one is dropped without
    // touching the table.
    if (job == nullptr || job->generation != generation_)
        return;
    ForecastTable->setEnabled(true);
    const QString method = QStringLiteral("<a href=\"method\">%1</a>").arg(tr("Как считается прогноз"));
    if (!job->result) {
        // The table is emptied, so that figures of an earlier league do not stand above the
        // message that there is no forecast.
        model_->Reset(Forecast{});
        ForecastStatus->setText(tr("Прогноз не рассчитан: %1").arg(FromCp1251(job->error).toHtmlEscaped()));
        emit forecastShown();
        return;
    }
    const Forecast& forecast = *job->result;
    model_->Reset(forecast);
    // Only whether the sum is zero matters here. It is not the number of games left, since it adds
    // up a figure for each player, and it is not shown.
    int unplayed = 0;
    for (const ForecastRow& row : forecast.rows)
        unplayed += row.unplayed;
    QString status;
    if (forecast.rows.empty())
        status = tr("В лиге нет игроков.");
    else if (unplayed == 0)
        status = tr("Все игры сыграны: таблица окончательная.");
    else
        status = tr("Шансы — по %1 смоделированным сезонам: сила игроков оценена по сыгранным картам, "
                    "каждая несыгранная игра разыграна серией до %2 выигранных карт. Слова в последнем "
                    "столбце следуют из одних очков и верны наверняка.")
                     .arg(forecast.seasons)
                     .arg(forecast.format_maps);
    // The sentence is escaped before the link is added; escaping the whole would show the link's
    // tags as text.
    ForecastStatus->setText(status.toHtmlEscaped() + QStringLiteral(" ") + method);
    // Sent after a failure as well, so a listener learns that the computation is over, not that it
    // succeeded.
    emit forecastShown();
}

// Runs when busyTimer_ expires. The flag is tested again so that the busy cursor is not set once
// the work is over, when nothing would take it away.
void ForecastPage::ShowBusyCursor() {
    if (running_)
        setCursor(Qt::BusyCursor);
}

}  // namespace velmora
