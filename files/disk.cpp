#include "files/disk.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "league/errors.h"

namespace velmora {

namespace {

// A full league file is about 250 KB; anything far larger is no league file, and refusing it
// keeps a wrong choice in the open dialog from filling memory.
constexpr off_t kMaxReadBytes = 64 * 1024 * 1024;
// What we refuse to read or replace (a folder, a device, a pipe, a huge file) reads as the
// platform's "File access denied", as a folder always has.
constexpr int kAccessDenied = 5;
// A folder that does not exist reads as the platform's "path not found", which our table words
// "Invalid filename".
constexpr int kPathNotFound = 3;
// Symbolic links followed before giving up, as the kernel does.
constexpr int kMaxLinks = 40;
// Room left in a file name for ".", "." and the six random letters of the temporary name.
constexpr std::size_t kMaxTempStem = NAME_MAX - 8;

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
    // Closes now and reports close's own error, which may be the first news of a failed write.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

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
        path = next.starts_with('/') ? next : DirectoryOf(path) + "/" + next;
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

std::string ReadWholeFile(const std::string& path) {
    // Non-blocking, so that a pipe without a writer cannot hold the open up; fstat refuses it next.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        ThrowErrno(errno);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        ThrowErrno(errno);
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxReadBytes)
        throw InOutError(kAccessDenied);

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
            throw InOutError(kAccessDenied);
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (const int err = fd.Close(); err != 0)
        ThrowErrno(err);
    return bytes;
}

void WriteFileSafely(const std::string& path, std::string_view bytes) {
    const std::string target = ResolveLinks(path);
    const std::string directory = DirectoryOf(target);
    const std::string name = NameOf(target);
    if (name.empty() || name == "." || name == "..") {
        struct stat st;
        throw InOutError(::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? kAccessDenied
                                                                                 : kPathNotFound);
    }

    mode_t mode = NewFileMode();
    struct stat existing;
    bool exists = false;
    if (::stat(target.c_str(), &existing) == 0) {
        exists = true;
        // Renaming over a folder, a device or a pipe would replace the thing itself.
        if (!S_ISREG(existing.st_mode))
            throw InOutError(kAccessDenied);
        // A file we may not write is not ours to replace, even where the folder lets us.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            ThrowErrno(errno);
        mode = existing.st_mode & 07777;
    } else if (errno != ENOENT) {
        ThrowErrno(errno);
    }

    // The temporary file sits beside the target, so the rename stays on one file system.
    std::string temp = directory + "/." + name.substr(0, kMaxTempStem) + ".XXXXXX";
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        throw errno == ENOENT ? InOutError(kPathNotFound) : InOutError::FromErrno(errno);

    try {
        WriteAll(fd.get(), bytes);
        // Keep the owner of a file we replace where we are allowed to; a user who may not
        // change it gets the file as their own, as with any new file, so a refusal is no error.
        if (exists && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
            if (::fchown(fd.get(), existing.st_uid, existing.st_gid) != 0 && errno != EPERM)
                ThrowErrno(errno);
        }
        if (::fchmod(fd.get(), mode) != 0)
            ThrowErrno(errno);
        if (::fsync(fd.get()) != 0)
            ThrowErrno(errno);
        if (const int err = fd.Close(); err != 0)
            ThrowErrno(err);
        if (::rename(temp.c_str(), target.c_str()) != 0)
            ThrowErrno(errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }

    // The new file is in place; flushing the folder only makes the rename survive a power cut,
    // and its failure cannot undo a save that has already happened.
    if (const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

}  // namespace velmora
