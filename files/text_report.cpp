#include "files/text_report.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendLine(std::string& out, std::string_view line) {
    out += line;
    out += kLineEnd;
}

}  // namespace

std::string WriteTextReport(const League& league, const StatsArray& stats) {
    std::string out;
    // No blank before the program's name and no parenthesis after the period: the heading has
    // always read so.
    AppendLine(out, league.clan + "Velmora (c " + league.period);
    AppendLine(out, "");
    AppendLine(out, "");

    // The standings hold no more than kMaxPlayers records.
    const std::size_t players = std::min(league.roster.size(), stats.size());
    for (std::size_t i = 0; i < players; ++i) {
        const TPlayerStats& record = stats[i];
        // Points are left out; wins, losses, draws is the order of the record, not of the table.
        AppendLine(out, std::to_string(i + 1) + " " + record.Name + " " + std::to_string(record.Games) + " " +
                            std::to_string(record.Wins) + " " + std::to_string(record.Losses) + " " +
                            std::to_string(record.Draws) + " " + record.Diff);
    }
    AppendLine(out, "");
    AppendLine(out, "");
    AppendLine(out, "");

    for (const Game& game : league.games) {
        if (game.score != kUnplayedScore)
            AppendLine(out, game.caption + "   (" + game.score + ")");
    }
    return out;
}

}  // namespace velmora
