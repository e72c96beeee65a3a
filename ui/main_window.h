// The main window: tool bar, the roster and league header page, the games page with the race
// counters, the results page. It holds the one league document and shows it.
#pragma once

#include <QMainWindow>
#include <QUndoStack>
#include <string>
#include <string_view>

#include "app/undo_commands.h"
#include "files/disk.h"
#include "league/league.h"
#include "league/standings.h"
#include "ui/controls.h"

class QAction;
class QMenuBar;
class QMimeData;
class QToolBar;

namespace velmora {

class CrossTablePage;
class MatchupPage;
class ForecastPage;
class GameListModel;
class ResultsModel;
class Recovery;

class MainWindow : public QMainWindow, private LeagueEditor {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The league while the window is open; the controls show it and feed edits back.
    const League& league() const { return league_; }

    // League operations.
    void NewLeague();
    void AddPlayer(const std::string& name);
    void DeletePlayer(const std::string& entry);
    void CalcResults();
    void SaveLeague(const QString& fileName);
    void OpenLeague(const QString& fileName);
    void SaveTextReport(const QString& fileName);
    void MakeHtmlPage(const QString& fileName);

    // Writes a score into game `index` of the game list, as one undoable step.
    void SetGameScore(int index, const std::string& score);
    // The game the score dialog sets when it comes from the game list (or from another view of
    // the games that named one).
    int ScoreDialogGame() const;
    // The index of the first game whose caption equals `caption` exactly, or -1.
    int FindGame(std::string_view caption) const;

    // Event handlers.
    void FormShow();
    void SpeedButton1Click(QObject* sender);
    void SpeedButton2Click(QObject* sender);
    void SpeedButton3Click(QObject* sender);
    void SpeedButton4Click(QObject* sender);
    void SpeedButton5Click(QObject* sender);
    void SpeedButton6Click(QObject* sender);
    void SpeedButton7Click(QObject* sender);
    void glBitBtn1Click(QObject* sender);
    void N1Click(QObject* sender);
    void N2Click(QObject* sender);
    void TabSheet2Show(QObject* sender);
    void TabSheet3Show(QObject* sender);
    void ListView1DblClick(QObject* sender);
    void ListView2DblClick(QObject* sender);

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
    // The file the league was opened from or last saved to; empty when none.
    const QString& leagueFile() const { return leagueFile_; }
    // Every change to the league, in order; its clean index is the saved state.
    QUndoStack UndoStack;
    // Start-up after the window is shown: a league left by a window that did not exit cleanly
    // is offered, and the signals of a logout write the recovery file.
    void OfferRecovery();

    QMenuBar* MainMenu;
    QMenu* MenuFile;
    QMenu* MenuEdit;
    QMenu* MenuHelp;
    QMenu* MenuExport;
    // The leagues last opened or saved, newest first.
    QMenu* MenuRecentFiles;
    // The separator before Выход: entries added to Файл later go in before it.
    QAction* MenuFileEnd;
    QAction* ActionNew;
    QAction* ActionOpen;
    QAction* ActionSave;
    QAction* ActionSaveAs;
    QAction* ActionTextReport;
    QAction* ActionHtmlPage;
    QAction* ActionExit;
    QAction* ActionUndo;
    QAction* ActionRedo;
    QAction* ActionDeletePlayer;
    QAction* ActionAbout;

    // Tool bar.
    QToolBar* ToolBar1;
    TSpeedButton* SpeedButton1;
    TSpeedButton* SpeedButton2;
    TSpeedButton* SpeedButton3;
    TSpeedButton* SpeedButton4;
    TSpeedButton* SpeedButton5;
    TSpeedButton* SpeedButton6;
    TSpeedButton* SpeedButton7;

    TglPageControl* glPageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    // The crosstable, the race matchups and the forecast.
    QWidget* TabSheet4;
    QWidget* TabSheet5;
    QWidget* TabSheet6;
    CrossTablePage* CrossTablePage1;
    MatchupPage* MatchupPage1;
    ForecastPage* ForecastPage1;

    // Roster and league header.
    TglListBox* glListBox1;
    QGroupBox* GroupBox1;
    TglLabel* glLabel1;
    TEdit* Edit1;
    TglLabel* glLabel2;
    QComboBox* ComboBox1;
    TglBitBtn* glBitBtn1;
    TglLabel* glLabel5;
    TEdit* Edit2;
    TglLabel* glLabel4;
    TMaskEdit* MaskEdit1;

    // Games and race counters.
    TListView* ListView1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;
    TglLabel* glLabel9;
    TglLabel* glLabel10;
    TglLabel* glLabel11;
    TglLabel* glLabel12;
    TglLabel* glLabel17;
    TglLabel* glLabel18;
    TglLabel* glLabel19;
    TglLabel* glLabel20;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Image4;
    QPlainTextEdit* Memo1;

    // Results.
    TListView* ListView2;

    QMenu* PopupMenu1;
    QAction* N1;
    QMenu* PopupMenu2;
    QAction* N2;
    TFileDialog SaveDialog1;
    TFileDialog OpenDialog1;

    // Which game the score dialog sets: the focused game of the game list (true) or the game
    // selected in the player's games dialog (false).
    bool FromMainList = false;
    StatsArray Stats;
    // The race icons of the results table, in the race table's order.
    std::array<QIcon, 4> ImageList1;
    // The results table's rows as last computed; the page export and the player's games dialog
    // read them.
    const std::vector<ResultRow>& results() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // LeagueEditor: the edits the undo commands are made of.
    void InsertPlayer(std::size_t rosterIndex, const std::string& entry,
                      std::vector<std::pair<std::size_t, Game>> games) override;
    std::vector<Game> RemovePlayer(std::size_t rosterIndex, const std::vector<std::size_t>& games) override;
    void ApplyScore(std::size_t game, const std::string& score) override;
    void ApplyCaption(std::size_t game, const std::string& caption) override;
    void ApplyClan(const std::string& clan) override;
    void ApplyPeriod(const std::string& period) override;
    void StepReplayed() override;

    void CreateMenus();
    // The default size and place, or the geometry the window had when it last closed.
    void PlaceWindow();
    void RememberFile(const QString& path);
    void UpdateRecentFiles();
    // Enter or Space scores the selected game, F2 edits its caption; true when the key was used.
    bool GameListKey(QKeyEvent* key);
    bool FormCloseQuery();
    bool AskSure();
    // Shows `league` as a whole new league with a fresh history.
    void ShowWholeLeague(League league);
    void CaptionTyped(int row, const QByteArray& caption);
    void ClearResults();
    void SetLeagueFile(const QString& fileName, const FileStamp& stamp);
    void UpdateTitle();
    // Pages that must not be left: the period still missing a year digit keeps the first page.
    bool CanShowPage(int index);
    void PageShown(int index);
    void RefreshAnalysisPage();
    // The score dialog for a game the crosstable named.
    void ScoreFromCrossTable(int game);
    void DiscardRecovery();

    League league_;
    GameListModel* games_;
    ResultsModel* results_;
    QString leagueFile_;
    FileStamp leagueStamp_;
    Recovery* recovery_ = nullptr;
    // Set while the score dialog scores a game that some other view named.
    int scoreGameOverride_ = -1;
    bool shown_ = false;
};

extern MainWindow* Form1;

}  // namespace velmora
