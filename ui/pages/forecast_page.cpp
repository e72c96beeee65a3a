/*
 * Works out a forecast on a worker thread and shows it as a table with a status line under it.
 * Refresh drops a league whose fingerprint it took last; otherwise it starts a job or, while one
 * runs, leaves the league in pending_. The worker touches only its own Job and then queues
 * Finished on the page's thread, which joins it and either starts the waiting league or gives the
 * rows to the model. Since generation_, running_, job_ and pending_ are used on the page's thread
 * alone, they need no lock.
 */
#include "ui/pages/forecast_page.h"

#include "ui/pages/document_follower.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/cp1251.h"
#include "app/rules_text.h"
#include "app/shown_text.h"
#include "league/chance_text.h"
#include "ui/object_names.h"
#include "ui/pages/race_drawing.h"

namespace velmora {

// The delegated constructor sets compute_ and builds the widgets first, so they are ready when the
// follower calls Refresh.
ForecastPage::ForecastPage(const LeagueDocument* document, QWidget* parent) : ForecastPage(parent) {
    new DocumentFollower(document, this, LeagueDocument::GamesAndRoster,
                         [this, document] { Refresh(document->league()); });
}

using namespace pages;

namespace {

// The order here is the order of the columns on screen. The last name is no column but their
// count, 8, so a new column goes before it and needs its cases in data and headerData.
enum ForecastColumn {
    RankColumn,
    PlayerColumn,
    PointsColumn,
    MaxColumn,
    FirstColumn,
    TopColumn,
    ExpectedColumn,
    StatementColumn,
    kForecastColumns
};

using painting::FirstPlaceChance;
using painting::TopThreeChance;

}  // namespace

// Keeps two lists in step: row n of rows_ has the figures and row n of players_ the texts of the
// same entry. Both are filled in Reset after sorting, and the table has no other order.
class ForecastTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Takes the rows by value, so a caller can move them in. They are sorted before the players'
    // texts are made, which is what keeps both lists in the same order; an empty list gives an
    // empty table.
    void Reset(std::vector<ForecastRow> rows) {
        painting::SortForecastRows(rows);
        // What the table shows of each entry, kept instead of the entry: a name may be megabytes
        // long. The bytes of one too long to show whole are those of what is shown.
        std::vector<Player> players(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::string& entry = rows[i].entry;
            players[i] = {ShownName(entry), ShownText(entry), EntryRace(entry), {}};
            players[i].bytes = entry.size() <= static_cast<std::size_t>(kShownTextLimit)
                                   ? QByteArray::fromStdString(entry)
                                   : QByteArray::fromStdString(ToCp1251(players[i].entry));
            // Swapping with a temporary gives the memory back, where clear() would keep it. This
            // comes after the texts and bytes are taken from the entry.
            std::string().swap(entry);
        }
        beginResetModel();
        rows_ = std::move(rows);
        players_ = std::move(players);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kForecastColumns;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const ForecastRow& row = rows_[static_cast<std::size_t>(index.row())];
        const Player& player = players_[static_cast<std::size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
            // The number is the place in the sorted list, so players level on points still get
            // different numbers.
            case RankColumn: return index.row() + 1;
            case PlayerColumn: return player.name;
            case PointsColumn: return row.points;
            case MaxColumn: return row.max_points;
            case FirstColumn: return FirstPlaceChance(row);
            case TopColumn: return TopThreeChance(row);
            case ExpectedColumn: return QLocale().toString(row.expected_points, 'f', 1);
            case StatementColumn: return Statement(row);
            }
            return {};
        case Qt::DecorationRole:
            if (index.column() == PlayerColumn)
                return RacePicture(player.race, qApp->devicePixelRatio());
            return {};
        case Qt::ToolTipRole:
            if (index.column() == PlayerColumn)
                return player.entry;
            if (index.column() == StatementColumn)
                return Statement(row);
            if (index.column() == TopColumn)
                return TopThreeStatement(row);
            return {};
        case Qt::TextAlignmentRole:
            return index.column() == PlayerColumn || index.column() == StatementColumn
                       ? int(Qt::AlignLeft | Qt::AlignVCenter)
                       : int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole:
            // Only the weight is set on this font; the delegate fills in the family and size from
            // the view's own font.
            if (row.proofs.clinched_first == Proof::Yes) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ForegroundRole:
            // Grey enough to step back, dark enough to read (about 5:1 on white).
            if (row.proofs.can_finish_first == Proof::No)
                return QBrush(QColor(0x6b, 0x6b, 0x6b));
            return {};
        case ResultRole:
            // +1 clinched, -1 out of the race for first place, 0 open or not decided: proved only.
            return row.proofs.clinched_first == Proof::Yes    ? 1
                   : row.proofs.can_finish_first == Proof::No ? -1
                                                              : 0;
        case Qt::UserRole:
            switch (index.column()) {
            case PlayerColumn: return player.bytes;
            case PointsColumn: return row.points;
            case MaxColumn: return row.max_points;
            case FirstColumn: return row.p_first;
            case TopColumn: return row.p_top3;
            case ExpectedColumn: return row.expected_points;
            }
            return {};
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // The vertical header is hidden, and the rank column numbers the rows instead.
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole) {
            switch (section) {
            case RankColumn: return ForecastPage::tr("№");
            case PlayerColumn: return ForecastPage::tr("Игрок");
            case PointsColumn: return ForecastPage::tr("Очки");
            case MaxColumn: return ForecastPage::tr("Макс.");
            case FirstColumn: return ForecastPage::tr("1-е");
            case TopColumn: return ForecastPage::tr("Топ-3");
            case ExpectedColumn: return ForecastPage::tr("Ожид.");
            case StatementColumn: return ForecastPage::tr("Итог");
            }
        }
        if (role == Qt::ToolTipRole) {
            switch (section) {
            case PointsColumn: return ForecastPage::tr("Очки сейчас");
            case MaxColumn: return ForecastPage::tr("Больше всего очков, которые ещё можно набрать");
            case FirstColumn: return ForecastPage::tr("Шанс занять первое место");
            case TopColumn: return ForecastPage::tr("Шанс занять место в первой тройке");
            case ExpectedColumn: return ForecastPage::tr("Ожидаемые очки в конце лиги");
            case StatementColumn:
                return ForecastPage::tr(
                    "Что доказано для любых счетов оставшихся игр: «обеспечено» — никто уже не "
                    "обойдёт, «недостижимо» — первым не стать ни при каких счетах");
            }
        }
        return {};
    }

    static QString Statement(const ForecastRow& row) { return painting::ForecastStatement(row); }

    // The order of the tests matters: a player sure of the top three can also still reach it, so
    // the stronger statement is tried first. What is left after the clear "no" has not been
    // decided either way.
    static QString TopThreeStatement(const ForecastRow& row) {
        if (row.proofs.clinched_top3 == Proof::Yes)
            return ForecastPage::tr("тройка обеспечена");
        if (row.proofs.can_top3 == Proof::Yes)
            return ForecastPage::tr("может войти в тройку");
        if (row.proofs.can_top3 == Proof::No)
            return ForecastPage::tr("в тройку не войдёт");
        return ForecastPage::tr("не определено");
    }

private:
    struct Player {
        QString name;   // as the player column shows it
        QString entry;  // as its tool tip shows it
        int race = -1;
        QByteArray bytes;  // Qt::UserRole
    };
    std::vector<ForecastRow> rows_;  // their entries let go
    std::vector<Player> players_;
};

namespace {

// The player column is as wide as its names up to this many average characters: a longer name is
// cut when drawn (its tool tip holds it) rather than widen the table, and is never measured whole.
constexpr int kPlayerChars = 32;

class PlayerDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base class measures through initStyleOption below, so even a very long name is cut
    // before it is measured.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // With an average character 7 wide, the names get 32 * 7 = 224, plus the picture and four
        // pads. Shorter names keep their own width.
        const int room =
            QFontMetrics(option.font).averageCharWidth() * kPlayerChars + kIconSize.width() + 4 * kPad;
        size.setWidth(std::min(size.width(), room));
        return size;
    }

protected:
    // Four times as many characters as the widest column holds, however narrow the letters:
    // cut so, a name is drawn as it would be whole.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        constexpr qsizetype kCut = qsizetype{4} * kPlayerChars;
        // The cut is at 128 characters. If the 128th is the first half of a surrogate pair, 127
        // are kept, since half a pair would be drawn as a broken character.
        if (option->text.size() > kCut)
            option->text.truncate(option->text[kCut - 1].isHighSurrogate() ? kCut - 1 : kCut);
    }
};

}  // namespace

// One run's input and outcome, shared by the page and the worker. The page fills in generation and
// league before the thread starts, the worker writes result or error, and the page reads them
// after joining. This order makes a lock unnecessary. An empty result means the computation
// failed.
struct ForecastPage::Job {
    quint64 generation = 0;
    League league;
    std::optional<Forecast> result;
    std::string error;
};

namespace {

// The league's content in 64 bits, to tell an unchanged league from a changed one without keeping
// a copy of it (a name may be megabytes long): FNV-1a over every text, each after its length.
std::uint64_t Fingerprint(const League& league) {
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](std::string_view text) {
        // The length goes in as eight bytes, lowest first: 300 gives 44, 1 and six zeros. Without
        // it "ab" then "c" would hash the same as "a" then "bc".
        const std::uint64_t size = text.size();
        for (int i = 0; i < 8; ++i)
            hash = (hash ^ ((size >> (8 * i)) & 0xff)) * 1099511628211ull;
        // The cast keeps each byte between 0 and 255. Where char is signed, a Cyrillic letter
        // would otherwise be negative and change the upper bits of the hash too.
        for (const char c : text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    };
    add(league.clan);
    add(league.period);
    // The count marks where the roster ends, so that an entry is not mistaken for a game's text.
    add(std::to_string(league.roster.size()));
    for (const std::string& entry : league.roster)
        add(entry);
    for (const Game& game : league.games) {
        add(game.caption);
        add(game.score);
    }
    return hash;
}

// The method, as its own page says it, shown from the link under the table.
void ShowForecastMethod(QWidget* parent) {
    // If the resource cannot be opened or is empty, text stays empty and the short description
    // built in below is shown.
    QFile file(QStringLiteral(":/docs/forecast.md"));
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("ForecastMethod"));
    // Each click on the link makes a new dialog; this frees it on closing rather than when the
    // page goes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(ForecastPage::tr("Как считается прогноз"));
    auto* browser = new QTextBrowser(dialog);
    if (text.isEmpty())
        browser->setPlainText(ForecastPage::tr(
            "Сила каждого игрока оценивается по сыгранным картам (модель Брэдли — Терри со слабым "
            "априорным допущением). Каждая несыгранная игра разыгрывается много раз серией самого "
            "частого в лиге формата, и каждая смоделированная итоговая таблица ранжируется так же, как "
            "таблица результатов. Шансы — доля сезонов, в которых игрок занял первое место или место в "
            "первой тройке."));
    else
        browser->setMarkdown(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // A Close button has the reject role, so it raises rejected and never accepted.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    dialog->resize(520, 480);
    // Opens the dialog for its window and returns at once, so the dialog has to be on the heap,
    // and a running forecast can still report.
    dialog->open();
}

}  // namespace

ForecastPage::ForecastPage(QWidget* parent)
    : QWidget(parent), compute_([](const League& league) { return ComputeForecast(league); }) {
    setObjectName(QStringLiteral("ForecastPage"));
    model_ = new ForecastTableModel(this);
    ForecastTable = new QTableView(this);
    ForecastTable->setObjectName(QStringLiteral("ForecastTable"));
    ForecastTable->setModel(model_);
    // The view does not own this delegate either; its parent, the table, deletes it.
    ForecastTable->setItemDelegateForColumn(PlayerColumn, new PlayerDelegate(ForecastTable));
    ForecastTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ForecastTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    ForecastTable->setSelectionMode(QAbstractItemView::SingleSelection);
    ForecastTable->setIconSize(kIconSize);
    ForecastTable->verticalHeader()->hide();
    ForecastTable->setWordWrap(false);
    ForecastTable->horizontalHeader()->setSectionsClickable(false);
    ForecastTable->horizontalHeader()->setHighlightSections(false);
    ForecastTable->horizontalHeader()->setStretchLastSection(true);
    ForecastTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Comes after the call for the whole header, which would overwrite it, and after setModel, as
    // a section must exist before its own mode can be set.
    ForecastTable->horizontalHeader()->setSectionResizeMode(StatementColumn, QHeaderView::Stretch);
    ForecastTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    ForecastStatus = new QLabel(this);
    ForecastStatus->setObjectName(QStringLiteral("ForecastStatus"));
    ForecastStatus->setWordWrap(true);
    ForecastStatus->setContentsMargins(4, 0, 4, 0);
    // The status holds a link, so it is read as rich text, and plain words put into it have to be
    // escaped first.
    ForecastStatus->setTextFormat(Qt::RichText);
    connect(ForecastStatus, &QLabel::linkActivated, this, [this] { ShowForecastMethod(this); });

    rule_ = new QLabel(this);
    rule_->setObjectName(QString::fromLatin1(names::kForecastRule));
    rule_->setContentsMargins(4, 0, 4, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(ForecastTable, 1);
    layout->addWidget(ForecastStatus);
    layout->addWidget(rule_);

    busyTimer_ = new QTimer(this);
    busyTimer_->setSingleShot(true);
    // The busy cursor appears only when a forecast takes longer than 100 ms, so quick ones do not
    // make it flicker.
    busyTimer_->setInterval(100);
    connect(busyTimer_, &QTimer::timeout, this, &ForecastPage::ShowBusyCursor);
}

// Destroying a thread that has not been joined would end the program. The wait can last as long as
// the rest of the computation, and a queued Finished is dropped by Qt together with the page.
ForecastPage::~ForecastPage() {
    // The worker reads only its own copy; it is waited for so that its last message finds the page.
    if (worker_.joinable())
        worker_.join();
}

// Forgetting the fingerprint makes the next Refresh compute again even for the same league.
// Nothing is started here, and a worker already running keeps the copy of the function it began
// with.
void ForecastPage::SetComputation(Computation compute) {
    compute_ = std::move(compute);
    latest_.reset();
}

// Makes the page show the forecast for this league, now or when the current run is over. The old
// rows stay in view, disabled, until Finished replaces them.
void ForecastPage::Refresh(const League& league) {
    const std::uint64_t fingerprint = Fingerprint(league);
    if (latest_ && *latest_ == fingerprint)
        return;
    // Noted before the run rather than after it, so a second call with the same league does not
    // queue it again while it is being worked on.
    latest_ = fingerprint;
    rule_->setText(TieBreakSentence(league.rules.tiebreak));
    ++generation_;
    ForecastStatus->setText(tr("Расчёт…"));
    ForecastTable->setEnabled(false);
    // Only the latest league is kept: if B and then C arrive while A is being computed, C takes
    // the place of B, and B is never computed.
    if (running_) {
        // One simulation at a time on two cores shared with the window: the newest waits.
        pending_ = league;
        return;
    }
    Start(league);
}

// Takes its own copy of the league, which moves into the job, so the document can change while the
// worker reads. It must not be called while a worker is busy, as the join would hold up the
// window.
void ForecastPage::Start(League league) {
    // Assigning to a thread that is still joinable would end the program.
    if (worker_.joinable())
        worker_.join();
    job_ = std::make_shared<Job>();
    // For a league that had to wait, generation_ already has the number of the latest request, so
    // its result will be accepted.
    job_->generation = generation_;
    job_->league = std::move(league);
    running_ = true;
    busyTimer_->start();
    // The job and the function are captured by value, so the worker does not depend on job_ or
    // compute_, which the page may change meanwhile. The page pointer serves only to post the
    // message at the end.
    worker_ = std::thread([this, job = job_, compute = compute_] {
        // An exception leaving the thread's function would end the program, so the text of a
        // std::exception travels back in the job.
        try {
            job->result = compute(job->league);
        } catch (const std::exception& error) {
            job->error = error.what();
        }
        // Queued, so Finished runs on the page's thread, where widgets may be touched. It is the
        // worker's last act, after the outcome has been written.
        QMetaObject::invokeMethod(this, &ForecastPage::Finished, Qt::QueuedConnection);
    });
}

// The join is short, as the worker has nothing left to do, and after it the worker's writes to the
// job can be read. running_ is cleared before a waiting league is started, since Start sets it
// again.
void ForecastPage::Finished() {
    if (worker_.joinable())
        worker_.join();
    running_ = false;
    // Moving the pointer out leaves job_ empty for the next Start while this run's outcome stays
    // alive to the end of the function.
    const std::shared_ptr<Job> job = std::move(job_);
    if (pending_) {
        // The league changed while this ran: its result is stale.
        League next = std::move(*pending_);
        pending_.reset();
        Start(std::move(next));
        return;
    }
    // Reached only when no league waits. Between two runs in a row the cursor is left alone, so it
    // stays busy until the last one ends.
    busyTimer_->stop();
    unsetCursor();
    // Only the outcome of the latest request may fill the table.
    if (job == nullptr || job->generation != generation_)
        return;
    ForecastTable->setEnabled(true);
    const QString method = QStringLiteral("<a href=\"method\">%1</a>").arg(tr("Как считается прогноз"));
    if (!job->result) {
        // The rows of an earlier forecast are cleared, so that they do not pass for this league's.
        model_->Reset({});
        // The error's text is escaped, since a "<" in it would be read as a tag.
        ForecastStatus->setText(tr("Прогноз не рассчитан: %1").arg(FromCp1251(job->error).toHtmlEscaped()));
        emit forecastShown();
        return;
    }
    // The worker's copy of the league goes before the table takes the rows: a name may be
    // megabytes long.
    { const League gone = std::move(job->league); }
    Forecast& forecast = *job->result;
    // The sum is only compared with zero, to tell a finished league from one with games left.
    int unplayed = 0;
    for (const ForecastRow& row : forecast.rows)
        unplayed += row.unplayed;
    // This and the sum above have to be read before the rows are moved into the model.
    const bool noPlayers = forecast.rows.empty();
    model_->Reset(std::move(forecast.rows));
    QString status;
    if (noPlayers)
        status = tr("В лиге нет игроков.");
    else if (unplayed == 0)
        status = tr("Все игры сыграны: таблица окончательная.");
    else
        status = tr("Шансы — по %1 смоделированным сезонам: сила игроков оценена по сыгранным картам, "
                    "каждая несыгранная игра разыграна серией до %2 выигранных карт. Слова в последнем "
                    "столбце доказаны для любых счетов оставшихся игр.")
                     .arg(forecast.seasons)
                     .arg(forecast.format_maps);
    // Only the words are escaped; the link is added afterwards so that it stays a link.
    ForecastStatus->setText(status.toHtmlEscaped() + QStringLiteral(" ") + method);
    emit forecastShown();
}

// The test keeps the cursor from being set for a run that ended before the timer's signal was
// handled.
void ForecastPage::ShowBusyCursor() {
    if (running_)
        setCursor(Qt::BusyCursor);
}

}  // namespace velmora
