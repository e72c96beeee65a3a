/*
 * Decides what stands on which page of a league's PDF: the standings first, split over portrait
 * pages, then the crosstable in the arrangement that adds the fewest pages. Nothing is drawn here;
 * the result is a list of pages with blocks, each giving its top, column widths, row height and
 * the rows it shows, the end row not included. Widths are measured in points on the given device,
 * so the drawing must use the same fonts and the same cell texts. The functions for words, rows
 * and names supply those texts.
 */
#include "app/pdf_layout.h"

#include "app/shown_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/cp1251.h"
#include "files/rounds_text.h"

namespace velmora {

namespace {

QFont Face(double points, bool bold = false) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // As the writer draws them (app/pdf_export.cpp): unhinted.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Rows of about one and a half lines: legible, and a 12-player league on one page.
constexpr double kRowLines = 1.4;
// The order does not decide which size wins; the comparison in LayOutPdf() looks at the sizes
// themselves.
constexpr double kCrossSizes[] = {kPdfTextPoints, 8.0, 7.5, kPdfLeastPoints};

// Texts measured once, at the standings' size: unhinted, a text's width grows with its size.
class Measure {
public:
    // The device's dots, measured in, as points.
    explicit Measure(QPaintDevice* device) : device_(device), perPoint_(device->logicalDpiY() / 72.0) {}
    // The advance at the standings' size, scaled to the size asked for and turned from dots into
    // points: 60 dots on a device of 144 dots per inch are 30 points, and 24 at four fifths of
    // that size.
    double Width(const QString& text, double points, bool bold = false) {
        // Made at the first text of each weight and kept, since every name is measured again for
        // each crosstable size.
        auto& metrics = bold ? bold_ : plain_;
        if (!metrics)
            metrics.emplace(Face(kPdfTextPoints, bold), device_);
        return metrics->horizontalAdvance(text) * points / kPdfTextPoints / perPoint_;
    }
    double Line(double points, bool bold = false) const {
        // Taken from a font of the real size, not scaled as in Width().
        return QFontMetricsF(Face(points, bold), device_).height() / perPoint_;
    }
    // Rounded up to a quarter of a point: a line of 10.1 gives 14.14, so the row is 14.25.
    double Row(double points) const { return std::ceil(Line(points) * kRowLines * 4) / 4; }

private:
    // Not owned; it must outlive this object, as the metrics are made from it later.
    QPaintDevice* device_;
    double perPoint_;
    std::optional<QFontMetricsF> plain_, bold_;
};

// Landscape swaps the sides of the page; the margin comes off both ends.
double ContentWidth(bool landscape) {
    return (landscape ? kPdfPageHeight : kPdfPageWidth) - 2 * kPdfMargin;
}
double ContentHeight(bool landscape) {
    return (landscape ? kPdfPageWidth : kPdfPageHeight) - 2 * kPdfMargin;
}

// The crosstable at one size: its columns, and the pages it takes from a given start.
struct CrossPlan {
    // Each candidate holds its finished pages, so the winner is taken over as it is and not laid
    // out a second time.
    double points = 0;
    bool landscape = false;
    bool continues = false;      // begins on the standings' last page
    std::vector<PdfPage> pages;  // the first is the standings' last page when it continues there
    std::size_t added = 0;       // pages beyond the standings'
};

}  // namespace

// The headings must keep the order of PdfStandingsRow()'s cells, and LayOutPdf() sets column
// widths by the same positions. A language other than English gets the Russian words.
PdfWords PdfWordsOf(Language language, const League& league) {
    const QString rule = QString::fromStdString(TieBreakSentenceUtf8(league.rules.tiebreak, language));
    if (language == Language::English)
        return {.headings = {QStringLiteral("#"), QStringLiteral("Player"), QStringLiteral("Race"),
                             QStringLiteral("Games"), QStringLiteral("W"), QStringLiteral("D"),
                             QStringLiteral("L"), QStringLiteral("Points"), QStringLiteral("Maps")},
                .standings = QStringLiteral("Standings"),
                .player = QStringLiteral("Player"),
                .crosstable = QStringLiteral("Crosstable"),
                .crosstableColumns = QStringLiteral("Crosstable, columns %1–%2"),
                .rule = rule,
                .updated = QStringLiteral("Updated: "),
                .page = QStringLiteral("page %1 of %2")};
    return {.headings = PdfStandingsHeadings(),
            .standings = QStringLiteral("Турнирная таблица"),
            .player = QStringLiteral("Игрок"),
            .crosstable = QStringLiteral("Перекрёстная таблица"),
            .crosstableColumns = QStringLiteral("Перекрёстная таблица, столбцы %1–%2"),
            .rule = rule,
            .updated = QStringLiteral("Обновлено: "),
            .page = QStringLiteral("стр. %1 из %2")};
}

QStringList PdfStandingsHeadings() {
    return {QStringLiteral("№"),    QStringLiteral("Игрок"), QStringLiteral("Раса"),
            QStringLiteral("Игры"), QStringLiteral("В"),     QStringLiteral("Н"),
            QStringLiteral("П"),    QStringLiteral("Очки"),  QStringLiteral("Карты")};
}

// `s.player` is used as an index into the roster and must be valid. A race outside 0 to 3 leaves
// its cell empty, so the row keeps its nine cells.
QStringList PdfStandingsRow(const League& league, const Standing& s) {
    return {QString::number(s.rank),
            ShownText(EntryName(league.roster[s.player])),
            s.race >= 0 && s.race < 4 ? QString::fromLatin1(kRaceNames[static_cast<std::size_t>(s.race)])
                                      : QString(),
            QString::number(s.games),
            QString::number(s.wins),
            QString::number(s.draws),
            QString::number(s.losses),
            QString::number(s.points),
            QString::number(s.maps_won) + QLatin1Char('-') + QString::number(s.maps_lost)};
}

// The number is the place in the roster from 1, not the rank, and so agrees with the column
// numbers in the crosstable's titles.
QString PdfCrossName(const League& league, std::size_t player) {
    return QString::number(player + 1) + QStringLiteral(". ") + ShownText(EntryName(league.roster[player]));
}

PdfLayout LayOutPdf(const League& league, const LeagueFigures& figures, QPaintDevice* device) {
    return LayOutPdf(league, figures, device, PdfWordsOf(Language::Russian, league));
}

PdfLayout LayOutPdf(const League& league, const LeagueFigures& figures, QPaintDevice* device,
                    const PdfWords& words) {
    Measure measure(device);
    PdfLayout layout;
    layout.runningHeight = measure.Line(kPdfRunningPoints) * 1.8;
    layout.footHeight = measure.Line(kPdfRunningPoints) * 1.8;
    const double standingsRow = measure.Row(kPdfTextPoints);
    // The clan, the period, the tie-break rule and the standings' title.
    layout.headingHeight = measure.Line(18, true) * 1.3 + measure.Line(11) * 1.3 +
                           measure.Line(kPdfRunningPoints) * 1.3 + standingsRow * 0.5 +
                           measure.Line(12, true) * 1.3;
    // The same height as the standings' title has within the heading.
    const double titleHeight = measure.Line(12, true) * 1.3;

    // The standings, portrait, from the first page's heading on.
    PdfBlock standings;
    // A pattern for the standings' block of each page: the loop below copies it and sets only the
    // top and the rows.
    standings.kind = PdfBlock::Kind::Standings;
    standings.points = kPdfTextPoints;
    standings.rowHeight = standingsRow;
    {
        // The room between columns, four digits wide, is part of each width.
        const double pad = measure.Width(QStringLiteral("0000"), kPdfTextPoints);
        const QStringList& headings = words.headings;
        auto text = [&](const char* sample, bool bold = false) {
            return measure.Width(QString::fromUtf8(sample), kPdfTextPoints, bold) + pad;
        };
        auto heading = [&](int column) {
            return measure.Width(headings[column], kPdfTextPoints, true) + pad;
        };
        // The player's column is 0 for now, so that the sum below gives the room the others take.
        // Columns 3 and 7 go by their headings, the rest by sample texts.
        standings.widths = {text("000", true), 0,           text("Protoss", true),
                            heading(3),        text("000"), text("000"),
                            text("000"),       heading(7),  text("000-000")};
        double others = 0;
        for (const double w : standings.widths)
            others += w;
        double name = measure.Width(headings[1], kPdfTextPoints, true);
        for (const Standing& s : figures.standings)
            name =
                std::max(name, measure.Width(ShownText(EntryName(league.roster[s.player])), kPdfTextPoints));
        // As wide as the longest name needs, but no wider than what the other columns leave of a
        // portrait page.
        standings.widths[1] = std::min(name + pad, ContentWidth(false) - others);
    }
    const std::size_t players = figures.standings.size();
    // Kept after the loop: it is then the end of the standings on their last page, where the
    // crosstable may go on.
    double y = layout.headingHeight;
    std::size_t row = 0;
    // The body runs at least once, so a league without players still gets its first page with the
    // heading.
    do {
        if (!layout.pages.empty())
            y = layout.runningHeight;
        const double bottom = ContentHeight(false) - layout.footHeight;
        // One row is taken off for the column headings: from 100 to 700 with rows of 14 there is
        // room for 586 / 14, so 41 players. At least one is placed even if it does not fit, or the
        // loop would not end.
        const std::size_t fit =
            static_cast<std::size_t>(std::max(1.0, std::floor((bottom - y - standingsRow) / standingsRow)));
        PdfBlock block = standings;
        block.top = y;
        block.firstRow = row;
        block.endRow = std::min(players, row + fit);
        row = block.endRow;
        y += standingsRow * static_cast<double>(1 + block.endRow - block.firstRow);
        layout.pages.push_back({false, {block}});
    } while (row < players);

    const Crosstable& cross = figures.crosstable;
    const std::size_t n = cross.size;
    if (n == 0)
        return layout;

    // Every size, each orientation, on the standings' last page or on pages of its own: the fewest
    // pages win, then the larger type, then the standings' page, then portrait.
    std::vector<QString> names;
    for (std::size_t i = 0; i < n; ++i)
        names.push_back(PdfCrossName(league, i));
    std::optional<CrossPlan> best;
    for (const double points : kCrossSizes) {
        // A score "0:0" or a column's number with a digit's room beside it.
        const double pad = measure.Width(QStringLiteral("0"), points);
        // The last number has the most digits, so it stands for all the column numbers.
        const double cell = std::max(measure.Width(QStringLiteral("0:0"), points),
                                     measure.Width(QString::number(n), points, true)) +
                            pad;
        double nameWidth = 0;
        for (const QString& name : names)
            nameWidth = std::max(nameWidth, measure.Width(name, points, true));
        // A long name may take a third of the portrait width at most, on landscape pages too, so
        // that columns of scores still fit beside it.
        nameWidth = std::min(nameWidth + pad, ContentWidth(false) / 3);
        const double rowHeight = measure.Row(points);
        for (const bool landscape : {false, true}) {
            for (const bool continues : {true, false}) {
                if (continues && landscape)
                    continue;  // the standings' page is portrait
                const double width = ContentWidth(landscape);
                const std::size_t perPage =
                    std::max<std::size_t>(1, static_cast<std::size_t>((width - nameWidth) / cell));
                // Too many columns are split evenly instead of leaving a narrow rest: 30 columns
                // with room for 14 make 3 runs of 10, not 14, 14 and 2.
                const std::size_t runs = (n + perPage - 1) / perPage;
                const std::size_t perRun = (n + runs - 1) / runs;
                CrossPlan plan;
                plan.points = points;
                plan.landscape = landscape;
                plan.continues = continues;
                double at = 0;
                const double bottom = ContentHeight(landscape) - layout.footHeight;
                if (continues) {
                    // A copy, so that this try leaves the layout's own page as it was for the
                    // others.
                    plan.pages.push_back(layout.pages.back());
                    // Leaves a gap of 0.8 of a row below the standings.
                    at = y + standingsRow * 0.8;
                } else {
                    plan.pages.push_back({landscape, {}});
                    plan.added = 1;
                    at = layout.runningHeight;
                }
                // Each run of columns shows all the players again, and may itself break over pages
                // by rows.
                for (std::size_t first = 0; first < n; first += perRun) {
                    const std::size_t end = std::min(n, first + perRun);
                    PdfBlock block;
                    block.kind = PdfBlock::Kind::Crosstable;
                    block.points = points;
                    block.rowHeight = rowHeight;
                    block.titleHeight = titleHeight;
                    block.title =
                        runs == 1 ? words.crosstable : words.crosstableColumns.arg(first + 1).arg(end);
                    // The name column comes first, so column c of the crosstable has the width at
                    // c - first + 1.
                    block.widths.push_back(nameWidth);
                    block.widths.insert(block.widths.end(), end - first, cell);
                    block.firstColumn = first;
                    block.endColumn = end;
                    for (std::size_t r = 0; r < n;) {
                        // The title, the heading row and at least one row, or a new page.
                        if (at + titleHeight + 2 * rowHeight > bottom) {
                            // If not even one row fits below the standings, the copied page stays
                            // first in the plan without a crosstable block; the exchange at the
                            // end counts on its being there.
                            plan.pages.push_back({landscape, {}});
                            ++plan.added;
                            at = layout.runningHeight;
                        }
                        // Never 0, so that `r` moves on even when a fresh page is too low for the
                        // title and two rows.
                        const std::size_t fit = static_cast<std::size_t>(
                            std::max(1.0, std::floor((bottom - at - titleHeight - rowHeight) / rowHeight)));
                        PdfBlock part = block;
                        part.top = at;
                        part.firstRow = r;
                        part.endRow = std::min(n, r + fit);
                        // Title, heading row, the rows placed and a gap of 0.8 of a row, so that
                        // the next run can start on the same page.
                        at += titleHeight + rowHeight * static_cast<double>(1 + part.endRow - r) +
                              rowHeight * 0.8;
                        r = part.endRow;
                        plan.pages.back().blocks.push_back(std::move(part));
                    }
                }
                // Strict at each step: 2 added pages at a small size beat 3 at a large one, and
                // size matters only when the page counts are equal.
                const auto better = [](const CrossPlan& a, const CrossPlan& b) {
                    if (a.added != b.added)
                        return a.added < b.added;
                    if (a.points != b.points)
                        return a.points > b.points;
                    if (a.continues != b.continues)
                        return a.continues;
                    return !a.landscape && b.landscape;
                };
                // The first try is taken without a comparison, so `best` is set after the loops.
                if (!best || better(plan, *best))
                    best = std::move(plan);
            }
        }
    }
    // The plan's first page is the copy of this one with the crosstable's blocks added; without
    // the removal the standings' last page would appear twice.
    if (best->continues)
        layout.pages.pop_back();
    for (PdfPage& page : best->pages)
        layout.pages.push_back(std::move(page));
    return layout;
}

}  // namespace velmora
