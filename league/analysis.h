// What the crosstable, the race matchups and the forecast share: how a game's caption splits into
// its two entries and when its score counts as a played series.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "league/league.h"

namespace velmora {

// The two entries of a caption, split at its first separator; nullopt without one.
std::optional<std::pair<std::string_view, std::string_view>> SplitCaption(std::string_view caption);

// The maps of a score text: the digits at positions 1 and 3 (a for the left entry, b for the
// right); nullopt when the score is damaged (too short, or no digit at either place).
struct Maps {
    int a = 0;
    int b = 0;
    bool operator==(const Maps&) const = default;
};
// Inline: the exports call it for every game of a file.
inline std::optional<Maps> ScoreMaps(std::string_view score) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (score.size() < 3 || !digit(score[0]) || !digit(score[2]))
        return std::nullopt;
    return Maps{score[0] - '0', score[2] - '0'};
}

// A played series: not "0:0" and not damaged. nullopt for an unplayed or damaged game.
std::optional<Maps> PlayedMaps(std::string_view score);

}  // namespace velmora
