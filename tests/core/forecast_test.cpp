// The race for first place: the bounds from the points, the fitted model, the format rule and
// the simulation's properties, down to exact enumeration of the model on a small league.
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "league/forecast.h"
#include "league/roster.h"
#include "league/standings.h"

using namespace velmora;

namespace {

// Players added as the window adds them; `scores` maps "i-j" (roster positions, i < j) to a
// score, every other game stays "0:0".
League Build(int players, const std::map<std::pair<int, int>, std::string>& scores) {
    League league;
    for (int k = 0; k < players; ++k)
        AddPlayer(league, "P" + std::to_string(k), "ZTPR"[k % 4]);
    for (const auto& [pair, score] : scores) {
        const std::string caption =
            league.roster[pair.first] + std::string(kVsSeparator) + league.roster[pair.second];
        for (Game& game : league.games)
            if (game.caption == caption)
                game.score = score;
    }
    return league;
}

void SetScore(League& league, int i, int j, const std::string& score) {
    const std::string caption = league.roster[i] + std::string(kVsSeparator) + league.roster[j];
    for (Game& game : league.games)
        if (game.caption == caption)
            game.score = score;
}

double StandardError(double p, int seasons) {
    return std::sqrt(std::max(p * (1 - p), 1e-12) / seasons);
}

}  // namespace

class ForecastTest : public QObject {
    Q_OBJECT
private slots:
    void seriesFormat_data() {
        QTest::addColumn<QStringList>("scores");
        QTest::addColumn<int>("format");
        QTest::newRow("best of five") << QStringList{"3:1", "2:0", "3:0", "0:3"} << 3;
        QTest::newRow("best of three") << QStringList{"2:1", "1:0", "0:2", "3:0"} << 2;
        QTest::newRow("one map") << QStringList{"1:0", "0:1"} << 1;
        QTest::newRow("a draw tells its own count") << QStringList{"2:2", "1:1", "1:1", "1:0"} << 1;
        QTest::newRow("a tie goes to the longer format") << QStringList{"2:1", "1:0"} << 2;
        QTest::newRow("nothing played") << QStringList{"0:0", "0:0"} << 3;
        QTest::newRow("damaged scores and a played 0:0 tell nothing")
            << QStringList{"x:1", "1", "0:0 ", "1:0"} << 1;
    }
    void seriesFormat() {
        QFETCH(QStringList, scores);
        QFETCH(int, format);
        League league;
        for (const QString& score : scores)
            league.games.push_back({"A(Z)  VS  B(T)", score.toStdString()});
        QCOMPARE(SeriesFormat(league), format);
    }

    void seriesOutcomes() {
        // First to two at even chances: 2:0, 2:1, 1:2, 0:2 each a quarter.
        const std::vector<SeriesOutcome> two = SeriesOutcomes(0.5, 2);
        QCOMPARE(two.size(), std::size_t(4));
        const int expected[4][2] = {{2, 0}, {2, 1}, {1, 2}, {0, 2}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(two[i].a, expected[i][0]);
            QCOMPARE(two[i].b, expected[i][1]);
            QVERIFY(std::abs(two[i].chance - 0.25) < 1e-12);
        }
        // First to three, the left side winning each map with chance 0.6: 3:1 is 3 p^3 q.
        const std::vector<SeriesOutcome> three = SeriesOutcomes(0.6, 3);
        QCOMPARE(three.size(), std::size_t(6));
        QCOMPARE(three[1].a, 3);
        QCOMPARE(three[1].b, 1);
        QVERIFY(std::abs(three[1].chance - 3 * 0.216 * 0.4) < 1e-12);
        QVERIFY(std::abs(three[4].chance - 3 * 0.064 * 0.6) < 1e-12);  // 1:3
        for (int k = 1; k <= 9; ++k) {
            const std::vector<SeriesOutcome> all = SeriesOutcomes(0.37, k);
            const double sum = std::accumulate(all.begin(), all.end(), 0.0,
                                               [](double s, const SeriesOutcome& o) { return s + o.chance; });
            QVERIFY2(std::abs(sum - 1) < 1e-12, qPrintable(QString::number(k)));
        }
    }

    // An unbeaten and a winless player stay finite, mirror images of each other; equal records
    // give equal strengths. At the fit the gradient of the log-posterior vanishes, which for each
    // player says how its maps won and the maps the model expects it to win differ.
    void fit() {
        League league = Build(3, {{{0, 1}, "2:0"}, {{0, 2}, "2:0"}});
        ForecastOptions point;
        point.method = ForecastMethod::PointEstimate;
        for (const ForecastOptions& options : {ForecastOptions{}, point}) {
            const ForecastModel model = FitForecastModel(league, options);
            QCOMPARE(model.strength.size(), std::size_t(3));
            QCOMPARE(model.format_maps, 2);
            for (double s : model.strength)
                QVERIFY(std::isfinite(s));
            QVERIFY(model.strength[0] > 0.1);
            QVERIFY(std::abs(model.strength[1] - model.strength[2]) < 1e-9);
            QVERIFY(model.strength[1] < -0.05);
            QVERIFY(model.MapChance(0, 1) > 0.55);
            QVERIFY(std::abs(model.MapChance(0, 1) + model.MapChance(1, 0) - 1) < 1e-12);
        }
        {
            // The point estimate's prior: P0 won 4 of 4 and 1 of the prior's 2 against strength 0.
            const ForecastModel model = FitForecastModel(league, point);
            QCOMPARE(model.prior_width, 0.0);
            QVERIFY(model.covariance.empty());
            const double expected =
                2 * model.MapChance(0, 1) + 2 * model.MapChance(0, 2) + 2 * model.MapChance(0, -1);
            QVERIFY2(std::abs(expected - 5) < 1e-6, qPrintable(QString::number(expected)));
            const double expected1 = 2 * model.MapChance(1, 0) + 2 * model.MapChance(1, -1);
            QVERIFY2(std::abs(expected1 - 1) < 1e-6, qPrintable(QString::number(expected1)));
        }
        {
            // The normal prior of width w: maps won less maps expected is s / w^2.
            const ForecastModel model = FitForecastModel(league);
            const double w = model.prior_width;
            QVERIFY2(w >= 0.1 && w <= 2.5, qPrintable(QString::number(w)));
            const double gap0 = 4 - 2 * model.MapChance(0, 1) - 2 * model.MapChance(0, 2);
            QVERIFY2(std::abs(gap0 - model.strength[0] / (w * w)) < 1e-6, qPrintable(QString::number(gap0)));
            const double gap1 = 0 - 2 * model.MapChance(1, 0);
            QVERIFY(std::abs(gap1 - model.strength[1] / (w * w)) < 1e-6);
            // The covariance is the inverse of the negated Hessian: their product is the identity.
            const std::size_t n = 3;
            QCOMPARE(model.covariance.size(), n * n);
            double hessian[3][3] = {};
            const int maps[3][3] = {{0, 2, 2}, {2, 0, 0}, {2, 0, 0}};
            for (std::size_t i = 0; i < n; ++i) {
                hessian[i][i] = 1 / (w * w);
                for (std::size_t j = 0; j < n; ++j) {
                    const double q = model.MapChance(int(i), int(j));
                    if (i != j) {
                        hessian[i][i] += maps[i][j] * q * (1 - q);
                        hessian[i][j] = -maps[i][j] * q * (1 - q);
                    }
                }
            }
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t j = 0; j < n; ++j) {
                    double product = 0;
                    for (std::size_t k = 0; k < n; ++k)
                        product += hessian[i][k] * model.covariance[k * n + j];
                    QVERIFY2(std::abs(product - (i == j ? 1.0 : 0.0)) < 1e-9,
                             qPrintable(QString("%1 %2: %3").arg(i).arg(j).arg(product)));
                }
        }

        const ForecastModel two = FitForecastModel(Build(2, {{{0, 1}, "3:0"}}));
        QVERIFY(std::abs(two.strength[0] + two.strength[1]) < 1e-9);
        QVERIFY(std::abs(two.MapChance(-1, -1) - 0.5) < 1e-12);
    }

    // The prior's width follows the league's spread: one where the same players win every map
    // gets a wider prior than one where every series went the distance.
    void priorWidthFollowsTheLeague() {
        const int n = 12;
        League decisive = Build(n, {}), close = Build(n, {});
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                SetScore(decisive, i, j, "3:0");
                SetScore(close, i, j, (i + j) % 2 ? "3:2" : "2:3");
            }
        const double wide = FitForecastModel(decisive).prior_width;
        const double narrow = FitForecastModel(close).prior_width;
        QVERIFY2(wide > 1.0 && narrow < 0.3, qPrintable(QString("%1 %2").arg(wide).arg(narrow)));
        ForecastOptions fixed;
        fixed.prior_width = 0.5;
        QCOMPARE(FitForecastModel(close, fixed).prior_width, 0.5);
    }

    // Worked by hand: P0 has won both its games (6 points), P1 and P2 have one unplayed game
    // each between them, at most 3 points: P0 has clinched, the other two cannot finish first.
    void boundsWorkedByHand() {
        const League league = Build(3, {{{0, 1}, "2:1"}, {{0, 2}, "2:0"}});
        const Forecast f = ComputeForecast(league);
        QCOMPARE(f.rows.size(), std::size_t(3));
        QCOMPARE(f.rows[0].points, 6);
        QCOMPARE(f.rows[0].max_points, 6);
        QCOMPARE(f.rows[1].points, 0);
        QCOMPARE(f.rows[1].unplayed, 1);
        QCOMPARE(f.rows[1].max_points, 3);
        QVERIFY(f.rows[0].clinched_first);
        QVERIFY(f.rows[0].can_finish_first);
        QVERIFY(!f.rows[1].can_finish_first && !f.rows[2].can_finish_first);
        QVERIFY(!f.rows[1].clinched_first && !f.rows[2].clinched_first);
        QCOMPARE(f.rows[0].p_first, 1.0);
        QCOMPARE(f.rows[1].p_first, 0.0);
        QCOMPARE(f.rows[2].p_first, 0.0);
        QCOMPARE(f.rows[0].expected_points, 6.0);
        // The unplayed game gives 3 points to one of the two.
        QVERIFY(std::abs(f.rows[1].expected_points + f.rows[2].expected_points - 3) < 1e-12);
        for (const ForecastRow& row : f.rows)
            QCOMPARE(row.p_top3, 1.0);
        QCOMPARE(f.rows[0].entry, league.roster[0]);
    }

    // Over a random league half played: the same numbers every run, chances of first adding to
    // one, the bounds' certainties exact, played games fixed, points now as the standings have
    // them.
    void propertiesOnARandomLeague_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("12 players") << 12 << 7u;
        QTest::newRow("6 players, few games left") << 6 << 11u;
        QTest::newRow("30 players") << 30 << 3u;
    }
    void propertiesOnARandomLeague() {
        QFETCH(int, players);
        QFETCH(unsigned, seed);
        static const char* const scores[] = {"3:0", "3:1", "3:2", "0:3", "1:3", "2:3", "2:0", "2:1",
                                             "0:2", "1:2", "0:1", "1:0", "3:3", "2:2", "1:1"};
        League league = Build(players, {});
        std::uint64_t x = seed;
        auto next = [&] { return (x = x * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
        for (Game& game : league.games)
            if (next() % 10 < (players == 6 ? 8u : 5u))
                game.score = scores[next() % 15];
        const League before = league;

        ForecastOptions options;
        options.seasons = 4000;
        const Forecast f = ComputeForecast(league, options);
        QVERIFY(league == before);
        QCOMPARE(f.seasons, 4000);

        const Forecast again = ComputeForecast(league, options);
        double sum = 0;
        StatsArray stats;
        std::map<std::string, int> standings;
        for (const ResultRow& row : CalcResults(league, stats))
            standings[row.entry] = std::stoi(row.subItems[5]);
        for (std::size_t k = 0; k < f.rows.size(); ++k) {
            const ForecastRow& row = f.rows[k];
            QCOMPARE(row.p_first, again.rows[k].p_first);
            QCOMPARE(row.p_top3, again.rows[k].p_top3);
            QCOMPARE(row.expected_points, again.rows[k].expected_points);
            QCOMPARE(row.points, standings[row.entry]);
            sum += row.p_first;
            // The proofs hold in every simulated season.
            if (!row.can_finish_first)
                QCOMPARE(row.p_first, 0.0);
            if (row.clinched_first)
                QCOMPARE(row.p_first, 1.0);
            if (row.proofs.can_top3 == Proof::No)
                QCOMPARE(row.p_top3, 0.0);
            if (row.proofs.clinched_top3 == Proof::Yes)
                QCOMPARE(row.p_top3, 1.0);
            // Played games never change: no player ends below its points now or above its bound,
            // and a player with nothing left to play ends exactly where it is.
            QVERIFY(row.expected_points >= row.points && row.expected_points <= row.max_points);
            if (row.unplayed == 0)
                QCOMPARE(row.expected_points, double(row.points));
            QVERIFY(row.p_first_alone <= row.p_first);
            QVERIFY(row.p_first <= row.p_top3);
        }
        QVERIFY(std::abs(sum - 1) < 1e-9);
        double top3 = 0;
        for (const ForecastRow& row : f.rows)
            top3 += row.p_top3;
        QVERIFY(std::abs(top3 - std::min(3, players)) < 1e-9);
    }

    // Every game played: the simulation has nothing to play, the leader of the standings (tie
    // order included) finishes first every time.
    void nothingLeftToPlay() {
        // P0 and P1 level on points and difference: the standings put P0 first.
        League league = Build(3, {{{0, 1}, "1:1"}, {{0, 2}, "2:1"}, {{1, 2}, "2:1"}});
        StatsArray stats;
        const std::string leader = CalcResults(league, stats)[0].entry;
        QCOMPARE(leader, league.roster[0]);
        const Forecast f = ComputeForecast(league);
        QCOMPARE(f.rows[0].p_first, 1.0);
        QCOMPARE(f.rows[0].p_first_alone, 0.0);
        QCOMPARE(f.rows[1].p_first, 0.0);
        QCOMPARE(f.rows[2].p_top3, 1.0);
    }

    // One player won every map against everyone it met; half of all games remain.
    void dominantPlayer() {
        League league = Build(10, {});
        for (int i = 0; i < 10; ++i)
            for (int j = i + 1; j < 10; ++j)
                if ((i + j) % 2 == 0)
                    SetScore(league, i, j, i == 0 ? "3:0" : (i + j) % 4 == 0 ? "3:1" : "1:3");
        const Forecast f = ComputeForecast(league);
        QVERIFY2(f.rows[0].p_first >= 0.8, qPrintable(QString::number(f.rows[0].p_first)));
        QCOMPARE(f.format_maps, 3);
        QVERIFY(f.rows[0].strength > f.rows[1].strength);
        for (std::size_t k = 1; k < f.rows.size(); ++k)
            QVERIFY(f.rows[k].p_first < f.rows[0].p_first);
    }

    // Twenty equal players, every played game 1:1, ten games left each. First place alone
    // (nobody level on points and difference) is equally likely for all, within three standard
    // errors, and so are the expected points; only first place level with another goes to the
    // earlier entry, as the standings order equals.
    void equalPlayers() {
        const int n = 20;
        League league = Build(n, {});
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if ((j - i) % 2 == 0)
                    SetScore(league, i, j, "1:1");
        const Forecast f = ComputeForecast(league);
        const int seasons = f.seasons;
        QCOMPARE(f.format_maps, 1);
        double mean = 0;
        for (const ForecastRow& row : f.rows) {
            QCOMPARE(row.unplayed, 10);
            QVERIFY(std::abs(row.strength - f.rows[0].strength) < 1e-9);
            mean += row.p_first_alone / n;
        }
        QVERIFY(mean > 0.005);
        qInfo("first place alone: %.4f a player, first place of the earliest entry %.4f", mean,
              f.rows[0].p_first);
        // Ten one-map games at even chances: points now plus 3 a win, 15 expected, sd sqrt(22.5).
        const double pointsError = std::sqrt(22.5 / seasons);
        for (const ForecastRow& row : f.rows) {
            const double bound = 3 * StandardError(mean, seasons);
            QVERIFY2(std::abs(row.p_first_alone - mean) <= bound,
                     qPrintable(QString("%1: %2 against %3")
                                    .arg(QString::fromStdString(row.entry))
                                    .arg(row.p_first_alone)
                                    .arg(mean)));
            QVERIFY2(std::abs(row.expected_points - (row.points + 15)) <= 3 * pointsError,
                     qPrintable(QString::number(row.expected_points)));
        }
        QVERIFY(f.rows[0].p_first > f.rows[0].p_first_alone);
        QVERIFY(f.rows[0].p_first > f.rows[n - 1].p_first);
    }

    // Four players, three unplayed games: the simulation against the exact chances of the
    // model's own outcomes, every final table ranked by the standings themselves. The point
    // estimate's strengths are fixed, so its chances can be summed exactly.
    void agreesWithExactEnumeration() {
        League league = Build(4, {{{0, 1}, "2:1"}, {{2, 3}, "2:0"}, {{0, 3}, "1:2"}});
        ForecastOptions options;
        options.method = ForecastMethod::PointEstimate;
        const ForecastModel model = FitForecastModel(league, options);
        std::vector<std::size_t> open;
        std::vector<std::vector<SeriesOutcome>> outcomes;
        for (std::size_t g = 0; g < league.games.size(); ++g)
            if (league.games[g].score == kUnplayedScore) {
                open.push_back(g);
                const std::string& caption = league.games[g].caption;
                const std::size_t v = caption.find(kVsSeparator);
                const auto position = [&](std::string_view entry) {
                    return int(std::find(league.roster.begin(), league.roster.end(), entry) -
                               league.roster.begin());
                };
                outcomes.push_back(SeriesOutcomes(
                    model.MapChance(position(caption.substr(0, v)), position(caption.substr(v + 6))),
                    model.format_maps));
            }
        QCOMPARE(open.size(), std::size_t(3));
        std::map<std::string, double> first, top3, points;
        StatsArray stats;
        for (const SeriesOutcome& a : outcomes[0])
            for (const SeriesOutcome& b : outcomes[1])
                for (const SeriesOutcome& c : outcomes[2]) {
                    League played = league;
                    const SeriesOutcome* chosen[3] = {&a, &b, &c};
                    for (int i = 0; i < 3; ++i)
                        played.games[open[i]].score =
                            std::to_string(chosen[i]->a) + ":" + std::to_string(chosen[i]->b);
                    const double chance = a.chance * b.chance * c.chance;
                    const std::vector<ResultRow> rows = CalcResults(played, stats);
                    first[rows[0].entry] += chance;
                    for (int i = 0; i < 3; ++i)
                        top3[rows[i].entry] += chance;
                    for (const ResultRow& row : rows)
                        points[row.entry] += chance * std::stoi(row.subItems[5]);
                }
        options.seasons = 200000;
        const Forecast f = ComputeForecast(league, options);
        for (const ForecastRow& row : f.rows) {
            QVERIFY2(std::abs(row.p_first - first[row.entry]) < 0.01,
                     qPrintable(QString("%1 %2").arg(row.p_first).arg(first[row.entry])));
            QVERIFY(std::abs(row.p_top3 - top3[row.entry]) < 0.01);
            QVERIFY(std::abs(row.expected_points - points[row.entry]) < 0.03);
        }
    }

    // A damaged score is left out and never throws: the forecast equals the one without it.
    void damagedGamesAreLeftOut() {
        League league = Build(4, {{{0, 1}, "2:1"}, {{0, 2}, "x:1"}, {{1, 3}, "2"}});
        League without = league;
        std::erase_if(without.games, [](const Game& g) { return g.score == "x:1" || g.score == "2"; });
        ForecastOptions options;
        options.seasons = 2000;
        const Forecast a = ComputeForecast(league, options);
        const Forecast b = ComputeForecast(without, options);
        for (std::size_t k = 0; k < 4; ++k) {
            QCOMPARE(a.rows[k].points, b.rows[k].points);
            QCOMPARE(a.rows[k].unplayed, b.rows[k].unplayed);
            QCOMPARE(a.rows[k].p_first, b.rows[k].p_first);
            QCOMPARE(a.rows[k].expected_points, b.rows[k].expected_points);
        }
        QCOMPARE(a.rows[0].unplayed, 1);
    }

    // Hand-edited leagues: an empty roster, a lone player, and equal entries that count alike.
    void handEdited() {
        QVERIFY(ComputeForecast(League{}).rows.empty());
        League lone;
        lone.roster = {"Solo(Z)"};
        const Forecast one = ComputeForecast(lone);
        QVERIFY(one.rows[0].clinched_first);
        QCOMPARE(one.rows[0].p_first, 1.0);

        League twice;
        twice.roster = {"A(Z)", "B(T)", "A(Z)"};
        twice.games = {{"A(Z)  VS  B(T)", "0:0"}};
        const Forecast f = ComputeForecast(twice);
        QCOMPARE(f.rows[0].unplayed, 1);
        QCOMPARE(f.rows[2].unplayed, 1);
        QCOMPARE(f.rows[0].expected_points, f.rows[2].expected_points);
        QCOMPARE(f.rows[2].p_first, 0.0);  // level with the first A always, and placed after it
        QVERIFY(std::abs(f.rows[0].p_first + f.rows[1].p_first - 1) < 1e-12);

        // Only the first kMaxPlayers entries take part; a game against one left out is still the
        // ranked player's to play, against an average opponent.
        League big;
        for (int k = 0; k < 102; ++k)
            big.roster.push_back("p" + std::to_string(k) + "(Z)");
        big.games = {{"p0(Z)  VS  p101(Z)", "0:0"}, {"p1(Z)  VS  p2(Z)", "2:0"}};
        const Forecast capped = ComputeForecast(big);
        QCOMPARE(capped.rows.size(), kMaxPlayers);
        QCOMPARE(capped.rows[0].unplayed, 1);
        QCOMPARE(capped.rows[0].max_points, 3);
        QVERIFY(capped.rows[0].expected_points > 1 && capped.rows[0].expected_points < 2);
        // p0 is first only by winning 2:0 (level with p1 on 3 points and +2, and earlier on the
        // roster). Having played nothing, its strength is drawn from the prior alone, a normal of
        // the prior's width around 0: the chance is the mean of p^2 over it, p the map chance.
        const double w = capped.prior_width;
        double mean = 0, weight = 0;
        for (double z = -8; z <= 8; z += 0.001) {
            const double density = std::exp(-z * z / 2);
            const double p = 1 / (1 + std::exp(-w * z));
            mean += density * p * p;
            weight += density;
        }
        mean /= weight;
        QVERIFY(mean > 0.26);  // more than the 0.25 of a strength taken as certain
        QVERIFY2(std::abs(capped.rows[0].p_first - mean) < 4 * StandardError(mean, capped.seasons),
                 qPrintable(QString("%1 against %2").arg(capped.rows[0].p_first).arg(mean)));
        QVERIFY(std::abs(capped.rows[0].p_first + capped.rows[1].p_first - 1) < 1e-12);
    }

    // Each season draws from a seed of its own: one thread or many, the same counts.
    void sameFiguresOnAnyThreads() {
        League league = Build(16, {});
        std::uint64_t x = 5;
        auto next = [&] { return (x = x * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
        static const char* const scores[] = {"3:0", "3:1", "2:3", "0:3", "1:1", "2:1"};
        for (Game& game : league.games)
            if (next() % 2)
                game.score = scores[next() % 6];
        for (ForecastMethod method : {ForecastMethod::Posterior, ForecastMethod::PointEstimate}) {
            ForecastOptions options;
            options.seasons = 3001;
            options.method = method;
            options.threads = 1;
            const Forecast one = ComputeForecast(league, options);
            for (int threads : {2, 3, 8}) {
                options.threads = threads;
                const Forecast many = ComputeForecast(league, options);
                for (std::size_t k = 0; k < one.rows.size(); ++k) {
                    QCOMPARE(many.rows[k].p_first, one.rows[k].p_first);
                    QCOMPARE(many.rows[k].p_first_alone, one.rows[k].p_first_alone);
                    QCOMPARE(many.rows[k].p_top3, one.rows[k].p_top3);
                    QCOMPARE(many.rows[k].expected_points, one.rows[k].expected_points);
                }
            }
            // Another seed gives other draws: the seed is really used.
            options.seed = 7;
            const Forecast other = ComputeForecast(league, options);
            bool differs = false;
            for (std::size_t k = 0; k < one.rows.size(); ++k)
                differs = differs || other.rows[k].p_top3 != one.rows[k].p_top3;
            QVERIFY(differs);
        }
    }

    // Every game played: no season is simulated, the final table's leader has 1 and the proofs
    // say so; the first three have their top-three place for certain.
    void finishedLeague() {
        League league = Build(5, {});
        int g = 0;
        static const char* const scores[] = {"3:1", "0:3", "2:2", "3:0", "1:3"};
        for (Game& game : league.games)
            game.score = scores[g++ % 5];
        const Forecast f = ComputeForecast(league);
        QVERIFY(f.finished);
        QCOMPARE(f.seasons, 0);
        StatsArray stats;
        const std::vector<ResultRow> table = CalcResults(league, stats);
        for (const ForecastRow& row : f.rows) {
            const auto rank = std::find_if(table.begin(), table.end(),
                                           [&](const ResultRow& r) { return r.entry == row.entry; }) -
                              table.begin();
            QCOMPARE(row.p_first, rank == 0 ? 1.0 : 0.0);
            QCOMPARE(row.p_top3, rank < 3 ? 1.0 : 0.0);
            QCOMPARE(row.expected_points, double(row.points));
            const Proof first = rank == 0 ? Proof::Yes : Proof::No;
            const Proof top = rank < 3 ? Proof::Yes : Proof::No;
            QCOMPARE(row.proofs, (PlaceProofs{first, first, top, top}));
            QCOMPARE(row.clinched_first, rank == 0);
            QCOMPARE(row.can_finish_first, rank == 0);
        }
    }
};

QTEST_APPLESS_MAIN(ForecastTest)
#include "forecast_test.moc"
