// The exports beside the text report and the old page: a self-contained HTML5 page, JSON, and
// CSV of the standings and of the games, all UTF-8. What they show (standings, race counters,
// crosstable, matchups, forecast) is computed once into LeagueFigures; the writers only format it.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "league/crosstable.h"
#include "league/forecast.h"
#include "league/league.h"
#include "league/matchups.h"
#include "league/race_stats.h"
#include "league/standings.h"

namespace velmora {

enum class ExportFormat { Text, Page, Html, Json, Csv, GamesCsv, Pdf };

// "text", "page", "html", "json", "csv", "games-csv", "pdf"; nullopt for any other name.
std::optional<ExportFormat> ExportFormatByName(std::string_view name);
std::string_view ExportFormatName(ExportFormat format);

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
    // The results table: rows in rank order, stats[k] the record of rows[k].
    StatsArray stats;
    std::vector<ResultRow> rows;
    // rows[k]'s rank and the maps of its record's "won-lost".
    struct Standing {
        int rank = 0;
        int maps_won = 0;
        int maps_lost = 0;
    };
    std::vector<Standing> standings;
    // The games page's counters. A damaged score the race passes meet is kept in races_error
    // (a ConvertError) and thrown by the writers that show the counters, not by the others.
    RaceCounters maps_won{};
    RaceCounters maps_lost{};
    std::exception_ptr races_error;
    Crosstable crosstable;
    MatchupMatrix matchups{};
    Forecast forecast;
};

// Computes `parts` (a FigureParts mask) of the league's figures, in the order the window would:
// standings, race counters, crosstable, matchups, forecast. Throws ConvertError where the
// standings do (a counted game with a damaged score).
LeagueFigures ComputeLeagueFigures(const League& league, const ForecastOptions& forecast = {},
                                   unsigned parts = kAllFigures);

// The parts each format shows (0 for the games CSV, which computes nothing).
unsigned ExportFigureParts(ExportFormat format);

// The writers, from figures of the same league holding at least ExportFigureParts of their format.
// WriteJson throws the figures' races_error.
std::string WriteHtml5Page(const League& league, const LeagueFigures& figures);
std::string WriteJson(const League& league, const LeagueFigures& figures);
std::string WriteStandingsCsv(const League& league, const LeagueFigures& figures);

// The same, each computing the figures it needs first. Throw ConvertError where the standings do.
std::string WriteHtml5Page(const League& league);
std::string WriteJson(const League& league);
std::string WriteStandingsCsv(const League& league);
// Reads only the game list; never throws ConvertError.
std::string WriteGamesCsv(const League& league);

}  // namespace velmora
