// Writes the HTML page and its four pictures for a small league, as the program's export does,
// into the folder given; prints the counts a browser should find: "rows=<n> games=<m>".
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "app/race_pictures.h"
#include "files/disk.h"
#include "files/html_report.h"
#include "league/roster.h"
#include "league/standings.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    try {
        velmora::League league;
        velmora::NewLeague(league);
        league.clan = "Wolves";
        // One player of each race, and a name holding markup that the page must show as typed.
        const std::pair<const char*, char> players[] = {
            {"Bob", 'Z'}, {"a<b&c", 'T'}, {"Cid", 'P'}, {"Dee", 'R'}, {"\"Eve\"", 'Z'}};
        for (const auto& [name, race] : players) {
            if (velmora::AddPlayer(league, name, race) != velmora::AddResult::Added)
                throw std::runtime_error(std::string("could not add ") + name);
        }
        // Ten games; four are played, the rest stay 0:0.
        league.games[0].score = "2:1";
        league.games[1].score = "0:3";
        league.games[4].score = "1:1";
        league.games[9].score = "3:0";

        velmora::StatsArray stats;
        const std::vector<velmora::ResultRow> rows = velmora::CalcResults(league, stats);
        const std::string page = std::string(argv[1]) + "/page.htm";
        velmora::WriteFileSafely(page, velmora::WriteHtmlPage(rows, league.games));
        velmora::WriteRacePictures(page);
        std::size_t played = 0;
        for (const velmora::Game& game : league.games)
            played += game.score != velmora::kUnplayedScore;
        std::printf("rows=%zu games=%zu\n", rows.size(), played);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_sample_page: %s\n", e.what());
        return 1;
    }
    return 0;
}
