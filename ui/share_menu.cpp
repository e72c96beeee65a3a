/*
 * Adds the sharing actions to the window's menus and carries them out: league tables and pictures
 * go to the clipboard, standings go to the channel, and one entry opens the settings. Both copy
 * methods read the document's league at the moment of the call and render it as one or more
 * pieces. A single piece goes straight to the clipboard; several are moved into a
 * CopyPiecesDialog, which copies the first before it opens and leaves the rest to its buttons.
 */
#include "ui/share_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/error_message.h"
#include "app/export_file.h"
#include "app/language.h"
#include "app/league_document.h"
#include "files/chat_tables.h"
#include "ui/application.h"
#include "ui/channel_dialogs.h"
#include "ui/object_names.h"

namespace velmora {

// Builds one row for each piece: a description, a copy button and an empty mark that Copy() fills
// in later. Texts and pictures are alternatives, since count() prefers texts: pictures passed
// along with texts would get no row. The arguments have been moved into the members, so the body
// has to read texts_ and pictures_.
CopyPiecesDialog::CopyPiecesDialog(const QString& title, const QString& intro, std::vector<QString> texts,
                                   std::vector<QImage> pictures, QWidget* parent)
    : QDialog(parent), texts_(std::move(texts)), pictures_(std::move(pictures)) {
    setObjectName(QString::fromLatin1(names::kCopyPiecesDialog));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* introLabel = new QLabel(intro, this);
    introLabel->setWordWrap(true);
    layout->addWidget(introLabel);
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < count(); ++i) {
        const int row = static_cast<int>(i);
        QString what;
        // With texts present, count() is their number, so this holds for every row; the other
        // branch runs only for a dialog of pictures. Characters are counted as code points through
        // toUcs4(), so an emoji stored as two UTF-16 units counts as one.
        if (i < texts_.size())
            what =
                tr("Сообщение %1 из %2: %3 знаков").arg(row + 1).arg(count()).arg(texts_[i].toUcs4().size());
        else
            what = tr("Картинка %1 из %2: %3 × %4 точек")
                       .arg(row + 1)
                       .arg(count())
                       .arg(pictures_[i].width())
                       .arg(pictures_[i].height());
        grid->addWidget(new QLabel(what, this), row, 0);
        auto* button = new QPushButton(tr("Копировать"), this);
        button->setObjectName(QString::fromLatin1(names::kCopyPieceButtonPrefix) + QString::number(row + 1));
        // The index is captured by value because the click comes long after the loop variable is
        // gone. It stays valid since the pieces don't change after construction.
        connect(button, &QPushButton::clicked, this, [this, i] { Copy(i); });
        grid->addWidget(button, row, 1);
        auto* mark = new QLabel(this);
        // Pushed once per row, so marks_[i] belongs to piece i; Copy() relies on this.
        marks_.push_back(mark);
        grid->addWidget(mark, row, 2);
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::size_t CopyPiecesDialog::count() const {
    // The one place that decides which kind of piece is in use; the constructor and the bounds
    // check in Copy() both follow it.
    return texts_.empty() ? pictures_.size() : texts_.size();
}

void CopyPiecesDialog::Copy(std::size_t index) {
    // Also covers a dialog without pieces, where even Copy(0) does nothing.
    if (index >= count())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!texts_.empty())
        clipboard->setText(texts_[index]);
    else
        clipboard->setImage(pictures_[index]);
    // Marks are set and never cleared: after copying pieces 1 and 2 both rows are marked, although
    // the clipboard holds only piece 2. They show how far the user has got, not what the clipboard
    // contains.
    for (std::size_t i = 0; i < marks_.size(); ++i)
        if (i == index)
            marks_[i]->setText(tr("скопировано"));
}

namespace {

// Names an action that a menu places.
QAction* Named(QAction* action, const char* name) {
    // Returns the same action, so the call can wrap addAction() and its result can still be
    // connected.
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

// The window is the QObject parent and destroys this object with itself. The document is only
// pointed to and is read on each click, so it has to stay alive as long as the actions can fire.
// pictureOfPage is also called on each click, so the answer follows the page then shown.
ShareMenu::ShareMenu(LeagueDocument* document, std::function<std::optional<PictureKind>()> pictureOfPage,
                     QMenu* edit, QMenu* file, QAction* fileBefore, QWidget* window)
    : QObject(window), document_(document), pictureOfPage_(std::move(pictureOfPage)), window_(window) {
    edit->addSeparator();
    QMenu* copyTable = edit->addMenu(tr("Копировать таблицу как…"));
    copyTable->setObjectName(QString::fromLatin1(names::kCopyTableMenu));
    for (const ExportFormatRow& row : ExportFormats()) {
        // A format without an action name gets no entry in this menu.
        if (!row.copy_action)
            continue;
        const ExportFormat format = row.format;
        // The text comes from the format table, so it is looked up in the "ExportFormats"
        // translation context; tr() would search this class's own context.
        QAction* action =
            Named(copyTable->addAction(QCoreApplication::translate("ExportFormats", row.copy_text)),
                  row.copy_action);
        connect(action, &QAction::triggered, this,
                [this, format] { RunHandler([&] { CopyTable(format); }); });
    }
    QAction* picture = Named(edit->addAction(tr("Копировать как картинку")), names::kCopyPictureAction);
    picture->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(picture, &QAction::triggered, this, [this] { RunHandler([this] { CopyPicture(); }); });
    edit->addSeparator();
    QAction* settings = Named(edit->addAction(tr("Параметры...")), names::kSettingsAction);
    connect(settings, &QAction::triggered, this, [this] {
        RunHandler([this] {
            ChannelSettingsDialog dialog(window_);
            dialog.exec();
        });
    });

    // insertAction() doesn't take ownership, so the menu is given as the parent to have the action
    // deleted with it. A null fileBefore would append the entry at the end.
    auto* post = Named(new QAction(tr("Опубликовать в канал"), file), names::kPostAction);
    file->insertAction(fileBefore, post);
    connect(post, &QAction::triggered, this,
            [this] { RunHandler([this] { PostStandingsToChannel(document_->league(), window_); }); });
}

void ShareMenu::CopyTable(ExportFormat format) {
    const League& league = document_->league();
    // Chat is the format handled apart, because its table can come out as several messages; the
    // others give one text.
    if (format == ExportFormat::Chat) {
        const std::vector<std::string> messages =
            ChatMessages(league, ComputeLeagueFigures(league, {}, kChatTableFigures), kChatMessageLimit,
                         InterfaceLanguage());
        std::vector<QString> texts;
        texts.reserve(messages.size());
        for (const std::string& message : messages)
            texts.push_back(QString::fromStdString(message));
        if (texts.size() == 1) {
            QGuiApplication::clipboard()->setText(texts.front());
            return;
        }
        // A chat takes one message at a time: the first is copied, the rest wait for their turn.
        const qsizetype pieces = static_cast<qsizetype>(texts.size());
        // The number of pieces is taken beforehand because texts is moved in this same call, and
        // C++ doesn't fix the order in which arguments are evaluated.
        CopyPiecesDialog dialog(
            tr("Таблица для чата"),
            tr("Таблица не помещается в одно сообщение чата (до %1 знаков): она разделена на %2. Первое уже "
               "скопировано; вставьте его в чат, затем копируйте следующие по одному.")
                .arg(kChatMessageLimit)
                .arg(pieces),
            std::move(texts), {}, window_);
        // Must precede exec(), which blocks until the dialog is closed: the intro already tells
        // the user that the first piece is copied.
        dialog.Copy(0);
        dialog.exec();
        return;
    }
    // fromStdString() decodes the exported bytes as UTF-8.
    QGuiApplication::clipboard()->setText(QString::fromStdString(ExportBytes(format, league)));
}

void ShareMenu::CopyPicture() {
    const std::optional<PictureKind> kind = pictureOfPage_();
    if (!kind) {
        QMessageBox box(QMessageBox::Information, ApplicationTitle(),
                        tr("На этой странице нет картинки. Откройте таблицу результатов, кросс-таблицу, расы "
                           "или прогноз и выберите «Копировать как картинку» там."),
                        QMessageBox::Ok, window_);
        box.setObjectName(QString::fromLatin1(names::kNoPictureMessage));
        box.exec();
        return;
    }
    const League& league = document_->league();
    PictureOptions options;
    // Rounds the window's pixel ratio to a whole scale, then limits it: 1.25 gives 1, 1.5 gives 2
    // if the maximum allows, and nothing goes below 1.
    options.scale = std::clamp(qRound(window_->devicePixelRatioF()), 1, kMaxPictureScale);
    std::vector<QImage> pictures =
        LeaguePictures(*kind, league, ComputeLeagueFigures(league, {}, PictureFigures(*kind)), options);
    if (pictures.size() == 1) {
        QGuiApplication::clipboard()->setImage(pictures.front());
        return;
    }
    // Read before the vector is moved into the dialog below, for the same reason as in
    // CopyTable().
    const std::size_t count = pictures.size();
    CopyPiecesDialog dialog(
        tr("Картинки таблицы"),
        tr("Таблица слишком длинна для одной картинки, которую можно прочесть на телефоне: она "
           "разделена на %1 (до %2 строк в каждой). Первая уже скопирована; копируйте "
           "следующие по одной.")
            .arg(count)
            .arg(kMaxPictureRows),
        {}, std::move(pictures), window_);
    dialog.Copy(0);
    dialog.exec();
}

}  // namespace velmora
