// What the core's own structures for a league take: the League, the StatsArray and the results
// rows, counted from their sizes and capacities and measured as heap in use.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "league/league.h"
#include "league/standings.h"

namespace velmora::bench {

struct Footprint {
    std::size_t league = 0;
    std::size_t stats = 0;
    std::size_t rows = 0;
    std::size_t total() const { return league + stats + rows; }
};

// sizeof each object plus the heap its strings and vectors hold by capacity (a string kept
// inside its object counts nothing more). Allocator overhead is not counted here.
Footprint CountFootprint(const League& league, const StatsArray& stats, const std::vector<ResultRow>& rows);

// The heap in use, by the allocator's own count (overhead included), that reading `fileBytes`
// and computing the standings leave allocated: the League, a StatsArray on the heap, the rows.
Footprint MeasureAllocated(const std::string& fileBytes);

}  // namespace velmora::bench
