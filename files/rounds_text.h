// The rounds as plain text for a chat, UTF-8 with LF: one round for "Копировать тур", every round
// for `--export rounds`; and the rounds and the rule as the JSON shows them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "files/export_language.h"
#include "league/figures.h"
#include "league/league.h"
#include "league/rounds.h"

namespace velmora {

// The figures the rounds text reads: none (the rounds come from the roster and the period).
inline constexpr unsigned kRoundsTextFigures = 0;

// "Тур 3, до 15.09.2005", then each game "caption  score", an unplayed one with a dash.
std::string WriteRoundText(const League& league, const RoundPlan& plan, std::size_t round);
// The clan and period, the tie-break rule, then every round and the games outside the rounds.
std::string WriteRoundsText(const League& league, const LeagueFigures& figures);

// "При равенстве очков: личные встречи, разница карт.", UTF-8; in English "Level on points:
// head-to-head, map difference."
std::string TieBreakSentenceUtf8(const std::vector<TieBreak>& rule, Language language = Language::Russian);
// Why the rounds have no deadlines, UTF-8; empty when they have them.
std::string NoDeadlinesUtf8(PeriodDateReading dates);
// dd.mm.yyyy.
std::string DateText(const Date& date);

// The JSON's `,"rules":[...],"rounds":[...]`, appended after its other members.
void AppendRulesAndRoundsJson(std::string& out, const League& league);

}  // namespace velmora
