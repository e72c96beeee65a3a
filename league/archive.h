// The clan's archive: every season's league as figures, and over all of them the players, the
// all-time table, the head-to-head records, the record by race and the Glicko-2 ratings.
// Nothing here reads a file: the seasons come in as leagues or as the reason they could not be
// read (files/archive_folder.h reads the folder).
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "league/glicko.h"
#include "league/league.h"
#include "league/matchups.h"
#include "league/standings.h"

namespace velmora {

// A calendar day counted from 1 January 1970 (negative before it).
using Day = std::int32_t;
Day DayOfDate(int year, int month, int day);
struct CivilDate {
    int year = 1970;
    int month = 1;
    int day = 1;
};
CivilDate DateOfDay(Day day);

// The period's first two dates dd.mm.yy (years 00 to 69 are 20xx, 70 to 99 are 19xx), each
// standing apart from other digits; nullopt unless there are two and both are real days.
struct PeriodDates {
    Day start = 0;
    Day end = 0;
};
std::optional<PeriodDates> ReadPeriodDates(std::string_view period);

// One played game of a season: the roster positions of its two players and each one's maps.
struct SeasonGame {
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::uint8_t maps_a = 0;
    std::uint8_t maps_b = 0;
};
static_assert(kMaxPlayers <= 256, "a roster position fits in one byte");

enum class SeasonStatus {
    Ok,
    Unreadable,    // the file could not be read or is no league file: `error` says why
    Short,         // the file ends before the league does: the counts below say how far
    DamagedScore,  // a counted game's score holds no digit: `error` is the ConvertError
};

// One season file as figures. A season that is not Ok has no figures (no standings and no games)
// and is no rating period; it is listed with its reason.
struct SeasonData {
    std::string file;  // the file's name in the folder, bytes as on disk
    SeasonStatus status = SeasonStatus::Ok;
    std::exception_ptr error;
    // Short: what the counts promised and what the file held.
    int players_promised = 0, games_promised = 0, players_read = 0, games_read = 0;

    std::string clan;
    std::string period;
    // The period's dates; without them (`dated` false) the file's modification day stands in as
    // the end and the start.
    bool dated = false;
    Day start = 0;
    Day end = 0;

    std::vector<std::string> names;  // per roster position: the entry less its race suffix
    std::vector<std::int8_t> races;  // per roster position: RaceImageIndex, -1 for none
    std::vector<Standing> standings;
    std::vector<SeasonGame> games;  // played games, each pairing of players the standings credit
    std::int32_t games_total = 0;   // games in the file
    std::int32_t games_played = 0;  // of them not "0:0"

    bool ok() const { return status == SeasonStatus::Ok; }
    // Every game played: the season has its champion.
    bool finished() const { return ok() && games_total > 0 && games_played == games_total; }
};

// The season of a league read whole. `modifiedDay` is the file's modification day, the season's
// date when its period holds none.
SeasonData ComputeSeason(std::string file, const League& league, Day modifiedDay);
// A season that has no figures: a file that could not be read (`error` says why), or one that
// ends early, with its header as read.
SeasonData UnreadableSeason(std::string file, std::exception_ptr error, Day modifiedDay);
SeasonData ShortSeason(std::string file, const League& league, Day modifiedDay);

// Seasons in the archive's order: by end day, then start day, then file name byte by byte.
bool SeasonBefore(const SeasonData& a, const SeasonData& b);

// A player's name in a season: the entry less its race suffix, or the whole entry when it is
// too short to carry one.
std::string_view PlayerNameOf(std::string_view entry);

// One season of a player.
struct PlayerSeason {
    std::uint32_t season = 0;    // index into Archive::seasons
    std::uint32_t position = 0;  // roster position in that season
    std::uint32_t period = 0;    // its rating period
    Standing standing;           // its place (rank), points, games and maps there
    GlickoRating rating_after;   // after that season's rating period
};

// A player's rating at one rating period from his first on: the period's season and the rating
// after it (grown deviation only, when he did not play in it).
struct RatingPoint {
    std::uint32_t season = 0;
    GlickoRating rating;
    bool played = false;
};

struct HeadToHead {
    std::uint32_t opponent = 0;
    Record record;  // from the player's side
};

struct ArchivePlayer {
    std::string name;                // as the archive knows him, aliases applied
    std::vector<std::string> names;  // every other name he played under, in order of first use
    std::int32_t seasons = 0, games = 0, wins = 0, draws = 0, losses = 0, points = 0;
    std::int32_t maps_won = 0, maps_lost = 0;
    std::int32_t titles = 0;       // finished seasons won
    std::int32_t best_finish = 0;  // the best place of a finished season, 0 for none
    GlickoRating rating;           // now: after the last rating period
    double last_change = 0;        // the rating's change in the last rating period
    std::vector<PlayerSeason> career;
    std::array<Record, 4> by_race{};    // against each opponent's race, over all seasons
    std::vector<HeadToHead> opponents;  // by opponent index
    // Internal: the last rating period he played and the rating after it.
    std::int32_t last_period = -1;
    GlickoRating last_rating;
    double share() const {
        const double maps = static_cast<double>(maps_won) + maps_lost;
        return maps > 0 ? maps_won / maps : 0.0;
    }
    bool provisional() const { return IsProvisional(rating); }
};

// One game of two players, from the first one's side.
struct Meeting {
    std::uint32_t season = 0;
    int own = 0;
    int opp = 0;
};

// Old names onto the names they now count under, already followed to the end of each chain.
using AliasMap = std::unordered_map<std::string, std::string>;

struct Archive {
    std::vector<std::shared_ptr<const SeasonData>> seasons;  // in the archive's order
    // Per season, per roster position: the player's index (every season, Ok or not, has its
    // roster; a season without figures maps to nothing).
    std::vector<std::vector<std::uint32_t>> season_players;
    std::vector<ArchivePlayer> players;         // in order of first appearance
    std::vector<std::uint32_t> ranking;         // by rating, provisional ones below the rest
    std::vector<std::uint32_t> period_seasons;  // the rating periods: the seasons with figures

    std::optional<std::uint32_t> FindPlayer(std::string_view name) const;
    // Every game between two players, season by season, from a's side.
    std::vector<Meeting> Meetings(std::uint32_t a, std::uint32_t b) const;
    // A player's rating at every rating period from his first on.
    std::vector<RatingPoint> RatingCurve(std::uint32_t player) const;
    // The champion and runner-up of a finished season (kNoPlayer when there is none).
    std::uint32_t PlacedPlayer(std::uint32_t season, int place) const;

    std::unordered_map<std::string, std::uint32_t> by_name;
};

inline constexpr std::uint32_t kNoPlayer = 0xFFFFFFFFu;

// The all-time table's own order: points, then map difference, then more titles, then name.
std::vector<std::uint32_t> AllTimeOrder(const Archive& archive);

// The archive over seasons in any order (they are put in the archive's order) and names mapped
// by `aliases`.
Archive BuildArchive(std::vector<std::shared_ptr<const SeasonData>> seasons, const AliasMap& aliases = {},
                     const GlickoOptions& options = {});

}  // namespace velmora
