#include "league/analysis.h"

namespace velmora {

std::optional<std::pair<std::string_view, std::string_view>> SplitCaption(std::string_view caption) {
    const std::size_t v = caption.find(kVsSeparator);
    if (v == std::string_view::npos)
        return std::nullopt;
    return std::pair{caption.substr(0, v), caption.substr(v + kVsSeparator.size())};
}

std::optional<Maps> ScoreMaps(std::string_view score) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (score.size() < 3 || !digit(score[0]) || !digit(score[2]))
        return std::nullopt;
    return Maps{score[0] - '0', score[2] - '0'};
}

std::optional<Maps> PlayedMaps(std::string_view score) {
    if (score == kUnplayedScore)
        return std::nullopt;
    return ScoreMaps(score);
}

}  // namespace velmora
