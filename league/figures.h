// The figures the exports show, computed once for all of them: the standings as numbers, the
// games page's race counters, the crosstable, the matchups and the forecast.
#pragma once

#include <ctime>
#include <exception>
#include <vector>

#include "league/crosstable.h"
#include "league/forecast.h"
#include "league/league.h"
#include "league/matchups.h"
#include "league/race_stats.h"
#include "league/standings.h"

namespace velmora {

// The parts of LeagueFigures, so that an export computes only what it shows (the forecast is
// most of the cost).
enum FigureParts : unsigned {
    kStandingsFigures = 1,
    kRaceFigures = 2,
    kCrosstableFigures = 4,
    kMatchupFigures = 8,
    kForecastFigures = 16,
    kAllFigures = 31,
};

struct LeagueFigures {
    // The results table in rank order.
    std::vector<Standing> standings;
    // The games page's counters. A damaged score the race passes meet is kept in races_error
    // (a ConvertError) and thrown by the writers that show the counters, not by the others.
    RaceCounters maps_won{};
    RaceCounters maps_lost{};
    std::exception_ptr races_error;
    Crosstable crosstable;
    MatchupMatrix matchups{};
    Forecast forecast;
    // When they were computed (seconds since the epoch): the date the exports print as theirs;
    // 0 for none known, which they then leave out.
    std::time_t computed = 0;
};

// Computes `parts` (a FigureParts mask) of the league's figures, in the order the window would:
// standings, race counters, crosstable, matchups, forecast; `computed` is now. Throws ConvertError
// where the standings do (a counted game with a damaged score).
LeagueFigures ComputeLeagueFigures(const League& league, const ForecastOptions& forecast = {},
                                   unsigned parts = kAllFigures);

// Throws the figures' races_error, if any: for the writers that show the race counters.
void ThrowRacesError(const LeagueFigures& figures);

}  // namespace velmora
