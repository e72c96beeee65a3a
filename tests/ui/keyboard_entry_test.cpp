// A league entered from the keyboard: scores typed into the score dialog, Enter walking the games
// page's unplayed games, the games page's filter, header and muted unplayed games, scores typed on
// the crosstable, and the Вид menu's keys for the pages.
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>
#include <QUndoStack>

#include "app/cp1251.h"
#include "app/score_typing.h"
#include "tests/ui/form_driver.h"
#include "ui/pages/analysis_role.h"
#include "ui/score_dialog.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Types `keys` into whatever has the focus in `dialog`, one key at a time; "\n" is Enter.
void TypeInto(QWidget* dialog, const QString& keys) {
    for (const QChar key : keys) {
        if (!dialog->isVisible())
            return;
        QWidget* focused = dialog->focusWidget();
        if (focused == nullptr)
            qFatal("nothing in the dialog has the focus");
        if (key == QLatin1Char('\n'))
            QTest::keyClick(focused, Qt::Key_Return);
        else
            QTest::keyClicks(focused, QString(key));
    }
}

std::vector<std::string> Scores(MainWindow* form) {
    std::vector<std::string> scores;
    for (const Game& game : form->document().league().games)
        scores.push_back(game.score);
    return scores;
}

// The darkest grey level drawn inside `rect` of `image`.
int DarkestIn(const QImage& image, const QRect& rect) {
    int darkest = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

}  // namespace

class KeyboardEntryTest : public QObject {
    Q_OBJECT

    MainWindow* form = nullptr;
    QTabWidget* pages = nullptr;
    ReportView* games = nullptr;

    QAction* Action(const char* name) { return Find<QAction>(form, name); }
    void ShowGames() {
        pages->setCurrentIndex(1);
        FocusGames();
    }
    // The window active again after a dialog, as the window system makes it, and the list focused.
    void FocusGames() {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        games->setFocus();
        QTRY_VERIFY(games->hasFocus());
    }
    // Enter on the current game, then `keys` typed into its score dialog.
    void ScoreFromTheList(const QString& keys) {
        FocusGames();
        bool seen = false;
        OnNextModal([&seen, keys](QWidget* dialog) {
            seen = true;
            TypeInto(dialog, keys);
            if (dialog->isVisible())
                dialog->close();
        });
        QTest::keyClick(games, Qt::Key_Return);
        QTRY_VERIFY(seen);
    }

private slots:
    void init() {
        QVERIFY(StartForms());
        form = Form1;
        WatchModels(form);
        pages = Find<QTabWidget>(form, names::kPages);
        games = Find<ReportView>(form, names::kGameList);
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    void cleanup() { StopForms(); }

    // --- The score dialog ------------------------------------------------------------------------

    void aTypedScoreIsTakenOneKeyAtATime_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("outcomes");  // ScoreTyping::Outcome of each key
        QTest::addColumn<QString>("score");        // the last completed score
        using O = ScoreTyping::Outcome;
        QTest::newRow("32") << "32" << QList<int>{int(O::Pending), int(O::Completed)} << "3:2";
        QTest::newRow("3:2") << "3:2" << QList<int>{int(O::Pending), int(O::Pending), int(O::Completed)}
                             << "3:2";
        QTest::newRow("3-2") << "3-2" << QList<int>{int(O::Pending), int(O::Pending), int(O::Completed)}
                             << "3:2";
        QTest::newRow("00") << "00" << QList<int>{int(O::Pending), int(O::Completed)} << "0:0";
        QTest::newRow("a digit no score has")
            << "372" << QList<int>{int(O::Pending), int(O::Refused), int(O::Completed)} << "3:2";
        QTest::newRow("two scores") << "1320"
                                    << QList<int>{int(O::Pending), int(O::Completed), int(O::Pending),
                                                  int(O::Completed)}
                                    << "2:0";
        QTest::newRow("a separator alone") << ":x" << QList<int>{int(O::Ignored), int(O::Ignored)} << "";
        QTest::newRow("a letter between")
            << "3a1" << QList<int>{int(O::Pending), int(O::Ignored), int(O::Completed)} << "3:1";
    }
    void aTypedScoreIsTakenOneKeyAtATime() {
        QFETCH(QString, keys);
        QFETCH(QList<int>, outcomes);
        QFETCH(QString, score);
        ScoreTyping typing;
        QList<int> seen;
        for (const QChar key : keys)
            seen << int(typing.Type(key.unicode()));
        QCOMPARE(seen, outcomes);
        QCOMPARE(QString::fromStdString(typing.score()), score);
    }

    // In the dialog, typed keys select the score and Enter confirms it, whichever of the list and
    // the OK button has the focus; a digit no score has is refused and said so.
    void typingInTheScoreDialogSelectsTheScore_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("onTheButton");  // Tab to the OK button first
        QTest::addColumn<QString>("score");
        QTest::newRow("32") << "32\n" << false << "3:2";
        QTest::newRow("3 then 2") << "3"
                                     "2\n"
                                  << false << "3:2";
        QTest::newRow("3:2") << "3:2\n" << false << "3:2";
        QTest::newRow("3-2") << "3-2\n" << false << "3:2";
        QTest::newRow("12") << "12\n" << false << "1:2";
        QTest::newRow("one digit picks its first score") << "2\n" << false << "2:3";
        QTest::newRow("on the OK button") << "21\n" << true << "2:1";
        QTest::newRow("a refused digit changes nothing") << "5\n" << false << "0:0";
        QTest::newRow("the last of two scores") << "3301\n" << false << "0:1";
    }
    void typingInTheScoreDialogSelectsTheScore() {
        QFETCH(QString, keys);
        QFETCH(bool, onTheButton);
        QFETCH(QString, score);
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        ShowGames();
        games->setCurrentIndex(games->model()->index(0, 0));
        QString focused, hintAfterFirst, hintIdle;
        bool seen = false;
        OnNextModal([&](QWidget* dialog) {
            seen = true;
            auto* hint = Find<QLabel>(dialog, names::kScoreTypingHint);
            hintIdle = hint->text();
            focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
            if (onTheButton)
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            TypeInto(dialog, keys.left(1));
            hintAfterFirst = hint->text();
            TypeInto(dialog, keys.mid(1));
            if (dialog->isVisible())
                dialog->close();
        });
        QTest::keyClick(games, Qt::Key_Return);
        QTRY_VERIFY(seen);
        // The list has the focus when the dialog opens, so that the digits go to it.
        QCOMPARE(focused, QString::fromLatin1(names::kScoreChoice));
        QCOMPARE(hintIdle, QString("Наберите счёт: 32 — это 3:2"));
        if (keys.startsWith('5'))
            QCOMPARE(hintAfterFirst, QString("В счёте только цифры от 0 до 3"));
        else
            QCOMPARE(hintAfterFirst, keys.left(1) + QString(":… — теперь вторая цифра"));
        QCOMPARE(QString::fromStdString(form->document().league().games[0].score), score);
        // A refused digit and Enter leave the game as it was: no step at all.
        QCOMPARE(form->document().undoStack()->count(), score == "0:0" ? 2 : 3);
    }

    // The list that has the focus shows its score in the selection's colours.
    void theFocusedScoreListIsMarked() {
        auto* dialog = Find<ScoreDialog>(form, names::kScoreDialog);
        dialog->SetGame("Ann(Z)  VS  Bob(T)", "2:1");
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto* choices = Find<QComboBox>(dialog, names::kScoreChoice);
        const QColor highlight = choices->palette().color(QPalette::Active, QPalette::Highlight);
        auto highlighted = [&] {
            const QImage image = choices->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += QColor(image.pixel(x, y)) == highlight;
            return count;
        };
        choices->setFocus();
        QTRY_VERIFY(choices->hasFocus());
        const int focused = highlighted();
        Find<QWidget>(dialog, names::kScoreOkButton)->setFocus();
        QTRY_VERIFY(!choices->hasFocus());
        const int unfocused = highlighted();
        dialog->hide();
        // The field behind the score filled, not a focus frame's outline only.
        const int area = choices->width() * choices->height();
        QVERIFY2(focused > area / 4 && unfocused < area / 16,
                 qPrintable(QString("%1 against %2 of %3").arg(focused).arg(unfocused).arg(area)));
    }

    // --- The games page --------------------------------------------------------------------------

    // Enter, two digits, Enter: each score moves on to the next unplayed game below, past the
    // played ones; after the last the selection stays.
    void enterTwoDigitsEnterWalksTheUnplayedGames() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}, {"Cid", 2}, {"Dan", 3}});
        // Six games; the second and the fifth are played already.
        form->document().SetScore(1, "2:0");
        form->document().SetScore(4, "1:2");
        ShowGames();
        games->setCurrentIndex(games->model()->index(0, 0));
        ScoreFromTheList("32\n");
        QCOMPARE(games->currentRow(), 2);
        QCOMPARE(games->selectedRow(), 2);
        ScoreFromTheList("03\n");
        QCOMPARE(games->currentRow(), 3);
        ScoreFromTheList("11\n");
        QCOMPARE(games->currentRow(), 5);
        ScoreFromTheList("21\n");
        QCOMPARE(games->currentRow(), 5);
        QCOMPARE(Scores(form), (std::vector<std::string>{"3:2", "2:0", "0:3", "1:1", "1:2", "2:1"}));
        // Closed without a score, the selection does not move.
        FocusGames();
        games->setCurrentIndex(games->model()->index(0, 0));
        bool seen = false;
        OnNextModal([&](QWidget* dialog) {
            seen = true;
            dialog->close();
        });
        QTest::keyClick(games, Qt::Key_Return);
        QTRY_VERIFY(seen);
        QCOMPARE(games->currentRow(), 0);
    }

    void theGameListHasAHeaderAndMutesUnplayedGames() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}, {"Cid", 2}});
        form->document().SetScore(1, "2:1");
        ShowGames();
        QVERIFY(!games->isHeaderHidden());
        QVERIFY(games->header()->isVisible());
        QCOMPARE(games->model()->headerData(0, Qt::Horizontal).toString(), QString("Игра"));
        QCOMPARE(games->model()->headerData(1, Qt::Horizontal).toString(), QString("Счёт"));
        // The text stays as stored; only its colour steps back.
        QCOMPARE(Rows(games),
                 (QStringList{"Ann(Z)  VS  Bob(T)|0:0", "Ann(Z)  VS  Cid(P)|2:1", "Bob(T)  VS  Cid(P)|0:0"}));
        QVERIFY(games->model()->index(0, 0).data(Qt::ForegroundRole).isValid());
        QVERIFY(!games->model()->index(1, 0).data(Qt::ForegroundRole).isValid());
        // Drawn so: the played game's text is darker than the unplayed ones'.
        games->clearSelection();
        games->setCurrentIndex(QModelIndex());
        const QImage shown = games->viewport()->grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        auto rowRect = [&](int row) {
            const QRect rect = games->visualRect(games->model()->index(row, 0));
            return QRect((rect.topLeft() * ratio), rect.size() * ratio);
        };
        const int unplayed = DarkestIn(shown, rowRect(0));
        const int played = DarkestIn(shown, rowRect(1));
        QVERIFY2(played + 40 < unplayed,
                 qPrintable(QString("played %1, unplayed %2").arg(played).arg(unplayed)));
        // Scored, a game is drawn as played at once.
        form->document().SetScore(0, "1:0");
        QVERIFY(!games->model()->index(0, 0).data(Qt::ForegroundRole).isValid());
    }

    // The filter shows the games whose caption holds the text in any case; the rows it shows are
    // the games they name for Enter and F2; Escape empties it.
    void theFilterShowsMatchingGamesAndTheKeysReachThem() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}, {"Cid", 2}, {"Dan", 3}});
        auto* filter = Find<QLineEdit>(form, names::kGameFilterField);
        auto* shown = Find<QLabel>(form, names::kGamesShownLabel);
        pages->setCurrentIndex(0);
        Find<QLineEdit>(form, names::kPlayerNameField)->setFocus();
        // Ctrl+F from another page brings the games page and the field up.
        QTest::keyClick(Find<QLineEdit>(form, names::kPlayerNameField), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 1);
        QTRY_VERIFY(filter->hasFocus());
        QVERIFY(!shown->isVisible());
        QTest::keyClicks(filter, "cID");
        QCOMPARE(Rows(games),
                 (QStringList{"Ann(Z)  VS  Cid(P)|0:0", "Bob(T)  VS  Cid(P)|0:0", "Cid(P)  VS  Dan(R)|0:0"}));
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), QString("Показано 3 из 6"));
        // Enter goes on to the list, its first game selected; Enter there scores that game.
        QTest::keyClick(filter, Qt::Key_Return);
        QTRY_VERIFY(games->hasFocus());
        QCOMPARE(games->currentRow(), 0);
        games->setCurrentIndex(games->model()->index(1, 0));
        ScoreFromTheList("30\n");
        QCOMPARE(form->document().league().games[2].caption, std::string("Bob(T)  VS  Cid(P)"));
        QCOMPARE(Scores(form), (std::vector<std::string>{"0:0", "0:0", "3:0", "0:0", "0:0", "0:0"}));
        // On to the next unplayed game the filter shows.
        QCOMPARE(games->currentRow(), 2);
        // F2 edits the caption of the game the row shows.
        FocusGames();
        QTest::keyClick(games, Qt::Key_F2);
        auto* editor = games->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), QString("Cid(P)  VS  Dan(R)"));
        QTest::keyClick(editor, Qt::Key_Escape);
        // A character no caption can hold is refused in the field too.
        filter->setFocus();
        filter->clear();
        QKeyEvent unholdable(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ā"));
        QApplication::sendEvent(filter, &unholdable);
        QCOMPARE(filter->text(), QString());
        QTest::keyClicks(filter, "zzz");
        QCOMPARE(RowCount(games), 0);
        QCOMPARE(shown->text(), QString("Показано 0 из 6"));
        QTest::keyClick(filter, Qt::Key_Escape);
        QCOMPARE(filter->text(), QString());
        QCOMPARE(RowCount(games), 6);
        QVERIFY(!shown->isVisible());
    }

    // Only the unplayed games: a game scored leaves the list and the next unplayed one is
    // selected; the box and the menu's item are one switch.
    void onlyUnplayedGames() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}, {"Cid", 2}});
        form->document().SetScore(1, "2:1");
        ShowGames();
        auto* box = Find<QCheckBox>(form, names::kUnplayedOnlyBox);
        QVERIFY(!Action(names::kUnplayedOnlyAction)->isChecked());
        Action(names::kUnplayedOnlyAction)->trigger();
        QVERIFY(box->isChecked());
        QCOMPARE(Rows(games), (QStringList{"Ann(Z)  VS  Bob(T)|0:0", "Bob(T)  VS  Cid(P)|0:0"}));
        QCOMPARE(Find<QLabel>(form, names::kGamesShownLabel)->text(), QString("Показано 2 из 3"));
        games->setFocus();
        games->setCurrentIndex(games->model()->index(0, 0));
        ScoreFromTheList("22\n");
        QCOMPARE(Rows(games), QStringList{"Bob(T)  VS  Cid(P)|0:0"});
        QCOMPARE(games->currentRow(), 0);
        QCOMPARE(Cell(games, games->currentRow(), 0), QString("Bob(T)  VS  Cid(P)"));
        // Undone, the game is unplayed again and back in the list.
        form->document().undoStack()->undo();
        QCOMPARE(RowCount(games), 2);
        box->click();
        QVERIFY(!Action(names::kUnplayedOnlyAction)->isChecked());
        QCOMPARE(RowCount(games), 3);
    }

    // --- The crosstable -------------------------------------------------------------------------

    // Two digits on a cell enter its score from the row's side, as one step; Delete makes the game
    // unplayed; a digit no score has, Escape and a move to another cell drop what was typed.
    void typingOnTheCrosstable() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}, {"Cid", 2}});
        pages->setCurrentIndex(3);
        auto* table = Find<QTableView>(form, names::kCrossTable);
        QTRY_COMPARE(table->model()->rowCount(), 3);
        table->setFocus();
        QTRY_VERIFY(table->hasFocus());
        auto cell = [&](int row, int column) { return table->model()->index(row, column); };
        auto* typing = Find<QLabel>(form, "CrossTableTyping");
        const int steps = form->document().undoStack()->count();

        table->setCurrentIndex(cell(0, 1));
        QTest::keyClicks(table, "3");
        QCOMPARE(typing->text(), QString("3:… — теперь вторая цифра"));
        QCOMPARE(form->document().league().games[0].score, std::string("0:0"));
        QTest::keyClicks(table, "2");
        QCOMPARE(form->document().league().games[0].score, std::string("3:2"));
        QCOMPARE(form->document().undoStack()->count(), steps + 1);
        QCOMPARE(cell(0, 1).data().toString(), QString("3:2"));
        QCOMPARE(cell(1, 0).data().toString(), QString("2:3"));

        // Bob's row against Ann: typed as Bob sees it, kept as the caption reads it.
        table->setCurrentIndex(cell(1, 0));
        QTest::keyClicks(table, "3:1");
        QCOMPARE(form->document().league().games[0].score, std::string("1:3"));
        QCOMPARE(cell(1, 0).data().toString(), QString("3:1"));
        QCOMPARE(form->document().undoStack()->count(), steps + 2);

        // Delete: the game is unplayed again.
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(form->document().league().games[0].score, std::string("0:0"));
        // A refused digit, Escape and a move drop the first digit.
        table->setCurrentIndex(cell(2, 1));
        QTest::keyClicks(table, "2");
        QTest::keyClicks(table, "7");
        QCOMPARE(typing->text(), QString("В счёте только цифры от 0 до 3"));
        QTest::keyClicks(table, "1");
        QCOMPARE(form->document().league().games[2].score, std::string("1:2"));  // Cid 2:1 Bob
        table->setCurrentIndex(cell(0, 2));
        QTest::keyClicks(table, "3");
        QTest::keyClick(table, Qt::Key_Escape);
        QTest::keyClicks(table, "0");
        QCOMPARE(form->document().league().games[1].score, std::string("0:0"));
        QTest::keyClick(table, Qt::Key_Left);
        QTest::keyClicks(table, "1");
        QCOMPARE(form->document().league().games[0].score, std::string("0:0"));
        QCOMPARE(form->document().league().games[1].score, std::string("0:0"));
        // Each score was one step: undone one by one, back to the start.
        QCOMPARE(form->document().undoStack()->index(), steps + 4);
        while (form->document().undoStack()->index() > steps)
            form->document().undoStack()->undo();
        QCOMPARE(Scores(form), (std::vector<std::string>{"0:0", "0:0", "0:0"}));
    }

    // The arrow keys move between the cells that have games and pass over the diagonal.
    void theArrowKeysMoveOverTheCrosstable() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}, {"Cid", 2}});
        pages->setCurrentIndex(3);
        auto* table = Find<QTableView>(form, names::kCrossTable);
        QTRY_COMPARE(table->model()->rowCount(), 3);
        table->setFocus();
        table->setCurrentIndex(table->model()->index(0, 1));
        auto at = [&] { return QPoint(table->currentIndex().row(), table->currentIndex().column()); };
        QTest::keyClick(table, Qt::Key_Right);
        QCOMPARE(at(), QPoint(0, 2));
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(at(), QPoint(1, 2));
        QTest::keyClick(table, Qt::Key_Down);  // (2, 2) is the diagonal: stays
        QCOMPARE(at(), QPoint(1, 2));
        QTest::keyClick(table, Qt::Key_Left);  // over (1, 1)
        QCOMPARE(at(), QPoint(1, 0));
        QTest::keyClicks(table, "12");
        QCOMPARE(form->document().league().games[0].score, std::string("2:1"));
    }

    // --- The Вид menu ---------------------------------------------------------------------------

    void theViewMenuListsThePages() {
        auto* view = Find<QMenu>(form, names::kViewMenu);
        QCOMPARE(view->title(), QString("Вид"));
        QStringList menus;
        for (QAction* menu : form->menuBar()->actions())
            menus << menu->text();
        QCOMPARE(menus, (QStringList{"Файл", "Правка", "Вид", "Справка"}));
        for (int i = 0; i < pages->count(); ++i) {
            QAction* page = Action(qPrintable(QString("%1%2").arg(names::kShowPageActionPrefix).arg(i + 1)));
            QCOMPARE(page->text(), pages->tabText(i));
            QCOMPARE(page->shortcut(), QKeySequence(QString("Ctrl+%1").arg(i + 1)));
            QVERIFY(view->actions().contains(page));
            QCOMPARE(page->isChecked(), i == pages->currentIndex());
        }
        QVERIFY(view->actions().contains(Action(names::kFindGameAction)));
        QCOMPARE(Action(names::kFindGameAction)->shortcut(), QKeySequence(QKeySequence::Find));
        QVERIFY(view->actions().contains(Action(names::kUnplayedOnlyAction)));
    }

    // Ctrl+1 to Ctrl+6 show the pages in order, whatever has the focus, and the page shown takes
    // it; the menu checks the page shown.
    void ctrlAndANumberShowsThatPage_data() {
        QTest::addColumn<QString>("focused");
        QTest::newRow("the name field") << QString::fromLatin1(names::kPlayerNameField);
        QTest::newRow("the roster") << QString::fromLatin1(names::kRoster);
        QTest::newRow("the clan field") << QString::fromLatin1(names::kClanField);
    }
    void ctrlAndANumberShowsThatPage() {
        QFETCH(QString, focused);
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        for (int i = pages->count(); i >= 1; --i) {
            pages->setCurrentIndex(0);
            auto* start = Find<QWidget>(form, qPrintable(focused));
            start->setFocus();
            QTRY_VERIFY(start->hasFocus());
            QTest::keyClick(start, Qt::Key(Qt::Key_0 + i), Qt::ControlModifier);
            QCOMPARE(pages->currentIndex(), i - 1);
            QVERIFY(
                Action(qPrintable(QString("%1%2").arg(names::kShowPageActionPrefix).arg(i)))->isChecked());
            if (i > 1) {
                QWidget* now = QApplication::focusWidget();
                QVERIFY2(now != nullptr && pages->currentWidget()->isAncestorOf(now),
                         qPrintable(now ? now->objectName() : QString("nothing")));
            }
        }
        // The games page gives the focus to its list, its first game selected for Enter; the
        // crosstable to its table.
        games->clearSelection();
        games->setCurrentIndex(QModelIndex());
        pages->setCurrentIndex(0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(games));
        QCOMPARE(games->selectedRow(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>(form, names::kCrossTable));
    }

    // Ctrl+Tab and Ctrl+PgDown go to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the previous,
    // round from the last to the first and back, from the game list and the crosstable too.
    void ctrlTabAndCtrlPageKeysStepThroughThePages_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("step");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+PgDown") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+Shift+Tab")
            << int(Qt::Key_Tab) << int(Qt::ControlModifier | Qt::ShiftModifier) << -1;
        QTest::newRow("Ctrl+Shift+Backtab")
            << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << -1;
        QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << -1;
    }
    void ctrlTabAndCtrlPageKeysStepThroughThePages() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, step);
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        const int count = pages->count();
        int expected = 0;
        QList<int> shown;
        for (int i = 0; i < count + 1; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            expected = (expected + step + count) % count;
            QCOMPARE(pages->currentIndex(), expected);
            shown << pages->currentIndex();
        }
        QCOMPARE(shown.size(), count + 1);
        QCOMPARE(shown.first(), step > 0 ? 1 : count - 1);
        QCOMPARE(shown.last(), shown.first());
    }

    // Ctrl+3 and Enter open the player's games of the first of the standings, as a double click
    // on him does.
    void enterOnTheStandingsOpensAPlayersGames() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        form->document().SetScore(0, "1:2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3, Qt::ControlModifier);
        auto* results = Find<ReportView>(form, names::kResultsTable);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(results));
        QCOMPARE(results->selectedRow(), 0);
        QString title;
        OnNextModal([&](QWidget* dialog) {
            title = dialog->windowTitle();
            dialog->close();
        });
        QTest::keyClick(results, Qt::Key_Return);
        QTRY_COMPARE(title, QString("Все игры данного игрока: Bob"));
    }

    // A period missing a year digit keeps the first page, from the keys as from a click.
    void thePageKeysHonourAnIncompletePeriod() {
        auto* period = Find<QLineEdit>(form, names::kPeriodField);
        period->setFocus();
        QTest::keyClick(period, Qt::Key_End);
        QTest::keyClick(period, Qt::Key_Backspace);
        Answered complaint;
        AnswerNextMessage(complaint, QMessageBox::Ok);
        QTest::keyClick(period, Qt::Key_3, Qt::ControlModifier);
        QTRY_VERIFY(complaint.seen);
        QCOMPARE(complaint.objectName, QString("PeriodIncompleteMessage"));
        QCOMPARE(pages->currentIndex(), 0);
    }
};

VELMORA_UI_TEST_MAIN(KeyboardEntryTest)
#include "keyboard_entry_test.moc"
