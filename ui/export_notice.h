// The status bar's word after an export: "Сохранено: PATH" and a button that opens the folder the
// file went to, so that the file can be found, mailed or uploaded at once.
#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QToolButton;

namespace velmora {

class ExportNotice : public QWidget {
    Q_OBJECT
public:
    explicit ExportNotice(QWidget* parent = nullptr);

    // An export was written to `path`: says so, and the button opens its folder. The widget it
    // sits in (the status bar) is shown with it.
    void Saved(const QString& path);
    // The file last reported, empty before any.
    const QString& path() const { return path_; }
    QAction* openFolderAction() const { return openFolder_; }

private:
    // Opens the folder of the file last reported in the desktop's file manager; says so when the
    // desktop has none to open it with.
    void OpenFolder();

    QString path_;
    QLabel* text_;
    QAction* openFolder_;
    QToolButton* button_;
};

}  // namespace velmora
