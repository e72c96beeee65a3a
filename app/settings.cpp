#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace velmora {

namespace {

// Every key the program keeps, named once.
const char* const kGeometryKey = "MainWindow/geometry";
const char* const kRecentFilesKey = "RecentFiles/files";
const char* const kArchiveFolderKey = "Archive/folder";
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

// Writing the settings file waits for the disk (QSettings locks and syncs it: two fdatasync
// calls), and every open and save changes the recent files. So the newest list is kept here and
// written by a thread of its own; until it is on disk, it is the list the program reads.
class RecentFilesWriter {
public:
    ~RecentFilesWriter() { Flush(); }

    std::optional<QStringList> Pending() {
        const std::lock_guard lock(mutex_);
        return pending_;
    }

    void Write(const QStringList& files) {
        std::unique_lock lock(mutex_);
        pending_ = files;
        if (running_)
            return;  // the thread writes the newest list before it stops
        running_ = true;
        lock.unlock();
        // The last thread has nothing left to do but end.
        if (thread_.joinable())
            thread_.join();
        thread_ = std::thread([this] { Run(); });
    }

    void Flush() {
        {
            std::unique_lock lock(mutex_);
            done_.wait(lock, [this] { return !running_; });
        }
        if (thread_.joinable())
            thread_.join();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (pending_.has_value()) {
            const QStringList files = *pending_;
            lock.unlock();
            Store().setValue(QLatin1String(kRecentFilesKey), files);  // written as the store goes
            lock.lock();
            // A list given while this one was written is written next.
            if (pending_ == files)
                pending_.reset();
        }
        running_ = false;
        done_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable done_;
    std::optional<QStringList> pending_;
    bool running_ = false;
    std::thread thread_;
};

RecentFilesWriter& Writer() {
    static RecentFilesWriter writer;
    return writer;
}

void StoreRecentFiles(const QStringList& files) {
    Writer().Write(files);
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
    const std::optional<QStringList> pending = Writer().Pending();
    QStringList files = pending ? *pending : Store().value(QLatin1String(kRecentFilesKey)).toStringList();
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

void Settings::Flush() {
    Writer().Flush();
}

QString Settings::ArchiveFolder() {
    return Store().value(QLatin1String(kArchiveFolderKey)).toString();
}

void Settings::SetArchiveFolder(const QString& folder) {
    if (!folder.isEmpty())
        Store().setValue(QLatin1String(kArchiveFolderKey), Canonical(folder));
}

}  // namespace velmora
