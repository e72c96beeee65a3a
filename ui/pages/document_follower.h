// Keeps a page in step with the document it shows: the page is refreshed when it is shown and
// after every change to what it shows while it is on show, never while hidden.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "app/league_document.h"

class QWidget;

namespace velmora {

class DocumentFollower : public QObject {
    Q_OBJECT
public:
    // `refresh` runs when `page` is shown and after each change of `document` that touches any of
    // `shows`; an error it raises goes to the standard error handler. The follower is the page's.
    DocumentFollower(const LeagueDocument* document, QWidget* page, LeagueDocument::Changes shows,
                     std::function<void()> refresh);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();

    QWidget* page_;
    std::function<void()> refresh_;
};

}  // namespace velmora
