// The standings: each player credited with exactly its own played games, the exchange-sort
// ranking with its order among equals, the results rows, and damaged scores.
#include <QTest>

#include <random>

#include "league/errors.h"
#include "league/roster.h"
#include "league/standings.h"
#include "tests/core/league_fixture.h"

using namespace velmora;
using velmora::test::Raw;

namespace velmora {

// Readable failures for whole-struct comparisons.
char* toString(const ResultRow& row) {
    // QCOMPARE finds these overloads because they live in the namespace of the types they print.
    // The fields come out in the order that Rows() reads, so a failure can be compared with the
    // expected text directly.
    QByteArray text = QByteArray::fromStdString(row.caption);
    for (const std::string& item : row.subItems)
        text += "|" + QByteArray::fromStdString(item);
    text += "|" + QByteArray::number(row.imageIndex) + "|" + QByteArray::fromStdString(row.entry);
    // QTest releases the returned text with delete[], so it must come from qstrdup and not point
    // into the local array.
    return qstrdup(text.constData());
}

char* toString(const std::vector<ResultRow>& rows) {
    QByteArray text = "[";
    for (const ResultRow& row : rows) {
        // The nested call hands over an allocated string, so it is copied into the text and
        // released here.
        char* one = toString(row);
        text += "\n  " + QByteArray(one);
        delete[] one;
    }
    return qstrdup((text + "]").constData());
}

// Losses come before draws here, as in the record, while the table rows have draws first.
char* toString(const TPlayerStats& r) {
    const QByteArray text = QByteArray::fromStdString(r.Name) + " G" + QByteArray::number(r.Games) + " W" +
                            QByteArray::number(r.Wins) + " L" + QByteArray::number(r.Losses) + " D" +
                            QByteArray::number(r.Draws) + " S" + QByteArray::number(r.Score) + " " +
                            QByteArray::fromStdString(r.Diff);
    return qstrdup(text.constData());
}

}  // namespace velmora

namespace {

std::string Std(const QString& text) {
    return text.toStdString();
}

// "Bob:Z" adds Bob as a Zerg player; then "Bob(Z)|Ann(T)=2:1" gives the game of those two
// entries its score. Returns the first score that names no game, empty when all were found.
QString Build(const QStringList& players, const QStringList& scores, League& league) {
    // Clears whatever the caller's league held, so players and games come from the arguments
    // alone.
    NewLeague(league);
    for (const QString& player : players) {
        // The text must end in a colon and a race letter: "Bob:Z" gives the name "Bob" and the
        // race Z, and ":Z" gives the empty name.
        const std::string text = Std(player);
        // A refused player is reported at once. Otherwise a mistake in the test data would show up
        // later as puzzling standings.
        if (AddPlayer(league, text.substr(0, text.size() - 2), text.back()) != AddResult::Added)
            return "not added: " + player;
    }
    for (const QString& score : scores) {
        // The last "=" is the divider, so a name may hold that character itself. A name may not
        // hold "|", which divides the two entries.
        const qsizetype eq = score.lastIndexOf(QLatin1Char('='));
        const QStringList sides = score.left(eq).split(QLatin1Char('|'));
        // "Bob(Z)|Ann(T)" becomes "Bob(Z)  VS  Ann(T)". The earlier player of the roster must be
        // named first, because AddPlayer creates each pair in that direction only.
        const std::string caption = Std(sides.value(0)) + std::string(kVsSeparator) + Std(sides.value(1));
        auto game = std::find_if(league.games.begin(), league.games.end(),
                                 [&](const Game& g) { return g.caption == caption; });
        if (game == league.games.end())
            return "no game: " + score;
        // The score is stored as written, without a check, so a script can also supply an unusual
        // one.
        game->score = Std(score.mid(eq + 1));
    }
    return {};
}

// "rank|name|games|wins|draws|losses|points|diff|image|entry", the row as the table shows it.
std::vector<ResultRow> Rows(const QStringList& texts) {
    std::vector<ResultRow> rows;
    for (const QString& text : texts) {
        // Empty parts are kept, which matters for the empty name: in "3||1|0" the name is the
        // empty second field and the later fields keep their places. value() gives an empty string
        // for a field past the end.
        const QStringList f = text.split(QLatin1Char('|'));
        ResultRow row;
        row.caption = Std(f.value(0));
        // Fields 1 to 7 fill subItems 0 to 6: name, games, wins, draws, losses, points and
        // difference. The rank in field 0 is the caption.
        for (int i = 0; i < 7; ++i)
            row.subItems[i] = Std(f.value(i + 1));
        row.imageIndex = f.value(8).toInt();
        row.entry = Std(f.value(9));
        rows.push_back(row);
    }
    return rows;
}

// The records behind expected rows: the entry cut to 20 characters, the same counts, in the
// record's own order of wins, losses, draws.
StatsArray StatsOf(const std::vector<ResultRow>& rows) {
    // Records beyond the last row stay as constructed, so CompareStats also checks that
    // CalcResults left the unused places in that state.
    StatsArray stats;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // The subItems have draws at 3 and losses at 4, while the record wants losses first. That
        // is why s[4] stands before s[3] below.
        const auto& s = rows[k].subItems;
        stats[k] = TPlayerStats{rows[k].entry.substr(0, 20),
                                std::stoi(s[1]),
                                std::stoi(s[2]),
                                std::stoi(s[4]),
                                std::stoi(s[3]),
                                std::stoi(s[5]),
                                s[6]};
    }
    return stats;
}

// What a previous run, or garbage, left behind: every run must start from nothing.
void Soil(StatsArray& stats) {
    // The values are chosen to be noticed: nine games and the difference "9-9" appear in no
    // expected record, so anything that survives a run makes the comparison fail.
    stats.fill(TPlayerStats{"old", 9, 9, 9, 9, 9, "9-9"});
}

// Goes through the whole array, not just the ranked part. QFAIL returns from this helper but not
// from the test that called it, so the calls stand last in their tests.
void CompareStats(const StatsArray& actual, const StatsArray& expected) {
    for (std::size_t k = 0; k < actual.size(); ++k) {
        if (!(actual[k] == expected[k])) {
            char *a = toString(actual[k]), *e = toString(expected[k]);
            // The message copies both texts, so they can be released before QFAIL, which returns
            // and would skip any later delete[].
            const QByteArray message = "record " + QByteArray::number(qulonglong(k)) + ": " + a + " != " + e;
            delete[] a;
            delete[] e;
            QFAIL(message.constData());
        }
    }
}

}  // namespace

class StandingsTest : public QObject {
    Q_OBJECT
private slots:
    void standings_data() {
        QTest::addColumn<QStringList>("players");
        QTest::addColumn<QStringList>("scores");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("an empty roster leaves the table empty")
            << QStringList{} << QStringList{} << QStringList{};
        // All four are level at 0 points and 0-0, so no exchange takes place. The letters Z, T, P
        // and R give the icons 0 to 3.
        QTest::newRow("without scored games the rows keep the roster order")
            << QStringList{"Ann:Z", "Bob:T", "Cid:P", "Dan:R"} << QStringList{}
            << QStringList{"1|Ann|0|0|0|0|0|0-0|0|Ann(Z)", "2|Bob|0|0|0|0|0|0-0|1|Bob(T)",
                           "3|Cid|0|0|0|0|0|0-0|2|Cid(P)", "4|Dan|0|0|0|0|0|0-0|3|Dan(R)"};
        // The winner gets 3 points and the loser none. The difference is written from each
        // player's own view, 2-1 and 1-2.
        QTest::newRow("a 2:1 win of the left player")
            << QStringList{"Bob:Z", "Ann:T"} << QStringList{"Bob(Z)|Ann(T)=2:1"}
            << QStringList{"1|Bob|1|1|0|0|3|2-1|0|Bob(Z)", "2|Ann|1|0|0|1|0|1-2|1|Ann(T)"};
        // Ann is second on the roster and on the right of the caption, yet ranks first. Her
        // difference is the score turned round.
        QTest::newRow("a 1:2 score swaps the two players' roles")
            << QStringList{"Bob:Z", "Ann:T"} << QStringList{"Bob(Z)|Ann(T)=1:2"}
            << QStringList{"1|Ann|1|1|0|0|3|2-1|1|Ann(T)", "2|Bob|1|0|0|1|0|1-2|0|Bob(Z)"};
        QTest::newRow("a 1:1 draw gives both players a point")
            << QStringList{"Bob:Z", "Ann:T"} << QStringList{"Bob(Z)|Ann(T)=1:1"}
            << QStringList{"1|Bob|1|0|1|0|1|1-1|0|Bob(Z)", "2|Ann|1|0|1|0|1|1-1|1|Ann(T)"};
        // A draw is any pair of equal digits except the unplayed 0:0, so the maps count in full
        // while the points stay at one each.
        QTest::newRow("a 3:3 draw gives both players a point")
            << QStringList{"Bob:Z", "Ann:T"} << QStringList{"Bob(Z)|Ann(T)=3:3"}
            << QStringList{"1|Bob|1|0|1|0|1|3-3|0|Bob(Z)", "2|Ann|1|0|1|0|1|3-3|1|Ann(T)"};
        // Cid, with no game, has the better difference than Bob at equal points.
        QTest::newRow("an unplayed game counts neither as a game nor in the maps")
            << QStringList{"Ann:Z", "Bob:T", "Cid:P"} << QStringList{"Ann(Z)|Bob(T)=2:0", "Ann(Z)|Cid(P)=0:0"}
            << QStringList{"1|Ann|1|1|0|0|3|2-0|0|Ann(Z)", "2|Cid|0|0|0|0|0|0-0|2|Cid(P)",
                           "3|Bob|1|0|0|1|0|0-2|1|Bob(T)"};
        // Y has 3 + 2 = 5 maps won and 1 + 3 = 4 lost, X has 2 + 1 = 3 and 0 + 3 = 3. Both have
        // one win and 3 points, so +1 lifts Y above X despite the roster order. X against Y and U
        // against W are unplayed.
        QTest::newRow("equal points are ranked by map difference, 5-4 above 3-3")
            << QStringList{"X:Z", "Y:T", "U:P", "W:R"}
            << QStringList{"X(Z)|U(P)=2:0", "Y(T)|U(P)=3:1", "X(Z)|W(R)=1:3", "Y(T)|W(R)=2:3"}
            << QStringList{"1|W|2|2|0|0|6|6-3|3|W(R)", "2|Y|2|1|0|1|3|5-4|1|Y(T)", "3|X|2|1|0|1|3|3-3|0|X(Z)",
                           "4|U|2|0|0|2|0|1-5|2|U(P)"};
        // The start is A, B, C, D with 3, 3, 6 and 0 points. C beats A for the first place and the
        // two change places, giving C, B, A, D. B and A are equal in points and difference, so
        // they stay that way; a stable sort would give C, A, B, D instead.
        QTest::newRow("the order among equals comes from the exchanges: C, B, A, D with consecutive ranks")
            << QStringList{"A:Z", "B:T", "C:P", "D:R"}
            << QStringList{"A(Z)|C(P)=1:2", "B(T)|C(P)=1:2", "A(Z)|D(R)=2:1", "B(T)|D(R)=2:1"}
            << QStringList{"1|C|2|2|0|0|6|4-2|2|C(P)", "2|B|2|1|0|1|3|3-3|1|B(T)", "3|A|2|1|0|1|3|3-3|0|A(Z)",
                           "4|D|2|0|0|2|0|2-4|3|D(R)"};
        // Al(Z) is inside XAl(Z) but is credited only with its own game, the 2:0 it lost.
        QTest::newRow("an entry inside a longer entry is not credited with its games")
            << QStringList{"XAl:Z", "Bob:T", "Al:Z"} << QStringList{"XAl(Z)|Bob(T)=2:1", "XAl(Z)|Al(Z)=2:0"}
            << QStringList{"1|XAl|2|2|0|0|6|4-1|0|XAl(Z)", "2|Bob|1|0|0|1|0|1-2|1|Bob(T)",
                           "3|Al|1|0|0|1|0|0-2|0|Al(Z)"};
        // "(Z)" is also the tail of "Al(Z)", but Al's 2:0 must not be added to it. Al and Bo both
        // have 3 points, and +2 against -1 decides between them.
        QTest::newRow("the empty name is credited only with its own games and shows the Zerg icon")
            << QStringList{"Al:Z", ":Z", "Bo:T"} << QStringList{"Al(Z)|Bo(T)=2:0", "(Z)|Bo(T)=1:2"}
            << QStringList{"1|Al|1|1|0|0|3|2-0|0|Al(Z)", "2|Bo|2|1|0|1|3|2-3|1|Bo(T)",
                           "3||1|0|0|1|0|1-2|0|(Z)"};
        // Entries longer than 20 characters do not fit the record's Name, and two of these would
        // even look alike there. The shown name and the icon must therefore come from the full
        // entry.
        QTest::newRow("names of 17 and more characters are shown whole with their own icons")
            << QStringList{"Seventeen_letters:T", "Eighteen_character:P", "Twenty_characters_ab:Z",
                           "Twenty_characters_abc:R"}
            << QStringList{"Seventeen_letters(T)|Eighteen_character(P)=0:2",
                           "Twenty_characters_ab(Z)|Twenty_characters_abc(R)=0:3"}
            << QStringList{"1|Twenty_characters_abc|1|1|0|0|3|3-0|3|Twenty_characters_abc(R)",
                           "2|Eighteen_character|1|1|0|0|3|2-0|2|Eighteen_character(P)",
                           "3|Seventeen_letters|1|0|0|1|0|0-2|1|Seventeen_letters(T)",
                           "4|Twenty_characters_ab|1|0|0|1|0|0-3|0|Twenty_characters_ab(Z)"};
        // The caption holds two separators. Cut at the first, it would give neither of the two
        // entries, and both players would be left without the game.
        QTest::newRow("a name holding the separator is found by its whole entry")
            << QStringList{"a  VS  b:Z", "b:T"} << QStringList{"a  VS  b(Z)|b(T)=2:1"}
            << QStringList{"1|a  VS  b|1|1|0|0|3|2-1|0|a  VS  b(Z)", "2|b|1|0|0|1|0|1-2|1|b(T)"};
        // Ann has 3:0, 2:2 and 1:3, so 6-5 and 3 + 1 = 4 points. Bob has 0:3, 2:1 and 1:1, so 3-5
        // and also 4 points; the difference puts Ann ahead.
        QTest::newRow("wins, draws and losses over several games")
            << QStringList{"Ann:Z", "Bob:T", "Cid:P", "Dan:R"}
            << QStringList{"Ann(Z)|Bob(T)=3:0", "Ann(Z)|Cid(P)=2:2", "Ann(Z)|Dan(R)=1:3",
                           "Bob(T)|Cid(P)=2:1", "Bob(T)|Dan(R)=1:1", "Cid(P)|Dan(R)=0:1"}
            << QStringList{"1|Dan|3|2|1|0|7|5-2|3|Dan(R)", "2|Ann|3|1|1|1|4|6-5|0|Ann(Z)",
                           "3|Bob|3|1|1|1|4|3-5|1|Bob(T)", "4|Cid|3|0|1|2|1|3-5|2|Cid(P)"};
    }

    void standings() {
        QFETCH(QStringList, players);
        QFETCH(QStringList, scores);
        QFETCH(QStringList, rows);
        League league;
        const QString missing = Build(players, scores, league);
        // Stops on a faulty data row before anything is calculated from a half-built league.
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        StatsArray stats;
        Soil(stats);
        const std::vector<ResultRow> expected = Rows(rows);
        // The rows are compared first and the records second. Both come from the same call, so the
        // records must follow the ranked order too.
        QCOMPARE(CalcResults(league, stats), expected);
        CompareStats(stats, StatsOf(expected));
    }

    // The text report writes Name, so the cut stays there even though the table shows more.
    void recordsKeepTheEntryCutTo20() {
        League league;
        const QString missing = Build({"Seventeen_letters:T", "Eighteen_character:P",
                                       "Twenty_characters_ab:Z", "Twenty_characters_abc:R"},
                                      {"Seventeen_letters(T)|Eighteen_character(P)=0:2",
                                       "Twenty_characters_ab(Z)|Twenty_characters_abc(R)=0:3"},
                                      league);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        StatsArray stats;
        // The returned rows are not needed here, since this test looks at the records alone.
        CalcResults(league, stats);
        StatsArray expected;
        // Two records carry this same Name although the players differ: the 21st character, which
        // tells them apart, is cut off. Their position and results are what distinguishes them.
        expected[0] = {"Twenty_characters_ab", 1, 1, 0, 0, 3, "3-0"};
        // 18 letters and "(P" make 20, so the closing bracket is lost. The 17-letter name below
        // fits exactly with its whole suffix. The numbers are games, wins, losses, draws and
        // points.
        expected[1] = {"Eighteen_character(P", 1, 1, 0, 0, 3, "2-0"};
        expected[2] = {"Seventeen_letters(T)", 1, 0, 1, 0, 0, "0-2"};
        expected[3] = {"Twenty_characters_ab", 1, 0, 1, 0, 0, "0-3"};
        CompareStats(stats, expected);
    }

    // Here the roster and games are given as raw text, because AddPlayer would refuse a duplicate
    // and would not produce such entries or captions.
    void handEdited_data() {
        QTest::addColumn<QStringList>("roster");
        QTest::addColumn<QStringList>("games");
        QTest::addColumn<QStringList>("rows");

        // The 2:1 stands in a caption without a separator, so neither player gets it, and the
        // proper game between them is unplayed.
        QTest::newRow("a caption without the separator belongs to nobody")
            << QStringList{"Bob(Z)", "Ann(T)"} << QStringList{"Bob(Z)Ann(T)=2:1", "Bob(Z)  VS  Ann(T)=0:0"}
            << QStringList{"1|Bob|0|0|0|0|0|0-0|0|Bob(Z)", "2|Ann|0|0|0|0|0|0-0|1|Ann(T)"};
        // One side of a game can match several roster places. Both Bob records get the full 2-1,
        // and Ann still plays the game once.
        QTest::newRow("a duplicated entry is two records, each credited with the entry's games")
            << QStringList{"Bob(Z)", "Ann(T)", "Bob(Z)"} << QStringList{"Bob(Z)  VS  Ann(T)=2:1"}
            << QStringList{"1|Bob|1|1|0|0|3|2-1|0|Bob(Z)", "2|Bob|1|1|0|0|3|2-1|0|Bob(Z)",
                           "3|Ann|1|0|0|1|0|1-2|1|Ann(T)"};
        // The left side is tested first and settles the matter. Counting the right side too would
        // give two games and a difference of 3-3.
        QTest::newRow("a player on both sides plays the game once, as the left player")
            << QStringList{"Bob(Z)"} << QStringList{"Bob(Z)  VS  Bob(Z)=2:1"}
            << QStringList{"1|Bob|1|1|0|0|3|2-1|0|Bob(Z)"};
        // Digits are converted only for a player who takes part. Nobody here does, so "x:y" raises
        // no error.
        QTest::newRow("a damaged score in a game of nobody on the roster is never read")
            << QStringList{"Bob(Z)"} << QStringList{"Cid(P)  VS  Dan(T)=x:y"}
            << QStringList{"1|Bob|0|0|0|0|0|0-0|0|Bob(Z)"};
        // The exchange on a better difference needs both Names non-empty: the empty entry text
        // keeps its place above Cy.
        QTest::newRow("the empty entry text keeps its place among equal points")
            << QStringList{"", "Ann(T)", "Cy(P)"}
            << QStringList{"  VS  Ann(T)=2:1", "  VS  Cy(P)=0:0", "Ann(T)  VS  Cy(P)=0:3"}
            << QStringList{"1||1|1|0|0|3|2-1|-1|", "2|Cy|1|1|0|0|3|3-0|2|Cy(P)",
                           "3|Ann|2|0|0|2|0|1-5|1|Ann(T)"};
        // With one character there is no letter to read, so the image is -1. The entry is still
        // matched, credited and ranked like any other, here in first place.
        QTest::newRow("an entry too short for a race suffix has no name and no icon")
            << QStringList{"Q", "Ann(T)"} << QStringList{"Q  VS  Ann(T)=1:0"}
            << QStringList{"1||1|1|0|0|3|1-0|-1|Q", "2|Ann|1|0|0|1|0|0-1|1|Ann(T)"};
        // "2:10" counts as 2 and 1, so Ann's difference is 1-2 and not 10-2. The rest of the text
        // is ignored.
        QTest::newRow("a longer score text is read at its first and third characters")
            << QStringList{"Bob(Z)", "Ann(T)"} << QStringList{"Bob(Z)  VS  Ann(T)=2:10"}
            << QStringList{"1|Bob|1|1|0|0|3|2-1|0|Bob(Z)", "2|Ann|1|0|0|1|0|1-2|1|Ann(T)"};
        // The trailing space makes the text differ from the unplayed mark. The game then counts as
        // a draw with no maps, and each player gets one game and one point.
        QTest::newRow("only exactly 0:0 is unplayed")
            << QStringList{"Bob(Z)", "Ann(T)"} << QStringList{"Bob(Z)  VS  Ann(T)=0:0 "}
            << QStringList{"1|Bob|1|0|1|0|1|0-0|0|Bob(Z)", "2|Ann|1|0|1|0|1|0-0|1|Ann(T)"};
    }

    void handEdited() {
        QFETCH(QStringList, roster);
        QFETCH(QStringList, games);
        QFETCH(QStringList, rows);
        StatsArray stats;
        Soil(stats);
        // Worked out before the call and used twice, for the table rows and for the records
        // derived from them.
        const std::vector<ResultRow> expected = Rows(rows);
        QCOMPARE(CalcResults(Raw(roster, games), stats), expected);
        CompareStats(stats, StatsOf(expected));
    }

    void damagedScore_data() {
        QTest::addColumn<QStringList>("roster");
        QTest::addColumn<QStringList>("games");
        // The message quotes the text that failed to convert, which shows the character that was
        // read first. A missing character appears as an empty pair of quotes.
        QTest::addColumn<QString>("message");

        QTest::newRow("a letter in place of the second digit")
            << QStringList{"A(Z)", "B(T)"} << QStringList{"A(Z)  VS  B(T)=2:x"}
            << "'x' is not a valid integer value";
        // Both digits are bad, and A, first on the roster, is the left player, so its own 'x' is
        // reported and 'y' is never reached.
        QTest::newRow("the left player converts its own digit first")
            << QStringList{"A(Z)", "B(T)"} << QStringList{"A(Z)  VS  B(T)=x:y"}
            << "'x' is not a valid integer value";
        // The same caption with B first on the roster: B is the right player, so its own digit is
        // the third character, 'y'.
        QTest::newRow("the right player converts its own digit first")
            << QStringList{"B(T)", "A(Z)"} << QStringList{"A(Z)  VS  B(T)=x:y"}
            << "'y' is not a valid integer value";
        // The bad game of B and C stands first in the list, but A comes first on the roster. A's
        // own 2 converts and then the opponent's 'w' fails, so the roster order decides and not
        // the order of the games.
        QTest::newRow("the earliest player in roster order with a damaged game decides")
            << QStringList{"A(Z)", "B(T)", "C(P)"} << QStringList{"B(T)  VS  C(P)=q:1", "A(Z)  VS  C(P)=2:w"}
            << "'w' is not a valid integer value";
        // The usual library conversions skip leading spaces and accept a sign. Here a single
        // character must be a digit, so this row and the next are errors.
        QTest::newRow("a space is not a digit")
            << QStringList{"A(Z)", "B(T)"} << QStringList{"A(Z)  VS  B(T)=2: "}
            << "' ' is not a valid integer value";
        QTest::newRow("a sign is not a digit")
            << QStringList{"A(Z)", "B(T)"} << QStringList{"A(Z)  VS  B(T)=+:1"}
            << "'+' is not a valid integer value";
        // The first digit is read successfully; the third character does not exist. It must be
        // treated as empty text and not be read past the end of the score.
        QTest::newRow("a score of one character lacks the second digit")
            << QStringList{"A(Z)", "B(T)"} << QStringList{"A(Z)  VS  B(T)=2"}
            << "'' is not a valid integer value";
        QTest::newRow("a score of two characters lacks the second digit")
            << QStringList{"A(Z)", "B(T)"} << QStringList{"A(Z)  VS  B(T)=2:"}
            << "'' is not a valid integer value";
        QTest::newRow("an empty score lacks both digits")
            << QStringList{"A(Z)", "B(T)"} << QStringList{"A(Z)  VS  B(T)="}
            << "'' is not a valid integer value";
    }

    // The run stops with the conversion error and leaves every record spare.
    void damagedScore() {
        QFETCH(QStringList, roster);
        QFETCH(QStringList, games);
        QFETCH(QString, message);
        StatsArray stats;
        Soil(stats);
        // QFAIL leaves the test if the call returns normally. Only ConvertError is caught, so an
        // exception of another type fails the test as well.
        try {
            CalcResults(Raw(roster, games), stats);
            QFAIL("no conversion error");
        } catch (const ConvertError& error) {
            QCOMPARE(QString::fromStdString(error.what()), message);
        }
        // The array was filled with old values beforehand, so this proves that the failed run
        // cleared them and did not merely leave the array alone.
        CompareStats(stats, StatsArray{});
    }

    // The standings have room for 101 players; a longer roster (a hand-edited file) is ranked
    // over its first 101 entries. A ranked player's game against one left out still counts.
    void onlyTheFirst101EntriesAreRanked() {
        QStringList roster;
        // p0 to p101 are 102 entries, one more than the standings hold; p101 is the one left out.
        for (int k = 0; k < 102; ++k)
            roster << QString("p%1(Z)").arg(k);
        const League league = Raw(roster, {"p0(Z)  VS  p101(Z)=0:3", "p0(Z)  VS  p1(Z)=2:1"});
        StatsArray stats;
        const std::vector<ResultRow> rows = CalcResults(league, stats);
        QCOMPARE(rows.size(), kMaxPlayers);
        // Both games of p0 count: the 0:3 against the unranked p101 and the 2:1 against p1. That
        // gives one win, one loss, 3 points and maps 2 + 0 = 2 to 1 + 3 = 4.
        QCOMPARE(rows[0], Rows({"1|p0|2|1|0|1|3|2-4|0|p0(Z)"})[0]);
        // p1 has 0 points like the 99 players without a game, but its -1 is worse than their 0-0,
        // so it sinks from second place to the last.
        QCOMPARE(rows[100], Rows({"101|p1|1|0|0|1|0|1-2|0|p1(Z)"})[0]);
        // p101 won its game and would have 3 points, but it gets no row, not even in place of a
        // player with none.
        for (const ResultRow& row : rows)
            QVERIFY(row.entry != "p101(Z)");
    }

    // The matcher looks up only separators at an entry's length; on captions built from pieces
    // of entries and separators it must find exactly the entries the whole-entry test finds.
    void sidesAgreeWithTheWholeEntryTest() {
        // The roster is made to cause confusion: a duplicate, the empty text, the separator
        // itself, an entry holding it, and fragments that form a separator together with their
        // neighbours.
        const std::vector<std::string> roster = {"a",     "a  VS  b", "b", "",       "  VS",
                                                 "b  VS", "VS  a",    "a", "  VS  ", "VS"};
        static const char* const pieces[] = {"a", "b", "  VS  ", "  VS", "VS  ", " ", "VS", ""};
        const GameSides sides(roster, roster.size());
        // A fixed seed gives the same captions on every run, so a failure can be repeated.
        std::mt19937 random(77);
        std::vector<std::uint32_t> lefts, rights;
        for (int round = 0; round < 20000; ++round) {
            std::string caption;
            // Zero to six pieces, so the empty caption and captions with several or overlapping
            // separators come up too.
            for (int n = random() % 7; n > 0; --n)
                caption += pieces[random() % 8];
            // The two vectors are used again in every round, so Find has to replace their contents
            // and not add to them.
            sides.Find(caption, lefts, rights);
            std::vector<std::uint32_t> expectedLefts, expectedRights;
            for (std::uint32_t k = 0; k < roster.size(); ++k) {
                // An entry that matches both sides is listed on the left only. For "a  VS  a" both
                // places of "a" are lefts and rights stays empty, which fits the rule that such a
                // player plays the game once.
                if (IsLeftPlayer(caption, roster[k]))
                    expectedLefts.push_back(k);
                else if (IsRightPlayer(caption, roster[k]))
                    expectedRights.push_back(k);
            }
            // The expected lists are built in ascending order. Sorting makes the comparison
            // independent of the order in which Find reports its matches.
            std::sort(lefts.begin(), lefts.end());
            std::sort(rights.begin(), rights.end());
            QVERIFY2(lefts == expectedLefts && rights == expectedRights, caption.c_str());
        }
    }

    // Over any league every counted game gives one result to each of its two players.
    void randomLeagueBalances() {
        // Sixteen scores, matching the modulus used below. They mix left wins, right wins, draws
        // and the unplayed 0:0.
        static const char* const scores[] = {"3:0", "3:1", "3:2", "0:3", "1:3", "2:3", "2:0", "2:1",
                                             "0:2", "1:2", "0:1", "1:0", "3:3", "2:2", "1:1", "0:0"};
        std::mt19937 random(20051);
        League league;
        // Sixty players give 60 * 59 / 2 = 1770 games, each of which gets a random score.
        for (int k = 0; k < 60; ++k)
            AddPlayer(league, std::string("P").append(std::to_string(k)), "ZTPR"[random() % 4]);
        int played = 0, maps = 0;
        for (Game& game : league.games) {
            game.score = scores[random() % 16];
            if (game.score != kUnplayedScore) {
                ++played;
                // The totals are taken from the score texts themselves, independently of the
                // standings. Subtracting '0' works because each listed score has one digit on
                // either side of the colon.
                maps += (game.score[0] - '0') + (game.score[2] - '0');
            }
        }
        StatsArray stats;
        const std::vector<ResultRow> rows = CalcResults(league, stats);
        QCOMPARE(rows.size(), league.roster.size());
        int games = 0, wins = 0, losses = 0, draws = 0, own = 0, opp = 0;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const TPlayerStats& r = stats[k];
            QCOMPARE(r.Games, r.Wins + r.Losses + r.Draws);
            QCOMPARE(r.Score, 3 * r.Wins + r.Draws);
            // Comparing neighbours is enough to show that the points never rise down the table.
            // The order among equal points is not checked here.
            QVERIFY(k == 0 || stats[k - 1].Score >= r.Score);
            games += r.Games;
            wins += r.Wins;
            losses += r.Losses;
            draws += r.Draws;
            // Both numbers are zero or more, so the first dash is the divider and not a minus
            // sign: "12-7" gives 12 and 7.
            const std::size_t dash = r.Diff.find('-');
            own += std::stoi(r.Diff.substr(0, dash));
            opp += std::stoi(r.Diff.substr(dash + 1));
        }
        // Each played game counts once for each of its two players; a game credited to one side
        // only would break this sum.
        QCOMPARE(games, 2 * played);
        // Every win has its loser, and a draw adds one to both players, so the sum of draws is
        // even.
        QCOMPARE(wins, losses);
        QCOMPARE(draws % 2, 0);
        // One player's maps won are the other's maps lost, so each of the two sums must equal the
        // total taken from the scores.
        QCOMPARE(own, maps);
        QCOMPARE(opp, maps);
    }
};

QTEST_APPLESS_MAIN(StandingsTest)
#include "standings_test.moc"
