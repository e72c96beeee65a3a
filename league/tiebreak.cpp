/*
 * Orders players by points, then splits each group level on points by the criteria of a rule. Rank
 * first runs an exchange sort over the positions, which is the whole answer for an empty rule or
 * for map difference alone. Otherwise it hands each level group to Resolve, which scores the group
 * by one criterion at a time and calls itself on the parts still level. The index of games by
 * player is built when a criterion first needs it and can outlive a call, while the scores and
 * membership marks are scratch space reused from group to group.
 */
#include "league/tiebreak.h"

#include <algorithm>

namespace velmora {

namespace {

std::int64_t PointsOf(std::int32_t own, std::int32_t opp) {
    return own > opp ? 3 : own == opp ? 1 : 0;
}

// Sonneborn-Berger's share of an opponent's points, doubled so that a draw's half stays whole.
std::int64_t BergerShare(std::int32_t own, std::int32_t opp) {
    // Against an opponent on 9 points a win adds 18, a draw 9 and a loss 0.
    return own > opp ? 2 : own == opp ? 1 : 0;
}

bool Local(TieBreak criterion) {
    return criterion == TieBreak::HeadToHead || criterion == TieBreak::HeadToHeadMaps;
}

}  // namespace

void RankByRule(std::span<const TieBreak> rule, const TieBreakTable& table, std::span<std::uint32_t> order,
                std::size_t places) {
    TieBreakRanker ranker;
    ranker.Rank(rule, table, order, places);
}

void TieBreakRanker::Rank(std::span<const TieBreak> rule, const TieBreakTable& table,
                          std::span<std::uint32_t> order, std::size_t places, bool sameGames) {
    const std::size_t count = order.size();
    const bool byMaps = rule.size() == 1 && rule[0] == TieBreak::Maps;
    // The exchange sort of the standings, pass by pass: pass i settles place i. Under another rule
    // it runs on to the end of the group level on points at the last place asked for, which the
    // rule then orders whole.
    const std::span<const std::int32_t> points = table.points, difference = table.difference;
    const std::span<const std::uint8_t> named = table.named;
    // Asking for more places than there are players settles them all; asking for none leaves the
    // order untouched.
    const std::size_t asked = std::min(places, count);
    if (asked == 0)
        return;
    std::size_t i = 0;
    for (; i + 1 < count; ++i) {
        if (i >= asked && (byMaps || points[order[i - 1]] != points[order[asked - 1]]))
            break;
        // The result depends on these exact swaps, so a stable sort can't replace them: A, B, C
        // with 5, 5, 7 points become C, B, A, which puts B ahead of its equal A.
        for (std::size_t j = i + 1; j < count; ++j) {
            const std::uint32_t a = order[i], b = order[j];
            if (points[a] < points[b] ||
                (points[a] == points[b] && difference[a] < difference[b] && named[a] && named[b]))
                std::swap(order[i], order[j]);
        }
    }
    if (byMaps || rule.empty())
        return;
    rule_ = rule;
    // Must run before table_ is replaced. Only the sizes of the old spans are read, never their
    // elements, which may be gone by now.
    indexed_ = indexed_ && sameGames && table.games.size() == table_.games.size() &&
               table.points.size() == table_.points.size();
    table_ = table;
    // When the loop stops early, the last settled place already belongs to the next points group;
    // it stands alone here, so it is not resolved.
    const std::size_t settled = i + 1 >= count ? count : i;
    for (std::size_t start = 0; start < settled;) {
        std::size_t end = start + 1;
        while (end < settled && points[order[end]] == points[order[start]])
            ++end;
        if (end - start > 1)
            Resolve(order.subspan(start, end - start), 0);
        start = end;
    }
}

// Lays all players' games end to end in gameList_, player k owning gameStart_[k] up to
// gameStart_[k + 1]. With three players and games 0-1 and 0-2 the starts are 0, 2, 3, 4 and the
// list is 0, 1, 0, 1. Positions in the games must be below the number of points.
void TieBreakRanker::GamesByPlayer() {
    if (indexed_)
        return;
    indexed_ = true;
    const std::size_t n = table_.points.size();
    gameStart_.assign(n + 1, 0);
    for (const TieBreakGame& g : table_.games) {
        ++gameStart_[g.left + 1];
        ++gameStart_[g.right + 1];
    }
    for (std::size_t k = 0; k < n; ++k)
        gameStart_[k + 1] += gameStart_[k];
    gameList_.resize(2 * table_.games.size());
    std::vector<std::uint32_t> fill(gameStart_.begin(), gameStart_.end() - 1);
    for (std::uint32_t g = 0; g < table_.games.size(); ++g) {
        gameList_[fill[table_.games[g].left]++] = g;
        gameList_[fill[table_.games[g].right]++] = g;
    }
    member_.assign(n, 0);
    local_.assign(n, 0);
}

// For the criteria read from local_, Resolve must have filled it for the current group first.
std::int64_t TieBreakRanker::Value(TieBreak criterion, std::uint32_t player) const {
    switch (criterion) {
    case TieBreak::HeadToHead:
    case TieBreak::HeadToHeadMaps: return local_[player];
    case TieBreak::Maps: return table_.difference[player];
    case TieBreak::MapsWon: return table_.maps_won[player];
    case TieBreak::Wins: return table_.wins[player];
    case TieBreak::SonnebornBerger: return local_[player];
    }
    return 0;
}

void TieBreakRanker::Resolve(std::span<std::uint32_t> group, std::size_t from) {
    for (std::size_t c = from; c < rule_.size(); ++c) {
        const TieBreak criterion = rule_[c];
        // Head-to-head counts only games inside the group, whereas Sonneborn-Berger takes every
        // game of the player, whoever the opponent.
        if (Local(criterion) || criterion == TieBreak::SonnebornBerger) {
            GamesByPlayer();
            for (std::uint32_t k : group) {
                member_[k] = 1;
                local_[k] = 0;
            }
            for (std::uint32_t k : group)
                for (std::uint32_t e = gameStart_[k]; e < gameStart_[k + 1]; ++e) {
                    const TieBreakGame& g = table_.games[gameList_[e]];
                    const bool left = g.left == k;
                    const std::int32_t own = left ? g.left_maps : g.right_maps;
                    const std::int32_t opp = left ? g.right_maps : g.left_maps;
                    const std::uint32_t opponent = left ? g.right : g.left;
                    if (criterion == TieBreak::SonnebornBerger)
                        local_[k] += BergerShare(own, opp) * table_.points[opponent];
                    else if (member_[opponent])
                        local_[k] += criterion == TieBreak::HeadToHead ? PointsOf(own, opp) : own - opp;
                }
            // Marks must be cleared before the recursion below, or a smaller part would still
            // count games against players outside it.
            for (std::uint32_t k : group)
                member_[k] = 0;
        }
        keyed_.clear();
        for (std::uint32_t k : group)
            keyed_.emplace_back(Value(criterion, k), k);
        const bool level = std::all_of(keyed_.begin(), keyed_.end(),
                                       [&](const auto& e) { return e.first == keyed_.front().first; });
        if (level)
            continue;
        // Higher first; the stable sort keeps the exchange sort's order within each part.
        std::stable_sort(keyed_.begin(), keyed_.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        // The recursion overwrites keyed_, so the parts are walked in a copy.
        std::vector<std::pair<std::int64_t, std::uint32_t>> parts = keyed_;
        for (std::size_t i = 0; i < parts.size(); ++i)
            group[i] = parts[i].second;
        for (std::size_t start = 0; start < parts.size();) {
            std::size_t end = start + 1;
            while (end < parts.size() && parts[end].first == parts[start].first)
                ++end;
            // Each part is smaller than the group, since a level group never gets here, so the
            // recursion ends.
            if (end - start > 1)
                Resolve(group.subspan(start, end - start), 0);
            start = end;
        }
        return;
    }
}

}  // namespace velmora
