#include "app/pdf_export.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "app/cp1251.h"
#include "league/crosstable.h"
#include "league/standings.h"

namespace velmora {

namespace {

constexpr int kResolution = 300;  // dots per inch: coordinates below are in these dots
constexpr double kMarginMm = 15;

QFont Face(double points, bool bold = false) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// One column of a drawn table: its heading, its width and how its text sits.
struct Column {
    QString heading;
    double width = 0;
    Qt::Alignment align = Qt::AlignCenter;
};

// Draws rows of cells down the pages, a new page (with the heading row again) when one is full.
class PdfPages {
public:
    PdfPages(QPdfWriter& writer, QPainter& painter)
        : writer_(writer), painter_(painter), plain_(Face(8.5)), bold_(Face(8.5, true)),
          plainMetrics_(plain_, &writer), boldMetrics_(bold_, &writer) {
        StartPage();
    }

    double Width() const { return page_.width(); }
    double Height() const { return page_.height(); }
    double y() const { return y_; }
    QPainter& painter() { return painter_; }

    void NewPage(QPageLayout::Orientation orientation) {
        writer_.setPageOrientation(orientation);
        writer_.newPage();
        StartPage();
    }

    // Title lines at the top of the current page.
    void Title(const QString& text, double points, bool bold) {
        const QFont font = Face(points, bold);
        painter_.setFont(font);
        const QFontMetricsF metrics(font, &writer_);
        const QRectF box(0, y_, Width(), metrics.height() * 1.3);
        painter_.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          metrics.elidedText(text, Qt::ElideRight, Width()));
        y_ += box.height();
    }

    void Gap(double dots) { y_ += dots; }
    bool Fits(double height) const { return y_ + height <= Height(); }

    // One row of cells; `heading` draws them bold on a grey band. Backgrounds first, then the
    // row's cell borders in one call, then the texts in one pen and font, each text shaped once
    // (Fit): a table of ten thousand cells drawn cell by cell spends most of its time changing
    // the painter's state and laying out the same few texts again.
    void Row(const std::vector<Column>& columns, const QStringList& texts, double height, bool heading,
             const std::vector<QColor>& backgrounds = {}) {
        double width = 0;
        for (const Column& column : columns)
            width += column.width;
        if (heading) {
            painter_.fillRect(QRectF(0, y_, width, height), QColor(0xdd, 0xe3, 0xec));
        } else {
            double x = 0;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (i < backgrounds.size() && backgrounds[i].isValid())
                    painter_.fillRect(QRectF(x, y_, columns[i].width, height), backgrounds[i]);
                x += columns[i].width;
            }
        }
        cells_.clear();
        double x = 0;
        for (const Column& column : columns) {
            cells_.append(QRectF(x, y_, column.width, height));
            x += column.width;
        }
        painter_.setPen(gridPen_);
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRects(cells_);

        painter_.setPen(Qt::black);
        painter_.setFont(heading ? bold_ : plain_);
        const QFontMetricsF& metrics = heading ? boldMetrics_ : plainMetrics_;
        const double pad = metrics.averageCharWidth() * 0.5;
        const double baseline = y_ + (height - metrics.height()) / 2 + metrics.ascent();
        x = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const double inner = columns[i].width - 2 * pad;
            const QString text =
                i < static_cast<std::size_t>(texts.size()) ? texts[static_cast<qsizetype>(i)] : QString();
            if (!text.isEmpty()) {
                const Fitted& fitted = Fit(text, inner, heading);
                double left = x + pad;
                if (columns[i].align & Qt::AlignHCenter)
                    left += (inner - fitted.width) / 2;
                for (const QGlyphRun& run : fitted.glyphs)
                    painter_.drawGlyphRun(QPointF(left, baseline - fitted.ascent), run);
            }
            x += columns[i].width;
        }
        y_ += height;
    }

    double RowHeight() const { return plainMetrics_.height() * 1.5; }
    double TextWidth(const QString& text, bool bold = false) const {
        return (bold ? boldMetrics_ : plainMetrics_).horizontalAdvance(text);
    }

private:
    // The painter keeps the first page's geometry across pages; each page sets its own.
    void StartPage() {
        page_ = writer_.pageLayout().paintRectPixels(kResolution);
        page_.moveTo(0, 0);
        painter_.setViewport(page_);
        painter_.setWindow(page_);
        y_ = 0;
    }

    // A cell's text cut to its width, and the width it takes.
    struct Fitted {
        QString text;
        double width = 0;
        // Shaped once: the glyphs and where they sit from the text's top left.
        QList<QGlyphRun> glyphs;
        double ascent = 0;
    };
    // The same few texts fill most cells (scores, numbers): each is measured and cut once per
    // width and weight.
    const Fitted& Fit(const QString& text, double width, bool bold) {
        QHash<QString, Fitted>& cache = fitted_[{bold, qRound(width * 16)}];
        auto found = cache.constFind(text);
        if (found != cache.constEnd())
            return *found;
        const QFontMetricsF& metrics = bold ? boldMetrics_ : plainMetrics_;
        Fitted fitted;
        fitted.text = metrics.elidedText(text, Qt::ElideRight, width);
        fitted.width = metrics.horizontalAdvance(fitted.text);
        QTextLayout layout(fitted.text, bold ? bold_ : plain_, &writer_);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        fitted.ascent = line.ascent();
        fitted.glyphs = layout.glyphRuns();
        return *cache.insert(text, fitted);
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    QFont plain_, bold_;
    QFontMetricsF plainMetrics_, boldMetrics_;
    QPen gridPen_{QColor(0x99, 0x99, 0x99), 1};
    QList<QRectF> cells_;
    std::map<std::pair<bool, int>, QHash<QString, Fitted>> fitted_;
    QRect page_;
    double y_ = 0;
};

QString Decimal(long long value) {
    return QString::number(value);
}

// The words of the printed league in each language; names, scores and race names are the same.
struct PrintWords {
    const char16_t* number;
    const char16_t* player;
    const char16_t* race;
    const char16_t* games;
    const char16_t* won;
    const char16_t* drawn;
    const char16_t* lost;
    const char16_t* points;
    const char16_t* maps;
    const char16_t* standings;
    const char16_t* crosstable;
    const char16_t* crosstableColumns;  // %1 and %2: the first and last column of a block
};

constexpr PrintWords kRussianWords{u"№",
                                   u"Игрок",
                                   u"Раса",
                                   u"Игры",
                                   u"В",
                                   u"Н",
                                   u"П",
                                   u"Очки",
                                   u"Карты",
                                   u"Турнирная таблица",
                                   u"Перекрёстная таблица",
                                   u"Перекрёстная таблица, столбцы %1–%2"};
constexpr PrintWords kEnglishWords{u"#",    u"Player",    u"Race",       u"Games",
                                   u"W",    u"D",         u"L",          u"Points",
                                   u"Maps", u"Standings", u"Crosstable", u"Crosstable, columns %1–%2"};

QString Word(const char16_t* word) {
    return QString::fromUtf16(word);
}

void DrawStandings(PdfPages& pages, const League& league, const std::vector<Standing>& standings,
                   const PrintWords& words) {
    const double pad = pages.TextWidth(QStringLiteral("0000"));
    std::vector<Column> columns = {
        {Word(words.number), pages.TextWidth(QStringLiteral("000"), true) + pad},
        {Word(words.player), 0, Qt::AlignLeft},
        {Word(words.race),
         std::max(pages.TextWidth(QStringLiteral("Protoss"), true), pages.TextWidth(Word(words.race), true)) +
             pad,
         Qt::AlignLeft},
        {Word(words.games), pages.TextWidth(Word(words.games), true) + pad},
        {Word(words.won), pages.TextWidth(QStringLiteral("000")) + pad},
        {Word(words.drawn), pages.TextWidth(QStringLiteral("000")) + pad},
        {Word(words.lost), pages.TextWidth(QStringLiteral("000")) + pad},
        {Word(words.points), pages.TextWidth(Word(words.points), true) + pad},
        {Word(words.maps), pages.TextWidth(QStringLiteral("000-000")) + pad},
    };
    double others = 0;
    for (const Column& column : columns)
        others += column.width;
    double nameWidth = pages.TextWidth(Word(words.player), true);
    std::vector<QString> names;
    for (const Standing& s : standings) {
        names.push_back(FromCp1251(EntryName(league.roster[s.player])));
        nameWidth = std::max(nameWidth, pages.TextWidth(names.back()));
    }
    columns[1].width = std::min(nameWidth + pad, pages.Width() - others);

    QStringList heading;
    for (const Column& column : columns)
        heading << column.heading;
    const double height = pages.RowHeight();
    pages.Row(columns, heading, height, true);
    for (std::size_t k = 0; k < standings.size(); ++k) {
        if (!pages.Fits(height)) {
            pages.NewPage(QPageLayout::Portrait);
            pages.Row(columns, heading, height, true);
        }
        const Standing& s = standings[k];
        pages.Row(
            columns,
            {Decimal(s.rank), names[k],
             s.race >= 0 && s.race < 4 ? QString::fromLatin1(kRaceNames[static_cast<std::size_t>(s.race)])
                                       : QString(),
             Decimal(s.games), Decimal(s.wins), Decimal(s.draws), Decimal(s.losses), Decimal(s.points),
             Decimal(s.maps_won) + QLatin1Char('-') + Decimal(s.maps_lost)},
            height, false);
    }
}

// The grid in blocks of rows and columns that fit a page; landscape when a portrait page cannot
// hold every column.
void DrawCrosstable(PdfPages& pages, QPdfWriter& writer, const League& league, const Crosstable& cross,
                    const PrintWords& words) {
    if (cross.size == 0)
        return;
    const double pad = pages.TextWidth(QStringLiteral("00"));
    const double cellWidth =
        std::max(pages.TextWidth(QStringLiteral("0:0")), pages.TextWidth(QStringLiteral("000"), true)) + pad;
    std::vector<QString> names;
    double nameWidth = 0;
    for (std::size_t i = 0; i < cross.size; ++i) {
        names.push_back(QString::number(i + 1) + QStringLiteral(". ") +
                        FromCp1251(EntryName(league.roster[i])));
        nameWidth = std::max(nameWidth, pages.TextWidth(names.back(), true));
    }
    QPageLayout layout = writer.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    const double portraitWidth = layout.paintRectPixels(kResolution).width();
    layout.setOrientation(QPageLayout::Landscape);
    const double landscapeWidth = layout.paintRectPixels(kResolution).width();
    nameWidth = std::min(nameWidth + pad, portraitWidth / 3);
    const bool landscape = nameWidth + cellWidth * static_cast<double>(cross.size) > portraitWidth;
    const QPageLayout::Orientation orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    const double width = landscape ? landscapeWidth : portraitWidth;
    const std::size_t perPage =
        std::max<std::size_t>(1, static_cast<std::size_t>((width - nameWidth) / cellWidth));

    const double height = pages.RowHeight();
    for (std::size_t first = 0; first < cross.size; first += perPage) {
        const std::size_t last = std::min(cross.size, first + perPage);
        std::vector<Column> columns = {{Word(words.player), nameWidth, Qt::AlignLeft}};
        QStringList heading = {Word(words.player)};
        for (std::size_t j = first; j < last; ++j) {
            columns.push_back({QString::number(j + 1), cellWidth});
            heading << QString::number(j + 1);
        }
        pages.NewPage(orientation);
        const QString title = cross.size <= perPage ? Word(words.crosstable)
                                                    : Word(words.crosstableColumns).arg(first + 1).arg(last);
        pages.Title(title, 12, true);
        pages.Row(columns, heading, height, true);
        for (std::size_t i = 0; i < cross.size; ++i) {
            if (!pages.Fits(height)) {
                pages.NewPage(orientation);
                pages.Title(title, 12, true);
                pages.Row(columns, heading, height, true);
            }
            QStringList texts = {names[i]};
            std::vector<QColor> backgrounds = {QColor()};
            for (std::size_t j = first; j < last; ++j) {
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
                texts << text;
                backgrounds.push_back(background);
            }
            pages.Row(columns, texts, height, false, backgrounds);
        }
    }
}

}  // namespace

std::string WritePdf(const League& league, Language language) {
    return WritePdf(league, ComputeLeagueFigures(league, {}, kPdfFigures), language);
}

std::string WritePdf(const League& league, const LeagueFigures& figures, Language language) {
    const PrintWords& words = language == Language::English ? kEnglishWords : kRussianWords;
    const Crosstable& cross = figures.crosstable;
    const QString clan = FromCp1251(league.clan);
    const QString period = FromCp1251(league.period);

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(clan.isEmpty() ? period : clan + QStringLiteral(" — ") + period);
        writer.setCreator(QStringLiteral("Velmora"));
        QPainter painter(&writer);
        PdfPages pages(writer, painter);
        pages.Title(clan, 18, true);
        pages.Title(period, 11, false);
        pages.Gap(pages.RowHeight() * 0.5);
        pages.Title(Word(words.standings), 12, true);
        DrawStandings(pages, league, figures.standings, words);
        DrawCrosstable(pages, writer, league, cross, words);
        painter.end();
    }
    return bytes.toStdString();
}

}  // namespace velmora
