#include "app/archive_live.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace velmora {

LiveArchive::LiveArchive(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &LiveArchive::StartScan);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString& path) {
        if (path == parent_ && path != folder_)
            ParentChanged(path);
        else
            Changed();
    });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &LiveArchive::Changed);
}

LiveArchive::~LiveArchive() {
    Join();
}

void LiveArchive::Join() {
    if (worker_.joinable())
        worker_.join();
}

void LiveArchive::Open(const QString& folder) {
    // A scan of the folder before runs to its end on its own reader; what it brings is dropped.
    Join();
    scanning_ = false;
    ++generation_;
    folder_ = folder;
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    reader_ = std::make_unique<ArchiveFolder>(QFile::encodeName(folder).toStdString());
    parent_ = QFileInfo(folder).absolutePath();
    identity_ = FolderIdentity();
    snapshot_.reset();
    pending_ = true;
    StartScan();
}

std::pair<qint64, qint64> LiveArchive::FolderIdentity() const {
    struct stat st;
    if (::stat(QFile::encodeName(folder_).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {0, 0};
    return {static_cast<qint64>(st.st_dev), static_cast<qint64>(st.st_ino)};
}

void LiveArchive::ParentChanged(const QString&) {
    // Only the folder itself matters here: gone, back, or another folder under its name.
    if (FolderIdentity() != identity_)
        Changed();
}

void LiveArchive::Changed() {
    pending_ = true;
    // The first change of a burst starts the wait; the rest join it.
    if (!scanning_ && !settle_.isActive())
        settle_.start();
}

void LiveArchive::StartScan() {
    if (scanning_ || !reader_)
        return;
    Join();
    pending_ = false;
    scanning_ = true;
    emit scanStarted();
    ArchiveFolder* reader = reader_.get();
    const int generation = generation_;
    worker_ = std::thread([this, reader, generation] {
        bool changed = false;
        auto snapshot = reader->Refresh(&changed);
        std::vector<std::string> paths = reader->WatchedPaths();
        // Delivered on the window's thread; dropped with the object if it is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, snapshot = std::move(snapshot), changed, paths = std::move(paths), generation]() mutable {
                ScanDone(std::move(snapshot), changed, paths, generation);
            },
            Qt::QueuedConnection);
    });
}

void LiveArchive::ScanDone(std::shared_ptr<const ArchiveSnapshot> snapshot, bool changed,
                           const std::vector<std::string>& paths, int generation) {
    if (generation != generation_)
        return;
    scanning_ = false;
    // The folder itself and every season file: a file written in place changes no folder.
    QSet<QString> wanted;
    identity_ = FolderIdentity();
    if (!snapshot->folder_error)
        wanted.insert(folder_);
    if (!parent_.isEmpty() && parent_ != folder_)
        wanted.insert(parent_);
    for (const std::string& path : paths)
        wanted.insert(QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))));
    const QStringList watched = watcher_.files() + watcher_.directories();
    const QSet<QString> have(watched.begin(), watched.end());
    QStringList drop, add;
    for (const QString& path : watched)
        if (!wanted.contains(path))
            drop << path;
    for (const QString& path : wanted)
        if (!have.contains(path))
            add << path;
    if (!drop.isEmpty())
        watcher_.removePaths(drop);
    if (!add.isEmpty())
        (void)watcher_.addPaths(add);  // past the system's limit of watches the folder's own still tells
    if (changed || !snapshot_) {
        snapshot_ = std::move(snapshot);
        emit updated();
    }
    // A folder gone is looked for again now and then, so that it comes back when it does.
    if (snapshot_->folder_error && !pending_)
        QTimer::singleShot(1000, this, &LiveArchive::Changed);
    if (pending_)
        settle_.start();
}

}  // namespace velmora
