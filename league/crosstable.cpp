#include "league/crosstable.h"

#include <algorithm>
#include <cstdint>

#include "league/analysis.h"
#include "league/standings.h"

namespace velmora {

namespace {

CrossCell::Result ResultOf(int own, int opp) {
    return own > opp   ? CrossCell::Result::Won
           : own < opp ? CrossCell::Result::Lost
                       : CrossCell::Result::Drawn;
}

std::string ScoreText(int own, int opp) {
    return std::string{static_cast<char>('0' + own), ':', static_cast<char>('0' + opp)};
}

}  // namespace

// The entries of a game are found as the standings find them, so the pairs a caption makes are
// exactly those of "entry + separator + entry" for entries on the roster, each found once.
Crosstable BuildCrosstable(const League& league) {
    Crosstable table;
    const std::size_t n = std::min(league.roster.size(), kMaxPlayers);
    table.size = n;
    table.cells.assign(n * n, CrossCell{});
    const GameSides sides(league.roster, n);
    std::vector<std::uint32_t> lefts, rights;
    for (std::size_t g = 0; g < league.games.size(); ++g) {
        const Game& game = league.games[g];
        sides.Find(game.caption, lefts, rights);
        if (lefts.empty() || rights.empty())
            continue;
        const std::optional<Maps> maps = PlayedMaps(game.score);
        for (std::uint32_t i : lefts)
            for (std::uint32_t j : rights) {
                CrossCell& left = table.cells[i * n + j];
                CrossCell& right = table.cells[j * n + i];
                // The first game in the list pairing the two is theirs; a later one (a hand-edited
                // file) is not shown.
                if (left.game != -1 || right.game != -1)
                    continue;
                left.game = right.game = static_cast<int>(g);
                if (maps) {
                    left.result = ResultOf(maps->a, maps->b);
                    left.score = ScoreText(maps->a, maps->b);
                    right.result = ResultOf(maps->b, maps->a);
                    right.score = ScoreText(maps->b, maps->a);
                } else {
                    left.result = right.result = CrossCell::Result::Unplayed;
                }
            }
    }
    return table;
}

}  // namespace velmora
