#include "league/race_stats.h"

#include <array>
#include <string_view>

namespace velmora {

namespace {

// The right side's text is cut here, so a very long caption is read as the games page reads it.
constexpr std::size_t kSideLength = 255;
// With no separator the left side is empty and the right side is the caption from its sixth
// character on, which is where the split's arithmetic lands for a separator not found.
constexpr std::size_t kNoSeparatorRightStart = 5;

// The race of a letter for every byte, kNoRace for all but Z, T, P and R: a table look-up, where a
// call of RaceImageIndex for every side of every game costs more than the rest of the count.
constexpr int kNoRace = 4;
constexpr std::array<int, 256> kRaceOfByte = [] {
    std::array<int, 256> table{};
    table.fill(kNoRace);
    for (int race = 0; race < 4; ++race)
        table[static_cast<unsigned char>(kRaceNames[race][0])] = race;
    return table;
}();

int RaceOf(std::string_view side) {
    return side.size() < 2 ? kNoRace : kRaceOfByte[static_cast<unsigned char>(side[side.size() - 2])];
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Both passes make the same eight tests, race by race, the left side before the right; only the
// digit each side adds differs. A digit is read only when its test holds, so a damaged score
// fails where, and only where, it is needed.
RaceCounters Count(const std::vector<Game>& games, std::size_t leftDigit, std::size_t rightDigit) {
    std::array<std::int32_t, 5> sums{};  // the four races and a spare one for sides of none
    for (const Game& game : games) {
        const std::string_view caption = game.caption;
        const std::size_t v = caption.find(kVsSeparator);
        std::string_view left, right;
        if (v != std::string_view::npos) {
            left = caption.substr(0, v);
            right = caption.substr(v + kVsSeparator.size(), kSideLength);
        } else if (caption.size() > kNoSeparatorRightStart) {
            right = caption.substr(kNoSeparatorRightStart, kSideLength);
        }
        const int leftRace = RaceOf(left);
        const int rightRace = RaceOf(right);
        const std::string_view score = game.score;
        if (score.size() >= 3 && IsDigit(score[leftDigit]) && IsDigit(score[rightDigit])) {
            // Nothing can fail, so the order of the tests no longer matters; a side of no race
            // adds to the spare counter.
            sums[leftRace] += score[leftDigit] - '0';
            sums[rightRace] += score[rightDigit] - '0';
            continue;
        }
        for (int race = 0; race < 4; ++race) {
            if (leftRace == race)
                sums[race] += ScoreDigit(score, leftDigit);
            if (rightRace == race)
                sums[race] += ScoreDigit(score, rightDigit);
        }
    }
    return {sums[0], sums[1], sums[2], sums[3]};
}

}  // namespace

// A side loses the maps its opponent won: the left side the second digit, the right the first.
RaceCounters CountMapsLost(const std::vector<Game>& games) {
    return Count(games, 2, 0);
}

RaceCounters CountMapsWon(const std::vector<Game>& games) {
    return Count(games, 0, 2);
}

}  // namespace velmora
