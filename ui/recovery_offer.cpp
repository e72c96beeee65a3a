#include "ui/recovery_offer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include "app/error_message.h"

namespace velmora {

bool OfferLeftover(Recovery& recovery, QWidget* owner,
                   const std::function<void(const std::string& bytes, const QString& belongsTo)>& open) {
    // Each file is met once: one that fails to go is not asked about again.
    QStringList passed;
    for (;;) {
        const auto leftover = Recovery::FindLeftover(passed);
        if (!leftover)
            return false;
        passed << leftover->path;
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
        box.setInformativeText(
            leftover->belongsTo.isEmpty()
                ? Recovery::tr("Лига ещё не была сохранена в файл. Последнее изменение: %1.").arg(when)
                : Recovery::tr("Файл лиги: %1. Последнее изменение: %2.")
                      .arg(QFileInfo(leftover->belongsTo).fileName(), when));
        if (box.exec() != QMessageBox::Yes) {
            QFile::remove(leftover->path);
            continue;
        }
        open(leftover->league, leftover->belongsTo);
        recovery.Adopt(*leftover);
        return true;
    }
}

}  // namespace velmora
