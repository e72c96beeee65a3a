// Text crosses between the core's Windows-1251 bytes and the widgets without loss, and what the
// code page cannot hold becomes '?'.
#include <QTest>

#include "app/cp1251.h"

using namespace velmora;

class Cp1251Test : public QObject {
    Q_OBJECT
private slots:
    // Every byte survives the trip into a widget's text and back.
    void everyByteRoundTrips() {
        std::string all;
        for (int b = 0; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        QCOMPARE(ToCp1251(FromCp1251(all)), all);
    }

    void knownLetters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Latin stays as it is") << "Bob(Z)" << QByteArray("Bob(Z)");
        QTest::newRow("Cyrillic letters") << "по Вася Ёж" << QByteArray("\xEF\xEE \xC2\xE0\xF1\xFF \xA8\xE6");
        QTest::newRow("the euro sign and typographic quotes") << "€«»" << QByteArray("\x88\xAB\xBB");
        QTest::newRow("a check mark is not in the code page") << "a✓b" << QByteArray("a?b");
        QTest::newRow("a character beyond 16 bits is one question mark") << "x😀y" << QByteArray("x?y");
        QTest::newRow("a real byte 26 stays") << QString(QChar(0x1A)) << QByteArray("\x1A");
    }
    void knownLetters() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(QByteArray::fromStdString(ToCp1251(text)), bytes);
        if (!bytes.contains('?'))
            QCOMPARE(FromCp1251(bytes.toStdString()), text);
    }
};

QTEST_APPLESS_MAIN(Cp1251Test)
#include "cp1251_test.moc"
