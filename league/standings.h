// The standings: every player's games, wins, draws, losses, points and map score, ranked by
// points and then by map difference.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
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

// One ranked player as numbers; the records and rows above are their text, made where shown.
struct Standing {
    std::uint32_t player = 0;  // the roster position
    std::int32_t rank = 0;     // 1 for the first
    int race = -1;             // RaceImageIndex of the entry's race letter, -1 for none
    std::int32_t games = 0;
    std::int32_t wins = 0;
    std::int32_t draws = 0;
    std::int32_t losses = 0;
    std::int32_t points = 0;
    std::int32_t maps_won = 0;   // by the player
    std::int32_t maps_lost = 0;  // by its opponents
    bool operator==(const Standing&) const = default;
};

// The standings in rank order, by the league's tie-break rule. A player is credited only with its own games
// (IsPlayersGame), found by its whole entry; only the first kMaxPlayers roster entries are ranked. Throws
// ConvertError on a counted game whose score has no decimal digit at position 1 or 3.
std::vector<Standing> RankStandings(const League& league);

// The standings of `league` as text: the results table, and the records (the rest spare).
std::vector<ResultRow> ResultRows(const League& league, std::span<const Standing> standings);
void FillStatsRecords(const League& league, std::span<const Standing> standings, StatsArray& stats);

// Rebuilds `stats` from nothing and returns the results table in rank order: RankStandings made
// into text. Records 0 to count-1 hold the ranked players, the rest are spare (empty Name,
// counts 0, Diff "0-0"). Throws ConvertError as RankStandings does, leaving every record spare.
std::vector<ResultRow> CalcResults(const League& league, StatsArray& stats);

// Finds the roster positions a game credits, as the standings count them: every one of the first
// `count` entries that stands whole before (left) or after (right) one of the caption's
// separators. A name may hold the separator, so every separator is tried; an entry on both sides
// of one caption is only a left player. Equal entries (a hand-edited file) are each found.
// Time is linear in the caption's length: only separators at a distance that is the length of
// some entry are looked up.
class GameSides {
public:
    GameSides(const std::vector<std::string>& roster, std::size_t count);
    ~GameSides();
    GameSides(const GameSides&) = delete;
    GameSides& operator=(const GameSides&) = delete;
    // Replaces `lefts` and `rights` with the positions found, in the order the standings credit
    // them.
    void Find(std::string_view caption, std::vector<std::uint32_t>& lefts,
              std::vector<std::uint32_t>& rights) const;

private:
    struct Index;
    std::unique_ptr<Index> index_;
};

// The standings' ranking: an exchange sort by points and then by map difference whose order
// among equals is part of the standings (equal points and equal difference leave a pair in
// place; an exchange on a better difference needs both entries non-empty). `order` holds
// positions into the other spans, usually 0 to n-1 in roster order. Only the first `places`
// places are settled (each needs one pass over the rest); the whole sort is places = n.
void RankPlaces(std::span<std::uint32_t> order, std::span<const std::int32_t> points,
                std::span<const std::int32_t> difference, std::span<const std::uint8_t> named,
                std::size_t places);

}  // namespace velmora
