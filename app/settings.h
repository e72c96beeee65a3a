// What the program keeps between runs in the user's settings: the main window's geometry and the
// leagues last opened or saved.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora {

class Settings {
public:
    // How many leagues Файл → Последние файлы offers.
    static constexpr int kMaxRecentFiles = 8;

    // The main window's geometry as QWidget::saveGeometry gave it; empty when none was saved.
    static QByteArray WindowGeometry();
    static void SetWindowGeometry(const QByteArray& geometry);

    // The leagues last opened or saved, newest first, at most kMaxRecentFiles. A change is
    // written to the settings file on a thread of its own; until then this reads it from memory.
    static QStringList RecentFiles();
    // Puts `path` first (once), dropping the oldest past the limit.
    static void AddRecentFile(const QString& path);
    static void RemoveRecentFile(const QString& path);
    // Returns once every change of the recent files is in the settings file; done before the
    // program ends.
    static void Flush();

    // The clan archive's folder last opened (Файл → Архив сезонов…); empty when none was.
    static QString ArchiveFolder();
    static void SetArchiveFolder(const QString& folder);
};

}  // namespace velmora
