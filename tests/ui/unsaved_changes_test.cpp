// The question before unsaved work is put aside, driven through the real window: closing it, New,
// Open, a recent file and a dropped league each ask "Сохранить изменения в лиге «NAME»?" while
// there are unsaved changes (or a recovered league not yet saved) and nothing otherwise;
// Сохранить writes the known file or runs the save dialog, and a save cancelled or failed keeps
// the league as Отмена does.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>

#include "files/disk.h"
#include "files/league_file.h"
#include "league/roster.h"
#include "tests/ui/form_driver.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

void WriteLeague(const QString& path, const std::vector<std::pair<std::string, char>>& players) {
    League league;
    NewLeague(league);
    for (const auto& [name, race] : players)
        AddPlayer(league, name, race);
    WriteFileSafely(QFile::encodeName(path).toStdString(), WriteLeagueFile(league));
}

// A drop of `path` on the window, as the window system delivers it.
void DropFile(QWidget* target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

std::vector<std::string> Roster(const MainWindow* form) {
    return form->document().league().roster;
}

}  // namespace

class UnsavedChangesTest : public QObject {
    Q_OBJECT

    MainWindow* form = nullptr;
    std::unique_ptr<QTemporaryDir> dir;

    QString path(const char* name) const { return dir->filePath(QString::fromLatin1(name)); }
    void Click(const char* button) { QTest::mouseClick(Find<QToolButton>(form, button), Qt::LeftButton); }

    // The league to put aside: wolves.vlm opened with a player added since (`known`), or two
    // players typed into a league without a file. other.vlm, the league to open instead, is the
    // second recent file.
    void Prepare(bool known) {
        WriteLeague(path("wolves.vlm"), {{"Ann", 'Z'}, {"Bob", 'T'}});
        WriteLeague(path("other.vlm"), {{"Eve", 'R'}});
        form->OpenFile(path("other.vlm"));
        if (known) {
            form->OpenFile(path("wolves.vlm"));
            AddPlayers(form, {{"Cid", 2}});
        } else {
            form->OpenFile(path("wolves.vlm"));
            Click("SpeedButton1");
            AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        }
        QVERIFY(form->document().IsModified());
    }

    // Starts `trigger`; the open dialog, should one come, is answered with other.vlm.
    void Trigger(const QString& trigger) {
        if (trigger == "close") {
            form->close();
        } else if (trigger == "new") {
            Click("SpeedButton1");
        } else if (trigger == "open") {
            Click("SpeedButton2");
        } else if (trigger == "recent") {
            const QList<QAction*> recent = Find<QMenu>(form, names::kRecentFilesMenu)->actions();
            QCOMPARE(recent.value(1)->data().toString(), path("other.vlm"));
            recent.value(1)->trigger();
        } else if (trigger == "drop") {
            DropFile(form, path("other.vlm"));
        }
    }

    // Whether `trigger` went ahead: the window closed, the league emptied or other.vlm opened.
    bool WentAhead(const QString& trigger) {
        if (trigger == "close")
            return !form->isVisible();
        if (trigger == "new")
            return Roster(form).empty() && form->document().fileName().isEmpty();
        return form->document().fileName() == path("other.vlm") &&
               Roster(form) == std::vector<std::string>{"Eve(R)"};
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      QStringLiteral("/velmora/velmora.conf"));
        QVERIFY(StartForms());
        form = Form1;
        WatchModels(form);
    }
    void cleanup() {
        StopForms();
        dir.reset();
    }

    void eachWayOfPuttingTheLeagueAsideAsks_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("known");      // the league has its own file
        QTest::addColumn<QString>("saveAs");  // the save dialog's answer; empty: cancelled
        QTest::addColumn<bool>("goesAhead");
        for (const char* trigger : {"close", "new", "open", "recent", "drop"}) {
            QTest::addRow("%s: Отмена keeps the league", trigger)
                << trigger << int(QMessageBox::Cancel) << false << QString() << false;
            QTest::addRow("%s: Не сохранять lets it go", trigger)
                << trigger << int(QMessageBox::Discard) << false << QString() << true;
            QTest::addRow("%s: Сохранить writes the league's own file", trigger)
                << trigger << int(QMessageBox::Save) << true << QString() << true;
            QTest::addRow("%s: Сохранить runs the save dialog", trigger)
                << trigger << int(QMessageBox::Save) << false << QString("saved") << true;
            QTest::addRow("%s: a cancelled save dialog keeps the league", trigger)
                << trigger << int(QMessageBox::Save) << false << QString() << false;
        }
    }
    void eachWayOfPuttingTheLeagueAsideAsks() {
        QFETCH(QString, trigger);
        QFETCH(int, answer);
        QFETCH(bool, known);
        QFETCH(QString, saveAs);
        QFETCH(bool, goesAhead);
        Prepare(known);
        const League before = form->document().league();
        const QByteArray wolves = Read(path("wolves.vlm"));

        Answered question;
        DialogSeen save, open;
        AnswerNextMessageThen(question, QMessageBox::StandardButton(answer), [&] {
            if (answer == QMessageBox::Save && !known)
                AnswerFileDialog(save, saveAs.isEmpty() ? QString() : dir->filePath(saveAs));
            if (trigger == "open" && goesAhead)
                AnswerFileDialog(open, path("other.vlm"));
        });
        Trigger(trigger);
        QTRY_VERIFY(question.seen);
        QCOMPARE(question.objectName, QString("SaveChangesMessage"));
        QCOMPARE(question.title, QString("Velmora"));
        QCOMPARE(question.text, known ? QString("Сохранить изменения в лиге «wolves.vlm»?")
                                      : QString("Сохранить изменения в лиге «без имени»?"));
        if (goesAhead) {
            QTRY_VERIFY(WentAhead(trigger));
        } else {
            QTest::qWait(50);
            QVERIFY(!WentAhead(trigger));
            QCOMPARE(form->document().league(), before);
            QVERIFY(form->document().IsModified());
            QVERIFY(form->isVisible());
        }
        QCOMPARE(save.seen, answer == QMessageBox::Save && !known);
        // The league as it was is what was saved, byte for byte as the league file writes it.
        const QByteArray written = QByteArray::fromStdString(WriteLeagueFile(before));
        if (answer == QMessageBox::Save && known)
            QCOMPARE(Read(path("wolves.vlm")), written);
        else
            QCOMPARE(Read(path("wolves.vlm")), wolves);
        if (!saveAs.isEmpty())
            QCOMPARE(Read(dir->filePath(saveAs + ".vlm")), written);
    }

    // A save that fails says why and keeps the league, as Отмена does; so does declining to
    // replace a league file another program changed.
    void aFailedOrDeclinedSaveKeepsTheLeague_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("the file cannot be written") << true;
        QTest::newRow("replacing the changed file declined") << false;
    }
    void aFailedOrDeclinedSaveKeepsTheLeague() {
        QFETCH(bool, replace);
        Prepare(true);
        const League before = form->document().league();
        // The league's folder is gone: its file has changed under the league and cannot be written.
        QVERIFY(QDir(dir->path()).removeRecursively());
        Answered question, changed, error;
        AnswerNextMessageThen(question, QMessageBox::Save, [&] {
            AnswerNextMessageThen(changed, replace ? QMessageBox::Yes : QMessageBox::No, [&] {
                if (replace)
                    AnswerNextMessage(error, QMessageBox::Ok);
            });
        });
        Click("SpeedButton1");
        QTRY_VERIFY(question.seen);
        QTRY_VERIFY(changed.seen);
        QCOMPARE(changed.objectName, QString("FileChangedMessage"));
        if (replace) {
            QTRY_VERIFY(error.seen);
            QCOMPARE(error.objectName, QString("ErrorMessage"));
        }
        QTest::qWait(50);
        QCOMPARE(form->document().league(), before);
        QVERIFY(form->document().IsModified());
        QCOMPARE(form->document().fileName(), path("wolves.vlm"));
    }

    // Without unsaved changes nothing is asked: a fresh league, a saved one, one undone back to
    // where it was saved.
    void nothingIsAskedWithoutUnsavedChanges_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("league");
        for (const char* trigger : {"close", "new", "open", "recent", "drop"})
            for (const char* league : {"fresh", "saved", "undone"})
                QTest::addRow("%s, %s", trigger, league) << trigger << league;
    }
    void nothingIsAskedWithoutUnsavedChanges() {
        QFETCH(QString, trigger);
        QFETCH(QString, league);
        WriteLeague(path("other.vlm"), {{"Eve", 'R'}});
        WriteLeague(path("wolves.vlm"), {{"Ann", 'Z'}});
        form->OpenFile(path("other.vlm"));
        form->OpenFile(path("wolves.vlm"));
        if (league == "fresh") {
            Click("SpeedButton1");
        } else if (league == "saved") {
            AddPlayers(form, {{"Bob", 1}});
            Find<QAction>(form, names::kSaveAction)->trigger();
        } else {
            AddPlayers(form, {{"Bob", 1}});
            form->document().undoStack()->undo();
        }
        QVERIFY(!form->document().IsModified());
        QStringList modals;
        OnNextModal([&](QWidget* modal) {
            modals << modal->objectName();
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                for (const char* view : {"listView", "treeView"})
                    Find<QAbstractItemView>(dialog, view)->clearSelection();
                Find<QLineEdit>(dialog, "fileNameEdit")->setText(path("other.vlm"));
                QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            } else {
                modal->close();
            }
        });
        Trigger(trigger);
        QTRY_VERIFY(WentAhead(trigger));
        // Open shows its file dialog, and nothing else shows at all.
        QCOMPARE(modals, trigger == "open" ? QStringList{"OpenDialog1"} : QStringList{});
    }

    // A league brought back after a crash is unsaved until it is saved, undone or not.
    void aRecoveredLeagueAsksUntilSaved() {
        League league;
        NewLeague(league);
        AddPlayer(league, "Ann", 'Z');
        form->OpenRecovered(WriteLeagueFile(league), QString(), FileStamp{});
        QCOMPARE(form->windowTitle(), QString("без имени[*] — Velmora"));
        QVERIFY(form->isWindowModified());
        AddPlayers(form, {{"Bob", 1}});
        form->document().undoStack()->undo();
        Answered question;
        AnswerNextMessage(question, QMessageBox::Cancel);
        Click("SpeedButton1");
        QVERIFY(question.seen);
        QCOMPARE(question.text, QString("Сохранить изменения в лиге «без имени»?"));
        QCOMPARE(Roster(form), std::vector<std::string>{"Ann(Z)"});

        // Saved, it is at rest: New goes ahead unasked.
        form->SaveLeague(path("back.vlm"));
        QCOMPARE(form->windowTitle(), QString("back.vlm[*] — Velmora"));
        bool asked = false;
        OnNextModal([&](QWidget* modal) {
            asked = true;
            modal->close();
        });
        Click("SpeedButton1");
        QVERIFY(!asked);
        QVERIFY(Roster(form).empty());
    }

    // Сохранить is the default (Enter) and Escape is Отмена.
    void enterSavesAndEscapeCancels() {
        Prepare(true);
        QString defaultText, escapeText;
        OnNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            defaultText = box->defaultButton()->text();
            escapeText = box->escapeButton()->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        Click("SpeedButton1");
        QCOMPARE(defaultText, QString("Сохранить"));
        QCOMPARE(escapeText, QString("Отмена"));
        QCOMPARE(Roster(form).size(), std::size_t{3});
        QVERIFY(form->document().IsModified());

        OnNextModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
        Click("SpeedButton1");
        QVERIFY(Roster(form).empty());
        QCOMPARE(Read(path("wolves.vlm")).count("Cid(P)"), 3);
    }
};

VELMORA_UI_TEST_MAIN(UnsavedChangesTest)
#include "unsaved_changes_test.moc"
