// Reading and safely replacing files on a real disk: contents, permissions, links, and every
// failure leaving the earlier file as it was and no temporary file behind.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// The temporary files a save of `name` may leave: hidden, beginning with the file's own name.
QStringList TempFilesOf(const QString& folder, const QString& name) {
    return QDir(folder).entryList({"." + name + ".*"}, QDir::Files | QDir::Hidden | QDir::System);
}

// Sets or clears the append-only flag, under which the kernel refuses to rename over a file.
bool SetAppendOnly(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

using FileList = std::vector<std::pair<std::string, std::string>>;

// The page and its pictures in `folder`, with earlier files of the given sizes.
FileList PageFiles(const std::string& folder, const std::vector<std::size_t>& sizes, unsigned seed) {
    const char* names[] = {"z.bmp", "t.bmp", "p.bmp", "r.bmp", "page.htm"};
    FileList files;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        files.emplace_back(folder + "/" + names[i], RandomBytes(sizes[i], seed + unsigned(i)).toStdString());
    return files;
}

// Writes `earlier`, then tries `later` over it: the result's code, or a child status for an
// earlier file changed or a temporary file left. Runs the same in a child as in the test itself.
// `obstruct` runs between the two writes.
int WriteOverAndCheck(const std::string& folder, const FileList& earlier, const FileList& later,
                      const std::function<void()>& obstruct = {}) {
    velmora::WriteFilesSafely(earlier);
    if (obstruct)
        obstruct();
    const QStringList entries = Entries(QString::fromStdString(folder));
    const int code = CodeOf([&] { velmora::WriteFilesSafely(later); });
    for (const auto& [path, bytes] : earlier) {
        if (velmora::ReadWholeFile(path) != bytes)
            return kChildChangedEarlierFile;
    }
    if (Entries(QString::fromStdString(folder)) != entries)
        return kChildLeftTempFile;
    return code;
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
        FullDisk,
        RenameRefused,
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
    void aFileOverTheLimitSaysItIsTooLarge();

    void writesFiles_data();
    void writesFiles();
    void leavesTheFileWhenThePiecesFail();
    void writesThroughSymbolicLinks();
    void givesNewFilesTheUsualPermissions();
    void keepsTheModeOfAReplacedFile();
    void refusesToWrite_data();
    void refusesToWrite();
    void reportsAFullDisk();

    void writesSeveralFiles();
    void writesSeveralFilesAllOrNothing_data();
    void writesSeveralFilesAllOrNothing();
    void namesTheFileThatFailedAmongSeveral_data();
    void namesTheFileThatFailedAmongSeveral();
    void tellsTwoNamesOfOneFile_data();
    void tellsTwoNamesOfOneFile();

    void removesTemporariesOfEndedSaves();
    void keepsTheTemporaryOfASaveStillRunning();
    void removesTemporariesOfAnEndedSaveOfSeveralFiles();
    void leavesOtherFilesAlone();

    void stampsTellAChangedFile_data();
    void stampsTellAChangedFile();
    void stampsOfReadingWritingAndLookingAgree();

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

void DiskTest::aFileOverTheLimitSaysItIsTooLarge() {
    // Refused as access is, but nothing about its access is wrong: the message says why.
    QVERIFY(WriteBytes(Path("league.vlm"), {}));
    QVERIFY(::truncate(Std(Path("league.vlm")).c_str(), 64 * 1024 * 1024 + 1) == 0);
    try {
        velmora::ReadWholeFile(Std(Path("league.vlm")));
        QFAIL("the huge file was read");
    } catch (const InOutError& error) {
        QCOMPARE(std::string(error.what()), std::string("File too large: over 64 MB"));
    }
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

    // The same bytes handed on in pieces, over the earlier file again.
    if (earlierExists)
        QVERIFY(WriteBytes(Path(name), earlier));
    velmora::WriteFileSafelyInPieces(Std(Path(name)), [&bytes](const velmora::BytePieces& write) {
        constexpr qsizetype kPiece = 4093;
        for (qsizetype at = 0; at < bytes.size(); at += kPiece)
            write(std::string_view(bytes.constData() + at,
                                   static_cast<std::size_t>(std::min(kPiece, bytes.size() - at))));
    });
    QCOMPARE(ReadBytes(Path(name)), bytes);
    QCOMPARE(Entries(dir_->path()), QStringList{name});
}

void DiskTest::leavesTheFileWhenThePiecesFail() {
    // What makes the pieces fails halfway (an export's writer, say): nothing is replaced.
    const QByteArray earlier = RandomBytes(3000, 7);
    QVERIFY(WriteBytes(Path("league.vlm"), earlier));
    bool thrown = false;
    try {
        velmora::WriteFileSafelyInPieces(Std(Path("league.vlm")), [](const velmora::BytePieces& write) {
            write(std::string(100000, 'x'));
            throw std::runtime_error("the writer failed");
        });
    } catch (const std::runtime_error& error) {
        thrown = std::string(error.what()) == "the writer failed";
    }
    QVERIFY(thrown);
    QCOMPARE(ReadBytes(Path("league.vlm")), earlier);
    QCOMPARE(Entries(dir_->path()), QStringList{"league.vlm"});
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

void DiskTest::writesSeveralFiles() {
    // An earlier picture with its own mode, one reached through a link, and a new page.
    QVERIFY(QDir(dir_->path()).mkdir("real"));
    QVERIFY(WriteBytes(Path("z.bmp"), "old z"));
    QVERIFY(::chmod(Std(Path("z.bmp")).c_str(), 0604) == 0);
    QVERIFY(WriteBytes(Path("real/t.bmp"), "old t"));
    QVERIFY(::symlink("real/t.bmp", Std(Path("t.bmp")).c_str()) == 0);
    QVERIFY(WriteBytes(Path("p.bmp"), RandomBytes(100 * 1024, 9)));
    const FileList files = PageFiles(Std(dir_->path()), {3000, 3000, 10, 0, 5000}, 20);

    velmora::WriteFilesSafely(files);

    for (const auto& [path, bytes] : files)
        QCOMPARE(ReadBytes(QString::fromStdString(path)), QByteArray::fromStdString(bytes));
    QVERIFY(QFileInfo(Path("t.bmp")).isSymLink());
    QCOMPARE(ReadBytes(Path("real/t.bmp")), QByteArray::fromStdString(files[1].second));
    struct stat st;
    QVERIFY(::stat(Std(Path("z.bmp")).c_str(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0604));
    QCOMPARE(Entries(dir_->path()), (QStringList{"p.bmp", "page.htm", "r.bmp", "real", "t.bmp", "z.bmp"}));
    QCOMPARE(Entries(Path("real")), QStringList{"t.bmp"});
}

void DiskTest::writesSeveralFilesAllOrNothing_data() {
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<int>("code");

    QTest::newRow("a folder in place of the page is refused before anything is written")
        << Obstacle::FolderInPlace << 5;
    QTest::newRow("a file size limit reached by the third file is a full disk")
        << Obstacle::FileSizeLimit << 101;
    QTest::newRow("a disk that fills up at the third file") << Obstacle::FullDisk << 101;
    QTest::newRow("a third file the kernel will not replace gives back the two already replaced")
        << Obstacle::RenameRefused << 5;
}

void DiskTest::writesSeveralFilesAllOrNothing() {
    QFETCH(Obstacle, obstacle);
    QFETCH(int, code);
    QString folder = Path("site");
    QVERIFY(QDir(dir_->path()).mkdir("site"));
    // The third file is the large one: with the limits below, the first two temporary files are
    // written in full before the third one fails.
    const std::vector<std::size_t> laterSizes = {1024, 8 * 1024, 64 * 1024, 2048, 2048};
    const FileList earlier = PageFiles(Std(folder), {20, 20, 20, 20, 20}, 1);
    FileList later = PageFiles(Std(folder), laterSizes, 10);
    int result = 0;

    switch (obstacle) {
    case Obstacle::FolderInPlace:
        // The earlier page is set aside so that a folder can stand in its place.
        later.back().first = Std(Path("site/page folder"));
        QVERIFY(QDir(folder).mkdir("page folder"));
        result = WriteOverAndCheck(Std(folder), earlier, later);
        break;
    case Obstacle::FileSizeLimit:
        result = RunInChild([&] {
            const rlimit limit{16 * 1024, 16 * 1024};
            if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return kChildOtherError;
            return WriteOverAndCheck(Std(folder), earlier, later);
        });
        break;
    case Obstacle::FullDisk:
        result = RunInChild([&] {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", Std(folder).c_str(), "tmpfs", 0, "size=64k") != 0)
                return kChildCannotMount;
            return WriteOverAndCheck(Std(folder), earlier, later);
        });
        if (result == kChildCannotMount)
            QSKIP("cannot mount a small tmpfs in a private mount namespace here");
        break;
    case Obstacle::RenameRefused: {
        const std::string third = earlier[2].first;
        bool flagged = false;
        result =
            WriteOverAndCheck(Std(folder), earlier, later, [&] { flagged = SetAppendOnly(third, true); });
        if (!flagged)
            QSKIP("cannot set the append-only flag here (needs root and a file system that has it)");
        QVERIFY(SetAppendOnly(third, false));
        break;
    }
    default: QFAIL("no such case for writing several files");
    }
    QCOMPARE(result, code);
}

void DiskTest::namesTheFileThatFailedAmongSeveral_data() {
    QTest::addColumn<Obstacle>("obstacle");
    QTest::newRow("a folder in place of the third file, refused before writing") << Obstacle::FolderInPlace;
    QTest::newRow("the third file over the file size limit, while writing") << Obstacle::FileSizeLimit;
}

void DiskTest::namesTheFileThatFailedAmongSeveral() {
    QFETCH(Obstacle, obstacle);
    const FileList files = PageFiles(Std(dir_->path()), {1024, 8 * 1024, 64 * 1024, 2048, 2048}, 30);
    // The index of the file the failure names; kChildOtherError when it names none.
    const auto failedFile = [&] {
        try {
            velmora::WriteFilesSafely(files);
        } catch (const velmora::FileWriteError& error) {
            for (std::size_t i = 0; i < files.size(); ++i)
                if (files[i].first == error.path())
                    return static_cast<int>(i);
        } catch (...) {
        }
        return kChildOtherError;
    };
    int result = -1;
    if (obstacle == Obstacle::FolderInPlace) {
        QVERIFY(QDir(dir_->path()).mkdir("p.bmp"));
        result = failedFile();
    } else {
        result = RunInChild([&] {
            const rlimit limit{16 * 1024, 16 * 1024};
            if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return kChildOtherError;
            return failedFile();
        });
    }
    QCOMPARE(result, 2);
}

void DiskTest::tellsTwoNamesOfOneFile_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");
    // In the test's folder: files x and y, h a hard link and s a symbolic link to x, d a link to
    // the name "new" that nothing has yet, and a folder sub.
    QTest::newRow("one name") << "x"
                              << "x" << true;
    QTest::newRow("through ./") << "./x"
                                << "x" << true;
    QTest::newRow("through a folder and back") << "sub/../x"
                                               << "x" << true;
    QTest::newRow("a symbolic link") << "s"
                                     << "x" << true;
    QTest::newRow("a hard link") << "h"
                                 << "x" << true;
    QTest::newRow("two files") << "x"
                               << "y" << false;
    QTest::newRow("a name not yet made, spelled two ways") << "sub/../new"
                                                           << "./new" << true;
    QTest::newRow("a dangling link and the name it will make") << "d"
                                                               << "new" << true;
    QTest::newRow("two names not yet made") << "new"
                                            << "other" << false;
    QTest::newRow("a file and a name not yet made") << "x"
                                                    << "new" << false;
}

void DiskTest::tellsTwoNamesOfOneFile() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);
    QVERIFY(WriteBytes(Path("x"), "x"));
    QVERIFY(WriteBytes(Path("y"), "x"));
    QVERIFY(::link(Std(Path("x")).c_str(), Std(Path("h")).c_str()) == 0);
    QVERIFY(::symlink("x", Std(Path("s")).c_str()) == 0);
    QVERIFY(::symlink("new", Std(Path("d")).c_str()) == 0);
    QVERIFY(QDir(dir_->path()).mkdir("sub"));
    QCOMPARE(velmora::NamesSameFile(Std(Path(first)), Std(Path(second))), same);
    QCOMPARE(velmora::NamesSameFile(Std(Path(second)), Std(Path(first))), same);
}

namespace {

// A held writer's ends of its two pipes: it tells the test its temporary file's path on one and
// waits on the other until the test lets it go (by closing its end).
int heldTellFd = -1;
int heldWaitFd = -1;

void HoldBeforeRename(const std::string& temporaryPath) {
    const std::string line = temporaryPath + "\n";
    if (::write(heldTellFd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        ::_exit(kChildOtherError);
    char go = 0;
    while (::read(heldWaitFd, &go, 1) < 0 && errno == EINTR) {
    }
}

}  // namespace

// A forked writer running `save`, killed and reaped whenever the test leaves, a failed check
// included. A held one stops once its temporary files are written, flushed and locked, before the
// first rename, and waits there until released or killed: the disk's speed cannot make it finish
// first.
class Writer {
public:
    enum class Hold { No, BeforeRename };

    explicit Writer(const std::function<void()>& save, Hold hold = Hold::No) {
        int tell[2] = {-1, -1};
        int wait[2] = {-1, -1};
        if (hold == Hold::BeforeRename && (::pipe(tell) != 0 || ::pipe(wait) != 0)) {
            CloseAll({tell[0], tell[1], wait[0], wait[1]});
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            if (hold == Hold::BeforeRename) {
                CloseAll({tell[0], wait[1]});
                heldTellFd = tell[1];
                heldWaitFd = wait[0];
                velmora::SetBeforeRenameHook(&HoldBeforeRename);
            }
            int status = 0;
            try {
                save();
            } catch (...) {
                status = kChildOtherError;
            }
            ::_exit(status);
        }
        CloseAll({tell[1], wait[0]});
        fromWriter_ = tell[0];
        toWriter_ = wait[1];
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        CloseAll({fromWriter_, toWriter_});
    }
    pid_t pid() const { return pid_; }
    // The path of the first temporary file a held writer waits with; empty when it ended before.
    std::string WaitUntilHeld() {
        std::string line;
        for (;;) {
            char c = 0;
            const ssize_t got = ::read(fromWriter_, &c, 1);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return {};
            if (c == '\n')
                return line;
            line += c;
        }
    }
    // Lets a held writer go on to its rename.
    void Release() {
        CloseAll({toWriter_});
        toWriter_ = -1;
    }
    // The exit status once it has ended by itself; -1 when it did not exit normally.
    int Wait() {
        int status = 0;
        const bool exited = ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status);
        pid_ = -1;
        return exited ? WEXITSTATUS(status) : -1;
    }

private:
    static void CloseAll(std::initializer_list<int> fds) {
        for (const int fd : fds) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    pid_t pid_ = -1;
    int fromWriter_ = -1;
    int toWriter_ = -1;
};

// Saves killed at every stage, from the first byte to the rename: each leaves either the earlier
// file or the whole new one, each save clears what the killed ones before it left, and the save
// after them leaves no temporary file at all.
void DiskTest::removesTemporariesOfEndedSaves() {
    const QString path = Path("league.vlm");
    const QByteArray earlier = "Wolves\r\nP\r\n0\r\n0\r\n";
    const std::string killed = RandomBytes(2 * 1024 * 1024, 11).toStdString();
    QVERIFY(WriteBytes(path, earlier));
    int roundsThatLeftOne = 0;
    for (int round = 0; round <= 40; ++round) {
        const bool last = round == 40;
        Writer writer([&] { velmora::WriteFileSafely(Std(path), killed); },
                      last ? Writer::Hold::BeforeRename : Writer::Hold::No);
        QVERIFY(writer.pid() > 0);
        if (!last) {
            // From at once to past a whole save, so that every stage gets its kills.
            std::this_thread::sleep_for(std::chrono::microseconds((round * 7919) % 15000));
        } else {
            // The last one surely midway: its temporary file holds every byte, not yet renamed.
            const QString temp = QString::fromStdString(writer.WaitUntilHeld());
            QVERIFY2(!temp.isEmpty(), "the writer ended before its rename");
            QCOMPARE(TempFilesOf(dir_->path(), "league.vlm"), QStringList{QFileInfo(temp).fileName()});
            QCOMPARE(QFileInfo(temp).size(), qint64(killed.size()));
        }
        ::kill(writer.pid(), SIGKILL);
        writer.Wait();  // killed, or already done
        const QByteArray now = ReadBytes(path);
        QVERIFY2(now == earlier || now == QByteArray::fromStdString(killed), "a half-written league file");
        const qsizetype left = TempFilesOf(dir_->path(), "league.vlm").size();
        QVERIFY2(
            last ? left == 1 : left <= 1,
            qPrintable(QString::number(left) + " temporary files after round " + QString::number(round)));
        roundsThatLeftOne += int(left);
    }
    qInfo("%d of 41 killed saves left a temporary file", roundsThatLeftOne);

    velmora::WriteFileSafely(Std(path), "after\r\n");
    QCOMPARE(ReadBytes(path), QByteArray("after\r\n"));
    QCOMPARE(Entries(dir_->path()), QStringList{"league.vlm"});
}

void DiskTest::keepsTheTemporaryOfASaveStillRunning() {
    const QString path = Path("league.vlm");
    const std::string big = RandomBytes(2 * 1024 * 1024, 12).toStdString();
    Writer writer([&] { velmora::WriteFileSafely(Std(path), big); }, Writer::Hold::BeforeRename);
    QVERIFY(writer.pid() > 0);
    const std::string temp = writer.WaitUntilHeld();
    QVERIFY2(!temp.empty(), "the writer ended before its rename");
    const QStringList temps = TempFilesOf(dir_->path(), "league.vlm");
    QCOMPARE(temps, QStringList{QFileInfo(QString::fromStdString(temp)).fileName()});

    velmora::WriteFileSafely(Std(path), "mine\r\n");
    QCOMPARE(ReadBytes(path), QByteArray("mine\r\n"));
    QCOMPARE(TempFilesOf(dir_->path(), "league.vlm"), temps);

    writer.Release();
    QCOMPARE(writer.Wait(), 0);
    QVERIFY(ReadBytes(path) == QByteArray::fromStdString(big));
    QCOMPARE(Entries(dir_->path()), QStringList{"league.vlm"});
}

// A page export killed with every temporary file written and none renamed yet leaves the earlier
// page and pictures whole, and the next export clears the temporary file of each.
void DiskTest::removesTemporariesOfAnEndedSaveOfSeveralFiles() {
    const std::string folder = Std(dir_->path());
    const FileList earlier = PageFiles(folder, {20, 20, 20, 20, 20}, 1);
    const FileList killed = PageFiles(folder, {1024, 8 * 1024, 64 * 1024, 2048, 2048}, 10);
    const FileList later = PageFiles(folder, {30, 30, 30, 30, 30}, 20);
    velmora::WriteFilesSafely(earlier);
    const QStringList names = Entries(dir_->path());
    {
        Writer writer([&] { velmora::WriteFilesSafely(killed); }, Writer::Hold::BeforeRename);
        QVERIFY(writer.pid() > 0);
        QVERIFY2(!writer.WaitUntilHeld().empty(), "the writer ended before its renames");
        ::kill(writer.pid(), SIGKILL);
        writer.Wait();
    }
    for (const auto& [path, bytes] : earlier) {
        const QString name = QFileInfo(QString::fromStdString(path)).fileName();
        QCOMPARE(ReadBytes(QString::fromStdString(path)), QByteArray::fromStdString(bytes));
        QCOMPARE(TempFilesOf(dir_->path(), name).size(), qsizetype(1));
    }

    velmora::WriteFilesSafely(later);
    for (const auto& [path, bytes] : later)
        QCOMPARE(ReadBytes(QString::fromStdString(path)), QByteArray::fromStdString(bytes));
    QCOMPARE(Entries(dir_->path()), names);
}

// Only a save's own temporary files of the same file go: hidden files that merely look alike,
// and the temporary files of other names, stay.
void DiskTest::leavesOtherFilesAlone() {
    const QStringList kept = {".league.vlm.backup", ".league.vlm.abcdef", ".league.vlm.abcdef.bak",
                              ".league.vlm.abcde.velmora-tmp", ".other.vlm.abcdef.velmora-tmp"};
    for (const QString& name : kept)
        QVERIFY(WriteBytes(Path(name), "keep"));
    QVERIFY(QDir(dir_->path()).mkdir(".league.vlm.folder.velmora-tmp"));
    QVERIFY(WriteBytes(Path(".league.vlm.Zz0123.velmora-tmp"), "stale"));

    velmora::WriteFileSafely(Std(Path("league.vlm")), "new\r\n");

    QStringList expected = kept;
    expected << ".league.vlm.folder.velmora-tmp"
             << "league.vlm";
    expected.sort();
    QCOMPARE(Entries(dir_->path()), expected);
    for (const QString& name : kept)
        QCOMPARE(ReadBytes(Path(name)), QByteArray("keep"));
}

void DiskTest::stampsTellAChangedFile_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("same");

    QTest::newRow("nothing changed") << "none" << true;
    QTest::newRow("read again by another program") << "read" << true;
    QTest::newRow("one byte changed, same size, modification time put back") << "content" << false;
    QTest::newRow("only the modification time changed") << "mtime" << false;
    QTest::newRow("a byte added, modification time put back") << "size" << false;
    QTest::newRow("saved again with the same bytes by another window") << "resaved" << false;
    QTest::newRow("removed") << "removed" << false;
    QTest::newRow("a folder in its place") << "folder" << false;
}

void DiskTest::stampsTellAChangedFile() {
    QFETCH(QString, change);
    QFETCH(bool, same);
    const QString path = Path("league.vlm");
    const std::string bytes = "Wolves\r\nP\r\n1\r\nAnn(Z)\r\n0\r\n";
    velmora::FileStamp known;
    velmora::WriteFileSafely(Std(path), bytes, known);
    struct stat before;
    QVERIFY(::stat(Std(path).c_str(), &before) == 0);
    // Keep the time the file had, as a program that copies times would.
    const auto putTimeBack = [&] {
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QVERIFY(::utimensat(AT_FDCWD, Std(path).c_str(), times, 0) == 0);
    };
    // Sleep past the file system's clock step, so that a new write gets a new time.
    const auto laterTime = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };

    if (change == "read") {
        QCOMPARE(velmora::ReadWholeFile(Std(path)), bytes);
    } else if (change == "content") {
        std::string changed = bytes;
        changed[3] = 'V';
        QVERIFY(WriteBytes(path, QByteArray::fromStdString(changed)));
        putTimeBack();
    } else if (change == "mtime") {
        laterTime();
        QVERIFY(::utimensat(AT_FDCWD, Std(path).c_str(), nullptr, 0) == 0);
    } else if (change == "size") {
        QVERIFY(WriteBytes(path, QByteArray::fromStdString(bytes + "x")));
        putTimeBack();
    } else if (change == "resaved") {
        laterTime();
        velmora::WriteFileSafely(Std(path), bytes);
    } else if (change == "removed") {
        QVERIFY(QFile::remove(path));
    } else if (change == "folder") {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir(dir_->path()).mkdir("league.vlm"));
    }
    const velmora::FileStamp now = velmora::StampFile(Std(path));
    QCOMPARE(velmora::SameFile(now, known), same);
    QCOMPARE(now.exists, change != "removed");
}

void DiskTest::stampsOfReadingWritingAndLookingAgree() {
    const std::string path = Std(Path("league.vlm"));
    velmora::FileStamp written, read;
    velmora::WriteFileSafely(path, "C\r\nP\r\n0\r\n0\r\n", written);
    QCOMPARE(velmora::ReadWholeFile(path, read), std::string("C\r\nP\r\n0\r\n0\r\n"));
    const velmora::FileStamp looked = velmora::StampFile(path);
    QVERIFY(written.exists && written.readable);
    QCOMPARE(written.size, std::int64_t(12));
    QVERIFY(written == read);
    QVERIFY(velmora::SameFile(looked, written));

    // A file that cannot be read vouches for nothing, not even against itself.
    QVERIFY(::chmod(path.c_str(), 0) == 0);
    const int result = RunInChild([&] {
        const velmora::FileStamp unreadable = velmora::StampFile(path);
        if (::getuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0))
            return kChildCannotDropPrivileges;
        const velmora::FileStamp asNobody = velmora::StampFile(path);
        return (unreadable.readable || ::getuid() != 0 ? 0 : 1) | (asNobody.exists ? 0 : 2) |
               (asNobody.readable ? 4 : 0) | (velmora::SameFile(asNobody, asNobody) ? 8 : 0) |
               (velmora::SameFile(asNobody, written) ? 16 : 0);
    });
    if (result == kChildCannotDropPrivileges)
        QSKIP("cannot become the unprivileged user nobody here");
    QCOMPARE(result, 0);
    QVERIFY(velmora::SameFile(velmora::FileStamp{}, velmora::StampFile(Std(Path("missing.vlm")))));
}

QTEST_APPLESS_MAIN(DiskTest)
#include "disk_test.moc"
