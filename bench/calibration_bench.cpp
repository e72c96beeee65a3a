// How well the forecast's first-place chances match the truth, on synthetic leagues whose true
// strengths are known: the posterior forecast, the point estimate it replaced, and a coin flip,
// each scored against the true chances worked out by simulating the rest of the league from the
// true strengths. Not a timing: it reports Brier scores, log losses and a calibration table.
//   VELMORA_CAL_LEAGUES        leagues (default 2000)
//   VELMORA_CAL_SEASONS        seasons of each forecast (default 10000)
//   VELMORA_CAL_TRUE_SEASONS   seasons for the true chances and the coin flip (default 10000)
//   VELMORA_CAL_THREADS        leagues worked on at once (default: every core, at most 8)
//   VELMORA_CAL_SEED           the first league's seed (default 1)
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "league/forecast.h"
#include "league/roster.h"
#include "league/standings.h"

namespace {

using namespace velmora;

// An empty variable counts as unset. Text that does not start with a number reads as 0, not as the
// fallback.
long EnvOr(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// SplitMix64: the state moves on by a fixed step and the output is a scrambled copy of it, so
// nearby seeds still give unrelated streams and the same seed repeats its stream exactly.
struct Random {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 53 bits fill a double's mantissa, giving values from 0 up to but not including 1.
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
    double Normal() {
        // Box-Muller, keeping only the cosine half. The tiny offset keeps the logarithm away from
        // zero when the draw is 0.
        const double u = Uniform() + 0x1p-54, v = Uniform();
        return std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
    }
};

// Standard deviations of the true log-strengths. MakeCase picks one by seed % 3, the opening line
// of the report spells the values out, and the aims treat the first entry specially, so a change
// here has to be carried to all three.
constexpr std::array<double, 3> kSpreads = {0.3, 0.7, 1.2};

// One synthetic league and what is known about it.
struct Case {
    League league;
    std::vector<double> truth;  // true log-strengths by roster position
    int format = 3;             // maps to win a series
    int spread = 0;             // index into kSpreads
};

// Everything about a league follows from its seed. The spread changes with each seed and the
// format every third, so six seeds in a row cover each pairing once: seed 1 gives spread 0.7 in
// best of 3, seed 4 the same spread in best of 5.
Case MakeCase(std::uint64_t seed) {
    Random random{seed * 0x2545F4914F6CDD1Dull + 11};
    Case c;
    c.spread = static_cast<int>(seed % 3);
    c.format = (seed / 3) % 2 == 0 ? 2 : 3;
    const int players = 6 + static_cast<int>(random.Next() % 35);  // 6 to 40
    const double played = 0.1 + 0.8 * random.Uniform();            // 10 % to 90 %
    for (int k = 0; k < players; ++k) {
        AddPlayer(c.league, "P" + std::to_string(k), "ZTPR"[k % 4]);
        c.truth.push_back(kSpreads[c.spread] * random.Normal());
    }
    // AddPlayer pairs each new entry with every earlier one: game (i, j) for i < j in order.
    std::size_t g = 0;
    for (int j = 1; j < players; ++j)
        for (int i = 0; i < j; ++i, ++g) {
            // The game keeps the score it had when added, which is how Simulate recognises it as
            // open. g still advances, since it is stepped in the loop header.
            if (random.Uniform() >= played)
                continue;
            // Chance that i takes one map from j: 0.5 for equal strengths, about 0.67 when i is
            // 0.7 stronger. The true chances in main use the same formula and must stay in step
            // with it.
            const double p = 1 / (1 + std::exp(c.truth[j] - c.truth[i]));
            int a = 0, b = 0;
            // The series stops as soon as one side has the maps it needs, so there are no draws
            // and both counts stay single digits.
            while (a < c.format && b < c.format)
                (random.Uniform() < p ? a : b) += 1;
            c.league.games[g].score = std::to_string(a) + ":" + std::to_string(b);
        }
    return c;
}

// First-place chances by playing the unplayed games out `seasons` times, each series' outcomes
// given by `chances(i, j)` (SeriesOutcomes' order), ranked by the standings' own sort.
template <class Chances>
std::vector<double> Simulate(const Case& c, int seasons, std::uint64_t seed, Chances&& chances) {
    const std::size_t n = c.league.roster.size();
    std::vector<std::int32_t> points(n, 0), difference(n, 0);
    struct Open {
        std::uint32_t i, j;
        std::vector<double> cumulative;
        std::vector<int> margins;
    };
    // Chances are worked out once per open game and kept as running sums, so a season costs one
    // random draw per game.
    std::vector<Open> open;
    std::size_t g = 0;
    for (std::uint32_t j = 1; j < n; ++j)
        for (std::uint32_t i = 0; i < j; ++i, ++g) {
            // This walk has to match the game order in MakeCase: game (i, j) sits at j * (j - 1) /
            // 2 + i, so (1, 3) is game 4.
            const std::string& score = c.league.games[g].score;
            if (score == kUnplayedScore) {
                Open o{i, j, {}, {}};
                double sum = 0;
                for (const SeriesOutcome& s : chances(i, j)) {
                    sum += s.chance;
                    o.cumulative.push_back(sum);
                    o.margins.push_back(s.a - s.b);
                }
                open.push_back(std::move(o));
                continue;
            }
            // Reads exactly one digit on each side of the colon.
            const int a = score[0] - '0', b = score[2] - '0';
            points[i] += a > b ? 3 : a == b ? 1 : 0;
            points[j] += b > a ? 3 : a == b ? 1 : 0;
            difference[i] += a - b;
            difference[j] += b - a;
        }
    std::vector<double> first(n, 0);
    std::vector<std::int32_t> p(n), d(n);
    std::vector<std::uint32_t> order(n);
    const std::vector<std::uint8_t> named(n, 1);
    Random random{seed};
    for (int season = 0; season < seasons; ++season) {
        // Each season starts again from the standings of the played games; without the copy,
        // results would pile up from season to season.
        p = points;
        d = difference;
        for (const Open& o : open) {
            const double u = random.Uniform();
            std::size_t k = 0;
            // Finds the first running sum above u: with sums 0.25, 0.5, 0.75 and 1, a draw of 0.6
            // picks outcome 2. The bound leaves the last outcome to catch a draw that rounding put
            // above the final sum.
            while (k + 1 < o.cumulative.size() && u >= o.cumulative[k])
                ++k;
            const int m = o.margins[k];
            p[o.i] += m > 0 ? 3 : 0;
            p[o.j] += m < 0 ? 3 : 0;
            d[o.i] += m;
            d[o.j] -= m;
        }
        // Resetting to roster order keeps the previous season's ranking from influencing this one.
        // Only the first place is read afterwards.
        std::iota(order.begin(), order.end(), 0u);
        RankPlaces(order, p, d, named, 1);
        first[order[0]] += 1;
    }
    for (double& f : first)
        f /= seasons;
    return first;
}

// Scores of one way of forecasting against the true chances.
struct Score {
    double brier = 0, logLoss = 0;
    long count = 0;
    // The truth is itself a chance, not a win or a loss, so a perfect forecast has a Brier score
    // of 0 but a log loss above 0 wherever the outcome is uncertain. The floor applies to the log
    // loss alone: predicting 0 against a truth of 0.01 with a floor of 0.00005 adds 0.0001 to the
    // Brier sum and about 0.099 to the log loss.
    void Add(double predicted, double truth, double floor) {
        const double p = std::clamp(predicted, floor, 1 - floor);
        brier += (predicted - truth) * (predicted - truth);
        logLoss -= truth * std::log(p) + (1 - truth) * std::log(1 - p);
        ++count;
    }
    // With nothing counted the mean comes out as 0 instead of dividing by zero.
    double Brier() const { return brier / std::max(count, 1L); }
    double LogLoss() const { return logLoss / std::max(count, 1L); }
};

struct Decile {
    long count = 0;
    double predicted = 0, truth = 0;
};

// The values index the name table and the totals, and kMethods is their count. The coin flip has
// to stay behind the real forecasts, since main runs ComputeForecast for every method before it.
enum Method { kPosterior, kPointEstimate, kCoinFlip, kMethods };
const char* const kMethodNames[kMethods] = {"new forecast (posterior)", "present forecast (point estimate)",
                                            "coin flip"};

struct Totals {
    Score scores[kMethods][kSpreads.size() + 1];  // by spread, then all
    Decile deciles[kMethods][10];
};

}  // namespace

int main() {
    const long leagues = EnvOr("VELMORA_CAL_LEAGUES", 2000);
    const int seasons = static_cast<int>(EnvOr("VELMORA_CAL_SEASONS", 10000));
    const int trueSeasons = static_cast<int>(EnvOr("VELMORA_CAL_TRUE_SEASONS", 10000));
    const std::uint64_t firstSeed = static_cast<std::uint64_t>(EnvOr("VELMORA_CAL_SEED", 1));
    // hardware_concurrency may report 0 when it cannot tell, hence the lower bound of 1.
    const int threads = static_cast<int>(
        EnvOr("VELMORA_CAL_THREADS", std::min(8u, std::max(1u, std::thread::hardware_concurrency()))));
    // A chance of 0 from a finite run is floored for the log loss at half a season's share.
    const double floor = 0.5 / std::min(seasons, trueSeasons);
    std::printf(
        "calibration: %ld leagues of 6 to 40 players, true spreads 0.3 / 0.7 / 1.2, best of 3 and 5, "
        "10-90 %% played; forecasts of %d seasons, true chances and coin flip of %d seasons; %d threads\n",
        leagues, seasons, trueSeasons, threads);

    Totals totals;
    std::mutex lock;
    std::atomic<long> next{0};
    double widthSum[kSpreads.size()] = {};
    long widthCount[kSpreads.size()] = {};
    const auto start = std::chrono::steady_clock::now();
    auto work = [&] {
        // Each worker claims the next league number atomically. The seed depends on that number
        // alone, so a league's results do not depend on which thread takes it or how many there
        // are.
        for (long i; (i = next++) < leagues;) {
            const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(i);
            const Case c = MakeCase(seed);
            // The truth and the coin flip use differently altered seeds, so they do not share one
            // stream of random draws.
            const std::vector<double> truth =
                Simulate(c, trueSeasons, seed ^ 0xA5A5, [&](std::uint32_t a, std::uint32_t b) {
                    return SeriesOutcomes(1 / (1 + std::exp(c.truth[b] - c.truth[a])), c.format);
                });
            std::vector<double> predicted[kMethods];
            double width = 0;
            for (int m = 0; m < kCoinFlip; ++m) {
                ForecastOptions options;
                options.seasons = seasons;
                // The leagues are already spread over the threads, so each forecast stays on its
                // own.
                options.threads = 1;
                options.proofs = false;
                // Both methods get the same league, seed and number of seasons, and differ only in
                // the method.
                options.seed = seed;
                options.method = m == kPosterior ? ForecastMethod::Posterior : ForecastMethod::PointEstimate;
                const Forecast f = ComputeForecast(c.league, options);
                if (m == kPosterior)
                    width = f.prior_width;
                // Rows are matched to players by position: predicted[m][k] is later compared with
                // truth[k], so they must come in roster order.
                for (const ForecastRow& row : f.rows)
                    predicted[m].push_back(row.p_first);
            }
            // Only the open games are made even; Simulate still starts from the points already
            // won. Every listed outcome gets the same chance, replacing the one computed for 0.5,
            // so four outcomes get 0.25 each.
            predicted[kCoinFlip] = Simulate(c, trueSeasons, seed ^ 0x5A5A, [&](std::uint32_t, std::uint32_t) {
                std::vector<SeriesOutcome> even = SeriesOutcomes(0.5, c.format);
                for (SeriesOutcome& o : even)
                    o.chance = 1.0 / static_cast<double>(even.size());
                return even;
            });
            // Taken only after the simulations, so the long work runs in parallel and just the
            // adding up is serialised.
            std::lock_guard<std::mutex> guard(lock);
            widthSum[c.spread] += width;
            ++widthCount[c.spread];
            for (int m = 0; m < kMethods; ++m)
                for (std::size_t k = 0; k < truth.size(); ++k) {
                    totals.scores[m][c.spread].Add(predicted[m][k], truth[k], floor);
                    totals.scores[m][kSpreads.size()].Add(predicted[m][k], truth[k], floor);
                    // A chance of 0.37 falls in decile 3; exactly 1 would give 10 and is kept in
                    // the last one.
                    Decile& d = totals.deciles[m][std::min(9, static_cast<int>(predicted[m][k] * 10))];
                    ++d.count;
                    d.predicted += predicted[m][k];
                    d.truth += truth[k];
                }
        }
    };
    {
        // The jthreads join when the pool goes out of scope, so the closing brace waits for all
        // leagues. The time and the totals below are read without the lock and depend on that.
        std::vector<std::jthread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back(work);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("\nFirst-place chances against the true chances (%.0f s)\n", seconds);
    std::printf("%-36s %-6s %10s %10s %8s\n", "", "spread", "Brier", "log loss", "players");
    for (int m = 0; m < kMethods; ++m)
        for (std::size_t s = 0; s <= kSpreads.size(); ++s) {
            // The slot after the last spread holds all leagues together.
            const Score& score = totals.scores[m][s];
            std::printf("%-36s %-6s %10.6f %10.6f %8ld\n", s == 0 ? kMethodNames[m] : "",
                        s < kSpreads.size() ? std::to_string(kSpreads[s]).substr(0, 3).c_str() : "all",
                        score.Brier(), score.LogLoss(), score.count);
        }
    std::printf("\nPrior width fitted by the new forecast, mean by true spread:");
    // With fewer than three leagues some spread has none, and the divisor of 1 then prints 0.
    for (std::size_t s = 0; s < kSpreads.size(); ++s)
        std::printf(" %.1f: %.3f", kSpreads[s], widthSum[s] / std::max(widthCount[s], 1L));
    std::printf("\n");

    std::printf(
        "\nCalibration by decile of the predicted chance (mean predicted / mean true, predictions)\n");
    std::printf("%-10s", "decile");
    for (int m = 0; m < kMethods; ++m)
        std::printf(" | %-30s", kMethodNames[m]);
    std::printf("\n");
    bool calibrated = true;
    for (int d = 0; d < 10; ++d) {
        std::printf("%3d-%3d %% ", d * 10, d * 10 + 10);
        for (int m = 0; m < kMethods; ++m) {
            const Decile& x = totals.deciles[m][d];
            if (x.count == 0) {
                std::printf(" | %-30s", "-");
                continue;
            }
            const double predicted = x.predicted / x.count, truth = x.truth / x.count;
            char cell[64];
            std::snprintf(cell, sizeof cell, "%.4f / %.4f %7ld", predicted, truth, x.count);
            std::printf(" | %-30s", cell);
            // Only the posterior forecast is held to this aim, and sparse deciles are let off as
            // too noisy. A mean of 0.55 against 0.51 over 250 predictions misses it.
            if (m == kPosterior && x.count >= 200 && std::abs(predicted - truth) > 0.03)
                calibrated = false;
        }
        std::printf("\n");
    }

    std::printf("\nAims\n");
    bool all = true;
    for (std::size_t s = 0; s < kSpreads.size(); ++s) {
        const Score& now = totals.scores[kPosterior][s];
        const Score& before = totals.scores[kPointEstimate][s];
        const Score& coin = totals.scores[kCoinFlip][s];
        // Both scores must be strictly lower; a tie counts as missed.
        const bool beatsBefore = now.Brier() < before.Brier() && now.LogLoss() < before.LogLoss();
        // At 0.3 the coin flip is nearly the truth: within 5 % of it is the aim there.
        const double slack = s == 0 ? 1.05 : 1.0;
        // At the first spread a coin flip Brier score of 0.0100 lets the forecast pass with
        // anything below 0.0105.
        const bool beatsCoin = now.Brier() < coin.Brier() * slack && now.LogLoss() < coin.LogLoss() * slack;
        std::printf(
            "spread %.1f: Brier %.6f vs present %.6f (%.2fx) vs coin %.6f (%.2fx); log loss %.6f vs present "
            "%.6f (%.2fx) vs coin %.6f (%.2fx): below the present %s, %s the coin flip %s\n",
            kSpreads[s], now.Brier(), before.Brier(), now.Brier() / before.Brier(), coin.Brier(),
            now.Brier() / coin.Brier(), now.LogLoss(), before.LogLoss(), now.LogLoss() / before.LogLoss(),
            coin.LogLoss(), now.LogLoss() / coin.LogLoss(), beatsBefore ? "met" : "MISSED",
            s == 0 ? "within 5 % of" : "below", beatsCoin ? "met" : "MISSED");
        all = all && beatsBefore && beatsCoin;
    }
    std::printf("every decile with 200 predictions or more within 3 points of the truth: %s\n",
                calibrated ? "met" : "MISSED");
    std::printf("all aims: %s\n", all && calibrated ? "met" : "MISSED");
    // Missed aims do not change the exit status; the verdict is only in the printed text.
    return 0;
}
