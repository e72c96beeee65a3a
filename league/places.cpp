#include "league/places.h"

#include <glpk.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <numeric>
#include <optional>

#include "league/analysis.h"
#include "league/standings.h"
#include "league/tiebreak.h"

namespace velmora {

namespace {

using Clock = std::chrono::steady_clock;

// A game's margin (left maps less right maps) left to the completion.
constexpr int kFree = 100;
// The margins the dialog's played scores give: 3:0 is +3, 3:1 and 2:0 +2, 3:2, 2:1 and 1:0 +1,
// the drawn 3:3, 2:2 and 1:1 are 0, and the mirror images below.
constexpr int kMargins[] = {-3, -2, -1, 0, 1, 2, 3};

int PointsOf(int margin) {
    return margin > 0 ? 3 : margin == 0 ? 1 : 0;
}

struct Credit {
    std::uint32_t player;
    int side;  // +1 left, -1 right
};

// The league as the decisions see it: points and map difference now, the unplayed games with the
// players each credits, and a key that folds points and the rule's leading criteria that are sums
// over games (map difference, series won) into one number, points * wp + difference * wm +
// wins * ww, ordered as the ranking orders them.
struct Problem {
    std::size_t n = 0;
    std::vector<std::int64_t> points, difference;
    std::vector<std::uint8_t> named;
    bool allNamed = true;
    std::vector<std::vector<Credit>> games;
    std::vector<std::vector<std::uint32_t>> gamesOf;
    std::int64_t wp = 1, wm = 0, ww = 0;
    // The league's tie-break rule; under any other than the default, the played games between
    // ranked players, the maps and the series each has won.
    std::vector<TieBreak> rule;
    std::vector<TieBreakGame> played;
    std::vector<std::int32_t> wins, mapsWon;
    // Another rule than the default: players level on the key are ordered by the rule's later
    // criteria, so a level key says nothing about who is above.
    bool tiesOpen = false;
    bool readsMapsWon = false;  // margins do not tell maps won apart: a completion needs scores
    bool readsBerger = false;   // every game's points reach the Sonneborn-Berger of the opponents

    std::int64_t Key(std::size_t k) const { return points[k] * wp + difference[k] * wm + wins[k] * ww; }
    // What a margin, seen from a side, adds to a key.
    std::int64_t Gain(int side, int margin) const {
        const int own = side * margin;
        return PointsOf(own) * wp + std::int64_t{own} * wm + (own > 0 ? ww : 0);
    }
    // What a margin in game g adds to player k's key.
    std::int64_t Delta(std::size_t g, std::uint32_t k, int margin) const {
        for (const Credit& c : games[g])
            if (c.player == k)
                return Gain(c.side, margin);
        return 0;
    }
    int SideOf(std::size_t g, std::uint32_t k) const {
        for (const Credit& c : games[g])
            if (c.player == k)
                return c.side;
        return 0;
    }
};

Problem Read(const League& league) {
    Problem p;
    const std::size_t n = std::min(league.roster.size(), kMaxPlayers);
    p.n = n;
    p.points.assign(n, 0);
    p.difference.assign(n, 0);
    p.named.assign(n, 1);
    p.gamesOf.resize(n);
    p.rule = league.rules.tiebreak;
    p.wins.assign(n, 0);
    p.mapsWon.assign(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        p.named[k] = !league.roster[k].empty();
        p.allNamed = p.allNamed && p.named[k];
    }
    const GameSides finder(league.roster, n);
    std::vector<std::uint32_t> lefts, rights;
    for (const Game& game : league.games) {
        const bool unplayed = game.score == kUnplayedScore;
        const std::optional<Maps> played = PlayedMaps(game.score);
        if (!unplayed && !played)
            continue;  // damaged: left out, as the forecast leaves it
        finder.Find(game.caption, lefts, rights);
        if (lefts.empty() && rights.empty())
            continue;
        if (unplayed) {
            std::vector<Credit> credits;
            credits.reserve(lefts.size() + rights.size());
            for (std::uint32_t k : lefts)
                credits.push_back({k, +1});
            for (std::uint32_t k : rights)
                credits.push_back({k, -1});
            for (const Credit& c : credits)
                p.gamesOf[c.player].push_back(static_cast<std::uint32_t>(p.games.size()));
            p.games.push_back(std::move(credits));
            continue;
        }
        const int margin = played->a - played->b;
        for (std::uint32_t k : lefts) {
            p.points[k] += PointsOf(margin);
            p.difference[k] += margin;
            p.wins[k] += margin > 0;
            p.mapsWon[k] += played->a;
        }
        for (std::uint32_t k : rights) {
            p.points[k] += PointsOf(-margin);
            p.difference[k] -= margin;
            p.wins[k] += margin < 0;
            p.mapsWon[k] += played->b;
        }
        for (std::uint32_t l : lefts)
            for (std::uint32_t r : rights)
                p.played.push_back({l, r, played->a, played->b});
    }
    const bool defaultRule = p.rule.size() == 1 && p.rule[0] == TieBreak::Maps;
    p.tiesOpen = !defaultRule;
    p.readsMapsWon = std::find(p.rule.begin(), p.rule.end(), TieBreak::MapsWon) != p.rule.end();
    p.readsBerger = std::find(p.rule.begin(), p.rule.end(), TieBreak::SonnebornBerger) != p.rule.end();
    // The key: points, then the rule's first criteria as long as they are sums over games that a
    // margin settles. Each restart of the rule among players still level meets them again, level,
    // so they order lexicographically. Weights from the last: each one's reach between two players
    // stays below the weight before it.
    std::int64_t reach = 0, reachWins = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const auto left = static_cast<std::int64_t>(p.gamesOf[k].size());
        reach = std::max<std::int64_t>(reach, std::abs(p.difference[k]) + 3 * left);
        reachWins = std::max<std::int64_t>(reachWins, p.wins[k] + left);
    }
    std::vector<TieBreak> prefix;
    for (TieBreak c : p.rule) {
        if (c != TieBreak::Maps && c != TieBreak::Wins)
            break;
        prefix.insert(prefix.begin(), c);  // the last first
    }
    std::int64_t spread = 0;
    for (TieBreak c : prefix) {
        const std::int64_t weight = spread + 1;
        (c == TieBreak::Maps ? p.wm : p.ww) = weight;
        spread += weight * (c == TieBreak::Maps ? 2 * reach : reachWins);
    }
    p.wp = spread + 1;
    return p;
}

// The first three places of a completion (margins by game), ranked by the standings' own sort.
struct Ranking {
    std::vector<std::int32_t> points, difference;
    std::vector<std::uint32_t> order;
};

void Rank(const Problem& p, const std::vector<int>& margins, Ranking& r) {
    r.points.resize(p.n);
    r.difference.resize(p.n);
    for (std::size_t k = 0; k < p.n; ++k) {
        r.points[k] = static_cast<std::int32_t>(p.points[k]);
        r.difference[k] = static_cast<std::int32_t>(p.difference[k]);
    }
    for (std::size_t g = 0; g < p.games.size(); ++g)
        for (const Credit& c : p.games[g]) {
            r.points[c.player] += PointsOf(c.side * margins[g]);
            r.difference[c.player] += c.side * margins[g];
        }
    r.order.resize(p.n);
    std::iota(r.order.begin(), r.order.end(), 0u);
    RankPlaces(r.order, r.points, r.difference, p.named, std::min<std::size_t>(3, p.n));
}

// The results table's ranking under another rule than the default, over one completion given
// game by game as scores: the totals and the games between ranked players kept up to date.
class RuleTable {
public:
    explicit RuleTable(const Problem& p)
        : p_(p), points_(p.n), difference_(p.n), won_(p.mapsWon), wins_(p.wins), games_(p.played),
          order_(p.n) {
        for (std::size_t k = 0; k < p.n; ++k) {
            points_[k] = static_cast<std::int32_t>(p.points[k]);
            difference_[k] = static_cast<std::int32_t>(p.difference[k]);
        }
        for (const std::vector<Credit>& game : p.games) {
            start_.push_back(games_.size());
            for (const Credit& l : game)
                for (const Credit& r : game)
                    if (l.side > 0 && r.side < 0)
                        games_.push_back({l.player, r.player, 0, 0});
        }
        start_.push_back(games_.size());
    }
    // Adds (sign +1) or takes back (-1) game g played a:b.
    void Play(std::size_t g, int a, int b, int sign) {
        for (const Credit& c : p_.games[g]) {
            const int own = c.side > 0 ? a : b, opp = c.side > 0 ? b : a;
            points_[c.player] += sign * PointsOf(own - opp);
            difference_[c.player] += sign * (own - opp);
            won_[c.player] += sign * own;
            wins_[c.player] += sign * (own > opp ? 1 : 0);
        }
        if (sign > 0)
            for (std::size_t e = start_[g]; e < start_[g + 1]; ++e) {
                games_[e].left_maps = a;
                games_[e].right_maps = b;
            }
    }
    // Where X stands: 0 first, 1 top three, 2 neither.
    int Place(std::uint32_t x) {
        std::iota(order_.begin(), order_.end(), 0u);
        const std::size_t places = std::min<std::size_t>(3, p_.n);
        ranker_.Rank(p_.rule, {points_, difference_, won_, wins_, p_.named, games_}, order_, places, ranked_);
        ranked_ = true;
        if (order_[0] == x)
            return 0;
        for (std::size_t i = 1; i < places; ++i)
            if (order_[i] == x)
                return 1;
        return 2;
    }

private:
    const Problem& p_;
    std::vector<std::int32_t> points_, difference_, won_, wins_;
    std::vector<TieBreakGame> games_;
    std::vector<std::size_t> start_;  // each unplayed game's entries in games_
    std::vector<std::uint32_t> order_;
    TieBreakRanker ranker_;
    bool ranked_ = false;
};

// A dialog score of game g with the margin given. Only maps won tells the scores of one margin
// apart; then X takes as many maps as the margin lets it and the others as few (`favour`), or
// the other way round: either is a completion, which is all a witness needs.
std::pair<int, int> ScoreOf(const Problem& p, std::size_t g, int margin, std::uint32_t x, bool favour) {
    if (!p.readsMapsWon)
        return {std::max(margin, 0), std::max(-margin, 0)};
    const int side = p.SideOf(g, x);
    // Most maps for a side whose margin is `own`: 3, or 3 less its deficit; fewest: its margin
    // when it won, 1 in a draw (1:1), 0 when it lost.
    auto most = [](int own) { return own >= 0 ? 3 : 3 + own; };
    auto fewest = [](int own) { return own > 0 ? own : own == 0 ? 1 : 0; };
    if (side == 0) {
        const int a = favour ? fewest(margin) : most(margin);
        return {a, a - margin};
    }
    const int own = side * margin;
    const int mine = favour ? most(own) : fewest(own);
    return side > 0 ? std::pair{mine, mine - own} : std::pair{mine + own, mine};
}

// Where X stands in a completion (margins by game): 0 first, 1 top three, 2 neither. `favour`
// picks the scores under a rule that reads maps won (see ScoreOf).
int Standing(const Problem& p, const std::vector<int>& margins, std::uint32_t x, bool favour) {
    if (p.tiesOpen) {
        RuleTable table(p);
        for (std::size_t g = 0; g < p.games.size(); ++g) {
            const auto [a, b] = ScoreOf(p, g, margins[g], x, favour);
            table.Play(g, a, b, +1);
        }
        return table.Place(x);
    }
    Ranking r;
    Rank(p, margins, r);
    if (r.order[0] == x)
        return 0;
    for (std::size_t i = 1; i < std::min<std::size_t>(3, p.n); ++i)
        if (r.order[i] == x)
            return 1;
    return 2;
}

// Every completion tried: exact by construction.
std::vector<PlaceProofs> Enumerate(const Problem& p) {
    const std::size_t n = p.n;
    std::vector<std::uint8_t> first(n), notFirst(n), top(n), notTop(n);
    std::vector<std::int32_t> points(n), difference(n);
    for (std::size_t k = 0; k < n; ++k) {
        points[k] = static_cast<std::int32_t>(p.points[k]);
        difference[k] = static_cast<std::int32_t>(p.difference[k]);
    }
    std::vector<std::uint32_t> order(n);
    const std::size_t places = std::min<std::size_t>(3, n);
    std::vector<std::uint8_t> in(n);
    // Under another rule than the default each completion's games are ranked too: a margin
    // stands for its maps (maps won is not asked of an enumeration).
    const bool byRule = !(p.rule.size() == 1 && p.rule[0] == TieBreak::Maps);
    std::vector<std::int32_t> wins(p.wins);
    std::vector<int> margins(p.games.size());
    std::vector<TieBreakGame> games;
    TieBreakRanker ranker;
    auto leaf = [&] {
        std::iota(order.begin(), order.end(), 0u);
        if (byRule) {
            games = p.played;
            for (std::size_t g = 0; g < p.games.size(); ++g)
                for (const Credit& l : p.games[g])
                    for (const Credit& r : p.games[g])
                        if (l.side > 0 && r.side < 0)
                            games.push_back(
                                {l.player, r.player, std::max(margins[g], 0), std::max(-margins[g], 0)});
            ranker.Rank(p.rule, {points, difference, difference, wins, p.named, games}, order, places);
        } else {
            RankPlaces(order, points, difference, p.named, places);
        }
        for (std::size_t i = 0; i < places; ++i)
            in[order[i]] = 1;
        for (std::size_t k = 0; k < n; ++k) {
            (k == order[0] ? first : notFirst)[k] = 1;
            (in[k] ? top : notTop)[k] = 1;
        }
        for (std::size_t i = 0; i < places; ++i)
            in[order[i]] = 0;
    };
    auto visit = [&](auto&& self, std::size_t g) -> void {
        if (g == p.games.size()) {
            leaf();
            return;
        }
        for (int m : kMargins) {
            margins[g] = m;
            for (const Credit& c : p.games[g]) {
                points[c.player] += PointsOf(c.side * m);
                difference[c.player] += c.side * m;
                wins[c.player] += c.side * m > 0;
            }
            self(self, g + 1);
            for (const Credit& c : p.games[g]) {
                points[c.player] -= PointsOf(c.side * m);
                difference[c.player] -= c.side * m;
                wins[c.player] -= c.side * m > 0;
            }
        }
    };
    visit(visit, 0);
    std::vector<PlaceProofs> proofs(n);
    for (std::size_t k = 0; k < n; ++k) {
        proofs[k].can_finish_first = first[k] ? Proof::Yes : Proof::No;
        proofs[k].clinched_first = notFirst[k] ? Proof::No : Proof::Yes;
        proofs[k].can_top3 = top[k] ? Proof::Yes : Proof::No;
        proofs[k].clinched_top3 = notTop[k] ? Proof::No : Proof::Yes;
    }
    return proofs;
}

// --- One question about one player, X ----------------------------------------------------------

// Dinic's maximum flow on small unit-capacity graphs.
class Flow {
public:
    explicit Flow(int nodes)
        : head_(static_cast<std::size_t>(nodes), -1), level_(head_.size()), next_(head_.size()) {}
    int Add(int from, int to, int capacity) {
        edges_.push_back({to, head_[from], capacity});
        head_[from] = static_cast<int>(edges_.size()) - 1;
        edges_.push_back({from, head_[to], 0});
        head_[to] = static_cast<int>(edges_.size()) - 1;
        return static_cast<int>(edges_.size()) - 2;
    }
    int Run(int s, int t) {
        int total = 0;
        while (Levels(s, t)) {
            next_ = head_;
            while (int f = Push(s, t, std::numeric_limits<int>::max()))
                total += f;
        }
        return total;
    }
    bool Used(int edge) const { return edges_[static_cast<std::size_t>(edge)].capacity == 0; }

private:
    struct Edge {
        int to, next, capacity;
    };
    bool Levels(int s, int t) {
        std::fill(level_.begin(), level_.end(), -1);
        std::vector<int> queue{s};
        level_[s] = 0;
        for (std::size_t i = 0; i < queue.size(); ++i)
            for (int e = head_[queue[i]]; e >= 0; e = edges_[e].next)
                if (edges_[e].capacity > 0 && level_[edges_[e].to] < 0) {
                    level_[edges_[e].to] = level_[queue[i]] + 1;
                    queue.push_back(edges_[e].to);
                }
        return level_[t] >= 0;
    }
    int Push(int v, int t, int limit) {
        if (v == t)
            return limit;
        for (int& e = next_[v]; e >= 0; e = edges_[e].next) {
            Edge& edge = edges_[e];
            if (edge.capacity > 0 && level_[edge.to] == level_[v] + 1)
                if (int f = Push(edge.to, t, std::min(limit, edge.capacity))) {
                    edge.capacity -= f;
                    edges_[e ^ 1].capacity += f;
                    return f;
                }
        }
        return 0;
    }
    std::vector<int> head_, level_, next_;
    std::vector<Edge> edges_;
};

// GLPK keeps an environment per thread only when built for it: one model at a time.
std::mutex& SolverLock() {
    static std::mutex lock;
    return lock;
}

enum class Found { Yes, No, Unknown };

// A linear form over the completion's variables, three a free game: w (the left side wins), l
// (the right side wins), both 0 for a draw, and m, the margin, an integer -3..3 of the right sign.
struct Linear {
    double constant = 0;
    std::vector<std::pair<int, double>> terms;  // column (1-based), coefficient
};

class Question {
public:
    Question(const Problem& p, std::uint32_t x, bool best) : p_(p), x_(x), fix_(p.games.size(), kFree) {
        // X's own games at its best (3:0 wins) or worst: whatever else is asked, a better result
        // for X only raises X and lowers the opponent. A game crediting others on X's side is
        // left free, as it would move them too.
        simple_ = true;
        for (std::uint32_t g : p.gamesOf[x]) {
            const int side = p.SideOf(g, x);
            int mates = 0;
            for (const Credit& c : p.games[g])
                mates += c.side == side;
            if (mates == 1)
                fix_[g] = (best ? 3 : -3) * side;
            else
                simple_ = false;
        }
        for (std::size_t g = 0; g < p.games.size(); ++g)
            if (fix_[g] == kFree) {
                int left = 0, right = 0;
                for (const Credit& c : p.games[g])
                    (c.side > 0 ? left : right) += 1;
                simple_ = simple_ && left <= 1 && right <= 1;
            }
        // Keys with X's games fixed.
        fixedKey_.resize(p.n);
        for (std::size_t k = 0; k < p.n; ++k)
            fixedKey_[k] = p.Key(k);
        for (std::size_t g = 0; g < p.games.size(); ++g)
            if (fix_[g] != kFree)
                for (const Credit& c : p.games[g])
                    fixedKey_[c.player] += p.Gain(c.side, fix_[g]);
        low_.resize(p.n);
        high_.resize(p.n);
        for (std::uint32_t y = 0; y < p.n; ++y)
            if (y != x)
                Range(y, low_[y], high_[y]);
    }

    // The least and the most K_Y - K_X can be over the completions, each game on its own.
    std::int64_t Low(std::uint32_t y) const { return low_[y]; }
    std::int64_t High(std::uint32_t y) const { return high_[y]; }
    bool Simple() const { return simple_; }
    const std::vector<int>& Fixed() const { return fix_; }

    // The completion's points of every player with X's games fixed and the rest unplayed.
    std::vector<std::int64_t> FixedPoints() const {
        std::vector<std::int64_t> points(p_.points);
        for (std::size_t g = 0; g < p_.games.size(); ++g)
            if (fix_[g] != kFree)
                for (const Credit& c : p_.games[g])
                    points[c.player] += PointsOf(c.side * fix_[g]);
        return points;
    }

    // K_Y - K_X as a linear form.
    Linear Difference(std::uint32_t y, const std::vector<int>& column) const {
        Linear f;
        f.constant = static_cast<double>(fixedKey_[y] - fixedKey_[x_]);
        std::vector<std::uint32_t> games(p_.gamesOf[y]);
        games.insert(games.end(), p_.gamesOf[x_].begin(), p_.gamesOf[x_].end());
        std::sort(games.begin(), games.end());
        games.erase(std::unique(games.begin(), games.end()), games.end());
        const double wp = static_cast<double>(p_.wp), wm = static_cast<double>(p_.wm),
                     ww = static_cast<double>(p_.ww);
        for (std::uint32_t g : games) {
            if (fix_[g] != kFree)
                continue;
            const int base = column[g];
            for (const Credit& c : p_.games[g]) {
                double sign = 0;
                if (c.player == y)
                    sign = 1;
                else if (c.player == x_)
                    sign = -1;
                if (sign == 0)
                    continue;
                // Left: 1 + 2w - l points, w series won and +m; right: 1 + 2l - w points, l series
                // won and -m.
                const bool left = c.side > 0;
                f.constant += sign * wp;
                f.terms.push_back({base, sign * (left ? 2 * wp + ww : -wp)});
                f.terms.push_back({base + 1, sign * (left ? -wp : 2 * wp + ww)});
                f.terms.push_back({base + 2, sign * wm * c.side});
            }
        }
        return f;
    }

private:
    void Range(std::uint32_t y, std::int64_t& low, std::int64_t& high) const {
        low = high = fixedKey_[y] - fixedKey_[x_];
        std::vector<std::uint32_t> games(p_.gamesOf[y]);
        games.insert(games.end(), p_.gamesOf[x_].begin(), p_.gamesOf[x_].end());
        std::sort(games.begin(), games.end());
        games.erase(std::unique(games.begin(), games.end()), games.end());
        for (std::uint32_t g : games) {
            if (fix_[g] != kFree)
                continue;
            std::int64_t lo = std::numeric_limits<std::int64_t>::max(),
                         hi = std::numeric_limits<std::int64_t>::min();
            for (int m : kMargins) {
                const std::int64_t d = p_.Delta(g, y, m) - p_.Delta(g, x_, m);
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
            low += lo;
            high += hi;
        }
    }

    const Problem& p_;
    std::uint32_t x_;
    std::vector<int> fix_;
    bool simple_ = true;
    std::vector<std::int64_t> fixedKey_, low_, high_;
};

// A completion from X's fixed games and the free ones' margins.
std::vector<int> Completion(const std::vector<int>& fixed, const std::vector<int>& free) {
    std::vector<int> margins(fixed);
    for (std::size_t g = 0; g < margins.size(); ++g)
        if (margins[g] == kFree)
            margins[g] = free[g];
    return margins;
}

// The free games of a simple question won by one side each, every player outside `unlimited`
// ending with at most `cap` points (by wins alone): a witness for "X can be first" or "X can be in
// the top three" when only `unlimited` may end level with X or above. nullopt: no such completion
// by wins alone.
std::optional<std::vector<int>> CappedWins(const Problem& p, const Question& q, std::uint32_t x,
                                           std::int64_t cap, const std::vector<std::uint32_t>& unlimited) {
    const std::vector<std::int64_t> points = q.FixedPoints();
    const std::vector<int>& fixed = q.Fixed();
    std::vector<int> free(p.games.size(), 0);
    std::vector<std::size_t> pairs;
    for (std::size_t g = 0; g < p.games.size(); ++g) {
        if (fixed[g] != kFree)
            continue;
        if (p.games[g].size() == 1)
            free[g] = -p.games[g][0].side;  // its one ranked player loses 0:1 or 1:0
        else
            pairs.push_back(g);
    }
    const int players = static_cast<int>(p.n);
    const int source = 0, sink = 1, firstGame = 2, firstPlayer = firstGame + static_cast<int>(pairs.size());
    Flow flow(firstPlayer + players);
    std::vector<int> leftEdge(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const int node = firstGame + static_cast<int>(i);
        flow.Add(source, node, 1);
        const std::vector<Credit>& credits = p.games[pairs[i]];
        const Credit& left = credits[0].side > 0 ? credits[0] : credits[1];
        const Credit& right = credits[0].side > 0 ? credits[1] : credits[0];
        leftEdge[i] = flow.Add(node, firstPlayer + static_cast<int>(left.player), 1);
        flow.Add(node, firstPlayer + static_cast<int>(right.player), 1);
    }
    for (std::uint32_t k = 0; k < p.n; ++k) {
        if (k == x)
            continue;
        const bool open = std::find(unlimited.begin(), unlimited.end(), k) != unlimited.end();
        std::int64_t wins = static_cast<std::int64_t>(pairs.size());
        if (!open) {
            if (points[k] > cap)
                return std::nullopt;
            wins = std::min<std::int64_t>(wins, (cap - points[k]) / 3);
        }
        if (wins > 0)
            flow.Add(firstPlayer + static_cast<int>(k), sink, static_cast<int>(wins));
    }
    if (flow.Run(source, sink) != static_cast<int>(pairs.size()))
        return std::nullopt;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        free[pairs[i]] = flow.Used(leftEdge[i]) ? 1 : -1;
    return Completion(fixed, free);
}

// Three players each ending with more points than X (X at its worst), by wins alone: a witness
// that X has not clinched a top-three place.
std::optional<std::vector<int>> ThreeAbove(const Problem& p, const Question& q, std::uint32_t x,
                                           const std::array<std::uint32_t, 3>& three) {
    const std::vector<std::int64_t> points = q.FixedPoints();
    const std::vector<int>& fixed = q.Fixed();
    std::vector<int> free(p.games.size(), kFree);
    auto member = [&](std::uint32_t k) { return std::find(three.begin(), three.end(), k) != three.end(); };
    std::vector<std::size_t> used;
    for (std::size_t g = 0; g < p.games.size(); ++g) {
        if (fixed[g] != kFree)
            continue;
        bool any = false;
        for (const Credit& c : p.games[g])
            any = any || member(c.player);
        if (any)
            used.push_back(g);
        else
            free[g] = 1;
    }
    const int source = 0, sink = 1, firstGame = 2, firstMember = firstGame + static_cast<int>(used.size());
    Flow flow(firstMember + 3);
    std::vector<std::vector<std::pair<int, int>>> edges(used.size());  // (edge, side of the member)
    for (std::size_t i = 0; i < used.size(); ++i) {
        flow.Add(source, firstGame + static_cast<int>(i), 1);
        for (const Credit& c : p.games[used[i]])
            for (int t = 0; t < 3; ++t)
                if (three[t] == c.player)
                    edges[i].push_back(
                        {flow.Add(firstGame + static_cast<int>(i), firstMember + t, 1), c.side});
    }
    int needed = 0;
    for (int t = 0; t < 3; ++t) {
        const std::int64_t short_ = points[x] + 1 - points[three[t]];
        const int wins = short_ <= 0 ? 0 : static_cast<int>((short_ + 2) / 3);
        needed += wins;
        if (wins > 0)
            flow.Add(firstMember + t, sink, wins);
    }
    if (flow.Run(source, sink) != needed)
        return std::nullopt;
    for (std::size_t i = 0; i < used.size(); ++i) {
        int margin = 0;
        bool won = false;
        for (const auto& [edge, side] : edges[i])
            if (flow.Used(edge)) {
                margin = side;
                won = true;
            }
        if (!won)
            margin = -edges[i][0].second;  // a member not needing it loses
        free[used[i]] = margin;
    }
    return Completion(fixed, free);
}

// A feasibility model for GLPK over the free games of a question.
class Model {
public:
    Model(const Problem& p, const Question& q) : p_(p), q_(q), column_(p.games.size(), 0) {
        for (std::size_t g = 0; g < p.games.size(); ++g)
            if (q.Fixed()[g] == kFree) {
                column_[g] = columns_ + 1;
                columns_ += 3;
                free_.push_back(g);
            }
    }
    // K_Y - K_X <= bound, relaxed by `relax` when the binary `indicator` is 1 (0: never).
    void AtMost(std::uint32_t y, double bound, int indicator = 0, double relax = 0) {
        Linear f = q_.Difference(y, column_);
        if (indicator)
            f.terms.push_back({indicator, -relax});
        Row(f, -std::numeric_limits<double>::infinity(), bound);
    }
    // K_Y - K_X >= bound when the binary `indicator` is 1; `slack` is how far below it can be.
    void AtLeastIf(std::uint32_t y, double bound, int indicator, double slack) {
        Linear f = q_.Difference(y, column_);
        f.terms.push_back({indicator, -slack});
        Row(f, bound - slack, std::numeric_limits<double>::infinity());
    }
    int Binary() {
        binaries_.push_back(columns_ + static_cast<int>(binaries_.size()) + 1);
        return binaries_.back();
    }
    void Count(const std::vector<int>& indicators, double low, double high) {
        Linear f;
        for (int i : indicators)
            f.terms.push_back({i, 1.0});
        Row(f, low, high);
    }
    int FreeGames() const { return static_cast<int>(free_.size()); }
    const std::vector<int>& Fixed() const { return q_.Fixed(); }

    // Solves within `ms` milliseconds; a completion when one exists.
    Found Solve(int ms, std::vector<int>& completion) {
        std::vector<int> ia{0}, ja{0};
        std::vector<double> ar{0}, lows, highs;
        auto row = [&](const std::vector<std::pair<int, double>>& terms, double low, double high) {
            const int r = static_cast<int>(lows.size()) + 1;
            for (const auto& [c, v] : terms) {
                ia.push_back(r);
                ja.push_back(c);
                ar.push_back(v);
            }
            lows.push_back(low);
            highs.push_back(high);
        };
        // Each free game: w + l <= 1 and w - 3 l <= m <= 3 w - l.
        for (std::size_t i = 0; i < free_.size(); ++i) {
            const int c = static_cast<int>(3 * i) + 1;
            row({{c, 1}, {c + 1, 1}}, -kInf, 1);
            row({{c + 2, 1}, {c, -1}, {c + 1, 3}}, 0, kInf);
            row({{c + 2, 1}, {c, -3}, {c + 1, 1}}, -kInf, 0);
        }
        for (std::size_t r = 0; r < rowTerms_.size(); ++r)
            row(rowTerms_[r], rowLow_[r], rowHigh_[r]);

        std::lock_guard<std::mutex> lock(SolverLock());
        glp_term_out(GLP_OFF);
        glp_prob* lp = glp_create_prob();
        const int cols = columns_ + static_cast<int>(binaries_.size());
        glp_add_cols(lp, cols);
        for (std::size_t i = 0; i < free_.size(); ++i) {
            const int c = static_cast<int>(3 * i) + 1;
            glp_set_col_kind(lp, c, GLP_BV);
            glp_set_col_kind(lp, c + 1, GLP_BV);
            glp_set_col_kind(lp, c + 2, GLP_IV);
            glp_set_col_bnds(lp, c + 2, GLP_DB, -3, 3);
        }
        for (int b : binaries_)
            glp_set_col_kind(lp, b, GLP_BV);
        const int rows = static_cast<int>(lows.size());
        glp_add_rows(lp, rows);
        for (int r = 1; r <= rows; ++r) {
            const double lo = lows[r - 1], hi = highs[r - 1];
            const bool hasLo = lo > -kInf, hasHi = hi < kInf;
            const int type = hasLo && hasHi ? (lo == hi ? GLP_FX : GLP_DB)
                             : hasLo        ? GLP_LO
                             : hasHi        ? GLP_UP
                                            : GLP_FR;
            glp_set_row_bnds(lp, r, type, hasLo ? lo : 0, hasHi ? hi : 0);
        }
        glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
        glp_iocp parm;
        glp_init_iocp(&parm);
        parm.presolve = GLP_ON;
        parm.msg_lev = GLP_MSG_OFF;
        parm.tm_lim = std::max(ms, 1);
        const int ret = glp_intopt(lp, &parm);
        const int status = glp_mip_status(lp);
        Found found = Found::Unknown;
        if (ret == GLP_ENOPFS || ret == GLP_ENODFS || (ret == 0 && status == GLP_NOFEAS)) {
            found = Found::No;
        } else if ((ret == 0 || ret == GLP_ETMLIM) && (status == GLP_OPT || status == GLP_FEAS)) {
            found = Found::Yes;
            std::vector<int> free(p_.games.size(), kFree);
            for (std::size_t i = 0; i < free_.size(); ++i)
                free[free_[i]] =
                    static_cast<int>(std::lround(glp_mip_col_val(lp, static_cast<int>(3 * i) + 3)));
            completion = Completion(q_.Fixed(), free);
        }
        glp_delete_prob(lp);
        // GLPK keeps an environment for each thread that used it until it is freed; the
        // forecast runs the decisions on a thread of their own, which would leave it behind.
        glp_free_env();
        return found;
    }

private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    void Row(const Linear& f, double low, double high) {
        // constant + terms within [low, high].
        rowTerms_.push_back(f.terms);
        rowLow_.push_back(low - f.constant);
        rowHigh_.push_back(high - f.constant);
    }
    const Problem& p_;
    const Question& q_;
    std::vector<int> column_;
    std::vector<std::size_t> free_;
    int columns_ = 0;
    std::vector<int> binaries_;
    std::vector<std::vector<std::pair<int, double>>> rowTerms_;
    std::vector<double> rowLow_, rowHigh_;
};

// The time left, shared fairly among the questions still open.
class Budget {
public:
    explicit Budget(int ms) : end_(Clock::now() + std::chrono::milliseconds(ms)) {}
    int Left() const {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now()).count());
    }
    int Share(int open) const { return std::max(0, Left()) / std::max(open, 1); }

private:
    Clock::time_point end_;
};

class Decider {
public:
    Decider(const Problem& p, const Budget& budget) : p_(p), budget_(budget) {}

    // The least K_Y - K_X at which Y is surely ranked above X, and the most at which Y is surely
    // below. Under the default rule, for named entries, they meet: Y passes X exactly when the
    // difference is at least 1, or at least 0 for an earlier entry. Under another rule a level
    // key is left to the rule's later criteria and the exchange sort: neither.
    std::int64_t Above(std::uint32_t y, std::uint32_t x) const { return p_.tiesOpen || y > x ? 1 : 0; }
    std::int64_t Below(std::uint32_t y, std::uint32_t x) const { return p_.tiesOpen ? -1 : Above(y, x) - 1; }

    // Exact under the default rule: each game moves K_Y - K_X on its own.
    Proof ClinchedFirst(std::uint32_t x) const {
        const Question q(p_, x, false);
        bool sure = true;
        for (std::uint32_t y = 0; y < p_.n; ++y) {
            if (y == x)
                continue;
            if (q.High(y) >= Above(y, x))
                return Proof::No;
            sure = sure && q.High(y) <= Below(y, x);
        }
        return sure ? Proof::Yes : Proof::Undetermined;
    }

    Proof CanFirst(std::uint32_t x, int open) const {
        const Question q(p_, x, true);
        bool sure = true;
        for (std::uint32_t y = 0; y < p_.n; ++y) {
            if (y == x)
                continue;
            if (q.Low(y) >= Above(y, x))
                return Proof::No;
            sure = sure && q.High(y) <= Below(y, x);
        }
        if (sure)
            return Proof::Yes;
        if (q.Simple()) {
            const std::int64_t cap = q.FixedPoints()[x] - 1;
            if (auto c = CappedWins(p_, q, x, cap, {}); c && Standing(p_, *c, x, true) == 0)
                return Proof::Yes;
        }
        // Necessary: nobody surely above X. Under another rule its completion may still rank X
        // below a level player; then sufficient: everybody surely below.
        const auto first = [](int s) { return s == 0; };
        for (const bool necessary : {true, false}) {
            if (!necessary && (!p_.tiesOpen || budget_.Left() <= 0))
                break;
            Model model(p_, q);
            for (std::uint32_t y = 0; y < p_.n; ++y) {
                const std::int64_t bound = necessary ? Above(y, x) - 1 : Below(y, x);
                if (y != x && q.High(y) > bound)
                    model.AtMost(y, static_cast<double>(bound));
            }
            const Proof found =
                Decide(model, x, open, first, Proof::Yes, necessary ? Proof::No : Proof::Undetermined);
            if (found != Proof::Undetermined)
                return found;
        }
        return Proof::Undetermined;
    }

    Proof CanTop3(std::uint32_t x, int open) const {
        const Question q(p_, x, true);
        int above = 0, earlierLevel = 0, reach = 0;
        for (std::uint32_t y = 0; y < p_.n; ++y) {
            if (y == x)
                continue;
            above += q.Low(y) >= 1;
            earlierLevel += !p_.tiesOpen && y < x && q.Low(y) >= 0;
            reach += q.High(y) >= 0;
        }
        // Three always above X, or three earlier entries always level or above: X is fourth.
        if (above >= 3 || earlierLevel >= 3)
            return Proof::No;
        if (reach <= 2)
            return Proof::Yes;
        if (q.Simple()) {
            // Up to two players left free to pass X, the rest held below it on points.
            std::vector<std::uint32_t> others;
            for (std::uint32_t y = 0; y < p_.n; ++y)
                if (y != x)
                    others.push_back(y);
            std::sort(others.begin(), others.end(),
                      [&](std::uint32_t a, std::uint32_t b) { return q.Low(a) > q.Low(b); });
            others.resize(std::min<std::size_t>(others.size(), 5));
            const std::int64_t cap = q.FixedPoints()[x] - 1;
            for (std::size_t i = 0; i < others.size(); ++i)
                for (std::size_t j = i + 1; j < others.size(); ++j)
                    if (auto c = CappedWins(p_, q, x, cap, {others[i], others[j]});
                        c && Standing(p_, *c, x, true) <= 1)
                        return Proof::Yes;
        }
        auto inTop = [](int s) { return s <= 1; };
        // Necessary: at most two above X and at most two earlier entries level or above.
        {
            Model model(p_, q);
            std::vector<int> a, e;
            for (std::uint32_t y = 0; y < p_.n; ++y) {
                if (y == x)
                    continue;
                if (!p_.tiesOpen && y < x && q.High(y) >= 0) {
                    const int ind = model.Binary();
                    e.push_back(ind);
                    model.AtMost(y, -1, ind, static_cast<double>(q.High(y) + 1));
                }
                if (q.High(y) >= 1) {
                    const int ind = model.Binary();
                    a.push_back(ind);
                    model.AtMost(y, 0, ind, static_cast<double>(q.High(y)));
                }
            }
            model.Count(a, 0, 2);
            model.Count(e, 0, 2);
            const Proof found = Decide(model, x, open, inTop, Proof::Yes, Proof::No);
            if (found != Proof::Undetermined || budget_.Left() <= 0)
                return found;
        }
        // Sufficient: nobody after X above it and at most two earlier entries level or above;
        // or at most two players level with X or above it at all. Under another rule only the
        // second: a level player may rank either way.
        for (int shape = p_.tiesOpen ? 1 : 0; shape < 2; ++shape) {
            Model model(p_, q);
            std::vector<int> e;
            for (std::uint32_t y = 0; y < p_.n; ++y) {
                if (y == x || q.High(y) < 0)
                    continue;
                if (shape == 0 && y > x) {
                    model.AtMost(y, 0);
                    continue;
                }
                const int ind = model.Binary();
                e.push_back(ind);
                model.AtMost(y, -1, ind, static_cast<double>(q.High(y) + 1));
            }
            model.Count(e, 0, 2);
            if (Decide(model, x, open, inTop, Proof::Yes, Proof::Undetermined) == Proof::Yes)
                return Proof::Yes;
        }
        return Proof::Undetermined;
    }

    Proof ClinchedTop3(std::uint32_t x, int open) const {
        const Question q(p_, x, false);
        int reach = 0, above = 0;
        std::vector<std::uint32_t> others;
        for (std::uint32_t y = 0; y < p_.n; ++y) {
            if (y == x)
                continue;
            reach += q.High(y) >= 0;
            above += q.Low(y) >= 1;
            others.push_back(y);
        }
        // At most two can ever be level with X or above: X is in the top three whatever happens.
        if (reach <= 2)
            return Proof::Yes;
        if (above >= 3)
            return Proof::No;
        if (q.Simple()) {
            std::sort(others.begin(), others.end(),
                      [&](std::uint32_t a, std::uint32_t b) { return q.High(a) > q.High(b); });
            others.resize(std::min<std::size_t>(others.size(), 6));
            for (std::size_t i = 0; i < others.size(); ++i)
                for (std::size_t j = i + 1; j < others.size(); ++j)
                    for (std::size_t k = j + 1; k < others.size(); ++k)
                        if (auto c = ThreeAbove(p_, q, x, {others[i], others[j], others[k]});
                            c && Standing(p_, *c, x, false) == 2)
                            return Proof::No;
        }
        auto out = [](int s) { return s == 2; };
        // Necessary for X to drop out: three players level with X or above it.
        {
            Model model(p_, q);
            std::vector<int> e;
            for (std::uint32_t y = 0; y < p_.n; ++y)
                if (y != x && q.High(y) >= 0) {
                    const int ind = model.Binary();
                    e.push_back(ind);
                    model.AtLeastIf(y, 0, ind, static_cast<double>(std::max<std::int64_t>(0, -q.Low(y))));
                }
            model.Count(e, 3, static_cast<double>(e.size()));
            const Proof found = Decide(model, x, open, out, Proof::No, Proof::Yes);
            if (found != Proof::Undetermined || budget_.Left() <= 0)
                return found;
        }
        // Sufficient: three above X, or three earlier entries level with it or above (only under
        // the default rule).
        for (int shape = 0; shape < (p_.tiesOpen ? 1 : 2); ++shape) {
            Model model(p_, q);
            std::vector<int> e;
            const double bound = shape == 0 ? 1 : 0;
            for (std::uint32_t y = 0; y < p_.n; ++y)
                if (y != x && q.High(y) >= bound && (shape == 0 || y < x)) {
                    const int ind = model.Binary();
                    e.push_back(ind);
                    model.AtLeastIf(y, bound, ind,
                                    static_cast<double>(std::max<std::int64_t>(0, bound - q.Low(y))));
                }
            if (e.size() < 3)
                continue;
            model.Count(e, 3, static_cast<double>(e.size()));
            if (Decide(model, x, open, out, Proof::No, Proof::Undetermined) == Proof::No)
                return Proof::No;
        }
        return Proof::Undetermined;
    }

private:
    // Runs a model: infeasible gives `none`; a completion that `wanted` accepts (checked on the
    // standings' own ranking) gives `witness`; anything else, Undetermined.
    template <class Wanted>
    Proof Decide(Model& model, std::uint32_t x, int open, Wanted wanted, Proof witness, Proof none) const {
        std::vector<int> completion;
        const bool favour = witness == Proof::Yes;
        // One completion only: under the default rule it answers the question either way; under
        // another, X's fixed games say only what the key says, and the model's rows were not read.
        if (model.FreeGames() == 0) {
            if (wanted(Standing(p_, model.Fixed(), x, favour)))
                return witness;
            return p_.tiesOpen ? Proof::Undetermined : none;
        }
        const int ms = budget_.Share(open);
        if (ms <= 0)
            return Proof::Undetermined;
        switch (model.Solve(ms, completion)) {
        case Found::No: return none;
        case Found::Yes: return wanted(Standing(p_, completion, x, favour)) ? witness : Proof::Undetermined;
        case Found::Unknown: return Proof::Undetermined;
        }
        return Proof::Undetermined;
    }

    const Problem& p_;
    const Budget& budget_;
};

// What a search looks for: a completion where X is first, is not, is in the top three, is not.
enum class Goal { First, NotFirst, Top3, NotTop3 };
enum class Searched { Found, None, Open };

// A depth-first search over the completions under another rule than the default, each leaf
// ranked by the results table's own ranking. A branch is cut only where the key already settles
// the question against the goal (K_Y - K_X over the games still open, each game on its own), so
// a search run to the end proves that no completion meets the goal.
class Search {
public:
    explicit Search(const Problem& p) : p_(p) {
        // Without maps won a margin is all a game tells the ranking; with it, every score.
        if (p.readsMapsWon) {
            scores_ = {{3, 0}, {3, 1}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {2, 0}, {2, 1},
                       {0, 2}, {1, 2}, {0, 1}, {1, 0}, {3, 3}, {2, 2}, {1, 1}};
        } else {
            for (int m : kMargins)
                scores_.push_back({std::max(m, 0), std::max(-m, 0)});
        }
    }

    Searched Run(std::uint32_t x, Goal goal, Clock::time_point end) {
        x_ = x;
        goal_ = goal;
        end_ = end;
        nodes_ = 0;
        timedOut_ = false;
        const std::size_t n = p_.n;
        // A player who ends below X on points whatever happens never meets X in a group level on
        // points. A game between two such players then moves nothing the ranking reads about X
        // (the exchange sort places the players above them the same way whatever their totals),
        // unless Sonneborn-Berger reads their points; it is played as a draw.
        std::vector<std::int64_t> most(p_.points);
        for (std::size_t k = 0; k < n; ++k)
            most[k] += 3 * static_cast<std::int64_t>(p_.gamesOf[k].size());
        rivals_.clear();
        std::vector<std::uint8_t> rival(n, 0);
        for (std::uint32_t y = 0; y < n; ++y)
            if (y != x && most[y] >= p_.points[x]) {
                rival[y] = 1;
                rivals_.push_back(y);
            }
        RuleTable table(p_);
        table_ = &table;
        key_.resize(n);
        for (std::size_t k = 0; k < n; ++k)
            key_[k] = p_.Key(k);
        order_.clear();
        for (std::size_t g = 0; g < p_.games.size(); ++g) {
            bool matters = p_.readsBerger;
            for (const Credit& c : p_.games[g])
                matters = matters || c.player == x || rival[c.player];
            if (matters) {
                order_.push_back(g);
                continue;
            }
            table.Play(g, 1, 1, +1);
            for (const Credit& c : p_.games[g])
                key_[c.player] += p_.Gain(c.side, 0);
        }
        // X's games first, then those of the rivals with the most points to reach.
        auto weight = [&](std::size_t g) {
            std::int64_t w = 0;
            for (const Credit& c : p_.games[g])
                w = std::max(w, c.player == x ? std::numeric_limits<std::int64_t>::max() : most[c.player]);
            return w;
        };
        std::stable_sort(order_.begin(), order_.end(),
                         [&](std::size_t a, std::size_t b) { return weight(a) > weight(b); });
        // For each rival, the least and the most the games from depth d on can add to K_Y - K_X.
        const std::size_t depth = order_.size();
        low_.assign(rivals_.size(), std::vector<std::int64_t>(depth + 1, 0));
        high_ = low_;
        for (std::size_t r = 0; r < rivals_.size(); ++r)
            for (std::size_t d = depth; d-- > 0;) {
                std::int64_t lo = std::numeric_limits<std::int64_t>::max(),
                             hi = std::numeric_limits<std::int64_t>::min();
                for (int m : kMargins) {
                    const std::int64_t v = p_.Delta(order_[d], rivals_[r], m) - p_.Delta(order_[d], x, m);
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
                low_[r][d] = low_[r][d + 1] + lo;
                high_[r][d] = high_[r][d + 1] + hi;
            }
        const bool found = Visit(0);
        table_ = nullptr;
        return found ? Searched::Found : timedOut_ ? Searched::Open : Searched::None;
    }

private:
    bool Wanted(int place) const {
        switch (goal_) {
        case Goal::First: return place == 0;
        case Goal::NotFirst: return place != 0;
        case Goal::Top3: return place <= 1;
        case Goal::NotTop3: return place == 2;
        }
        return false;
    }
    // The key alone rules the goal out for every completion below this node.
    bool Cut(std::size_t d) const {
        int above = 0, reach = 0;
        for (std::size_t r = 0; r < rivals_.size(); ++r) {
            const std::int64_t now = key_[rivals_[r]] - key_[x_];
            above += now + low_[r][d] >= 1;
            reach += now + high_[r][d] >= 0;
        }
        switch (goal_) {
        case Goal::First: return above >= 1;
        case Goal::NotFirst: return reach == 0;
        case Goal::Top3: return above >= 3;
        case Goal::NotTop3: return reach <= 2;
        }
        return false;
    }
    bool Visit(std::size_t d) {
        if ((++nodes_ & 255) == 0 && Clock::now() >= end_)
            timedOut_ = true;
        if (timedOut_ || Cut(d))
            return false;
        if (d == order_.size())
            return Wanted(table_->Place(x_));
        const std::size_t g = order_[d];
        // Scores tried first: those that help the goal. X's games by X's margin; the others'
        // by the margin of the side with the higher key, lowest first when X is to rise.
        const bool rise = goal_ == Goal::First || goal_ == Goal::Top3;
        int lead = p_.SideOf(g, x_);
        if (lead == 0) {
            std::int64_t left = std::numeric_limits<std::int64_t>::min(), right = left;
            for (const Credit& c : p_.games[g])
                (c.side > 0 ? left : right) = std::max(c.side > 0 ? left : right, key_[c.player]);
            lead = (left >= right) == rise ? -1 : 1;
        }
        std::vector<std::pair<int, int>> tries(scores_);
        std::stable_sort(tries.begin(), tries.end(), [&](const auto& a, const auto& b) {
            return lead * (a.first - a.second) > lead * (b.first - b.second);
        });
        for (const auto& [a, b] : tries) {
            const int m = a - b;
            for (const Credit& c : p_.games[g])
                key_[c.player] += p_.Gain(c.side, m);
            table_->Play(g, a, b, +1);
            const bool found = Visit(d + 1);
            table_->Play(g, a, b, -1);
            for (const Credit& c : p_.games[g])
                key_[c.player] -= p_.Gain(c.side, m);
            if (found || timedOut_)
                return found;
        }
        return false;
    }

    const Problem& p_;
    std::vector<std::pair<int, int>> scores_;
    std::uint32_t x_ = 0;
    Goal goal_ = Goal::First;
    Clock::time_point end_;
    std::uint64_t nodes_ = 0;
    bool timedOut_ = false;
    RuleTable* table_ = nullptr;
    std::vector<std::int64_t> key_;
    std::vector<std::uint32_t> rivals_;
    std::vector<std::size_t> order_;
    std::vector<std::vector<std::int64_t>> low_, high_;
};

// What every answer says of the others: first is a top-three place, a sure place is a possible one.
void Settle(PlaceProofs& r) {
    if (r.clinched_first == Proof::Yes)
        r.can_finish_first = r.clinched_top3 = Proof::Yes;
    if (r.clinched_top3 == Proof::Yes || r.can_finish_first == Proof::Yes)
        r.can_top3 = Proof::Yes;
    if (r.can_top3 == Proof::No)
        r.can_finish_first = r.clinched_top3 = Proof::No;
    if (r.can_finish_first == Proof::No || r.clinched_top3 == Proof::No)
        r.clinched_first = Proof::No;
}

// With an empty entry among the ranked ones the order among equal points is not a simple order;
// first place still has the most points, which is all this says.
std::vector<PlaceProofs> ByPointsAlone(const Problem& p) {
    std::vector<std::int64_t> low(p.points), high(p.points);
    for (std::size_t k = 0; k < p.n; ++k)
        high[k] += 3 * static_cast<std::int64_t>(p.gamesOf[k].size());
    std::vector<PlaceProofs> proofs(p.n);
    for (std::size_t x = 0; x < p.n; ++x) {
        bool out = false, sure = true;
        for (std::size_t y = 0; y < p.n; ++y) {
            if (y == x)
                continue;
            // Each game moves X and Y apart by at most 3 points; a game of both, by 3 as well.
            out = out || low[y] > high[x];
            sure = sure && high[y] < low[x];
        }
        if (out) {
            proofs[x].can_finish_first = Proof::No;
            proofs[x].clinched_first = Proof::No;
        }
        if (sure) {
            proofs[x].can_finish_first = Proof::Yes;
            proofs[x].clinched_first = Proof::Yes;
            proofs[x].can_top3 = Proof::Yes;
            proofs[x].clinched_top3 = Proof::Yes;
        }
    }
    return proofs;
}

}  // namespace

std::vector<PlaceProofs> ProvePlaces(const League& league, const ProofOptions& options) {
    const Problem p = Read(league);
    if (p.n == 0)
        return {};
    // 7 to the number of games, up to the limit.
    std::uint64_t completions = 1;
    bool few = options.max_enumerated > 0;
    for (std::size_t g = 0; g < p.games.size() && few; ++g) {
        completions *= 7;
        few = completions <= options.max_enumerated;
    }
    // Margins cannot tell maps won apart (2:0 and 3:1 are both +2): enumerating them is exact for
    // every rule without maps won.
    const bool marginsRank = !p.readsMapsWon;
    if (few && marginsRank)
        return Enumerate(p);
    // Under the default rule the order among equals is the exchange sort's, which the integer
    // programs follow only for named entries.
    if (!p.allNamed && !p.tiesOpen)
        return ByPointsAlone(p);

    const Clock::time_point start = Clock::now();
    // Under another rule the integer programs settle what the key settles, and a search over the
    // completions takes the rest of the time for the questions a level key leaves open.
    const Budget budget(p.tiesOpen ? options.budget_ms / 2 : options.budget_ms);
    const Decider decider(p, budget);
    std::vector<PlaceProofs> proofs(p.n);
    // The cheap question first (exact under the default rule), then each player's three others,
    // which share the budget's time between the questions still open.
    for (std::uint32_t x = 0; x < p.n; ++x)
        proofs[x].clinched_first = decider.ClinchedFirst(x);
    int open = static_cast<int>(3 * p.n);
    for (std::uint32_t x = 0; x < p.n; ++x) {
        PlaceProofs& r = proofs[x];
        if (r.clinched_first == Proof::Yes) {
            r.can_finish_first = r.can_top3 = r.clinched_top3 = Proof::Yes;
            open -= 3;
            continue;
        }
        r.can_finish_first = decider.CanFirst(x, open--);
        r.can_top3 = r.can_finish_first == Proof::Yes ? Proof::Yes : decider.CanTop3(x, open);
        --open;
        r.clinched_top3 = r.can_top3 == Proof::No ? Proof::No : decider.ClinchedTop3(x, open);
        --open;
        Settle(r);
    }
    if (!p.tiesOpen)
        return proofs;

    const Clock::time_point end = start + std::chrono::milliseconds(options.budget_ms);
    struct Open {
        std::uint32_t x;
        Proof PlaceProofs::*answer;
        Goal goal;
        Proof found, none;  // the answer when a completion meets the goal, and when none does
    };
    std::vector<Open> questions;
    for (std::uint32_t x = 0; x < p.n; ++x) {
        questions.push_back({x, &PlaceProofs::can_finish_first, Goal::First, Proof::Yes, Proof::No});
        questions.push_back({x, &PlaceProofs::clinched_first, Goal::NotFirst, Proof::No, Proof::Yes});
        questions.push_back({x, &PlaceProofs::can_top3, Goal::Top3, Proof::Yes, Proof::No});
        questions.push_back({x, &PlaceProofs::clinched_top3, Goal::NotTop3, Proof::No, Proof::Yes});
    }
    std::erase_if(questions, [&](const Open& q) { return proofs[q.x].*q.answer != Proof::Undetermined; });
    Search search(p);
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const Open& q = questions[i];
        PlaceProofs& r = proofs[q.x];
        Settle(r);
        if (r.*q.answer != Proof::Undetermined)
            continue;
        const Clock::time_point now = Clock::now();
        if (now >= end)
            break;
        const auto share = (end - now) / static_cast<int>(questions.size() - i);
        const Searched found = search.Run(q.x, q.goal, now + share);
        if (found != Searched::Open)
            r.*q.answer = found == Searched::Found ? q.found : q.none;
    }
    for (PlaceProofs& r : proofs)
        Settle(r);
    return proofs;
}

}  // namespace velmora
