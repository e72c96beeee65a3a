// The main window on a desktop: its default size and place, the geometry it keeps between runs,
// stretching (the lists take the room, the counters keep their size), fitting the desktop's font,
// leagues dropped on it, the recent files, and the game list's keys.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <chrono>
#include <thread>

#include "app/cp1251.h"
#include "app/race_pictures.h"
#include "app/settings.h"
#include "files/disk.h"
#include "files/league_file.h"
#include "league/roster.h"
#include "tests/ui/form_driver.h"
#include "ui/pages/crosstable_page.h"
#include "ui/pages/forecast_page.h"
#include "ui/pages/matchup_page.h"
#include "ui/score_dialog.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// The old default client area: still the least the window takes, and its default height.
const QSize kDefaultClient(479, 531);

QString SettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/velmora/velmora.conf");
}

// Writes a league of the given players (entries with their race letter) to `path`.
void WriteLeague(const QString& path, const std::vector<std::pair<std::string, char>>& players) {
    League league;
    NewLeague(league);
    for (const auto& [name, race] : players)
        AddPlayer(league, name, race);
    WriteFileSafely(QFile::encodeName(path).toStdString(), WriteLeagueFile(league));
}

// The actions of Файл → Последние файлы, as the files they open.
QStringList RecentEntries(MainWindow* form) {
    QStringList files;
    for (QAction* action : Find<QMenu>(form, names::kRecentFilesMenu)->actions())
        files << action->data().toString();
    return files;
}

QMimeData* Urls(const QList<QUrl>& urls) {
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

// A drag entering `target`, as the window system delivers it; true when it was accepted.
bool DragEnters(QWidget* target, const QMimeData* data) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(target, &enter);
    return enter.isAccepted();
}

// A drop on `target` after the drag entered it, as the window system delivers them (Qt hands a
// drop only to a widget the drag entered); true when the drop was accepted.
bool Dropped(QWidget* target, const QMimeData* data) {
    DragEnters(target, data);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Every tab's caption whole inside the tab bar, no scroll arrows shown.
void VerifyEveryTabShows(MainWindow* form) {
    QTabBar* bar = Find<QTabWidget>(form, names::kPages)->tabBar();
    for (QToolButton* arrow : bar->findChildren<QToolButton*>())
        QVERIFY2(!arrow->isVisible(), qPrintable(arrow->objectName()));
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        QVERIFY2(
            bar->rect().contains(tab) && tab.width() >= bar->fontMetrics().horizontalAdvance(bar->tabText(i)),
            qPrintable(bar->tabText(i)));
    }
}

// Lays out every page at the window's size, as showing each one does.
void ShowEveryPage(MainWindow* form) {
    for (int page = 0; page < Find<QTabWidget>(form, names::kPages)->count(); ++page) {
        Find<QTabWidget>(form, names::kPages)->setCurrentIndex(page);
        QApplication::processEvents();
    }
    Find<QTabWidget>(form, names::kPages)->setCurrentIndex(0);
    QApplication::processEvents();
}

}  // namespace

class DesktopWindowTest : public QObject {
    Q_OBJECT

    MainWindow* form = nullptr;
    QTemporaryDir dir;

    void start() {
        QVERIFY(StartForms());
        form = Form1;
        WatchModels(form);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

private slots:
    void init() {
        // Every test starts as a first run: no geometry, no recent files.
        QFile::remove(SettingsFile());
        QVERIFY(!QFile::exists(SettingsFile()));
    }
    void cleanup() {
        StopForms();
        form = nullptr;
    }

    void settingsStayInTheTestsOwnFolder() {
        QVERIFY2(SettingsFile().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")),
                 qPrintable(SettingsFile()));
        QVERIFY(!qEnvironmentVariable("XDG_CONFIG_HOME").isEmpty());
    }

    // The default size is the old one made as wide as the tabs' captions need (the captions need
    // more than the old 479 pixels); the least stays the old size, and the place is the old one.
    void opensWideEnoughForEveryTabAtTheDefaultPlace() {
        start();
        const QSize least(kDefaultClient.width(), kDefaultClient.height() + form->menuBar()->height());
        QCOMPARE(form->height(), least.height());
        QVERIFY2(form->width() > least.width(), qPrintable(QString::number(form->width())));
        VerifyEveryTabShows(form);
        QCOMPARE(form->minimumSize(), least);
        QCOMPARE(form->pos(), QPoint(248, 155));
        QVERIFY(form->maximumWidth() > 4000 && form->maximumHeight() > 4000);
        QVERIFY(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) ||
                !form->windowFlags().testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!form->windowIcon().isNull());
        form->resize(200, 150);
        QCOMPARE(form->size(), least);
    }

    void theGeometryLeftAtCloseComesBack() {
        start();
        const QSize defaultSize = form->size();
        form->resize(720, 640);
        form->move(60, 40);
        QApplication::processEvents();
        // Closing refused keeps nothing; the geometry is kept when the window really closes. Only
        // unsaved changes make closing ask.
        AddPlayers(form, {{"Ann", 0}});
        Answered no;
        AnswerNextMessage(no, QMessageBox::Cancel);
        form->close();
        QVERIFY(no.seen);
        QVERIFY(!QFile::exists(SettingsFile()));
        Answered yes;
        AnswerNextMessage(yes, QMessageBox::Discard);
        QVERIFY(form->close());
        QVERIFY(yes.seen);
        QVERIFY(QFile::exists(SettingsFile()));
        StopForms();

        start();
        QCOMPARE(form->size(), QSize(720, 640));
        QCOMPARE(form->pos(), QPoint(60, 40));
        // A geometry that cannot be read is no reason not to open at the default.
        StopForms();
        {
            QSettings store(SettingsFile(), QSettings::IniFormat);
            store.setValue("MainWindow/geometry", QByteArray("not a geometry"));
        }
        start();
        QCOMPARE(form->size(), defaultSize);
        QCOMPARE(form->pos(), QPoint(248, 155));
    }

    // Stretched, the roster, the game list, the results table and the analysis pages' views take
    // the room; the player's group keeps its height, the counters and the league header their size.
    void stretchingGrowsTheViewsOnly() {
        start();
        QWidget* views[] = {
            Find<QListWidget>(form, names::kRoster),      Find<ReportView>(form, names::kGameList),
            Find<ReportView>(form, names::kResultsTable), Find<QWidget>(form, names::kCrossTable),
            Find<QWidget>(form, names::kRaceChart),       Find<QWidget>(form, names::kForecastTable)};
        QWidget* fixed[] = {
            Find<QGroupBox>(form, names::kMapsWonGroup), Find<QGroupBox>(form, names::kMapsLostGroup),
            Find<QLineEdit>(form, names::kClanField), Find<PeriodField>(form, names::kPeriodField),
            Find<QPushButton>(form, names::kAddPlayerButton)};
        ShowEveryPage(form);
        QList<QSize> viewsBefore, fixedBefore;
        for (QWidget* view : views)
            viewsBefore << view->size();
        for (QWidget* control : fixed)
            fixedBefore << control->size();
        const int groupHeight = Find<QGroupBox>(form, names::kNewPlayerGroup)->height();

        form->resize(form->width() + 300, form->height() + 200);
        ShowEveryPage(form);
        for (std::size_t i = 0; i < std::size(views); ++i) {
            const QSize grown = views[i]->size() - viewsBefore[static_cast<qsizetype>(i)];
            QVERIFY2(grown.width() >= 250 && grown.height() >= 150,
                     qPrintable(views[i]->objectName() +
                                QString(" grew by %1x%2").arg(grown.width()).arg(grown.height())));
        }
        for (std::size_t i = 0; i < std::size(fixed); ++i)
            QCOMPARE(fixed[i]->size(), fixedBefore[static_cast<qsizetype>(i)]);
        QCOMPARE(Find<QGroupBox>(form, names::kNewPlayerGroup)->height(), groupHeight);

        // Maximised, the pages fill the screen and still keep the counters' size.
        form->showMaximized();
        QTRY_VERIFY(form->isMaximized());
        ShowEveryPage(form);
        QTRY_VERIFY(Find<ReportView>(form, names::kResultsTable)->width() > viewsBefore[2].width());
        QCOMPARE(Find<QGroupBox>(form, names::kMapsWonGroup)->size(), fixedBefore[0]);
    }

    // At the default size every control of the pages gets at least the room its text needs,
    // inside its parent, and every tab shows its caption whole, with a 9, 10 or 11 point desktop
    // font; the window keeps the default height and grows only as wide as the tabs need.
    void theDefaultSizeFitsTheDesktopFont_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("9 pt") << 9;
        QTest::newRow("10 pt") << 10;
        QTest::newRow("11 pt") << 11;
    }
    void theDefaultSizeFitsTheDesktopFont() {
        QFETCH(int, points);
        const QFont desktop = QApplication::font();
        QFont face = desktop;
        face.setPointSize(points);
        QApplication::setFont(face);
        start();
        QApplication::setFont(desktop);
        QCOMPARE(form->font().pointSize(), points);
        QCOMPARE(form->height(), kDefaultClient.height() + form->menuBar()->height());
        QVERIFY(form->width() >= kDefaultClient.width());
        VerifyEveryTabShows(form);
        // No wider than the captions need: the last tab ends near the window's edge.
        QTabBar* bar = Find<QTabWidget>(form, names::kPages)->tabBar();
        QVERIFY2(form->width() - bar->tabRect(bar->count() - 1).right() < 40,
                 qPrintable(QString("%1 %2").arg(form->width()).arg(bar->tabRect(bar->count() - 1).right())));
        for (int page = 0; page < 3; ++page) {
            Find<QTabWidget>(form, names::kPages)->setCurrentIndex(page);
            QApplication::processEvents();
            QWidget* shown = Find<QTabWidget>(form, names::kPages)->currentWidget();
            for (QWidget* control : shown->findChildren<QWidget*>()) {
                if (!control->isVisible() ||
                    qobject_cast<QAbstractItemView*>(control->parentWidget()) != nullptr ||
                    control->objectName().startsWith("qt_"))
                    continue;
                const QString what = control->objectName() + " on page " + QString::number(page);
                if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control) ||
                    qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                    qobject_cast<QGroupBox*>(control))
                    QVERIFY2(control->width() >= control->minimumSizeHint().width() &&
                                 control->height() >= control->minimumSizeHint().height(),
                             qPrintable(what));
                QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(what));
            }
        }
    }

    // The results table shows the race pictures at their own 31 x 29; at twice the pixel ratio
    // each picture pixel becomes a sharp 2 x 2 block, not a blur.
    void theResultsIconsAreThePicturesAtTheScreensRatio() {
        start();
        // One player of each race, named by the race's index; the table's icons are then its rows'.
        AddPlayers(form, {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}});
        Find<QTabWidget>(form, names::kPages)->setCurrentIndex(2);
        auto* table = Find<ReportView>(form, names::kResultsTable);
        QCOMPARE(table->iconSize(), QSize(31, 29));
        auto IconOfRace = [table](int race) {
            for (int row = 0; row < table->model()->rowCount(); ++row)
                if (Cell(table, row, 1) == QString::number(race))
                    return table->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
            return QIcon();
        };
        for (int race = 0; race < 4; ++race) {
            const QImage picture = RaceIcon(race).toImage().convertToFormat(QImage::Format_ARGB32);
            const QIcon icon = IconOfRace(race);
            QCOMPARE(icon.pixmap(QSize(31, 29), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
                     picture);
            const QImage doubled =
                icon.pixmap(QSize(31, 29), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(doubled.size(), QSize(62, 58));
            for (int y = 0; y < 58; ++y)
                for (int x = 0; x < 62; ++x)
                    QVERIFY2(doubled.pixel(x, y) == picture.pixel(x / 2, y / 2),
                             qPrintable(QString("race %1 at %2,%3").arg(race).arg(x).arg(y)));
        }
    }

    void dropAcceptsOneLeagueFileOnly_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a league file") << "league" << true;
        QTest::newRow("a league file named in capitals") << "capitals" << true;
        QTest::newRow("a text file") << "text" << false;
        QTest::newRow("two league files") << "two" << false;
        QTest::newRow("a folder named like a league") << "folder" << false;
        QTest::newRow("a web address") << "web" << false;
        QTest::newRow("plain text") << "plain" << false;
    }
    void dropAcceptsOneLeagueFileOnly() {
        QFETCH(QString, what);
        QFETCH(bool, accepted);
        WriteLeague(path("wolves.vlm"), {{"Ann", 'Z'}, {"Bob", 'T'}});
        WriteLeague(path("BEARS.VLM"), {{"Cid", 'P'}});
        WriteLeague(path("notes.txt"), {{"Dan", 'R'}});
        QDir(dir.path()).mkpath("folder.vlm");
        std::unique_ptr<QMimeData> data;
        if (what == "league")
            data.reset(Urls({QUrl::fromLocalFile(path("wolves.vlm"))}));
        else if (what == "capitals")
            data.reset(Urls({QUrl::fromLocalFile(path("BEARS.VLM"))}));
        else if (what == "text")
            data.reset(Urls({QUrl::fromLocalFile(path("notes.txt"))}));
        else if (what == "two")
            data.reset(
                Urls({QUrl::fromLocalFile(path("wolves.vlm")), QUrl::fromLocalFile(path("BEARS.VLM"))}));
        else if (what == "folder")
            data.reset(Urls({QUrl::fromLocalFile(path("folder.vlm"))}));
        else if (what == "web")
            data.reset(Urls({QUrl("https://example.org/wolves.vlm")}));
        else {
            data.reset(new QMimeData);
            data->setText(path("wolves.vlm"));
        }
        start();
        AddPlayers(form, {{"Eve", 0}});
        const std::vector<std::string> before = form->document().league().roster;
        // On the window and on a field, which would otherwise take the file as text.
        for (QWidget* target : {static_cast<QWidget*>(form),
                                static_cast<QWidget*>(Find<QLineEdit>(form, names::kPlayerNameField))})
            QCOMPARE(DragEnters(target, data.get()), accepted);
        const QString nameTyped = Find<QLineEdit>(form, names::kPlayerNameField)->text();
        // Eve is not saved: a league dropped asks first, and opens once the changes are let go.
        Answered question;
        if (accepted)
            AnswerNextMessage(question, QMessageBox::Discard);
        QCOMPARE(Dropped(Find<QLineEdit>(form, names::kPlayerNameField), data.get()), accepted);
        if (accepted) {
            QTRY_VERIFY(form->document().league().roster != before);
            QCOMPARE(question.objectName, QString("SaveChangesMessage"));
            QCOMPARE(form->document().fileName(), what == "league" ? path("wolves.vlm") : path("BEARS.VLM"));
            QCOMPARE(form->windowTitle(), QString(what == "league" ? "wolves.vlm" : "BEARS.VLM") +
                                              QString::fromUtf8("[*] — Velmora"));
            QVERIFY(!form->isWindowModified());
            QCOMPARE(RecentEntries(form).value(0), form->document().fileName());
        } else {
            QTest::qWait(20);
            QCOMPARE(form->document().league().roster, before);
            QVERIFY(form->document().fileName().isEmpty());
            QCOMPARE(Find<QLineEdit>(form, names::kPlayerNameField)->text(), nameTyped);
        }
    }

    // A dropped league that cannot be read says so as Open does, and the empty league stays.
    void aDroppedDamagedLeagueIsReportedAsOpenReportsIt() {
        QFile damaged(path("broken.vlm"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("12.12.12\r\nwolves\r\nmany\r\n");
        damaged.close();
        start();
        Answered viaOpen;
        // The open dialog answered with the file, then the message that follows it.
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog != nullptr);
            AnswerNextMessage(viaOpen, QMessageBox::Ok, dialog);
            for (const char* view : {"listView", "treeView"})
                Find<QAbstractItemView>(dialog, view)->clearSelection();
            Find<QLineEdit>(dialog, "fileNameEdit")->setText(path("broken.vlm"));
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        QTest::mouseClick(Find<QToolButton>(form, names::kOpenButton), Qt::LeftButton);
        QTRY_VERIFY(viaOpen.seen);
        QCOMPARE(viaOpen.objectName, QString("ErrorMessage"));

        Answered viaDrop;
        AnswerNextMessage(viaDrop, QMessageBox::Ok);
        std::unique_ptr<QMimeData> data(Urls({QUrl::fromLocalFile(path("broken.vlm"))}));
        QVERIFY(Dropped(form, data.get()));
        QTRY_VERIFY(viaDrop.seen);
        QCOMPARE(viaDrop.text, viaOpen.text);
        QCOMPARE(viaDrop.objectName, viaOpen.objectName);
        QCOMPARE(form->document().league().roster.size(), std::size_t{0});
        QCOMPARE(form->windowTitle(), QString("Velmora"));
    }

    void recentFilesAreTheLastEightOpenedOrSavedNewestFirst() {
        start();
        QVERIFY(!Find<QMenu>(form, names::kRecentFilesMenu)->isEnabled());
        QVERIFY(Find<QMenu>(form, names::kFileMenu)
                    ->actions()
                    .indexOf(Find<QMenu>(form, names::kRecentFilesMenu)->menuAction()) <
                Find<QMenu>(form, names::kFileMenu)
                    ->actions()
                    .indexOf(form->findChild<QAction*>(QString::fromLatin1(names::kFileMenuExitSeparator))));
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        QStringList saved;
        for (int i = 0; i < 10; ++i) {
            saved.prepend(path(qPrintable(QString("league%1.vlm").arg(i))));
            form->SaveLeague(saved.first());
        }
        QCOMPARE(RecentEntries(form), saved.mid(0, 8));
        QVERIFY(Find<QMenu>(form, names::kRecentFilesMenu)->isEnabled());
        QCOMPARE(Find<QMenu>(form, names::kRecentFilesMenu)->actions().value(0)->text(),
                 QString("&1 ") + QDir::toNativeSeparators(saved.first()));

        // Opening one puts it first without a second entry; the list outlives the window.
        Find<QMenu>(form, names::kRecentFilesMenu)->actions().value(5)->trigger();
        QTRY_COMPARE(form->document().fileName(), saved[5]);
        QStringList expected = saved.mid(0, 8);
        expected.move(5, 0);
        QCOMPARE(RecentEntries(form), expected);
        StopForms();
        start();
        QCOMPARE(RecentEntries(form), expected);
        QCOMPARE(form->document().league().roster.size(), std::size_t{0});

        // A league saved under another spelling of a listed path is the same entry.
        form->SaveLeague(dir.path() + "/./" + QFileInfo(expected[3]).fileName());
        QCOMPARE(RecentEntries(form).value(0), expected[3]);
        QCOMPARE(RecentEntries(form).size(), 8);
    }

    void aRecentFileThatIsGoneIsReportedAndTakenOff() {
        WriteLeague(path("kept.vlm"), {{"Ann", 'Z'}, {"Bob", 'T'}});
        WriteLeague(path("gone.vlm"), {{"Cid", 'P'}});
        start();
        form->OpenFile(path("kept.vlm"));
        form->OpenFile(path("gone.vlm"));
        form->OpenFile(path("kept.vlm"));
        QCOMPARE(RecentEntries(form), (QStringList{path("kept.vlm"), path("gone.vlm")}));
        QVERIFY(QFile::remove(path("gone.vlm")));
        AddPlayers(form, {{"Eve", 2}});
        const std::vector<std::string> before = form->document().league().roster;

        Answered answered;
        AnswerNextMessage(answered, QMessageBox::Ok);
        Find<QMenu>(form, names::kRecentFilesMenu)->actions().value(1)->trigger();
        QTRY_VERIFY(answered.seen);
        QCOMPARE(answered.objectName, QString("RecentFileMissingMessage"));
        QVERIFY2(answered.text.contains(QDir::toNativeSeparators(path("gone.vlm"))),
                 qPrintable(answered.text));
        QCOMPARE(RecentEntries(form), QStringList{path("kept.vlm")});
        QCOMPARE(form->document().league().roster, before);
        QCOMPARE(form->document().fileName(), path("kept.vlm"));
        StopForms();
        start();
        QCOMPARE(RecentEntries(form), QStringList{path("kept.vlm")});
    }

    // Opening does not wait for the settings file, but what it listed reaches the file while the
    // window is still open, newest list last, and another program reading the file sees it.
    void theRecentFilesReachTheSettingsFileWhileTheWindowIsOpen() {
        QStringList leagues;
        for (int i = 0; i < 12; ++i) {
            leagues.prepend(path(qPrintable(QString("open%1.vlm").arg(i))));
            WriteLeague(leagues.first(), {{"Ann", 'Z'}, {"Bob", 'T'}});
        }
        start();
        // In quick succession, so that lists are given while earlier ones are being written.
        for (int i = leagues.size() - 1; i >= 0; --i)
            form->OpenFile(leagues[i]);
        form->OpenFile(leagues[3]);
        QStringList expected = leagues.mid(0, 8);
        expected.move(3, 0);
        QCOMPARE(RecentEntries(form), expected);
        Settings::Flush();
        QVERIFY(QFile::exists(SettingsFile()));
        QCOMPARE(QSettings(SettingsFile(), QSettings::IniFormat).value("RecentFiles/files").toStringList(),
                 expected);
        QCOMPARE(Settings::RecentFiles(), expected);

        // Taking a file off the list reaches the file as well.
        Settings::RemoveRecentFile(expected[0]);
        Settings::Flush();
        QCOMPARE(QSettings(SettingsFile(), QSettings::IniFormat).value("RecentFiles/files").toStringList(),
                 expected.mid(1));
    }

    // Opening never waits for the settings file, while ending the program waits until what the
    // open listed is in it: here another holder keeps the file locked for a second.
    void openingDoesNotWaitForTheSettingsFileButTheEndDoes() {
        using namespace std::chrono_literals;
        WriteLeague(path("held.vlm"), {{"Ann", 'Z'}, {"Bob", 'T'}});
        start();
        QVERIFY(QDir().mkpath(QFileInfo(SettingsFile()).path()));
        QLockFile held(SettingsFile() + ".lock");
        QVERIFY(held.tryLock(0));
        QElapsedTimer clock;
        clock.start();
        std::thread holder([&held] {
            std::this_thread::sleep_for(1s);
            held.unlock();
        });
        form->OpenFile(path("held.vlm"));
        const qint64 opened = clock.elapsed();
        const QStringList listed = RecentEntries(form);
        StopForms();
        const QStringList written =
            QSettings(SettingsFile(), QSettings::IniFormat).value("RecentFiles/files").toStringList();
        holder.join();  // before any check can end the test
        QVERIFY2(opened < 1000, qPrintable(QString("the open took %1 ms").arg(opened)));
        QCOMPARE(listed, QStringList{path("held.vlm")});
        QCOMPARE(written, QStringList{path("held.vlm")});
        start();
        QCOMPARE(RecentEntries(form), QStringList{path("held.vlm")});
    }

    // Enter, the keypad's Enter and Space on the selected game open its score dialog, as a
    // double click does; F2 edits the selected game's caption whichever of its cells is current.
    void gameListKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("scores");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << true;
        QTest::newRow("F2") << int(Qt::Key_F2) << false;
    }
    void gameListKeys() {
        QFETCH(int, key);
        QFETCH(bool, scores);
        start();
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}, {"Cid", 2}});
        Find<QTabWidget>(form, names::kPages)->setCurrentIndex(1);
        auto* games = Find<ReportView>(form, names::kGameList);
        games->setFocus();
        games->setCurrentIndex(games->model()->index(1, 1));
        QCOMPARE(games->selectedRow(), 1);

        bool dialogSeen = false;
        int scoredGame = -1;
        OnNextModal([&](QWidget* modal) {
            dialogSeen = modal->objectName() == QString::fromLatin1(names::kScoreDialog);
            // The game the dialog names.
            scoredGame =
                form->document().FindGame(ToCp1251(Find<QLabel>(modal, names::kScoredGameLabel)->text()));
            modal->close();
        });
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(games, Qt::Key(key), modifiers);
        if (scores) {
            QTRY_VERIFY(dialogSeen);
            QCOMPARE(scoredGame, 1);
            return;
        }
        auto* editor = games->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), QString("Ann(Z)  VS  Cid(P)"));
        // Still a game of two players of the league, so that nothing is asked.
        editor->setText("Cid(P)  VS  Ann(Z)");
        // Enter in the editor commits the caption and opens no score dialog.
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(form->document().league().games[1].caption, std::string("Cid(P)  VS  Ann(Z)"));
        QTest::qWait(50);
        QVERIFY(!dialogSeen);
    }

    void keysWithoutASelectedGameDoNothing() {
        start();
        AddPlayers(form, {{"Ann", 0}, {"Bob", 1}});
        Find<QTabWidget>(form, names::kPages)->setCurrentIndex(1);
        Find<ReportView>(form, names::kGameList)->setFocus();
        Find<ReportView>(form, names::kGameList)->clearSelection();
        QCOMPARE(Find<ReportView>(form, names::kGameList)->selectedRow(), -1);
        bool dialogSeen = false;
        OnNextModal([&](QWidget* modal) {
            dialogSeen = true;
            modal->close();
        });
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_F2})
            QTest::keyClick(Find<ReportView>(form, names::kGameList), key);
        QTest::qWait(50);
        QVERIFY(!dialogSeen);
        QVERIFY(Find<ReportView>(form, names::kGameList)->viewport()->findChild<QLineEdit*>() == nullptr);
    }
};

VELMORA_UI_TEST_MAIN(DesktopWindowTest)
#include "desktop_window_test.moc"
