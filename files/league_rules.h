// The league file's [velmora] block: the league's own rules after the last game, where readers
// of the plain format stop. Written only when the rules differ from the default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "league/rules.h"

namespace velmora {

inline constexpr std::string_view kRulesBlockHeader = "[velmora]";

// What was wrong with a block that could not be read whole.
struct RulesDamage {
    enum class Kind : std::uint8_t {
        None,
        NotKeyValue,  // a line that is not key=value
        BadTieBreak,  // tiebreak= names no criterion, an unknown one, or one twice
        RepeatedKey,  // tiebreak= given twice
    };
    Kind kind = Kind::None;
    int line = 0;      // the line's number in the whole file, from 1
    std::string text;  // the line as read
    bool operator==(const RulesDamage&) const = default;
};

// The block's lines, from its header on; `firstLine` is the header's line number in the file.
// A damaged block gives the default tie-break with the well-formed unknown keys kept, and says
// what the first damage was.
LeagueRules ReadRulesBlock(std::string_view lines, int firstLine, RulesDamage& damage);

// The block's lines with their line ends, empty for rules that need none.
std::string WriteRulesBlock(const LeagueRules& rules);

}  // namespace velmora
