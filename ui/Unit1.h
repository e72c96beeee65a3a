// The main window: tool bar, the roster and league header page, the games page with the race
// counters, the results page. It holds the one league document and shows it.
#pragma once

#include <QMainWindow>
#include <string>
#include <string_view>

#include "league/league.h"
#include "league/standings.h"
#include "ui/controls.h"

class QAction;
class QToolBar;

namespace velmora {

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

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

    // Writes a score into game `index` of the game list.
    void SetGameScore(int index, const std::string& score);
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
    const std::vector<ResultRow>& results() const { return results_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool FormCloseQuery();
    bool AskSure();
    void ShowLeague();
    void AppendGameRows(std::size_t from);
    void ShowGameRows();
    void GameCaptionEdited(QTreeWidgetItem* item, int column);
    void ClearResults();

    League league_;
    std::vector<ResultRow> results_;
    bool shown_ = false;
    bool filling_ = false;
};

extern TForm1* Form1;

}  // namespace velmora
