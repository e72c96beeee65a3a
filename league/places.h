// Exact "can still finish first", "has clinched first" and the same for a top-three place, over
// every completion of the unplayed games with the scores the score dialog offers, ranked as the
// results table ranks (points, then the league's tie-break rule, then the standings' exchange
// sort).
#pragma once

#include <cstdint>
#include <vector>

#include "league/forecast.h"
#include "league/league.h"

namespace velmora {

struct ProofOptions {
    // Time for the whole league, in milliseconds; a question still open then stays Undetermined.
    int budget_ms = 1000;
    // A league with at most this many completions (7 to the number of unplayed games: the
    // dialog's 15 played scores move the table in 7 ways, a margin of -3 to +3) is decided by
    // trying every one; 0 never tries them all.
    std::uint64_t max_enumerated = 200000;
};

// One row for each of the first kMaxPlayers roster entries, in roster order. A completion plays
// every unplayed game: leaving one unplayed is not a completion. Damaged games are left out, as
// the forecast leaves them. Beyond what enumeration decides, the ranking's order among equals
// needs every entry named; with an empty entry among the ranked ones, and under a tie-break rule
// other than the default, only what the points alone prove is decided (a rule without maps won
// is still decided exactly by enumeration).
std::vector<PlaceProofs> ProvePlaces(const League& league, const ProofOptions& options = {});

}  // namespace velmora
