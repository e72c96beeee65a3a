// The league file: clan name, period, roster count and entries, game count, then caption and
// score of each game; one line each, CR LF after every line, Windows-1251 bytes as held.
#pragma once

#include <string>
#include <string_view>

#include "files/league_rules.h"
#include "league/league.h"

namespace velmora {

// The file's bytes for a league: 4 + N + 2M lines, then the [velmora] block when the league's
// rules are not the default.
std::string WriteLeagueFile(const League& league);

// Reads a whole league from the file's bytes. Throws InOutError(kInvalidNumericInput) for a
// count that is not a number and LeagueLimitError for a roster count over kMaxPlayers or a game
// count over kMaxGames. Nothing is returned half read.
League ReadLeagueFile(std::string_view bytes);

// The league as ReadLeagueFile reads it, and whether the file held every line the league needs.
// A file that ends early (before a count, or before a line a count promises; a Ctrl-Z counts as
// the end) still gives the league as read, with empty texts where lines were missing, and says
// what was promised and what was there. Throws what ReadLeagueFile throws.
struct LeagueReadReport {
    League league;
    // Every count line and every line the counts promise was in the file.
    bool complete = true;
    // The count lines themselves were in the file; a missing count reads as 0 promised.
    bool playerCountPresent = false;
    bool gameCountPresent = false;
    // What the counts promised (a negative count promises 0) ...
    int playersPromised = 0;
    int gamesPromised = 0;
    // ... and how many of those entries the file held: a player is read when its line is there,
    // a game when both its caption and score lines are.
    int playersRead = 0;
    int gamesRead = 0;
    // A [velmora] block that could not be read whole: the league has the default rule.
    RulesDamage rulesDamage;
};
LeagueReadReport ReadLeagueFileReport(std::string_view bytes);

}  // namespace velmora
