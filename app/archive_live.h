// The archive the window shows, following its folder: a change to a season file (saved from the
// main window too), a file added or removed, or aliases.txt edited brings a new snapshot within a
// second. Scans run on a thread of their own, so that a large or slow folder never holds the
// window up; only the files that changed are read again.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "files/archive_folder.h"

namespace velmora {

class LiveArchive : public QObject {
    Q_OBJECT
public:
    explicit LiveArchive(QObject* parent = nullptr);
    ~LiveArchive() override;

    // Follows `folder` from now on; the first snapshot comes with updated().
    void Open(const QString& folder);
    QString folder() const { return folder_; }
    // The last snapshot; null before the first scan is in.
    std::shared_ptr<const ArchiveSnapshot> snapshot() const { return snapshot_; }
    // A scan is running or waiting to.
    bool busy() const { return scanning_ || pending_; }

    // How long after the first change of a burst the folder is read again.
    static constexpr int kSettleMilliseconds = 40;

signals:
    // A new snapshot is in (the folder changed, or was opened).
    void updated();
    // A scan started: the views may say so.
    void scanStarted();

private:
    void Changed();
    void StartScan();
    void ScanDone(std::shared_ptr<const ArchiveSnapshot> snapshot, bool changed,
                  const std::vector<std::string>& paths, int generation);
    void Join();
    // The folder's parent changed: a rename of the folder itself is seen only there.
    void ParentChanged(const QString& path);
    // The folder's device and inode now; zeros when it is not there.
    std::pair<qint64, qint64> FolderIdentity() const;

    QString folder_;
    std::unique_ptr<ArchiveFolder> reader_;  // used by the scanning thread only while it runs
    std::shared_ptr<const ArchiveSnapshot> snapshot_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    std::thread worker_;
    bool scanning_ = false;
    bool pending_ = false;
    int generation_ = 0;  // a folder opened anew drops what an earlier scan brings
    QString parent_;
    std::pair<qint64, qint64> identity_{0, 0};
};

}  // namespace velmora
