// How each race fares against each other race, and one player against each race: worked by
// hand, mirrors, damaged games, and agreement with the games page's race counters.
#include <QTest>

#include "league/matchups.h"
#include "league/race_stats.h"
#include "league/roster.h"
#include "tests/core/league_fixture.h"

using namespace velmora;
using velmora::test::Raw;

namespace velmora {
char* toString(const Record& r) {
    return qstrdup(QString("%1 series, %2-%3-%4, maps %5-%6")
                       .arg(r.series)
                       .arg(r.wins)
                       .arg(r.draws)
                       .arg(r.losses)
                       .arg(r.maps_won)
                       .arg(r.maps_lost)
                       .toLatin1()
                       .constData());
}
}  // namespace velmora

namespace {

constexpr int Z = 0, T = 1, P = 2, R = 3;

}  // namespace

class MatchupsTest : public QObject {
    Q_OBJECT
private slots:
    void workedByHand() {
        const League league =
            Raw({}, {"Ann(Z)  VS  Bob(T)=2:1", "Tom(T)  VS  Zed(Z)=0:2", "Ann(Z)  VS  Zed(Z)=2:1",
                     "Zoe(Z)  VS  Ann(Z)=1:1", "Pat(P)  VS  Ray(R)=0:0", "Zed(Z)  VS  Pat(P)=x:1",
                     "Ray(R)  VS  Pat(P)=3:3", "Qix(Q)  VS  Ann(Z)=2:0", "Ann(Z) Pat(P)=2:0"});
        const MatchupMatrix m = CountMatchups(league);
        // Z won both its series against T, whichever side it was on.
        QCOMPARE(m[Z][T], (Record{2, 2, 0, 0, 4, 1}));
        QCOMPARE(m[T][Z], (Record{2, 0, 0, 2, 1, 4}));
        // ZvZ: the 2:1 is a win and a loss of Zerg, the 1:1 one draw; every map both won and lost.
        QCOMPARE(m[Z][Z], (Record{2, 1, 1, 1, 5, 5}));
        // The 0:0 is unplayed, the x:1 damaged, Q is no race, and without a separator no sides.
        QCOMPARE(m[Z][P], Record{});
        QCOMPARE(m[P][Z], Record{});
        QCOMPARE(m[R][P], (Record{1, 0, 1, 0, 3, 3}));
        QCOMPARE(m[P][R], (Record{1, 0, 1, 0, 3, 3}));
        QCOMPARE(m[T][T], Record{});
    }

    void names() {
        const char* const expected[] = {"ZvZ", "ZvT", "ZvP", "ZvR", "TvT", "TvP", "TvR", "PvP", "PvR", "RvR"};
        for (std::size_t i = 0; i < kMatchupPairs.size(); ++i) {
            QCOMPARE(MatchupName(i), std::string_view(expected[i]));
            const char letters[] = "ZTPR";
            QCOMPARE(MatchupName(i)[0], letters[kMatchupPairs[i][0]]);
            QCOMPARE(MatchupName(i)[2], letters[kMatchupPairs[i][1]]);
        }
    }

    // Over a league as the window makes it: [x][y] is [y][x] seen from the other side, mirrors
    // have won = lost, and the maps add up to the games page's race counters.
    void randomLeague() {
        League league;
        std::uint64_t x = 99;
        auto next = [&] { return (x = x * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
        for (int k = 0; k < 40; ++k)
            AddPlayer(league, "P" + std::to_string(k), "ZTPR"[next() % 4]);
        static const char* const scores[] = {"3:0", "3:1", "3:2", "0:3", "1:3", "2:3", "2:0", "2:1",
                                             "0:2", "1:2", "0:1", "1:0", "3:3", "2:2", "1:1", "0:0"};
        for (Game& game : league.games)
            game.score = scores[next() % 16];
        const MatchupMatrix m = CountMatchups(league);
        const RaceCounters won = CountMapsWon(league.games);
        const RaceCounters lost = CountMapsLost(league.games);
        for (int a = 0; a < 4; ++a) {
            int mapsWon = 0, mapsLost = 0;
            for (int b = 0; b < 4; ++b) {
                const Record& r = m[a][b];
                if (a == b) {
                    QCOMPARE(r.wins, r.losses);
                    QCOMPARE(r.maps_won, r.maps_lost);
                    QCOMPARE(r.series, r.wins + r.draws);
                    // A mirror's maps count once for the race as won and once as lost.
                    mapsWon += r.maps_won;
                    mapsLost += r.maps_lost;
                    continue;
                }
                const Record& o = m[b][a];
                QCOMPARE(r.series, o.series);
                QCOMPARE(r.wins, o.losses);
                QCOMPARE(r.draws, o.draws);
                QCOMPARE(r.maps_won, o.maps_lost);
                QCOMPARE(r.series, r.wins + r.draws + r.losses);
                mapsWon += r.maps_won;
                mapsLost += r.maps_lost;
            }
            QCOMPARE(mapsWon, won[a]);
            QCOMPARE(mapsLost, lost[a]);
        }

        // Each player's records against the races add up, over all players of a race, to the
        // matrix: every game counted once from each side.
        std::array<std::array<int, 4>, 4> wins{}, maps{};
        for (const std::string& entry : league.roster) {
            const int race = RaceImageIndex(EntryRaceLetter(entry));
            const std::array<Record, 4> records = PlayerRecordByRace(league, entry);
            for (int b = 0; b < 4; ++b) {
                wins[race][b] += records[b].wins;
                maps[race][b] += records[b].maps_won;
            }
        }
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                QCOMPARE(wins[a][b], m[a][b].wins);
                QCOMPARE(maps[a][b], m[a][b].maps_won);
            }
    }

    // One player's games by its whole entry, against the opponent's race.
    void playerRecord() {
        const League league = Raw({"Al(Z)", "XAl(Z)", "Bob(T)", "Pat(P)"},
                                  {"Al(Z)  VS  Bob(T)=2:1", "Pat(P)  VS  Al(Z)=2:0", "XAl(Z)  VS  Al(Z)=1:1",
                                   "XAl(Z)  VS  Bob(T)=2:0", "Al(Z)  VS  Pat(P)=q:1", "Al(Z)  VS  Bob(T)=0:0",
                                   "Al(Z)  VS  Ray(R)=1:2"});
        const std::array<Record, 4> r = PlayerRecordByRace(league, "Al(Z)");
        QCOMPARE(r[Z], (Record{1, 0, 1, 0, 1, 1}));
        QCOMPARE(r[T], (Record{1, 1, 0, 0, 2, 1}));
        QCOMPARE(r[P], (Record{1, 0, 0, 1, 0, 2}));
        QCOMPARE(r[R], (Record{1, 0, 0, 1, 1, 2}));
        // On both sides of one caption the player counts once, from the left.
        const std::array<Record, 4> self = PlayerRecordByRace(Raw({}, {"Al(Z)  VS  Al(Z)=2:1"}), "Al(Z)");
        QCOMPARE(self[Z], (Record{1, 1, 0, 0, 2, 1}));
    }
};

QTEST_APPLESS_MAIN(MatchupsTest)
#include "matchups_test.moc"
