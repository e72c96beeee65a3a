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

QPixmap CachedRaceIcon(int race) {
    // Kept to the end of the process: a pixmap must not outlive the application object's end.
    static const auto* icons = new std::array<QPixmap, 4>{RaceIcon(0), RaceIcon(1), RaceIcon(2), RaceIcon(3)};
    return race >= 0 && race < 4 ? (*icons)[static_cast<std::size_t>(race)] : QPixmap();
}

// The picture at a device pixel ratio: at 2x the 31 x 29 original is shown pixel for pixel, at
// other ratios it is scaled once to the pixels the screen has, so that no blur is added on top.
QPixmap RacePicture(int race, qreal dpr) {
    static auto& cache = *new std::map<std::pair<int, int>, QPixmap>;
    const QPixmap source = CachedRaceIcon(race);
    if (source.isNull())
        return {};
    const auto key = std::make_pair(race, qRound(dpr * 100));
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    const QSize device(qRound(kIconSize.width() * dpr), qRound(kIconSize.height() * dpr));
    QPixmap picture =
        std::abs(device.width() - source.width()) <= 2 && std::abs(device.height() - source.height()) <= 2
            ? source
            : source.scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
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
    const qreal x = std::round((box.x() + (box.width() - size.width()) / 2) * dpr) / dpr;
    const qreal y = std::round((box.y() + (box.height() - size.height()) / 2) * dpr) / dpr;
    painter->drawPixmap(QPointF(x, y), picture);
}

int EntryRace(std::string_view entry) {
    return RaceImageIndex(EntryRaceLetter(entry));
}

QString ShownName(std::string_view entry) {
    return ShownText(EntryRace(entry) >= 0 ? EntryName(entry) : entry);
}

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
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const int race = model()->headerData(logicalIndex, orientation(), RaceRole).toInt();
    painter->save();
    painter->setPen(palette().color(QPalette::ButtonText));
    const QRect inner = rect.adjusted(kPad, kPad, -kPad, -kPad);
    if (upright_ && orientation() == Qt::Horizontal) {
        // The picture at the foot, the name above it reading upwards.
        const QRect pictureBox(inner.left(), inner.bottom() - kIconSize.height() + 1, inner.width(),
                               kIconSize.height());
        DrawRacePicture(painter, pictureBox, race);
        const int length = inner.height() - kIconSize.height() - kPad;
        painter->translate(inner.left(), pictureBox.top() - kPad);
        painter->rotate(-90);
        const QRect textBox(0, 0, length, inner.width());
        painter->drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                          fontMetrics().elidedText(text, Qt::ElideRight, length));
    } else {
        const bool hasPicture = race >= 0;
        QRect textBox = inner;
        if (hasPicture) {
            DrawRacePicture(painter, QRect(inner.left(), inner.top(), kIconSize.width(), inner.height()),
                            race);
            textBox.setLeft(inner.left() + kIconSize.width() + kPad);
        }
        const Qt::Alignment align = orientation() == Qt::Horizontal && !hasPicture
                                        ? Qt::AlignCenter
                                        : Qt::AlignLeft | Qt::AlignVCenter;
        painter->drawText(textBox, align, fontMetrics().elidedText(text, Qt::ElideRight, textBox.width()));
    }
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
    const int textWidth = std::min(metrics.horizontalAdvance(text), metrics.averageCharWidth() * 18) + 2;
    const int lineHeight = std::max(metrics.height(), kIconSize.height());
    if (upright_ && orientation() == Qt::Horizontal)
        return {std::max(metrics.height(), kIconSize.width()) + 2 * kPad,
                textWidth + kIconSize.height() + 3 * kPad};
    return {textWidth + kIconSize.width() + 3 * kPad, lineHeight + 2 * kPad};
}

}  // namespace velmora::pages
