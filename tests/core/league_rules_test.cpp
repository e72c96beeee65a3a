// The league file's [velmora] block: written only for rules other than the default, read back
// with unknown keys kept, a damaged block read as the default rule and said what was wrong.
#include <QTest>

#include "files/league_file.h"
#include "files/league_rules.h"

using namespace velmora;

namespace {

// Two players, their one game, the lines every league file has; "|" stands for CR LF.
const QByteArray kLeague = "Wolves|01.09.05  po  30.09.05|2|Ann(Z)|Bob(T)|1|Ann(Z)  VS  Bob(T)|2:1|";

// Takes the text by value because replace() changes it in place; kLeague itself stays as it is. A
// '|' can't stand for itself in a row, as each one becomes two bytes.
std::string Bytes(QByteArray text) {
    return text.replace('|', "\r\n").toStdString();
}

}  // namespace

// Registers the enum with Qt's meta-type system, so that it can be a data column and be fetched
// again. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(RulesDamage::Kind)

class LeagueRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with read() by the _data suffix and runs read() once for each row.
    void read_data() {
        QTest::addColumn<QByteArray>("tail");  // after the last game
        QTest::addColumn<QString>("tiebreak");
        QTest::addColumn<QStringList>("unknown");
        QTest::addColumn<RulesDamage::Kind>("damage");
        QTest::addColumn<int>("line");
        using K = RulesDamage::Kind;
        QTest::newRow("no block") << QByteArray() << "maps" << QStringList{} << K::None << 0;
        QTest::newRow("text after the last game is passed over as before")
            << QByteArray("whatever|tiebreak=h2h|") << "maps" << QStringList{} << K::None << 0;
        QTest::newRow("a rule") << QByteArray("[velmora]|tiebreak=h2h,h2h-maps,maps|") << "h2h,h2h-maps,maps"
                                << QStringList{} << K::None << 0;
        QTest::newRow("every criterion") << QByteArray("[velmora]|tiebreak=h2h,h2h-maps,maps,won,wins,sb|")
                                         << "h2h,h2h-maps,maps,won,wins,sb" << QStringList{} << K::None << 0;
        // Without a '|' in the tail Bytes() leaves it alone, so CR LF lines are followed here by
        // bare LF ones.
        QTest::newRow("LF line ends, blank lines, no last line end")
            << QByteArray("\n[velmora]\n\ntiebreak=sb") << "sb" << QStringList{} << K::None << 0;
        QTest::newRow("unknown keys kept in order, = in a value")
            << QByteArray("[velmora]|colour=red|tiebreak=wins|note=a=b|") << "wins"
            << QStringList{"colour=red", "note=a=b"} << K::None << 0;
        QTest::newRow("not key=value") << QByteArray("[velmora]|tiebreak=h2h|garbage|") << "maps"
                                       << QStringList{} << K::NotKeyValue << 11;
        QTest::newRow("an empty key")
            << QByteArray("[velmora]|=h2h|") << "maps" << QStringList{} << K::NotKeyValue << 10;
        QTest::newRow("an unknown criterion, the other keys kept")
            << QByteArray("[velmora]|x=1|tiebreak=h2h,goals|") << "maps" << QStringList{"x=1"}
            << K::BadTieBreak << 11;
        // A key with an empty value is damage, unlike a block with no tiebreak key at all, which
        // reads back undamaged in roundTrip().
        QTest::newRow("no criterion")
            << QByteArray("[velmora]|tiebreak=|") << "maps" << QStringList{} << K::BadTieBreak << 10;
        // Neither the first nor the last of the two wins; the default does.
        QTest::newRow("tiebreak twice") << QByteArray("[velmora]|tiebreak=h2h|tiebreak=sb|") << "maps"
                                        << QStringList{} << K::RepeatedKey << 11;
        QTest::newRow("the first damage is the one said") << QByteArray("[velmora]|bad line|tiebreak=nope|")
                                                          << "maps" << QStringList{} << K::NotKeyValue << 10;
        QTest::newRow("after a Ctrl-Z nothing is read")
            << QByteArray("\x1a[velmora]|tiebreak=h2h|") << "maps" << QStringList{} << K::None << 0;
    }
    void read() {
        QFETCH(QByteArray, tail);
        QFETCH(QString, tiebreak);
        QFETCH(QStringList, unknown);
        QFETCH(RulesDamage::Kind, damage);
        QFETCH(int, line);
        const LeagueReadReport report = ReadLeagueFileReport(Bytes(kLeague + tail));
        // Damage in the block must not cost the league its games or make the file count as cut
        // short.
        QVERIFY(report.complete);
        QCOMPARE(report.league.games.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(TieBreakKeys(report.league.rules.tiebreak)), tiebreak);
        QStringList kept;
        // Joining with '=' restores the line's text, so note=a=b is compared whole, and the list
        // comparison checks the order too.
        for (const auto& [key, value] : report.league.rules.unknown)
            kept << QString::fromStdString(key + "=" + value);
        QCOMPARE(kept, unknown);
        QCOMPARE(report.rulesDamage.kind, damage);
        QCOMPARE(report.rulesDamage.line, line);
    }

    // The default rule writes the file exactly as before; any other adds the block, which reads
    // back to the same league and writes the same bytes again.
    void roundTrip_data() {
        QTest::addColumn<QString>("tiebreak");
        // Keys and values alternate here, {"x", "1"} being one pair, while read_data() holds whole
        // lines.
        QTest::addColumn<QStringList>("unknown");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("default: no block") << "maps" << QStringList{} << QByteArray();
        QTest::newRow("a rule") << "h2h,maps" << QStringList{} << QByteArray("[velmora]|tiebreak=h2h,maps|");
        QTest::newRow("the default rule with unknown keys")
            << "maps" << QStringList{"x", "1"} << QByteArray("[velmora]|x=1|");
        // Latin-1 maps each byte to the code point of the same number, so toLatin1() in
        // roundTrip() gives back the byte EF; UTF-8 would make it two bytes.
        QTest::newRow("a rule and unknown keys, Windows-1251 kept")
            << "sb" << QStringList{QString::fromLatin1("\xEF"), QString::fromLatin1("\xE0\xE1")}
            << QByteArray("[velmora]|tiebreak=sb|\xEF=\xE0\xE1|");
    }
    void roundTrip() {
        QFETCH(QString, tiebreak);
        QFETCH(QStringList, unknown);
        QFETCH(QByteArray, tail);
        League league = ReadLeagueFile(Bytes(kLeague));
        // Dereferenced without a check, so each row's criteria must parse.
        league.rules.tiebreak = *ParseTieBreakKeys(tiebreak.toStdString());
        for (qsizetype i = 0; i + 1 < unknown.size(); i += 2)
            league.rules.unknown.emplace_back(unknown[i].toLatin1().toStdString(),
                                              unknown[i + 1].toLatin1().toStdString());
        const std::string bytes = WriteLeagueFile(league);
        QCOMPARE(QByteArray::fromStdString(bytes), QByteArray::fromStdString(Bytes(kLeague + tail)));
        const LeagueReadReport back = ReadLeagueFileReport(bytes);
        // A damaged block also reads as maps, so in the default rows an equal league alone
        // wouldn't prove the block was accepted.
        QCOMPARE(back.rulesDamage.kind, RulesDamage::Kind::None);
        QVERIFY(back.league == league);
        QCOMPARE(WriteLeagueFile(back.league), bytes);
    }
};

// Runs the slots without creating an application object. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp.
QTEST_APPLESS_MAIN(LeagueRulesTest)
#include "league_rules_test.moc"
