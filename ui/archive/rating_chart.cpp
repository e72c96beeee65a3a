/*
 * Paints two graphs, one above the other, that share their horizontal scale: the position of a
 * rating period in the curve. Show stores both lists and asks for a repaint; paintEvent then works
 * out the layout and scales afresh from the widget's size, the font and the data. Places refer to
 * the curve by index, so the two lists have to be given together.
 */
#include "ui/archive/rating_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace velmora {

RatingChart::RatingChart(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void RatingChart::Show(std::vector<RatingPoint> curve, std::vector<Place> places) {
    curve_ = std::move(curve);
    places_ = std::move(places);
    update();
}

QSize RatingChart::sizeHint() const {
    return {480, 12 * fontMetrics().height()};
}

QSize RatingChart::minimumSizeHint() const {
    return {200, 8 * fontMetrics().height()};
}

void RatingChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.base());
    if (curve_.empty())
        return;
    const int line = fontMetrics().height();
    const int left = fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8;
    const int right = 8;
    const int gap = line;
    // Two thirds for the ratings, the rest for the places.
    const int plotHeight = height() - 2 * line - gap;
    // At height 300 with a 15 pixel line, 255 pixels are left: 170 for the ratings and 85 for the
    // places. The lower bound of 1 keeps both areas from turning empty or negative in a very small
    // widget.
    const QRect ratings(left, line / 2, std::max(1, width() - left - right), std::max(1, plotHeight * 2 / 3));
    const QRect placesArea(left, ratings.bottom() + gap, ratings.width(),
                           std::max(1, plotHeight - ratings.height()));

    double low = curve_.front().rating.rating, high = low;
    for (const RatingPoint& p : curve_) {
        low = std::min(low, p.rating.rating - 2 * p.rating.rd);
        high = std::max(high, p.rating.rating + 2 * p.rating.rd);
    }
    // Equal ratings without deviation leave no range, and y would divide by zero.
    if (!(high > low))
        high = low + 1;
    const std::size_t n = curve_.size();
    // A single point sits in the middle, as n - 1 would be zero.
    auto x = [&](std::size_t i) {
        return n == 1 ? ratings.center().x() : ratings.left() + ratings.width() * double(i) / double(n - 1);
    };
    // Turned over, since pixels count downwards: on a scale from 1400 to 1600, 1600 lies at the
    // top edge and 1500 halfway.
    auto y = [&](double r) { return ratings.top() + ratings.height() * (high - r) / (high - low); };

    QColor band = colours.highlight().color();
    band.setAlpha(60);
    QPainterPath area;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF top(x(i), y(curve_[i].rating.rating + 2 * curve_[i].rating.rd));
        i == 0 ? area.moveTo(top) : area.lineTo(top);
    }
    // Back along the lower edge from right to left, which makes the band one outline. Testing
    // before the decrement stops the unsigned index at 0.
    for (std::size_t i = n; i-- > 0;)
        area.lineTo(x(i), y(curve_[i].rating.rating - 2 * curve_[i].rating.rd));
    area.closeSubpath();
    painter.fillPath(area, band);

    painter.setPen(QPen(colours.text().color(), 2));
    QPolygonF ratingLine;
    for (std::size_t i = 0; i < n; ++i)
        ratingLine << QPointF(x(i), y(curve_[i].rating.rating));
    painter.drawPolyline(ratingLine);
    painter.setBrush(colours.highlight());
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < n; ++i)
        if (curve_[i].played)
            painter.drawEllipse(QPointF(x(i), y(curve_[i].rating.rating)), 3, 3);

    painter.setPen(colours.color(QPalette::Disabled, QPalette::Text));
    painter.drawLine(ratings.topLeft(), ratings.bottomLeft());
    painter.drawLine(placesArea.topLeft(), placesArea.bottomLeft());
    const QRect labels(0, 0, left - 4, line);
    painter.drawText(labels.translated(0, ratings.top()), Qt::AlignRight | Qt::AlignTop,
                     QString::number(std::lround(high)));
    painter.drawText(labels.translated(0, ratings.bottom() - line), Qt::AlignRight | Qt::AlignBottom,
                     QString::number(std::lround(low)));

    if (places_.empty())
        return;
    int worst = 1;
    for (const Place& p : places_)
        worst = std::max(worst, p.place);
    // With a worst place of 5, place 2 lies a quarter of the way down. If he was first throughout,
    // there is no range to divide by and the line runs through the middle.
    auto placeY = [&](int place) {
        return worst == 1 ? placesArea.center().y()
                          : placesArea.top() + placesArea.height() * double(place - 1) / double(worst - 1);
    };
    painter.drawText(labels.translated(0, placesArea.top()), Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("1"));
    painter.drawText(labels.translated(0, placesArea.bottom() - line), Qt::AlignRight | Qt::AlignBottom,
                     QString::number(worst));
    // An index past the curve is clamped to its last point; n is at least 1 here, so n - 1 cannot
    // wrap.
    QPolygonF placeLine;
    for (const Place& p : places_)
        placeLine << QPointF(x(std::min(p.point, n - 1)), placeY(p.place));
    painter.setPen(QPen(colours.text().color(), 1.5));
    painter.drawPolyline(placeLine);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.highlight());
    for (const QPointF& at : placeLine)
        painter.drawEllipse(at, 3, 3);
}

}  // namespace velmora
