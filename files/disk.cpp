#include "files/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "league/errors.h"

namespace velmora {

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

// A full league file is about 250 KB; anything far larger is no league file, and refusing it
// keeps a wrong choice in the open dialog from filling memory.
constexpr off_t kMaxReadBytes = off_t{64} * 1024 * 1024;
// What we refuse to read or replace (a folder, a device, a pipe) reads as the platform's "File
// access denied", as a folder always has; a huge file is refused with that code too, but its
// message says it is too large, since nothing about its access is wrong.
constexpr int kAccessDenied = 5;
// A folder that does not exist reads as the platform's "path not found", which our table words
// "Invalid filename".
constexpr int kPathNotFound = 3;
// Symbolic links followed before giving up, as the kernel does.
constexpr int kMaxLinks = 40;
// A temporary file is ".<name>.<six random letters><kTempSuffix>": the suffix keeps a user's own
// hidden file (".notes.backup") from ever looking like one of ours.
constexpr std::string_view kTempSuffix = ".velmora-tmp";
constexpr std::size_t kTempRandomLetters = 6;
// Room left in a file name for ".", ".", the random letters and the suffix.
constexpr std::size_t kMaxTempStem = NAME_MAX - 2 - kTempRandomLetters - kTempSuffix.size();

[[noreturn]] void ThrowErrno(int err) {
    throw InOutError::FromErrno(err);
}

// Closes a descriptor that is still open when an operation ends early.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now and reports close's own error, which may be the first news of a failed write.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// The file a save lands in: `path` itself, or the end of its chain of symbolic links, so that
// the link stays and the file it names is replaced.
std::string ResolveLinks(std::string path) {
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return path;  // a new file, or a dangling link's target
            ThrowErrno(errno);
        }
        if (!S_ISLNK(st.st_mode))
            return path;
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            ThrowErrno(errno);
        if (static_cast<std::size_t>(length) >= target.size())
            ThrowErrno(ENAMETOOLONG);  // the link changed under us; do not guess
        std::string next(target.data(), static_cast<std::size_t>(length));
        if (next.starts_with('/'))
            path = std::move(next);
        else
            path = DirectoryOf(path).append("/").append(next);
    }
    ThrowErrno(ELOOP);
}

// The permissions an ordinary new file gets. The umask is read from the kernel where it tells,
// since setting it to learn it would race any other thread creating a file.
mode_t NewFileMode() {
    mode_t mask = 0;
    bool known = false;
    if (std::ifstream status("/proc/self/status"); status) {
        std::string line;
        while (std::getline(status, line)) {
            if (line.starts_with("Umask:")) {
                mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
                known = true;
                break;
            }
        }
    }
    if (!known) {
        mask = ::umask(022);
        ::umask(mask);
    }
    return 0666 & ~mask;
}

void WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (written == 0)
            ThrowErrno(ENOSPC);  // no progress and no reason given: the one cause left is room
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace

namespace {

// The whole file, and its status as it was when the last byte had been read.
std::string ReadWholeFile(const std::string& path, struct stat* status) {
    // Non-blocking, so that a pipe without a writer cannot hold the open up; fstat refuses it next.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        ThrowErrno(errno);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        ThrowErrno(errno);
    if (!S_ISREG(st.st_mode))
        throw InOutError(kAccessDenied);
    if (st.st_size > kMaxReadBytes)
        throw FileTooLargeError(kMaxReadBytes);

    // Read to the end rather than trusting st_size: some regular files (under /proc) say 0 and
    // others may grow while we read, so the bound is checked again as the bytes come.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (got == 0)
            break;
        if (bytes.size() + static_cast<std::size_t>(got) > static_cast<std::size_t>(kMaxReadBytes))
            throw FileTooLargeError(kMaxReadBytes);
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (status != nullptr && ::fstat(fd.get(), status) != 0)
        ThrowErrno(errno);
    if (const int err = fd.Close(); err != 0)
        ThrowErrno(err);
    return bytes;
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
    return ReadWholeFile(path, nullptr);
}

namespace {

// 64-bit FNV-1a: cheap, and any change of content is all a stamp has to notice.
std::uint64_t HashBytes(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

FileStamp StampOf(const struct stat& st, std::string_view bytes) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.readable = true;
    stamp.size = static_cast<std::int64_t>(bytes.size());
    stamp.mtimeSeconds = st.st_mtim.tv_sec;
    stamp.mtimeNanoseconds = st.st_mtim.tv_nsec;
    stamp.contentHash = HashBytes(bytes);
    return stamp;
}

// Where one file of a save lands, checked before anything is written.
struct Target {
    std::string path;  // the file itself, links followed
    std::string directory;
    std::string name;
    mode_t mode = 0;
    bool exists = false;
    struct stat existing {};
};

Target CheckTarget(const std::string& requested) {
    Target target;
    target.path = ResolveLinks(requested);
    target.directory = DirectoryOf(target.path);
    target.name = NameOf(target.path);
    if (target.name.empty() || target.name == "." || target.name == "..") {
        struct stat st;
        throw InOutError(::stat(target.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? kAccessDenied
                                                                                      : kPathNotFound);
    }

    target.mode = NewFileMode();
    if (::stat(target.path.c_str(), &target.existing) == 0) {
        target.exists = true;
        // Renaming over a folder, a device or a pipe would replace the thing itself.
        if (!S_ISREG(target.existing.st_mode))
            throw InOutError(kAccessDenied);
        // A file we may not write is not ours to replace, even where the folder lets us.
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
            ThrowErrno(errno);
        target.mode = target.existing.st_mode & 07777;
    } else if (errno != ENOENT) {
        ThrowErrno(errno);
    }
    return target;
}

std::string TempPrefix(const Target& target) {
    // Appended piece by piece: GCC 12 misreads "." + std::string&& (an insert at the front of the
    // temporary) as a memcpy that may overlap and warns -Wrestrict in optimised builds.
    std::string prefix(1, '.');
    prefix.append(target.name, 0, kMaxTempStem);
    prefix += '.';
    return prefix;
}

bool IsTempLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsTempNameOf(std::string_view entry, std::string_view prefix) {
    if (entry.size() != prefix.size() + kTempRandomLetters + kTempSuffix.size() ||
        !entry.starts_with(prefix) || !entry.ends_with(kTempSuffix))
        return false;
    const std::string_view letters = entry.substr(prefix.size(), kTempRandomLetters);
    return std::all_of(letters.begin(), letters.end(), IsTempLetter);
}

bool SameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A save holds an exclusive flock on its temporary file from its creation to its rename, so a
// temporary that can be locked belongs to a save that has ended (killed, or power lost) and is
// removed. The name is checked again under the lock, since the file may just have been renamed
// into place by the save that made it. Failures only leave a stale file, so they are ignored.
void RemoveStaleTemporaries(const Target& target) {
    DIR* folder = ::opendir(target.directory.c_str());
    if (folder == nullptr)
        return;
    const int folderFd = ::dirfd(folder);
    const std::string prefix = TempPrefix(target);
    while (const dirent* entry = ::readdir(folder)) {
        if (!IsTempNameOf(entry->d_name, prefix))
            continue;
        Descriptor fd(
            ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened, named;
        if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;  // a save still running
        if (::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameInode(opened, named))
            (void)::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(folder);
}

// One file of a save written to its temporary file, which stays locked until it is renamed into
// place or removed.
class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    TempFile(TempFile&& other) noexcept
        : path_(std::move(other.path_)), lock_(other.lock_), stat_(other.stat_), owned_(other.owned_) {
        other.lock_ = -1;
        other.owned_ = false;
    }
    ~TempFile() {
        if (owned_)
            ::unlink(path_.c_str());
        if (lock_ >= 0)
            ::close(lock_);
    }

    // Creates, locks, writes and flushes the temporary file of `target`.
    void Write(const Target& target, std::string_view bytes) {
        Write(target, [bytes](const BytePieces& write) { write(bytes); });
    }

    // The same with the bytes as `produce` hands them on.
    void Write(const Target& target, const std::function<void(const BytePieces& write)>& produce) {
        Descriptor fd(Create(target));
        produce([&fd](std::string_view piece) { WriteAll(fd.get(), piece); });
        // Keep the owner of a file we replace where we are allowed to; a user who may not
        // change it gets the file as their own, as with any new file, so a refusal is no error.
        if (target.exists &&
            (target.existing.st_uid != ::geteuid() || target.existing.st_gid != ::getegid())) {
            if (::fchown(fd.get(), target.existing.st_uid, target.existing.st_gid) != 0 && errno != EPERM)
                ThrowErrno(errno);
        }
        if (::fchmod(fd.get(), target.mode) != 0)
            ThrowErrno(errno);
        if (::fsync(fd.get()) != 0)
            ThrowErrno(errno);
        if (::fstat(fd.get(), &stat_) != 0)
            ThrowErrno(errno);
        // The lock lives on in a second descriptor of the same open file, so that close can
        // still report a failed write before the rename.
        lock_ = ::dup(fd.get());
        if (lock_ < 0)
            ThrowErrno(errno);
        if (const int err = fd.Close(); err != 0)
            ThrowErrno(err);
    }

    const std::string& path() const { return path_; }
    const struct stat& written() const { return stat_; }
    // The name now holds something else (the file it replaced, or nothing): not ours to remove
    // unless asked.
    void Disown() { owned_ = false; }
    void Own() { owned_ = true; }

private:
    int Create(const Target& target) {
        for (;;) {
            path_ = target.directory + "/" + TempPrefix(target) + std::string(kTempRandomLetters, 'X') +
                    std::string(kTempSuffix);
            const int fd = ::mkostemps(path_.data(), static_cast<int>(kTempSuffix.size()), O_CLOEXEC);
            if (fd < 0)
                throw errno == ENOENT ? InOutError(kPathNotFound) : InOutError::FromErrno(errno);
            owned_ = true;
            Descriptor guard(fd);
            if (::flock(fd, LOCK_EX) != 0)
                ThrowErrno(errno);
            // Another save's clean-up may have taken the file between its creation and our lock;
            // once locked and still named, it is ours for good.
            struct stat opened, named;
            if (::fstat(fd, &opened) != 0)
                ThrowErrno(errno);
            if (::lstat(path_.c_str(), &named) == 0 && SameInode(opened, named))
                return guard.Release();
            owned_ = false;
        }
    }

    std::string path_;
    int lock_ = -1;
    struct stat stat_ {};
    bool owned_ = false;
};

void FlushFolder(const std::string& directory) {
    // The new file is in place; flushing the folder only makes the rename survive a power cut,
    // and its failure cannot undo a save that has already happened.
    if (const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

bool ExchangeUnsupported(int err) {
    return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == ENOTSUP;
}

// One file's step of a save of several: its failure names the file, so that a page's message
// can say which of its pictures could not be written.
template <class Step>
auto ForFile(const std::string& path, Step&& step) {
    try {
        return step();
    } catch (const FileWriteError&) {
        throw;
    } catch (const InOutError& error) {
        throw FileWriteError(error, path);
    }
}

BeforeRenameHook beforeRename = nullptr;

}  // namespace

void WriteFileSafely(const std::string& path, std::string_view bytes) {
    FileStamp ignored;
    WriteFileSafely(path, bytes, ignored);
}

void WriteFileSafely(const std::string& path, std::string_view bytes, FileStamp& stamp) {
    const Target target = CheckTarget(path);
    RemoveStaleTemporaries(target);
    TempFile temp;
    temp.Write(target, bytes);
    if (beforeRename != nullptr)
        beforeRename(temp.path());
    if (::rename(temp.path().c_str(), target.path.c_str()) != 0)
        ThrowErrno(errno);
    temp.Disown();
    stamp = StampOf(temp.written(), bytes);
    FlushFolder(target.directory);
}

void WriteFileSafelyInPieces(const std::string& path,
                             const std::function<void(const BytePieces& write)>& produce) {
    const Target target = CheckTarget(path);
    RemoveStaleTemporaries(target);
    TempFile temp;
    temp.Write(target, produce);
    if (beforeRename != nullptr)
        beforeRename(temp.path());
    if (::rename(temp.path().c_str(), target.path.c_str()) != 0)
        ThrowErrno(errno);
    temp.Disown();
    FlushFolder(target.directory);
}

void WriteFilesSafely(const std::vector<std::pair<std::string, std::string>>& files) {
    // Every refusal comes before the first byte is written.
    std::vector<Target> targets;
    targets.reserve(files.size());
    for (const auto& file : files)
        targets.push_back(ForFile(file.first, [&] { return CheckTarget(file.first); }));
    for (const Target& target : targets)
        RemoveStaleTemporaries(target);

    std::vector<TempFile> temps(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        ForFile(files[i].first, [&] { temps[i].Write(targets[i], files[i].second); });
    if (beforeRename != nullptr) {
        for (const TempFile& temp : temps)
            beforeRename(temp.path());
    }

    // An earlier file is swapped with its new one, so that it stays at the temporary name until
    // every file is in place and can be swapped back if a later one fails. Where the file system
    // cannot swap, the earlier file is replaced outright and that one cannot be given back.
    enum class Placed { Swapped, Created, Replaced };
    std::vector<Placed> placed;
    placed.reserve(files.size());
    try {
        for (std::size_t i = 0; i < files.size(); ++i) {
            placed.push_back(ForFile(files[i].first, [&] {
                const char* from = temps[i].path().c_str();
                const char* to = targets[i].path.c_str();
                if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE) == 0)
                    return Placed::Swapped;
                const int err = errno;
                if (err != ENOENT && !ExchangeUnsupported(err))
                    ThrowErrno(err);
                if (::rename(from, to) != 0)
                    ThrowErrno(errno);
                temps[i].Disown();
                return err == ENOENT ? Placed::Created : Placed::Replaced;
            }));
        }
    } catch (...) {
        for (std::size_t i = placed.size(); i-- > 0;) {
            const char* from = temps[i].path().c_str();
            const char* to = targets[i].path.c_str();
            if (placed[i] == Placed::Swapped)
                (void)::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
            else if (placed[i] == Placed::Created && ::rename(to, from) == 0)
                temps[i].Own();
        }
        throw;  // the temporary files go with `temps`
    }
    // The temporary names of swapped files now hold the earlier files, removed with `temps`.
    std::vector<std::string> folders;
    for (const Target& target : targets) {
        if (std::find(folders.begin(), folders.end(), target.directory) == folders.end())
            folders.push_back(target.directory);
    }
    temps.clear();
    for (const std::string& folder : folders)
        FlushFolder(folder);
}

std::string ReadWholeFile(const std::string& path, FileStamp& stamp) {
    struct stat st;
    std::string bytes = ReadWholeFile(path, &st);
    stamp = StampOf(st, bytes);
    return bytes;
}

FileStamp StampFile(const std::string& path) {
    FileStamp stamp;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return stamp;
    try {
        (void)ReadWholeFile(path, stamp);
    } catch (const InOutError&) {
        stamp = FileStamp{};
        stamp.exists = true;
    }
    return stamp;
}

namespace {

// Where a file that does not exist yet would be created: the end of its chain of links, in its
// folder's real path. A path that cannot be followed is taken as spelled.
std::string WhereCreated(const std::string& path) {
    std::string resolved;
    try {
        resolved = ResolveLinks(path);
    } catch (const InOutError&) {
        resolved = path;
    }
    char* folder = ::realpath(DirectoryOf(resolved).c_str(), nullptr);
    if (folder == nullptr)
        return resolved;
    std::string place = std::string(folder) + "/" + NameOf(resolved);
    std::free(folder);
    return place;
}

}  // namespace

bool NamesSameFile(const std::string& a, const std::string& b) {
    struct stat first, second;
    const bool firstExists = ::stat(a.c_str(), &first) == 0;
    const bool secondExists = ::stat(b.c_str(), &second) == 0;
    if (firstExists && secondExists)
        return SameInode(first, second);
    if (firstExists != secondExists)
        return false;
    return WhereCreated(a) == WhereCreated(b);
}

void SetBeforeRenameHook(BeforeRenameHook hook) {
    beforeRename = hook;
}

bool SameFile(const FileStamp& now, const FileStamp& known) {
    if (!now.exists || !known.exists)
        return now.exists == known.exists;
    return now.readable && known.readable && now == known;
}

}  // namespace velmora
