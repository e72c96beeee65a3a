// What the analysis pages and the race record view draw alike: the race pictures crisp at the
// screen's pixel ratio, the results' colours, the names shown for entries and races, and a header
// that draws each section's race picture beside its text.
#pragma once

#include <QColor>
#include <QHeaderView>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <string_view>

#include "app/page_painting.h"

class QPainter;

namespace velmora::pages {

// Painted alike on the pages and the league's pictures (app/page_painting.h).
using painting::CachedRaceIcon;
using painting::DrawRacePicture;
using painting::kDrawnColour;
using painting::kIconSize;
using painting::kLostColour;
using painting::kPad;
using painting::kWonColour;
using painting::RacePicture;

// The race index 0 to 3 of an entry's race letter, -1 for a letter with no picture.
int EntryRace(std::string_view entry);
// The name a table shows for an entry: without its race suffix when the race is known (its
// picture says it), the whole entry otherwise; as far as it can be shown (ShownText).
QString ShownName(std::string_view entry);
QString RaceName(int race);
// What a cell or record without any series shows.
QString Dash();

using painting::FittingText;

// A header that draws each section's race picture (RaceRole) crisp beside its text; horizontal
// sections may run their text upwards, so that a column needs no more width than its cells.
class RaceHeaderView : public QHeaderView {
public:
    RaceHeaderView(Qt::Orientation orientation, bool upright, QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    bool upright_;
};

}  // namespace velmora::pages
