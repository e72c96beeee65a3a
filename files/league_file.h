// The league file: clan name, period, roster count and entries, game count, then caption and
// score of each game; one line each, CR LF after every line, Windows-1251 bytes as held.
#pragma once

#include <string>
#include <string_view>

#include "league/league.h"

namespace velmora {

// The file's bytes for a league: 4 + N + 2M lines.
std::string WriteLeagueFile(const League& league);

// Reads a whole league from the file's bytes. Throws InOutError(kInvalidNumericInput) for a
// count that is not a number and LeagueLimitError for a roster count over kMaxPlayers or a game
// count over kMaxGames. Nothing is returned half read.
League ReadLeagueFile(std::string_view bytes);

}  // namespace velmora
