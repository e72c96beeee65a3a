// The main window: tool bar, menus and the pages that show the one league document: the roster
// and league header, the games with the race counters, the results and the analysis pages.
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <array>
#include <optional>
#include <string>

#include "app/league_document.h"
#include "league/standings.h"
#include "ui/controls.h"

class QAction;
class QLabel;
class QMenuBar;
class QMimeData;
class QPlainTextEdit;
class QToolBar;

namespace velmora {

class AboutDialog;
class CrossTablePage;
class ExportNotice;
class GameFilterModel;
class GamesFilterBar;
class PlayerGamesDialog;
class ScoreDialog;
class MatchupPage;
class ForecastPage;
class RoundsPage;
class RulesDialog;
class ResultsModel;
class Recovery;
class RosterActions;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The league on show; every edit is a command on it.
    LeagueDocument& document() { return document_; }
    const LeagueDocument& document() const { return document_; }

    // League operations.
    void NewLeague();
    void AddPlayer(const std::string& name);
    void DeletePlayer(const std::string& entry);
    void CalcResults();
    void SaveLeague(const QString& fileName);
    void OpenLeague(const QString& fileName);
    void SaveTextReport(const QString& fileName);
    void MakeHtmlPage(const QString& fileName);

    // Сохранить: to the league's own file without a dialog (asking first when another program
    // changed it), through the save dialog while the league has none.
    void SaveToLeagueFile();
    // A league named at start-up: opened exactly as Open opens one.
    void OpenFromCommandLine(const QString& path);
    // A league dropped on the window or chosen from the recent files: opened as Open opens one.
    void OpenFile(const QString& path);
    // Файл → Последние файлы: a file that is gone is said so and taken off the list.
    void OpenRecentFile(const QString& path);
    // The league file a drop carries: one local file named *.vlm; empty for anything else.
    static QString DroppedLeague(const QMimeData* data);
    // A league brought back from a recovery file: unsaved, and belonging to `belongsTo`, whose
    // file was as `stamp` says when the league last read or saved it.
    void OpenRecovered(const std::string& bytes, const QString& belongsTo, const FileStamp& stamp);
    // Start-up after the window is shown: a league left by a window that did not exit cleanly
    // is offered, and the signals of a logout write the recovery file.
    void OfferRecovery();

    // The pages after the first are built when first shown and the dialogs when first used;
    // tests that look into them before that ask for them here.
    void BuildPagesAndDialogs();
    // The results table's rows as the league ranks now, whole entries included (the table itself
    // keeps only what it shows of each name).
    std::vector<ResultRow> results() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolBar();
    void BuildPlayersPage();
    // The game list and the race counters, made when the games page is first shown.
    void BuildGamesPage();
    void BuildResultsPage();
    // The hidden pictures and template of the HTML page, made when the games page is first shown.
    void BuildPageMaterial();
    ResultsModel* ResultsTableModel();
    // An analysis page built into its tab when first shown; nothing for any other tab.
    void BuildAnalysisPage(QWidget* tab);
    ScoreDialog* scoreDialog();
    PlayerGamesDialog* playerGamesDialog();
    AboutDialog* aboutDialog();
    RulesDialog* rulesDialog();
    void CreateMenus();
    // The default size and place, or the geometry the window had when it last closed.
    void PlaceWindow();

    // What a change of the document touched, brought to the controls outside the pages.
    void DocumentChanged(LeagueDocument::Changes what);
    // The roster list follows the document's roster: an entry in or out, or the whole list anew.
    void SyncRoster();
    void SyncHeaderFields();
    void RefreshRaceCounters();

    // The handlers of the buttons, menus and lists.
    void askNewLeague();
    void openLeagueFromDialog();
    void saveLeagueAs();
    void saveTextReportAs();
    void makeHtmlPageAs();
    void showAbout();
    void exitProgram();
    void addPlayerFromFields();
    void deleteSelectedPlayer();
    // Правка → Правила лиги…: the rules dialog, its choice an undoable step.
    void editRules();
    // The score dialog for the game selected in the game list.
    void scoreSelectedGame();
    // The score dialog for a game the crosstable named; true when a score was chosen.
    bool scoreGame(int game);
    // The player's games dialog for the player selected in the results table.
    void showPlayerGames();

    void RememberFile(const QString& path);
    void UpdateRecentFiles();
    // Enter or Space scores the selected game, F2 edits its caption; true when the key was used.
    bool GameListKey(QKeyEvent* key);
    // Asks to save unsaved changes first; true when the league may be put aside.
    bool MayPutLeagueAside();
    void UpdateTitle();
    // Pages that must not be left: the period still missing a year digit keeps the first page.
    bool CanShowPage(int index);
    void DiscardRecovery();
    // `league` with its period as the period field spells it.
    League WithFieldPeriod(League league);

    LeagueDocument document_;
    ResultsModel* results_ = nullptr;
    Recovery* recovery_ = nullptr;
    StatsArray stats_;
    bool shown_ = false;

    QMenuBar* mainMenu_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* recentFilesMenu_ = nullptr;
    // The separator before Выход: entries added to Файл later go in before it.
    QAction* fileMenuEnd_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;

    QToolBar* toolBar_ = nullptr;
    PageTabs* pages_ = nullptr;
    QWidget* playersPage_ = nullptr;
    QWidget* gamesPage_ = nullptr;
    QWidget* resultsPage_ = nullptr;
    // The analysis pages: empty placeholders until first shown.
    QWidget* crossTableTab_ = nullptr;
    QWidget* matchupTab_ = nullptr;
    QWidget* forecastTab_ = nullptr;
    CrossTablePage* crossTablePage_ = nullptr;
    MatchupPage* matchupPage_ = nullptr;
    ForecastPage* forecastPage_ = nullptr;
    QWidget* roundsTab_ = nullptr;
    RoundsPage* roundsPage_ = nullptr;
    RulesDialog* rulesDialog_ = nullptr;
    QLabel* resultsRule_ = nullptr;

    RosterList* roster_ = nullptr;
    TextField* playerName_ = nullptr;
    QComboBox* race_ = nullptr;
    GlyphButton* addPlayerButton_ = nullptr;
    TextField* clan_ = nullptr;
    PeriodField* period_ = nullptr;

    ReportView* gameList_ = nullptr;
    // The games the list shows (the filter over the document's game list) and the bar above it.
    GameFilterModel* shownGames_ = nullptr;
    GamesFilterBar* gamesFilter_ = nullptr;
    // Вид → Только несыгранные, made with the menu before the games page is built.
    QAction* unplayedOnly_ = nullptr;
    // [race]: the maps won and the maps lost, in the race table's order.
    std::array<PlainLabel*, 4> mapsWon_{};
    std::array<PlainLabel*, 4> mapsLost_{};

    QPlainTextEdit* pageTemplate_ = nullptr;

    ReportView* resultsTable_ = nullptr;
    QMenu* rosterMenu_ = nullptr;
    RosterActions* rosterActions_ = nullptr;
    QMenu* gameMenu_ = nullptr;
    LeagueFileDialog saveDialog_;
    LeagueFileDialog openDialog_;
    ScoreDialog* scoreDialog_ = nullptr;
    PlayerGamesDialog* playerGamesDialog_ = nullptr;
    AboutDialog* aboutDialog_ = nullptr;
    // The status bar's word after an export.
    ExportNotice* exportNotice_ = nullptr;
};

extern MainWindow* Form1;

}  // namespace velmora
