/*
 * Shows one player's results against the four races in a single row, a picture and a label for
 * each race. The constructor creates the labels with dashes, and Show fills them for a league and
 * an entry. Nothing of the league is kept, so Show must be called again after a change.
 */
#include "ui/pages/race_record_view.h"

#include <QHBoxLayout>
#include <QLabel>

#include "league/matchups.h"
#include "ui/pages/race_drawing.h"

namespace velmora {

using namespace pages;

RaceRecordView::RaceRecordView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RaceRecordView"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    auto* caption = new QLabel(tr("Против рас:"), this);
    layout->addWidget(caption);
    for (int race = 0; race < 4; ++race) {
        auto* picture = new QLabel(this);
        // The numbered object name is how Show finds the picture again, as no pointer to it is
        // stored.
        picture->setObjectName(QStringLiteral("RaceRecordPicture%1").arg(race));
        picture->setPixmap(RacePicture(race, devicePixelRatioF()));
        picture->setToolTip(RaceName(race));
        layout->addWidget(picture);
        // The widget owns the label as its parent; records_ merely points to it, indexed by race.
        records_[static_cast<std::size_t>(race)] = new QLabel(Dash(), this);
        records_[static_cast<std::size_t>(race)]->setObjectName(QStringLiteral("RaceRecord%1").arg(race));
        layout->addWidget(records_[static_cast<std::size_t>(race)], 1);
    }
    setToolTip(tr("Выигрыши–ничьи–поражения и карты против каждой расы"));
}

// Counts afresh for the given entry and overwrites all four labels, so nothing of a player shown
// before remains.
void RaceRecordView::Show(const League& league, const std::string& entry) {
    const std::array<Record, 4> records = PlayerRecordByRace(league, entry);
    for (std::size_t race = 0; race < 4; ++race) {
        const Record& record = records[race];
        QLabel* label = records_[race];
        // No series gives a dash rather than "0–0–0", while the tooltip still spells out the
        // zeros.
        label->setText(record.series == 0 ? Dash()
                                          : tr("%1–%2–%3\nкарты %4:%5")
                                                .arg(record.wins)
                                                .arg(record.draws)
                                                .arg(record.losses)
                                                .arg(record.maps_won)
                                                .arg(record.maps_lost));
        label->setToolTip(tr("Против %1: серий %2, выиграно %3, ничьих %4, проиграно %5; карты %6:%7")
                              .arg(RaceName(static_cast<int>(race)))
                              .arg(record.series)
                              .arg(record.wins)
                              .arg(record.draws)
                              .arg(record.losses)
                              .arg(record.maps_won)
                              .arg(record.maps_lost));
    }
    // The pictures follow the screen the dialog is on now.
    for (int race = 0; race < 4; ++race)
        if (auto* picture = findChild<QLabel*>(QStringLiteral("RaceRecordPicture%1").arg(race)))
            picture->setPixmap(RacePicture(race, devicePixelRatioF()));
}

// Returns the label's text as it stands, line break included, or the dash when there were no
// series. A race outside 0 to 3 gives an empty string.
QString RaceRecordView::recordText(int race) const {
    return race >= 0 && race < 4 ? records_[static_cast<std::size_t>(race)]->text() : QString();
}

}  // namespace velmora
