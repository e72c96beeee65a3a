// The text report: the heading, the ranked standings as the records hold them and the played games,
// CR LF after every line.
#include <QTest>

#include "files/text_report.h"
#include "league/roster.h"
#include "league/standings.h"

using namespace velmora;

// Each data row describes a small league as text; MakeLeague builds it through the roster code,
// Report ranks it and writes it, and the result is compared byte for byte with lines that Joined
// puts together. A separate test fills the roster by hand to go past the standings' capacity. The
// macro lets std::string serve as a test data column, which keeps the Windows-1251 bytes free of
// any conversion to QString.
Q_DECLARE_METATYPE(std::string)

namespace {

// Players as "name:R", each added in turn, then the games' scores in list order ("" keeps 0:0).
League MakeLeague(const std::string& clan, const std::string& period, const QStringList& players,
                  const QStringList& scores) {
    League league;
    league.clan = clan;
    league.period = period;
    for (const QString& player : players) {
        const std::string text = player.toStdString();
        // The last character is the race and the two-character tail is dropped from the name:
        // "Ann:Z" adds "Ann" with 'Z'. A refused player aborts the run, since the games and
        // expected lines would no longer match the row.
        if (AddPlayer(league, text.substr(0, text.size() - 2), text.back()) != AddResult::Added)
            qFatal("player %s was not added", text.c_str());
    }
    // Fewer scores than games is fine: the remaining games stay unplayed.
    if (scores.size() > static_cast<qsizetype>(league.games.size()))
        qFatal("more scores than games");
    for (qsizetype i = 0; i < scores.size(); ++i) {
        if (!scores[i].isEmpty())
            league.games[static_cast<std::size_t>(i)].score = scores[i].toStdString();
    }
    return league;
}

// CalcResults has to run first, because the writer takes the standings from the records it fills.
std::string Report(const League& league) {
    StatsArray stats;
    CalcResults(league, stats);
    return WriteTextReport(league, stats);
}

// An empty entry becomes a bare CR LF, so {"a", ""} gives "a\r\n\r\n".
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

const std::string kPo = "\xEF\xEE";  // "по" in Windows-1251

}  // namespace

class TextReportTest : public QObject {
    Q_OBJECT
private slots:
    // Values must be streamed in column order and with the exact column type; a bare literal would
    // be stored as a QString, hence the explicit std::string.
    void report_data() {
        QTest::addColumn<std::string>("clan");
        QTest::addColumn<std::string>("period");
        QTest::addColumn<QStringList>("players");
        QTest::addColumn<QStringList>("scores");
        QTest::addColumn<std::string>("expected");

        // Ann and Bob both have one win, but Bob's maps are 1+3 against 2+0, a difference of +2 to
        // Ann's +1, so he leads. The columns after the name are games, wins, losses, draws and
        // maps.
        QTest::newRow("the Wolves league comes out as its eleven lines")
            << std::string("Wolves") << "01.09.05  " + kPo + "  30.09.05"
            << QStringList{"Ann:Z", "Bob:T", "Cid:P"} << QStringList{"2:1", "", "3:0"}
            << Joined({"WolvesVelmora (c 01.09.05  " + kPo + "  30.09.05", "", "", "1 Bob(T) 2 1 1 0 4-2",
                       "2 Ann(Z) 1 1 0 0 2-1", "3 Cid(P) 1 0 1 0 0-3", "", "", "",
                       "Ann(Z)  VS  Bob(T)   (2:1)", "Bob(T)  VS  Cid(P)   (3:0)"});
        QTest::newRow("an empty league is the heading and five empty lines")
            << std::string() << std::string(kDefaultPeriod) << QStringList{} << QStringList{}
            << Joined({"Velmora (c 12.12.12  " + kPo + "  12.12.12", "", "", "", "", ""});
        QTest::newRow("players without a played game get zeros and 0-0 and no game lines follow")
            << std::string("X") << std::string() << QStringList{"Al:R", "Bo:T"} << QStringList{}
            << Joined({"XVelmora (c ", "", "", "1 Al(R) 0 0 0 0 0-0", "2 Bo(T) 0 0 0 0 0-0", "", "", ""});
        QTest::newRow("a draw counts as a draw after the losses")
            << std::string("X") << std::string() << QStringList{"Al:R", "Bo:T"} << QStringList{"2:2"}
            << Joined({"XVelmora (c ", "", "", "1 Al(R) 1 0 0 1 2-2", "2 Bo(T) 1 0 0 1 2-2", "", "", "",
                       "Al(R)  VS  Bo(T)   (2:2)"});
        // With its race the entry has 29 characters, so the cut also removes "(Z)" from the
        // standings; the game line keeps it whole.
        QTest::newRow("an entry longer than twenty characters is written cut to twenty")
            << std::string("X") << std::string() << QStringList{"Abcdefghijklmnopqrstuvwxyz:Z", "Bo:T"}
            << QStringList{"1:0"}
            << Joined({"XVelmora (c ", "", "", "1 Abcdefghijklmnopqrst 1 1 0 0 1-0", "2 Bo(T) 1 0 1 0 0-1",
                       "", "", "", "Abcdefghijklmnopqrstuvwxyz(Z)  VS  Bo(T)   (1:0)"});
        // Cy and Bo have a win each and Cy leads on maps, +2 to +1.
        QTest::newRow("games keep the list's order, not the standings', and unplayed ones are left out")
            << std::string("X") << std::string() << QStringList{"Al:Z", "Bo:T", "Cy:P"}
            << QStringList{"0:3", "", "0:2"}
            << Joined({"XVelmora (c ", "", "", "1 Cy(P) 1 1 0 0 2-0", "2 Bo(T) 2 1 1 0 3-2",
                       "3 Al(Z) 1 0 1 0 0-3", "", "", "", "Al(Z)  VS  Bo(T)   (0:3)",
                       "Bo(T)  VS  Cy(P)   (0:2)"});
    }

    void report() {
        QFETCH(std::string, clan);
        QFETCH(std::string, period);
        QFETCH(QStringList, players);
        QFETCH(QStringList, scores);
        QFETCH(std::string, expected);
        // As byte arrays, so that a failure prints both texts.
        QCOMPARE(QByteArray::fromStdString(Report(MakeLeague(clan, period, players, scores))),
                 QByteArray::fromStdString(expected));
    }

    // A roster held in memory may be longer than the standings' room (a hand-made league); the
    // report stops at the last record rather than reading past the array.
    void rosterBeyondTheStandingsStopsAtTheLastRecord() {
        League league;
        // Filling the roster directly creates no games, so the report holds just the heading, five
        // empty lines and the records.
        for (std::size_t i = 0; i < kMaxPlayers + 5; ++i)
            league.roster.push_back("P" + std::to_string(i) + "(Z)");
        const std::string report = Report(league);

        std::size_t lines = 0;
        for (std::size_t at = report.find("\r\n"); at != std::string::npos; at = report.find("\r\n", at + 2))
            ++lines;
        QCOMPARE(lines, 6 + kMaxPlayers);
        // The line breaks on both sides pin the whole line; numbering starts at 1, so P100 is
        // record 101.
        QVERIFY(report.find("\r\n101 P100(Z) 0 0 0 0 0-0\r\n") != std::string::npos);
        QVERIFY(report.find("P101(Z)") == std::string::npos);
    }
};

// No application object is created. The moc output is included below because the Q_OBJECT class
// lives in this source file.
QTEST_APPLESS_MAIN(TextReportTest)
#include "text_report_test.moc"
