// The full league as a league file in a folder of its own under the temporary folder, removed
// again when the object goes.
#pragma once

#include <string>

namespace velmora::bench {

class FullLeagueFile {
public:
    FullLeagueFile();
    ~FullLeagueFile();
    FullLeagueFile(const FullLeagueFile&) = delete;
    FullLeagueFile& operator=(const FullLeagueFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

}  // namespace velmora::bench
