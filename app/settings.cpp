#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace velmora {

namespace {

// Every key the program keeps, named once.
const char* const kGeometryKey = "MainWindow/geometry";
const char* const kRecentFilesKey = "RecentFiles/files";
const char* const kWebhookKey = "Channel/webhook";

// One file per user, $XDG_CONFIG_HOME/velmora/velmora.conf, whatever the organisation name.
QSettings Store() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("velmora"),
                     QStringLiteral("velmora"));
}

// The same league reached by two spellings of its path is one entry.
QString Canonical(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

void StoreRecentFiles(const QStringList& files) {
    Store().setValue(QLatin1String(kRecentFilesKey), files);
}

}  // namespace

QString Settings::FilePath() {
    return Store().fileName();
}

QString Settings::WebhookUrl() {
    return Store().value(QLatin1String(kWebhookKey)).toString();
}

void Settings::SetWebhookUrl(const QString& url) {
    const QString path = FilePath();
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    // Owner-only before the secret is written, and again after: the file is written anew each
    // time, and an earlier one may have been made with the umask's permissions.
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile file(path);
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.close();
        file.setPermissions(ownerOnly);
    }
    {
        QSettings store = Store();
        if (url.trimmed().isEmpty())
            store.remove(QLatin1String(kWebhookKey));
        else
            store.setValue(QLatin1String(kWebhookKey), url.trimmed());
        store.sync();
    }
    QFile::setPermissions(path, ownerOnly);
}

QByteArray Settings::WindowGeometry() {
    return Store().value(QLatin1String(kGeometryKey)).toByteArray();
}

void Settings::SetWindowGeometry(const QByteArray& geometry) {
    Store().setValue(QLatin1String(kGeometryKey), geometry);
}

QStringList Settings::RecentFiles() {
    QStringList files = Store().value(QLatin1String(kRecentFilesKey)).toStringList();
    files.removeAll(QString());
    return files.mid(0, kMaxRecentFiles);
}

void Settings::AddRecentFile(const QString& path) {
    if (path.isEmpty())
        return;
    const QString added = Canonical(path);
    QStringList files = RecentFiles();
    files.removeAll(added);
    files.prepend(added);
    StoreRecentFiles(files.mid(0, kMaxRecentFiles));
}

void Settings::RemoveRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.removeAll(Canonical(path));
    StoreRecentFiles(files);
}

}  // namespace velmora
