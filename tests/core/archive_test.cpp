// The archive over its seasons: the period's dates and the season order, each season's figures,
// a damaged season left out, players across seasons (races changing, aliases, two names in one
// season), the all-time table, titles, head-to-head, the record by race and the ratings.
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

#include "league/archive.h"
#include "league/errors.h"
#include "league/glicko.h"
#include "tests/core/league_fixture.h"

using namespace velmora;
using velmora::test::Raw;

namespace {

// "Ann(Z)|Bob(T)" as a caption.
QString Vs(const QString& a, const QString& b) {
    // Two spaces stand on both sides of VS, and callers append "=2:1" to the result to make a
    // whole game line.
    return a + "  VS  " + b;
}

// Takes the period as raw bytes, so a test can write the Windows-1251 dash word straight into it.
// The clan is the same for all the seasons here, since no test looks at it.
League Season(const char* period, const QStringList& roster, const QStringList& games) {
    League league = Raw(roster, games);
    league.clan = "Wolves";
    league.period = period;
    return league;
}

// Runs ComputeSeason at once, so a test holds finished figures before any archive exists. The
// modification day matters where the period gives no dates; the dated seasons here leave it at 0.
std::shared_ptr<const SeasonData> Data(const char* file, const League& league, Day modified = 0) {
    return std::make_shared<SeasonData>(ComputeSeason(file, league, modified));
}

// "по" in Windows-1251.
#define PO "\xEF\xEE"

// Ann wins September (finished); October is still running; November has a damaged score;
// in December Ann plays as Anna.
std::vector<std::shared_ptr<const SeasonData>> FourSeasons() {
    // With three points for a win and one for a draw, Ann has 4 points, Bob 3 and Cid 1. All three
    // games have a score, which makes the season finished and Ann its champion.
    const League september = Season(
        "01.09.05  " PO "  30.09.05", {"Ann(Z)", "Bob(T)", "Cid(P)"},
        {Vs("Ann(Z)", "Bob(T)") + "=2:1", Vs("Ann(Z)", "Cid(P)") + "=1:1", Vs("Bob(T)", "Cid(P)") + "=3:0"});
    // The 0:0 between Ann and Dan stands for a game not yet played, not for a draw. It alone keeps
    // the season open, so Bob's lead with 6 points brings no title.
    const League october = Season(
        "01.10.05  " PO "  31.10.05", {"Ann(P)", "Bob(T)", "Dan(Z)"},
        {Vs("Ann(P)", "Bob(T)") + "=0:2", Vs("Ann(P)", "Dan(Z)") + "=0:0", Vs("Bob(T)", "Dan(Z)") + "=2:0"});
    // The x in the score cannot be read as a number, so the whole season loses its figures, though
    // its roster is good.
    const League november =
        Season("01.11.05  " PO "  30.11.05", {"Ann(Z)", "Bob(T)"}, {Vs("Ann(Z)", "Bob(T)") + "=x:1"});
    const League december =
        Season("01.12.05  " PO "  31.12.05", {"Anna(Z)", "Bob(T)"}, {Vs("Anna(Z)", "Bob(T)") + "=2:0"});
    // Given out of order: the archive puts them in order.
    return {Data("zz-december.vlm", december), Data("november.vlm", november), Data("a-october.vlm", october),
            Data("september.vlm", september)};
}

// The key is the name as a season's roster spells it, the value is the name the archive files the
// player under.
const AliasMap kAnnaIsAnn = {{"Anna", "Ann"}};

// The bound is an absolute difference, not a relative one. Ratings in the thousands are therefore
// compared with a wider bound than the default.
bool Near(double a, double b, double within = 1e-9) {
    return std::fabs(a - b) <= within;
}

}  // namespace

class ArchiveTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the raw period and the two dates expected from it. Rows that are not dated
    // carry 0 and 0 as fillers, which the test does not read.
    void periodDates_data() {
        QTest::addColumn<QByteArray>("period");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<int>("start");  // as yyyymmdd
        QTest::addColumn<int>("end");
        QTest::newRow("as the field writes it")
            << QByteArray("01.09.05  " PO "  30.09.05") << true << 20050901 << 20050930;
        QTest::newRow("the new league's default")
            << QByteArray("12.12.12  " PO "  12.12.12") << true << 20121212 << 20121212;
        // Two-digit years turn over between 69 and 70: 00 to 69 belong to the 2000s and 70 to 99
        // to the 1900s. This row and the next stand on the two sides of that border.
        QTest::newRow("69 is 2069") << QByteArray("01.01.69 - 31.12.69") << true << 20690101 << 20691231;
        QTest::newRow("70 is 1970") << QByteArray("01.01.70 - 31.01.70") << true << 19700101 << 19700131;
        QTest::newRow("99 is 1999, 00 is 2000")
            << QByteArray("15.12.99 - 15.01.00") << true << 19991215 << 20000115;
        QTest::newRow("29 February of a leap year")
            << QByteArray("29.02.08 - 01.03.08") << true << 20080229 << 20080301;
        // The byte 0xF1 is a Windows-1251 letter touching the first date, and the dash word
        // touches both dates, so no blank may be required around a date. The literal is split
        // after \xF1 because a hex escape takes in the hex digits that follow it, and "01" would
        // become part of it.
        QTest::newRow("close to other letters") << QByteArray(
                                                       "\xF1"
                                                       "01.09.05" PO "30.09.05")
                                                << true << 20050901 << 20050930;
        QTest::newRow("end before start is still two dates")
            << QByteArray("30.09.05 - 01.09.05") << true << 20050930 << 20050901;
        QTest::newRow("29 February of another year") << QByteArray("29.02.05 - 01.03.05") << false << 0 << 0;
        QTest::newRow("31 April") << QByteArray("31.04.05 - 01.05.05") << false << 0 << 0;
        QTest::newRow("month 13") << QByteArray("01.13.05 - 01.01.06") << false << 0 << 0;
        QTest::newRow("day 00") << QByteArray("00.09.05 - 30.09.05") << false << 0 << 0;
        // The first two digits of 2005 must not be taken for a whole year, which would turn the
        // date into 1 September 2020.
        QTest::newRow("four-digit years") << QByteArray("01.09.2005 - 30.09.2005") << false << 0 << 0;
        QTest::newRow("one date") << QByteArray("01.09.05") << false << 0 << 0;
        QTest::newRow("the mask's blanks") << QByteArray("  .  .    " PO "   .  .  ") << false << 0 << 0;
        QTest::newRow("empty") << QByteArray() << false << 0 << 0;
        // A false first date spoils the whole period. Reading must not move on to the two good
        // dates behind it and return 1 and 2 March.
        QTest::newRow("a real date after a false one")
            << QByteArray("31.02.05 - 01.03.05 - 02.03.05") << false << 0 << 0;
    }
    void periodDates() {
        QFETCH(QByteArray, period);
        QFETCH(bool, dated);
        QFETCH(int, start);
        QFETCH(int, end);
        const std::optional<PeriodDates> dates = ReadPeriodDates(period.toStdString());
        QCOMPARE(dates.has_value(), dated);
        // Without dates the optional is empty, and reading through it below would be undefined.
        if (!dated)
            return;
        // Splits the number by its decimal places: 20050901 gives year 2005, month 9 and day 1.
        auto day = [](int ymd) { return DayOfDate(ymd / 10000, ymd / 100 % 100, ymd % 100); };
        QCOMPARE(dates->start, day(start));
        QCOMPARE(dates->end, day(end));
    }

    // Day is a signed count with 1 January 1970 as 0, so earlier dates are negative and the
    // difference of two days is their distance.
    void dayOfDateCountsFrom1970() {
        QCOMPARE(DayOfDate(1970, 1, 1), 0);
        QCOMPARE(DayOfDate(1970, 1, 2), 1);
        QCOMPARE(DayOfDate(1969, 12, 31), -1);
        QCOMPARE(DayOfDate(2000, 3, 1) - DayOfDate(2000, 2, 28), 2);  // 2000 was a leap year
        QCOMPARE(DayOfDate(2100, 3, 1) - DayOfDate(2100, 2, 28), 1);  // 2100 will not be
        // A round trip through both conversions must give the same day back. 11016 and 11017 are
        // 29 February and 1 March 2000, and 36524 is 31 December 2069; the large values reach far
        // outside the years a period can name, below year 0 on the negative side.
        for (Day day : {-800000, -1, 0, 1, 11016, 11017, 18000, 36524, 800000}) {
            const CivilDate date = DateOfDay(day);
            QCOMPARE(DayOfDate(date.year, date.month, date.day), day);
        }
        const CivilDate leap = DateOfDay(DayOfDate(2008, 2, 29));
        QCOMPARE(leap.year, 2008);
        QCOMPARE(leap.month, 2);
        QCOMPARE(leap.day, 29);
    }

    // By end, then start, then file name byte by byte; a season without dates stands at its
    // file's modification day.
    void seasonOrder() {
        const Day june = DayOfDate(2005, 6, 15);
        const League empty;
        League dated = empty;
        // Three seasons share the end 30 June, so the end alone cannot order them. The two
        // starting on 1 June come before the one starting on 10 June, and their file names settle
        // the rest.
        dated.period = "01.06.05 - 30.06.05";
        League sameEndLaterStart = empty;
        sameEndLaterStart.period = "10.06.05 - 30.06.05";
        // The given order differs from the expected one, so a build that kept the input order
        // would fail. The name b.vlm sorts before 0xC0, yet its later start must put it behind.
        const std::vector<std::shared_ptr<const SeasonData>> seasons = {
            Data("b.vlm", sameEndLaterStart),
            Data("undated-june.vlm", empty, june),
            Data("\xC0.vlm", dated),  // 0xC0 sorts after every ASCII byte
            Data("a.vlm", dated),
            Data("undated-july.vlm", empty, DayOfDate(2005, 7, 1)),
        };
        const Archive archive = BuildArchive(seasons);
        QStringList order;
        // Latin-1 turns each byte into one character, so the name with 0xC0 survives the
        // conversion and can be compared. As UTF-8 that byte would be invalid.
        for (const auto& season : archive.seasons)
            order << QString::fromLatin1(season->file.c_str());
        QCOMPARE(order, (QStringList{"undated-june.vlm", "a.vlm", QString::fromLatin1("\xC0.vlm"), "b.vlm",
                                     "undated-july.vlm"}));
        QVERIFY(!archive.seasons[0]->dated);
        // An undated season gets its modification day as its end, which is how 15 June comes to
        // stand before the seasons ending on 30 June.
        QCOMPARE(archive.seasons[0]->end, june);
        QVERIFY(archive.seasons[1]->dated);
    }

    void oneSeasonsFigures() {
        const auto seasons = FourSeasons();
        // These are the seasons as FourSeasons returns them, not yet ordered by an archive: index
        // 2 is October and index 3 September. In a built archive, October is at index 1.
        const SeasonData& october = *seasons[2];
        QVERIFY(october.ok());
        QCOMPARE(october.games_total, 3);
        // Ann against Dan is still 0:0, so it counts in the total but not among the games played,
        // and the season is not finished.
        QCOMPARE(october.games_played, 2);
        QVERIFY(!october.finished());
        QCOMPARE(october.names, (std::vector<std::string>{"Ann", "Bob", "Dan"}));
        // The race codes run parallel to the names: 2 for P, 1 for T and 0 for Z, so Ann is P
        // here.
        QCOMPARE(october.races, (std::vector<std::int8_t>{2, 1, 0}));
        QCOMPARE(october.games.size(), std::size_t(2));  // the unplayed game is no game
        // A game's a and b are positions in the season's names, so 0 and 1 are Ann and Bob. They
        // are not positions among the archive's players.
        QCOMPARE(int(october.games[0].a), 0);
        QCOMPARE(int(october.games[0].b), 1);
        QCOMPARE(int(october.games[0].maps_a), 0);
        QCOMPARE(int(october.games[0].maps_b), 2);
        // The standings are ordered best first, and player again is a position in the names. Bob
        // has 6 points from two wins, the others none.
        QCOMPARE(october.standings.front().player, 1u);  // Bob leads
        QVERIFY(seasons[3]->finished());
    }

    // A season's standings are the standings' own, whatever its captions hold.
    void seasonStandingsAreTheStandings_data() {
        // No expected standings are listed. Each row is only an input, and the test takes its
        // answer from RankStandings, so the two calculations cannot drift apart unnoticed on these
        // captions.
        QTest::addColumn<QStringList>("roster");
        QTest::addColumn<QStringList>("games");
        QTest::newRow("plain") << QStringList{"Ann(Z)", "Bob(T)", "Cid(P)"}
                               << QStringList{Vs("Ann(Z)", "Bob(T)") + "=2:1",
                                              Vs("Bob(T)", "Cid(P)") + "=1:1",
                                              Vs("Ann(Z)", "Cid(P)") + "=0:0"};
        QTest::newRow("equal points, the exchange sort's order")
            << QStringList{"A(Z)", "B(T)", "C(P)", "D(R)"}
            << QStringList{Vs("A(Z)", "B(T)") + "=2:1", Vs("C(P)", "D(R)") + "=2:1",
                           Vs("B(T)", "C(P)") + "=1:1", Vs("A(Z)", "D(R)") + "=1:1"};
        QTest::newRow("an opponent off the roster credits the other side only")
            << QStringList{"A(Z)", "B(T)"}
            << QStringList{Vs("A(Z)", "Gone(P)") + "=3:0", Vs("X(R)", "B(T)") + "=0:2"};
        // The first caption holds the separator twice. Cutting it at the first one would give "A",
        // who is not on the roster, instead of the entry "A  VS  B(Z)".
        QTest::newRow("a name holding the separator")
            << QStringList{"A  VS  B(Z)", "B(T)", "C(P)"}
            << QStringList{Vs("A  VS  B(Z)", "C(P)") + "=2:0", Vs("B(T)", "C(P)") + "=0:2"};
        // One caption side matches two roster entries here, so the row pins down which of them is
        // credited.
        QTest::newRow("equal entries, a hand-edited file")
            << QStringList{"A(Z)", "A(Z)", "B(T)"} << QStringList{Vs("A(Z)", "B(T)") + "=2:1"};
        QTest::newRow("one player on both sides")
            << QStringList{"A(Z)", "B(T)"}
            << QStringList{Vs("A(Z)", "A(Z)") + "=2:1", Vs("A(Z)", "B(T)") + "=1:2"};
        QTest::newRow("empty entries and a short score")
            << QStringList{"", "B(T)", "C(P)"}
            << QStringList{Vs("", "B(T)") + "=2:1", Vs("C(P)", "B(T)") + "=1"};
        // Neither side of the damaged game is on the roster. Whether such a score matters is for
        // RankStandings to decide, and the season must come to the same decision.
        QTest::newRow("a damaged score nobody is credited with")
            << QStringList{"A(Z)", "B(T)"}
            << QStringList{Vs("X(Z)", "Y(T)") + "=x:y", Vs("A(Z)", "B(T)") + "=3:2"};
    }
    void seasonStandingsAreTheStandings() {
        QFETCH(QStringList, roster);
        QFETCH(QStringList, games);
        const League league = Season("01.01.06 - 31.01.06", roster, games);
        const SeasonData season = ComputeSeason("s.vlm", league, 0);
        // RankStandings reports a score it cannot read by throwing, while ComputeSeason records it
        // as a status. Either outcome passes, provided both functions agree on it.
        try {
            const std::vector<Standing> standings = RankStandings(league);
            QVERIFY(season.ok());
            QVERIFY(season.standings == standings);
        } catch (const ConvertError&) {
            QCOMPARE(season.status, SeasonStatus::DamagedScore);
        }
    }

    // The damaged season keeps its place in the list, so indices into archive.seasons stay the
    // same for everything that refers to them.
    void damagedSeasonIsListedWithoutFigures() {
        const Archive archive = BuildArchive(FourSeasons(), kAnnaIsAnn);
        QCOMPARE(archive.seasons.size(), std::size_t(4));
        const SeasonData& november = *archive.seasons[2];
        QCOMPARE(november.file, std::string("november.vlm"));
        QCOMPARE(november.status, SeasonStatus::DamagedScore);
        QVERIFY(november.error != nullptr);
        QVERIFY(november.standings.empty() && november.games.empty());
        QCOMPARE(november.names.size(), std::size_t(2));  // its roster is still shown
        // These are positions in archive.seasons, in order of time. November, at 2, is skipped,
        // and the numbers after it are not closed up.
        QCOMPARE(archive.period_seasons, (std::vector<std::uint32_t>{0, 1, 3}));
        QVERIFY(archive.season_players[2].empty());
    }

    void allTimeTable() {
        const Archive archive = BuildArchive(FourSeasons(), kAnnaIsAnn);
        QCOMPARE(archive.players.size(), std::size_t(4));
        // FindPlayer returns an optional position in archive.players. It knows a player by the
        // main name alone, so once the alias is applied a search for Anna finds nobody, and the
        // other name is kept in names.
        const ArchivePlayer& ann = archive.players[*archive.FindPlayer("Ann")];
        QVERIFY(!archive.FindPlayer("Anna"));
        QCOMPARE(ann.names, std::vector<std::string>{"Anna"});
        // November does not count as a season for Ann, although she is on its roster.
        QCOMPARE(ann.seasons, 3);
        // Two games in September, one in October and one in December; the unplayed October game is
        // left out. The points are 4, 0 and 3, and the maps 3:2, 0:2 and 2:0, which add up to 7
        // points and 5:4.
        QCOMPARE(ann.games, 4);
        QCOMPARE(ann.wins, 2);
        QCOMPARE(ann.draws, 1);
        QCOMPARE(ann.losses, 1);
        QCOMPARE(ann.points, 7);
        QCOMPARE(ann.maps_won, 5);
        QCOMPARE(ann.maps_lost, 4);
        // The share is maps won out of all maps played, 5 of 5 + 4, not games won out of games.
        QVERIFY(Near(ann.share(), 5.0 / 9.0));
        QCOMPARE(ann.titles, 2);  // September and December; October is still running
        QCOMPARE(ann.best_finish, 1);
        // The race is the season's own.
        QCOMPARE(ann.career.size(), std::size_t(3));
        // The career has an entry per season the player took part in, so its positions are not
        // those of archive.seasons: December is career[2] but season 3.
        QCOMPARE(ann.career[0].standing.race, 0);
        QCOMPARE(ann.career[1].standing.race, 2);
        // Ann and Dan both end October with no points and maps 0:2; Ann still holds the second
        // place.
        QCOMPARE(ann.career[1].standing.rank, 2);

        const ArchivePlayer& bob = archive.players[*archive.FindPlayer("Bob")];
        QCOMPARE(bob.seasons, 3);
        QCOMPARE(bob.games, 5);
        QCOMPARE(bob.wins, 3);
        QCOMPARE(bob.losses, 2);
        QCOMPARE(bob.points, 9);
        QCOMPARE(bob.maps_won, 8);
        QCOMPARE(bob.maps_lost, 4);
        QCOMPARE(bob.titles, 0);  // he leads October, which is not over
        QCOMPARE(bob.best_finish, 2);

        const ArchivePlayer& dan = archive.players[*archive.FindPlayer("Dan")];
        QCOMPARE(dan.best_finish, 0);  // his only season is not over
        // The first argument is a position in archive.seasons, the second a place counted from 1.
        QCOMPARE(archive.PlacedPlayer(0, 1), *archive.FindPlayer("Ann"));
        QCOMPARE(archive.PlacedPlayer(0, 2), *archive.FindPlayer("Bob"));
        // No player is given for a season still running (1), for a damaged one (2), or for a place
        // beyond the field (3, where only two took part).
        QCOMPARE(archive.PlacedPlayer(1, 1), kNoPlayer);
        QCOMPARE(archive.PlacedPlayer(2, 1), kNoPlayer);
        QCOMPARE(archive.PlacedPlayer(3, 3), kNoPlayer);

        // By points: Bob 9, Ann 7, Cid 1 (a draw), Dan 0.
        QStringList order;
        // AllTimeOrder yields positions in archive.players, so a name has to be looked up through
        // them.
        for (std::uint32_t i : AllTimeOrder(archive))
            order << QString::fromStdString(archive.players[i].name);
        QCOMPARE(order, (QStringList{"Bob", "Ann", "Cid", "Dan"}));
    }

    // Without the alias, Anna is a player of her own.
    void withoutAliasesNamesAreTheirOwn() {
        const Archive archive = BuildArchive(FourSeasons());
        // Ann's two titles are now split: September stays with Ann and December goes to Anna.
        QCOMPARE(archive.players.size(), std::size_t(5));
        QCOMPARE(archive.players[*archive.FindPlayer("Ann")].titles, 1);
        QCOMPARE(archive.players[*archive.FindPlayer("Anna")].titles, 1);
    }

    void headToHeadAndRaces() {
        const Archive archive = BuildArchive(FourSeasons(), kAnnaIsAnn);
        const std::uint32_t ann = *archive.FindPlayer("Ann");
        const std::uint32_t bob = *archive.FindPlayer("Bob");
        // Own and opp are the maps from the side of the first player named, so swapping the
        // arguments swaps them. The season is a position in archive.seasons, which makes December
        // 3 although it is only the third meeting.
        const std::vector<Meeting> meetings = archive.Meetings(ann, bob);
        QCOMPARE(meetings.size(), std::size_t(3));
        QCOMPARE(meetings[0].season, 0u);
        QCOMPARE(meetings[0].own, 2);
        QCOMPARE(meetings[0].opp, 1);
        QCOMPARE(meetings[1].season, 1u);
        QCOMPARE(meetings[1].own, 0);
        QCOMPARE(meetings[1].opp, 2);
        QCOMPARE(meetings[2].season, 3u);
        const std::vector<Meeting> back = archive.Meetings(bob, ann);
        QCOMPARE(back[0].own, 1);
        QCOMPARE(back[0].opp, 2);

        // An opponent never met has no entry in the list, and the lambda then gives an empty
        // record, so a missing entry shows up as a failed comparison.
        auto record = [&](std::uint32_t player, std::uint32_t opponent) {
            for (const HeadToHead& h : archive.players[player].opponents)
                if (h.opponent == opponent)
                    return h.record;
            return Record{};
        };
        // The series were 2:1, 0:2 and 2:0, which makes two wins, one loss and maps 4:3. Bob's
        // record must be the exact mirror of it.
        QCOMPARE(record(ann, bob),
                 (Record{.series = 3, .wins = 2, .draws = 0, .losses = 1, .maps_won = 4, .maps_lost = 3}));
        QCOMPARE(record(bob, ann),
                 (Record{.series = 3, .wins = 1, .draws = 0, .losses = 2, .maps_won = 3, .maps_lost = 4}));
        QCOMPARE(archive.players[ann].opponents.size(), std::size_t(2));  // Bob and Cid; Dan never played her

        // The index is the opponent's race, not Ann's own, which changed from season to season. T
        // holds the three series with Bob and P the draw with Cid; Z stays empty because the game
        // with Dan was not played.
        const auto& races = archive.players[ann].by_race;
        QCOMPARE(races[1],
                 (Record{.series = 3, .wins = 2, .draws = 0, .losses = 1, .maps_won = 4, .maps_lost = 3}));
        QCOMPARE(races[2],
                 (Record{.series = 1, .wins = 0, .draws = 1, .losses = 0, .maps_won = 1, .maps_lost = 1}));
        QCOMPARE(races[0], Record{});
    }

    // Each season one rating period from the ratings before it; a player absent only has his
    // deviation grown; the damaged season is no period.
    void ratingsFollowTheSeasons() {
        const Archive archive = BuildArchive(FourSeasons(), kAnnaIsAnn);
        // The default values are the start of a player: rating 1500 and deviation 350, as written
        // out for the opponents below.
        const GlickoRating start;
        // September: everyone at the start values.
        const GlickoRating ann1 =
            GlickoUpdate(start, std::vector<GlickoGame>{{1500, 350, 1}, {1500, 350, 0.5}});
        const GlickoRating bob1 =
            GlickoUpdate(start, std::vector<GlickoGame>{{1500, 350, 0}, {1500, 350, 1}});
        const GlickoRating cid1 =
            GlickoUpdate(start, std::vector<GlickoGame>{{1500, 350, 0.5}, {1500, 350, 0}});
        // October: Dan comes in; Ann's unplayed game is no game.
        const GlickoRating ann2 = GlickoUpdate(ann1, std::vector<GlickoGame>{{bob1.rating, bob1.rd, 0}});
        // Ann enters with ann1, not ann2, because both sides of a period are calculated from the
        // ratings before it. Using the updated value would make the result depend on the order of
        // the players.
        const GlickoRating bob2 =
            GlickoUpdate(bob1, std::vector<GlickoGame>{{ann1.rating, ann1.rd, 1}, {1500, 350, 1}});
        const GlickoRating dan2 = GlickoUpdate(start, std::vector<GlickoGame>{{bob1.rating, bob1.rd, 0}});
        // December, as Anna.
        const GlickoRating ann3 = GlickoUpdate(ann2, std::vector<GlickoGame>{{bob2.rating, bob2.rd, 1}});
        const GlickoRating bob3 = GlickoUpdate(bob2, std::vector<GlickoGame>{{ann2.rating, ann2.rd, 0}});

        auto rating = [&](const char* name) { return archive.players[*archive.FindPlayer(name)].rating; };
        // Compares all three parts of a rating, since a wrong deviation or volatility would only
        // show in the rating a season later.
        auto same = [](const GlickoRating& a, const GlickoRating& b) {
            return Near(a.rating, b.rating, 1e-6) && Near(a.rd, b.rd, 1e-6) &&
                   Near(a.volatility, b.volatility, 1e-9);
        };
        QVERIFY(same(rating("Ann"), ann3));
        QVERIFY(same(rating("Bob"), bob3));
        // The second argument is the number of periods sat out. If the damaged November were a
        // period, Cid would need 3 and Dan 2.
        QVERIFY(same(rating("Cid"), GlickoIdle(cid1, 2)));  // sat out October and December
        QVERIFY(same(rating("Dan"), GlickoIdle(dan2, 1)));
        QVERIFY(rating("Cid").rd > cid1.rd);

        const ArchivePlayer& ann = archive.players[*archive.FindPlayer("Ann")];
        // The last change belongs to the latest period, here December. For Cid it is exactly 0,
        // because sitting out widens the deviation and leaves the rating where it was.
        QVERIFY(Near(ann.last_change, ann3.rating - ann2.rating, 1e-6));
        QCOMPARE(archive.players[*archive.FindPlayer("Cid")].last_change, 0.0);
        QVERIFY(same(ann.career[2].rating_after, ann3));

        // The curve begins with a player's first season and has a point for each later period,
        // played or not. Cid has three points from September on, Dan two from October, and the
        // season numbers jump from 1 to 3 over November.
        const std::vector<RatingPoint> curve = archive.RatingCurve(*archive.FindPlayer("Cid"));
        QCOMPARE(curve.size(), std::size_t(3));
        QVERIFY(curve[0].played && !curve[1].played && !curve[2].played);
        QCOMPARE(curve[1].season, 1u);
        QCOMPARE(curve[2].season, 3u);
        QVERIFY(same(curve[2].rating, GlickoIdle(cid1, 2)));
        QCOMPARE(archive.RatingCurve(*archive.FindPlayer("Dan")).size(), std::size_t(2));
    }

    // Two names of one player in one season: one season, the games of both, none against himself.
    void twoNamesInOneSeason() {
        const League league = Season("01.01.06 - 31.01.06", {"Ann(Z)", "Anna(P)", "Bob(T)"},
                                     {Vs("Ann(Z)", "Anna(P)") + "=2:0", Vs("Ann(Z)", "Bob(T)") + "=2:1",
                                      Vs("Anna(P)", "Bob(T)") + "=0:2"});
        const Archive archive = BuildArchive({Data("one.vlm", league)}, kAnnaIsAnn);
        QCOMPARE(archive.players.size(), std::size_t(2));
        const ArchivePlayer& ann = archive.players[*archive.FindPlayer("Ann")];
        QCOMPARE(ann.seasons, 1);
        QCOMPARE(ann.career.size(), std::size_t(1));
        // The game between the two names is counted once for each of them: two games for Ann and
        // two for Anna.
        QCOMPARE(ann.games, 4);  // as the season's standings count them
        // Opponents and races leave that game out. Bob is the only opponent, with one series
        // against each name, and P, which is Anna's race here, stays at 0.
        QCOMPARE(ann.opponents.size(), std::size_t(1));
        QCOMPARE(ann.opponents[0].record.series, 2);
        QCOMPARE(ann.by_race[1].series, 2);
        QCOMPARE(ann.by_race[2].series, 0);
        QVERIFY(archive.Meetings(*archive.FindPlayer("Ann"), *archive.FindPlayer("Ann")).empty());
    }

    // Players whose deviation is still above 110 are placed below the rest, whatever their rating.
    void provisionalRatingsBelowTheRest() {
        QStringList roster;
        // Padded to two digits, P00 to P11, so the twelve names have one length.
        for (int i = 0; i < 12; ++i)
            roster << QString("P%1(Z)").arg(i, 2, 10, QChar('0'));
        QStringList games;
        for (int i = 0; i < 12; ++i)
            for (int j = i + 1; j < 12; ++j)
                games << Vs(roster[i], roster[j]) + (i < j && (i + j) % 3 ? "=2:1" : "=1:2");
        std::vector<std::shared_ptr<const SeasonData>> seasons;
        // Four full round robins, January to April, give the twelve enough games to bring their
        // deviations down. The 28th exists in each of these months, so the periods are all valid
        // dates.
        for (int s = 1; s <= 4; ++s) {
            const QByteArray period = QString("01.0%1.06 - 28.0%1.06").arg(s).toLatin1();
            seasons.push_back(
                Data(qPrintable(QString("s%1.vlm").arg(s)), Season(period.constData(), roster, games)));
        }
        // A newcomer beats one settled player in the last season.
        QStringList last = roster;
        last << "New(T)";
        QStringList lastGames = games;
        // This is the newcomer's only game. One game leaves the deviation high while the win lifts
        // the rating, which is the combination the test needs.
        lastGames << Vs("P00(Z)", "New(T)") + "=0:3";
        seasons.push_back(Data("s5.vlm", Season("01.05.06 - 31.05.06", last, lastGames)));
        const Archive archive = BuildArchive(seasons);
        const std::uint32_t newcomer = *archive.FindPlayer("New");
        QVERIFY(archive.players[newcomer].provisional());
        QCOMPARE(archive.ranking.back(), newcomer);
        // Writing the bound as i + 1 < size avoids subtracting from an unsigned size. The left
        // player of each pair must be settled, so the newcomer can only be last; in that last pair
        // the ratings are not compared.
        for (std::size_t i = 0; i + 1 < archive.ranking.size(); ++i) {
            const ArchivePlayer& a = archive.players[archive.ranking[i]];
            const ArchivePlayer& b = archive.players[archive.ranking[i + 1]];
            QVERIFY(!a.provisional());
            if (!b.provisional())
                QVERIFY(a.rating.rating >= b.rating.rating);
        }
        // The order is not by rating alone: the newcomer's win put him above a settled player.
        const std::uint32_t lastSettled = archive.ranking[archive.ranking.size() - 2];
        QVERIFY(archive.players[newcomer].rating.rating > archive.players[lastSettled].rating.rating);
    }

    // Equal points: the better difference of maps first.
    void allTimeOrderAmongEquals() {
        const League a = Season("01.01.06 - 31.01.06", {"Eve(Z)", "Fay(T)", "Gus(P)", "Hal(R)"},
                                {Vs("Eve(Z)", "Fay(T)") + "=2:0", Vs("Gus(P)", "Hal(R)") + "=2:1"});
        const League b =
            Season("01.02.06 - 28.02.06", {"Fay(T)", "Hal(R)"}, {Vs("Fay(T)", "Hal(R)") + "=2:1"});
        // Fay's difference must come from both seasons together. Counted from February alone it
        // would be +1 and tie with Gus.
        const Archive archive = BuildArchive({Data("a.vlm", a), Data("b.vlm", b)});
        QStringList order;
        for (std::uint32_t i : AllTimeOrder(archive))
            order << QString::fromStdString(archive.players[i].name);
        // Eve, Gus and Fay 3 points each, maps +2, +1 and -1 (0:2, then 2:1); Hal none.
        QCOMPARE(order, (QStringList{"Eve", "Gus", "Fay", "Hal"}));
    }

    void emptyArchive() {
        const Archive archive = BuildArchive({});
        QVERIFY(archive.seasons.empty() && archive.players.empty() && archive.ranking.empty());
        QVERIFY(archive.period_seasons.empty());
        // With no seasons, position 0 is already out of range, and the answer must be kNoPlayer
        // rather than a read past the end.
        QCOMPARE(archive.PlacedPlayer(0, 1), kNoPlayer);
    }
};

// Makes a main without an application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_APPLESS_MAIN(ArchiveTest)
#include "archive_test.moc"
