/*
 * Makes up league seasons from nothing but their index and keeps a run of them on disk while an
 * object lives. The constructor creates a fresh temporary root with two folders in it, then writes
 * each season out and notes its path and size; the destructor deletes the root with all it holds.
 * A season comes out the same on every call, so the file at paths()[s] can be rebuilt with
 * ArchiveSeason(s), changed and saved again.
 */
#include "bench/archive_on_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "files/disk.h"
#include "files/league_file.h"
#include "league/roster.h"

namespace velmora::bench {

namespace {

constexpr int kPool = 150;
constexpr std::array<std::string_view, 15> kPlayedScores = {
    "3:0", "3:1", "3:2", "0:3", "1:3", "2:3", "2:0", "2:1", "0:2", "1:2", "0:1", "1:0", "3:3", "2:2", "1:1"};
constexpr char kLetters[4] = {'Z', 'T', 'P', 'R'};

// Children go before their folder because rmdir takes only an empty one. lstat does not follow a
// symbolic link, so a link to a folder is unlinked and its target left alone. Failures are
// ignored.
void RemoveTree(const std::string& path) {
    if (DIR* dir = ::opendir(path.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            const std::string child = path + "/" + entry->d_name;
            struct stat st;
            if (::lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                RemoveTree(child);
            else
                ::unlink(child.c_str());
        }
        ::closedir(dir);
    }
    ::rmdir(path.c_str());
}

}  // namespace

League ArchiveSeason(int index) {
    League league;
    NewLeague(league);
    league.clan = "Bench";
    const int year = index / 12, month = index % 12 + 1;
    char period[64];
    std::snprintf(period, sizeof period, "01.%02d.%02d  \xEF\xEE  28.%02d.%02d", month, year % 100, month,
                  year % 100);
    league.period = period;
    // 101 of the pool, shifted by seven a season: most stay, some leave, some come back.
    for (std::size_t k = 0; k < kMaxPlayers; ++k) {
        char name[16];
        // Season 0 starts at Player001, season 1 at Player008, and the numbers wrap after 150.
        // Player008 has k = 7 in season 0 and k = 0 in season 1, so the letter goes from R to T.
        std::snprintf(name, sizeof name, "Player%03d", static_cast<int>((index * 7 + k) % kPool) + 1);
        AddPlayer(league, name, kLetters[(k + static_cast<std::size_t>(index)) % 4]);
    }
    // Scores from a small generator seeded by the season, so seasons differ.
    std::uint32_t state = 2654435761u * static_cast<std::uint32_t>(index + 1);
    for (Game& game : league.games) {
        // Unsigned overflow is the modulus here. The score is picked from the upper half because
        // the low bits of such a generator repeat quickly.
        state = state * 1664525u + 1013904223u;
        game.score = kPlayedScores[(state >> 16) % kPlayedScores.size()];
    }
    return league;
}

ArchiveOnDisk::ArchiveOnDisk(int seasons) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/velmora-archive-XXXXXX";
    // mkdtemp writes the final name over the X's in place, so the root can be copied only
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a folder for the archive");
    const std::string root = pattern;
    folder_ = root + "/seasons";
    scratch_ = root + "/scratch";
    if (::mkdir(folder_.c_str(), 0700) != 0 || ::mkdir(scratch_.c_str(), 0700) != 0)
        throw std::runtime_error("cannot create the archive's folders");
    for (int s = 0; s < seasons; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "/season-%03d.vlm", s + 1);
        const std::string bytes = WriteLeagueFile(ArchiveSeason(s));
        paths_.push_back(folder_ + name);
        WriteFileSafely(paths_.back(), bytes);
        bytes_ += bytes.size();
    }
}

ArchiveOnDisk::~ArchiveOnDisk() {
    // Cutting the last path component off folder_ gives the root, so scratch_ goes too.
    RemoveTree(folder_.substr(0, folder_.rfind('/')));
}

}  // namespace velmora::bench
