// Правка → Копировать таблицу как… and Копировать как картинку, driven through the window's own
// menu actions: what lands on the clipboard, a chat table too long for one message offered
// message by message, and a page without a picture said so.
#include <QAction>
#include <QClipboard>
#include <QTabWidget>

#include "app/export_file.h"
#include "app/league_pictures.h"
#include "files/chat_tables.h"
#include "league/roster.h"
#include "tests/exports_fixture.h"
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
        Find<QTabWidget>(Form1, "glPageControl1")->setCurrentWidget(Find<QWidget>(Form1, qPrintable(page)));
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
};

VELMORA_UI_TEST_MAIN(ShareMenuTest)
#include "share_menu_test.moc"
