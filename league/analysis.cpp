/*
 * Splits captions and reads played scores; the unplayed score is turned away before parsing,
 * because its digits would otherwise count as a drawn series of 0 maps each.
 */
#include "league/analysis.h"

namespace velmora {

std::optional<std::pair<std::string_view, std::string_view>> SplitCaption(std::string_view caption) {
    const std::size_t v = caption.find(kVsSeparator);
    if (v == std::string_view::npos)
        return std::nullopt;
    return std::pair{caption.substr(0, v), caption.substr(v + kVsSeparator.size())};
}

std::optional<Maps> PlayedMaps(std::string_view score) {
    if (score == kUnplayedScore)
        return std::nullopt;
    return ScoreMaps(score);
}

}  // namespace velmora
