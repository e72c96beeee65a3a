// The tables for chats and forums read back as a reader sees them: the Markdown through
// cmark-gfm (GitHub's own parser) and the BBCode through Parse::BBCode, each rendered to HTML
// whose cells must hold the standings' rows as plain text; the chat block's messages checked
// for their limit, their fences and their columns.
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

#include "files/chat_tables.h"
#include "league/roster.h"
#include "league/standings.h"
#include "tests/exports_fixture.h"

using namespace velmora;

namespace {

using Rows = QList<QStringList>;

// League text as a reader must see it: Qt's decoding, control characters as the replacement
// character.
QString Shown(std::string_view cp1251) {
    QString text =
        QStringDecoder("windows-1251")(QByteArray(cp1251.data(), static_cast<qsizetype>(cp1251.size())));
    for (QChar& c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            c = QChar(0xFFFD);
    return text;
}

// The heading and then every standings row, from the text rows the results table shows.
Rows ExpectedRows(const League& league) {
    Rows rows = {{"№", "Игрок", "Раса", "И", "В", "Н", "П", "Очки", "Карты"}};
    StatsArray stats;
    for (const ResultRow& row : CalcResults(league, stats)) {
        QStringList cells = {
            QString::fromStdString(row.caption), Shown(row.subItems[0]),
            row.imageIndex >= 0 ? QString::fromLatin1(kRaceNames[row.imageIndex]) : QString()};
        for (std::size_t i = 1; i < 7; ++i)
            cells << QString::fromStdString(row.subItems[i]);
        rows << cells;
    }
    return rows;
}

QString Utf8(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A program's standard output for `input` on its standard input.
QByteArray Filter(const QString& program, const QStringList& arguments, const std::string& input) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        qFatal("%s did not start (scripts/test.sh installs it)", qPrintable(program));
    process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

QString HtmlDecoded(QString text) {
    static const QRegularExpression reference(
        QStringLiteral("&(#x[0-9a-fA-F]+|#[0-9]+|amp|lt|gt|quot|apos);"));
    QString out;
    qsizetype at = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        out += text.mid(at, match.capturedStart() - at);
        const QString name = match.captured(1);
        if (name == u"amp")
            out += u'&';
        else if (name == u"lt")
            out += u'<';
        else if (name == u"gt")
            out += u'>';
        else if (name == u"quot")
            out += u'"';
        else if (name == u"apos")
            out += u'\'';
        else
            out += QString::fromUcs4(
                std::u32string(1,
                               static_cast<char32_t>(name.startsWith(u"#x") ? name.mid(2).toUInt(nullptr, 16)
                                                                            : name.mid(1).toUInt()))
                    .c_str());
        at = match.capturedEnd();
    }
    return out + text.mid(at);
}

// The rows of the HTML table a renderer made. A cell that holds any element means the renderer
// took part of a name for markup, which fails.
Rows HtmlRows(const QString& html) {
    Rows rows;
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<(t[hd])(?: [^>]*)?>(.*?)</\\1>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto r = row.globalMatch(html); r.hasNext();) {
        QStringList cells;
        for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();) {
            const QString inner = c.next().captured(2);
            if (inner.contains(u'<'))
                qWarning("a cell holds markup: %s", qPrintable(inner));
            cells << (inner.contains(u'<') ? QStringLiteral("<markup>") : HtmlDecoded(inner));
        }
        rows << cells;
    }
    return rows;
}

// Names that are each format's markup, and others at the edges of a cell.
League MarkupLeague() {
    League league;
    NewLeague(league);
    league.clan = "*Clan* [b]of[/b] `Wolves` |";
    league.period = "_01.09.05_  \xEF\xEE  ~~30.09.05~~";
    const char* names[] = {"a|b",
                           "*bold*",
                           "_it_",
                           "`code`",
                           "``",
                           "```",
                           "[b]x[/b]",
                           "[url=x]y",
                           "]",
                           "[",
                           "back\\slash",
                           "\\*",
                           "~~s~~",
                           "$x$",
                           "#h",
                           "<i>x</i>",
                           "&amp;",
                           "  spaced  ",
                           "tab\there",
                           "||spoiler||",
                           "> quote",
                           "!",
                           "x\xAD"
                           "y"};
    const char races[] = {'Z', 'T', 'P', 'R'};
    std::size_t i = 0;
    for (const char* name : names)
        if (AddPlayer(league, name, races[i++ % 4]) != AddResult::Added)
            qFatal("could not add %s", name);
    const char* scores[] = {"2:1", "1:2", "1:1", "3:0", "0:0"};
    for (std::size_t g = 0; g < league.games.size(); ++g)
        league.games[g].score = scores[g % 5];
    return league;
}

// A full roster of long names, every game played.
League FullLeague(std::size_t nameLength) {
    League league;
    NewLeague(league);
    league.clan = "Full";
    const char races[] = {'Z', 'T', 'P', 'R'};
    for (std::size_t i = 0; i < kMaxPlayers; ++i) {
        std::string name = "\xC8\xE3\xF0\xEE\xEA" + std::to_string(i);  // Игрок
        name.resize(std::max(name.size(), nameLength), 'x');
        AddPlayer(league, name, races[i % 4]);
    }
    const char* scores[] = {"2:1", "0:3", "1:1"};
    for (std::size_t g = 0; g < league.games.size(); ++g)
        league.games[g].score = scores[g % 3];
    return league;
}

LeagueFigures Figures(const League& league) {
    return ComputeLeagueFigures(league, {}, kChatTableFigures);
}

League Named(const char* which) {
    const std::string name = which;
    if (name == "Wolves")
        return test::WolvesLeague();
    if (name == "hostile")
        return test::HostileLeague();
    if (name == "markup")
        return MarkupLeague();
    if (name == "full")
        return FullLeague(12);
    if (name == "a name that fills a message") {
        // Found by the fuzzer: a row alone all but fills a message, and the title must still fit.
        League league;
        NewLeague(league);
        league.clan = "Wolves of the north";
        league.period = "01.09.05";
        for (const std::string& player : {std::string("Ann"), std::string(640, '\xFF'), std::string("Bob")})
            AddPlayer(league, player, 'Z');
        return league;
    }
    League empty;
    NewLeague(empty);
    empty.clan = "Empty";
    return empty;
}

// "Clan — period" with the clan as `bold` marks it, either left out when empty.
QString ExpectedTitle(const League& league, const QString& open, const QString& close) {
    const QString clan = Shown(league.clan);
    const QString period = Shown(league.period);
    QString title = clan.isEmpty() ? QString() : open + clan + close;
    if (!clan.isEmpty() && !period.isEmpty())
        title += QStringLiteral(" — ");
    return title + period;
}

// The first line of a table's text, before the table.
QString TitleLine(const QString& html) {
    static const QRegularExpression paragraph(QStringLiteral("^<p>(.*?)</p>"));
    const auto match = paragraph.match(html);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

class ChatTablesTest : public QObject {
    Q_OBJECT

    static void leagues() {
        QTest::addColumn<QString>("league");
        for (const char* name : {"Wolves", "hostile", "markup", "full", "no players"})
            QTest::newRow(name) << name;
    }

private slots:
    void markdownReadsBackAsTheRows_data() { leagues(); }
    void markdownReadsBackAsTheRows() {
        QFETCH(QString, league);
        const League l = Named(qPrintable(league));
        const std::string markdown = WriteMarkdownTable(l, Figures(l));
        const QString html =
            Utf8(Filter(QStringLiteral("cmark-gfm"), {"--extension", "table"}, markdown).toStdString());
        QCOMPARE(HtmlRows(html), ExpectedRows(l));
        // The clan in bold, then the period, as typed.
        QCOMPARE(HtmlDecoded(TitleLine(html)), ExpectedTitle(l, "<strong>", "</strong>"));
    }

    void bbcodeReadsBackAsTheRows_data() { leagues(); }
    void bbcodeReadsBackAsTheRows() {
        QFETCH(QString, league);
        const League l = Named(qPrintable(league));
        const std::string bbcode = WriteBbcodeTable(l, Figures(l));
        static const QString script = QStringLiteral(
            "use strict; use Parse::BBCode; binmode STDIN, ':encoding(UTF-8)'; binmode STDOUT, "
            "':encoding(UTF-8)';"
            "my $p = Parse::BBCode->new({tags => {Parse::BBCode::HTML->defaults, table => "
            "'<table>%s</table>',"
            " tr => '<tr>%s</tr>', th => '<th>%s</th>', td => '<td>%s</td>'}, linebreaks => 0});"
            "local $/; print $p->render(<STDIN>);");
        QString html = Utf8(Filter(QStringLiteral("perl"), {"-e", script}, bbcode).toStdString());
        // The zero-width space that keeps a bracket from starting a tag is not seen.
        html.remove(QChar(0x200B));
        QCOMPARE(HtmlRows(html), ExpectedRows(l));
        QCOMPARE(HtmlDecoded(html.section(u'\n', 0, 0)), ExpectedTitle(l, "<b>", "</b>"));
    }

    // Each message within the limit and one whole fence; every row once, in order, under the
    // headings, its columns where the headings put them.
    void chatMessages_data() {
        QTest::addColumn<QString>("league");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("messages");  // at least
        QTest::newRow("Wolves") << "Wolves" << 2000 << 1;
        QTest::newRow("markup") << "markup" << 2000 << 1;
        QTest::newRow("hostile in small messages") << "hostile" << 400 << 3;
        QTest::newRow("full") << "full" << 2000 << 3;
        QTest::newRow("no players") << "no players" << 2000 << 1;
        QTest::newRow("a name that fills a message") << "a name that fills a message" << 2000 << 3;
    }
    void chatMessages() {
        QFETCH(QString, league);
        QFETCH(int, limit);
        QFETCH(int, messages);
        const League l = Named(qPrintable(league));
        const std::vector<std::string> sent = ChatMessages(l, Figures(l), static_cast<std::size_t>(limit));
        QVERIFY2(sent.size() >= static_cast<std::size_t>(messages), qPrintable(QString::number(sent.size())));
        Rows expected = ExpectedRows(l);
        expected.removeFirst();
        Rows found;
        for (std::size_t m = 0; m < sent.size(); ++m) {
            const QString text = Utf8(sent[m]);
            QVERIFY2(text.toUcs4().size() <= limit, qPrintable(QString::number(text.toUcs4().size())));
            QCOMPARE(Utf8Characters(sent[m]), static_cast<std::size_t>(text.toUcs4().size()));
            QVERIFY(text.startsWith(QStringLiteral("```\n")));
            QVERIFY(text.endsWith(QStringLiteral("\n```")));
            const QString body = text.mid(4, text.size() - 8);
            QVERIFY2(!body.contains(QStringLiteral("``")), qPrintable(body));
            QStringList lines = body.split(u'\n');
            if (m == 0 && !Shown(l.clan).isEmpty()) {
                QCOMPARE(lines.takeFirst().remove(QChar(0x200B)), ExpectedTitle(l, {}, {}));
                QCOMPARE(lines.takeFirst(), QString());
            }
            const QString head = lines.takeFirst();
            QVERIFY2(head.contains(QStringLiteral("Игрок")) && head.endsWith(QStringLiteral("Карты")),
                     qPrintable(head));
            QCOMPARE(lines.takeFirst(), QString(head.size(), u'-'));
            const qsizetype nameAt = head.indexOf(QStringLiteral("Игрок"));
            const qsizetype raceAt = head.indexOf(QStringLiteral("Р "), nameAt);
            QVERIFY(raceAt > nameAt);
            for (QString line : lines) {
                // Neither takes a column in a monospaced face.
                line.remove(QChar(0x200B)).remove(QChar(0x00AD));
                // Right-aligned to the last column: every line as wide as the headings.
                QCOMPARE(line.size(), head.size());
                QCOMPARE(line[raceAt - 1], QChar(u' '));
                QStringList cells = {line.left(nameAt - 1).trimmed(), line.mid(nameAt, raceAt - 1 - nameAt)};
                const QStringList rest = line.mid(raceAt).split(u' ', Qt::SkipEmptyParts);
                QCOMPARE(rest.size(), 7);
                cells << rest;
                found << cells;
            }
        }
        QCOMPARE(found.size(), expected.size());
        for (qsizetype k = 0; k < found.size(); ++k) {
            QStringList want = expected[k];
            want[1].remove(QChar(0x00AD));
            want[2] = want[2].left(1);
            // Padding follows the name; a name's own spaces at its end cannot be seen in a block.
            QString name = found[k][1];
            while (name.endsWith(u' ') && name.size() > want[1].size())
                name.chop(1);
            // A name too long for a message is its beginning and an ellipsis.
            if (name.endsWith(QChar(0x2026)) && name != want[1]) {
                QVERIFY2(want[1].startsWith(name.chopped(1)), qPrintable(name));
                name = want[1];
            }
            found[k][1] = name;
            QCOMPARE(found[k], want);
        }
    }

    // A name too long for any message is cut with an ellipsis; so is a title too long for one.
    void chatCutsWhatCannotFit() {
        League l = FullLeague(12);
        // As a hand-edited file may have it: the games still name the old entry.
        l.roster[5] = std::string(3000, 'n') + "(Z)";
        l.clan = std::string(2500, 'c');
        const std::vector<std::string> sent = ChatMessages(l, Figures(l));
        bool cut = false;
        for (const std::string& message : sent) {
            QVERIFY(Utf8Characters(message) <= kChatMessageLimit);
            cut = cut || Utf8(message).contains(QChar(0x2026));
        }
        QVERIFY(cut);
        QVERIFY(Utf8(sent[0]).startsWith(QStringLiteral("```\ncccc")));
        int rows = 0;
        for (const std::string& message : sent)
            rows += static_cast<int>(Utf8(message).count(u'\n')) - 3;
        QCOMPARE(rows, static_cast<int>(kMaxPlayers) + 2);  // the first message's title and blank line
    }

    // The file for --export chat: the messages with a blank line between them.
    // In English only the headings change: the same rows in every table, the chat block's race
    // column headed by its letter.
    void headingsInEnglish() {
        const League l = Named("Wolves");
        const LeagueFigures figures = Figures(l);
        Rows english = ExpectedRows(l);
        english[0] = {"#", "Player", "Race", "G", "W", "D", "L", "Points", "Maps"};
        const std::string markdown = WriteMarkdownTable(l, figures, Language::English);
        QCOMPARE(HtmlRows(Utf8(
                     Filter(QStringLiteral("cmark-gfm"), {"--extension", "table"}, markdown).toStdString())),
                 english);
        const QString bbcode = Utf8(WriteBbcodeTable(l, figures, Language::English));
        QVERIFY(bbcode.contains(QStringLiteral("[tr][th]#[/th][th]Player[/th][th]Race[/th]")));
        QCOMPARE(bbcode.section(QStringLiteral("[/tr]"), 1),
                 Utf8(WriteBbcodeTable(l, figures)).section(QStringLiteral("[/tr]"), 1));
        const QString chat = Utf8(ChatMessages(l, figures, kChatMessageLimit, Language::English).at(0));
        const QString russian = Utf8(ChatMessages(l, figures).at(0));
        const QStringList lines = chat.split(u'\n');
        const qsizetype at = lines.indexOf(QRegularExpression(QStringLiteral("^ *# .*")));
        QVERIFY(at > 0);
        QCOMPARE(lines[at].simplified(), QStringLiteral("# Player R G W D L Points Maps"));
        // Past the headings and their rule, line for line as in Russian but for the columns' widths.
        const auto cells = [](const QStringList& rows) {
            QStringList simplified;
            for (const QString& row : rows)
                simplified << row.simplified();
            return simplified;
        };
        QCOMPARE(cells(lines.mid(at + 2)), cells(russian.split(u'\n').mid(at + 2)));
        static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        // The league's own period is Russian; the table's words are not.
        QVERIFY(!Utf8(markdown).section(QStringLiteral("\n\n"), 1).contains(cyrillic));
    }

    void chatFileHoldsTheMessages() {
        const League l = FullLeague(20);
        const LeagueFigures figures = Figures(l);
        std::string joined;
        for (const std::string& message : ChatMessages(l, figures))
            joined += (joined.empty() ? "" : "\n\n") + message;
        QCOMPARE(WriteChatTable(l, figures), joined + "\n");
    }
};

QTEST_APPLESS_MAIN(ChatTablesTest)
#include "chat_tables_test.moc"
