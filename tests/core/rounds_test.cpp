// The rounds: the Berger tables against the published ones, every game of a league in exactly
// one round, the period's dates and the deadlines they give, the current and overdue rounds.
#include <QTest>

#include <set>

#include "league/roster.h"
#include "league/rounds.h"

using namespace velmora;

namespace {

using Pairs = std::set<std::pair<std::uint32_t, std::uint32_t>>;

// "1-6 2-5 3-4" as unordered pairs, numbered from 0.
Pairs Parse(const QString& round) {
    Pairs pairs;
    for (const QString& pair : round.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList ab = pair.split(QLatin1Char('-'));
        // "1-6" becomes 0 and 5. Each pair must hold two numbers from 1 up: a 0 or unreadable text
        // would wrap to a huge unsigned value.
        const auto a = static_cast<std::uint32_t>(ab[0].toInt() - 1),
                   b = static_cast<std::uint32_t>(ab[1].toInt() - 1);
        // Ordering each pair makes "6-4" and "4-6" the same element (3, 5). Which player is named
        // first is therefore not compared.
        pairs.insert(std::minmax(a, b));
    }
    return pairs;
}

// Adds P0, P1 and so on through AddPlayer, which also creates the games: players * (players - 1) /
// 2 of them, so 6 for four players.
League Roster(int players) {
    League league;
    NewLeague(league);
    for (int k = 0; k < players; ++k)
        AddPlayer(league, "P" + std::to_string(k), 'Z');
    return league;
}

}  // namespace

class RoundsTest : public QObject {
    Q_OBJECT
private slots:
    // The FIDE Handbook's round-robin tables; 7 players use the table of 8 with 8 as the bye.
    void publishedTables_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<QStringList>("rounds");
        QTest::newRow("4") << 4 << QStringList{"1-4 2-3", "4-3 1-2", "2-4 3-1"};
        QTest::newRow("6") << 6
                           << QStringList{"1-6 2-5 3-4", "6-4 5-3 1-2", "2-6 3-1 4-5", "6-5 1-4 2-3",
                                          "3-6 4-2 5-1"};
        // The bye's pairs are simply left out, so each round has three pairs and the absent player
        // rests: player 1 in the first round, player 5 in the second.
        QTest::newRow("7 (8 is the bye)")
            << 7 << QStringList{"2-7 3-6 4-5", "6-4 7-3 1-2", "3-1 4-7 5-6", "7-5 1-4 2-3",
                                "4-2 5-1 6-7", "1-6 2-5 3-4", "5-3 6-2 7-1"};
        QTest::newRow("10") << 10 << QStringList{"1-10 2-9 3-8 4-7 5-6", "10-6 7-5 8-4 9-3 1-2",
                                                 "2-10 3-1 4-9 5-8 6-7", "10-7 8-6 9-5 1-4 2-3",
                                                 "3-10 4-2 5-1 6-9 7-8", "10-8 9-7 1-6 2-5 3-4",
                                                 "4-10 5-3 6-2 7-1 8-9", "10-9 1-8 2-7 3-6 4-5",
                                                 "5-10 6-4 7-3 8-2 9-1"};
    }
    void publishedTables() {
        QFETCH(int, players);
        QFETCH(QStringList, rounds);
        const auto n = static_cast<std::size_t>(players);
        const auto table = BergerTable(n);
        // Must come before the loop. A failed QCOMPARE leaves the test, so the indexing of table
        // below stays in range.
        QCOMPARE(table.size(), static_cast<std::size_t>(rounds.size()));
        for (qsizetype r = 0; r < rounds.size(); ++r) {
            const Pairs expected = Parse(rounds[r]);
            Pairs actual;
            for (const auto& [a, b] : table[static_cast<std::size_t>(r)]) {
                actual.insert(std::minmax(a, b));
                // BergerRound answers the opposite question, from a pair to its round. It has to
                // agree with the table and must not depend on the order of the two players.
                QCOMPARE(BergerRound(n, a, b), static_cast<std::size_t>(r));
                QCOMPARE(BergerRound(n, b, a), static_cast<std::size_t>(r));
            }
            // The message counts rounds from 1, as the tables do, while r counts from 0.
            QVERIFY2(actual == expected, qPrintable(QStringLiteral("round %1").arg(r + 1)));
        }
    }

    // Every roster size: every game in exactly one round, nobody twice in a round, n-1 rounds for
    // an even n and n for an odd one, the tables' own pairs.
    void everyGameOnce() {
        // Starts at 0 and 1, where no game is possible, and then covers even and odd sizes in
        // turn.
        for (int players = 0; players <= 23; ++players) {
            const League league = Roster(players);
            const RoundPlan plan = PlanRounds(league);
            // Six players give 6 - 1 + 0 = 5 rounds, seven give 7 - 1 + 1 = 7. Below two players
            // the formula does not hold, hence the separate 0.
            const std::size_t expected =
                players < 2 ? 0 : static_cast<std::size_t>(players - 1 + players % 2);
            QCOMPARE(plan.rounds.size(), expected);
            QVERIFY(plan.outside.empty());
            // Counts per game index how many rounds list that game; a forgotten game stays at 0
            // and a repeated one reaches 2.
            std::vector<int> seen(league.games.size());
            for (std::size_t r = 0; r < plan.rounds.size(); ++r) {
                std::set<std::string> busy;
                for (std::uint32_t g : plan.rounds[r].games) {
                    ++seen[g];
                    const std::string& caption = league.games[g].caption;
                    // The first separator is the right one because the names P0, P1 and so on hold
                    // none. The 6 added below is its length.
                    const std::size_t vs = caption.find("  VS  ");
                    // insert reports false for a player already present, so a second game in the
                    // same round fails here.
                    QVERIFY(busy.insert(caption.substr(0, vs)).second);
                    QVERIFY(busy.insert(caption.substr(vs + 6)).second);
                }
                // One player rests in each round of an odd roster.
                QCOMPARE(busy.size(), static_cast<std::size_t>(players - players % 2));
            }
            for (int count : seen)
                QCOMPARE(count, 1);
        }
    }

    // The rounds depend on the roster alone: scores never move a game; a player added re-plans.
    void scoresMoveNothing() {
        League league = Roster(6);
        const RoundPlan before = PlanRounds(league);
        // Six players have 15 games, so indexes 3 and 7 exist. One becomes a win and the other a
        // draw.
        league.games[3].score = "2:1";
        league.games[7].score = "1:1";
        QCOMPARE(PlanRounds(league).rounds, before.rounds);
        // The seventh player makes the count odd, which raises the number of rounds from 5 to 7.
        AddPlayer(league, "P6", 'T');
        QCOMPARE(PlanRounds(league).rounds.size(), std::size_t{7});
    }

    void outsideRounds() {
        League league = Roster(3);
        // Three players own games 0 to 2, so the two added ones are 3 and 4. One known side is not
        // enough for a place in a round, and being played does not help.
        league.games.push_back({"P0(Z)  VS  Nobody(Z)", "2:0"});
        league.games.push_back({"hand-edited caption", "0:0"});
        const RoundPlan plan = PlanRounds(league);
        QCOMPARE(plan.outside, (std::vector<std::uint32_t>{3, 4}));
        League one = Roster(1);
        // A lone player against himself: both sides are on the roster, yet there is no pair to
        // schedule, so the game is listed outside and no round appears.
        one.games.push_back({"P0(Z)  VS  P0(Z)", "0:0"});
        const RoundPlan lone = PlanRounds(one);
        QVERIFY(lone.rounds.empty());
        QCOMPARE(lone.outside, (std::vector<std::uint32_t>{0}));
    }

    void period_data() {
        QTest::addColumn<QString>("period");
        // The reading's outcome travels as an int, which QTest can store and print as it is. The
        // dates stay empty in rows where nothing can be read.
        QTest::addColumn<int>("why");
        QTest::addColumn<QString>("dates");
        QTest::newRow("the usual period")
            << "01.09.05  по  30.09.05" << int(PeriodDateReading::Read) << "2005-09-01 2005-09-30";
        QTest::newRow("another separator")
            << "01/09/05 - 30/09/05" << int(PeriodDateReading::Read) << "2005-09-01 2005-09-30";
        QTest::newRow("69 is 2069, 70 is 1970")
            << "01.01.70  по  31.12.69" << int(PeriodDateReading::Read) << "1970-01-01 2069-12-31";
        // Start and end may be the same day; the end is refused only when it is earlier.
        QTest::newRow("the default period, one day")
            << "12.12.12  по  12.12.12" << int(PeriodDateReading::Read) << "2012-12-12 2012-12-12";
        QTest::newRow("a leap day") << "29.02.24  по  01.03.24" << int(PeriodDateReading::Read)
                                    << "2024-02-29 2024-03-01";
        // The text has the shape of two dates, so the reason is NotRealDate and not NoDates: 2023
        // has no 29 February.
        QTest::newRow("no leap day") << "29.02.23  по  01.03.23" << int(PeriodDateReading::NotRealDate) << "";
        QTest::newRow("month 13") << "01.13.05  по  30.09.05" << int(PeriodDateReading::NotRealDate) << "";
        // Only one date is left besides the mask, and a period needs exactly two. Three dates are
        // refused further down for the same reason.
        QTest::newRow("an unfinished mask")
            << "__.__.05  по  30.09.05" << int(PeriodDateReading::NoDates) << "";
        QTest::newRow("empty") << "" << int(PeriodDateReading::NoDates) << "";
        QTest::newRow("words") << "осень 2005" << int(PeriodDateReading::NoDates) << "";
        QTest::newRow("three dates") << "01.09.05 02.09.05 03.09.05" << int(PeriodDateReading::NoDates) << "";
        QTest::newRow("mixed separators in one date")
            << "01.09/05  по  30.09.05" << int(PeriodDateReading::NoDates) << "";
        // "01.09.05" could be found inside "101.09.05", so a digit directly before a date has to
        // rule it out.
        QTest::newRow("a longer number is no date")
            << "101.09.05  по  30.09.05" << int(PeriodDateReading::NoDates) << "";
        QTest::newRow("the end before the start")
            << "30.09.05  по  01.09.05" << int(PeriodDateReading::EndBeforeStart) << "";
    }
    void period() {
        QFETCH(QString, period);
        QFETCH(int, why);
        QFETCH(QString, dates);
        // The period as the league holds it: Windows-1251 ("по" is two bytes there).
        std::string bytes;
        // Each character above ASCII becomes one 0xEF byte, whichever letter it is. The length
        // matches the single-byte encoding, and the reader has to step over such bytes.
        for (QChar c : period)
            bytes += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : static_cast<char>(0xEF);
        PeriodDateReading read{};
        const auto result = ReadPeriod(bytes, &read);
        QCOMPARE(int(read), why);
        // The optional result and the reason must tell the same story: a value exactly when the
        // reason is Read.
        QCOMPARE(result.has_value(), why == int(PeriodDateReading::Read));
        if (result) {
            auto iso = [](const Date& d) { return QDate(d.year, d.month, d.day).toString(Qt::ISODate); };
            QCOMPARE(iso(result->first) + " " + iso(result->second), dates);
        }
    }

    // Against QDate, from the first century on (QDate has no year 0).
    void calendarDays() {
        // A step of 97 days falls on changing days and months, which covers about 14,400 dates
        // instead of all 1.4 million.
        for (std::int64_t days = -600000; days <= 800000; days += 97) {
            const Date date = DateOf(days);
            QVERIFY(IsRealDate(date));
            // The round trip alone would accept two functions that share the same error, so QDate
            // checks the date independently on the next line. Day 0 is 1 January 1970, and earlier
            // days are negative.
            QCOMPARE(DaysOf(date), days);
            QCOMPARE(QDate(1970, 1, 1).addDays(days), QDate(date.year, date.month, date.day));
        }
    }

    // Round k of R ends on start + round(k * days / R), halves up, the last on the end date.
    void deadlines_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QStringList>("deadlines");
        // The period spans 30 days, so the offsets are 10, 20 and 30 days from 1 September.
        QTest::newRow("4 players, 3 rounds in 30 days")
            << 4 << "01.09.05 - 01.10.05" << QStringList{"2005-09-11", "2005-09-21", "2005-10-01"};
        // 9 days over 2 rounds: 4.5 rounds up to 5.
        QTest::newRow("a half rounded up")
            << 3 << "01.09.05 - 10.09.05" << QStringList{"2005-09-04", "2005-09-07", "2005-09-10"};
        QTest::newRow("2 players, 1 round") << 2 << "01.09.05 - 10.09.05" << QStringList{"2005-09-10"};
        // Five rounds in two days give 0.4, 0.8, 1.2, 1.6 and 2.0, rounded to 0, 1, 1, 2 and 2.
        // Neighbouring rounds may share a deadline, but none goes backwards.
        QTest::newRow("more rounds than days")
            << 5 << "01.09.05 - 03.09.05"
            << QStringList{"2005-09-01", "2005-09-02", "2005-09-02", "2005-09-03", "2005-09-03"};
        QTest::newRow("across a year's end") << 2 << "20.12.05 - 10.01.06" << QStringList{"2006-01-10"};
        // Without a readable period the three rounds still exist; they just carry no deadline.
        QTest::newRow("no dates") << 4 << "" << QStringList{"", "", ""};
    }
    void deadlines() {
        QFETCH(int, players);
        QFETCH(QString, period);
        QFETCH(QStringList, deadlines);
        League league = Roster(players);
        // Must be set before PlanRounds, which works out the deadlines from the period at the time
        // of the call.
        league.period = period.toStdString();
        const RoundPlan plan = PlanRounds(league);
        QStringList actual;
        for (const LeagueRound& round : plan.rounds)
            actual << (round.deadline
                           ? QDate(round.deadline->year, round.deadline->month, round.deadline->day)
                                 .toString(Qt::ISODate)
                           : QString());
        QCOMPARE(actual, deadlines);
    }

    void currentAndOverdue() {
        League league = Roster(4);  // 3 rounds ending 11.09, 21.09, 01.10
        league.period = "01.09.05 - 01.10.05";
        const RoundPlan plan = PlanRounds(league);
        // Before the first deadline, even before the period starts, the first round is current. A
        // deadline day still belongs to its round and the next day to the following one; after the
        // end the last round stays current.
        QCOMPARE(CurrentRound(plan, {2005, 8, 1}), std::optional<std::size_t>(0));
        QCOMPARE(CurrentRound(plan, {2005, 9, 11}), std::optional<std::size_t>(0));
        QCOMPARE(CurrentRound(plan, {2005, 9, 12}), std::optional<std::size_t>(1));
        QCOMPARE(CurrentRound(plan, {2006, 1, 1}), std::optional<std::size_t>(2));
        // On the deadline day itself the games can still be played, so nothing is overdue yet.
        QVERIFY(OverdueGames(plan, league, {2005, 9, 11}).empty());
        // After round 1's deadline its two games are overdue until one is played.
        QCOMPARE(OverdueGames(plan, league, {2005, 9, 12}), plan.rounds[0].games);
        // The plan holds indexes into league.games, so it stays usable after a score changes and
        // needs no new planning.
        league.games[plan.rounds[0].games[0]].score = "2:0";
        QCOMPARE(OverdueGames(plan, league, {2005, 9, 12}),
                 (std::vector<std::uint32_t>{plan.rounds[0].games[1]}));
        // After the last deadline all six games are due and one has been played, which leaves
        // five.
        QCOMPARE(OverdueGames(plan, league, {2006, 1, 1}).size(), std::size_t{5});
        league.period.clear();
        // The earlier plan would keep its old deadlines, so clearing the period takes effect only
        // through a new plan.
        const RoundPlan undated = PlanRounds(league);
        QCOMPARE(CurrentRound(undated, {2005, 9, 12}), std::nullopt);
        // Five games are still unplayed, but without deadlines no date, however late, makes them
        // overdue.
        QVERIFY(OverdueGames(undated, league, {2099, 1, 1}).empty());
    }
};

QTEST_APPLESS_MAIN(RoundsTest)
#include "rounds_test.moc"
