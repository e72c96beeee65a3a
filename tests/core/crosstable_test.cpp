// Who beat whom: the crosstable's cells read from the row's side, worked by hand, and the
// hand-edited leagues a file can hold.
#include <QTest>

#include "league/crosstable.h"
#include "league/roster.h"
#include "tests/core/league_fixture.h"

using namespace velmora;
using velmora::test::Raw;

namespace {

// A cell as "result score game": W, D, L, U (unplayed), - (none).
std::string Text(const CrossCell& cell) {
    // Indexed by the numeric value of CrossCell::Result, so the letters must stay in the order of
    // its enumerators; a new enumerator needs its letter here, or the lookup gives the wrong one
    // or runs past the array.
    static const char kResults[] = {'-', 'U', 'W', 'D', 'L'};
    // An empty score leaves two spaces in a row: a cell with no game reads "-  -1", and an
    // unplayed game 1 reads "U  1".
    return std::string(1, kResults[static_cast<int>(cell.result)]) + " " + cell.score + " " +
           std::to_string(cell.game);
}

// The grid row by row, cells separated by "|".
QStringList Grid(const Crosstable& table) {
    QStringList rows;
    for (std::size_t i = 0; i < table.size; ++i) {
        QStringList cells;
        for (std::size_t j = 0; j < table.size; ++j)
            cells << QString::fromStdString(Text(table.at(i, j)));
        rows << cells.join('|');
    }
    return rows;
}

}  // namespace

// Qt Test runs the private slots as tests; grid_data is not a test itself but supplies the rows
// for which grid runs once each.
class CrosstableTest : public QObject {
    Q_OBJECT
private slots:
    void grid_data() {
        QTest::addColumn<QStringList>("roster");
        QTest::addColumn<QStringList>("games");
        QTest::addColumn<QStringList>("grid");

        QTest::newRow("an empty roster") << QStringList{} << QStringList{} << QStringList{};
        // Game 1 is 0:0, which counts as not played: Ann and Cid both get "U  1", with no score
        // but with the game's index.
        QTest::newRow("won, lost, drawn and unplayed, each from the row's side")
            << QStringList{"Ann(Z)", "Bob(T)", "Cid(P)"}
            << QStringList{"Ann(Z)  VS  Bob(T)=2:1", "Ann(Z)  VS  Cid(P)=0:0", "Bob(T)  VS  Cid(P)=1:1"}
            << QStringList{"-  -1|W 2:1 0|U  1", "L 1:2 0|-  -1|D 1:1 2", "U  1|D 1:1 2|-  -1"};
        QTest::newRow("a right-hand winner reads as a win in its own row")
            << QStringList{"Ann(Z)", "Bob(T)"} << QStringList{"Ann(Z)  VS  Bob(T)=0:3"}
            << QStringList{"-  -1|L 0:3 0", "W 3:0 0|-  -1"};
        // The first caption names Bobby, who is not on the roster; the second has single spaces
        // around VS where the separator has two.
        QTest::newRow("a caption edited by hand pairs nobody; the cell stays empty")
            << QStringList{"Ann(Z)", "Bob(T)"}
            << QStringList{"Ann(Z)  VS  Bobby(T)=2:0", "Ann(Z) VS Bob(T)=2:0"}
            << QStringList{"-  -1|-  -1", "-  -1|-  -1"};
        // Game 0 has Bob on the left with 2:0, so Ann's row reads 0:2; the 3:0 of game 1 shows
        // nowhere.
        QTest::newRow("two games of one pair: the first in the list, whichever side is left")
            << QStringList{"Ann(Z)", "Bob(T)"}
            << QStringList{"Bob(T)  VS  Ann(Z)=2:0", "Ann(Z)  VS  Bob(T)=3:0"}
            << QStringList{"-  -1|L 0:2 0", "W 2:0 0|-  -1"};
        QTest::newRow("a damaged score is left out but keeps its game for the dialog")
            << QStringList{"Ann(Z)", "Bob(T)", "Cid(P)"}
            << QStringList{"Ann(Z)  VS  Bob(T)=x:1", "Ann(Z)  VS  Cid(P)=2", "Bob(T)  VS  Cid(P)=2:0"}
            << QStringList{"-  -1|U  0|U  1", "U  0|-  -1|W 2:0 2", "U  1|L 0:2 2|-  -1"};
        // The caption ends in "Al(Z)  VS  Bob(T)", so matching by a part of the text would wrongly
        // give Al this game.
        QTest::newRow("an entry inside another is not paired by the other's games")
            << QStringList{"XAl(Z)", "Al(Z)", "Bob(T)"} << QStringList{"XAl(Z)  VS  Bob(T)=2:1"}
            << QStringList{"-  -1|-  -1|W 2:1 0", "-  -1|-  -1|-  -1", "L 1:2 0|-  -1|-  -1"};
        // Cutting the caption at its first separator would give "a" and "b(Z)  VS  c(T)", neither
        // of them on the roster.
        QTest::newRow("a name holding the separator is paired by its whole entry")
            << QStringList{"a  VS  b(Z)", "c(T)"} << QStringList{"a  VS  b(Z)  VS  c(T)=1:2"}
            << QStringList{"-  -1|L 1:2 0", "W 2:1 0|-  -1"};
        QTest::newRow("a player against itself is on the diagonal, which stays empty")
            << QStringList{"Ann(Z)"} << QStringList{"Ann(Z)  VS  Ann(Z)=2:0"} << QStringList{"-  -1"};
    }

    void grid() {
        QFETCH(QStringList, roster);
        QFETCH(QStringList, games);
        QFETCH(QStringList, grid);
        const Crosstable table = BuildCrosstable(Raw(roster, games));
        // A failed QCOMPARE leaves the function, so both sizes are settled before Grid reads the
        // cells.
        QCOMPARE(table.size, std::size_t(roster.size()));
        QCOMPARE(table.cells.size(), table.size * table.size);
        QCOMPARE(Grid(table), grid);
    }

    // Equal entries (a hand-edited file) each get the entry's games, as in the standings.
    void equalEntries() {
        const Crosstable table =
            BuildCrosstable(Raw({"Ann(Z)", "Bob(T)", "Ann(Z)"}, {"Ann(Z)  VS  Bob(T)=2:1"}));
        QCOMPARE(Text(table.at(0, 1)), std::string("W 2:1 0"));
        QCOMPARE(Text(table.at(2, 1)), std::string("W 2:1 0"));
        QCOMPARE(Text(table.at(1, 0)), std::string("L 1:2 0"));
        QCOMPARE(Text(table.at(1, 2)), std::string("L 1:2 0"));
        // The two Ann entries share Bob's game but have none between themselves, so their common
        // cell is empty.
        QCOMPARE(Text(table.at(0, 2)), std::string("-  -1"));
    }

    // A league built as the window builds it: every pair has its game, in either order, and the
    // two cells of a pair mirror each other.
    void everyPairHasItsGame() {
        League league;
        // The letters go round in turn: P0 gets Z, P5 gets T. The games come from these calls
        // alone; the test adds none itself.
        for (int k = 0; k < 12; ++k)
            AddPlayer(league, "P" + std::to_string(k), "ZTPR"[k % 4]);
        // Single digits only, since the mirror check below picks the goals by character position.
        // 0:0 makes every sixth game, from index 4 on, an unplayed one.
        static const char* const scores[] = {"3:0", "2:1", "1:1", "0:2", "0:0", "1:3"};
        for (std::size_t g = 0; g < league.games.size(); ++g)
            league.games[g].score = scores[g % 6];
        const Crosstable table = BuildCrosstable(league);
        for (std::size_t i = 0; i < 12; ++i)
            for (std::size_t j = 0; j < 12; ++j) {
                const CrossCell& a = table.at(i, j);
                const CrossCell& b = table.at(j, i);
                if (i == j) {
                    QCOMPARE(a.game, -1);
                    continue;
                }
                // Must come before the index is used on league.games, as -1 marks a cell without a
                // game.
                QVERIFY(a.game >= 0);
                QCOMPARE(a.game, b.game);
                const std::string& caption = league.games[a.game].caption;
                QVERIFY(caption == league.roster[i] + "  VS  " + league.roster[j] ||
                        caption == league.roster[j] + "  VS  " + league.roster[i]);
                if (a.result == CrossCell::Result::Unplayed) {
                    QCOMPARE(b.result, CrossCell::Result::Unplayed);
                    QVERIFY(a.score.empty());
                    // An unplayed cell has an empty score, so the character checks below must not
                    // be reached.
                    continue;
                }
                // Swaps the characters around the colon: 2:1 in one cell must be 1:2 in the other.
                QCOMPARE(b.score, (std::string{a.score[2], ':', a.score[0]}));
                // Compares two truth values, so it fails if just one side holds; the loops also
                // visit the pair the other way round, which covers a lost cell.
                QCOMPARE(a.result == CrossCell::Result::Won, b.result == CrossCell::Result::Lost);
                QCOMPARE(a.result == CrossCell::Result::Drawn, b.result == CrossCell::Result::Drawn);
            }
    }

    // Only the standings' kMaxPlayers entries have a row and a column.
    void atMost101Entries() {
        QStringList roster;
        for (int k = 0; k < 103; ++k)
            roster << QString("p%1(Z)").arg(k);
        // p102 lies beyond the last row, so game 0 has no cell. The game after it still keeps its
        // index in the full list, hence the 1 expected below.
        const Crosstable table =
            BuildCrosstable(Raw(roster, {"p0(Z)  VS  p102(Z)=2:0", "p0(Z)  VS  p1(Z)=2:0"}));
        QCOMPARE(table.size, kMaxPlayers);
        QCOMPARE(Text(table.at(0, 1)), std::string("W 2:0 1"));
    }
};

// Supplies a main without an application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_APPLESS_MAIN(CrosstableTest)
#include "crosstable_test.moc"
