/*
 * Keeps the games in step with the roster: an added entry brings one unplayed game against each
 * earlier entry, and a deleted entry takes its games with it. Players and games are linked only by
 * text, the entry standing inside the caption, so the two must change together.
 */
#include "league/roster.h"

#include <algorithm>
#include <string>

namespace velmora {

void NewLeague(League& league) {
    league.roster.clear();
    league.games.clear();
    league.clan.clear();
    league.period = kDefaultPeriod;
    league.rules = {};
}

AddResult AddPlayer(League& league, std::string_view name, char raceLetter) {
    for (const std::string& entry : league.roster)
        if (EntryName(entry) == name)
            return AddResult::Duplicate;
    if (league.roster.size() >= kMaxPlayers)
        return AddResult::RosterFull;

    std::string entry;
    entry.reserve(name.size() + 3);
    entry.append(name).push_back('(');
    entry.push_back(raceLetter);
    entry.push_back(')');

    // The entry joins the roster only after this loop, so it is never paired with itself; a fourth
    // entry brings three games.
    for (const std::string& earlier : league.roster) {
        std::string caption;
        caption.reserve(earlier.size() + kVsSeparator.size() + entry.size());
        caption.append(earlier).append(kVsSeparator).append(entry);
        league.games.push_back({std::move(caption), std::string(kUnplayedScore)});
    }
    league.roster.push_back(std::move(entry));
    return AddResult::Added;
}

void DeletePlayer(League& league, std::string_view entryText) {
    // The entry may be the roster's own text, which the erase below moves.
    const std::string entry(entryText);
    auto found = std::find(league.roster.begin(), league.roster.end(), entry);
    if (found != league.roster.end())
        league.roster.erase(found);
    // Runs even when the roster had no such entry.
    std::erase_if(league.games, [&entry](const Game& game) { return IsPlayersGame(game.caption, entry); });
}

}  // namespace velmora
