/*
 * Runs the start-up questions about leftover recovery files, and keeps a warning label in the
 * status bar in step with the recovery's signals. The offer is a loop: each leftover is reported,
 * deleted, or handed to the caller's `open` and then adopted, which ends the loop. The warning
 * keeps no pointer between signals: both handlers find the label among the window's children by
 * its object name.
 */
#include "ui/recovery_offer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QStringList>

#include "app/error_message.h"

namespace velmora {

namespace {

const char* const kWarningName = "RecoveryWarning";

}  // namespace

bool OfferLeftover(Recovery& recovery, QWidget* owner,
                   const std::function<void(const std::string& bytes, const QString& belongsTo,
                                            const FileStamp& stamp)>& open) {
    // Each file is met once: one that is kept (unreadable, or failing to go) is not asked about again.
    QStringList passed;
    // Ends with false when no leftover outside `passed` remains, or with true after a recovery.
    // With one unreadable, one declined and one accepted file, three boxes appear and the result
    // is true.
    for (;;) {
        const auto leftover = Recovery::FindLeftover(passed);
        if (!leftover)
            return false;
        // Recorded before the branches, since every `continue` below relies on it to move on to
        // another file.
        passed << leftover->path;
        // Tested before `damaged`, so that a file which could not be read never reaches the branch
        // that deletes.
        if (!leftover->readError.isEmpty()) {
            // It may well be sound: kept, for when it can be read.
            QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                            Recovery::tr("Файл восстановления не прочитан: %1 Файл оставлен на месте.")
                                .arg(leftover->readError),
                            QMessageBox::Ok, owner);
            box.setObjectName(QStringLiteral("RecoveryUnreadable"));
            box.setInformativeText(QDir::toNativeSeparators(leftover->path));
            box.exec();
            continue;
        }
        if (leftover->damaged) {
            QFile::remove(leftover->path);
            QMessageBox box(
                QMessageBox::Warning, ApplicationTitle(),
                Recovery::tr("Файл восстановления повреждён, лига из него не открыта. Файл удалён."),
                QMessageBox::Ok, owner);
            box.setObjectName(QStringLiteral("RecoveryDamaged"));
            box.setInformativeText(QDir::toNativeSeparators(leftover->path));
            box.exec();
            continue;
        }
        const QString when = leftover->changed.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        QMessageBox box(QMessageBox::Question, ApplicationTitle(),
                        Recovery::tr("Восстановить несохранённую лигу?"), QMessageBox::Yes | QMessageBox::No,
                        owner);
        box.setObjectName(QStringLiteral("RecoveryQuestion"));
        box.setDefaultButton(QMessageBox::Yes);
        // Both values go into one arg call, so a "%2" inside the file name is not taken for the
        // place of the time.
        box.setInformativeText(
            leftover->belongsTo.isEmpty()
                ? Recovery::tr("Лига ещё не была сохранена в файл. Последнее изменение: %1.").arg(when)
                : Recovery::tr("Файл лиги: %1. Последнее изменение: %2.")
                      .arg(QFileInfo(leftover->belongsTo).fileName(), when));
        // Anything but Yes deletes the file, Escape included, which QMessageBox maps to the lone
        // No button.
        if (box.exec() != QMessageBox::Yes) {
            QFile::remove(leftover->path);
            continue;
        }
        // Adoption comes second: if `open` throws, the leftover has been neither adopted nor
        // removed here.
        open(leftover->league, leftover->belongsTo, leftover->stamp);
        recovery.Adopt(*leftover);
        return true;
    }
}

void WarnWhileUnprotected(Recovery& recovery, QMainWindow* window) {
    // `window` is the connection's context object, so the connection ends with it and the captured
    // pointer is not used afterwards.
    QObject::connect(&recovery, &Recovery::protectionFailed, window,
                     [window](const QString& reason, const QString& folder) {
                         auto* label = window->findChild<QLabel*>(QString::fromLatin1(kWarningName));
                         if (label == nullptr) {
                             label = new QLabel(window->statusBar());
                             label->setObjectName(QString::fromLatin1(kWarningName));
                             window->statusBar()->addWidget(label, 1);
                         }
                         label->setText(Recovery::tr("Защита от сбоев отключена: %1 Папка: %2")
                                            .arg(reason, QDir::toNativeSeparators(folder)));
                         // Needed on a second failure too, as the handler below hides the bar
                         // after a recovery.
                         window->statusBar()->show();
                     });
    // The window has no status bar of its own otherwise: it goes with the warning.
    QObject::connect(&recovery, &Recovery::protectionRestored, window, [window] {
        // Deleting null does nothing, so this signal may come without a warning before it.
        delete window->findChild<QLabel*>(QString::fromLatin1(kWarningName));
        // Looked up rather than asked for with statusBar(), which would create a bar where there
        // is none.
        if (auto* bar = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
            bar->hide();
    });
}

}  // namespace velmora
