/*
 * Ties a page's refresh to two triggers, the page's own Show event and the document's changed
 * signal, and sends both through RunHandler. The follower is the page's child, so page_ needs no
 * null test.
 */
#include "ui/pages/document_follower.h"

#include <QEvent>
#include <QWidget>

#include "ui/application.h"

namespace velmora {

DocumentFollower::DocumentFollower(const LeagueDocument* document, QWidget* page,
                                   LeagueDocument::Changes shows, std::function<void()> refresh)
    : QObject(page), page_(page), refresh_(std::move(refresh)) {
    page->installEventFilter(this);
    connect(document, &LeagueDocument::changed, this, [this, shows](LeagueDocument::Changes what) {
        // A change skipped while the page is hidden is caught up at its next showing.
        if ((what & shows) && page_->isVisible())
            Refresh();
    });
}

bool DocumentFollower::eventFilter(QObject* watched, QEvent* event) {
    // Shown by its own tab, not when the window comes back from being minimised.
    if (watched == page_ && event->type() == QEvent::Show && !event->spontaneous())
        Refresh();
    return QObject::eventFilter(watched, event);
}

void DocumentFollower::Refresh() {
    RunHandler(refresh_);
}

}  // namespace velmora
