// Drives the roster operations from a byte script and checks them against what their header
// promises, and the round-robin invariant: every pair of roster players has exactly one game.
//
// Checked after every operation:
// - AddPlayer returns Duplicate when a roster entry already has the name, RosterFull at kMaxPlayers
//   entries, Added otherwise; a refusal changes nothing, an addition appends name(letter) and one
//   unplayed game "earlier  VS  new" for each earlier entry, in roster order;
// - DeletePlayer removes the first equal roster entry and exactly the games whose caption begins
//   with the entry and the separator or ends with the separator and the entry (the players' games
//   test, written out again here), the others keeping their order;
// - NewLeague empties roster, games and clan name and sets kDefaultPeriod.
// The invariant is checked against a reference list of pairs kept by player identity: the games
// must be exactly "a  VS  b" for every pair (a before b in the roster), unplayed, in the order of
// creation, and as a multiset of captions the same as all pairs of the roster now. Names may hold
// any bytes, the separator included, and then the caption test can be fooled: "a(Z)  VS  b(T)"
// begins with the entry a(Z) and the separator, so deleting a(Z) also takes the games of that
// longer entry. When a deletion takes a game of a pair that does not hold the deleted player, the
// invariant no longer holds for that league (the deletion itself is still checked), and it is
// checked again from the next NewLeague on. Any other game a deletion takes or leaves is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "league/league.h"
#include "league/roster.h"

namespace {

using velmora::AddResult;
using velmora::Game;
using velmora::kMaxPlayers;
using velmora::kVsSeparator;
using velmora::League;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_roster: %s\n", what);
        std::abort();
    }
}

// Reads the script; past its end every byte reads as 0.
class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::string Bytes(std::size_t count) {
        std::string text;
        while (count-- > 0 && !AtEnd())
            text.push_back(static_cast<char>(Byte()));
        return text;
    }
    // Mostly one of the four race letters, now and then any byte.
    char Race() {
        std::uint8_t b = Byte();
        return b < 240 ? velmora::RaceLetter(b % 4) : static_cast<char>(b);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

std::string Caption(std::string_view a, std::string_view b) {
    return std::string(a).append(kVsSeparator).append(b);
}

// Caption(a, b) == caption, without building it: the checks run over thousands of games a step.
bool IsCaption(std::string_view caption, std::string_view a, std::string_view b) {
    return caption.size() == a.size() + kVsSeparator.size() + b.size() && caption.starts_with(a) &&
           caption.substr(a.size()).starts_with(kVsSeparator) && caption.ends_with(b);
}

// Whether the caption begins with the entry and the separator or ends with the separator and the
// entry: the players' games test of league.h, written out again here so that the checks do not
// rest on the function they check.
bool Claims(std::string_view caption, std::string_view entry) {
    const std::size_t need = entry.size() + kVsSeparator.size();
    if (caption.size() < need)
        return false;
    return (caption.starts_with(entry) && caption.substr(entry.size()).starts_with(kVsSeparator)) ||
           (caption.ends_with(entry) &&
            caption.substr(0, caption.size() - entry.size()).ends_with(kVsSeparator));
}

std::size_t HashOf(const Game& game) {
    std::hash<std::string_view> hash;
    return hash(game.caption) * 31 + hash(game.score);
}

// The games a league should hold, by the identity of their two players.
struct Pair {
    std::string a, b;
};

class Checker {
public:
    void New() {
        league_.clan = "clan";
        league_.roster.push_back("left over(Z)");
        velmora::NewLeague(league_);
        Check(league_.roster.empty() && league_.games.empty() && league_.clan.empty(),
              "NewLeague left roster, games or clan name");
        Check(league_.period == velmora::kDefaultPeriod, "NewLeague did not set the default period");
        pairs_.clear();
        pairsHold_ = true;
    }

    void Add(std::string_view name, char race) {
        AddResult expected = AddResult::Added;
        for (const std::string& entry : league_.roster)
            if (velmora::EntryName(entry) == name)
                expected = AddResult::Duplicate;
        if (expected == AddResult::Added && league_.roster.size() >= kMaxPlayers)
            expected = AddResult::RosterFull;

        const std::size_t rosterBefore = league_.roster.size(), gamesBefore = league_.games.size();
        AddResult result = velmora::AddPlayer(league_, name, race);
        Check(result == expected, "AddPlayer gave the wrong result");
        if (result != AddResult::Added) {
            Check(league_.roster.size() == rosterBefore && league_.games.size() == gamesBefore,
                  "a refused AddPlayer changed the league");
            return;
        }
        const std::string entry = std::string(name) + "(" + race + ")";
        Check(league_.roster.size() == rosterBefore + 1 && league_.roster.back() == entry,
              "AddPlayer did not append name(letter)");
        Check(league_.games.size() == gamesBefore + rosterBefore, "AddPlayer made the wrong number of games");
        for (std::size_t i = 0; i < rosterBefore; ++i) {
            const Game& game = league_.games[gamesBefore + i];
            Check(IsCaption(game.caption, league_.roster[i], entry) && game.score == velmora::kUnplayedScore,
                  "AddPlayer made a wrong game");
            if (pairsHold_)
                pairs_.push_back({league_.roster[i], entry});
        }
    }

    void Delete(std::string_view entry) {
        // The games that must stay, by hash: copying thousands of strings a step would slow the
        // fuzzer down more than anything it checks.
        if (pairsHold_)
            Check(pairs_.size() == league_.games.size(), "the games are not one for each pair");
        std::vector<std::size_t> kept;
        bool deceived = false;
        for (std::size_t i = 0; i < league_.games.size(); ++i) {
            const Game& game = league_.games[i];
            if (!Claims(game.caption, entry))
                kept.push_back(HashOf(game));
            else if (pairsHold_ && pairs_[i].a != entry && pairs_[i].b != entry)
                deceived = true;
        }
        std::vector<std::string> roster = league_.roster;
        if (auto found = std::find(roster.begin(), roster.end(), entry); found != roster.end())
            roster.erase(found);
        const std::string clan = league_.clan, period = league_.period;

        velmora::DeletePlayer(league_, entry);

        Check(league_.roster == roster, "DeletePlayer did not remove exactly the first equal entry");
        Check(league_.games.size() == kept.size(), "DeletePlayer did not remove exactly the entry's games");
        for (std::size_t i = 0; i < kept.size(); ++i)
            Check(HashOf(league_.games[i]) == kept[i], "DeletePlayer did not keep the other games in order");
        Check(league_.clan == clan && league_.period == period, "DeletePlayer changed a text");

        if (deceived)
            pairsHold_ = false;  // a caption that begins or ends like the entry's: see the head
        else if (pairsHold_)
            std::erase_if(pairs_, [entry](const Pair& pair) { return pair.a == entry || pair.b == entry; });
    }

    // The invariant, against the pairs kept by identity. `full` adds the multiset comparison
    // with every pair of the roster now, which costs a sort.
    void CheckPairs(bool full) const {
        if (!pairsHold_)
            return;
        Check(league_.games.size() == pairs_.size(), "the games are not one for each pair");
        for (std::size_t i = 0; i < pairs_.size(); ++i)
            Check(IsCaption(league_.games[i].caption, pairs_[i].a, pairs_[i].b) &&
                      league_.games[i].score == velmora::kUnplayedScore,
                  "a game is not the one of its pair");
        if (!full)
            return;
        const std::size_t n = league_.roster.size();
        Check(league_.games.size() == n * (n - (n > 0)) / 2, "the games are not n(n-1)/2");
        std::vector<std::string> expected, actual;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j)
                expected.push_back(Caption(league_.roster[i], league_.roster[j]));
        for (const Game& game : league_.games)
            actual.push_back(game.caption);
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        Check(actual == expected, "some pair of players has not exactly one game");
    }

    const League& league() const { return league_; }

private:
    League league_;
    std::vector<Pair> pairs_;
    bool pairsHold_ = true;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script(data, size);
    Checker checker;
    checker.New();
    for (int step = 0; step < 256 && !script.AtEnd(); ++step) {
        const League& league = checker.league();
        const std::uint8_t op = script.Byte();
        bool deleted = false;
        switch (op % 8) {
        case 0:
        case 1:
        case 2: {  // a new name of any bytes
            char race = script.Race();
            checker.Add(script.Bytes(script.Byte() % 20), race);
            break;
        }
        case 3: {  // a name already on the roster, any race
            char race = script.Race();
            std::uint8_t pick = script.Byte();
            std::string name =
                league.roster.empty()
                    ? script.Bytes(2)
                    : std::string(velmora::EntryName(league.roster[pick % league.roster.size()]));
            checker.Add(name, race);
            break;
        }
        case 4: {  // a name built round an entry and the separator, so that captions deceive
            std::uint8_t kind = script.Byte(), pick = script.Byte();
            std::string extra = script.Bytes(script.Byte() % 6);
            if (league.roster.empty()) {
                checker.Add(extra + std::string(kVsSeparator), script.Race());
                break;
            }
            const std::string entry = league.roster[pick % league.roster.size()];
            const std::string sep(kVsSeparator);
            const char letter = velmora::EntryRaceLetter(entry);
            switch (kind % 3) {
            case 0: checker.Add(entry + sep + extra, script.Race()); break;
            case 1: checker.Add("VS  " + std::string(velmora::EntryName(entry)), letter); break;
            default: checker.Add(extra + sep + std::string(velmora::EntryName(entry)), letter); break;
            }
            break;
        }
        case 5: {  // many players at once, to reach the full roster
            int count = script.Byte() % 120;
            std::string prefix = script.Bytes(script.Byte() % 4);
            for (int i = 0; i < count; ++i)
                checker.Add(prefix + std::to_string(i), velmora::RaceLetter(i % 4));
            break;
        }
        case 6: {  // a roster entry
            std::uint8_t pick = script.Byte();
            checker.Delete(league.roster.empty() ? std::string()
                                                 : league.roster[pick % league.roster.size()]);
            deleted = true;
            break;
        }
        default:
            if (script.Byte() % 2 == 0)
                checker.New();
            else
                checker.Delete(script.Bytes(script.Byte() % 12));  // any text, on the roster or not
            deleted = true;
            break;
        }
        // A big league is checked whole after deletions and at the end; additions check their own
        // games as they go.
        if (deleted || league.games.size() <= 300)
            checker.CheckPairs(league.games.size() <= 300);
    }
    checker.CheckPairs(true);
    return 0;
}
