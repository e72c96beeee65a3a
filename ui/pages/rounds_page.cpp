/*
 * Shows the league's games grouped into planned rounds with scores, deadlines and overdue marks,
 * and copies a round as text. Refresh plans the rounds, finds the current one and the overdue
 * games for a given day, and rebuilds the whole tree from that. It also stores the league beside
 * the plan, because the plan names games by index and copying looks them up later. Rows carry
 * their game or round number as item data, which activation and copying read back. Leaving the
 * page hides the note about a changed roster.
 */
#include "ui/pages/rounds_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/cp1251.h"
#include "app/rules_text.h"
#include "app/today.h"
#include "files/rounds_text.h"
#include "ui/object_names.h"
#include "ui/pages/document_follower.h"

namespace velmora {

namespace {

// Which game or round an item stands for.
constexpr int kGameRole = Qt::UserRole;
// Set on round rows, while kGameRole is set on game rows; a row lacking a role returns an invalid
// QVariant, and that is how the two are told apart.
constexpr int kRoundRole = Qt::UserRole + 1;

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// expression.
template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// One roster is the other with one entry added or taken out.
bool OnePlayerMoreOrLess(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    const std::vector<std::string>& shorter = before.size() < after.size() ? before : after;
    const std::vector<std::string>& longer = before.size() < after.size() ? after : before;
    // Equal sizes end here too, so a renamed or swapped player does not count as one more or less.
    if (longer.size() != shorter.size() + 1)
        return false;
    std::size_t i = 0;
    // Skips the common start; the rest must match once one entry of the longer list is left out.
    // For A B D and A B C D, i stops at 2, and D is then compared with what follows C. Order
    // matters: the same names rearranged do not match.
    while (i < shorter.size() && shorter[i] == longer[i])
        ++i;
    return std::equal(shorter.begin() + static_cast<std::ptrdiff_t>(i), shorter.end(),
                      longer.begin() + static_cast<std::ptrdiff_t>(i) + 1);
}

QString DateString(const Date& date) {
    return QString::fromStdString(DateText(date));
}

// The reason shown in place of deadlines; empty when the period's dates were read.
QString NoDeadlines(PeriodDateReading dates) {
    switch (dates) {
    case PeriodDateReading::Read: return {};
    case PeriodDateReading::NoDates:
        return RoundsPage::tr("Сроков нет: в периоде лиги нет двух дат дд.мм.гг.");
    case PeriodDateReading::NotRealDate:
        return RoundsPage::tr("Сроков нет: в периоде лиги дата, которой нет в календаре.");
    case PeriodDateReading::EndBeforeStart:
        return RoundsPage::tr("Сроков нет: конец периода раньше его начала.");
    }
    return {};
}

}  // namespace

RoundsPage::RoundsPage(const LeagueDocument* document, QWidget* parent) : RoundsPage(parent) {
    // Besides games and roster, the page depends on the period, from which the deadlines come, and
    // on the rules, whose tie-break sentence it shows.
    new DocumentFollower(
        document, this,
        LeagueDocument::GamesAndRoster | LeagueDocument::PeriodChanged | LeagueDocument::RulesChanged,
        [this, document] { Refresh(document->league()); });
}

RoundsPage::RoundsPage(QWidget* parent) : QWidget(parent) {
    rule_ = Named(new QLabel(this), names::kRoundsRule);
    dates_ = Named(new QLabel(this), names::kRoundsDates);
    dates_->setWordWrap(true);
    replanned_ = Named(new QLabel(this), names::kRoundsReplanned);
    replanned_->setWordWrap(true);
    replanned_->setText(tr("Состав игроков изменился: туры составлены заново по таблицам Бергера."));
    replanned_->setStyleSheet(QStringLiteral("color: #a05a00;"));
    replanned_->hide();
    RoundsView = Named(new QTreeWidget(this), names::kRoundsView);
    RoundsView->setColumnCount(3);
    RoundsView->setHeaderLabels({tr("Игра"), tr("Счёт"), tr("Срок")});
    RoundsView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The last column would otherwise stretch as well; this way the game column takes the spare
    // width and the other two keep the width of their contents.
    RoundsView->header()->setStretchLastSection(false);
    RoundsView->setUniformRowHeights(true);
    RoundsView->setSelectionMode(QAbstractItemView::SingleSelection);
    copy_ = Named(new QPushButton(tr("Копировать тур"), this), names::kCopyRoundButton);
    copy_->setToolTip(tr("Тур, в котором выбрана строка, текстом для чата"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(rule_);
    layout->addWidget(dates_);
    layout->addWidget(replanned_);
    layout->addWidget(RoundsView, 1);
    layout->addLayout(buttons);

    connect(copy_, &QPushButton::clicked, this, [this] { CopySelectedRound(); });
    // A round's own row has no game number, so activating it emits nothing.
    connect(RoundsView, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) {
        const QVariant game = item->data(0, kGameRole);
        if (game.isValid())
            emit gameActivated(game.toInt());
    });
}

void RoundsPage::Refresh(const League& league) {
    Refresh(league, Today());
}

// Rebuilds the page for the given day; the day is a parameter, so the result does not hang on the
// clock. The roster is compared before shownRoster_ is overwritten, and shown_ keeps the first
// league from being compared with an empty roster.
void RoundsPage::Refresh(const League& league, const Date& today) {
    // A player added or deleted plans the rounds anew: said then, until the page is left. A
    // whole other league (New, Open) is no re-planning.
    if (shown_ && OnePlayerMoreOrLess(shownRoster_, league.roster))
        replanned_->show();
    shown_ = true;
    shownRoster_ = league.roster;
    // The league and its plan are replaced together: the plan's game numbers are indexes into this
    // league's games and mean nothing in another.
    league_ = league;
    plan_ = PlanRounds(league);

    rule_->setText(TieBreakSentence(league.rules.tiebreak));
    const std::optional<std::size_t> current = CurrentRound(plan_, today);
    hasCurrent_ = current.has_value();
    // 0 here may mean the first round or no current round at all; hasCurrent_ tells which.
    current_ = current.value_or(0);
    const std::vector<std::uint32_t> overdue = OverdueGames(plan_, league, today);
    if (plan_.rounds.empty()) {
        dates_->setText(tr("Туров нет: в лиге меньше двух игроков."));
    } else if (plan_.dates != PeriodDateReading::Read) {
        dates_->setText(NoDeadlines(plan_.dates));
    } else {
        // Deadlines are dereferenced in this branch alone, after empty plans and unread dates have
        // been dealt with. A day equal to the last deadline still counts as within it, as the
        // comparison is strict.
        QString text = today > *plan_.rounds.back().deadline
                           ? tr("Сроки всех туров прошли.")
                           : tr("Текущий тур: %1, до %2.")
                                 .arg(current_ + 1)
                                 .arg(DateString(*plan_.rounds[current_].deadline));
        if (!overdue.empty())
            text += QLatin1Char(' ') + tr("Просрочено игр: %1.").arg(overdue.size());
        dates_->setText(text);
    }

    // The view keeps which rounds are open.
    std::vector<bool> open;
    // The open states must be read before clear() deletes the items. They are kept by position,
    // not by round title.
    open.reserve(static_cast<std::size_t>(RoundsView->topLevelItemCount()));
    for (int i = 0; i < RoundsView->topLevelItemCount(); ++i)
        open.push_back(RoundsView->topLevelItem(i)->isExpanded());
    RoundsView->clear();
    // One flag per game, so that a row can look up its lateness by index instead of searching the
    // overdue list.
    std::vector<std::uint8_t> late(league.games.size());
    for (std::uint32_t g : overdue)
        late[g] = 1;
    QFont bold = RoundsView->font();
    bold.setBold(true);
    auto addGame = [&](QTreeWidgetItem* parent, std::uint32_t g) {
        const Game& game = league.games[g];
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, FromCp1251(game.caption));
        const bool played = game.score != kUnplayedScore;
        item->setText(1, played ? FromCp1251(game.score) : QStringLiteral("—"));
        item->setCheckState(0, played ? Qt::Checked : Qt::Unchecked);
        // Without ItemIsUserCheckable the check box shows whether the game was played but cannot
        // be clicked.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setData(0, kGameRole, static_cast<int>(g));
        if (late[g] != 0) {
            item->setText(2, tr("просрочена"));
            item->setForeground(2, QColor(0xb0, 0x20, 0x20));
        }
    };
    for (std::size_t k = 0; k < plan_.rounds.size(); ++k) {
        const LeagueRound& round = plan_.rounds[k];
        auto* item = new QTreeWidgetItem(RoundsView);
        int played = 0;
        // The comparison adds 1 for a game with a score and 0 otherwise; three games with one
        // unplayed give "2 из 3".
        for (std::uint32_t g : round.games)
            played += league.games[g].score != kUnplayedScore;
        QString title = tr("Тур %1").arg(k + 1);
        // Once the last deadline has passed, the title no longer says "(текущий)", though the row
        // of current_ is still set in bold.
        if (hasCurrent_ && k == current_ && !(today > *plan_.rounds.back().deadline))
            title += QLatin1Char(' ') + tr("(текущий)");
        item->setText(0, title);
        item->setText(1, tr("%1 из %2").arg(played).arg(round.games.size()));
        item->setText(2, round.deadline ? tr("до %1").arg(DateString(*round.deadline)) : QString());
        item->setData(0, kRoundRole, static_cast<int>(k));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (hasCurrent_ && k == current_)
            for (int c = 0; c < 3; ++c)
                item->setFont(c, bold);
        // Gathered while the games are added, because a round with no earlier open state is opened
        // when it holds an overdue game.
        bool late_round = false;
        for (std::uint32_t g : round.games) {
            addGame(item, g);
            late_round = late_round || late[g] != 0;
        }
        // First shown: the current round open, and every round with a game overdue.
        item->setExpanded(k < open.size() ? open[k] : (!hasCurrent_ || k == current_ || late_round));
    }
    // Games the plan placed in no round get a group of their own. Its row has no round number and
    // cannot be selected, but its games can, and for them SelectedRound finds no round.
    if (!plan_.outside.empty()) {
        auto* item = new QTreeWidgetItem(RoundsView);
        item->setText(0, tr("Вне туров"));
        item->setText(1, QString::number(plan_.outside.size()));
        item->setFlags(Qt::ItemIsEnabled);
        for (std::uint32_t g : plan_.outside)
            addGame(item, g);
        const std::size_t at = plan_.rounds.size();
        item->setExpanded(at < open.size() ? open[at] : true);
    }
    copy_->setEnabled(!plan_.rounds.empty());
    RoundsView->resizeColumnToContents(1);
    RoundsView->resizeColumnToContents(2);
}

// The round to copy, or -1 for none. A selected game stands for the round above it. With nothing
// selected, as after a Refresh has rebuilt the tree, it is the current round, or the first if
// there is no current one.
int RoundsPage::SelectedRound() const {
    const QList<QTreeWidgetItem*> selected = RoundsView->selectedItems();
    if (!selected.isEmpty()) {
        const QTreeWidgetItem* item = selected.front();
        if (item->parent() != nullptr)
            item = item->parent();
        const QVariant round = item->data(0, kRoundRole);
        // The parent of a game outside the rounds carries no round number, which ends here as -1.
        return round.isValid() ? round.toInt() : -1;
    }
    if (plan_.rounds.empty())
        return -1;
    return hasCurrent_ ? static_cast<int>(current_) : 0;
}

// The note lasts for one visit: hiding the page removes it, and it returns only when Refresh sees
// another change of one player.
void RoundsPage::hideEvent(QHideEvent* event) {
    replanned_->hide();
    QWidget::hideEvent(event);
}

// Returns false and leaves the clipboard alone when there is no round to copy. The text is written
// from the stored league and plan, so it matches what the tree shows.
bool RoundsPage::CopySelectedRound() {
    const int round = SelectedRound();
    if (round < 0)
        return false;
    const std::string text = WriteRoundText(league_, plan_, static_cast<std::size_t>(round));
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return true;
}

}  // namespace velmora
