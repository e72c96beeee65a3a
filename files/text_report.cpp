#include "files/text_report.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include "files/text_lines.h"

namespace velmora {

namespace {

template <class Number>
void AppendNumber(std::string& out, Number value) {
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr);
}

}  // namespace

std::string WriteTextReport(const League& league, const StatsArray& stats) {
    std::string out;
    std::size_t size =
        64 + league.clan.size() + league.period.size() + 64 * std::min(league.roster.size(), stats.size());
    for (const Game& game : league.games)
        size += game.caption.size() + game.score.size() + 8;
    out.reserve(size);
    // No blank before the program's name and no parenthesis after the period: the heading has
    // always read so.
    out += league.clan;
    out += "Velmora (c ";
    AppendLine(out, league.period);
    AppendLine(out, "");
    AppendLine(out, "");

    // The standings hold no more than kMaxPlayers records.
    const std::size_t players = std::min(league.roster.size(), stats.size());
    for (std::size_t i = 0; i < players; ++i) {
        const TPlayerStats& record = stats[i];
        // Points are left out; wins, losses, draws is the order of the record, not of the table.
        AppendNumber(out, i + 1);
        out += ' ';
        out += record.Name;
        for (const std::int32_t count : {record.Games, record.Wins, record.Losses, record.Draws}) {
            out += ' ';
            AppendNumber(out, count);
        }
        out += ' ';
        AppendLine(out, record.Diff);
    }
    AppendLine(out, "");
    AppendLine(out, "");
    AppendLine(out, "");

    for (const Game& game : league.games) {
        if (game.score == kUnplayedScore)
            continue;
        out += game.caption;
        out += "   (";
        out += game.score;
        AppendLine(out, ")");
    }
    return out;
}

}  // namespace velmora
