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

class QPainter;

namespace velmora::pages {

// The size race pictures take in tables and headers, in logical pixels (the results table's).
inline constexpr QSize kIconSize(16, 15);
inline constexpr int kPad = 3;

// Light colours, so that black text keeps its contrast on each of them.
inline const QColor kWonColour(0xb6, 0xe3, 0xb0);
inline const QColor kDrawnColour(0xf4, 0xe2, 0x8e);
inline const QColor kLostColour(0xf3, 0xb3, 0xae);

// The race's picture as the results table has it, decoded once: headers ask for it on every paint.
QPixmap CachedRaceIcon(int race);
// The picture at a device pixel ratio, scaled once to the pixels the screen has.
QPixmap RacePicture(int race, qreal dpr);
// Draws the picture centred in `box`, its corner on a whole device pixel.
void DrawRacePicture(QPainter* painter, const QRect& box, int race);

// The race index 0 to 3 of an entry's race letter, -1 for a letter with no picture.
int EntryRace(std::string_view entry);
// The name a table shows for an entry: without its race suffix when the race is known (its
// picture says it), the whole entry otherwise; as far as it can be shown (ShownText).
QString ShownName(std::string_view entry);
QString RaceName(int race);
// What a cell or record without any series shows.
QString Dash();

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
