// The league document and the texts it is made of: player entries, game entries, race letters.
// All text is Windows-1251 bytes; positions and lengths count bytes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "league/rules.h"

namespace velmora {

// Separates the two player entries of a game caption: two spaces, VS, two spaces.
inline constexpr std::string_view kVsSeparator = "  VS  ";
// The score of a game not yet played.
inline constexpr std::string_view kUnplayedScore = "0:0";
// The standings have room for this many players; a full round robin of them has kMaxGames games.
inline constexpr std::size_t kMaxPlayers = 101;
inline constexpr std::size_t kMaxGames = kMaxPlayers * (kMaxPlayers - 1) / 2;

// Race names in the race table's order; the race letter is a name's first character and the
// image index is its position.
inline constexpr std::array<std::string_view, 4> kRaceNames = {"Zerg", "Terran", "Protoss", "Random"};
// The race name at an image index; empty for -1 (no race) or any other index.
constexpr std::string_view RaceNameOf(int index) {
    return index >= 0 && index < 4 ? kRaceNames[static_cast<std::size_t>(index)] : std::string_view();
}

struct Game {
    std::string caption;  // entry A + kVsSeparator + entry B
    std::string score;    // "2:1": entry A's maps, a colon, entry B's maps
    bool operator==(const Game&) const = default;
};

struct League {
    std::string clan;
    std::string period;
    std::vector<std::string> roster;  // player entries, name + "(" + race letter + ")"
    std::vector<Game> games;
    LeagueRules rules;  // the file's [velmora] block; default when it has none
    bool operator==(const League&) const = default;
};

// An entry less its last three characters (the race suffix); empty when the entry is shorter.
std::string_view EntryName(std::string_view entry);
// The character before an entry's last one, the race letter of a well-formed entry; '\0' when the
// entry is shorter than two characters.
char EntryRaceLetter(std::string_view entry);
// Z, T, P, R give 0 to 3; any other character, lower case included, gives -1 (no image).
int RaceImageIndex(char letter);
// The inverse for 0 to 3; any other index gives ')'.
char RaceLetter(int index);

// The map count a score text holds at a 0-based position: 0 for entry A's, 2 for entry B's.
// Throws ConvertError with the character when it is no decimal digit, and with the empty text
// when the score is too short to have one.
int ScoreDigit(std::string_view score, std::size_t index);

// Whether a game belongs to a player: its caption begins with the entry followed by the
// separator (the player is entry A) or ends with the separator followed by the entry (entry B).
// Every place that looks for a player's games uses this one test.
bool IsPlayersGame(std::string_view caption, std::string_view entry);
// The same test for one side only.
bool IsLeftPlayer(std::string_view caption, std::string_view entry);
bool IsRightPlayer(std::string_view caption, std::string_view entry);

}  // namespace velmora
