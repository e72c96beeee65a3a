// The recovery file's format: written byte for byte as the earlier writer wrote it (Qt's
// percent-encoding, ISO time and SHA-256), so that files left before an update still read; the
// stamp of the league's file kept beside it; the checksum against known digests; what a note may
// hold; and the notes that do not hold together.
#include <QCryptographicHash>
#include <QDateTime>
#include <QTest>
#include <QUrl>
#include <string>

#include "files/recovery_note.h"
#include "files/sha256.h"

using velmora::ComposeRecoveryFile;
using velmora::FileStamp;
using velmora::ParseRecoveryFile;
using velmora::RecoveryNote;

namespace {

// The length is passed along with the pointer, so a zero byte would not end the string early, and
// bytes above 0x7F go through unconverted. Bytes below is the way back, and the comparisons in
// this test are made on QByteArray so that a failure can show the bytes.
std::string Std(const QByteArray& bytes) {
    return std::string(bytes.constData(), bytes.size());
}

QByteArray Bytes(const std::string& bytes) {
    return QByteArray::fromStdString(bytes);
}

// The rows below lean on this text. Its line ends are CR LF, so it holds no "\n\n", and the first
// such pair in a composed file is the end of the note. "Ann" stands in it once, which the
// changed-byte row needs. The two bytes above 0x7F would show up any text conversion on the way.
const QByteArray kLeague = "Wolves\r\n01.09.05  \xEF\xEE  30.09.05\r\n1\r\nAnn(Z)\r\n0\r\n";

// A recovery file as the earlier writer, built on Qt, composed it.
QByteArray EarlierFile(qint64 pid, const QString& belongsTo, const QDateTime& changed,
                       const QByteArray& league) {
    // The order of these lines matters, because composesAsTheEarlierWriterDid compares whole files
    // and not fields.
    QByteArray file = "Velmora recovery 1\n";
    file += "pid: " + QByteArray::number(pid) + '\n';
    // Escaping keeps the name on one line: "/tmp/a\nb" becomes "/tmp/a%0Ab", so a line end in a
    // path can neither start a new key nor end the note early. The "/" is passed as the sign to
    // leave bare.
    file += "file: " + QUrl::toPercentEncoding(belongsTo, "/") + '\n';
    // With ISODateWithMs the three millisecond digits are written even when they are zero, and a
    // UTC time ends in "Z", as in "2026-01-02T03:04:05.000Z".
    file += "changed: " + changed.toUTC().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    file += "size: " + QByteArray::number(league.size()) + '\n';
    file += "sha256: " + QCryptographicHash::hash(league, QCryptographicHash::Sha256).toHex() + '\n';
    file += '\n';
    // The league follows the empty line as raw bytes, without escapes or an end mark. Size and
    // checksum are therefore what tells a reader that it is whole.
    return file + league;
}

// The "Z" in the text is what makes the result UTC rather than local time. Text that cannot be
// read gives an invalid QDateTime and no error, so callers that depend on a row's time check it.
QDateTime Utc(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
}

}  // namespace

// Qt Test calls a slot named with _data first, then runs the slot of the same name once for each
// row added there. QFETCH finds a column by its name and type, so both must agree between the two
// slots.
class RecoveryNoteTest : public QObject {
    Q_OBJECT

private slots:
    void sha256_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("digest");  // empty: as Qt computes it
        QTest::newRow("empty") << QByteArray()
                               << QByteArray(
                                      "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
        QTest::newRow("abc") << QByteArray("abc")
                             << QByteArray(
                                    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
        // These 56 bytes look like one block, but padding adds a 0x80 byte and an 8-byte length:
        // 56 + 9 = 65, one more than 64, so a second block is needed. The sizes further down use
        // the same sum: 55 and 119 just fit, 56 and 120 spill over.
        QTest::newRow("two blocks")
            << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
            << QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
        // A million bytes is exactly 15625 blocks of 64, so the padding gets a block to itself.
        // The length, 8,000,000 bits, takes three bytes of the length field.
        QTest::newRow("a million a")
            << QByteArray(1000000, 'a')
            << QByteArray("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
        // Around the block and the length field, where padding goes wrong.
        for (const int size : {55, 56, 57, 63, 64, 65, 119, 120, 128})
            QTest::addRow("%d bytes", size) << QByteArray(size, char(0xE9)) << QByteArray();
    }
    void sha256() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, digest);
        // QFETCH makes a local copy, so filling it in leaves the row as it was. Rows with a digest
        // written out do not depend on Qt's hash; the others compare the two implementations.
        if (digest.isEmpty())
            digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        QCOMPARE(Bytes(velmora::Sha256Hex(Std(bytes))), digest);
    }

    void composesAsTheEarlierWriterDid_data() {
        QTest::addColumn<QString>("belongsTo");
        QTest::addColumn<QDateTime>("changed");
        QTest::addColumn<QByteArray>("league");
        QTest::newRow("a league with its file")
            << QStringLiteral("/leagues/wolves.vlm") << Utc("2026-01-02T03:04:05.678Z") << kLeague;
        // A null QString gives the line "file: " with nothing after the space. The reader has to
        // take that as an empty name and not as a missing key. QString compares null and empty as
        // equal, so the way back passes too.
        QTest::newRow("a league never saved") << QString() << Utc("2026-01-02T03:04:05.000Z") << kLeague;
        // The name's own percent sign must be written as "%25", or reading would take it for the
        // start of an escape. Cyrillic letters are escaped byte by byte from their UTF-8 form.
        QTest::newRow("Cyrillic, spaces and signs")
            << QStringLiteral(u"/home/ann/Лиги клана/осень 100%#?&+=;,'\"[]@!$.vlm")
            << Utc("2025-10-31T23:59:59.999Z") << kLeague;
        QTest::newRow("the unreserved signs")
            << QStringLiteral("~ann/a-b_c.d/x~y.vlm") << Utc("2024-02-29T12:00:00.001Z") << kLeague;
        QTest::newRow("a line end in the name")
            << QStringLiteral("/tmp/a\nb\r\n.vlm") << Utc("2000-01-01T00:00:00.000Z") << kLeague;
        QTest::newRow("the epoch") << QStringLiteral("/x.vlm") << Utc("1970-01-01T00:00:00.000Z") << kLeague;
        // This is -1 ms. Division that rounds toward zero would put it in second 0 of 1970 with a
        // negative remainder; it has to round down to the last second of 1969 with 999 ms.
        QTest::newRow("before the epoch")
            << QStringLiteral("/x.vlm") << Utc("1969-12-31T23:59:59.999Z") << kLeague;
        QTest::newRow("the last day of 9999")
            << QStringLiteral("/x.vlm") << Utc("9999-12-31T23:59:59.999Z") << kLeague;
        QTest::newRow("a leap century")
            << QStringLiteral("/x.vlm") << Utc("2000-02-29T01:02:03.004Z") << kLeague;
        QTest::newRow("an empty league")
            << QStringLiteral("/x.vlm") << Utc("2031-07-15T08:09:10.011Z") << QByteArray();
        // The league begins with line ends of its own, so the file has four in a row. The split
        // belongs at the first empty line; a search from the end would cut the league short.
        QTest::newRow("blank lines in the league")
            << QStringLiteral("/x.vlm") << Utc("2031-07-15T08:09:10.011Z")
            << QByteArray("\n\nC\n\n\r\n\r\n\n");
    }
    void composesAsTheEarlierWriterDid() {
        QFETCH(QString, belongsTo);
        QFETCH(QDateTime, changed);
        QFETCH(QByteArray, league);
        QVERIFY(changed.isValid());
        RecoveryNote note;
        note.pid = 4242;
        note.belongsTo = Std(belongsTo.toUtf8());
        note.changedMs = changed.toMSecsSinceEpoch();
        const QByteArray earlier = EarlierFile(4242, belongsTo, changed, league);
        QCOMPARE(Bytes(ComposeRecoveryFile(note, Std(league))), earlier);

        // The reader is given the file composed with Qt, not the one from ComposeRecoveryFile, so
        // an error shared by writer and reader cannot cancel itself out.
        const auto parsed = ParseRecoveryFile(Std(earlier));
        QVERIFY(parsed);
        QCOMPARE(parsed->note.pid, 4242);
        QCOMPARE(QString::fromUtf8(Bytes(parsed->note.belongsTo)), belongsTo);
        QCOMPARE(parsed->note.changedMs, changed.toMSecsSinceEpoch());
        // Without a stamp line the stamp is absent, which differs from a stamp of zeros: "no file"
        // below is a stamp that is present.
        QVERIFY(!parsed->note.stamp);
        QCOMPARE(Bytes(parsed->league), league);
    }

    void keepsTheStampOfTheLeaguesFile_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("nanoseconds");
        QTest::addColumn<quint64>("hash");
        QTest::newRow("a file as read") << true << true << qint64(87) << qint64(1772388245)
                                        << qint64(120000000) << quint64(0x9f3ac2d41e07b865);
        // The hash must be padded to sixteen digits, here "00000000000000ab", since a stamp with
        // fifteen is refused further down.
        QTest::newRow("a hash with leading zeros")
            << true << true << qint64(0) << qint64(1) << qint64(999999999) << quint64(0x00000000000000ab);
        QTest::newRow("the largest hash") << true << true << qint64(64 * 1024 * 1024) << qint64(4102444800)
                                          << qint64(0) << quint64(0xffffffffffffffff);
        // The seconds count from 1970 and may be negative: -86400 is one day before it. This field
        // has to accept a minus sign, while the hash refuses one.
        QTest::newRow("a file before 1970")
            << true << true << qint64(5) << qint64(-86400) << qint64(5) << quint64(1);
        QTest::newRow("a file that could not be read")
            << true << false << qint64(0) << qint64(0) << qint64(0) << quint64(0);
        QTest::newRow("no file") << false << false << qint64(0) << qint64(0) << qint64(0) << quint64(0);
    }
    void keepsTheStampOfTheLeaguesFile() {
        QFETCH(bool, exists);
        QFETCH(bool, readable);
        QFETCH(qint64, size);
        QFETCH(qint64, seconds);
        QFETCH(qint64, nanoseconds);
        QFETCH(quint64, hash);
        // The values are matched by position, so this order has to follow the order of the fields
        // in FileStamp.
        const FileStamp stamp{exists, readable, size, seconds, nanoseconds, hash};
        RecoveryNote note;
        note.pid = 99;
        note.belongsTo = "/leagues/wolves.vlm";
        note.changedMs = Utc("2026-03-01T18:04:05.120Z").toMSecsSinceEpoch();
        note.stamp = stamp;
        const std::string file = ComposeRecoveryFile(note, Std(kLeague));
        const auto parsed = ParseRecoveryFile(file);
        QVERIFY(parsed);
        QVERIFY(parsed->note.stamp);
        QVERIFY(*parsed->note.stamp == stamp);
        QVERIFY(parsed->note == note);
        QCOMPARE(Bytes(parsed->league), kLeague);
        // One line more than the earlier writer's, which a reader that does not know it passes over.
        const QByteArray earlier =
            EarlierFile(99, QStringLiteral("/leagues/wolves.vlm"), Utc("2026-03-01T18:04:05.120Z"), kLeague);
        const QByteArray written = Bytes(file);
        // The 1 keeps the line end of the last note line, so left(head) is the whole note without
        // its empty line. The three checks together place the stamp: after the old lines, before
        // the empty line, and one line long.
        const qsizetype head = earlier.indexOf("\n\n") + 1;
        QVERIFY(written.startsWith(earlier.left(head) + "stamp: "));
        QVERIFY(written.endsWith("\n\n" + kLeague));
        QCOMPARE(written.count('\n') - earlier.count('\n'), 1);
    }

    void readsWhatANoteMayHold_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("belongsTo");
        const QByteArray sound =
            EarlierFile(7, QStringLiteral("/a.vlm"), Utc("2026-01-02T03:04:05.678Z"), kLeague);
        // Here head is the line end of the last note line, so rows insert at head + 1, before the
        // empty line. Inserting into the note leaves size and checksum true, as both cover the
        // league alone.
        const qsizetype head = sound.indexOf("\n\n");
        QTest::newRow("sound") << sound << QByteArray("/a.vlm");
        QTest::newRow("a line of a later writer")
            << QByteArray(sound).insert(head + 1, "colour: blue\n") << QByteArray("/a.vlm");
        QTest::newRow("a key twice: the last one counts")
            << QByteArray(sound).insert(head + 1, "file: /b%20c.vlm\n") << QByteArray("/b c.vlm");
        QTest::newRow("lower-case escapes")
            << QByteArray(sound).replace("/a.vlm", "%2fa%2evlm") << QByteArray("/a.vlm");
        // The sign is kept as it stands where two hex digits do not follow: ".v" after the first
        // one is not hex, and the second has a single digit before the value ends.
        QTest::newRow("a percent sign without two digits")
            << QByteArray(sound).replace("/a.vlm", "/a%.vlm%4") << QByteArray("/a%.vlm%4");
    }
    void readsWhatANoteMayHold() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, belongsTo);
        const auto parsed = ParseRecoveryFile(Std(file));
        QVERIFY(parsed);
        QCOMPARE(Bytes(parsed->note.belongsTo), belongsTo);
        QCOMPARE(Bytes(parsed->league), kLeague);
    }

    void refusesWhatDoesNotHoldTogether_data() {
        QTest::addColumn<QByteArray>("file");
        const QByteArray sound =
            EarlierFile(7, QStringLiteral("/a.vlm"), Utc("2026-01-02T03:04:05.678Z"), kLeague);
        // The unchanged file must read first. Otherwise the rows below could be refused for a
        // fault they all share and prove nothing about their own change.
        QVERIFY(ParseRecoveryFile(Std(sound)));
        // Changes the first place where the text occurs, in a copy. The qFatal stops a row whose
        // text is no longer in the file, which would otherwise test the sound file under a wrong
        // name.
        auto with = [&](const char* from, const char* to) {
            QByteArray file = sound;
            const qsizetype at = file.indexOf(from);
            if (at < 0)
                qFatal("no %s in the sound file", from);
            return file.replace(at, qsizetype(qstrlen(from)), to);
        };
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no empty line after the note") << sound.left(sound.indexOf("\n\n") + 1);
        QTest::newRow("another format") << with("recovery 1", "recovery 2");
        QTest::newRow("a line that is no key and value") << with("size: ", "size:");
        QTest::newRow("an empty key") << with("pid: 7\n", "pid: 7\n: x\n");
        for (const char* key : {"pid", "file", "changed", "size", "sha256"})
            QTest::addRow("no %s", key) << with((QByteArray("\n") + key + ": ").constData(), "\nx-");
        QTest::newRow("a pid with letters") << with("pid: 7", "pid: 7a");
        QTest::newRow("a size with a sign") << with("size: ", "size: +");
        // The 46 bytes of the league are announced as 45 while the checksum still fits all 46, so
        // the size has to be compared in its own right.
        QTest::newRow("a size one short")
            << with(("size: " + QByteArray::number(kLeague.size())).constData(),
                    ("size: " + QByteArray::number(kLeague.size() - 1)).constData());
        QTest::newRow("cut short in the league") << sound.chopped(1);
        // The replacement is as long as the original, so the size still agrees and the checksum
        // alone gives the change away.
        QTest::newRow("a league byte changed") << QByteArray(sound).replace("Ann", "Anm");
        QTest::newRow("the checksum in capitals") << QByteArray(sound).replace(
            QCryptographicHash::hash(kLeague, QCryptographicHash::Sha256).toHex(),
            QCryptographicHash::hash(kLeague, QCryptographicHash::Sha256).toHex().toUpper());
        QTest::newRow("a month 13") << with("2026-01-02", "2026-13-02");
        QTest::newRow("30 February") << with("2026-01-02", "2026-02-30");
        // 2100 divides by 100 but not by 400, so it has no 29 February. The year 2000 divides by
        // 400 and is accepted in the composing rows.
        QTest::newRow("29 February of 2100") << with("2026-01-02", "2100-02-29");
        QTest::newRow("hour 24") << with("T03:", "T24:");
        QTest::newRow("no milliseconds") << with("05.678Z", "05Z");
        QTest::newRow("not UTC") << with(".678Z", ".678+01:00");
        // "+026" is four characters wide like a year, so checking the width is not enough; all
        // four must be digits.
        QTest::newRow("a sign in the year") << with("2026-01-02", "+026-01-02");
        // An unknown key is passed over, but a stamp that is present and malformed refuses the
        // whole file. The rows cover five fields and seven, a flag of 2, a letter in a number, a
        // doubled space, a hash of fifteen digits, a sign or a "g" in the hash, and an empty
        // value.
        const qsizetype head = sound.indexOf("\n\n") + 1;
        for (const char* stamp :
             {"1 1 87 1772388245 120000000", "1 1 87 1772388245 120000000 9f3ac2d41e07b865 0",
              "2 1 87 1772388245 120000000 9f3ac2d41e07b865", "1 1 8x7 1772388245 120000000 9f3ac2d41e07b865",
              "1 1 87  1772388245 120000000 9f3ac2d41e07b865", "1 1 87 1772388245 120000000 9f3ac2d41e07b86",
              "1 1 87 1772388245 120000000 -f3ac2d41e07b865", "1 1 87 1772388245 120000000 9f3ac2d41e07b86g",
              ""})
            QTest::addRow("a stamp of \"%s\"", stamp)
                << QByteArray(sound).insert(head, QByteArray("stamp: ") + stamp + '\n');
    }
    void refusesWhatDoesNotHoldTogether() {
        QFETCH(QByteArray, file);
        QVERIFY(!ParseRecoveryFile(Std(file)));
    }
};

// Starts the tests with a QCoreApplication and no GUI. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(RecoveryNoteTest)
#include "recovery_note_test.moc"
