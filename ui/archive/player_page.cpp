/*
 * Builds one player's page once and afterwards refills it from a shared, read-only snapshot of the
 * archive. The columns hold no data: their functions read snapshot_, player_ and opponentRows_
 * whenever a cell is asked for, so those members change only between a table's BeginReset and its
 * EndReset, which also gives the new row count. A new archive goes from Show through ShowPlayer to
 * Fill, a choice in the box from ShowPlayer to Fill. Merging players changes nothing here; it ends
 * in a signal carrying two names.
 */
#include "ui/archive/player_page.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/cp1251.h"
#include "ui/archive/archive_pages.h"
#include "ui/archive/rating_chart.h"
#include "ui/object_names.h"

namespace velmora {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// Games, wins, draws, losses and maps of a record, as columns.
std::vector<ArchiveColumn> RecordColumns(const std::function<const Record&(int)>& record) {
    // The returned functions hold their own copy of `record`, since they are called long after
    // RecordColumns has returned.
    auto count = [record](int Record::*field) {
        return [record, field](int row) { return record(row).*field; };
    };
    return {
        {QCoreApplication::translate("velmora::PlayerPage", "И"), count(&Record::series), nullptr,
         Qt::AlignRight | Qt::AlignVCenter, QCoreApplication::translate("velmora::PlayerPage", "Игры")},
        {QCoreApplication::translate("velmora::PlayerPage", "В"), count(&Record::wins), nullptr,
         Qt::AlignRight | Qt::AlignVCenter, QCoreApplication::translate("velmora::PlayerPage", "Победы")},
        {QCoreApplication::translate("velmora::PlayerPage", "Н"), count(&Record::draws), nullptr,
         Qt::AlignRight | Qt::AlignVCenter, QCoreApplication::translate("velmora::PlayerPage", "Ничьи")},
        {QCoreApplication::translate("velmora::PlayerPage", "П"), count(&Record::losses), nullptr,
         Qt::AlignRight | Qt::AlignVCenter, QCoreApplication::translate("velmora::PlayerPage", "Поражения")},
        {QCoreApplication::translate("velmora::PlayerPage", "Карты"),
         [record](int row) {
             // This cell is text, so a second function gives the column a number, the balance of
             // maps: 12–7 yields 5.
             return QStringLiteral("%1–%2").arg(record(row).maps_won).arg(record(row).maps_lost);
         },
         [record](int row) { return record(row).maps_won - record(row).maps_lost; }},
    };
}

}  // namespace

// The column functions capture the page, not a snapshot or a player, so one set of columns serves
// whoever is shown. Nothing is filled here; the rows come with the first Show.
PlayerPage::PlayerPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(names::kPlayerPage));
    choice_ = new QComboBox(this);
    choice_->setObjectName(QString::fromLatin1(names::kPlayerChoice));
    choice_->setMinimumContentsLength(16);
    choice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    mergeButton_ = new QPushButton(tr("Объединить с…"), this);
    mergeButton_->setObjectName(QString::fromLatin1(names::kPlayerMergeButton));
    mergeButton_->setToolTip(tr("Считать этого игрока тем же, что и другой: строка в aliases.txt архива"));
    summary_ = new QLabel(this);
    summary_->setObjectName(QString::fromLatin1(names::kPlayerSummary));
    summary_->setWordWrap(true);

    // Returns a reference into the current archive, looked up anew at each call. There is no range
    // check: `row` must be below the count Fill passed to EndReset for this player's career.
    auto season = [this](int row) -> const PlayerSeason& {
        return snapshot_->archive.players[player_].career[static_cast<std::size_t>(row)];
    };
    std::vector<ArchiveColumn> careerColumns = {
        {tr("Сезон"),
         [this, season](int row) { return SeasonText(*snapshot_->archive.seasons[season(row).season]); },
         [season](int row) { return season(row).season; }, kLeft},
        {tr("Место"), [season](int row) { return season(row).standing.rank; }},
        {tr("Очки"), [season](int row) { return season(row).standing.points; }},
        {tr("Раса"),
         [season](int row) {
             // Checked before the cast, as a negative race would turn into a huge index; a value
             // outside 0 to 3 is shown as a dash.
             const int race = season(row).standing.race;
             return race >= 0 && race < 4 ? FromCp1251(kRaceNames[static_cast<std::size_t>(race)])
                                          : QStringLiteral("—");
         },
         nullptr, kLeft},
        {tr("Рейтинг после"),
         [season](int row) {
             // The margin is two deviations, rounded after doubling: an rd of 45.3 gives 90.6 and
             // shows ± 91, where rounding first would show 90.
             return QStringLiteral("%1 ± %2")
                 .arg(RatingText(season(row).rating_after.rating))
                 .arg(std::lround(2 * season(row).rating_after.rd));
         },
         [season](int row) { return season(row).rating_after.rating; }},
    };
    career_ = new ArchiveTable(new ArchiveTableModel(std::move(careerColumns), this),
                               names::kPlayerCareerTable, this);

    chart_ = new RatingChart(this);
    chart_->setObjectName(QString::fromLatin1(names::kPlayerChart));

    // A row's number is the race itself, an index into both kRaceNames and by_race; Fill announces
    // four rows or none.
    std::vector<ArchiveColumn> raceColumns = {
        {tr("Раса соперника"), [](int row) { return FromCp1251(kRaceNames[static_cast<std::size_t>(row)]); },
         nullptr, kLeft}};
    // The return type has to be spelled out: deduced, it would be a Record by value, and the
    // function returning `const Record&` would refer to a dead temporary. The loop may move from
    // the columns because nothing else holds the vector.
    for (ArchiveColumn& column : RecordColumns([this](int row) -> const Record& {
             return snapshot_->archive.players[player_].by_race[static_cast<std::size_t>(row)];
         }))
        raceColumns.push_back(std::move(column));
    races_ = new ArchiveTable(new ArchiveTableModel(std::move(raceColumns), this), names::kPlayerRaceTable,
                              this, false);

    std::vector<ArchiveColumn> opponentColumns = {
        {tr("Соперник"),
         [this](int row) {
             return PlayerText(snapshot_->archive, opponentRows_[static_cast<std::size_t>(row)]->opponent);
         },
         nullptr, kLeft}};
    for (ArchiveColumn& column : RecordColumns([this](int row) -> const Record& {
             return opponentRows_[static_cast<std::size_t>(row)]->record;
         }))
        opponentColumns.push_back(std::move(column));
    opponents_ = new ArchiveTable(new ArchiveTableModel(std::move(opponentColumns), this),
                                  names::kPlayerOpponentsTable, this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Игрок:"), this));
    top->addWidget(choice_, 1);
    top->addWidget(mergeButton_);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Сезоны"), this));
    left->addWidget(career_, 2);
    left->addWidget(new QLabel(tr("Рейтинг с полосой ± 2 RD и место по сезонам"), this));
    left->addWidget(chart_, 3);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("Против рас, за все сезоны"), this));
    right->addWidget(races_);
    right->addWidget(new QLabel(tr("Личные встречи"), this));
    right->addWidget(opponents_, 1);
    // Room for the header and five rows, one more than the four races; the opponents' table below
    // takes the remaining height.
    races_->setMaximumHeight(races_->verticalHeader()->defaultSectionSize() * 5 + 8 +
                             races_->horizontalHeader()->sizeHint().height());
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(summary_);
    layout->addLayout(body, 1);

    // An item's position is its index in byName_. Clearing the box reports -1, which is ignored
    // here.
    connect(choice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < byName_.size())
            ShowPlayer(byName_[static_cast<std::size_t>(index)]);
    });
    connect(mergeButton_, &QPushButton::clicked, this, &PlayerPage::AskMerge);
}

void PlayerPage::Show(std::shared_ptr<const ArchiveSnapshot> snapshot) {
    // Player indexes belong to one archive, so the name has to be read from the old one before it
    // is let go.
    const QString shown = snapshot_ && player_ < snapshot_->archive.players.size()
                              ? PlayerText(snapshot_->archive, player_)
                              : QString();
    // Nothing of the old archive may be asked for once it is replaced.
    for (ArchiveTable* table : {career_, races_, opponents_})
        table->source()->BeginReset();
    // This may free the old archive, and opponentRows_ still points into it until Fill clears or
    // rebuilds it.
    snapshot_ = std::move(snapshot);
    if (!snapshot_) {
        player_ = kNoPlayer;
        byName_.clear();
        choice_->clear();
        Fill();
        return;
    }
    const Archive& archive = snapshot_->archive;
    byName_.resize(archive.players.size());
    for (std::uint32_t i = 0; i < byName_.size(); ++i)
        byName_[i] = i;
    std::vector<QString> texts(archive.players.size());
    for (std::uint32_t i = 0; i < texts.size(); ++i)
        texts[i] = PlayerText(archive, i);
    std::sort(byName_.begin(), byName_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return QString::localeAwareCompare(texts[a], texts[b]) < 0;
    });
    // Without the blocker the first addItem would make item 0 current and the handler would show
    // that player. It lasts to the end of Show, so ShowPlayer's change of the box is silent as
    // well.
    const QSignalBlocker quiet(choice_);
    choice_->clear();
    for (std::uint32_t i : byName_)
        choice_->addItem(texts[i]);
    // The same player as before, by name, or the leader of the ratings.
    std::uint32_t next = kNoPlayer;
    // The lookup also runs for an empty text; a match is then discarded, so that the leader is
    // chosen.
    if (const auto found = archive.FindPlayer(ToCp1251(shown)); found && !shown.isEmpty())
        next = *found;
    else if (!archive.ranking.empty())
        next = archive.ranking.front();
    // The old index could be someone else's in the new archive. With kNoPlayer here, finding
    // neither a match nor a ranking gives an empty page.
    player_ = kNoPlayer;
    if (next != kNoPlayer)
        ShowPlayer(next);
    else
        Fill();
}

void PlayerPage::ShowPlayer(std::uint32_t player) {
    if (!snapshot_ || player >= snapshot_->archive.players.size())
        return;
    // The resets begin before player_ changes: with nine rows still announced and a player of two
    // seasons, a request for row 5 would read past the end of his career.
    for (ArchiveTable* table : {career_, races_, opponents_})
        table->source()->BeginReset();
    player_ = player;
    const auto at = std::find(byName_.begin(), byName_.end(), player);
    if (at != byName_.end()) {
        // Unblocked, the change of item would come back into ShowPlayer and fill the page a second
        // time.
        const QSignalBlocker quiet(choice_);
        choice_->setCurrentIndex(static_cast<int>(at - byName_.begin()));
    }
    Fill();
}

// Ends the reset of all three tables on either path. For the empty page it begins none itself, so
// its caller must already have done so.
void PlayerPage::Fill() {
    const bool any = snapshot_ && player_ < snapshot_->archive.players.size();
    if (!any)
        opponentRows_.clear();
    mergeButton_->setEnabled(any && snapshot_->archive.players.size() > 1);
    if (!any) {
        summary_->clear();
        opponentRows_.clear();
        career_->source()->EndReset(0);
        races_->source()->EndReset(0);
        opponents_->source()->EndReset(0);
        chart_->Show({}, {});
        return;
    }
    const Archive& archive = snapshot_->archive;
    const ArchivePlayer& p = archive.players[player_];
    QString summary =
        tr("Рейтинг %1 ± %2").arg(RatingText(p.rating.rating)).arg(std::lround(2 * p.rating.rd));
    if (p.provisional())
        summary += QLatin1Char(' ') + tr("(предварительный)");
    summary += QStringLiteral("; ") +
               tr("сезонов %1, титулов %2, очков %3").arg(p.seasons).arg(p.titles).arg(p.points);
    if (!p.names.empty()) {
        QStringList others;
        for (const std::string& name : p.names)
            others << FromCp1251(name);
        summary += QStringLiteral("; ") + tr("играл также как %1").arg(others.join(QStringLiteral(", ")));
    }
    summary_->setText(summary);

    for (ArchiveTable* table : {career_, races_, opponents_})
        table->source()->BeginReset();
    opponentRows_.clear();
    // The pointers lead into the archive itself, as `p` is a reference; they hold for as long as
    // snapshot_ keeps it alive.
    for (const HeadToHead& h : p.opponents)
        opponentRows_.push_back(&h);
    career_->source()->EndReset(static_cast<int>(p.career.size()));
    races_->source()->EndReset(4);
    opponents_->source()->EndReset(static_cast<int>(opponentRows_.size()));

    std::vector<RatingPoint> curve = archive.RatingCurve(player_);
    std::vector<RatingChart::Place> places;
    std::size_t point = 0;
    // Finds each season's point in one pass, which needs both lists in ascending season order.
    // With curve seasons 2, 3, 4, 5 and a career of 2 and 5, the places get points 0 and 3. A
    // season past the end of the curve stays on its last point, and an empty curve gives 0.
    for (const PlayerSeason& c : p.career) {
        while (point + 1 < curve.size() && curve[point].season < c.season)
            ++point;
        places.push_back({point, c.standing.rank});
    }
    chart_->Show(std::move(curve), std::move(places));
}

void PlayerPage::AskMerge() {
    if (!snapshot_ || player_ >= snapshot_->archive.players.size())
        return;
    const Archive& archive = snapshot_->archive;
    QStringList others;
    for (std::uint32_t i : byName_)
        if (i != player_)
            others << PlayerText(archive, i);
    if (others.isEmpty())
        return;
    QInputDialog dialog(this);
    dialog.setObjectName(QString::fromLatin1(names::kMergeDialog));
    dialog.setWindowTitle(tr("Объединить игроков"));
    dialog.setLabelText(tr("Считать игрока «%1» тем же, что и:").arg(PlayerText(archive, player_)));
    dialog.setComboBoxItems(others);
    // The name must come from the list, so free text never reaches the signal.
    dialog.setComboBoxEditable(false);
    dialog.setOkButtonText(tr("Объединить"));
    dialog.setCancelButtonText(tr("Отмена"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    emit merge(PlayerText(archive, player_), dialog.textValue());
}

}  // namespace velmora
