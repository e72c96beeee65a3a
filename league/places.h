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
// the forecast leaves them. Past enumeration, under the default rule the integer programs decide
// by points and map difference, and need every entry named (with an empty one among the ranked,
// only what the points alone prove is decided). Under another rule they decide what points and
// the rule's leading sums over games (map difference, series won) settle, for any entries, and a
// search over the completions, each ranked by the rule, takes what a level key leaves, within
// what remains of the budget: it stays Undetermined only when neither a completion was found nor
// the search ran to its end. A rule with maps won is never enumerated (a margin does not tell
// 2:0 from 3:1); the search then tries every score.
std::vector<PlaceProofs> ProvePlaces(const League& league, const ProofOptions& options = {});

}  // namespace velmora
