// Correcting the roster after the fact: a player renamed or given another race (the entry and
// every caption naming it rewritten), names told apart from near-duplicates, a roster typed or
// pasted a player a line, and which games a caption still ties to two players of the roster.
// All text is Windows-1251 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "league/league.h"
#include "league/standings.h"

namespace velmora {

// --- Entries and captions -----------------------------------------------------------------------

// The part of an entry after its name, as EntryName leaves it: the last three characters, or the
// whole entry when it is shorter.
std::string_view EntrySuffix(std::string_view entry);
// `entry` under another name, its suffix kept as it is.
std::string RenamedEntry(std::string_view entry, std::string_view name);
// `entry` with another race letter; none when the entry has no "(x)" suffix to hold one.
std::optional<std::string> EntryWithRace(std::string_view entry, char raceLetter);

// `caption` with every side that names `from` (IsLeftPlayer, IsRightPlayer) naming `to` instead;
// none when no side names `from`. When both sides would overlap (only a name holding the
// separator can do that) the left one is the player, as in the standings.
std::optional<std::string> RewrittenCaption(std::string_view caption, std::string_view from,
                                            std::string_view to);

// The positions of the games of `entry` (IsPlayersGame), ascending.
std::vector<std::size_t> GamesOf(const League& league, std::string_view entry);
// How many games of `entry` have a score other than the unplayed one.
std::size_t PlayedGamesOf(const League& league, std::string_view entry);

// --- Names --------------------------------------------------------------------------------------

// A name as it is compared for likeness: without leading and trailing spaces and tabs, letters
// in lower case (Latin and Cyrillic of Windows-1251).
std::string NameLikeness(std::string_view name);
// Whether a roster entry other than the one at `except` has exactly this name.
bool NameTaken(const std::vector<std::string>& roster, std::string_view name,
               std::size_t except = static_cast<std::size_t>(-1));
// The first entry other than the one at `except` whose name is not `name` but alike to it (the
// same NameLikeness); none when there is no such entry.
std::optional<std::size_t> AlikeName(const std::vector<std::string>& roster, std::string_view name,
                                     std::size_t except = static_cast<std::size_t>(-1));

// --- A roster a line at a time ------------------------------------------------------------------

// The race a text names: a race's name or letter, in either case, around spaces; '\0' for none.
char RaceNamed(std::string_view text);

// One line of a roster list: "name", "name,race", "name;race" or "name<Tab>race" (the last tab,
// else the last semicolon, else the last comma outside double quotes splits it; a quoted field
// loses its quotes). Spaces around name and race are dropped; no race takes `defaultRace`.
struct RosterLine {
    enum class Problem { None, Blank, EmptyName, UnknownRace };
    Problem problem = Problem::None;
    std::string name;
    char race = '\0';
    std::string raceText;  // the race as written, for UnknownRace
};
RosterLine ParseRosterLine(std::string_view line, char defaultRace);

// What adding a list does with each of its lines, in order: a line either adds a player or says
// why not; a name alike to one already there (NameLikeness) is added with `alike` telling whom.
class RosterListPlan {
public:
    enum class Verdict { Add, Blank, EmptyName, UnknownRace, InRoster, InList, RosterFull };
    struct Line {
        Verdict verdict = Verdict::Blank;
        std::string name;
        char race = '\0';
        std::string raceText;    // UnknownRace: the race as written
        std::string alike;       // Add: the name of a player alike to it, empty when none
        std::size_t sameAs = 0;  // InList: the index of the earlier line with this name
    };

    explicit RosterListPlan(const std::vector<std::string>& roster);
    // The next line of the list (index = how many lines were taken before).
    const Line& Take(std::string_view text, char defaultRace);
    // A line refused before it was read (the caller's reason), so that indexes stay the list's.
    void Skip();
    std::size_t added() const { return added_; }

private:
    std::size_t rosterSize_;
    std::size_t added_ = 0;
    std::size_t taken_ = 0;
    std::unordered_map<std::string, std::size_t> exact_;  // name -> index of its line, roster = npos
    std::unordered_map<std::string, std::string> alike_;  // NameLikeness -> the first such name
    Line last_;
};

// --- Games the table leaves out -----------------------------------------------------------------

// How many players of the roster a game's caption names, found as the standings find them
// (GameSides): Two, one on each side of a separator, makes a game of the table; One credits
// that player alone; None credits nobody.
enum class CaptionPlayers : std::uint8_t { Two, One, None };

class CaptionReader {
public:
    explicit CaptionReader(const std::vector<std::string>& roster);
    // For One, `player` (when given) receives the roster position of the player named.
    CaptionPlayers Read(std::string_view caption, std::uint32_t* player = nullptr) const;

private:
    GameSides sides_;
    mutable std::vector<std::uint32_t> lefts_, rights_;
};

}  // namespace velmora
