#include "league/forecast.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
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
constexpr int kFitRounds = 100;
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

double Logistic(double x) {
    return 1.0 / (1.0 + std::exp(-x));
}

// log(e^a + e^b) without overflow.
double LogSumExp(double a, double b) {
    return std::max(a, b) + std::log1p(std::exp(-std::abs(a - b)));
}

// The log-likelihood of the maps played, prior included, at log-strengths `s`.
double LogLikelihood(const Prepared& p, const std::vector<double>& s) {
    const std::size_t n = p.count;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += p.wins[i] * s[i] - p.fixedMaps[i] * LogSumExp(s[i], 0.0);
        for (std::size_t j = i + 1; j < n; ++j)
            if (p.maps[i * n + j] != 0)
                sum -= p.maps[i * n + j] * LogSumExp(s[i], s[j]);
    }
    return sum;
}

// The Bradley-Terry strengths on maps, by Newton's method on the log-likelihood, which the prior
// makes strictly concave: a handful of steps, each a Cholesky solve, where the usual
// minorisation steps crawl along the common scale for thousands of rounds. A step that would
// lower the likelihood is halved.
std::vector<double> Fit(const Prepared& p) {
    const std::size_t n = p.count;
    std::vector<double> s(n, 0.0), gradient(n), matrix(n * n), step(n), trial(n);
    double likelihood = LogLikelihood(p, s);
    for (int round = 0; round < kFitRounds; ++round) {
        // Gradient and the negated Hessian.
        std::fill(matrix.begin(), matrix.end(), 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            const double q = Logistic(s[i]);
            gradient[i] = p.wins[i] - p.fixedMaps[i] * q;
            matrix[i * n + i] += p.fixedMaps[i] * q * (1 - q);
        }
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j) {
                const double maps = p.maps[i * n + j];
                if (maps == 0)
                    continue;
                const double q = Logistic(s[i] - s[j]);
                gradient[i] -= maps * q;
                gradient[j] -= maps * (1 - q);
                const double w = maps * q * (1 - q);
                matrix[i * n + i] += w;
                matrix[j * n + j] += w;
                matrix[i * n + j] -= w;
                matrix[j * n + i] -= w;
            }
        // Cholesky: matrix = L L^T, L in the lower triangle; then the two triangular solves.
        for (std::size_t j = 0; j < n; ++j) {
            double d = matrix[j * n + j];
            for (std::size_t k = 0; k < j; ++k)
                d -= matrix[j * n + k] * matrix[j * n + k];
            d = std::sqrt(std::max(d, 1e-300));
            matrix[j * n + j] = d;
            for (std::size_t i = j + 1; i < n; ++i) {
                double v = matrix[i * n + j];
                for (std::size_t k = 0; k < j; ++k)
                    v -= matrix[i * n + k] * matrix[j * n + k];
                matrix[i * n + j] = v / d;
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            double v = gradient[i];
            for (std::size_t k = 0; k < i; ++k)
                v -= matrix[i * n + k] * step[k];
            step[i] = v / matrix[i * n + i];
        }
        for (std::size_t i = n; i-- > 0;) {
            double v = step[i];
            for (std::size_t k = i + 1; k < n; ++k)
                v -= matrix[k * n + i] * step[k];
            step[i] = v / matrix[i * n + i];
        }
        double scale = 1.0, change = 0;
        for (int halving = 0; halving < 40; ++halving, scale /= 2) {
            for (std::size_t i = 0; i < n; ++i)
                trial[i] = s[i] + scale * step[i];
            const double next = LogLikelihood(p, trial);
            if (next >= likelihood) {
                likelihood = next;
                break;
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            change = std::max(change, std::abs(trial[i] - s[i]));
            s[i] = trial[i];
        }
        if (change < kFitTolerance)
            break;
    }
    std::vector<double> strength(n);
    for (std::size_t i = 0; i < n; ++i)
        strength[i] = s[p.canonical[i]];
    return strength;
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
// is one 32-bit random number, one multiplication and one comparison.
struct Draw {
    std::uint32_t left, right;  // roster positions; the spare slot `count` for nobody
    std::uint32_t offset;       // into the slots
    std::uint32_t outcomes;
};

// One column of an alias table: below `threshold` the column's own outcome, else its alias's.
// The margins (left maps less right maps) sit beside it, so a draw reads one slot.
struct Slot {
    std::uint32_t threshold = std::numeric_limits<std::uint32_t>::max();
    std::int8_t margins[2] = {0, 0};  // the column's own outcome's, then its alias's
};

void BuildAlias(const std::vector<SeriesOutcome>& outcomes, std::vector<Slot>& slots) {
    const std::size_t n = outcomes.size();
    const std::size_t base = slots.size();
    std::vector<double> scaled(n);
    std::vector<std::size_t> small, large;
    slots.resize(base + n);
    for (std::size_t i = 0; i < n; ++i) {
        scaled[i] = outcomes[i].chance * static_cast<double>(n);
        (scaled[i] < 1.0 ? small : large).push_back(i);
        Slot& slot = slots[base + i];
        slot.margins[0] = slot.margins[1] = static_cast<std::int8_t>(outcomes[i].a - outcomes[i].b);
    }
    while (!small.empty() && !large.empty()) {
        const std::size_t s = small.back(), l = large.back();
        small.pop_back();
        Slot& slot = slots[base + s];
        slot.threshold = static_cast<std::uint32_t>(std::min(scaled[s] * 4294967296.0, 4294967295.0));
        slot.margins[1] = slots[base + l].margins[0];
        scaled[l] -= 1.0 - scaled[s];
        if (scaled[l] < 1.0) {
            large.pop_back();
            small.push_back(l);
        }
    }
    // What is left holds (up to rounding) the whole column: its threshold stays at the top.
}

// A player's points and map difference in one number, points in the high half, so that a game
// adds to each side once: points * 2^32 + difference.
constexpr std::int64_t kPoint = std::int64_t{1} << 32;

std::int64_t LeftDelta(std::int32_t margin) {
    return (margin > 0 ? 3 * kPoint : 0) + margin;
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
    std::vector<Slot> slots;
    struct Extra {
        std::uint32_t game, player;
        bool left;
    };
    std::vector<Extra> extras;
    // In list order a player's games follow one another, and each game's sum would wait on the
    // one before; a stride through the list, prime to its length, keeps neighbours apart.
    std::size_t stride = p.games.size() > 200 ? 97 : 1;
    while (std::gcd(stride, p.games.size()) != 1)
        ++stride;
    for (std::size_t i = 0; i < p.games.size(); ++i) {
        const Unplayed& u = p.games[i * stride % p.games.size()];
        const int l = u.sides.left.empty() ? -1 : static_cast<int>(u.sides.left[0]);
        const int r = u.sides.right.empty() ? -1 : static_cast<int>(u.sides.right[0]);
        const std::vector<SeriesOutcome> outcomes = SeriesOutcomes(model.MapChance(l, r), p.format);
        const auto game = static_cast<std::uint32_t>(draws.size());
        draws.push_back(
            {l < 0 ? spare : static_cast<std::uint32_t>(l), r < 0 ? spare : static_cast<std::uint32_t>(r),
             static_cast<std::uint32_t>(slots.size()), static_cast<std::uint32_t>(outcomes.size())});
        BuildAlias(outcomes, slots);
        for (std::size_t i = 1; i < u.sides.left.size(); ++i)
            extras.push_back({game, u.sides.left[i], true});
        for (std::size_t i = 1; i < u.sides.right.size(); ++i)
            extras.push_back({game, u.sides.right[i], false});
    }

    std::vector<std::uint8_t> named(n);
    std::vector<std::int64_t> start(n + 1, 0), totals(n + 1);
    for (std::size_t k = 0; k < n; ++k) {
        named[k] = !league.roster[k].empty();
        start[k] = p.points[k] * kPoint + p.difference[k];
    }
    std::vector<std::int32_t> points(n), difference(n);
    std::vector<std::uint32_t> order(n);
    std::vector<std::int8_t> drawn(extras.empty() ? 0 : draws.size());
    std::vector<std::int64_t> firsts(n), alone(n), top3(n), pointSums(n);
    const std::size_t places = std::min<std::size_t>(3, n);
    Random random{options.seed};
    const std::size_t games = draws.size();

    auto play = [&](std::size_t g, std::uint32_t bits) {
        const Draw& d = draws[g];
        // The high half of bits * outcomes picks the column, uniformly; the low half is as
        // uniform and decides between the column and its alias.
        const std::uint64_t product = static_cast<std::uint64_t>(bits) * d.outcomes;
        const Slot& slot = slots[d.offset + static_cast<std::uint32_t>(product >> 32)];
        // An index rather than a choice: the comparison goes either way at random, and a branch
        // on it would be mispredicted half the time.
        const std::int32_t margin = slot.margins[static_cast<std::uint32_t>(product) >= slot.threshold];
        const std::int64_t delta = LeftDelta(margin);
        totals[d.left] += delta;
        totals[d.right] += 3 * kPoint - delta;
        if (!drawn.empty())
            drawn[g] = static_cast<std::int8_t>(margin);
    };

    // With no game left to play every season comes out the same (no draw is made): one stands
    // for all of them, counted as many times.
    const int rounds = games == 0 ? 1 : forecast.seasons;
    const std::int64_t weight = games == 0 ? forecast.seasons : 1;
    for (int season = 0; season < rounds; ++season) {
        std::copy(start.begin(), start.end(), totals.begin());
        std::size_t g = 0;
        for (; g + 1 < games; g += 2) {
            const std::uint64_t x = random.Next();
            play(g, static_cast<std::uint32_t>(x));
            play(g + 1, static_cast<std::uint32_t>(x >> 32));
        }
        if (g < games)
            play(g, static_cast<std::uint32_t>(random.Next()));
        for (const Extra& e : extras) {
            const std::int64_t delta = LeftDelta(drawn[e.game]);
            totals[e.player] += e.left ? delta : 3 * kPoint - delta;
        }
        for (std::size_t k = 0; k < n; ++k) {
            // Equal entries count the same games; the simulation credited the first of each. The
            // difference is far below 2^31 either way, so rounding finds the points.
            const std::int64_t total = totals[p.canonical[k]] - start[p.canonical[k]] + start[k];
            points[k] = static_cast<std::int32_t>((total + kPoint / 2) >> 32);
            difference[k] = static_cast<std::int32_t>(total - points[k] * kPoint);
        }
        for (std::uint32_t k = 0; k < n; ++k)
            order[k] = k;
        RankPlaces(order, points, difference, named, places);
        const std::uint32_t first = order[0];
        firsts[first] += weight;
        bool level = false;
        for (std::uint32_t k = 0; k < n && !level; ++k)
            level = k != first && points[k] == points[first] && difference[k] == difference[first];
        alone[first] += level ? 0 : weight;
        for (std::size_t i = 0; i < places; ++i)
            top3[order[i]] += weight;
        for (std::size_t k = 0; k < n; ++k)
            pointSums[k] += weight * points[k];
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
