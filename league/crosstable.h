// Who beat whom: an n x n grid in roster order, each cell the game between two entries read from
// the row's side.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "league/league.h"

namespace velmora {

struct CrossCell {
    // None: the diagonal, or no game pairs the two entries; Unplayed: "0:0" (or a damaged score,
    // which is left out of every figure).
    enum class Result { None, Unplayed, Won, Drawn, Lost };
    Result result = Result::None;
    std::string
        score;  // from the row's side ("2:1" when the row's player won two maps to one); empty unless played
    int game = -1;  // index of the game in league.games, -1 for None
    bool operator==(const CrossCell&) const = default;
};

struct Crosstable {
    std::size_t size = 0;          // n, the roster's entries (at most kMaxPlayers are taken)
    std::vector<CrossCell> cells;  // row-major, size * size
    const CrossCell& at(std::size_t row, std::size_t column) const { return cells[row * size + column]; }
};

// The game pairing entries i and j is the first game (in game-list order) whose caption is
// roster[i] + separator + roster[j] or roster[j] + separator + roster[i], exactly.
Crosstable BuildCrosstable(const League& league);

}  // namespace velmora
