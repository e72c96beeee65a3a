// The recovery file: written after a pause in editing, removed when discarded or when nothing is
// left unsaved, found only when its process is gone, offered, declined, refused when damaged, and
// written at once on SIGTERM and SIGHUP. Processes that leave files behind are this test program
// started again in its helper mode, so that their pids really are gone when they are killed.
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <cstdio>
#include <memory>

#include "files/league_file.h"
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

// A league with its history and the file it belongs to, as a window holds them.
struct Document {
    League league{"Wolves", "01/02/26  по  03/04/26", {}, {}};
    QString file;
    QUndoStack stack;

    std::unique_ptr<Recovery> MakeRecovery(int pauseMs) {
        return std::make_unique<Recovery>(
            &stack, [this] { return WriteLeagueFile(league); }, [this] { return file; }, nullptr, pauseMs);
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
// listens for the signals, prints its recovery file's path and waits to be ended.
int RunHelper(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Document document;
    document.file = QString::fromLocal8Bit(argv[3]);
    auto recovery = document.MakeRecovery(std::atoi(argv[2]));
    recovery->InstallSignalHandlers();
    for (int i = 4; i < argc; ++i)
        document.Add(argv[i]);
    std::printf("%s\n", qPrintable(recovery->FilePath()));
    std::fflush(stdout);
    return app.exec();
}

}  // namespace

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
        const bool recovered =
            OfferLeftover(*recovery, nullptr, [&](const std::string& bytes, const QString& to) {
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
        QVERIFY(
            !OfferLeftover(*recovery, nullptr, [&](const std::string&, const QString&) { opened = true; }));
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
        QVERIFY(
            !OfferLeftover(*recovery, nullptr, [&](const std::string&, const QString&) { opened = true; }));
        QVERIFY(answered.seen);
        QCOMPARE(answered.objectName, QStringLiteral("RecoveryDamaged"));
        QCOMPARE(answered.icon, QMessageBox::Warning);
        QVERIFY(!opened);
        QVERIFY(!QFileInfo::exists(path));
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
        QVERIFY(OfferLeftover(*recovery, nullptr,
                              [&](const std::string& bytes, const QString&) { opened = bytes; }));
        QCOMPARE(Bytes(opened), Bytes(WriteLeagueFile(LeagueWith(entries))));
        recovery->Discard();
    }
};

int main(int argc, char** argv) {
    if (argc >= 4 && std::string_view(argv[1]) == "--recovery-helper")
        return RunHelper(argc, argv);
    PrepareApplication();
    QApplication app(argc, argv);
    RecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "recovery_test.moc"
