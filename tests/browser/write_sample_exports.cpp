// Writes the HTML5 export of three leagues into the folder given, as the command line would:
// wolves.html (the small league), hostile.html (markup, quotes, formula characters, every
// Windows-1251 letter) and full.html (the largest league, the widest crosstable). Prints the
// standings rows of each: "wolves=3 hostile=20 full=101".
#include <cstdio>
#include <exception>
#include <string>

#include "files/disk.h"
#include "files/html5_export.h"
#include "league/roster.h"
#include "tests/exports_fixture.h"

namespace {

velmora::League FullLeague() {
    velmora::League league;
    velmora::NewLeague(league);
    league.clan =
        "\xC2\xEE\xEB\xEA\xE8 \xF1 \xEE\xF7\xE5\xED\xFC \xE4\xEB\xE8\xED\xED\xFB\xEC "
        "\xED\xE0\xE7\xE2\xE0\xED\xE8\xE5\xEC \xEA\xEB\xE0\xED\xE0";  // a long Cyrillic clan name
    const char races[] = {'Z', 'T', 'P', 'R'};
    for (int i = 0; i < static_cast<int>(velmora::kMaxPlayers); ++i)
        velmora::AddPlayer(league, "Player" + std::to_string(1000 + i) + "_long_name", races[i % 4]);
    const char* scores[] = {"2:1", "0:3", "1:1", "0:0", "3:2"};
    for (std::size_t g = 0; g < league.games.size(); ++g)
        league.games[g].score = scores[g % 5];
    return league;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::string folder = argv[1];
        const std::pair<const char*, velmora::League> leagues[] = {
            {"wolves", velmora::test::WolvesLeague()},
            {"hostile", velmora::test::HostileLeague()},
            {"full", FullLeague()},
        };
        std::string counts;
        for (const auto& [name, league] : leagues) {
            velmora::WriteFileSafely(folder + "/" + name + ".html", velmora::WriteHtml5Page(league));
            counts +=
                (counts.empty() ? "" : " ") + std::string(name) + "=" + std::to_string(league.roster.size());
        }
        std::printf("%s\n", counts.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_sample_exports: %s\n", e.what());
        return 1;
    }
    return 0;
}
