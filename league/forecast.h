// The race for first place: what the points alone make certain, and a forecast by simulating the
// unplayed games many times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "league/league.h"

namespace velmora {

// What the exact decisions (league/places.h) proved about one player.
enum class Proof : std::uint8_t {
    Undetermined,  // not decided within the budget: neither said nor denied
    Yes,
    No,
};

// Four questions about one player, each over every completion of the unplayed games with scores
// the score dialog offers, ranked as the results table ranks.
struct PlaceProofs {
    Proof can_finish_first = Proof::Undetermined;  // some completion ranks the player first
    Proof clinched_first = Proof::Undetermined;    // every completion ranks the player first
    Proof can_top3 = Proof::Undetermined;          // some completion ranks the player in the top three
    Proof clinched_top3 = Proof::Undetermined;     // every completion does
    bool operator==(const PlaceProofs&) const = default;
};

struct ForecastRow {
    std::string entry;
    int points = 0;      // now, by the standings' rule (3 a win, 1 a draw)
    int max_points = 0;  // points + 3 for each unplayed game of the player
    int unplayed = 0;    // the player's unplayed games
    // Proofs.can_finish_first is not No, and proofs.clinched_first is Yes: kept for the pages
    // that read the two flags.
    bool can_finish_first = true;
    bool clinched_first = false;
    PlaceProofs proofs;
    double p_first = 0;          // chance of finishing first in the simulation
    double p_top3 = 0;           // chance of a top-three place
    double expected_points = 0;  // expected final points
    double strength = 0;         // the fitted Bradley-Terry strength (log scale)
    // Chance of finishing first with no other player level on points and map difference. The
    // rest of p_first is first place given by the standings' order among equals, which favours
    // the earlier roster entry.
    double p_first_alone = 0;
};

// How the strengths enter the seasons.
enum class ForecastMethod : std::uint8_t {
    // Each season draws the strengths from the fit's posterior (a normal around the fitted
    // log-strengths, the inverse of the Hessian as its covariance), under a normal prior whose
    // width is fitted to the league.
    Posterior,
    // The forecast before the posterior: the fitted strengths taken as certain, a prior of one map
    // won and one lost against a player of strength 0. Kept for the calibration bench.
    PointEstimate,
};

struct ForecastOptions {
    int seasons = 10000;
    std::uint64_t seed = 20041304;
    // Threads for the seasons; 0 takes every core. The figures do not depend on it: each season
    // draws from a seed of its own.
    int threads = 0;
    ForecastMethod method = ForecastMethod::Posterior;
    // The prior's standard deviation on the log scale; 0 fits it to the league (Posterior only).
    double prior_width = 0;
    // Run the exact decisions (ProvePlaces) and fill each row's proofs; without them the rows
    // carry only what the points alone prove.
    bool proofs = true;
    // The exact decisions' time for the whole league, in milliseconds.
    int proof_budget_ms = 1000;
};

struct Forecast {
    std::vector<ForecastRow> rows;  // roster order (the first kMaxPlayers entries)
    // Seasons simulated: 0 when no game is left to play (the table is final and the chances are
    // the final table's 1 and 0).
    int seasons = 0;
    bool finished = false;   // no unplayed game counts
    double prior_width = 0;  // the prior's width used (0 for the point estimate's prior)
    // The series format simulated: maps a side needs to win, k for "best of 2k-1" (SeriesFormat).
    int format_maps = 3;
};

// Deterministic for the same league and options. Damaged games are left out. Points now, the
// bounds and every simulated final table follow the standings: each of the first kMaxPlayers
// entries is credited with its own games (GameSides) and the tables are ranked by RankPlaces, or
// under another tie-break rule than the default by RankByRule.
Forecast ComputeForecast(const League& league, const ForecastOptions& options = {});

// The format rule: each played game tells the maps its winner needed, the larger of its two
// counts (1:0 one map, 2:1 best of three, 3:1 best of five; a draw 2:2 counts as 2). The format
// most often told wins, the longer one on a tie; 3 when nothing is played. Damaged games and a
// played 0:0 tell nothing.
int SeriesFormat(const League& league);

// One final score of a simulated series, `a` the left side's maps, with its chance.
struct SeriesOutcome {
    int a = 0;
    int b = 0;
    double chance = 0;
};
// Every final score of a series played until one side has won `format_maps` maps, when the left
// side wins each map with chance `p_map`: k:0 ... k:k-1, then k-1:k ... 0:k. A simulated series
// never ends drawn.
std::vector<SeriesOutcome> SeriesOutcomes(double p_map, int format_maps);

// The fitted model: a Bradley-Terry strength for each of the first kMaxPlayers entries (roster
// order, log scale; equal entries share one), fitted on the maps of the played games. Posterior:
// the most likely strengths under a normal prior of width prior_width around 0, and their
// covariance; PointEstimate: a prior of one map won and one lost against a player of strength 0,
// no covariance.
struct ForecastModel {
    std::vector<double> strength;
    int format_maps = 3;
    double prior_width = 0;
    // count x count, roster positions (equal entries share their first entry's row and column).
    std::vector<double> covariance;
    // The chance that entry i wins a map against entry j; -1 stands for an opponent that is not
    // among the ranked entries (strength 0).
    double MapChance(int i, int j) const;
};
ForecastModel FitForecastModel(const League& league, const ForecastOptions& options = {});

}  // namespace velmora
