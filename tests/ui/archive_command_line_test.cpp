// The archive's exports from the command line, run as a user or a scheduled job runs them,
// without a display: the JSON valid against docs/archive.schema.json, the site's pages free of
// HTML5 parse errors, each unreadable season reported while the rest is exported, and every
// refusal with its status and the archive's files left as they were.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include "files/disk.h"
#include "files/league_file.h"
#include "league/roster.h"

#if !defined(VELMORA_PROGRAM) || !defined(VELMORA_SOURCE_DIR)
#error "tests/archive_cli.cmake names the program and the source folder"
#endif

using namespace velmora;

namespace {

// The status stays -1 unless the process ends normally, so a crash can't match any status the
// tests expect.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program to its end and gathers its status and both streams. A run that hasn't finished
// within 60 seconds, or never started, stops the whole test program through qFatal, so callers
// always get a finished run.
Run Velmora(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a platform chosen in the test's own environment would otherwise
    // reach the program and could hide that it needs a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELMORA_PROGRAM), arguments);
    if (!process.waitForFinished(60000))
        qFatal("velmora did not finish: %s", qPrintable(arguments.join(' ')));
    Run run;
    // The exit code means something only after a normal exit, so the exit status is asked first.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Builds a small season of three players in which every game has the same score. The month serves
// only to tell the periods apart, and the score is taken as given, without a check.
League Season(int month, const char* winnerScore) {
    League league;
    NewLeague(league);
    league.clan = "Wolves";
    // Pads the month to two digits: 1 gives "01", so the period runs from 01.01.05 to 28.01.05.
    // Day 28 exists in every month.
    const std::string mm = QString("%1").arg(month, 2, 10, QChar('0')).toStdString();
    league.period = "01." + mm + ".05  \xEF\xEE  28." + mm + ".05";
    AddPlayer(league, "Ann", 'Z');
    AddPlayer(league, "Bob", 'T');
    AddPlayer(league, "\xC2\xE0\xF1\xFF", 'P');  // Вася
    // Scores are set after the players are added, so the loop covers the games the finished roster
    // has.
    for (Game& game : league.games)
        game.score = winnerScore;
    return league;
}

// Maps each file name directly in the folder to its bytes, so comparing two results shows a file
// added, removed or changed. Subfolders are not entered. Hidden files count, so a leftover dot
// file shows as well.
std::map<QString, QByteArray> Content(const QString& folder) {
    std::map<QString, QByteArray> content;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            content[name] = file.readAll();
    }
    return content;
}

// Runs a Python script and returns its output followed by its errors as one text, so a failed
// check can show the script's whole report. The exit code goes back through status.
QString Tool(const QStringList& arguments, int* status) {
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), arguments);
    process.waitForFinished(60000);
    *status = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

}  // namespace

// Qt Test runs the slots in the order they are declared, and all of them share one archive in a
// temporary folder that is removed with the object. The site test rewrites a season there, so
// later tests must take their own snapshot and not count on the initial bytes.
class ArchiveCommandLineTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString archive_;

    QString Path(const QString& name) const { return dir_.path() + "/" + name; }

private slots:
    // Runs once before the tests. The archive gets two seasons that read, two .vlm files that
    // don't, and an aliases file with one good line and one bad, so a full export has exactly
    // three complaints to make.
    void initTestCase() {
        archive_ = Path("archive");
        QVERIFY(QDir().mkpath(archive_));
        WriteFileSafely(Local(archive_ + "/2005-01.vlm"), WriteLeagueFile(Season(1, "2:1")));
        WriteFileSafely(Local(archive_ + "/2005-02.vlm"), WriteLeagueFile(Season(2, "0:2")));
        League damaged = Season(3, "1:1");
        // Only one game is spoiled, after Season() has filled them all, so the rest of the file is
        // still a proper season and the reader has to fail on this score.
        damaged.games[1].score = "x:1";
        WriteFileSafely(Local(archive_ + "/2005-03.vlm"), WriteLeagueFile(damaged));
        WriteFileSafely(Local(archive_ + "/notes.vlm"), "some\nnotes\nhere\n");
        WriteFileSafely(Local(archive_ + "/aliases.txt"), "Анна = Ann\nno equals sign\n");
    }

    // JSON on standard output and to a file, both valid against the schema; each season that
    // cannot be read on standard error, status 0.
    void archiveJsonValidates() {
        const auto before = Content(archive_);
        const Run out = Velmora({"--export", "archive-json", archive_});
        QCOMPARE(out.status, 0);
        const QStringList lines = QString::fromUtf8(out.err).split('\n', Qt::SkipEmptyParts);
        // Two unreadable seasons and the second line of aliases.txt make three. The checks below
        // also fix their order: seasons by name, then the aliases.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith("velmora: " + archive_ + "/2005-03.vlm: "));
        QVERIFY(lines[1].startsWith("velmora: " + archive_ + "/notes.vlm: Invalid numeric input."));
        QVERIFY(lines[2].contains("aliases.txt, строка 2"));
        const QJsonObject json = QJsonDocument::fromJson(out.out).object();
        // All four .vlm files are listed, the two unreadable ones included. The players number
        // three because both readable seasons have the same three names.
        QCOMPARE(json["seasons"].toArray().size(), 4);
        QCOMPARE(json["players"].toArray().size(), 3);

        const QString file = Path("archive.json");
        QCOMPARE(Velmora({"--export", "archive-json", "--output", file, archive_}).status, 0);
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Equal bytes let the schema check of the file below stand for standard output as well,
        // and show that two runs over the same archive give the same result.
        QCOMPARE(written.readAll(), out.out);

        int status = -1;
        const QString report = Tool({VELMORA_SOURCE_DIR "/tests/cli/check_exports.py",
                                     VELMORA_SOURCE_DIR "/docs/archive.schema.json", "--json", file},
                                    &status);
        qInfo().noquote() << report.trimmed();
        QVERIFY2(status == 0, qPrintable(report));
        QVERIFY(Content(archive_) == before);
    }

    // The site: its pages free of parse errors, UTF-8; written again over itself.
    void siteParsesAndIsReplaced() {
        const auto before = Content(archive_);
        const QString site = Path("site");
        const Run run = Velmora({"--export", "site", "--output", site, archive_});
        QCOMPARE(run.status, 0);
        QCOMPARE(QString::fromUtf8(run.err).count('\n'), 3);
        QVERIFY(QFile::exists(site + "/index.html"));
        // Only the two readable seasons get a page, unlike the JSON, which has an entry for all
        // four.
        QCOMPARE(QDir(site + "/seasons").entryList(QDir::Files).size(), 2);
        QCOMPARE(QDir(site + "/players").entryList(QDir::Files).size(), 3);
        QStringList arguments = {VELMORA_SOURCE_DIR "/tests/cli/check_exports.py",
                                 VELMORA_SOURCE_DIR "/docs/archive.schema.json", "--html",
                                 site + "/index.html"};
        // Every page is passed with its own --html, so one run of the checker covers the index,
        // two seasons and three players, six pages in all.
        for (const QString& folder : {QString("seasons"), QString("players")})
            for (const QString& name : QDir(site + "/" + folder).entryList(QDir::Files))
                arguments << "--html" << site + "/" + folder + "/" + name;
        int status = -1;
        const QString report = Tool(arguments, &status);
        QVERIFY2(status == 0, qPrintable(report));

        // A second run replaces the first whole, and leaves nothing beside it.
        QFile index(site + "/index.html");
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QByteArray first = index.readAll();
        // Closed before the second export so that opening it again finds the file now at that
        // path, not the one read before.
        index.close();
        // Turning 0:2 into 2:0 changes the results, so the index has to differ; with the same
        // data, an index left in place would look just like a replaced one.
        WriteFileSafely(Local(archive_ + "/2005-02.vlm"), WriteLeagueFile(Season(2, "2:0")));
        // The trailing slash must still name the same folder, and a site written earlier must be
        // accepted as a target, unlike a folder of other files.
        QCOMPARE(Velmora({"--export", "site", "--output", site + "/", archive_}).status, 0);
        QVERIFY(index.open(QIODevice::ReadOnly));
        QVERIFY(index.readAll() != first);
        QStringList beside =
            QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(!beside.join(' ').contains("velmora-new"), qPrintable(beside.join(' ')));
        // The season rewritten above is the one file allowed to differ from the snapshot.
        for (const auto& [name, bytes] : before)
            QVERIFY2(name == "2005-02.vlm" || Content(archive_).at(name) == bytes, qPrintable(name));
    }

    // Each refusal with its status and one line; nothing written, the archive untouched.
    void refusals_data() {
        // Each row gives the arguments, the exit status and a piece of the message on standard
        // error. In these rows 2 goes with a refused command line or target, 1 with an archive
        // that can't be read, and 3 with output that can't be written.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        // "@archive" and the like are the folders made in refusals().
        QTest::newRow("site without --output")
            << QStringList{"--export", "site", "@archive"} << 2 << "--output DIR";
        QTest::newRow("no archive named") << QStringList{"--export", "archive-json"} << 2 << "папка архива";
        QTest::newRow("--archive with --export")
            << QStringList{"--archive", "@archive", "--export", "archive-json", "@archive"} << 2
            << "--archive";
        QTest::newRow("--archive without a folder") << QStringList{"--archive", ""} << 2 << "--archive";
        QTest::newRow("a folder that is not there")
            << QStringList{"--export", "archive-json", "@missing"} << 1 << "File not found";
        QTest::newRow("a file, not a folder")
            << QStringList{"--export", "archive-json", "@archive/2005-01.vlm"} << 1 << "Invalid filename";
        // This folder holds no .vlm file, while the next row's folder holds one that can't be
        // read; the two cases have different messages.
        QTest::newRow("no season at all")
            << QStringList{"--export", "archive-json", "@empty"} << 1 << "(.vlm)";
        QTest::newRow("no season that reads")
            << QStringList{"--export", "site", "--output", "@out", "@unreadable"} << 1 << "ни один сезон";
        QTest::newRow("the site over the archive")
            << QStringList{"--export", "site", "--output", "@archive", "@archive"} << 2 << "сам архив";
        QTest::newRow("the site over the archive's parent")
            << QStringList{"--export", "site", "--output", "@root", "@archive"} << 2 << "сам архив";
        QTest::newRow("the site over a folder of other files")
            << QStringList{"--export", "site", "--output", "@other", "@archive"} << 2 << "другие файлы";
        QTest::newRow("the site over a file")
            << QStringList{"--export", "site", "--output", "@other/keep.txt", "@archive"} << 2 << "не папка";
        QTest::newRow("the JSON over a season")
            << QStringList{"--export", "archive-json", "--output", "@archive/2005-01.vlm", "@archive"} << 2
            << "файл сезона";
        QTest::newRow("the JSON over aliases.txt")
            << QStringList{"--export", "archive-json", "--output", "@archive/aliases.txt", "@archive"} << 2
            << "переименований";
        // Nothing exists under this name yet, so the refusal can't come from overwriting: a .vlm
        // file in the archive would be taken for a season on the next read.
        QTest::newRow("the JSON as a new season")
            << QStringList{"--export", "archive-json", "--output", "@archive/new.vlm", "@archive"} << 2
            << "ещё один сезон";
        // keep.txt is a file, so no path below it can be created, whatever the user's permissions.
        QTest::newRow("the JSON where no file can be")
            << QStringList{"--export", "archive-json", "--output", "@other/keep.txt/x.json", "@archive"} << 3
            << "keep.txt/x.json";
        QTest::newRow("the site where no folder can be")
            << QStringList{"--export", "site", "--output", "@other/keep.txt/site", "@archive"} << 3 << "site";
    }
    // Runs once for each row. The folders are made again every time, which is harmless: mkpath
    // accepts a folder that exists, and the files get the same bytes.
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        QVERIFY(QDir().mkpath(Path("empty")));
        QVERIFY(QDir().mkpath(Path("unreadable")));
        WriteFileSafely(Local(Path("unreadable/bad.vlm")), "x\ny\nz\n");
        QVERIFY(QDir().mkpath(Path("other")));
        WriteFileSafely(Local(Path("other/keep.txt")), "mine");
        // Replaces the marker inside the argument, so "@archive/2005-01.vlm" keeps its file name.
        // QFETCH made a copy, and the table's row stays as it was.
        for (QString& argument : arguments) {
            argument.replace("@archive", archive_);
            argument.replace("@missing", Path("missing"));
            argument.replace("@empty", Path("empty"));
            argument.replace("@unreadable", Path("unreadable"));
            argument.replace("@out", Path("out"));
            argument.replace("@other", Path("other"));
            argument.replace("@root", dir_.path());
        }
        // Taken after the setup above, so any difference found later comes from the program's run.
        const auto archive = Content(archive_);
        const auto other = Content(Path("other"));
        const Run run = Velmora(arguments);
        QCOMPARE(run.status, status);
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.contains(says), qPrintable(err));
        // Standard output must be empty for statuses 1 and 3, so a failed export leaves no partial
        // JSON there; with status 2 some text is allowed.
        QVERIFY(run.out.isEmpty() || status == 2);
        QVERIFY(Content(archive_) == archive);
        QVERIFY(Content(Path("other")) == other);
        // Unlike the other folders, "out" is never made by the setup, so its existence would mean
        // that a refused site export had begun to write.
        QVERIFY(!QFile::exists(Path("out")));
    }

    void helpNamesTheArchive() {
        const Run run = Velmora({"--help"});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.contains("--archive <DIR>"));
        QVERIFY(run.out.contains("site"));
        QVERIFY(run.out.contains("archive-json"));
    }
};

// The test runs on a QCoreApplication, so it needs no display either.
QTEST_GUILESS_MAIN(ArchiveCommandLineTest)
#include "archive_command_line_test.moc"
