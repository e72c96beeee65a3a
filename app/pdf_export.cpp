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
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/cp1251.h"
#include "app/pdf_file.h"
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

// Draws the pages a layout plans (in points) through Qt's PDF engine, for faces PdfCanvas cannot
// embed. A table's backgrounds go down as runs of one colour, every run of a colour in one path,
// its grid as whole row and column lines, and every text of a block in one glyph run, each text
// shaped once: drawn cell by cell, ten thousand cells spend most of their time on the painter's
// state.
class PdfPainter {
public:
    PdfPainter(QPdfWriter& writer, QPainter& painter) : writer_(writer), painter_(painter) {}

    void StartPage(bool landscape, bool first) {
        if (!first) {
            writer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            writer_.newPage();
        }
        // The painter keeps the first page's geometry across pages; each page sets its own.
        page_ = writer_.pageLayout().paintRectPixels(kDotsPerInch);
        page_.moveTo(0, 0);
        painter_.setViewport(page_);
        painter_.setWindow(page_);
    }
    void EndPage() {}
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

// The pages written directly as PDF operators from the layout, in the same units and geometry
// as PdfPainter (tenths of a point, y down from the printable box's top), each text shaped once
// and written as the glyph numbers of an embedded subset, a cell's glyphs at their advances but
// where the shaping moves one (kerning). Qt's engine writes every glyph with its own position
// (the full league's pages: 940 KB of operators against 480 KB here) and embeds its fonts
// through FreeType's hinting interpreter.
class PdfCanvas {
public:
    PdfCanvas(PdfFile& file, QPaintDevice& device) : file_(file), device_(device) {}

    // A face with no TrueType outlines was met: the file cannot be written this way.
    bool Failed() const { return failed_; }

    void StartPage(bool landscape, bool /*first*/) {
        const QPageLayout layout(
            QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
            QMarginsF(kPdfMargin, kPdfMargin, kPdfMargin, kPdfMargin), QPageLayout::Point);
        page_ = layout.paintRectPixels(kDotsPerInch);
        page_.moveTo(0, 0);
        full_ = layout.fullRectPoints();
        const QRect paint = layout.paintRectPoints();
        content_.clear();
        content_ += "0.1 0 0 -0.1 ";
        Int(paint.left());
        Int(full_.height() - paint.top());
        content_ += "cm\n";
    }
    void EndPage() { file_.AddPage(full_.width(), full_.height(), content_); }

    double Width() const { return page_.width() / kDotsPerPoint; }
    double Height() const { return page_.height() / kDotsPerPoint; }
    double LineHeight(double points, bool bold) const {
        return QFontMetricsF(Face(points, bold), &device_).height() / kDotsPerPoint;
    }

    // One line of text in a box, cut to its width, centred on the box's height as drawText does.
    void Line(const QString& text, double top, double height, double points, bool bold, const QColor& colour,
              Qt::Alignment align = Qt::AlignLeft) {
        const int width = page_.width();
        const Fitted& fitted = Fit(text, width, points, bold);
        const double left = (align & Qt::AlignRight) ? width - fitted.width : 0;
        const double y = Dots(top) + (Dots(height) - fitted.height) / 2;
        Colour(colour, "rg\n");
        texts_.clear();
        Place(fitted, left, y);
        WriteTexts();
    }

    // A table's rows: `texts` and `backgrounds` a row each, the heading row first.
    void Table(const PdfBlock& block, double top, const std::vector<QStringList>& texts,
               const std::vector<std::vector<QColor>>& backgrounds,
               const std::vector<Qt::Alignment>& aligns) {
        edges_.assign(1, 0);
        double sum = 0;
        for (const double w : block.widths)
            edges_.push_back(Dots(sum += w));
        auto rowEdge = [&](std::size_t r) { return Dots(top + block.rowHeight * static_cast<double>(r)); };
        const int width = edges_.back();
        Colour(kHeadingBand, "rg\n");
        Rect(0, rowEdge(0), width, rowEdge(1) - rowEdge(0));
        content_ += "f\n";
        // Runs of one colour, every run of a colour in one path.
        for (Fill& fill : fills_)
            fill.rects.clear();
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
                    fill->rects.push_back({edges_[c], y, edges_[end] - edges_[c], height});
                }
                c = end;
            }
        }
        for (const Fill& fill : fills_) {
            if (fill.rects.empty())
                continue;
            Colour(fill.colour, "rg\n");
            for (const QRect& rect : fill.rects)
                Rect(rect.x(), rect.y(), rect.width(), rect.height());
            content_ += "f\n";
        }

        // The grid: a pen of half a point with square ends, as QPen's default.
        const int bottom = rowEdge(texts.size());
        Colour(kGrid, "RG\n");
        Int(static_cast<int>(kDotsPerPoint / 2));
        content_ += "w 2 J\n";
        for (std::size_t r = 0; r <= texts.size(); ++r)
            Segment(0, rowEdge(r), width, rowEdge(r));
        for (const int x : edges_)
            Segment(x, rowEdge(0), x, bottom);
        content_ += "S\n";

        content_ += "0 g\n";
        texts_.clear();
        for (std::size_t r = 0; r < texts.size(); ++r) {
            const bool heading = r == 0;
            const QFontMetricsF metrics(Face(block.points, heading), &device_);
            const double pad = metrics.averageCharWidth() * 0.5;
            const int y = rowEdge(r);
            const double lineTop = y + (rowEdge(r + 1) - y - metrics.height()) / 2 + metrics.ascent();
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
                Place(fitted, left, lineTop - fitted.ascent);
            }
        }
        WriteTexts();
    }

private:
    // A glyph run of a shaped text, written once as the operator that shows it.
    struct Piece {
        PdfFile::Font* font = nullptr;
        double size = 0;   // in dots
        QPointF at;        // its first glyph's origin from the text's top left
        std::string show;  // "<...>Tj" or "[...]TJ"
    };
    struct Fitted {
        double width = 0, ascent = 0, height = 0;
        bool encoded = false;  // its pieces made
        std::vector<Piece> pieces;
    };
    // A piece placed on the page, its glyph origin in whole dots.
    struct Placed {
        const Piece* piece;
        int x, y;
    };
    struct Fill {
        QColor colour;
        std::vector<QRect> rects;
    };

    void Int(int v) {
        char buffer[16];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        content_.append(buffer, end);
        content_ += ' ';
    }
    void Colour(const QColor& colour, const char* op) {
        for (const int v : {colour.red(), colour.green(), colour.blue()}) {
            char buffer[16];
            const int n = std::snprintf(buffer, sizeof buffer, "%.3g ", v / 255.0);
            content_.append(buffer, static_cast<std::size_t>(n));
        }
        content_ += op;
    }
    void Rect(int x, int y, int w, int h) {
        Int(x);
        Int(y);
        Int(w);
        Int(h);
        content_ += "re\n";
    }
    void Segment(int x1, int y1, int x2, int y2) {
        Int(x1);
        Int(y1);
        content_ += "m ";
        Int(x2);
        Int(y2);
        content_ += "l\n";
    }

    void Place(const Fitted& fitted, double left, double top) {
        for (const Piece& piece : fitted.pieces)
            texts_.push_back({&piece, static_cast<int>(std::lround(left + piece.at.x())),
                              static_cast<int>(std::lround(top + piece.at.y()))});
    }

    // The texts placed since the last call, one text object for each font and size.
    void WriteTexts() {
        std::stable_sort(texts_.begin(), texts_.end(), [](const Placed& a, const Placed& b) {
            return std::tie(a.piece->font, a.piece->size) < std::tie(b.piece->font, b.piece->size);
        });
        for (std::size_t k = 0; k < texts_.size();) {
            const Piece& first = *texts_[k].piece;
            content_ += "BT\n";
            content_ += first.font->resource;
            char buffer[32];
            const int n = std::snprintf(buffer, sizeof buffer, " %g Tf 1 0 0 -1 0 0 Tm\n", first.size);
            content_.append(buffer, static_cast<std::size_t>(n));
            // Each origin from the one before: the line matrix moves with every Td.
            int x = 0, y = 0;
            for (; k < texts_.size() && texts_[k].piece->font == first.font &&
                   texts_[k].piece->size == first.size;
                 ++k) {
                const Placed& placed = texts_[k];
                Int(placed.x - x);
                Int(y - placed.y);
                content_ += "Td ";
                content_ += placed.piece->show;
                content_ += '\n';
                x = placed.x;
                y = placed.y;
            }
            content_ += "ET\n";
        }
        texts_.clear();
    }

    // A glyph run as the operators that show it: each glyph at its advance from the one before,
    // unless the run puts it more than half a dot away (kerning), where the move is written; a
    // glyph raised or lowered (a mark) starts a piece of its own.
    static void Encode(const QGlyphRun& run, PdfFile::Font* font, std::vector<Piece>& pieces) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const double size = run.rawFont().pixelSize();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        std::string glyphText, show;
        bool moved = false;
        double x = 0;  // where the reader puts the next glyph
        QPointF at;
        auto finish = [&] {
            if (!glyphText.empty())
                show += '<' + glyphText + '>';
            if (!show.empty())
                pieces.push_back({font, size, at, moved ? '[' + show + "]TJ" : show + "Tj"});
            glyphText.clear();
            show.clear();
            moved = false;
        };
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QPointF wanted = positions[i];
            if (i == 0 || std::abs(wanted.y() - at.y()) > 0.5) {
                finish();
                at = wanted;
                x = wanted.x();
            } else if (std::abs(wanted.x() - x) > 0.5) {
                if (!glyphText.empty()) {
                    show += '<' + glyphText + '>';
                    glyphText.clear();
                }
                const long shift = std::lround((x - wanted.x()) * 1000 / size);
                show += std::to_string(shift);
                x -= static_cast<double>(shift) * size / 1000;
                moved = true;
            }
            const std::uint16_t cid = font->subset.Use(glyphs[i]);
            for (int shift = 12; shift >= 0; shift -= 4)
                glyphText += kHex[(cid >> shift) & 0xf];
            x += font->subset.Width(cid) * size / 1000;
        }
        finish();
    }

    // The characters a run's glyphs show, for the file's text layer: each character's own glyph
    // from the face's character map, and for a glyph that is none of those (a ligature) the
    // characters whose shaping gives it.
    static void MapCharacters(QTextLayout& layout, const QString& shown, const QGlyphRun& run,
                              PdfFontSubset& subset) {
        const QRawFont raw = run.rawFont();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const int units = shown[i].isHighSurrogate() && i + 1 < shown.size() ? 2 : 1;
            quint32 glyph = 0;
            int count = 1;
            if (raw.glyphIndexesForChars(shown.constData() + i, units, &glyph, &count) && glyph != 0)
                subset.Shows(glyph, shown.mid(i, units));
            i += units - 1;
        }
        QHash<quint32, QString> others;
        for (const quint32 glyph : run.glyphIndexes())
            if (!subset.Shown(glyph))
                others.insert(glyph, QString());
        if (others.isEmpty())
            return;
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (const QGlyphRun& part : layout.glyphRuns(static_cast<int>(i), 1))
                if (part.rawFont() == raw)
                    for (const quint32 glyph : part.glyphIndexes())
                        if (auto found = others.find(glyph); found != others.end())
                            found->append(shown[i]);
        for (auto it = others.cbegin(); it != others.cend(); ++it)
            subset.Shows(it.key(), it.value());
    }

    // The same few texts fill most cells (scores, numbers): each is shaped and encoded once per
    // size and weight, and cut and shaped again once per width only where it is too wide, which
    // names alone ever are. Node maps: the pieces placed on a page stay where they are as more
    // texts are added.
    const Fitted& Fit(const QString& text, double width, double points, bool bold) {
        const int size = qRound(points * 4);
        std::unordered_map<QString, Fitted>& whole = shaped_[{bold, size}];
        auto found = whole.find(text);
        if (found == whole.end())
            found = whole.emplace(text, Shape(text, points, bold, width)).first;
        if (found->second.width <= width) {
            // Measured before for a narrower cell, where it was cut.
            if (!found->second.encoded)
                found->second = Shape(text, points, bold, width);
            return found->second;
        }
        std::unordered_map<QString, Fitted>& cut = cut_[{bold, size, qRound(width * 16)}];
        auto done = cut.find(text);
        if (done == cut.end()) {
            const QString shown =
                QFontMetricsF(Face(points, bold), &device_).elidedText(text, Qt::ElideRight, width);
            done =
                cut.emplace(text, Shape(shown, points, bold, std::numeric_limits<double>::infinity())).first;
        }
        return done->second;
    }

    // Its glyphs join the fonts only when it fits `room`: a long name's whole run is measured to
    // be cut, never drawn.
    Fitted Shape(const QString& shown, double points, bool bold, double room) {
        QTextLayout layout(shown, Face(points, bold), &device_);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        Fitted fitted;
        fitted.width = line.naturalTextWidth();
        fitted.ascent = line.ascent();
        fitted.height = line.height();
        fitted.encoded = fitted.width <= room;
        if (!fitted.encoded)
            return fitted;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            PdfFile::Font* pdfFont = file_.FontOf(run.rawFont());
            if (pdfFont == nullptr) {
                failed_ = true;
                continue;
            }
            MapCharacters(layout, shown, run, pdfFont->subset);
            Encode(run, pdfFont, fitted.pieces);
        }
        return fitted;
    }

    PdfFile& file_;
    QPaintDevice& device_;
    QRect page_, full_;
    std::string content_;
    std::vector<int> edges_;
    std::vector<Fill> fills_;
    std::vector<Placed> texts_;
    std::map<std::pair<bool, int>, std::unordered_map<QString, Fitted>> shaped_;
    std::map<std::tuple<bool, int, int>, std::unordered_map<QString, Fitted>> cut_;
    bool failed_ = false;
};

QString TitleOf(const League& league) {
    const QString clan = FromCp1251(league.clan);
    const QString period = FromCp1251(league.period);
    return clan.isEmpty() || period.isEmpty() ? clan + period : clan + QStringLiteral(" — ") + period;
}

// The page, its 720 dots an inch and the file's title, for writing or for measuring alone.
void SetUp(QPdfWriter& writer, const League& league) {
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kPdfMargin, kPdfMargin, kPdfMargin, kPdfMargin),
                                     QPageLayout::Point));
    writer.setTitle(TitleOf(league));
    writer.setCreator(QStringLiteral("Velmora"));
}

template <typename Pages>
void DrawStandings(Pages& pages, const PdfBlock& block, const League& league,
                   const std::vector<Standing>& standings, const PdfWords& words) {
    std::vector<QStringList> texts = {words.headings};
    for (std::size_t k = block.firstRow; k < block.endRow; ++k)
        texts.push_back(PdfStandingsRow(league, standings[k]));
    std::vector<Qt::Alignment> aligns(block.widths.size(), Qt::AlignHCenter);
    aligns[1] = aligns[2] = Qt::AlignLeft;
    pages.Table(block, block.top, texts, {}, aligns);
}

template <typename Pages>
void DrawCrosstable(Pages& pages, const PdfBlock& block, const League& league, const Crosstable& cross,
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

// Every page of the layout: the heading or the running line, the blocks, the foot.
template <typename Pages>
void DrawPages(Pages& pages, const PdfLayout& layout, const League& league, const LeagueFigures& figures,
               const PdfWords& words) {
    const QString clan = FromCp1251(league.clan);
    const QString period = FromCp1251(league.period);
    const QString date = DateOf(figures);
    const double standingsRow = layout.pages.front().blocks.front().rowHeight;
    const QString count = QString::number(layout.pages.size());
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
        const PdfPage& page = layout.pages[p];
        pages.StartPage(page.landscape, p == 0);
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
            pages.Line(TitleOf(league), 0, layout.runningHeight, kPdfRunningPoints, false, kMuted);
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
        pages.EndPage();
    }
}

// The pages through Qt's PDF engine: for faces that are not TrueType, which the own writer
// cannot embed.
std::string WriteWithQt(const League& league, const LeagueFigures& figures, const PdfWords& words) {
    QByteArray bytes;
    // Room for the whole file at once: the writer adds it in many small pieces.
    bytes.reserve(qsizetype{64} * 1024 + 16 * static_cast<qsizetype>(figures.crosstable.cells.size()));
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        SetUp(writer, league);
        const PdfLayout layout = LayOutPdf(league, figures, &writer, words);
        QPainter painter(&writer);
        PdfPainter pages(writer, painter);
        DrawPages(pages, layout, league, figures, words);
        painter.end();
    }
    return bytes.toStdString();
}

}  // namespace

std::string WritePdf(const League& league, Language language) {
    return WritePdf(league, ComputeLeagueFigures(league, {}, kPdfFigures), language);
}

std::string WritePdf(const League& league, const LeagueFigures& figures, Language language) {
    const PdfWords words = PdfWordsOf(language, league);
    // The writer measures the texts as Qt's engine would lay them out, and writes nothing.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter metrics(&sink);
    SetUp(metrics, league);
    const PdfLayout layout = LayOutPdf(league, figures, &metrics, words);
    PdfFile file;
    PdfCanvas pages(file, metrics);
    DrawPages(pages, layout, league, figures, words);
    if (pages.Failed())
        return WriteWithQt(league, figures, words);
    return file.Finish(TitleOf(league), QStringLiteral("Velmora"));
}

}  // namespace velmora
