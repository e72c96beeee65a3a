/*
 * Recounts the overdue games on each document change and page switch, and shows the number in a
 * permanent status bar label. The label itself, found by its object name, is the only state
 * between runs: it exists while the count is above zero.
 */
#include "ui/overdue_status.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>

#include "app/league_document.h"
#include "app/today.h"
#include "league/rounds.h"
#include "ui/object_names.h"

namespace velmora {

void FollowOverdueGames(const LeagueDocument* document, QMainWindow* window, QTabWidget* pages,
                        const QList<QWidget*>& onPages) {
    auto update = [document, window, pages, onPages] {
        const QString name = QString::fromLatin1(names::kOverdueStatus);
        auto* label = window->findChild<QLabel*>(name);
        std::size_t overdue = 0;
        // On other pages the count stays 0, which skips planning the rounds and removes the label.
        if (onPages.contains(pages->currentWidget())) {
            const League& league = document->league();
            overdue = OverdueGames(PlanRounds(league), league, Today()).size();
        }
        if (overdue == 0) {
            if (label == nullptr)
                return;
            QStatusBar* bar = window->statusBar();
            // Deleted at once, so the search below cannot find it and keep an otherwise empty bar
            // open.
            delete label;
            // Another message (the recovery's warning) keeps the bar.
            if (bar->findChildren<QLabel*>().isEmpty())
                bar->hide();
            return;
        }
        if (label == nullptr) {
            label = new QLabel(window->statusBar());
            label->setObjectName(name);
            window->statusBar()->addPermanentWidget(label);
        }
        label->setText(QCoreApplication::translate("OverdueStatus",
                                                   "Просрочено игр: %1 (срок их тура прошёл, см. «Туры»)")
                           .arg(overdue));
        window->statusBar()->show();
    };
    // The update outlives this call, so it captures copies; the window as context ends both
    // connections with it.
    QObject::connect(document, &LeagueDocument::changed, window, update);
    QObject::connect(pages, &QTabWidget::currentChanged, window, update);
    update();
}

}  // namespace velmora
