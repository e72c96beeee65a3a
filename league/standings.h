// The standings: every player's games, wins, draws, losses, points and map score, ranked by
// points and then by map difference.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "league/league.h"

namespace velmora {

// One standings record. Name is the player entry cut to its first 20 characters (the text
// report writes it so); Diff is "own-opponents'" maps won, "0-0" when nothing was counted.
struct TPlayerStats {
    std::string Name;
    std::int32_t Games = 0;
    std::int32_t Wins = 0;
    std::int32_t Losses = 0;
    std::int32_t Draws = 0;
    std::int32_t Score = 0;
    std::string Diff = "0-0";
    bool operator==(const TPlayerStats&) const = default;
};

using StatsArray = std::array<TPlayerStats, kMaxPlayers>;

// One row of the results table: caption is the rank (1, 2, ...); subItems are the name without
// its race suffix, games, wins, draws, losses, points and map score; imageIndex is the race icon
// (RaceImageIndex of the entry's race letter, -1 for none); entry is the player's whole entry,
// not shown, by which the player's games dialog finds the player's games.
struct ResultRow {
    std::string caption;
    std::array<std::string, 7> subItems;
    int imageIndex = -1;
    std::string entry;
    bool operator==(const ResultRow&) const = default;
};

// Rebuilds `stats` from nothing and returns the results table in rank order. Records 0 to
// count-1 hold the ranked players, the rest are spare (empty Name, counts 0, Diff "0-0").
// A player is credited only with its own games (IsPlayersGame), found by its whole entry;
// only the first kMaxPlayers roster entries are ranked. Throws ConvertError on a counted game
// whose score has no decimal digit at position 1 or 3.
std::vector<ResultRow> CalcResults(const League& league, StatsArray& stats);

}  // namespace velmora
