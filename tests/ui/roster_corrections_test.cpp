// The roster corrected through the real window: a player renamed (F2 or the context menu) or given
// another race with every caption that names him, each one step; the refusals and questions on
// the way; deleting a player who has played asks first; a name alike to another asks first; and a
// list of players typed, pasted (Ctrl+V) or read from a file, previewed and added as one step.
#include <QClipboard>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QUndoStack>
#include <algorithm>

#include "app/cp1251.h"
#include "files/league_file.h"
#include "league/roster.h"
#include "tests/ui/form_driver.h"
#include "ui/player_list_dialog.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Ann(Z), Bob(T), JimBob(P), with Bob's two games against them scored and one game of JimBob's.
League Wolves(const std::string& bob = "Bob", char bobRace = 'T') {
    // Adding a player pairs him with those already in, so Bob brings game 0 and JimBob games 1 and
    // 2. The scores below and the indexes in EnterWolves rest on that order.
    League league;
    NewLeague(league);
    AddPlayer(league, "Ann", 'Z');
    AddPlayer(league, bob, bobRace);
    AddPlayer(league, "JimBob", 'P');
    league.games[0].score = "2:1";  // Ann - Bob
    // An unplayed game is stored as "0:0", so this game counts as not played, and EnterWolves can
    // leave it alone and still match this league.
    league.games[1].score = "0:0";  // Ann - JimBob
    league.games[2].score = "1:3";  // Bob - JimBob
    return league;
}

// Adds a player through the name field, one key at a time as a keyboard of any language delivers
// them (QTest::keyClicks knows ASCII only).
void TypePlayer(MainWindow* form, const QString& name, int race) {
    // The race has to be chosen before the name is typed, because the Return at the end adds the
    // player at once with whatever race is selected.
    Find<QComboBox>(form, names::kRaceSelector)->setCurrentIndex(race);
    auto* field = Find<QLineEdit>(form, names::kPlayerNameField);
    field->clear();
    for (QChar character : name)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
    QTest::keyClick(field, Qt::Key_Return);
}

// Looks the button up by its role in the named button box, so the tests don't depend on its
// caption or its place in the layout.
QPushButton* Button(QWidget* dialog, const char* box, QDialogButtonBox::StandardButton which) {
    return Find<QDialogButtonBox>(dialog, box)->button(which);
}

// The preview's rows, each as its three columns joined by '|'.
QStringList Preview(QWidget* dialog) {
    // Reads the rows as they stand now. Where the text has just changed, the caller must first
    // wait for the preview or call the dialog's Preview() itself.
    auto* preview = Find<QTreeWidget>(dialog, names::kPlayerListPreview);
    QStringList rows;
    for (int i = 0; i < preview->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = preview->topLevelItem(i);
        rows << item->text(0) + "|" + item->text(1) + "|" + item->text(2);
    }
    return rows;
}

}  // namespace

// Each test drives the form that init() starts and compares its document with a league built
// directly. A dialog blocks the call that opens it, so its handler is registered with OnNextModal
// before the key or action, runs while the dialog is open, and leaves what it saw in captured
// locals. Most checks follow once the dialog has closed, since a failed QCOMPARE inside a handler
// would return only from the handler.
class RosterCorrectionsTest : public QObject {
    Q_OBJECT

    MainWindow* form = nullptr;
    // Belongs to the form and is found anew in init(), so it is valid only until cleanup() stops
    // the forms.
    QListWidget* roster = nullptr;
    // A fresh directory for each test and each data row, so a file written by one cannot be read
    // by another.
    std::unique_ptr<QTemporaryDir> dir;

    // Wolves as a user enters them: typed in, the scores set on the document.
    void EnterWolves() {
        // The numbers are indexes in the race selector: 0 is Z, 1 is T, 2 is P and 3 is R.
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}, {"JimBob", 2}});
        form->document().SetScore(0, "2:1");
        form->document().SetScore(2, "1:3");
        // Entering the players and scores leaves steps of its own. Clearing them lets a test
        // expect a count of exactly 1 after one correction, or 0 after a refusal.
        form->document().undoStack()->clear();
    }
    // Opens the roster's context menu on `row`, as a right click does, runs `look` while it is
    // shown and closes it.
    void WithMenu(int row, const std::function<void(QMenu*)>& look) {
        // The current row decides which player the menu is about; the point (5, 5) only places the
        // menu on the screen. The row stays current after the menu is hidden, so a test can
        // trigger one of its actions afterwards.
        roster->setCurrentRow(row);
        auto* menu = Find<QMenu>(form, names::kRosterMenu);
        // popup() returns at once, where exec() would block until the menu closed, so `look` can
        // run here in plain sequence.
        menu->popup(roster->viewport()->mapToGlobal(QPoint(5, 5)));
        // On a timeout this returns from WithMenu alone: `look` is not run and the calling test
        // goes on with its initial values.
        QTRY_VERIFY(menu->isVisible());
        look(menu);
        menu->hide();
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(StartForms());
        // Form1 is read only after StartForms() has succeeded, and the other pointers are looked
        // up from it.
        form = Form1;
        WatchModels(form);
        roster = Find<QListWidget>(form, names::kRoster);
    }
    void cleanup() {
        // The window goes before the directory that holds the files it opened or saved.
        StopForms();
        dir.reset();
    }

    void renameRewritesTheEntryAndEveryCaptionNamingIt_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("F2 in the roster") << true;
        QTest::newRow("the context menu") << false;
    }
    void renameRewritesTheEntryAndEveryCaptionNamingIt() {
        QFETCH(bool, byKey);
        EnterWolves();
        QCOMPARE(form->document().league(), Wolves());
        QString label, offered, selected;
        // Registered before F2 or the menu action, since either of those returns only when the
        // dialog has closed.
        OnNextModal([&](QWidget* dialog) {
            label = Find<QLabel>(dialog, names::kRenamePlayerLabel)->text();
            auto* field = Find<QLineEdit>(dialog, names::kRenamePlayerField);
            offered = field->text();
            // The selection is noted before typing replaces it. Because the whole old name is
            // selected, the keys give "Robert" and not "BobRobert".
            selected = field->selectedText();
            QTest::keyClicks(field, "Robert");
            QTest::mouseClick(Button(dialog, names::kRenamePlayerButtons, QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        roster->setFocus();
        roster->setCurrentRow(1);
        if (byKey)
            QTest::keyClick(roster, Qt::Key_F2);
        else
            Find<QAction>(form, names::kRenamePlayerItem)->trigger();
        QCOMPARE(label, QString("Новое имя игрока «Bob»:"));
        QCOMPARE(offered, QString("Bob"));
        QCOMPARE(selected, QString("Bob"));
        // The entry, its captions (and not JimBob's), the scores kept: the league as if Robert had
        // been entered in Bob's place.
        QCOMPARE(form->document().league(), Wolves("Robert"));
        // The renamed player keeps his place in the roster rather than moving to the end, and the
        // row stays current, so the next key still acts on him.
        QCOMPARE(Items(roster), (QStringList{"Ann(Z)", "Robert(T)", "JimBob(P)"}));
        QCOMPARE(roster->currentRow(), 1);
        QCOMPARE(Rows(Find<QTreeView>(form, names::kGameList)),
                 (QStringList{"Ann(Z)  VS  Robert(T)|2:1", "Ann(Z)  VS  JimBob(P)|0:0",
                              "Robert(T)  VS  JimBob(P)|1:3"}));
        Find<QTabWidget>(form, names::kPages)->setCurrentIndex(2);
        // The bars on both sides make "Robert" match a whole cell, so the standings must show the
        // bare name without "(T)", followed by a cell holding 2.
        QVERIFY(Rows(Find<QTreeView>(form, names::kResultsTable)).join(",").contains("|Robert|2|"));

        // One step, undone and redone whole.
        QCOMPARE(form->document().undoStack()->count(), 1);
        QCOMPARE(form->document().undoStack()->undoText(), QString("переименование игрока Bob в Robert"));
        form->document().undoStack()->undo();
        QCOMPARE(form->document().league(), Wolves());
        QCOMPARE(Items(roster), (QStringList{"Ann(Z)", "Bob(T)", "JimBob(P)"}));
        form->document().undoStack()->redo();
        QCOMPARE(form->document().league(), Wolves("Robert"));

        // Saved, the file is the one the league file writes for that league.
        form->SaveLeague(dir->filePath("wolves.vlm"));
        // Compared byte for byte with what WriteLeagueFile makes of a league in which Robert was
        // there from the start, so no trace of the old name may reach the file.
        QCOMPARE(Read(dir->filePath("wolves.vlm")),
                 QByteArray::fromStdString(WriteLeagueFile(Wolves("Robert"))));
    }

    void renameRefusesAndAsks_data() {
        // Each row gives the text typed over "Bob", the message expected, the button that answers
        // it and the name that results.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // the message's object name, empty for none
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("renamedTo");  // empty: the dialog stays and is cancelled
        QTest::newRow("a name another player has") << "Ann"
                                                   << "SimpleMessage" << int(QMessageBox::Ok) << "";
        QTest::newRow("another player's name whatever his race")
            << "JimBob"
            << "SimpleMessage" << int(QMessageBox::Ok) << "";
        QTest::newRow("alike to another, declined") << "ann"
                                                    << "AlikeNameMessage" << int(QMessageBox::No) << "";
        // The trailing space is ignored when names are compared, yet it is kept in the name once
        // the user accepts, so the entry becomes "ANN (T)".
        QTest::newRow("alike to another, accepted") << "ANN "
                                                    << "AlikeNameMessage" << int(QMessageBox::Yes) << "ANN ";
        // The player being renamed is left out of the comparison; otherwise "bob" would raise the
        // likeness question against his own "Bob".
        QTest::newRow("only his own letter case") << "bob"
                                                  << "" << 0 << "bob";
        // Confirming the unchanged name closes the dialog without a message and without a step to
        // undo.
        QTest::newRow("the name he has") << "Bob"
                                         << "" << 0 << "Bob";
    }
    void renameRefusesAndAsks() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, answer);
        QFETCH(QString, renamedTo);
        EnterWolves();
        Answered said;
        bool stayed = false;
        OnNextModal([&](QWidget* dialog) {
            auto* field = Find<QLineEdit>(dialog, names::kRenamePlayerField);
            field->setText(typed);
            // The message opens on top of the dialog during the click on OK, so its answer has to
            // be registered first. Rows that expect no message register none.
            if (!message.isEmpty())
                AnswerNextMessage(said, QMessageBox::StandardButton(answer), dialog);
            QTest::mouseClick(Button(dialog, names::kRenamePlayerButtons, QDialogButtonBox::Ok),
                              Qt::LeftButton);
            // The click returns only after any message has been answered, so the dialog's
            // visibility now tells whether the name was accepted.
            stayed = dialog->isVisible();
            // A dialog that stayed must be cancelled here, or the F2 key press below would never
            // return.
            if (stayed)
                QTest::mouseClick(Button(dialog, names::kRenamePlayerButtons, QDialogButtonBox::Cancel),
                                  Qt::LeftButton);
        });
        roster->setFocus();
        roster->setCurrentRow(1);
        QTest::keyClick(roster, Qt::Key_F2);
        // With no message shown, objectName is still empty and equals the empty string in the
        // data, so this also checks that nothing was asked.
        QCOMPARE(said.objectName, message);
        if (message == "SimpleMessage")
            QCOMPARE(said.text, QString("Такой игрок уже есть"));
        if (message == "AlikeNameMessage")
            QCOMPARE(said.text,
                     QString("Уже есть игрок «Ann». Всё равно переименовать «Bob» в «%1»?").arg(typed));
        QCOMPARE(stayed, renamedTo.isEmpty());
        // Two outcomes leave the league untouched: a refused or declined name, and the name he
        // already has. Neither may put a step on the stack.
        if (renamedTo.isEmpty() || renamedTo == "Bob") {
            QCOMPARE(form->document().league(), Wolves());
            QCOMPARE(form->document().undoStack()->count(), 0);
        } else {
            // The league holds its names as Windows-1251 bytes while the test data is Unicode,
            // hence the conversion.
            QCOMPARE(form->document().league(), Wolves(ToCp1251(renamedTo)));
            QCOMPARE(form->document().undoStack()->count(), 1);
        }
    }

    void renameRefusesCharactersAsTheyAreTyped() {
        EnterWolves();
        QString after;
        bool explained = false;
        OnNextModal([&](QWidget* dialog) {
            auto* field = Find<QLineEdit>(dialog, names::kRenamePlayerField);
            // End drops the initial selection, so what follows is appended to "Ann" instead of
            // replacing it.
            QTest::keyClick(field, Qt::Key_End);
            // The two characters arrive as separate keys: the first has no place in Windows-1251
            // and is dropped, the second has one and must still get in after the refusal.
            for (QChar character : QString("日Я"))
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
            after = field->text();
            // The tooltip is read before OK is clicked, while the dialog it explains is still
            // open.
            explained = QToolTip::isVisible() && QToolTip::text().contains("Windows-1251");
            QTest::mouseClick(Button(dialog, names::kRenamePlayerButtons, QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        roster->setFocus();
        roster->setCurrentRow(0);
        QTest::keyClick(roster, Qt::Key_F2);
        QCOMPARE(after, QString("AnnЯ"));
        QVERIFY(explained);
        // Я is the single byte DF in Windows-1251. The hex escape ends at the bracket; a following
        // hex digit would have been taken into it.
        QCOMPARE(form->document().league().roster[0], std::string("Ann\xDF(Z)"));
    }

    void theRaceMenuChangesTheEntryAndItsCaptions() {
        EnterWolves();
        QList<bool> checked;
        bool enabled = false;
        WithMenu(1, [&](QMenu*) {
            enabled = Find<QMenu>(form, names::kPlayerRaceMenu)->isEnabled();
            for (const char* item : names::kPlayerRaceItems)
                checked << Find<QAction>(form, item)->isChecked();
        });
        QVERIFY(enabled);
        // The items stand in the order of the race selector, so Bob(T) has the second one checked.
        QCOMPARE(checked, (QList<bool>{false, true, false, false}));
        // The menu is already hidden, and the action works on the row WithMenu left current.
        Find<QAction>(form, names::kPlayerRaceItems[2])->trigger();
        QCOMPARE(form->document().league(), Wolves("Bob", 'P'));
        QCOMPARE(Items(roster)[1], QString("Bob(P)"));
        QCOMPARE(form->document().undoStack()->count(), 1);
        QCOMPARE(form->document().undoStack()->undoText(), QString("смена расы игрока Bob"));
        // The standings show the new race's picture.
        Find<QTabWidget>(form, names::kPages)->setCurrentIndex(2);
        // This is a reference to the form's own rows and `bob` points into them, so both are used
        // up before the undo below changes the league.
        const std::vector<ResultRow>& rows = form->results();
        const auto bob =
            std::find_if(rows.begin(), rows.end(), [](const ResultRow& r) { return r.entry == "Bob(P)"; });
        QVERIFY(bob != rows.end());
        // The picture has the same index as the race in the selector, 2 for Protoss.
        QCOMPARE(bob->imageIndex, 2);
        form->document().undoStack()->undo();
        QCOMPARE(form->document().league(), Wolves());

        // The same race again is no step; now Protoss is the one checked.
        Find<QAction>(form, names::kPlayerRaceItems[1])->trigger();
        // After the undo the index is 0 while the undone step can still be redone. A needless step
        // would move the index to 1 and discard that redo, which the next line relies on.
        QCOMPARE(form->document().undoStack()->index(), 0);
        form->document().undoStack()->redo();
        // The handler appends to the list, so the four values of the first look must go before the
        // second.
        checked.clear();
        WithMenu(1, [&](QMenu*) {
            for (const char* item : names::kPlayerRaceItems)
                checked << Find<QAction>(form, item)->isChecked();
        });
        QCOMPARE(checked, (QList<bool>{false, false, true, false}));
    }

    // An entry a hand-edited file left without "(x)" has no race to change.
    void anEntryWithoutARaceHasNoRaceMenu() {
        const QString path = dir->filePath("odd.vlm");
        // Each list follows its count: 2 with the two entries, then 1 with the game's caption and
        // score. Bobby stands without a race in the caption as well as in the roster.
        Write(path,
              "Odd\r\n12.12.12  \xEF\xEE  12.12.12\r\n2\r\nAnn(Z)\r\nBobby\r\n1\r\nAnn(Z)  VS  "
              "Bobby\r\n0:0\r\n");
        form->OpenFile(path);
        QCOMPARE(Items(roster), (QStringList{"Ann(Z)", "Bobby"}));
        // Starts as true so that the check fails if the menu never opened and the handler never
        // ran.
        bool enabled = true;
        WithMenu(1, [&](QMenu*) { enabled = Find<QMenu>(form, names::kPlayerRaceMenu)->isEnabled(); });
        QVERIFY(!enabled);
        // Triggering the action directly reaches it although its menu is disabled, so the action
        // too must leave such an entry alone.
        Find<QAction>(form, names::kPlayerRaceItems[0])->trigger();
        QCOMPARE(form->document().undoStack()->count(), 0);
    }

    void deletingAPlayerWhoHasPlayedAsksFirst_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");  // 0: nothing asked
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("deleted");
        // Only games with a score other than 0:0 count as played. Bob has 2:1 and 1:3, which makes
        // 2; Ann has 2:1 and otherwise 0:0, which makes 1.
        QTest::newRow("two played games, Yes")
            << 1 << int(QMessageBox::Yes) << "Удалить игрока Bob и его сыгранные игры (2)?" << true;
        QTest::newRow("two played games, No")
            << 1 << int(QMessageBox::No) << "Удалить игрока Bob и его сыгранные игры (2)?" << false;
        QTest::newRow("one played game of two")
            << 0 << int(QMessageBox::Yes) << "Удалить игрока Ann и его сыгранные игры (1)?" << true;
        // Row 3 is Dan, whom the test adds after the scores are set, so all his games are still
        // 0:0.
        QTest::newRow("nothing played: deleted unasked") << 3 << 0 << "" << true;
    }
    void deletingAPlayerWhoHasPlayedAsksFirst() {
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QString, text);
        QFETCH(bool, deleted);
        EnterWolves();
        AddPlayers(form, {{"Dan", 3}});
        const std::vector<std::string> before = form->document().league().roster;
        Answered asked;
        bool noByDefault = false;
        // Registered for every row, including the one that expects no question, so that an
        // unexpected question would show up as `seen`.
        OnNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            asked.seen = true;
            asked.text = box->text();
            asked.objectName = box->objectName();
            // No has to be the default, so that pressing Return by habit doesn't delete played
            // games.
            noByDefault = box->defaultButton() == box->button(QMessageBox::No);
            box->button(QMessageBox::StandardButton(answer))->click();
        });
        roster->setFocus();
        roster->setCurrentRow(row);
        QTest::keyClick(roster, Qt::Key_Delete);
        QCOMPARE(asked.seen, answer != 0);
        if (answer != 0) {
            QCOMPARE(asked.text, text);
            QCOMPARE(asked.objectName, QString("DeletePlayerMessage"));
            QVERIFY(noByDefault);
        }
        QCOMPARE(form->document().league().roster.size(), before.size() - (deleted ? 1 : 0));
        // Where nothing was asked the handler is still waiting, and it would otherwise take the
        // first dialog of a later test.
        CancelPendingModals();
    }

    void aNameAlikeToAnotherAsksFirst_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");  // 0: the alike question is not asked
        QTest::addColumn<bool>("added");
        QTest::newRow("letter case, No") << "alex" << int(QMessageBox::No) << false;
        QTest::newRow("letter case, Yes") << "alex" << int(QMessageBox::Yes) << true;
        // Spaces around a name don't make it different: " Alex " is asked about like "alex", but
        // is quoted and added as typed.
        QTest::newRow("surrounding spaces, Yes") << " Alex " << int(QMessageBox::Yes) << true;
        QTest::newRow("Cyrillic letter case, No") << "ИВАН" << int(QMessageBox::No) << false;
        // Likeness covers letter case and surrounding spaces only; a longer name that starts the
        // same raises no question.
        QTest::newRow("another name") << "Alexa" << 0 << true;
    }
    void aNameAlikeToAnotherAsksFirst() {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, added);
        TypePlayer(form, "Alex", 0);
        TypePlayer(form, "Иван", 1);
        QString text;
        bool noByDefault = false, seen = false;
        OnNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            seen = true;
            text = box->text();
            noByDefault = box->defaultButton() == box->button(QMessageBox::No);
            box->button(QMessageBox::StandardButton(answer))->click();
        });
        // The race differs from that of both existing players, so the question depends on the name
        // alone.
        TypePlayer(form, typed, 2);
        QCOMPARE(seen, answer != 0);
        if (answer != 0) {
            // Works out which of the two players the question must name: " Alex " trims and lowers
            // to "alex" and gives Alex, while "ИВАН" gives Иван.
            const QString existing = typed.trimmed().toLower() == "alex" ? "Alex" : "Иван";
            QCOMPARE(text,
                     QString("Уже есть игрок «%1». Добавить «%2» как другого игрока?").arg(existing, typed));
            QVERIFY(noByDefault);
        }
        // Two players are there beforehand, so 3 means the new one was added and 2 that he was
        // declined.
        QCOMPARE(form->document().league().roster.size(), std::size_t(added ? 3 : 2));
        CancelPendingModals();
    }

    // The same name exactly is refused as before, with no question about likeness first.
    void theSameNameIsRefusedUnasked() {
        AddPlayers(form, {{"Alex", 0}});
        Answered said;
        AnswerNextMessage(said, QMessageBox::Ok);
        // The second Alex has another race and is still refused, since players are told apart by
        // name and not by the whole entry.
        AddPlayers(form, {{"Alex", 1}});
        QCOMPARE(said.objectName, QString("SimpleMessage"));
        QCOMPARE(said.text, QString("Такой игрок уже есть"));
        QCOMPARE(form->document().league().roster.size(), std::size_t{1});
    }

    void aListIsPreviewedAndAddedAsOneStep() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        Find<QComboBox>(form, names::kRaceSelector)->setCurrentIndex(2);  // Protoss for lines without a race
        QStringList preview;
        QString summary, hint;
        bool addEnabled = false;
        Answered alike;
        OnNextModal([&](QWidget* dialog) {
            auto* text = Find<QPlainTextEdit>(dialog, names::kPlayerListText);
            // Opened from the action, the dialog starts empty and takes nothing from the
            // clipboard.
            QCOMPARE(text->toPlainText(), QString());
            // Comma, semicolon and tab all separate the race, which may be a letter in either case
            // or a full name. Spaces around a name are dropped here, unlike in a name typed into
            // the field.
            text->setPlainText("Cid,t\nAnn\nDan;Elf\n\nEve\tRandom\n日本\n cid \nEve,Z\n,Z\nFay");
            // The preview follows a change of text with a delay, so the rows are awaited before
            // they are read.
            QTRY_VERIFY(Find<QTreeWidget>(dialog, names::kPlayerListPreview)->topLevelItemCount() > 0);
            preview = Preview(dialog);
            summary = Find<QLabel>(dialog, names::kPlayerListSummary)->text();
            hint = Find<QLabel>(dialog, names::kPlayerListHint)->text();
            addEnabled = Button(dialog, names::kPlayerListButtons, QDialogButtonBox::Ok)->isEnabled();
            AnswerNextMessage(alike, QMessageBox::Yes, dialog);
            QTest::mouseClick(Button(dialog, names::kPlayerListButtons, QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        Find<QAction>(form, names::kAddPlayerListAction)->trigger();
        QCOMPARE(preview, (QStringList{"1|Cid(T)|Terran", "2|Ann|не добавлен: такой игрок уже есть",
                                       "3|Dan|не добавлен: неизвестная раса «Elf»", "5|Eve(R)|Random",
                                       "6|日本|не добавлен: знака «日本» нет в кодировке Windows-1251",
                                       "7|cid(P)|Protoss; уже есть похожий игрок «Cid»",
                                       "8|Eve|не добавлен: повтор строки 5", "9|,Z|не добавлен: нет имени",
                                       "10|Fay(P)|Protoss"}));
        QCOMPARE(summary, QString("Будет добавлено игроков: 4. Не добавлено строк: 5."));
        QVERIFY(hint.contains("Protoss"));
        QVERIFY(addEnabled);
        QVERIFY(alike.seen);
        // The likeness question also compares the lines with each other: Cid comes from this same
        // list and is not yet in the roster.
        QCOMPARE(alike.text, QString("Уже есть игрок «Cid». Добавить «cid» как другого игрока?"));

        // The league as if the four had been typed in one by one, but one step.
        League expected;
        NewLeague(expected);
        for (const auto& [name, race] : std::vector<std::pair<std::string, char>>{
                 {"Ann", 'Z'}, {"Bob", 'T'}, {"Cid", 'T'}, {"Eve", 'R'}, {"cid", 'P'}, {"Fay", 'P'}})
            AddPlayer(expected, name, race);
        // The period is taken over from the document, so the comparison turns on the rest of the
        // league.
        expected.period = form->document().league().period;
        QCOMPARE(form->document().league(), expected);
        QCOMPARE(Items(roster).size(), 6);
        // Everyone meets everyone once: 6 players make 6 * 5 / 2 = 15 games, and the 2 left after
        // the undo make 1.
        QCOMPARE(RowCount(Find<QTreeView>(form, names::kGameList)), 15);
        QCOMPARE(form->document().undoStack()->undoText(), QString("добавление игроков (4)"));
        form->document().undoStack()->undo();
        QCOMPARE(Items(roster), (QStringList{"Ann(Z)", "Bob(T)"}));
        QCOMPARE(RowCount(Find<QTreeView>(form, names::kGameList)), 1);
        form->document().undoStack()->redo();
        QCOMPARE(form->document().league(), expected);
    }

    // Declining the likeness question keeps the dialog open; a list with nothing to add cannot be
    // added.
    void aDeclinedListAddsNothing() {
        AddPlayers(form, {{"Ann", 0}});
        bool stayed = false, enabledWithNothing = true;
        Answered alike;
        OnNextModal([&](QWidget* dialog) {
            auto* text = Find<QPlainTextEdit>(dialog, names::kPlayerListText);
            // The first line is refused outright as an exact repeat; the second is merely alike,
            // so there is something to add and OK leads to the question.
            text->setPlainText("Ann\nann");
            Find<PlayerListDialog>(form, names::kPlayerListDialog)->Preview();
            AnswerNextMessage(alike, QMessageBox::No, dialog);
            QTest::mouseClick(Button(dialog, names::kPlayerListButtons, QDialogButtonBox::Ok),
                              Qt::LeftButton);
            stayed = dialog->isVisible();
            text->setPlainText("Ann\n\n");
            // Called directly because waiting for rows would prove nothing here: those of the
            // previous text are still in the preview.
            Find<PlayerListDialog>(form, names::kPlayerListDialog)->Preview();
            enabledWithNothing = Button(dialog, names::kPlayerListButtons, QDialogButtonBox::Ok)->isEnabled();
            QTest::mouseClick(Button(dialog, names::kPlayerListButtons, QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        WithMenu(0, [](QMenu*) {});
        Find<QAction>(form, names::kAddPlayerListItem)->trigger();
        QVERIFY(alike.seen);
        QVERIFY(stayed);
        QVERIFY(!enabledWithNothing);
        QCOMPARE(form->document().league().roster, std::vector<std::string>{"Ann(Z)"});
        // The one step is the adding of Ann at the start, so neither the declined nor the
        // cancelled list left any.
        QCOMPARE(form->document().undoStack()->count(), 1);
    }

    // Ctrl+V in the roster opens the dialog with what the clipboard holds.
    void ctrlVInTheRosterBringsTheClipboard() {
        QApplication::clipboard()->setText("Ann\r\nBob,T\r\n");
        QString text;
        OnNextModal([&](QWidget* dialog) {
            text = Find<QPlainTextEdit>(dialog, names::kPlayerListText)->toPlainText();
            QTest::mouseClick(Button(dialog, names::kPlayerListButtons, QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        roster->setFocus();
        QTest::keyClick(roster, Qt::Key_V, Qt::ControlModifier);
        // The text box keeps lines, not their ends.
        QCOMPARE(text, QString("Ann\nBob,T\n"));
        // Ann has no race in the text and takes the one in the selector, here Z.
        QCOMPARE(form->document().league().roster, (std::vector<std::string>{"Ann(Z)", "Bob(T)"}));
        // Elsewhere Ctrl+V is the field's own paste.
        auto* name = Find<QLineEdit>(form, names::kPlayerNameField);
        name->setFocus();
        QApplication::clipboard()->setText("Cid");
        bool opened = false;
        // Should a dialog open after all, it is closed at once, so the test fails on `opened`
        // instead of hanging.
        OnNextModal([&](QWidget* modal) {
            opened = true;
            modal->close();
        });
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        // Gives a dialog opened by mistake time to reach the handler before the check that none
        // did.
        QTest::qWait(50);
        QVERIFY(!opened);
        QCOMPARE(name->text(), QString("Cid"));
    }

    // A list file in UTF-8 (with or without its byte-order mark) or in Windows-1251.
    void aListFileIsRead_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBFИван;z\r\nПётр,T\r\n");
        QTest::newRow("UTF-8") << QByteArray("Иван;z\nПётр,T\n");
        // These bytes are not valid UTF-8, since C8 would have to be followed by a continuation
        // byte and E2 is none.
        QTest::newRow("Windows-1251") << QByteArray("\xC8\xE2\xE0\xED;z\r\n\xCF\xB8\xF2\xF0,T\r\n");
    }
    void aListFileIsRead() {
        QFETCH(QByteArray, bytes);
        const QString path = dir->filePath("players.csv");
        Write(path, bytes);
        DialogSeen chosen;
        QStringList preview;
        OnNextModal([&](QWidget* dialog) {
            // The file dialog opens inside the click on the button, so its answer is registered
            // first.
            AnswerFileDialog(chosen, path);
            QTest::mouseClick(Find<QPushButton>(dialog, names::kPlayerListFileButton), Qt::LeftButton);
            // Read without waiting: the chosen file must already be in the preview when the click
            // returns.
            preview = Preview(dialog);
            QTest::mouseClick(Button(dialog, names::kPlayerListButtons, QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        Find<QAction>(form, names::kAddPlayerListAction)->trigger();
        QVERIFY(chosen.seen);
        QCOMPARE(chosen.name, QString("PlayerListOpenDialog"));
        QCOMPARE(chosen.filter, QString("Списки игроков (*.txt *.csv)"));
        QCOMPARE(preview.mid(0, 2), (QStringList{"1|Иван(Z)|Zerg", "2|Пётр(T)|Terran"}));
        // Whatever the file's encoding, the roster holds the same Windows-1251 bytes.
        QCOMPARE(form->document().league().roster,
                 (std::vector<std::string>{"\xC8\xE2\xE0\xED(Z)", "\xCF\xB8\xF2\xF0(T)"}));
    }

    // A list is cut at the 101-player limit, each line past it saying why.
    void aListStopsAtTheLimit() {
        League full;
        NewLeague(full);
        // The players p0 to p98 leave room for exactly two of the four lines in the list.
        for (int i = 0; i < 99; ++i)
            AddPlayer(full, "p" + std::to_string(i), 'Z');
        const QString path = dir->filePath("ninety-nine.vlm");
        Write(path, QByteArray::fromStdString(WriteLeagueFile(full)));
        form->OpenFile(path);
        QStringList preview;
        OnNextModal([&](QWidget* dialog) {
            Find<QPlainTextEdit>(dialog, names::kPlayerListText)->setPlainText("a\nb\nc\nd");
            Find<PlayerListDialog>(form, names::kPlayerListDialog)->Preview();
            preview = Preview(dialog);
            QTest::mouseClick(Button(dialog, names::kPlayerListButtons, QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        Find<QAction>(form, names::kAddPlayerListAction)->trigger();
        // The limit counts the lines accepted before: a and b bring 99 to 101, so c and d are both
        // turned away for the same reason.
        QCOMPARE(preview, (QStringList{"1|a(Z)|Zerg", "2|b(Z)|Zerg", "3|c|не добавлен: в лиге уже 101 игрок",
                                       "4|d|не добавлен: в лиге уже 101 игрок"}));
        QCOMPARE(form->document().league().roster.size(), std::size_t{101});
        // 101 players make 101 * 100 / 2 = 5050 games, so the limit on games is reached together
        // with the limit on players.
        QCOMPARE(form->document().league().games.size(), kMaxGames);
    }
};

// The class is declared in a source file and not a header, so the moc output included below is
// what supplies the definitions Q_OBJECT needs.
VELMORA_UI_TEST_MAIN(RosterCorrectionsTest)
#include "roster_corrections_test.moc"
