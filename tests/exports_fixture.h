// The leagues the export tests share: the small Wolves league and one whose every text is
// hostile to a page, a spreadsheet or a parser. Texts are Windows-1251 bytes.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "league/league.h"
#include "league/roster.h"

namespace velmora::test {

// Ann(Z) beat Bob(T) 2:1, Ann and Cid(P) have not played, Bob beat Cid 3:0.
inline League WolvesLeague() {
    League league;
    league.clan = "Wolves";
    league.period = "01.09.05  \xEF\xEE  30.09.05";
    league.roster = {"Ann(Z)", "Bob(T)", "Cid(P)"};
    league.games = {
        {"Ann(Z)  VS  Bob(T)", "2:1"}, {"Ann(Z)  VS  Cid(P)", "0:0"}, {"Bob(T)  VS  Cid(P)", "3:0"}};
    return league;
}

// Every letter of the code page: Russian, then the other Cyrillic letters it holds.
inline const std::vector<std::string>& CyrillicNames() {
    static const std::vector<std::string> names = {
        "\xC0\xC1\xC2\xC3\xC4\xC5\xA8\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE",      // А to О with Ё
        "\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF",  // П to Я
        "\xE0\xE1\xE2\xE3\xE4\xE5\xB8\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE",      // а to о with ё
        "\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF",  // п to я
        "\x80\x81\x8A\x8C\x8D\x8E\x8F\x90\x83\x9A\x9C\x9D\x9E\x9F\xA1\xA2",  // Ђ Ѓ Љ Њ Ќ Ћ Џ ђ ѓ љ њ ќ ћ џ Ў
                                                                             // ў
        "\xA3\xA5\xAA\xAF\xB2\xB3\xB4\xBA\xBC\xBD\xBE\xBF",  // Ј Ґ Є Ї І і ґ є ј Ѕ ѕ ї
    };
    return names;
}

// The names that must come out as typed: markup, quotes, formula starters, a comma.
inline const std::vector<std::string>& HostileNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {"<b>x</b>", "a&b\"c'd", "=SUM(A1)", "+1",
                                        "-2",       "@cmd",     "x,y",      "\"q\""};
        for (const std::string& name : CyrillicNames())
            all.push_back(name);
        return all;
    }();
    return names;
}

// The hostile names with the four races in turn, every game played (scores cycling 2:1, 1:2,
// 1:1, 3:0, 0:0), a clan and period holding markup and Cyrillic.
inline League HostileLeague() {
    League league;
    NewLeague(league);
    league.clan = "<Clan & \"Co\">";
    league.period = "\xC7\xE8\xEC\xE0 '05 </title>";
    const char races[] = {'Z', 'T', 'P', 'R'};
    std::size_t i = 0;
    for (const std::string& name : HostileNames())
        if (AddPlayer(league, name, races[i++ % 4]) != AddResult::Added)
            throw std::runtime_error("hostile league: could not add " + name);
    const char* scores[] = {"2:1", "1:2", "1:1", "3:0", "0:0"};
    for (std::size_t g = 0; g < league.games.size(); ++g)
        league.games[g].score = scores[g % 5];
    return league;
}

}  // namespace velmora::test
