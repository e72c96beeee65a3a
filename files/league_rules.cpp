/*
 * Reads and writes the rules block that may follow the last game in a league file. ReadRulesBlock
 * goes through it line by line, takes the tie-break from its key and keeps other keys as they are,
 * so that WriteRulesBlock can put them back. Damage is reported through the out parameter, not
 * thrown.
 */
#include "files/league_rules.h"

#include <optional>
#include <vector>

#include "files/text_lines.h"

namespace velmora {

namespace {

constexpr std::string_view kTieBreakKey = "tiebreak";

}  // namespace

LeagueRules ReadRulesBlock(std::string_view lines, int firstLine, RulesDamage& damage) {
    damage = {};
    LeagueRules rules;
    bool tiebreakSeen = false;
    bool tiebreakBad = false;
    // Later damage is dropped, so the report keeps the first line that went wrong.
    auto damaged = [&](RulesDamage::Kind kind, int line, std::string_view text) {
        if (damage.kind == RulesDamage::Kind::None)
            damage = {kind, line, std::string(text)};
    };
    int number = firstLine;
    bool header = true;
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        std::string_view line = lines.substr(0, end);
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
        std::string text;
        for (char c : line)
            if (c != '\r')
                text.push_back(c);
        if (header) {
            header = false;
            ++number;
            continue;
        }
        if (!text.empty()) {
            const std::size_t eq = text.find('=');
            // A line starting with "=" has an empty key and counts as damage too.
            if (eq == std::string::npos || eq == 0) {
                damaged(RulesDamage::Kind::NotKeyValue, number, text);
            } else {
                // Split at the first "=", so "a=b=c" gives key "a" and value "b=c".
                const std::string key = text.substr(0, eq), value = text.substr(eq + 1);
                if (key != kTieBreakKey) {
                    rules.unknown.emplace_back(key, value);
                } else if (tiebreakSeen) {
                    tiebreakBad = true;
                    damaged(RulesDamage::Kind::RepeatedKey, number, text);
                } else {
                    // Set before parsing, so a second tiebreak line counts as repeated even after
                    // an unreadable one.
                    tiebreakSeen = true;
                    if (const std::optional<std::vector<TieBreak>> rule = ParseTieBreakKeys(value)) {
                        rules.tiebreak = *rule;
                    } else {
                        tiebreakBad = true;
                        damaged(RulesDamage::Kind::BadTieBreak, number, text);
                    }
                }
            }
        }
        ++number;
    }
    // Damage anywhere leaves the default rule: a half-read block is not the rule its keeper chose.
    if (damage.kind != RulesDamage::Kind::None || tiebreakBad)
        rules.tiebreak = LeagueRules{}.tiebreak;
    return rules;
}

std::string WriteRulesBlock(const LeagueRules& rules) {
    std::string out;
    if (rules.IsDefault())
        return out;
    AppendLine(out, kRulesBlockHeader);
    if (!rules.DefaultTieBreak())
        AppendLine(out, std::string(kTieBreakKey).append("=").append(TieBreakKeys(rules.tiebreak)));
    // Unknown keys go out in the order they were read, duplicates included.
    for (const auto& [key, value] : rules.unknown) {
        out += key;
        out += '=';
        AppendLine(out, value);
    }
    return out;
}

}  // namespace velmora
