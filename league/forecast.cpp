#include "league/forecast.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "league/analysis.h"
#include "league/places.h"
#include "league/standings.h"
#include "league/tiebreak.h"

namespace velmora {

namespace {

constexpr int kMaxFormat = 9;  // a score digit holds no more
constexpr int kDefaultFormat = 3;
// The point estimate's prior: each player has won one map and lost one against a player of
// strength 0.
constexpr double kPriorMaps = 1.0;
constexpr int kFitRounds = 100;
constexpr double kFitTolerance = 1e-10;
// The fitted prior width stays within these, and a weak prior on its logarithm (centred on
// kWidthCentre, one unit wide) settles it where the maps say little: a league with no game
// played has no evidence on it at all.
constexpr double kMinWidth = 0.1;
constexpr double kMaxWidth = 2.5;
constexpr double kWidthCentre = 0.6;
constexpr int kWidthRounds = 12;           // the bracket shrinks to 1 % of the width
constexpr double kSearchTolerance = 1e-5;  // the fits inside the search stop earlier

// A game as the forecast sees it: the roster positions it credits on each side, reduced to the
// first of each set of equal entries (the others always count the same).
struct Sides {
    std::vector<std::uint32_t> left, right;
};

struct Unplayed {
    Sides sides;
    Sides all;  // every entry it credits, equal entries too (for a tie-break rule)
};

// Everything the fit and the simulation need, read once from the league.
struct Prepared {
    std::size_t count = 0;
    std::vector<std::uint32_t> canonical;  // first position of each entry's text
    std::vector<std::int32_t> points, difference;
    std::vector<int> unplayed;      // per roster position
    std::vector<double> wins;       // maps won, per canonical position
    std::vector<double> maps;       // maps played, count x count, canonical positions
    std::vector<double> fixedMaps;  // maps against opponents off the ranked roster (strength 0)
    std::vector<Unplayed> games;    // the unplayed games to simulate
    int format = kDefaultFormat;
    // For a tie-break rule: the played games between ranked entries, and per roster position the
    // maps and series won.
    std::vector<TieBreakGame> played;
    std::vector<std::int32_t> mapsWon, seriesWon;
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
    p.wins.assign(n, 0.0);
    p.fixedMaps.assign(n, 0.0);
    p.maps.assign(n * n, 0.0);
    p.mapsWon.assign(n, 0);
    p.seriesWon.assign(n, 0);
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
            u.all = {lefts, rights};
            Reduce(lefts, p.canonical, u.sides.left);
            Reduce(rights, p.canonical, u.sides.right);
            p.games.push_back(std::move(u));
            continue;
        }
        const int a = played->a, b = played->b;
        auto credit = [&](std::uint32_t k, int own, int opp) {
            p.points[k] += own > opp ? 3 : own == opp ? 1 : 0;
            p.difference[k] += own - opp;
            p.mapsWon[k] += own;
            p.seriesWon[k] += own > opp;
        };
        for (std::uint32_t k : lefts)
            credit(k, a, b);
        for (std::uint32_t k : rights)
            credit(k, b, a);
        if (!league.rules.DefaultTieBreak())
            for (std::uint32_t l : lefts)
                for (std::uint32_t r : rights)
                    p.played.push_back({l, r, a, b});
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

// The prior the fit adds to the maps: `maps` won and as many lost by each player against a
// player of strength 0 (the point estimate's), or a normal of precision `precision` around 0
// on each log-strength (the posterior's).
struct Prior {
    double maps = 0;
    double precision = 0;
};

Prior PriorOf(ForecastMethod method, double width) {
    if (method == ForecastMethod::PointEstimate)
        return {kPriorMaps, 0};
    return {0, 1 / (width * width)};
}

// The log-likelihood of the maps played, prior included, at log-strengths `s`.
double LogPosterior(const Prepared& p, const Prior& prior, const std::vector<double>& s) {
    const std::size_t n = p.count;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += (p.wins[i] + prior.maps) * s[i] - (p.fixedMaps[i] + 2 * prior.maps) * LogSumExp(s[i], 0.0) -
               prior.precision * s[i] * s[i] / 2;
        for (std::size_t j = i + 1; j < n; ++j)
            if (p.maps[i * n + j] != 0)
                sum -= p.maps[i * n + j] * LogSumExp(s[i], s[j]);
    }
    return sum;
}

// The gradient of LogPosterior and its negated Hessian (n x n, row-major).
void Derivatives(const Prepared& p, const Prior& prior, const std::vector<double>& s,
                 std::vector<double>& gradient, std::vector<double>& matrix) {
    const std::size_t n = p.count;
    std::fill(matrix.begin(), matrix.end(), 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double q = Logistic(s[i]);
        const double fixed = p.fixedMaps[i] + 2 * prior.maps;
        gradient[i] = p.wins[i] + prior.maps - fixed * q - prior.precision * s[i];
        matrix[i * n + i] += fixed * q * (1 - q) + prior.precision;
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
}

// Cholesky in place: matrix = L L^T, L in the lower triangle. Returns log det(matrix).
double Cholesky(std::vector<double>& matrix, std::size_t n) {
    double logDet = 0;
    for (std::size_t j = 0; j < n; ++j) {
        double d = matrix[j * n + j];
        for (std::size_t k = 0; k < j; ++k)
            d -= matrix[j * n + k] * matrix[j * n + k];
        d = std::sqrt(std::max(d, 1e-300));
        matrix[j * n + j] = d;
        logDet += 2 * std::log(d);
        for (std::size_t i = j + 1; i < n; ++i) {
            double v = matrix[i * n + j];
            for (std::size_t k = 0; k < j; ++k)
                v -= matrix[i * n + k] * matrix[j * n + k];
            matrix[i * n + j] = v / d;
        }
    }
    return logDet;
}

// What a fit leaves: the most likely log-strengths (roster positions, equal entries apart, each
// later one unused), the Cholesky factor of the negated Hessian there, and what the marginal
// likelihood needs.
struct Fitted {
    std::vector<double> s;
    std::vector<double> factor;  // lower triangle, n x n
    double logPosterior = 0;
    double logDet = 0;
};

// Bradley-Terry on maps by Newton's method on the log-posterior, which the prior makes strictly
// concave: a handful of steps, each a Cholesky solve, where the usual minorisation steps crawl
// along the common scale for thousands of rounds. A step that would lower it is halved. `s` is
// where to start (the last fit when the prior width is searched).
Fitted Fit(const Prepared& p, const Prior& prior, std::vector<double> s, double tolerance = kFitTolerance) {
    const std::size_t n = p.count;
    std::vector<double> gradient(n), matrix(n * n), step(n), trial(n);
    double likelihood = LogPosterior(p, prior, s);
    for (int round = 0; round < kFitRounds; ++round) {
        Derivatives(p, prior, s, gradient, matrix);
        Cholesky(matrix, n);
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
            const double next = LogPosterior(p, prior, trial);
            if (next >= likelihood) {
                likelihood = next;
                break;
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            change = std::max(change, std::abs(trial[i] - s[i]));
            s[i] = trial[i];
        }
        if (change < tolerance)
            break;
    }
    Fitted fitted;
    Derivatives(p, prior, s, gradient, matrix);
    fitted.logDet = Cholesky(matrix, n);
    fitted.factor = std::move(matrix);
    fitted.logPosterior = likelihood;
    fitted.s = std::move(s);
    return fitted;
}

// The Laplace approximation of the log marginal likelihood of the maps under a prior of width
// `width` (constants dropped), plus the weak prior on the width's logarithm.
double Evidence(const Fitted& fitted, double width, std::size_t n) {
    const double t = std::log(width / kWidthCentre);
    return fitted.logPosterior - static_cast<double>(n) * std::log(width) - fitted.logDet / 2 - t * t / 2;
}

// The model the seasons use: the point estimate's fit, or the posterior's with its width given or
// fitted to the league by a golden-section search of the evidence over log-width.
struct Model {
    Fitted fitted;
    double width = 0;
};

Model FitModel(const Prepared& p, const ForecastOptions& options) {
    const std::size_t n = p.count;
    if (options.method == ForecastMethod::PointEstimate)
        return {Fit(p, PriorOf(options.method, 0), std::vector<double>(n, 0.0)), 0};
    if (options.prior_width > 0)
        return {Fit(p, PriorOf(options.method, options.prior_width), std::vector<double>(n, 0.0)),
                options.prior_width};
    std::vector<double> start(n, 0.0);
    auto evaluate = [&](double logWidth, Fitted* out) {
        const double width = std::exp(logWidth);
        Fitted f = Fit(p, PriorOf(options.method, width), start, out ? kFitTolerance : kSearchTolerance);
        start = f.s;
        const double e = Evidence(f, width, n);
        if (out)
            *out = std::move(f);
        return e;
    };
    const double golden = (std::sqrt(5.0) - 1) / 2;
    double lo = std::log(kMinWidth), hi = std::log(kMaxWidth);
    double a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
    double ea = evaluate(a, nullptr), eb = evaluate(b, nullptr);
    for (int round = 0; round < kWidthRounds; ++round) {
        if (ea < eb) {
            lo = a;
            a = b;
            ea = eb;
            b = lo + golden * (hi - lo);
            eb = evaluate(b, nullptr);
        } else {
            hi = b;
            b = a;
            eb = ea;
            a = hi - golden * (hi - lo);
            ea = evaluate(a, nullptr);
        }
    }
    Model model;
    model.width = std::exp((lo + hi) / 2);
    evaluate(std::log(model.width), &model.fitted);
    return model;
}

// The strengths by roster position: equal entries take their first entry's.
std::vector<double> ByRoster(const Prepared& p, const std::vector<double>& s) {
    std::vector<double> strength(p.count);
    for (std::size_t i = 0; i < p.count; ++i)
        strength[i] = s[p.canonical[i]];
    return strength;
}

// splitmix64: fast and good enough for counting.
struct Random {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

// Each season's own stream: the same season draws the same numbers whichever thread plays it.
Random SeasonRandom(std::uint64_t seed, int season) {
    Random mix{seed ^ (static_cast<std::uint64_t>(season) * 0xD1B54A32D192ED03ull)};
    return Random{mix.Next()};
}

// Two standard normal draws by Box-Muller.
void Normals(Random& random, double& a, double& b) {
    const double u = (static_cast<double>(random.Next() >> 11) + 1) * 0x1p-53;  // (0, 1]
    const double v = static_cast<double>(random.Next() >> 11) * 0x1p-53;
    const double r = std::sqrt(-2 * std::log(u));
    a = r * std::cos(6.283185307179586 * v);
    b = r * std::sin(6.283185307179586 * v);
}

// A series' outcomes for every difference of log-strengths on a grid of kSteps a unit, from
// -kReach to +kReach: each row the cumulative chances of the outcomes in SeriesOutcomes' order
// as 16-bit thresholds, so that a draw is the count of thresholds at or below one 16-bit random
// number (an outcome's chance is kept to within 1 / 65536).
// Each strength is rounded to the grid, so a difference is off by at most one step, which moves
// a map chance by at most 0.25 / kSteps, 0.001.
constexpr int kSteps = 256;
constexpr int kReach = 16;
constexpr int kRows = 2 * kReach * kSteps + 1;

struct OutcomeTable {
    int thresholds = 0;  // outcomes - 1
    std::vector<std::uint16_t> rows;
    std::vector<std::int8_t> margins;               // left maps less right maps, by outcome
    std::vector<std::uint8_t> leftMaps, rightMaps;  // the maps each side won, by outcome

    explicit OutcomeTable(int format) {
        const std::vector<SeriesOutcome> first = SeriesOutcomes(0.5, format);
        thresholds = static_cast<int>(first.size()) - 1;
        for (const SeriesOutcome& o : first) {
            margins.push_back(static_cast<std::int8_t>(o.a - o.b));
            leftMaps.push_back(static_cast<std::uint8_t>(o.a));
            rightMaps.push_back(static_cast<std::uint8_t>(o.b));
        }
        rows.resize(static_cast<std::size_t>(kRows) * thresholds);
        for (int r = 0; r < kRows; ++r)
            Fill(r, SeriesOutcomes(Logistic(static_cast<double>(r - kReach * kSteps) / kSteps), format));
    }
    // A row of its own for a chance off the grid (the point estimate's exact chance).
    int Add(const std::vector<SeriesOutcome>& outcomes) {
        const int r = static_cast<int>(rows.size() / thresholds);
        rows.resize(rows.size() + thresholds);
        Fill(r, outcomes);
        return r;
    }
    // A log-strength on the grid, as a whole number of steps (nearest); the difference of two
    // is a row's offset from the middle row.
    static std::int32_t Steps(double s) {
        const double x = std::clamp(s * kSteps, -double(kReach * kSteps), double(kReach * kSteps));
        return static_cast<std::int32_t>(x + (kReach * kSteps + 0.5)) - kReach * kSteps;
    }
    static int RowOf(std::int32_t steps) {
        return std::clamp(steps, -kReach * kSteps, kReach * kSteps) + kReach * kSteps;
    }

private:
    void Fill(int r, const std::vector<SeriesOutcome>& outcomes) {
        double cumulative = 0;
        for (int t = 0; t < thresholds; ++t) {
            cumulative += outcomes[static_cast<std::size_t>(t)].chance;
            rows[static_cast<std::size_t>(r) * thresholds + t] =
                static_cast<std::uint16_t>(std::min(std::lround(cumulative * 65536.0), 65535l));
        }
    }
};

// One unplayed game as the seasons play it: the canonical positions drawing it, the spare slot
// `count` for nobody (strength 0, its points thrown away).
struct Draw {
    std::uint32_t left, right;
    std::int32_t row;    // the point estimate's fixed row, -1 when drawn each season
    std::uint32_t game;  // its Unplayed in Prepared::games
};

// A player's points and map difference in one number, points in the high half, so that a game
// adds to each side once: points * 2^32 + difference.
constexpr std::int64_t kPoint = std::int64_t{1} << 32;

std::int64_t LeftDelta(std::int32_t margin) {
    return (margin > 0 ? 3 * kPoint : 0) + margin;
}

// The counts of a run of seasons, added up over the threads.
struct Counts {
    std::vector<std::int64_t> firsts, alone, top3, points;
    explicit Counts(std::size_t n) : firsts(n), alone(n), top3(n), points(n) {}
    void Add(const Counts& o) {
        for (std::size_t k = 0; k < firsts.size(); ++k) {
            firsts[k] += o.firsts[k];
            alone[k] += o.alone[k];
            top3[k] += o.top3[k];
            points[k] += o.points[k];
        }
    }
};

// Whether the rule can change the first `places` of a ranking by points: two of them level, or
// one level with a player below them.
bool LevelAtTop(const std::vector<std::uint32_t>& order, const std::vector<std::int32_t>& points,
                std::size_t places) {
    if (places == 0)
        return false;
    for (std::size_t i = 1; i < places; ++i)
        if (points[order[i]] == points[order[i - 1]])
            return true;
    const std::int32_t last = points[order[places - 1]];
    for (std::size_t i = places; i < order.size(); ++i)
        if (points[order[i]] == last)
            return true;
    return false;
}

// Everything a season needs, shared read-only by the threads.
struct Seasons {
    const Prepared& p;
    const League& league;
    std::vector<double> mean;  // fitted log-strengths, canonical positions, spare 0
    // L^-1, row-major, for the Cholesky factor L of the negated Hessian; empty: no draws.
    std::vector<double> inverse;
    OutcomeTable table;
    std::vector<Draw> draws;
    struct Extra {
        std::uint32_t game, player;
        bool left;
    };
    std::vector<Extra> extras;
    std::vector<std::uint8_t> named;
    std::vector<std::int64_t> start;
    std::uint64_t seed = 0;
    // The league's tie-break rule, when it is not the default.
    std::vector<TieBreak> rule;

    Seasons(const Prepared& prepared, const League& l, int format) : p(prepared), league(l), table(format) {}

    // One season's table ranked by the rule: its played games and the season's outcomes. The
    // games' pairs are laid out once (`played` empty the first time), then only their maps change.
    void RankSeason(std::vector<std::uint32_t>& order, const std::vector<std::int32_t>& points,
                    const std::vector<std::int32_t>& difference, const std::vector<std::uint8_t>& outcomes,
                    std::size_t places, std::vector<std::int32_t>& mapsWon,
                    std::vector<std::int32_t>& seriesWon, std::vector<TieBreakGame>& played,
                    TieBreakRanker& ranker, bool& laidOut) const {
        mapsWon = p.mapsWon;
        seriesWon = p.seriesWon;
        if (!laidOut)
            played = p.played;
        std::size_t at = p.played.size();
        for (std::size_t g = 0; g < draws.size(); ++g) {
            const Unplayed& u = p.games[draws[g].game];
            const std::int32_t a = table.leftMaps[outcomes[g]], b = table.rightMaps[outcomes[g]];
            for (std::uint32_t l : u.all.left) {
                mapsWon[l] += a;
                seriesWon[l] += a > b;
            }
            for (std::uint32_t r : u.all.right) {
                mapsWon[r] += b;
                seriesWon[r] += b > a;
            }
            for (std::uint32_t l : u.all.left)
                for (std::uint32_t r : u.all.right) {
                    if (laidOut)
                        played[at] = {l, r, a, b};
                    else
                        played.push_back({l, r, a, b});
                    ++at;
                }
        }
        std::iota(order.begin(), order.end(), 0u);
        ranker.Rank(rule, {points, difference, mapsWon, seriesWon, named, played}, order, places, laidOut);
        laidOut = true;
    }

    void Play(int from, int to, Counts& counts) const {
        // The outcome's thresholds compared unrolled for the usual formats.
        switch (table.thresholds) {
        case 1: return PlayFormat<1>(from, to, counts);
        case 3: return PlayFormat<3>(from, to, counts);
        case 5: return PlayFormat<5>(from, to, counts);
        default: return PlayFormat<0>(from, to, counts);
        }
    }

    template <int kThresholds>
    void PlayFormat(int from, int to, Counts& counts) const {
        const std::size_t n = p.count;
        const std::size_t games = draws.size();
        std::vector<double> x(n);
        std::vector<std::int32_t> steps(n + 1);
        for (std::size_t i = 0; i <= n; ++i)
            steps[i] = OutcomeTable::Steps(mean[i]);
        std::vector<std::int64_t> totals(n + 1);
        std::vector<std::int32_t> points(n), difference(n);
        std::vector<std::uint32_t> order(n);
        const bool byRule = !rule.empty();
        std::vector<std::int8_t> drawn(extras.empty() ? 0 : games);
        std::vector<std::uint8_t> outcomes(byRule ? games : 0);
        std::vector<std::int32_t> mapsWon, seriesWon;
        std::vector<TieBreakGame> played;
        TieBreakRanker ranker;
        bool laidOut = false;
        const std::size_t places = std::min<std::size_t>(3, n);
        const int t = kThresholds > 0 ? kThresholds : table.thresholds;
        const std::uint16_t* rows = table.rows.data();
        const std::int8_t* margins = table.margins.data();

        auto play = [&](std::size_t g, std::uint32_t bits) {  // 16 random bits
            const Draw& d = draws[g];
            const int row = d.row >= 0 ? d.row : OutcomeTable::RowOf(steps[d.left] - steps[d.right]);
            const std::uint16_t* thresholds = rows + static_cast<std::size_t>(row) * t;
            int outcome = 0;
            if constexpr (kThresholds == 5) {
                outcome = (bits >= thresholds[0]) + (bits >= thresholds[1]) + (bits >= thresholds[2]) +
                          (bits >= thresholds[3]) + (bits >= thresholds[4]);
            } else {
                for (int i = 0; i < t; ++i)
                    outcome += bits >= thresholds[i];
            }
            const std::int32_t margin =
                margins[outcome];  // NOLINT(bugprone-signed-char-misuse): a signed margin
            const std::int64_t delta = LeftDelta(margin);
            totals[d.left] += delta;
            totals[d.right] += 3 * kPoint - delta;
            if (!drawn.empty())
                drawn[g] = static_cast<std::int8_t>(margin);
            if (byRule)
                outcomes[g] = static_cast<std::uint8_t>(outcome);
        };

        for (int season = from; season < to; ++season) {
            Random random = SeasonRandom(seed, season);
            if (!inverse.empty()) {
                // x = L^-T z has the covariance (L L^T)^-1, the inverse of the negated Hessian.
                // Row k of L^-1 is column k of L^-T: x gains z_k times it, each element on its
                // own, with no chain of sums to wait on.
                std::fill(x.begin(), x.end(), 0.0);
                for (std::size_t k = 0; k < n; k += 2) {
                    double a, b;
                    Normals(random, a, b);
                    const double* row = inverse.data() + k * n;
                    for (std::size_t j = 0; j <= k; ++j)
                        x[j] += a * row[j];
                    if (k + 1 < n) {
                        row += n;
                        for (std::size_t j = 0; j <= k + 1; ++j)
                            x[j] += b * row[j];
                    }
                }
                for (std::size_t i = 0; i < n; ++i)
                    steps[i] = OutcomeTable::Steps(mean[i] + x[i]);
            }
            std::copy(start.begin(), start.end(), totals.begin());
            std::size_t g = 0;
            for (; g + 3 < games; g += 4) {
                const std::uint64_t bits = random.Next();
                play(g, static_cast<std::uint32_t>(bits & 0xFFFF));
                play(g + 1, static_cast<std::uint32_t>((bits >> 16) & 0xFFFF));
                play(g + 2, static_cast<std::uint32_t>((bits >> 32) & 0xFFFF));
                play(g + 3, static_cast<std::uint32_t>(bits >> 48));
            }
            for (; g < games; ++g)
                play(g, static_cast<std::uint32_t>(random.Next() >> 48));
            for (const Extra& e : extras) {
                const std::int64_t delta = LeftDelta(drawn[e.game]);
                totals[e.player] += e.left ? delta : 3 * kPoint - delta;
            }
            for (std::size_t k = 0; k < n; ++k) {
                // Equal entries count the same games; the simulation credited the first of each.
                // The difference is far below 2^31 either way, so rounding finds the points.
                const std::int64_t total = totals[p.canonical[k]] - start[p.canonical[k]] + start[k];
                points[k] = static_cast<std::int32_t>((total + kPoint / 2) >> 32);
                difference[k] = static_cast<std::int32_t>(total - points[k] * kPoint);
            }
            for (std::uint32_t k = 0; k < n; ++k)
                order[k] = k;
            RankPlaces(order, points, difference, named, places);
            if (byRule && LevelAtTop(order, points, places))
                RankSeason(order, points, difference, outcomes, places, mapsWon, seriesWon, played, ranker,
                           laidOut);
            const std::uint32_t first = order[0];
            ++counts.firsts[first];
            bool level = false;
            for (std::uint32_t k = 0; k < n && !level; ++k)
                level = k != first && points[k] == points[first] && difference[k] == difference[first];
            counts.alone[first] += !level;
            for (std::size_t i = 0; i < places; ++i)
                ++counts.top3[order[i]];
            for (std::size_t k = 0; k < n; ++k)
                counts.points[k] += points[k];
        }
    }
};

int ThreadsFor(int asked, int seasons) {
    int threads = asked > 0 ? asked : static_cast<int>(std::thread::hardware_concurrency());
    // A thread's start costs about what a few dozen seasons do.
    return std::clamp(std::min(threads, seasons / 64), 1, 64);
}

// The bounds from the points alone: sure, and all the rows hold without the exact decisions.
void PointBounds(Forecast& forecast) {
    const std::size_t n = forecast.rows.size();
    for (std::size_t k = 0; k < n; ++k) {
        ForecastRow& row = forecast.rows[k];
        row.can_finish_first = true;
        row.clinched_first = true;
        for (std::size_t o = 0; o < n; ++o) {
            if (o == k)
                continue;
            if (row.max_points < forecast.rows[o].points)
                row.can_finish_first = false;
            if (row.points <= forecast.rows[o].max_points)
                row.clinched_first = false;
        }
        row.proofs.can_finish_first = row.can_finish_first ? Proof::Undetermined : Proof::No;
        row.proofs.clinched_first = row.clinched_first ? Proof::Yes : Proof::Undetermined;
    }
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
    outcomes.reserve(2 * static_cast<std::size_t>(k));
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

ForecastModel FitForecastModel(const League& league, const ForecastOptions& options) {
    const Prepared p = Prepare(league);
    const Model model = FitModel(p, options);
    ForecastModel result{ByRoster(p, model.fitted.s), p.format, model.width, {}};
    if (options.method == ForecastMethod::Posterior) {
        // The inverse of L L^T, column by column, then by roster position.
        const std::size_t n = p.count;
        const std::vector<double>& l = model.fitted.factor;
        std::vector<double> inverse(n * n), column(n);
        for (std::size_t c = 0; c < n; ++c) {
            for (std::size_t i = 0; i < n; ++i) {
                double v = i == c ? 1.0 : 0.0;
                for (std::size_t k = 0; k < i; ++k)
                    v -= l[i * n + k] * column[k];
                column[i] = v / l[i * n + i];
            }
            for (std::size_t i = n; i-- > 0;) {
                double v = column[i];
                for (std::size_t k = i + 1; k < n; ++k)
                    v -= l[k * n + i] * column[k];
                column[i] = v / l[i * n + i];
            }
            for (std::size_t i = 0; i < n; ++i)
                inverse[i * n + c] = column[i];
        }
        result.covariance.resize(n * n);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                result.covariance[i * n + j] = inverse[p.canonical[i] * n + p.canonical[j]];
    }
    return result;
}

Forecast ComputeForecast(const League& league, const ForecastOptions& options) {
    const Prepared p = Prepare(league);
    const std::size_t n = p.count;
    Forecast forecast;
    forecast.format_maps = p.format;
    forecast.finished = p.games.empty();
    forecast.seasons = forecast.finished ? 0 : std::max(options.seasons, 0);
    const Model model = FitModel(p, options);
    forecast.prior_width = model.width;
    const std::vector<double> strength = ByRoster(p, model.fitted.s);

    forecast.rows.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        ForecastRow& row = forecast.rows[k];
        row.entry = league.roster[k];
        row.points = p.points[k];
        row.unplayed = p.unplayed[k];
        row.max_points = p.points[k] + 3 * p.unplayed[k];
        row.strength = strength[k];
        row.expected_points = row.points;
    }
    PointBounds(forecast);
    // The exact decisions run beside the seasons when there are cores for both.
    std::vector<PlaceProofs> proofs;
    std::jthread prover;
    const bool simulated = !forecast.finished && forecast.seasons > 0 && n > 0;
    const int threads = ThreadsFor(options.threads, forecast.seasons);
    if (options.proofs && n > 0) {
        ProofOptions proofOptions;
        proofOptions.budget_ms = options.proof_budget_ms;
        if (simulated && threads > 1)
            prover = std::jthread(
                [&league, &proofs, proofOptions] { proofs = ProvePlaces(league, proofOptions); });
        else
            proofs = ProvePlaces(league, proofOptions);
    }
    auto finish = [&] {
        if (prover.joinable())
            prover.join();
        for (std::size_t k = 0; k < proofs.size(); ++k) {
            ForecastRow& row = forecast.rows[k];
            // The points' bounds are proofs too; the exact decisions never contradict them.
            const PlaceProofs bounds = row.proofs;
            row.proofs = proofs[k];
            if (row.proofs.can_finish_first == Proof::Undetermined)
                row.proofs.can_finish_first = bounds.can_finish_first;
            if (row.proofs.clinched_first == Proof::Undetermined)
                row.proofs.clinched_first = bounds.clinched_first;
            row.can_finish_first = row.proofs.can_finish_first != Proof::No;
            row.clinched_first = row.proofs.clinched_first == Proof::Yes;
        }
    };
    if (n == 0) {
        finish();
        return forecast;
    }

    std::vector<std::uint8_t> named(n);
    for (std::size_t k = 0; k < n; ++k)
        named[k] = !league.roster[k].empty();
    if (forecast.finished) {
        // The final table: nothing to simulate.
        std::vector<std::uint32_t> order(n);
        std::iota(order.begin(), order.end(), 0u);
        RankByRule(league.rules.tiebreak, {p.points, p.difference, p.mapsWon, p.seriesWon, named, p.played},
                   order, std::min<std::size_t>(3, n));
        const std::uint32_t first = order[0];
        forecast.rows[first].p_first = 1;
        bool level = false;
        for (std::uint32_t k = 0; k < n; ++k)
            level |= k != first && p.points[k] == p.points[first] && p.difference[k] == p.difference[first];
        forecast.rows[first].p_first_alone = level ? 0 : 1;
        for (std::size_t i = 0; i < std::min<std::size_t>(3, n); ++i)
            forecast.rows[order[i]].p_top3 = 1;
        finish();
        return forecast;
    }
    if (forecast.seasons == 0) {
        finish();
        return forecast;
    }

    Seasons seasons(p, league, p.format);
    seasons.seed = options.seed;
    if (!league.rules.DefaultTieBreak())
        seasons.rule = league.rules.tiebreak;
    seasons.named = std::move(named);
    seasons.mean.assign(n + 1, 0.0);
    for (std::size_t k = 0; k < n; ++k)
        seasons.mean[k] = model.fitted.s[k];
    const bool drawn = options.method == ForecastMethod::Posterior;
    if (drawn) {
        // L^-1 by forward substitution, one column of the identity at a time.
        const std::vector<double>& l = model.fitted.factor;
        seasons.inverse.assign(n * n, 0.0);
        for (std::size_t c = 0; c < n; ++c)
            for (std::size_t i = c; i < n; ++i) {
                double v = i == c ? 1.0 : 0.0;
                for (std::size_t k = c; k < i; ++k)
                    v -= l[i * n + k] * seasons.inverse[k * n + c];
                seasons.inverse[i * n + c] = v / l[i * n + i];
            }
    }
    // In list order a player's games follow one another, and each game's sum would wait on the
    // one before; a stride through the list, prime to its length, keeps neighbours apart.
    const std::uint32_t spare = static_cast<std::uint32_t>(n);
    std::size_t stride = p.games.size() > 200 ? 97 : 1;
    while (std::gcd(stride, p.games.size()) != 1)
        ++stride;
    for (std::size_t i = 0; i < p.games.size(); ++i) {
        const Unplayed& u = p.games[i * stride % p.games.size()];
        const std::uint32_t l = u.sides.left.empty() ? spare : u.sides.left[0];
        const std::uint32_t r = u.sides.right.empty() ? spare : u.sides.right[0];
        std::int32_t row = -1;
        if (!drawn)
            row = seasons.table.Add(SeriesOutcomes(Logistic(seasons.mean[l] - seasons.mean[r]), p.format));
        const auto game = static_cast<std::uint32_t>(seasons.draws.size());
        seasons.draws.push_back({l, r, row, static_cast<std::uint32_t>(i * stride % p.games.size())});
        for (std::size_t e = 1; e < u.sides.left.size(); ++e)
            seasons.extras.push_back({game, u.sides.left[e], true});
        for (std::size_t e = 1; e < u.sides.right.size(); ++e)
            seasons.extras.push_back({game, u.sides.right[e], false});
    }
    seasons.start.assign(n + 1, 0);
    for (std::size_t k = 0; k < n; ++k)
        seasons.start[k] = p.points[k] * kPoint + p.difference[k];

    const int total = forecast.seasons;
    std::vector<Counts> counts(static_cast<std::size_t>(threads), Counts(n));
    {
        std::vector<std::jthread> workers;
        for (int t = 1; t < threads; ++t)
            workers.emplace_back([&, t] {
                seasons.Play(static_cast<int>(std::int64_t{total} * t / threads),
                             static_cast<int>(std::int64_t{total} * (t + 1) / threads), counts[t]);
            });
        seasons.Play(0, static_cast<int>(total / threads), counts[0]);
    }
    for (int t = 1; t < threads; ++t)
        counts[0].Add(counts[static_cast<std::size_t>(t)]);

    const double count = total;
    for (std::size_t k = 0; k < n; ++k) {
        ForecastRow& row = forecast.rows[k];
        row.p_first = static_cast<double>(counts[0].firsts[k]) / count;
        row.p_first_alone = static_cast<double>(counts[0].alone[k]) / count;
        row.p_top3 = static_cast<double>(counts[0].top3[k]) / count;
        row.expected_points = static_cast<double>(counts[0].points[k]) / count;
    }
    finish();
    return forecast;
}

}  // namespace velmora
