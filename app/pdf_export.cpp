#include "app/pdf_export.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "app/cp1251.h"
#include "app/pdf_layout.h"
#include "league/crosstable.h"
#include "league/standings.h"

namespace velmora {

namespace {

QFont Face(double points, bool bold = false) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Outlines as drawn, unhinted: a PDF is scaled by its reader, and hinting costs a bytecode run
    // for every glyph loaded.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const QColor kHeadingBand(0xdd, 0xe3, 0xec);
const QColor kGrid(0x99, 0x99, 0x99);
const QColor kMuted(0x44, 0x44, 0x44);

// The file's unit: a tenth of a point. Every position is a whole number of them, which the
// file writes in a few digits: most of the file is the glyphs' positions, and a shorter text
// is less to compress.
constexpr int kDotsPerInch = 720;
constexpr double kDotsPerPoint = kDotsPerInch / 72.0;

int Dots(double points) {
    return static_cast<int>(std::lround(points * kDotsPerPoint));
}

// Draws the pages a layout plans (in points). A table's backgrounds go down as runs of one
// colour, every run of a colour in one path, its grid as whole row and column lines, and every
// text of a block in one glyph run, each text shaped once: drawn cell by cell, ten thousand cells
// spend most of their time on the painter's state.
class PdfPainter {
public:
    PdfPainter(QPdfWriter& writer, QPainter& painter) : writer_(writer), painter_(painter) {}

    void StartPage() {
        // The painter keeps the first page's geometry across pages; each page sets its own.
        page_ = writer_.pageLayout().paintRectPixels(kDotsPerInch);
        page_.moveTo(0, 0);
        painter_.setViewport(page_);
        painter_.setWindow(page_);
    }
    double Width() const { return page_.width() / kDotsPerPoint; }
    double Height() const { return page_.height() / kDotsPerPoint; }
    double LineHeight(double points, bool bold) const {
        return QFontMetricsF(Face(points, bold), &writer_).height() / kDotsPerPoint;
    }

    // One line of text in a box, cut to its width.
    void Line(const QString& text, double top, double height, double points, bool bold, const QColor& colour,
              Qt::Alignment align = Qt::AlignLeft) {
        const QFont font = Face(points, bold);
        painter_.setFont(font);
        painter_.setPen(colour);
        const QFontMetricsF metrics(font, &writer_);
        painter_.drawText(QRect(0, Dots(top), page_.width(), Dots(height)),
                          align | Qt::AlignVCenter | Qt::TextSingleLine,
                          metrics.elidedText(text, Qt::ElideRight, page_.width()));
    }

    // A table's rows: `texts` and `backgrounds` a row each, the heading row first.
    void Table(const PdfBlock& block, double top, const std::vector<QStringList>& texts,
               const std::vector<std::vector<QColor>>& backgrounds,
               const std::vector<Qt::Alignment>& aligns) {
        // The columns' and rows' edges in whole dots, so that cells meet exactly.
        edges_.assign(1, 0);
        double sum = 0;
        for (const double w : block.widths)
            edges_.push_back(Dots(sum += w));
        auto rowEdge = [&](std::size_t r) { return Dots(top + block.rowHeight * static_cast<double>(r)); };
        const int width = edges_.back();
        painter_.fillRect(QRect(0, rowEdge(0), width, rowEdge(1) - rowEdge(0)), kHeadingBand);
        // Runs of one colour, and every run of a colour in one path.
        fills_.clear();
        for (std::size_t r = 0; r < backgrounds.size(); ++r) {
            const std::vector<QColor>& row = backgrounds[r];
            const int y = rowEdge(r + 1), height = rowEdge(r + 2) - y;
            for (std::size_t c = 0; c < row.size();) {
                std::size_t end = c + 1;
                while (end < row.size() && row[end] == row[c])
                    ++end;
                if (row[c].isValid()) {
                    auto fill = std::find_if(fills_.begin(), fills_.end(),
                                             [&](const Fill& f) { return f.colour == row[c]; });
                    if (fill == fills_.end()) {
                        fills_.push_back({row[c], {}});
                        fill = fills_.end() - 1;
                    }
                    fill->rects.append(QRect(edges_[c], y, edges_[end] - edges_[c], height));
                }
                c = end;
            }
        }
        painter_.setPen(Qt::NoPen);
        for (const Fill& fill : fills_) {
            painter_.setBrush(fill.colour);
            painter_.drawRects(fill.rects);
        }
        painter_.setBrush(Qt::NoBrush);

        const int bottom = rowEdge(texts.size());
        lines_.clear();
        for (std::size_t r = 0; r <= texts.size(); ++r)
            lines_.append(QLine(0, rowEdge(r), width, rowEdge(r)));
        for (const int x : edges_)
            lines_.append(QLine(x, rowEdge(0), x, bottom));
        painter_.setPen(QPen(kGrid, kDotsPerPoint / 2));
        painter_.drawLines(lines_);

        // Every text of the block in one glyph run a face: one text object in the file rather than
        // one a cell.
        painter_.setPen(Qt::black);
        merged_.clear();
        for (std::size_t r = 0; r < texts.size(); ++r) {
            const bool heading = r == 0;
            const QFontMetricsF metrics(Face(block.points, heading), &writer_);
            const double pad = metrics.averageCharWidth() * 0.5;
            const int y = rowEdge(r);
            const double baseline = y + (rowEdge(r + 1) - y - metrics.height()) / 2 + metrics.ascent();
            for (std::size_t c = 0; c + 1 < edges_.size(); ++c) {
                const double inner = edges_[c + 1] - edges_[c] - 2 * pad;
                const QString& text = c < static_cast<std::size_t>(texts[r].size())
                                          ? texts[r][static_cast<qsizetype>(c)]
                                          : QString();
                if (text.isEmpty())
                    continue;
                const Fitted& fitted = Fit(text, inner, block.points, heading);
                double left = edges_[c] + pad;
                if (aligns[c] & Qt::AlignHCenter)
                    left += (inner - fitted.width) / 2;
                for (const QGlyphRun& run : fitted.glyphs)
                    Merge(run, QPointF(left, baseline - fitted.ascent));
            }
        }
        for (Merged& face : merged_) {
            QGlyphRun run;
            run.setRawFont(face.font);
            run.setGlyphIndexes(face.glyphs);
            run.setPositions(face.positions);
            painter_.drawGlyphRun(QPointF(0, 0), run);
        }
    }

private:
    struct Fill {
        QColor colour;
        QList<QRect> rects;
    };
    struct Merged {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    void Merge(const QGlyphRun& run, QPointF at) {
        const QRawFont font = run.rawFont();
        auto face =
            std::find_if(merged_.begin(), merged_.end(), [&](const Merged& m) { return m.font == font; });
        if (face == merged_.end()) {
            merged_.push_back({font, {}, {}});
            face = merged_.end() - 1;
        }
        face->glyphs.append(run.glyphIndexes());
        for (const QPointF& position : run.positions()) {
            const QPointF placed = position + at;
            face->positions.append(QPointF(std::round(placed.x()), std::round(placed.y())));
        }
    }

    // A cell's text cut to its width, shaped once.
    struct Fitted {
        double width = 0;
        QList<QGlyphRun> glyphs;
        double ascent = 0;
    };
    // The same few texts fill most cells (scores, numbers): each is measured and cut once per
    // width, size and weight.
    const Fitted& Fit(const QString& text, double width, double points, bool bold) {
        QHash<QString, Fitted>& cache = fitted_[{bold, qRound(points * 4), qRound(width * 16)}];
        auto found = cache.constFind(text);
        if (found != cache.constEnd())
            return *found;
        // Shaped once as it is; cut and shaped again only when it is too wide, which names alone
        // ever are.
        const QFont font = Face(points, bold);
        Fitted fitted;
        auto shape = [&](const QString& shown) {
            QTextLayout layout(shown, font, &writer_);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            layout.endLayout();
            fitted.width = line.naturalTextWidth();
            fitted.ascent = line.ascent();
            fitted.glyphs = layout.glyphRuns();
        };
        shape(text);
        if (fitted.width > width)
            shape(QFontMetricsF(font, &writer_).elidedText(text, Qt::ElideRight, width));
        return *cache.insert(text, fitted);
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    QRect page_;
    QList<QLine> lines_;
    std::vector<int> edges_;
    std::vector<Merged> merged_;
    std::vector<Fill> fills_;
    std::map<std::tuple<bool, int, int>, QHash<QString, Fitted>> fitted_;
};

void DrawStandings(PdfPainter& pages, const PdfBlock& block, const League& league,
                   const std::vector<Standing>& standings, const PdfWords& words) {
    std::vector<QStringList> texts = {words.headings};
    for (std::size_t k = block.firstRow; k < block.endRow; ++k)
        texts.push_back(PdfStandingsRow(league, standings[k]));
    std::vector<Qt::Alignment> aligns(block.widths.size(), Qt::AlignHCenter);
    aligns[1] = aligns[2] = Qt::AlignLeft;
    pages.Table(block, block.top, texts, {}, aligns);
}

void DrawCrosstable(PdfPainter& pages, const PdfBlock& block, const League& league, const Crosstable& cross,
                    const PdfWords& words) {
    std::vector<QStringList> texts;
    QStringList heading = {words.player};
    for (std::size_t j = block.firstColumn; j < block.endColumn; ++j)
        heading << QString::number(j + 1);
    texts.push_back(heading);
    std::vector<std::vector<QColor>> backgrounds;
    for (std::size_t i = block.firstRow; i < block.endRow; ++i) {
        QStringList row = {PdfCrossName(league, i)};
        std::vector<QColor> colours = {QColor()};
        for (std::size_t j = block.firstColumn; j < block.endColumn; ++j) {
            const CrossCell& cell = cross.at(i, j);
            QColor background;
            QString text;
            switch (cell.result) {
            case CrossCell::Result::None:
                if (i == j)
                    background = QColor(0xcc, 0xcc, 0xcc);
                break;
            case CrossCell::Result::Unplayed: text = QStringLiteral("·"); break;
            case CrossCell::Result::Won:
                background = QColor(0xd7, 0xee, 0xd7);
                text = FromCp1251(cell.score);
                break;
            case CrossCell::Result::Drawn:
                background = QColor(0xf4, 0xeb, 0xc6);
                text = FromCp1251(cell.score);
                break;
            case CrossCell::Result::Lost:
                background = QColor(0xf6, 0xd6, 0xd6);
                text = FromCp1251(cell.score);
                break;
            }
            row << text;
            colours.push_back(background);
        }
        texts.push_back(row);
        backgrounds.push_back(std::move(colours));
    }
    std::vector<Qt::Alignment> aligns(block.widths.size(), Qt::AlignHCenter);
    aligns[0] = Qt::AlignLeft;
    pages.Line(block.title, block.top, block.titleHeight, 12, true, Qt::black);
    pages.Table(block, block.top + block.titleHeight, texts, backgrounds, aligns);
}

QString DateOf(const LeagueFigures& figures) {
    return figures.computed != 0
               ? QDateTime::fromSecsSinceEpoch(figures.computed).toString(QStringLiteral("dd.MM.yyyy HH:mm"))
               : QString();
}

}  // namespace

std::string WritePdf(const League& league, Language language) {
    return WritePdf(league, ComputeLeagueFigures(league, {}, kPdfFigures), language);
}

std::string WritePdf(const League& league, const LeagueFigures& figures, Language language) {
    const PdfWords words = PdfWordsOf(language, league);
    const QString clan = FromCp1251(league.clan);
    const QString period = FromCp1251(league.period);
    const QString both =
        clan.isEmpty() || period.isEmpty() ? clan + period : clan + QStringLiteral(" — ") + period;
    const QString date = DateOf(figures);

    QByteArray bytes;
    // Room for the whole file at once: the writer adds it in many small pieces.
    bytes.reserve(qsizetype{64} * 1024 + 16 * static_cast<qsizetype>(figures.crosstable.cells.size()));
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kDotsPerInch);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kPdfMargin, kPdfMargin, kPdfMargin, kPdfMargin),
                                         QPageLayout::Point));
        writer.setTitle(both);
        writer.setCreator(QStringLiteral("Velmora"));
        const PdfLayout layout = LayOutPdf(league, figures, &writer, words);
        QPainter painter(&writer);
        PdfPainter pages(writer, painter);
        const double standingsRow = layout.pages.front().blocks.front().rowHeight;
        const QString count = QString::number(layout.pages.size());
        for (std::size_t p = 0; p < layout.pages.size(); ++p) {
            const PdfPage& page = layout.pages[p];
            if (p > 0) {
                writer.setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
                writer.newPage();
            }
            pages.StartPage();
            if (p == 0) {
                // The heading's lines as the layout measured them (LayOutPdf's headingHeight).
                double y = 0;
                pages.Line(clan, y, pages.LineHeight(18, true) * 1.3, 18, true, Qt::black);
                y += pages.LineHeight(18, true) * 1.3;
                pages.Line(period, y, pages.LineHeight(11, false) * 1.3, 11, false, Qt::black);
                y += pages.LineHeight(11, false) * 1.3;
                pages.Line(words.rule, y, pages.LineHeight(kPdfRunningPoints, false) * 1.3, kPdfRunningPoints,
                           false, kMuted);
                y += pages.LineHeight(kPdfRunningPoints, false) * 1.3 + standingsRow * 0.5;
                pages.Line(words.standings, y, pages.LineHeight(12, true) * 1.3, 12, true, Qt::black);
            } else {
                pages.Line(both, 0, layout.runningHeight, kPdfRunningPoints, false, kMuted);
            }
            for (const PdfBlock& block : page.blocks) {
                if (block.kind == PdfBlock::Kind::Standings)
                    DrawStandings(pages, block, league, figures.standings, words);
                else
                    DrawCrosstable(pages, block, league, figures.crosstable, words);
            }
            const double foot = pages.Height() - layout.footHeight;
            if (!date.isEmpty())
                pages.Line(words.updated + date, foot, layout.footHeight, kPdfRunningPoints, false, kMuted);
            pages.Line(words.page.arg(p + 1).arg(count), foot, layout.footHeight, kPdfRunningPoints, false,
                       kMuted, Qt::AlignRight);
        }
        painter.end();
    }
    return bytes.toStdString();
}

}  // namespace velmora
