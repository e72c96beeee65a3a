// The tie-break rules: each criterion on leagues built to tell it apart, the restart among the
// players a criterion leaves level, the exchange sort's order for what stays level, and the
// rule's keys.
#include <QTest>

#include <numeric>
#include <random>

#include "league/forecast.h"
#include "league/rules.h"
#include "league/standings.h"
#include "league/tiebreak.h"
#include "tests/core/league_fixture.h"

using namespace velmora;

namespace {

// "A-B=2:1" is the game of A(Z) on the left against B(Z) with that score.
League Fixture(const QStringList& players, const QStringList& games) {
    QStringList roster, raw;
    for (const QString& p : players)
        roster << p + "(Z)";
    for (const QString& g : games) {
        const QStringList parts = g.split(QLatin1Char('='));
        const QStringList sides = parts[0].split(QLatin1Char('-'));
        raw << sides[0] + "(Z)  VS  " + sides[1] + "(Z)=" + parts[1];
    }
    return test::Raw(roster, raw);
}

// The ranked players' names, joined: "C B A D".
QString Order(const League& league) {
    QStringList names;
    for (const Standing& s : RankStandings(league))
        names << QString::fromStdString(league.roster[s.player]).chopped(3);
    return names.join(QLatin1Char(' '));
}

// A, B and C level on 6 points, each beating one of the others (A beats B, B beats C, C beats
// A) and D. Map difference: A +2, C +2, B +1; in their own games A -1, B 0, C +1; maps won
// A 5, B 5, C 4; Sonneborn-Berger level (12 each).
const QStringList kCircle = {"A-B=2:1", "B-C=2:1", "A-C=0:2", "A-D=3:0", "B-D=2:1", "C-D=1:0"};

// A, B, C and D level on 6 points (E has none). Among the four A and B have 6 points, C and D
// 3: head-to-head splits two off first. Between A and B alone B won, between C and D C won;
// over all games A has the best difference and D beats C on it.
const QStringList kFour = {"A-B=1:2", "A-C=3:0", "A-D=3:0", "B-C=2:1", "B-D=0:2",
                           "C-D=2:1", "C-E=2:0", "D-E=3:0", "A-E=0:0", "B-E=0:0"};

// A and B level on 4 points after their draw: A beat C (3 points), B beat D (none), so A's
// Sonneborn-Berger is 3 + 4/2 = 5 against B's 0 + 4/2 = 2. B has the better difference.
const QStringList kBerger = {"A-B=1:1", "A-C=1:0", "B-D=3:0", "C-D=2:1", "A-D=0:0", "B-C=0:0"};

// The standings' own example of an order among equals: C beats A and B, A and B beat D; A and
// B stay level on everything, and the exchange sort puts B first.
const QStringList kExchange = {"A-B=0:0", "A-C=1:2", "A-D=2:1", "B-C=1:2", "B-D=2:1", "C-D=0:0"};

}  // namespace

class TieBreakTest : public QObject {
    Q_OBJECT
private slots:
    void ranking_data() {
        QTest::addColumn<QStringList>("players");
        QTest::addColumn<QStringList>("games");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("order");

        const QStringList four = {"A", "B", "C", "D"};
        const QStringList five = {"A", "B", "C", "D", "E"};
        QTest::newRow("circle of three: the default rule, map difference") << four << kCircle << "maps"
                                                                           << "A C B D";
        QTest::newRow("circle of three: head-to-head leaves all three level, the exchange order stays")
            << four << kCircle << "h2h"
            << "A C B D";
        QTest::newRow("circle of three: head-to-head maps split them") << four << kCircle << "h2h,h2h-maps"
                                                                       << "C B A D";
        QTest::newRow("circle of three: maps won puts A and B above C, level A and B keep their order")
            << four << kCircle << "won"
            << "A B C D";
        QTest::newRow("circle of three: wins leave them level") << four << kCircle << "wins"
                                                                << "A C B D";
        QTest::newRow("circle of three: Sonneborn-Berger leaves them level")
            << four << kCircle << "sb,h2h-maps"
            << "C B A D";
        QTest::newRow("four level: the default rule") << five << kFour << "maps"
                                                      << "A D B C E";
        QTest::newRow("four level: head-to-head splits A, B from C, D, then again within each pair")
            << five << kFour << "h2h,maps"
            << "B A C D E";
        QTest::newRow("four level: head-to-head alone settles all four the same way")
            << five << kFour << "h2h"
            << "B A C D E";
        QTest::newRow("four level: map difference first leaves nothing to head-to-head")
            << five << kFour << "maps,h2h"
            << "A D B C E";
        QTest::newRow("four level: head-to-head maps over the four") << five << kFour << "h2h-maps"
                                                                     << "A B D C E";
        QTest::newRow("draw: head-to-head level, Sonneborn-Berger puts A first")
            << four << kBerger << "h2h,sb"
            << "A B C D";
        QTest::newRow("draw: the default rule puts B first") << four << kBerger << "maps"
                                                             << "B A C D";
        QTest::newRow("draw: head-to-head alone keeps the default order") << four << kBerger << "h2h"
                                                                          << "B A C D";
        QTest::newRow("draw: wins level, then maps won") << four << kBerger << "wins,won"
                                                         << "B A C D";
        QTest::newRow("level on everything: the exchange sort's B before A")
            << four << kExchange << "h2h,h2h-maps,maps,won,wins,sb"
            << "C B A D";
        QTest::newRow("level on everything: the default rule agrees") << four << kExchange << "maps"
                                                                      << "C B A D";
    }
    void ranking() {
        QFETCH(QStringList, players);
        QFETCH(QStringList, games);
        QFETCH(QString, rule);
        QFETCH(QString, order);
        League league = Fixture(players, games);
        const std::optional<std::vector<TieBreak>> parsed = ParseTieBreakKeys(rule.toStdString());
        QVERIFY(parsed);
        league.rules.tiebreak = *parsed;
        QCOMPARE(Order(league), order);
    }

    // The points stay first under every rule: a tie-break never lifts a player over one with more.
    void pointsComeFirst() {
        League league = Fixture({"A", "B", "C"}, {"A-B=0:1", "A-C=3:0", "B-C=0:1"});
        // A 3 points +2, B 3 points 0, C 3 points -2; every rule keeps them on 3.
        for (const char* rule : {"maps", "h2h", "sb", "won", "wins", "h2h-maps"}) {
            league.rules.tiebreak = *ParseTieBreakKeys(rule);
            const std::vector<Standing> s = RankStandings(league);
            for (std::size_t i = 1; i < s.size(); ++i)
                QVERIFY2(s[i - 1].points >= s[i].points, rule);
        }
    }

    // Settling the first few places gives what the whole ranking gives there, for every rule,
    // on random tables with many ties; under the default rule it is the exchange sort itself.
    void firstPlacesAsTheWhole() {
        std::mt19937 random(17);
        for (int round = 0; round < 400; ++round) {
            const std::uint32_t n = 2 + random() % 9;
            std::vector<std::int32_t> points(n), difference(n), won(n), wins(n);
            std::vector<std::uint8_t> named(n, 1);
            std::vector<TieBreakGame> games;
            for (std::uint32_t a = 0; a < n; ++a)
                for (std::uint32_t b = a + 1; b < n; ++b) {
                    if (random() % 4 == 0)
                        continue;
                    const auto l = static_cast<std::int32_t>(random() % 3),
                               r = static_cast<std::int32_t>(random() % 3);
                    games.push_back({a, b, l, r});
                    points[a] += l > r ? 3 : l == r ? 1 : 0;
                    points[b] += r > l ? 3 : l == r ? 1 : 0;
                    difference[a] += l - r;
                    difference[b] += r - l;
                    won[a] += l;
                    won[b] += r;
                    wins[a] += l > r;
                    wins[b] += r > l;
                }
            const TieBreakTable table{points, difference, won, wins, named, games};
            std::vector<TieBreak> rule;
            for (TieBreak c : kAllTieBreaks)
                if (random() % 2 == 0)
                    rule.push_back(c);
            std::shuffle(rule.begin(), rule.end(), random);
            if (rule.empty())
                rule.push_back(TieBreak::HeadToHead);
            std::vector<std::uint32_t> whole(n), first(n);
            std::iota(whole.begin(), whole.end(), 0u);
            first = whole;
            RankByRule(rule, table, whole, n);
            const std::size_t places = 1 + random() % n;
            RankByRule(rule, table, first, places);
            for (std::size_t i = 0; i < places; ++i)
                QCOMPARE(first[i], whole[i]);
            std::vector<std::uint32_t> exchange(n), byMaps(n);
            std::iota(exchange.begin(), exchange.end(), 0u);
            byMaps = exchange;
            RankPlaces(exchange, points, difference, named, n);
            const std::vector<TieBreak> maps = {TieBreak::Maps};
            RankByRule(maps, table, byMaps, n);
            QCOMPARE(byMaps, exchange);
        }
    }

    // The forecast ranks its seasons and the final table by the rule too: A and B stay level on
    // points whatever E and F do in their one game left, and the rule alone decides first place.
    void forecastFollowsTheRule_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("finished");
        QTest::newRow("default, a game left") << "maps" << 1 << false;
        QTest::newRow("head-to-head and Sonneborn-Berger, a game left") << "h2h,sb" << 0 << false;
        QTest::newRow("default, all played") << "maps" << 1 << true;
        QTest::newRow("head-to-head and Sonneborn-Berger, all played") << "h2h,sb" << 0 << true;
    }
    void forecastFollowsTheRule() {
        QFETCH(QString, rule);
        QFETCH(int, first);
        QFETCH(bool, finished);
        // kBerger with its two open games drawn: A and B on 5 points, B ahead on maps, A on
        // Sonneborn-Berger (14 against 11, doubled).
        QStringList games = {"A-B=1:1", "A-C=1:0", "B-D=3:0", "C-D=2:1", "A-D=1:1", "B-C=1:1"};
        for (const char* p : {"A", "B", "C", "D"})
            games << QString("%1-E=1:0").arg(p) << QString("%1-F=1:0").arg(p);
        games << (finished ? "E-F=1:1" : "E-F=0:0");
        League league = Fixture({"A", "B", "C", "D", "E", "F"}, games);
        league.rules.tiebreak = *ParseTieBreakKeys(rule.toStdString());
        QCOMPARE(RankStandings(league)[0].player, static_cast<std::uint32_t>(first));
        ForecastOptions options;
        options.seasons = 500;
        options.threads = 1;
        const Forecast forecast = ComputeForecast(league, options);
        QCOMPARE(forecast.finished, finished);
        for (std::size_t k = 0; k < forecast.rows.size(); ++k)
            QCOMPARE(forecast.rows[k].p_first, k == static_cast<std::size_t>(first) ? 1.0 : 0.0);
        QCOMPARE(forecast.rows[static_cast<std::size_t>(first)].proofs.clinched_first, Proof::Yes);
    }

    void keys_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("valid");
        QTest::newRow("every criterion") << "h2h,h2h-maps,maps,won,wins,sb" << true;
        QTest::newRow("one") << "sb" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("unknown criterion") << "h2h,goals" << false;
        QTest::newRow("a criterion twice") << "h2h,maps,h2h" << false;
        QTest::newRow("a trailing comma") << "h2h," << false;
        QTest::newRow("blanks are not trimmed") << "h2h, maps" << false;
        QTest::newRow("upper case") << "H2H" << false;
    }
    void keys() {
        QFETCH(QString, keys);
        QFETCH(bool, valid);
        const std::optional<std::vector<TieBreak>> rule = ParseTieBreakKeys(keys.toStdString());
        QCOMPARE(rule.has_value(), valid);
        if (valid)
            QCOMPARE(QString::fromStdString(TieBreakKeys(*rule)), keys);
    }
};

QTEST_APPLESS_MAIN(TieBreakTest)
#include "tiebreak_test.moc"
