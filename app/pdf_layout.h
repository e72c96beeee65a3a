// Where the PDF puts what: the pages, each portrait or landscape, and on each the blocks of the
// standings and the crosstable it holds, in points from the top left of the page's printable box;
// and the words it prints.
// Worked out before anything is drawn, so that every page can say "стр. N из M", and shared with
// the benchmark that writes the same pages with another PDF library.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

#include "files/export_language.h"
#include "league/figures.h"
#include "league/league.h"

class QPaintDevice;

namespace velmora {

// A4 with margins of 15 mm, in points.
inline constexpr double kPdfPageWidth = 595.2756;
inline constexpr double kPdfPageHeight = 841.8898;
inline constexpr double kPdfMargin = 42.5197;
// The standings' type and the smallest the crosstable is scaled down to before it is split.
inline constexpr double kPdfTextPoints = 8.5;
inline constexpr double kPdfLeastPoints = 7;
// The page's own lines: the clan and period at the top of every page after the first, the date
// and the page number at the foot of every page.
inline constexpr double kPdfRunningPoints = 7.5;

// Rows of one table on one page: the standings' rows, or the crosstable's rows for a run of its
// columns.
struct PdfBlock {
    enum class Kind { Standings, Crosstable };
    Kind kind = Kind::Standings;
    double top = 0;          // of its title, or of its heading row when it has no title
    double points = 0;       // its type size
    double rowHeight = 0;    // of every row, its heading row too
    double titleHeight = 0;  // 0: no title line above it
    QString title;
    std::vector<double> widths;            // its columns: the standings', or the names' and then one a player
    std::size_t firstRow = 0, endRow = 0;  // the data rows it holds
    std::size_t firstColumn = 0, endColumn = 0;  // the crosstable's players it shows as columns
};

struct PdfPage {
    bool landscape = false;
    std::vector<PdfBlock> blocks;
};

struct PdfLayout {
    std::vector<PdfPage> pages;
    double headingHeight = 0;  // the first page's clan, period and title above the standings
    double runningHeight = 0;  // the line at the top of every later page
    double footHeight = 0;     // the line at the foot of every page
};

// The PDF's own words in one language; names, scores and race names are the same in both.
struct PdfWords {
    QStringList headings;       // the standings' columns
    QString standings;          // the title above them
    QString player;             // the crosstable's first column
    QString crosstable;         // its title
    QString crosstableColumns;  // a run's title; %1 and %2 its first and last column
    QString rule;               // the tie-break rule, under the period
    QString updated;            // before the date of the figures
    QString page;               // %1 of %2
};
PdfWords PdfWordsOf(Language language, const League& league);

// The standings' texts in a row, and the crosstable's names, as the PDF prints them.
QStringList PdfStandingsHeadings();
QStringList PdfStandingsRow(const League& league, const Standing& standing);
QString PdfCrossName(const League& league, std::size_t player);

// Lays the league out: the standings from the first page on, the crosstable after them on the
// same page when it fits, and otherwise on as few pages as its size allows, scaled down from
// kPdfTextPoints to kPdfLeastPoints before it is split, landscape where that takes fewer pages.
// `metrics` measures the texts (the PDF writer itself).
PdfLayout LayOutPdf(const League& league, const LeagueFigures& figures, QPaintDevice* metrics,
                    const PdfWords& words);
PdfLayout LayOutPdf(const League& league, const LeagueFigures& figures, QPaintDevice* metrics);

}  // namespace velmora
