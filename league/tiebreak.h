// Ranking by a league's tie-break rule: points first, then the rule's criteria among the players
// level on points, then the order the standings' exchange sort leaves.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "league/rules.h"

namespace velmora {

// One counted game between two ranked players, `left` being entry A of the caption.
struct TieBreakGame {
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    std::int32_t left_maps = 0;
    std::int32_t right_maps = 0;
};

// What the criteria read, by player (positions into each span).
struct TieBreakTable {
    std::span<const std::int32_t> points;
    std::span<const std::int32_t> difference;  // maps won less maps lost, all games
    std::span<const std::int32_t> maps_won;    // read by MapsWon only
    std::span<const std::int32_t> wins;
    std::span<const std::uint8_t> named;  // for the exchange sort's order among equals
    std::span<const TieBreakGame> games;  // read by the head-to-head criteria and Sonneborn-Berger
};

// Ranks `order` (positions, usually 0 to n-1) by points and the rule. The default rule is the
// exchange sort itself (RankPlaces). Otherwise each group level on points is ordered by the
// first criterion that tells its players apart; each part still level starts again from the
// first criterion, among its own players; what no criterion tells apart keeps the exchange
// sort's order. Only the first `places` places are sure to be settled.
void RankByRule(std::span<const TieBreak> rule, const TieBreakTable& table, std::span<std::uint32_t> order,
                std::size_t places);

// Reusable space for RankByRule, for callers that rank many tables (the forecast's seasons).
class TieBreakRanker {
public:
    // `sameGames`: the table's games are the same pairs as in the last call, in the same order,
    // only their maps may differ; the index of who played whom is kept.
    void Rank(std::span<const TieBreak> rule, const TieBreakTable& table, std::span<std::uint32_t> order,
              std::size_t places, bool sameGames = false);

private:
    void Resolve(std::span<std::uint32_t> group, std::size_t from);
    void GamesByPlayer();
    std::int64_t Value(TieBreak criterion, std::uint32_t player) const;

    std::span<const TieBreak> rule_;
    TieBreakTable table_;
    std::vector<std::uint32_t> gameStart_, gameList_;  // each player's games, either side
    std::vector<std::uint8_t> member_;
    std::vector<std::int64_t> local_;  // the head-to-head criteria's values, by player
    std::vector<std::pair<std::int64_t, std::uint32_t>> keyed_;
    bool indexed_ = false;
};

}  // namespace velmora
