// aliases.txt: names mapped to the end of their chains, every bad line reported with its number
// and skipped, cycles refused, and the line the player view adds reading back as meant.
#include <QElapsedTimer>
#include <QTest>

#include "files/archive_aliases.h"

using namespace velmora;
using Kind = AliasProblem::Kind;

// Test tables hold their cells as QVariant, so the map type has to be known to Qt's meta-type
// system before addColumn and QFETCH below can carry it.
Q_DECLARE_METATYPE(AliasMap)

namespace {

// "line:kind" for each problem, to compare as one text.
QStringList Problems(const Aliases& aliases) {
    QStringList out;
    for (const AliasProblem& p : aliases.problems)
        out << QString("%1:%2").arg(p.line).arg(int(p.kind));
    return out;
}

// Spells an expected problem in the same form Problems gives, so both must change together. Going
// through the enumerator instead of a written number keeps the rows right if the kinds are
// reordered.
QString P(int line, Kind kind) {
    return QString("%1:%2").arg(line).arg(int(kind));
}

}  // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name plus
// _data: the table is filled first, then the test runs once for each row. Renaming one of a pair
// without the other breaks that link.
class ArchiveAliasesTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<AliasMap>("map");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("one line") << QByteArray("Anna = Ann\n") << AliasMap{{"Anna", "Ann"}} << QStringList();
        QTest::newRow("no spaces, no final line end, blanks around")
            << QByteArray("  Anna=Ann\t") << AliasMap{{"Anna", "Ann"}} << QStringList();
        QTest::newRow("comments, blank lines, CR LF, byte-order mark")
            << QByteArray("\xEF\xBB\xBF# renamed players\r\n\r\n   # indented comment\r\nAnna = Ann\r\n")
            << AliasMap{{"Anna", "Ann"}} << QStringList();
        // The file is UTF-8 but the map holds Windows-1251, one byte a letter: the four letters of
        // the old name are eight bytes in the file and C2 E0 F1 FF in the map.
        QTest::newRow("Cyrillic, as Windows-1251")
            << QByteArray("Вася = Василий\n")
            << AliasMap{{"\xC2\xE0\xF1\xFF", "\xC2\xE0\xF1\xE8\xEB\xE8\xE9"}} << QStringList();
        QTest::newRow("a chain ends at its last name")
            << QByteArray("a = b\nb = c\nc = d\n") << AliasMap{{"a", "d"}, {"b", "d"}, {"c", "d"}}
            << QStringList();
        // The same map as the row above is expected, so the order of the lines must not matter: a
        // reaches d although its own line comes last.
        QTest::newRow("a chain given backwards")
            << QByteArray("c = d\nb = c\na = b\n") << AliasMap{{"a", "d"}, {"b", "d"}, {"c", "d"}}
            << QStringList();
        QTest::newRow("two names onto one")
            << QByteArray("a = x\nb = x\n") << AliasMap{{"a", "x"}, {"b", "x"}} << QStringList();
        QTest::newRow("a cycle of two")
            << QByteArray("a = b\nb = a\n") << AliasMap{{"a", "b"}} << QStringList{P(2, Kind::Cycle)};
        // Only the line that would close the circle is refused. With a = b and b = c in place, c =
        // a is dropped, and both a and b still end at c.
        QTest::newRow("a cycle of three")
            << QByteArray("a = b\nb = c\nc = a\n") << AliasMap{{"a", "c"}, {"b", "c"}}
            << QStringList{P(3, Kind::Cycle)};
        QTest::newRow("the same line twice is no problem")
            << QByteArray("a = b\na = b\n") << AliasMap{{"a", "b"}} << QStringList();
        QTest::newRow("an old name onto a second new one")
            << QByteArray("a = b\na = c\n") << AliasMap{{"a", "b"}} << QStringList{P(2, Kind::Conflict)};
        QTest::newRow("a name onto itself")
            << QByteArray("a = a\n") << AliasMap{} << QStringList{P(1, Kind::SameName)};
        QTest::newRow("no equals sign")
            << QByteArray("a b\nc = d\n") << AliasMap{{"c", "d"}} << QStringList{P(1, Kind::NoSeparator)};
        QTest::newRow("a blank side")
            << QByteArray("= a\nb =\n  =  \n") << AliasMap{}
            << QStringList{P(1, Kind::EmptyName), P(2, Kind::EmptyName), P(3, Kind::EmptyName)};
        // C2 opens a two-byte UTF-8 sequence, and E0 cannot continue it. The bad line must not
        // stop the next one from being read.
        QTest::newRow("not UTF-8") << QByteArray("\xC2\xE0\xF1 = x\nok = y\n") << AliasMap{{"ok", "y"}}
                                   << QStringList{P(1, Kind::NotUtf8)};
        // C0 BD is a two-byte spelling of 3D, the equals sign. UTF-8 allows only the shortest
        // form, so a lenient decoder would see a separator where there is none.
        QTest::newRow("an overlong form is not UTF-8")
            << QByteArray("\xC0\xBD = x\n") << AliasMap{} << QStringList{P(1, Kind::NotUtf8)};
        // This is valid UTF-8, so it gets a kind of its own: the characters have no place in
        // Windows-1251.
        QTest::newRow("a character no league file can hold")
            << QByteArray("日本 = x\n") << AliasMap{} << QStringList{P(1, Kind::NotInCodePage)};
        // The line is split once, and whatever follows that separator belongs to the new name,
        // further equals signs included.
        QTest::newRow("a new name holding an equals sign")
            << QByteArray("old = a=b\n") << AliasMap{{"old", "a=b"}} << QStringList();
        QTest::newRow("numbers count every line")
            << QByteArray("# one\n\nx\ny = z\nw\n") << AliasMap{{"y", "z"}}
            << QStringList{P(3, Kind::NoSeparator), P(5, Kind::NoSeparator)};
    }
    void parse() {
        QFETCH(QByteArray, file);
        QFETCH(AliasMap, map);
        QFETCH(QStringList, problems);
        const Aliases aliases = ParseAliases(file.toStdString());
        // Compared before the map because QCOMPARE shows the differing text on failure, while the
        // QVERIFY below can only say that the maps differ.
        QCOMPARE(Problems(aliases), problems);
        QVERIFY(aliases.map == map);
    }

    void conflictNamesTheEarlierTarget() {
        const Aliases aliases = ParseAliases("a = b\na = c\n");
        // A failed QCOMPARE returns from the test, so problems[0] is never touched on an empty
        // list.
        QCOMPARE(aliases.problems.size(), std::size_t(1));
        QCOMPARE(aliases.problems[0].other, std::string("b"));
    }

    // A long chain, written backwards and forwards, reads in linear time.
    void longChainsReadQuickly() {
        std::string forwards, backwards;
        // Walking every chain from its start would take n(n+1)/2 steps, about 20 billion for
        // 200000 names, far beyond the time limit below. Ends already found have to be reused.
        const int n = 200000;
        for (int i = 0; i < n; ++i)
            forwards += "n" + std::to_string(i) + " = n" + std::to_string(i + 1) + "\n";
        for (int i = n - 1; i >= 0; --i)
            backwards += "n" + std::to_string(i) + " = n" + std::to_string(i + 1) + "\n";
        for (const std::string* file : {&forwards, &backwards}) {
            QElapsedTimer timer;
            timer.start();
            const Aliases aliases = ParseAliases(*file);
            QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
            QCOMPARE(aliases.map.size(), std::size_t(n));
            QCOMPARE(aliases.map.at("n0"), "n" + std::to_string(n));
            QCOMPARE(aliases.map.at("n12345"), "n" + std::to_string(n));
        }
        // ... and closing it is still a cycle.
        const Aliases closed = ParseAliases(forwards + "n" + std::to_string(n) + " = n0\n");
        QCOMPARE(closed.problems.size(), std::size_t(1));
        QCOMPARE(closed.problems[0].kind, Kind::Cycle);
        // The n chain lines come first, so the closing line is number 200001.
        QCOMPARE(closed.problems[0].line, n + 1);
    }

    // The line the player view adds: at the end, after a line end, and read back as meant.
    void withAlias_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("oldName");  // Windows-1251
        QTest::addColumn<QByteArray>("newName");
        QTest::addColumn<QByteArray>("result");  // empty: refused
        QTest::newRow("to an empty file")
            << QByteArray() << QByteArray("Anna") << QByteArray("Ann") << QByteArray("Anna = Ann\n");
        // The missing line end is supplied as a bare LF even though the line before uses CR LF,
        // and the bytes already there stay as they were.
        QTest::newRow("after a last line without its end")
            << QByteArray("# ours\r\nx = y") << QByteArray("Anna") << QByteArray("Ann")
            << QByteArray("# ours\r\nx = y\nAnna = Ann\n");
        QTest::newRow("Cyrillic as UTF-8") << QByteArray("") << QByteArray("\xC2\xE0\xF1\xFF")
                                           << QByteArray("Ann") << QByteArray("Вася = Ann\n");
        QTest::newRow("an equals sign in the new name")
            << QByteArray() << QByteArray("a") << QByteArray("b=c") << QByteArray("a = b=c\n");
        QTest::newRow("an equals sign in the old name")
            << QByteArray() << QByteArray("a=b") << QByteArray("c") << QByteArray("a=b = c\n");
        // Written out, this would be "a = b = c", which reads back as a mapped to "b = c". The row
        // above is accepted because the only spaced separator in its line is the one added.
        QTest::newRow("the separator in the old name")
            << QByteArray() << QByteArray("a = b") << QByteArray("c") << QByteArray();
        // The line "#1 = c" would be read back as a comment and the alias lost.
        QTest::newRow("a name that starts a comment")
            << QByteArray() << QByteArray("#1") << QByteArray("c") << QByteArray();
        // Reading trims the blanks around a name, so " a" would come back as "a", a different
        // name.
        QTest::newRow("blanks at an end")
            << QByteArray() << QByteArray(" a") << QByteArray("c") << QByteArray();
        QTest::newRow("an empty name") << QByteArray() << QByteArray("") << QByteArray("c") << QByteArray();
    }
    void withAlias() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, oldName);
        QFETCH(QByteArray, newName);
        QFETCH(QByteArray, result);
        QCOMPARE(QByteArray::fromStdString(
                     WithAlias(file.toStdString(), oldName.toStdString(), newName.toStdString())),
                 result);
    }
};

// No application object is created, which is enough for tests without an event loop. The moc file
// is included after it because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(ArchiveAliasesTest)
#include "archive_aliases_test.moc"
