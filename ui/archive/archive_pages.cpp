/*
 * Fills three table pages of the season archive: the seasons with their files, the all-time table
 * and the ratings. The constructors build the columns once, as functions that look up a row in the
 * page's current snapshot whenever a cell is asked for. Show therefore only swaps the shared
 * snapshot between BeginReset and EndReset and hands over the new row count; a null snapshot
 * leaves the table with no rows. Activating a row goes the other way: the table's source row is
 * turned back into a file path or a player index and sent out as a signal.
 */
#include "ui/archive/archive_pages.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "app/archive_texts.h"
#include "app/cp1251.h"
#include "ui/object_names.h"

namespace velmora {

namespace {

// For the columns of names, files and notes; a column that leaves it out takes ArchiveColumn's
// default.
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// Constructing the layout with the page as parent installs it there and gives the page ownership,
// so this is called once per page.
QVBoxLayout* PageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    return layout;
}

}  // namespace

// An index past the end of the player list gives an empty text instead of reading outside it.
QString PlayerText(const Archive& archive, std::uint32_t player) {
    return player < archive.players.size() ? FromCp1251(archive.players[player].name) : QString();
}

// A season without a period is named by its file, so the text still identifies it.
QString SeasonText(const SeasonData& season) {
    return season.period.empty() ? FileNameText(season.file) : FromCp1251(season.period);
}

QString RatingText(double rating) {
    return QString::number(std::lround(rating));
}

// The sign is chosen after rounding: 12.6 gives "+13", while 0.4 and -0.4 both give a plain "0".
// Negative numbers bring their own minus.
QString ChangeText(double change) {
    const long rounded = std::lround(change);
    return rounded > 0 ? QStringLiteral("+%1").arg(rounded) : QString::number(rounded);
}

// --- Сезоны -----------------------------------------------------------------------------------

SeasonsPage::SeasonsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(names::kSeasonsPage));
    // Reads snapshot_ at the time of the call, so the same columns serve every later snapshot. It
    // checks neither the pointer nor the row, and relies on Show giving the model no rows while
    // there is no snapshot.
    auto season = [this](int row) -> const SeasonData& {
        return *snapshot_->archive.seasons[static_cast<std::size_t>(row)];
    };
    // The text for a place in a season: a dash if the season has a problem or nobody holds the
    // place, otherwise the player's name once the season is finished.
    auto placed = [this, season](int row, int place) -> QVariant {
        const SeasonData& s = season(row);
        if (!s.ok())
            return QStringLiteral("—");
        // An unfinished season counts as running as soon as it has games to play, even with 0 of
        // 10 played; with none at all it gets the dash.
        if (!s.finished())
            return s.games_total == 0 ? QStringLiteral("—") : tr("идёт");
        // The row doubles as the season's index, because the source rows follow the order of
        // archive.seasons.
        const std::uint32_t player = snapshot_->archive.PlacedPlayer(static_cast<std::uint32_t>(row), place);
        return player == kNoPlayer ? QStringLiteral("—") : PlayerText(snapshot_->archive, player);
    };
    std::vector<ArchiveColumn> columns = {
        {tr("№"), [](int row) { return row + 1; }},
        {tr("Файл"), [season](int row) { return FileNameText(season(row).file); }, nullptr, kLeft},
        {tr("Период"),
         [this, season](int row) {
             // The text may be a period or a file name, so the column has the season's end as its
             // separate sort value.
             const SeasonData& s = season(row);
             return s.dated ? SeasonText(s) : SeasonText(s) + QLatin1Char(' ') + tr("(без дат)");
         },
         [season](int row) { return season(row).end; }, kLeft},
        {tr("Игроков"), [season](int row) { return static_cast<int>(season(row).names.size()); }},
        {tr("Сыграно"),
         [this, season](int row) {
             // Sorted by the number played, since as text "10 из 12" would come before "9 из 12".
             const SeasonData& s = season(row);
             return tr("%1 из %2").arg(s.games_played).arg(s.games_total);
         },
         [season](int row) { return season(row).games_played; }},
        {tr("Чемпион"), [placed](int row) { return placed(row, 1); }, nullptr, kLeft},
        {tr("Второе место"), [placed](int row) { return placed(row, 2); }, nullptr, kLeft},
        {tr("Примечание"), [season](int row) { return SeasonProblemText(season(row)); }, nullptr, kLeft},
    };
    auto* model = new ArchiveTableModel(std::move(columns), this);
    model->muted = [season](int row) { return !season(row).ok(); };
    model->toolTip = [season](int row) { return SeasonProblemText(season(row)); };
    table_ = new ArchiveTable(model, names::kSeasonsTable, this);
    table_->horizontalHeader()->setStretchLastSection(true);
    problems_ = new QLabel(this);
    problems_->setObjectName(QString::fromLatin1(names::kArchiveProblems));
    problems_->setWordWrap(true);
    problems_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problems_->hide();
    QVBoxLayout* layout = PageLayout(this);
    layout->addWidget(table_, 1);
    layout->addWidget(problems_);
    // The signal's index is ignored: the season is found by source row, which matches the
    // snapshot's order however the table is sorted.
    connect(table_, &QAbstractItemView::activated, this, [this](const QModelIndex&) {
        const int row = table_->CurrentSourceRow();
        if (row < 0 || !snapshot_)
            return;
        const std::string& file = snapshot_->archive.seasons[static_cast<std::size_t>(row)]->file;
        // The path is built as a string of its own before the signal goes out, so a receiver that
        // makes this page show another snapshot does not invalidate it.
        emit openSeason(QDir(QFile::decodeName(snapshot_->folder.c_str())).filePath(FileNameText(file)));
    });
}

void SeasonsPage::Show(std::shared_ptr<const ArchiveSnapshot> snapshot) {
    // The reset must begin before snapshot_ changes, because the model's columns read it directly;
    // otherwise old row numbers could be looked up in a new, shorter list.
    table_->source()->BeginReset();
    snapshot_ = std::move(snapshot);
    table_->source()->EndReset(snapshot_ ? static_cast<int>(snapshot_->archive.seasons.size()) : 0);
    QStringList lines;
    if (snapshot_) {
        // An error with the alias file as a whole comes first, then one line for each problem
        // found among the aliases.
        if (snapshot_->aliases.error)
            lines << QString::fromLatin1(kAliasesFileName.data(),
                                         static_cast<qsizetype>(kAliasesFileName.size())) +
                         QStringLiteral(": ") + ErrorText(snapshot_->aliases.error);
        for (const AliasProblem& problem : snapshot_->aliases.aliases.problems)
            lines << AliasProblemText(problem);
    }
    problems_->setText(lines.join(QLatin1Char('\n')));
    // A hidden label takes no room in the layout, so the table gets the full height when there is
    // nothing to report.
    problems_->setVisible(!lines.isEmpty());
}

// --- Общая таблица ----------------------------------------------------------------------------

AllTimePage::AllTimePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(names::kAllTimePage));
    // Two steps from row to player: with order_ = {2, 0, 1}, row 0 shows players[2].
    auto player = [this](int row) -> const ArchivePlayer& {
        return snapshot_->archive.players[order_[static_cast<std::size_t>(row)]];
    };
    // Makes a column function from a pointer to a member. Both player and field are captured by
    // value, because the columns outlive this constructor.
    auto count = [player](std::int32_t ArchivePlayer::*field) {
        return [player, field](int row) { return player(row).*field; };
    };
    // Composed texts carry a numeric sort value: maps 30–12 sort by the difference 18, and a share
    // of 0.625 is shown as "62.5 %" but sorted as 0.625.
    std::vector<ArchiveColumn> columns = {
        {tr("№"), [](int row) { return row + 1; }},
        {tr("Игрок"), [player](int row) { return FromCp1251(player(row).name); }, nullptr, kLeft},
        {tr("Сезоны"), count(&ArchivePlayer::seasons)},
        {tr("Игры"), count(&ArchivePlayer::games)},
        {tr("Победы"), count(&ArchivePlayer::wins)},
        {tr("Ничьи"), count(&ArchivePlayer::draws)},
        {tr("Поражения"), count(&ArchivePlayer::losses)},
        {tr("Очки"), count(&ArchivePlayer::points)},
        {tr("Карты"),
         [player](int row) {
             return QStringLiteral("%1–%2").arg(player(row).maps_won).arg(player(row).maps_lost);
         },
         [player](int row) { return player(row).maps_won - player(row).maps_lost; }},
        {tr("Доля карт"),
         [player](int row) { return QStringLiteral("%1 %").arg(100.0 * player(row).share(), 0, 'f', 1); },
         [player](int row) { return player(row).share(); }},
        {tr("Титулы"), count(&ArchivePlayer::titles)},
        {tr("Лучшее место"),
         [player](int row) {
             return player(row).best_finish > 0 ? QString::number(player(row).best_finish)
                                                : QStringLiteral("—");
         },
         // No finish at all sorts after every place.
         [player](int row) { return player(row).best_finish > 0 ? player(row).best_finish : 1 << 20; }},
        {tr("Рейтинг"), [player](int row) { return RatingText(player(row).rating.rating); },
         [player](int row) { return player(row).rating.rating; }},
    };
    auto* model = new ArchiveTableModel(std::move(columns), this);
    table_ = new ArchiveTable(model, names::kAllTimeTable, this);
    PageLayout(this)->addWidget(table_);
    connect(table_, &QAbstractItemView::activated, this, [this](const QModelIndex&) {
        const int row = table_->CurrentSourceRow();
        // What is sent is the index into archive.players, not the row.
        if (row >= 0)
            emit showPlayer(order_[static_cast<std::size_t>(row)]);
    });
}

void AllTimePage::Show(std::shared_ptr<const ArchiveSnapshot> snapshot) {
    table_->source()->BeginReset();
    snapshot_ = std::move(snapshot);
    // Recomputed inside the reset, since the rows are looked up through order_ and its indices
    // hold only for the snapshot they were made from.
    order_ = snapshot_ ? AllTimeOrder(snapshot_->archive) : std::vector<std::uint32_t>();
    table_->source()->EndReset(static_cast<int>(order_.size()));
}

// --- Рейтинг ----------------------------------------------------------------------------------

RatingsPage::RatingsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(names::kRatingsPage));
    // The ranking is part of the snapshot, so unlike the all-time table this page keeps no order
    // of its own.
    auto player = [this](int row) -> const ArchivePlayer& {
        return snapshot_->archive.players[snapshot_->archive.ranking[static_cast<std::size_t>(row)]];
    };
    // Ratings and changes sort by their unrounded values: 1500.2 and 1500.4 both show as 1500 but
    // still have a definite order. The deviation is doubled before rounding, so 50.3 shows as "±
    // 101", not 100.
    std::vector<ArchiveColumn> columns = {
        {tr("№"), [](int row) { return row + 1; }},
        {tr("Игрок"),
         [this, player](int row) {
             const ArchivePlayer& p = player(row);
             return p.provisional() ? FromCp1251(p.name) + QLatin1Char(' ') + tr("(предварительный)")
                                    : FromCp1251(p.name);
         },
         nullptr, kLeft},
        {tr("Рейтинг"), [player](int row) { return RatingText(player(row).rating.rating); },
         [player](int row) { return player(row).rating.rating; }},
        {tr("± 2 RD"),
         [player](int row) { return QStringLiteral("± %1").arg(std::lround(2 * player(row).rating.rd)); },
         [player](int row) { return player(row).rating.rd; }},
        {tr("За последний сезон"), [player](int row) { return ChangeText(player(row).last_change); },
         [player](int row) { return player(row).last_change; }},
        {tr("Сезоны"), [player](int row) { return player(row).seasons; }},
    };
    auto* model = new ArchiveTableModel(std::move(columns), this);
    model->muted = [player](int row) { return player(row).provisional(); };
    // provisional() decides which rows get this text, while the limit of 110 is written out here
    // and again in the note below the table; all three have to agree.
    model->toolTip = [this, player](int row) {
        return player(row).provisional()
                   ? tr("Предварительный рейтинг: отклонение больше 110, об игроке пока известно мало.")
                   : QString();
    };
    table_ = new ArchiveTable(model, names::kRatingsTable, this);
    auto* note = new QLabel(
        tr("Рейтинг Glicko-2 по сезонам: каждый сезон — один период. Рейтинг ± два отклонения (RD) — "
           "где с большой вероятностью лежит настоящая сила игрока. Предварительные рейтинги (RD больше "
           "110) стоят ниже остальных."),
        this);
    note->setWordWrap(true);
    QVBoxLayout* layout = PageLayout(this);
    layout->addWidget(table_, 1);
    layout->addWidget(note);
    connect(table_, &QAbstractItemView::activated, this, [this](const QModelIndex&) {
        const int row = table_->CurrentSourceRow();
        if (row >= 0)
            emit showPlayer(snapshot_->archive.ranking[static_cast<std::size_t>(row)]);
    });
}

void RatingsPage::Show(std::shared_ptr<const ArchiveSnapshot> snapshot) {
    table_->source()->BeginReset();
    snapshot_ = std::move(snapshot);
    // Rows are counted from the ranking, not from the player list, so a player absent from the
    // ranking has no row here.
    table_->source()->EndReset(snapshot_ ? static_cast<int>(snapshot_->archive.ranking.size()) : 0);
}

}  // namespace velmora
