// How each race fares against each other race: series and maps, read from one race's side.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "league/league.h"

namespace velmora {

struct Record {
    int series = 0;
    int wins = 0;
    int draws = 0;
    int losses = 0;
    int maps_won = 0;
    int maps_lost = 0;
    bool operator==(const Record&) const = default;
};

// [x][y] is race x against race y from x's side, races in the race table's order Z, T, P, R.
// [y][x] is the same games from y's side. In a mirror [x][x] every decided series is both a win
// and a loss and every map both won and lost; its series counts each game once, so there
// series = wins + draws (and wins = losses). Every played game with a separator counts, whoever
// is on the roster; its sides are split at the first separator (SplitCaption).
using MatchupMatrix = std::array<std::array<Record, 4>, 4>;
MatchupMatrix CountMatchups(const League& league);

// The ten pairs in the order ZvZ, ZvT, ZvP, ZvR, TvT, TvP, TvR, PvP, PvR, RvR, as {x, y}.
inline constexpr std::array<std::array<int, 2>, 10> kMatchupPairs = {
    {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 3}}};
// "ZvT" and so on, for kMatchupPairs[i].
std::string_view MatchupName(std::size_t pair);

// One player's record against each of the four races (the opponent's race), over the player's
// own games (IsPlayersGame with the whole entry).
std::array<Record, 4> PlayerRecordByRace(const League& league, std::string_view entry);

}  // namespace velmora
