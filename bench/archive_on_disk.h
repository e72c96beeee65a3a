// A clan archive for the benchmarks: a folder of season files of 101 players each, every game
// played, drawn from a pool of 150 names so that players come and go, their races changing
// from season to season. Removed again when the object goes.
#pragma once

#include <string>
#include <vector>

#include "league/league.h"

namespace velmora::bench {

// The season `index` of the archive (monthly periods from January 2000).
League ArchiveSeason(int index);

class ArchiveOnDisk {
public:
    explicit ArchiveOnDisk(int seasons);
    ~ArchiveOnDisk();
    ArchiveOnDisk(const ArchiveOnDisk&) = delete;
    ArchiveOnDisk& operator=(const ArchiveOnDisk&) = delete;

    const std::string& folder() const { return folder_; }
    const std::vector<std::string>& paths() const { return paths_; }
    // The bytes of all its season files together.
    std::size_t bytes() const { return bytes_; }
    // A folder of its own beside the archive, for a site (removed with the archive).
    const std::string& scratch() const { return scratch_; }

private:
    std::string folder_;
    std::string scratch_;
    std::vector<std::string> paths_;
    std::size_t bytes_ = 0;
};

}  // namespace velmora::bench
