/*
 * Paints race pictures, crosstable cells, headers and the chart of maps by race through the
 * QPainter a caller hands over, and ranks and words the forecast's rows. A race picture passes
 * through one chain: the decoded icon is fetched, fitted to the device's pixel ratio, kept under
 * race and ratio, then placed on a whole device pixel. The icons and their fitted copies stay for
 * the life of the process and are the only state calls share; no lock guards the map of copies, so
 * painting has to stay on one thread. Header labels are shortened cheaply before Qt measures and
 * elides them.
 */
#include "app/page_painting.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>

#include "app/cp1251.h"
#include "app/race_pictures.h"
#include "league/chance_text.h"
#include "league/league.h"

namespace velmora::painting {

// A race outside 0 to 3 gives a null pixmap, which RacePicture passes on and DrawRacePicture takes
// as nothing to draw.
QPixmap CachedRaceIcon(int race) {
    // Kept to the end of the process: a pixmap must not outlive the application object's end.
    static const auto* icons = new std::array<QPixmap, 4>{RaceIcon(0), RaceIcon(1), RaceIcon(2), RaceIcon(3)};
    return race >= 0 && race < 4 ? (*icons)[static_cast<std::size_t>(race)] : QPixmap();
}

// The picture at a device pixel ratio: at 2x the 31 x 29 original is shown pixel for pixel, at
// other ratios it is scaled once to the pixels the screen has, so that no blur is added on top.
QPixmap RacePicture(int race, qreal dpr) {
    // Allocated and never freed, like the icons above, so that no pixmap is destroyed after the
    // application object.
    static auto& cache = *new std::map<std::pair<int, int>, QPixmap>;
    const QPixmap source = CachedRaceIcon(race);
    if (source.isNull())
        return {};
    // The ratio is keyed in hundredths, 1.5 as 150, so that tiny floating-point differences do not
    // add another copy.
    const auto key = std::make_pair(race, qRound(dpr * 100));
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    const QSize device(qRound(kIconSize.width() * dpr), qRound(kIconSize.height() * dpr));
    // At 2x the target is 32 x 30, within two pixels of the 31 x 29 original, which is used
    // untouched; at 1x it is 16 x 15 and the picture is scaled.
    QPixmap picture =
        std::abs(device.width() - source.width()) <= 2 && std::abs(device.height() - source.height()) <= 2
            ? source
            : source.scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Pixmaps are copied on write, so setting the ratio here leaves the shared original from
    // CachedRaceIcon as it was.
    picture.setDevicePixelRatio(dpr);
    cache.emplace(key, picture);
    return picture;
}

void DrawRacePicture(QPainter* painter, const QRect& box, int race) {
    const qreal dpr = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = RacePicture(race, dpr);
    if (picture.isNull())
        return;
    const QSizeF size = picture.deviceIndependentSize();
    // Rounds in device pixels and converts back. At 2x the picture is 15.5 wide, so in a 16 wide
    // box at x = 10 it would start at 10.25, device pixel 20.5; it is moved to 21, which is 10.5.
    // A translation set on the painter is not taken into account.
    const qreal x = std::round((box.x() + (box.width() - size.width()) / 2) * dpr) / dpr;
    const qreal y = std::round((box.y() + (box.height() - size.height()) / 2) * dpr) / dpr;
    painter->drawPixmap(QPointF(x, y), picture);
}

namespace {

// Linear in each channel, with t from 0 to 1; alpha is not carried over, so the result is opaque.
QColor Blend(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t);
}

// Indexes the names unchecked: race must be 0 to 3, as in the chart's loop.
QString RaceName(int race) {
    return FromCp1251(kRaceNames[static_cast<std::size_t>(race)]);
}

}  // namespace

QColor ShareColour(double share, const QColor& neutral, const QColor& won, const QColor& lost) {
    // A share of 0.6 lies 0.1 from the half and gets 60 % of the full colour; at two thirds the
    // product reaches 1 and is capped there. Exactly one half gives t = 0, the neutral colour.
    const double t = std::min(1.0, std::abs(share - 0.5) * 6);
    return Blend(neutral, share < 0.5 ? lost : won, t);
}

QFont CrossCueFont(QFont font) {
    font.setBold(true);
    // Qt reports a pixel size of -1 for a font set in points, so only the unit the font was given
    // in is changed. In pixels 12 becomes 10, and 8 stays at the floor of 8.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(8, font.pixelSize() * 9 / 10));
    else
        font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.9));
    return font;
}

void PaintCrossCellText(QPainter* painter, const QRect& rect, const QFont& font, const QColor& pen,
                        const QString& score, const QString& cue) {
    painter->save();
    painter->setPen(pen);
    const QFont cueFont = CrossCueFont(font);
    const QFontMetrics cueMetrics(cueFont, painter->device());
    const QRect inner = rect.adjusted(kCrossCellPad, 0, -kCrossCellPad, 0);
    const int cueWidth = cue.isEmpty() ? 0 : cueMetrics.horizontalAdvance(cue);
    painter->setFont(font);
    // With a letter present the score is centred in the room left of it, so the two do not share
    // space. A cell 40 wide has 36 inside the padding; a letter 8 wide leaves 26 for the score.
    painter->drawText(inner.adjusted(0, 0, cue.isEmpty() ? 0 : -cueWidth - kCrossCellPad, 0), Qt::AlignCenter,
                      score);
    if (!cue.isEmpty()) {
        painter->setFont(cueFont);
        painter->drawText(inner, Qt::AlignRight | Qt::AlignVCenter, cue);
    }
    painter->restore();
}

QString FittingText(const QString& text, int width, const QFontMetrics& metrics) {
    // For a width of 100 and an average character of 7 this is 4 * (14 + 1) = 60 characters. A
    // negative width counts as zero, and the result is at least 4, so the index room - 1 below is
    // valid.
    const qsizetype room =
        4 * (static_cast<qsizetype>(std::max(width, 0)) / std::max(1, metrics.averageCharWidth()) + 1);
    // Cutting right after a high surrogate would leave half a character, so the cut then moves one
    // unit back.
    return text.size() > room ? text.first(text[room - 1].isHighSurrogate() ? room - 1 : room) : text;
}

void PaintRaceLabel(QPainter* painter, const QRect& inner, int race, const QString& text, bool centreAlone) {
    const bool hasPicture = race >= 0;
    QRect textBox = inner;
    if (hasPicture) {
        DrawRacePicture(painter, QRect(inner.left(), inner.top(), kIconSize.width(), inner.height()), race);
        textBox.setLeft(inner.left() + kIconSize.width() + kPad);
    }
    const Qt::Alignment align =
        centreAlone && !hasPicture ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    // Uses the font already set on the painter, so the caller has to set it before the call.
    const QFontMetrics metrics(painter->font(), painter->device());
    painter->drawText(
        textBox, align,
        metrics.elidedText(FittingText(text, textBox.width(), metrics), Qt::ElideRight, textBox.width()));
}

void PaintUprightRaceLabel(QPainter* painter, const QRect& inner, int race, const QString& text) {
    // QRect::bottom() is the last row inside the box, hence the + 1: in a box of rows 0 to 99 the
    // picture takes rows 85 to 99.
    const QRect pictureBox(inner.left(), inner.bottom() - kIconSize.height() + 1, inner.width(),
                           kIconSize.height());
    DrawRacePicture(painter, pictureBox, race);
    const int length = inner.height() - kIconSize.height() - kPad;
    const QFontMetrics metrics(painter->font(), painter->device());
    painter->save();
    // The origin moves to just above the picture and the turn makes x run up the page and y run to
    // the right. The text's rectangle is therefore `length` long upwards and as wide as the
    // header, and left alignment starts the text next to the picture.
    painter->translate(inner.left(), pictureBox.top() - kPad);
    painter->rotate(-90);
    painter->drawText(QRect(0, 0, length, inner.width()), Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(FittingText(text, length, metrics), Qt::ElideRight, length));
    painter->restore();
}

void PaintRaceChart(QPainter* painterPointer, const QRect& rect, const QFont& font, const QColor& text,
                    const std::optional<RaceMapCounts>& counts, const QString& note) {
    QPainter& painter = *painterPointer;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics metrics(font, painter.device());
    const int line = metrics.height();
    QRect area = rect.adjusted(kPad * 2, kPad, -kPad * 2, -kPad);

    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(text);
    painter.drawText(
        QRect(area.left(), area.top(), area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
        QCoreApplication::translate("velmora::RaceMapsChart", "Карты, выигранные и проигранные расами"));
    painter.setFont(font);
    area.setTop(area.top() + line + kPad);

    // The title is already drawn, so the note takes the space below it. Each early return must
    // restore the painter, or the caller would go on with this font and pen.
    if (!counts) {
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, note);
        painter.restore();
        return;
    }

    // The legend: a plain bar for maps won, a hatched one for maps lost.
    auto legendEntry = [&](int x, const QColor& colour, bool hatched, const QString& label) {
        const QRect box(x, area.top() + (line - line * 2 / 3) / 2, line, line * 2 / 3);
        painter.fillRect(box, colour);
        // The pattern brush paints only its lines, so the plain fill stays visible between them.
        if (hatched)
            painter.fillRect(box, QBrush(colour.darker(170), Qt::BDiagPattern));
        painter.setPen(text);
        // A one-pixel outline covers a row and a column beyond its rectangle; taking one off keeps
        // it inside the box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawText(
            QRect(box.right() + kPad * 2, area.top(), metrics.horizontalAdvance(label) + 1, line),
            Qt::AlignLeft | Qt::AlignVCenter, label);
        // Returns where the next entry may start, one line height after this label.
        return box.right() + kPad * 2 + metrics.horizontalAdvance(label) + line;
    };
    const QColor wonColour = kWonColour.darker(125);
    const QColor lostColour = kLostColour.darker(120);
    int x = legendEntry(area.left(), wonColour, false,
                        QCoreApplication::translate("velmora::RaceMapsChart", "выиграно"));
    legendEntry(x, lostColour, true, QCoreApplication::translate("velmora::RaceMapsChart", "проиграно"));
    area.setTop(area.top() + line + kPad * 2);

    // Beneath the bars each race's picture and name; above each bar its figure.
    const int footer = std::max(line, kIconSize.height()) + kPad * 2;
    // The line kept free at the top holds the figure over the tallest bar.
    const QRect plot(area.left(), area.top() + line, area.width(), area.height() - line - footer);
    if (plot.height() <= 0) {
        painter.restore();
        return;
    }
    // Starting at 1 keeps the division below defined when no maps were played.
    int highest = 1;
    for (const auto& pair : *counts)
        highest = std::max({highest, pair[0], pair[1]});
    const int group = plot.width() / 4;
    // A third of the group lets two bars fit with space around them: a plot 400 wide has groups of
    // 100 and bars of 33, or less where three line heights are smaller.
    const int bar = std::max(4, std::min(group / 3, line * 3));
    painter.setPen(text);
    painter.drawLine(plot.left(), plot.bottom(), plot.right(), plot.bottom());
    for (int race = 0; race < 4; ++race) {
        const int centre = plot.left() + group * race + group / 2;
        for (int side = 0; side < 2; ++side) {
            const int value = (*counts)[static_cast<std::size_t>(race)][static_cast<std::size_t>(side)];
            // The highest value reaches exactly the plot's top row. With a plot 101 high, 3 of 6
            // gives 50 and 6 gives 100. A small value may round to 0: it gets no bar, but its
            // figure is still printed just above the axis.
            const int height =
                static_cast<int>(std::lround(static_cast<double>(value) / highest * (plot.height() - 1)));
            const int left = side == 0 ? centre - bar - 1 : centre + 1;
            const QRect column(left, plot.bottom() - height, bar, height);
            const QColor colour = side == 0 ? wonColour : lostColour;
            if (height > 0) {
                painter.fillRect(column, colour);
                if (side == 1)
                    painter.fillRect(column, QBrush(colour.darker(170), Qt::BDiagPattern));
                painter.setPen(colour.darker(200));
                painter.drawRect(column.adjusted(0, 0, -1, -1));
            }
            painter.setPen(text);
            const QString figure = QString::number(value);
            // A figure wider than its bar gets a wider box, still centred on the bar, so that it
            // is not clipped.
            const int width = std::max(bar, metrics.horizontalAdvance(figure));
            painter.drawText(QRect(left + bar / 2 - width / 2, column.top() - line, width, line),
                             Qt::AlignHCenter | Qt::AlignBottom, figure);
        }
        const QString name = RaceName(race);
        const int nameWidth = metrics.horizontalAdvance(name);
        const int labelWidth = kIconSize.width() + kPad + nameWidth;
        const int labelLeft = centre - labelWidth / 2;
        const QRect labelBox(labelLeft, plot.bottom() + kPad, labelWidth, footer - kPad);
        DrawRacePicture(&painter, QRect(labelLeft, labelBox.top(), kIconSize.width(), labelBox.height()),
                        race);
        painter.drawText(
            QRect(labelLeft + kIconSize.width() + kPad, labelBox.top(), nameWidth + 1, labelBox.height()),
            Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    painter.restore();
}

void SortForecastRows(std::vector<ForecastRow>& rows) {
    // Chances are compared unrounded, so rows that print the same percentage may still differ
    // here. Rows equal in all four keys keep their incoming order. The chance must not be NaN,
    // which would break the ordering std::stable_sort relies on.
    std::stable_sort(rows.begin(), rows.end(), [](const ForecastRow& a, const ForecastRow& b) {
        if (a.p_first != b.p_first)
            return a.p_first > b.p_first;
        const bool aClinched = a.proofs.clinched_first == Proof::Yes;
        const bool bClinched = b.proofs.clinched_first == Proof::Yes;
        if (aClinched != bClinched)
            return aClinched;
        if (a.points != b.points)
            return a.points > b.points;
        return a.max_points > b.max_points;
    });
}

namespace {

// The language's decimal sign, as the chance texts take it.
char DecimalSign() {
    const QString sign = QLocale().decimalPoint();
    // The chance texts take a single char, so any sign other than a comma becomes a point.
    return sign == QLatin1String(",") ? ',' : '.';
}

}  // namespace

QString FirstPlaceChance(const ForecastRow& row) {
    return QString::fromStdString(FirstPlaceText(row, DecimalSign()));
}

QString TopThreeChance(const ForecastRow& row) {
    return QString::fromStdString(TopThreeText(row, DecimalSign()));
}

QString ForecastStatement(const ForecastRow& row) {
    // Words only where the exact decisions prove them.
    if (row.proofs.clinched_first == Proof::Yes)
        return QCoreApplication::translate("velmora::ForecastPage", "1-е место обеспечено");
    if (row.proofs.can_finish_first == Proof::No)
        return QCoreApplication::translate("velmora::ForecastPage", "1-е место недостижимо");
    // Must follow the two settled answers: a row that cannot finish first is reported as such even
    // if its clinching is undetermined. A row that can finish first but has not clinched it falls
    // through to the empty text.
    if (row.proofs.can_finish_first == Proof::Undetermined ||
        row.proofs.clinched_first == Proof::Undetermined)
        return QCoreApplication::translate("velmora::ForecastPage", "не определено");
    return {};
}

}  // namespace velmora::painting
