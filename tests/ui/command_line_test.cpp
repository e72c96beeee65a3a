// The command line: what the parser makes of arguments, and the built program run as a user or a
// scheduled job runs it, without any display, for every format and every failure status.
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/command_line.h"
#include "app/cp1251.h"
#include "app/export_file.h"
#include "app/language.h"
#include "app/race_pictures.h"
#include "files/disk.h"
#include "files/html_report.h"
#include "files/json_export.h"
#include "files/league_file.h"
#include "files/text_report.h"
#include "league/errors.h"
#include "league/standings.h"
#include "tests/exports_fixture.h"

#if !defined(VELMORA_PROGRAM) || !defined(VELMORA_SOURCE_DIR) || !defined(VELMORA_EXPECTED_VERSION)
#error "tests/cli.cmake names the program, the source folder and the project version"
#endif

using namespace velmora;

namespace {

// What one run of the program left behind. A status of -1 stands for a run that did not exit
// normally; a real exit code is never negative on Unix, so a crash cannot be mistaken for an
// expected status.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The environment of a run: no display of any kind; `locale`, when given, is the one locale
// variable it sees.
QProcessEnvironment NoDisplay(const QString& locale = {}) {
    // The rest of the environment, PATH and HOME among it, is inherited; a run differs from the
    // caller's shell only in the variables changed below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes along with the display variables: were a value such as "offscreen"
    // inherited, a program that wrongly needed a display could still start and the tests would not
    // notice.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!locale.isEmpty()) {
        // These three outrank LANG when the message language is chosen, so any one of them left
        // from the caller's shell would override the locale that the test asks for.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), locale);
    }
    return environment;
}

// The program with no display, in `folder` when one is given, under `locale` when one is given.
Run Velmora(const QStringList& arguments, const QString& folder = {}, const QString& locale = {}) {
    QProcess process;
    // The environment and the working folder must be set before start(); a process already running
    // does not pick them up.
    process.setProcessEnvironment(NoDisplay(locale));
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(QStringLiteral(VELMORA_PROGRAM), arguments);
    // The wait also returns false when the program could not be started. qFatal ends the whole
    // test program here, because QVERIFY holds a bare return and so cannot be used in a function
    // that returns a value.
    if (!process.waitForFinished(60000))
        qFatal("velmora did not finish: %s", qPrintable(arguments.join(' ')));
    Run run;
    // exitCode() means something only after a normal exit. A run killed by a signal therefore gets
    // -1, which no expected status equals.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Both streams are read after the process has ended, so each array holds everything that was
    // written; QProcess keeps the two apart and buffers them during the wait.
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The length is passed explicitly, so a zero byte inside the string does not cut the result short.
QByteArray Bytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// A file that cannot be opened gives the same empty result as an empty file. A test for which that
// matters has to check existence or non-emptiness on its own, as unreadableLeague does with
// QFile::exists.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Puts a league on disk through the product's own writer, so the file the program reads has the
// format it would save itself. The path is turned into the system's file name encoding, since
// WriteFileSafely takes a plain string.
void WriteLeague(const QString& path, const League& league) {
    WriteFileSafely(QFile::encodeName(path).toStdString(), WriteLeagueFile(league));
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Counts line ends, not lines: "error\n" gives 1 and "error" gives 0. A comparison with 1 thus
// also demands that the message is finished with a line end.
int LineCount(const QByteArray& text) {
    return static_cast<int>(text.count('\n'));
}

// Every file in a folder with its bytes, to show that a refused run wrote nothing.
QMap<QString, QByteArray> FolderContent(const QString& folder) {
    // Two such maps compare by names and bytes at once, so a single QCOMPARE notices a file that
    // was added, removed or changed.
    QMap<QString, QByteArray> content;
    // Hidden brings in names that begin with a dot, such as a temporary file left behind, and
    // System brings in symbolic links whose target does not exist. Folders are not listed, and a
    // link is read through to its target's bytes.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        content.insert(name, FileBytes(QDir(folder).filePath(name)));
    return content;
}

// The formats that the test of exports over their own league tries. It crosses these 14 names with
// five spellings of the output, which makes 70 runs of the program.
const char* const kFormats[] = {
    "text", "page",   "html",          "json",           "csv",       "games-csv",   "pdf", "markdown",
    "chat", "bbcode", "png-standings", "png-crosstable", "png-races", "png-forecast"};

// Runs an outside program and returns its standard output followed by its standard error in one
// text. A caller that expects an empty result therefore also proves that the tool complained of
// nothing. The exit code is handed back only when `status` is given; unlike Velmora(), a timeout
// does not stop the tests.
QString Tool(const QString& program, const QStringList& arguments, int* status = nullptr) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (status)
        *status = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// The largest league the program takes, for tests of page counts, picture splitting and long
// output. The names run from P100 upwards and have equal length, so no name is found inside
// another when a text is searched.
League FullLeague() {
    League league;
    NewLeague(league);
    league.clan = "Full";
    const char races[] = {'Z', 'T', 'P', 'R'};
    // The race goes round by index: player 0 is Z, 1 is T, 2 is P, 3 is R, and player 4 is Z
    // again.
    for (int i = 0; i < static_cast<int>(kMaxPlayers); ++i)
        AddPlayer(league, "P" + std::to_string(100 + i), races[i % 4]);
    const char* scores[] = {"2:1", "0:3", "1:1", "0:0"};
    // This comes after the last AddPlayer because it walks the games the league holds by then.
    // Scores repeat every four games: game 5 takes scores[1], "0:3". The last of the four, "0:0",
    // keeps one kind of entry without any map won by either side.
    for (std::size_t g = 0; g < league.games.size(); ++g)
        league.games[g].score = scores[g % 4];
    return league;
}

}  // namespace

// QTest runs the private slots in the order they stand here and calls a slot named x_data before
// x, then x once per row. The tests share one temporary folder and two league files made at the
// start; those that compare a whole folder or need fixed relative names make a folder of their
// own. Nearly everything is judged from outside, by exit status, both streams and the files left,
// with expected bytes computed by calling the writers directly.
class CommandLineTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Full paths of the two shared league files. They are written once in initTestCase, and the
    // tests pass them solely as input, so no test depends on which one ran before it.
    QString wolves_, hostile_;

    // Joins the name to the folder without creating or checking anything.
    QString Path(const QString& name) const { return dir_.filePath(name); }

private slots:
    // Runs once before the first test. If a check fails here, QTest does not go on to the test
    // functions, so they can rely on both league files being there.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        wolves_ = Path(QStringLiteral("wolves.vlm"));
        hostile_ = Path(QStringLiteral("hostile.vlm"));
        WriteLeague(wolves_, test::WolvesLeague());
        WriteLeague(hostile_, test::HostileLeague());
    }

    // --- The parser alone ----------------------------------------------------------------------

    void parse_data() {
        // The action travels as an int because QTest columns need a registered type. In rows that
        // expect a usage error the league and the output are left empty and are not compared:
        // parse() returns before it reaches them.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("league");
        QTest::addColumn<QString>("output");
        using A = CommandLine::Action;
        QTest::newRow("nothing") << QStringList{} << int(A::Window) << ""
                                 << "";
        QTest::newRow("a league") << QStringList{"w.vlm"} << int(A::Window) << "w.vlm"
                                  << "";
        // Both the option and its value have to be taken out of the arguments. If "offscreen" were
        // left in, it would count as a league file and "w.vlm" as a second one, which is a usage
        // error.
        QTest::newRow("Qt's own options pass")
            << QStringList{"-platform", "offscreen", "w.vlm"} << int(A::Window) << "w.vlm"
            << "";
        QTest::newRow("help") << QStringList{"--help"} << int(A::Help) << ""
                              << "";
        QTest::newRow("-h") << QStringList{"-h"} << int(A::Help) << ""
                            << "";
        QTest::newRow("version") << QStringList{"--version"} << int(A::Version) << ""
                                 << "";
        QTest::newRow("json to stdout")
            << QStringList{"--export", "json", "w.vlm"} << int(A::Export) << "w.vlm"
            << "";
        // The two ways of giving a value are mixed here on purpose of coverage: joined with an
        // equals sign for one option, as a separate argument for the other.
        QTest::newRow("pdf to a file")
            << QStringList{"--export=pdf", "--output", "o.pdf", "w.vlm"} << int(A::Export) << "w.vlm"
            << "o.pdf";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << int(A::UsageError) << ""
                                        << "";
        QTest::newRow("two leagues") << QStringList{"a.vlm", "b.vlm"} << int(A::UsageError) << ""
                                     << "";
        QTest::newRow("export without value") << QStringList{"--export"} << int(A::UsageError) << ""
                                              << "";
        QTest::newRow("unknown format") << QStringList{"--export", "xml", "w.vlm"} << int(A::UsageError) << ""
                                        << "";
        // This and the next two rows cover formats that need a named file; the same call with json
        // in place of html is accepted above.
        QTest::newRow("html needs output")
            << QStringList{"--export", "html", "w.vlm"} << int(A::UsageError) << ""
            << "";
        QTest::newRow("page needs output")
            << QStringList{"--export", "page", "w.vlm"} << int(A::UsageError) << ""
            << "";
        QTest::newRow("pdf needs output")
            << QStringList{"--export", "pdf", "w.vlm"} << int(A::UsageError) << ""
            << "";
        QTest::newRow("export without league") << QStringList{"--export", "csv"} << int(A::UsageError) << ""
                                               << "";
        QTest::newRow("output without export")
            << QStringList{"--output", "x", "w.vlm"} << int(A::UsageError) << ""
            << "";
        // An empty name is an error in its own right. It must not be treated like a missing
        // --output, for which csv goes to standard output.
        QTest::newRow("empty output")
            << QStringList{"--export", "csv", "--output=", "w.vlm"} << int(A::UsageError) << ""
            << "";
        QTest::newRow("a short league allowed")
            << QStringList{"--export", "csv", "--allow-short", "w.vlm"} << int(A::Export) << "w.vlm"
            << "";
        QTest::newRow("allow-short without export")
            << QStringList{"--allow-short", "w.vlm"} << int(A::UsageError) << ""
            << "";
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, league);
        QFETCH(QString, output);
        // The parser expects the program's name in front, as in argv; without it the first real
        // argument would be taken for the name and skipped.
        arguments.prepend(QStringLiteral("velmora"));
        const CommandLine command = ParseCommandLine(arguments);
        QCOMPARE(int(command.action), action);
        // For an error only the form is checked: a message is there and it is one line, because
        // the program prints it as the first line of standard error. The wording itself is checked
        // in everyMessageInTheRunsLanguage.
        if (command.action == CommandLine::Action::UsageError) {
            QVERIFY(!command.error.isEmpty());
            QVERIFY(!command.error.contains(QLatin1Char('\n')));
            return;
        }
        QCOMPARE(command.league, league);
        QCOMPARE(command.output, output);
        // The expected value is worked out from the arguments, so the table needs no further
        // column and both the set and the unset case are covered by its rows.
        QCOMPARE(command.allowShort, arguments.contains(QStringLiteral("--allow-short")));
    }

    // --- The program ---------------------------------------------------------------------------

    void helpAndVersionNeedNoDisplay() {
        // Help that was asked for is a result and not an error: status 0, the text on standard
        // output, and standard error empty. Compare usageErrors, where the usage goes to standard
        // error.
        const Run help = Velmora({QStringLiteral("--help")});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.contains("--export"));
        QVERIFY(help.out.contains("--output"));
        QVERIFY(help.out.contains("games-csv"));
        QVERIFY(help.out.contains("--allow-short"));
        QVERIFY(help.err.isEmpty());
        const Run version = Velmora({QStringLiteral("--version")});
        QCOMPARE(version.status, 0);
        // The whole output is compared, line end included. The neighbouring string literals are
        // joined by the compiler, so the version defined by the build becomes part of the expected
        // text.
        QCOMPARE(version.out, QByteArray("velmora " VELMORA_EXPECTED_VERSION "\n"));
    }

    // The help names the formats, and which of them go to standard output, from their table in
    // the words of each language (its wrapping undone).
    void helpListsTheFormats_data() {
        // Two sentences per language: the first lists the formats, the second splits the same list
        // by whether --output may be left out. A format added to the program's table has to be
        // added to both, in both languages.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("sentences");
        QTest::newRow("Russian")
            << "ru_RU.UTF-8"
            << QStringList{
                   "Выгрузить лигу без окна в формате FORMAT: text, page, html, json, csv, games-csv, pdf, "
                   "rounds, ics, site, archive-json, markdown, chat, bbcode, png-standings, "
                   "png-crosstable, png-races или png-forecast.",
                   "Записать выгрузку в FILE. Без него text, json, csv, games-csv, rounds, ics, "
                   "archive-json, markdown, chat и bbcode идут на стандартный вывод; page, html, pdf, "
                   "site, png-standings, png-crosstable, png-races и png-forecast требуют его."};
        QTest::newRow("English")
            << "en_US.UTF-8"
            << QStringList{
                   "Export the league without a window as FORMAT: text, page, html, json, csv, games-csv, "
                   "pdf, rounds, ics, site, archive-json, markdown, chat, bbcode, png-standings, "
                   "png-crosstable, png-races or png-forecast.",
                   "Write the export to FILE. Without it text, json, csv, games-csv, rounds, ics, "
                   "archive-json, markdown, chat and bbcode go to standard output; page, html, pdf, "
                   "site, png-standings, png-crosstable, png-races and png-forecast need it."};
    }
    void helpListsTheFormats() {
        QFETCH(QString, locale);
        QFETCH(QStringList, sentences);
        const Run help = Velmora({QStringLiteral("--help")}, {}, locale);
        QCOMPARE(help.status, 0);
        // simplified() turns each run of spaces and line breaks into one space. The sentences can
        // then be searched as written, however the option parser wrapped and indented them.
        const QString text = QString::fromLocal8Bit(help.out).simplified();
        for (const QString& sentence : sentences)
            QVERIFY2(text.contains(sentence), qPrintable(text));
    }

    // An unknown format's message lists every format of the table.
    void unknownFormatListsTheFormats() {
        // The parser is called inside the test program, without --lang, and answers in Russian.
        // The same message in both languages, from the built program, is checked in
        // everyMessageInTheRunsLanguage.
        const CommandLine unknown = ParseCommandLine({"velmora", "--export", "xml", "w.vlm"});
        QCOMPARE(unknown.error,
                 QStringLiteral("неизвестный формат выгрузки «xml»: нужен text, page, html, json, csv, "
                                "games-csv, pdf, rounds, ics, site, archive-json, markdown, "
                                "chat, bbcode, png-standings, png-crosstable, png-races или png-forecast"));
    }

    // Usage errors: status 2, one line saying what is wrong, then the usage; nothing written.
    void usageErrors_data() {
        // `named` is a piece of text that the first line of the error must hold, so that the
        // message points at the argument that is wrong and not merely at some mistake.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "frobnicate";
        QTest::newRow("unknown format") << QStringList{"--export", "xml", "wolves.vlm"} << "xml";
        QTest::newRow("html to stdout") << QStringList{"--export", "html", "wolves.vlm"} << "--output";
        QTest::newRow("pdf to stdout") << QStringList{"--export", "pdf", "wolves.vlm"} << "--output";
        QTest::newRow("page to stdout") << QStringList{"--export", "page", "wolves.vlm"} << "--output";
        QTest::newRow("no league") << QStringList{"--export", "json"} << "--export";
        // The second file is the one to be named: the first is a proper league argument, and the
        // surplus begins after it.
        QTest::newRow("two leagues") << QStringList{"--export", "json", "wolves.vlm", "hostile.vlm"}
                                     << "hostile.vlm";
        QTest::newRow("output alone") << QStringList{"--output", "out.txt", "wolves.vlm"} << "--output";
        QTest::newRow("allow-short alone") << QStringList{"--allow-short", "wolves.vlm"} << "--allow-short";
        QTest::newRow("a picture to stdout")
            << QStringList{"--export", "png-races", "wolves.vlm"} << "--output";
        // --scale is known, and 2 is a value that picturesAsFiles uses with success; what is wrong
        // is its use with a format that is no picture.
        QTest::newRow("scale of a table")
            << QStringList{"--export", "csv", "--scale", "2", "wolves.vlm"} << "--scale";
        QTest::newRow("theme without export") << QStringList{"--theme", "dark", "wolves.vlm"} << "--theme";
        // A number, yet outside what is accepted. The row after it gives a value that is no number
        // at all, and there the message has to repeat the word given.
        QTest::newRow("scale 4") << QStringList{"--export", "png-standings", "-o", "x.png", "--scale",
                                                "4",        "wolves.vlm"}
                                 << "--scale";
        QTest::newRow("scale in words")
            << QStringList{"--export", "png-standings", "-o", "x.png", "--scale", "two", "wolves.vlm"}
            << "two";
        QTest::newRow("theme blue") << QStringList{"--export", "png-standings", "-o",        "x.png",
                                                   "--theme",  "blue",          "wolves.vlm"}
                                    << "blue";
    }
    void usageErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        // League names are made absolute so that the files exist and the usage error is the sole
        // reason for the failure. The row that expects "hostile.vlm" still matches, since the full
        // path ends in it.
        for (QString& argument : arguments)
            if (argument.endsWith(QStringLiteral(".vlm")))
                argument = Path(argument);
        // Names only, in QDir's sorted order, so the list taken afterwards can be compared
        // directly. Files left by earlier tests are in both lists and do no harm.
        const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
        const Run run = Velmora(arguments);
        QCOMPARE(run.status, kExitUsage);
        QVERIFY(run.out.isEmpty());
        const QList<QByteArray> lines = run.err.split('\n');
        // Taking the first line apart from the rest proves the order: the reason comes first and
        // the usage follows. The text is searched for as UTF-8, the encoding of the messages.
        QVERIFY2(lines[0].startsWith("velmora: ") && lines[0].contains(named.toUtf8()), lines[0].constData());
        // The search starts after the first line. In rows such as "no league" the message itself
        // holds "--export", so searching the whole of standard error would pass even if no usage
        // had been printed.
        QVERIFY2(run.err.mid(lines[0].size()).contains("--export"), run.err.constData());
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);
    }

    // Standard output carries exactly the writers' bytes, for both leagues.
    void exportsToStandardOutput_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("hostile");
        // Seven formats and two leagues make 14 rows. For each format the wolves row comes right
        // before the hostile one, which matters for the output file used below.
        for (const char* format : {"text", "json", "csv", "games-csv", "markdown", "chat", "bbcode"})
            for (const bool hostile : {false, true})
                QTest::addRow("%s %s", format, hostile ? "hostile" : "wolves") << format << hostile;
    }
    void exportsToStandardOutput() {
        QFETCH(QString, format);
        QFETCH(bool, hostile);
        // The league is built again in memory rather than read from the file. The comparison thus
        // covers the way through the league file as well: writing, reading and exporting must give
        // what the league itself gives.
        const League league = hostile ? test::HostileLeague() : test::WolvesLeague();
        const Run run = Velmora({QStringLiteral("--export"), format, hostile ? hostile_ : wolves_});
        // Standard error is compared before the status, so that a failing run shows its message in
        // the report and not just a number.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QByteArray expected;
        // The text report needs the statistics, and CalcResults fills them; it must run before
        // WriteTextReport reads the array. The other formats start from the league alone.
        if (format == QStringLiteral("text")) {
            StatsArray stats;
            CalcResults(league, stats);
            expected = Bytes(WriteTextReport(league, stats));
        } else {
            // The result of the lookup is dereferenced at once, so each format named in the data
            // has to be one that ExportFormatByName knows.
            expected = Bytes(ExportBytes(*ExportFormatByName(format.toStdString()), league));
        }
        QCOMPARE(run.out, expected);
        // Into a file, the same bytes.
        const QString out = Path(QStringLiteral("out-") + format);
        QCOMPARE(Velmora({QStringLiteral("--export"), format, QStringLiteral("--output"), out,
                          hostile ? hostile_ : wolves_})
                     .status,
                 0);
        // Both leagues of a format write to the same file name. The hostile row therefore also
        // shows that an existing file is replaced as a whole, with nothing of the earlier export
        // left at its end.
        QCOMPARE(FileBytes(out), expected);
    }

    // The old page and its four pictures, unchanged beside the new exports.
    void pageWithPictures() {
        // A folder of its own, since the pictures have fixed names and are put beside the page;
        // whatever is found there was written by this run.
        QTemporaryDir site;
        const QString page = site.filePath(QStringLiteral("index.htm"));
        const Run run = Velmora(
            {QStringLiteral("--export"), QStringLiteral("page"), QStringLiteral("-o"), page, wolves_});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        const League league = test::WolvesLeague();
        StatsArray stats;
        QCOMPARE(FileBytes(page), Bytes(WriteHtmlPage(CalcResults(league, stats), league.games)));
        // A set keeps equal contents once. Four entries at the end mean that no two of the
        // pictures are alike.
        QSet<QByteArray> pictures;
        for (int i = 0; i < 4; ++i) {
            const QByteArray bmp =
                FileBytes(site.filePath(QString::fromLatin1(kRacePictureNames[i].data(), 5)));
            // 31 x 29 pixels, 8 bits per pixel, as the window writes them.
            QVERIFY(bmp.size() > 54 && bmp.startsWith("BM"));
            // Reads a little-endian number from the highest byte down. The bytes 1F 00 00 00 give
            // 0, 0, 0 and then 31. Without the cast to unsigned char a byte of 0x80 or more would
            // be sign-extended and spoil the bits above it.
            const auto le = [&](int offset, int bytes) {
                int v = 0;
                for (int k = bytes - 1; k >= 0; --k)
                    v = v << 8 | static_cast<unsigned char>(bmp[offset + k]);
                return v;
            };
            // The info header starts at byte 14 of the file: the width is at 18, the height at 22
            // and the bits per pixel at 28.
            QCOMPARE(le(18, 4), 31);
            QCOMPARE(le(22, 4), 29);
            QCOMPARE(le(28, 2), 8);
            pictures.insert(bmp);
        }
        QCOMPARE(pictures.size(), 4);
    }

    // JSON valid against the schema and HTML free of parse errors, as python3-jsonschema and
    // python3-html5lib read them.
    void jsonAndHtmlValidate() {
        // The checker takes the schema first and then pairs of files, so the arguments grow in the
        // loop and one Python run judges both leagues together.
        QStringList arguments = {QStringLiteral(VELMORA_SOURCE_DIR "/tests/cli/check_exports.py"),
                                 QStringLiteral(VELMORA_SOURCE_DIR "/docs/league.schema.json")};
        for (const QString& league : {wolves_, hostile_}) {
            // The stem, "wolves" or "hostile", gives each league its own files; they must all
            // still exist when the checker runs after the loop.
            const QString stem = QFileInfo(league).completeBaseName();
            const QString json = Path(stem + QStringLiteral(".json"));
            const QString html = Path(stem + QStringLiteral(".html"));
            QCOMPARE(Velmora({QStringLiteral("--export"), QStringLiteral("json"), QStringLiteral("--output"),
                              json, league})
                         .status,
                     0);
            QCOMPARE(Velmora({QStringLiteral("--export"), QStringLiteral("html"), QStringLiteral("--output"),
                              html, league})
                         .status,
                     0);
            arguments << QStringLiteral("--json") << json << QStringLiteral("--html") << html;
        }
        int status = -1;
        // The interpreter is named by its full path, so a different python3 that stands earlier on
        // PATH, perhaps without the needed modules, is not picked up.
        const QString report = Tool(QStringLiteral("/usr/bin/python3"), arguments, &status);
        // The report is printed on success too, so the test log shows what was actually checked.
        qInfo().noquote() << report.trimmed();
        QVERIFY2(status == 0, qPrintable(report));
    }

    // pdftotext finds every player's name and, on the same line, the player's points.
    void pdfHoldsNamesAndPoints_data() {
        QTest::addColumn<bool>("hostile");
        QTest::newRow("wolves") << false;
        QTest::newRow("hostile") << true;
    }
    void pdfHoldsNamesAndPoints() {
        QFETCH(bool, hostile);
        const League league = hostile ? test::HostileLeague() : test::WolvesLeague();
        const QString pdf = Path(hostile ? QStringLiteral("hostile.pdf") : QStringLiteral("wolves.pdf"));
        const Run run = Velmora({QStringLiteral("--export"), QStringLiteral("pdf"),
                                 QStringLiteral("--output"), pdf, hostile ? hostile_ : wolves_});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QVERIFY(FileBytes(pdf).startsWith("%PDF-"));
        // With -layout pdftotext keeps what stands side by side on the page on one line, which the
        // search for a name and its points on the same line depends on. The dash sends the text to
        // standard output.
        const QString text =
            Tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The league holds its texts as CP1251 bytes, while Tool() returns Unicode; names and the
        // clan have to be converted before they can be compared.
        QVERIFY(text.contains(FromCp1251(league.clan)));
        StatsArray stats;
        // CalcResults returns the rows of the table and fills `stats` in the same call. The loop
        // uses one index for both, so stats[k] has to belong to the player in rows[k].
        const std::vector<ResultRow> rows = CalcResults(league, stats);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const QString name = FromCp1251(rows[k].subItems[0]);
            // White space or the end of the line is required on both sides, so that 3 points are
            // not found inside 13 or in a map difference such as +3.
            const QRegularExpression points(QStringLiteral("(^|\\s)") + QString::number(stats[k].Score) +
                                            QStringLiteral("(\\s|$)"));
            // One line must hold the name, the map difference and the points together; spread over
            // several lines they do not count. The spaces around the name keep a short name from
            // matching inside a longer one.
            bool found = false;
            for (const QString& line : lines)
                if (line.contains(QStringLiteral(" ") + name + QStringLiteral(" ")) &&
                    line.contains(FromCp1251(stats[k].Diff)) && points.match(line).hasMatch())
                    found = true;
            QVERIFY2(found, qPrintable(name + QStringLiteral(" with ") + QString::number(stats[k].Score)));
        }
    }

    // Every page is A4, portrait or landscape; the full league's eleven pages (23 before the
    // crosstable was set smaller and its grid drawn as lines) stay the most it takes.
    void pdfFullLeagueOnA4() {
        const QString league = Path(QStringLiteral("full.vlm"));
        // FullLeague has as many players as a league can hold, so its page count is the one to use
        // as an upper bound.
        WriteLeague(league, FullLeague());
        const QString pdf = Path(QStringLiteral("full.pdf"));
        QCOMPARE(Velmora({QStringLiteral("--export"), QStringLiteral("pdf"), QStringLiteral("--output"), pdf,
                          league})
                     .status,
                 0);
        // pdfinfo gives the sizes page by page only when a range is asked for. An end beyond the
        // last page is cut to the real number, so 1000 simply means all pages here.
        const QString info = Tool(
            QStringLiteral("pdfinfo"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1000"), pdf});
        const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
        int pages = 0;
        for (auto it = size.globalMatch(info); it.hasNext();) {
            const auto match = it.next();
            const double w = match.captured(1).toDouble(), h = match.captured(2).toDouble();
            // A4 is 210 by 297 mm, which is 595.28 by 841.89 points. One point of tolerance takes
            // in rounding, and the second half of the condition is the same sheet turned on its
            // side.
            const bool a4 = (qAbs(w - 595.28) < 1 && qAbs(h - 841.89) < 1) ||
                            (qAbs(w - 841.89) < 1 && qAbs(h - 595.28) < 1);
            QVERIFY2(a4, qPrintable(QStringLiteral("a page of %1 x %2 pt").arg(w).arg(h)));
            ++pages;
        }
        // The lower bound guards the loop above as well: if the expression matched nothing, no
        // size would have been checked and `pages` would be 0.
        QVERIFY2(pages >= 3 && pages <= 11, qPrintable(info));
    }

    // Pages as a reader leafs through them: a league of 12 on one page, larger ones on no more
    // pages than they took when this was written; on every page "стр. N из M" and the date, the
    // clan and period heading the first and running atop the others; no text under 7 pt.
    void pdfPagesNumberedAndDated_data() {
        // `most` is a ceiling and not an exact count: a layout that needs fewer pages passes, one
        // that needs more fails.
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("most");
        QTest::newRow("12 players") << 12 << 1;
        QTest::newRow("30 players") << 30 << 2;
        QTest::newRow("60 players") << 60 << 5;
        QTest::newRow("101 players") << 101 << 11;
    }
    void pdfPagesNumberedAndDated() {
        QFETCH(int, players);
        QFETCH(int, most);
        League full;
        NewLeague(full);
        full.clan = "Wolves";
        full.period = test::WolvesLeague().period;
        const char races[] = {'Z', 'T', 'P', 'R'};
        // Names differ in length, as real ones do: i % 9 adds between none and eight letters.
        // Player 0 is "Player100", player 8 is "Player108xxxxxxxx", and player 9 is back to the
        // short form.
        for (int i = 0; i < players; ++i)
            AddPlayer(full,
                      "Player" + std::to_string(100 + i) + std::string(static_cast<std::size_t>(i % 9), 'x'),
                      races[i % 4]);
        const char* scores[] = {"2:1", "0:2", "1:1", "0:0"};
        // As in FullLeague, the scores are given after the players, once the games are there, and
        // repeat every four games.
        for (std::size_t g = 0; g < full.games.size(); ++g)
            full.games[g].score = scores[g % 4];
        // The number of players is part of the name, so rows do not read each other's files.
        const QString league = Path(QStringLiteral("pages-%1.vlm").arg(players));
        WriteLeague(league, full);
        const QString pdf = Path(QStringLiteral("pages-%1.pdf").arg(players));
        // Taken before the program starts. The time printed in the PDF cannot be earlier than
        // this, which is what makes the two candidates below enough.
        const QDateTime before = QDateTime::currentDateTime();
        QCOMPARE(
            Velmora({QStringLiteral("--export"), QStringLiteral("pdf"), QStringLiteral("-o"), pdf, league})
                .status,
            0);
        const QString info = Tool(QStringLiteral("pdfinfo"), {pdf});
        const QRegularExpression pagesLine(QStringLiteral("Pages:\\s+(\\d+)"));
        // When the line is not found the captured text is empty and toInt() gives 0. The check for
        // at least one page then fails instead of letting the page loop run zero times.
        const int pages = pagesLine.match(info).captured(1).toInt();
        qInfo("%d players: %d pages", players, pages);
        QVERIFY2(pages >= 1 && pages <= most, qPrintable(QString::number(pages)));
        // The minute the figures were computed in, or the next.
        const QString dates[] = {before.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                                 before.addSecs(60).toString(QStringLiteral("dd.MM.yyyy HH:mm"))};
        for (int page = 1; page <= pages; ++page) {
            // Each page is extracted by itself, with the same number as first and last. Searching
            // the text of the whole file would not show that a given page carries its own foot and
            // heading.
            const QString text =
                Tool(QStringLiteral("pdftotext"),
                     {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                      QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            // The total comes from pdfinfo, so the number the program prints is compared with the
            // pages really in the file. On a failure the end of the page's text is shown, where
            // the foot is expected.
            QVERIFY2(text.contains(QStringLiteral("стр. %1 из %2").arg(page).arg(pages)),
                     qPrintable(text.right(200)));
            QVERIFY2(text.contains(QStringLiteral("Обновлено: ") + dates[0]) ||
                         text.contains(QStringLiteral("Обновлено: ") + dates[1]),
                     qPrintable(text.right(200)));
            // The clan and the first date of its period stand for the heading, which the first
            // page carries at large and the others as a running line.
            QVERIFY(text.contains(QStringLiteral("Wolves")));
            QVERIFY(text.contains(QStringLiteral("01.09.05")));
        }
        // Word boxes as tall as their type: nothing below 7 pt.
        const QString boxes =
            Tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        // With -bbox pdftotext writes one element per word, with its box in points. The expression
        // takes yMin and yMax and passes over xMax between them.
        const QRegularExpression word(
            QStringLiteral("yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\""));
        // Starts above any size to be expected. If no word was matched it is still 100, and the
        // upper bound in the final check fails.
        double least = 100;
        for (auto it = word.globalMatch(boxes); it.hasNext();) {
            const auto match = it.next();
            least = std::min(least, match.captured(2).toDouble() - match.captured(1).toDouble());
        }
        // 6.9 instead of 7 leaves room for the rounding of the coordinates.
        QVERIFY2(least >= 6.9 && least < 100, qPrintable(QString::number(least)));
    }

    // The text layer reads back in either language: every name, the headings, the rule (its
    // "ff" a ligature in the font, which must still read as two letters), every page's foot;
    // each font is a TrueType subset with its character map, and the file is sound.
    void pdfTextLayerAndFonts_data() {
        // `foot` is a pattern with places for the page and the total, filled in by the test.
        // "разница карт" and "map difference" belong to the rule under the table, and the English
        // one holds the "ff" that may be drawn as a ligature.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("foot");
        QTest::newRow("ru") << "ru" << QStringList{"Турнирная таблица",
                                                   "Перекрёстная таблица, столбцы 1–21",
                                                   "Игрок",
                                                   "Очки",
                                                   "Карты",
                                                   "разница карт",
                                                   "Обновлено: "}
                            << "стр. %1 из %2";
        QTest::newRow("en") << "en"
                            << QStringList{"Standings", "Crosstable, columns 1–21", "Player",   "Points",
                                           "Maps",      "map difference",           "Updated: "}
                            << "page %1 of %2";
    }
    void pdfTextLayerAndFonts() {
        QFETCH(QString, lang);
        QFETCH(QStringList, words);
        QFETCH(QString, foot);
        const QString league = Path(QStringLiteral("layer.vlm"));
        const League full = FullLeague();
        WriteLeague(league, full);
        const QString pdf = Path(QStringLiteral("layer-%1.pdf").arg(lang));
        // The language is given by --lang, so the result does not depend on the locale under which
        // the tests run.
        const Run run = Velmora({"--lang", lang, "--export", "pdf", "--output", pdf, league});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);

        int status = -1;
        // Without -layout this time: only the presence of words matters here, not which of them
        // share a line.
        const QString text = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &status);
        QCOMPARE(status, 0);
        for (const QString& word : words)
            QVERIFY2(text.contains(word), qPrintable(word));
        // Roster entries hold the race along with the name, as in "Ann(Z)"; EntryName cuts the
        // name out before it is converted and counted.
        for (const std::string& entry : full.roster) {
            const QString name = FromCp1251(std::string(EntryName(entry)));
            QVERIFY2(text.count(name) >= 2, qPrintable(name));  // the standings and the crosstable
        }
        // pdftotext ends each page with a form feed, so counting them gives the number of pages
        // without another tool.
        const int pages = static_cast<int>(text.count(QLatin1Char('\f')));
        // The same number is expected in both languages, so longer headings in one of them must
        // not push the table onto a further page.
        QCOMPARE(pages, 11);
        for (int page = 1; page <= pages; ++page)
            QVERIFY2(text.contains(foot.arg(page).arg(pages)), qPrintable(foot.arg(page).arg(pages)));

        // name, type, encoding, emb, sub, uni: every font embedded as a subset (its name tagged
        // "ABCDEF+") with a map back to its characters.
        const QString fonts = Tool(QStringLiteral("pdffonts"), {pdf});
        // One row of the pffonts table: six capitals and a plus sign mark a subset, then come the
        // type, the encoding and three times "yes" for embedded, subset and Unicode map.
        // MultilineOption lets ^ match at the start of each row and not just at the start of the
        // output.
        const QRegularExpression font(
            QStringLiteral(
                "^([A-Z]{6})\\+DejaVuSans\\S*\\s+CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes\\s"),
            QRegularExpression::MultilineOption);
        int subsets = 0;
        // The iterator is moved on in the loop header and the body merely counts; what was matched
        // is not needed.
        for (auto it = font.globalMatch(fonts); it.hasNext(); it.next())
            ++subsets;
        QVERIFY2(subsets == 2, qPrintable(fonts));  // the regular face and the bold
        // The glyphs drawn, not the face: DejaVu Sans is 740 KB, its few dozen glyphs here a few.
        const QByteArray bytes = FileBytes(pdf);
        // /Length1 is the size of a TrueType program before compression, so it can be read from
        // the PDF without unpacking the font.
        const QRegularExpression program(QStringLiteral("/Length1 (\\d+)"));
        int programs = 0;
        // fromLatin1 maps every byte to one character, so the binary parts of the file pass
        // through unharmed and the expression can be run over the whole of it. The match is taken
        // inside the body; the header only counts.
        for (auto it = program.globalMatch(QString::fromLatin1(bytes)); it.hasNext(); ++programs) {
            const int size = it.next().captured(1).toInt();
            // 64 * 1024 is 65,536 bytes. A face embedded whole would be more than ten times that,
            // so this tells a subset from a full font whatever its name says.
            QVERIFY2(size > 0 && size < 64 * 1024, qPrintable(QString::number(size)));
        }
        QCOMPARE(programs, 2);

        // The file as a strict reader sees it: qpdf's check where it is installed, and poppler
        // rendering every page without a complaint.
        if (!QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) {
            // Both the exit status and the sentence are required: the sentence shows that the
            // check ran to its end and found the streams sound.
            const QString check = Tool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &status);
            QVERIFY2(status == 0 && check.contains(QStringLiteral("No syntax or stream encoding errors")),
                     qPrintable(check));
        }
        // At 20 dots per inch an A4 page is about 165 by 234 pixels, so all pages are drawn
        // quickly; the point is to have each one interpreted, not to look at it.
        const QString rendered =
            Tool(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("20"), pdf, Path(QStringLiteral("r"))}, &status);
        QCOMPARE(status, 0);
        // Tool() appends standard error to the text, so an empty result means that the renderer
        // did not warn about anything, even where it went on with status 0.
        QCOMPARE(rendered, QString());
    }

    // A picture of a small league is the one file named; the full league's standings are three
    // pictures of at most 40 rows, numbered before the extension, at twice the pixels with
    // --scale 2, on a dark background with --theme dark.
    void picturesAsFiles() {
        // A folder of its own, because the test also checks which numbered names do not exist.
        QTemporaryDir folder;
        const QString full = folder.filePath(QStringLiteral("full.vlm"));
        WriteLeague(full, FullLeague());
        const QString small = folder.filePath(QStringLiteral("races.png"));
        Run run = Velmora(
            {QStringLiteral("--export"), QStringLiteral("png-races"), QStringLiteral("-o"), small, wolves_});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QVERIFY(!QImage(small).isNull());
        // The number is added only when an export needs more than one picture; a single one keeps
        // the name that was asked for.
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("races-1.png"))));

        // Filled by the two rounds below: `light` at normal size with the default theme, `large`
        // at twice the size and dark. Equal indexes are the same part of the table, so they can be
        // compared in pairs.
        QList<QImage> light, large;
        for (const bool dark : {false, true}) {
            const QString table =
                folder.filePath(dark ? QStringLiteral("dark.png") : QStringLiteral("table.png"));
            QStringList arguments = {QStringLiteral("--export"), QStringLiteral("png-standings"),
                                     QStringLiteral("-o"), table};
            if (dark)
                arguments << QStringLiteral("--scale") << QStringLiteral("2") << QStringLiteral("--theme")
                          << QStringLiteral("dark");
            run = Velmora(arguments + QStringList{full});
            QCOMPARE(run.err, QByteArray());
            QCOMPARE(run.status, 0);
            // When the table is split, the name given is a pattern only: table-1.png, table-2.png
            // and table-3.png appear, and no table.png beside them.
            QVERIFY(!QFile::exists(table));
            // Going one further than expected makes the count exact: parts 1 to 3 must exist and
            // part 4 must not. With at most 40 rows to a picture, 101 players need three.
            for (int n = 1; n <= 4; ++n) {
                // The path is copied first, because replace() changes the string it is called on
                // and `table` is const.
                const QString part =
                    QString(table).replace(QStringLiteral(".png"), QStringLiteral("-%1.png").arg(n));
                QCOMPARE(QFile::exists(part), n <= 3);
                if (n <= 3)
                    (dark ? large : light) << QImage(part);
            }
        }
        for (int n = 0; n < 3; ++n) {
            QVERIFY(!light[n].isNull() && !large[n].isNull());
            // 34 rows of about 23 pixels and the heading: no 4,000-pixel strip.
            QVERIFY2(light[n].height() < 1100, qPrintable(QString::number(light[n].height())));
            // The date may be a minute later in the second run; the table sets the width.
            QVERIFY2(qAbs(large[n].width() - 2 * light[n].width()) <= 8,
                     qPrintable(QStringLiteral("%1 %2").arg(large[n].width()).arg(light[n].width())));
            // A pixel near the corner lies in the margin, clear of text and lines, and so shows
            // the background. qGray runs from 0 for black to 255 for white.
            QVERIFY(qGray(light[n].pixel(2, 2)) > 200);
            QVERIFY(qGray(large[n].pixel(2, 2)) < 60);
        }
    }

    // Status 1: the league cannot be read, with the window's message on one line.
    void unreadableLeague_data() {
        // An empty `content` together with size 0 means that no file is made at all, which is how
        // the first row gets its missing league.
        QTest::addColumn<QByteArray>("content");  // empty: no such file
        QTest::addColumn<qint64>("size");         // beyond the content, as a sparse file
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << qint64(0) << "File not found.";
        QTest::newRow("bad count") << QByteArray("Wolves\r\nx\r\nthree\r\n") << qint64(0)
                                   << "Invalid numeric input.";
        // The count is refused as such: none of the promised players follows in the file. Only the
        // start of the message is given here; the full sentence is checked in
        // everyMessageInTheRunsLanguage.
        QTest::newRow("too many players") << QByteArray("W\r\nP\r\n5000\r\n") << qint64(0)
                                          << QString::fromUtf8("Файл лиги обещает 5000 игроков");
        // The file is complete and its counts are right, but one score has a letter where a number
        // belongs. It counts as an unreadable league even though the fault lies in a single game.
        QTest::newRow("damaged score")
            << QByteArray("W\r\nP\r\n2\r\nA(Z)\r\nB(T)\r\n1\r\nA(Z)  VS  B(T)\r\nx:1\r\n") << qint64(0)
            << "'x' is not a valid integer value.";
        // The content alone is a proper empty league, so the size is the reason for the refusal.
        // 64 * 1024 * 1024 + 1 is 67,108,865 bytes, a single byte over the limit, and resize()
        // makes the file that long without writing it all.
        QTest::newRow("over the 64 MB limit")
            << QByteArray("W\r\nP\r\n0\r\n0\r\n") << qint64(64 * 1024 * 1024 + 1)
            << "File too large: over 64 MB.";
    }
    void unreadableLeague() {
        QFETCH(QByteArray, content);
        QFETCH(qint64, size);
        QFETCH(QString, message);
        const QString league = Path(QStringLiteral("bad.vlm"));
        // Rows share one file name. What an earlier row left has to go, or the "missing" row would
        // find a league.
        QFile::remove(league);
        if (!content.isEmpty()) {
            QFile file(league);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
            // Resized while still open and after the content was written; the block then ends and
            // closes the file before the program reads it.
            if (size > 0)
                QVERIFY(file.resize(size));
        }
        const QString out = Path(QStringLiteral("never.json"));
        // The failure is tried for both destinations, standard output and a named file, and must
        // look the same: same status, one line, nothing produced.
        for (const QStringList& extra : {QStringList{}, QStringList{QStringLiteral("--output"), out}}) {
            const Run run = Velmora(QStringList{QStringLiteral("--export"), QStringLiteral("json")} + extra +
                                    QStringList{league});
            QCOMPARE(run.status, kExitLeagueUnreadable);
            QVERIFY(run.out.isEmpty());
            QCOMPARE(LineCount(run.err), 1);
            QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
            // Checked after both rounds, though it can fail only in the second, where a half-made
            // or empty output file would show up.
            QVERIFY(!QFile::exists(out));
        }
    }

    // Status 3: the output cannot be written, and what was there stays as it was.
    void unwritableOutput() {
        // None of the folders in this path exist. The program is expected to fail and not to
        // create them.
        const QString missingFolder = Path(QStringLiteral("no/such/folder/out.json"));
        Run run = Velmora({QStringLiteral("--export"), QStringLiteral("json"), QStringLiteral("--output"),
                           missingFolder, wolves_});
        QCOMPARE(run.status, kExitOutputUnwritable);
        QCOMPARE(LineCount(run.err), 1);

        // A folder where the file should go is refused and left alone.
        const QString folder = Path(QStringLiteral("a-folder"));
        // The folder has something in it, so the check afterwards shows that it was neither
        // replaced nor emptied.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/inside")));
        run = Velmora(
            {QStringLiteral("--export"), QStringLiteral("csv"), QStringLiteral("--output"), folder, wolves_});
        QCOMPARE(run.status, kExitOutputUnwritable);
        QVERIFY2(run.err.contains("File access denied."), run.err.constData());
        QVERIFY(QFileInfo(folder + QStringLiteral("/inside")).isDir());

        // The page and its pictures land together: one picture that cannot be replaced keeps the
        // earlier page and pictures as they were.
        QTemporaryDir site;
        const QString page = site.filePath(QStringLiteral("index.htm"));
        QCOMPARE(Velmora({QStringLiteral("--export"), QStringLiteral("page"), QStringLiteral("--output"),
                          page, wolves_})
                     .status,
                 0);
        // The page is kept byte for byte. The next run exports the other league, so a page that
        // was replaced in spite of the failure would differ from this.
        const QByteArray earlier = FileBytes(page);
        const QByteArray earlierZ = FileBytes(site.filePath(QStringLiteral("z.bmp")));
        // A folder now stands where r.bmp should go. A file cannot take its place, so that one
        // picture fails while the page and the other pictures could be written.
        QVERIFY(QFile::remove(site.filePath(QStringLiteral("r.bmp"))));
        QVERIFY(QDir(site.path()).mkdir(QStringLiteral("r.bmp")));
        run = Velmora(
            {QStringLiteral("--export"), QStringLiteral("page"), QStringLiteral("--output"), page, hostile_});
        QCOMPARE(run.status, kExitOutputUnwritable);
        QCOMPARE(LineCount(run.err), 1);
        // The picture that failed is named, not the page.
        QCOMPARE(
            QString::fromUtf8(run.err),
            QStringLiteral("velmora: %1: File access denied.\n").arg(site.filePath(QStringLiteral("r.bmp"))));
        QCOMPARE(FileBytes(page), earlier);
        QCOMPARE(FileBytes(site.filePath(QStringLiteral("z.bmp"))), earlierZ);

        // Standard output that cannot take the bytes.
        if (QFile::exists(QStringLiteral("/dev/full"))) {
            // Velmora() captures standard output, so the process is set up by hand here. Writing
            // to /dev/full fails as on a full disk, and the device exists on Linux but not
            // everywhere, hence the condition.
            QProcess process;
            process.setProcessEnvironment(NoDisplay());
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
            process.start(QStringLiteral(VELMORA_PROGRAM),
                          {QStringLiteral("--export"), QStringLiteral("json"), hostile_});
            QVERIFY(process.waitForFinished(60000));
            // The program must notice the failure of its last write as well: output still held in
            // a buffer would otherwise be lost behind a status of 0.
            QCOMPARE(process.exitCode(), kExitOutputUnwritable);
            QCOMPARE(LineCount(process.readAllStandardError()), 1);
        }
    }

    // A reader that stops early (`velmora --export json L | head -c 10`): the write fails and the
    // program says so with status 3, rather than dying of SIGPIPE.
    void aClosedPipeIsAnUnwritableOutput() {
        const QString league = Path(QStringLiteral("full-for-pipe.vlm"));
        // The full league is used for its size. A short export could fit into the pipe's buffer,
        // 64 KB on Linux, be written without an error before the reader is gone, and end with
        // status 0.
        WriteLeague(league, FullLeague());
        QProcess velmora, head;
        velmora.setProcessEnvironment(NoDisplay());
        // The two must be joined before either is started; from then on the program's output goes
        // straight to head and does not pass through this test.
        velmora.setStandardOutputProcess(&head);
        head.start(QStringLiteral("head"), {QStringLiteral("-c"), QStringLiteral("10")});
        velmora.start(QStringLiteral(VELMORA_PROGRAM),
                      {QStringLiteral("--export"), QStringLiteral("json"), league});
        QVERIFY(velmora.waitForFinished(60000));
        QVERIFY(head.waitForFinished(60000));
        // The reader got the true beginning of the export, so the failure comes from the early
        // close and not from something before it.
        QCOMPARE(head.readAllStandardOutput(), Bytes(ExportBytes(ExportFormat::Json, FullLeague())).left(10));
        // A death by SIGPIPE would be reported as a crash, and the exit code would then mean
        // nothing; so this is checked first.
        QCOMPARE(velmora.exitStatus(), QProcess::NormalExit);
        QCOMPARE(velmora.exitCode(), kExitOutputUnwritable);
        QCOMPARE(LineCount(velmora.readAllStandardError()), 1);
    }

    // A league file that ends early is no league to publish: status 1 with the message the window
    // gives for it, nothing written; --allow-short exports the league as read.
    void aShortLeagueFailsUnlessAllowed_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // The four places are, in order, players promised, games promised, players read and games
        // read. Each arg() call fills the lowest place that is left, so the rows below give the
        // numbers in that order.
        const QString said = QString::fromUtf8(
            "Файл лиги кончается раньше, чем должен: в нём обещано игроков %1 и игр %2, а прочитано "
            "игроков %3 и игр %4.");
        // Three players are promised. The last entry lacks its line end but is complete enough to
        // be counted, so two were read; the file never came to a number of games, which is given
        // as 0.
        QTest::newRow("the roster cut off without a line end")
            << QByteArray("Hawks\r\nP\r\n3\r\nAnn(Z)\r\nBob(T)") << said.arg(3).arg(0).arg(2).arg(0);
        // Promised and read agree here, 2 and 0 both times, and the file is still short: the line
        // with the number of games is missing. Comparing the counts alone would not find this.
        QTest::newRow("no game count")
            << QByteArray("Hawks\r\nP\r\n2\r\nAnn(Z)\r\nBob(T)\r\n") << said.arg(2).arg(0).arg(2).arg(0);
        // The pairing is there but the score line is not. A game counts as read only with its
        // score, so one was promised and none read.
        QTest::newRow("a game without its score")
            << QByteArray("Hawks\r\nP\r\n2\r\nAnn(Z)\r\nBob(T)\r\n1\r\nAnn(Z)  VS  Bob(T)")
            << said.arg(2).arg(1).arg(2).arg(0);
        // Ctrl-Z, byte 1A, ends the text as in old DOS files: Bob and the game count after it are
        // not read, which leaves one player of two. The literal is split because B is a
        // hexadecimal digit and would otherwise be taken into the escape.
        QTest::newRow("a Ctrl-Z among the entries") << QByteArray(
                                                           "Hawks\r\nP\r\n2\r\nAnn(Z)\r\n\x1A"
                                                           "Bob(T)\r\n0\r\n")
                                                    << said.arg(2).arg(0).arg(1).arg(0);
        QTest::newRow("one line and no line end") << QByteArray("Hawks") << said.arg(0).arg(0).arg(0).arg(0);
    }
    void aShortLeagueFailsUnlessAllowed() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString league = Path(QStringLiteral("short.vlm"));
        QFile file(league);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(content) == content.size());
        // Closed by hand because the object lives to the end of the test; the bytes must be on
        // disk before the program reads them.
        file.close();
        const QString out = Path(QStringLiteral("short.csv"));
        // With no file to begin with, finding one after a refused run would mean that this run
        // wrote it.
        QFile::remove(out);
        for (const QStringList& extra : {QStringList{}, QStringList{QStringLiteral("--output"), out}}) {
            const Run run = Velmora(QStringList{QStringLiteral("--export"), QStringLiteral("csv")} + extra +
                                    QStringList{league});
            QCOMPARE(run.status, kExitLeagueUnreadable);
            QVERIFY(run.out.isEmpty());
            // The whole of standard error is compared: the program's name, the league as it was
            // given, the message and one line end.
            QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("velmora: ") + league + QStringLiteral(": ") +
                                                     message + QLatin1Char('\n'));
            QVERIFY(!QFile::exists(out));
        }
        // Allowed, the league exports as the window would export it: a game cut off before its
        // score still stops the export as a damaged score.
        QByteArray expected;
        // Set when the export of the league as read fails, and then the test expects the failure
        // instead of the output. That happens for the game whose score was cut off, since an
        // absent score cannot be converted to numbers.
        QByteArray damaged;
        try {
            // ReadLeagueFile itself takes a short file without throwing, and the refusal seen
            // above is a decision of the command line. --allow-short lifts that decision and
            // nothing else.
            expected = Bytes(ExportBytes(ExportFormat::Csv, ReadLeagueFile(content.toStdString())));
        } catch (const ConvertError& error) {
            damaged = error.what();
        }
        const Run allowed = Velmora(
            {QStringLiteral("--export"), QStringLiteral("csv"), QStringLiteral("--allow-short"), league});
        if (damaged.isEmpty()) {
            QCOMPARE(allowed.err, QByteArray());
            QCOMPARE(allowed.status, kExitOk);
            QCOMPARE(allowed.out, expected);
        } else {
            // --allow-short forgives a file that ends early, not a score that cannot be read, so
            // the status stays that of an unreadable league.
            QCOMPARE(allowed.status, kExitLeagueUnreadable);
            QVERIFY2(allowed.err.contains(damaged), allowed.err.constData());
        }
    }

    // No export replaces the league it reads, however the output names it: status 2, one line,
    // and nothing written (the page's pictures included).
    void anExportOverItsOwnLeagueIsRefused_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("output");  // in the league's folder, where the program runs
        // Each format is tried with each spelling, because the output is written by different code
        // for pages, pictures and plain files and none of them may skip the check.
        for (const char* format : kFormats) {
            QTest::addRow("%s, the same name", format) << format << "own.vlm";
            QTest::addRow("%s, through ./", format) << format << "./own.vlm";
            QTest::addRow("%s, through a folder and back", format) << format << "sub/../own.vlm";
            // The name differs and the path leads to the league, so comparing the two names as
            // text would miss it.
            QTest::addRow("%s, a symbolic link", format) << format << "link.vlm";
            // A hard link is a second name of the same file, with nothing in its path that points
            // to the first. It can be recognised only by the identity of the file itself.
            QTest::addRow("%s, a hard link", format) << format << "hard.vlm";
        }
    }
    void anExportOverItsOwnLeagueIsRefused() {
        QFETCH(QString, format);
        QFETCH(QString, output);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString league = folder.filePath(QStringLiteral("own.vlm"));
        WriteLeague(league, test::WolvesLeague());
        // The folder has to exist for "sub/../own.vlm" to be resolved by the system; without it
        // the path would lead nowhere.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        // The target is relative and is resolved from the folder the link is in, so it finds
        // own.vlm there.
        QVERIFY(QFile::link(QStringLiteral("own.vlm"), folder.filePath(QStringLiteral("link.vlm"))));
        // Qt's link() makes symbolic links, so the hard link is made with the system call, which
        // is why unistd.h is included.
        QVERIFY(::link(QFile::encodeName(league).constData(),
                       QFile::encodeName(folder.filePath(QStringLiteral("hard.vlm"))).constData()) == 0);
        const QMap<QString, QByteArray> before = FolderContent(folder.path());
        // The program runs in the folder and gets short names, as someone would type them; the
        // message then has to repeat the output exactly as given.
        const Run run = Velmora({QStringLiteral("--export"), format, QStringLiteral("--output"), output,
                                 QStringLiteral("own.vlm")},
                                folder.path());
        QCOMPARE(run.status, kExitUsage);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(LineCount(run.err), 1);
        QVERIFY2(run.err.startsWith("velmora: " + output.toUtf8()), run.err.constData());
        // The content is compared along with the names, so the league must be unchanged and no
        // picture or temporary file may have appeared.
        QCOMPARE(FolderContent(folder.path()), before);
    }

    // The page never lands on one of its own pictures, nor a picture on the league.
    void aPageOverItsOwnPictureIsRefused_data() {
        // The mistake is found on both sides here: in most rows the page takes the name of one of
        // its pictures, and in the last a picture takes the name of the league.
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("league");
        QTest::addColumn<bool>("picturesThere");  // an earlier page left its pictures
        QTest::addColumn<QString>("named");       // the picture the message names
        QTest::newRow("z.bmp") << "z.bmp"
                               << "own.vlm" << false << "z.bmp";
        // The message has to use the spelling that belongs to the output given, with its "./", so
        // that the reader recognises what was typed.
        QTest::newRow("./r.bmp") << "./r.bmp"
                                 << "own.vlm" << false << "./r.bmp";
        QTest::newRow("t.bmp through a folder and back") << "sub/../t.bmp"
                                                         << "own.vlm" << false << "sub/../t.bmp";
        // The link leads to a picture that does not exist yet. The clash must be seen from the
        // link's target, as there is no file whose identity could be compared.
        QTest::newRow("a link to p.bmp") << "link.htm"
                                         << "own.vlm" << false << "p.bmp";
        // The same clash with the files already present, where the output and the picture can be
        // recognised as one existing file.
        QTest::newRow("z.bmp once the pictures are there") << "z.bmp"
                                                           << "own.vlm" << true << "z.bmp";
        // The page's own name is harmless; it is the picture written beside it that would replace
        // the league.
        QTest::newRow("a league named t.bmp") << "index.htm"
                                              << "t.bmp" << false << "t.bmp";
    }
    void aPageOverItsOwnPictureIsRefused() {
        QFETCH(QString, output);
        QFETCH(QString, league);
        QFETCH(bool, picturesThere);
        QFETCH(QString, named);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        WriteLeague(folder.filePath(league), test::WolvesLeague());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(QStringLiteral("p.bmp"), folder.filePath(QStringLiteral("link.htm"))));
        const QStringList page = {QStringLiteral("--export"), QStringLiteral("page"),
                                  QStringLiteral("--output")};
        // Makes an earlier page with its pictures under a harmless name. The state to be kept is
        // taken after this, so these files are part of it.
        if (picturesThere)
            QCOMPARE(Velmora(page + QStringList{QStringLiteral("index.htm"), league}, folder.path()).status,
                     0);
        const QMap<QString, QByteArray> before = FolderContent(folder.path());
        const Run run = Velmora(page + QStringList{output, league}, folder.path());
        QCOMPARE(run.status, kExitUsage);
        QCOMPARE(LineCount(run.err), 1);
        // The name must stand by itself, with a space before it and a space or colon after.
        // Otherwise "z.bmp" would be found inside a longer path and a wrong spelling would pass.
        QVERIFY2(run.err.contains(" " + named.toUtf8() + " ") || run.err.contains(" " + named.toUtf8() + ":"),
                 run.err.constData());
        QCOMPARE(FolderContent(folder.path()), before);
    }

    // --- One language at a time ------------------------------------------------------------------

    // Every message of the command line in the language of the run: the system's (LANG), or the
    // one --lang names over it. A usage error's usage follows in the same language. Each run is
    // in a folder of leagues made for it, named relative to it so that the messages are fixed.
    void everyMessageInTheRunsLanguage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("usage");  // the usage follows the message
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        // Keeps the rows short: the texts are written as plain UTF-8 literals and converted in one
        // place.
        const auto row = [](const char* name, const QStringList& arguments, int status, bool usage,
                            const char* russian, const char* english) {
            QTest::newRow(name) << arguments << status << usage << QString::fromUtf8(russian)
                                << QString::fromUtf8(english);
        };
        row("unknown option", {"--frobnicate"}, kExitUsage, true, "Неизвестный параметр «frobnicate».",
            "Unknown option 'frobnicate'.");
        // Several unknown options are reported together, in a plural form and without quotation
        // marks.
        row("two unknown options", {"--frobnicate", "--x"}, kExitUsage, true,
            "Неизвестные параметры: frobnicate, x.", "Unknown options: frobnicate, x.");
        row("a value for a switch", {"--allow-short=yes", "--export", "csv", "w.vlm"}, kExitUsage, true,
            "Неожиданное значение после «--allow-short».", "Unexpected value after '--allow-short'.");
        row("export without a format", {"--export"}, kExitUsage, true,
            "Отсутствует значение после «--export».", "Missing value after '--export'.");
        row("two leagues", {"w.vlm", "x.vlm"}, kExitUsage, true, "лишние аргументы: x.vlm",
            "unexpected arguments: x.vlm");
        row("output alone", {"--output", "o.txt", "w.vlm"}, kExitUsage, true,
            "--output нужен только вместе с --export", "--output goes only with --export");
        row("allow-short alone", {"--allow-short", "w.vlm"}, kExitUsage, true,
            "--allow-short нужен только вместе с --export или --post",
            "--allow-short goes only with --export or --post");
        row("unknown format", {"--export", "xml", "w.vlm"}, kExitUsage, true,
            "неизвестный формат выгрузки «xml»: нужен text, page, html, json, csv, games-csv, pdf, rounds, "
            "ics, "
            "site, archive-json, markdown, chat, bbcode, png-standings, png-crosstable, png-races или "
            "png-forecast",
            "unknown export format “xml”: use text, page, html, json, csv, games-csv, pdf, rounds, ics, "
            "site, "
            "archive-json, markdown, chat, bbcode, png-standings, png-crosstable, png-races or png-forecast");
        row("no league", {"--export", "csv"}, kExitUsage, true, "--export: не указан файл лиги",
            "--export: no league file given");
        row("empty output", {"--export", "csv", "--output=", "w.vlm"}, kExitUsage, true,
            "--output: пустое имя файла", "--output: empty file name");
        row("pdf to standard output", {"--export", "pdf", "w.vlm"}, kExitUsage, true,
            "формат pdf пишется только в файл: укажите --output FILE",
            "format pdf is written only to a file: give --output FILE");
        row("lang without a value", {"--export", "csv", "w.vlm", "--lang"}, kExitUsage, true,
            "Отсутствует значение после «--lang».", "Missing value after '--lang'.");
        // From here on the arguments are well formed and the trouble lies in the files they name.
        // The status is still that of a usage error for this and the next three rows, but the
        // usage is not printed.
        row("over the league", {"--export", "csv", "--output", "w.vlm", "w.vlm"}, kExitUsage, false,
            "w.vlm — это сам файл лиги: выгрузка заменила бы лигу.",
            "w.vlm is the league file itself: the export would replace the league.");
        // t.bmp is a league in spite of its name; the test writes it so. The page goes to
        // index.htm, and its picture of that name would land on the league.
        row("a picture over the league", {"--export", "page", "--output", "index.htm", "t.bmp"}, kExitUsage,
            false, "Картинка страницы t.bmp — это сам файл лиги: выгрузка заменила бы лигу.",
            "The picture t.bmp of the page is the league file itself: the export would replace the league.");
        row("the page over its picture", {"--export", "page", "--output", "z.bmp", "w.vlm"}, kExitUsage,
            false, "Страница z.bmp легла бы на свою же картинку z.bmp: выберите для страницы другое имя.",
            "The page z.bmp would land on its own picture z.bmp: choose another name for the page.");
        // In the pictures folder t.bmp is a link to z.bmp. Writing one picture would change the
        // other, so the page is refused before anything is written.
        row("two pictures one file", {"--export", "page", "--output", "pictures/index.htm", "w.vlm"},
            kExitUsage, false, "Картинки страницы pictures/z.bmp и pictures/t.bmp — один и тот же файл.",
            "The pictures pictures/z.bmp and pictures/t.bmp of the page are one and the same file.");
        row("a short league", {"--export", "csv", "short.vlm"}, kExitLeagueUnreadable, false,
            "short.vlm: Файл лиги кончается раньше, чем должен: в нём обещано игроков 3 и игр 0, а "
            "прочитано игроков 1 и игр 0.",
            "short.vlm: The league file ends too early: it promises 3 players and 0 games, but 1 players and "
            "0 games were read.");
        // The limit in the message is the largest number of players. The file breaks off after the
        // count, yet the excessive count is reported and not the early end.
        row("too many players", {"--export", "json", "players.vlm"}, kExitLeagueUnreadable, false,
            "players.vlm: Файл лиги обещает 5000 игроков, а в лиге их может быть не больше 101: файл "
            "повреждён.",
            "players.vlm: The league file promises 5000 players, but a league can hold at most 101: the file "
            "is damaged.");
        // With at most 101 players and one game for each pair the limit is 101 * 100 / 2 = 5050.
        row("too many games", {"--export", "json", "games.vlm"}, kExitLeagueUnreadable, false,
            "games.vlm: Файл лиги обещает 999999 игр, а в лиге их может быть не больше 5050: файл повреждён.",
            "games.vlm: The league file promises 999999 games, but a league can hold at most 5050: the file "
            "is damaged.");
        // The old program's own messages, which the window shows too, stay as it wrote them.
        row("no such league", {"--export", "csv", "none.vlm"}, kExitLeagueUnreadable, false,
            "none.vlm: File not found.", "none.vlm: File not found.");
        // The last argument is a mark for the test and not for the program: it is taken out before
        // the run and standard output is redirected instead.
        row("full standard output", {"--export", "csv", "w.vlm", ">/dev/full"}, kExitOutputUnwritable, false,
            "стандартный вывод: запись не удалась", "standard output: the write failed");
    }
    void everyMessageInTheRunsLanguage() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(bool, usage);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir here(folder.path());
        // Every row gets the same set of files, each made for one or more of the rows, in a new
        // folder. Since the program runs inside it, the messages hold short names and no temporary
        // path.
        WriteLeague(here.filePath("w.vlm"), test::WolvesLeague());
        WriteLeague(here.filePath("t.bmp"), test::WolvesLeague());
        QVERIFY(here.mkdir("pictures"));
        // The content is no picture and need not be: the run is expected to stop before it is
        // used.
        Write(here.filePath("pictures/z.bmp"), "picture");
        QVERIFY(QFile::link("z.bmp", here.filePath("pictures/t.bmp")));
        Write(here.filePath("short.vlm"), "W\r\nP\r\n3\r\nA(Z)");
        Write(here.filePath("players.vlm"), "W\r\nP\r\n5000\r\n");
        Write(here.filePath("games.vlm"), "W\r\nP\r\n0\r\n999999\r\n");
        // removeAll both takes the mark out and tells whether it was there; after this the
        // arguments are what the program receives.
        const bool toFull = arguments.removeAll(">/dev/full") > 0;
        if (toFull && !QFile::exists("/dev/full"))
            QSKIP("no /dev/full here");
        // One way of setting the language: the system's locale, the option that may overrule it,
        // and which of the two texts is then expected.
        struct Way {
            const char* name;
            QString locale;
            QStringList lang;
            bool russian;
        };
        // In the last two ways the option contradicts the locale, so a pass shows that --lang wins
        // and not merely that both agree.
        const Way ways[] = {{"LANG ru", "ru_RU.UTF-8", {}, true},
                            {"LANG en", "en_US.UTF-8", {}, false},
                            {"--lang ru over LANG en", "en_US.UTF-8", {"--lang", "ru"}, true},
                            {"--lang en over LANG ru", "ru_RU.UTF-8", {"--lang", "en"}, false}};
        for (const Way& way : ways) {
            // "--lang" of the row itself comes last; another before it would name the language.
            const bool ownLang = arguments.contains("--lang");
            // The row that ends in a bare --lang runs only in the two ways without one of their
            // own.
            if (ownLang && !way.lang.isEmpty())
                continue;
            QProcess process;
            // Called without a locale, NoDisplay leaves the language variables alone, so they are
            // cleared and LANG is set here.
            QProcessEnvironment environment = NoDisplay();
            for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
                environment.remove(QString::fromLatin1(name));
            environment.insert("LANG", way.locale);
            process.setProcessEnvironment(environment);
            process.setWorkingDirectory(folder.path());
            // What goes to the file does not come back to the test; in these rows only the status
            // and standard error count.
            if (toFull)
                process.setStandardOutputFile("/dev/full");
            // The option goes in front of the row's arguments, so it is also shown to work before
            // an option that is in error.
            process.start(QStringLiteral(VELMORA_PROGRAM), way.lang + arguments);
            QVERIFY(process.waitForFinished(60000));
            const QString err = QString::fromUtf8(process.readAllStandardError());
            const QString expected = way.russian ? russian : english;
            const QString where = QString::fromLatin1(way.name) + ": " + err;
            QCOMPARE(process.exitCode(), status);
            // The first line is compared as a whole. `where` puts the name of the way into the
            // failure message, because the row name does not tell which of the four runs failed.
            QVERIFY2(err.section('\n', 0, 0) == "velmora: " + expected, qPrintable(where));
            if (usage) {
                // The usage has to start on the second line, directly after the message, and be in
                // the same language as it.
                QVERIFY2(err.section('\n', 1, 1).startsWith(way.russian ? "Использование: " : "Usage: "),
                         qPrintable(where));
                QVERIFY2(err.contains(way.russian ? "Таблица кругового турнира клана."
                                                  : "The table of a clan's round-robin league."),
                         qPrintable(where));
            } else {
                // Without the usage nothing may follow the message: one line end in all.
                QCOMPARE(LineCount(err.toUtf8()), 1);
            }
        }
    }

    // An unknown --lang is said in the system's language, with the usage.
    void anUnknownLanguageIsAUsageError_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("message");
        QTest::newRow("Russian") << "ru_RU.UTF-8"
                                 << QString::fromUtf8("неизвестный язык «de»: нужен ru или en");
        QTest::newRow("English") << "en_US.UTF-8" << QString::fromUtf8("unknown language “de”: use ru or en");
    }
    void anUnknownLanguageIsAUsageError() {
        QFETCH(QString, locale);
        QFETCH(QString, message);
        // Three orders of things: --help and --version do not get round a wrong language, and "EN"
        // in capitals is not accepted for "en".
        for (const QStringList& arguments :
             {QStringList{"--lang", "de", "--help"}, QStringList{"--lang=de", "--export", "csv", wolves_},
              QStringList{"--lang", "EN", "--version"}}) {
            const Run run = Velmora(arguments, {}, locale);
            QCOMPARE(run.status, kExitUsage);
            QVERIFY(run.out.isEmpty());
            const QString first = QString::fromUtf8(run.err).section('\n', 0, 0);
            // The message is copied and the language in it exchanged. This works because "de"
            // occurs in each text once, in the quoted name; a wording with those letters elsewhere
            // would be changed there too.
            const QString expected =
                arguments.contains("EN") ? QString(message).replace("de", "EN") : message;
            QCOMPARE(first, "velmora: " + expected);
        }
        // From here the parser alone: the language comes back as an optional value, set by either
        // form of the option.
        QCOMPARE(ParseCommandLine({"velmora", "--lang", "en"}).language, std::optional(Language::English));
        QCOMPARE(ParseCommandLine({"velmora", "--lang=ru", "w.vlm"}).language,
                 std::optional(Language::Russian));
        // Empty means that nothing was asked for, which leaves the choice to the system's locale.
        QVERIFY(!ParseCommandLine({"velmora", "w.vlm"}).language);
        // Read even where the arguments hold an error, so that the error is said in it.
        QCOMPARE(ParseCommandLine({"velmora", "--frobnicate", "--lang", "en"}).language,
                 std::optional(Language::English));
    }

    // The help in the language asked for, --lang over the system's.
    void theHelpFollowsLang() {
        // The locale is the opposite of the language asked for, here and in the second run, so the
        // help cannot be right by accident.
        const Run english = Velmora({"--lang", "en", "--help"}, {}, "ru_RU.UTF-8");
        QCOMPARE(english.status, 0);
        const QString en = QString::fromLocal8Bit(english.out);
        // A word from the Russian description of --lang must be absent, which shows that the text
        // is not a mixture of the two.
        QVERIFY2(en.startsWith("Usage: ") && en.contains("--lang <LANG>") &&
                     !en.contains(QString::fromUtf8("Язык")),
                 qPrintable(en));
        const Run russian = Velmora({"--lang", "ru", "--help"}, {}, "en_US.UTF-8");
        const QString ru = QString::fromLocal8Bit(russian.out);
        QVERIFY2(ru.startsWith(QString::fromUtf8("Использование: ")) &&
                     ru.contains(QString::fromUtf8("Язык сообщений, окна и выгрузок для людей")),
                 qPrintable(ru));
    }

    // The exports meant for people speak the run's language; the JSON, the text report and the old
    // page are byte for byte the same in both, and the same as the writers give without one.
    void theExportsForPeopleFollowTheLanguage_data() {
        // In rows with both texts empty the two files must be equal byte for byte; in the others
        // each text must be found in its own file and not in the other's.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("russian");  // a text only the Russian file holds; empty: the same bytes
        QTest::addColumn<QString>("english");
        QTest::newRow("html") << "html"
                              << "<html lang=\"ru\">"
                              << "<html lang=\"en\">";
        // EF BB BF is the UTF-8 byte order mark. It stands at the start of both files, so the
        // expected texts also show that the header is the first thing after it.
        QTest::newRow("csv")
            << "csv" << QString::fromUtf8("\xEF\xBB\xBFМесто,Запись,Игрок,Раса,Игры,Победы,Ничьи,")
            << "\xEF\xBB\xBFrank,entry,name,race,games,wins,draws,losses,points,maps_won,maps_lost";
        // The English literal is split after the byte order mark because c is a hexadecimal digit:
        // written together, the last escape would take in the first letter of "caption".
        QTest::newRow("games-csv") << "games-csv"
                                   << QString::fromUtf8(
                                          "\xEF\xBB\xBFИгра,Игрок 1,Игрок 2,Счёт,Сыграна,Карты 1,Карты 2")
                                   << "\xEF\xBB\xBF"
                                      "caption,a,b,score,played,maps_a,maps_b";
        QTest::newRow("json") << "json"
                              << ""
                              << "";
        QTest::newRow("text") << "text"
                              << ""
                              << "";
        QTest::newRow("page") << "page"
                              << ""
                              << "";
    }
    void theExportsForPeopleFollowTheLanguage() {
        QFETCH(QString, format);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        QTemporaryDir out;
        // Index 0 is the run in Russian and index 1 the one in English, here and in the loop.
        QByteArray bytes[2];
        for (int i = 0; i < 2; ++i) {
            const QString file = out.filePath(QString("%1-%2").arg(format).arg(i));
            // The system's language is the other one: --lang decides.
            const Run run =
                Velmora({"--lang", i == 0 ? "ru" : "en", "--export", format, "--output", file, wolves_}, {},
                        i == 0 ? "en_US.UTF-8" : "ru_RU.UTF-8");
            QCOMPARE(run.err, QByteArray());
            QCOMPARE(run.status, 0);
            bytes[i] = FileBytes(file);
            // Two empty files would be equal to each other, so the comparison below means
            // something only after this.
            QVERIFY(!bytes[i].isEmpty());
        }
        if (russian.isEmpty()) {
            QCOMPARE(bytes[0], bytes[1]);
            // Being alike is not enough for the JSON: both files must also be what the writer
            // gives when called directly, with no language in play.
            const League league = test::WolvesLeague();
            if (format == "json")
                QCOMPARE(bytes[0], Bytes(WriteJson(league)));
            return;
        }
        const QString ru = QString::fromUtf8(bytes[0]);
        const QString en = QString::fromUtf8(bytes[1]);
        // The second half of the condition catches a file that holds both headers. The first 200
        // characters are enough to show what went wrong, since the texts sought stand near the
        // start.
        QVERIFY2(ru.contains(russian) && !ru.contains(english), qPrintable(ru.left(200)));
        QVERIFY2(en.contains(english) && !en.contains(russian), qPrintable(en.left(200)));
        // One language at a time: no Cyrillic in the English file but the league's own texts.
        static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        QString englishWords = en;
        // The period belongs to the league and has a Russian word in it, which an English export
        // rightly keeps. It is taken out so that any Cyrillic left over comes from the program.
        englishWords.remove(QString::fromUtf8("01.09.05  по  30.09.05"));
        QVERIFY2(!englishWords.contains(cyrillic),
                 qPrintable(englishWords.mid(englishWords.indexOf(cyrillic) - 80, 160)));
        // The rows under the header are the same in both.
        if (format.endsWith("csv"))
            QCOMPARE(ru.section("\r\n", 1), en.section("\r\n", 1));
    }

    // The PDF's headings in the run's language.
    void thePdfFollowsTheLanguage() {
        QTemporaryDir out;
        QString text[2];
        for (int i = 0; i < 2; ++i) {
            const QString file = out.filePath(QString("league-%1.pdf").arg(i));
            // The locale is not set here, so --lang has to decide whatever the tests themselves
            // run under.
            const Run run =
                Velmora({"--lang", i == 0 ? "ru" : "en", "--export", "pdf", "--output", file, wolves_});
            QCOMPARE(run.status, 0);
            int status = -1;
            text[i] = Tool("pdftotext", {file, "-"}, &status);
            QCOMPARE(status, 0);
        }
        QVERIFY2(text[0].contains(QString::fromUtf8("Турнирная таблица")) &&
                     text[0].contains(QString::fromUtf8("Перекрёстная таблица")),
                 qPrintable(text[0]));
        // "Игрок" is the heading of the name column. Its absence shows that the table's columns
        // changed language along with the titles.
        QVERIFY2(text[1].contains("Standings") && text[1].contains("Crosstable") &&
                     !text[1].contains(QString::fromUtf8("Игрок")),
                 qPrintable(text[1]));
        // Player names come from the league and are the same in both files.
        QVERIFY(text[0].contains("Ann") && text[1].contains("Ann"));
    }
};

// This main makes a QCoreApplication and no GUI application, so the tests themselves run where
// there is no display. The moc file included after it holds the code for Q_OBJECT, which a class
// declared in a .cpp file needs there.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
