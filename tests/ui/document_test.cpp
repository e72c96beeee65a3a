// The league as a document: the menu bar, the file it knows with the title that shows it, saving
// without a dialog, and the mends of saving over files, the period check, short files, the page
// with its pictures and characters no league file can hold.
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QUndoStack>

#include "files/league_file.h"
#include "league/roster.h"
#include "tests/ui/form_driver.h"
#include "ui/pages/race_record_view.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Answers the next save dialog with an existing name; Qt's question about replacing it gets
// `replace`. A refused replacement leaves the dialog open, which is then cancelled.
void AnswerSaveOverExisting(DialogSeen& seen, Answered& question, const QString& fileName,
                            QMessageBox::StandardButton replace) {
    // The lambda runs only once the dialog is up, after this function has returned. It therefore
    // copies `fileName` and `replace` but refers to `seen` and `question`, which must live in the
    // caller until the click that opens the dialog has finished.
    OnNextModal([&seen, &question, fileName, replace](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // Another kind of modal is left alone, and `seen.seen` stays false, so the caller's check
        // fails instead of the wrong window being filled in.
        if (dialog == nullptr)
            return;
        seen.seen = true;
        seen.offered = dialog->selectedFiles().value(0);
        // The name must come from the line edit alone, so nothing stays selected in either of the
        // dialog's views before it is typed.
        for (const char* view : {"listView", "treeView"})
            Find<QAbstractItemView>(dialog, view)->clearSelection();
        Find<QLineEdit>(dialog, "fileNameEdit")->setText(fileName);
        // Armed before the accept below, because Qt puts its question from inside that call. The
        // file dialog is handed over as the widget to pass over, since it is itself still open at
        // that moment.
        AnswerNextMessage(question, replace, dialog);
        // QFileDialog::accept is protected, so it is reached by name. The direct connection makes
        // the call finish, question included, before the visibility test below.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        if (dialog->isVisible())
            dialog->reject();
    });
}

}  // namespace

// Each test works on a freshly started main window and an empty temporary folder of its own, both
// made in init. Modal windows block the call that opens them, so the pattern throughout is to arm
// an answer first, then click or trigger, then check what the answer recorded.
class DocumentTest : public QObject {
    Q_OBJECT

    MainWindow* form = nullptr;
    QTabWidget* pages = nullptr;
    // Assigning a new folder in init deletes the one before it with its files, so a test's files
    // last until the next test begins.
    std::unique_ptr<QTemporaryDir> dir;

    // Returns only after the button's handler has ended, including any modal it ran. Answers have
    // to be armed before this is called.
    void Click(const char* button) { QTest::mouseClick(Find<QToolButton>(form, button), Qt::LeftButton); }
    QAction* Action(const char* name) { return Find<QAction>(form, name); }

    // Saves a league of Ann and Bob, hence one game, and leaves it clean with a known file. The
    // dialog is given "wolves" without an extension, so the returned "wolves.vlm" also relies on
    // saving to add it.
    QString SavedWolves() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        DialogSeen save;
        AnswerFileDialog(save, dir->filePath("wolves"));
        Click("SpeedButton3");
        return dir->filePath("wolves.vlm");
    }

private slots:
    // A QVERIFY that fails here makes Qt Test skip the test function, so tests may take the folder
    // and the window for granted.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(StartForms());
        form = Form1;
        WatchModels(form);
        pages = Find<QTabWidget>(form, names::kPages);
    }
    void cleanup() { StopForms(); }

    void theMenusHoldEveryCommandWithItsKeys() {
        QStringList menus;
        // Object names and captions are joined and compared as one list, so a missing, additional
        // or reordered menu fails as well as a wrong caption.
        for (QAction* menu : form->menuBar()->actions())
            menus << menu->menu()->objectName() + "=" + menu->text();
        QCOMPARE(menus,
                 (QStringList{"MenuFile=Файл", "MenuEdit=Правка", "MenuView=Вид", "MenuHelp=Справка"}));
        // An empty key sequence means that the shortcut is not looked at; it does not demand that
        // the item has none.
        const QList<std::tuple<const char*, QString, QKeySequence>> items{
            {"ActionNew", "Новая", QKeySequence(Qt::CTRL | Qt::Key_N)},
            {"ActionOpen", "Открыть...", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"ActionSave", "Сохранить", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"ActionSaveAs", "Сохранить как...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
            {"ActionTextReport", "Сохранить в текстовой файл...", QKeySequence()},
            {"ActionHtmlPage", "Сделать html страницу...", QKeySequence()},
            {"ActionExit", "Выход", QKeySequence(Qt::CTRL | Qt::Key_Q)},
            {"ActionUndo", "Отменить", QKeySequence(Qt::CTRL | Qt::Key_Z)},
            {"ActionRedo", "Повторить", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
            {"ActionDeletePlayer", "Удалить игрока", QKeySequence()},
            {"ActionAbout", "О программе...", QKeySequence(Qt::Key_F1)}};
        for (const auto& [name, text, keys] : items) {
            QCOMPARE(Action(name)->text(), text);
            // Looks for the keys among all the action's shortcuts, because one action may have
            // several: Повторить answers to both Ctrl+Shift+Z and Ctrl+Y.
            if (!keys.isEmpty())
                QVERIFY2(Action(name)->shortcuts().contains(keys), name);
        }
        QVERIFY(Action("ActionRedo")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
        // The tool bar and the pages keep their height; the window grows by the menu bar (and is
        // as wide as its tabs' captions need).
        QCOMPARE(form->height(), 531 + form->menuBar()->height());
        QVERIFY(form->width() >= 479);
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height, so
        // 1 is added to compare it with the window's height.
        QCOMPARE(pages->geometry().bottom() + 1, form->height());
        QCOMPARE(Find<QWidget>(form, names::kToolBar)->height(), 29);
    }

    void menuItemsDoWhatTheirButtonsDo() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        auto* roster = Find<QListWidget>(form, names::kRoster);
        roster->setCurrentRow(0);
        Action("ActionDeletePlayer")->trigger();
        QCOMPARE(Items(roster), QStringList{"Bob(T)"});
        // The additions and the deletion were not saved, so New has to ask first. Discard lets it
        // go on, and the emptied roster below shows that it did.
        Answered sure;
        AnswerNextMessage(sure, QMessageBox::Discard);
        Action("ActionNew")->trigger();
        QCOMPARE(sure.text, QString("Сохранить изменения в лиге «без имени»?"));
        QCOMPARE(roster->count(), 0);
        bool about = false;
        OnNextModal([&](QWidget* modal) {
            about = modal->objectName() == "Form4";
            modal->close();
        });
        // The flag is read right after the trigger without waiting, so the dialog must open and
        // close within this call.
        Action("ActionAbout")->trigger();
        QVERIFY(about);
    }

    // Follows the title through saving, changing, undoing, New and Open. The marker depends on
    // whether the undo stack is at its saved position, so undoing back to that point clears it
    // just as saving does.
    void theTitleShowsTheFileAndUnsavedChanges() {
        QCOMPARE(form->windowTitle(), QString("Velmora"));
        const QString path = SavedWolves();
        QCOMPARE(form->document().fileName(), path);
        QCOMPARE(form->windowFilePath(), path);
        // windowTitle() gives the text as it was set, with Qt's "[*]" placeholder. What the user
        // sees is the title of the window handle, where the placeholder has become "*" or nothing;
        // that is why both are compared in this test.
        QCOMPARE(form->windowTitle(), QString("wolves.vlm[*] — Velmora"));
        QVERIFY(!form->isWindowModified());
        AddPlayers(form, {{"Cid", 2}});
        QVERIFY(form->isWindowModified());
        QCOMPARE(form->windowHandle()->title(), QString("wolves.vlm* — Velmora"));
        // One undo is enough because adding Cid is one step, and it brings the stack back to where
        // it was at the save.
        form->document().undoStack()->undo();
        QVERIFY(!form->isWindowModified());
        // As saved: New asks nothing.
        bool asked = false;
        OnNextModal([&](QWidget* modal) {
            asked = true;
            modal->close();
        });
        Click("SpeedButton1");
        QVERIFY(!asked);
        // New opened nothing, so the handler above is still waiting. Left armed, it would close
        // the open dialog that this test needs further down.
        CancelPendingModals();
        QCOMPARE(form->windowTitle(), QString("Velmora"));
        QCOMPARE(form->document().fileName(), QString());
        // A league without a file shows the marker too while it has unsaved changes.
        AddPlayers(form, {{"Dan", 3}});
        QCOMPARE(form->windowTitle(), QString("без имени[*] — Velmora"));
        QVERIFY(form->isWindowModified());
        QCOMPARE(form->windowHandle()->title(), QString("без имени* — Velmora"));
        // With no file and no changes the title falls back to the bare program name; "без имени"
        // appears only while there is something unsaved.
        form->document().undoStack()->undo();
        QCOMPARE(form->windowTitle(), QString("Velmora"));
        QVERIFY(!form->isWindowModified());

        // Opening must set the file name and also leave the league clean, although its whole
        // content has just been replaced.
        DialogSeen open;
        AnswerFileDialog(open, path);
        Click("SpeedButton2");
        QCOMPARE(form->document().fileName(), path);
        QVERIFY(!form->isWindowModified());
    }

    void saveWritesTheKnownFileWithoutADialog() {
        // No file yet: Сохранить asks for one.
        AddPlayers(form, {{"Ann", 0}});
        DialogSeen first;
        AnswerFileDialog(first, dir->filePath("wolves"));
        // Goes through the keyboard shortcut, where the second save below uses the action itself,
        // so both ways into the command are covered.
        QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(first.seen);
        const QString path = dir->filePath("wolves.vlm");
        QCOMPARE(form->document().fileName(), path);

        AddPlayers(form, {{"Bob", 1}});
        bool dialog = false;
        // Catches whatever modal might open and closes it, so that an unwanted dialog fails the
        // test instead of blocking it.
        OnNextModal([&](QWidget* modal) {
            dialog = true;
            modal->close();
        });
        Action("ActionSave")->trigger();
        // Compares bytes with what the writer makes of the league in memory, so Bob, added after
        // the first save, must be in the file.
        QCOMPARE(Read(path), QByteArray::fromStdString(WriteLeagueFile(form->document().league())));
        QVERIFY(form->document().undoStack()->isClean());
        // Gives a dialog that is opened late, from the event loop, time to appear before its
        // absence is checked.
        QTest::qWait(50);
        QVERIFY(!dialog);
        CancelPendingModals();

        // The tool-bar button still asks every time.
        DialogSeen again;
        AnswerFileDialog(again, QString());
        Click("SpeedButton3");
        QVERIFY(again.seen);
    }

    // An `answer` of -1 means that no question is expected. The text "same length" is not written
    // as it stands: the test turns it into a changed copy of the saved file.
    void aFileChangedByAnotherProgramIsNotReplacedUnasked_data() {
        QTest::addColumn<QByteArray>("elsewhere");  // empty: left alone
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("untouched: written without a question") << QByteArray() << -1 << true;
        QTest::newRow("changed, answered No: kept")
            << QByteArray("other\r\n") << int(QMessageBox::No) << false;
        QTest::newRow("changed, answered Yes: replaced")
            << QByteArray("other\r\n") << int(QMessageBox::Yes) << true;
        QTest::newRow("same size, changed content")
            << QByteArray("same length") << int(QMessageBox::No) << false;
    }
    void aFileChangedByAnotherProgramIsNotReplacedUnasked() {
        QFETCH(QByteArray, elsewhere);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        const QString path = SavedWolves();
        // Only the first byte differs from the saved file and the size is equal, so a check that
        // compared sizes alone would miss this change. QFETCH made a local copy, so it can be
        // altered here.
        if (elsewhere == "same length") {
            elsewhere = Read(path);
            elsewhere[0] = 'X';
        }
        if (!elsewhere.isEmpty())
            Write(path, elsewhere);
        // Makes the league differ from the file on disk, so that a file left alone and a file
        // written again can be told apart.
        AddPlayers(form, {{"Cid", 2}});
        Answered question;
        if (answer >= 0)
            AnswerNextMessage(question, QMessageBox::StandardButton(answer));
        Action("ActionSave")->trigger();
        QCOMPARE(question.seen, answer >= 0);
        if (answer >= 0)
            QVERIFY2(question.text.contains("wolves.vlm"), qPrintable(question.text));
        const QByteArray league = QByteArray::fromStdString(WriteLeagueFile(form->document().league()));
        // After No the other program's bytes must still be there. In the untouched row `elsewhere`
        // is empty, but `replaced` is true, so it is not compared.
        QCOMPARE(Read(path), replaced ? league : elsewhere);
        // A refused save must not mark the league as saved, or the user could later lose the
        // changes without being asked.
        QCOMPARE(form->document().undoStack()->isClean(), replaced);
    }

    void everySaveDialogAsksBeforeReplacingAFile_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("league") << "SpeedButton3"
                                << "wolves.vlm";
        QTest::newRow("text report") << "SpeedButton4"
                                     << "wolves.txt";
        QTest::newRow("page") << "SpeedButton5"
                              << "wolves.htm";
    }
    void everySaveDialogAsksBeforeReplacingAFile() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        AddPlayers(form, {{"Ann", 0}});
        const QString path = dir->filePath(name);
        Write(path, "keep me");
        // The No round comes first because it needs the original content to survive; the Yes round
        // then works on the same file. Each round has its own records, so an answer seen in the
        // first cannot satisfy the second.
        DialogSeen no;
        Answered refused;
        AnswerSaveOverExisting(no, refused, path, QMessageBox::No);
        Click(qPrintable(button));
        QVERIFY(no.seen);
        QVERIFY(refused.seen);
        QCOMPARE(Read(path), QByteArray("keep me"));
        DialogSeen yes;
        Answered accepted;
        AnswerSaveOverExisting(yes, accepted, path, QMessageBox::Yes);
        Click(qPrintable(button));
        QVERIFY(accepted.seen);
        // Shows only that something else was written; the content of the three formats is not
        // examined here.
        QVERIFY(Read(path) != QByteArray("keep me"));
    }

    void theSharedDialogOffersTheNameWithItsOwnExtension() {
        SavedWolves();
        // The order matters: the league's button comes last, after the dialog has offered .txt and
        // .htm, so an extension left over from an earlier use would show up there.
        const QList<QPair<const char*, QString>> uses{
            {"SpeedButton4", "wolves.txt"}, {"SpeedButton5", "wolves.htm"}, {"SpeedButton3", "wolves.vlm"}};
        for (const auto& [button, offered] : uses) {
            DialogSeen seen;
            AnswerFileDialog(seen, QString());
            Click(button);
            QCOMPARE(seen.offered, dir->filePath(offered));
        }
    }

    void anIncompletePeriodKeepsTheFirstPage() {
        auto* period = Find<QLineEdit>(form, names::kPeriodField);
        period->setFocus();
        QTest::keyClick(period, Qt::Key_End);
        // Takes away the last character, which leaves the period incomplete.
        QTest::keyClick(period, Qt::Key_Backspace);
        Answered warned;
        AnswerNextMessage(warned, QMessageBox::Ok);
        auto* tabs = pages->findChild<QTabBar*>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        // Checked before the warning is waited for: the page must already be the first one when
        // the click returns, whenever the message comes.
        QCOMPARE(pages->currentIndex(), 0);
        QTRY_VERIFY(warned.seen);
        QVERIFY2(warned.text.contains("не полностью"), qPrintable(warned.text));
        // Asks the window for its focus widget, which does not depend on the window being the
        // active one on the desktop. The wait is there because focus may return only after the
        // message has closed.
        QTRY_COMPARE(form->focusWidget(), static_cast<QWidget*>(period));
        QCOMPARE(pages->currentIndex(), 0);
        // A change by the program is turned back as well.
        Answered again;
        AnswerNextMessage(again, QMessageBox::Ok);
        pages->setCurrentIndex(2);
        QCOMPARE(pages->currentIndex(), 0);
        QTRY_VERIFY(again.seen);
        // Complete again: the pages change.
        period->setFocus();
        // Empties the last place once more and fills it with a digit, so the same click that was
        // refused above now goes through.
        QTest::keyClick(period, Qt::Key_End);
        QTest::keyClick(period, Qt::Key_Backspace);
        QTest::keyClicks(period, "5");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(pages->currentIndex(), 1);
    }

    void aShortFileOpensAndSaysSo() {
        const QString path = dir->filePath("short.vlm");
        // Clan, period and a promise of 3 players, but only two names follow and no number of
        // games. The bytes EF EE are "по" in Windows-1251, the code page of league files.
        Write(path, "Hawks\r\n01.01.01  \xEF\xEE  02.02.02\r\n3\r\nAnn(Z)\r\nBob(T)\r\n");
        DialogSeen open;
        AnswerFileDialog(open, path);
        Answered said;
        AnswerNextMessage(said, QMessageBox::Ok, Form1);
        Click("SpeedButton2");
        // The message may come after the click has returned, so it is waited for.
        QTRY_VERIFY(said.seen);
        QCOMPARE(said.objectName, QString("ShortFileMessage"));
        QCOMPARE(said.text,
                 QString("Файл лиги кончается раньше, чем должен: в нём обещано игроков 3 и игр 0, "
                         "а прочитано игроков 2 и игр 0."));
        // The promised third player is kept as an empty name: the roster has the size the file
        // announced, not the number of lines read.
        QCOMPARE(form->document().league().roster, (std::vector<std::string>{"Ann(Z)", "Bob(T)", ""}));
        QCOMPARE(form->document().league().clan, std::string("Hawks"));

        // A whole file says nothing.
        const QString whole = dir->filePath("whole.vlm");
        // Writes out the league just read, empty third name included. That file is complete, so
        // opening it must stay silent even though a name is blank.
        Write(whole, QByteArray::fromStdString(WriteLeagueFile(form->document().league())));
        bool message = false;
        OnNextModal([&](QWidget* modal) {
            message = qobject_cast<QMessageBox*>(modal) != nullptr;
            modal->close();
        });
        form->OpenLeague(whole);
        QTest::qWait(50);
        QVERIFY(!message);
        CancelPendingModals();
    }

    // A picture that cannot be written: no page, and no picture beside it either.
    void thePageAndItsPicturesAreWrittenAllOrNothing() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        // A folder that is not empty already has the name of one picture, so no file can be
        // written or renamed to it, and the export fails part of the way.
        QVERIFY(QDir(dir->path()).mkpath("r.bmp/inside"));
        Answered error;
        AnswerNextMessage(error, QMessageBox::Ok);
        RunHandler([&] { form->MakeHtmlPage(dir->filePath("page.htm")); });
        QVERIFY(error.seen);
        QCOMPARE(error.icon, QMessageBox::Critical);
        // r.bmp is left out of this list because QFile::exists is true for a folder too.
        for (const char* file : {"page.htm", "z.bmp", "t.bmp", "p.bmp"})
            QVERIFY2(!QFile::exists(dir->filePath(file)), file);
        // Also finds temporary files left behind, hidden ones included. The r.bmp folder is not
        // listed, as only files are asked for.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void aCharacterNoLeagueFileCanHoldIsRefusedWhereItIsTyped_data() {
        // The values are the object names of the line edits, except "caption", for which the test
        // first has to open an editor in the games list.
        QTest::addColumn<QString>("field");
        QTest::newRow("the player's name") << "Edit1";
        QTest::newRow("the clan name") << "Edit2";
        QTest::newRow("the period") << "MaskEdit1";
        QTest::newRow("a caption edited in place") << "caption";
    }
    void aCharacterNoLeagueFileCanHoldIsRefusedWhereItIsTyped() {
        QFETCH(QString, field);
        QLineEdit* edit = nullptr;
        if (field == "caption") {
            AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
            pages->setCurrentIndex(1);
            auto* games = Find<QTreeView>(form, "ListView1");
            games->setCurrentIndex(games->model()->index(0, 0));
            games->edit(games->model()->index(0, 0));
            // An item view makes its editor a child of the viewport, so the line edit exists only
            // after edit() and is looked for there.
            edit = games->viewport()->findChild<QLineEdit*>();
            QVERIFY(edit != nullptr);
        } else {
            edit = Find<QLineEdit>(form, qPrintable(field));
        }
        edit->setFocus();
        // Puts the cursor at the end and drops any selection; otherwise the first accepted letter
        // could replace the text instead of being added to it.
        QTest::keyClick(edit, Qt::Key_End);
        const QString before = edit->text();
        const League league = form->document().league();
        for (QChar character : QString("日本"))
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
        QCOMPARE(edit->text(), before);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains("Windows-1251"), qPrintable(QToolTip::text()));
        // A letter the code page has is still taken where letters are.
        if (field != "MaskEdit1") {
            // The period is left out because it does not take letters. "Я" is in Windows-1251 as
            // the byte DF, which is what the stored caption ends with further down.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString("Я"), Qt::NoModifier);
            QCOMPARE(edit->text(), before + "Я");
        }
        if (field == "caption") {
            // The caption then names no second player: the question before it leaves the table.
            Answered leaves;
            AnswerNextMessage(leaves, QMessageBox::Yes);
            // Return commits the edit, and only then is the question about leaving the table
            // asked.
            QTest::keyClick(edit, Qt::Key_Return);
            QTRY_VERIFY(leaves.seen);
            QCOMPARE(form->document().league().games[0].caption, std::string("Ann(Z)  VS  Bob(T)\xDF"));
        }
        // A lossy conversion to the code page typically puts "?" for a character it lacks, so a
        // question mark would show that one had slipped through.
        QVERIFY(form->document().league().clan.find('?') == std::string::npos);
        // Only the caption row adds players, so in the others there is no game to look at and the
        // emptiness test must come first.
        QVERIFY(form->document().league().games.empty() ||
                form->document().league().games[0].caption.find('?') == std::string::npos);
    }

    // A double click in the crosstable scores that game as one step, and the grid shows it at once.
    void theCrossTableScoresAGameAsOneStep() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}, {"Cid", 2}});
        // Forgets the steps that added the players, so the count of 1 below belongs to the scoring
        // alone.
        form->document().undoStack()->clear();
        pages->setCurrentWidget(Find<QWidget>(form, names::kCrossTablePage));
        auto* grid = Find<QAbstractItemView>(form, names::kCrossTable);
        // Row 1 is Bob and column 2 is Cid. The games of three players are Ann–Bob, Ann–Cid and
        // Bob–Cid, so this cell is games[2].
        const QModelIndex cell = grid->model()->index(1, 2);
        QTRY_VERIFY(grid->visualRect(cell).isValid());
        QString title;
        OnNextModal([&](QWidget* dialog) {
            title = dialog->windowTitle();
            auto* choices = Find<QComboBox>(dialog, "ComboBox1");
            choices->setCurrentIndex(choices->findText("2:1"));
            QTest::keyClick(choices, Qt::Key_Return);
        });
        // Must come before the centre is taken, because visualRect depends on how far the grid is
        // scrolled.
        grid->scrollTo(cell);
        const QPoint centre = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(title, QString("Счет"));
        QCOMPARE(form->document().league().games[2].score, std::string("2:1"));
        QCOMPARE(form->document().undoStack()->count(), 1);
        // Read straight from the model without any refresh by the test, so the grid has to follow
        // the document by itself, and again after the undo.
        QCOMPARE(grid->model()->index(1, 2).data().toString(), QString("2:1"));
        form->document().undoStack()->undo();
        QCOMPARE(form->document().league().games[2].score, std::string("0:0"));
        QVERIFY(grid->model()->index(1, 2).data().toString() != QString("2:1"));
    }

    void theExportMenuWritesEachFormat_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("file");
        QTest::newRow("HTML5 page") << "ActionExportHtml"
                                    << "HTML5 Files (*.html)"
                                    << "wolves.html";
        QTest::newRow("JSON") << "ActionExportJson"
                              << "JSON Files (*.json)"
                              << "wolves.json";
        QTest::newRow("standings CSV") << "ActionExportCsv"
                                       << "CSV Files (*.csv)"
                                       << "wolves.csv";
        // Both CSV rows expect the same file name; they do not meet, because each row runs with a
        // new folder.
        QTest::newRow("games CSV") << "ActionExportGamesCsv"
                                   << "CSV Files (*.csv)"
                                   << "wolves.csv";
        QTest::newRow("PDF") << "ActionExportPdf"
                             << "PDF Files (*.pdf)"
                             << "wolves.pdf";
    }
    void theExportMenuWritesEachFormat() {
        QFETCH(QString, action);
        QFETCH(QString, filter);
        QFETCH(QString, file);
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        QVERIFY(Find<QMenu>(form, names::kExportMenu)->actions().contains(Action(qPrintable(action))));
        DialogSeen seen;
        AnswerFileDialog(seen, dir->filePath("wolves"));
        Action(qPrintable(action))->trigger();
        QVERIFY(seen.seen);
        QCOMPARE(seen.filter, filter);
        // Shows that the extension was added to "wolves" and that something was written; the
        // content is not checked here.
        QVERIFY2(Read(dir->filePath(file)).size() > 0, qPrintable(file));
    }

    // No export of the window replaces the league's own file, nor lays the page on a picture:
    // a message says why and nothing is written.
    void anExportNeverReplacesTheLeagueOrAPicture_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("named");
        for (const char* control : {"SpeedButton4", "SpeedButton5", "ActionExportHtml", "ActionExportJson",
                                    "ActionExportCsv", "ActionExportGamesCsv", "ActionExportPdf"})
            QTest::addRow("%s over the league", control) << control << "wolves.vlm"
                                                         << "wolves.vlm";
        QTest::newRow("the page named z.bmp") << "SpeedButton5"
                                              << "z.bmp"
                                              << "z.bmp";
    }
    void anExportNeverReplacesTheLeagueOrAPicture() {
        QFETCH(QString, control);
        QFETCH(QString, target);
        QFETCH(QString, named);
        const QString league = SavedWolves();
        const QByteArray saved = Read(league);
        // The listing taken beforehand lets the end of the test notice any new file, such as
        // z.bmp, which does not exist yet.
        const QStringList before = QDir(dir->path()).entryList(QDir::Files);
        const QString path = dir->filePath(target);
        // The league's file is there, so Qt asks about replacing it, while z.bmp is not, so no
        // such question comes. Both cases must end in the same refusal.
        const bool existed = QFile::exists(path);
        DialogSeen seen;
        Answered question, refused;
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (dialog == nullptr)
                return;
            seen.seen = true;
            for (const char* view : {"listView", "treeView"})
                Find<QAbstractItemView>(dialog, view)->clearSelection();
            Find<QLineEdit>(dialog, "fileNameEdit")->setText(path);
            // Qt asks before replacing a file that is there; the refusal comes after the dialog.
            if (existed)
                AnswerNextMessage(question, QMessageBox::Yes, dialog);
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            // No `except`: the message may be made where the dialog was, at the same address.
            AnswerNextMessage(refused, QMessageBox::Ok);
        });
        if (control.startsWith("Action"))
            Action(qPrintable(control))->trigger();
        else
            Click(qPrintable(control));
        QVERIFY(seen.seen);
        QCOMPARE(question.seen, existed);
        QTRY_VERIFY(refused.seen);
        QCOMPARE(refused.objectName, QString("ExportClashMessage"));
        QVERIFY2(refused.text.contains(named), qPrintable(refused.text));
        // The answer to Qt's question was Yes, so it is the program's own check that has to keep
        // the league's bytes unchanged.
        QCOMPARE(Read(league), saved);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), before);
    }

    void thePlayersGamesDialogShowsTheRecordByRace() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        form->document().SetScore(0, "2:1");
        pages->setCurrentIndex(2);
        QString record;
        OnNextModal([&](QWidget* playerGames) {
            // Index 1 is the race of Bob, who was added with 1 and is shown as "T". Ann beat him
            // 2:1, so her record against that race begins with one win.
            record = Find<RaceRecordView>(playerGames, names::kPlayerRaceRecord)->recordText(1);
            playerGames->close();
        });
        DoubleClickRow(Find<QTreeView>(form, names::kResultsTable), 0);
        QVERIFY2(record.startsWith("1"), qPrintable(record));
    }

    void aLeagueNamedAtStartOpensAsOpenDoes() {
        // Built with the league functions alone, so the file does not depend on the window that is
        // about to open it. Here the race is given by its letter, not by a number.
        League league;
        NewLeague(league);
        league.clan = "Hawks";
        AddPlayer(league, "Ann", 'Z');
        const QString path = dir->filePath("hawks.vlm");
        Write(path, QByteArray::fromStdString(WriteLeagueFile(league)));
        form->OpenFromCommandLine(path);
        QCOMPARE(form->document().league().clan, std::string("Hawks"));
        QCOMPARE(form->document().fileName(), path);

        // A missing file: the message Open gives, and the empty league stays.
        StopForms();
        QVERIFY(StartForms());
        // The old window is gone after StopForms, so `form` has to be fetched again and its models
        // watched again. `pages` is not renewed, so the rest of this test must not use it.
        form = Form1;
        WatchModels(form);
        Answered missing;
        AnswerNextMessage(missing, QMessageBox::Ok);
        form->OpenFromCommandLine(dir->filePath("none.vlm"));
        // Checked without waiting: the message has to be shown and answered within
        // OpenFromCommandLine.
        QVERIFY(missing.seen);
        QCOMPARE(missing.text, QString("File not found."));
        QVERIFY(form->document().league().roster.empty());
        QCOMPARE(form->windowTitle(), QString("Velmora"));
    }
};

VELMORA_UI_TEST_MAIN(DocumentTest)
#include "document_test.moc"
