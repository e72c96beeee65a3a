// The messages of the errors that end an operation, and the handler's full-stop rule.
#include <QTest>
#include <cerrno>

#include "league/errors.h"

using namespace velmora;

// Checks how system error numbers and table codes become the messages a user sees, and when a
// message gets a closing full stop. The tests are data-driven: Qt Test calls the slot ending in
// _data first, then runs its namesake once per row. Column names and types must agree between the
// two, because QFETCH looks them up at run time.
class ErrorsTest : public QObject {
    Q_OBJECT
private slots:
    void fromErrno_data() {
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("a missing file") << ENOENT << 2 << "File not found";
        QTest::newRow("a name through something that is not a folder") << ENOTDIR << 3 << "Invalid filename";
        QTest::newRow("too long a name") << ENAMETOOLONG << 3 << "Invalid filename";
        QTest::newRow("no descriptors left") << EMFILE << 4 << "Too many open files";
        QTest::newRow("no rights") << EACCES << 5 << "File access denied";
        QTest::newRow("a read-only file system") << EROFS << 5 << "File access denied";
        QTest::newRow("a folder in place of the file") << EISDIR << 5 << "File access denied";
        QTest::newRow("no room") << ENOSPC << 101 << "Disk full";
        QTest::newRow("over the size limit") << EFBIG << 101 << "Disk full";
        // EIO is 5 on Linux: it must not read as access denied.
        QTest::newRow("a device error keeps its own number")
            << EIO << EIO << QString("I/O error %1").arg(EIO);
    }
    // Compares code and text separately because the code alone is ambiguous: on Linux EACCES and
    // EIO both give 5, with different messages.
    void fromErrno() {
        QFETCH(int, err);
        QFETCH(int, code);
        QFETCH(QString, message);
        const InOutError error = InOutError::FromErrno(err);
        QCOMPARE(error.code(), code);
        QCOMPARE(QString::fromStdString(error.what()), message);
    }

    void tableCodes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("read beyond the end") << 100 << "Read beyond end of file";
        QTest::newRow("a count that is not a number") << 106 << "Invalid numeric input";
        QTest::newRow("any other code") << 32 << "I/O error 32";
    }
    // Builds the error straight from a table code, with no errno translation, so 32 stays 32 and
    // falls through to the numbered text.
    void tableCodes() {
        QFETCH(int, code);
        QFETCH(QString, message);
        QCOMPARE(QString::fromStdString(InOutError(code).what()), message);
    }

    // An empty input still shows its pair of quotes.
    void conversionMessage() {
        QCOMPARE(std::string(ConvertError("x").what()), std::string("'x' is not a valid integer value"));
        QCOMPARE(std::string(ConvertError("").what()), std::string("'' is not a valid integer value"));
    }

    void fullStop_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("after a letter") << QByteArray("File not found") << QByteArray("File not found.");
        QTest::newRow("after a digit") << QByteArray("I/O error 32") << QByteArray("I/O error 32.");
        QTest::newRow("after a quote, which sorts before the full stop")
            << QByteArray("'x' is not a valid integer value'")
            << QByteArray("'x' is not a valid integer value'");
        QTest::newRow("after a full stop") << QByteArray("Done.") << QByteArray("Done.");
        // The last byte, 0xE0, is 224 unsigned but -32 as a signed char, so a signed comparison
        // with the full stop (46) would wrongly leave the stop off.
        QTest::newRow("after a Windows-1251 letter") << QByteArray("\xE4\xE0") << QByteArray("\xE4\xE0.");
        // With no last character to look at, the result stays empty rather than a lone full stop.
        QTest::newRow("an empty message") << QByteArray() << QByteArray();
    }
    // Byte arrays keep the comparison on raw bytes, since the Windows-1251 row is not valid UTF-8.
    void fullStop() {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, shown);
        QCOMPARE(QByteArray::fromStdString(WithFullStop(message.toStdString())), shown);
    }
};

// Generates a main without an application object, as these slots need no event loop.
QTEST_APPLESS_MAIN(ErrorsTest)
#include "errors_test.moc"
