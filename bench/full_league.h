// The largest league the standings hold, every game played: the load the benchmarks measure.
#pragma once

#include "league/league.h"

namespace velmora::bench {

// kMaxPlayers players built with AddPlayer ("Player001" to "Player101", races Z, T, P, R in
// turn), so kMaxGames games; the scores run through the fifteen played scores in the score
// dialog's order, game by game.
League FullLeague();

}  // namespace velmora::bench
