// The core's UTF-8 for the exports and the window's own conversion read every Windows-1251 byte
// as the same character.
#include <QTest>

#include "app/cp1251.h"
#include "files/utf8.h"

// Converts the byte values 0 to 255 one at a time, then all 256 as one string, and holds both core
// functions to what FromCp1251 gives.
class Cp1251Utf8Test : public QObject {
    Q_OBJECT

private slots:
    void everyByteAsTheWindowReadsIt() {
        std::string all;
        for (int b = 0; b < 256; ++b) {
            const std::string one(1, static_cast<char>(b));
            const std::string utf8 = velmora::Cp1251ToUtf8(one);
            // The explicit size matters for byte 0, where fromUtf8 would otherwise stop at once
            // and give an empty string.
            QCOMPARE(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())),
                     velmora::FromCp1251(one));
            QCOMPARE(QString(QChar(
                         static_cast<char16_t>(velmora::Cp1251CodePoint(static_cast<unsigned char>(b))))),
                     velmora::FromCp1251(one));
            all += one;
        }
        // Byte 0 comes first here, so a conversion that stopped at a zero would lose the other
        // 255.
        const std::string utf8 = velmora::Cp1251ToUtf8(all);
        QCOMPARE(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())),
                 velmora::FromCp1251(all));
    }
};

QTEST_APPLESS_MAIN(Cp1251Utf8Test)
#include "cp1251_utf8_test.moc"
