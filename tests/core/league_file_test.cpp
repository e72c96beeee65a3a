// The league file's writer and reader: exact bytes, round trips, the tolerant reading of damaged
// or foreign files, and what the reader refuses.
#include <QElapsedTimer>
#include <QTest>

#include <random>
#include <string>
#include <vector>

#include "files/league_file.h"
#include "league/errors.h"
#include "league/league.h"

using velmora::Game;
using velmora::InOutError;
using velmora::League;
using velmora::LeagueLimitError;

// Feeds leagues to WriteLeagueFile and byte strings to ReadLeagueFile and ReadLeagueFileReport,
// without touching the disk, and compares bytes, leagues or a short summary text. A file is read
// in one fixed order: clan, period, roster count, that many entries, game count, then two lines a
// game, so each byte string below is laid out that way. Input is either read tolerantly, with
// missing lines turned into empty texts, or refused with InOutError for a malformed count and
// LeagueLimitError for one too large. CompareLeagues judges the leagues that come back.
Q_DECLARE_METATYPE(velmora::League)
Q_DECLARE_METATYPE(LeagueLimitError::Kind)

namespace {

using namespace std::string_literals;

std::string Bytes(const QByteArray& bytes) {
    // The size is passed along because some inputs may hold NUL bytes; a copy from the pointer
    // alone would stop at the first one.
    return std::string(bytes.constData(), bytes.size());
}

// Readable forms for comparing, so that a failure shows the texts that differ.
QList<QByteArray> Texts(const std::vector<std::string>& texts) {
    QList<QByteArray> list;
    for (const std::string& text : texts)
        list.append(QByteArray::fromStdString(text));
    return list;
}

// Caption and score alternate in one flat list, so a difference reported at index 5 is the score
// of the third game.
QList<QByteArray> Texts(const std::vector<Game>& games) {
    QList<QByteArray> list;
    for (const Game& game : games)
        list << QByteArray::fromStdString(game.caption) << QByteArray::fromStdString(game.score);
    return list;
}

// A failed QCOMPARE leaves this helper, not the test that called it, so a caller's later checks
// still run. The comparison of whole leagues comes last, since its failure shows no texts.
void CompareLeagues(const League& actual, const League& expected) {
    QCOMPARE(QByteArray::fromStdString(actual.clan), QByteArray::fromStdString(expected.clan));
    QCOMPARE(QByteArray::fromStdString(actual.period), QByteArray::fromStdString(expected.period));
    QCOMPARE(Texts(actual.roster), Texts(expected.roster));
    QCOMPARE(Texts(actual.games), Texts(expected.games));
    QVERIFY(actual == expected);
}

League MakeLeague(std::string clan, std::string period, std::vector<std::string> roster = {},
                  std::vector<Game> games = {}) {
    // The fifth member is left at its empty value; the leagues built here differ in the four given
    // parts.
    return League{std::move(clan), std::move(period), std::move(roster), std::move(games), {}};
}

// "по" in Windows-1251.
const std::string kPo = "\xEF\xEE";
// kPo must stay defined above this line, because constants in one source file are initialised in
// the order they are written. Its two high bytes also show that texts pass through without
// conversion.
const std::string kWolvesPeriod = "01.09.05  " + kPo + "  30.09.05";

// The games stand in the order in which RandomLeague builds them too: Ann-Bob, then Cid against
// each earlier player. The 0:0 game is stored like the others.
League Wolves() {
    return MakeLeague(
        "Wolves", kWolvesPeriod, {"Ann(Z)", "Bob(T)", "Cid(P)"},
        {{"Ann(Z)  VS  Bob(T)", "2:1"}, {"Ann(Z)  VS  Cid(P)", "0:0"}, {"Bob(T)  VS  Cid(P)", "3:0"}});
}

// The same league as Wolves(), written out by hand so that the writer is not checked against
// itself. The lines are 1 + 1 + 1 + 3 + 1 + 6 = 13, and the line end is a parameter for the
// LF-only tests.
QByteArray WolvesBytes(const QByteArray& lineEnd) {
    // clang-format off
    const QList<QByteArray> lines = {
        "Wolves",
        QByteArray::fromStdString(kWolvesPeriod),
        "3",
        "Ann(Z)",
        "Bob(T)",
        "Cid(P)",
        "3",
        "Ann(Z)  VS  Bob(T)",
        "2:1",
        "Ann(Z)  VS  Cid(P)",
        "0:0",
        "Bob(T)  VS  Cid(P)",
        "3:0",
    };
    // clang-format on
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + lineEnd;
    return bytes;
}

// Both limits are inclusive, so empty texts occur as well as ones of maxLength. The alphabet must
// not be empty, because size() - 1 would wrap. The seed fixes the generator, but the distributions
// may give other texts with another standard library.
std::string RandomText(std::mt19937& random, const std::string& alphabet, std::size_t maxLength) {
    std::uniform_int_distribution<std::size_t> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length(random), ' ');
    for (char& c : text)
        c = alphabet[pick(random)];
    return text;
}

// A full round robin of random names, as the program builds it, with random scores.
League RandomLeague(unsigned seed, const std::string& alphabet, std::size_t players) {
    std::mt19937 random(seed);
    League league;
    league.clan = RandomText(random, alphabet, 30);
    league.period = RandomText(random, alphabet, 30);
    std::uniform_int_distribution<int> race(0, 3), maps(0, 3);
    for (std::size_t i = 0; i < players; ++i) {
        const std::string entry =
            RandomText(random, alphabet, 24) + "(" + velmora::RaceLetter(race(random)) + ")";
        // The new entry meets the earlier ones before it joins the roster, so it never plays
        // itself. With n players this gives n(n - 1)/2 games: 3 for 3 players, 5050 for 101.
        for (const std::string& earlier : league.roster) {
            const std::string score = std::to_string(maps(random)) + ":" + std::to_string(maps(random));
            league.games.push_back({earlier + std::string(velmora::kVsSeparator) + entry, score});
        }
        league.roster.push_back(entry);
    }
    return league;
}

std::string ByteRange(int first, int last) {
    std::string bytes;
    // The counter is an int because a byte-sized one could not get past 0xFF, and the loop would
    // not end for last = 0xFF.
    for (int b = first; b <= last; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

// Every byte a text can hold in a file: all but LF, which ends the line, CR, which the reader
// drops, and Ctrl-Z, which ends the data.
std::string StorableBytes() {
    // Leaves 253 of the 256 byte values, NUL among them.
    std::string bytes;
    for (int b = 0; b <= 0xFF; ++b) {
        if (b != '\n' && b != '\r' && b != 0x1A)
            bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

}  // namespace

class LeagueFileTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first and then runs its partner once for each row,
    // with the row's values read by QFETCH.
    void writesTheExactBytes_data();
    void writesTheExactBytes();
    void roundTrips_data();
    void roundTrips();
    void textsThatAFileCannotHold_data();
    void textsThatAFileCannotHold();
    void readsTolerantly_data();
    void readsTolerantly();
    void refusesACountThatIsNotANumber_data();
    void refusesACountThatIsNotANumber();
    void refusesCountsBeyondTheLeague_data();
    void refusesCountsBeyondTheLeague();
    void countsUpToTheCapsReadQuicklyFromAShortFile_data();
    void countsUpToTheCapsReadQuicklyFromAShortFile();
    void reportsAFileThatEndsEarly_data();
    void reportsAFileThatEndsEarly();
    void reportsEveryCutOfAWholeFile();
};

void LeagueFileTest::writesTheExactBytes_data() {
    QTest::addColumn<League>("league");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("the Wolves league is 13 lines, each ended by CR LF") << Wolves() << WolvesBytes("\r\n");
    // Counts are written even when they are zero, and the empty clan and period keep their lines,
    // since the reader goes by position.
    QTest::newRow("an empty league is four lines: clan, period, 0 and 0")
        << League{} << QByteArray("\r\n\r\n0\r\n0\r\n");
    // A name or caption may contain the separator itself; the writer does not take texts apart.
    QTest::newRow("texts are written as held, high bytes and blanks included")
        << MakeLeague(" \xC2\xEE\xEB\xEA\xE8 ", "", {"(Z)", "  VS  (T)"}, {{"(Z)  VS    VS  (T)", ""}})
        << QByteArray(
               " \xC2\xEE\xEB\xEA\xE8 \r\n\r\n2\r\n(Z)\r\n  VS  (T)\r\n1\r\n(Z)  VS    VS  (T)\r\n\r\n");
    // Twelve players without a single game is a league AddPlayer would not build. It shows that
    // each count comes from its own list.
    QTest::newRow("a count of ten and more is plain decimal")
        << MakeLeague("C", "P", std::vector<std::string>(12, "a(R)"))
        << QByteArray("C\r\nP\r\n12\r\n") + QByteArray("a(R)\r\n").repeated(12) + QByteArray("0\r\n");
}

void LeagueFileTest::writesTheExactBytes() {
    QFETCH(League, league);
    QFETCH(QByteArray, bytes);
    QCOMPARE(QByteArray::fromStdString(velmora::WriteLeagueFile(league)), bytes);
}

void LeagueFileTest::roundTrips_data() {
    QTest::addColumn<League>("league");

    QTest::newRow("the Wolves league") << Wolves();
    QTest::newRow("an empty league") << League{};
    QTest::newRow("empty clan, period, names and scores")
        << MakeLeague("", "", {"", "", ""}, {{"", ""}, {"", "0:0"}, {"  VS  ", ""}});
    QTest::newRow("one name holding every byte from 0x20 to 0xFF")
        << MakeLeague(ByteRange(0x20, 0xFF), ByteRange(0x20, 0xFF), {ByteRange(0x20, 0xFF) + "(Z)", "b(T)"},
                      {{ByteRange(0x20, 0xFF) + "(Z)  VS  b(T)", "1:1"}});
    // The s suffix keeps the leading NUL: as a plain literal the period would end before its first
    // character and become empty.
    QTest::newRow("control bytes other than CR, LF and Ctrl-Z, leading and trailing")
        << MakeLeague("\t\x01 x\x1F", "\x00\x1B\x7F"s, {"\x0B\x0C(Z)", "\x19(T)\x1B"},
                      {{"\x0B\x0C(Z)  VS  \x19(T)\x1B", "\t"}});
    // An entry is recognised by its place after the count, not by its look, so "$FF" in the roster
    // is not converted and the blanks around 12 stay.
    QTest::newRow("a count-like text in a name stays a name")
        << MakeLeague("3", "-1", {"  12  ", "$FF", "0x10"}, {{"5050", "102"}});
    // Seeds 1 to 6 give 3 to 18 players, thus 3 to 153 games. The second row adds 100 to the seed
    // so that it draws from another random sequence.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        QTest::addRow("random league %u of printable and high bytes", seed)
            << RandomLeague(seed, ByteRange(0x20, 0xFF), seed * 3);
        QTest::addRow("random league %u of every storable byte", seed)
            << RandomLeague(seed + 100, StorableBytes(), seed * 3);
    }
    // The largest league the reader takes: 101 * 100 / 2 = 5050 games, both counts exactly at
    // their limits.
    QTest::newRow("a full league of 101 players and 5050 games")
        << RandomLeague(7, ByteRange(0x20, 0xFF), velmora::kMaxPlayers);
}

void LeagueFileTest::roundTrips() {
    QFETCH(League, league);
    const std::string bytes = velmora::WriteLeagueFile(league);
    const League read = velmora::ReadLeagueFile(bytes);
    CompareLeagues(read, league);
    // Writing the league again must give the same bytes, so opening and saving a file leaves it
    // unchanged.
    QCOMPARE(QByteArray::fromStdString(velmora::WriteLeagueFile(read)), QByteArray::fromStdString(bytes));
}

void LeagueFileTest::textsThatAFileCannotHold_data() {
    QTest::addColumn<League>("league");
    QTest::addColumn<League>("read");

    // The writer puts the CR out as held and the reader drops it, so the loss happens on the way
    // back in.
    QTest::newRow("a CR inside a text is lost")
        << MakeLeague("Wo\rlves", "P\r", {"\rAnn(Z)"}) << MakeLeague("Wolves", "P", {"Ann(Z)"});
    // The roster count 2 was read before the Ctrl-Z, so two entries come back, "A" and an empty
    // one. The game count lies behind the mark and is taken as 0.
    QTest::newRow("a Ctrl-Z in a name ends the file there") << MakeLeague("C", "P",
                                                                          {"A\x1A"
                                                                           "nn(Z)",
                                                                           "Bob(T)"},
                                                                          {{"A\x1A"
                                                                            "nn(Z)  VS  Bob(T)",
                                                                            "1:0"}})
                                                            << MakeLeague("C", "P", {"A", ""});
}

void LeagueFileTest::textsThatAFileCannotHold() {
    QFETCH(League, league);
    QFETCH(League, read);
    CompareLeagues(velmora::ReadLeagueFile(velmora::WriteLeagueFile(league)), read);
}

void LeagueFileTest::readsTolerantly_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<League>("league");

    // Many rows spell the same small league in different ways, so they share these two expected
    // values. Where such a row stops before the game count, the missing count reads as 0.
    const League ann = MakeLeague("C", "P", {"Ann(Z)"});
    const League annBob = MakeLeague("C", "P", {"Ann(Z)", "Bob(T)"});

    QTest::newRow("an empty file is an empty league") << QByteArray() << League{};
    QTest::newRow("a file of two lines has a clan, a period and no players")
        << QByteArray("Wolves\r\n01.09.05\r\n") << MakeLeague("Wolves", "01.09.05");
    QTest::newRow("a file of one line without its line end")
        << QByteArray("Wolves") << MakeLeague("Wolves", "");
    QTest::newRow("LF line ends read as CR LF") << WolvesBytes("\n") << Wolves();
    QTest::newRow("a CR anywhere in a line is dropped")
        << QByteArray("W\ro\rlves\r\r\nP\r\n\r1\r\n\rAnn(Z)\r\r\n") << MakeLeague("Wolves", "P", {"Ann(Z)"});
    QTest::newRow("a clan name longer than ten bytes is kept whole")
        << QByteArray("Wolves of the North\r\nP\r\n") << MakeLeague("Wolves of the North", "P");
    // A blank ends the number and the rest of that line is passed over. Compare "3abc", which is
    // refused because the letters touch the digit.
    QTest::newRow("a count followed by a blank and text reads as the count")
        << QByteArray("C\r\nP\r\n1 abc\r\nAnn(Z)\r\n0 games\r\n") << ann;
    QTest::newRow("a count followed by a tab or a control byte reads as the count")
        << QByteArray("C\r\nP\r\n2\tplayers\r\nAnn(Z)\r\nBob(T)\r\n0\x01x\r\n") << annBob;
    // Line ends count as blanks here, so an empty line in front of a count is not an error. An
    // empty line where a name is expected would be a name.
    QTest::newRow("blank lines, tabs and control bytes before a count are skipped")
        << QByteArray("C\r\nP\r\n\r\n   \r\n\t\x01\x1F\r\n\n  1\r\nAnn(Z)\r\n\r\n\r\n0\r\n") << ann;
    // The count -2 takes no lines, so the next line is the game count 1 and not a player.
    QTest::newRow("a negative roster count reads nothing; the game count follows on the next line")
        << QByteArray("C\r\nP\r\n-2\r\n1\r\nAnn(Z)  VS  Bob(T)\r\n2:1\r\n")
        << MakeLeague("C", "P", {}, {{"Ann(Z)  VS  Bob(T)", "2:1"}});
    QTest::newRow("the smallest 32-bit count is negative and reads nothing")
        << QByteArray("C\r\nP\r\n-2147483648\r\n-1\r\nAnn(Z)\r\n") << MakeLeague("C", "P");
    // Eight hexadecimal digits fill 32 bits and the top bit makes the number negative, so this is
    // not refused as too many players.
    QTest::newRow("$FFFFFFFF is -1 in 32 bits and reads nothing")
        << QByteArray("C\r\nP\r\n$FFFFFFFF\r\n0\r\n") << MakeLeague("C", "P");
    QTest::newRow("a plus sign and leading zeros are accepted")
        << QByteArray("C\r\nP\r\n+02\r\nAnn(Z)\r\nBob(T)\r\n-0\r\n") << annBob;
    // The 31 zeros and the 1 are exactly 32 bytes, so the digit that matters is the last one still
    // read.
    QTest::newRow("a count of exactly 32 bytes is accepted")
        << QByteArray("C\r\nP\r\n" + QByteArray(31, '0') + "1\r\nAnn(Z)\r\n") << ann;
    // A longer count is read from its first 32 bytes; the rest of its line is passed over.
    QTest::newRow("a count of 33 bytes is read from its first 32, all zeros")
        << QByteArray("C\r\nP\r\n" + QByteArray(32, '0') + "1\r\n0\r\n") << MakeLeague("C", "P");
    // The first 32 bytes are 31 zeros and the 2, which gives 2; the eight zeros behind it do not
    // multiply the value.
    QTest::newRow("a count padded past 32 bytes with leading zeros")
        << QByteArray("C\r\nP\r\n" + QByteArray(31, '0') + "2" + QByteArray(8, '0') +
                      "\r\nAnn(Z)\r\nBob(T)\r\n0\r\n")
        << annBob;
    // The letters would be refused within the first 32 bytes, but here they start at byte 33 and
    // are not looked at.
    QTest::newRow("letters past the first 32 bytes of a count are passed over")
        << QByteArray("C\r\nP\r\n" + QByteArray(31, '0') + "1abc\r\nAnn(Z)\r\n") << ann;
    QTest::newRow("a game count past 32 bytes")
        << QByteArray("C\r\nP\r\n0\r\n" + QByteArray(40, '0') + "\r\n") << MakeLeague("C", "P");
    for (const char* count : {"$2", "$00000002", "x2", "X2", "0x2", "0X2"}) {
        QTest::addRow("the hexadecimal count %s", count)
            << QByteArray("C\r\nP\r\n") + count + "\r\nAnn(Z)\r\nBob(T)\r\n0\r\n"
            << annBob;
    }
    // $b is 11, and the file ends there, so the result is 11 games with empty caption and score.
    QTest::newRow("hexadecimal letters in either case")
        << QByteArray("C\r\nP\r\n0\r\n$b\r\n") << MakeLeague("C", "P", {}, std::vector<Game>(11));
    QTest::newRow("a count on the file's last line without a line end")
        << QByteArray("C\r\nP\r\n1\r\nAnn(Z)\r\n1") << MakeLeague("C", "P", {"Ann(Z)"}, {Game{}});
    QTest::newRow("a count that promises more entries than the file holds appends empty ones")
        << QByteArray("C\r\nP\r\n3\r\nAnn(Z)\r\n") << MakeLeague("C", "P", {"Ann(Z)", "", ""});
    QTest::newRow("a game whose score line is missing gets an empty score")
        << QByteArray("C\r\nP\r\n0\r\n1\r\nAnn(Z)  VS  Bob(T)")
        << MakeLeague("C", "P", {}, {{"Ann(Z)  VS  Bob(T)", ""}});
    // The tail looks like a further count, but reading stops after the third score, so neither
    // "abc" nor the Ctrl-Z does harm.
    QTest::newRow("whatever follows the last game is not read")
        << WolvesBytes("\r\n") + "3\r\nabc\r\n\x1A\xFF" << Wolves();
    QTest::newRow("a Ctrl-Z ends the clan name and everything after it")
        << QByteArray("Wolves\x1A tail\r\nP\r\n1\r\nAnn(Z)\r\n") << MakeLeague("Wolves", "");
    // The literal is split after \x1A because B is a hexadecimal digit: written together, the
    // escape would take it in as \x1AB.
    QTest::newRow("a Ctrl-Z among the entries leaves the rest of the roster empty")
        << QByteArray(
               "C\r\nP\r\n3\r\nAnn(Z)\r\n\x1A"
               "Bob(T)\r\nCid(P)\r\n0\r\n")
        << MakeLeague("C", "P", {"Ann(Z)", "", ""});
    // The blanks before the mark are skipped, then the data ends without a digit. That gives 0 and
    // no error, and the 3 behind it is not seen.
    QTest::newRow("a Ctrl-Z before a count makes it 0") << QByteArray(
                                                               "C\r\nP\r\n  \x1A"
                                                               "3\r\nAnn(Z)\r\n")
                                                        << MakeLeague("C", "P");
    QTest::newRow("an entry longer than 255 bytes is read whole")
        << QByteArray("C\r\nP\r\n1\r\n" + QByteArray(300, 'a') + "(Z)\r\n0\r\n")
        << MakeLeague("C", "P", {std::string(300, 'a') + "(Z)"});
    // 70000 bytes is more than 65536, so a length kept in 16 bits would cut the caption or wrap.
    QTest::newRow("a caption longer than 64 KB is read whole")
        << QByteArray("C\r\nP\r\n0\r\n1\r\n" + QByteArray(70000, '\xE0') + "\r\n1:0\r\n")
        << MakeLeague("C", "P", {}, {{std::string(70000, '\xE0'), "1:0"}});
}

void LeagueFileTest::readsTolerantly() {
    QFETCH(QByteArray, bytes);
    QFETCH(League, league);
    CompareLeagues(velmora::ReadLeagueFile(Bytes(bytes)), league);
}

void LeagueFileTest::refusesACountThatIsNotANumber_data() {
    QTest::addColumn<QByteArray>("bytes");

    // Clan and period are valid in these rows, so the error can come from nothing but the count
    // that follows.
    const QByteArray head = "Wolves\r\nP\r\n";
    QTest::newRow("a count directly followed by letters") << head + "3abc\r\nA\r\nB\r\nC\r\n0\r\n";
    QTest::newRow("a word") << head + "three\r\n";
    QTest::newRow("a decimal fraction") << head + "1.5\r\n";
    QTest::newRow("an exponent") << head + "1e2\r\n";
    QTest::newRow("a sign alone") << head + "-\r\n";
    QTest::newRow("a plus sign alone") << head + "+\r\n";
    QTest::newRow("two signs") << head + "+-1\r\n";
    // The range is -2147483648 to 2147483647. This row and the next go one step past either end,
    // while readsTolerantly_data accepts the lower end itself.
    QTest::newRow("one over the 32-bit range") << head + "2147483648\r\n";
    QTest::newRow("one under the 32-bit range") << head + "-2147483649\r\n";
    QTest::newRow("a huge decimal within 32 bytes") << head + QByteArray(32, '9') + "\r\n";
    QTest::newRow("a huge decimal past 32 bytes, out of range in its first 32")
        << head + QByteArray(40, '9') + "\r\n";
    // The x is byte 21, inside the 32 that are read, so the long run of zeros does not hide it.
    QTest::newRow("a letter within the first 32 bytes of a long count")
        << head + QByteArray(20, '0') + "x" + QByteArray(20, '0') + "\r\n";
    QTest::newRow("a hexadecimal prefix without digits") << head + "$\r\n";
    QTest::newRow("0x without digits") << head + "0x\r\n";
    QTest::newRow("x without digits") << head + "x\r\n";
    // The value would be 1, but more than eight hexadecimal digits are refused whatever they add
    // up to; "$00000002" with eight is accepted.
    QTest::newRow("nine hexadecimal digits") << head + "$000000001\r\n";
    QTest::newRow("a hexadecimal number beyond 32 bits") << head + "0x1FFFFFFFF\r\n";
    QTest::newRow("a letter that is no hexadecimal digit") << head + "$1G\r\n";
    QTest::newRow("a sign before a hexadecimal prefix") << head + "-$1\r\n";
    // A byte above 0x7F is no blank, so it does not end the number as a space, tab or control byte
    // would.
    QTest::newRow("a high byte after the digits") << head + "3\xB9\r\n";
    QTest::newRow("a bad game count after a good roster") << head + "1\r\nAnn(Z)\r\nmany\r\n";
    QTest::newRow("a bad game count in an LF-only file") << QByteArray("C\nP\n0\n0x\n");
}

void LeagueFileTest::refusesACountThatIsNotANumber() {
    QFETCH(QByteArray, bytes);
    try {
        velmora::ReadLeagueFile(Bytes(bytes));
        // Runs when the reader returned normally. A LeagueLimitError would not be caught below, so
        // a malformed count must not be reported as a large one.
        QFAIL("the count was accepted");
    } catch (const InOutError& error) {
        QCOMPARE(error.code(), velmora::kInvalidNumericInput);
        QCOMPARE(std::string(error.what()), std::string("Invalid numeric input"));
    }
}

void LeagueFileTest::refusesCountsBeyondTheLeague_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<LeagueLimitError::Kind>("kind");
    QTest::addColumn<qint64>("count");

    // One more than the 101 players allowed. No entries follow, so the refusal rests on the count
    // alone.
    QTest::newRow("a roster of 102 players")
        << QByteArray("C\r\nP\r\n102\r\n") << LeagueLimitError::Kind::TooManyPlayers << qint64(102);
    // $7FFFFFFF is 2147483647, the largest positive 32-bit number. The error must carry the count
    // as it was read.
    QTest::newRow("the largest roster count, written in hexadecimal")
        << QByteArray("C\r\nP\r\n$7FFFFFFF\r\n") << LeagueLimitError::Kind::TooManyPlayers
        << qint64(INT32_MAX);
    QTest::newRow("5051 games") << QByteArray("C\r\nP\r\n0\r\n5051\r\n")
                                << LeagueLimitError::Kind::TooManyGames << qint64(5051);
    QTest::newRow("the largest game count after a full roster")
        << QByteArray("C\r\nP\r\n1\r\nAnn(Z)\r\n2147483647\r\n") << LeagueLimitError::Kind::TooManyGames
        << qint64(INT32_MAX);
}

void LeagueFileTest::refusesCountsBeyondTheLeague() {
    QFETCH(QByteArray, bytes);
    QFETCH(LeagueLimitError::Kind, kind);
    QFETCH(qint64, count);
    QElapsedTimer timer;
    timer.start();
    try {
        velmora::ReadLeagueFile(Bytes(bytes));
        QFAIL("the count was accepted");
    } catch (const LeagueLimitError& error) {
        QCOMPARE(error.kind(), kind);
        QCOMPARE(error.count(), count);
    }
    // Refused before a single entry is made.
    QVERIFY2(timer.elapsed() < 100, qPrintable(QString::number(timer.elapsed()) + " ms"));
}

void LeagueFileTest::countsUpToTheCapsReadQuicklyFromAShortFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("games");

    // Memory for 5050 games comes from a file of a few bytes. The count is exactly at the limit,
    // so it is accepted and the missing lines become empty texts.
    QTest::newRow("four lines promising 5050 games give 5050 empty games")
        << QByteArray("\r\n\r\n0\r\n5050\r\n") << 0 << 5050;
    QTest::newRow("three lines promising 101 players give 101 empty entries")
        << QByteArray("C\r\nP\r\n101\r\n") << 101 << 0;
    QTest::newRow("the caps written in hexadecimal") << QByteArray("C\r\nP\r\n$65\r\n") << 101 << 0;
    // 0x13BA is 4096 + 768 + 176 + 10 = 5050, and $65 in the row above is 6 * 16 + 5 = 101.
    QTest::newRow("5050 games promised after two real entries")
        << QByteArray("C\nP\n2\nAnn(Z)\nBob(T)\n0x13BA\n") << 2 << 5050;
}

void LeagueFileTest::countsUpToTheCapsReadQuicklyFromAShortFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, players);
    QFETCH(int, games);
    QElapsedTimer timer;
    timer.start();
    const League league = velmora::ReadLeagueFile(Bytes(bytes));
    // The time is taken before the checks below, so the loop over up to 5050 games is not
    // measured.
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(league.roster.size(), std::size_t(players));
    QCOMPARE(league.games.size(), std::size_t(games));
    for (const Game& game : league.games)
        QVERIFY(game.caption.empty() && game.score.empty());
    QVERIFY2(elapsed < 500, qPrintable(QString::number(elapsed) + " ms"));
}

// What a read found, as one comparable text: complete, then promised/read of players and games,
// with "?" for a count that was missing.
QByteArray Summary(const velmora::LeagueReadReport& report) {
    // Keeps a missing count apart from a count of zero: "?/0" means the file ended before the
    // number, "0/0" that the number was there and promised nothing.
    const auto count = [](bool present, int promised) {
        return present ? QByteArray::number(promised) : QByteArray("?");
    };
    return QByteArray(report.complete ? "complete" : "short") + " players " +
           count(report.playerCountPresent, report.playersPromised) + "/" +
           QByteArray::number(report.playersRead) + " games " +
           count(report.gameCountPresent, report.gamesPromised) + "/" + QByteArray::number(report.gamesRead);
}

void LeagueFileTest::reportsAFileThatEndsEarly_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("summary");

    const QByteArray wolves = WolvesBytes("\r\n");
    // The offset just past line `n` (1-based) of the Wolves file.
    const auto afterLine = [&](int n) {
        // Each round moves just past the next LF: for n = 1 that is byte 8, after "Wolves" and its
        // CR LF. n must be 0 to 13, as a search past the last line gives -1 and sends the offset
        // back to 0.
        qsizetype at = 0;
        for (int i = 0; i < n; ++i)
            at = wolves.indexOf('\n', at) + 1;
        return wolves.left(at);
    };

    QTest::newRow("the whole file") << wolves << QByteArray("complete players 3/3 games 3/3");
    QTest::newRow("the whole file with LF line ends")
        << WolvesBytes("\n") << QByteArray("complete players 3/3 games 3/3");
    // The missing CR LF does not make the file short, because the score itself is there.
    QTest::newRow("the last score without its line end")
        << wolves.chopped(2) << QByteArray("complete players 3/3 games 3/3");
    QTest::newRow("lines after the last game") << wolves + "junk\r\n"
                                               << QByteArray("complete players 3/3 games 3/3");
    QTest::newRow("an empty league") << QByteArray("C\r\nP\r\n0\r\n0\r\n")
                                     << QByteArray("complete players 0/0 games 0/0");
    // Negative counts are reported as 0 promised, so nothing can be missing and the file counts as
    // whole.
    QTest::newRow("negative counts promise nothing")
        << QByteArray("C\r\nP\r\n-2\r\n-1\r\n") << QByteArray("complete players 0/0 games 0/0");

    // ReadLeagueFile gives an empty league for this input without complaint; the report is what
    // tells it from a league that really has no players.
    QTest::newRow("an empty file") << QByteArray() << QByteArray("short players ?/0 games ?/0");
    QTest::newRow("the clan name only") << afterLine(1) << QByteArray("short players ?/0 games ?/0");
    QTest::newRow("clan and period: both counts missing")
        << afterLine(2) << QByteArray("short players ?/0 games ?/0");
    QTest::newRow("the roster count and nothing after it")
        << afterLine(3) << QByteArray("short players 3/0 games ?/0");
    QTest::newRow("one entry of three") << afterLine(4) << QByteArray("short players 3/1 games ?/0");
    QTest::newRow("the roster whole, the game count missing")
        << afterLine(6) << QByteArray("short players 3/3 games ?/0");
    // Blanks are skipped in search of the count and the data then ends, so the count is missing
    // rather than zero.
    QTest::newRow("blank lines where the game count should be") << afterLine(6) + "\r\n \r\n"
                                                                << QByteArray("short players 3/3 games ?/0");
    QTest::newRow("the game count and no games") << afterLine(7) << QByteArray("short players 3/3 games 3/0");
    // A game counts as read once its score line is there too. The caption still reaches the
    // league, but gamesRead stays at 0.
    QTest::newRow("a caption without its score") << afterLine(8) << QByteArray("short players 3/3 games 3/0");
    QTest::newRow("a caption cut halfway")
        << afterLine(7) + "Ann(Z)  V" << QByteArray("short players 3/3 games 3/0");
    QTest::newRow("one game of three") << afterLine(9) << QByteArray("short players 3/3 games 3/1");
    QTest::newRow("the last caption without its score")
        << afterLine(12) << QByteArray("short players 3/3 games 3/2");
    // The mark stands where the third entry would begin, so two of three players are read although
    // the bytes of the other lines follow it.
    QTest::newRow("a Ctrl-Z in the roster ends the file there")
        << afterLine(5) + "\x1A" + wolves.mid(afterLine(5).size())
        << QByteArray("short players 3/2 games ?/0");
    QTest::newRow("a Ctrl-Z after the last game is a whole file")
        << wolves + "\x1A" << QByteArray("complete players 3/3 games 3/3");
    // The second CR LF is the score line, empty but present. Without these two bytes the game
    // would count as missing its score.
    QTest::newRow("an empty last score line is still a line")
        << QByteArray("C\r\nP\r\n0\r\n1\r\nAnn(Z)  VS  Bob(T)\r\n\r\n")
        << QByteArray("complete players 0/0 games 1/1");
}

void LeagueFileTest::reportsAFileThatEndsEarly() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, summary);
    const velmora::LeagueReadReport report = velmora::ReadLeagueFileReport(Bytes(bytes));
    QCOMPARE(Summary(report), summary);
    // The league is the one the plain reader gives, short or not.
    CompareLeagues(report.league, velmora::ReadLeagueFile(Bytes(bytes)));
}

// Every cut of a file this program wrote, at every byte, is either reported short or keeps all
// of the league's lines; no cut passes as whole while entries are missing.
void LeagueFileTest::reportsEveryCutOfAWholeFile() {
    // The alphabet has no CR, LF or Ctrl-Z, so the cut is the one thing that can end the file
    // early. Eight players give 28 games.
    const League league = RandomLeague(7, "abcXYZ \xE0\xFF", 8);
    const std::string bytes = velmora::WriteLeagueFile(league);
    // The last line's first byte: from there on every line is in the file.
    const std::size_t lastLine = bytes.rfind('\n', bytes.size() - 2) + 1;
    // Both ends are included: size 0 is the empty file and the full size is the uncut one.
    for (std::size_t size = 0; size <= bytes.size(); ++size) {
        const velmora::LeagueReadReport report =
            velmora::ReadLeagueFileReport(std::string_view(bytes).substr(0, size));
        // At size == lastLine the last score has no byte yet and the file is short; one byte more
        // and it counts as whole. So "2:1" cut to "2" still passes as complete.
        QVERIFY2(report.complete == (size > lastLine), qPrintable(QString::number(size)));
        QVERIFY(report.playersRead <= report.playersPromised && report.gamesRead <= report.gamesPromised);
        if (report.complete) {
            QCOMPARE(report.league.roster, league.roster);
            // The number of games is compared and not their texts, since a cut inside the last
            // score leaves that one shorter.
            QCOMPARE(report.league.games.size(), league.games.size());
        }
    }
}

QTEST_APPLESS_MAIN(LeagueFileTest)
#include "league_file_test.moc"
