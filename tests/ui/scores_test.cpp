// Scores entered through the real dialogs: from the game list and from one player's games,
// with the race counters and the standings following as they should.
#include <QAction>
#include <QTabWidget>

#include "tests/ui/form_driver.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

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

    TForm1* form = nullptr;
    QTreeView* games = nullptr;
    QTreeView* results = nullptr;
    QTabWidget* pages = nullptr;

private slots:
    void init() {
        QVERIFY(StartForms());
        form = Form1;
        games = Find<QTreeView>(form, "ListView1");
        results = Find<QTreeView>(form, "ListView2");
        pages = Find<QTabWidget>(form, "glPageControl1");
    }
    void cleanup() { StopForms(); }

    void aScoreSetFromTheGameListShowsAtOnceWithTheCounters() {
        AddPlayers(form, {{"Bob", 0}, {"Ann", 1}});
        pages->setCurrentIndex(1);
        QString title;
        QString shownFirst;
        QPoint at;
        OnNextModal([&](QWidget* dialog) {
            title = dialog->windowTitle();
            at = dialog->pos();
            shownFirst = Find<QComboBox>(dialog, "ComboBox1")->currentText();
            PickScore(dialog, "2:1");
        });
        DoubleClickRow(games, 0);
        QCOMPARE(title, QString("Счет"));
        QCOMPARE(shownFirst, QString("3:0"));
        QCOMPARE(at, form->frameGeometry().topLeft() + QPoint(150, 150));
        QCOMPARE(Rows(games), QStringList{"Bob(Z)  VS  Ann(T)|2:1"});
        QCOMPARE(form->league().games[0].score, std::string("2:1"));
        // Won: Zerg 2, Terran 1; lost: Zerg 1, Terran 2.
        QCOMPARE(Counters(form), (QStringList{"2", "1", "0", "0", "1", "2", "0", "0"}));

        // The context menu opens the same dialog, which shows its last choice, not the game's score.
        QString shownNext;
        OnNextModal([&](QWidget* dialog) {
            shownNext = Find<QComboBox>(dialog, "ComboBox1")->currentText();
            PickScore(dialog, "1:1");
        });
        Find<QAction>(form, "N2")->trigger();
        QCOMPARE(shownNext, QString("2:1"));
        QCOMPARE(Rows(games), QStringList{"Bob(Z)  VS  Ann(T)|1:1"});
        QCOMPARE(Counters(form), (QStringList{"1", "1", "0", "0", "1", "1", "0", "0"}));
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
        QPoint dialogAt;
        QPoint scoreAt;
        OnNextModal([&](QWidget* playerGames) {
            dialogAt = playerGames->pos();
            auto* list = Find<QTreeView>(playerGames, "ListView1");
            listed = Rows(list);
            OnNextModal(
                [&](QWidget* dialog) {
                    scoreAt = dialog->pos();
                    PickScore(dialog, "2:1");
                },
                playerGames);
            DoubleClickRow(list, 1);
            afterScore = Rows(list);
            playerGames->close();
        });
        DoubleClickRow(results, 0);

        QCOMPARE(dialogAt, form->frameGeometry().topLeft() + QPoint(50, 50));
        QCOMPARE(scoreAt, Form3->frameGeometry().topLeft() + QPoint(50, 50));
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
        OnNextModal([&](QWidget* playerGames) {
            listed = Rows(Find<QTreeView>(playerGames, "ListView1"));
            playerGames->close();
        });
        DoubleClickRow(results, row);
        QCOMPARE(listed, (QStringList{"Al(Z)  VS  (Z)|0:0", "(Z)  VS  Bo(T)|0:0"}));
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
        // The caption is editable in place; a score is not, so change it the way a file would.
        form->SetGameScore(0, "x:1");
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
