/*
 * Gives the pages the shown names of entries and races, and a header that draws a race picture
 * beside its text. An entry's race letter is turned into a picture index, which decides whether
 * the name may drop its race suffix. The header takes text and race from its model, lets the style
 * paint the bare section and draws the rest itself, so its size calculation has to reserve the
 * room that the painting uses.
 */
#include "ui/pages/race_drawing.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "app/cp1251.h"
#include "app/race_pictures.h"
#include "app/shown_text.h"
#include "league/league.h"
#include "ui/pages/analysis_role.h"

namespace velmora::pages {

int EntryRace(std::string_view entry) {
    return RaceImageIndex(EntryRaceLetter(entry));
}

QString ShownName(std::string_view entry) {
    // With no picture to show the race, the whole entry is kept, so its suffix stays readable.
    return ShownText(EntryRace(entry) >= 0 ? EntryName(entry) : entry);
}

// The race must be 0 to 3. The -1 that EntryRace can return must be filtered out by the caller, as
// the index is not checked here.
QString RaceName(int race) {
    return FromCp1251(kRaceNames[static_cast<std::size_t>(race)]);
}

QString Dash() {
    return QStringLiteral(u"\u2013");
}

RaceHeaderView::RaceHeaderView(Qt::Orientation orientation, bool upright, QWidget* parent)
    : QHeaderView(orientation, parent), upright_(upright) {
    setSectionsClickable(false);
    setHighlightSections(false);
}

void RaceHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid() || model() == nullptr)
        return;
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    // Text and icon are emptied so that the style draws only the section's background and frame;
    // otherwise they would appear a second time under the label painted below.
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const int race = model()->headerData(logicalIndex, orientation(), RaceRole).toInt();
    // The view's painter goes on to other sections, so the pen and font set here are undone by the
    // restore at the end.
    painter->save();
    painter->setPen(palette().color(QPalette::ButtonText));
    const QRect inner = rect.adjusted(kPad, kPad, -kPad, -kPad);
    painter->setFont(font());
    if (upright_ && orientation() == Qt::Horizontal)
        painting::PaintUprightRaceLabel(painter, inner, race, text);
    else
        painting::PaintRaceLabel(painter, inner, race, text, orientation() == Qt::Horizontal);
    painter->restore();
}

QSize RaceHeaderView::sectionSizeFromContents(int logicalIndex) const {
    if (model() == nullptr)
        return {};
    const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QFontMetrics metrics = fontMetrics();
    // Long names are cut rather than let one entry widen the whole table.
    // Two pixels to spare: the advance is rounded, and a name exactly as wide as its room is
    // elided when drawn.
    const int cap = metrics.averageCharWidth() * 18;
    const int textWidth = std::min(metrics.horizontalAdvance(FittingText(text, cap, metrics)), cap) + 2;
    const int lineHeight = std::max(metrics.height(), kIconSize.height());
    // Upright text swaps the roles: the column is as wide as one text line or the picture, and the
    // text's length goes into the height. The three paddings are the two edges and the gap between
    // picture and text.
    if (upright_ && orientation() == Qt::Horizontal)
        return {std::max(metrics.height(), kIconSize.width()) + 2 * kPad,
                textWidth + kIconSize.height() + 3 * kPad};
    return {textWidth + kIconSize.width() + 3 * kPad, lineHeight + 2 * kPad};
}

}  // namespace velmora::pages
