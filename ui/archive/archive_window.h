// The archive window, "Архив клана — Velmora": a folder of season files as the clan's history,
// on five pages (Сезоны, Общая таблица, Рейтинг, Игрок, Личные встречи), following the folder as
// it changes. Its menu opens another folder and exports the clan's site.
#pragma once

#include <QMainWindow>
#include <memory>

#include "app/archive_live.h"

class QAction;
class QLabel;
class QMenu;

namespace velmora {

class AllTimePage;
class MainWindow;
class MeetingsPage;
class PageTabs;
class PlayerPage;
class RatingsPage;
class SeasonsPage;

class ArchiveWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ArchiveWindow(QWidget* parent = nullptr);
    ~ArchiveWindow() override;

    // Shows the archive of `folder` from now on, and remembers it for next time.
    void OpenFolder(const QString& folder);
    LiveArchive* archive() { return &archive_; }

    SeasonsPage* seasonsPage() const { return seasons_; }
    AllTimePage* allTimePage() const { return allTime_; }
    RatingsPage* ratingsPage() const { return ratings_; }
    PlayerPage* playerPage() const { return player_; }
    MeetingsPage* meetingsPage() const { return meetings_; }
    QLabel* status() const { return status_; }

    // Archive → Экспорт сайта… with the folder already chosen: the site written, or why not
    // said in a message. True when it was written.
    bool ExportSite(const QString& output);
    // "Объединить с…": `name` counts as `into` from now on, a line added to aliases.txt.
    bool Merge(const QString& name, const QString& into);

private:
    void Updated();
    void UpdateStatus();
    void ChooseFolder();
    void ChooseSiteFolder();
    void OpenSeason(const QString& path);
    void ShowPlayer(std::uint32_t player);
    void Message(const QString& text, bool error);

    LiveArchive archive_;
    PageTabs* pages_ = nullptr;
    SeasonsPage* seasons_ = nullptr;
    AllTimePage* allTime_ = nullptr;
    RatingsPage* ratings_ = nullptr;
    PlayerPage* player_ = nullptr;
    MeetingsPage* meetings_ = nullptr;
    QLabel* status_ = nullptr;
    bool scanning_ = false;
};

// Файл → "Архив сезонов…" in the main window's menu, before `before`: chooses the folder (the
// one last opened offered) and shows it in the archive window.
void AddArchiveMenuEntry(MainWindow* window, QMenu* fileMenu, QAction* before);

// The main window's archive window, made when first asked for, showing `folder` (nothing new
// when empty), raised.
ArchiveWindow* ShowArchiveWindow(const QString& folder);

}  // namespace velmora
