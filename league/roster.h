// Editing the roster: a new league, adding a player (paired at once with every earlier one) and
// deleting a player with its games.
#pragma once

#include <string_view>

#include "league/league.h"

namespace velmora {

// What a new league hands to the period field: two dates with four spaces on each side of
// "по" (Windows-1251 bytes); the field fits it to its layout, which gives kDefaultPeriod.
inline constexpr std::string_view kNewLeaguePeriodText = "12.12.12    \xEF\xEE    12.12.12";
inline constexpr std::string_view kDefaultPeriod = "12.12.12  \xEF\xEE  12.12.12";

// Empties the roster, the games and the clan name; the period gets kDefaultPeriod.
void NewLeague(League& league);

enum class AddResult { Added, Duplicate, RosterFull };

// Appends name + "(" + raceLetter + ")" and one unplayed game against each earlier entry, the
// earlier entry on the left. Refused, with nothing changed, when a roster entry already has the
// name (compared exactly, whatever the race) or the roster holds kMaxPlayers entries.
AddResult AddPlayer(League& league, std::string_view name, char raceLetter);

// Removes the first roster entry equal to `entry` and every game of that entry (IsPlayersGame);
// the other games keep their order.
void DeletePlayer(League& league, std::string_view entry);

}  // namespace velmora
