// The archive's folder on disk: which entries are seasons, every kind of file that cannot be read
// listed with its error and the rest untouched, a scan that reads again only what changed, the
// folder going away, and no league file ever written.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "files/archive_folder.h"
#include "files/disk.h"
#include "files/league_file.h"
#include "league/errors.h"
#include "tests/exports_fixture.h"

using namespace velmora;

namespace {

std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

void Put(const QString& path, const std::string& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// A name of any bytes, which a QString path might not carry.
void PutRaw(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

League Month(int month, const char* winnerScore = "2:1") {
    League league = test::WolvesLeague();
    league.period = QString("01.%1.05  \xEF\xEE  28.%1.05").arg(month, 2, 10, QChar('0')).toStdString();
    league.games[0].score = winnerScore;
    return league;
}

// The InOutError code a season's error holds; -1 for another error, 0 for none.
int ErrorCode(const SeasonData& season) {
    if (!season.error)
        return 0;
    try {
        std::rethrow_exception(season.error);
    } catch (const InOutError& error) {
        return error.code();
    } catch (...) {
        return -1;
    }
}

bool IsConvertError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ConvertError&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::map<std::string, const SeasonData*> ByFile(const ArchiveSnapshot& snapshot) {
    std::map<std::string, const SeasonData*> seasons;
    for (const auto& season : snapshot.archive.seasons)
        seasons[season->file] = season.get();
    return seasons;
}

// Every regular file in the folder and its bytes: what the archive must leave as it was.
std::map<QString, QByteArray> Content(const QString& folder) {
    std::map<QString, QByteArray> content;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(QDir(folder).filePath(name));
        if (QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly))
            content[name] = file.readAll();
    }
    return content;
}

}  // namespace

class ArchiveFolderTest : public QObject {
    Q_OBJECT
private slots:
    // Seasons are the .vlm files directly in the folder, whatever the case of the suffix and
    // whatever bytes the name holds; every one that cannot be read is listed with its reason.
    void everyKindOfEntry() {
        QTemporaryDir dir;
        const QString d = dir.path();
        const std::string good = WriteLeagueFile(Month(9));
        Put(d + "/good.vlm", good);
        Put(d + "/UPPER.VLM", WriteLeagueFile(Month(10)));
        PutRaw(Local(d) + "/\xFF\xFE name.vlm", WriteLeagueFile(Month(11)));
        Put(d + "/damaged.vlm", WriteLeagueFile(Month(12, "x:1")));
        Put(d + "/program.vlm", std::string("\x7F"
                                            "ELF\x02\x01\n\0\0\0\n\xFF\xFE\x03\n",
                                            14));
        Put(d + "/short.vlm", good.substr(0, good.size() / 2));
        Put(d + "/notes.txt", "not a season");
        Put(d + "/good.vlm.bak", good);
        QVERIFY(QDir(d).mkdir("folder.vlm"));
        QVERIFY(QDir(d).mkdir("sub"));
        Put(d + "/sub/inner.vlm", good);
        QCOMPARE(::symlink("loop.vlm", Local(d + "/loop.vlm").c_str()), 0);
        QCOMPARE(::symlink("nowhere.vlm", Local(d + "/dangling.vlm").c_str()), 0);
        QCOMPARE(::symlink("good.vlm", Local(d + "/link.vlm").c_str()), 0);
        QCOMPARE(::mkfifo(Local(d + "/pipe.vlm").c_str(), 0600), 0);
        {
            QFile huge(d + "/huge.vlm");
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(65 * 1024 * 1024));  // sparse: nothing written but its length
        }
        Put(d + "/aliases.txt", "Ann = Anna\nbroken line\n");
        const auto before = Content(d);

        QElapsedTimer timer;
        timer.start();
        const auto snapshot = ReadArchiveFolder(Local(d));
        QVERIFY2(timer.elapsed() < 5000, "a pipe or a huge file held the scan up");
        QVERIFY(!snapshot->folder_error);
        const auto seasons = ByFile(*snapshot);
        QCOMPARE(seasons.size(), std::size_t(12));
        for (const char* name : {"good.vlm", "UPPER.VLM", "link.vlm", "\xFF\xFE name.vlm"}) {
            QVERIFY2(seasons.count(name) && seasons.at(name)->ok(), name);
            QCOMPARE(seasons.at(name)->standings.size(), std::size_t(3));
        }
        QCOMPARE(seasons.at("damaged.vlm")->status, SeasonStatus::DamagedScore);
        QVERIFY(IsConvertError(seasons.at("damaged.vlm")->error));
        QCOMPARE(seasons.at("short.vlm")->status, SeasonStatus::Short);
        QVERIFY(seasons.at("short.vlm")->games_read < seasons.at("short.vlm")->games_promised);
        struct Expected {
            const char* file;
            int code;
        };
        for (const Expected& e : {Expected{"program.vlm", kInvalidNumericInput}, Expected{"folder.vlm", 5},
                                  Expected{"loop.vlm", 3}, Expected{"dangling.vlm", 2},
                                  Expected{"pipe.vlm", 5}, Expected{"huge.vlm", 5}}) {
            QVERIFY2(seasons.count(e.file), e.file);
            QCOMPARE(seasons.at(e.file)->status, SeasonStatus::Unreadable);
            QCOMPARE(ErrorCode(*seasons.at(e.file)), e.code);
        }
        // Ann is Anna now, in every season that reads; the bad line is reported.
        QVERIFY(snapshot->aliases.present);
        QCOMPARE(snapshot->aliases.aliases.problems.size(), std::size_t(1));
        QCOMPARE(snapshot->aliases.aliases.problems[0].line, 2);
        QVERIFY(snapshot->archive.FindPlayer("Anna"));
        QVERIFY(!snapshot->archive.FindPlayer("Ann"));
        QCOMPARE(snapshot->archive.players[*snapshot->archive.FindPlayer("Anna")].seasons, 4);
        QVERIFY(Content(d) == before);
        ::unlink((Local(d) + "/\xFF\xFE name.vlm").c_str());  // a name QTemporaryDir cannot spell
    }

    // A second scan reads only what changed; nothing changed is no new archive.
    void rescansReadOnlyWhatChanged() {
        QTemporaryDir dir;
        const QString d = dir.path();
        for (int month = 1; month <= 5; ++month)
            WriteFileSafely(Local(d + QString("/m%1.vlm").arg(month)), WriteLeagueFile(Month(month)));
        ArchiveFolder folder(Local(d));
        bool changed = false;
        auto first = folder.Refresh(&changed);
        QVERIFY(changed);
        QCOMPARE(first->files_read, 5);
        QCOMPARE(first->archive.period_seasons.size(), std::size_t(5));

        auto again = folder.Refresh(&changed);
        QVERIFY(!changed);
        QCOMPARE(again.get(), first.get());

        // Saved as the main window saves: a new file renamed into place.
        WriteFileSafely(Local(d + "/m3.vlm"), WriteLeagueFile(Month(3, "0:2")));
        auto saved = folder.Refresh(&changed);
        QVERIFY(changed);
        QCOMPARE(saved->files_read, 1);
        QCOMPARE(saved->files_kept, 4);
        const ArchivePlayer& ann = saved->archive.players[*saved->archive.FindPlayer("Ann")];
        QCOMPARE(ann.wins, 4);
        // The seasons that did not change are the very same figures.
        for (const auto& season : saved->archive.seasons)
            if (season->file != "m3.vlm")
                QVERIFY(std::any_of(first->archive.seasons.begin(), first->archive.seasons.end(),
                                    [&](const auto& old) { return old.get() == season.get(); }));

        // Written in place by another program: the same inode, a new size.
        Put(d + "/m4.vlm", WriteLeagueFile(Month(4, "1:1")) + "\r\n");
        auto inPlace = folder.Refresh(&changed);
        QVERIFY(changed);
        QCOMPARE(inPlace->files_read, 1);

        QVERIFY(QFile::remove(d + "/m5.vlm"));
        auto removed = folder.Refresh(&changed);
        QCOMPARE(removed->files_gone, 1);
        QCOMPARE(removed->archive.seasons.size(), std::size_t(4));

        // An aliases file changes the players, with no season read again.
        Put(d + "/aliases.txt", "Ann = Anna\n");
        auto renamed = folder.Refresh(&changed);
        QVERIFY(changed);
        QCOMPARE(renamed->files_read, 0);
        QVERIFY(renamed->archive.FindPlayer("Anna"));
        QVERIFY(QFile::remove(d + "/aliases.txt"));
        auto unnamed = folder.Refresh(&changed);
        QVERIFY(changed);
        QVERIFY(unnamed->archive.FindPlayer("Ann"));

        // A temporary file of a save in progress is no season, and no change.
        Put(d + "/.m1.vlm.abcdef.velmora-tmp", "partial");
        folder.Refresh(&changed);
        QVERIFY(!changed);
    }

    void folderRemovedAndBack() {
        QTemporaryDir parent;
        const QString d = parent.path() + "/archive";
        QVERIFY(QDir().mkdir(d));
        WriteFileSafely(Local(d + "/a.vlm"), WriteLeagueFile(Month(1)));
        ArchiveFolder folder(Local(d));
        QCOMPARE(folder.Refresh()->archive.seasons.size(), std::size_t(1));
        QVERIFY(QDir(d).removeRecursively());
        auto gone = folder.Refresh();
        QVERIFY(gone->folder_error);
        QVERIFY(gone->archive.seasons.empty());
        QCOMPARE(gone->files_gone, 1);
        QVERIFY(folder.WatchedPaths().empty());
        QVERIFY(QDir().mkdir(d));
        WriteFileSafely(Local(d + "/b.vlm"), WriteLeagueFile(Month(2)));
        auto back = folder.Refresh();
        QVERIFY(!back->folder_error);
        QCOMPARE(back->archive.seasons.size(), std::size_t(1));
        QCOMPARE(back->archive.seasons[0]->file, std::string("b.vlm"));

        const auto file = ReadArchiveFolder(Local(d + "/b.vlm"));  // a file, not a folder
        QVERIFY(file->folder_error);
    }

    // Without two dates the file's modification day orders the season.
    void undatedSeasonsStandAtTheirModificationDay() {
        QTemporaryDir dir;
        const QString d = dir.path();
        League undated = Month(6);
        undated.period = "summer";
        WriteFileSafely(Local(d + "/summer.vlm"), WriteLeagueFile(undated));
        WriteFileSafely(Local(d + "/may.vlm"), WriteLeagueFile(Month(5)));
        WriteFileSafely(Local(d + "/july.vlm"), WriteLeagueFile(Month(7)));
        struct tm when {};
        when.tm_year = 2005 - 1900;
        when.tm_mon = 5;  // June
        when.tm_mday = 15;
        when.tm_hour = 12;
        const struct timespec times[2] = {{mktime(&when), 0}, {mktime(&when), 0}};
        QCOMPARE(::utimensat(AT_FDCWD, Local(d + "/summer.vlm").c_str(), times, 0), 0);
        const auto snapshot = ReadArchiveFolder(Local(d));
        QCOMPARE(snapshot->archive.seasons.size(), std::size_t(3));
        QCOMPARE(snapshot->archive.seasons[1]->file, std::string("summer.vlm"));
        QVERIFY(!snapshot->archive.seasons[1]->dated);
        QCOMPARE(snapshot->archive.seasons[1]->end, DayOfDate(2005, 6, 15));
    }

    void optionsShortAndLeagues() {
        QTemporaryDir dir;
        const QString d = dir.path();
        const std::string bytes = WriteLeagueFile(Month(1));
        // The last game, caption and score, missing: short, but what is there counts.
        const std::string lastGame = "Bob(T)  VS  Cid(P)\r\n3:0\r\n";
        QVERIFY(bytes.ends_with(lastGame));
        Put(d + "/short.vlm", bytes.substr(0, bytes.size() - lastGame.size()));
        Put(d + "/whole.vlm", WriteLeagueFile(Month(2)));
        const auto strict = ReadArchiveFolder(Local(d), {.allow_short = false, .keep_leagues = true});
        QCOMPARE(strict->leagues.size(), std::size_t(2));
        QVERIFY(!strict->leagues[0]);  // the short season has no figures, so no page
        QVERIFY(strict->leagues[1]);
        QCOMPARE(strict->leagues[1]->period, Month(2).period);
        const auto lenient = ReadArchiveFolder(Local(d), {.allow_short = true, .keep_leagues = false});
        QVERIFY(lenient->archive.seasons[0]->ok());
        QVERIFY(lenient->leagues.empty());
    }

    // Ten thousand files, a thousand of them empty seasons: listed quickly, each with its reason.
    void aFolderOfTenThousandFiles() {
        QTemporaryDir dir;
        const QString d = dir.path();
        for (int i = 0; i < 10000; ++i) {
            const QString name = QString("%1/f%2.%3").arg(d).arg(i).arg(i % 10 == 0 ? "vlm" : "dat");
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QElapsedTimer timer;
        timer.start();
        ArchiveFolder folder(Local(d));
        const auto snapshot = folder.Refresh();
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(snapshot->archive.seasons.size(), std::size_t(1000));
        for (const auto& season : snapshot->archive.seasons)
            QCOMPARE(season->status, SeasonStatus::Short);
        QCOMPARE(folder.WatchedPaths().size(), std::size_t(1000));
    }
};

QTEST_APPLESS_MAIN(ArchiveFolderTest)
#include "archive_folder_test.moc"
