// The one place that reads and writes files on disk, with the system's error codes kept.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "league/errors.h"

namespace velmora {

// What a file held when it was last read or written, to tell later whether anyone changed it.
// Two stamps are equal only when both files exist with the same size, modification time and
// content hash, or neither exists. A file that is there but cannot be read gets `readable`
// false and equals no stamp of a readable file.
struct FileStamp {
    bool exists = false;
    bool readable = false;
    std::int64_t size = 0;
    std::int64_t mtimeSeconds = 0;
    std::int64_t mtimeNanoseconds = 0;
    std::uint64_t contentHash = 0;

    bool operator==(const FileStamp&) const = default;
};

// The folder a path names its file in ("." for a bare name) and the file's own name.
std::string DirectoryOf(const std::string& path);
std::string NameOf(const std::string& path);

// The whole file. Throws InOutError mapped from the system's error (a folder is access denied).
std::string ReadWholeFile(const std::string& path);
// The same, and `stamp` describes the file as it was read.
std::string ReadWholeFile(const std::string& path, FileStamp& stamp);

// Replaces `path` with `bytes` only once all of them are written and flushed to a temporary file
// in the same folder; on any failure the earlier file is untouched, the temporary file is removed
// and InOutError says why. Temporary files that earlier, ended saves of the same file left behind
// are removed first; one that a save still running holds is left alone.
void WriteFileSafely(const std::string& path, std::string_view bytes);
// The same, and on success `stamp` describes the file as written (unchanged on failure).
void WriteFileSafely(const std::string& path, std::string_view bytes, FileStamp& stamp);

// The same, with the bytes given piece by piece: `produce` is called once with a function that
// takes each piece in order, so that a file of any size (an export of a league of megabyte names)
// needs no copy of it in memory. Whatever `produce` throws leaves the earlier file untouched too.
using BytePieces = std::function<void(std::string_view piece)>;
void WriteFileSafelyInPieces(const std::string& path,
                             const std::function<void(const BytePieces& write)>& produce);

// The InOutError of one file among several written together, and that file's path as given.
class FileWriteError : public InOutError {
public:
    FileWriteError(const InOutError& error, std::string path) : InOutError(error), path_(std::move(path)) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Writes several files all or nothing: each (path, bytes) goes to its own temporary file, and
// only once every one of them is written and flushed are they renamed into place, in the order
// given. On any failure every temporary file is removed, any file already replaced gets its
// earlier content back, and InOutError names the real cause (a full disk is "Disk full").
// Giving back needs a file system that can swap two names (ext4, xfs, btrfs, tmpfs); elsewhere a
// rename that fails after others leaves those earlier ones replaced. Every write, flush and
// refusal still comes before the first rename. The InOutError is a FileWriteError naming the file
// that failed.
// Each file is written as WriteFileSafely writes it (links followed, modes kept, the same refusals).
void WriteFilesSafely(const std::vector<std::pair<std::string, std::string>>& files);

// The stamp of the file `path` names now (links followed); reads the whole file. Never throws:
// a missing file has `exists` false, one that cannot be read has `readable` false.
FileStamp StampFile(const std::string& path);

// True when two paths name one file: the same device and inode where both exist (links
// followed, so a link or a hard link to a file is that file), else the same place once links and
// the folder's real path are followed, so that a name not yet created matches any other spelling
// of it ("./z.bmp", "site/../z.bmp"). A path that exists never names the file of one that does not.
bool NamesSameFile(const std::string& a, const std::string& b);

// True when the file on disk is still the one `known` describes; a stamp that is not readable
// never matches, so a caller asks before replacing a file it cannot vouch for.
bool SameFile(const FileStamp& now, const FileStamp& known);

// For tests of concurrent and killed saves: once set, every save calls `hook` with the path of
// each of its temporary files after all of them are written, flushed and locked and before the
// first rename, so that a test can hold a save at the one moment its temporary file surely holds
// every byte, however fast the disk. The program never sets it; null clears it.
using BeforeRenameHook = void (*)(const std::string& temporaryPath);
void SetBeforeRenameHook(BeforeRenameHook hook);

}  // namespace velmora
