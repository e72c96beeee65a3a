/*
 * Serialises the full league into a private folder, so the path can be opened as soon as the
 * constructor returns.
 */
#include "bench/league_on_disk.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "bench/full_league.h"
#include "files/disk.h"
#include "files/league_file.h"

namespace velmora::bench {

FullLeagueFile::FullLeagueFile() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/velmora-bench-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a folder for the full league file");
    folder_ = pattern;
    path_ = folder_ + "/full.vlm";
    WriteFileSafely(path_, WriteLeagueFile(FullLeague()));
}

// File first: rmdir takes only an empty folder.
FullLeagueFile::~FullLeagueFile() {
    ::unlink(path_.c_str());
    ::rmdir(folder_.c_str());
}

}  // namespace velmora::bench
