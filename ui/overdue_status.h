// The overdue games in the main window's status bar while the games or the results page is on
// show: "Просрочено игр: 3". The bar is there only while it has something to say.
#pragma once

#include <QList>

class QMainWindow;
class QTabWidget;
class QWidget;

namespace velmora {

class LeagueDocument;

// Keeps the count up to date after each change of the document and each change of page.
void FollowOverdueGames(const LeagueDocument* document, QMainWindow* window, QTabWidget* pages,
                        const QList<QWidget*>& onPages);

}  // namespace velmora
