/*
 * Writes a league's rounds, tie-break rule and missing-deadline notices as UTF-8 text, and the
 * rule and rounds as a JSON fragment. WriteRoundsText and AppendRulesAndRoundsJson each compute a
 * plan with PlanRounds, while WriteRoundText takes the caller's plan, which must come from the
 * same league because its rounds hold indexes into league.games. Captions, scores, clan and period
 * are converted from Windows-1251 on the way out; the phrases written here are appended
 * unconverted.
 */
#include "files/rounds_text.h"

#include <cstdio>
#include <iterator>

#include "files/utf8.h"

namespace velmora {

namespace {

// By TieBreak, in each language.
constexpr const char* kPhrases[] = {"личные встречи", "разница карт в личных встречах",
                                    "разница карт",   "выиграно карт",
                                    "победы",         "коэффициент Бергера"};
// Must keep the order and length of kPhrases: one index serves both arrays, and the bounds check
// looks at kPhrases alone.
constexpr const char* kEnglishPhrases[] = {
    "head-to-head", "head-to-head map difference", "map difference", "maps won", "wins", "Sonneborn–Berger"};

void AppendGame(std::string& out, const Game& game) {
    AppendCp1251AsUtf8(out, game.caption);
    out += "  ";
    // Compared as the league's raw bytes, before any conversion; the dash skips the conversion
    // since it is not Windows-1251 text.
    if (game.score == kUnplayedScore)
        out += "—";
    else
        AppendCp1251AsUtf8(out, game.score);
    out += '\n';
}

}  // namespace

std::string DateText(const Date& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
}

std::string TieBreakSentenceUtf8(const std::vector<TieBreak>& rule, Language language) {
    const bool english = language == Language::English;
    std::string out = english ? "Level on points: " : "При равенстве очков: ";
    for (std::size_t i = 0; i < rule.size(); ++i) {
        if (i > 0)
            out += ", ";
        const auto criterion = static_cast<std::size_t>(rule[i]);
        if (criterion < std::size(kPhrases))
            out += english ? kEnglishPhrases[criterion] : kPhrases[criterion];
    }
    return out + ".";
}

std::string NoDeadlinesUtf8(PeriodDateReading dates) {
    // With no default case, compilers can warn when a new enumerator is left out; the return after
    // the switch covers values outside the enumeration.
    switch (dates) {
    case PeriodDateReading::Read: return {};
    case PeriodDateReading::NoDates: return "Сроков нет: в периоде лиги нет двух дат дд.мм.гг.";
    case PeriodDateReading::NotRealDate: return "Сроков нет: в периоде лиги дата, которой нет в календаре.";
    case PeriodDateReading::EndBeforeStart: return "Сроков нет: конец периода раньше его начала.";
    }
    return {};
}

// `round` counts from zero but is printed from one, so 2 gives "Тур 3". A round past the end of
// the plan gives an empty string.
std::string WriteRoundText(const League& league, const RoundPlan& plan, std::size_t round) {
    std::string out;
    if (round >= plan.rounds.size())
        return out;
    const LeagueRound& r = plan.rounds[round];
    out += "Тур " + std::to_string(round + 1);
    if (r.deadline)
        out += ", до " + DateText(*r.deadline);
    out += '\n';
    for (std::uint32_t g : r.games)
        AppendGame(out, league.games[g]);
    return out;
}

std::string WriteRoundsText(const League& league, const LeagueFigures& /*figures*/) {
    const RoundPlan plan = PlanRounds(league);
    std::string out;
    AppendCp1251AsUtf8(out, league.clan);
    out += ", ";
    AppendCp1251AsUtf8(out, league.period);
    out += '\n';
    out += TieBreakSentenceUtf8(league.rules.tiebreak) + '\n';
    // An empty plan is reported first, so a notice about the period's dates appears only when
    // there are rounds to lack deadlines.
    if (plan.rounds.empty())
        out += "Туров нет: в лиге меньше двух игроков.\n";
    else if (plan.dates != PeriodDateReading::Read)
        out += NoDeadlinesUtf8(plan.dates) + '\n';
    // Each round's text ends with a line feed, so the one put before it makes an empty line
    // between blocks.
    for (std::size_t k = 0; k < plan.rounds.size(); ++k)
        out += '\n' + WriteRoundText(league, plan, k);
    if (!plan.outside.empty()) {
        out += "\nВне туров\n";
        for (std::uint32_t g : plan.outside)
            AppendGame(out, league.games[g]);
    }
    return out;
}

// Starts with a comma and closes only its own arrays: `out` must already hold a member of an open
// object, which the caller closes.
void AppendRulesAndRoundsJson(std::string& out, const League& league) {
    out += ",\"rules\":[";
    for (std::size_t i = 0; i < league.rules.tiebreak.size(); ++i) {
        if (i > 0)
            out += ',';
        out += '"';
        out += TieBreakKey(league.rules.tiebreak[i]);
        out += '"';
    }
    out += "],\"rounds\":[";
    const RoundPlan plan = PlanRounds(league);
    for (std::size_t k = 0; k < plan.rounds.size(); ++k) {
        const LeagueRound& r = plan.rounds[k];
        out += k == 0 ? "\n{\"number\":" : ",\n{\"number\":";
        out += std::to_string(k + 1);
        out += ",\"deadline\":";
        if (r.deadline) {
            char iso[16];
            std::snprintf(iso, sizeof iso, "\"%04d-%02d-%02d\"", r.deadline->year, r.deadline->month,
                          r.deadline->day);
            out += iso;
        } else {
            out += "null";
        }
        out += ",\"games\":[";
        for (std::size_t i = 0; i < r.games.size(); ++i) {
            if (i > 0)
                out += ',';
            // Games are given as indexes into league.games, from zero, unlike the round numbers.
            out += std::to_string(r.games[i]);
        }
        out += "]}";
    }
    out += ']';
}

}  // namespace velmora
