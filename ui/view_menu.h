// The "Вид" menu: every page by its caption with Ctrl+1 to Ctrl+9 in page order, and the next and
// previous page with Ctrl+Tab / Ctrl+Shift+Tab and Ctrl+PgDown / Ctrl+PgUp, wherever the focus is.
// A page shown from the keyboard takes the focus, so that its list answers the keys at once.
#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QTabWidget;
class QWidget;

namespace velmora {

class PageTabs;

// Builds the menu into `bar` before `before` (the menu after it) and gives it back.
QMenu* AddViewMenu(QMenuBar* bar, PageTabs* pages, QAction* before);

// Gives `page` the focus: its focus proxy, or else the first control inside it that takes the
// focus from the keyboard. A list that gets it with nothing selected selects its current item.
void FocusPage(QWidget* page);

// The width the tab bar needs to show every caption whole, without scroll arrows, in the font the
// tabs have now.
int WidthForEveryTab(QTabWidget* pages);

}  // namespace velmora
