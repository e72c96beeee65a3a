/*
 * Draws one view of a league as images and turns them into named PNG files. LeaguePictures picks
 * the function for the kind, which fills a Table for each picture; Paint measures that table,
 * sizes the image from it and draws heading, table, note and chart. Parts cuts long tables, so one
 * kind may give several images. PicturesPng joins the encoded images into one string, and
 * PictureFiles cuts that string apart again and names the pieces. PicturePaths lists the names
 * such an export can use, so it depends on the same splitting and numbering.
 */
#include "app/league_pictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "app/cp1251.h"
#include "app/page_painting.h"
#include "app/shown_text.h"
#include "league/crosstable.h"
#include "league/errors.h"
#include "league/matchups.h"

namespace velmora {

using namespace painting;

namespace {

// The colours of a picture. Light ones are the pages' own; dark ones keep every text at least
// 4.5:1 against what it stands on, as the HTML page's dark colours do.
struct Theme {
    // ThemeOf fills these by position, so a colour added or moved here must be added or moved in
    // both of its lists; two swapped colours would still compile.
    QColor background, text, muted, grid, headBackground, headText, alternate;
    QColor won, drawn, lost, neutral, self, resultText;
};

// Both themes are built once and live until the program ends, so the reference may be kept. The
// picture functions that colour cells and Paint call this with the same options.dark, which keeps
// one picture in one theme.
const Theme& ThemeOf(bool dark) {
    static const Theme light = {QColor(0xff, 0xff, 0xff),
                                QColor(0x1b, 0x1b, 0x1b),
                                QColor(0x54, 0x54, 0x54),
                                QColor(0xb8, 0xb8, 0xb8),
                                QColor(0x1f, 0x3a, 0x5f),
                                QColor(0xff, 0xff, 0xff),
                                QColor(0xf2, 0xf4, 0xf7),
                                kWonColour,
                                kDrawnColour,
                                kLostColour,
                                kNeutralColour,
                                QColor(0xdd, 0xdd, 0xdd),
                                QColor(0x00, 0x00, 0x00)};
    static const Theme darkTheme = {
        QColor(0x15, 0x17, 0x1a), QColor(0xe8, 0xe8, 0xe8), QColor(0xb4, 0xb4, 0xb4),
        QColor(0x4a, 0x4f, 0x57), QColor(0x2b, 0x4a, 0x75), QColor(0xff, 0xff, 0xff),
        QColor(0x1d, 0x20, 0x25), QColor(0x1e, 0x3b, 0x23), QColor(0x3b, 0x34, 0x14),
        QColor(0x4a, 0x1e, 0x1e), QColor(0x2c, 0x2c, 0x2c), QColor(0x2c, 0x2c, 0x2c),
        QColor(0xe8, 0xe8, 0xe8)};
    return dark ? darkTheme : light;
}

// Sizes in pixels, so that a picture is the same on any machine whatever its screen's dots.
QFont Face(int pixels, bool bold = false) {
    QFont font;
    // The families are tried in this order; the sans-serif hint guides the substitute when none of
    // them is installed.
    font.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

constexpr int kMargin = 16;
constexpr int kTextPixels = 13;

// TableLayout draws a cell in one of three ways: with a cue as a crosstable result, else with a
// race as a race label, else as plain text. Only plain text uses align.
struct Cell {
    QString text;  // lines parted by '\n'
    int race = -1;
    QColor background;  // none: the row's
    QString cue;        // a crosstable cell's letter
    bool bold = false;
    bool muted = false;
    Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter;
};

// Columns are written as brace lists in this field order with the trailing fields left out, so a
// heading alone means a right-aligned column without a picture.
struct Column {
    QString heading;
    int race = -1;
    bool upright = false;  // the heading reads upwards, the race picture at its foot
    Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter;
};

// Each row needs a cell for each column: TableLayout reads row[c] by the column's number without a
// check.
struct Table {
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows;
    // The row height comes from this number and not from the texts, so a cell with more lines than
    // this gets no extra height.
    int lines = 1;  // text lines a row holds
};

// A table laid out: its columns' widths and its rows' heights.
class TableLayout {
public:
    // Measures everything up front, so that Width and Height are known before an image exists and
    // Paint places the cells by the same numbers.
    explicit TableLayout(const Table& table)
        : table_(table), plain_(Face(kTextPixels)), bold_(Face(kTextPixels, true)) {
        const QFontMetrics plain(plain_), bold(bold_), cue(CrossCueFont(plain_));
        rowHeight_ = std::max(plain.height() * table.lines, kIconSize.height()) + 2 * kPad + 2;
        headHeight_ = std::max(bold.height(), kIconSize.height()) + 2 * kPad + 2;
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const Column& column = table.columns[c];
            int width = 0;
            if (column.upright) {
                // An upright heading's length becomes height. It counts for at most 18 average
                // characters, so one very long name cannot stretch the heading band of the whole
                // table.
                const int text =
                    std::min(bold.horizontalAdvance(column.heading), bold.averageCharWidth() * 18) + 2;
                headHeight_ = std::max(headHeight_, text + kIconSize.height() + 3 * kPad);
                // Turned on its side, the heading takes only its line height across, so the name's
                // length does not widen the column.
                width = std::max(bold.height(), kIconSize.width()) + 2 * kPad;
            } else {
                width = bold.horizontalAdvance(column.heading) +
                        (column.race >= 0 ? kIconSize.width() + kPad : 0);
            }
            // Cells can widen a column but never make it narrower than its heading needs. For a
            // text of several lines only the widest line counts.
            for (const std::vector<Cell>& row : table.rows) {
                const Cell& cell = row[c];
                const QFontMetrics& metrics = cell.bold ? bold : plain;
                int text = 0;
                for (const QString& line : cell.text.split(u'\n'))
                    text = std::max(text, metrics.horizontalAdvance(line));
                if (cell.race >= 0)
                    text += kIconSize.width() + kPad;
                if (!cell.cue.isEmpty())
                    text += cue.horizontalAdvance(cell.cue) + 2 * kCrossCellPad;
                width = std::max(width, text);
            }
            // This leaves two kPad on each side. Paint takes the same 2 * kPad off a cell's box
            // left and right, so the two must change together.
            widths_.push_back(width + 4 * kPad);
        }
    }

    int Width() const {
        // Starts at 1 for the grid line that closes the table on the right, as Height adds 1 for
        // the one at the bottom. Columns of 50 and 30 pixels give 81, with lines at 0, 50 and 80.
        int width = 1;
        for (const int w : widths_)
            width += w;
        return width;
    }
    int Height() const { return headHeight_ + rowHeight_ * static_cast<int>(table_.rows.size()) + 1; }

    // The order of the layers matters: a cell's rectangle covers the pixels of the lines on its
    // left and top edge, so filling it after the grid would wipe them out.
    void Paint(QPainter& painter, QPoint at, const Theme& theme) const {
        const int width = Width() - 1;
        // The heading band, then each row's background in runs, then the grid as lines.
        painter.fillRect(QRect(at.x(), at.y(), width, headHeight_), theme.headBackground);
        int y = at.y() + headHeight_;
        for (std::size_t r = 0; r < table_.rows.size(); ++r, y += rowHeight_) {
            // Rows count from 0, so the second, fourth and so on are tinted. The tint goes under
            // the cells' own colours, which are filled next.
            if (r % 2 == 1)
                painter.fillRect(QRect(at.x(), y, width, rowHeight_), theme.alternate);
            int x = at.x();
            for (std::size_t c = 0; c < widths_.size(); x += widths_[c], ++c)
                if (table_.rows[r][c].background.isValid())
                    painter.fillRect(QRect(x, y, widths_[c], rowHeight_), table_.rows[r][c].background);
        }
        painter.setPen(theme.grid);
        const int bottom = at.y() + Height() - 1;
        // Draws one line more than there are rows: the first right under the heading band, the
        // last exactly on bottom, because Height is the band plus whole rows plus 1.
        for (int line = at.y() + headHeight_; line <= bottom; line += rowHeight_)
            painter.drawLine(at.x(), line, at.x() + width, line);
        painter.drawLine(at.x(), at.y(), at.x() + width, at.y());
        int x = at.x();
        // Runs one step past the last column to draw the closing line, which is why a width is
        // read only while c is still a column.
        for (std::size_t c = 0; c <= widths_.size(); ++c) {
            painter.drawLine(x, at.y(), x, bottom);
            if (c < widths_.size())
                x += widths_[c];
        }

        // Headings.
        painter.setFont(bold_);
        painter.setPen(theme.headText);
        x = at.x();
        for (std::size_t c = 0; c < widths_.size(); x += widths_[c], ++c) {
            const Column& column = table_.columns[c];
            const QRect inner(x + 2 * kPad, at.y() + kPad, widths_[c] - 4 * kPad, headHeight_ - 2 * kPad);
            if (column.upright)
                PaintUprightRaceLabel(&painter, inner.adjusted(-kPad, 0, kPad, 0), column.race,
                                      column.heading);
            else if (column.race >= 0)
                PaintRaceLabel(&painter, inner, column.race, column.heading, false);
            else
                painter.drawText(inner, column.align, column.heading);
        }

        // Cells.
        y = at.y() + headHeight_;
        for (const std::vector<Cell>& row : table_.rows) {
            x = at.x();
            for (std::size_t c = 0; c < widths_.size(); x += widths_[c], ++c) {
                const Cell& cell = row[c];
                const QRect box(x, y, widths_[c], rowHeight_);
                // A background of the cell's own decides the pen before muted does, so the text is
                // matched to that colour and not to the row's.
                const QColor pen = cell.background.isValid() ? theme.resultText
                                   : cell.muted              ? theme.muted
                                                             : theme.text;
                // The helper paints the whole cell, letter and score. The continue still runs the
                // loop's step, so x moves on to the next column.
                if (!cell.cue.isEmpty()) {
                    PaintCrossCellText(&painter, box.adjusted(kPad, 0, -kPad, 0), plain_, pen, cell.text,
                                       cell.cue);
                    continue;
                }
                painter.setFont(cell.bold ? bold_ : plain_);
                painter.setPen(pen);
                const QRect inner = box.adjusted(2 * kPad, kPad, -2 * kPad, -kPad);
                if (cell.race >= 0)
                    PaintRaceLabel(&painter, inner, cell.race, cell.text, false);
                else
                    painter.drawText(inner, cell.align, cell.text);
            }
            y += rowHeight_;
        }
    }

private:
    // Held by reference: the table must stay alive and unchanged as long as the layout is used,
    // since the sizes were measured from it and Paint reads its cells again.
    const Table& table_;
    QFont plain_, bold_;
    std::vector<int> widths_;
    int rowHeight_ = 0;
    int headHeight_ = 0;
};

// What stands above the table: the clan, the period, and what the picture shows with its date.
struct Heading {
    QString clan, period, caption;
};

// The caption joins the title, the part and the date with a dot between them; an empty part is
// left out, so no doubled separator appears. Without a valid stamp the current time is used.
Heading HeadingOf(const League& league, const QString& what, const QString& part,
                  const PictureOptions& options) {
    const QDateTime stamp = options.stamp.isValid() ? options.stamp : QDateTime::currentDateTime();
    QStringList caption = {what};
    if (!part.isEmpty())
        caption << part;
    caption << QCoreApplication::translate("LeaguePictures", "по состоянию на %1")
                   .arg(stamp.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    return {ShownText(league.clan), ShownText(league.period), caption.join(QStringLiteral(" · "))};
}

// A picture: the heading, the table and what follows it (a note, the races' chart).
struct Below {
    QString note;
    // Empty when the maps could not be counted; chartNote then carries the reason. hasChart is
    // kept apart from it, so the chart's area is reserved in that case too.
    std::optional<RaceMapCounts> chart;
    QString chartNote;
    bool hasChart = false;
};

// Works in two passes that must agree: the first adds up the height of the blocks, the second
// moves y through the same blocks. A block added to the drawing alone would run over the bottom
// edge. The variable width leaves out the side margins until the image is made.
QImage Paint(const Heading& heading, const Table& table, const Below& below, const PictureOptions& options) {
    const Theme& theme = ThemeOf(options.dark);
    const QFont clanFont = Face(20, true), periodFont = Face(14), captionFont = Face(12), noteFont = Face(12);
    const QFontMetrics clan(clanFont), period(periodFont), caption(captionFont), note(noteFont);
    const TableLayout layout(table);
    const QFontMetrics text(Face(kTextPixels));
    const int chartHeight = below.hasChart ? text.height() * 14 : 0;
    int width = std::max(
        {layout.Width(), clan.horizontalAdvance(heading.clan), period.horizontalAdvance(heading.period),
         caption.horizontalAdvance(heading.caption), below.hasChart ? text.averageCharWidth() * 60 : 0});
    // A note wraps to the table's width, or to a readable one beside a narrow table.
    const int noteWidth = std::max(width, text.averageCharWidth() * 40);
    // Wraps the note at noteWidth and gives the size it really takes; the height of 10000 is only
    // room to grow. Beside a table 200 wide, with characters averaging 8, the note wraps at 320,
    // and the image is widened next if the wrapped lines need it.
    const QRect noteBox =
        below.note.isEmpty() ? QRect()
                             : note.boundingRect(QRect(0, 0, noteWidth, 10000), Qt::TextWordWrap, below.note);
    width = std::max(width, noteBox.width());

    int height = kMargin;
    if (!heading.clan.isEmpty())
        height += clan.height() + 2;
    if (!heading.period.isEmpty())
        height += period.height() + 2;
    height += caption.height() + kMargin / 2;
    // Kept so that the table is placed by the measured height and not by where the heading lines
    // leave y: the caption is followed by kMargin / 2 here, but by 2 pixels in line().
    const int tableTop = height;
    height += layout.Height();
    if (!below.note.isEmpty())
        height += kPad * 2 + noteBox.height();
    if (below.hasChart)
        height += kPad * 2 + chartHeight;
    height += kMargin;

    // Zero and negative scales become 1, and large ones stop at kMaxPictureScale. This bounds the
    // memory, which grows with the square: scale 2 needs four times the pixels.
    const int scale = std::clamp(options.scale, 1, kMaxPictureScale);
    // Opaque: a PNG without an alpha channel is a quarter smaller and quicker to make.
    QImage image(QSize(width + 2 * kMargin, height) * scale, QImage::Format_RGB32);
    // Lets the painter go on in unscaled units: at scale 2 a layout of 600 by 400 fills 1200 by
    // 800 pixels. It must be set before the painter is opened on the image.
    image.setDevicePixelRatio(scale);
    // A new QImage has undefined pixels, and the margins and untinted rows are painted by nothing
    // but this fill.
    image.fill(theme.background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    int y = kMargin;
    // Moves y down by the line's height plus 2, the same step that the measuring above adds for
    // the clan and the period.
    auto line = [&](const QString& content, const QFont& font, const QFontMetrics& metrics,
                    const QColor& colour) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QRect(kMargin, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         content);
        y += metrics.height() + 2;
    };
    if (!heading.clan.isEmpty())
        line(heading.clan, clanFont, clan, theme.text);
    if (!heading.period.isEmpty())
        line(heading.period, periodFont, period, theme.muted);
    line(heading.caption, captionFont, caption, theme.muted);
    layout.Paint(painter, QPoint(kMargin, tableTop), theme);
    y = tableTop + layout.Height() + kPad * 2;
    if (!below.note.isEmpty()) {
        painter.setFont(noteFont);
        painter.setPen(theme.muted);
        painter.drawText(QRect(kMargin, y, noteBox.width(), noteBox.height()), Qt::TextWordWrap, below.note);
        y += noteBox.height() + kPad * 2;
    }
    if (below.hasChart)
        PaintRaceChart(&painter, QRect(kMargin, y, width, chartHeight), Face(kTextPixels), theme.text,
                       below.chart, below.chartNote);
    // Painting ends before the image is returned, so it is not handed over with a painter still
    // active on it.
    painter.end();
    return image;
}

// Parts of at most kMaxPictureRows, as even as they can be: 101 rows as 34, 34 and 33.
std::vector<std::pair<std::size_t, std::size_t>> Parts(std::size_t count) {
    // Rounds up, and gives at least one part, so an empty table still makes one picture with its
    // headings. The end of a part is the start of the next, so no row is lost or doubled: 101 rows
    // in three parts are cut at 33 and 67.
    const std::size_t parts = std::max<std::size_t>(1, (count + kMaxPictureRows - 1) / kMaxPictureRows);
    std::vector<std::pair<std::size_t, std::size_t>> result;
    for (std::size_t p = 0; p < parts; ++p)
        result.emplace_back(count * p / parts, count * (p + 1) / parts);
    return result;
}

// The part counts from 0 and is shown from 1. A single part gives an empty text, which HeadingOf
// leaves out.
QString PartText(std::size_t part, std::size_t parts) {
    return parts > 1
               ? QCoreApplication::translate("LeaguePictures", "часть %1 из %2").arg(part + 1).arg(parts)
               : QString();
}

QString Name(const League& league, std::size_t player) {
    return ShownText(EntryName(league.roster[player]));
}

Cell Number(long long value, bool bold = false) {
    Cell cell;
    cell.text = QString::number(value);
    cell.bold = bold;
    return cell;
}

Cell Left(const QString& text, int race = -1) {
    Cell cell;
    cell.text = text;
    cell.race = race;
    cell.align = Qt::AlignLeft | Qt::AlignVCenter;
    return cell;
}

// A standing names its player by roster position, so the figures must have been computed for this
// very roster; otherwise names and results would not belong together. The rank is taken from the
// standing, so it runs on from one part to the next.
std::vector<QImage> StandingsPictures(const League& league, const LeagueFigures& figures,
                                      const PictureOptions& options) {
    std::vector<QImage> pictures;
    const auto parts = Parts(figures.standings.size());
    for (std::size_t p = 0; p < parts.size(); ++p) {
        Table table;
        const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
        // Headings and cells are matched by position only: nine columns here, and nine cells in
        // the same order in the push_back below.
        table.columns = {{QCoreApplication::translate("LeaguePictures", "№")},
                         {QCoreApplication::translate("LeaguePictures", "Игрок"), -1, false, left},
                         {QCoreApplication::translate("LeaguePictures", "И")},
                         {QCoreApplication::translate("LeaguePictures", "В")},
                         {QCoreApplication::translate("LeaguePictures", "Н")},
                         {QCoreApplication::translate("LeaguePictures", "П")},
                         {QCoreApplication::translate("LeaguePictures", "Очки")},
                         {QCoreApplication::translate("LeaguePictures", "Карты")},
                         {QCoreApplication::translate("LeaguePictures", "±")}};
        for (std::size_t k = parts[p].first; k < parts[p].second; ++k) {
            const Standing& s = figures.standings[k];
            // The first operand is widened so that the subtraction is done in long long. Maps of
            // 7-3 show as +4, 3-7 as -4 with the minus that QString::number writes itself, and 5-5
            // as a plain 0.
            const long long difference = static_cast<long long>(s.maps_won) - s.maps_lost;
            Cell maps;
            maps.text = QString::number(s.maps_won) + u'-' + QString::number(s.maps_lost);
            Cell signedDifference;
            signedDifference.text =
                (difference > 0 ? QStringLiteral("+") : QString()) + QString::number(difference);
            table.rows.push_back({Number(s.rank), Left(Name(league, s.player), s.race), Number(s.games),
                                  Number(s.wins), Number(s.draws), Number(s.losses), Number(s.points, true),
                                  maps, signedDifference});
        }
        pictures.push_back(
            Paint(HeadingOf(league, QCoreApplication::translate("LeaguePictures", "Турнирная таблица"),
                            PartText(p, parts.size()), options),
                  table, {}, options));
    }
    return pictures;
}

// Rows and columns are cut by the same parts, so three parts make nine pictures, with the column
// blocks of the first row block coming first. Row i and column j are roster positions, and the
// number before a name is that position plus 1, so a player has the same number in each picture
// and as row and column.
std::vector<QImage> CrosstablePictures(const League& league, const LeagueFigures& figures,
                                       const PictureOptions& options) {
    const Crosstable& cross = figures.crosstable;
    const Theme& theme = ThemeOf(options.dark);
    const auto parts = Parts(cross.size);
    std::vector<QImage> pictures;
    auto race = [&](std::size_t i) { return RaceImageIndex(EntryRaceLetter(league.roster[i])); };
    for (const auto& rows : parts) {
        for (const auto& columns : parts) {
            Table table;
            table.columns.push_back({QCoreApplication::translate("LeaguePictures", "Игрок"), -1, false,
                                     Qt::AlignLeft | Qt::AlignVCenter});
            for (std::size_t j = columns.first; j < columns.second; ++j)
                table.columns.push_back(
                    {QString::number(j + 1) + QStringLiteral(". ") + Name(league, j), race(j), true});
            for (std::size_t i = rows.first; i < rows.second; ++i) {
                std::vector<Cell> row = {
                    Left(QString::number(i + 1) + QStringLiteral(". ") + Name(league, i), race(i))};
                for (std::size_t j = columns.first; j < columns.second; ++j) {
                    const CrossCell& source = cross.at(i, j);
                    Cell cell;
                    cell.align = Qt::AlignCenter;
                    switch (source.result) {
                    // Covers the diagonal, where a player would meet himself and the cell gets its
                    // own colour; any other cell without a result keeps the row's background.
                    case CrossCell::Result::None:
                        if (i == j)
                            cell.background = theme.self;
                        break;
                    case CrossCell::Result::Unplayed: break;
                    case CrossCell::Result::Won:
                        cell.background = theme.won;
                        cell.cue = QCoreApplication::translate("velmora::CrossTablePage", "В");
                        break;
                    case CrossCell::Result::Drawn:
                        cell.background = theme.drawn;
                        cell.cue = QCoreApplication::translate("velmora::CrossTablePage", "Н");
                        break;
                    case CrossCell::Result::Lost:
                        cell.background = theme.lost;
                        cell.cue = QCoreApplication::translate("velmora::CrossTablePage", "П");
                        break;
                    }
                    // Only won, drawn and lost set a letter, so only they show a score; the other
                    // cells stay empty, as the note under the table explains.
                    if (!cell.cue.isEmpty())
                        cell.text = FromCp1251(source.score);
                    row.push_back(cell);
                }
                table.rows.push_back(std::move(row));
            }
            // The first bound counts from 0 and needs 1 added; the second is one past the end,
            // which already is the last number counted from 1. A block from 33 to 67 reads as
            // 34–67.
            const QString part = parts.size() > 1 ? QCoreApplication::translate("LeaguePictures",
                                                                                "строки %1–%2, столбцы %3–%4")
                                                        .arg(rows.first + 1)
                                                        .arg(rows.second)
                                                        .arg(columns.first + 1)
                                                        .arg(columns.second)
                                                  : QString();
            Below below;
            below.note = QCoreApplication::translate(
                "LeaguePictures",
                "Счёт со стороны игрока строки: В — выигрыш, Н — ничья, П — проигрыш; пустая клетка — "
                "игра не сыграна.");
            pictures.push_back(
                Paint(HeadingOf(league, QCoreApplication::translate("LeaguePictures", "Перекрёстная таблица"),
                                part, options),
                      table, below, options));
        }
    }
    return pictures;
}

// The table is four by four whatever the size of the league, so this gives exactly one picture and
// needs no part text.
std::vector<QImage> RacesPictures(const League& league, const LeagueFigures& figures,
                                  const PictureOptions& options) {
    const Theme& theme = ThemeOf(options.dark);
    Table table;
    // Must match the cell text below, which has one '\n': series on the first line, maps on the
    // second.
    table.lines = 2;
    table.columns.push_back({QString(), -1, false, Qt::AlignLeft | Qt::AlignVCenter});
    for (int race = 0; race < 4; ++race)
        table.columns.push_back(
            {FromCp1251(kRaceNames[static_cast<std::size_t>(race)]), race, false, Qt::AlignCenter});
    for (int x = 0; x < 4; ++x) {
        std::vector<Cell> row = {Left(FromCp1251(kRaceNames[static_cast<std::size_t>(x)]), x)};
        for (int y = 0; y < 4; ++y) {
            const Record& record = figures.matchups[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            const int maps = record.maps_won + record.maps_lost;
            // Guards against dividing by zero when no map was counted; such a cell also gets no
            // colour below. With 7 maps won and 5 lost the share is 7 / 12, about 0.583, shown as
            // 58 %.
            const double share = maps > 0 ? static_cast<double>(record.maps_won) / maps : 0.0;
            Cell cell;
            cell.align = Qt::AlignCenter;
            if (record.series == 0) {
                cell.text = QStringLiteral(u"\u2013");
            } else {
                cell.text = QCoreApplication::translate("velmora::MatchupPage", "%1–%2–%3 из %4\n%5:%6 (%7)")
                                .arg(record.wins)
                                .arg(record.draws)
                                .arg(record.losses)
                                .arg(record.series)
                                .arg(record.maps_won)
                                .arg(record.maps_lost)
                                .arg(QLocale().toString(qRound(share * 100)) + QStringLiteral(" %"));
            }
            if (maps > 0)
                cell.background = ShareColour(share, theme.neutral, theme.won, theme.lost);
            row.push_back(cell);
        }
        table.rows.push_back(std::move(row));
    }
    Below below;
    below.note = QCoreApplication::translate(
        "LeaguePictures",
        "Строка — раса игрока, столбец — раса соперника: выигрыши–ничьи–поражения из числа серий, "
        "под ними карты выигранные:проигранные и доля выигранных.");
    below.hasChart = true;
    if (figures.races_error) {
        // Called for the exception it throws, whose text becomes the note given to the chart. Only
        // a ConvertError is caught; another kind of exception leaves this function, and no picture
        // is made.
        try {
            ThrowRacesError(figures);
        } catch (const ConvertError& error) {
            below.chartNote =
                QCoreApplication::translate("velmora::RaceMapsChart",
                                            "Карты по расам не подсчитаны: счёт одной из игр повреждён (%1).")
                    .arg(FromCp1251(error.what()));
        }
    } else {
        RaceMapCounts counts{};
        for (std::size_t race = 0; race < 4; ++race)
            counts[race] = {figures.maps_won[race], figures.maps_lost[race]};
        below.chart = counts;
    }
    return {Paint(HeadingOf(league, QCoreApplication::translate("LeaguePictures", "Расы друг против друга"),
                            {}, options),
                  table, below, options)};
}

std::vector<QImage> ForecastPictures(const League& league, const LeagueFigures& figures,
                                     const PictureOptions& options) {
    // A copy, because the sort works in place and the figures are const. The number shown in the
    // first column is the place after this sort, so players with equal points still get different
    // numbers.
    std::vector<ForecastRow> rows = figures.forecast.rows;
    SortForecastRows(rows);
    auto heading = [](const char* text) {
        return QCoreApplication::translate("velmora::ForecastPage", text);
    };
    const auto parts = Parts(rows.size());
    std::vector<QImage> pictures;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        Table table;
        const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
        table.columns = {{heading("№")},     {heading("Игрок"), -1, false, left},
                         {heading("Очки")},  {heading("Макс.")},
                         {heading("1-е")},   {heading("Топ-3")},
                         {heading("Ожид.")}, {heading("По очкам"), -1, false, left}};
        for (std::size_t k = parts[p].first; k < parts[p].second; ++k) {
            const ForecastRow& row = rows[k];
            std::vector<Cell> cells = {
                Number(static_cast<long long>(k) + 1),
                Left(ShownText(EntryName(row.entry)), RaceImageIndex(EntryRaceLetter(row.entry))),
                Number(row.points),
                Number(row.max_points),
                Left(FirstPlaceChance(row)),
                Left(TopThreeChance(row)),
                Left(QLocale().toString(row.expected_points, 'f', 1)),
                Left(ForecastStatement(row))};
            // Number takes whole numbers only, so these three texts, the two chances and the
            // expected points, were made with Left. They are set back to the right here, under
            // their right-aligned headings.
            for (std::size_t c = 4; c < 7; ++c)
                cells[c].align = Qt::AlignRight | Qt::AlignVCenter;
            // Applied after the cells are built, so it covers the whole row and replaces the bold
            // that Number may have set.
            for (Cell& cell : cells) {
                cell.bold = row.clinched_first;
                cell.muted = !row.can_finish_first;
            }
            table.rows.push_back(std::move(cells));
        }
        Below below;
        below.note =
            QCoreApplication::translate(
                "LeaguePictures",
                "Шансы — по %1 смоделированным сезонам; слова в последнем столбце следуют из одних очков и "
                "верны наверняка.")
                .arg(figures.forecast.seasons);
        pictures.push_back(Paint(HeadingOf(league, QCoreApplication::translate("LeaguePictures", "Прогноз"),
                                           PartText(p, parts.size()), options),
                                 table, below, options));
    }
    return pictures;
}

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

// Where the PNG file that starts at `at` ends: after its IEND chunk.
std::size_t PngEnd(const std::string& bytes, std::size_t at) {
    // Fewer than eight bytes left count as a mismatch too, since compare takes only what is there.
    // The length 8 keeps the constant's closing zero out of the test.
    if (bytes.compare(at, 8, kPngSignature, 8) != 0)
        throw std::runtime_error("not a PNG file");
    std::size_t p = at + 8;
    // Walks the chunks: a length of 4 bytes, a type of 4, the data and a checksum of 4, so 12
    // bytes plus the data. An IEND chunk without data that starts at 100 ends at 112, which is
    // returned. The condition also keeps the subtraction below from wrapping under zero. Checksums
    // are not compared.
    while (p + 12 <= bytes.size()) {
        const auto byte = [&](std::size_t i) {
            // Goes through unsigned char because a plain char from 0x80 up may be negative, and
            // its sign would fill the upper bits of the length.
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
        };
        // The highest byte comes first: 00 00 01 2C is 300.
        const std::uint32_t length = byte(p) << 24 | byte(p + 1) << 16 | byte(p + 2) << 8 | byte(p + 3);
        const bool end = bytes.compare(p + 4, 4, "IEND") == 0;
        // Tested before p moves, so a length that points beyond the string ends the walk and is
        // reported as a file cut short.
        if (length > bytes.size() - p - 12)
            break;
        p += 12 + length;
        if (end)
            return p;
    }
    throw std::runtime_error("a PNG file cut short");
}

// FILE.png as FILE-n.png; a name without the extension gets the number at its end.
std::string Numbered(const std::string& path, std::size_t n) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot starts an extension only behind the last slash and not directly after it:
    // out/table.png becomes out/table-2.png, while out.d/table and out/.table get the -2 at their
    // end.
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::string suffix = "-" + std::to_string(n);
    return extension ? path.substr(0, dot) + suffix + path.substr(dot) : path + suffix;
}

}  // namespace

// Tells which figures must be computed before a picture of this kind is drawn, so it has to follow
// what the drawing functions read: the races use both the matchups and the map counts. A value
// outside the enum asks for all figures.
unsigned PictureFigures(PictureKind kind) {
    switch (kind) {
    case PictureKind::Standings: return kStandingsFigures;
    case PictureKind::Crosstable: return kCrosstableFigures;
    case PictureKind::Races: return kMatchupFigures | kRaceFigures;
    case PictureKind::Forecast: return kForecastFigures;
    }
    return kAllFigures;
}

std::vector<QImage> LeaguePictures(PictureKind kind, const League& league, const LeagueFigures& figures,
                                   const PictureOptions& given) {
    // The date the figures were computed, unless one is given.
    PictureOptions options = given;
    // A computed time of 0 counts as no time; the stamp then stays invalid and HeadingOf falls
    // back to the current time.
    if (!options.stamp.isValid() && figures.computed != 0)
        options.stamp = QDateTime::fromSecsSinceEpoch(figures.computed);
    switch (kind) {
    case PictureKind::Standings: return StandingsPictures(league, figures, options);
    case PictureKind::Crosstable: return CrosstablePictures(league, figures, options);
    case PictureKind::Races: return RacesPictures(league, figures, options);
    case PictureKind::Forecast: return ForecastPictures(league, figures, options);
    }
    // Reached only with a value outside the enum. The empty list becomes an empty string in
    // PicturesPng, and PictureFiles throws on that.
    return {};
}

// The files stand end to end with no count or separator; the IEND chunk of each one is what
// PictureFiles finds the cuts by. If one picture fails, the exception discards those already
// encoded.
std::string PicturesPng(const std::vector<QImage>& pictures) {
    std::string out;
    for (const QImage& picture : pictures) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "PNG"))
            throw std::runtime_error("the picture could not be made into PNG");
        out.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return out;
}

// The formats' table hands the bytes over by value.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
std::vector<std::pair<std::string, std::string>> PictureFiles(const std::string& path, std::string pngs) {
    std::vector<std::string> files;
    // PngEnd returns a position beyond at or throws, so the loop always moves on. Stray bytes
    // after the last picture are taken for another file and throw instead of being dropped.
    for (std::size_t at = 0; at < pngs.size();) {
        const std::size_t end = PngEnd(pngs, at);
        files.push_back(pngs.substr(at, end - at));
        at = end;
    }
    if (files.empty())
        throw std::runtime_error("no picture to write");
    std::vector<std::pair<std::string, std::string>> named;
    // A lone picture keeps the path as given; with several, only numbered names are used, counted
    // from 1.
    if (files.size() == 1) {
        named.emplace_back(path, std::move(files[0]));
        return named;
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        named.emplace_back(Numbered(path, i + 1), std::move(files[i]));
    return named;
}

// Numbers the names as PictureFiles does and adds the plain path for the case of one picture. The
// part count is squared because the crosstable is cut both ways: three parts would give 3 * 3 + 1
// = 10 paths.
std::vector<std::string> PicturePaths(const std::string& path) {
    // The crosstable of a full league is the most pictures one export makes.
    const std::size_t parts = (kMaxPlayers + kMaxPictureRows - 1) / kMaxPictureRows;
    std::vector<std::string> paths;
    for (std::size_t n = 1; n <= parts * parts; ++n)
        paths.push_back(Numbered(path, n));
    paths.push_back(path);
    return paths;
}

}  // namespace velmora
