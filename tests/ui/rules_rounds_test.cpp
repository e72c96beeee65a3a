// The league's rules and rounds in the window: the rules dialog and its undo, the rule named
// under the results, the rounds page with its deadlines, overdue games and copied round, the
// overdue count in the status bar, and a damaged rules block said on opening.
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/cp1251.h"
#include "files/rounds_text.h"
#include "league/rounds.h"
#include "tests/ui/form_driver.h"
#include "ui/pages/rounds_page.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// A and B level on 5 points; B ahead on maps, A on Sonneborn-Berger (see the core's tie-break
// tests); C and D behind.
void BergerLeague(LeagueDocument& document) {
    for (const char* name : {"A", "B", "C", "D"})
        document.AddPlayer(name, 'Z');
    const std::pair<const char*, const char*> scores[] = {
        {"A(Z)  VS  B(Z)", "1:1"}, {"A(Z)  VS  C(Z)", "1:0"}, {"B(Z)  VS  D(Z)", "3:0"},
        {"C(Z)  VS  D(Z)", "2:1"}, {"A(Z)  VS  D(Z)", "1:1"}, {"B(Z)  VS  C(Z)", "1:1"}};
    for (const auto& [caption, score] : scores)
        document.SetScore(document.FindGame(caption), score);
}

QStringList Names(const std::vector<ResultRow>& rows) {
    QStringList names;
    for (const ResultRow& row : rows)
        names << QString::fromStdString(row.subItems[0]);
    return names;
}

// Ticks the criteria named, in this order, and unticks the rest; the order is made with the
// dialog's own Up button.
void Choose(QWidget* dialog, const QStringList& chosen) {
    auto* list = Find<QListWidget>(dialog, names::kRulesCriteria);
    auto* up = Find<QPushButton>(dialog, names::kRulesUp);
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Unchecked);
    for (qsizetype c = 0; c < chosen.size(); ++c) {
        const QList<QListWidgetItem*> found = list->findItems(chosen[c], Qt::MatchExactly);
        QVERIFY(found.size() == 1);
        found[0]->setCheckState(Qt::Checked);
        list->setCurrentItem(found[0]);
        while (list->currentRow() > c)
            up->click();
    }
}

}  // namespace

class RulesRoundsTest : public QObject {
    Q_OBJECT

    MainWindow* form = nullptr;
    QTabWidget* pages = nullptr;

private slots:
    void init() {
        qunsetenv("VELMORA_TODAY");
        QVERIFY(StartForms());
        form = Form1;
        WatchModels(form);
        pages = Find<QTabWidget>(form, names::kPages);
    }
    void cleanup() {
        StopForms();
        qunsetenv("VELMORA_TODAY");
    }

    void rulesDialogRanksAndUndoes() {
        BergerLeague(form->document());
        pages->setCurrentWidget(Find<QWidget>(form, names::kResultsPage));
        QCOMPARE(Names(form->results()), (QStringList{"B", "A", "C", "D"}));
        QCOMPARE(Find<QLabel>(form, names::kResultsRule)->text(),
                 QString("При равенстве очков: разница карт."));

        bool seen = false;
        OnNextModal([&](QWidget* dialog) {
            seen = dialog->objectName() == QLatin1String(names::kRulesDialog);
            Choose(dialog, {"Личные встречи", "Коэффициент Бергера"});
            Find<QPushButton>(dialog, names::kRulesOk)->click();
        });
        Find<QAction>(form, names::kRulesAction)->trigger();
        QVERIFY(seen);
        QCOMPARE(form->document().league().rules.tiebreak,
                 (std::vector<TieBreak>{TieBreak::HeadToHead, TieBreak::SonnebornBerger}));
        QCOMPARE(Names(form->results()), (QStringList{"A", "B", "C", "D"}));
        QCOMPARE(Find<QLabel>(form, names::kResultsRule)->text(),
                 QString("При равенстве очков: личные встречи, коэффициент Бергера."));
        QVERIFY(form->isWindowModified() || form->document().IsModified());
        // The forecast ranks its seasons by the rule and names it too.
        pages->setCurrentWidget(Find<QWidget>(form, names::kForecastPage));
        QCOMPARE(Find<QLabel>(form, names::kForecastRule)->text(),
                 QString("При равенстве очков: личные встречи, коэффициент Бергера."));
        pages->setCurrentWidget(Find<QWidget>(form, names::kResultsPage));

        form->document().undoStack()->undo();
        QVERIFY(form->document().league().rules.DefaultTieBreak());
        QCOMPARE(Names(form->results()), (QStringList{"B", "A", "C", "D"}));
        form->document().undoStack()->redo();
        QCOMPARE(Names(form->results()), (QStringList{"A", "B", "C", "D"}));
    }

    // Nothing ticked cannot be accepted, and Cancel changes nothing.
    void nothingTickedIsRefused() {
        bool okEnabled = true, hinted = false;
        OnNextModal([&](QWidget* dialog) {
            Choose(dialog, {});
            okEnabled = Find<QPushButton>(dialog, names::kRulesOk)->isEnabled();
            hinted = Find<QLabel>(dialog, names::kRulesHint)->isVisibleTo(dialog);
            qobject_cast<QDialog*>(dialog)->reject();
        });
        Find<QAction>(form, names::kRulesAction)->trigger();
        QVERIFY(!okEnabled);
        QVERIFY(hinted);
        QVERIFY(form->document().league().rules.IsDefault());
        QCOMPARE(form->document().undoStack()->count(), 0);
    }

    void roundsPage() {
        qputenv("VELMORA_TODAY", "2005-09-15");
        LeagueDocument& document = form->document();
        for (const char* name : {"Ann", "Bob", "Cid", "Dan"})
            document.AddPlayer(name, 'T');
        document.SetPeriod("01.09.05  \xEF\xEE  30.09.05");
        // Round 1 (until 11.09) is Ann-Dan and Bob-Cid; one of them is played.
        document.SetScore(document.FindGame("Bob(T)  VS  Cid(T)"), "2:0");
        pages->setCurrentWidget(Find<QWidget>(form, names::kRoundsPage));
        auto* view = Find<QTreeWidget>(form, names::kRoundsView);
        QCOMPARE(view->topLevelItemCount(), 3);
        QCOMPARE(view->topLevelItem(0)->text(2), QString("до 11.09.2005"));
        QCOMPARE(view->topLevelItem(1)->text(0), QString("Тур 2 (текущий)"));
        QCOMPARE(view->topLevelItem(2)->text(2), QString("до 30.09.2005"));
        const QTreeWidgetItem* first = view->topLevelItem(0);
        QCOMPARE(first->childCount(), 2);
        QCOMPARE(first->text(1), QString("1 из 2"));
        for (int i = 0; i < 2; ++i) {
            const QTreeWidgetItem* game = first->child(i);
            const bool played = game->text(0) == QLatin1String("Bob(T)  VS  Cid(T)");
            QCOMPARE(game->checkState(0), played ? Qt::Checked : Qt::Unchecked);
            QCOMPARE(game->text(2), played ? QString() : QString("просрочена"));
        }
        QCOMPARE(Find<QLabel>(form, names::kRoundsDates)->text(),
                 QString("Текущий тур: 2, до 20.09.2005. Просрочено игр: 1."));

        // Копировать тур: the selected game's round, as the rounds export writes it.
        view->setCurrentItem(first->child(1));
        Find<QPushButton>(form, names::kCopyRoundButton)->click();
        const std::string expected = WriteRoundText(document.league(), PlanRounds(document.league()), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(expected));
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("Тур 1, до 11.09.2005\n"));

        // The overdue game in the status bar on the games page, not on the rounds page.
        QVERIFY(form->findChild<QLabel*>(names::kOverdueStatus) == nullptr);
        pages->setCurrentWidget(Find<QWidget>(form, names::kGamesPage));
        auto* overdue = form->findChild<QLabel*>(names::kOverdueStatus);
        QVERIFY(overdue != nullptr);
        QVERIFY(overdue->text().startsWith("Просрочено игр: 1"));
        QVERIFY(form->statusBar()->isVisibleTo(form));
        // Played, it is overdue no more, and the bar goes.
        document.SetScore(document.FindGame("Ann(T)  VS  Dan(T)"), "1:0");
        QVERIFY(form->findChild<QLabel*>(names::kOverdueStatus) == nullptr);
        QVERIFY(!form->statusBar()->isVisibleTo(form));

        // A player added while the page is on show plans the rounds anew and says so.
        pages->setCurrentWidget(Find<QWidget>(form, names::kRoundsPage));
        QVERIFY(!Find<QLabel>(form, names::kRoundsReplanned)->isVisibleTo(form));
        document.AddPlayer("Eve", 'P');
        QCOMPARE(view->topLevelItemCount(), 5);
        QVERIFY(Find<QLabel>(form, names::kRoundsReplanned)->isVisibleTo(form));
        // A score does not.
        pages->setCurrentWidget(Find<QWidget>(form, names::kGamesPage));
        pages->setCurrentWidget(Find<QWidget>(form, names::kRoundsPage));
        document.SetScore(document.FindGame("Ann(T)  VS  Eve(P)"), "2:1");
        QVERIFY(!Find<QLabel>(form, names::kRoundsReplanned)->isVisibleTo(form));
    }

    void roundsWithoutDeadlines() {
        LeagueDocument& document = form->document();
        document.AddPlayer("Ann", 'T');
        pages->setCurrentWidget(Find<QWidget>(form, names::kRoundsPage));
        QCOMPARE(Find<QLabel>(form, names::kRoundsDates)->text(),
                 QString("Туров нет: в лиге меньше двух игроков."));
        QVERIFY(!Find<QPushButton>(form, names::kCopyRoundButton)->isEnabled());
        document.AddPlayer("Bob", 'T');
        document.SetPeriod("31.02.05  \xEF\xEE  30.09.05");
        QCOMPARE(Find<QLabel>(form, names::kRoundsDates)->text(),
                 QString("Сроков нет: в периоде лиги дата, которой нет в календаре."));
        auto* view = Find<QTreeWidget>(form, names::kRoundsView);
        QCOMPARE(view->topLevelItemCount(), 1);
        QCOMPARE(view->topLevelItem(0)->text(2), QString());
        // A caption edited by hand names no two players: outside the rounds.
        document.SetCaption(0, "Ann(T) against Bob(T)");
        QCOMPARE(view->topLevelItemCount(), 2);
        QCOMPARE(view->topLevelItem(1)->text(0), QString("Вне туров"));
        QCOMPARE(view->topLevelItem(1)->child(0)->text(0), QString("Ann(T) against Bob(T)"));
    }

    void damagedBlockSaidOnOpening() {
        QTemporaryDir dir;
        const QString path = dir.filePath("damaged.vlm");
        Write(path,
              "Wolves\r\n12.12.12  \xEF\xEE  12.12.12\r\n2\r\nA(Z)\r\nB(Z)\r\n1\r\nA(Z)  VS  B(Z)\r\n2:1\r\n"
              "[velmora]\r\nkeep=me\r\ntiebreak=h2h,nope\r\n");
        Answered answered;
        AnswerNextMessage(answered, QMessageBox::Ok);
        form->OpenFile(path);
        QVERIFY(answered.seen);
        QCOMPARE(answered.objectName, QString(names::kRulesDamageMessage));
        QVERIFY(answered.text.contains("строка 11"));
        QVERIFY(answered.text.contains("tiebreak=h2h,nope"));
        QVERIFY(form->document().league().rules.DefaultTieBreak());
        QCOMPARE(form->document().league().rules.unknown.size(), std::size_t{1});
        QCOMPARE(form->document().league().games.size(), std::size_t{1});
    }
};

VELMORA_UI_TEST_MAIN(RulesRoundsTest)
#include "rules_rounds_test.moc"
