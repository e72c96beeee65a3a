// The post to the clan's channel against a channel of the test's own: an HTTP server on 127.0.0.1
// that this test starts and stops, which reads each request's parts and answers as a chat server
// does, errors and rate limits included. Nothing is sent anywhere else. The secret in the URL is
// looked for in every message, on standard error and in the settings file's permissions.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <deque>

#include "app/channel_post.h"
#include "app/command_line.h"
#include "app/league_pictures.h"
#include "app/settings.h"
#include "files/disk.h"
#include "files/league_file.h"
#include "tests/exports_fixture.h"
#include "tests/ui/fake_channel.h"

#if !defined(VELMORA_PROGRAM)
#error "tests/cli.cmake names the program"
#endif

using namespace velmora;

namespace {

using namespace velmora::testing;

// A post through `post`, waited for in the test's own event loop (the channel answers from it too).
PostOutcome Post(ChannelPost& post, const QString& url, int timeout = kPostTimeoutMs,
                 std::vector<QByteArray> pngs = {}) {
    if (pngs.empty())
        pngs.push_back(QByteArray::fromStdString(PicturesPng({QImage(8, 6, QImage::Format_RGB32)})));
    post.setTimeout(timeout);
    PostOutcome outcome;
    bool done = false;
    QEventLoop loop;
    QObject::connect(&post, &ChannelPost::finished, &loop, [&](const PostOutcome& result) {
        outcome = result;
        done = true;
        loop.quit();
    });
    post.Start(url, QStringLiteral("Лидер: Bob, очков: 3; сыграно 2 из 3"), std::move(pngs));
    if (!done)
        loop.exec();
    return outcome;
}

// The same through a post of its own.
PostOutcome Post(const QString& url, int timeout = kPostTimeoutMs, std::vector<QByteArray> pngs = {}) {
    ChannelPost post;
    return Post(post, url, timeout, std::move(pngs));
}

struct Run {
    int status = -1;
    QByteArray out, err;
};

// The program, run while this test's event loop keeps serving the channel.
Run Velmora(const QStringList& arguments, const QString& url, const QString& config) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", kWebhookVariable})
        environment.remove(QString::fromLatin1(name));
    if (!url.isNull())
        environment.insert(QString::fromLatin1(kWebhookVariable), url);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    process.setProcessEnvironment(environment);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    process.start(QStringLiteral(VELMORA_PROGRAM), arguments);
    loop.exec();
    if (process.state() != QProcess::NotRunning)
        qFatal("velmora did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace

class ChannelPostTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString wolves_;

private slots:
    void initTestCase() {
        wolves_ = dir_.filePath(QStringLiteral("wolves.vlm"));
        WriteFileSafely(QFile::encodeName(wolves_).toStdString(), WriteLeagueFile(test::WolvesLeague()));
    }

    // Only https, and http for this machine's own addresses; no request is made for a refused URL.
    void whichUrlsArePosted_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("taken");
        QTest::newRow("https") << "https://chat.example/api/webhooks/1/x" << true;
        QTest::newRow("HTTPS in capitals") << "HTTPS://chat.example/api/webhooks/1/x" << true;
        QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:5000/x" << true;
        QTest::newRow("http elsewhere in 127/8") << "http://127.8.9.10/x" << true;
        QTest::newRow("http on localhost") << "http://localhost:5000/x" << true;
        QTest::newRow("http on ::1") << "http://[::1]:5000/x" << true;
        QTest::newRow("http on a name") << "http://chat.example/api/webhooks/1/x" << false;
        QTest::newRow("http on a private address") << "http://10.0.0.1/x" << false;
        QTest::newRow("http on localhost's look-alike") << "http://localhost.chat.example/x" << false;
        QTest::newRow("ftp") << "ftp://chat.example/x" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces") << "   " << false;
        QTest::newRow("no scheme") << "chat.example/api/webhooks/1/x" << false;
        QTest::newRow("no host") << "https:///x" << false;
    }
    void whichUrlsArePosted() {
        QFETCH(QString, url);
        QFETCH(bool, taken);
        const QString problem = WebhookUrlProblem(url);
        QCOMPARE(problem.isEmpty(), taken);
        if (!taken) {
            QVERIFY(!problem.contains(u'\n'));
            const PostOutcome outcome = Post(url);
            QVERIFY(!outcome.ok);
            QCOMPARE(outcome.message, problem);
        }
    }

    void theUrlIsShownMasked() {
        const QString url = QStringLiteral("https://chat.example/api/webhooks/1/%1").arg(kSecret);
        const QString masked = MaskedWebhookUrl(url);
        QVERIFY(masked.startsWith(QStringLiteral("https://chat.example/")));
        QVERIFY(!masked.contains(QLatin1String(kSecret)));
        QVERIFY(!masked.contains(QStringLiteral("webhooks")));
        QVERIFY(
            !MaskedWebhookUrl(QStringLiteral("not a url %1").arg(kSecret)).contains(QLatin1String(kSecret)));
    }

    // The request as a webhook takes it: a POST of multipart/form-data with the summary in
    // payload_json and each picture as files[n], a PNG.
    void thePostCarriesTheSummaryAndThePictures() {
        FakeChannel channel;
        const League league = test::WolvesLeague();
        const LeagueFigures figures = ComputeLeagueFigures(league, {}, kStandingsFigures);
        std::vector<QByteArray> pngs;
        for (const QImage& picture : LeaguePictures(PictureKind::Standings, league, figures))
            pngs.push_back(QByteArray::fromStdString(PicturesPng({picture})));
        pngs.push_back(pngs.front());  // two files: both go, numbered
        const PostOutcome outcome = Post(channel.Url(), kPostTimeoutMs, pngs);
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        QCOMPARE(outcome.status, 204);
        QCOMPARE(channel.requests().size(), 1);
        const Request& request = channel.requests()[0];
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/api/webhooks/42/") + kSecret);
        const QMap<QByteArray, Part> parts = request.Parts();
        QCOMPARE(parts.keys(), (QList<QByteArray>{"files[0]", "files[1]", "payload_json"}));
        const QJsonObject payload = QJsonDocument::fromJson(parts["payload_json"].body).object();
        QCOMPARE(parts["payload_json"].headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(payload.value("content").toString(), QStringLiteral("Лидер: Bob, очков: 3; сыграно 2 из 3"));
        QCOMPARE(payload.value("attachments").toArray().size(), 2);
        for (int i = 0; i < 2; ++i) {
            const Part& file = parts[QByteArray("files[") + QByteArray::number(i) + ']'];
            QCOMPARE(file.headers.value("content-type"), QByteArray("image/png"));
            QVERIFY(file.headers.value("content-disposition").contains("filename=\"standings-"));
            QCOMPARE(file.body, pngs[static_cast<std::size_t>(i)]);
            QVERIFY(!QImage::fromData(file.body, "PNG").isNull());
        }
    }

    // The summary from the standings.
    void theSummaryNamesTheLeader() {
        const League league = test::WolvesLeague();
        QCOMPARE(PostSummary(league, ComputeLeagueFigures(league, {}, kStandingsFigures)),
                 QStringLiteral("Лидер: Bob, очков: 3; сыграно 2 из 3"));
        League empty;
        QCOMPARE(PostSummary(empty, ComputeLeagueFigures(empty, {}, kStandingsFigures)),
                 QStringLiteral("В лиге нет игроков; сыграно 0 из 0"));
    }

    // Every failure with the service's status and message, and never the secret.
    void failuresSayTheStatusAndMessage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::newRow("a bad form") << 400 << QByteArray("Bad Request")
                                    << QByteArray(R"({"message": "Invalid Form Body", "code": 50035})")
                                    << "Канал ответил 400 Bad Request: Invalid Form Body";
        QTest::newRow("an unknown webhook") << 404 << QByteArray("Not Found")
                                            << QByteArray(R"({"message": "Unknown Webhook", "code": 10015})")
                                            << "Канал ответил 404 Not Found: Unknown Webhook";
        QTest::newRow("a plain-text error")
            << 500 << QByteArray("Internal Server Error") << QByteArray("upstream broke\n")
            << "Канал ответил 500 Internal Server Error: upstream broke";
        QTest::newRow("nothing said") << 503 << QByteArray("Service Unavailable") << QByteArray()
                                      << "Канал ответил 503 Service Unavailable: без пояснений";
        QTest::newRow("a redirect is not followed") << 301 << QByteArray("Moved Permanently") << QByteArray()
                                                    << "Канал ответил 301 Moved Permanently";
    }
    void failuresSayTheStatusAndMessage() {
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        FakeChannel channel;
        channel.Plan(Status(status, reason, body, {{"Location", "http://127.0.0.1:1/elsewhere"}}));
        const PostOutcome outcome = Post(channel.Url());
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.status, status);
        QVERIFY2(outcome.message.startsWith(said), qPrintable(outcome.message));
        QVERIFY(!outcome.message.contains(QLatin1String(kSecret)));
        QCOMPARE(channel.requests().size(), 1);
    }

    // A rate limit is honoured once: the wait it asks for, then one more try.
    void aRateLimitIsHonouredOnce_data() {
        QTest::addColumn<Headers>("headers");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("wait");
        QTest::newRow("Retry-After") << Headers{{"Retry-After", "1"}}
                                     << QByteArray(R"({"message": "You are being rate limited."})") << 1000;
        QTest::newRow("retry_after in the body")
            << Headers{}
            << QByteArray(
                   R"({"message": "You are being rate limited.", "retry_after": 0.3, "global": false})")
            << 300;
    }
    void aRateLimitIsHonouredOnce() {
        QFETCH(Headers, headers);
        QFETCH(QByteArray, body);
        QFETCH(int, wait);
        {
            FakeChannel channel;
            channel.Plan(Status(429, "Too Many Requests", body, headers));
            channel.Plan(Status(200, "OK", R"({"id": "1"})"));
            const PostOutcome outcome = Post(channel.Url());
            QVERIFY2(outcome.ok, qPrintable(outcome.message));
            QCOMPARE(channel.requests().size(), 2);
            const qint64 waited = channel.requests()[1].at - channel.requests()[0].at;
            QVERIFY2(waited >= wait - 50, qPrintable(QString::number(waited)));
            QCOMPARE(channel.requests()[1].Parts().keys(), channel.requests()[0].Parts().keys());
        }
        {
            FakeChannel channel;
            channel.Plan(Status(429, "Too Many Requests", body, headers));
            channel.Plan(Status(429, "Too Many Requests", body, headers));
            channel.Plan(Status(200, "OK", {}));
            const PostOutcome outcome = Post(channel.Url());
            QVERIFY(!outcome.ok);
            QCOMPARE(outcome.status, 429);
            QVERIFY2(outcome.message.contains(QStringLiteral("You are being rate limited.")),
                     qPrintable(outcome.message));
            QCOMPARE(channel.requests().size(), 2);
        }
    }

    // A wait longer than the program waits is not sat out: said at once.
    void aLongRateLimitIsSaidAtOnce() {
        FakeChannel channel;
        channel.Plan(Status(429, "Too Many Requests", {}, {{"Retry-After", "3600"}}));
        QElapsedTimer clock;
        clock.start();
        const PostOutcome outcome = Post(channel.Url());
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.status, 429);
        QVERIFY2(outcome.message.contains(QStringLiteral("3600")), qPrintable(outcome.message));
        QCOMPARE(channel.requests().size(), 1);
    }

    // A channel that never answers ends the post at the timeout, sent once, and the user is told it
    // may have arrived; one that is not there at once.
    void silenceAndAbsence() {
        {
            FakeChannel channel;
            Answer silent;
            silent.silent = true;
            channel.Plan(silent);
            QElapsedTimer clock;
            clock.start();
            const PostOutcome outcome = Post(channel.Url(), 500);
            const qint64 took = clock.elapsed();
            QVERIFY(!outcome.ok);
            QCOMPARE(outcome.status, 0);
            QVERIFY2(outcome.message.startsWith(QStringLiteral("Канал не ответил за 0.5 с.")),
                     qPrintable(outcome.message));
            QVERIFY2(outcome.message.contains(QStringLiteral("проверьте канал")),
                     qPrintable(outcome.message));
            QVERIFY(!outcome.message.contains(QLatin1String(kSecret)));
            QVERIFY2(took >= 450 && took < 5000, qPrintable(QString::number(took)));
            QTest::qWait(300);
            QCOMPARE(channel.requests().size(), 1);
        }
        QString url;
        {
            FakeChannel channel;
            url = channel.Url();
            channel.Close();
        }
        const PostOutcome outcome = Post(url);
        QVERIFY(!outcome.ok);
        QVERIFY2(outcome.message.startsWith(QStringLiteral("Не удалось связаться с каналом")),
                 qPrintable(outcome.message));
        QVERIFY(!outcome.message.contains(QLatin1String(kSecret)));
    }

    // A channel that takes the whole request and closes the connection without answering may have
    // posted it: Qt would send the POST again on its own, so the post goes once and the user is told
    // to look at the channel before posting again. The same on a connection kept open from an
    // earlier answer and on the retry after a rate limit.
    void aHangUpIsNotPostedAgain_data() {
        QTest::addColumn<int>("postsBefore");
        QTest::addColumn<bool>("afterRateLimit");
        QTest::newRow("a fresh connection") << 0 << false;
        QTest::newRow("after a post whose connection was kept open") << 1 << false;
        QTest::newRow("after two such posts") << 2 << false;
        QTest::newRow("the retry after a rate limit, its connection kept open") << 0 << true;
    }
    void aHangUpIsNotPostedAgain() {
        QFETCH(int, postsBefore);
        QFETCH(bool, afterRateLimit);
        FakeChannel channel;
        Answer kept;
        kept.keepAlive = true;
        for (int i = 0; i < postsBefore; ++i)
            channel.Plan(kept);
        if (afterRateLimit) {
            Answer limit = Status(429, "Too Many Requests", {}, {{"Retry-After", "0.1"}});
            limit.keepAlive = true;
            channel.Plan(limit);
        }
        Answer hangUp;
        hangUp.hangUp = true;
        channel.Plan(hangUp);
        // Whatever comes after would be answered: a resent POST would look like a success.
        channel.Plan(Status(200, "OK", R"({"id": "2"})"));
        ChannelPost post;
        for (int i = 0; i < postsBefore; ++i) {
            const PostOutcome outcome = Post(post, channel.Url());
            QVERIFY2(outcome.ok, qPrintable(outcome.message));
        }
        const PostOutcome outcome = Post(post, channel.Url());
        const qsizetype sent = postsBefore + (afterRateLimit ? 2 : 1);
        QCOMPARE(channel.requests().size(), sent);
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.status, 0);
        QVERIFY2(outcome.message.contains(QStringLiteral("проверьте канал")), qPrintable(outcome.message));
        QVERIFY(!outcome.message.contains(QLatin1String(kSecret)));
        // Nothing is sent later either, from a request Qt kept queued.
        QTest::qWait(300);
        QCOMPARE(channel.requests().size(), sent);
        // Each request on a connection of its own, though the channel kept them open: a kept one
        // the service closed meanwhile would fail a post that never arrived.
        for (qsizetype i = 0; i < sent; ++i)
            QCOMPARE(channel.requests()[i].connection, static_cast<int>(i));
    }

    // The URL is kept in a settings file only its owner can read, also after other settings are
    // written; an empty one forgets it.
    void theUrlIsKeptOwnerOnly() {
        const QString url = QStringLiteral("https://chat.example/api/webhooks/1/%1").arg(kSecret);
        Settings::SetWindowGeometry(QByteArray("geometry"));
        Settings::SetWebhookUrl(url);
        QCOMPARE(Settings::WebhookUrl(), url);
        const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther |
                            QFile::ExeGroup | QFile::ExeOther;
        QCOMPARE(QFile::permissions(Settings::FilePath()) & (ownerOnly | others), ownerOnly);
        Settings::SetWindowGeometry(QByteArray("geometry again"));
        Settings::AddRecentFile(wolves_);
        QCOMPARE(QFile::permissions(Settings::FilePath()) & others, QFile::Permissions());
        Settings::SetWebhookUrl(QString());
        QCOMPARE(Settings::WebhookUrl(), QString());
        QFile file(Settings::FilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(kSecret));
    }

    // velmora --post: 0 done, 1 the league unreadable, 3 the post failed; the URL from the
    // variable or the settings, never on standard error.
    void fromTheCommandLine() {
        QTemporaryDir config;
        FakeChannel channel;
        Run run = Velmora({QStringLiteral("--post"), wolves_}, channel.Url(), config.path());
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, kExitOk);
        QCOMPARE(channel.requests().size(), 1);
        const QMap<QByteArray, Part> parts = channel.requests()[0].Parts();
        QCOMPARE(QJsonDocument::fromJson(parts["payload_json"].body).object().value("content").toString(),
                 QStringLiteral("Лидер: Bob, очков: 3; сыграно 2 из 3"));
        // Twice the pixels, for phones.
        const QImage picture = QImage::fromData(parts["files[0]"].body, "PNG");
        const League league = test::WolvesLeague();
        const QImage once = LeaguePictures(PictureKind::Standings, league,
                                           ComputeLeagueFigures(league, {}, kStandingsFigures))[0];
        QVERIFY(qAbs(picture.width() - 2 * once.width()) <= 8);

        channel.Plan(Status(500, "Internal Server Error", R"({"message": "broken"})"));
        run = Velmora({QStringLiteral("--post"), wolves_}, channel.Url(), config.path());
        QCOMPARE(run.status, kExitPostFailed);
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.contains("500") && run.err.contains("broken"), run.err.constData());
        QVERIFY(!run.err.contains(kSecret));

        // No URL anywhere.
        run = Velmora({QStringLiteral("--post"), wolves_}, QString(), config.path());
        QCOMPARE(run.status, kExitPostFailed);
        QVERIFY2(run.err.contains("VELMORA_WEBHOOK_URL"), run.err.constData());

        // A URL that is not https.
        run = Velmora({QStringLiteral("--post"), wolves_},
                      QStringLiteral("http://chat.example/api/webhooks/1/%1").arg(kSecret), config.path());
        QCOMPARE(run.status, kExitPostFailed);
        QVERIFY(!run.err.contains(kSecret));

        // From the settings file, as the window keeps it.
        {
            QSettings settings(config.filePath(QStringLiteral("velmora/velmora.conf")), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Channel/webhook"), channel.Url());
        }
        const qsizetype before = channel.requests().size();
        run = Velmora({QStringLiteral("--post"), wolves_}, QString(), config.path());
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, kExitOk);
        QCOMPARE(channel.requests().size(), before + 1);

        // The league cannot be read: nothing is sent.
        run = Velmora({QStringLiteral("--post"), dir_.filePath(QStringLiteral("missing.vlm"))}, channel.Url(),
                      config.path());
        QCOMPARE(run.status, kExitLeagueUnreadable);
        QCOMPARE(channel.requests().size(), before + 1);

        // Usage errors.
        for (const QStringList& arguments :
             {QStringList{QStringLiteral("--post")},
              QStringList{QStringLiteral("--post"), QStringLiteral("--export"), QStringLiteral("csv"),
                          wolves_},
              QStringList{QStringLiteral("--post"), QStringLiteral("--scale"), QStringLiteral("2"), wolves_}})
            QCOMPARE(Velmora(arguments, channel.Url(), config.path()).status, kExitUsage);
    }
};

QTEST_MAIN(ChannelPostTest)
#include "channel_post_test.moc"
