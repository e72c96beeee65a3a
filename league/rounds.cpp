/*
 * Sorts a league's games into round-robin rounds and tells which round is current and which games
 * are overdue. PlanRounds drives it: the period text becomes two checked dates, turned into day
 * numbers so that the time between them can be divided among the rounds, and a caption's two
 * roster positions give its round by arithmetic, without building the pair table. BergerTable
 * lists pairings by the same congruence that BergerRound solves, so the two must change together.
 * CurrentRound and OverdueGames read a finished plan.
 */
#include "league/rounds.h"

#include <algorithm>

#include "league/standings.h"

namespace velmora {

namespace {

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// dd.mm.yy at `at`: two digits, a separator, two digits, the same separator, two digits, and no
// digit right before or after.
std::optional<Date> DateAt(std::string_view text, std::size_t at) {
    // The length test comes first, so the reads below stay inside the text. The neighbour tests
    // refuse part of a longer number: in "01.09.2005" the eight characters "01.09.20" are followed
    // by a digit, so a four-digit year gives no date.
    if (at + 8 > text.size() || (at > 0 && IsDigitChar(text[at - 1])) ||
        (at + 8 < text.size() && IsDigitChar(text[at + 8])))
        return std::nullopt;
    const std::string_view d = text.substr(at, 8);
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
        if (!IsDigitChar(d[i]))
            return std::nullopt;
    if (IsDigitChar(d[2]) || d[2] != d[5])
        return std::nullopt;
    auto two = [&](std::size_t i) { return (d[i] - '0') * 10 + (d[i + 1] - '0'); };
    const int yy = two(6);
    return Date{yy < 70 ? 2000 + yy : 1900 + yy, two(3), two(0)};
}

// The month must already be 1 to 12, as it indexes the table; IsRealDate tests that before
// calling.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

bool IsRealDate(const Date& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

// The civil-calendar conversions of H. Hinnant's date algorithms.
std::int64_t DaysOf(const Date& date) {
    // The year is counted from March, which puts the leap day last, where it cannot shift the
    // months before it.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Rounds down for negative years too, where plain division would round towards zero; yoe thus
    // stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (date.month + 9) % 12;
    // Days since 1 March: April has mp 1, and (153 + 2) / 5 gives the 31 days of March.
    const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date DateOf(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing, or the last day of a leap cycle would fall into the
    // next year: day 1460 gives 1459 / 365 = 3, not 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

std::optional<std::pair<Date, Date>> ReadPeriod(std::string_view period, PeriodDateReading* why) {
    PeriodDateReading ignored{};
    PeriodDateReading& result = why != nullptr ? *why : ignored;
    std::vector<Date> dates;
    // Stops at a third date, which is enough to refuse the period as ambiguous.
    for (std::size_t i = 0; i + 8 <= period.size() && dates.size() < 3; ++i)
        if (const std::optional<Date> date = DateAt(period, i)) {
            dates.push_back(*date);
            // With the loop's own step this passes all eight characters of the date.
            i += 7;
        }
    if (dates.size() != 2) {
        result = PeriodDateReading::NoDates;
        return std::nullopt;
    }
    if (!IsRealDate(dates[0]) || !IsRealDate(dates[1])) {
        result = PeriodDateReading::NotRealDate;
        return std::nullopt;
    }
    if (dates[1] < dates[0]) {
        result = PeriodDateReading::EndBeforeStart;
        return std::nullopt;
    }
    result = PeriodDateReading::Read;
    return std::pair{dates[0], dates[1]};
}

// Numbered from 1 as the tables are, with n even (the bye added): in round r the players i and
// j below n meet when i + j = r + 1 modulo n - 1, and the one player left, 2i = r + 1, meets n.
// Board 1 holds n, first-listed in the even rounds; board k+1 pairs n's opponent's k-th
// follower (first-listed) with its k-th predecessor.
std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> BergerTable(std::size_t players) {
    std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> table;
    if (players < 2)
        return table;
    const std::size_t n = players + players % 2;
    const std::size_t m = n - 1;
    // Residue 0 is written as m because players count from 1: with m = 3, 3 stays 3 and 4 becomes
    // 1.
    auto wrap = [&](std::size_t v) { return (v + m - 1) % m + 1; };  // into 1..m
    table.resize(m);
    for (std::size_t r = 1; r <= m; ++r) {
        // n's opponent p: 2p = r + 1 (mod m).
        std::size_t p = 1;
        // Ends by p = m at the latest: m is odd, so doubling reaches each residue once.
        while (wrap(2 * p) != wrap(r + 1))
            ++p;
        auto& round = table[r - 1];
        auto add = [&](std::size_t a, std::size_t b) {
            if (a <= players && b <= players)
                round.emplace_back(static_cast<std::uint32_t>(a - 1), static_cast<std::uint32_t>(b - 1));
        };
        if (r % 2 == 1)
            add(p, n);
        else
            add(n, p);
        // For four players, round 1 has p = 1 and gives 1-4, 2-3; round 2 has p = 3 and gives 4-3,
        // 1-2. Adding m before subtracting k keeps the unsigned value from wrapping.
        for (std::size_t k = 1; k < n / 2; ++k) {
            const std::size_t a = wrap(p + k), b = wrap(p + m - k);
            add(a, b);
        }
    }
    return table;
}

std::size_t BergerRound(std::size_t players, std::uint32_t a, std::uint32_t b) {
    const std::size_t n = players + players % 2;
    const std::size_t m = n - 1;
    const std::size_t i = a + 1, j = b + 1;
    // r + 1 = i + j (mod m), or 2i when the other is n.
    const std::size_t sum = j == n ? 2 * i : i == n ? 2 * j : i + j;
    // The 0-based round is sum - 2 modulo m. Of four players, positions 1 and 2 are numbers 2 and
    // 3: (5 + 6 - 2) % 3 = 0, the first round.
    return (sum + 2 * m - 2) % m;
}

RoundPlan PlanRounds(const League& league) {
    RoundPlan plan;
    const std::size_t count = std::min(league.roster.size(), kMaxPlayers);
    PeriodDateReading why = PeriodDateReading::NoDates;
    const std::optional<std::pair<Date, Date>> period = ReadPeriod(league.period, &why);
    plan.dates = why;
    if (count < 2) {
        for (std::uint32_t g = 0; g < league.games.size(); ++g)
            plan.outside.push_back(g);
        return plan;
    }
    const std::size_t rounds = count - 1 + count % 2;
    plan.rounds.resize(rounds);
    if (period) {
        const std::int64_t start = DaysOf(period->first), length = DaysOf(period->second) - start;
        const auto r = static_cast<std::int64_t>(rounds);
        // Adding r before dividing by 2r rounds to the nearest day in integers. A length of 29
        // days over 3 rounds gives offsets 10, 19 and 29, so the last deadline is the period's
        // end.
        for (std::int64_t k = 1; k <= r; ++k)
            plan.rounds[static_cast<std::size_t>(k - 1)].deadline =
                DateOf(start + (2 * k * length + r) / (2 * r));
    }
    const GameSides sides(league.roster, count);
    std::vector<std::uint32_t> lefts, rights;
    for (std::uint32_t g = 0; g < league.games.size(); ++g) {
        sides.Find(league.games[g].caption, lefts, rights);
        if (lefts.empty() || rights.empty() || lefts[0] == rights[0]) {
            plan.outside.push_back(g);
            continue;
        }
        // Both positions are below count, since the look-up was built with that limit.
        plan.rounds[BergerRound(count, lefts[0], rights[0])].games.push_back(g);
    }
    return plan;
}

std::optional<std::size_t> CurrentRound(const RoundPlan& plan, const Date& today) {
    // PlanRounds sets deadlines for all rounds or for none, so testing the last one allows the
    // loop to dereference each.
    if (plan.rounds.empty() || !plan.rounds.back().deadline)
        return std::nullopt;
    for (std::size_t k = 0; k < plan.rounds.size(); ++k)
        if (*plan.rounds[k].deadline >= today)
            return k;
    return plan.rounds.size() - 1;
}

// The plan's indices are used unchecked, so `league` must still hold its games as they were when
// planned. A game due today is not overdue yet.
std::vector<std::uint32_t> OverdueGames(const RoundPlan& plan, const League& league, const Date& today) {
    std::vector<std::uint32_t> overdue;
    for (const LeagueRound& round : plan.rounds)
        if (round.deadline && *round.deadline < today)
            for (std::uint32_t g : round.games)
                if (league.games[g].score == kUnplayedScore)
                    overdue.push_back(g);
    return overdue;
}

}  // namespace velmora
