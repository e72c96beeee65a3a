/*
 * Draws a league's standings and crosstable as a PDF through libharu, following a ready page
 * layout, and returns the file's bytes. Writer opens the document and its fonts when built; Write
 * then goes through the pages and hands each block to Standings or Cross, which turn the figures
 * into texts and colours for Table to draw. The drawing methods share the current page and its
 * measures, so a page must be added and sized before anything is drawn. Library errors gather in
 * one string and become an exception only at the end of Write.
 */
#include "bench/libharu_pdf.h"

#include <hpdf.h>

#include <QDateTime>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/cp1251.h"
#include "league/crosstable.h"

namespace velmora::bench {

namespace {

// Called from C: the error is kept and thrown once the library has returned.
void OnError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
    // The pointer is the one given to HPDF_New, the writer's error_. Only the first error is kept,
    // so later ones that follow from it do not hide the cause.
    auto* kept = static_cast<std::string*>(data);
    if (kept->empty())
        *kept = "libharu error " + std::to_string(error) + "/" + std::to_string(detail);
}

struct Rgb {
    float r, g, b;
};
// Channels run from 0 to 1, so 0xdd, which is 221, becomes about 0.867.
constexpr Rgb kHeadingBand{0xdd / 255.f, 0xe3 / 255.f, 0xec / 255.f};
constexpr Rgb kGrid{0x99 / 255.f, 0x99 / 255.f, 0x99 / 255.f};
constexpr Rgb kMuted{0x44 / 255.f, 0x44 / 255.f, 0x44 / 255.f};
constexpr Rgb kSelf{0xcc / 255.f, 0xcc / 255.f, 0xcc / 255.f};
// Table compares backgrounds by address, so cells of one colour must all point at the same
// constant to be merged into one rectangle.
constexpr Rgb kWon{0xd7 / 255.f, 0xee / 255.f, 0xd7 / 255.f};
constexpr Rgb kDrawn{0xf4 / 255.f, 0xeb / 255.f, 0xc6 / 255.f};
constexpr Rgb kLost{0xf6 / 255.f, 0xd6 / 255.f, 0xd6 / 255.f};

// The same pages as the program's writer: the same blocks, runs of background, grid lines and
// texts, in the code page the league's texts already are.
class Writer {
public:
    // Only references are kept: the league, figures and layout must outlive the writer.
    Writer(const League& league, const LeagueFigures& figures, const PdfLayout& layout)
        : league_(league), figures_(figures), layout_(layout) {
        pdf_ = HPDF_New(OnError, &error_);
        HPDF_SetCompressionMode(pdf_, HPDF_COMP_ALL);
        // HPDF_TRUE embeds the font in the document. The name returned is the one HPDF_GetFont
        // looks the font up by.
        const char* regular =
            HPDF_LoadTTFontFromFile(pdf_, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", HPDF_TRUE);
        const char* bold =
            HPDF_LoadTTFontFromFile(pdf_, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", HPDF_TRUE);
        // With this encoding libharu reads each byte of a text as one Windows-1251 character, so
        // every string drawn must already be in that code page.
        plain_ = HPDF_GetFont(pdf_, regular, "CP1251");
        bold_ = HPDF_GetFont(pdf_, bold, "CP1251");
    }
    // Frees the pages and fonts along with the document, so their handles need no release of their
    // own.
    ~Writer() { HPDF_Free(pdf_); }

    std::string Write() {
        const std::string clan = league_.clan;
        const std::string period = league_.period;
        // The dash (0x97 in Windows-1251) stands only between two non-empty parts. With an empty
        // period, "Bench" stays "Bench".
        const std::string both = clan.empty() || period.empty() ? clan + period : clan + " \x97 " + period;
        // A computed time of 0 leaves the date empty, and the footer then shows the page number
        // alone.
        const std::string date = figures_.computed != 0
                                     ? ToCp1251(QDateTime::fromSecsSinceEpoch(figures_.computed)
                                                    .toString(QStringLiteral("dd.MM.yyyy HH:mm")))
                                     : std::string();
        const std::size_t count = layout_.pages.size();
        for (std::size_t p = 0; p < count; ++p) {
            const PdfPage& page = layout_.pages[p];
            page_ = HPDF_AddPage(pdf_);
            // The size and orientation come before the height and width are read, since both
            // depend on them.
            HPDF_Page_SetSize(page_, HPDF_PAGE_SIZE_A4,
                              page.landscape ? HPDF_PAGE_LANDSCAPE : HPDF_PAGE_PORTRAIT);
            height_ = HPDF_Page_GetHeight(page_);
            // The printable width between the margins, which right-aligned text is measured
            // against.
            width_ = HPDF_Page_GetWidth(page_) - 2 * kPdfMargin;
            // The first page has the full heading; later pages repeat clan and period in one small
            // line.
            if (p == 0) {
                Text(clan, 0, 18, true, {0, 0, 0}, false);
                Text(period, 26, 11, false, {0, 0, 0}, false);
                // The tie-break rule, as the program prints it under the period.
                Text(ToCp1251(PdfWordsOf(Language::Russian, league_).rule), 41, kPdfRunningPoints, false,
                     kMuted, false);
                Text(ToCp1251(QStringLiteral("Турнирная таблица")), layout_.headingHeight - 17, 12, true,
                     {0, 0, 0}, false);
            } else {
                Text(both, 0, kPdfRunningPoints, false, kMuted, false);
            }
            for (const PdfBlock& block : page.blocks)
                block.kind == PdfBlock::Kind::Standings ? Standings(block) : Cross(block);
            // Top of the footer line, measured down from the printable box's top. A landscape page
            // is as high as a portrait one is wide, hence the swapped constant.
            const double foot =
                (page.landscape ? kPdfPageWidth : kPdfPageHeight) - 2 * kPdfMargin - layout_.footHeight;
            if (!date.empty())
                Text(ToCp1251(QStringLiteral("Обновлено: ")) + date, foot, kPdfRunningPoints, false, kMuted,
                     false);
            // p counts from 0, so the first of three pages reads 1 of 3. The number is
            // right-aligned on the line that has the date at its left.
            Text(ToCp1251(QStringLiteral("стр. %1 из %2").arg(p + 1).arg(count)), foot, kPdfRunningPoints,
                 false, kMuted, true);
        }
        // The document is saved to libharu's memory stream first, because its size is known only
        // after that.
        HPDF_SaveToStream(pdf_);
        std::string bytes(HPDF_GetStreamSize(pdf_), '\0');
        HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
        // On return size holds the number of bytes actually read, and the string is cut to it.
        HPDF_ReadFromStream(pdf_, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
        bytes.resize(size);
        // OnError returns to the library, so drawing runs on after a failure. Checking here keeps
        // a document with a recorded error from being returned.
        if (!error_.empty())
            throw std::runtime_error(error_);
        return bytes;
    }

private:
    // y down from the printable box's top, as the layout has it.
    double Y(double y) const { return height_ - kPdfMargin - y; }

    // Draws one line whose top is given from the printable box's top. The baseline lies 1.2 times
    // the size lower: 18 points at top 0 puts it 21.6 down. With right set, the text ends at the
    // right margin.
    void Text(const std::string& text, double top, double points, bool bold, Rgb colour, bool right) {
        HPDF_Page_SetRGBFill(page_, colour.r, colour.g, colour.b);
        HPDF_Page_BeginText(page_);
        HPDF_Page_SetFontAndSize(page_, bold ? bold_ : plain_, static_cast<HPDF_REAL>(points));
        const double x = right ? width_ - Width(text, points, bold) : 0;
        HPDF_Page_TextOut(page_, static_cast<HPDF_REAL>(kPdfMargin + x),
                          static_cast<HPDF_REAL>(Y(top + points * 1.2)), text.c_str());
        HPDF_Page_EndText(page_);
    }

    // Measures a text once per weight and size and keeps the result, as the same numbers and
    // scores recur across cells. Sizes are keyed in whole quarter points, so 7.5 gives 30 and
    // shares its entry with anything below 7.75.
    double Width(const std::string& text, double points, bool bold) {
        auto& widths = widths_[{bold, static_cast<int>(points * 4)}];
        auto found = widths.find(text);
        if (found != widths.end())
            return found->second;
        HPDF_Font font = bold ? bold_ : plain_;
        const HPDF_TextWidth width = HPDF_Font_TextWidth(
            font, reinterpret_cast<const HPDF_BYTE*>(text.data()), static_cast<HPDF_UINT>(text.size()));
        // libharu gives the width in thousandths of the font size: 2500 at 8 points is 20 points.
        const double result = width.width * points / 1000.0;
        widths.emplace(text, result);
        return result;
    }

    // Draws in layers: backgrounds, then grid, then texts, so that no fill covers a line or a
    // letter. texts[0] is the heading row, while backgrounds has no entry for it: backgrounds[r]
    // belongs to texts[r + 1]. An empty backgrounds leaves the body uncoloured. centred needs one
    // entry per column.
    void Table(const PdfBlock& block, double top, const std::vector<std::vector<std::string>>& texts,
               const std::vector<std::vector<const Rgb*>>& backgrounds, const std::vector<bool>& centred) {
        const double height = block.rowHeight;
        double width = 0;
        for (const double w : block.widths)
            width += w;
        auto fill = [&](double x, double y, double w, const Rgb& colour) {
            HPDF_Page_SetRGBFill(page_, colour.r, colour.g, colour.b);
            // A PDF rectangle starts at its lower left corner, so the row's bottom edge, y +
            // height, is passed.
            HPDF_Page_Rectangle(page_, static_cast<HPDF_REAL>(kPdfMargin + x),
                                static_cast<HPDF_REAL>(Y(y + height)), static_cast<HPDF_REAL>(w),
                                static_cast<HPDF_REAL>(height));
            HPDF_Page_Fill(page_);
        };
        fill(0, top, width, kHeadingBand);
        for (std::size_t r = 0; r < backgrounds.size(); ++r) {
            const double y = top + height * static_cast<double>(r + 1);
            double x = 0;
            for (std::size_t c = 0; c < backgrounds[r].size();) {
                std::size_t end = c + 1;
                double run = block.widths[c];
                // Neighbours with the same pointer join into one run. Colours null, won, won, lost
                // give two rectangles, the first two columns wide; the null run only moves x on.
                while (end < backgrounds[r].size() && backgrounds[r][end] == backgrounds[r][c])
                    run += block.widths[end++];
                if (backgrounds[r][c])
                    fill(x, y, run, *backgrounds[r][c]);
                x += run;
                c = end;
            }
        }
        const double bottom = top + height * static_cast<double>(texts.size());
        HPDF_Page_SetRGBStroke(page_, kGrid.r, kGrid.g, kGrid.b);
        HPDF_Page_SetLineWidth(page_, 0.5);
        // One line more than there are rows, to close the table at the bottom; the columns below
        // do the same.
        for (std::size_t r = 0; r <= texts.size(); ++r) {
            const double y = Y(top + height * static_cast<double>(r));
            HPDF_Page_MoveTo(page_, static_cast<HPDF_REAL>(kPdfMargin), static_cast<HPDF_REAL>(y));
            HPDF_Page_LineTo(page_, static_cast<HPDF_REAL>(kPdfMargin + width), static_cast<HPDF_REAL>(y));
        }
        double x = 0;
        for (std::size_t c = 0; c <= block.widths.size(); ++c) {
            HPDF_Page_MoveTo(page_, static_cast<HPDF_REAL>(kPdfMargin + x), static_cast<HPDF_REAL>(Y(top)));
            HPDF_Page_LineTo(page_, static_cast<HPDF_REAL>(kPdfMargin + x),
                             static_cast<HPDF_REAL>(Y(bottom)));
            if (c < block.widths.size())
                x += block.widths[c];
        }
        // All the lines form a single path, stroked once. It has to be finished before the text
        // object begins.
        HPDF_Page_Stroke(page_);

        HPDF_Page_SetRGBFill(page_, 0, 0, 0);
        HPDF_Page_BeginText(page_);
        for (std::size_t r = 0; r < texts.size(); ++r) {
            const bool heading = r == 0;
            HPDF_Page_SetFontAndSize(page_, heading ? bold_ : plain_, static_cast<HPDF_REAL>(block.points));
            const double pad = block.points * 0.3;
            // Centres letters about 0.7 of the size high in the row: with a height of 12 and 8
            // points the baseline is (12 + 5.6) / 2 = 8.8 below the row's top.
            const double baseline = top + height * static_cast<double>(r) + (height + block.points * 0.7) / 2;
            x = 0;
            for (std::size_t c = 0; c < block.widths.size(); ++c) {
                // A row may have fewer texts than the block has columns; the rest stay blank.
                const std::string& text = c < texts[r].size() ? texts[r][c] : empty_;
                if (!text.empty()) {
                    double left = x + pad;
                    // In a column 40 wide with padding 2, a text of 16 moves right by (40 - 4 -
                    // 16) / 2 = 10, leaving 12 on each side.
                    if (centred[c])
                        left += (block.widths[c] - 2 * pad - Width(text, block.points, heading)) / 2;
                    HPDF_Page_TextOut(page_, static_cast<HPDF_REAL>(kPdfMargin + left),
                                      static_cast<HPDF_REAL>(Y(baseline)), text.c_str());
                }
                x += block.widths[c];
            }
        }
        HPDF_Page_EndText(page_);
    }

    // Builds the rows from firstRow up to but not including endRow, under a heading of their own,
    // so a table split over several blocks has its headings in each.
    void Standings(const PdfBlock& block) {
        std::vector<std::vector<std::string>> texts;
        std::vector<std::string> heading;
        for (const QString& text : PdfStandingsHeadings())
            heading.push_back(ToCp1251(text));
        texts.push_back(heading);
        for (std::size_t k = block.firstRow; k < block.endRow; ++k) {
            // Standings are in their own order; s.player is the index that leads back to the
            // roster entry.
            const Standing& s = figures_.standings[k];
            texts.push_back({std::to_string(s.rank), std::string(EntryName(league_.roster[s.player])),
                             std::string(RaceNameOf(s.race)), std::to_string(s.games), std::to_string(s.wins),
                             std::to_string(s.draws), std::to_string(s.losses), std::to_string(s.points),
                             std::to_string(s.maps_won) + "-" + std::to_string(s.maps_lost)});
        }
        std::vector<bool> centred(block.widths.size(), true);
        // Names and races are left-aligned, the numbers centred.
        centred[1] = centred[2] = false;
        Table(block, block.top, texts, {}, centred);
    }

    // Draws one rectangle of the crosstable, with half-open row and column ranges. Columns are
    // headed by player number only, which matches the number before the name in the rows: roster
    // index 4 is "5" in both.
    void Cross(const PdfBlock& block) {
        const Crosstable& cross = figures_.crosstable;
        std::vector<std::vector<std::string>> texts;
        std::vector<std::string> heading = {ToCp1251(QStringLiteral("Игрок"))};
        for (std::size_t j = block.firstColumn; j < block.endColumn; ++j)
            heading.push_back(std::to_string(j + 1));
        texts.push_back(heading);
        std::vector<std::vector<const Rgb*>> backgrounds;
        for (std::size_t i = block.firstRow; i < block.endRow; ++i) {
            std::vector<std::string> row = {std::to_string(i + 1) + ". " +
                                            std::string(EntryName(league_.roster[i]))};
            // The name cell has a null colour of its own, which keeps the colours in step with the
            // texts column by column.
            std::vector<const Rgb*> colours = {nullptr};
            for (std::size_t j = block.firstColumn; j < block.endColumn; ++j) {
                // i and j index the whole crosstable, not the block, so a block starting at column
                // 20 reads its first cell from there.
                const CrossCell& cell = cross.at(i, j);
                switch (cell.result) {
                case CrossCell::Result::None:
                    row.emplace_back();
                    // Only the diagonal, a player against himself, is grey; other cells without a
                    // result stay plain.
                    colours.push_back(i == j ? &kSelf : nullptr);
                    break;
                case CrossCell::Result::Unplayed:
                    // A middle dot in Windows-1251 marks a game still to be played.
                    row.emplace_back("\xB7");
                    colours.push_back(nullptr);
                    break;
                case CrossCell::Result::Won:
                    row.push_back(cell.score);
                    colours.push_back(&kWon);
                    break;
                case CrossCell::Result::Drawn:
                    row.push_back(cell.score);
                    colours.push_back(&kDrawn);
                    break;
                case CrossCell::Result::Lost:
                    row.push_back(cell.score);
                    colours.push_back(&kLost);
                    break;
                }
            }
            texts.push_back(std::move(row));
            backgrounds.push_back(std::move(colours));
        }
        std::vector<bool> centred(block.widths.size(), true);
        centred[0] = false;
        Text(ToCp1251(block.title), block.top, 12, true, {0, 0, 0}, false);
        // The table starts below the block's title, by the height the layout set aside for it.
        Table(block, block.top + block.titleHeight, texts, backgrounds, centred);
    }

    const League& league_;
    const LeagueFigures& figures_;
    const PdfLayout& layout_;
    std::string error_;
    HPDF_Doc pdf_ = nullptr;
    HPDF_Page page_ = nullptr;
    HPDF_Font plain_ = nullptr, bold_ = nullptr;
    double height_ = 0, width_ = 0;
    std::map<std::pair<bool, int>, std::map<std::string, double>> widths_;
    // Lets Table bind a reference for a missing cell without making a string.
    const std::string empty_;
};

}  // namespace

// The bytes are a copy of their own, so they stay valid after the writer frees the document.
// Throws std::runtime_error with the first libharu error if there was one.
std::string WritePdfWithLibharu(const League& league, const LeagueFigures& figures, const PdfLayout& layout) {
    Writer writer(league, figures, layout);
    return writer.Write();
}

}  // namespace velmora::bench
