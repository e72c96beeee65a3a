// The archive's exports: the JSON as a reader takes it (ratings unrounded, each pair once, hostile
// names intact), the site's pages and their relative links, page names for any bytes, and the
// site's folder replaced all at once or not at all.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "files/archive_disk.h"
#include "files/archive_folder.h"
#include "files/archive_json.h"
#include "files/archive_site.h"
#include "files/disk.h"
#include "files/league_file.h"
#include "league/errors.h"
#include "tests/exports_fixture.h"

using namespace velmora;

namespace {

// The disk functions take paths as bytes, so the name is put in the encoding Qt uses for files on
// this system.
std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Builds one season lying wholly within a month of 2005, so seasons of different months never
// overlap and sort by month. Month 3 runs from 01.03.05 to 28.03.05; the single arg call fills
// both places and pads to two digits.
League Month(int month, const std::vector<std::string>& roster, const char* clan = "Wolves") {
    League league;
    NewLeague(league);
    league.clan = clan;
    league.period = QString("01.%1.05  \xEF\xEE  28.%1.05").arg(month, 2, 10, QChar('0')).toStdString();
    const char races[] = {'Z', 'T', 'P', 'R'};
    // The month shifts the choice, so a player's race differs from one season to the next: the
    // first player gets T in month 1 and P in month 2.
    for (std::size_t i = 0; i < roster.size(); ++i)
        AddPlayer(league, roster[i], races[(i + month) % 4]);
    const char* scores[] = {"2:1", "0:2", "1:1", "3:0"};
    // The scores are fixed but shifted by the month, so the seasons differ and every run still
    // gives the same figures. Month 1 starts with 0:2, 1:1, 3:0, then 2:1.
    for (std::size_t g = 0; g < league.games.size(); ++g)
        league.games[g].score = scores[(g + month) % 4];
    return league;
}

// Three seasons of four players, one damaged, one that is no league; Ann renamed in March.
struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<const ArchiveSnapshot> snapshot;
    ArchiveTexts texts;

    // Writes the folder, reads it back through the real reader and then adds the texts the exports
    // need. The roster must not be empty, since its first player is the one renamed in March and
    // joined again by the alias.
    explicit Fixture(const std::vector<std::string>& names = {"Ann", "Bob", "Cid", "Dan"}) {
        const QString d = dir.path();
        WriteFileSafely(Local(d + "/2005-01.vlm"), WriteLeagueFile(Month(1, names)));
        WriteFileSafely(Local(d + "/2005-02.vlm"), WriteLeagueFile(Month(2, names)));
        std::vector<std::string> renamed = names;
        renamed[0] += "ie";
        WriteFileSafely(Local(d + "/2005-03.vlm"), WriteLeagueFile(Month(3, renamed)));
        League damaged = Month(4, names);
        // The question mark is no number, so this season is listed as damaged and gets no figures.
        damaged.games[0].score = "?:1";
        WriteFileSafely(Local(d + "/2005-04.vlm"), WriteLeagueFile(damaged));
        WriteFileSafely(Local(d + "/notes.vlm"), "just some notes\nnot a league\nat all\n");
        WriteFileSafely(Local(d + "/aliases.txt"), names[0] + "ie = " + names[0] + "\nbad line\n");
        // The leagues are kept because the site's season pages are made from them, not only from
        // the computed figures.
        snapshot = ReadArchiveFolder(Local(d), {.allow_short = false, .keep_leagues = true});
        // The texts run parallel to the archive's seasons, with an empty one for each season that
        // is fine. The damaged season and the notes stand at 3 and 4, giving "reason 3" and
        // "reason 4", which the tests look for.
        for (std::size_t s = 0; s < snapshot->archive.seasons.size(); ++s)
            texts.season_problems.push_back(
                snapshot->archive.seasons[s]->ok() ? std::string() : "reason " + std::to_string(s));
        texts.alias_problems.push_back("aliases.txt, line 2: no equals sign");
    }
};

QJsonObject Parse(const std::string& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    // QVERIFY returns without a value and so cannot be used in a function that returns one; qFatal
    // ends the whole run instead.
    if (error.error != QJsonParseError::NoError)
        qFatal("not JSON: %s at %d", qPrintable(error.errorString()), error.offset);
    return document.object();
}

}  // namespace

// The JSON and the site are both built in memory from one snapshot, and WriteFolderSafely alone
// puts a site on disk. Every test makes its own temporary folder, so none depends on another
// having run.
class ArchiveExportsTest : public QObject {
    Q_OBJECT
private slots:
    void jsonAsAReaderTakesIt() {
        const Fixture fixture;
        const Archive& archive = fixture.snapshot->archive;
        const QJsonObject json = Parse(WriteArchiveJson(*fixture.snapshot, fixture.texts));
        QCOMPARE(json["format"].toString(), QString("velmora-archive"));
        const QJsonArray seasons = json["seasons"].toArray();
        QCOMPARE(seasons.size(), 5);
        QStringList statuses;
        for (const QJsonValue& season : seasons)
            statuses << season["status"].toString();
        // notes.vlm has no dates: it stands at today, after 2005.
        QCOMPARE(statuses, (QStringList{"ok", "ok", "ok", "damaged_score", "unreadable"}));
        QCOMPARE(seasons[3]["problem"].toString(), QString("reason 3"));
        // A key that is absent reads as undefined, not null, so this also proves that the key is
        // written for a season without a problem.
        QVERIFY(seasons[0]["problem"].isNull());
        QVERIFY(seasons[3]["rating_period"].isNull());
        // Rating periods count from 0, so the third season is period 2. The damaged season above
        // takes no part in the ratings and has null here.
        QCOMPARE(seasons[2]["rating_period"].toInt(), 2);
        QCOMPARE(seasons[0]["standings"].toArray().size(), 4);
        QCOMPARE(seasons[0]["start"].toString(), QString("2005-01-01"));
        QVERIFY(seasons[0]["finished"].toBool());
        QCOMPARE(seasons[0]["champion"].toInt(), int(archive.PlacedPlayer(0, 1)));

        const QJsonArray players = json["players"].toArray();
        QCOMPARE(players.size(), 4);  // Annie is Ann
        QCOMPARE(players[0]["other_names"].toArray().first().toString(), QString("Annie"));
        // The three seasons with figures, March included, although it was played under the other
        // name.
        QCOMPARE(players[0]["career"].toArray().size(), 3);

        // Ratings unrounded: each reads back as the very double computed.
        const QJsonArray ratings = json["ratings"].toArray();
        QCOMPARE(ratings.size(), 4);
        for (int i = 0; i < ratings.size(); ++i) {
            const ArchivePlayer& p = archive.players[archive.ranking[i]];
            // The ratings are listed in ranking order, and "player" is an index into the archive's
            // players, not a place in the ranking.
            QCOMPARE(ratings[i]["player"].toInt(), int(archive.ranking[i]));
            QCOMPARE(ratings[i]["rating"].toDouble(), p.rating.rating);
            QCOMPARE(ratings[i]["rd"].toDouble(), p.rating.rd);
            QCOMPARE(ratings[i]["history"].toArray().size(), 3);
        }
        // Four players, each pair once.
        const QJsonArray pairs = json["head_to_head"].toArray();
        // Four players make 4 * 3 / 2 = 6 pairs. The smaller index always stands in "a", which is
        // what keeps a pair from appearing again the other way round, and each pair met once in
        // each of the three seasons with figures.
        QCOMPARE(pairs.size(), 6);
        for (const QJsonValue& pair : pairs) {
            QVERIFY(pair["a"].toInt() < pair["b"].toInt());
            QCOMPARE(pair["games"].toInt(), 3);
        }
        QCOMPARE(json["all_time"].toArray().size(), 4);
        QCOMPARE(json["aliases"]["line_problems"].toArray().size(), 1);
        QCOMPARE(json["aliases"]["line_problems"][0]["line"].toInt(), 2);
    }

    // Names that a JSON or HTML writer could get wrong come out as they are.
    void hostileNames() {
        // These cover the characters JSON and HTML treat as special: angle brackets, backslash,
        // both quotes and a tab, along with Cyrillic given as Windows-1251 bytes. The first also
        // passes through the alias file.
        const std::vector<std::string> hostile = {"<b>x</b>", "a\\b\"c'd", "\xC0\xC1\xC2 \xE0\xE1",
                                                  "tab\there"};
        const Fixture fixture(hostile);
        const QJsonObject json = Parse(WriteArchiveJson(*fixture.snapshot, fixture.texts));
        QSet<QString> names;
        for (const QJsonValue& player : json["players"].toArray())
            names << player["name"].toString();
        // Compared as a set, since order does not matter here. The March spelling, "<b>x</b>ie",
        // must not show up as a player of its own.
        QCOMPARE(names, (QSet<QString>{"<b>x</b>", "a\\b\"c'd", QString::fromUtf8("АБВ аб"), "tab\there"}));

        for (const auto& [path, bytes] : WriteArchiveSite(*fixture.snapshot, fixture.texts)) {
            // Each file is searched as a whole, so the escaping has to hold in text, titles and
            // attributes alike, even where HTML would allow a bare quote.
            QVERIFY2(bytes.find("<b>x</b>") == std::string::npos, path.c_str());
            QVERIFY2(bytes.find("a\\b\"c") == std::string::npos, path.c_str());
        }
    }

    // Every page the index and the pages link to is there; every link is relative.
    void siteLinksResolve() {
        const Fixture fixture;
        const auto files = WriteArchiveSite(*fixture.snapshot, fixture.texts);
        QSet<QString> paths;
        for (const auto& file : files)
            paths << QString::fromStdString(file.first);
        QVERIFY(paths.contains("index.html"));
        int seasonPages = 0, playerPages = 0;
        for (const QString& path : paths) {
            // The comparison adds 1 or 0, so each counter ends as the number of paths in its
            // folder.
            seasonPages += path.startsWith("seasons/");
            playerPages += path.startsWith("players/");
        }
        QCOMPARE(seasonPages, 3);  // the seasons with figures
        QCOMPARE(playerPages, 4);
        // Only values in double quotes are matched, so the pages' markup has to keep to them for
        // its links to be checked here.
        const QRegularExpression href("(?:href|src)=\"([^\"]*)\"");
        int links = 0;
        for (const auto& [path, bytes] : files) {
            const QString page = QString::fromStdString(path);
            // Links resolve against the page's own folder. Just the first part of the path is
            // taken, which fits a site whose folders are one level deep.
            const QString folder = page.contains('/') ? page.section('/', 0, 0) + "/" : QString();
            for (auto m = href.globalMatch(QString::fromStdString(bytes)); m.hasNext();) {
                const QString link = m.next().captured(1);
                // Places within the same page and embedded data name no file of the site.
                if (link.startsWith("#") || link.startsWith("data:"))
                    continue;
                QVERIFY2(!link.contains("://") && !link.startsWith('/'), qPrintable(page + ": " + link));
                // From a page in players/, "../index.html" becomes "players/../index.html" and
                // then "index.html". The result must equal a path exactly, so a link with a
                // fragment after the page name would count as missing.
                const QString target = QDir::cleanPath(folder + link);
                QVERIFY2(paths.contains(target), qPrintable(page + " links to " + link));
                ++links;
            }
        }
        // Guards the loop above, which would pass without checking a thing if the pattern stopped
        // matching.
        QVERIFY(links > 40);
        // The index says why the seasons without figures have none.
        const std::string& index = files.front().second;
        // The index is expected to be the first file in the list, and the two reasons are those
        // Fixture gave the damaged season and the notes.
        QVERIFY(index.find("reason 3") != std::string::npos && index.find("reason 4") != std::string::npos);
        QVERIFY(index.find("no equals sign") != std::string::npos);
        // The player page draws the rating and its band.
        for (const auto& [path, bytes] : files)
            if (path.starts_with("players/"))
                QVERIFY(bytes.find("<polygon class=\"band\"") != std::string::npos);
    }

    void slugs_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("slug");
        QTest::newRow("plain") << QByteArray("season-2005") << QByteArray("season-2005");
        // Each escaped byte becomes an underscore and two lower-case hex digits: A is 41, the
        // space 20, B 42 and the dot 2e, while small letters and digits stay.
        QTest::newRow("capitals, dots, spaces") << QByteArray("Ann B.1") << QByteArray("_41nn_20_42_2e1");
        QTest::newRow("Windows-1251") << QByteArray("\xC0\xFF") << QByteArray("_c0_ff");
        // If it were left alone, the name "_41" would get the same page as the name "A".
        QTest::newRow("an underscore is escaped too") << QByteArray("a_b") << QByteArray("a_5fb");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void slugs() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, slug);
        QCOMPARE(QByteArray::fromStdString(SiteSlug(name.toStdString())), slug);
    }

    void longNamesKeepApart() {
        // Every byte here escapes to three characters, so the full slug would be 900 long and has
        // to be shortened. The names differ only in their last byte, so cutting off the end is not
        // enough: the short form must depend on the whole name.
        const std::string a(300, '\xC0'), b = std::string(299, '\xC0') + "\xC1";
        QVERIFY(SiteSlug(a).size() <= 96);
        QVERIFY(SiteSlug(a) != SiteSlug(b));
    }

    void folderWrittenAllAtOnce() {
        QTemporaryDir dir;
        const QString site = dir.path() + "/site";
        WriteFolderSafely(Local(site), {{"index.html", "one"}, {"players/a.html", "a"}}, kSiteMarker);
        // The marker's name starts with a dot, so it is listed only with QDir::Hidden. It is what
        // lets the next write recognise the folder as its own.
        QCOMPARE(QDir(site).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{".velmora-site", "index.html"}));
        QVERIFY(QFile::exists(site + "/players/a.html"));

        // Replaced whole: what the new site lacks is gone, and nothing is left beside it.
        WriteFolderSafely(Local(site), {{"index.html", "two"}, {"seasons/s.html", "s"}}, kSiteMarker);
        QVERIFY(!QFile::exists(site + "/players"));
        QFile index(site + "/index.html");
        QVERIFY(index.open(QIODevice::ReadOnly));
        QCOMPARE(index.readAll(), QByteArray("two"));
        // The parent folder is listed with hidden entries so that a working folder left behind
        // would show up too.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"site"});

        // A failure part way leaves the old site whole: "a" cannot be a file and a folder.
        try {
            // The failure comes late on purpose: index.html is good, and "a" already exists as a
            // file when "a/b.html" needs it as a folder. The error must name that last path.
            WriteFolderSafely(Local(site), {{"index.html", "three"}, {"a", "x"}, {"a/b.html", "y"}},
                              kSiteMarker);
            QFAIL("a file and a folder of one name were written");
        } catch (const FileWriteError& error) {
            QVERIFY(error.path().ends_with("a/b.html"));
        }
        index.seek(0);
        QCOMPARE(index.readAll(), QByteArray("two"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"site"});

        // A path that would leave the folder is refused before anything is written.
        for (const char* path : {"../escape.html", "/abs.html", "a/../../x", ""})
            QVERIFY_THROWS_EXCEPTION(FileWriteError,
                                     WriteFolderSafely(Local(site), {{path, "x"}}, kSiteMarker));
        // This is where the first of the refused paths would have landed, next to the site.
        QVERIFY(!QFile::exists(dir.path() + "/escape.html"));
    }

    // Replacing a folder deletes what was in it, so a folder with content is replaced only if it
    // holds the marker. An empty one has nothing to lose and needs none.
    void foldersNotOursAreRefused() {
        QTemporaryDir dir;
        const QString home = dir.path() + "/home";
        QVERIFY(QDir().mkpath(home));
        WriteFileSafely(Local(home + "/thesis.txt"), "years of work");
        try {
            WriteFolderSafely(Local(home), {{"index.html", "x"}}, kSiteMarker);
            QFAIL("a folder of other files was replaced");
        } catch (const FolderRefusedError& error) {
            QCOMPARE(error.kind(), FolderRefusedError::Kind::NotOurs);
        }
        // The refusal has to come before anything is moved or deleted, so the other file must
        // still be there.
        QVERIFY(QFile::exists(home + "/thesis.txt"));
        WriteFileSafely(Local(dir.path() + "/file"), "a file");
        try {
            WriteFolderSafely(Local(dir.path() + "/file"), {{"index.html", "x"}}, kSiteMarker);
            QFAIL("a file was replaced by a folder");
        } catch (const FolderRefusedError& error) {
            QCOMPARE(error.kind(), FolderRefusedError::Kind::NotAFolder);
        }
        // An empty folder is taken, keeping its permissions.
        const QString empty = dir.path() + "/empty";
        QVERIFY(QDir().mkdir(empty));
        // 0750 differs from what a newly made folder usually gets, such as 0755 or 0700, so a
        // replacement that did not copy the mode would be noticed.
        QVERIFY(::chmod(Local(empty).c_str(), 0750) == 0);
        WriteFolderSafely(Local(empty), {{"index.html", "x"}}, kSiteMarker);
        struct stat st;
        QCOMPARE(::stat(Local(empty).c_str(), &st), 0);
        // st_mode also carries the file type; the mask leaves only the permission bits.
        QCOMPARE(st.st_mode & 07777, mode_t(0750));
        QVERIFY(QFile::exists(empty + "/index.html"));
        // A folder that is not there, in a folder that is not there either.
        QVERIFY_THROWS_EXCEPTION(
            InOutError, WriteFolderSafely(Local(dir.path() + "/no/such"), {{"i.html", "x"}}, kSiteMarker));
    }

    // A link to the site stays a link; the folder it names is replaced.
    void linkToTheSite() {
        QTemporaryDir dir;
        const QString real = dir.path() + "/real";
        WriteFolderSafely(Local(real), {{"index.html", "one"}}, kSiteMarker);
        // The target is relative, so it is resolved from the folder the link stands in.
        QCOMPARE(::symlink("real", Local(dir.path() + "/www").c_str()), 0);
        // The trailing slash is part of the test: it must neither be refused nor cause the link
        // itself to be replaced.
        WriteFolderSafely(Local(dir.path() + "/www/"), {{"index.html", "two"}}, kSiteMarker);
        QVERIFY(QFileInfo(dir.path() + "/www").isSymLink());
        QFile index(real + "/index.html");
        QVERIFY(index.open(QIODevice::ReadOnly));
        QCOMPARE(index.readAll(), QByteArray("two"));
    }

    // A folder an ended run left beside the site is removed; one a run still holds is not.
    void leftoversOfEndedRuns() {
        QTemporaryDir dir;
        // The name is built from that of the target, "site", so the write below can tell that this
        // leftover belongs to it. No run holds it, which is what marks it as ended.
        const QString stale = dir.path() + "/.site.velmora-new-abcdef";
        // The folder inside makes sure the leftover is removed with its content, since a plain
        // rmdir would fail on it.
        QVERIFY(QDir().mkpath(stale + "/players"));
        WriteFolderSafely(Local(dir.path() + "/site"), {{"index.html", "x"}}, kSiteMarker);
        QVERIFY(!QFile::exists(stale));
    }

    // The first path is the outer folder, and a folder counts as holding itself, with or without a
    // trailing slash. Whole path parts are compared: "a" does not hold "ab", although the text of
    // one begins the other.
    void folderHolds() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + "/a/b"));
        QVERIFY(QDir().mkpath(dir.path() + "/ab"));
        QVERIFY(FolderHolds(Local(dir.path() + "/a"), Local(dir.path() + "/a/b")));
        QVERIFY(FolderHolds(Local(dir.path() + "/a"), Local(dir.path() + "/a/")));
        QVERIFY(!FolderHolds(Local(dir.path() + "/a"), Local(dir.path() + "/ab")));
        QVERIFY(!FolderHolds(Local(dir.path() + "/a/b"), Local(dir.path() + "/a")));
        // The root already ends in a slash; a check that simply added another would look for "//"
        // and find nothing inside it.
        QVERIFY(FolderHolds("/", Local(dir.path())));
    }
};

QTEST_APPLESS_MAIN(ArchiveExportsTest)
#include "archive_exports_test.moc"
