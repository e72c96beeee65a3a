/*
 * Lets the user choose and order the criteria that separate players with equal points. The list
 * widget holds the working state: SetRules fills it, ticks and moves change it, and rules() reads
 * the ticked rows from top to bottom. The rules passed in are kept in given_, so that fields this
 * dialog does not show come back unchanged. Update derives the buttons and the hint from the list
 * after each change.
 */
#include "ui/rules_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/rules_text.h"
#include "ui/object_names.h"

namespace velmora {

namespace {

// Holds the criterion's numeric value, so reading the list back does not depend on the translated
// text.
constexpr int kCriterionRole = Qt::UserRole;

template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

RulesDialog::RulesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(names::kRulesDialog));
    setWindowTitle(tr("Правила лиги"));
    auto* intro = new QLabel(
        tr("Игроков с равными очками различают отмеченные критерии, по порядку сверху вниз. Когда "
           "критерий разделяет игроков, для каждой части, где игроки ещё равны, критерии применяются "
           "заново с первого. Кого не различил ни один критерий, остаются в порядке таблицы."),
        this);
    intro->setWordWrap(true);
    criteria_ = Named(new QListWidget(this), names::kRulesCriteria);
    criteria_->setSelectionMode(QAbstractItemView::SingleSelection);
    up_ = Named(new QPushButton(tr("Выше"), this), names::kRulesUp);
    down_ = Named(new QPushButton(tr("Ниже"), this), names::kRulesDown);
    auto* reset = Named(new QPushButton(tr("По умолчанию"), this), names::kRulesDefault);
    reset->setToolTip(tr("Только разница карт, как в таблице всегда"));
    hint_ = Named(new QLabel(tr("Отметьте хотя бы один критерий."), this), names::kRulesHint);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = Named(box->button(QDialogButtonBox::Ok), names::kRulesOk);
    box->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));

    auto* side = new QVBoxLayout;
    side->addWidget(up_);
    side->addWidget(down_);
    side->addSpacing(12);
    side->addWidget(reset);
    side->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(criteria_, 1);
    middle->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(middle, 1);
    layout->addWidget(hint_);
    layout->addWidget(box);

    connect(up_, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { Move(+1); });
    connect(reset, &QPushButton::clicked, this, [this] {
        LeagueRules rules = given_;
        rules.tiebreak = LeagueRules{}.tiebreak;
        // SetRules overwrites given_, so the caller's rules are saved here and put back after the
        // list is refilled.
        const LeagueRules kept = given_;
        SetRules(rules);
        given_ = kept;
    });
    connect(criteria_, &QListWidget::currentRowChanged, this, [this] { Update(); });
    connect(criteria_, &QListWidget::itemChanged, this, [this] { Update(); });
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Must follow the creation of the buttons and the hint, since Update uses them.
    SetRules({});
    resize(460, 340);
}

void RulesDialog::SetRules(const LeagueRules& rules) {
    given_ = rules;
    // Clearing and filling would otherwise call Update on a half-built list; it runs once at the
    // end instead.
    const QSignalBlocker block(criteria_);
    criteria_->clear();
    // The given criteria come first in their own order, then the rest in the order of
    // kAllTieBreaks. If only the second of three is given, the rows are second, first, third, and
    // only row 0 is ticked.
    std::vector<TieBreak> order = rules.tiebreak;
    for (TieBreak criterion : kAllTieBreaks)
        if (std::find(order.begin(), order.end(), criterion) == order.end())
            order.push_back(criterion);
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto* item = new QListWidgetItem(TieBreakName(order[i]), criteria_);
        item->setData(kCriterionRole, static_cast<int>(order[i]));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(i < rules.tiebreak.size() ? Qt::Checked : Qt::Unchecked);
    }
    criteria_->setCurrentRow(0);
    Update();
}

// The order of unticked rows is not part of the result, so it is lost when the rules are set
// again.
LeagueRules RulesDialog::rules() const {
    LeagueRules rules = given_;
    rules.tiebreak.clear();
    for (int i = 0; i < criteria_->count(); ++i) {
        const QListWidgetItem* item = criteria_->item(i);
        if (item->checkState() == Qt::Checked)
            rules.tiebreak.push_back(static_cast<TieBreak>(item->data(kCriterionRole).toInt()));
    }
    // Nothing ticked cannot be accepted; should it come here all the same, the default stands.
    if (rules.tiebreak.empty())
        rules.tiebreak = LeagueRules{}.tiebreak;
    return rules;
}

// Moves the current row by one place, -1 up or +1 down; a move past either end does nothing.
void RulesDialog::Move(int by) {
    const int row = criteria_->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= criteria_->count())
        return;
    const QSignalBlocker block(criteria_);
    // takeItem hands the item over to this method and insertItem gives it back to the list, tick
    // included. `to` needs no correction for the gap: moving row 0 of three down leaves rows 0 and
    // 1, and inserting at 1 puts it between them.
    QListWidgetItem* item = criteria_->takeItem(row);
    criteria_->insertItem(to, item);
    criteria_->setCurrentRow(to);
    Update();
}

// Without a current row (-1) both move buttons are off. In a list of three, row 2 can go up but
// not down, as 3 < 3 fails. OK needs at least one tick, and the hint shows exactly when OK is off.
void RulesDialog::Update() {
    const int row = criteria_->currentRow();
    up_->setEnabled(row > 0);
    down_->setEnabled(row >= 0 && row + 1 < criteria_->count());
    bool any = false;
    for (int i = 0; i < criteria_->count(); ++i)
        any = any || criteria_->item(i)->checkState() == Qt::Checked;
    ok_->setEnabled(any);
    hint_->setVisible(!any);
}

}  // namespace velmora
