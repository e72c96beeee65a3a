/*
 * Shows the games between two players picked in two boxes, with a line of totals over the table.
 * Show takes a new snapshot and refills the boxes, ShowPair sets both at once, and both end in
 * Fill, which a change of either box also runs. The boxes hold only names, so byName_ links a
 * position in them to a player's number and has to be in the same order. The columns read
 * snapshot_ and meetings_ directly, so both change only inside a model reset, which Fill ends.
 */
#include "ui/archive/meetings_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "app/cp1251.h"
#include "ui/archive/archive_pages.h"
#include "ui/object_names.h"

namespace velmora {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

QComboBox* PlayerBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumContentsLength(16);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

}  // namespace

MeetingsPage::MeetingsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(names::kMeetingsPage));
    first_ = PlayerBox(this, names::kMeetingsFirst);
    second_ = PlayerBox(this, names::kMeetingsSecond);
    auto meeting = [this](int row) -> const Meeting& { return meetings_[static_cast<std::size_t>(row)]; };
    // Seasons sort by their place in the archive and scores by the margin, so 3:0 (3) stands above
    // 10:9 (1) in descending order; the outcome sorts by its text.
    std::vector<ArchiveColumn> columns = {
        {tr("Сезон"),
         [this, meeting](int row) { return SeasonText(*snapshot_->archive.seasons[meeting(row).season]); },
         [meeting](int row) { return meeting(row).season; }, kLeft},
        {tr("Счёт"),
         [meeting](int row) { return QStringLiteral("%1:%2").arg(meeting(row).own).arg(meeting(row).opp); },
         [meeting](int row) { return meeting(row).own - meeting(row).opp; }, Qt::AlignCenter},
        {tr("Итог"),
         [this, meeting](int row) {
             const Meeting& m = meeting(row);
             return m.own > m.opp ? tr("победа") : m.own < m.opp ? tr("поражение") : tr("ничья");
         },
         nullptr, kLeft},
    };
    table_ = new ArchiveTable(new ArchiveTableModel(std::move(columns), this), names::kMeetingsTable, this);
    table_->horizontalHeader()->setStretchLastSection(true);
    totals_ = new QLabel(this);
    totals_->setObjectName(QString::fromLatin1(names::kMeetingsTotals));
    totals_->setWordWrap(true);

    auto* pair = new QHBoxLayout;
    pair->addWidget(first_, 1);
    pair->addWidget(new QLabel(tr("против"), this));
    pair->addWidget(second_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(pair);
    layout->addWidget(totals_);
    layout->addWidget(table_, 1);
    for (QComboBox* box : {first_, second_})
        connect(box, &QComboBox::currentIndexChanged, this, &MeetingsPage::Fill);
}

std::uint32_t MeetingsPage::Chosen(const QComboBox* box) const {
    const int index = box->currentIndex();
    return index >= 0 && static_cast<std::size_t>(index) < byName_.size()
               ? byName_[static_cast<std::size_t>(index)]
               : kNoPlayer;
}

void MeetingsPage::Show(std::shared_ptr<const ArchiveSnapshot> snapshot) {
    // Kept as names, since a player's number is a position in one snapshot and may mean someone
    // else in the next.
    const QString a = first_->currentText(), b = second_->currentText();
    table_->source()->BeginReset();
    // The old meetings point at seasons of the old snapshot by index, so they go before it does.
    meetings_.clear();
    snapshot_ = std::move(snapshot);
    byName_.clear();
    std::vector<QString> texts;
    if (snapshot_) {
        const Archive& archive = snapshot_->archive;
        byName_.resize(archive.players.size());
        texts.resize(archive.players.size());
        // Numbers are sorted by name while the texts stay in player order: for players 0 Вега, 1
        // Альфа, 2 Бета, byName_ becomes 1, 2, 0, and the box's first row means player 1.
        for (std::uint32_t i = 0; i < byName_.size(); ++i) {
            byName_[i] = i;
            texts[i] = PlayerText(archive, i);
        }
        std::sort(byName_.begin(), byName_.end(), [&](std::uint32_t x, std::uint32_t y) {
            return QString::localeAwareCompare(texts[x], texts[y]) < 0;
        });
    }
    for (QComboBox* box : {first_, second_}) {
        // Clearing and filling a box changes its current index, which would run Fill with the
        // boxes half built.
        const QSignalBlocker quiet(box);
        box->clear();
        for (std::uint32_t i : byName_)
            box->addItem(texts[i]);
    }
    // The pair chosen before, by name; else the two leaders of the ratings.
    const int ia = first_->findText(a), ib = second_->findText(b);
    {
        const QSignalBlocker quietFirst(first_), quietSecond(second_);
        if (ia >= 0 && ib >= 0 && !a.isEmpty()) {
            first_->setCurrentIndex(ia);
            second_->setCurrentIndex(ib);
        } else if (snapshot_ && snapshot_->archive.ranking.size() >= 2) {
            ShowPair(snapshot_->archive.ranking[0], snapshot_->archive.ranking[1]);
            // ShowPair has run Fill already, which closed the reset.
            return;
        }
    }
    Fill();
}

void MeetingsPage::ShowPair(std::uint32_t a, std::uint32_t b) {
    const auto indexOf = [&](std::uint32_t player) {
        const auto at = std::find(byName_.begin(), byName_.end(), player);
        return at == byName_.end() ? -1 : static_cast<int>(at - byName_.begin());
    };
    {
        const QSignalBlocker quietFirst(first_), quietSecond(second_);
        // A player not in the list gives -1, which leaves the box with no choice.
        first_->setCurrentIndex(indexOf(a));
        second_->setCurrentIndex(indexOf(b));
    }
    Fill();
}

void MeetingsPage::Fill() {
    const std::uint32_t a = Chosen(first_), b = Chosen(second_);
    table_->source()->BeginReset();
    meetings_.clear();
    if (snapshot_ && a != kNoPlayer && b != kNoPlayer && a != b)
        meetings_ = snapshot_->archive.Meetings(a, b);
    // The reset ends before the early returns, so it is closed for a missing or equal pair as
    // well.
    table_->source()->EndReset(static_cast<int>(meetings_.size()));
    if (a == kNoPlayer || b == kNoPlayer) {
        totals_->setText(tr("Выберите двух игроков."));
        return;
    }
    if (a == b) {
        totals_->setText(tr("Выберите двух разных игроков."));
        return;
    }
    // Counted from the first player's side: 5:2, 3:3 and 0:4 give one win, one draw, one loss and
    // cards 8–9.
    int wins = 0, draws = 0, losses = 0, won = 0, lost = 0;
    for (const Meeting& m : meetings_) {
        wins += m.own > m.opp;
        draws += m.own == m.opp;
        losses += m.own < m.opp;
        won += m.own;
        lost += m.opp;
    }
    totals_->setText(
        meetings_.empty()
            ? tr("%1 и %2 ещё не встречались.").arg(first_->currentText(), second_->currentText())
            : tr("Всего игр: %1; у %2 побед %3, ничьих %4, поражений %5; карты %6–%7.")
                  .arg(meetings_.size())
                  .arg(first_->currentText())
                  .arg(wins)
                  .arg(draws)
                  .arg(losses)
                  .arg(won)
                  .arg(lost));
}

}  // namespace velmora
