// The league by rounds: the Berger tables of the roster put every game into one round, and the
// period's two dates give each round a deadline.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "league/league.h"

namespace velmora {

// A calendar date; compares in calendar order.
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    // NOLINTNEXTLINE(modernize-use-nullptr): the defaulted comparison's own 0, not a pointer
    auto operator<=>(const Date&) const = default;
};

// Days since 1970-01-01 (negative before it), and back.
std::int64_t DaysOf(const Date& date);
Date DateOf(std::int64_t days);
bool IsRealDate(const Date& date);

// Why a period gives no deadlines.
enum class PeriodDateReading : std::uint8_t {
    Read,            // two real dates, the end not before the start
    NoDates,         // the period does not hold two dates dd.mm.yy
    NotRealDate,     // one of them is no calendar date (31.02.05)
    EndBeforeStart,  // the second date comes before the first
};

// The period's two dates, "01.09.05  по  30.09.05": two groups dd.mm.yy, each part two digits
// and the parts split by one character that is not a digit; years 00 to 69 are 20xx, 70 to 99
// 19xx. `why` says what was read, or why nothing was.
std::optional<std::pair<Date, Date>> ReadPeriod(std::string_view period, PeriodDateReading* why = nullptr);

// The Berger tables: for `players` numbered 0 to players-1 (an odd count gets a bye as the last
// number), the pairs of each round in the tables' board order, the first of a pair having the
// first-listed side. n-1 rounds for an even n, n for an odd n; pairs with the bye are left out.
std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> BergerTable(std::size_t players);
// The round (0-based) of players a and b (a != b, both below `players`) in that table.
std::size_t BergerRound(std::size_t players, std::uint32_t a, std::uint32_t b);

struct LeagueRound {
    std::vector<std::uint32_t> games;  // indices into league.games, in the list's order
    std::optional<Date> deadline;      // none when the period holds no real dates
    bool operator==(const LeagueRound&) const = default;
};

struct RoundPlan {
    std::vector<LeagueRound> rounds;     // round k+1 at index k
    std::vector<std::uint32_t> outside;  // games whose caption names no two roster players
    PeriodDateReading dates = PeriodDateReading::NoDates;
    bool operator==(const RoundPlan&) const = default;
};

// Every game of the league in its round by the Berger tables of the roster (player k being the
// k-th of the first kMaxPlayers entries; a caption's players are found as the standings find
// them). Round k of R ends on start + round(k * (end - start) / R) days, halves rounded up.
// Fewer than two players have no rounds.
RoundPlan PlanRounds(const League& league);

// The round whose deadline is the first on or after `today` (0-based); the last round once every
// deadline has passed; nullopt without rounds or deadlines.
std::optional<std::size_t> CurrentRound(const RoundPlan& plan, const Date& today);
// The unplayed games of the rounds whose deadline is before `today`, by round.
std::vector<std::uint32_t> OverdueGames(const RoundPlan& plan, const League& league, const Date& today);

}  // namespace velmora
