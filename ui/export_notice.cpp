/*
 * Shows a one-line notice of where a file was saved, with a button that opens its folder. The
 * notice starts hidden; Saved() stores the path, fills the label and reveals it, and OpenFolder()
 * later works from that stored path. A later save replaces both text and path, so the button
 * follows the latest one.
 */
#include "ui/export_notice.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QToolButton>
#include <QUrl>

#include "app/error_message.h"
#include "ui/object_names.h"

namespace velmora {

ExportNotice::ExportNotice(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(names::kExportNotice));
    text_ = new QLabel(this);
    text_->setObjectName(QString::fromLatin1(names::kExportNoticeText));
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    openFolder_ = new QAction(tr("Открыть папку"), this);
    openFolder_->setObjectName(QString::fromLatin1(names::kOpenExportFolderAction));
    openFolder_->setToolTip(tr("Открыть папку, в которую сохранён файл"));
    connect(openFolder_, &QAction::triggered, this, &ExportNotice::OpenFolder);
    button_ = new QToolButton(this);
    button_->setObjectName(QString::fromLatin1(names::kOpenExportFolderButton));
    // The button takes its caption and tool tip from the action, and a click triggers the action,
    // which reaches OpenFolder().
    button_->setDefaultAction(openFolder_);
    button_->setAutoRaise(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(text_, 1);
    layout->addWidget(button_);
    // An explicit hide keeps the empty notice out of sight even when its parent is shown.
    hide();
}

void ExportNotice::Saved(const QString& path) {
    path_ = path;
    const QString shown = QDir::toNativeSeparators(path);
    text_->setText(tr("Сохранено: %1").arg(shown));
    text_->setToolTip(shown);
    show();
    // The status bar it sits in may be hidden until now.
    if (parentWidget() != nullptr)
        parentWidget()->show();
}

void ExportNotice::OpenFolder() {
    if (path_.isEmpty())
        return;
    // For /home/u/wolves.html this gives /home/u; a relative path is resolved against the current
    // directory at the click, not at the save.
    const QString folder = QFileInfo(path_).absolutePath();
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return;
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                    tr("Папку %1 открыть не удалось.").arg(QDir::toNativeSeparators(folder)), QMessageBox::Ok,
                    window());
    box.setObjectName(QString::fromLatin1(names::kOpenFolderFailedMessage));
    box.exec();
}

}  // namespace velmora
