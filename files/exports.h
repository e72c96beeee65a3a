// The exports beside the text report and the old page: a self-contained HTML5 page, JSON, and
// CSV of the standings and of the games. Each takes the league and gives the file's bytes (UTF-8).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "league/league.h"

namespace velmora {

enum class ExportFormat { Text, Page, Html, Json, Csv, GamesCsv, Pdf };

// "text", "page", "html", "json", "csv", "games-csv", "pdf"; nullopt for any other name.
std::optional<ExportFormat> ExportFormatByName(std::string_view name);
std::string_view ExportFormatName(ExportFormat format);

// Each computes what it shows (standings, crosstable, matchups, forecast) from the league.
// Throws ConvertError where the standings do (a counted game with a damaged score).
std::string WriteHtml5Page(const League& league);
std::string WriteJson(const League& league);
std::string WriteStandingsCsv(const League& league);
std::string WriteGamesCsv(const League& league);

}  // namespace velmora
