// Правка → Копировать таблицу как… and Копировать как картинку, driven through the window's own
// menu actions: what lands on the clipboard, a chat table too long for one message offered
// message by message, and a page without a picture said so. Параметры and Файл → Опубликовать
// в канал against a channel the test serves itself on 127.0.0.1.
#include <QAction>
#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabWidget>

#include "app/export_file.h"
#include "app/league_pictures.h"
#include "app/settings.h"
#include "files/chat_tables.h"
#include "league/roster.h"
#include "tests/exports_fixture.h"
#include "tests/ui/fake_channel.h"
#include "tests/ui/form_driver.h"
#include "ui/share_menu.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

League FullLeague() {
    League league;
    NewLeague(league);
    league.clan = "Full";
    league.period = test::WolvesLeague().period;
    const char races[] = {'Z', 'T', 'P', 'R'};
    for (std::size_t i = 0; i < kMaxPlayers; ++i)
        AddPlayer(league, "Player" + std::to_string(100 + i), races[i % 4]);
    for (std::size_t g = 0; g < league.games.size(); ++g)
        league.games[g].score = g % 3 ? "2:1" : "0:2";
    return league;
}

void Trigger(const char* action) {
    Find<QAction>(Form1, action)->trigger();
}

}  // namespace

class ShareMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(StartForms()); }
    void cleanup() { StopForms(); }

    void copyTableAs_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("action");
        for (const ExportFormatRow& row : ExportFormats())
            if (row.copy_action)
                QTest::newRow(row.name.data()) << int(row.format) << row.copy_action;
    }
    void copyTableAs() {
        QFETCH(int, format);
        QFETCH(QString, action);
        const League league = test::HostileLeague();
        Form1->document().Reset(league);
        QGuiApplication::clipboard()->clear();
        Trigger(qPrintable(action));
        const auto which = static_cast<ExportFormat>(format);
        // The chat table of a small league is one message: the fence alone, without the file's line end.
        const std::string expected = which == ExportFormat::Chat
                                         ? ChatMessages(league, ComputeLeagueFigures(league))[0]
                                         : ExportBytes(which, league);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(expected));
    }

    // A chat takes one message at a time: the first is on the clipboard as the dialog opens, each
    // button puts its own there.
    void aLongChatTableComesMessageByMessage() {
        const League league = FullLeague();
        Form1->document().Reset(league);
        const std::vector<std::string> messages = ChatMessages(league, ComputeLeagueFigures(league));
        QVERIFY(messages.size() >= 3);
        bool seen = false;
        OnNextModal([&](QWidget* modal) {
            seen = true;
            auto* dialog = qobject_cast<CopyPiecesDialog*>(modal);
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->count(), messages.size());
            QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(messages[0]));
            for (std::size_t i = messages.size(); i-- > 1;) {
                Find<QPushButton>(dialog, qPrintable(QStringLiteral("CopyPiece%1").arg(i + 1)))->click();
                QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(messages[i]));
            }
            dialog->reject();
        });
        Trigger("ActionCopyChat");
        QVERIFY(seen);
    }

    // The picture of the page shown, as the export draws it; a page without one is said so.
    void copyAsPicture_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("kind");  // -1: no picture
        QTest::newRow("players") << "TabSheet1" << -1;
        QTest::newRow("games") << "TabSheet2" << -1;
        QTest::newRow("results") << "TabSheet3" << int(PictureKind::Standings);
        QTest::newRow("crosstable") << "TabSheet4" << int(PictureKind::Crosstable);
        QTest::newRow("races") << "TabSheet5" << int(PictureKind::Races);
        QTest::newRow("forecast") << "TabSheet6" << int(PictureKind::Forecast);
    }
    void copyAsPicture() {
        QFETCH(QString, page);
        QFETCH(int, kind);
        const League league = test::WolvesLeague();
        Form1->document().Reset(league);
        Find<QTabWidget>(Form1, names::kPages)->setCurrentWidget(Find<QWidget>(Form1, qPrintable(page)));
        QGuiApplication::clipboard()->clear();
        if (kind < 0) {
            Answered answered;
            AnswerNextMessage(answered, QMessageBox::Ok);
            Trigger("ActionCopyPicture");
            QCOMPARE(answered.objectName, QStringLiteral("NoPictureMessage"));
            QVERIFY(QGuiApplication::clipboard()->image().isNull());
            return;
        }
        Trigger("ActionCopyPicture");
        const QImage copied = QGuiApplication::clipboard()->image();
        const auto which = static_cast<PictureKind>(kind);
        const QImage drawn =
            LeaguePictures(which, league, ComputeLeagueFigures(league, {}, PictureFigures(which)))[0];
        QVERIFY(!copied.isNull());
        // The date is the minute's: a minute later may be a pixel wider.
        QVERIFY2(qAbs(copied.width() - drawn.width()) <= 4 && copied.height() == drawn.height(),
                 qPrintable(QStringLiteral("%1x%2, %3x%4")
                                .arg(copied.width())
                                .arg(copied.height())
                                .arg(drawn.width())
                                .arg(drawn.height())));
    }

    // The URL pasted into Параметры is kept and shown masked; one that is not https is refused
    // with a message and not kept; Удалить адрес forgets it.
    void theSettingsKeepTheUrl() {
        Settings::SetWebhookUrl(QString());
        const QString url = QStringLiteral("https://chat.example/api/webhooks/1/%1").arg(kSecret);
        for (const QString& typed : {QStringLiteral("http://chat.example/api/webhooks/1/x"), url}) {
            bool seen = false;
            Answered refusal;
            OnNextModal([&](QWidget* dialog) {
                seen = true;
                auto* field = Find<QLineEdit>(dialog, names::kWebhookUrlField);
                QCOMPARE(field->echoMode(), QLineEdit::Password);
                field->setText(typed);
                if (typed != url) {
                    AnswerNextMessage(refusal, QMessageBox::Ok, dialog);
                    QMetaObject::invokeMethod(
                        dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); }, Qt::QueuedConnection);
                    // Still open after the refusal: closed by hand.
                    QTimer::singleShot(500, dialog, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
                } else {
                    static_cast<QDialog*>(dialog)->accept();
                }
            });
            Trigger("ActionSettings");
            QVERIFY(seen);
            if (typed != url) {
                QCOMPARE(refusal.objectName, QStringLiteral("WebhookRefusedMessage"));
                QVERIFY(refusal.text.contains(QStringLiteral("https://")));
                QCOMPARE(Settings::WebhookUrl(), QString());
            }
        }
        QCOMPARE(Settings::WebhookUrl(), url);
        // Shown again: masked, the secret nowhere in the dialog.
        bool shown = false;
        OnNextModal([&](QWidget* dialog) {
            shown = true;
            const QString stored = Find<QLabel>(dialog, names::kStoredWebhookLabel)->text();
            QVERIFY2(stored.contains(QStringLiteral("https://chat.example/")), qPrintable(stored));
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                QVERIFY(!label->text().contains(QLatin1String(kSecret)));
            QVERIFY(Find<QLineEdit>(dialog, names::kWebhookUrlField)->text().isEmpty());
            Find<QPushButton>(dialog, names::kForgetWebhookButton)->click();
            static_cast<QDialog*>(dialog)->reject();
        });
        Trigger("ActionSettings");
        QVERIFY(shown);
        QCOMPARE(Settings::WebhookUrl(), QString());
    }

    // Опубликовать в канал without a URL says so and sends nothing; with one it posts the
    // standings and says it did, or says the channel's answer.
    void postToTheChannel() {
        FakeChannel channel;
        Settings::SetWebhookUrl(QString());
        Form1->document().Reset(test::WolvesLeague());
        Answered answered;
        AnswerNextMessage(answered, QMessageBox::Cancel);
        Trigger("ActionPostToChannel");
        QCOMPARE(answered.objectName, QStringLiteral("NoChannelMessage"));
        QCOMPARE(channel.requests().size(), 0);

        Settings::SetWebhookUrl(channel.Url());
        AnswerNextMessage(answered, QMessageBox::Ok);
        Trigger("ActionPostToChannel");
        QCOMPARE(answered.objectName, QStringLiteral("PostDoneMessage"));
        QVERIFY2(answered.text.contains(QStringLiteral("Лидер: Bob, очков: 3; сыграно 2 из 3")),
                 qPrintable(answered.text));
        QCOMPARE(channel.requests().size(), 1);
        const QMap<QByteArray, Part> parts = channel.requests()[0].Parts();
        QCOMPARE(QJsonDocument::fromJson(parts["payload_json"].body).object().value("content").toString(),
                 QStringLiteral("Лидер: Bob, очков: 3; сыграно 2 из 3"));
        QVERIFY(!QImage::fromData(parts["files[0]"].body, "PNG").isNull());

        channel.Plan(Status(403, "Forbidden", R"({"message": "Missing Permissions", "code": 50013})"));
        AnswerNextMessage(answered, QMessageBox::Ok);
        Trigger("ActionPostToChannel");
        QCOMPARE(answered.objectName, QStringLiteral("PostFailedMessage"));
        QVERIFY2(answered.text.contains(QStringLiteral("403")) &&
                     answered.text.contains(QStringLiteral("Missing Permissions")),
                 qPrintable(answered.text));
        QVERIFY(!answered.text.contains(QLatin1String(kSecret)));
        // Nothing in the league changed.
        QVERIFY(!Form1->document().IsModified());
        Settings::SetWebhookUrl(QString());
    }
};

VELMORA_UI_TEST_MAIN(ShareMenuTest)
#include "share_menu_test.moc"
