// The text report: a heading, the ranked standings one player a line, the played games.
#pragma once

#include <string>

#include "league/league.h"
#include "league/standings.h"

namespace velmora {

// The report's bytes, from the league and the standings CalcResults has just computed for it.
std::string WriteTextReport(const League& league, const StatsArray& stats);

}  // namespace velmora
