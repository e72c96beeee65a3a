// The archive window on a real folder, driven as a user would: every page's tables, sorting, the
// player and meetings pages, "Объединить с…", the folder followed as files are saved, added and
// removed and as the folder itself goes, a season opened in the main window (asking first about
// unsaved changes), the site exported from the window, and Файл → Архив сезонов… in the main
// window. No league file is ever written.
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTabWidget>

#include <map>

#include "app/cp1251.h"
#include "app/settings.h"
#include "files/disk.h"
#include "files/league_file.h"
#include "league/roster.h"
#include "tests/ui/form_driver.h"
#include "ui/archive/archive_pages.h"
#include "ui/archive/archive_window.h"
#include "ui/archive/meetings_page.h"
#include "ui/archive/player_page.h"
#include "ui/archive/rating_chart.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A season of the four players, every game played unless `unplayed`; Ann wins all hers in
// `annWins` seasons and loses all of them otherwise.
League Season(int month, bool annWins, bool unplayed = false, const char* ann = "Ann") {
    League league;
    NewLeague(league);
    league.clan = "Wolves";
    const std::string mm = QString("%1").arg(month, 2, 10, QChar('0')).toStdString();
    league.period = "01." + mm + ".05  \xEF\xEE  28." + mm + ".05";
    AddPlayer(league, ann, 'Z');
    AddPlayer(league, "Bob", 'T');
    AddPlayer(league, "Cid", 'P');
    AddPlayer(league, "Dan", 'R');
    for (Game& game : league.games) {
        const bool annLeft = game.caption.starts_with(ann);
        game.score = annLeft ? (annWins ? "2:0" : "0:2") : "2:1";
    }
    if (unplayed)
        league.games.back().score = "0:0";
    return league;
}

// Every file in the folder with its bytes.
std::map<QString, QByteArray> Content(const QString& folder) {
    std::map<QString, QByteArray> content;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        content[name] = Read(QDir(folder).filePath(name));
    return content;
}

// Waits until the archive has taken in what changed on disk: a new snapshot that `done` accepts.
bool WaitForUpdate(ArchiveWindow* window, const std::function<bool()>& done, int milliseconds = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        if (window->archive()->snapshot() && !window->archive()->busy() && done())
            return true;
        QTest::qWait(10);
    }
    return false;
}

int SeasonRows(ArchiveWindow* window) {
    return RowCount(window->seasonsPage()->table());
}

}  // namespace

class ArchiveWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString folder_;
    ArchiveWindow* window_ = nullptr;

    QString Path(const QString& name) const { return QDir(folder_).filePath(name); }
    void Write(const QString& name, const League& league) {
        WriteFileSafely(Local(Path(name)), WriteLeagueFile(league));
    }

private slots:
    void init() {
        folder_ = dir_.path() + "/archive-" + QString::number(QRandomGenerator::global()->generate());
        QVERIFY(QDir().mkpath(folder_));
        Write("2005-01.vlm", Season(1, true));
        Write("2005-02.vlm", Season(2, false));
        Write("2005-03.vlm", Season(3, true, true));
        WriteFileSafely(Local(Path("broken.vlm")), "not\na\nleague\n");
        QVERIFY(StartForms());
        window_ = ShowArchiveWindow(folder_);
        QVERIFY(WaitForUpdate(window_, [this] { return SeasonRows(window_) == 4; }));
    }
    void cleanup() {
        window_ = nullptr;
        StopForms();
    }

    void windowAndPages() {
        QCOMPARE(window_->windowTitle(), QString("Архив клана — Velmora"));
        auto* tabs = Find<QTabWidget>(window_, names::kArchivePages);
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions, (QStringList{"Сезоны", "Общая таблица", "Рейтинг", "Игрок", "Личные встречи"}));
        QVERIFY(window_->status()->text().contains("сезонов 4, из них прочитано 3"));
        QCOMPARE(Settings::ArchiveFolder(), QDir(folder_).absolutePath());
    }

    void seasonsPage() {
        ArchiveTable* table = window_->seasonsPage()->table();
        QCOMPARE(Cell(table, 0, 1), QString("2005-01.vlm"));
        QCOMPARE(Cell(table, 0, 2), QString("01.01.05  по  28.01.05"));
        QCOMPARE(Cell(table, 0, 3), QString("4"));
        QCOMPARE(Cell(table, 0, 4), QString("6 из 6"));
        QCOMPARE(Cell(table, 0, 5), QString("Ann"));
        QCOMPARE(Cell(table, 0, 6), QString("Bob"));
        QCOMPARE(Cell(table, 1, 5), QString("Bob"));
        // March is still running.
        QCOMPARE(Cell(table, 2, 4), QString("5 из 6"));
        QCOMPARE(Cell(table, 2, 5), QString("идёт"));
        // The file that is no league stands at its modification day, today, with the reason.
        QCOMPARE(Cell(table, 3, 1), QString("broken.vlm"));
        QVERIFY(Cell(table, 3, 2).endsWith("(без дат)"));
        QCOMPARE(Cell(table, 3, 7), QString("Invalid numeric input."));
    }

    // Sorted by a click on any column's header, on the numbers behind the texts.
    void allTimeSortsByAnyColumn() {
        ArchiveTable* table = window_->allTimePage()->table();
        QCOMPARE(RowCount(table), 4);
        QCOMPARE(Cell(table, 0, 1), QString("Bob"));  // the all-time table's own order: points
        const int points = 7, titles = 10, best = 11;
        table->sortByColumn(titles, Qt::DescendingOrder);
        QCOMPARE(Cell(table, 0, titles), QString("1"));  // Ann and Bob, one season each
        QCOMPARE(Cell(table, 3, titles), QString("0"));
        table->sortByColumn(points, Qt::AscendingOrder);
        for (int row = 1; row < RowCount(table); ++row)
            QVERIFY(Cell(table, row - 1, points).toInt() <= Cell(table, row, points).toInt());
        // A player without any finish sorts after every place.
        table->sortByColumn(best, Qt::AscendingOrder);
        QCOMPARE(Cell(table, 0, best), QString("1"));
        table->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
        QCOMPARE(Cell(table, 0, 1), QString("Ann"));
        QCOMPARE(Cell(table, 3, 1), QString("Dan"));
    }

    void ratingsPlaceProvisionalBelow() {
        ArchiveTable* table = window_->ratingsPage()->table();
        QCOMPARE(RowCount(table), 4);
        bool provisionalSeen = false;
        for (int row = 0; row < RowCount(table); ++row) {
            const bool provisional = Cell(table, row, 1).endsWith("(предварительный)");
            QVERIFY2(!provisionalSeen || provisional, "a settled rating below a provisional one");
            provisionalSeen = provisionalSeen || provisional;
            QVERIFY(Cell(table, row, 3).startsWith("± "));
        }
        // Three seasons of three games each are not enough to settle anyone.
        QVERIFY(provisionalSeen);
    }

    void playerPage() {
        PlayerPage* page = window_->playerPage();
        const int ann = page->choice()->findText("Ann");
        QVERIFY(ann >= 0);
        page->choice()->setCurrentIndex(ann);
        QCOMPARE(RowCount(page->career()), 3);
        QCOMPARE(Cell(page->career(), 0, 1), QString("1"));
        QCOMPARE(Cell(page->career(), 1, 1), QString("4"));
        QCOMPARE(Cell(page->career(), 0, 3), QString("Zerg"));
        QCOMPARE(page->chart()->curve().size(), std::size_t(3));
        QCOMPARE(page->chart()->places().size(), std::size_t(3));
        QCOMPARE(RowCount(page->races()), 4);
        QCOMPARE(Cell(page->races(), 1, 1), QString("3"));  // three games against Bob the Terran
        QCOMPARE(RowCount(page->opponents()), 3);
        QVERIFY(page->summary()->text().contains("титулов 1"));
        // Chosen from the all-time table: the page shows him.
        ArchiveTable* allTime = window_->allTimePage()->table();
        allTime->setCurrentIndex(allTime->model()->index(0, 0));
        emit allTime->activated(allTime->currentIndex());
        QCOMPARE(page->choice()->currentText(), QString("Bob"));
        QCOMPARE(Find<QTabWidget>(window_, names::kArchivePages)->currentWidget(), page);
    }

    void meetingsPage() {
        MeetingsPage* page = window_->meetingsPage();
        page->first()->setCurrentIndex(page->first()->findText("Ann"));
        page->second()->setCurrentIndex(page->second()->findText("Bob"));
        QCOMPARE(Rows(page->table()),
                 (QStringList{"01.01.05  по  28.01.05|2:0|победа", "01.02.05  по  28.02.05|0:2|поражение",
                              "01.03.05  по  28.03.05|2:0|победа"}));
        QCOMPARE(page->totals()->text(),
                 QString("Всего игр: 3; у Ann побед 2, ничьих 0, поражений 1; карты 4–2."));
        page->second()->setCurrentIndex(page->second()->findText("Ann"));
        QCOMPARE(RowCount(page->table()), 0);
        QCOMPARE(page->totals()->text(), QString("Выберите двух разных игроков."));
    }

    // A season saved (as the main window saves), added and removed: every view follows within a
    // second, and the players chosen stay chosen.
    void followsTheFolder() {
        window_->playerPage()->choice()->setCurrentIndex(window_->playerPage()->choice()->findText("Cid"));
        QElapsedTimer timer;
        timer.start();
        Write("2005-02.vlm", Season(2, true));
        QVERIFY(
            WaitForUpdate(window_, [this] { return Cell(window_->seasonsPage()->table(), 1, 5) == "Ann"; }));
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(window_->playerPage()->choice()->currentText(), QString("Cid"));
        QCOMPARE(Cell(window_->allTimePage()->table(), 0, 1), QString("Ann"));

        Write("2005-04.vlm", Season(4, false));
        QVERIFY(WaitForUpdate(window_, [this] { return SeasonRows(window_) == 5; }));
        QVERIFY(QFile::remove(Path("2005-01.vlm")));
        QVERIFY(WaitForUpdate(window_, [this] { return SeasonRows(window_) == 4; }));
        QCOMPARE(Cell(window_->seasonsPage()->table(), 0, 1), QString("2005-02.vlm"));

        // Written in place by another program, not renamed into place.
        QFile file(Path("2005-04.vlm"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(WriteLeagueFile(Season(4, true, true))));
        file.close();
        QVERIFY(
            WaitForUpdate(window_, [this] { return Cell(window_->seasonsPage()->table(), 2, 5) == "идёт"; }));
    }

    // The folder removed while open: said so, nothing shown, no crash; back when it is.
    void folderGoesAndComesBack() {
        const QString moved = folder_ + "-moved";
        QVERIFY(QDir().rename(folder_, moved));
        QVERIFY(WaitForUpdate(window_, [this] { return SeasonRows(window_) == 0; }));
        QVERIFY2(window_->status()->text().contains("не прочитать"), qPrintable(window_->status()->text()));
        QCOMPARE(RowCount(window_->allTimePage()->table()), 0);
        QVERIFY(QDir().rename(moved, folder_));
        QVERIFY(WaitForUpdate(
            window_, [this] { return SeasonRows(window_) == 4; }, 5000));
    }

    // "Объединить с…": one line added to aliases.txt, and the two players are one from then on.
    void mergePlayers() {
        PlayerPage* page = window_->playerPage();
        page->choice()->setCurrentIndex(page->choice()->findText("Dan"));
        OnNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->objectName(), QString(names::kMergeDialog));
            dialog->setTextValue("Cid");
            dialog->accept();
        });
        Find<QPushButton>(window_, names::kPlayerMergeButton)->click();
        QCOMPARE(Read(Path("aliases.txt")), QByteArray("Dan = Cid\n"));
        QVERIFY(WaitForUpdate(window_, [this] { return RowCount(window_->allTimePage()->table()) == 3; }));
        QVERIFY(window_->playerPage()->choice()->findText("Dan") < 0);
        // A bad line added by hand is reported on the seasons page with its number.
        WriteFileSafely(Local(Path("aliases.txt")), "Dan = Cid\nCid = Dan\n");
        QVERIFY(WaitForUpdate(window_, [this] { return !window_->seasonsPage()->problems()->isHidden(); }));
        QVERIFY(window_->seasonsPage()->problems()->text().startsWith("aliases.txt, строка 2:"));
    }

    // A season opened in the main window from the list; unsaved changes there are asked about.
    void openSeasonInTheMainWindow() {
        const auto before = Content(folder_);
        ArchiveTable* table = window_->seasonsPage()->table();
        table->setCurrentIndex(table->model()->index(1, 0));
        emit table->activated(table->currentIndex());
        QCOMPARE(Form1->document().fileName(), Path("2005-02.vlm"));
        QCOMPARE(Form1->document().league().roster.size(), std::size_t(4));

        AddPlayers(Form1, {{"Eve", 0}});
        QVERIFY(Form1->document().IsModified());
        Answered asked;
        AnswerNextMessage(asked, QMessageBox::Cancel);
        table->setCurrentIndex(table->model()->index(0, 0));
        emit table->activated(table->currentIndex());
        QVERIFY(asked.seen);
        QCOMPARE(asked.objectName, QString(names::kSaveChangesMessage));
        QCOMPARE(Form1->document().fileName(), Path("2005-02.vlm"));
        AnswerNextMessage(asked, QMessageBox::Discard);
        emit table->activated(table->currentIndex());
        QCOMPARE(Form1->document().fileName(), Path("2005-01.vlm"));
        QVERIFY(Content(folder_) == before);
    }

    void exportSiteFromTheWindow() {
        const QString site = dir_.path() + "/site-" + QString::number(QRandomGenerator::global()->generate());
        Answered said;
        AnswerNextMessage(said, QMessageBox::Ok);
        QVERIFY(window_->ExportSite(site));
        QVERIFY(said.seen);
        QVERIFY(said.text.contains("страниц 8"));  // the index, three seasons, four players
        QVERIFY(QFile::exists(site + "/index.html"));
        QCOMPARE(QDir(site + "/seasons").entryList(QDir::Files).size(), 3);

        // Over a folder of other files, or over the archive itself: refused, nothing written.
        const QString other = dir_.path() + "/other";
        QVERIFY(QDir().mkpath(other));
        WriteFileSafely(Local(other + "/keep.txt"), "mine");
        for (const QString& target : {other, folder_, QFileInfo(folder_).absolutePath()}) {
            const auto before = Content(target);
            AnswerNextMessage(said, QMessageBox::Ok);
            QVERIFY(!window_->ExportSite(target));
            QVERIFY(said.seen);
            QCOMPARE(said.icon, QMessageBox::Warning);
            QVERIFY(Content(target) == before);
        }
    }

    // Файл → Архив сезонов… in the main window, before the recent files' separator.
    void mainWindowMenuEntry() {
        auto* fileMenu = Find<QMenu>(Form1, names::kFileMenu);
        const QList<QAction*> actions = fileMenu->actions();
        int archive = -1, separator = -1;
        for (int i = 0; i < actions.size(); ++i) {
            if (actions[i]->objectName() == names::kArchiveAction)
                archive = i;
            if (actions[i]->objectName() == names::kFileMenuExitSeparator)
                separator = i;
        }
        QVERIFY(archive >= 0 && archive < separator);
        QCOMPARE(actions[archive]->text(), QString("Архив сезонов…"));
        // The folder dialog offers the folder last opened; cancelled, nothing changes.
        DialogSeen seen;
        OnNextModal([&seen](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (dialog == nullptr)
                return;
            seen.seen = true;
            seen.name = dialog->objectName();
            seen.offered = dialog->directory().absolutePath();
            dialog->reject();
        });
        actions[archive]->trigger();
        QVERIFY(seen.seen);
        QCOMPARE(seen.name, QString(names::kArchiveFolderDialog));
        QCOMPARE(seen.offered, QDir(folder_).absolutePath());
        QCOMPARE(window_->archive()->folder(), QDir(folder_).absolutePath());
    }

    // Closing the main window ends the program even while the archive window is open.
    void archiveWindowDoesNotKeepTheProgram() {
        QVERIFY(!window_->testAttribute(Qt::WA_QuitOnClose));
        QCOMPARE(window_->parent(), Form1);
    }
};

VELMORA_UI_TEST_MAIN(ArchiveWindowTest)
#include "archive_window_test.moc"
