#include "files/archive_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "files/disk.h"
#include "league/errors.h"

namespace velmora {

namespace {

// A new folder is ".<name>.velmora-new-<six letters>" beside the old; the old one waits for its
// removal under the same kind of name.
constexpr std::string_view kNewInfix = ".velmora-new-";
constexpr std::size_t kRandomLetters = 6;
constexpr std::size_t kMaxStem = NAME_MAX - 1 - kNewInfix.size() - kRandomLetters;
constexpr int kPathNotFound = 3;

[[noreturn]] void ThrowErrno(int err) {
    throw InOutError::FromErrno(err);
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.ends_with('/'))
        path.pop_back();
    return path;
}

mode_t Umask() {
    if (std::ifstream status("/proc/self/status"); status) {
        std::string line;
        while (std::getline(status, line))
            if (line.starts_with("Umask:"))
                return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Removes a folder and everything in it, never following a link out of it. Failures only leave
// files behind, so they are passed over.
void RemoveTree(int parentFd, const char* name) {
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        (void)::unlinkat(parentFd, name, 0);
        return;
    }
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat st;
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
            RemoveTree(fd, entry->d_name);
        else
            (void)::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
    (void)::unlinkat(parentFd, name, AT_REMOVEDIR);
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Folders that runs for the same folder left behind: a run holds an exclusive lock on its new
// folder until it is done, so one that can be locked belongs to a run that has ended.
void RemoveStaleFolders(const std::string& parent, const std::string& prefix) {
    const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return;
    DIR* dir = ::fdopendir(::dup(parentFd));
    if (dir != nullptr) {
        std::vector<std::string> stale;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name.size() != prefix.size() + kRandomLetters || !name.starts_with(prefix))
                continue;
            bool letters = true;
            for (char c : name.substr(prefix.size()))
                letters = letters && IsLetter(c);
            if (!letters)
                continue;
            const int fd = ::openat(parentFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                stale.emplace_back(name);
            ::close(fd);
        }
        ::closedir(dir);
        for (const std::string& name : stale)
            RemoveTree(parentFd, name.c_str());
    }
    ::close(parentFd);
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
            ThrowErrno(ENOSPC);
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Makes every folder on the way to `relative` inside `rootFd`.
void MakeFoldersFor(int rootFd, const std::string& relative, mode_t mode) {
    for (std::size_t slash = relative.find('/'); slash != std::string::npos;
         slash = relative.find('/', slash + 1)) {
        const std::string folder = relative.substr(0, slash);
        if (::mkdirat(rootFd, folder.c_str(), mode) != 0 && errno != EEXIST)
            ThrowErrno(errno);
    }
}

// A path inside the new folder must stay inside it.
bool SafeRelative(const std::string& path) {
    if (path.empty() || path.starts_with('/') || path.ends_with('/'))
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = std::string_view(path).substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool ExchangeUnsupported(int err) {
    return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == ENOTSUP;
}

}  // namespace

bool FolderHolds(const std::string& outer, const std::string& inner) {
    char* a = ::realpath(outer.c_str(), nullptr);
    char* b = ::realpath(inner.c_str(), nullptr);
    bool holds = false;
    if (a != nullptr && b != nullptr) {
        const std::string_view o = a, i = b;
        holds = i == o || (i.starts_with(o) && (o == "/" || i[o.size()] == '/'));
    }
    std::free(a);
    std::free(b);
    return holds;
}

void WriteFolderSafely(const std::string& requested,
                       const std::vector<std::pair<std::string, std::string>>& files,
                       std::string_view marker) {
    // The folder itself, links to it followed, so that a link to the site stays a link.
    std::string target = WithoutTrailingSlashes(requested);
    struct stat existing {};
    bool exists = false;
    if (::lstat(target.c_str(), &existing) == 0) {
        if (S_ISLNK(existing.st_mode)) {
            char* real = ::realpath(target.c_str(), nullptr);
            if (real == nullptr) {
                if (errno != ENOENT)
                    ThrowErrno(errno);
                throw InOutError(kPathNotFound);  // a link to nowhere: where the site goes is unclear
            }
            target = real;
            std::free(real);
            if (::stat(target.c_str(), &existing) != 0)
                ThrowErrno(errno);
        }
        exists = true;
    } else if (errno != ENOENT) {
        ThrowErrno(errno);
    }
    if (exists) {
        if (!S_ISDIR(existing.st_mode))
            throw FolderRefusedError(FolderRefusedError::Kind::NotAFolder);
        // Only a folder written here (it has the marker) or an empty one is ours to replace.
        const std::string markerPath = target + "/" + std::string(marker);
        struct stat st;
        if (::lstat(markerPath.c_str(), &st) != 0) {
            DIR* dir = ::opendir(target.c_str());
            if (dir == nullptr)
                ThrowErrno(errno);
            bool empty = true;
            while (const dirent* entry = ::readdir(dir))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    empty = false;
            ::closedir(dir);
            if (!empty)
                throw FolderRefusedError(FolderRefusedError::Kind::NotOurs);
        }
    }
    for (const auto& file : files)
        if (!SafeRelative(file.first))
            throw FileWriteError(InOutError(kPathNotFound), file.first);

    const std::string parent = DirectoryOf(target);
    const std::string name = NameOf(target);
    if (name.empty() || name == "." || name == "..")
        throw InOutError(kPathNotFound);
    const std::string prefix = "." + name.substr(0, kMaxStem) + std::string(kNewInfix);
    RemoveStaleFolders(parent, prefix);

    std::string building = parent + "/" + prefix + std::string(kRandomLetters, 'X');
    if (::mkdtemp(building.data()) == nullptr)
        throw errno == ENOENT ? InOutError(kPathNotFound) : InOutError::FromErrno(errno);
    const int rootFd = ::open(building.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::string builtName = NameOf(building);
    auto cleanUp = [&] {
        if (parentFd >= 0)
            RemoveTree(parentFd, builtName.c_str());
        if (rootFd >= 0)
            ::close(rootFd);
        if (parentFd >= 0)
            ::close(parentFd);
    };
    try {
        if (rootFd < 0 || parentFd < 0)
            ThrowErrno(errno);
        // Held until the end, so that no other run takes the folder for one left behind.
        if (::flock(rootFd, LOCK_EX) != 0)
            ThrowErrno(errno);
        const mode_t mask = Umask();
        const mode_t folderMode = exists ? (existing.st_mode & 07777) : (0777 & ~mask);
        const mode_t fileMode = 0666 & ~mask;
        if (::fchmod(rootFd, folderMode) != 0)
            ThrowErrno(errno);
        std::vector<std::pair<std::string, std::string>> all = files;
        all.emplace_back(std::string(marker), std::string());
        for (const auto& [path, bytes] : all) {
            try {
                MakeFoldersFor(rootFd, path, 0777 & ~mask);
                const int fd =
                    ::openat(rootFd, path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, fileMode);
                if (fd < 0)
                    ThrowErrno(errno);
                try {
                    WriteAll(fd, bytes);
                } catch (...) {
                    ::close(fd);
                    throw;
                }
                if (::close(fd) != 0)
                    ThrowErrno(errno);
            } catch (const InOutError& error) {
                throw FileWriteError(error, std::string(requested).append("/").append(path));
            }
        }
        // One flush of the whole file system for all the files, before anyone can see them.
        if (::syncfs(rootFd) != 0)
            ThrowErrno(errno);

        if (!exists) {
            if (::renameat(parentFd, builtName.c_str(), parentFd, name.c_str()) != 0)
                ThrowErrno(errno);
        } else if (::renameat2(parentFd, builtName.c_str(), parentFd, name.c_str(), RENAME_EXCHANGE) != 0) {
            const int err = errno;
            if (!ExchangeUnsupported(err))
                ThrowErrno(err);
            // No swap on this file system: the old folder steps aside first, for a moment.
            std::string aside = parent + "/" + prefix + std::string(kRandomLetters, 'X');
            if (::mkdtemp(aside.data()) == nullptr || ::rmdir(aside.c_str()) != 0)
                ThrowErrno(errno);
            const std::string asideName = NameOf(aside);
            if (::renameat(parentFd, name.c_str(), parentFd, asideName.c_str()) != 0)
                ThrowErrno(errno);
            if (::renameat(parentFd, builtName.c_str(), parentFd, name.c_str()) != 0) {
                const int moveErr = errno;
                (void)::renameat(parentFd, asideName.c_str(), parentFd, name.c_str());
                ThrowErrno(moveErr);
            }
            RemoveTree(parentFd, asideName.c_str());
        }
    } catch (...) {
        cleanUp();
        throw;
    }
    (void)::fsync(parentFd);
    // The old folder is at the new one's name now (or gone already): removed, lock and all.
    RemoveTree(parentFd, builtName.c_str());
    ::close(rootFd);
    ::close(parentFd);
}

}  // namespace velmora
