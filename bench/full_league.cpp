/*
 * Builds an empty league, adds the players and only then fills in scores, because the loop over
 * the games needs the complete schedule.
 */
#include "bench/full_league.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "league/roster.h"

namespace velmora::bench {

namespace {

// The score dialog's choices less "0:0".
constexpr std::array<std::string_view, 15> kPlayedScores = {
    "3:0", "3:1", "3:2", "0:3", "1:3", "2:3", "2:0", "2:1", "0:2", "1:2", "0:1", "1:0", "3:3", "2:2", "1:1"};
constexpr char kLetters[4] = {'Z', 'T', 'P', 'R'};

}  // namespace

League FullLeague() {
    League league;
    NewLeague(league);
    league.clan = "Bench";
    for (std::size_t k = 0; k < kMaxPlayers; ++k) {
        char name[16];
        // The widest name, "Player101", takes ten bytes with its terminator.
        std::snprintf(name, sizeof name, "Player%03zu", k + 1);
        AddPlayer(league, name, kLetters[k % 4]);
    }
    // Game 15 starts again at "3:0".
    for (std::size_t g = 0; g < league.games.size(); ++g)
        league.games[g].score = kPlayedScores[g % kPlayedScores.size()];
    return league;
}

}  // namespace velmora::bench
