#include "league/standings.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "league/errors.h"
#include "league/tiebreak.h"

namespace velmora {

namespace {

// The standings keep this much of an entry, as the text report writes it.
constexpr std::size_t kNameLength = 20;
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

std::uint64_t Load(const char* p, std::size_t n) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, n);
    return v;
}

// A cheap hash for short texts: eight bytes at a time, mixed by multiplication. The tail is read
// with fixed-size loads (overlapping when needed), which keeps the common entry fast.
std::uint64_t HashText(std::string_view text) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    const char* p = text.data();
    const std::size_t n = text.size();
    auto mix = [](std::uint64_t h, std::uint64_t chunk) {
        h = (h ^ chunk) * kMul;
        return h ^ (h >> 29);
    };
    std::uint64_t h = (n + 1) * kMul;
    if (n >= 8) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8)
            h = mix(h, Load(p + i, 8));
        if (i < n)
            h = mix(h, Load(p + n - 8, 8));
    } else if (n >= 4) {
        h = mix(h, Load(p, 4) | Load(p + n - 4, 4) << 32);
    } else if (n > 0) {
        h = mix(h, static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) << 8 |
                       static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
    }
    return h ^ (h >> 32);
}

// Calls `visit` with every position of the separator in a caption, overlapping ones included;
// each holds the separator's one V at offset 2, which memchr finds quickly. Each byte is looked
// at a bounded number of times.
template <class Visit>
void ForEachSeparator(std::string_view caption, Visit&& visit) {
    if (caption.size() < kVsSeparator.size())
        return;
    const char* const begin = caption.data();
    const char* const last = begin + caption.size() - kVsSeparator.size();  // last possible start
    for (const char* p = begin; p <= last;) {
        const void* v = std::memchr(p + 2, 'V', static_cast<std::size_t>(last - p) + 1);
        if (v == nullptr)
            break;
        const char* start = static_cast<const char*>(v) - 2;
        if (std::memcmp(start, kVsSeparator.data(), kVsSeparator.size()) == 0)
            visit(static_cast<std::size_t>(start - begin));
        p = start + 1;
    }
}

// Roster entries by text, so that each game's players are found by two look-ups instead of a
// scan of the roster. Open addressing in a table at most a quarter full.
// Two equal entries (only a hand-edited file has them) are two records, each credited with every
// game of that entry, as each would be if it looked for its own games alone; `next` chains an
// entry to its later duplicates.
class EntryIndex {
public:
    EntryIndex(const std::vector<std::string>& roster, std::size_t count)
        : roster_(roster), next_(count, kNone) {
        std::size_t capacity = 16;
        while (capacity < 4 * count)
            capacity *= 2;
        mask_ = capacity - 1;
        slots_.assign(capacity, kNone);
        std::vector<std::uint32_t> last(count, kNone);
        for (std::uint32_t k = 0; k < count; ++k) {
            std::uint32_t& slot = slots_[SlotOf(roster[k])];
            if (slot == kNone) {
                slot = k;
            } else {
                const std::uint32_t head = slot;
                next_[last[head] == kNone ? head : last[head]] = k;
                last[head] = k;
            }
        }
    }
    // The first roster position holding `entry`, kNone if none does.
    std::uint32_t Find(std::string_view entry) const { return slots_[SlotOf(entry)]; }
    std::uint32_t Next(std::uint32_t k) const { return next_[k]; }

private:
    // The slot holding `entry`, or the free slot where it would go.
    std::size_t SlotOf(std::string_view entry) const {
        for (std::size_t s = HashText(entry) & mask_;; s = (s + 1) & mask_)
            if (slots_[s] == kNone || roster_[slots_[s]] == entry)
                return s;
    }

    const std::vector<std::string>& roster_;
    std::vector<std::uint32_t> slots_;
    std::vector<std::uint32_t> next_;
    std::size_t mask_ = 0;
};

// A player's running totals while the games are counted.
struct Tally {
    std::int32_t games = 0, wins = 0, losses = 0, draws = 0;
    std::int32_t own = 0, opp = 0;  // maps won by the player and by its opponents
    bool failed = false;            // a counted game of this player had a damaged score
};

// Where a score character is missing, the conversion sees the empty text.
std::string_view ScoreChar(std::string_view score, std::size_t index) {
    return index < score.size() ? score.substr(index, 1) : std::string_view();
}

bool IsDigit(std::string_view text) {
    return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

// A record's map score as the window and the text report show it: "own-opponents'", which is
// "0-0" for a player who has not played.
std::string MapsText(const Standing& s) {
    return std::to_string(s.maps_won) + "-" + std::to_string(s.maps_lost);
}

}  // namespace

// The index and the lengths of the entries: a prefix or suffix of another length cannot be an
// entry and is never hashed, which keeps a caption of countless separators (a crafted file)
// linear. Ordinary lengths are flags in a table; the few longer ones (a name of megabytes) are a
// sorted list, so that the table never grows to the longest name.
struct GameSides::Index {
    static constexpr std::size_t kTableLengths = 4096;

    Index(const std::vector<std::string>& roster, std::size_t count) : entries(roster, count) {
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t n = roster[k].size();
            if (n >= kTableLengths) {
                longLengths.push_back(n);
                continue;
            }
            if (lengths.size() <= n)
                lengths.resize(n + 1, 0);
            lengths[n] = 1;
        }
        std::sort(longLengths.begin(), longLengths.end());
    }
    bool HasLength(std::size_t n) const {
        if (n < lengths.size())
            return lengths[n] != 0;
        return !longLengths.empty() && std::binary_search(longLengths.begin(), longLengths.end(), n);
    }

    EntryIndex entries;
    std::vector<std::uint8_t> lengths;
    std::vector<std::size_t> longLengths;
};

GameSides::GameSides(const std::vector<std::string>& roster, std::size_t count)
    : index_(std::make_unique<Index>(roster, count)) {}

GameSides::~GameSides() = default;

void GameSides::Find(std::string_view caption, std::vector<std::uint32_t>& lefts,
                     std::vector<std::uint32_t>& rights) const {
    lefts.clear();
    rights.clear();
    const Index& index = *index_;
    const std::size_t tail = kVsSeparator.size();
    // Lefts in caption order as the separators come; a separator whose right part has an
    // entry's length waits until every left is known (at most one for each distinct length).
    std::size_t firstRight = 0;
    std::size_t rightCount = 0;
    std::vector<std::size_t> moreRights;
    ForEachSeparator(caption, [&](std::size_t i) {
        if (index.HasLength(i))
            for (std::uint32_t k = index.entries.Find(caption.substr(0, i)); k != kNone;
                 k = index.entries.Next(k))
                lefts.push_back(k);
        if (index.HasLength(caption.size() - i - tail)) {
            if (rightCount++ == 0)
                firstRight = i;
            else
                moreRights.push_back(i);
        }
    });
    // A player on both sides of one caption plays it once, as the left player.
    for (std::size_t r = 0; r < rightCount; ++r) {
        const std::size_t i = r == 0 ? firstRight : moreRights[r - 1];
        for (std::uint32_t k = index.entries.Find(caption.substr(i + tail)); k != kNone;
             k = index.entries.Next(k))
            if (std::find(lefts.begin(), lefts.end(), k) == lefts.end())
                rights.push_back(k);
    }
}

void RankPlaces(std::span<std::uint32_t> order, std::span<const std::int32_t> points,
                std::span<const std::int32_t> difference, std::span<const std::uint8_t> named,
                std::size_t places) {
    const std::size_t count = order.size();
    // The last place is settled by the ones before it.
    const std::size_t passes = std::min(places, count == 0 ? 0 : count - 1);
    for (std::size_t i = 0; i < passes; ++i)
        for (std::size_t j = i + 1; j < count; ++j) {
            const std::uint32_t a = order[i], b = order[j];
            if (points[a] < points[b] ||
                (points[a] == points[b] && difference[a] < difference[b] && named[a] && named[b]))
                std::swap(order[i], order[j]);
        }
}

std::vector<Standing> RankStandings(const League& league) {
    // The standings have no room beyond kMaxPlayers; later entries are left out.
    const std::size_t count = std::min(league.roster.size(), kMaxPlayers);
    std::vector<Tally> tallies(count);

    // A damaged score is reported as looking up each player's games in roster order would meet it
    // first: the lowest roster position with such a game, own digit before the opponent's.
    std::uint32_t errorPlayer = kNone;
    // The offending character, or -1 for a missing one (the empty text); the text is made only
    // when thrown.
    int errorChar = -1;
    auto fail = [&](std::uint32_t k, std::string_view score, std::size_t ownAt, std::size_t oppAt) {
        tallies[k].failed = true;
        if (k < errorPlayer) {
            errorPlayer = k;
            const std::string_view bad =
                IsDigit(ScoreChar(score, ownAt)) ? ScoreChar(score, oppAt) : ScoreChar(score, ownAt);
            errorChar = bad.empty() ? -1 : static_cast<unsigned char>(bad[0]);
        }
    };
    auto credit = [&](std::uint32_t k, std::int32_t own, std::int32_t opp) {
        Tally& t = tallies[k];
        ++t.games;
        t.own += own;
        t.opp += opp;
        t.wins += own > opp;
        t.losses += own < opp;
        t.draws += own == opp;
    };

    // Each game once: its players are the entries standing before or after a separator.
    const GameSides sides(league.roster, count);
    std::vector<std::uint32_t> lefts, rights;
    // The default rule reads the totals alone; another reads who played whom.
    const bool byRule = !league.rules.DefaultTieBreak();
    std::vector<TieBreakGame> played;
    for (const Game& game : league.games) {
        const std::string_view score = game.score;
        if (score == kUnplayedScore)
            continue;
        sides.Find(game.caption, lefts, rights);
        const bool wellFormed = IsDigit(ScoreChar(score, 0)) && IsDigit(ScoreChar(score, 2));
        const std::int32_t first = wellFormed ? score[0] - '0' : 0;
        const std::int32_t second = wellFormed ? score[2] - '0' : 0;
        // One side's players: own digit at ownAt, the opponent's at oppAt.
        auto side = [&](const std::vector<std::uint32_t>& players, std::int32_t own, std::int32_t opp,
                        std::size_t ownAt, std::size_t oppAt) {
            for (std::uint32_t k : players) {
                if (tallies[k].failed)
                    continue;
                if (wellFormed)
                    credit(k, own, opp);
                else
                    fail(k, score, ownAt, oppAt);
            }
        };
        side(lefts, first, second, 0, 2);
        side(rights, second, first, 2, 0);
        if (byRule && wellFormed)
            for (std::uint32_t l : lefts)
                for (std::uint32_t r : rights)
                    played.push_back({l, r, first, second});
    }
    if (errorPlayer != kNone) {
        const char c = static_cast<char>(errorChar);
        throw ConvertError(errorChar < 0 ? std::string_view() : std::string_view(&c, 1));
    }

    std::vector<std::uint32_t> order(count);
    std::vector<std::int32_t> points(count), difference(count), won(count), wins(count);
    // A ranked record's Name is empty only when its roster entry is the empty text.
    std::vector<std::uint8_t> named(count);
    for (std::uint32_t k = 0; k < count; ++k) {
        order[k] = k;
        points[k] = 3 * tallies[k].wins + tallies[k].draws;
        difference[k] = tallies[k].own - tallies[k].opp;
        won[k] = tallies[k].own;
        wins[k] = tallies[k].wins;
        named[k] = !league.roster[k].empty();
    }
    if (byRule)
        RankByRule(league.rules.tiebreak, {points, difference, won, wins, named, played}, order, count);
    else
        RankPlaces(order, points, difference, named, count);

    std::vector<Standing> standings(count);
    for (std::size_t rank = 0; rank < count; ++rank) {
        const std::uint32_t k = order[rank];
        const Tally& t = tallies[k];
        standings[rank] = {.player = k,
                           .rank = static_cast<std::int32_t>(rank + 1),
                           .race = RaceImageIndex(EntryRaceLetter(league.roster[k])),
                           .games = t.games,
                           .wins = t.wins,
                           .draws = t.draws,
                           .losses = t.losses,
                           .points = points[k],
                           .maps_won = t.own,
                           .maps_lost = t.opp};
    }
    return standings;
}

void FillStatsRecords(const League& league, std::span<const Standing> standings, StatsArray& stats) {
    const std::size_t count = std::min(standings.size(), stats.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Standing& s = standings[i];
        TPlayerStats& r = stats[i];
        r.Name = league.roster[s.player].substr(0, kNameLength);
        r.Games = s.games;
        r.Wins = s.wins;
        r.Losses = s.losses;
        r.Draws = s.draws;
        r.Score = s.points;
        r.Diff = MapsText(s);
    }
    std::fill(stats.begin() + static_cast<std::ptrdiff_t>(count), stats.end(), TPlayerStats{});
}

std::vector<ResultRow> ResultRows(const League& league, std::span<const Standing> standings) {
    std::vector<ResultRow> rows(standings.size());
    for (std::size_t i = 0; i < standings.size(); ++i) {
        const Standing& s = standings[i];
        const std::string& entry = league.roster[s.player];
        ResultRow& row = rows[i];
        row.caption = std::to_string(s.rank);
        row.subItems = {std::string(EntryName(entry)),
                        std::to_string(s.games),
                        std::to_string(s.wins),
                        std::to_string(s.draws),
                        std::to_string(s.losses),
                        std::to_string(s.points),
                        MapsText(s)};
        row.imageIndex = s.race;
        row.entry = entry;
    }
    return rows;
}

// A damaged score leaves `stats` reset, all records spare, rather than half counted.
std::vector<ResultRow> CalcResults(const League& league, StatsArray& stats) {
    stats.fill(TPlayerStats{});
    const std::vector<Standing> standings = RankStandings(league);
    FillStatsRecords(league, standings, stats);
    return ResultRows(league, standings);
}

}  // namespace velmora
