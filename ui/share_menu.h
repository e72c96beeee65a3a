// Sharing the league where the clan talks, from the window's menus: Правка → Копировать таблицу
// как… (each text format of the export table) and Копировать как картинку (the picture of the
// page shown), to the clipboard; Файл → Опубликовать в канал and Правка → Параметры for the post
// to the clan's channel (ui/channel_dialogs.h). What does not fit one clipboard (a chat table of several
// messages, a table of several pictures) is offered piece by piece in a small dialog.
#pragma once

#include <QDialog>
#include <QImage>
#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "app/export_formats.h"
#include "app/league_pictures.h"

class QMenu;
class QAction;
class QLabel;

namespace velmora {

class LeagueDocument;

// Pieces to copy one at a time: texts or pictures, each with its own button.
class CopyPiecesDialog : public QDialog {
    Q_OBJECT
public:
    CopyPiecesDialog(const QString& title, const QString& intro, std::vector<QString> texts,
                     std::vector<QImage> pictures, QWidget* parent);
    // Puts piece `index` on the clipboard and marks it copied.
    void Copy(std::size_t index);
    std::size_t count() const;

private:
    std::vector<QString> texts_;
    std::vector<QImage> pictures_;
    std::vector<QLabel*> marks_;
};

class ShareMenu : public QObject {
    Q_OBJECT
public:
    // Adds its entries to `edit`, and Опубликовать в канал to `file` before `fileBefore`.
    // `pictureOfPage` names the picture of the page shown, nullopt for a page that has none.
    ShareMenu(LeagueDocument* document, std::function<std::optional<PictureKind>()> pictureOfPage,
              QMenu* edit, QMenu* file, QAction* fileBefore, QWidget* window);

    // The league as `format` (a row with copy_text) on the clipboard.
    void CopyTable(ExportFormat format);
    // The picture of the page shown on the clipboard; a page without one is said so.
    void CopyPicture();

private:
    LeagueDocument* document_;
    std::function<std::optional<PictureKind>()> pictureOfPage_;
    QWidget* window_;
};

}  // namespace velmora
