// The two CSV files for spreadsheets, UTF-8 with a byte-order mark and CR LF line ends: the
// standings, and the games. A text a spreadsheet would take for a formula is guarded by a
// leading apostrophe.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "files/export_language.h"
#include "league/figures.h"
#include "league/league.h"

namespace velmora {

// The figures the standings CSV shows; the games CSV reads the game list alone.
inline constexpr unsigned kStandingsCsvFigures = kStandingsFigures;

// The standings, from figures of the same league holding at least kStandingsCsvFigures, with the
// header in `language`: Russian words, or the fields' names in English. The rows are the same in
// both (race names, numbers).
std::string WriteStandingsCsv(const League& league, const LeagueFigures& figures, Language language);
// The same with the English header, the fields' names, as the CSV had before it had a language.
std::string WriteStandingsCsv(const League& league, const LeagueFigures& figures);
// The same bytes handed to `write` piece by piece as they are made, so that a file of any size
// takes little memory; likewise the games below.
void WriteStandingsCsv(const League& league, const LeagueFigures& figures, Language language,
                       const std::function<void(std::string_view)>& write);
// The same, computing them first. Throws ConvertError where the standings do.
std::string WriteStandingsCsv(const League& league);

// The games, one a line, with the header in `language` (English, the fields' names, without
// one). Reads only the game list; never throws ConvertError.
std::string WriteGamesCsv(const League& league, Language language = Language::English);
void WriteGamesCsv(const League& league, Language language,
                   const std::function<void(std::string_view)>& write);

}  // namespace velmora
