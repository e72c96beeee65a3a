/*
 * Turns leagues into season figures and folds the seasons, oldest first, into one archive of
 * players, head-to-head records and Glicko ratings. ComputeSeason, ShortSeason and
 * UnreadableSeason make the inputs; BuildArchive sorts them, and those whose ok() holds become
 * rating periods and get a map from roster index to player id. Within a season the standings must
 * be counted before the games, since they hand out the local slots through which games are rated.
 * Seasons, periods and players are numbered separately, and the Archive queries convert between
 * these numbers.
 */
#include "league/archive.h"

#include <algorithm>
#include <utility>

#include "league/analysis.h"
#include "league/errors.h"

namespace velmora {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks nothing itself: both characters must exist and be digits, which DateShapeAt has
// established before DateAt is called.
int Two(std::string_view text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// "dd.mm.yy" at `at`, as a day; nullopt when it is no real date.
std::optional<Day> DateAt(std::string_view text, std::size_t at) {
    const int day = Two(text, at);
    const int month = Two(text, at + 3);
    const int yy = Two(text, at + 6);
    // Two-digit years turn over at 70: "69" is 2069 and "70" is 1970.
    const int year = yy < 70 ? 2000 + yy : 1900 + yy;
    // The month is tested first because DaysInMonth uses it as a table index; a month of 0 or 13
    // must not get that far.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return DayOfDate(year, month, day);
}

bool DateShapeAt(std::string_view text, std::size_t at) {
    if (at + 8 > text.size())
        return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7})
        if (!IsDigit(text[at + i]))
            return false;
    if (text[at + 2] != '.' || text[at + 5] != '.')
        return false;
    // Apart from other digits, so that "01.09.2005" is no date of 2020.
    return (at == 0 || !IsDigit(text[at - 1])) && (at + 8 == text.size() || !IsDigit(text[at + 8]));
}

// The record of the same games from the other side.
Record Mirrored(const Record& r) {
    return {.series = r.series,
            .wins = r.losses,
            .draws = r.draws,
            .losses = r.wins,
            .maps_won = r.maps_lost,
            .maps_lost = r.maps_won};
}

// Exactly one of the three comparisons adds 1, so series stays the sum of wins, draws and losses.
// A 2:1 game adds one win, two maps won and one lost.
void AddGame(Record& record, int own, int opp) {
    ++record.series;
    record.wins += own > opp;
    record.draws += own == opp;
    record.losses += own < opp;
    record.maps_won += own;
    record.maps_lost += opp;
}

// Pairs of players (the lower index first) onto their record, in a table at most half full:
// the head-to-head records of a large archive are hundreds of thousands of updates.
class PairTable {
public:
    // Finds the pair's record or starts an empty one. The reference holds only until the next
    // call, which may move the whole table.
    Record& At(std::uint32_t a, std::uint32_t b) {
        // Growing before the search keeps at least half the slots empty, so the probe below must
        // end. With 1024 slots the 512th pair still fits, and the next call with 512 stored
        // doubles the table. The first call grows it from nothing.
        if (2 * (count_ + 1) > keys_.size())
            Grow();
        const std::uint64_t key = Key(a, b);
        std::size_t s = Slot(key);
        // Steps to the next slot and wraps by masking, which works only while the size is a power
        // of two; Grow starts at 1024 and doubles.
        while (keys_[s] != kEmpty && keys_[s] != key)
            s = (s + 1) & (keys_.size() - 1);
        if (keys_[s] == kEmpty) {
            keys_[s] = key;
            values_[s] = Record{};
            ++count_;
        }
        return values_[s];
    }
    // Visits in slot order, which follows the hash and not the player ids; whoever needs an order
    // must sort afterwards.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (std::size_t s = 0; s < keys_.size(); ++s)
            if (keys_[s] != kEmpty)
                visit(static_cast<std::uint32_t>(keys_[s] >> 32), static_cast<std::uint32_t>(keys_[s]),
                      values_[s]);
    }

private:
    // This would be the key of the highest possible id paired with itself. BuildArchive skips
    // games between equal ids, so a stored pair cannot be mistaken for an empty slot.
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    // The first id fills the upper 32 bits and the second the lower, which is how ForEach takes
    // them apart. (3, 5) and (5, 3) give different keys, so the caller must put the lower id
    // first.
    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) { return std::uint64_t{a} << 32 | b; }
    std::size_t Slot(std::uint64_t key) const {
        std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
        // The low bits of the product depend only on the low bits of the second id. Folding higher
        // bits down brings the first id in; otherwise all pairs with the same second id would
        // start at one slot.
        return static_cast<std::size_t>(h ^ (h >> 29)) & (keys_.size() - 1);
    }
    void Grow() {
        std::vector<std::uint64_t> keys = std::move(keys_);
        std::vector<Record> values = std::move(values_);
        const std::size_t size = std::max<std::size_t>(1024, 2 * keys.size());
        // The new size must be in place before the loop, because Slot masks with keys_.size().
        keys_.assign(size, kEmpty);
        values_.assign(size, Record{});
        for (std::size_t s = 0; s < keys.size(); ++s) {
            if (keys[s] == kEmpty)
                continue;
            std::size_t t = Slot(keys[s]);
            // The old keys are all different, so looking for an empty slot is enough and no key
            // comparison is needed. count_ stays as it was.
            while (keys_[t] != kEmpty)
                t = (t + 1) & (size - 1);
            keys_[t] = keys[s];
            values_[t] = values[s];
        }
    }

    std::vector<std::uint64_t> keys_;
    std::vector<Record> values_;
    std::size_t count_ = 0;
};

// The season's header: everything but the figures.
SeasonData SeasonHeader(std::string file, const League& league, Day modifiedDay) {
    SeasonData season;
    season.file = std::move(file);
    season.clan = league.clan;
    season.period = league.period;
    // Without two readable dates in the period text, the season counts as a single day, the one
    // the file was changed.
    if (const std::optional<PeriodDates> dates = ReadPeriodDates(league.period)) {
        season.dated = true;
        season.start = dates->start;
        season.end = dates->end;
    } else {
        season.start = season.end = modifiedDay;
    }
    // names and races share the roster's index, and the figures computed later use it too. Entries
    // beyond kMaxPlayers are left out of all of them.
    const std::size_t count = std::min(league.roster.size(), kMaxPlayers);
    season.names.reserve(count);
    season.races.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        season.names.emplace_back(PlayerNameOf(league.roster[k]));
        season.races.push_back(static_cast<std::int8_t>(RaceImageIndex(EntryRaceLetter(league.roster[k]))));
    }
    season.games_total = static_cast<std::int32_t>(league.games.size());
    // Compares the text only, so a damaged score counts as played here.
    for (const Game& game : league.games)
        season.games_played += game.score != kUnplayedScore;
    return season;
}

}  // namespace

// Day 0 is 1 January 1970. The date is not checked, so callers must pass a real one.
Day DayOfDate(int year, int month, int day) {
    // Days from the civil calendar (H. Hinnant's days_from_civil).
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yoe = year - era * 400;
    // Years are counted from March, which puts the leap day last, where it cannot shift the other
    // months. For 1 March 2000 era is 5 and both doy and doe are 0, giving 5 * 146097 - 719468 =
    // 11017.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Undoes DayOfDate: 11017 gives era 5 and zeros for doe, yoe, doy and mp, hence day 1, month 3,
// year 2000.
CivilDate DateOfDay(Day days) {
    // H. Hinnant's civil_from_days.
    const int z = days + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int day = doy - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so they get the 1 back that
    // DayOfDate took off.
    return {.year = yoe + era * 400 + (month <= 2), .month = month, .day = day};
}

// Takes the first two dates in the text as start and end; whatever stands around or after them is
// ignored.
std::optional<PeriodDates> ReadPeriodDates(std::string_view period) {
    std::optional<Day> found[2];
    int seen = 0;
    for (std::size_t at = 0; at + 8 <= period.size() && seen < 2; ++at) {
        if (!DateShapeAt(period, at))
            continue;
        found[seen++] = DateAt(period, at);
        // Something shaped like a date but impossible, such as "31.02.05", gives up the whole
        // period instead of letting a later date take its place.
        if (!found[seen - 1])
            return std::nullopt;
        // Together with the loop's own step this moves 8 characters on, just past the date.
        at += 7;
    }
    if (seen < 2)
        return std::nullopt;
    return PeriodDates{.start = *found[0], .end = *found[1]};
}

// An entry ends in a bracketed race letter, three characters; shorter text cannot hold one and is
// taken whole as the name.
std::string_view PlayerNameOf(std::string_view entry) {
    return entry.size() < 3 ? entry : EntryName(entry);
}

SeasonData ComputeSeason(std::string file, const League& league, Day modifiedDay) {
    SeasonData season = SeasonHeader(std::move(file), league, modifiedDay);
    // One pass finds each game's players for both the standings and the pairs, as RankStandings
    // finds them; finding them is most of the cost of either. The standings' own rules follow:
    // every played game credits each player found on either side, and the ranking is theirs.
    const std::size_t count = season.names.size();
    struct Tally {
        std::int32_t games = 0, wins = 0, draws = 0, losses = 0, own = 0, opp = 0;
    };
    std::vector<Tally> tallies(count);
    auto credit = [&](std::uint32_t k, int own, int opp) {
        Tally& t = tallies[k];
        ++t.games;
        t.own += own;
        t.opp += opp;
        t.wins += own > opp;
        t.draws += own == opp;
        t.losses += own < opp;
    };
    const GameSides sides(league.roster, count);
    std::vector<std::uint32_t> lefts, rights;
    // Only an estimate: a game adds one element for each left and right player combined, so it may
    // add none or several.
    season.games.reserve(static_cast<std::size_t>(season.games_played));
    bool damaged = false;
    for (const Game& game : league.games) {
        if (game.score == kUnplayedScore)
            continue;
        sides.Find(game.caption, lefts, rights);
        const std::optional<Maps> maps = ScoreMaps(game.score);
        if (!maps) {
            // A damaged score that credits someone stops the standings.
            damaged = damaged || !lefts.empty() || !rights.empty();
            continue;
        }
        // The first digit belongs to the left side and the second to the right, so the right side
        // is credited with the two swapped. A side is credited even when nobody was found on the
        // other.
        for (std::uint32_t i : lefts)
            credit(i, maps->a, maps->b);
        for (std::uint32_t j : rights)
            credit(j, maps->b, maps->a);
        // Two lefts and one right turn one 2:1 game into two stored games. With an empty side
        // nothing is stored, although the players found were credited above.
        for (std::uint32_t i : lefts)
            for (std::uint32_t j : rights)
                season.games.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j),
                                        static_cast<std::uint8_t>(maps->a),
                                        static_cast<std::uint8_t>(maps->b)});
    }
    if (damaged) {
        // The standings say which score, in their own words.
        season.games.clear();
        // Only ConvertError marks the season as damaged; any other exception leaves ComputeSeason.
        // If nothing is thrown, the season keeps these standings but has no games.
        try {
            season.standings = RankStandings(league);
        } catch (const ConvertError&) {
            season.status = SeasonStatus::DamagedScore;
            season.error = std::current_exception();
        }
        return season;
    }
    std::vector<std::uint32_t> order(count);
    std::vector<std::int32_t> points(count), difference(count);
    std::vector<std::uint8_t> named(count);
    for (std::uint32_t k = 0; k < count; ++k) {
        order[k] = k;
        // Two wins and a draw make 3 * 2 + 1 = 7 points.
        points[k] = 3 * tallies[k].wins + tallies[k].draws;
        difference[k] = tallies[k].own - tallies[k].opp;
        named[k] = !league.roster[k].empty();
    }
    // Rearranges order so that the best roster index comes first; the loop below takes each place
    // from the position in it.
    RankPlaces(order, points, difference, named, count);
    season.standings.resize(count);
    for (std::size_t rank = 0; rank < count; ++rank) {
        const std::uint32_t k = order[rank];
        const Tally& t = tallies[k];
        // player is the roster index, not the place or an archive id. Ranks run 1, 2, 3 without
        // gaps or sharing, even between players with equal figures.
        season.standings[rank] = {.player = k,
                                  .rank = static_cast<std::int32_t>(rank + 1),
                                  .race = season.races[k],
                                  .games = t.games,
                                  .wins = t.wins,
                                  .draws = t.draws,
                                  .losses = t.losses,
                                  .points = points[k],
                                  .maps_won = t.own,
                                  .maps_lost = t.opp};
    }
    return season;
}

// Names, standings and games stay empty; the file's day of change still gives the season a place
// in the order.
SeasonData UnreadableSeason(std::string file, std::exception_ptr error, Day modifiedDay) {
    SeasonData season;
    season.file = std::move(file);
    season.status = SeasonStatus::Unreadable;
    season.error = std::move(error);
    season.start = season.end = modifiedDay;
    return season;
}

SeasonData ShortSeason(std::string file, const League& league, Day modifiedDay) {
    SeasonData season = SeasonHeader(std::move(file), league, modifiedDay);
    season.status = SeasonStatus::Short;
    return season;
}

// The latest end decides, then the start, then the file name. BuildArchive numbers the rating
// periods in this order, so changing it changes the ratings.
bool SeasonBefore(const SeasonData& a, const SeasonData& b) {
    if (a.end != b.end)
        return a.end < b.end;
    if (a.start != b.start)
        return a.start < b.start;
    return a.file < b.file;
}

// Players are filed under the name an alias leads to. A season name that was replaced by its alias
// is not found here unless a player also goes by it.
std::optional<std::uint32_t> Archive::FindPlayer(std::string_view name) const {
    const auto it = by_name.find(std::string(name));
    if (it == by_name.end())
        return std::nullopt;
    return it->second;
}

// Lists the games season by season with the maps seen from a's side: if a sat on the right of a
// 2:1 game, the meeting reads 1:2.
std::vector<Meeting> Archive::Meetings(std::uint32_t a, std::uint32_t b) const {
    std::vector<Meeting> meetings;
    if (a == b)
        return meetings;
    for (std::uint32_t s = 0; s < seasons.size(); ++s) {
        const std::vector<std::uint32_t>& map = season_players[s];
        // A season that BuildArchive passed over has no map, and looking up its games would read
        // past the end.
        if (map.empty())
            continue;
        for (const SeasonGame& game : seasons[s]->games) {
            const std::uint32_t pa = map[game.a], pb = map[game.b];
            if (pa == a && pb == b)
                meetings.push_back({s, game.maps_a, game.maps_b});
            else if (pa == b && pb == a)
                meetings.push_back({s, game.maps_b, game.maps_a});
        }
    }
    return meetings;
}

// Gives one point for each period from the player's first to the newest. Someone with results in
// periods 2 and 5 gets rated points there, and idle ones at 3 and 4.
std::vector<RatingPoint> Archive::RatingCurve(std::uint32_t player) const {
    std::vector<RatingPoint> curve;
    const ArchivePlayer& p = players[player];
    if (p.career.empty())
        return curve;
    std::size_t next = 0;
    GlickoRating last;
    std::uint32_t lastPeriod = 0;
    for (std::uint32_t t = p.career.front().period; t < period_seasons.size(); ++t) {
        if (next < p.career.size() && p.career[next].period == t) {
            last = p.career[next].rating_after;
            lastPeriod = t;
            curve.push_back({period_seasons[t], last, true});
            // Two entries of one player in a season are one step.
            while (next < p.career.size() && p.career[next].period == t)
                ++next;
        } else {
            // Each idle point is worked out from the last real rating, one period on for 3 and two
            // for 4, not from the idle point before it.
            curve.push_back({period_seasons[t], GlickoIdle(last, static_cast<int>(t - lastPeriod)), false});
        }
    }
    return curve;
}

// Places count from 1. A player listed under two names in a season can hold two places, so the
// same id may come back for both.
std::uint32_t Archive::PlacedPlayer(std::uint32_t season, int place) const {
    if (season >= seasons.size() || !seasons[season]->finished() || place < 1)
        return kNoPlayer;
    const SeasonData& data = *seasons[season];
    if (static_cast<std::size_t>(place) > data.standings.size())
        return kNoPlayer;
    return season_players[season][data.standings[static_cast<std::size_t>(place) - 1].player];
}

std::vector<std::uint32_t> AllTimeOrder(const Archive& archive) {
    std::vector<std::uint32_t> order(archive.players.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
        const ArchivePlayer& a = archive.players[x];
        const ArchivePlayer& b = archive.players[y];
        if (a.points != b.points)
            return a.points > b.points;
        if (a.maps_won - a.maps_lost != b.maps_won - b.maps_lost)
            return a.maps_won - a.maps_lost > b.maps_won - b.maps_lost;
        if (a.titles != b.titles)
            return a.titles > b.titles;
        // No two players share a name, so this settles every tie and the result does not depend on
        // how std::sort treats equals.
        return a.name < b.name;
    });
    return order;
}

Archive BuildArchive(std::vector<std::shared_ptr<const SeasonData>> seasons, const AliasMap& aliases,
                     const GlickoOptions& options) {
    Archive archive;
    // The order must be settled before the loop, which carries ratings from one season to the
    // next. The pointers are dereferenced here and must not be null.
    std::stable_sort(seasons.begin(), seasons.end(),
                     [](const auto& a, const auto& b) { return SeasonBefore(*a, *b); });
    archive.seasons = std::move(seasons);
    archive.season_players.resize(archive.seasons.size());

    std::vector<ArchivePlayer>& players = archive.players;
    auto playerOf = [&](const std::string& seasonName) {
        const auto alias = aliases.find(seasonName);
        // An alias is followed one step only: with A to B and B to C, a season name A becomes B.
        const std::string& name = alias == aliases.end() ? seasonName : alias->second;
        // The new id is the size before the append, so the player must be added right away for id
        // and position to agree.
        auto [it, added] = archive.by_name.try_emplace(name, static_cast<std::uint32_t>(players.size()));
        if (added) {
            players.emplace_back();
            players.back().name = name;
        }
        ArchivePlayer& player = players[it->second];
        // Collects the other names a player appeared under, each once and without the main one.
        if (seasonName != player.name &&
            std::find(player.names.begin(), player.names.end(), seasonName) == player.names.end())
            player.names.push_back(seasonName);
        return it->second;
    };

    PairTable pairs;
    // Per player: the last season counted, so that two entries of one player count one season.
    std::vector<std::int32_t> seenIn;
    // The season's players as local slots, their rating before the period and their games.
    std::vector<std::int32_t> slotOf;
    std::vector<std::uint32_t> slotPlayer;
    std::vector<GlickoRating> before;
    std::vector<GlickoPeriod::Opponent> scaled;
    std::vector<GlickoPeriod> periodOf;

    for (std::uint32_t s = 0; s < archive.seasons.size(); ++s) {
        const SeasonData& season = *archive.seasons[s];
        // A season passed over keeps an empty map and takes no period number. If the second of
        // three seasons drops out, the third becomes period 1 and period_seasons[1] is 2.
        if (!season.ok())
            continue;
        const std::uint32_t period = static_cast<std::uint32_t>(archive.period_seasons.size());
        archive.period_seasons.push_back(s);
        std::vector<std::uint32_t>& map = archive.season_players[s];
        map.resize(season.names.size());
        for (std::size_t k = 0; k < season.names.size(); ++k)
            map[k] = playerOf(season.names[k]);
        // Must follow the name mapping, which may have added players. Existing entries are kept
        // and newcomers start at -1.
        seenIn.resize(players.size(), -1);
        slotOf.resize(players.size(), -1);

        // The standings, best place first: a player's first standing is his place.
        slotPlayer.clear();
        for (const Standing& standing : season.standings) {
            const std::uint32_t id = map[standing.player];
            ArchivePlayer& p = players[id];
            // The totals are added before the test for a repeat, so a player listed twice with 3
            // and 4 games gets 7 games but only one season, place and career entry.
            p.games += standing.games;
            p.wins += standing.wins;
            p.draws += standing.draws;
            p.losses += standing.losses;
            p.points += standing.points;
            p.maps_won += standing.maps_won;
            p.maps_lost += standing.maps_lost;
            if (seenIn[id] == static_cast<std::int32_t>(s))
                continue;
            seenIn[id] = static_cast<std::int32_t>(s);
            ++p.seasons;
            if (season.finished()) {
                p.titles += standing.rank == 1;
                if (p.best_finish == 0 || standing.rank < p.best_finish)
                    p.best_finish = standing.rank;
            }
            p.career.push_back({.season = s,
                                .position = standing.player,
                                .period = period,
                                .standing = standing,
                                .rating_after = {}});
            // Slots number the season's players from 0 without gaps, so the rating arrays need
            // only be as long as this season's list.
            slotOf[id] = static_cast<std::int32_t>(slotPlayer.size());
            slotPlayer.push_back(id);
        }

        // The ratings before the period: a newcomer at the start values, a returning player
        // with his deviation grown over the periods he sat out.
        const std::size_t slots = slotPlayer.size();
        before.resize(slots);
        scaled.resize(slots);
        periodOf.clear();
        for (std::size_t i = 0; i < slots; ++i) {
            const ArchivePlayer& p = players[slotPlayer[i]];
            // Someone last rated in period 2 who returns in 5 sat out 3 and 4, so his deviation
            // grows over 5 - 2 - 1 = 2 periods.
            before[i] = p.last_period < 0
                            ? GlickoRating{}
                            : GlickoIdle(p.last_rating, static_cast<int>(period) - p.last_period - 1);
            // Opponents are rated at their values from before the season, so no game sees a rating
            // already changed by another game of the same season.
            scaled[i] = GlickoPeriod::Scaled(before[i]);
            periodOf.emplace_back(before[i]);
        }

        for (const SeasonGame& game : season.games) {
            const std::uint32_t pa = map[game.a], pb = map[game.b];
            // The standings above have already counted such a game, so it stays in the totals but
            // reaches neither the race records, the pairs nor the ratings.
            if (pa == pb)
                continue;  // two names of one player: no game against himself
            ArchivePlayer& a = players[pa];
            ArchivePlayer& b = players[pb];
            // A race is 0 to 3, or -1 for none: a signed value, read as one.
            if (const int race = season.races[game.b]; race >= 0)  // NOLINT(bugprone-signed-char-misuse)
                AddGame(a.by_race[static_cast<std::size_t>(race)], game.maps_a, game.maps_b);
            // Records are kept by the opponent's race in that season, so b's result goes under the
            // race of a's entry, with the maps swapped.
            if (const int race = season.races[game.a]; race >= 0)  // NOLINT(bugprone-signed-char-misuse)
                AddGame(b.by_race[static_cast<std::size_t>(race)], game.maps_b, game.maps_a);
            // The record is stored from the lower id's side: when player 5 beats player 3 by 2:1,
            // the pair (3, 5) gets a game of 1:2.
            if (pa < pb)
                AddGame(pairs.At(pa, pb), game.maps_a, game.maps_b);
            else
                AddGame(pairs.At(pb, pa), game.maps_b, game.maps_a);
            // Relies on every name in the games having a standing, as ComputeSeason provides;
            // without one the slot would still be -1 and the cast would make it a huge index.
            const std::size_t sa = static_cast<std::size_t>(slotOf[pa]);
            const std::size_t sb = static_cast<std::size_t>(slotOf[pb]);
            const double score = game.maps_a > game.maps_b ? 1.0 : game.maps_a < game.maps_b ? 0.0 : 0.5;
            periodOf[sa].Add(scaled[sb], score);
            periodOf[sb].Add(scaled[sa], 1.0 - score);
        }

        // Closes the period for everyone in the standings, those without a game included, so for
        // them the period does not count as sat out.
        for (std::size_t i = 0; i < slots; ++i) {
            ArchivePlayer& p = players[slotPlayer[i]];
            const GlickoRating after = periodOf[i].Update(options);
            p.last_change = after.rating - before[i].rating;
            p.last_period = static_cast<std::int32_t>(period);
            p.last_rating = after;
            // The last career entry is this season's, because a slot is given out only together
            // with a new entry.
            p.career.back().rating_after = after;
            // Clears just the slots used, which leaves slotOf all -1 for the next season without
            // going over every player.
            slotOf[slotPlayer[i]] = -1;
        }
    }

    const std::int32_t periods = static_cast<std::int32_t>(archive.period_seasons.size());
    for (ArchivePlayer& p : players) {
        if (p.last_period < 0)
            continue;
        // rating is brought up to the newest period, while last_rating stays as it was after the
        // last one played. With 6 periods and the last played being 2, it idles over 3, 4 and 5.
        p.rating = GlickoIdle(p.last_rating, periods - 1 - p.last_period);
        // A change from an older period is not shown as the latest one.
        if (p.last_period != periods - 1)
            p.last_change = 0;
    }

    // Each pair is visited once and entered with both players, the second time with wins and
    // losses exchanged.
    pairs.ForEach([&](std::uint32_t a, std::uint32_t b, const Record& record) {
        players[a].opponents.push_back({b, record});
        players[b].opponents.push_back({a, Mirrored(record)});
    });
    for (ArchivePlayer& p : players)
        std::sort(p.opponents.begin(), p.opponents.end(),
                  [](const HeadToHead& x, const HeadToHead& y) { return x.opponent < y.opponent; });

    archive.ranking.resize(players.size());
    for (std::uint32_t i = 0; i < players.size(); ++i)
        archive.ranking[i] = i;
    // Provisional players come after all others, whatever their rating; then the higher rating
    // leads, and the unique name settles ties.
    std::sort(archive.ranking.begin(), archive.ranking.end(), [&](std::uint32_t x, std::uint32_t y) {
        const ArchivePlayer& a = players[x];
        const ArchivePlayer& b = players[y];
        if (a.provisional() != b.provisional())
            return !a.provisional();
        if (a.rating.rating != b.rating.rating)
            return a.rating.rating > b.rating.rating;
        return a.name < b.name;
    });
    return archive;
}

}  // namespace velmora
