// Scores entered through the real dialogs: from the game list and from one player's games,
// with the race counters and the standings following as they should; what the score dialog,
// the player's games dialog and the About box tell about what they show.
#include <QAction>
#include <QTabWidget>

#include "app/command_line.h"
#include "tests/ui/form_driver.h"
#include "ui/player_games_dialog.h"
#include "ui/score_dialog.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

QStringList Counters(QWidget* form) {
    QStringList out;
    for (const char* name : {"glLabel9", "glLabel10", "glLabel11", "glLabel12", "glLabel17", "glLabel18",
                             "glLabel19", "glLabel20"})
        out << Find<QLabel>(form, name)->text();
    return out;
}

// Picks a score in the open score dialog and confirms it with Enter.
void PickScore(QWidget* dialog, const QString& score) {
    auto* choices = Find<QComboBox>(dialog, "ComboBox1");
    choices->setCurrentIndex(choices->findText(score));
    choices->setFocus();
    QTest::keyClick(choices, Qt::Key_Return);
}

}  // namespace

class ScoresTest : public QObject {
    Q_OBJECT

    MainWindow* form = nullptr;
    QTreeView* games = nullptr;
    QTreeView* results = nullptr;
    QTabWidget* pages = nullptr;

private slots:
    void init() {
        QVERIFY(StartForms());
        form = Form1;
        WatchModels(form);
        games = Find<QTreeView>(form, "ListView1");
        results = Find<QTreeView>(form, names::kResultsTable);
        pages = Find<QTabWidget>(form, names::kPages);
    }
    void cleanup() { StopForms(); }

    void aScoreSetFromTheGameListShowsAtOnceWithTheCounters() {
        AddPlayers(form, {{"Bob", 0}, {"Ann", 1}, {"Cid", 2}});
        pages->setCurrentIndex(1);
        QString title;
        QString shownFirst;
        QString named;
        QPoint at;
        OnNextModal([&](QWidget* dialog) {
            title = dialog->windowTitle();
            at = dialog->pos();
            shownFirst = Find<QComboBox>(dialog, "ComboBox1")->currentText();
            named = Find<QLabel>(dialog, "glLabel1")->text();
            PickScore(dialog, "2:1");
        });
        DoubleClickRow(games, 0);
        QCOMPARE(title, QString("Счет"));
        // The game's own score, and the game named above the list.
        QCOMPARE(shownFirst, QString("0:0"));
        QCOMPARE(named, QString("Bob(Z)  VS  Ann(T)"));
        QCOMPARE(at, form->frameGeometry().topLeft() + QPoint(150, 150));
        QCOMPARE(Rows(games)[0], QString("Bob(Z)  VS  Ann(T)|2:1"));
        QCOMPARE(form->document().league().games[0].score, std::string("2:1"));
        // Won: Zerg 2, Terran 1; lost: Zerg 1, Terran 2.
        QCOMPARE(Counters(form), (QStringList{"2", "1", "0", "0", "1", "2", "0", "0"}));

        // Another game shows its own score, not the one picked last; the context menu opens the
        // same dialog.
        games->setCurrentIndex(games->model()->index(1, 0));
        QString shownNext;
        QString namedNext;
        OnNextModal([&](QWidget* dialog) {
            shownNext = Find<QComboBox>(dialog, "ComboBox1")->currentText();
            namedNext = Find<QLabel>(dialog, "glLabel1")->text();
            PickScore(dialog, "1:1");
        });
        Find<QAction>(form, names::kEditScoreItem)->trigger();
        QCOMPARE(shownNext, QString("0:0"));
        QCOMPARE(namedNext, QString("Bob(Z)  VS  Cid(P)"));
        QCOMPARE(Rows(games)[1], QString("Bob(Z)  VS  Cid(P)|1:1"));

        // Back on the first game: its score, 2:1, is what the dialog opens with.
        games->setCurrentIndex(games->model()->index(0, 0));
        QString shownAgain;
        OnNextModal([&](QWidget* dialog) {
            shownAgain = Find<QComboBox>(dialog, "ComboBox1")->currentText();
            dialog->close();
        });
        Find<QAction>(form, names::kEditScoreItem)->trigger();
        QCOMPARE(shownAgain, QString("2:1"));

        // Each OK was one step of the league's history.
        form->document().undoStack()->undo();
        QCOMPARE(Rows(games)[1], QString("Bob(Z)  VS  Cid(P)|0:0"));
        form->document().undoStack()->undo();
        QCOMPARE(Rows(games)[0], QString("Bob(Z)  VS  Ann(T)|0:0"));
        QCOMPARE(Counters(form), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0"}));
    }

    // A score that is none of the choices (a hand-edited file) opens on the first choice.
    void aScoreThatIsNoChoiceOpensOnTheFirst() {
        AddPlayers(form, {{"Bob", 0}, {"Ann", 1}});
        form->document().SetScore(0, "9:9");
        pages->setCurrentIndex(1);
        QString shown;
        OnNextModal([&](QWidget* dialog) {
            shown = Find<QComboBox>(dialog, "ComboBox1")->currentText();
            dialog->close();
        });
        DoubleClickRow(games, 0);
        QCOMPARE(shown, QString("3:0"));
        QCOMPARE(form->document().league().games[0].score, std::string("9:9"));
    }

    // The title and the caption are shown whole: the dialog grows for a long caption; one wider
    // than the screen is shortened in the middle, and its tool tip holds it whole.
    void theScoreDialogShowsItsTitleAndTheCaptionWhole_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("fontPixels");  // 0: the font as it is
        QTest::addColumn<bool>("shortened");
        QTest::newRow("short names") << "A"
                                     << "B" << 0 << false;
        QTest::newRow("long names") << QString("Yaroslav").repeated(3) << QString("Zed").repeated(8) << 0
                                    << false;
        QTest::newRow("a large font") << "A"
                                      << "B" << 40 << false;
        QTest::newRow("wider than the screen") << QString("W").repeated(400) << "B" << 0 << true;
    }
    void theScoreDialogShowsItsTitleAndTheCaptionWhole() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, fontPixels);
        QFETCH(bool, shortened);
        // The font of every window, the title bar's too, given back when the test ends.
        struct Font {
            QFont before = QApplication::font();
            ~Font() { QApplication::setFont(before); }
        } font;
        if (fontPixels > 0) {
            QFont large = font.before;
            large.setPixelSize(fontPixels);
            QApplication::setFont(large);
        }
        AddPlayers(form, {{first, 0}, {second, 1}});
        pages->setCurrentIndex(1);
        const QString caption = first + "(Z)  VS  " + second + "(T)";
        QRect client, label, choices, button, screen;
        QString shown, tip;
        int titleRoom = 0, captionRoom = 0;
        OnNextModal([&](QWidget* dialog) {
            auto* name = Find<QLabel>(dialog, "glLabel1");
            client = dialog->rect();
            label = name->geometry();
            choices = Find<QWidget>(dialog, "ComboBox1")->geometry();
            button = Find<QWidget>(dialog, "glBitBtn1")->geometry();
            screen = dialog->screen()->availableGeometry();
            shown = name->text();
            tip = name->toolTip();
            // The title bar's text with an icon and a close button beside it, each as wide as the bar.
            const QFontMetrics bar(QApplication::font("QMdiSubWindowTitleBar"));
            titleRoom = bar.horizontalAdvance(dialog->windowTitle()) + 2 * bar.height();
            captionRoom = name->fontMetrics().horizontalAdvance(caption);
            dialog->close();
        });
        DoubleClickRow(games, 0);
        QVERIFY(client.width() >= 127);
        QVERIFY2(client.width() >= titleRoom, qPrintable(QString::number(client.width())));
        QVERIFY(client.contains(label) && client.contains(choices) && client.contains(button));
        QVERIFY(label.bottom() < choices.top() && choices.bottom() < button.top());
        if (shortened) {
            QVERIFY(client.width() <= screen.width());
            QVERIFY(shown.size() < caption.size());
            QVERIFY(shown.startsWith("WWW") && shown.endsWith("B(T)"));
            QCOMPARE(tip, caption);
        } else {
            QCOMPARE(shown, caption);
            QVERIFY(label.width() >= captionRoom);
            QCOMPARE(tip, QString());
        }
    }

    void closingTheScoreDialogByItsTitleBarWritesNothing() {
        AddPlayers(form, {{"Bob", 0}, {"Ann", 1}});
        pages->setCurrentIndex(1);
        OnNextModal([](QWidget* dialog) {
            auto* choices = Find<QComboBox>(dialog, "ComboBox1");
            choices->setCurrentIndex(choices->findText("3:3"));
            dialog->close();
        });
        DoubleClickRow(games, 0);
        QCOMPARE(Rows(games), QStringList{"Bob(Z)  VS  Ann(T)|0:0"});
        QCOMPARE(Counters(form), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0"}));
    }

    void theResultsPageRanksThePlayers() {
        AddPlayers(form, {{"Bob", 0}, {"Ann", 1}, {"Cid", 2}});
        pages->setCurrentIndex(1);
        OnNextModal([](QWidget* dialog) { PickScore(dialog, "1:2"); });
        DoubleClickRow(games, 0);
        pages->setCurrentIndex(2);
        // Equal points: Cid's 0-0 is a better difference than Bob's 1-2.
        QCOMPARE(Rows(results),
                 (QStringList{"1|Ann|1|1|0|0|3|2-1", "2|Cid|0|0|0|0|0|0-0", "3|Bob|1|0|0|1|0|1-2"}));
        QVERIFY(!results->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    void aScoreSetFromAPlayersGamesShowsThereAndInTheStandingsAfterClosing() {
        AddPlayers(form, {{"Bob", 0}, {"JimBob", 0}, {"Ann", 1}});
        pages->setCurrentIndex(1);
        const QStringList countersBefore = Counters(form);
        pages->setCurrentIndex(2);
        QCOMPARE(Cell(results, 0, 1), QString("Bob"));

        QStringList listed;
        QStringList afterScore;
        QString playerTitle;
        QPoint dialogAt;
        QPoint scoreAt;
        QStringList scoreShown;
        // What the score dialog names and selects, closed by its title bar.
        const auto look = [&](QWidget* playerGames, int row) {
            OnNextModal(
                [&](QWidget* dialog) {
                    scoreShown << Find<QLabel>(dialog, "glLabel1")->text()
                               << Find<QComboBox>(dialog, "ComboBox1")->currentText();
                    dialog->close();
                },
                playerGames);
            DoubleClickRow(Find<QTreeView>(playerGames, "ListView1"), row);
        };
        OnNextModal([&](QWidget* playerGames) {
            dialogAt = playerGames->pos();
            playerTitle = playerGames->windowTitle();
            auto* list = Find<QTreeView>(playerGames, "ListView1");
            listed = Rows(list);
            OnNextModal(
                [&](QWidget* dialog) {
                    scoreAt = dialog->pos();
                    scoreShown << Find<QLabel>(dialog, "glLabel1")->text()
                               << Find<QComboBox>(dialog, "ComboBox1")->currentText();
                    PickScore(dialog, "2:1");
                },
                playerGames);
            DoubleClickRow(list, 1);
            afterScore = Rows(list);
            // Each game opens on its own score, not on the one picked last.
            look(playerGames, 0);
            look(playerGames, 1);
            playerGames->close();
        });
        DoubleClickRow(results, 0);
        QCOMPARE(playerTitle, QString("Все игры данного игрока: Bob"));
        QCOMPARE(scoreShown, (QStringList{"Bob(Z)  VS  Ann(T)", "0:0", "Bob(Z)  VS  JimBob(Z)", "0:0",
                                          "Bob(Z)  VS  Ann(T)", "2:1"}));

        QCOMPARE(dialogAt, form->frameGeometry().topLeft() + QPoint(50, 50));
        QCOMPARE(scoreAt,
                 Find<QDialog>(form, names::kPlayerGamesDialog)->frameGeometry().topLeft() + QPoint(50, 50));
        // Bob's own games only: JimBob's game against Ann is not Bob's.
        QCOMPARE(listed, (QStringList{"Bob(Z)  VS  JimBob(Z)|0:0", "Bob(Z)  VS  Ann(T)|0:0"}));
        QCOMPARE(afterScore, (QStringList{"Bob(Z)  VS  JimBob(Z)|0:0", "Bob(Z)  VS  Ann(T)|2:1"}));
        QCOMPARE(Rows(games)[1], QString("Bob(Z)  VS  Ann(T)|2:1"));
        QCOMPARE(Rows(results)[0], QString("1|Bob|1|1|0|0|3|2-1"));
        QCOMPARE(results->selectionModel()->selectedRows().size(), 0);
        // The counters catch up only when the games page is shown again.
        QCOMPARE(Counters(form), countersBefore);
        pages->setCurrentIndex(1);
        QCOMPARE(Counters(form), (QStringList{"2", "1", "0", "0", "1", "2", "0", "0"}));
    }

    void theEmptyNameListsItsOwnGames() {
        AddPlayers(form, {{"Al", 0}, {"", 0}, {"Bo", 1}});
        pages->setCurrentIndex(2);
        int row = -1;
        for (int i = 0; i < RowCount(results); ++i)
            if (Cell(results, i, 1).isEmpty())
                row = i;
        QVERIFY(row >= 0);
        QStringList listed;
        QString title;
        OnNextModal([&](QWidget* playerGames) {
            listed = Rows(Find<QTreeView>(playerGames, "ListView1"));
            title = playerGames->windowTitle();
            playerGames->close();
        });
        DoubleClickRow(results, row);
        QCOMPARE(listed, (QStringList{"Al(Z)  VS  (Z)|0:0", "(Z)  VS  Bo(T)|0:0"}));
        // No name to give: the title as it always was, without a dangling colon.
        QCOMPARE(title, QString("Все игры данного игрока"));
    }

    // The About box shows the version --version prints, from the project's version.
    void theAboutBoxShowsTheVersion() {
        QString version;
        QRect line, box;
        OnNextModal([&](QWidget* about) {
            auto* label = Find<QLabel>(about, names::kAboutVersionLabel);
            version = label->text();
            line = label->geometry();
            box = about->rect();
            about->close();
        });
        Find<QAction>(form, names::kAboutAction)->trigger();
        const QString number = VersionText().section(' ', 1);
        QVERIFY(!number.isEmpty());
        QCOMPARE(version, "Версия " + number);
        QVERIFY(box.contains(line));
    }

    void doubleClicksOnEmptyListsOpenNothing_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("the game list") << 1;
        QTest::newRow("the results table") << 2;
    }
    void doubleClicksOnEmptyListsOpenNothing() {
        QFETCH(int, page);
        pages->setCurrentIndex(page);
        QTreeView* list = page == 1 ? games : results;
        bool opened = false;
        OnNextModal([&](QWidget* dialog) {
            opened = true;
            dialog->close();
        });
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::qWait(100);
        QVERIFY(!opened);
    }

    // A hand-edited league can hold a score that is no number: the standard error box says so and
    // the results table stays empty.
    void aDamagedScoreIsReportedNotCrashed() {
        AddPlayers(form, {{"Bob", 0}, {"Ann", 1}});
        pages->setCurrentIndex(1);
        OnNextModal([](QWidget* dialog) { PickScore(dialog, "2:1"); });
        DoubleClickRow(games, 0);
        // The caption is editable in place; a score is not, so change it the way a file would,
        // away from the pages that count the scores.
        pages->setCurrentIndex(0);
        form->document().SetScore(0, "x:1");
        Answered answered;
        AnswerNextMessage(answered, QMessageBox::Ok);
        pages->setCurrentIndex(2);
        QVERIFY(answered.seen);
        QCOMPARE(answered.text, QString("'x' is not a valid integer value."));
        QCOMPARE(answered.title, QString("Velmora"));
        QCOMPARE(answered.icon, QMessageBox::Critical);
        QCOMPARE(RowCount(results), 0);
    }
};

VELMORA_UI_TEST_MAIN(ScoresTest)
#include "scores_test.moc"
