/*
 * Joins a live archive of season files to a window of five tabbed pages. A folder given to
 * OpenFolder goes to the archive, whose updated signal hands one snapshot to the pages and
 * rewrites the status line. Requests travel the other way as page signals: a season opens in the
 * main window, a player leads to the player page, and a merge is written to the aliases file, to
 * come back with a later snapshot. Export does not use the snapshot on screen but reads the folder
 * itself. The free functions at the end put the entry in the main window's menu and show the
 * window.
 */
#include "ui/archive/archive_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <algorithm>

#include "app/archive_export.h"
#include "app/archive_texts.h"
#include "app/cp1251.h"
#include "app/error_message.h"
#include "app/settings.h"
#include "files/archive_disk.h"
#include "files/disk.h"
#include "ui/application.h"
#include "ui/archive/archive_pages.h"
#include "ui/archive/meetings_page.h"
#include "ui/archive/player_page.h"
#include "ui/controls.h"
#include "ui/main_window.h"
#include "ui/object_names.h"

namespace velmora {

namespace {

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A folder chosen in a dialog of its own name, offering `start`.
QString ChooseDirectory(QWidget* parent, const char* name, const QString& title, const QString& start) {
    QFileDialog dialog(parent, title, start);
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Cancelling gives an empty string, which the callers take as no choice made.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

ArchiveWindow::ArchiveWindow(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setObjectName(QString::fromLatin1(names::kArchiveWindow));
    setWindowTitle(tr("Архив клана") + QStringLiteral(" — ") + ApplicationTitle());
    // The main window is the program: closing it ends the program, this window with it.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* bar = new QMenuBar(this);
    bar->setObjectName(QString::fromLatin1(names::kArchiveMenuBar));
    setMenuBar(bar);
    QMenu* menu = bar->addMenu(tr("Архив"));
    menu->setObjectName(QString::fromLatin1(names::kArchiveMenu));
    QAction* open = menu->addAction(tr("Открыть папку…"));
    open->setObjectName(QString::fromLatin1(names::kArchiveOpenAction));
    open->setShortcut(QKeySequence::Open);
    QAction* site = menu->addAction(tr("Экспорт сайта…"));
    site->setObjectName(QString::fromLatin1(names::kArchiveExportSiteAction));
    menu->addSeparator();
    QAction* close = menu->addAction(tr("Закрыть"));
    close->setObjectName(QString::fromLatin1(names::kArchiveCloseAction));
    close->setShortcut(QKeySequence::Close);
    connect(open, &QAction::triggered, this, [this] { RunHandler([this] { ChooseFolder(); }); });
    connect(site, &QAction::triggered, this, [this] { RunHandler([this] { ChooseSiteFolder(); }); });
    // WA_DeleteOnClose is not set, so closing only hides the window; its archive and pages stay
    // for ShowArchiveWindow to show again.
    connect(close, &QAction::triggered, this, &QWidget::close);

    pages_ = new PageTabs(this);
    pages_->setObjectName(QString::fromLatin1(names::kArchivePages));
    seasons_ = new SeasonsPage(pages_);
    allTime_ = new AllTimePage(pages_);
    ratings_ = new RatingsPage(pages_);
    player_ = new PlayerPage(pages_);
    meetings_ = new MeetingsPage(pages_);
    pages_->addTab(seasons_, tr("Сезоны"));
    pages_->addTab(allTime_, tr("Общая таблица"));
    pages_->addTab(ratings_, tr("Рейтинг"));
    pages_->addTab(player_, tr("Игрок"));
    pages_->addTab(meetings_, tr("Личные встречи"));
    setCentralWidget(pages_);

    status_ = new QLabel(this);
    status_->setObjectName(QString::fromLatin1(names::kArchiveStatus));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(status_, 1);

    connect(&archive_, &LiveArchive::updated, this, &ArchiveWindow::Updated);
    // scanning_ is raised here and dropped in Updated, so the status line carries the note of
    // updating just between the two.
    connect(&archive_, &LiveArchive::scanStarted, this, [this] {
        scanning_ = true;
        UpdateStatus();
    });
    connect(seasons_, &SeasonsPage::openSeason, this, [this](const QString& path) { OpenSeason(path); });
    connect(allTime_, &AllTimePage::showPlayer, this, &ArchiveWindow::ShowPlayer);
    connect(ratings_, &RatingsPage::showPlayer, this, &ArchiveWindow::ShowPlayer);
    connect(player_, &PlayerPage::merge, this,
            [this](const QString& name, const QString& into) { RunHandler([&] { Merge(name, into); }); });
    resize(900, 600);
    UpdateStatus();
}

ArchiveWindow::~ArchiveWindow() = default;

void ArchiveWindow::OpenFolder(const QString& folder) {
    if (folder.isEmpty())
        return;
    // An absolute path keeps its meaning when the program is next started from another directory.
    // It is saved before the folder is read, so a folder that proves unreadable is remembered too.
    const QString absolute = QDir(folder).absolutePath();
    Settings::SetArchiveFolder(absolute);
    archive_.Open(absolute);
    UpdateStatus();
}

void ArchiveWindow::Updated() {
    // Cleared before UpdateStatus, which would otherwise go on saying that the archive is being
    // updated.
    scanning_ = false;
    const auto snapshot = archive_.snapshot();
    seasons_->Show(snapshot);
    allTime_->Show(snapshot);
    ratings_->Show(snapshot);
    player_->Show(snapshot);
    meetings_->Show(snapshot);
    UpdateStatus();
}

// The cases run from the least known to the most: no folder, no snapshot yet, a folder that can't
// be read, then the counts. The order matters, as the snapshot may be null until the second case
// is past.
void ArchiveWindow::UpdateStatus() {
    const QString folder = Shown(archive_.folder());
    const auto snapshot = archive_.snapshot();
    if (archive_.folder().isEmpty()) {
        status_->setText(tr("Архив не открыт: Архив → Открыть папку…"));
        return;
    }
    if (!snapshot) {
        status_->setText(tr("Чтение папки %1…").arg(folder));
        return;
    }
    if (snapshot->folder_error) {
        status_->setText(tr("Папку %1 не прочитать: %2 Архив покажет её снова, когда она появится.")
                             .arg(folder, ErrorText(snapshot->folder_error)));
        return;
    }
    // ok() adds 1 for a season that was read, so twelve files with two unreadable ones show as 12
    // seasons, 10 read.
    int withFigures = 0;
    for (const auto& season : snapshot->archive.seasons)
        withFigures += season->ok();
    const int seasons = static_cast<int>(snapshot->archive.seasons.size());
    QString text = seasons == 0 ? tr("%1: в папке нет файлов лиг (.vlm)").arg(folder)
                                : tr("%1: сезонов %2, из них прочитано %3; игроков %4")
                                      .arg(folder)
                                      .arg(seasons)
                                      .arg(withFigures)
                                      .arg(snapshot->archive.players.size());
    if (scanning_)
        text += QStringLiteral(" ") + tr("(обновляется…)");
    status_->setText(text);
}

void ArchiveWindow::ChooseFolder() {
    const QString start = archive_.folder().isEmpty() ? Settings::ArchiveFolder() : archive_.folder();
    const QString folder =
        ChooseDirectory(this, names::kArchiveFolderDialog, tr("Папка архива клана"), start);
    OpenFolder(folder);
}

void ArchiveWindow::Message(const QString& text, bool error) {
    QMessageBox box(error ? QMessageBox::Warning : QMessageBox::Information, windowTitle(), text,
                    QMessageBox::Ok, this);
    box.setObjectName(QString::fromLatin1(names::kArchiveMessage));
    box.exec();
}

void ArchiveWindow::ChooseSiteFolder() {
    if (archive_.folder().isEmpty()) {
        Message(tr("Сначала откройте архив: Архив → Открыть папку…"), true);
        return;
    }
    // The dialog starts beside the archive: for an archive in /clan/seasons it opens /clan.
    const QString output = ChooseDirectory(this, names::kSiteFolderDialog, tr("Папка сайта архива"),
                                           QFileInfo(archive_.folder()).absolutePath());
    if (!output.isEmpty())
        ExportSite(output);
}

// Checks the target, reads the folder, writes the site and tells the outcome. Past the clash
// check, trouble is gathered in `failure`, which stays empty on success, so the cursor is put back
// and the message chosen in one place.
bool ArchiveWindow::ExportSite(const QString& output) {
    const std::string folder = LocalPath(archive_.folder());
    const std::string target = LocalPath(output);
    // A non-empty answer is the reason to refuse the target, and is shown before anything is read
    // or written.
    if (const QString clash = SiteOutputClash(target, folder); !clash.isEmpty()) {
        Message(clash, true);
        return false;
    }
    // Qt stacks override cursors, so this one is matched by a single restore below, done before
    // the message box opens so that the box does not appear under a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The site from the files as they are now, with their leagues for the seasons' pages.
    const auto snapshot = ReadArchiveFolder(folder, {.allow_short = false, .keep_leagues = true});
    QString failure;
    int pages = 0;
    if (snapshot->folder_error) {
        failure =
            tr("Папку %1 не прочитать: %2").arg(Shown(archive_.folder()), ErrorText(snapshot->folder_error));
    } else if (std::none_of(snapshot->archive.seasons.begin(), snapshot->archive.seasons.end(),
                            [](const auto& season) { return season->ok(); })) {
        // none_of is true for an empty list as well, so a folder with no season files ends here
        // too.
        failure = tr("В архиве нет ни одного прочитанного сезона: сайт не записан.");
    } else {
        try {
            WriteSite(*snapshot, target);
            // The count shown is worked out here: one page, one for each player and one for each
            // league kept. With 30 players and 4 seasons, one of them without a league, that is 1
            // + 30 + 3 = 34.
            pages = 1 + static_cast<int>(snapshot->archive.players.size());
            for (const auto& league : snapshot->leagues)
                pages += league != nullptr;
        } catch (const FolderRefusedError& error) {
            failure = FolderRefusedText(error, Shown(output));
        } catch (const FileWriteError& error) {
            failure = QFile::decodeName(error.path().c_str()) + QStringLiteral(": ") + ErrorMessage(error);
        } catch (const std::exception& error) {
            failure = Shown(output) + QStringLiteral(": ") + ErrorMessage(error);
        }
    }
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        Message(failure + QLatin1Char('\n') + tr("Прежний сайт, если он был, остался как был."), true);
        return false;
    }
    Message(tr("Сайт архива записан в папку %1: страниц %2. Откройте в ней index.html.")
                .arg(Shown(output))
                .arg(pages),
            false);
    return true;
}

bool ArchiveWindow::Merge(const QString& name, const QString& into) {
    const QString path = QDir(archive_.folder())
                             .filePath(QString::fromLatin1(kAliasesFileName.data(),
                                                           static_cast<qsizetype>(kAliasesFileName.size())));
    std::string bytes;
    // A missing file is normal for a first merge and counts as empty. One that exists but can't be
    // read stops the merge, since writing from empty bytes would lose the aliases in it.
    if (QFileInfo::exists(path)) {
        try {
            bytes = ReadWholeFile(LocalPath(path));
        } catch (const std::exception& error) {
            Message(tr("%1 не прочитать: %2 Игроки не объединены.").arg(Shown(path), ErrorMessage(error)),
                    true);
            return false;
        }
    }
    // The names go in as Windows-1251 bytes. An empty result means that the name can't be put in
    // such a line, and nothing is written then.
    const std::string updated = WithAlias(bytes, ToCp1251(name), ToCp1251(into));
    if (updated.empty()) {
        Message(tr("Имя «%1» нельзя записать строкой aliases.txt (в нём « = », начальный # или пробелы по "
                   "краям): "
                   "переименуйте игрока в файлах сезонов.")
                    .arg(name),
                true);
        return false;
    }
    try {
        WriteFileSafely(LocalPath(path), updated);
    } catch (const std::exception& error) {
        Message(tr("%1 не записать: %2 Игроки не объединены.").arg(Shown(path), ErrorMessage(error)), true);
        return false;
    }
    // The folder's watcher brings the archive anew; the player page keeps showing the name chosen.
    return true;
}

void ArchiveWindow::ShowPlayer(std::uint32_t player) {
    player_->ShowPlayer(player);
    pages_->setCurrentWidget(player_);
}

void ArchiveWindow::OpenSeason(const QString& path) {
    MainWindow* main = Form1;
    if (main == nullptr)
        return;
    // Opening asks first, as every way of putting unsaved work aside does.
    main->OpenFile(path);
    // The main window comes to the front whatever came of OpenFile; show() alone would not lift
    // one already visible behind this window.
    main->show();
    main->raise();
    main->activateWindow();
}

void AddArchiveMenuEntry(MainWindow* window, QMenu* fileMenu, QAction* before) {
    // A free function has no tr of its own, so the texts are looked up under ArchiveWindow.
    auto* action = new QAction(ArchiveWindow::tr("Архив сезонов…"), fileMenu);
    action->setObjectName(QString::fromLatin1(names::kArchiveAction));
    fileMenu->insertAction(before, action);
    // `window` is the connection's context, so the handler that captures it goes away with it.
    QObject::connect(action, &QAction::triggered, window, [window] {
        RunHandler([window] {
            const QString folder =
                ChooseDirectory(window, names::kArchiveFolderDialog, ArchiveWindow::tr("Папка архива клана"),
                                Settings::ArchiveFolder());
            if (!folder.isEmpty())
                ShowArchiveWindow(folder);
        });
    });
}

// Looks for the window made earlier before making one. With a main window it is found among its
// direct children by the object name the constructor sets, so the two have to stay the same.
// Without one, the QPointer turns null once that window is destroyed, so a stale pointer is not
// reused.
ArchiveWindow* ShowArchiveWindow(const QString& folder) {
    static QPointer<ArchiveWindow> orphan;  // when there is no main window to own it
    ArchiveWindow* window = Form1 != nullptr
                                ? Form1->findChild<ArchiveWindow*>(QString::fromLatin1(names::kArchiveWindow),
                                                                   Qt::FindDirectChildrenOnly)
                                : orphan.data();
    if (window == nullptr) {
        window = new ArchiveWindow(Form1);
        if (Form1 == nullptr)
            orphan = window;
    }
    if (!folder.isEmpty())
        window->OpenFolder(folder);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace velmora
