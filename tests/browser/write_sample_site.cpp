// Writes the site of a sample archive into the folder given, as the command line would: twelve
// monthly seasons of twenty players with long Cyrillic names, names that HTML must escape, races
// changing, the last season still running, one renamed player. Prints the pages the browser
// check loads: the index, the page of the player with the longest name, a season page.
#include <cstdio>
#include <exception>
#include <string>

#include "files/archive_disk.h"
#include "files/archive_folder.h"
#include "files/archive_site.h"
#include "files/disk.h"
#include "files/league_file.h"
#include "league/roster.h"

namespace {

// A long Cyrillic name (Windows-1251): "Очень_длинное_имя_игрока_" and a number.
std::string LongName(int i) {
    return "\xCE\xF7\xE5\xED\xFC_\xE4\xEB\xE8\xED\xED\xEE\xE5_\xE8\xEC\xFF_\xE8\xE3\xF0\xEE\xEA\xE0_" +
           std::to_string(i);
}

velmora::League Season(int month) {
    velmora::League league;
    velmora::NewLeague(league);
    league.clan =
        "\xC2\xEE\xEB\xEA\xE8 \xF1 \xEE\xF7\xE5\xED\xFC \xE4\xEB\xE8\xED\xED\xFB\xEC "
        "\xED\xE0\xE7\xE2\xE0\xED\xE8\xE5\xEC \xEA\xEB\xE0\xED\xE0";  // a long clan name
    char period[64];
    std::snprintf(period, sizeof period, "01.%02d.05  \xEF\xEE  28.%02d.05", month, month);
    league.period = period;
    const char races[] = {'Z', 'T', 'P', 'R'};
    for (int i = 0; i < 20; ++i) {
        std::string name = i == 0 ? "<b>Ann</b> & \"Co\"" : LongName(i);
        if (i == 1 && month > 6)
            name = "Renamed";
        velmora::AddPlayer(league, name, races[(i + month) % 4]);
    }
    const char* scores[] = {"2:1", "0:2", "1:1", "3:0", "1:2"};
    for (std::size_t g = 0; g < league.games.size(); ++g)
        league.games[g].score = month == 12 && g % 3 == 0 ? "0:0" : scores[(g + month) % 5];
    return league;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <archive folder> <site folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::string archive = argv[1];
        for (int month = 1; month <= 12; ++month) {
            char name[32];
            std::snprintf(name, sizeof name, "/2005-%02d.vlm", month);
            velmora::WriteFileSafely(archive + name, velmora::WriteLeagueFile(Season(month)));
        }
        velmora::WriteFileSafely(
            archive + "/aliases.txt",
            "Renamed = " +
                std::string("\xD0\x9E\xD1\x87\xD0\xB5\xD0\xBD\xD1\x8C_"
                            "\xD0\xB4\xD0\xBB\xD0\xB8\xD0\xBD\xD0\xBD\xD0\xBE\xD0\xB5_"
                            "\xD0\xB8\xD0\xBC\xD1\x8F_\xD0\xB8\xD0\xB3\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0_1\n"));
        const auto snapshot =
            velmora::ReadArchiveFolder(archive, {.allow_short = false, .keep_leagues = true});
        const auto files = velmora::WriteArchiveSite(*snapshot, {});
        velmora::WriteFolderSafely(argv[2], files, velmora::kSiteMarker);
        const std::string player = "players/p-" + velmora::SiteSlug(LongName(1)) + ".html";
        const std::string hostile = "players/p-" + velmora::SiteSlug("<b>Ann</b> & \"Co\"") + ".html";
        const std::string season = "seasons/s-2005-12.html";
        std::printf("index.html,%s,%s,%s\n", player.c_str(), hostile.c_str(), season.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_sample_site: %s\n", e.what());
        return 1;
    }
    return 0;
}
