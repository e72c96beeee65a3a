// What the program keeps between runs in the user's settings: the main window's geometry, the
// leagues last opened or saved and the clan channel's webhook URL.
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

    // The webhook URL of the clan's channel; empty when none was given. It carries a secret: the
    // settings file that holds it is made readable and writable by its owner alone.
    static QString WebhookUrl();
    // Keeps `url`, or forgets it when empty.
    static void SetWebhookUrl(const QString& url);
    // The settings file, for the test of its permissions.
    static QString FilePath();
};

}  // namespace velmora
