#include "league/forecast.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "league/analysis.h"
#include "league/standings.h"

namespace velmora {

namespace {

constexpr int kMaxFormat = 9;  // a score digit holds no more
constexpr int kDefaultFormat = 3;
// The prior: each player has won one map and lost one against a player of strength 0.
constexpr double kPriorMaps = 1.0;
constexpr int kFitRounds = 5000;
constexpr double kFitTolerance = 1e-10;

// A game as the forecast sees it: the roster positions it credits on each side, reduced to the
// first of each set of equal entries (the others always count the same).
struct Sides {
    std::vector<std::uint32_t> left, right;
};

struct Unplayed {
    Sides sides;
};

// Everything the fit and the simulation need, read once from the league.
struct Prepared {
    std::size_t count = 0;
    std::vector<std::uint32_t> canonical;  // first position of each entry's text
    std::vector<std::int32_t> points, difference;
    std::vector<int> unplayed;      // per roster position
    std::vector<double> wins;       // maps won, per canonical position
    std::vector<double> maps;       // maps played, count x count, canonical positions
    std::vector<double> fixedMaps;  // maps against opponents off the ranked roster
    std::vector<Unplayed> games;    // the unplayed games to simulate
    int format = kDefaultFormat;
};

std::vector<std::uint32_t> Canonical(const std::vector<std::string>& roster, std::size_t count) {
    std::vector<std::uint32_t> canonical(count);
    std::unordered_map<std::string_view, std::uint32_t> first;
    for (std::uint32_t k = 0; k < count; ++k)
        canonical[k] = first.try_emplace(roster[k], k).first->second;
    return canonical;
}

void Reduce(const std::vector<std::uint32_t>& found, const std::vector<std::uint32_t>& canonical,
            std::vector<std::uint32_t>& out) {
    out.clear();
    for (std::uint32_t k : found)
        if (std::find(out.begin(), out.end(), canonical[k]) == out.end())
            out.push_back(canonical[k]);
}

int FormatOf(const Maps& maps) {
    return std::max(maps.a, maps.b);
}

int MostCommonFormat(const std::array<int, kMaxFormat + 1>& told) {
    int best = 0;
    for (int k = 1; k <= kMaxFormat; ++k)
        if (told[k] > 0 && told[k] >= told[best])
            best = k;
    return best == 0 ? kDefaultFormat : best;
}

Prepared Prepare(const League& league) {
    Prepared p;
    const std::size_t n = std::min(league.roster.size(), kMaxPlayers);
    p.count = n;
    p.canonical = Canonical(league.roster, n);
    p.points.assign(n, 0);
    p.difference.assign(n, 0);
    p.unplayed.assign(n, 0);
    p.wins.assign(n, kPriorMaps);
    p.fixedMaps.assign(n, 2 * kPriorMaps);
    p.maps.assign(n * n, 0.0);
    std::array<int, kMaxFormat + 1> told{};

    const GameSides finder(league.roster, n);
    std::vector<std::uint32_t> lefts, rights;
    Sides reduced;
    for (const Game& game : league.games) {
        const bool unplayed = game.score == kUnplayedScore;
        const std::optional<Maps> played = PlayedMaps(game.score);
        if (!unplayed && !played)
            continue;  // damaged: left out of every figure
        finder.Find(game.caption, lefts, rights);
        if (played)
            ++told[FormatOf(*played)];
        if (lefts.empty() && rights.empty())
            continue;
        if (unplayed) {
            for (std::uint32_t k : lefts)
                ++p.unplayed[k];
            for (std::uint32_t k : rights)
                ++p.unplayed[k];
            Unplayed u;
            Reduce(lefts, p.canonical, u.sides.left);
            Reduce(rights, p.canonical, u.sides.right);
            p.games.push_back(std::move(u));
            continue;
        }
        const int a = played->a, b = played->b;
        auto credit = [&](std::uint32_t k, int own, int opp) {
            p.points[k] += own > opp ? 3 : own == opp ? 1 : 0;
            p.difference[k] += own - opp;
        };
        for (std::uint32_t k : lefts)
            credit(k, a, b);
        for (std::uint32_t k : rights)
            credit(k, b, a);
        Reduce(lefts, p.canonical, reduced.left);
        Reduce(rights, p.canonical, reduced.right);
        for (std::uint32_t l : reduced.left) {
            p.wins[l] += a;
            if (reduced.right.empty())
                p.fixedMaps[l] += a + b;
        }
        for (std::uint32_t r : reduced.right) {
            p.wins[r] += b;
            if (reduced.left.empty())
                p.fixedMaps[r] += a + b;
        }
        for (std::uint32_t l : reduced.left)
            for (std::uint32_t r : reduced.right) {
                p.maps[l * n + r] += a + b;
                p.maps[r * n + l] += a + b;
            }
    }
    p.format = MostCommonFormat(told);
    return p;
}

// Hunter's minorisation-maximisation steps for the Bradley-Terry model; the prior keeps every
// strength finite and fixes the scale (the prior's opponent has strength 0).
std::vector<double> Fit(const Prepared& p) {
    const std::size_t n = p.count;
    std::vector<double> pi(n, 1.0);
    for (int round = 0; round < kFitRounds; ++round) {
        double change = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (p.canonical[i] != i)
                continue;
            double denominator = p.fixedMaps[i] / (pi[i] + 1.0);
            const double* row = &p.maps[i * n];
            for (std::size_t j = 0; j < n; ++j)
                if (row[j] != 0)
                    denominator += row[j] / (pi[i] + pi[j]);
            const double next = p.wins[i] / denominator;
            change = std::max(change, std::abs(std::log(next / pi[i])));
            pi[i] = next;
        }
        if (change < kFitTolerance)
            break;
    }
    std::vector<double> strength(n);
    for (std::size_t i = 0; i < n; ++i)
        strength[i] = std::log(pi[p.canonical[i]]);
    return strength;
}

double Logistic(double x) {
    return 1.0 / (1.0 + std::exp(-x));
}

// splitmix64: one 64-bit draw per game, fast and good enough for counting.
struct Random {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

// One unplayed game ready for drawing: Walker's alias table over its outcomes, so that a draw
// is one random number, one multiplication and one comparison.
struct Draw {
    std::uint32_t left, right;  // roster positions; the spare slot `count` for nobody
    std::uint32_t offset;       // into the outcome arrays
    std::uint32_t outcomes;
};

void BuildAlias(const std::vector<SeriesOutcome>& outcomes, std::vector<std::uint32_t>& threshold,
                std::vector<std::uint8_t>& alias, std::vector<std::int8_t>& margin) {
    const std::size_t n = outcomes.size();
    const std::size_t base = threshold.size();
    std::vector<double> scaled(n);
    std::vector<std::size_t> small, large;
    for (std::size_t i = 0; i < n; ++i) {
        scaled[i] = outcomes[i].chance * static_cast<double>(n);
        (scaled[i] < 1.0 ? small : large).push_back(i);
    }
    threshold.resize(base + n, std::numeric_limits<std::uint32_t>::max());
    alias.resize(base + n);
    for (std::size_t i = 0; i < n; ++i) {
        alias[base + i] = static_cast<std::uint8_t>(i);
        margin.push_back(static_cast<std::int8_t>(outcomes[i].a - outcomes[i].b));
    }
    while (!small.empty() && !large.empty()) {
        const std::size_t s = small.back(), l = large.back();
        small.pop_back();
        threshold[base + s] = static_cast<std::uint32_t>(std::min(scaled[s] * 4294967296.0, 4294967295.0));
        alias[base + s] = static_cast<std::uint8_t>(l);
        scaled[l] -= 1.0 - scaled[s];
        if (scaled[l] < 1.0) {
            large.pop_back();
            small.push_back(l);
        }
    }
    // What is left holds (up to rounding) the whole column: its threshold stays at the top.
}

}  // namespace

double ForecastModel::MapChance(int i, int j) const {
    const double si = i < 0 ? 0.0 : strength[static_cast<std::size_t>(i)];
    const double sj = j < 0 ? 0.0 : strength[static_cast<std::size_t>(j)];
    return Logistic(si - sj);
}

int SeriesFormat(const League& league) {
    std::array<int, kMaxFormat + 1> told{};
    for (const Game& game : league.games)
        if (const std::optional<Maps> maps = PlayedMaps(game.score))
            ++told[FormatOf(*maps)];
    return MostCommonFormat(told);
}

std::vector<SeriesOutcome> SeriesOutcomes(double p_map, int format_maps) {
    const int k = std::clamp(format_maps, 1, kMaxFormat);
    const double q = 1.0 - p_map;
    std::vector<SeriesOutcome> outcomes;
    // k:j needs the left side's k-th map last, after j lost among the k-1+j before it.
    double binomial = 1.0;  // (k-1+j choose j)
    std::vector<double> chances(k);
    for (int j = 0; j < k; ++j) {
        if (j > 0)
            binomial = binomial * (k - 1 + j) / j;
        chances[j] = binomial;
    }
    for (int j = 0; j < k; ++j)
        outcomes.push_back({k, j, chances[j] * std::pow(p_map, k) * std::pow(q, j)});
    for (int j = k - 1; j >= 0; --j)
        outcomes.push_back({j, k, chances[j] * std::pow(q, k) * std::pow(p_map, j)});
    return outcomes;
}

ForecastModel FitForecastModel(const League& league) {
    const Prepared p = Prepare(league);
    return ForecastModel{Fit(p), p.format};
}

Forecast ComputeForecast(const League& league, const ForecastOptions& options) {
    const Prepared p = Prepare(league);
    const std::size_t n = p.count;
    Forecast forecast;
    forecast.format_maps = p.format;
    forecast.seasons = std::max(options.seasons, 0);
    const ForecastModel model{Fit(p), p.format};

    forecast.rows.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        ForecastRow& row = forecast.rows[k];
        row.entry = league.roster[k];
        row.points = p.points[k];
        row.unplayed = p.unplayed[k];
        row.max_points = p.points[k] + 3 * p.unplayed[k];
        row.strength = model.strength[k];
        row.expected_points = row.points;
    }
    // The bounds, from the points alone.
    for (std::size_t k = 0; k < n; ++k) {
        ForecastRow& row = forecast.rows[k];
        row.clinched_first = true;
        for (std::size_t o = 0; o < n; ++o) {
            if (o == k)
                continue;
            if (row.max_points < p.points[o])
                row.can_finish_first = false;
            if (row.points <= forecast.rows[o].max_points)
                row.clinched_first = false;
        }
    }
    if (n == 0 || forecast.seasons == 0)
        return forecast;

    // Each unplayed game's outcomes once: the first credited entry of each side draws, the
    // others of that side (a caption with several splits) take the same outcome afterwards.
    const std::uint32_t spare = static_cast<std::uint32_t>(n);
    std::vector<Draw> draws;
    std::vector<std::uint32_t> threshold;
    std::vector<std::uint8_t> alias;
    std::vector<std::int8_t> margin;
    struct Extra {
        std::uint32_t game, player;
        bool left;
    };
    std::vector<Extra> extras;
    for (const Unplayed& u : p.games) {
        const int l = u.sides.left.empty() ? -1 : static_cast<int>(u.sides.left[0]);
        const int r = u.sides.right.empty() ? -1 : static_cast<int>(u.sides.right[0]);
        const std::vector<SeriesOutcome> outcomes = SeriesOutcomes(model.MapChance(l, r), p.format);
        const auto game = static_cast<std::uint32_t>(draws.size());
        draws.push_back(
            {l < 0 ? spare : static_cast<std::uint32_t>(l), r < 0 ? spare : static_cast<std::uint32_t>(r),
             static_cast<std::uint32_t>(threshold.size()), static_cast<std::uint32_t>(outcomes.size())});
        BuildAlias(outcomes, threshold, alias, margin);
        for (std::size_t i = 1; i < u.sides.left.size(); ++i)
            extras.push_back({game, u.sides.left[i], true});
        for (std::size_t i = 1; i < u.sides.right.size(); ++i)
            extras.push_back({game, u.sides.right[i], false});
    }
    std::vector<std::uint32_t> clones;
    for (std::uint32_t k = 0; k < n; ++k)
        if (p.canonical[k] != k)
            clones.push_back(k);

    std::vector<std::uint8_t> named(n);
    for (std::size_t k = 0; k < n; ++k)
        named[k] = !league.roster[k].empty();
    std::vector<std::int32_t> points(n + 1), difference(n + 1);
    std::vector<std::uint32_t> order(n);
    std::vector<std::uint8_t> drawn(extras.empty() ? 0 : draws.size());
    std::vector<std::int64_t> firsts(n), alone(n), top3(n), pointSums(n);
    const std::size_t places = std::min<std::size_t>(3, n);
    Random random{options.seed};

    for (int season = 0; season < forecast.seasons; ++season) {
        std::copy(p.points.begin(), p.points.end(), points.begin());
        std::copy(p.difference.begin(), p.difference.end(), difference.begin());
        points[spare] = difference[spare] = 0;
        for (std::size_t g = 0; g < draws.size(); ++g) {
            const Draw& d = draws[g];
            const std::uint64_t x = random.Next();
            const std::uint32_t column = static_cast<std::uint32_t>(
                (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) * d.outcomes) >> 32);
            const std::uint32_t at = d.offset + column;
            const std::uint32_t outcome =
                static_cast<std::uint32_t>(x >> 32) < threshold[at] ? column : alias[at];
            const std::int32_t m = margin[d.offset + outcome];
            const std::int32_t leftPoints = m > 0 ? 3 : 0;
            points[d.left] += leftPoints;
            points[d.right] += 3 - leftPoints;
            difference[d.left] += m;
            difference[d.right] -= m;
            if (!drawn.empty())
                drawn[g] = static_cast<std::uint8_t>(outcome);
        }
        for (const Extra& e : extras) {
            const std::int32_t m = margin[draws[e.game].offset + drawn[e.game]];
            const std::int32_t own = e.left ? m : -m;
            points[e.player] += own > 0 ? 3 : 0;
            difference[e.player] += own;
        }
        // Equal entries count the same games; the simulation credited the first of each.
        for (std::uint32_t k : clones) {
            points[k] = points[p.canonical[k]] - p.points[p.canonical[k]] + p.points[k];
            difference[k] = difference[p.canonical[k]] - p.difference[p.canonical[k]] + p.difference[k];
        }
        for (std::uint32_t k = 0; k < n; ++k)
            order[k] = k;
        RankPlaces(order, std::span(points.data(), n), std::span(difference.data(), n), named, places);
        const std::uint32_t first = order[0];
        ++firsts[first];
        bool level = false;
        for (std::uint32_t k = 0; k < n && !level; ++k)
            level = k != first && points[k] == points[first] && difference[k] == difference[first];
        alone[first] += !level;
        for (std::size_t i = 0; i < places; ++i)
            ++top3[order[i]];
        for (std::size_t k = 0; k < n; ++k)
            pointSums[k] += points[k];
    }

    const double seasons = forecast.seasons;
    for (std::size_t k = 0; k < n; ++k) {
        ForecastRow& row = forecast.rows[k];
        row.p_first = static_cast<double>(firsts[k]) / seasons;
        row.p_first_alone = static_cast<double>(alone[k]) / seasons;
        row.p_top3 = static_cast<double>(top3[k]) / seasons;
        row.expected_points = static_cast<double>(pointSums[k]) / seasons;
    }
    return forecast;
}

}  // namespace velmora
