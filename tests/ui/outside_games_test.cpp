// Games outside the table through the real window: a caption edited in place so that it no longer
// names two players of the roster is asked about first; games whose captions name no two players
// (typed so or read so) carry a sign and a tool tip on the games page, and the status bar counts
// them, following every change of captions and roster.
#include <QHelpEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolTip>
#include <QUndoStack>

#include "app/cp1251.h"
#include "app/league_models.h"
#include "files/league_file.h"
#include "league/roster.h"
#include "tests/ui/form_driver.h"

using namespace velmora;
using namespace velmora::testing;

class OutsideGamesTest : public QObject {
    Q_OBJECT

    MainWindow* form = nullptr;
    QTreeView* games = nullptr;
    QLabel* status = nullptr;
    std::unique_ptr<QTemporaryDir> dir;

    QString Reason(int row) const {
        return games->model()->index(row, 0).data(GameListModel::OutsideTableRole).toString();
    }
    bool BarShown() const { return form->statusBar()->isVisible() && status->isVisible(); }

    // Opens a league file of Ann(Z), Bob(T) and these games.
    void OpenWith(const QStringList& captions) {
        QByteArray bytes = "Wolves\r\n01.09.05  \xEF\xEE  30.09.05\r\n2\r\nAnn(Z)\r\nBob(T)\r\n";
        bytes += QByteArray::number(captions.size()) + "\r\n";
        for (const QString& caption : captions)
            bytes += caption.toLatin1() + "\r\n2:1\r\n";
        const QString path = dir->filePath("wolves.vlm");
        Write(path, bytes);
        form->OpenFile(path);
        Find<QTabWidget>(form, names::kPages)->setCurrentIndex(1);
    }

    // Edits game `row`'s caption in place to `caption`, as typing and Enter do.
    void EditCaption(int row, const QString& caption) {
        games->setFocus();
        games->setCurrentIndex(games->model()->index(row, 0));
        QTest::keyClick(games, Qt::Key_F2);
        auto* editor = games->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        editor->setText(caption);
        QTest::keyClick(editor, Qt::Key_Return);
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(StartForms());
        form = Form1;
        WatchModels(form);
        games = Find<QTreeView>(form, names::kGameList);
        status = Find<QLabel>(form, names::kOutsideGamesStatus);
    }
    void cleanup() {
        StopForms();
        dir.reset();
    }

    void anEditThatTakesAGameOutOfTheTableAsksFirst_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");  // 0: nothing asked
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("outside");
        QTest::newRow("a typo, Yes") << "Ann(Z)  VS  Bob(T)"
                                     << "Ann(Z)  VS  Bobb(T)" << int(QMessageBox::Yes) << true << 1;
        QTest::newRow("a typo, No") << "Ann(Z)  VS  Bob(T)"
                                    << "Ann(Z)  VS  Bobb(T)" << int(QMessageBox::No) << false << 0;
        QTest::newRow("both players gone, Yes") << "Ann(Z)  VS  Bob(T)"
                                                << "Final" << int(QMessageBox::Yes) << true << 1;
        QTest::newRow("still two players of the roster") << "Ann(Z)  VS  Bob(T)"
                                                         << "Bob(T)  VS  Ann(Z)" << 0 << true << 0;
        QTest::newRow("outside already, edited again") << "Ann(Z)  VS  Bobb(T)"
                                                       << "Ann(Z)  VS  Bobby(T)" << 0 << true << 1;
        QTest::newRow("back into the table") << "Ann(Z)  VS  Bobb(T)"
                                             << "Ann(Z)  VS  Bob(T)" << 0 << true << 0;
    }
    void anEditThatTakesAGameOutOfTheTableAsksFirst() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, changed);
        QFETCH(int, outside);
        OpenWith({before});
        Answered asked;
        bool noByDefault = false;
        OnNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            asked.seen = true;
            asked.text = box->text();
            asked.objectName = box->objectName();
            noByDefault = box->defaultButton() == box->button(QMessageBox::No);
            box->button(QMessageBox::StandardButton(answer))->click();
        });
        EditCaption(0, typed);
        if (answer != 0) {
            QTRY_VERIFY(asked.seen);
            QCOMPARE(asked.objectName, QString("CaptionLeavesTableMessage"));
            QCOMPARE(asked.text,
                     QString("Игра больше не будет относиться к игрокам лиги, и её счёт перестанет "
                             "учитываться. Изменить?"));
            QVERIFY(noByDefault);
        } else {
            QTest::qWait(50);
            QVERIFY(!asked.seen);
        }
        QCOMPARE(form->document().league().games[0].caption, ToCp1251(changed ? typed : before));
        QCOMPARE(Cell(games, 0, 0), changed ? typed : before);
        QCOMPARE(form->document().undoStack()->count(), changed ? 1 : 0);
        QCOMPARE(status->text(), QString("Игр вне таблицы: %1").arg(outside));
        QCOMPARE(BarShown(), outside > 0);
        QCOMPARE(Reason(0).isEmpty(), outside == 0);
        CancelPendingModals();
    }

    // Read from a file: every game that names no two players is marked and says why.
    void gamesReadOutsideTheTableAreMarkedAndCounted() {
        OpenWith({"Ann(Z)  VS  Bob(T)", "Ann(Z)  VS  Bobb(T)", "Anne(Z)  VS  Bobb(T)", "Ann(Z)  VS  Ann(Z)"});
        QCOMPARE(Reason(0), QString());
        QCOMPARE(Reason(1),
                 QString("Игра вне таблицы.\nЕё название называет только одного игрока лиги, Ann(Z); "
                         "счёт засчитывается только ему."));
        QCOMPARE(Reason(2),
                 QString("Игра вне таблицы.\nЕё название не называет ни одного игрока лиги, и её счёт "
                         "не учитывается."));
        QVERIFY(Reason(3).contains("Ann(Z)"));
        // The score column says so too, and a game of the table has no tool tip at all.
        QCOMPARE(games->model()->index(2, 1).data(Qt::ToolTipRole).toString(), Reason(2));
        QVERIFY(!games->model()->index(0, 0).data(Qt::ToolTipRole).isValid());
        QCOMPARE(status->text(), QString("Игр вне таблицы: 3"));
        QVERIFY(BarShown());

        // The tool tip as hovering shows it.
        QApplication::processEvents();
        const QRect cell = games->visualRect(games->model()->index(2, 0));
        QHelpEvent hover(QEvent::ToolTip, cell.center(), games->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(games->viewport(), &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), Reason(2));

        // The sign is drawn before a marked caption only: the amber of its triangle is there.
        const QImage shot = games->viewport()->grab().toImage();
        auto amber = [&](int row) {
            const QRect rect = games->visualRect(games->model()->index(row, 0));
            int found = 0;
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x < rect.left() + 18; ++x) {
                    const QColor c = shot.pixelColor(x * shot.width() / games->viewport()->width(),
                                                     y * shot.height() / games->viewport()->height());
                    found += c.red() > 200 && c.green() > 140 && c.green() < 200 && c.blue() < 80;
                }
            return found;
        };
        QCOMPARE(amber(0), 0);
        QVERIFY2(amber(1) > 10, qPrintable(QString::number(amber(1))));
        QVERIFY(amber(2) > 10);
    }

    // The marks follow the roster: a player added under a caption's name brings his game into
    // the table, and undoing it takes it out again.
    void theMarksFollowTheRoster() {
        OpenWith({"Ann(Z)  VS  Bobb(T)"});
        QCOMPARE(status->text(), QString("Игр вне таблицы: 1"));
        Find<QTabWidget>(form, names::kPages)->setCurrentIndex(0);
        AddPlayers(form, {{"Bobb", 1}});
        QCOMPARE(Reason(0), QString());
        QVERIFY(!BarShown());
        QCOMPARE(status->text(), QString("Игр вне таблицы: 0"));
        form->document().undoStack()->undo();
        QVERIFY(!Reason(0).isEmpty());
        QVERIFY(BarShown());
        // A new league has none.
        Answered question;
        AnswerNextMessage(question, QMessageBox::Discard);
        form->document().undoStack()->redo();
        Find<QAction>(form, names::kNewAction)->trigger();
        QVERIFY(!BarShown());
    }

    // Without games outside the table the window is as it always was: no status bar.
    void noStatusBarWithoutGamesOutsideTheTable() {
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        QVERIFY(!form->statusBar()->isVisible());
        QCOMPARE(Find<QWidget>(form, names::kPages)->geometry().bottom() + 1, form->height());
    }
};

VELMORA_UI_TEST_MAIN(OutsideGamesTest)
#include "outside_games_test.moc"
