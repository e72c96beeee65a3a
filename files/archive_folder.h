// The archive's folder on disk: its seasons are the .vlm files directly in it (the suffix in any
// case), its renamed players are aliases.txt. A file is read again only when its stamp (device,
// inode, size, modification time) changed since it was last read, so that following the folder
// costs what changed. No file and no failure of the folder stops a scan: each is reported.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/archive_aliases.h"
#include "league/archive.h"
#include "league/league.h"

namespace velmora {

struct ArchiveReadOptions {
    // A season file that ends early counts as read (else it is listed, without figures).
    bool allow_short = false;
    // Keep each season's league too, for the exports that write its page.
    bool keep_leagues = false;
};

// What a directory entry was when it was read.
struct EntryStamp {
    std::int64_t device = 0, inode = 0, size = 0, mtime_seconds = 0, mtime_nanoseconds = 0;
    bool operator==(const EntryStamp&) const = default;
};

struct AliasesState {
    bool present = false;      // aliases.txt is in the folder
    std::exception_ptr error;  // it is there but could not be read
    Aliases aliases;
    EntryStamp stamp;
};

// One scan of the folder: everything the views and the exports show, never changed once made.
struct ArchiveSnapshot {
    std::string folder;
    std::exception_ptr folder_error;  // the folder could not be listed: no seasons at all
    Archive archive;
    AliasesState aliases;
    // Per archive.seasons: the league when kept and the season has figures, else null.
    std::vector<std::shared_ptr<const League>> leagues;
    // What the scan did: files read anew, files kept from before, files gone since.
    int files_read = 0, files_kept = 0, files_gone = 0;
};

// The season of one file's bytes as the archive reads it: unreadable, short or with figures.
// `league` receives the league when it has figures and `keep` is set.
std::shared_ptr<const SeasonData> SeasonOfBytes(std::string name, std::string_view bytes, Day modifiedDay,
                                                const ArchiveReadOptions& options,
                                                std::shared_ptr<const League>* league = nullptr);

// The local calendar day of a modification time.
Day LocalDayOf(std::int64_t seconds);

class ArchiveFolder {
public:
    explicit ArchiveFolder(std::string folder, ArchiveReadOptions options = {});

    // Lists the folder again, reads what changed and builds the archive anew; `changed` is false
    // (and the earlier snapshot given again) when nothing did. Never throws for a file or the folder.
    std::shared_ptr<const ArchiveSnapshot> Refresh(bool* changed = nullptr);

    const std::string& folder() const { return folder_; }
    // The paths of the season files and aliases.txt as last listed, for a watcher to follow.
    std::vector<std::string> WatchedPaths() const;
    std::string PathOf(const std::string& name) const;

private:
    struct File {
        EntryStamp stamp;
        std::shared_ptr<const SeasonData> season;
        std::shared_ptr<const League> league;
    };

    std::string folder_;
    ArchiveReadOptions options_;
    std::unordered_map<std::string, File> files_;
    AliasesState aliases_;
    bool listed_ = false;
    std::shared_ptr<const ArchiveSnapshot> last_;
};

// One scan of `folder`, as a command-line export makes it.
std::shared_ptr<const ArchiveSnapshot> ReadArchiveFolder(const std::string& folder,
                                                         const ArchiveReadOptions& options = {});

}  // namespace velmora
