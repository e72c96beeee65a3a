#include "ui/dialog_frames.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

namespace velmora {

namespace {

constexpr Qt::WindowFlags kDialogFrame =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

bool FixedSize(const QDialog* dialog) {
    // A message box fixes its size as it is shown; a layout can fix a dialog's size too.
    return qobject_cast<const QMessageBox*>(dialog) != nullptr ||
           dialog->minimumSize() == dialog->maximumSize() ||
           (dialog->layout() != nullptr && dialog->layout()->sizeConstraint() == QLayout::SetFixedSize);
}

class DialogFrames : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Shown, the dialog has its native window, not yet on the screen: its frame is still open.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog != nullptr && dialog->isWindow() && dialog->windowHandle() != nullptr &&
                FixedSize(dialog)) {
                QWindow* window = dialog->windowHandle();
                const Qt::WindowFlags flags =
                    (window->flags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowFullscreenButtonHint)) |
                    kDialogFrame;
                if (flags != window->flags())
                    window->setFlags(flags);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void KeepFixedDialogsFixed(QApplication* application) {
    // Once for the application, however often the forms are made.
    static QPointer<DialogFrames> installed;
    if (installed != nullptr && installed->parent() == application)
        return;
    installed = new DialogFrames(application);
    application->installEventFilter(installed);
}

}  // namespace velmora
