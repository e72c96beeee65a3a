// The recovery file: written after a pause in editing, removed when discarded or when nothing is
// left unsaved, found only when its process is gone, offered, declined, refused when damaged, kept
// when it cannot be read, written at once on SIGTERM and SIGHUP, and said in the window when it
// cannot be written. A recovered league knows whether its file changed since it was last read or
// saved. Processes that leave files behind are this test program started again in one of its
// helper modes, so that their pids really are gone when they are killed.
#include <linux/capability.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <cstdio>
#include <memory>

#include "files/disk.h"
#include "files/league_file.h"
#include "files/recovery_note.h"
#include "tests/ui/form_driver.h"
#include "ui/recovery_offer.h"

using namespace velmora;
using velmora::testing::Answered;
using velmora::testing::AnswerNextMessage;

namespace {

// One edit of a small league: a player entry appended to the roster.
class AddEntry : public QUndoCommand {
public:
    AddEntry(League& league, std::string entry) : league_(league), entry_(std::move(entry)) {}
    void redo() override { league_.roster.push_back(entry_); }
    void undo() override { league_.roster.pop_back(); }

private:
    League& league_;
    std::string entry_;
};

// A league with its history, the file it belongs to and that file's stamp as last read or saved,
// as a window holds them.
struct Document {
    League league{"Wolves", "01/02/26  по  03/04/26", {}, {}, {}};
    QString file;
    FileStamp stamp;
    QUndoStack stack;

    std::unique_ptr<Recovery> MakeRecovery(int pauseMs) {
        auto recovery = std::make_unique<Recovery>(
            &stack, [this] { return WriteLeagueFile(league); }, [this] { return file; }, nullptr, pauseMs);
        recovery->SetKnownStamp([this] { return stamp; });
        return recovery;
    }
    void Add(const char* entry) { stack.push(new AddEntry(league, entry)); }
};

League LeagueWith(const QStringList& entries) {
    Document document;
    for (const QString& entry : entries)
        document.league.roster.push_back(entry.toStdString());
    return document.league;
}

QByteArray Bytes(const std::string& bytes) {
    return QByteArray::fromStdString(bytes);
}

// Helper mode: `--recovery-helper PAUSE_MS FILE ENTRY...` edits a league with one step per entry,
// listens for the signals, prints its recovery file's path and waits to be ended. FILE is stamped
// as opening it would.
int RunHelper(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The program's name, which names the recovery folder, as the windows set it.
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    Document document;
    document.file = QString::fromLocal8Bit(argv[3]);
    document.stamp = StampFile(argv[3]);
    auto recovery = document.MakeRecovery(std::atoi(argv[2]));
    recovery->InstallSignalHandlers();
    for (int i = 4; i < argc; ++i)
        document.Add(argv[i]);
    std::printf("%s\n", qPrintable(recovery->FilePath()));
    std::fflush(stdout);
    return app.exec();
}

// This process's recovery file, as every window of it names it.
QString OwnRecoveryFile() {
    return Recovery(static_cast<QUndoStack*>(nullptr), {}, {}).FilePath();
}

// Helper mode: `--window-helper FILE STEP...` is the program's window opening the league FILE,
// then adding the player named by each step, or saving with Сохранить for a step "--save"; it
// prints its recovery file's path and waits to be ended.
int RunWindowHelper(int argc, char** argv) {
    PrepareApplication();
    QApplication app(argc, argv);
    CreateForms();
    Form1->OpenLeague(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--save")
            Form1->findChild<QAction*>(QString::fromLatin1(names::kSaveAction))->trigger();
        else
            Form1->AddPlayer(argv[i]);
    }
    std::printf("%s\n", qPrintable(OwnRecoveryFile()));
    std::fflush(stdout);
    const int result = app.exec();
    DestroyForms();
    return result;
}

// Root reads and writes past file permissions. While one of these lives, this thread has no
// capability that overrides them, so that permissions bite as they would for a user.
class PermissionsBite {
public:
    PermissionsBite() {
        if (::geteuid() != 0) {
            biting_ = true;
            return;
        }
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
        biting_ = dropped_;
    }
    ~PermissionsBite() {
        if (dropped_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    PermissionsBite(const PermissionsBite&) = delete;
    PermissionsBite& operator=(const PermissionsBite&) = delete;
    bool biting() const { return biting_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool dropped_ = false;
    bool biting_ = false;
};

// What keeps the recovery file from being written.
enum class Obstacle { FileForFolder, FolderForFile, ClosedDataFolder };

}  // namespace

Q_DECLARE_METATYPE(Obstacle)

class RecoveryTest : public QObject {
    Q_OBJECT

    QTemporaryDir data_;

    // Starts a helper; returns its recovery file's path once it has written it when `waitForFile`.
    QString StartHelper(QProcess& helper, int pauseMs, const QString& file, const QStringList& entries,
                        bool waitForFile) {
        helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper.start(
            QCoreApplication::applicationFilePath(),
            QStringList{QStringLiteral("--recovery-helper"), QString::number(pauseMs), file} + entries);
        if (!helper.waitForStarted(30000))
            return {};
        QDeadlineTimer deadline(30000);
        while (!helper.canReadLine() && !deadline.hasExpired())
            helper.waitForReadyRead(100);
        const QString path = QString::fromLocal8Bit(helper.readLine()).trimmed();
        if (waitForFile) {
            while (!QFileInfo::exists(path) && !deadline.hasExpired())
                QTest::qWait(20);
        }
        return path;
    }

    // A recovery file left by a helper killed without a chance to clean up.
    QString LeaveFile(const QString& file, const QStringList& entries) {
        QProcess helper;
        const QString path = StartHelper(helper, 50, file, entries, true);
        helper.kill();
        helper.waitForFinished(30000);
        return path;
    }

    static QStringList Leftovers() { return QDir(Recovery::Folder()).entryList(QDir::Files | QDir::Hidden); }

    // A window helper's recovery file once written, the helper killed after that.
    QString LeaveWindowFile(const QString& league, const QStringList& steps) {
        QProcess helper;
        helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper.start(QCoreApplication::applicationFilePath(),
                     QStringList{QStringLiteral("--window-helper"), league} + steps);
        if (!helper.waitForStarted(30000))
            return {};
        QDeadlineTimer deadline(60000);
        while (!helper.canReadLine() && !deadline.hasExpired())
            helper.waitForReadyRead(100);
        const QString path = QString::fromLocal8Bit(helper.readLine()).trimmed();
        while (!QFileInfo::exists(path) && !deadline.hasExpired())
            QTest::qWait(20);
        helper.kill();
        helper.waitForFinished(30000);
        return path;
    }

    // Puts `obstacle` in the way of this process's recovery file; false when it cannot be here.
    static bool Obstruct(Obstacle obstacle) {
        const QString folder = Recovery::Folder();
        switch (obstacle) {
        case Obstacle::FileForFolder:
            if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
                return false;
            QDir(folder).removeRecursively();
            testing::Write(folder, "not a folder");
            return QFileInfo(folder).isFile();
        case Obstacle::FolderForFile: return QDir().mkpath(OwnRecoveryFile());
        case Obstacle::ClosedDataFolder: {
            const QString data = QFileInfo(folder).absolutePath();
            QDir(folder).removeRecursively();
            return QDir().mkpath(data) && ::chmod(QFile::encodeName(data).constData(), 0500) == 0;
        }
        }
        return false;
    }
    static void Clear(Obstacle obstacle) {
        const QString folder = Recovery::Folder();
        switch (obstacle) {
        case Obstacle::FileForFolder: QFile::remove(folder); break;
        case Obstacle::FolderForFile: QDir(OwnRecoveryFile()).removeRecursively(); break;
        case Obstacle::ClosedDataFolder:
            ::chmod(QFile::encodeName(QFileInfo(folder).absolutePath()).constData(), 0700);
            break;
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(data_.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
        QVERIFY(Recovery::Folder().startsWith(data_.path()));
    }

    void init() {
        testing::CancelPendingModals();
        QDir(Recovery::Folder()).removeRecursively();
    }
    // What a failing test may leave: its window and the obstacles in the recovery folder's way.
    void cleanup() {
        testing::StopForms();
        for (const Obstacle obstacle :
             {Obstacle::FileForFolder, Obstacle::FolderForFile, Obstacle::ClosedDataFolder})
            Clear(obstacle);
    }

    void writesOncePausedWithTheLeagueFileBytes() {
        Document document;
        document.file = QStringLiteral("/leagues/wolves.vlm");
        constexpr int pause = 300;
        auto recovery = document.MakeRecovery(pause);
        const QString path = recovery->FilePath();
        QVERIFY(path.startsWith(Recovery::Folder() + QLatin1Char('/')));

        document.Add("Alpha(Z)");
        QTest::qWait(pause / 2);
        QElapsedTimer sinceLast;
        document.Add("Beta(T)");  // restarts the pause
        sinceLast.start();
        while (!QFileInfo::exists(path) && sinceLast.elapsed() < 30000)
            QTest::qWait(5);
        QVERIFY(QFileInfo::exists(path));
        // Qt's coarse timers may fire up to 5% early.
        QVERIFY2(sinceLast.elapsed() >= pause * 9 / 10, qPrintable(QString::number(sinceLast.elapsed())));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY(written.endsWith(Bytes(WriteLeagueFile(LeagueWith({"Alpha(Z)", "Beta(T)"})))));
        QVERIFY(written.contains("wolves.vlm"));
        // No temporary of the safe write is left beside it.
        QCOMPARE(Leftovers(), QStringList{QFileInfo(path).fileName()});
    }

    void nothingToRecoverMeansNoFile() {
        Document document;
        auto recovery = document.MakeRecovery(50);
        const QString path = recovery->FilePath();

        recovery->WriteNow();  // a clean stack: nothing written
        QVERIFY(!QFileInfo::exists(path));

        document.Add("Alpha(Z)");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), 30000);
        document.stack.undo();  // back at the clean index: the file goes
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(path), 30000);

        document.stack.redo();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), 30000);
        document.stack.setClean();  // a save
        recovery->WriteNow();
        QVERIFY(!QFileInfo::exists(path));
    }

    void discardRemovesTheFileAndAPendingWrite() {
        Document document;
        auto recovery = document.MakeRecovery(100);
        const QString path = recovery->FilePath();

        document.Add("Alpha(Z)");
        recovery->WriteNow();
        QVERIFY(QFileInfo::exists(path));
        recovery->Discard();
        QVERIFY(!QFileInfo::exists(path));

        document.Add("Beta(T)");
        recovery->Discard();  // before the pause is over
        QTest::qWait(300);
        QVERIFY(!QFileInfo::exists(path));

        document.Add("Gamma(P)");  // a later change writes again
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), 30000);
        recovery->Discard();
    }

    void leftoverOfARunningProcessIsNotOffered() {
        QProcess helper;
        const QString path =
            StartHelper(helper, 50, QStringLiteral("/leagues/wolves.vlm"), {"Alpha(Z)"}, true);
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!Recovery::FindLeftover());

        // This process's own file is no leftover either.
        Document document;
        auto recovery = document.MakeRecovery(50);
        document.Add("Beta(T)");
        recovery->WriteNow();
        QVERIFY(QFileInfo::exists(recovery->FilePath()));
        QVERIFY(!Recovery::FindLeftover());

        helper.kill();
        QVERIFY(helper.waitForFinished(30000));
        const auto leftover = Recovery::FindLeftover();
        QVERIFY(leftover);
        QCOMPARE(leftover->path, QFileInfo(path).absoluteFilePath());
        recovery->Discard();
    }

    void leftoverOfAReusedPidIsOffered() {
        // The dead writer's pid now names a live process that started at another time: this one.
        const QString path = LeaveFile(QString(), {"Alpha(Z)"});
        const QFileInfo info(path);
        const QString rest = info.fileName().section(QLatin1Char('-'), 1);
        const QString reused = info.absolutePath() + QStringLiteral("/%1-%2").arg(::getpid()).arg(rest);
        QVERIFY(QFile::rename(path, reused));
        const auto leftover = Recovery::FindLeftover();
        QVERIFY(leftover);
        QCOMPARE(leftover->path, reused);
        QVERIFY(!leftover->damaged);
    }

    void acceptOpensTheLeagueAndAdoptsTheFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a league with its file")
            << QStringLiteral("/leagues/wolves.vlm") << QStringLiteral("wolves.vlm");
        QTest::newRow("a league never saved") << QString() << QStringLiteral(u"ещё не была сохранена");
    }
    void acceptOpensTheLeagueAndAdoptsTheFile() {
        QFETCH(QString, file);
        QFETCH(QString, shown);
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        const QString path = LeaveFile(file, {"Alpha(Z)", "Beta(T)", "Gamma(P)"});
        QVERIFY(QFileInfo::exists(path));

        const auto leftover = Recovery::FindLeftover();
        QVERIFY(leftover);
        QCOMPARE(leftover->belongsTo, file);
        QVERIFY(leftover->changed >= before && leftover->changed <= QDateTime::currentDateTimeUtc());

        Document document;
        auto recovery = document.MakeRecovery(50);
        Answered answered;
        QMessageBox* box = nullptr;
        QString informative;
        testing::OnNextModal([&](QWidget* modal) {
            box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr)
                return;
            answered.seen = true;
            answered.text = box->text();
            answered.title = box->windowTitle();
            informative = box->informativeText();
            box->button(QMessageBox::Yes)->click();
        });
        std::string opened;
        QString openedFile = QStringLiteral("not called");
        const bool recovered = OfferLeftover(
            *recovery, nullptr, [&](const std::string& bytes, const QString& to, const FileStamp&) {
                opened = bytes;
                openedFile = to;
                document.league = ReadLeagueFile(bytes);
                document.file = to;
            });
        QVERIFY(answered.seen);
        QCOMPARE(answered.text, QStringLiteral(u"Восстановить несохранённую лигу?"));
        QCOMPARE(answered.title, QStringLiteral("Velmora"));
        QVERIFY2(informative.contains(shown), qPrintable(informative));
        QVERIFY2(informative.contains(leftover->changed.toLocalTime().toString(QStringLiteral("HH:mm:ss"))),
                 qPrintable(informative));
        QVERIFY(recovered);
        QCOMPARE(Bytes(opened), Bytes(WriteLeagueFile(LeagueWith({"Alpha(Z)", "Beta(T)", "Gamma(P)"}))));
        QCOMPARE(openedFile, file);

        // The file is this window's now, still there with a clean history, and offered no more.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(QFileInfo::exists(recovery->FilePath()));
        QVERIFY(!Recovery::FindLeftover());
        recovery->WriteNow();
        QVERIFY(QFileInfo::exists(recovery->FilePath()));
        recovery->Discard();
        QVERIFY(!QFileInfo::exists(recovery->FilePath()));
    }

    void declineDeletesTheFile() {
        const QString path = LeaveFile(QStringLiteral("/leagues/wolves.vlm"), {"Alpha(Z)"});
        QVERIFY(QFileInfo::exists(path));
        Document document;
        auto recovery = document.MakeRecovery(50);
        Answered answered;
        AnswerNextMessage(answered, QMessageBox::No);
        bool opened = false;
        QVERIFY(!OfferLeftover(*recovery, nullptr,
                               [&](const std::string&, const QString&, const FileStamp&) { opened = true; }));
        QVERIFY(answered.seen);
        QCOMPARE(answered.objectName, QStringLiteral("RecoveryQuestion"));
        QVERIFY(!opened);
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(Leftovers().isEmpty());
    }

    void damagedLeftoverIsReportedAndRemoved_data() {
        QTest::addColumn<int>("damage");
        QTest::newRow("cut short in the league") << 0;
        QTest::newRow("a league byte changed") << 1;
        QTest::newRow("the note unreadable") << 2;
        QTest::newRow("empty") << 3;
    }
    void damagedLeftoverIsReportedAndRemoved() {
        QFETCH(int, damage);
        const QString path = LeaveFile(QStringLiteral("/leagues/wolves.vlm"), {"Alpha(Z)", "Beta(T)"});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        switch (damage) {
        case 0: bytes.chop(5); break;
        case 1: bytes[bytes.size() - 4] = 'X'; break;
        case 2: bytes[3] = '\n'; break;
        case 3: bytes.clear(); break;
        }
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        const auto leftover = Recovery::FindLeftover();
        QVERIFY(leftover);
        QVERIFY(leftover->damaged);

        Document document;
        auto recovery = document.MakeRecovery(50);
        Answered answered;
        AnswerNextMessage(answered, QMessageBox::Ok);
        bool opened = false;
        QVERIFY(!OfferLeftover(*recovery, nullptr,
                               [&](const std::string&, const QString&, const FileStamp&) { opened = true; }));
        QVERIFY(answered.seen);
        QCOMPARE(answered.objectName, QStringLiteral("RecoveryDamaged"));
        QCOMPARE(answered.icon, QMessageBox::Warning);
        QVERIFY(!opened);
        QVERIFY(!QFileInfo::exists(path));
    }

    void unreadableLeftoverIsReportedAndKept() {
        // A sound file left first, and one that cannot be read after it, so offered first.
        const QString sound = LeaveFile(QStringLiteral("/leagues/wolves.vlm"), {"Alpha(Z)"});
        QTest::qWait(20);
        const QString unreadable = LeaveFile(QStringLiteral("/leagues/bears.vlm"), {"Beta(T)"});
        QVERIFY(QFileInfo::exists(sound) && QFileInfo::exists(unreadable));
        QCOMPARE(::chmod(QFile::encodeName(unreadable).constData(), 0), 0);
        PermissionsBite bite;
        if (!bite.biting())
            QSKIP("file permissions cannot be made to bite here");
        const auto leftover = Recovery::FindLeftover();
        QVERIFY(leftover);
        QCOMPARE(leftover->path, unreadable);
        QVERIFY(!leftover->damaged);
        QVERIFY2(leftover->readError.contains(QStringLiteral("File access denied")),
                 qPrintable(leftover->readError));

        Document document;
        auto recovery = document.MakeRecovery(50);
        Answered first;
        Answered question;
        testing::OnNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr)
                return;
            first.seen = true;
            first.text = box->text();
            first.objectName = box->objectName();
            first.icon = box->icon();
            // Once this box is hidden, the next one shown is the question.
            box->button(QMessageBox::Ok)->click();
            AnswerNextMessage(question, QMessageBox::Yes);
        });
        std::string opened;
        const bool recovered = OfferLeftover(
            *recovery, nullptr,
            [&](const std::string& bytes, const QString&, const FileStamp&) { opened = bytes; });
        QVERIFY(first.seen);
        QCOMPARE(first.objectName, QStringLiteral("RecoveryUnreadable"));
        QCOMPARE(first.icon, QMessageBox::Warning);
        QVERIFY2(first.text.contains(QStringLiteral("File access denied")), qPrintable(first.text));
        QVERIFY(QFileInfo::exists(unreadable));
        // The next leftover is offered as ever.
        QVERIFY(question.seen);
        QCOMPARE(question.objectName, QStringLiteral("RecoveryQuestion"));
        QVERIFY(recovered);
        QCOMPARE(Bytes(opened), Bytes(WriteLeagueFile(LeagueWith({"Alpha(Z)"}))));
        QVERIFY(QFileInfo::exists(unreadable));
        // Still there for the next start, and said again then.
        const auto next = Recovery::FindLeftover();
        QVERIFY(next);
        QCOMPARE(next->path, unreadable);
        QVERIFY(!next->readError.isEmpty());
        recovery->Discard();
    }

    void theStampAsLastReadOrSavedComesBack_data() {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("earlierNote");  // written before the stamp was kept
        QTest::newRow("a league with its file") << true << false;
        QTest::newRow("a league never saved") << false << false;
        QTest::newRow("an earlier note of a league with its file") << true << true;
        QTest::newRow("an earlier note of a league never saved") << false << true;
    }
    void theStampAsLastReadOrSavedComesBack() {
        QFETCH(bool, withFile);
        QFETCH(bool, earlierNote);
        QTemporaryDir leagues;
        const QString league = withFile ? leagues.filePath(QStringLiteral("league.vlm")) : QString();
        if (withFile)
            testing::Write(league, Bytes(WriteLeagueFile(LeagueWith({"Old(Z)"}))));
        const FileStamp read = withFile ? StampFile(QFile::encodeName(league).toStdString()) : FileStamp{};
        const QString path = LeaveFile(league, {"Alpha(Z)"});
        QVERIFY(QFileInfo::exists(path));
        if (earlierNote) {
            // The same note and league, as the writer wrote them before it kept the stamp.
            auto parsed = ParseRecoveryFile(testing::Read(path).toStdString());
            QVERIFY(parsed && parsed->note.stamp);
            parsed->note.stamp.reset();
            testing::Write(path, Bytes(ComposeRecoveryFile(parsed->note, parsed->league)));
        }
        // Newer work on disk, as another window would save it.
        if (withFile)
            testing::Write(league, Bytes(WriteLeagueFile(LeagueWith({"Newer(T)"}))));

        const auto leftover = Recovery::FindLeftover();
        QVERIFY(leftover && !leftover->damaged);
        // An earlier note vouches for no content of the file: saving over it will ask.
        const FileStamp expected =
            earlierNote && withFile ? FileStamp{.exists = true, .readable = false} : read;
        QVERIFY(leftover->stamp == expected);

        Document document;
        auto recovery = document.MakeRecovery(50);
        Answered answered;
        AnswerNextMessage(answered, QMessageBox::Yes);
        FileStamp handed{.exists = true, .readable = true, .size = -1};
        QVERIFY(OfferLeftover(*recovery, nullptr,
                              [&](const std::string&, const QString& to, const FileStamp& stamp) {
                                  handed = stamp;
                                  document.file = to;
                                  document.stamp = stamp;
                              }));
        QVERIFY(handed == expected);
        if (withFile)
            QVERIFY(!SameFile(StampFile(QFile::encodeName(league).toStdString()), handed));
        // Adopted, the file keeps the stamp for the next start.
        const auto kept = ParseRecoveryFile(testing::Read(recovery->FilePath()).toStdString());
        QVERIFY(kept && kept->note.stamp);
        QVERIFY(*kept->note.stamp == expected);
        recovery->Discard();
    }

    void aRecoveredLeagueKnowsItsFileChangedSince() {
        // Two windows on one league; the second saves and goes on, and both are killed.
        QTemporaryDir leagues;
        const QString league = leagues.filePath(QStringLiteral("league.vlm"));
        testing::Write(league, Bytes(WriteLeagueFile(LeagueWith({"Old(Z)"}))));
        const QString first = LeaveWindowFile(league, {"First"});
        QVERIFY(QFileInfo::exists(first));
        QTest::qWait(20);
        const QString second = LeaveWindowFile(league, {"Second", "--save", "Later"});
        QVERIFY(QFileInfo::exists(second));
        const QByteArray secondSaved = testing::Read(league);
        QVERIFY(secondSaved.contains("Second"));
        QVERIFY(!secondSaved.contains("Later"));

        // The second window's league first (the newer file): its file is as it left it, so
        // Сохранить asks nothing.
        CreateForms();
        Answered question;
        AnswerNextMessage(question, QMessageBox::Yes);
        Form1->OfferRecovery();
        QVERIFY(question.seen);
        QCOMPARE(Form1->document().fileName(), league);
        QVERIFY(Bytes(WriteLeagueFile(Form1->document().league())).contains("Later"));
        Answered changed;
        AnswerNextMessage(changed, QMessageBox::No);
        Form1->findChild<QAction*>(QString::fromLatin1(names::kSaveAction))->trigger();
        QVERIFY(!changed.seen);
        testing::CancelPendingModals();
        const QByteArray saved = testing::Read(league);
        QCOMPARE(saved, Bytes(WriteLeagueFile(Form1->document().league())));
        DestroyForms();

        // The first window's league read the file before both saves: saving it asks, and No
        // keeps the work saved since.
        CreateForms();
        Answered again;
        AnswerNextMessage(again, QMessageBox::Yes);
        Form1->OfferRecovery();
        QVERIFY(again.seen);
        QVERIFY(Bytes(WriteLeagueFile(Form1->document().league())).contains("First"));
        QCOMPARE(Form1->document().fileName(), league);
        Answered asked;
        AnswerNextMessage(asked, QMessageBox::No);
        Form1->findChild<QAction*>(QString::fromLatin1(names::kSaveAction))->trigger();
        QVERIFY(asked.seen);
        QCOMPARE(asked.objectName, QStringLiteral("FileChangedMessage"));
        QCOMPARE(testing::Read(league), saved);
        DestroyForms();
    }

    void aFailedWriteIsSaidAndTriedAgain_data() {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the folder replaced by a file")
            << Obstacle::FileForFolder << QStringLiteral(u"файл, а не папка");
        QTest::newRow("a folder in the file's place")
            << Obstacle::FolderForFile << QStringLiteral("File access denied");
        QTest::newRow("the data folder closed")
            << Obstacle::ClosedDataFolder << QStringLiteral("File access denied");
    }
    void aFailedWriteIsSaidAndTriedAgain() {
        QFETCH(Obstacle, obstacle);
        QFETCH(QString, reason);
        PermissionsBite bite;
        if (obstacle == Obstacle::ClosedDataFolder && !bite.biting())
            QSKIP("file permissions cannot be made to bite here");
        Document document;
        auto recovery = document.MakeRecovery(50);
        QSignalSpy failed(recovery.get(), &Recovery::protectionFailed);
        QSignalSpy restored(recovery.get(), &Recovery::protectionRestored);
        QVERIFY(Obstruct(obstacle));

        document.Add("Alpha(Z)");
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 30000);
        const QString said = failed[0][0].toString();
        QVERIFY2(said.contains(reason), qPrintable(said));
        QCOMPARE(failed[0][1].toString(), Recovery::Folder());
        QVERIFY(!QFileInfo(recovery->FilePath()).isFile());
        QCOMPARE(restored.size(), 0);
        // Every write that fails says so.
        document.Add("Beta(T)");
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 2, 30000);

        Clear(obstacle);
        document.Add("Gamma(P)");
        QTRY_COMPARE_WITH_TIMEOUT(restored.size(), 1, 30000);
        QCOMPARE(failed.size(), 2);
        const auto written = ParseRecoveryFile(testing::Read(recovery->FilePath()).toStdString());
        QVERIFY(written);
        QCOMPARE(Bytes(written->league),
                 Bytes(WriteLeagueFile(LeagueWith({"Alpha(Z)", "Beta(T)", "Gamma(P)"}))));
        // Said once: later writes that work are the usual.
        document.Add("Delta(R)");
        recovery->WriteNow();
        QCOMPARE(restored.size(), 1);
        recovery->Discard();
    }

    void theWindowSaysWhileTheRecoveryFileCannotBeWritten() {
        CreateForms();
        QVERIFY(Obstruct(Obstacle::FileForFolder));
        Form1->AddPlayer("Alpha");
        QLabel* warning = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((warning = Form1->findChild<QLabel*>(QStringLiteral("RecoveryWarning"))),
                                 30000);
        QVERIFY2(warning->text().startsWith(QStringLiteral(u"Защита от сбоев отключена: ")),
                 qPrintable(warning->text()));
        QVERIFY2(warning->text().contains(QDir::toNativeSeparators(Recovery::Folder())),
                 qPrintable(warning->text()));
        QVERIFY(Form1->statusBar()->isVisibleTo(Form1));

        Clear(Obstacle::FileForFolder);
        Form1->AddPlayer("Beta");  // the next change tries again
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(OwnRecoveryFile()), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(Form1->findChild<QLabel*>(QStringLiteral("RecoveryWarning")) == nullptr,
                                 30000);
        QVERIFY(!Form1->statusBar()->isVisibleTo(Form1));
        DestroyForms();
        QFile::remove(OwnRecoveryFile());
    }

    void signalWritesAtOnceAndEnds_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("SIGTERM after edits") << int(SIGTERM) << QStringList{"Alpha(Z)", "Beta(T)"};
        QTest::newRow("SIGHUP after edits") << int(SIGHUP) << QStringList{"Alpha(Z)"};
        QTest::newRow("SIGTERM with nothing changed") << int(SIGTERM) << QStringList{};
    }
    void signalWritesAtOnceAndEnds() {
        QFETCH(int, signal);
        QFETCH(QStringList, entries);
        QProcess helper;
        // A pause far longer than the test: only the signal can have written the file.
        const QString path =
            StartHelper(helper, 600000, QStringLiteral("/leagues/wolves.vlm"), entries, false);
        QVERIFY(!path.isEmpty());
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(::kill(static_cast<pid_t>(helper.processId()), signal), 0);
        QVERIFY(helper.waitForFinished(30000));
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);  // ended by the signal itself

        if (entries.isEmpty()) {
            QVERIFY(Leftovers().isEmpty());
            return;
        }
        Document document;
        auto recovery = document.MakeRecovery(50);
        Answered answered;
        AnswerNextMessage(answered, QMessageBox::Yes);
        std::string opened;
        QVERIFY(OfferLeftover(
            *recovery, nullptr,
            [&](const std::string& bytes, const QString&, const FileStamp&) { opened = bytes; }));
        QCOMPARE(Bytes(opened), Bytes(WriteLeagueFile(LeagueWith(entries))));
        recovery->Discard();
    }
};

int main(int argc, char** argv) {
    if (argc >= 4 && std::string_view(argv[1]) == "--recovery-helper")
        return RunHelper(argc, argv);
    if (argc >= 3 && std::string_view(argv[1]) == "--window-helper")
        return RunWindowHelper(argc, argv);
    PrepareApplication();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    RecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "recovery_test.moc"
