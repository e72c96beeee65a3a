/*
 * Converts tie-break criteria to their text keys and back through one table, whose order must
 * match the TieBreak enumerators because positions are cast to values and back.
 */
#include "league/rules.h"

#include <algorithm>
#include <array>

namespace velmora {

namespace {

constexpr std::array<std::string_view, 6> kKeys = {"h2h", "h2h-maps", "maps", "won", "wins", "sb"};

}  // namespace

std::string_view TieBreakKey(TieBreak criterion) {
    const auto i = static_cast<std::size_t>(criterion);
    return i < kKeys.size() ? kKeys[i] : std::string_view();
}

std::optional<TieBreak> TieBreakByKey(std::string_view key) {
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i] == key)
            return static_cast<TieBreak>(i);
    return std::nullopt;
}

std::string TieBreakKeys(const std::vector<TieBreak>& rule) {
    std::string keys;
    for (TieBreak criterion : rule) {
        if (!keys.empty())
            keys += ',';
        keys += TieBreakKey(criterion);
    }
    return keys;
}

// Keys are matched exactly, so a space after a comma makes the list invalid. Each pass takes the
// text up to the next comma; after a trailing comma, as in "maps,", the empty remainder matches no
// key and the whole list is refused.
std::optional<std::vector<TieBreak>> ParseTieBreakKeys(std::string_view keys) {
    std::vector<TieBreak> rule;
    while (true) {
        const std::size_t comma = keys.find(',');
        const std::optional<TieBreak> criterion = TieBreakByKey(keys.substr(0, comma));
        if (!criterion || std::find(rule.begin(), rule.end(), *criterion) != rule.end())
            return std::nullopt;
        rule.push_back(*criterion);
        if (comma == std::string_view::npos)
            return rule;
        keys.remove_prefix(comma + 1);
    }
}

}  // namespace velmora
