/*
 * Works out the memory a league, its statistics and its result rows take, in two independent ways.
 * CountFootprint adds object sizes, vector slots and string heap by capacity, while
 * MeasureAllocated builds the same structures and compares the process's heap use between steps.
 * Other allocations made between two readings would enter the second figure.
 */
#include "bench/footprint.h"

#include <malloc.h>

#include <memory>
#include <optional>

#include "files/league_file.h"

namespace velmora::bench {

namespace {

// Heap bytes behind a string: none while its text fits in the object itself.
std::size_t HeapOf(const std::string& text) {
    const char* object = reinterpret_cast<const char*>(&text);
    // Text stored within the string object is already covered by its sizeof. Otherwise the block
    // holds the capacity plus a terminating null, so a capacity of 30 counts 31.
    const bool inside = text.data() >= object && text.data() < object + sizeof text;
    return inside ? 0 : text.capacity() + 1;
}

template <class T>
std::size_t SlotsOf(const std::vector<T>& items) {
    return items.capacity() * sizeof(T);
}

std::size_t InUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;  // small blocks plus those mapped on their own
}

}  // namespace

Footprint CountFootprint(const League& league, const StatsArray& stats, const std::vector<ResultRow>& rows) {
    Footprint f;
    f.league = sizeof league + HeapOf(league.clan) + HeapOf(league.period) + SlotsOf(league.roster) +
               SlotsOf(league.games);
    for (const std::string& entry : league.roster)
        f.league += HeapOf(entry);
    for (const Game& game : league.games)
        f.league += HeapOf(game.caption) + HeapOf(game.score);

    f.stats = sizeof stats;
    for (const TPlayerStats& record : stats)
        f.stats += HeapOf(record.Name) + HeapOf(record.Diff);

    f.rows = sizeof rows + SlotsOf(rows);
    for (const ResultRow& row : rows) {
        f.rows += HeapOf(row.caption) + HeapOf(row.entry);
        for (const std::string& item : row.subItems)
            f.rows += HeapOf(item);
    }
    return f;
}

Footprint MeasureAllocated(const std::string& fileBytes) {
    Footprint f;
    const std::size_t start = InUse();
    auto league = std::make_unique<League>(ReadLeagueFile(fileBytes));
    const std::size_t afterLeague = InUse();
    auto stats = std::make_unique<StatsArray>();
    std::optional<std::vector<ResultRow>> rows(CalcResults(*league, *stats));
    const std::size_t afterResults = InUse();
    // Freeing the rows first separates them from the statistics. Readings of 1000, 5000, 9000 and
    // then 6000 give the league 4000, the statistics 1000 and the rows 3000, plus the vector
    // object, which is not on the heap.
    rows.reset();
    const std::size_t withoutRows = InUse();
    f.league = afterLeague - start;
    f.rows = afterResults - withoutRows + sizeof(std::vector<ResultRow>);
    f.stats = withoutRows - afterLeague;
    return f;
}

}  // namespace velmora::bench
