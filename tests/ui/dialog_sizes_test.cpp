// The dialogs at the desktop's font: the player's games dialog and the score dialog can be resized
// and cut nothing off (the race strip, the "Против рас" label, the title, the caption, the hint)
// at 9, 10 and 11 points, however small they are made; the fixed dialogs ask for no maximise
// button.
#include <QLabel>
#include <QMessageBox>
#include <QWindow>

#include "tests/ui/form_driver.h"
#include "ui/pages/race_record_view.h"
#include "ui/player_games_dialog.h"
#include "ui/score_dialog.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Every label, button and list box inside `dialog` at least as large as its text asks and inside
// its parent.
void VerifyNothingCutOff(QWidget* dialog, const QString& where) {
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        if (!control->isVisible() || control->objectName().startsWith("qt_") ||
            qobject_cast<QAbstractItemView*>(control->parentWidget()) != nullptr)
            continue;
        const QString what = where + ": " + control->objectName() + " " + control->metaObject()->className();
        auto* label = qobject_cast<QLabel*>(control);
        // The game's caption is shortened in the middle on purpose; its tool tip holds it whole.
        const bool elided = label != nullptr && !label->toolTip().isEmpty() &&
                            control->objectName() == QString::fromLatin1(names::kScoredGameLabel);
        if ((label != nullptr && !label->wordWrap() && !elided) || qobject_cast<QAbstractButton*>(control) ||
            qobject_cast<QComboBox*>(control))
            QVERIFY2(control->width() >= control->minimumSizeHint().width() &&
                         control->height() >= control->minimumSizeHint().height(),
                     qPrintable(what + QString(" %1x%2 of %3x%4")
                                           .arg(control->width())
                                           .arg(control->height())
                                           .arg(control->minimumSizeHint().width())
                                           .arg(control->minimumSizeHint().height())));
        if (label != nullptr && label->wordWrap())
            QVERIFY2(control->height() >= label->heightForWidth(control->width()), qPrintable(what));
        QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(what));
    }
}

// The widest the window manager's title could be: bold, beside an icon and three buttons.
int TitleRoom(const QWidget* window) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(window->windowTitle()) + 4 * metrics.height();
}

}  // namespace

class DialogSizesTest : public QObject {
    Q_OBJECT

    MainWindow* form = nullptr;
    QFont desktop;

private slots:
    void initTestCase() { desktop = QApplication::font(); }
    void cleanup() {
        StopForms();
        QApplication::setFont(desktop);
    }

    void theResizableDialogsCutNothingOff_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("9 pt") << 9;
        QTest::newRow("10 pt") << 10;
        QTest::newRow("11 pt") << 11;
    }
    void theResizableDialogsCutNothingOff() {
        QFETCH(int, points);
        QFont face = desktop;
        face.setPointSize(points);
        QApplication::setFont(face);
        QVERIFY(StartForms());
        form = Form1;
        AddPlayers(form, {{"Konstantin_Velikolepny", 0}, {"Bob", 1}, {"Cid", 2}, {"Dan", 3}});
        form->document().SetScore(0, "3:1");
        form->document().SetScore(1, "2:2");
        form->document().SetScore(3, "0:3");

        auto* games = Find<PlayerGamesDialog>(form, names::kPlayerGamesDialog);
        games->SetPlayer("Konstantin_Velikolepny(Z)", "Konstantin_Velikolepny");
        games->show();
        QVERIFY(QTest::qWaitForWindowExposed(games));
        auto* record = Find<RaceRecordView>(games, names::kPlayerRaceRecord);
        QVERIFY(record->recordText(1).contains("1–0–0"));
        QVERIFY(games->maximumWidth() > games->minimumWidth() &&
                games->maximumHeight() > games->minimumHeight());
        QVERIFY2(games->width() >= TitleRoom(games), qPrintable(QString::number(games->width())));
        VerifyNothingCutOff(games, QString("player's games at %1 pt").arg(points));
        // Made as small as it lets itself be, still nothing cut off.
        games->resize(10, 10);
        QApplication::processEvents();
        VerifyNothingCutOff(games, QString("the smallest player's games at %1 pt").arg(points));
        QVERIFY2(games->width() >= TitleRoom(games), qPrintable(QString::number(games->width())));
        games->hide();

        auto* score = Find<ScoreDialog>(form, names::kScoreDialog);
        score->SetGame("Konstantin_Velikolepny(Z)  VS  Bob(T)", "3:1");
        score->show();
        QVERIFY(QTest::qWaitForWindowExposed(score));
        QVERIFY(score->maximumWidth() > score->minimumWidth());
        QCOMPARE(Find<QLabel>(score, names::kScoredGameLabel)->text(),
                 QString("Konstantin_Velikolepny(Z)  VS  Bob(T)"));
        VerifyNothingCutOff(score, QString("score at %1 pt").arg(points));
        score->resize(10, 10);
        QApplication::processEvents();
        VerifyNothingCutOff(score, QString("the smallest score at %1 pt").arg(points));
        // Smaller than the caption, the caption is shortened and whole in its tool tip.
        auto* caption = Find<QLabel>(score, names::kScoredGameLabel);
        QVERIFY(caption->text() != QString("Konstantin_Velikolepny(Z)  VS  Bob(T)"));
        QCOMPARE(caption->toolTip(), QString("Konstantin_Velikolepny(Z)  VS  Bob(T)"));
        score->resize(900, score->height());
        QApplication::processEvents();
        QCOMPARE(caption->text(), QString("Konstantin_Velikolepny(Z)  VS  Bob(T)"));
        QCOMPARE(caption->toolTip(), QString());
        score->hide();
    }

    // No dialog asks for a maximise button; the fixed ones, Qt's message boxes included, keep
    // their size.
    void noDialogAsksForAMaximiseButton() {
        QVERIFY(StartForms());
        form = Form1;
        auto flagsOf = [](QWidget* dialog) {
            return dialog->windowHandle() != nullptr ? dialog->windowHandle()->flags()
                                                     : dialog->windowFlags();
        };
        for (const char* name : {names::kAboutDialog, names::kScoreDialog, names::kPlayerGamesDialog}) {
            auto* dialog = Find<QDialog>(form, name);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            const Qt::WindowFlags flags = flagsOf(dialog);
            QVERIFY2(flags.testFlag(Qt::CustomizeWindowHint) &&
                         !flags.testFlag(Qt::WindowMaximizeButtonHint) &&
                         !flags.testFlag(Qt::WindowMinimizeButtonHint) &&
                         flags.testFlag(Qt::WindowCloseButtonHint),
                     name);
            dialog->hide();
        }
        QCOMPARE(Find<QDialog>(form, names::kAboutDialog)->minimumSize(),
                 Find<QDialog>(form, names::kAboutDialog)->maximumSize());
        Qt::WindowFlags message;
        bool seen = false;
        OnNextModal([&](QWidget* box) {
            seen = true;
            message = flagsOf(box);
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
        AddPlayers(form, {{"Ann", 0}, {"Ann", 0}});
        QVERIFY(seen);
        QVERIFY(message.testFlag(Qt::CustomizeWindowHint) && !message.testFlag(Qt::WindowMaximizeButtonHint));
    }
};

VELMORA_UI_TEST_MAIN(DialogSizesTest)
#include "dialog_sizes_test.moc"
