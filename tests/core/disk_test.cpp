// Reading and safely replacing files on a real disk: contents, permissions, links, and every
// failure leaving the earlier file as it was and no temporary file behind.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "files/disk.h"
#include "league/errors.h"

using velmora::InOutError;

namespace {

// Exit statuses of a child that could not set itself up; anything else is the operation's result.
constexpr int kChildCannotDropPrivileges = 250;
constexpr int kChildCannotMount = 251;
constexpr int kChildOtherError = 252;
constexpr int kChildChangedEarlierFile = 253;
constexpr int kChildLeftTempFile = 254;

// Whoever owns nothing here: what a user without rights sees.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

QByteArray RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every name in a folder, hidden ones included, so that a stray temporary file shows.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The result of an operation as a number: 0 for success, else the error's code.
int CodeOf(const std::function<void()>& operation) {
    try {
        operation();
        return 0;
    } catch (const InOutError& error) {
        return error.code();
    }
}

// Runs `body` in a forked child and gives its exit status, or -1 when it did not exit normally.
// The child leaves through _exit so that nothing of the test's own state is flushed twice.
int RunInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = kChildOtherError;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    if (pid < 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The root of these tests ignores permissions; a child that has become nobody does not.
int RunAsNobody(const std::function<void()>& operation) {
    return RunInChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0)
            return kChildCannotDropPrivileges;
        return CodeOf(operation);
    });
}

std::string Std(const QString& path) {
    return path.toStdString();
}

}  // namespace

class DiskTest : public QObject {
    Q_OBJECT

public:
    enum class Obstacle {
        None,
        MissingFile,
        FolderInPlace,
        PipeInPlace,
        PathThroughAFile,
        MissingFolder,
        ReadOnlyFolder,
        ReadOnlyFile,
        UnreadableFile,
        FolderWithoutAccess,
        HugeFile,
        DeviceFile,
        FileSizeLimit,
    };
    Q_ENUM(Obstacle)

private slots:
    void init();
    void cleanup();

    void readsWholeFiles_data();
    void readsWholeFiles();
    void readsAFileThatSaysItIsEmpty();
    void refusesToRead_data();
    void refusesToRead();

    void writesFiles_data();
    void writesFiles();
    void writesThroughSymbolicLinks();
    void givesNewFilesTheUsualPermissions();
    void keepsTheModeOfAReplacedFile();
    void refusesToWrite_data();
    void refusesToWrite();
    void reportsAFullDisk();

private:
    QString Path(const QString& name) const { return dir_->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir_;
};

Q_DECLARE_METATYPE(DiskTest::Obstacle)

void DiskTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Let the unprivileged child reach the folders made for it.
    QVERIFY(::chmod(dir_->path().toLocal8Bit().constData(), 0755) == 0);
}

void DiskTest::cleanup() {
    // Folders left without rights would stop the temporary folder from being removed.
    for (const QString& name : Entries(dir_->path()))
        ::chmod(Path(name).toLocal8Bit().constData(), 0755);
    dir_.reset();
}

void DiskTest::readsWholeFiles_data() {
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("an empty file") << QByteArray();
    QTest::newRow("every byte value, NUL and Ctrl-Z included")
        << RandomBytes(1024, 1) + QByteArray("\0\x1A", 2);
    QTest::newRow("a file larger than one read buffer") << RandomBytes(300 * 1024 + 7, 2);
}

void DiskTest::readsWholeFiles() {
    QFETCH(QByteArray, bytes);
    QVERIFY(WriteBytes(Path("league.vlm"), bytes));
    const std::string read = velmora::ReadWholeFile(Std(Path("league.vlm")));
    QCOMPARE(QByteArray::fromStdString(read), bytes);
}

void DiskTest::readsAFileThatSaysItIsEmpty() {
    // Files of the kernel report a size of 0 and still have content; reading goes to the end.
    const std::string status = velmora::ReadWholeFile("/proc/self/status");
    QVERIFY2(status.find("Umask:") != std::string::npos, status.c_str());
}

void DiskTest::refusesToRead_data() {
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<int>("code");

    QTest::newRow("a file that does not exist is not found") << Obstacle::MissingFile << 2;
    QTest::newRow("a folder in place of the file is access denied") << Obstacle::FolderInPlace << 5;
    QTest::newRow("a named pipe is refused at once, with no writer to wait for")
        << Obstacle::PipeInPlace << 5;
    QTest::newRow("a device such as /dev/zero is refused, not read for ever") << Obstacle::DeviceFile << 5;
    QTest::newRow("a file over 64 MB is refused before it is read") << Obstacle::HugeFile << 5;
    QTest::newRow("a path through an ordinary file is an invalid filename")
        << Obstacle::PathThroughAFile << 3;
    QTest::newRow("a file the user may not read is access denied") << Obstacle::UnreadableFile << 5;
    QTest::newRow("a file in a folder the user may not enter is access denied")
        << Obstacle::FolderWithoutAccess << 5;
}

void DiskTest::refusesToRead() {
    QFETCH(Obstacle, obstacle);
    QFETCH(int, code);
    QString path = Path("league.vlm");
    bool asNobody = false;
    switch (obstacle) {
    case Obstacle::MissingFile: break;
    case Obstacle::FolderInPlace: QVERIFY(QDir(dir_->path()).mkdir("league.vlm")); break;
    case Obstacle::PipeInPlace: QVERIFY(::mkfifo(Std(path).c_str(), 0666) == 0); break;
    case Obstacle::DeviceFile: path = "/dev/zero"; break;
    case Obstacle::HugeFile:
        // Sparse, so it costs no room on the disk.
        QVERIFY(WriteBytes(path, {}));
        QVERIFY(::truncate(Std(path).c_str(), 64 * 1024 * 1024 + 1) == 0);
        break;
    case Obstacle::PathThroughAFile:
        QVERIFY(WriteBytes(path, "0\r\n"));
        path += "/inner.vlm";
        break;
    case Obstacle::UnreadableFile:
        QVERIFY(WriteBytes(path, "C\r\nP\r\n0\r\n0\r\n"));
        QVERIFY(::chmod(Std(path).c_str(), 0600) == 0);
        asNobody = true;
        break;
    case Obstacle::FolderWithoutAccess:
        QVERIFY(QDir(dir_->path()).mkdir("closed"));
        path = Path("closed/league.vlm");
        QVERIFY(WriteBytes(path, "C\r\nP\r\n0\r\n0\r\n"));
        QVERIFY(::chmod(Std(Path("closed")).c_str(), 0700) == 0);
        asNobody = true;
        break;
    default: QFAIL("no such case for reading");
    }
    const auto read = [&] { velmora::ReadWholeFile(Std(path)); };
    const int result = asNobody ? RunAsNobody(read) : CodeOf(read);
    if (result == kChildCannotDropPrivileges)
        QSKIP("cannot become the unprivileged user nobody here; root ignores permissions");
    QCOMPARE(result, code);
}

void DiskTest::writesFiles_data() {
    QTest::addColumn<QByteArray>("earlier");
    QTest::addColumn<bool>("earlierExists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");

    QTest::newRow("a new file") << QByteArray() << false << QByteArray("C\r\nP\r\n0\r\n0\r\n")
                                << "league.vlm";
    QTest::newRow("a longer file replaced by a shorter one")
        << RandomBytes(5000, 3) << true << QByteArray("\r\n\r\n0\r\n0\r\n") << "league.vlm";
    QTest::newRow("a file replaced by nothing") << RandomBytes(10, 4) << true << QByteArray() << "league.vlm";
    QTest::newRow("a large file of every byte value")
        << QByteArray("x") << true << RandomBytes(400 * 1024, 5) << "league.vlm";
    QTest::newRow("a name of 250 bytes, longer than a temporary name may add to")
        << RandomBytes(100, 6) << true << QByteArray("0\r\n") << QString(246, 'n') + ".vlm";
}

void DiskTest::writesFiles() {
    QFETCH(QByteArray, earlier);
    QFETCH(bool, earlierExists);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    if (earlierExists)
        QVERIFY(WriteBytes(Path(name), earlier));
    velmora::WriteFileSafely(Std(Path(name)), bytes.toStdString());
    QCOMPARE(ReadBytes(Path(name)), bytes);
    QCOMPARE(Entries(dir_->path()), QStringList{name});
}

void DiskTest::writesThroughSymbolicLinks() {
    // A link to a link in another folder, and a link whose file does not exist yet.
    QVERIFY(QDir(dir_->path()).mkdir("real"));
    QVERIFY(WriteBytes(Path("real/league.vlm"), "old\r\n"));
    QVERIFY(::symlink("real/league.vlm", Std(Path("inner")).c_str()) == 0);
    QVERIFY(::symlink("inner", Std(Path("outer.vlm")).c_str()) == 0);
    QVERIFY(::symlink("real/new.vlm", Std(Path("dangling.vlm")).c_str()) == 0);

    velmora::WriteFileSafely(Std(Path("outer.vlm")), "new\r\n");
    velmora::WriteFileSafely(Std(Path("dangling.vlm")), "created\r\n");

    QCOMPARE(ReadBytes(Path("real/league.vlm")), QByteArray("new\r\n"));
    QCOMPARE(ReadBytes(Path("real/new.vlm")), QByteArray("created\r\n"));
    QVERIFY(QFileInfo(Path("outer.vlm")).isSymLink());
    QVERIFY(QFileInfo(Path("inner")).isSymLink());
    QVERIFY(QFileInfo(Path("dangling.vlm")).isSymLink());
    QCOMPARE(Entries(dir_->path()), (QStringList{"dangling.vlm", "inner", "outer.vlm", "real"}));
    QCOMPARE(Entries(Path("real")), (QStringList{"league.vlm", "new.vlm"}));
}

void DiskTest::givesNewFilesTheUsualPermissions() {
    const mode_t old = ::umask(027);
    velmora::WriteFileSafely(Std(Path("league.vlm")), "0\r\n");
    ::umask(old);
    struct stat st;
    QVERIFY(::stat(Std(Path("league.vlm")).c_str(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
}

void DiskTest::keepsTheModeOfAReplacedFile() {
    QVERIFY(WriteBytes(Path("league.vlm"), "old\r\n"));
    QVERIFY(::chmod(Std(Path("league.vlm")).c_str(), 0604) == 0);
    velmora::WriteFileSafely(Std(Path("league.vlm")), "new\r\n");
    struct stat st;
    QVERIFY(::stat(Std(Path("league.vlm")).c_str(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0604));
    QCOMPARE(ReadBytes(Path("league.vlm")), QByteArray("new\r\n"));
}

void DiskTest::refusesToWrite_data() {
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<int>("code");

    QTest::newRow("a folder that does not exist is an invalid filename") << Obstacle::MissingFolder << 3;
    QTest::newRow("a path through an ordinary file is an invalid filename")
        << Obstacle::PathThroughAFile << 3;
    QTest::newRow("a folder in place of the file is access denied") << Obstacle::FolderInPlace << 5;
    QTest::newRow("a named pipe in place of the file is access denied, not replaced")
        << Obstacle::PipeInPlace << 5;
    QTest::newRow("a read-only folder is access denied") << Obstacle::ReadOnlyFolder << 5;
    QTest::newRow("a read-only file in a writable folder is access denied, not replaced")
        << Obstacle::ReadOnlyFile << 5;
    QTest::newRow("a file size limit reached midway is a full disk") << Obstacle::FileSizeLimit << 101;
}

void DiskTest::refusesToWrite() {
    QFETCH(Obstacle, obstacle);
    QFETCH(int, code);
    const QByteArray earlier = "Wolves\r\nP\r\n0\r\n0\r\n";
    const std::string bytes = RandomBytes(100 * 1024, 7).toStdString();
    QString folder = dir_->path();
    QString path = Path("league.vlm");
    std::function<int(const std::function<void()>&)> run = CodeOf;

    switch (obstacle) {
    case Obstacle::MissingFolder: path = Path("gone/league.vlm"); break;
    case Obstacle::PathThroughAFile:
        QVERIFY(WriteBytes(path, earlier));
        path += "/inner.vlm";
        break;
    case Obstacle::FolderInPlace:
        QVERIFY(QDir(dir_->path()).mkdir("league.vlm"));
        QVERIFY(WriteBytes(Path("league.vlm/kept"), earlier));
        break;
    case Obstacle::PipeInPlace: QVERIFY(::mkfifo(Std(path).c_str(), 0666) == 0); break;
    case Obstacle::ReadOnlyFolder:
        QVERIFY(QDir(dir_->path()).mkdir("locked"));
        folder = Path("locked");
        path = Path("locked/league.vlm");
        QVERIFY(WriteBytes(path, earlier));
        QVERIFY(::chmod(Std(path).c_str(), 0666) == 0);  // only the folder stands in the way
        QVERIFY(::chmod(Std(folder).c_str(), 0555) == 0);
        run = RunAsNobody;
        break;
    case Obstacle::ReadOnlyFile:
        QVERIFY(QDir(dir_->path()).mkdir("open"));
        folder = Path("open");
        path = Path("open/league.vlm");
        QVERIFY(WriteBytes(path, earlier));
        QVERIFY(::chmod(Std(path).c_str(), 0644) == 0);
        QVERIFY(::chmod(Std(folder).c_str(), 0777) == 0);
        run = RunAsNobody;
        break;
    case Obstacle::FileSizeLimit:
        QVERIFY(WriteBytes(path, earlier));
        // The kernel stops the write at the limit; with SIGXFSZ ignored it says EFBIG.
        run = [](const std::function<void()>& operation) {
            return RunInChild([&] {
                const rlimit limit{4096, 4096};
                if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    return kChildOtherError;
                return CodeOf(operation);
            });
        };
        break;
    default: QFAIL("no such case for writing");
    }

    const QStringList entriesBefore = Entries(folder);
    const QByteArray before = QFileInfo(path).isFile() ? ReadBytes(path) : QByteArray();
    const int result = run([&] { velmora::WriteFileSafely(Std(path), bytes); });
    if (result == kChildCannotDropPrivileges)
        QSKIP("cannot become the unprivileged user nobody here; root ignores permissions");
    QCOMPARE(result, code);
    QCOMPARE(Entries(folder), entriesBefore);
    if (QFileInfo(path).isFile())
        QCOMPARE(ReadBytes(path), before);
    if (obstacle == Obstacle::FolderInPlace)
        QCOMPARE(ReadBytes(Path("league.vlm/kept")), earlier);
    if (obstacle == Obstacle::PipeInPlace)
        QVERIFY(QFileInfo(path).isFile() == false && QFileInfo(path).exists());
}

void DiskTest::reportsAFullDisk() {
    // A small file system of our own in a private mount namespace, seen by the child alone.
    const std::string folder = Std(Path("small"));
    QVERIFY(QDir(dir_->path()).mkdir("small"));
    const int result = RunInChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
            return kChildCannotMount;
        const std::string path = folder + "/league.vlm";
        const std::string earlier = "Wolves\r\nP\r\n0\r\n0\r\n";
        velmora::WriteFileSafely(path, earlier);
        const int code = CodeOf([&] { velmora::WriteFileSafely(path, std::string(200 * 1024, 'x')); });
        if (velmora::ReadWholeFile(path) != earlier)
            return kChildChangedEarlierFile;
        if (Entries(QString::fromStdString(folder)) != QStringList{"league.vlm"})
            return kChildLeftTempFile;
        return code;
    });
    if (result == kChildCannotMount)
        QSKIP("cannot mount a small tmpfs in a private mount namespace here");
    QCOMPARE(result, 101);
    QCOMPARE(Entries(QString::fromStdString(folder)), QStringList{});
}

QTEST_APPLESS_MAIN(DiskTest)
#include "disk_test.moc"
