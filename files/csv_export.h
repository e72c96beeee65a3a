// The two CSV files for spreadsheets, UTF-8 with a byte-order mark and CR LF line ends: the
// standings, and the games. A text a spreadsheet would take for a formula is guarded by a
// leading apostrophe.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "league/figures.h"
#include "league/league.h"

namespace velmora {

// The figures the standings CSV shows; the games CSV reads the game list alone.
inline constexpr unsigned kStandingsCsvFigures = kStandingsFigures;

// The standings, from figures of the same league holding at least kStandingsCsvFigures.
std::string WriteStandingsCsv(const League& league, const LeagueFigures& figures);
// The same bytes handed to `write` piece by piece as they are made, so that a file of any size
// takes little memory; likewise the games below.
void WriteStandingsCsv(const League& league, const LeagueFigures& figures,
                       const std::function<void(std::string_view)>& write);
// The same, computing them first. Throws ConvertError where the standings do.
std::string WriteStandingsCsv(const League& league);

// The games, one a line. Reads only the game list; never throws ConvertError.
std::string WriteGamesCsv(const League& league);
void WriteGamesCsv(const League& league, const std::function<void(std::string_view)>& write);

}  // namespace velmora
