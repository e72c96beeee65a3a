/*
 * Takes the local date and lets a parsable override replace it.
 */
#include "app/today.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace velmora {

Date Today() {
    QDate today = QDate::currentDate();
    const QString forced = qEnvironmentVariable("VELMORA_TODAY");
    if (!forced.isEmpty()) {
        const QDate date = QDate::fromString(forced, Qt::ISODate);
        // A malformed or impossible date such as 2025-02-30 leaves the system's date.
        if (date.isValid())
            today = date;
    }
    return {today.year(), today.month(), today.day()};
}

}  // namespace velmora
