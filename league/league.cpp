/*
 * Takes player entries, game captions and score texts apart by byte position; the string views it
 * returns point into the caller's text and must not outlive it.
 */
#include "league/league.h"

#include "league/errors.h"

namespace velmora {

std::string_view EntryName(std::string_view entry) {
    // "Ann(Z)" gives "Ann". Without the size test, size() - 3 would wrap around for a shorter
    // entry and substr would return it whole.
    return entry.size() < 3 ? std::string_view() : entry.substr(0, entry.size() - 3);
}

char EntryRaceLetter(std::string_view entry) {
    return entry.size() < 2 ? '\0' : entry[entry.size() - 2];
}

int RaceImageIndex(char letter) {
    switch (letter) {
    case 'Z': return 0;
    case 'T': return 1;
    case 'P': return 2;
    case 'R': return 3;
    default: return -1;
    }
}

char RaceLetter(int index) {
    static constexpr char letters[] = {'Z', 'T', 'P', 'R'};
    return index >= 0 && index < 4 ? letters[index] : ')';
}

int ScoreDigit(std::string_view score, std::size_t index) {
    if (index >= score.size())
        throw ConvertError("");
    // One byte is read, so a map count has one digit: in "10:2" index 2 is the colon, which
    // throws.
    const char c = score[index];
    if (c < '0' || c > '9')
        throw ConvertError(std::string_view(&c, 1));
    return c - '0';
}

bool IsLeftPlayer(std::string_view caption, std::string_view entry) {
    // The separator must follow at once, so "Ann" does not claim a game of "Ann(Z)".
    return caption.size() >= entry.size() + kVsSeparator.size() && caption.starts_with(entry) &&
           caption.substr(entry.size()).starts_with(kVsSeparator);
}

bool IsRightPlayer(std::string_view caption, std::string_view entry) {
    return caption.size() >= entry.size() + kVsSeparator.size() && caption.ends_with(entry) &&
           caption.substr(0, caption.size() - entry.size()).ends_with(kVsSeparator);
}

bool IsPlayersGame(std::string_view caption, std::string_view entry) {
    return IsLeftPlayer(caption, entry) || IsRightPlayer(caption, entry);
}

}  // namespace velmora
