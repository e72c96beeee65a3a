// The HTML page: the template byte for byte, one standings line a results row, one games line a
// played game, league text escaped, CR LF after every line.
#include <QTest>

#include "files/html_report.h"
#include "league/errors.h"
#include "league/roster.h"
#include "league/standings.h"

using namespace velmora;

// Checks the HTML page as text: leagues are built through AddPlayer, ranked by CalcResults and
// printed by WriteHtmlPage, and the page is cut into lines and compared at fixed places. A page is
// 36 template lines, a line for each standings row, 10 middle lines, a line for each played game
// and 8 closing lines. That makes 54 fixed lines, and the tests find a row or a game by adding to
// these numbers, so the literals 36 to 39 and 54 below must follow a change to the constant lists.
Q_DECLARE_METATYPE(std::string)

namespace {

// The page's head and standings header as the site has always published it.
const std::vector<std::string> kTemplate = {
    "<HTML>",
    "<head>",
    "<title>Velmora Offical WEB sait</title>",
    "</head>",
    "",
    R"(<body bgcolor="a0a" background="fff.jpg" alink="696969"  vlink="696969"  link="696969">)",
    "",
    "",
    "<center><FONT color=#716800>Velmora</font></center>",
    "<center>",
    R"(<table border=1 bordercolor=696969 cellpadding=10 cellspacing=0 width="482" height="60">)",
    "",
    "",
    R"(<tr>   <td width="16" bgcolor="#000080" align="center" height="1">)",
    R"(  <FONT face="tahoma" size="2" color=#800000>)",
    R"(  <b>?</b></td>   <td align=center width="16" bgcolor="#000080" height="1">)",
    R"(  <b>)",
    R"(  <font face="tahoma" size="2" color="#800000">R</font></b></td>   )",
    R"(  <td align=center width="64" bgcolor="#000080" height="1">)",
    R"(  <FONT face="tahoma" size="2" color=#800000>)",
    R"(  <b>Nick</b></td>   <td width="35" bgcolor="#000080" align="center" height="1">)",
    R"(  <FONT face="tahoma" size="2" color=#800000>)",
    R"(  <b>Game</b></td>  <td width="24" bgcolor="#000080" align="center" height="1">)",
    R"(  <FONT face="tahoma" size="2" color=#800000>)",
    R"(  <b>Win</b></td>   <td width="34" bgcolor="#000080" align="center" height="1">)",
    R"(  <FONT face="tahoma" size="2" color=#800000>)",
    R"(  <b>Draw</b></td>  <td width="30" bgcolor="#000080" align="center" height="1">)",
    R"(  <FONT face="tahoma" size="2" color=#800000>)",
    R"(  <b>Lose</b></td> <td width="37" bgcolor="#000080" align="center" height="1">)",
    R"(  <FONT face="tahoma" size="2" color=#800000>)",
    R"(  <b>Score</b></td> <td width="26" bgcolor="#000080" align="center" height="1">)",
    R"(  <FONT face="tahoma" size="2" color=#800000>)",
    R"(  <b>Difference</b></td>  </tr>)",
    "",
    "",
    "",
};

// Between the standings and the games.
const std::vector<std::string> kMiddle = {
    "</table></center>",
    "<br>",
    "<center><FONT color=#716800>Results</font></center>",
    "<br>",
    "",
    "",
    "",
    "",
    "<table border=1 bordercolor=191919 cellpadding=1 cellspacing=0 align=center>",
    R"(<tr><td align=center><FONT face="tahoma" size="2" color=#716800>Players</td>)"
    R"(<td align=center><FONT face="tahoma" size="2" color=#716800>Result</td></tr>)",
};

// The list begins with an empty line, and gamesKeepListOrderAndSkipUnplayed relies on that to show
// that nothing follows the last played game.
const std::vector<std::string> kEnd = {"", "", "", "</table>", "</th></tr>", "<br>", "</body>", "</HTML>"};

// The page's lines; fails the test unless every line, the last included, ends with CR LF and no
// bare LF or CR is left inside a line.
std::vector<std::string> Lines(const std::string& page) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // An empty page runs no round and gives no lines without a failure; the line counts checked by
    // the callers catch that case.
    while (start < page.size()) {
        const std::size_t end = page.find("\r\n", start);
        // qFail records the failure but does not leave the function, so the return is needed.
        // Going on would add 2 to npos, which wraps to 1, and the scan would start again near the
        // top of the page.
        if (end == std::string::npos) {
            QTest::qFail("the page's last line has no CR LF", __FILE__, __LINE__);
            return {};
        }
        const std::string line = page.substr(start, end - start);
        // The line was cut at the first CR LF, so a CR or LF still inside it stands alone:
        // "a\r\r\n" leaves "a\r" and fails here. The loop goes on afterwards, so the caller still
        // gets the remaining lines to compare.
        if (line.find_first_of("\r\n") != std::string::npos)
            QTest::qFail("a line holds a bare CR or LF", __FILE__, __LINE__);
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// QCOMPARE on a QByteArrayList reports the first index that differs, which points straight at the
// wrong line of the page.
QByteArrayList AsList(const std::vector<std::string>& lines) {
    QByteArrayList out;
    for (const std::string& line : lines)
        out << QByteArray::fromStdString(line);
    return out;
}

// Adds the players, "name:R" each, in turn; then the games' scores in list order ("" keeps 0:0).
League MakeLeague(const std::vector<std::string>& players, const std::vector<std::string>& scores) {
    League league;
    for (const std::string& player : players) {
        // The last two characters are the colon and the race letter, so "Bob:Z" gives "Bob" and
        // 'Z'. A player text needs both, because size() - 2 would wrap on a shorter one. qFatal
        // ends the whole program: with a player missing, the line numbers the tests count on would
        // no longer hold.
        if (AddPlayer(league, player.substr(0, player.size() - 2), player.back()) != AddResult::Added)
            qFatal("player %s was not added", player.c_str());
    }
    // The games exist once the players are in, so scores are set by index. Three players give
    // first-second, first-third, second-third. A test may name fewer scores than there are games,
    // and surplus scores are ignored.
    for (std::size_t i = 0; i < scores.size() && i < league.games.size(); ++i) {
        if (!scores[i].empty())
            league.games[i].score = scores[i];
    }
    return league;
}

// Rows and games reach the writer as two separate arguments, which is why other tests can leave
// the rows empty and still get a games line. CalcResults needs the stats array, but it is not
// looked at afterwards.
std::string Page(const League& league) {
    StatsArray stats;
    return WriteHtmlPage(CalcResults(league, stats), league.games);
}

// The one games line of a page (fails unless there is exactly one played game).
std::string OnlyGamesLine(const std::string& page) {
    const std::vector<std::string> lines = Lines(page);
    if (lines.size() < 55) {
        QTest::qFail("the page has no games line", __FILE__, __LINE__);
        return {};
    }
    // Of the lines, 54 are fixed and one belongs to the game; the rest are standings rows. A page
    // of 57 lines has 2 rows, and its games line is at 36 + 2 + 10 = 48.
    const std::size_t rows = lines.size() - 54 - 1;
    return lines[kTemplate.size() + rows + kMiddle.size()];
}

// The values of a standings line's cells: the text before each "</td>" after the last tag.
QByteArrayList Cells(const std::string& line) {
    QByteArrayList out;
    QByteArray rest = QByteArray::fromStdString(line);
    // Each round takes the text before the next "</td>", then drops it together with the tag's
    // five characters. indexOf gives -1 when no closing tag is left, which ends the loop.
    for (qsizetype end = rest.indexOf("</td>"); end >= 0; end = rest.indexOf("</td>")) {
        QByteArray cell = rest.left(end);
        // The name cell closes with "</b>", whose '>' would otherwise be the last one and leave an
        // empty value: "<b>Bob</b>" becomes "<b>Bob" and then "Bob". The picture cell ends with
        // the '>' of its img tag, which explains the "" second in the expected lists.
        if (cell.endsWith("</b>"))
            cell.chop(4);
        out << cell.mid(cell.lastIndexOf('>') + 1);
        rest = rest.mid(end + 5);
    }
    return out;
}

// A raw string ends at a parenthesis directly followed by a quote. The one in the file name is
// followed by a dot, so it stays part of the text.
const std::string kNoRacePicture = R"(<img border="0" src=").bmp" width="31" height="29">)";

// Bob, first with one game won 2:1, as the standings line must read.
const std::string kBobLine =
    R"(<tr><td width="16" align="center" height="1"><FONT face="tahoma" size="2" color=#696969>1</td>)"
    R"(<td width="16" align="center" height="1"><img border="0" src="z.bmp" width="31" height="29"></td>)"
    R"(<td width="64" align="left" height="1"><FONT face="tahoma" size="2" color=#009999><b>Bob</b></td>)"
    R"(<td width="35" align="center" height="1"><FONT face="tahoma" size="2" color=#696969>1</td>)"
    R"(<td width="24" align="center" height="1"><FONT face="tahoma" size="2" color=#696969>1</td>)"
    R"(<td width="34" align="center" height="1"><p align="center"><FONT face="tahoma" size="2" color=#696969>0</td>)"
    R"(<td width="34" align="center" height="1"><p align="center"><FONT face="tahoma" size="2" color=#696969>0</td>)"
    R"(<td width="34" align="center" height="1"><p align="center"><FONT face="tahoma" size="2" color=#fffafa>3</td>)"
    R"(<td width="34" align="center" height="1"><p align="center"><FONT face="tahoma" size="2" color=#696969>2-1</td>)";

// The sign brings a blank on either side, and left must already end with the blank kept from the
// separator. Nothing is escaped here, so a test with special characters passes the escaped form.
std::string GamesLine(const std::string& left, const std::string& sign, const std::string& right,
                      const std::string& score) {
    return R"(<tr><td><FONT face="tahoma" size="2" color=#696969>)" + left + sign + right +
           R"(</td><td align=center>  <FONT face="tahoma" size="2" color=#b22222>)" + score +
           "</font></td></tr>";
}

}  // namespace

class HtmlReportTest : public QObject {
    Q_OBJECT
private slots:
    // An editor that trims trailing blanks or changes line ends would break the published page.
    void templateIsKeptByteForByte() {
        QCOMPARE(AsList(PageTemplateLines()), AsList(kTemplate));
        // Index 17 is the header cell "R", which ends in three blanks. This check would still fail
        // if the writer's template and the copy above were both trimmed alike.
        QVERIFY(PageTemplateLines().at(17).ends_with("</td>   "));
    }

    // With neither rows nor games the three constant lists meet directly, 36 + 10 + 8 lines. The
    // last check pins the closing bytes, line end included.
    void emptyLeagueGivesTheFixedPageOnly() {
        const std::string page = WriteHtmlPage({}, {});
        const std::vector<std::string> lines = Lines(page);
        QCOMPARE(lines.size(), std::size_t{54});
        QCOMPARE(AsList(lines), AsList(Concat({kTemplate, kMiddle, kEnd})));
        QVERIFY(page.ends_with("</body>\r\n</HTML>\r\n"));
    }

    void standingsLinesFollowTheTable() {
        // Bob beats Ann 2:1; Cid has not played; Ann is entered as Terran.
        const League league = MakeLeague({"Bob:Z", "Ann:T", "Cid:R"}, {"2:1"});
        const std::vector<std::string> lines = Lines(Page(league));
        // Three players give three games, but just the first has a score here. The other two stay
        // at 0:0 and print no line, hence 3 rows and 1 games line.
        QCOMPARE(lines.size(), std::size_t{54 + 3 + 1});

        QCOMPARE(QByteArray::fromStdString(lines[36]), QByteArray::fromStdString(kBobLine));

        // Ranks count on in table order (Cid ranks above Ann by map difference); each row names its
        // own picture file; draws come before losses, as in the results table.
        QCOMPARE(Cells(lines[37]), (QByteArrayList{"2", "", "Cid", "0", "0", "0", "0", "0", "0-0"}));
        QVERIFY(lines[37].find("src=\"r.bmp\"") != std::string::npos);
        // The cells are rank, picture, name, games, wins, draws, losses, score and maps won-lost.
        // Ann lost her one game, so she has 1 game, 0 wins, 0 draws, 1 loss, score 0 and maps 1-2.
        QCOMPARE(Cells(lines[38]), (QByteArrayList{"3", "", "Ann", "1", "0", "0", "1", "0", "1-2"}));
        QVERIFY(lines[38].find("src=\"t.bmp\"") != std::string::npos);
        QCOMPARE(QByteArray::fromStdString(lines[39]), QByteArray("</table></center>"));
    }

    void rowWithoutARaceLetterNamesTheParenthesisPicture() {
        // MakeLeague stops the program unless AddPlayer returns Added, so the letter 'x' is
        // accepted when the player is entered and shows up later as the picture name ").bmp".
        const League league = MakeLeague({"Al:x"}, {});
        const std::vector<std::string> lines = Lines(Page(league));
        QVERIFY(lines.at(36).find(kNoRacePicture) != std::string::npos);
    }

    void gamesLine_data() {
        // The std::string columns depend on the metatype declaration near the top; QFETCH must
        // name the same type as addColumn.
        QTest::addColumn<std::string>("score");
        QTest::addColumn<std::string>("sign");
        QTest::newRow("the left player winning gives >") << std::string("2:1") << std::string(" > ");
        QTest::newRow("the right player winning gives <") << std::string("1:2") << std::string(" < ");
        QTest::newRow("a draw gives =") << std::string("1:1") << std::string(" = ");
    }

    void gamesLine() {
        QFETCH(std::string, score);
        QFETCH(std::string, sign);
        const League league = MakeLeague({"Bob:Z", "Ann:T"}, {score});
        // The left text keeps the separator's first blank: "Bob(Z)  > Ann(T)".
        QCOMPARE(QByteArray::fromStdString(OnlyGamesLine(Page(league))),
                 QByteArray::fromStdString(GamesLine("Bob(Z) ", sign, "Ann(T)", score)));
    }

    void gamesKeepListOrderAndSkipUnplayed() {
        const League league = MakeLeague({"Al:Z", "Bo:T", "Cy:P"}, {"0:3", "", "0:2"});
        const std::vector<std::string> lines = Lines(Page(league));
        QCOMPARE(lines.size(), std::size_t{54 + 3 + 2});
        // The first games line is at 36 + 3 + 10 = 49 and the second at 50. The middle score is
        // "", so Al against Cy stays unplayed and leaves no gap between them.
        const std::size_t first = kTemplate.size() + 3 + kMiddle.size();
        QCOMPARE(QByteArray::fromStdString(lines[first]),
                 QByteArray::fromStdString(GamesLine("Al(Z) ", " < ", "Bo(T)", "0:3")));
        QCOMPARE(QByteArray::fromStdString(lines[first + 1]),
                 QByteArray::fromStdString(GamesLine("Bo(T) ", " < ", "Cy(P)", "0:2")));
        QCOMPARE(QByteArray::fromStdString(lines[first + 2]), QByteArray(""));
    }

    // Names, captions and scores come from a league file that anyone may have edited.
    void leagueTextIsEscaped() {
        // The names hold all four characters that are replaced. An ampersand has to be replaced
        // before the others, or the '&' of a fresh "&lt;" would turn into "&amp;lt;" and miss the
        // expected text.
        const League league = MakeLeague({"a<b&c:Z", "\"q\">:T"}, {"2:0"});
        const std::string page = Page(league);
        QVERIFY(page.find("<b>a&lt;b&amp;c</b>") != std::string::npos);
        QVERIFY(page.find("<b>&quot;q&quot;&gt;</b>") != std::string::npos);
        QCOMPARE(
            QByteArray::fromStdString(OnlyGamesLine(page)),
            QByteArray::fromStdString(GamesLine("a&lt;b&amp;c(Z) ", " > ", "&quot;q&quot;&gt;(T)", "2:0")));
        QVERIFY(page.find("a<b") == std::string::npos);
    }

    void scoreTextIsEscaped() {
        // The text after the second count does not raise ConvertError: the sign is still found,
        // and the score is printed whole in escaped form.
        const std::vector<Game> games = {{"A(Z)  VS  B(T)", "1:0<i>"}};
        QVERIFY(WriteHtmlPage({}, games).find(">1:0&lt;i&gt;</font>") != std::string::npos);
    }

    // The rows follow one rule. Let p be the separator's position counted from 1, or 0 when there
    // is none: the left text is the first p characters and the right text starts at character p +
    // 6. For "A(Z)  VS  B  VS  C(T)" p is 5, so left is "A(Z) " and right starts at character 11.
    void captionsOutOfTheUsualShape_data() {
        QTest::addColumn<std::string>("caption");
        QTest::addColumn<std::string>("left");
        QTest::addColumn<std::string>("right");
        QTest::newRow(
            "without the separator the left text is empty and the right starts at the sixth character")
            << std::string("Bob(Z) vs Ann(T)") << std::string() << std::string(") vs Ann(T)");
        QTest::newRow("a caption shorter than six characters and no separator leaves both texts empty")
            << std::string("Bob") << std::string() << std::string();
        QTest::newRow("a caption that begins with the separator has an empty first entry")
            << std::string("  VS  Ann(T)") << std::string(" ") << std::string("Ann(T)");
        QTest::newRow("the caption is split at its first separator")
            << std::string("A(Z)  VS  B  VS  C(T)") << std::string("A(Z) ") << std::string("B  VS  C(T)");
        QTest::newRow("a second entry longer than 255 characters is cut to 255")
            << "A(Z)  VS  " + std::string(300, 'x') << std::string("A(Z) ") << std::string(255, 'x');
        // The different last letter shows that the 255th character itself survives, which a run of
        // equal letters would show less clearly.
        QTest::newRow("a second entry of exactly 255 characters is kept whole")
            << "A(Z)  VS  " + std::string(254, 'y') + "z" << std::string("A(Z) ")
            << std::string(254, 'y') + "z";
    }

    void captionsOutOfTheUsualShape() {
        QFETCH(std::string, caption);
        QFETCH(std::string, left);
        QFETCH(std::string, right);
        // Without standings rows the page has 55 lines, and OnlyGamesLine finds its line at index
        // 46.
        const std::string page = WriteHtmlPage({}, {{caption, "3:0"}});
        QCOMPARE(QByteArray::fromStdString(OnlyGamesLine(page)),
                 QByteArray::fromStdString(GamesLine(left, " > ", right, "3:0")));
    }

    void damagedScore_data() {
        QTest::addColumn<std::string>("score");
        QTest::addColumn<QString>("message");
        QTest::newRow("a letter for the left count")
            << std::string("x:1") << "'x' is not a valid integer value";
        QTest::newRow("a letter for the right count")
            << std::string("1:y") << "'y' is not a valid integer value";
        QTest::newRow("the left count is converted first")
            << std::string("a:b") << "'a' is not a valid integer value";
        QTest::newRow("a missing right count reads as empty text")
            << std::string("2:") << "'' is not a valid integer value";
        // An empty score does not count as an unplayed game to be skipped; it is converted like
        // the others and raises the error.
        QTest::newRow("an empty score") << std::string() << "'' is not a valid integer value";
    }

    void damagedScore() {
        QFETCH(std::string, score);
        QFETCH(QString, message);
        try {
            WriteHtmlPage({}, {{"A(Z)  VS  B(T)", score}});
            // Reached when no exception came. An exception of another type is not caught here and
            // fails the test by itself.
            QFAIL("no error for a damaged score");
        } catch (const ConvertError& e) {
            QCOMPARE(QString::fromStdString(e.what()), message);
        }
    }

    void siblingPath_data() {
        QTest::addColumn<std::string>("page");
        QTest::addColumn<std::string>("expected");
        QTest::newRow("a page in a folder")
            << std::string("/tmp/site/page.htm") << std::string("/tmp/site/z.bmp");
        QTest::newRow("a page in the root folder") << std::string("/page.htm") << std::string("/z.bmp");
        QTest::newRow("a page name without a folder") << std::string("page.htm") << std::string("z.bmp");
        QTest::newRow("a relative folder") << std::string("out/page.htm") << std::string("out/z.bmp");
    }

    void siblingPath() {
        QFETCH(std::string, page);
        QFETCH(std::string, expected);
        // The file name after the last slash is replaced and the folder part kept as written;
        // without a slash the result is the bare picture name.
        QCOMPARE(QByteArray::fromStdString(SiblingPath(page, kRacePictureNames[0])),
                 QByteArray::fromStdString(expected));
    }
};

// Makes a main without an application object, which these string tests do not need. The moc
// include has to follow, because a class with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(HtmlReportTest)
#include "html_report_test.moc"
