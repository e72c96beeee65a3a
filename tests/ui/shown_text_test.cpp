// What of a text is laid out for the screen (ShownText): a text up to the limit whole, a longer
// one as its beginning and end around an ellipsis, no character of two halves cut in two, and the
// same from Windows-1251 bytes as from the converted text.
#include <QTest>
#include <string>

#include "app/cp1251.h"
#include "app/shown_text.h"

using namespace velmora;

namespace {

// "0123456789" repeated, then cut to `length`: each position tells where it came from.
std::string Digits(std::size_t length) {
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        text += static_cast<char>('0' + i % 10);
    return text;
}

constexpr QChar kEllipsis = u'\u2026';

}  // namespace

class ShownTextTest : public QObject {
    Q_OBJECT
private slots:
    void shortened_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("whole");
        QTest::newRow("empty") << qsizetype(0) << true;
        QTest::newRow("one character") << qsizetype(1) << true;
        QTest::newRow("one short of the limit") << kShownTextLimit - 1 << true;
        QTest::newRow("at the limit") << kShownTextLimit << true;
        QTest::newRow("one over") << kShownTextLimit + 1 << false;
        QTest::newRow("twice the limit") << 2 * kShownTextLimit << false;
        QTest::newRow("five megabytes") << qsizetype(5 * 1024 * 1024) << false;
    }

    void shortened() {
        QFETCH(qsizetype, length);
        QFETCH(bool, whole);
        const std::string bytes = Digits(static_cast<std::size_t>(length));
        const QString text = QString::fromLatin1(bytes);
        const QString shown = ShownText(text);
        // From the bytes as from the text.
        QCOMPARE(ShownText(std::string_view(bytes)), shown);
        if (whole) {
            QCOMPARE(shown, text);
            return;
        }
        QCOMPARE(shown.size(), kShownTextLimit);
        const qsizetype cut = shown.indexOf(kEllipsis);
        QVERIFY(cut > 0);
        QCOMPARE(shown.count(kEllipsis), 1);
        // The beginning and the end, each about half of what is shown.
        QVERIFY(text.startsWith(shown.left(cut)));
        QVERIFY(text.endsWith(shown.mid(cut + 1)));
        QVERIFY(cut >= kShownTextLimit / 2 - 1);
        QVERIFY(shown.size() - cut - 1 >= kShownTextLimit / 2 - 2);
    }

    void cp1251Converted() {
        // Cyrillic bytes at both ends come through the code page, as the whole text would.
        std::string bytes(static_cast<std::size_t>(3 * kShownTextLimit), 'x');
        bytes.front() = '\xc0';  // А
        bytes.back() = '\xff';   // я
        const QString shown = ShownText(std::string_view(bytes));
        QCOMPARE(shown, ShownText(FromCp1251(bytes)));
        QCOMPARE(shown.front(), QChar(u'А'));
        QCOMPARE(shown.back(), QChar(u'я'));
    }

    void surrogatesKeptWhole_data() {
        QTest::addColumn<qsizetype>("at");
        // A pair that the beginning's end would split, and one the end's start would.
        QTest::newRow("beginning") << kShownTextLimit / 2 - 1;
        QTest::newRow("end") << qsizetype(-(kShownTextLimit - kShownTextLimit / 2 - 1) - 1);
    }

    void surrogatesKeptWhole() {
        QFETCH(qsizetype, at);
        QString text(3 * kShownTextLimit, QLatin1Char('a'));
        const qsizetype high = at >= 0 ? at : text.size() + at;
        const QString smile = QString::fromUcs4(U"\U0001F600");
        text[high] = smile[0];
        text[high + 1] = smile[1];
        const QString shown = ShownText(text);
        QVERIFY(shown.size() <= kShownTextLimit);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (shown[i].isHighSurrogate())
                QVERIFY2(i + 1 < shown.size() && shown[i + 1].isLowSurrogate(),
                         qPrintable(QString::number(i)));
            if (shown[i].isLowSurrogate())
                QVERIFY2(i > 0 && shown[i - 1].isHighSurrogate(), qPrintable(QString::number(i)));
        }
    }
};

QTEST_APPLESS_MAIN(ShownTextTest)
#include "shown_text_test.moc"
