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

    // The leagues last opened or saved, newest first, at most kMaxRecentFiles.
    static QStringList RecentFiles();
    // Puts `path` first (once), dropping the oldest past the limit.
    static void AddRecentFile(const QString& path);
    static void RemoveRecentFile(const QString& path);

    // The webhook URL of the clan's channel; empty when none was given. It carries a secret: the
    // settings file that holds it is made readable and writable by its owner alone.
    static QString WebhookUrl();
    // Keeps `url`, or forgets it when empty.
    static void SetWebhookUrl(const QString& url);
    // The settings file, for the test of its permissions.
    static QString FilePath();
};

}  // namespace velmora
