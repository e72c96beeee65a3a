/*
 * Works out changes to a roster without making them: rewritten entries and captions, clashes of
 * names, and a verdict for each line of a list of players. The caller applies the results to the
 * league. A list goes through RosterListPlan line by line and in order, since each verdict depends
 * on the names accepted before it. Names are compared in two ways: exactly, which refuses a name,
 * and by NameLikeness, which only points out a similar one.
 */
#include "league/roster_edit.h"

#include <algorithm>
#include <limits>

namespace velmora {

namespace {

// Equal to npos, so substr(0, kNone) takes a whole line; in exact_ it marks a name that came from
// the roster, not from a list line.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Windows-1251's lower case of one byte: ASCII, the Russian alphabet and the other Cyrillic
// letters the code page holds (Ё, the Ukrainian, Belarusian and Serbian ones).
char LowerCp1251(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z')
        return static_cast<char>(b + 0x20);
    // The capitals А to Я lie 0x20 below their small letters: 0xC0 gives 0xE0 and 0xDF gives 0xFF.
    if (b >= 0xC0 && b <= 0xDF)
        return static_cast<char>(b + 0x20);
    // These pairs have no common distance (0x80 to 0x90, but 0x81 to 0x83), so each is listed.
    switch (b) {
    case 0x80: return '\x90';  // Ђ
    case 0x81: return '\x83';  // Ѓ
    case 0x8A: return '\x9A';  // Љ
    case 0x8C: return '\x9C';  // Њ
    case 0x8D: return '\x9D';  // Ќ
    case 0x8E: return '\x9E';  // Ћ
    case 0x8F: return '\x9F';  // Џ
    case 0xA1: return '\xA2';  // Ў
    case 0xA3: return '\xBC';  // Ј
    case 0xA5: return '\xB4';  // Ґ
    case 0xA8: return '\xB8';  // Ё
    case 0xAA: return '\xBA';  // Є
    case 0xAF: return '\xBF';  // Ї
    case 0xB2: return '\xB3';  // І
    case 0xBD: return '\xBE';  // Ѕ
    default: return c;
    }
}

// A field of a list line: spaces dropped, and a field in double quotes unquoted ("" is one ").
std::string Field(std::string_view text) {
    text = Trimmed(text);
    // The length test comes first because a single quote character is both the front and the back
    // of its text.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::string(text);
    std::string out;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        out.push_back(text[i]);
        // The bound keeps the closing quote from counting as the second of a pair. In the five
        // bytes "a""" the quote at 2 pairs with the one at 3, giving a" as the result.
        if (text[i] == '"' && i + 2 < text.size() && text[i + 1] == '"')
            ++i;
    }
    return std::string(Trimmed(out));
}

}  // namespace

// --- Entries and captions -----------------------------------------------------------------------

std::string_view EntrySuffix(std::string_view entry) {
    // The race in brackets, such as (Z), taken by length alone; a shorter entry is returned whole.
    return entry.size() < 3 ? entry : entry.substr(entry.size() - 3);
}

std::string RenamedEntry(std::string_view entry, std::string_view name) {
    std::string renamed(name);
    renamed.append(EntrySuffix(entry));
    return renamed;
}

std::optional<std::string> EntryWithRace(std::string_view entry, char raceLetter) {
    // The shape is checked here, unlike in EntrySuffix, because the byte before the last is about
    // to be overwritten.
    if (entry.size() < 3 || entry[entry.size() - 3] != '(' || entry.back() != ')')
        return std::nullopt;
    std::string changed(entry);
    changed[changed.size() - 2] = raceLetter;
    return changed;
}

std::optional<std::string> RewrittenCaption(std::string_view caption, std::string_view from,
                                            std::string_view to) {
    const bool left = IsLeftPlayer(caption, from);
    bool right = IsRightPlayer(caption, from);
    if (!left && !right)
        return std::nullopt;
    // Both sides only when they do not share a byte; otherwise the left side is the player's.
    if (left && right && caption.size() < 2 * from.size() + kVsSeparator.size())
        right = false;
    // The bytes to cut from each end. When both ends are cut, the check above keeps their sum
    // within the caption, so the subtractions below cannot wrap.
    const std::size_t head = left ? from.size() : 0;
    const std::size_t tail = right ? from.size() : 0;
    std::string out;
    out.reserve(caption.size() - head - tail + (left ? to.size() : 0) + (right ? to.size() : 0));
    if (left)
        out.append(to);
    out.append(caption.substr(head, caption.size() - head - tail));
    if (right)
        out.append(to);
    return out;
}

// The indexes are ascending positions in league.games and go stale once a game is erased.
std::vector<std::size_t> GamesOf(const League& league, std::string_view entry) {
    std::vector<std::size_t> games;
    for (std::size_t i = 0; i < league.games.size(); ++i)
        if (IsPlayersGame(league.games[i].caption, entry))
            games.push_back(i);
    return games;
}

std::size_t PlayedGamesOf(const League& league, std::string_view entry) {
    std::size_t played = 0;
    // Any score text other than kUnplayedScore counts as played, a damaged one included.
    for (const Game& game : league.games)
        if (game.score != kUnplayedScore && IsPlayersGame(game.caption, entry))
            ++played;
    return played;
}

// --- Names --------------------------------------------------------------------------------------

std::string NameLikeness(std::string_view name) {
    // Blanks inside the name stay, so only case and outer blanks are forgiven.
    std::string out(Trimmed(name));
    std::transform(out.begin(), out.end(), out.begin(), LowerCp1251);
    return out;
}

// The entry at except is passed over, so a player being renamed does not clash with itself; kNone
// passes over nobody.
bool NameTaken(const std::vector<std::string>& roster, std::string_view name, std::size_t except) {
    for (std::size_t i = 0; i < roster.size(); ++i)
        if (i != except && EntryName(roster[i]) == name)
            return true;
    return false;
}

std::optional<std::size_t> AlikeName(const std::vector<std::string>& roster, std::string_view name,
                                     std::size_t except) {
    const std::string likeness = NameLikeness(name);
    for (std::size_t i = 0; i < roster.size(); ++i) {
        if (i == except)
            continue;
        const std::string_view other = EntryName(roster[i]);
        // An exactly equal name is not reported here, as that is the question NameTaken answers.
        if (other != name && NameLikeness(other) == likeness)
            return i;
    }
    return std::nullopt;
}

// --- A roster a line at a time ------------------------------------------------------------------

char RaceNamed(std::string_view text) {
    const std::string wanted = NameLikeness(text);
    if (wanted.empty())
        return '\0';
    for (std::string_view race : kRaceNames) {
        const std::string name = NameLikeness(race);
        // Either the full name or its first letter will do, in any case: "zerg" and "z" both give
        // Z, while "ze" gives the zero byte that means no race.
        if (wanted == name || wanted == name.substr(0, 1))
            return race[0];
    }
    return '\0';
}

RosterLine ParseRosterLine(std::string_view line, char defaultRace) {
    RosterLine parsed;
    if (Trimmed(line).empty()) {
        parsed.problem = RosterLine::Problem::Blank;
        return parsed;
    }
    // The last separator of the strongest kind found outside quotes splits the line.
    std::size_t tab = kNone, semicolon = kNone, comma = kNone;
    // A doubled quote flips this twice and so leaves it as it was. In "Li, Ann";T the comma is
    // passed over and the semicolon splits.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == '\t')
            tab = i;  // a tab is never a name's
        else if (!quoted && c == ';')
            semicolon = i;
        else if (!quoted && c == ',')
            comma = i;
    }
    // The kind decides before the position: a,b;Z splits at the semicolon and a,b,Z at its last
    // comma, so both give the name a,b.
    const std::size_t split = tab != kNone ? tab : semicolon != kNone ? semicolon : comma;
    parsed.name = Field(line.substr(0, split));
    const std::string race = split == kNone ? std::string() : Field(line.substr(split + 1));
    // A line with no separator and one with nothing after it, such as "Ann;", both take the
    // default race.
    if (race.empty()) {
        parsed.race = defaultRace;
    } else {
        parsed.race = RaceNamed(race);
        if (parsed.race == '\0') {
            parsed.problem = RosterLine::Problem::UnknownRace;
            parsed.raceText = race;
        }
    }
    // Tested last so that a missing name outranks an unknown race.
    if (parsed.name.empty())
        parsed.problem = RosterLine::Problem::EmptyName;
    return parsed;
}

// The roster's size is read once here, so a plan holds only while the roster stays unchanged. As
// emplace keeps the first value, the earliest of several similar names is the one reported.
RosterListPlan::RosterListPlan(const std::vector<std::string>& roster) : rosterSize_(roster.size()) {
    for (const std::string& entry : roster) {
        const std::string name(EntryName(entry));
        exact_.emplace(name, kNone);
        alike_.emplace(NameLikeness(name), name);
    }
}

// Counts a line that is not given to Take, so the indexes in sameAs still match the places of the
// lines in the list.
void RosterListPlan::Skip() {
    ++taken_;
}

// The result refers to last_, which the next call overwrites; copy it to keep it.
const RosterListPlan::Line& RosterListPlan::Take(std::string_view text, char defaultRace) {
    const std::size_t index = taken_++;
    const RosterLine parsed = ParseRosterLine(text, defaultRace);
    last_ = Line{};
    last_.name = parsed.name;
    last_.race = parsed.race;
    last_.raceText = parsed.raceText;
    switch (parsed.problem) {
    case RosterLine::Problem::Blank: last_.verdict = Verdict::Blank; return last_;
    case RosterLine::Problem::EmptyName: last_.verdict = Verdict::EmptyName; return last_;
    case RosterLine::Problem::UnknownRace: last_.verdict = Verdict::UnknownRace; return last_;
    case RosterLine::Problem::None: break;
    }
    // Looked up before the room is checked, so a repeated name is reported as a repeat even when
    // the roster is full. For InRoster, sameAs is just 0 and names no line.
    if (const auto found = exact_.find(parsed.name); found != exact_.end()) {
        last_.verdict = found->second == kNone ? Verdict::InRoster : Verdict::InList;
        last_.sameAs = found->second == kNone ? 0 : found->second;
        return last_;
    }
    // Counts the lines accepted so far as well: with one place left, the first new name gets Add
    // and the next RosterFull. A name refused here is not remembered.
    if (rosterSize_ + added_ >= kMaxPlayers) {
        last_.verdict = Verdict::RosterFull;
        return last_;
    }
    last_.verdict = Verdict::Add;
    const std::string likeness = NameLikeness(parsed.name);
    // A similar name does not stop the line from being added. With Ann in the roster, the lines
    // ANN and ann both get Add, each with Ann as alike.
    if (const auto alike = alike_.find(likeness); alike != alike_.end())
        last_.alike = alike->second;
    else
        alike_.emplace(likeness, parsed.name);
    exact_.emplace(parsed.name, index);
    ++added_;
    return last_;
}

// --- Games the table leaves out -----------------------------------------------------------------

CaptionReader::CaptionReader(const std::vector<std::string>& roster)
    : sides_(roster, std::min(roster.size(), kMaxPlayers)) {}

// The player is written only when the result is One, so its value means nothing after Two or None.
// The side lists are members reused by each call, so two threads must not share a reader.
CaptionPlayers CaptionReader::Read(std::string_view caption, std::uint32_t* player) const {
    sides_.Find(caption, lefts_, rights_);
    if (!lefts_.empty() && !rights_.empty())
        return CaptionPlayers::Two;
    if (lefts_.empty() && rights_.empty())
        return CaptionPlayers::None;
    if (player != nullptr)
        *player = !lefts_.empty() ? lefts_.front() : rights_.front();
    return CaptionPlayers::One;
}

}  // namespace velmora
