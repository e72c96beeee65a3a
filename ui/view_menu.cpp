#include "ui/view_menu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/object_names.h"

namespace velmora {

namespace {

// Shows page `index` as a click on its tab would (the page may refuse to be left), and gives it
// the focus when it is shown.
void ShowPage(PageTabs* pages, int index) {
    if (index < 0 || index >= pages->count())
        return;
    pages->setCurrentIndex(index);
    if (pages->currentIndex() != index)
        return;
    QWidget* page = pages->currentWidget();
    FocusPage(page);
    // A page built as it is first shown shows its controls a moment later (until then the focus
    // is on the page itself): focused then.
    const QWidget* focused = QApplication::focusWidget();
    if (focused == page || !page->isAncestorOf(focused))
        QMetaObject::invokeMethod(
            page, [page] { FocusPage(page); }, Qt::QueuedConnection);
}

QString MenuText(const QString& caption) {
    QString text = caption;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

namespace {

// A list given the focus selects nothing (at most it makes its first item current); from the
// keyboard the item the keys act on is selected, the first one that can be while none is current,
// so that Enter or a typed score reaches it at once.
void SelectCurrent(QWidget* focused) {
    auto* view = qobject_cast<QAbstractItemView*>(focused);
    if (view == nullptr || view->model() == nullptr || view->selectionModel() == nullptr ||
        view->selectionModel()->hasSelection())
        return;
    QModelIndex current = view->currentIndex();
    const QAbstractItemModel* model = view->model();
    for (int row = 0; !current.isValid() && row < model->rowCount(); ++row)
        for (int column = 0; !current.isValid() && column < model->columnCount(); ++column)
            if (model->flags(model->index(row, column)) & Qt::ItemIsSelectable)
                current = model->index(row, column);
    if (!current.isValid())
        return;
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    if (view->selectionBehavior() == QAbstractItemView::SelectRows)
        how |= QItemSelectionModel::Rows;
    view->selectionModel()->setCurrentIndex(current, how);
}

}  // namespace

void FocusPage(QWidget* page) {
    if (page == nullptr)
        return;
    if (page->focusProxy() != nullptr) {
        page->setFocus(Qt::ShortcutFocusReason);
        SelectCurrent(page->focusProxy());
        return;
    }
    for (QWidget* next = page->nextInFocusChain(); next != nullptr && next != page;
         next = next->nextInFocusChain()) {
        if (page->isAncestorOf(next) && next->isVisibleTo(page) && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            next->setFocus(Qt::ShortcutFocusReason);
            SelectCurrent(next);
            return;
        }
    }
}

int WidthForEveryTab(QTabWidget* pages) {
    // The style sheet of the tabs decides their size: measured once it has been applied.
    pages->ensurePolished();
    QTabBar* bar = pages->tabBar();
    bar->ensurePolished();
    // The tabs side by side as the bar lays them out when there is room, and the page's frame.
    const int frame = pages->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pages);
    return bar->sizeHint().width() + 2 * frame + 2;
}

QMenu* AddViewMenu(QMenuBar* bar, PageTabs* pages, QAction* before) {
    auto* menu = new QMenu(QCoreApplication::translate("ViewMenu", "Вид"), bar);
    menu->setObjectName(QString::fromLatin1(names::kViewMenu));
    bar->insertMenu(before, menu);
    // The pages in their order; the one shown is checked.
    auto* shown = new QActionGroup(menu);
    shown->setExclusive(true);
    for (int i = 0; i < pages->count() && i < 9; ++i) {
        QAction* page = menu->addAction(MenuText(pages->tabText(i)));
        page->setObjectName(QString::fromLatin1(names::kShowPageActionPrefix) + QString::number(i + 1));
        page->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
        page->setShortcutContext(Qt::WindowShortcut);
        page->setCheckable(true);
        page->setChecked(i == pages->currentIndex());
        shown->addAction(page);
        QObject::connect(page, &QAction::triggered, pages,
                         [pages, i] { RunHandler([&] { ShowPage(pages, i); }); });
    }
    QObject::connect(pages, &PageTabs::pageShown, menu, [shown](int index) {
        const QList<QAction*> actions = shown->actions();
        if (index >= 0 && index < actions.size())
            actions[index]->setChecked(true);
    });
    menu->addSeparator();
    auto step = [menu, pages](const char* name, const QString& text, const QList<QKeySequence>& keys,
                              int by) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, pages, [pages, by] {
            const int count = pages->count();
            if (count > 0)
                RunHandler([&] { ShowPage(pages, (pages->currentIndex() + by + count) % count); });
        });
    };
    // Shift+Tab arrives as Backtab on some systems; both are taken.
    step(names::kNextPageAction, QCoreApplication::translate("ViewMenu", "Следующая страница"),
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, +1);
    step(names::kPreviousPageAction, QCoreApplication::translate("ViewMenu", "Предыдущая страница"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         -1);
    return menu;
}

}  // namespace velmora
