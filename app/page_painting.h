// What the analysis pages paint and the pictures of the league paint alike, on any QPainter (a
// widget, or a QImage with no window at all): the race pictures crisp at the device's pixel ratio,
// the results' colours, a crosstable cell's score and letter, a header's race picture and name,
// and the chart of the maps each race won and lost.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "league/forecast.h"

class QFontMetrics;
class QPainter;

namespace velmora::painting {

// The size race pictures take in tables and headers, in logical pixels (the results table's).
inline constexpr QSize kIconSize(16, 15);
inline constexpr int kPad = 3;
// Tighter in crosstable cells, so that twelve players fit the window's width.
inline constexpr int kCrossCellPad = 2;

// Light colours, so that black text keeps its contrast on each of them.
inline const QColor kWonColour(0xb6, 0xe3, 0xb0);
inline const QColor kDrawnColour(0xf4, 0xe2, 0x8e);
inline const QColor kLostColour(0xf3, 0xb3, 0xae);
// As light as the results' colours: the tone of a share of one half.
inline const QColor kNeutralColour(0xee, 0xee, 0xee);

// The race's picture as the results table has it, decoded once: headers ask for it on every paint.
QPixmap CachedRaceIcon(int race);
// The picture at a device pixel ratio, scaled once to the pixels the device has.
QPixmap RacePicture(int race, qreal dpr);
// Draws the picture centred in `box`, its corner on a whole device pixel.
void DrawRacePicture(QPainter* painter, const QRect& box, int race);

// Red through `neutral` to green as the share of maps won goes from 0 to 1; full colour from a
// third or two thirds on, since shares between races seldom stray far from a half.
QColor ShareColour(double share, const QColor& neutral = kNeutralColour, const QColor& won = kWonColour,
                   const QColor& lost = kLostColour);

// The face of a crosstable cell's letter: a little smaller than the score and bold, so that the
// score stays what the eye reads first.
QFont CrossCueFont(QFont font);
// A crosstable cell's score in the middle of `rect` and its result's letter at the right edge, so
// that the result reads without telling the colours apart; the background is the caller's.
void PaintCrossCellText(QPainter* painter, const QRect& rect, const QFont& font, const QColor& pen,
                        const QString& score, const QString& cue);

// A header's race picture (none for race -1) and its text beside it, inside `inner`; a text
// without a picture is centred when `centreAlone`.
void PaintRaceLabel(QPainter* painter, const QRect& inner, int race, const QString& text, bool centreAlone);
// The picture at the foot of `inner` and the text above it, reading upwards.
void PaintUprightRaceLabel(QPainter* painter, const QRect& inner, int race, const QString& text);

// As much of a text as could ever show in `width` pixels, and then some: four characters for each
// average one, however narrow the letters. Eliding or measuring it up to that width gives what the
// whole text would, without laying out a name of thousands of characters.
QString FittingText(const QString& text, int width, const QFontMetrics& metrics);

// [race] = {maps won, maps lost}.
using RaceMapCounts = std::array<std::array<int, 2>, 4>;
// The chart of the maps each race won and lost, two bars a race with their figures, the races'
// pictures and names beneath; `note` in their place when there are no counts.
void PaintRaceChart(QPainter* painter, const QRect& rect, const QFont& font, const QColor& text,
                    const std::optional<RaceMapCounts>& counts, const QString& note);

// The forecast as its page shows it: the rows ranked by the chance of first place (then clinched
// first, points, the most points still possible), a chance as a percentage ("37,5 %", "< 0,1 %"),
// and what the points alone make certain ("1-е место обеспечено"; empty when nothing).
void SortForecastRows(std::vector<ForecastRow>& rows);
// A row's chances, 0 and 100 % only where proved, in the language's decimal sign.
QString FirstPlaceChance(const ForecastRow& row);
QString TopThreeChance(const ForecastRow& row);
// What is proved of a row's first place, in words; empty while it is open.
QString ForecastStatement(const ForecastRow& row);

}  // namespace velmora::painting
