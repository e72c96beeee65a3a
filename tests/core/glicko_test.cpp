// Glicko-2: the worked example of Glickman's paper, a period without games, and the grown
// deviation of periods sat out.
#include <QTest>

#include <cmath>
#include <vector>

#include "league/glicko.h"

using namespace velmora;

class GlickoTest : public QObject {
    Q_OBJECT
private slots:
    // A player at 1500, RD 200, volatility 0.06 beats 1400/30 and loses to 1550/100 and
    // 1700/300, tau 0.5. The paper rounds its steps to 1464.06, 151.52, 0.05999; unrounded
    // arithmetic gives about 1464.05.
    void papersWorkedExample() {
        const GlickoRating player{.rating = 1500, .rd = 200, .volatility = 0.06};
        const std::vector<GlickoGame> games = {
            {.opponent_rating = 1400, .opponent_rd = 30, .score = 1},
            {.opponent_rating = 1550, .opponent_rd = 100, .score = 0},
            {.opponent_rating = 1700, .opponent_rd = 300, .score = 0},
        };
        const GlickoRating after = GlickoUpdate(player, games, {.tau = 0.5, .epsilon = 0.000001});
        QVERIFY2(std::fabs(after.rating - 1464.06) <= 0.02,
                 qPrintable(QString::number(after.rating, 'f', 6)));
        QVERIFY2(std::fabs(after.rd - 151.52) <= 0.01, qPrintable(QString::number(after.rd, 'f', 6)));
        QVERIFY2(std::fabs(after.volatility - 0.05999) <= 0.00001,
                 qPrintable(QString::number(after.volatility, 'f', 8)));
    }

    // The order of a period's games does not matter, and a win against an equal player gains
    // what a loss to him costs.
    void gamesAreOnePeriod() {
        const GlickoRating player{.rating = 1500, .rd = 200, .volatility = 0.06};
        const std::vector<GlickoGame> one = {{1400, 30, 1}, {1550, 100, 0}, {1700, 300, 0}};
        const std::vector<GlickoGame> other = {{1700, 300, 0}, {1400, 30, 1}, {1550, 100, 0}};
        const GlickoRating a = GlickoUpdate(player, one);
        const GlickoRating b = GlickoUpdate(player, other);
        QVERIFY(std::fabs(a.rating - b.rating) < 1e-9);
        QVERIFY(std::fabs(a.rd - b.rd) < 1e-9);

        const GlickoRating start;
        const std::vector<GlickoGame> won = {{1500, 350, 1}};
        const std::vector<GlickoGame> lost = {{1500, 350, 0}};
        const GlickoRating up = GlickoUpdate(start, won);
        const GlickoRating down = GlickoUpdate(start, lost);
        QVERIFY(up.rating > 1500 && down.rating < 1500);
        QVERIFY(std::fabs((up.rating - 1500) - (1500 - down.rating)) < 1e-6);
        QVERIFY(std::fabs(up.rd - down.rd) < 1e-9);
        QVERIFY(up.rd < 350);
        const std::vector<GlickoGame> drawn = {{1500, 350, 0.5}};
        QVERIFY(std::fabs(GlickoUpdate(start, drawn).rating - 1500) < 1e-9);
    }

    // Without games only the deviation grows, by the volatility: RD' = sqrt(RD^2 + (173.7178
    // sigma)^2), and k idle periods at once are k single ones.
    void idlePeriodsGrowTheDeviation_data() {
        QTest::addColumn<double>("rd");
        QTest::addColumn<int>("periods");
        QTest::newRow("one period from 50") << 50.0 << 1;
        QTest::newRow("ten periods from 50") << 50.0 << 10;
        QTest::newRow("one period from 350") << 350.0 << 1;
        QTest::newRow("none") << 80.0 << 0;
    }
    void idlePeriodsGrowTheDeviation() {
        QFETCH(double, rd);
        QFETCH(int, periods);
        const GlickoRating player{.rating = 1620, .rd = rd, .volatility = 0.06};
        GlickoRating stepped = player;
        for (int i = 0; i < periods; ++i)
            stepped = GlickoUpdate(stepped, {});
        const GlickoRating atOnce = GlickoIdle(player, periods);
        const double step = 173.7178 * 0.06;
        QVERIFY(std::fabs(stepped.rd - std::sqrt(rd * rd + periods * step * step)) < 1e-9);
        QVERIFY(std::fabs(atOnce.rd - stepped.rd) < 1e-9);
        QCOMPARE(atOnce.rating, 1620.0);
        QCOMPARE(atOnce.volatility, 0.06);
    }

    void provisionalAboveRd110_data() {
        QTest::addColumn<double>("rd");
        QTest::addColumn<bool>("provisional");
        QTest::newRow("start") << 350.0 << true;
        QTest::newRow("just above") << 110.01 << true;
        QTest::newRow("at the line") << 110.0 << false;
        QTest::newRow("settled") << 60.0 << false;
    }
    void provisionalAboveRd110() {
        QFETCH(double, rd);
        QFETCH(bool, provisional);
        QCOMPARE(IsProvisional({.rating = 1500, .rd = rd, .volatility = 0.06}), provisional);
    }

    // Opponents so far apart that the outcome was certain carry no information: the result is
    // finite, and only the deviation grows.
    void certainOutcomesStayFinite() {
        const GlickoRating player{.rating = 1500, .rd = 30, .volatility = 0.06};
        const std::vector<GlickoGame> games = {{1e6, 1, 0}, {-1e6, 1, 1}};
        const GlickoRating after = GlickoUpdate(player, games);
        QVERIFY(std::isfinite(after.rating) && std::isfinite(after.rd) && std::isfinite(after.volatility));
        QVERIFY(std::fabs(after.rating - 1500) < 1e-6);
    }
};

QTEST_APPLESS_MAIN(GlickoTest)
#include "glicko_test.moc"
