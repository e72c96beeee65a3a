#include "app/settings.h"

#include <QFileInfo>
#include <QSettings>

namespace velmora {

namespace {

// Every key the program keeps, named once.
const char* const kGeometryKey = "MainWindow/geometry";
const char* const kRecentFilesKey = "RecentFiles/files";
const char* const kArchiveFolderKey = "Archive/folder";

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

QString Settings::ArchiveFolder() {
    return Store().value(QLatin1String(kArchiveFolderKey)).toString();
}

void Settings::SetArchiveFolder(const QString& folder) {
    if (!folder.isEmpty())
        Store().setValue(QLatin1String(kArchiveFolderKey), Canonical(folder));
}

}  // namespace velmora
