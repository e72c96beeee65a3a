/*
 * Turns what is typed and ticked above the games list into the filter model's text and
 * unplayed-only switch, and shows how many rows are left. Each change goes to the model first and
 * ShowCount then reads the result back from it. Keys pressed in the field pass through
 * eventFilter, which hands the focus on to the list.
 */
#include "ui/games_filter_bar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "app/game_filter_model.h"
#include "ui/controls.h"
#include "ui/object_names.h"

namespace velmora {

GamesFilterBar::GamesFilterBar(GameFilterModel* model, QAbstractItemView* list, QAction* unplayedOnly,
                               QWidget* parent)
    : QWidget(parent), model_(model), list_(list) {
    setObjectName(QString::fromLatin1(names::kGamesFilterBar));
    // Nothing Windows-1251 cannot hold: no caption could hold it either, and it is said so.
    field_ = new TextField(this);
    field_->setObjectName(QString::fromLatin1(names::kGameFilterField));
    field_->setPlaceholderText(tr("Найти игру (Ctrl+F)"));
    field_->setClearButtonEnabled(true);
    field_->installEventFilter(this);
    unplayedBox_ = new QCheckBox(tr("Только несыгранные"), this);
    unplayedBox_->setObjectName(QString::fromLatin1(names::kUnplayedOnlyBox));
    count_ = new QLabel(this);
    count_->setObjectName(QString::fromLatin1(names::kGamesShownLabel));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(field_, 1);
    layout->addWidget(unplayedBox_);
    layout->addWidget(count_);

    // The box and the menu's item are one switch, which may have been turned before the page was.
    connect(unplayedBox_, &QCheckBox::toggled, this, [this](bool only) {
        // Connected before the box takes over the menu item's state below, so that an item already
        // checked reaches the model as well.
        model_->SetUnplayedOnly(only);
        ShowCount();
    });
    unplayedBox_->setChecked(unplayedOnly->isChecked());
    // The two connections do not chase each other: setChecked emits toggled only when the state
    // really changes.
    connect(unplayedOnly, &QAction::toggled, unplayedBox_, &QCheckBox::setChecked);
    connect(unplayedBox_, &QCheckBox::toggled, unplayedOnly, &QAction::setChecked);
    // textChanged, unlike textEdited, also fires for clear(), so emptying the field with Escape or
    // its clear button lifts the filter.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_->SetText(text);
        ShowCount();
    });
    // A game scored, added or removed changes what the count says.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, signal, this, &GamesFilterBar::ShowCount);
    connect(model_, &QAbstractItemModel::modelReset, this, &GamesFilterBar::ShowCount);
    ShowCount();
}

void GamesFilterBar::FocusField() {
    field_->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, the first key typed replaces the last search.
    field_->selectAll();
}

void GamesFilterBar::ShowCount() {
    // Asks whether a filter is set, not whether it hides anything: a text found in all of 12
    // captions still shows 12 of 12.
    const bool filtered = !model_->text().isEmpty() || model_->unplayedOnly();
    count_->setVisible(filtered);
    if (filtered)
        count_->setText(
            tr("Показано %1 из %2").arg(model_->rowCount()).arg(model_->sourceModel()->rowCount()));
}

void GamesFilterBar::FocusList() {
    list_->setFocus(Qt::OtherFocusReason);
    // A row that is already current is kept. Otherwise the first one is taken, unless the filter
    // leaves no rows.
    if (!list_->currentIndex().isValid() && model_->rowCount() > 0)
        list_->setCurrentIndex(model_->index(0, 0));
}

bool GamesFilterBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        // Enter and the arrow down go on to the games found, Escape empties the field first.
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down: FocusList(); return true;
        case Qt::Key_Escape:
            if (field_->text().isEmpty())
                FocusList();
            else
                field_->clear();
            // Returning true ends the key here, so Escape acts neither on the field nor on the
            // window around it. A second Escape finds the field empty and goes to the list.
            return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora
