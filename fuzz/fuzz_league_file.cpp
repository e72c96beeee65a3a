// Arbitrary bytes as a league file. Where the reader yields a league, everything that reads a
// league runs on it: the standings, both race statistics passes, both report writers and the
// league file writer; the written bytes must read back as the same league.
//
// The reader refuses only with the errors its header names (InOutError for a count that is not a
// number, LeagueLimitError for a count over the limits); a ConvertError from the computations and
// the page is the documented answer to a damaged score. Anything else, and every check below
// that fails, is a finding.
//
// A league file cannot carry a text holding LF (it ends the line), CR (the reader drops it) or
// byte 26 (it ends the file), nor more players or games than the limits. A league that the
// reader yields never holds any of them, which is checked first; so its round trip must be exact.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "files/html_report.h"
#include "files/league_file.h"
#include "files/text_report.h"
#include "league/errors.h"
#include "league/league.h"
#include "league/race_stats.h"
#include "league/standings.h"

namespace {

using velmora::Game;
using velmora::League;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_league_file: %s\n", what);
        std::abort();
    }
}

bool Representable(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\x1a", 3)) == std::string_view::npos;
}

bool Representable(const League& league) {
    if (league.roster.size() > velmora::kMaxPlayers || league.games.size() > velmora::kMaxGames)
        return false;
    if (!Representable(league.clan) || !Representable(league.period))
        return false;
    for (const std::string& entry : league.roster)
        if (!Representable(entry))
            return false;
    for (const Game& game : league.games)
        if (!Representable(game.caption) || !Representable(game.score))
            return false;
    return true;
}

std::size_t Lines(std::string_view bytes) {
    return std::count(bytes.begin(), bytes.end(), '\n');
}

bool EndsWithLineEnd(std::string_view bytes) {
    return bytes.ends_with("\r\n");
}

std::size_t PlayedGames(const League& league) {
    return std::count_if(league.games.begin(), league.games.end(),
                         [](const Game& game) { return game.score != velmora::kUnplayedScore; });
}

// What the header of the standings promises about any league that the reader can yield.
void CheckStandings(const League& league, const std::vector<velmora::ResultRow>& rows,
                    const velmora::StatsArray& stats) {
    Check(rows.size() == league.roster.size(), "the results table has not one row a player");
    std::vector<std::string> entries, roster = league.roster;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const velmora::ResultRow& row = rows[k];
        const velmora::TPlayerStats& record = stats[k];
        entries.push_back(row.entry);
        Check(row.caption == std::to_string(k + 1), "a rank is not the row's position");
        Check(record.Name == row.entry.substr(0, 20), "a record does not hold its row's entry cut to 20");
        Check(record.Games == record.Wins + record.Draws + record.Losses, "games are not wins+draws+losses");
        Check(record.Score == 3 * record.Wins + record.Draws, "points are not 3 a win and 1 a draw");
        Check(row.subItems[1] == std::to_string(record.Games) &&
                  row.subItems[2] == std::to_string(record.Wins) &&
                  row.subItems[3] == std::to_string(record.Draws) &&
                  row.subItems[4] == std::to_string(record.Losses) &&
                  row.subItems[5] == std::to_string(record.Score) && row.subItems[6] == record.Diff,
              "a results row does not show its record");
        Check(k == 0 || stats[k - 1].Score >= record.Score, "the standings are not ranked by points");
    }
    for (std::size_t k = rows.size(); k < stats.size(); ++k)
        Check(stats[k] == velmora::TPlayerStats{}, "a spare record is not empty");
    std::sort(entries.begin(), entries.end());
    std::sort(roster.begin(), roster.end());
    Check(entries == roster, "the results table does not hold the roster");
}

// Where every game names two sides with race letters, each map won by one race is lost by
// another, so the two passes add up to the same total.
void CheckRaceTotals(const League& league, const velmora::RaceCounters& lost,
                     const velmora::RaceCounters& won) {
    for (const Game& game : league.games) {
        std::size_t v = game.caption.find(velmora::kVsSeparator);
        if (v == std::string::npos || game.score.size() < 3)
            return;
        std::string_view left = std::string_view(game.caption).substr(0, v);
        std::string_view right = std::string_view(game.caption).substr(v + velmora::kVsSeparator.size(), 255);
        if (velmora::RaceImageIndex(velmora::EntryRaceLetter(left)) < 0 ||
            velmora::RaceImageIndex(velmora::EntryRaceLetter(right)) < 0)
            return;
    }
    long long lostTotal = 0, wonTotal = 0;
    for (int i = 0; i < 4; ++i) {
        lostTotal += lost[i];
        wonTotal += won[i];
    }
    Check(lostTotal == wonTotal, "maps won and maps lost by race do not add up to the same total");
}

void Exercise(const League& league) {
    Check(Representable(league), "the reader yielded a league that no league file can carry");

    velmora::StatsArray stats;
    std::vector<velmora::ResultRow> rows;
    bool standings = false;
    try {
        rows = velmora::CalcResults(league, stats);
        standings = true;
    } catch (const velmora::ConvertError&) {
    }
    if (standings) {
        CheckStandings(league, rows, stats);
        std::string report = velmora::WriteTextReport(league, stats);
        Check(EndsWithLineEnd(report) && Lines(report) == 6 + league.roster.size() + PlayedGames(league),
              "the text report has not 6 + N + P lines");
        try {
            std::string page = velmora::WriteHtmlPage(rows, league.games);
            Check(EndsWithLineEnd(page) && Lines(page) == 54 + rows.size() + PlayedGames(league),
                  "the HTML page has not 54 + rows + played games lines");
        } catch (const velmora::ConvertError&) {
        }
    }
    try {
        velmora::RaceCounters lost = velmora::CountMapsLost(league.games);
        velmora::RaceCounters won = velmora::CountMapsWon(league.games);
        CheckRaceTotals(league, lost, won);
    } catch (const velmora::ConvertError&) {
    }

    std::string bytes = velmora::WriteLeagueFile(league);
    // The rules' block, when there is one, follows the last game.
    const std::size_t block = Lines(velmora::WriteRulesBlock(league.rules));
    Check(
        EndsWithLineEnd(bytes) && Lines(bytes) == 4 + league.roster.size() + 2 * league.games.size() + block,
        "the league file has not 4 + N + 2M lines and its rules' block");
    League back = velmora::ReadLeagueFile(bytes);  // must not throw: the writer wrote it
    Check(back == league, "the league file did not read back as the same league");
    Check(velmora::WriteLeagueFile(back) == bytes, "writing the league read back gave other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    League league;
    try {
        league = velmora::ReadLeagueFile(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const velmora::InOutError& error) {
        Check(error.code() == velmora::kInvalidNumericInput,
              "the reader failed with an error other than 106");
        return 0;
    } catch (const velmora::LeagueLimitError&) {
        return 0;
    }
    Exercise(league);
    return 0;
}
