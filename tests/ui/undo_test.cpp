// Undo and redo through the real controls and keys: every kind of step goes back to exactly what
// was shown and saved before it, typing in one field is one step, New and Open start afresh.
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>

#include "files/league_file.h"
#include "league/roster.h"
#include "tests/ui/form_driver.h"
#include "ui/player_games_dialog.h"
#include "ui/score_dialog.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Picks a score in the open score dialog and confirms it with Enter.
void PickScore(QWidget* dialog, const QString& score) {
    auto* choices = Find<QComboBox>(dialog, "ComboBox1");
    choices->setCurrentIndex(choices->findText(score));
    choices->setFocus();
    QTest::keyClick(choices, Qt::Key_Return);
}

// Everything the window shows of the league and the file it would write.
struct Shown {
    QByteArray file;
    QStringList roster, games, counters, results;
    QString clan, period;
    bool operator==(const Shown&) const = default;
};

char* Describe(const Shown& shown) {
    const QStringList parts{QString::fromLatin1(shown.file.toPercentEncoding()),
                            shown.roster.join(','),
                            shown.games.join(','),
                            shown.counters.join(','),
                            shown.results.join(','),
                            shown.clan,
                            shown.period};
    return qstrdup(parts.join(QLatin1String(" / ")).toUtf8().constData());
}

}  // namespace

namespace QTest {
template <>
inline char* toString(const Shown& shown) {
    return Describe(shown);
}
}  // namespace QTest

class UndoTest : public QObject {
    Q_OBJECT

    MainWindow* form = nullptr;
    QTabWidget* pages = nullptr;
    QTreeView* games = nullptr;
    QListWidget* roster = nullptr;

    // The page's figures as the page shows them once it is looked at; back to `page` after.
    Shown Look(int page) {
        Shown shown;
        shown.file = QByteArray::fromStdString(WriteLeagueFile(form->document().league()));
        shown.roster = Items(roster);
        shown.games = Rows(games);
        shown.clan = Find<QLineEdit>(form, names::kClanField)->text();
        shown.period = Find<QLineEdit>(form, names::kPeriodField)->displayText();
        pages->setCurrentIndex(1);
        for (const char* name : {"glLabel9", "glLabel10", "glLabel11", "glLabel12", "glLabel17", "glLabel18",
                                 "glLabel19", "glLabel20"})
            shown.counters << Find<QLabel>(form, name)->text();
        pages->setCurrentIndex(2);
        shown.results = Rows(Find<QTreeView>(form, names::kResultsTable));
        pages->setCurrentIndex(page);
        return shown;
    }

    void Keys(QKeySequence::StandardKey which, const QKeySequence& keys = {}) {
        // Shortcuts reach the active window only; a dialog that just closed may have left none.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        // The widgets' active window follows the window system's a little later; until then the
        // shortcuts still look for the dialog that just closed.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(form));
        // The focus may still sit in a dialog that has just closed; keys sent there reach no shortcut
        // of the main window.
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus != nullptr && focus->window() == form ? focus : form;
        const QKeySequence sequence = keys.isEmpty() ? QKeySequence(which) : keys;
        QTest::keySequence(target, sequence);
    }

    // Four players of the Wolves, two games played.
    void BuildWolves() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}, {"Cid", 2}, {"Dan", 3}});
        form->document().SetScore(0, "2:1");
        form->document().SetScore(4, "0:3");
        form->document().undoStack()->clear();
    }

private slots:
    void init() {
        QVERIFY(StartForms());
        form = Form1;
        WatchModels(form);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        // The widgets' active window follows the window system's a little later; until then the
        // shortcuts still look for the dialog that just closed.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(form));
        pages = Find<QTabWidget>(form, names::kPages);
        games = Find<QTreeView>(form, "ListView1");
        roster = Find<QListWidget>(form, names::kRoster);
    }
    void cleanup() { StopForms(); }

    void everyStepUndoesToWhatWasThere_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("name");
        QTest::newRow("adding a player") << "add"
                                         << "добавление игрока Eve(Z)";
        QTest::newRow("deleting a player with played games") << "delete"
                                                             << "удаление игрока Bob(T)";
        QTest::newRow("a score from the game list") << "score"
                                                    << "счёт 3:2";
        QTest::newRow("a score from the player's games") << "player score"
                                                         << "счёт 1:1";
        QTest::newRow("a caption edited in place") << "caption"
                                                   << "изменение названия игры";
        QTest::newRow("the clan name typed") << "clan"
                                             << "изменение названия клана";
        QTest::newRow("the period typed") << "period"
                                          << "изменение даты проведения лиги";
    }
    void everyStepUndoesToWhatWasThere() {
        QFETCH(QString, step);
        QFETCH(QString, name);
        BuildWolves();
        const Shown before = Look(0);

        if (step == "add") {
            AddPlayers(form, {{"Eve", 0}});
        } else if (step == "delete") {
            roster->setFocus();
            roster->setCurrentRow(1);
            // Bob has played two games: asked first.
            Answered sure;
            AnswerNextMessage(sure, QMessageBox::Yes);
            QTest::keyClick(roster, Qt::Key_Delete);
            QCOMPARE(sure.text, QString("Удалить игрока Bob и его сыгранные игры (2)?"));
        } else if (step == "score") {
            pages->setCurrentIndex(1);
            OnNextModal([](QWidget* dialog) { PickScore(dialog, "3:2"); });
            DoubleClickRow(games, 1);
        } else if (step == "player score") {
            pages->setCurrentIndex(2);
            OnNextModal([](QWidget* playerGames) {
                OnNextModal([](QWidget* dialog) { PickScore(dialog, "1:1"); }, playerGames);
                DoubleClickRow(Find<QTreeView>(playerGames, "ListView1"), 1);
                playerGames->close();
            });
            DoubleClickRow(Find<QTreeView>(form, names::kResultsTable), 0);
        } else if (step == "caption") {
            pages->setCurrentIndex(1);
            games->setCurrentIndex(games->model()->index(2, 0));
            games->edit(games->model()->index(2, 0));
            auto* editor = games->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor != nullptr);
            editor->setText("Ann(Z)  VS  Dan(Z)");
            // No player Dan(Z): asked before the game leaves the table.
            Answered leaves;
            AnswerNextMessage(leaves, QMessageBox::Yes);
            QTest::keyClick(editor, Qt::Key_Return);
            // The view commits the edit once the key press is done.
            QTRY_VERIFY(leaves.seen);
        } else if (step == "clan") {
            auto* clan = Find<QLineEdit>(form, names::kClanField);
            clan->setFocus();
            QTest::keyClicks(clan, "Wolves");
        } else if (step == "period") {
            auto* period = Find<QLineEdit>(form, names::kPeriodField);
            period->setFocus();
            period->selectAll();
            QTest::keyClicks(period, "010905300905");
        }
        QCOMPARE(form->document().undoStack()->count(), 1);
        QCOMPARE(form->document().undoStack()->undoText(), name);
        QCOMPARE(Find<QAction>(form, names::kUndoAction)->text(), "Отменить " + name);
        const int page = pages->currentIndex();
        const Shown after = Look(page);
        QVERIFY(after.file != before.file);

        // Ctrl+Z wherever the focus is, the field just typed in included.
        Keys(QKeySequence::Undo);
        QCOMPARE(form->document().undoStack()->index(), 0);
        QCOMPARE(Look(page), before);
        QCOMPARE(Find<QAction>(form, names::kRedoAction)->text(), "Повторить " + name);

        Keys(QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(Look(page), after);
        Keys(QKeySequence::Undo);
        Keys(QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QCOMPARE(Look(page), after);
    }

    // On the games page the counters follow an undo at once, as they follow a score.
    void theShownPageFollowsAnUndoAtOnce() {
        BuildWolves();
        pages->setCurrentIndex(1);
        auto* zergWon = Find<QLabel>(form, "glLabel9");
        const QString before = zergWon->text();
        OnNextModal([](QWidget* dialog) { PickScore(dialog, "3:0"); });
        DoubleClickRow(games, 1);
        QVERIFY(zergWon->text() != before);
        Keys(QKeySequence::Undo);
        QCOMPARE(zergWon->text(), before);

        pages->setCurrentIndex(2);
        const QStringList standings = Rows(Find<QTreeView>(form, names::kResultsTable));
        Keys(QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y));
        QVERIFY(Rows(Find<QTreeView>(form, names::kResultsTable)) != standings);
        Keys(QKeySequence::Undo);
        QCOMPARE(Rows(Find<QTreeView>(form, names::kResultsTable)), standings);
    }

    // Deleting a player and then the steps before it: undone in turn, each back where it was.
    void severalStepsUndoInTurn() {
        BuildWolves();
        const Shown start = Look(0);
        AddPlayers(form, {{"Eve", 1}});
        form->document().SetScore(9, "2:2");
        const Shown withEve = Look(0);
        roster->setCurrentRow(0);
        // Ann has played: the delete is asked first.
        Answered sure;
        AnswerNextMessage(sure, QMessageBox::Yes);
        Find<QAction>(form, names::kDeletePlayerItem)->trigger();
        QVERIFY(sure.seen);
        form->document().SetScore(0, "1:0");
        QCOMPARE(form->document().undoStack()->count(), 4);
        form->document().undoStack()->undo();
        form->document().undoStack()->undo();
        QCOMPARE(Look(0), withEve);
        form->document().undoStack()->undo();
        form->document().undoStack()->undo();
        QCOMPARE(Look(0), start);
        QCOMPARE(form->document().league().games.size(), std::size_t{6});
    }

    void typingInOneFieldIsOneStep() {
        auto* clan = Find<QLineEdit>(form, names::kClanField);
        clan->setFocus();
        QTest::keyClicks(clan, "Wolves");
        QCOMPARE(form->document().undoStack()->count(), 1);
        auto* period = Find<QLineEdit>(form, names::kPeriodField);
        period->setFocus();
        period->selectAll();
        QTest::keyClicks(period, "0109");
        clan->setFocus();
        QTest::keyClick(clan, Qt::Key_End);
        QTest::keyClicks(clan, "!");
        QCOMPARE(form->document().undoStack()->count(), 3);
        Keys(QKeySequence::Undo);
        QCOMPARE(clan->text(), QString("Wolves"));
        Keys(QKeySequence::Undo);
        QCOMPARE(period->displayText(), QString("12.12.12  по  12.12.12"));
        QCOMPARE(form->document().league().period, std::string(kDefaultPeriod));
        Keys(QKeySequence::Undo);
        QCOMPARE(clan->text(), QString());
        QCOMPARE(form->document().league().clan, std::string());
        // Typed back to where it started: no step left.
        QTest::keyClicks(clan, "ab");
        QTest::keyClick(clan, Qt::Key_Backspace);
        QTest::keyClick(clan, Qt::Key_Backspace);
        QCOMPARE(form->document().undoStack()->count(), 0);
    }

    void newAndOpenStartAFreshHistory() {
        BuildWolves();
        AddPlayers(form, {{"Eve", 1}});
        QVERIFY(form->document().undoStack()->canUndo());
        Answered sure;
        AnswerNextMessage(sure, QMessageBox::Discard);
        QTest::mouseClick(Find<QToolButton>(form, names::kNewButton), Qt::LeftButton);
        QVERIFY(sure.seen);
        QVERIFY(!form->document().undoStack()->canUndo());
        QVERIFY(form->document().undoStack()->isClean());

        QTemporaryDir dir;
        League league;
        NewLeague(league);
        AddPlayer(league, "Ann", 'Z');
        AddPlayer(league, "Bob", 'T');
        const QString path = dir.filePath("two.vlm");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(WriteLeagueFile(league)));
        file.close();
        AddPlayers(form, {{"Eve", 1}});
        form->OpenLeague(path);
        QCOMPARE(form->document().league().roster.size(), std::size_t{2});
        QVERIFY(!form->document().undoStack()->canUndo());
        QVERIFY(form->document().undoStack()->isClean());
    }

    // The largest league there can be: putting a deleted player back is one quick step.
    void undoingADeleteInTheFullLeagueIsQuick() {
        League full;
        NewLeague(full);
        for (int i = 0; i < 101; ++i)
            AddPlayer(full, "player" + std::to_string(i), "ZTPR"[i % 4]);
        for (std::size_t g = 0; g < full.games.size(); g += 3)
            full.games[g].score = "2:1";
        QTemporaryDir dir;
        const QString path = dir.filePath("full.vlm");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(WriteLeagueFile(full)));
        file.close();
        form->OpenLeague(path);
        // What is timed is the undo, not the model tester's walk of 5050 rows after each run.
        StopWatchingModels(form);
        pages->setCurrentIndex(1);
        QApplication::processEvents();
        const League before = form->document().league();
        qint64 best = -1;
        for (int round = 0; round < 5; ++round) {
            form->DeletePlayer(before.roster[50]);
            QCOMPARE(form->document().league().games.size(), std::size_t{4950});
            QElapsedTimer timer;
            timer.start();
            form->document().undoStack()->undo();
            const qint64 took = timer.nsecsElapsed();
            best = best < 0 ? took : std::min(best, took);
            QCOMPARE(form->document().league(), before);
            form->document().undoStack()->clear();
            QApplication::processEvents();
        }
        QCOMPARE(RowCount(games), 5050);
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
        // Unoptimised and sanitized builds slow every move of a string many times over; there the
        // bound only catches a step that went quadratic.
        const qint64 bound = 500'000'000;
#else
        const qint64 bound = 5'000'000;
#endif
        QVERIFY2(best < bound, qPrintable(QString("undo took %1 us").arg(best / 1000)));
    }
};

VELMORA_UI_TEST_MAIN(UndoTest)
#include "undo_test.moc"
