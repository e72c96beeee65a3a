// The league's own rules: the order of the tie-break criteria that rank players level on points,
// and the settings of the league file's [velmora] block this program does not know, kept as read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

// What ranks players level on points, each worked out among the players still level.
enum class TieBreak : std::uint8_t {
    HeadToHead,       // points in the games among them alone
    HeadToHeadMaps,   // map difference in those games
    Maps,             // map difference over all games
    MapsWon,          // maps won over all games
    Wins,             // series won
    SonnebornBerger,  // each opponent's points, times 1 for a won series and 1/2 for a drawn one
};

inline constexpr TieBreak kAllTieBreaks[] = {TieBreak::HeadToHead, TieBreak::HeadToHeadMaps,
                                             TieBreak::Maps,       TieBreak::MapsWon,
                                             TieBreak::Wins,       TieBreak::SonnebornBerger};

struct LeagueRules {
    // Applied in this order; never empty. The default is the standings' own rule: map difference,
    // then the order the exchange sort leaves.
    std::vector<TieBreak> tiebreak = {TieBreak::Maps};
    // The block's other key=value lines, in the file's order, written back as they were.
    std::vector<std::pair<std::string, std::string>> unknown;

    bool DefaultTieBreak() const { return tiebreak.size() == 1 && tiebreak[0] == TieBreak::Maps; }
    // Nothing to store: the league file is written as it always was.
    bool IsDefault() const { return DefaultTieBreak() && unknown.empty(); }
    bool operator==(const LeagueRules&) const = default;
};

// The criterion's key in the league file and the JSON: h2h, h2h-maps, maps, won, wins, sb.
std::string_view TieBreakKey(TieBreak criterion);
std::optional<TieBreak> TieBreakByKey(std::string_view key);
// "h2h,maps"; and back, nullopt for an empty list, an unknown key or a key given twice.
std::string TieBreakKeys(const std::vector<TieBreak>& rule);
std::optional<std::vector<TieBreak>> ParseTieBreakKeys(std::string_view keys);

}  // namespace velmora
