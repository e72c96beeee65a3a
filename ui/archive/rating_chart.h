// A player's ratings over the seasons: the rating after each rating period as a line in its band
// of two deviations either side, a dot where he played, and beneath it his place in each season
// he played (first at the top).
#pragma once

#include <QWidget>
#include <vector>

#include "league/archive.h"

namespace velmora {

class RatingChart : public QWidget {
    Q_OBJECT
public:
    explicit RatingChart(QWidget* parent = nullptr);

    struct Place {
        std::size_t point = 0;  // the rating period's index in the curve
        int place = 0;
    };
    // `curve` one point a rating period from the player's first; `places` the seasons he played.
    void Show(std::vector<RatingPoint> curve, std::vector<Place> places);
    const std::vector<RatingPoint>& curve() const { return curve_; }
    const std::vector<Place>& places() const { return places_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<RatingPoint> curve_;
    std::vector<Place> places_;
};

}  // namespace velmora
