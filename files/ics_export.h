// The rounds as a calendar to subscribe to (RFC 5545, UTF-8, CR LF, folded lines), written by
// libical: one all-day event per round on its deadline, its games in the description.
#pragma once

#include <string>

#include "league/figures.h"
#include "league/league.h"

namespace velmora {

// The figures the calendar reads: none.
inline constexpr unsigned kIcsFigures = 0;

// Without deadlines (a period without two real dates) the calendar has no events and says why
// in its description. Event UIDs stay the same while the clan name and the period do.
std::string WriteIcs(const League& league, const LeagueFigures& figures);

}  // namespace velmora
