/*
 * Decides whether the current league may be put aside: an unmodified one may at once, otherwise
 * the user is asked and the answer becomes a yes or no, with the caller's save run only when Save
 * is chosen.
 */
#include "ui/unsaved_changes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "app/error_message.h"
#include "app/league_document.h"
#include "ui/object_names.h"

namespace velmora {

QString LeagueShownName(const QString& fileName) {
    // Shows the file name without its folders, or a placeholder for a league that has no file
    // name.
    return fileName.isEmpty() ? QCoreApplication::translate("UnsavedChanges", "без имени")
                              : QFileInfo(fileName).fileName();
}

UnsavedAnswer AskToSaveChanges(QWidget* parent, const QString& fileName) {
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                    QCoreApplication::translate("UnsavedChanges", "Сохранить изменения в лиге «%1»?")
                        .arg(LeagueShownName(fileName)),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setObjectName(QString::fromLatin1(names::kSaveChangesMessage));
    // Spelt out: Qt's own Russian calls Discard "Отклонить", which says nothing about saving.
    box.button(QMessageBox::Save)->setText(QCoreApplication::translate("UnsavedChanges", "Сохранить"));
    box.button(QMessageBox::Discard)->setText(QCoreApplication::translate("UnsavedChanges", "Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("UnsavedChanges", "Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    // Escape, or closing the box, counts as Cancel, so dismissing the question never discards
    // changes.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return UnsavedAnswer::Save;
    case QMessageBox::Discard: return UnsavedAnswer::Discard;
    default: return UnsavedAnswer::Cancel;
    }
}

bool MayPutLeagueAside(QWidget* parent, const LeagueDocument& document, const std::function<bool()>& save) {
    // A recovered league not yet saved has no clean state, so it counts as changed too.
    if (!document.IsModified())
        return true;
    switch (AskToSaveChanges(parent, document.fileName())) {
    // The result of save() is the answer: when it returns false, the league stays.
    case UnsavedAnswer::Save: return save();
    case UnsavedAnswer::Discard: return true;
    case UnsavedAnswer::Cancel: return false;
    }
    // Reached only by an answer that matches no case above; the league is then kept.
    return false;
}

}  // namespace velmora
