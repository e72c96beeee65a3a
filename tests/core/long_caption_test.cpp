// A crafted file's caption of millions of separators: the standings, the text report and the
// page must take time linear in its length.
#include <QElapsedTimer>
#include <QTest>

#include "files/html_report.h"
#include "files/text_report.h"
#include "league/standings.h"

using namespace velmora;

namespace {

// "  VS" repeated: a separator starts at every fourth byte.
std::string Crafted(std::size_t bytes) {
    std::string caption;
    caption.reserve(bytes);
    while (caption.size() + 4 <= bytes)
        caption += "  VS";
    return caption;
}

// Generous: the aim is 0.2 s in a release build; a quadratic match takes minutes at this size.
constexpr qint64 kBoundMs = 3000;

}  // namespace

class LongCaptionTest : public QObject {
    Q_OBJECT
private slots:
    void linearInTheCaption() {
        League league;
        // "  VS  VS" is an entry that stands on both sides of the crafted caption; the others are
        // ordinary players with one ordinary game.
        league.roster = {"Ann(Z)", "  VS  VS", "Bob(T)"};
        league.games = {{Crafted(4 * 1024 * 1024), "2:1"}, {"Ann(Z)  VS  Bob(T)", "0:3"}};

        QElapsedTimer timer;
        timer.start();
        StatsArray stats;
        const std::vector<ResultRow> rows = CalcResults(league, stats);
        const qint64 standings = timer.restart();
        const std::string report = WriteTextReport(league, stats);
        const qint64 text = timer.restart();
        const std::string page = WriteHtmlPage(rows, league.games);
        const qint64 html = timer.elapsed();
        qInfo("4 MB caption: standings %lld ms, text report %lld ms, page %lld ms", standings, text, html);
        QVERIFY2(standings < kBoundMs, qPrintable(QString::number(standings)));
        QVERIFY2(text < kBoundMs, qPrintable(QString::number(text)));
        QVERIFY2(html < kBoundMs, qPrintable(QString::number(html)));

        // The answers are still the standings': the crafted entry plays the game once, as the
        // left player, and Bob's win ranks him first.
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(rows[0].entry, std::string("Bob(T)"));
        QCOMPARE(rows[1].entry, std::string("  VS  VS"));
        QCOMPARE(rows[1].subItems[1], std::string("1"));
        QCOMPARE(rows[1].subItems[6], std::string("2-1"));
        QCOMPARE(rows[2].subItems[6], std::string("0-3"));
        QVERIFY(report.size() > 4 * 1000 * 1000);
        // The page writes a caption up to its first separator and 255 bytes after it.
        QVERIFY(page.find(">2:1</font>") != std::string::npos);
    }
};

QTEST_APPLESS_MAIN(LongCaptionTest)
#include "long_caption_test.moc"
