// Roster operations: adding pairs a player with every earlier one, deleting removes exactly the
// player's own games, names are unique and the roster is capped.
#include <QTest>

#include "league/roster.h"

using namespace velmora;

namespace {

// A script of operations, separated by '|': "+name:R" adds name with race letter R, "-entry"
// deletes an entry, "N" starts a new league. Names may be empty or hold spaces.
std::vector<AddResult> Run(League& league, const QString& script) {
    // Holds one result per "+" step. Deletions and "N" push nothing, so back() is the outcome of
    // the last addition even when other steps follow it.
    std::vector<AddResult> results;
    for (const QString& step : script.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // For "+Ann:Z" the text is "Ann:Z": cutting two characters leaves the name "Ann", and the
        // last character is the race. A "+" step must therefore carry at least the colon and the
        // letter; ":Z" gives the empty name.
        const std::string text = step.mid(1).toStdString();
        if (step.startsWith(QLatin1Char('+')))
            results.push_back(AddPlayer(league, text.substr(0, text.size() - 2), text.back()));
        else if (step.startsWith(QLatin1Char('-')))
            DeletePlayer(league, text);
        else if (step == QLatin1String("N"))
            NewLeague(league);
    }
    return results;
}

// Keeps the roster's order, so a comparison with an expected list checks order as well as content.
QStringList Roster(const League& league) {
    QStringList out;
    for (const std::string& entry : league.roster)
        out << QString::fromStdString(entry);
    return out;
}

// One string per game, caption and score joined by "=", so a single list comparison covers both
// fields and the order of the games.
QStringList Games(const League& league) {
    QStringList out;
    for (const Game& game : league.games)
        out << QString::fromStdString(game.caption + "=" + game.score);
    return out;
}

}  // namespace

// QTest runs each private slot as a test. A slot named like another plus "_data" fills the table,
// and the test then runs once per row.
class RosterTest : public QObject {
    Q_OBJECT
private slots:
    void operations_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("roster");
        QTest::addColumn<QStringList>("games");
        QTest::addColumn<bool>("lastAdded");

        // The three additions create 0, 1 and 2 games in turn: Ann's none, Bob's against Ann,
        // Cid's against Ann and then Bob.
        QTest::newRow("each new player is paired with every earlier one, the earlier on the left")
            << "+Ann:Z|+Bob:T|+Cid:P" << QStringList{"Ann(Z)", "Bob(T)", "Cid(P)"}
            << QStringList{"Ann(Z)  VS  Bob(T)=0:0", "Ann(Z)  VS  Cid(P)=0:0", "Bob(T)  VS  Cid(P)=0:0"}
            << true;
        QTest::newRow("the first player creates no game")
            << "+Ann:Z" << QStringList{"Ann(Z)"} << QStringList{} << true;
        // The first entry keeps its race T. Uniqueness goes by the name alone, although an entry
        // is the name plus the race.
        QTest::newRow("a name already on the roster is refused whatever the race")
            << "+Bob:T|+Bob:P" << QStringList{"Bob(T)"} << QStringList{} << false;
        QTest::newRow("letter case makes a different player")
            << "+Bob:T|+bob:Z" << QStringList{"Bob(T)", "bob(Z)"} << QStringList{"Bob(T)  VS  bob(Z)=0:0"}
            << true;
        // The script is split without trimming, so "Bob " reaches AddPlayer with its space.
        QTest::newRow("a trailing space makes a different player")
            << "+Bob:T|+Bob :T" << QStringList{"Bob(T)", "Bob (T)"} << QStringList{"Bob(T)  VS  Bob (T)=0:0"}
            << true;
        // Both steps have the empty name. The first becomes the entry "(Z)"; the second is refused
        // although its race differs.
        QTest::newRow("the empty name is accepted once")
            << "+:Z|+:T" << QStringList{"(Z)"} << QStringList{} << false;
        // "Bob(Z)" is also the tail of "JimBob(Z)", so a plain substring search would delete
        // JimBob's game against Ann too. Of the three games, the two with Bob go.
        QTest::newRow("deleting Bob keeps JimBob and all of his games")
            << "+Bob:Z|+JimBob:Z|+Ann:T|-Bob(Z)" << QStringList{"JimBob(Z)", "Ann(T)"}
            << QStringList{"JimBob(Z)  VS  Ann(T)=0:0"} << true;
        QTest::newRow("deleting JimBob keeps Bob's games")
            << "+Bob:Z|+JimBob:Z|+Ann:T|-JimBob(Z)" << QStringList{"Bob(Z)", "Ann(T)"}
            << QStringList{"Bob(Z)  VS  Ann(T)=0:0"} << true;
        // "(Z)" ends every Zerg entry here, so matching by substring would also delete Al against
        // Bo. The two games with the empty name go and that one stays.
        QTest::newRow("deleting the empty name removes only its own games")
            << "+Al:Z|+:Z|+Bo:Z|-(Z)" << QStringList{"Al(Z)", "Bo(Z)"} << QStringList{"Al(Z)  VS  Bo(Z)=0:0"}
            << true;
        // Deletion takes the whole entry: "Al(T)" is not "Al(Z)", even though the name is on the
        // roster.
        QTest::newRow("deleting an entry that is not on the roster changes nothing")
            << "+Al:Z|+Bo:T|-Al(T)" << QStringList{"Al(Z)", "Bo(T)"} << QStringList{"Al(Z)  VS  Bo(T)=0:0"}
            << true;
        QTest::newRow("a new league empties everything")
            << "+Al:Z|+Bo:T|N" << QStringList{} << QStringList{} << true;
        // The caption is "a  VS  b(Z)  VS  b(T)". Cutting at the first separator would give the
        // right side "b(Z)  VS  b(T)", and the game would survive the deletion of b(T).
        QTest::newRow("a name holding the separator is still paired by its whole entry")
            << "+a  VS  b:Z|+b:T|-b(T)" << QStringList{"a  VS  b(Z)"} << QStringList{} << true;
    }

    void operations() {
        QFETCH(QString, script);
        QFETCH(QStringList, roster);
        QFETCH(QStringList, games);
        QFETCH(bool, lastAdded);
        League league;
        NewLeague(league);
        league.clan = "Wolves";
        const std::vector<AddResult> results = Run(league, script);
        QCOMPARE(Roster(league), roster);
        QCOMPARE(Games(league), games);
        // back() on an empty vector is undefined, hence the guard. The comparison folds Duplicate
        // and RosterFull into one false value.
        if (!results.empty())
            QCOMPARE(results.back() == AddResult::Added, lastAdded);
    }

    void newLeagueResetsHeader() {
        // The first four members start non-empty, so a value that NewLeague left behind shows in
        // the whole-struct comparison.
        League league{"Wolves", "01.09.05  \xEF\xEE  30.09.05", {"Ann(Z)"}, {{"x", "2:1"}}, {}};
        NewLeague(league);
        // The period goes back to the default text, not to an empty string, while the clan, roster
        // and games become empty.
        QCOMPARE(league, (League{"", std::string(kDefaultPeriod), {}, {}, {}}));
        QCOMPARE(kDefaultPeriod.size(), std::size_t{22});
        QCOMPARE(kNewLeaguePeriodText.size(), std::size_t{26});
    }

    // 101 players fill the standings; the 102nd is refused and nothing changes.
    void rosterIsCappedAt101() {
        League league;
        // Adds p0 to p100 and checks each result, so a cap set too low fails at the first refused
        // player.
        for (int i = 0; i < 101; ++i)
            QCOMPARE(AddPlayer(league, "p" + std::to_string(i), 'Z'), AddResult::Added);
        // With every pair playing once, 101 players have 101 * 100 / 2 = 5050 games, which
        // kMaxGames must equal.
        QCOMPARE(league.games.size(), kMaxGames);
        // A full copy, so that the refused addition can be shown to leave no partial change, such
        // as games without a roster entry.
        const League before = league;
        QCOMPARE(AddPlayer(league, "late", 'T'), AddResult::RosterFull);
        QCOMPARE(league, before);
        // A duplicate is still reported as such on a full roster.
        QCOMPARE(AddPlayer(league, "p7", 'T'), AddResult::Duplicate);
    }

    // The caller may pass the roster's own text, as the delete menu does.
    void deletingByTheRostersOwnEntry() {
        League league;
        for (const char* player : {"Bob", "JimBob", "Ann"})
            AddPlayer(league, player, 'Z');
        // The argument is the very string being removed. Once the roster shifts, roster[0] reads
        // "JimBob(Z)", so a deletion that still read it through a reference would match the wrong
        // player's games.
        DeletePlayer(league, league.roster[0]);
        QCOMPARE(league.roster, (std::vector<std::string>{"JimBob(Z)", "Ann(Z)"}));
        QCOMPARE(league.games, (std::vector<Game>{{"JimBob(Z)  VS  Ann(Z)", "0:0"}}));
    }

    void playersGame_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        QTest::newRow("entry A") << "Bob(Z)  VS  Ann(T)"
                                 << "Bob(Z)" << true << false;
        QTest::newRow("entry B") << "Bob(Z)  VS  Ann(T)"
                                 << "Ann(T)" << false << true;
        // The caption does contain "Bob(Z)  VS  ", but not at its start, where the left entry has
        // to begin.
        QTest::newRow("a name inside a longer one on the left is not the player")
            << "JimBob(Z)  VS  Ann(T)"
            << "Bob(Z)" << false << false;
        // The caption ends with "Bob(Z)", but the character before it is X and not the end of a
        // separator.
        QTest::newRow("a name inside a longer one on the right is not the player")
            << "Ann(T)  VS  XBob(Z)"
            << "Bob(Z)" << false << false;
        // "(Z)" stands before the separator too, as the tail of "Al(Z)". That is not a whole side,
        // so only the right one matches.
        QTest::newRow("the empty name's entry only as a whole side") << "Al(Z)  VS  (Z)"
                                                                     << "(Z)" << false << true;
        QTest::newRow("a caption without the separator belongs to nobody") << "Bob(Z)Ann(T)"
                                                                           << "Bob(Z)" << false << false;
        // The entry and the separator need 6 + 6 = 12 characters and the caption has 9, so the
        // test must cope with a caption that ends early.
        QTest::newRow("the entry must be followed by the whole separator") << "Bob(Z)  V"
                                                                           << "Bob(Z)" << false << false;
        // An empty entry is a prefix and a suffix of any text; the missing separator is what makes
        // both answers false.
        QTest::newRow("an empty caption") << ""
                                          << "" << false << false;
        // Both sides are the empty text, so the same entry is the left and the right player at
        // once.
        QTest::newRow("an empty entry against a bare separator") << "  VS  "
                                                                 << "" << true << true;
    }

    void playersGame() {
        QFETCH(QString, caption);
        QFETCH(QString, entry);
        QFETCH(bool, left);
        QFETCH(bool, right);
        const std::string c = caption.toStdString();
        const std::string e = entry.toStdString();
        QCOMPARE(IsLeftPlayer(c, e), left);
        QCOMPARE(IsRightPlayer(c, e), right);
        // The combined test must agree with the two one-sided tests on every row, including the
        // one where both are true.
        QCOMPARE(IsPlayersGame(c, e), left || right);
    }

    void entryParts_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("image");
        // An entry ends in a three-character suffix. Dropping it gives the name, and the race
        // letter is the second character from the end.
        QTest::newRow("a well-formed entry") << "Bob(T)"
                                             << "Bob" << 1;
        QTest::newRow("the empty name") << "(R)"
                                        << "" << 3;
        QTest::newRow("lower-case letters are no race") << "Bob(z)"
                                                        << "Bob" << -1;
        // The two parts have different minimum lengths: the letter needs two characters, the name
        // needs the full suffix of three.
        QTest::newRow("two characters have a letter but no name") << "Z)"
                                                                  << "" << 0;
        QTest::newRow("one character has neither") << ")"
                                                   << "" << -1;
        QTest::newRow("nothing") << ""
                                 << "" << -1;
    }

    void entryParts() {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        QFETCH(int, image);
        const std::string e = entry.toStdString();
        // The entry is held in a named string, so a result that refers into it stays valid while
        // it is copied for the comparison.
        QCOMPARE(QString::fromStdString(std::string(EntryName(e))), name);
        QCOMPARE(RaceImageIndex(EntryRaceLetter(e)), image);
    }

    void raceLetterRoundTrip() {
        for (int i = 0; i < 4; ++i)
            QCOMPARE(RaceImageIndex(RaceLetter(i)), i);
        // The image index -1 stands for no race in the rows above, so RaceLetter has to accept it,
        // and the first index past the end, and answer with ')'.
        QCOMPARE(RaceLetter(-1), ')');
        QCOMPARE(RaceLetter(4), ')');
    }
};

// This main creates no application object, which these tests do not need. The .moc file is
// included because a Q_OBJECT class declared in a .cpp file needs its generated code in the same
// translation unit.
QTEST_APPLESS_MAIN(RosterTest)
#include "roster_test.moc"
