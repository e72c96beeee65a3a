// The league file, the text report and the page through the real file dialogs: saving and opening
// again, refusals that leave the league on screen untouched, cancelling, the shared save dialog.
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include "files/league_file.h"
#include "tests/ui/form_driver.h"

using namespace velmora;
using namespace velmora::testing;

// Clicks the main window's tool buttons, then compares what the dialogs showed, what bytes reached
// the disk and what league the document holds. A click does not return while a modal dialog runs
// its exec(), so the answers are armed before it and fill local structs by reference from a timer.
// init() gives each test and each data row a new folder and newly started forms. cleanup() drops
// the waits still pending, which would otherwise write into structs of a test that has returned.
// Qt Test finds the tests as private slots and pairs a function with its _data() twin by name.
class FilesTest : public QObject {
    Q_OBJECT

    MainWindow* form = nullptr;
    // Belongs to the forms init() has just started and is looked up again there, because cleanup()
    // ends those forms; it holds for one test only.
    QTabWidget* pages = nullptr;
    std::unique_ptr<QTemporaryDir> dir;

    // Returns only after a dialog opened by the button has closed, so whatever answers that dialog
    // must be armed first.
    void Click(const char* button) { QTest::mouseClick(Find<QToolButton>(form, button), Qt::LeftButton); }

    // Ann(Z), Bob(T), Cid(P) of the Wolves, the first game won 2:1 and the third 3:0.
    void BuildWolves() {
        auto* clan = Find<QLineEdit>(form, names::kClanField);
        clan->setFocus();
        QTest::keyClicks(clan, "Wolves");
        auto* period = Find<QLineEdit>(form, names::kPeriodField);
        period->setFocus();
        // Typing then replaces what the field already holds instead of adding to it.
        period->selectAll();
        QTest::keyClicks(period, "010905300905");
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}, {"Cid", 2}});
        // Scores go straight to the document, by game index: 0 is Ann against Bob, 1 Ann against
        // Cid, 2 Bob against Cid. Game 1 is left at 0:0.
        form->document().SetScore(0, "2:1");
        form->document().SetScore(2, "3:0");
    }

private slots:
    void init() {
        // Replacing the pointer also deletes the previous test's folder with its files.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(StartForms());
        form = Form1;
        WatchModels(form);
        pages = Find<QTabWidget>(form, names::kPages);
    }
    void cleanup() { StopForms(); }

    void savingAndOpeningAgainRestoresTheLeague() {
        BuildWolves();
        // The twelve typed digits become two dates; the bytes EF EE are the Cyrillic "по" in the
        // league's one-byte code page, which the field shows as Unicode.
        QCOMPARE(form->document().league().period, std::string("01.09.05  \xEF\xEE  30.09.05"));
        DialogSeen save;
        AnswerFileDialog(save, dir->filePath("wolves"));
        Click("SpeedButton3");
        QVERIFY(save.seen);
        QCOMPARE(save.name, QString("SaveDialog1"));
        QCOMPARE(save.filter, QString("Velmora Files (*.vlm)"));
        // The name was typed without an extension, so finding the file here also proves that .vlm
        // was added.
        const QString saved = dir->filePath("wolves.vlm");
        QCOMPARE(Read(saved), QByteArray::fromStdString(WriteLeagueFile(form->document().league())));
        // Clan, period, player count, three players and game count make 7 lines; three games of a
        // caption and a score add 6, 13 in all.
        QCOMPARE(Read(saved).count("\r\n"), 13);
        const League before = form->document().league();
        pages->setCurrentIndex(2);
        // Taken as text, so the rows outlive the table contents that New and Open replace.
        const QStringList standings = Rows(Find<QTreeView>(form, names::kResultsTable));

        // Saved: New asks nothing.
        Click("SpeedButton1");
        // With the roster gone, the league compared after opening can only have come from the
        // file.
        QVERIFY(form->document().league().roster.empty());

        DialogSeen open;
        AnswerFileDialog(open, saved);
        Click("SpeedButton2");
        QVERIFY(open.seen);
        QCOMPARE(open.name, QString("OpenDialog1"));
        QCOMPARE(form->document().league(), before);
        QCOMPARE(Find<QLineEdit>(form, names::kClanField)->text(), QString("Wolves"));
        QCOMPARE(Find<QLineEdit>(form, names::kPeriodField)->displayText(),
                 QString("01.09.05  по  30.09.05"));
        QCOMPARE(Items(Find<QListWidget>(form, names::kRoster)), (QStringList{"Ann(Z)", "Bob(T)", "Cid(P)"}));
        QCOMPARE(Rows(Find<QTreeView>(form, "ListView1")),
                 (QStringList{"Ann(Z)  VS  Bob(T)|2:1", "Ann(Z)  VS  Cid(P)|0:0", "Bob(T)  VS  Cid(P)|3:0"}));
        // Page 2 was showing before New and Open, so this is a real return to the roster page. A
        // refused open stays where it was.
        QCOMPARE(pages->currentIndex(), 0);
        pages->setCurrentIndex(2);
        QCOMPARE(Rows(Find<QTreeView>(form, names::kResultsTable)), standings);
    }

    void theSharedSaveDialogOffersTheLeaguesNameAndEachUseItsFilter() {
        BuildWolves();
        DialogSeen first;
        // This save gives the league the file name from which both exports below derive the names
        // they offer.
        AnswerFileDialog(first, dir->filePath("wolves.vlm"));
        Click("SpeedButton3");
        DialogSeen report;
        AnswerFileDialog(report, dir->filePath("report"));
        Click("SpeedButton4");
        QVERIFY(report.seen);
        QCOMPARE(report.name, QString("SaveDialog1"));
        QCOMPARE(report.filter, QString("Text Files (*.txt)"));
        // The last name, with this dialog's extension: Enter never puts a report over the league.
        QCOMPARE(report.offered, dir->filePath("wolves.txt"));
        // A name typed without an extension gets the current filter's.
        const QByteArray text = Read(dir->filePath("report.txt"));
        QVERIFY(text.startsWith("WolvesVelmora (c 01.09.05  \xEF\xEE  30.09.05\r\n"));
        QCOMPARE(text.count("\r\n"), 11);

        DialogSeen page;
        AnswerFileDialog(page, dir->filePath("page.htm"));
        Click("SpeedButton5");
        QCOMPARE(page.filter, QString("HTML Files (*.htm)"));
        // The league's name, not the report's: each format's name comes from the league.
        QCOMPARE(page.offered, dir->filePath("wolves.htm"));
        QCOMPARE(Read(dir->filePath("page.htm")).count("\r\n"), 54 + 3 + 2);
        // The pictures land beside the page. Read() gives no bytes for a missing file, so the
        // check of the BMP signature also fails when a picture was not written.
        for (const char* picture : {"z.bmp", "t.bmp", "p.bmp", "r.bmp"})
            QVERIFY2(Read(dir->filePath(picture)).startsWith("BM"), picture);
    }

    void cancellingADialogChangesAndWritesNothing_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("open") << "SpeedButton2";
        QTest::newRow("save") << "SpeedButton3";
        QTest::newRow("text report") << "SpeedButton4";
        QTest::newRow("page") << "SpeedButton5";
    }
    void cancellingADialogChangesAndWritesNothing() {
        QFETCH(QString, button);
        BuildWolves();
        const League before = form->document().league();
        DialogSeen seen;
        Answered question;
        if (button == "SpeedButton2")
            // Open asks about the unsaved changes first; not saving them still keeps them until
            // another league is really opened.
            AnswerNextMessageThen(question, QMessageBox::Discard, [&] { AnswerFileDialog(seen, QString()); });
        else
            AnswerFileDialog(seen, QString());
        // A file written under a relative name would now land in the folder whose listing is
        // checked below.
        QDir::setCurrent(dir->path());
        Click(qPrintable(button));
        QCOMPARE(question.seen, button == "SpeedButton2");
        QVERIFY(seen.seen);
        QCOMPARE(form->document().league(), before);
        QCOMPARE(QDir(dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        // The results table is not even recomputed.
        QCOMPARE(RowCount(Find<QTreeView>(form, names::kResultsTable)), 0);
    }

    void aFileThatCannotBeOpenedLeavesTheLeagueAsItWas_data() {
        QTest::addColumn<QByteArray>("content");  // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::newRow("a missing file") << QByteArray() << "File not found.";
        QTest::newRow("a count that is not a number")
            << QByteArray("Hawks\r\n01.01.01  \xEF\xEE  02.02.02\r\nmany\r\n") << "Invalid numeric input.";
        // The roster of one, Zed(Z), reads well before "3abc" fails, so a reader that filled the
        // document as it went would leave Zed in it. Leading digits do not make a number.
        QTest::newRow("a bad game count after a good roster")
            << QByteArray("Hawks\r\nx\r\n1\r\nZed(Z)\r\n3abc\r\n") << "Invalid numeric input.";
        // One over the limit of 101. The file ends right after the count, so the refusal must come
        // from the count itself, before any player is read.
        QTest::newRow("more players than a league holds")
            << QByteArray("Hawks\r\nx\r\n102\r\n")
            << "Файл лиги обещает 102 игроков, а в лиге их может быть не больше 101: файл повреждён.";
        // 101 players meeting once each make 101 * 100 / 2 = 5050 games, and 5051 is one more. The
        // limit holds even though this file promises no players.
        QTest::newRow("more games than a league holds")
            << QByteArray("Hawks\r\nx\r\n0\r\n5051\r\n")
            << "Файл лиги обещает 5051 игр, а в лиге их может быть не больше 5050: файл повреждён.";
    }
    void aFileThatCannotBeOpenedLeavesTheLeagueAsItWas() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        BuildWolves();
        // Opening a league successfully ends on page 0, so starting from page 1 makes an unwanted
        // switch visible.
        pages->setCurrentIndex(1);
        const League before = form->document().league();
        const QString path = dir->filePath("damaged.vlm");
        if (!content.isEmpty())
            Write(path, content);
        DialogSeen open;
        Answered error;
        Answered question;
        // Not saving the changes loses nothing while the league to open cannot be read.
        AnswerNextMessageThen(question, QMessageBox::Discard, [&] {
            // Armed ahead of the wait for the error: both take the next modal widget they meet,
            // and a message wait that met the file dialog would be used up on it without an
            // answer.
            AnswerFileDialog(open, path);
            AnswerNextMessage(error, QMessageBox::Ok, Form1);
        });
        Click("SpeedButton2");
        QVERIFY(question.seen);
        QVERIFY(open.seen);
        // The error box may come after Click() has returned, so events are processed until its
        // wait has answered it.
        QTRY_VERIFY(error.seen);
        QCOMPARE(error.text, message);
        QCOMPARE(error.title, QString("Velmora"));
        QCOMPARE(error.icon, QMessageBox::Critical);
        QCOMPARE(form->document().league(), before);
        QCOMPARE(Find<QListWidget>(form, names::kRoster)->count(), 3);
        QCOMPARE(pages->currentIndex(), 1);
    }

    void aFailedSaveSaysWhyAndKeepsTheEarlierFile() {
        BuildWolves();
        Answered error;
        AnswerNextMessage(error, QMessageBox::Ok);
        // The parent folder does not exist. The path is handed to SaveLeague() directly, so no
        // file dialog takes part.
        RunHandler([&] { form->SaveLeague(dir->filePath("no such folder/wolves.vlm")); });
        QVERIFY(error.seen);
        QCOMPARE(error.text, QString("Invalid filename."));

        // A folder in place of the file: the folder and what it holds stay.
        QVERIFY(QDir(dir->path()).mkpath("taken.vlm/inside"));
        Answered denied;
        AnswerNextMessage(denied, QMessageBox::Ok);
        RunHandler([&] { form->SaveLeague(dir->filePath("taken.vlm")); });
        // Needs no separate check that the box came: without one the text would still be empty.
        QCOMPARE(denied.text, QString("File access denied."));
        QVERIFY(QDir(dir->filePath("taken.vlm/inside")).exists());
    }

    void aLongClanNameFromAFileIsShownWhole() {
        const QString path = dir->filePath("long.vlm");
        // The shortest whole league: clan, period, no players, no games. The clan name is exactly
        // 30 characters long.
        Write(path, "A clan name of thirty letters.\r\n01.09.05  \xEF\xEE  30.09.05\r\n0\r\n0\r\n");
        DialogSeen open;
        AnswerFileDialog(open, path);
        Click("SpeedButton2");
        QCOMPARE(Find<QLineEdit>(form, names::kClanField)->text(), QString("A clan name of thirty letters."));
        // Checked beside the field, since a field that cut the name could also pass the cut text
        // back to the document.
        QCOMPARE(form->document().league().clan, std::string("A clan name of thirty letters."));
    }
};

// Defines main(), which makes this a test program of its own. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp file.
VELMORA_UI_TEST_MAIN(FilesTest)
#include "files_test.moc"
