// The main window driven through its real controls: start state, adding and deleting players,
// New and closing with their question, the league header fields and the About box.
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include "app/cp1251.h"
#include "league/roster.h"
#include "tests/ui/form_driver.h"
#include "ui/about_dialog.h"

using namespace velmora;
using namespace velmora::testing;

// Drives the main window by key presses, clicks and actions, then compares what its controls show
// with the league its document holds. The forms are started before each test and stopped after it,
// so the control pointers are looked up again every time and must not outlive a test. A modal
// window blocks the call that opens it, so its answer has to be arranged beforehand, and what it
// showed is checked once that call is over. Checks that depend on later events, such as a
// returning focus, wait with the QTRY macros.
class MainWindowTest : public QObject {
    Q_OBJECT

    MainWindow* form = nullptr;
    QLineEdit* name = nullptr;
    QListWidget* roster = nullptr;
    QTreeView* games = nullptr;
    QTabWidget* pages = nullptr;

private slots:
    void init() {
        // A failed check here makes QtTest leave out the test function, so no test runs on a
        // window that didn't start.
        QVERIFY(StartForms());
        form = Form1;
        WatchModels(form);
        name = Find<QLineEdit>(form, names::kPlayerNameField);
        roster = Find<QListWidget>(form, names::kRoster);
        games = Find<QTreeView>(form, "ListView1");
        pages = Find<QTabWidget>(form, names::kPages);
    }
    void cleanup() { StopForms(); }

    void startsWithAnEmptyLeagueOnTheFirstPage() {
        QCOMPARE(form->windowTitle(), QString("Velmora"));
        QCOMPARE(form->objectName(), QString("Form1"));
        QCOMPARE(pages->currentWidget(), Find<QWidget>(form, names::kPlayersPage));
        QCOMPARE(pages->count(), 7);
        QCOMPARE(roster->count(), 0);
        QCOMPARE(RowCount(games), 0);
        QCOMPARE(Find<QLineEdit>(form, names::kClanField)->text(), QString());
        // displayText() is compared because it is the text as the mask shows it; the document's
        // own period is checked separately below.
        QCOMPARE(Find<QLineEdit>(form, names::kPeriodField)->displayText(),
                 QString("12.12.12  по  12.12.12"));
        QCOMPARE(form->document().league().period, std::string(kDefaultPeriod));
        QCOMPARE(Find<QComboBox>(form, "ComboBox1")->currentText(), QString("Zerg"));
        for (const char* counter : {"glLabel9", "glLabel10", "glLabel11", "glLabel12", "glLabel17",
                                    "glLabel18", "glLabel19", "glLabel20"})
            QCOMPARE(Find<QLabel>(form, counter)->text(), QString("0"));
        // The hints are gathered in button order and compared as one list, so two swapped buttons
        // fail as surely as a wrong text.
        QStringList hints;
        for (const char* button : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                                   "SpeedButton5", "SpeedButton6", "SpeedButton7"})
            hints << Find<QToolButton>(form, button)->toolTip();
        QCOMPARE(hints, (QStringList{QString("Новый"), "Открыть", "Сохранить", "Сохранить в текстовой файл",
                                     "Сделать html страницу", "О программе...", "Выход"}));
        // The other windows already exist at the start and are merely hidden.
        for (const char* other : {"Form2", "Form3", "Form4"})
            QVERIFY(!Find<QWidget>(form, other)->isVisible());
    }

    // Tools and tests find the controls by these names.
    void everyNamedControlIsThere() {
        const QStringList mainWindow{
            "ToolBar1",     "SpeedButton1", "SpeedButton2",   "SpeedButton3", "SpeedButton4", "SpeedButton5",
            "SpeedButton6", "SpeedButton7", "glPageControl1", "TabSheet1",    "TabSheet2",    "TabSheet3",
            "glListBox1",   "GroupBox1",    "glLabel1",       "Edit1",        "glLabel2",     "ComboBox1",
            "glBitBtn1",    "glLabel5",     "Edit2",          "glLabel4",     "MaskEdit1",    "ListView1",
            "GroupBox2",    "GroupBox3",    "Image1",         "Image2",       "Image3",       "Image4",
            "Memo1",        "ListView2",    "PopupMenu1",     "PopupMenu2"};
        // findChild() searches the whole tree below the window, so a control may move to another
        // parent as long as it keeps its name. The message tells which name is missing.
        for (const QString& control : mainWindow)
            QVERIFY2(form->findChild<QWidget*>(control) != nullptr, qPrintable(control));
        for (int label = 9; label <= 20; ++label)
            QVERIFY2(form->findChild<QLabel*>(QString("glLabel%1").arg(label)) != nullptr,
                     qPrintable(QString::number(label)));
        for (const char* action : {"N1", "N2"})
            QVERIFY2(form->findChild<QAction*>(action) != nullptr, action);
        QCOMPARE(Find<QAction>(form, names::kDeletePlayerItem)->shortcut(), QKeySequence(Qt::Key_Delete));
        // The main window has controls with these names too, so the search must begin at the
        // dialog to find the dialog's own.
        for (const char* control : {"ComboBox1", "glBitBtn1"})
            QVERIFY(Find<QWidget>(Find<QWidget>(form, names::kScoreDialog), control) != nullptr);
        QVERIFY(Find<QTreeView>(Find<QWidget>(form, names::kPlayerGamesDialog), "ListView1") != nullptr);
        for (const char* control : {"glFlyingText1", "glBevel1", "glLabel1", "glLabel2", "glBitBtn1"})
            QVERIFY(Find<QWidget>(Find<QWidget>(form, names::kAboutDialog), control) != nullptr);
        QStringList scores;
        auto* choices = Find<QComboBox>(Find<QWidget>(form, names::kScoreDialog), "ComboBox1");
        for (int i = 0; i < choices->count(); ++i)
            scores << choices->itemText(i);
        // Compared as a whole list, so the order of the choices is fixed along with their texts.
        QCOMPARE(scores, (QStringList{"3:0", "3:1", "3:2", "0:3", "1:3", "2:3", "2:0", "2:1", "0:2", "1:2",
                                      "0:1", "1:0", "3:3", "2:2", "1:1", "0:0"}));
        QCOMPARE(
            Find<QTreeView>(form, names::kResultsTable)->model()->headerData(0, Qt::Horizontal).toString(),
            QString("№"));
        // The page template the export writes is the one the hidden memo holds.
        QCOMPARE(Find<QPlainTextEdit>(form, names::kPageTemplate)->toPlainText().split('\n').size(), 36);
    }

    // Adds by three routes: Enter in the name field, a click on the button, and Enter in the
    // roster. The first player brings no game, the second one and the third two, which makes the
    // three games expected at the end.
    void enterAndTheButtonAddPlayersPairedWithEveryEarlierOne() {
        QTest::keyClicks(name, "Ann");
        QTest::keyClick(name, Qt::Key_Return);
        // The starting choice gave Ann the suffix (Z); index 1 gives (T) and index 2 gives (P).
        Find<QComboBox>(form, "ComboBox1")->setCurrentIndex(1);
        // An added name stays in the field, as checked below for Cid. Without clearing it, the
        // next keys would be appended and make "AnnBob".
        name->clear();
        QTest::keyClicks(name, "Bob");
        QTest::mouseClick(Find<QPushButton>(form, "glBitBtn1"), Qt::LeftButton);
        Find<QComboBox>(form, "ComboBox1")->setCurrentIndex(2);
        name->clear();
        QTest::keyClicks(name, "Cid");
        // Enter from any control of the first page presses the add button.
        roster->setFocus();
        QTest::keyClick(roster, Qt::Key_Return);

        QCOMPARE(Items(roster), (QStringList{"Ann(Z)", "Bob(T)", "Cid(P)"}));
        QCOMPARE(Rows(games),
                 (QStringList{"Ann(Z)  VS  Bob(T)|0:0", "Ann(Z)  VS  Cid(P)|0:0", "Bob(T)  VS  Cid(P)|0:0"}));
        QCOMPARE(name->text(), QString("Cid"));
        QCOMPARE(form->document().league().games.size(), std::size_t{3});
    }

    void enterOnAnotherPageAddsNothing() {
        // A valid name waits in the field, so the roster would grow if Enter on the other page
        // reached the add button.
        QTest::keyClicks(name, "Ann");
        pages->setCurrentIndex(1);
        QTest::keyClick(games, Qt::Key_Return);
        QCOMPARE(roster->count(), 0);
    }

    void aDuplicateNameIsRefusedAndKeptInTheField() {
        AddPlayers(form, {{"Bob", 1}});
        Answered answered;
        // Arranged before the key press, because the message box holds up that call until it is
        // answered.
        AnswerNextMessage(answered, QMessageBox::Ok);
        // Another race is chosen on purpose: the roster has Bob(T), and Bob with the third race is
        // still a duplicate, so the name alone decides.
        Find<QComboBox>(form, "ComboBox1")->setCurrentIndex(2);
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(answered.seen);
        QCOMPARE(answered.text, QString("Такой игрок уже есть"));
        QCOMPARE(answered.title, QString("Velmora"));
        QCOMPARE(Items(roster), QStringList{"Bob(T)"});
        QCOMPARE(name->text(), QString("Bob"));
        // The focus may return only after further events are handled, hence the waiting
        // comparison.
        QTRY_COMPARE(form->focusWidget(), name);
    }

    void aFullRosterRefusesTheNextPlayer() {
        for (int i = 0; i < 101; ++i) {
            name->setText(QString("p%1").arg(i));
            QTest::mouseClick(Find<QPushButton>(form, "glBitBtn1"), Qt::LeftButton);
        }
        QCOMPARE(roster->count(), 101);
        // Each pair of players has one game: 101 * 100 / 2 = 5050.
        QCOMPARE(RowCount(games), 5050);
        Answered answered;
        AnswerNextMessage(answered, QMessageBox::Ok);
        // The name is new to the roster, so only the full roster can be the reason for the
        // refusal.
        name->setText("late");
        QTest::mouseClick(Find<QPushButton>(form, "glBitBtn1"), Qt::LeftButton);
        QVERIFY(answered.seen);
        QVERIFY2(answered.text.contains("101"), qPrintable(answered.text));
        QCOMPARE(roster->count(), 101);
    }

    void deleteRemovesTheSelectedPlayerAndOnlyItsGames() {
        // JimBob(Z) ends with the whole of Bob(Z). A deletion that looked for the player's text
        // anywhere in a caption would also remove the game of JimBob and Ann.
        AddPlayers(form, {{"Bob", 0}, {"JimBob", 0}, {"Ann", 1}});
        roster->setFocus();
        // With no row selected, Delete must leave all three players in place.
        roster->clearSelection();
        QTest::keyClick(roster, Qt::Key_Delete);
        QCOMPARE(roster->count(), 3);

        roster->setCurrentRow(0);
        // Of the three games, two have Bob in them and go with him; the game between JimBob and
        // Ann stays.
        QTest::keyClick(roster, Qt::Key_Delete);
        QCOMPARE(Items(roster), (QStringList{"JimBob(Z)", "Ann(T)"}));
        QCOMPARE(Rows(games), QStringList{"JimBob(Z)  VS  Ann(T)|0:0"});

        // The context menu's item does the same.
        roster->setCurrentRow(1);
        Find<QAction>(form, names::kDeletePlayerItem)->trigger();
        QCOMPARE(Items(roster), QStringList{"JimBob(Z)"});
        QCOMPARE(RowCount(games), 0);
    }

    // With unsaved changes New asks whether to save them; Отмена keeps the league, Не сохранять
    // empties it.
    void newAsksFirst_data() {
        QTest::addColumn<int>("answer");
        // The count also tells the outcome: 2 means that the league was kept, 0 that it was
        // emptied. The checks on the clan, the page and the document are derived from it.
        QTest::addColumn<int>("playersAfter");
        QTest::newRow("answered Cancel, the league stays") << int(QMessageBox::Cancel) << 2;
        QTest::newRow("answered Discard, the league is emptied") << int(QMessageBox::Discard) << 0;
    }
    void newAsksFirst() {
        QFETCH(int, answer);
        QFETCH(int, playersAfter);
        AddPlayers(form, {{"Ann", 0}, {"Bob", 3}});
        auto* clan = Find<QLineEdit>(form, names::kClanField);
        clan->setFocus();
        QTest::keyClicks(clan, "Wolves");
        // Leaves the first page, so that New's return to it can be told from never having moved.
        pages->setCurrentIndex(1);
        Answered answered;
        AnswerNextMessage(answered, QMessageBox::StandardButton(answer));
        QTest::mouseClick(Find<QToolButton>(form, names::kNewButton), Qt::LeftButton);
        QVERIFY(answered.seen);
        QCOMPARE(answered.text, QString("Сохранить изменения в лиге «без имени»?"));
        QCOMPARE(answered.title, QString("Velmora"));
        QCOMPARE(answered.objectName, QString("SaveChangesMessage"));
        QCOMPARE(roster->count(), playersAfter);
        // Comparing two conditions covers both answers: the clan must be gone after Discard and
        // still there after Cancel.
        QCOMPARE(clan->text().isEmpty(), playersAfter == 0);
        QCOMPARE(form->document().league().clan.empty(), playersAfter == 0);
        QCOMPARE(pages->currentIndex(), playersAfter == 0 ? 0 : 1);
        // New leaves the race selector's choice.
        QCOMPARE(Find<QComboBox>(form, "ComboBox1")->currentIndex(), 3);
    }

    void closingAsksFirstOnlyWithUnsavedChanges() {
        AddPlayers(form, {{"Ann", 0}});
        Answered cancel;
        AnswerNextMessage(cancel, QMessageBox::Cancel);
        QTest::mouseClick(Find<QToolButton>(form, names::kExitButton), Qt::LeftButton);
        QVERIFY(cancel.seen);
        QCOMPARE(cancel.text, QString("Сохранить изменения в лиге «без имени»?"));
        // Cancel leaves the window open and the change unsaved, so the next attempt to close has
        // to ask again.
        QVERIFY(form->isVisible());

        // The title bar's close asks the same.
        Answered discard;
        AnswerNextMessage(discard, QMessageBox::Discard);
        // close() returns true only if the window accepted the closing, which it does here after
        // Discard.
        QVERIFY(form->close());
        QVERIFY(discard.seen);
        QVERIFY(!form->isVisible());
    }

    void closingWithNothingToLoseAsksNothing() {
        // Undone back to where it started, nothing is left to lose: the window closes at once.
        AddPlayers(form, {{"Ann", 0}});
        // One undo is enough, because the added player is the only change made.
        form->document().undoStack()->undo();
        bool asked = false;
        // Should a question appear after all, this closes it, so the test fails on the flag below
        // instead of hanging in the modal window.
        OnNextModal([&](QWidget* modal) {
            asked = true;
            modal->close();
        });
        QVERIFY(form->close());
        QVERIFY(!asked);
        QVERIFY(!form->isVisible());
    }

    // A caption edited in place becomes the game's caption, but never with a line end in it.
    void anEditedCaptionGoesIntoTheLeague() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        pages->setCurrentIndex(1);
        games->setCurrentIndex(games->model()->index(0, 0));
        games->edit(games->model()->index(0, 0));
        // Item views create their editors as children of the viewport, so the editor is looked for
        // there.
        auto* editor = games->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        // The line ends are dropped, not replaced by spaces: "VS\n  Bo\rbby" becomes "VS  Bobby",
        // with the two spaces after VS kept.
        editor->setText("Ann(Z)  VS\n  Bo\rbby(T)");
        // Bobby is no player of the league: the edit takes the game out of the table, asked first.
        Answered leaves;
        AnswerNextMessage(leaves, QMessageBox::Yes);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the edit once the key press is done.
        QTRY_VERIFY(leaves.seen);
        QCOMPARE(form->document().league().games[0].caption, std::string("Ann(Z)  VS  Bobby(T)"));
        QCOMPARE(Cell(games, 0, 0), QString("Ann(Z)  VS  Bobby(T)"));
        // Typed Cyrillic is held as Windows-1251.
        games->model()->setData(games->model()->index(0, 0), QString("Аня(Z)  VS  Bob(T)"));
        // Windows-1251 has one byte for each Cyrillic letter: А, н and я are C0, ED and FF. The
        // Latin rest of the caption keeps its ASCII bytes.
        QCOMPARE(form->document().league().games[0].caption, std::string("\xC0\xED\xFF(Z)  VS  Bob(T)"));
    }

    void theClanNameStopsTypingAtTenCharacters() {
        auto* clan = Find<QLineEdit>(form, names::kClanField);
        clan->setFocus();
        QTest::keyClicks(clan, "ABCDEFGHIJKLMN");
        // Of the 14 letters typed, the first ten stay and the other four are ignored.
        QCOMPARE(clan->text(), QString("ABCDEFGHIJ"));
        QCOMPARE(form->document().league().clan, std::string("ABCDEFGHIJ"));
        // A longer text set by the program is kept whole and can still be shortened.
        clan->setText("Twelve chars");
        // These are 12 characters. QLineEdit's own maximum length would cut them to ten, so the
        // limit must apply to typing alone.
        QCOMPARE(clan->text(), QString("Twelve chars"));
        QTest::keyClick(clan, Qt::Key_End);
        QTest::keyClick(clan, Qt::Key_Backspace);
        // Eleven characters are still over the limit, so a deletion must be accepted even when its
        // result is too long.
        QCOMPARE(clan->text(), QString("Twelve char"));
    }

    void pastedLineEndsNeverReachAField_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("the player's name") << "Edit1";
        QTest::newRow("the clan name") << "Edit2";
        QTest::newRow("the period") << "MaskEdit1";
    }
    void pastedLineEndsNeverReachAField() {
        QFETCH(QString, field);
        auto* edit = Find<QLineEdit>(form, qPrintable(field));
        edit->setFocus();
        // With everything selected, the pasted text replaces the old content instead of being
        // added to it.
        edit->selectAll();
        QApplication::clipboard()->setText("01\r\n.02\n");
        edit->paste();
        QVERIFY2(!edit->text().contains('\n') && !edit->text().contains('\r'), qPrintable(edit->text()));
        // The document is checked as well as the field, since it is the league's own text that
        // must stay on one line.
        QVERIFY(form->document().league().clan.find_first_of("\r\n") == std::string::npos);
        QVERIFY(form->document().league().period.find_first_of("\r\n") == std::string::npos);
    }

    void typedTextIsHeldAsWindows1251() {
        // Typed one key at a time, as a Russian keyboard delivers it.
        for (QChar character : QString("Вася"))
            QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(character), Qt::NoModifier);
        QTest::keyClick(name, Qt::Key_Return);
        // The four letters become the bytes C2, E0, F1 and FF, followed by the suffix of the
        // starting race. The roster below shows them decoded again.
        QCOMPARE(form->document().league().roster, std::vector<std::string>{"\xC2\xE0\xF1\xFF(Z)"});
        QCOMPARE(Items(roster), QStringList{"Вася(Z)"});
    }

    void leavingAnIncompletePeriodKeepsTheFocus() {
        auto* period = Find<QLineEdit>(form, names::kPeriodField);
        period->setFocus();
        QTest::keyClick(period, Qt::Key_End);
        QTest::keyClick(period, Qt::Key_Backspace);
        QCOMPARE(period->displayText(), QString("12.12.12  по  12.12.1_"));
        // The deleted digit is shown as an underscore but held as a space. The bytes EF EE are
        // "по" in Windows-1251.
        QCOMPARE(form->document().league().period, std::string("12.12.12  \xEF\xEE  12.12.1 "));
        Answered answered;
        AnswerNextMessage(answered, QMessageBox::Ok);
        name->setFocus(Qt::TabFocusReason);
        // The message needn't be open yet when setFocus() returns, so the test lets events run
        // until it has been answered.
        QTRY_VERIFY(answered.seen);
        QVERIFY2(answered.text.contains("не полностью"), qPrintable(answered.text));
        QTRY_COMPARE(form->focusWidget(), period);

        // The first two parts of a date may stay empty.
        period->setText(QString("__.__.12  по  __.__.12"));
        // setText() clears the field's modified flag. Setting it again makes the text count as
        // edited, as if it had been typed.
        period->setModified(true);
        name->setFocus(Qt::TabFocusReason);
        // Gives a late message or a returning focus time to happen; without the wait, the next
        // check could pass too early.
        QTest::qWait(50);
        QCOMPARE(form->focusWidget(), name);
    }

    void theAboutBoxOpensAndCloses() {
        bool seen = false;
        QString title;
        OnNextModal([&](QWidget* modal) {
            seen = modal->objectName() == "Form4";
            title = modal->windowTitle();
            auto* banner = modal->findChild<FlyingBanner*>("glFlyingText1");
            QVERIFY(banner != nullptr);
            QCOMPARE(banner->timer()->interval(), 30);
            QVERIFY(banner->timer()->isActive());
            const double before = banner->currentSize();
            banner->step();
            // One step enlarges the text by a tenth. QCOMPARE compares doubles with a small
            // tolerance, so rounding does no harm.
            QCOMPARE(banner->currentSize(), before * 1.1);
            // The lines come in turn and start over after the last.
            QList<int> lines{banner->currentLine()};
            // The steps are called directly: at 30 ms a frame, 400 of them would take 12 seconds
            // by the timer. A line is noted only when it changes, which gives 0, 1, 2, 0.
            for (int frame = 0; frame < 400; ++frame) {
                banner->step();
                if (lines.last() != banner->currentLine())
                    lines << banner->currentLine();
            }
            QVERIFY(lines.size() >= 4);
            QCOMPARE(lines.mid(0, 4), (QList<int>{0, 1, 2, 0}));
            // Closing the box ends its modal loop, and only then does the click on the About
            // button below return.
            QTest::mouseClick(modal->findChild<QPushButton*>("glBitBtn1"), Qt::LeftButton);
        });
        QTest::mouseClick(Find<QToolButton>(form, names::kAboutButton), Qt::LeftButton);
        // Shows that the handler above really ran and met the About box; its checks would
        // otherwise be passed over in silence.
        QVERIFY(seen);
        QCOMPARE(title, QString("About..."));
        auto* about = Find<QDialog>(form, names::kAboutDialog);
        QVERIFY(!about->isVisible());
        // The box opens 150 pixels to the right of and below the corner of the window's frame,
        // title bar included. The closed dialog is only hidden, so its position can still be read.
        QCOMPARE(about->pos(), form->frameGeometry().topLeft() + QPoint(150, 150));
    }
};

VELMORA_UI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
