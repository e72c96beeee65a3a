/*
 * Tallies played games by race, for the whole league as a matrix and for one player against each
 * opponent race. Both counts skip a game for which PlayedMaps gives no result, and one whose
 * needed race letter is unknown. They find the sides differently: the matrix splits the caption,
 * while the player's record matches the whole entry at either end. Add books one side's view of a
 * series; mirrors in the matrix are booked without it.
 */
#include "league/matchups.h"

#include "league/analysis.h"

namespace velmora {

namespace {

// 0 to 3 for Z, T, P, R; -1 for a side of no race.
int RaceOf(std::string_view entry) {
    return RaceImageIndex(EntryRaceLetter(entry));
}

void Add(Record& record, int own, int opp) {
    ++record.series;
    // Each comparison adds 0 or 1, so exactly one of the three counters grows per series.
    record.wins += own > opp;
    record.draws += own == opp;
    record.losses += own < opp;
    record.maps_won += own;
    record.maps_lost += opp;
}

}  // namespace

MatchupMatrix CountMatchups(const League& league) {
    MatchupMatrix matrix{};
    for (const Game& game : league.games) {
        const auto sides = SplitCaption(game.caption);
        const std::optional<Maps> maps = PlayedMaps(game.score);
        if (!sides || !maps)
            continue;
        const int x = RaceOf(sides->first);
        const int y = RaceOf(sides->second);
        if (x < 0 || y < 0)
            continue;
        if (x != y) {
            // Booked once from each side: Z beating T 2:1 adds a win to [0][1] and a loss with
            // maps 1:2 to [1][0].
            Add(matrix[x][y], maps->a, maps->b);
            Add(matrix[y][x], maps->b, maps->a);
            continue;
        }
        // A mirror is one series of the race: a decided one is both its win and its loss.
        Record& mirror = matrix[x][x];
        ++mirror.series;
        if (maps->a == maps->b) {
            ++mirror.draws;
        } else {
            ++mirror.wins;
            ++mirror.losses;
        }
        // A 2:1 mirror adds 3 maps to both totals.
        mirror.maps_won += maps->a + maps->b;
        mirror.maps_lost += maps->a + maps->b;
    }
    return matrix;
}

std::string_view MatchupName(std::size_t pair) {
    static constexpr std::string_view kNames[] = {"ZvZ", "ZvT", "ZvP", "ZvR", "TvT",
                                                  "TvP", "TvR", "PvP", "PvR", "RvR"};
    // The bound is the size of kMatchupPairs, so both lists must keep the same length and order.
    return pair < kMatchupPairs.size() ? kNames[pair] : std::string_view();
}

std::array<Record, 4> PlayerRecordByRace(const League& league, std::string_view entry) {
    std::array<Record, 4> records{};
    const std::size_t tail = kVsSeparator.size();
    for (const Game& game : league.games) {
        const std::string_view caption = game.caption;
        const std::optional<Maps> maps = PlayedMaps(game.score);
        if (!maps)
            continue;
        // The left side first, as the standings credit a player found on both.
        std::string_view opponent;
        int own = 0, opp = 0;
        if (IsLeftPlayer(caption, entry)) {
            // The match proved that the caption holds entry and separator, so this offset, like
            // the subtraction for the right side, stays in range.
            opponent = caption.substr(entry.size() + tail);
            own = maps->a;
            opp = maps->b;
        } else if (IsRightPlayer(caption, entry)) {
            opponent = caption.substr(0, caption.size() - entry.size() - tail);
            own = maps->b;
            opp = maps->a;
        } else {
            continue;
        }
        const int race = RaceOf(opponent);
        if (race >= 0)
            Add(records[race], own, opp);
    }
    return records;
}

}  // namespace velmora
