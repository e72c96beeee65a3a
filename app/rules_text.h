// The words for the league's rules: each tie-break criterion's name, the sentence that names a
// rule on the pages, and what opening a file with a damaged [velmora] block says.
#pragma once

#include <QString>
#include <vector>

#include "files/league_rules.h"
#include "league/rules.h"

namespace velmora {

// "Личные встречи", as the rules dialog lists it.
QString TieBreakName(TieBreak criterion);
// "При равенстве очков: личные встречи, разница карт."
QString TieBreakSentence(const std::vector<TieBreak>& rule);
// What opening a file with this damage says, in one line; empty for no damage.
QString RulesDamageMessage(const RulesDamage& damage);

}  // namespace velmora
