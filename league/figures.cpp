/*
 * Runs the selected calculations over one league and gathers their results; parts not asked for
 * keep their defaults. A damaged score met by the race counters is stored for ThrowRacesError to
 * raise later, while one met by the standings leaves at once and no figures are returned.
 */
#include "league/figures.h"

#include "league/errors.h"

namespace velmora {

LeagueFigures ComputeLeagueFigures(const League& league, const ForecastOptions& forecast, unsigned parts) {
    LeagueFigures figures;
    figures.computed = std::time(nullptr);
    if (parts & kStandingsFigures)
        figures.standings = RankStandings(league);
    if (parts & kRaceFigures) {
        // Lost maps first, as the games page counts them.
        try {
            // If this count throws, both counters stay zero and the later parts are still
            // computed.
            figures.maps_lost = CountMapsLost(league.games);
            figures.maps_won = CountMapsWon(league.games);
        } catch (const ConvertError&) {
            figures.races_error = std::current_exception();
        }
    }
    if (parts & kCrosstableFigures)
        figures.crosstable = BuildCrosstable(league);
    if (parts & kMatchupFigures)
        figures.matchups = CountMatchups(league);
    if (parts & kForecastFigures)
        figures.forecast = ComputeForecast(league, forecast);
    return figures;
}

void ThrowRacesError(const LeagueFigures& figures) {
    // std::rethrow_exception must not be given a null pointer.
    if (figures.races_error)
        std::rethrow_exception(figures.races_error);
}

}  // namespace velmora
