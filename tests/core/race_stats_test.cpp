// Maps won and lost by race: the sides a caption splits into, their race letters, the digits
// each pass adds, and where a damaged score stops a pass.
#include <QTest>

#include <random>

#include "league/errors.h"
#include "league/race_stats.h"
#include "league/roster.h"

using namespace velmora;

namespace {

// Games as "caption=score", split at the last '='.
std::vector<Game> Games(const QStringList& texts) {
    std::vector<Game> games;
    for (const QString& text : texts) {
        // Searching from the end lets a caption contain '=' itself, while a score cannot. "=2:1"
        // gives an empty caption and "Bob(Z)  VS  Ann(T)=" an empty score; rows below use both.
        const qsizetype eq = text.lastIndexOf(QLatin1Char('='));
        games.push_back({text.left(eq).toStdString(), text.mid(eq + 1).toStdString()});
    }
    return games;
}

// Copies the counters into a type that QFETCH and QCOMPARE handle, so a pass's result can be
// compared with a row's expected list.
QList<int> List(const RaceCounters& counters) {
    return {counters[0], counters[1], counters[2], counters[3]};
}

// The pass's message, or "" when it ran through.
QString ErrorOf(RaceCounters (*pass)(const std::vector<Game>&), const std::vector<Game>& games) {
    // Only ConvertError becomes text; any other exception leaves the function, so it cannot pass
    // for a run without error.
    try {
        pass(games);
    } catch (const ConvertError& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

}  // namespace

// Qt Test runs a slot once per row of the _data slot that shares its name, so column names and
// types there must match the QFETCH lines.
class RaceStatsTest : public QObject {
    Q_OBJECT
private slots:
    // Counters in the order Zerg, Terran, Protoss, Random.
    void counters_data() {
        QTest::addColumn<QStringList>("games");
        QTest::addColumn<QList<int>>("won");
        QTest::addColumn<QList<int>>("lost");

        QTest::newRow("an empty game list")
            << QStringList{} << QList<int>{0, 0, 0, 0} << QList<int>{0, 0, 0, 0};
        QTest::newRow("unplayed games add nothing")
            << QStringList{"Bob(Z)  VS  Ann(T)=0:0", "Bob(Z)  VS  Cy(P)=0:0"} << QList<int>{0, 0, 0, 0}
            << QList<int>{0, 0, 0, 0};
        // The won pass gives a side its own digit, the lost pass its opponent's: Zerg wins 2 and
        // loses 1, Terran wins 1 and loses 2.
        QTest::newRow("Zerg beats Terran 2:1")
            << QStringList{"Bob(Z)  VS  Ann(T)=2:1"} << QList<int>{2, 1, 0, 0} << QList<int>{1, 2, 0, 0};
        QTest::newRow("Random beats Terran 2:1")
            << QStringList{"Bob(R)  VS  Ann(T)=2:1"} << QList<int>{0, 1, 0, 2} << QList<int>{0, 2, 0, 1};
        // Both sides share one counter: 2 + 1 won, and 1 + 2 lost.
        QTest::newRow("a game of one race adds both digits to it both ways")
            << QStringList{"Bob(Z)  VS  Ann(Z)=2:1"} << QList<int>{3, 0, 0, 0} << QList<int>{3, 0, 0, 0};
        // Won: Zerg 2 + 0, Terran 1 + 1, Protoss 3 + 1. Lost: Zerg 1 + 3, Terran 2 + 1, Protoss 0
        // + 1.
        QTest::newRow("several games add up")
            << QStringList{"Bob(Z)  VS  Ann(T)=2:1", "Bob(Z)  VS  Cy(P)=0:3", "Ann(T)  VS  Cy(P)=1:1"}
            << QList<int>{2, 2, 4, 0} << QList<int>{4, 3, 1, 0};
        QTest::newRow("lower-case letters are no race")
            << QStringList{"Bob(z)  VS  Ann(T)=2:1"} << QList<int>{0, 1, 0, 0} << QList<int>{0, 2, 0, 0};
        QTest::newRow("a side shorter than two characters has no race")
            << QStringList{"Z  VS  Ann(T)=2:1"} << QList<int>{0, 1, 0, 0} << QList<int>{0, 2, 0, 0};
        // The left side "a" is too short for a race, and the right side "b(Z)  VS  c(T)" ends in
        // Terran. Splitting at the last separator would credit Zerg with 2 maps won.
        QTest::newRow("the first separator splits the caption")
            << QStringList{"a  VS  b(Z)  VS  c(T)=2:1"} << QList<int>{0, 1, 0, 0} << QList<int>{0, 2, 0, 0};
        // Lower-case "vs" is no separator. The right side is ") vs Bob(Z)", so Zerg wins 1 and
        // loses 2, and Ann's T counts for nothing.
        QTest::newRow("without a separator the right side runs from the sixth character")
            << QStringList{"Ann(T) vs Bob(Z)=2:1"} << QList<int>{1, 0, 0, 0} << QList<int>{2, 0, 0, 0};
        // Characters six and seven are "Z)", just long enough to hold a race letter; one character
        // less, as in the next row, leaves only ")".
        QTest::newRow("a seven-character caption without a separator ends in a right side of two")
            << QStringList{"Bobb(Z)=2:1"} << QList<int>{1, 0, 0, 0} << QList<int>{2, 0, 0, 0};
        QTest::newRow("a six-character caption without a separator has no race")
            << QStringList{"Bob(Z)=2:1"} << QList<int>{0, 0, 0, 0} << QList<int>{0, 0, 0, 0};
        QTest::newRow("a short caption and an empty one have no sides")
            << QStringList{"Bo=2:1", "=2:1"} << QList<int>{0, 0, 0, 0} << QList<int>{0, 0, 0, 0};
        // 253 x's, then P at the 254th place of the right side, then x(T): the side is cut to 255
        // characters, which leaves P before its last character.
        QTest::newRow("the right side is read from its first 255 characters")
            << QStringList{QString("Bob(Z)  VS  ") + QString(253, 'x') + "Px(T)=2:1"}
            << QList<int>{2, 0, 1, 0} << QList<int>{1, 0, 2, 0};
        // The R stands at the 302nd character, so a cut like the right side's would lose Random's
        // 2 won and 1 lost.
        QTest::newRow("the left side is read whole") << QStringList{QString(300, 'y') + "(R)  VS  Ann(T)=2:1"}
                                                     << QList<int>{0, 1, 0, 2} << QList<int>{0, 2, 0, 1};
        QTest::newRow("a longer score text is read at its first and third characters")
            << QStringList{"Bob(Z)  VS  Ann(T)=2:10"} << QList<int>{2, 1, 0, 0} << QList<int>{1, 2, 0, 0};
        QTest::newRow("the character between the digits is not read")
            << QStringList{"Bob(Z)  VS  Ann(T)=2x1"} << QList<int>{2, 1, 0, 0} << QList<int>{1, 2, 0, 0};
    }

    void counters() {
        QFETCH(QStringList, games);
        QFETCH(QList<int>, won);
        QFETCH(QList<int>, lost);
        const std::vector<Game> list = Games(games);
        QCOMPARE(List(CountMapsWon(list)), won);
        QCOMPARE(List(CountMapsLost(list)), lost);
    }

    // A digit is read only where a test that needs it holds, race by race, the left side before
    // the right; the message names the first one read that is not a digit.
    void damagedScore_data() {
        QTest::addColumn<QStringList>("games");
        QTest::addColumn<QString>("lostError");
        QTest::addColumn<QString>("wonError");

        // The lost pass first reads the valid 1 for Zerg, then fails on x, which is what Terran on
        // the right lost.
        QTest::newRow("a damaged first digit: the lost pass reads it for the right side")
            << QStringList{"Bob(Z)  VS  Ann(T)=x:1"} << "'x' is not a valid integer value"
            << "'x' is not a valid integer value";
        // If the left side went first whatever its race, Terran would be tested before Zerg and
        // the two messages would swap.
        QTest::newRow("the Zerg test comes first, here on the right side")
            << QStringList{"Ann(T)  VS  Bob(Z)=x:y"} << "'x' is not a valid integer value"
            << "'y' is not a valid integer value";
        QTest::newRow("the Zerg test comes first, here on the left side")
            << QStringList{"Bob(Z)  VS  Ann(T)=x:y"} << "'y' is not a valid integer value"
            << "'x' is not a valid integer value";
        QTest::newRow("within a race the left side is tested first")
            << QStringList{"Bob(Z)  VS  Ann(Z)=x:y"} << "'y' is not a valid integer value"
            << "'x' is not a valid integer value";
        // The won pass needs only Zerg's own 2 and runs through; the lost pass needs y for Zerg's
        // losses.
        QTest::newRow("a digit no test needs is never read")
            << QStringList{"Bob(Z)  VS  Ann(q)=2:y"} << "'y' is not a valid integer value"
            << "";
        QTest::newRow("a game with no race on either side never reads its score")
            << QStringList{"Bob(z)  VS  Ann(q)=x:y"} << ""
            << "";
        // The won pass reads 2 for Zerg and fails at Terran; the lost pass already fails at Zerg.
        // A missing digit is reported as empty text.
        QTest::newRow("a score of one character lacks the second digit")
            << QStringList{"Bob(Z)  VS  Ann(T)=2"} << "'' is not a valid integer value"
            << "'' is not a valid integer value";
        QTest::newRow("an empty score lacks both digits")
            << QStringList{"Bob(Z)  VS  Ann(T)="} << "'' is not a valid integer value"
            << "'' is not a valid integer value";
        // The second game stops both passes at Protoss, before Random is tested, so c and d are
        // never reached.
        QTest::newRow("the first damaged game in list order stops the pass")
            << QStringList{"Bob(Z)  VS  Ann(T)=2:1", "Cy(P)  VS  Di(R)=a:b", "Eve(Z)  VS  Fay(T)=c:d"}
            << "'b' is not a valid integer value"
            << "'a' is not a valid integer value";
    }

    void damagedScore() {
        QFETCH(QStringList, games);
        QFETCH(QString, lostError);
        QFETCH(QString, wonError);
        const std::vector<Game> list = Games(games);
        // A run without error yields a null QString, which compares equal to the "" in the rows.
        QCOMPARE(ErrorOf(&CountMapsLost, list), lostError);
        QCOMPARE(ErrorOf(&CountMapsWon, list), wonError);
    }

    // Where every game carries a race letter on both sides, each map is won by one race and lost
    // by another: both totals are the sum of all digits of all scores.
    void wonEqualsLostOverARandomLeague() {
        // The sums below need single digits at positions 0 and 2 of each text. Adding a score also
        // means changing the modulus 16.
        static const char* const scores[] = {"3:0", "3:1", "3:2", "0:3", "1:3", "2:3", "2:0", "2:1",
                                             "0:2", "1:2", "0:1", "1:0", "3:3", "2:2", "1:1", "0:0"};
        // The fixed seed gives the same league on every run.
        std::mt19937 random(1251);
        League league;
        // The letters come only from "ZTPR", so both sides of a game have a race; a side without
        // one would leave the totals short of the digit sum.
        for (int k = 0; k < 70; ++k)
            AddPlayer(league, std::string("P").append(std::to_string(k)), "ZTPR"[random() % 4]);
        int digits = 0;
        for (Game& game : league.games) {
            game.score = scores[random() % 16];
            digits += (game.score[0] - '0') + (game.score[2] - '0');
        }
        const RaceCounters won = CountMapsWon(league.games);
        const RaceCounters lost = CountMapsLost(league.games);
        // A 2:1 game adds 3 to the digit sum and 3 to each total. Totals cannot reveal maps
        // credited to the wrong race, hence the recount by race below.
        QCOMPARE(won[0] + won[1] + won[2] + won[3], digits);
        QCOMPARE(lost[0] + lost[1] + lost[2] + lost[3], digits);
        // Each race's won maps are those of its players' own digits.
        RaceCounters own{};
        for (const Game& game : league.games) {
            const std::size_t v = game.caption.find(kVsSeparator);
            own[RaceImageIndex(EntryRaceLetter(game.caption.substr(0, v)))] += game.score[0] - '0';
            // The whole caption serves for the right entry because the race letter is read from
            // the end of the text. RaceImageIndex must follow the order of the counters for the
            // final comparison to hold.
            own[RaceImageIndex(EntryRaceLetter(game.caption))] += game.score[2] - '0';
        }
        QCOMPARE(List(won), List(own));
    }
};

// No application object is created, as these tests need no event loop. The moc output is included
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(RaceStatsTest)
#include "race_stats_test.moc"
