// The object names the windows' controls answer to. Tests and automation find controls by these
// names, so they never change; here each is said once, under a name that says what it is.
#pragma once

#include <array>

namespace velmora::names {

// --- The main window ----------------------------------------------------------------------------
inline constexpr char kMainWindow[] = "Form1";
inline constexpr char kMainMenu[] = "MainMenu";
inline constexpr char kToolBar[] = "ToolBar1";
inline constexpr char kNewButton[] = "SpeedButton1";
inline constexpr char kOpenButton[] = "SpeedButton2";
inline constexpr char kSaveButton[] = "SpeedButton3";
inline constexpr char kTextReportButton[] = "SpeedButton4";
inline constexpr char kHtmlPageButton[] = "SpeedButton5";
inline constexpr char kAboutButton[] = "SpeedButton6";
inline constexpr char kExitButton[] = "SpeedButton7";
inline constexpr std::array<const char*, 3> kToolBarSeparators = {"ToolButton1", "ToolButton2",
                                                                  "ToolButton3"};

inline constexpr char kPages[] = "glPageControl1";
inline constexpr char kPlayersPage[] = "TabSheet1";
inline constexpr char kGamesPage[] = "TabSheet2";
inline constexpr char kResultsPage[] = "TabSheet3";
inline constexpr char kCrossTablePage[] = "TabSheet4";
inline constexpr char kMatchupPage[] = "TabSheet5";
inline constexpr char kForecastPage[] = "TabSheet6";

// The players page: the roster, the new player's group, the league header.
inline constexpr char kRoster[] = "glListBox1";
inline constexpr char kNewPlayerGroup[] = "GroupBox1";
inline constexpr char kPlayerNameLabel[] = "glLabel1";
inline constexpr char kPlayerNameField[] = "Edit1";
inline constexpr char kRaceLabel[] = "glLabel2";
inline constexpr char kRaceSelector[] = "ComboBox1";
inline constexpr char kAddPlayerButton[] = "glBitBtn1";
inline constexpr char kClanLabel[] = "glLabel5";
inline constexpr char kClanField[] = "Edit2";
inline constexpr char kPeriodLabel[] = "glLabel4";
inline constexpr char kPeriodField[] = "MaskEdit1";

// The games page: the game list and the maps won and lost by race, in the race table's order.
inline constexpr char kGameList[] = "ListView1";
inline constexpr char kMapsWonGroup[] = "GroupBox2";
inline constexpr char kMapsLostGroup[] = "GroupBox3";
inline constexpr std::array<const char*, 4> kMapsWonRaceLabels = {"glLabel13", "glLabel14", "glLabel15",
                                                                  "glLabel16"};
inline constexpr std::array<const char*, 4> kMapsWonCounters = {"glLabel9", "glLabel10", "glLabel11",
                                                                "glLabel12"};
inline constexpr std::array<const char*, 4> kMapsLostRaceLabels = {"glLabel3", "glLabel6", "glLabel7",
                                                                   "glLabel8"};
inline constexpr std::array<const char*, 4> kMapsLostCounters = {"glLabel17", "glLabel18", "glLabel19",
                                                                 "glLabel20"};
// Above the game list: the field that finds games, the unplayed-only switch, how many are shown;
// their actions in Вид.
inline constexpr char kGamesFilterBar[] = "GamesFilterBar";
inline constexpr char kGameFilterField[] = "GameFilter";
inline constexpr char kUnplayedOnlyBox[] = "UnplayedOnly";
inline constexpr char kGamesShownLabel[] = "GamesShown";
inline constexpr char kFindGameAction[] = "ActionFindGame";
inline constexpr char kUnplayedOnlyAction[] = "ActionUnplayedOnly";
// Hidden: the race pictures and the page template the HTML page is made of.
inline constexpr std::array<const char*, 4> kRacePictures = {"Image1", "Image2", "Image3", "Image4"};
inline constexpr char kPageTemplate[] = "Memo1";

// The results page.
inline constexpr char kResultsTable[] = "ListView2";

// Context menus and their items, the file dialogs.
inline constexpr char kRosterMenu[] = "PopupMenu1";
inline constexpr char kDeletePlayerItem[] = "N1";
inline constexpr char kGameMenu[] = "PopupMenu2";
inline constexpr char kEditScoreItem[] = "N2";
inline constexpr char kSaveDialog[] = "SaveDialog1";
inline constexpr char kOpenDialog[] = "OpenDialog1";

// The menu bar.
inline constexpr char kFileMenu[] = "MenuFile";
inline constexpr char kEditMenu[] = "MenuEdit";
inline constexpr char kHelpMenu[] = "MenuHelp";
inline constexpr char kViewMenu[] = "MenuView";
// Вид: "ActionShowPage1" to "ActionShowPage9" in page order, the next and the previous page.
inline constexpr char kShowPageActionPrefix[] = "ActionShowPage";
inline constexpr char kNextPageAction[] = "ActionNextPage";
inline constexpr char kPreviousPageAction[] = "ActionPreviousPage";
inline constexpr char kExportMenu[] = "MenuExport";
inline constexpr char kRecentFilesMenu[] = "MenuRecentFiles";
inline constexpr char kFileMenuExitSeparator[] = "MenuFileExitSeparator";
inline constexpr char kNewAction[] = "ActionNew";
inline constexpr char kOpenAction[] = "ActionOpen";
inline constexpr char kSaveAction[] = "ActionSave";
inline constexpr char kSaveAsAction[] = "ActionSaveAs";
inline constexpr char kTextReportAction[] = "ActionTextReport";
inline constexpr char kHtmlPageAction[] = "ActionHtmlPage";
inline constexpr char kExitAction[] = "ActionExit";
inline constexpr char kUndoAction[] = "ActionUndo";
inline constexpr char kRedoAction[] = "ActionRedo";
inline constexpr char kDeletePlayerAction[] = "ActionDeletePlayer";
inline constexpr char kAboutAction[] = "ActionAbout";
// "ActionRecentFile1" to "ActionRecentFile8", newest first.
inline constexpr char kRecentFileActionPrefix[] = "ActionRecentFile";

// Messages the window shows.
inline constexpr char kSimpleMessage[] = "SimpleMessage";
inline constexpr char kErrorMessage[] = "ErrorMessage";
inline constexpr char kConfirmMessage[] = "ConfirmMessage";
inline constexpr char kFileChangedMessage[] = "FileChangedMessage";
inline constexpr char kShortFileMessage[] = "ShortFileMessage";
inline constexpr char kRecentFileMissingMessage[] = "RecentFileMissingMessage";
inline constexpr char kPeriodIncompleteMessage[] = "PeriodIncompleteMessage";
inline constexpr char kOpenFolderFailedMessage[] = "OpenFolderFailedMessage";

// The status bar's word after an export: its text and the button (and action) that opens the folder.
inline constexpr char kExportNotice[] = "ExportNotice";
inline constexpr char kExportNoticeText[] = "ExportNoticeText";
inline constexpr char kOpenExportFolderButton[] = "OpenExportFolderButton";
inline constexpr char kOpenExportFolderAction[] = "ActionOpenExportFolder";

// --- The score dialog ------------------------------------------------------------------------
inline constexpr char kScoreDialog[] = "Form2";
inline constexpr char kScoredGameLabel[] = "glLabel1";
inline constexpr char kScoreChoice[] = "ComboBox1";
inline constexpr char kScoreOkButton[] = "glBitBtn1";
inline constexpr char kScoreTypingHint[] = "ScoreTypingHint";

// --- The player's games dialog ----------------------------------------------------------------
inline constexpr char kPlayerGamesDialog[] = "Form3";
inline constexpr char kPlayerGameList[] = "ListView1";
inline constexpr char kPlayerRaceRecord[] = "RaceRecordView1";

// --- The About dialog -----------------------------------------------------------------------
inline constexpr char kAboutDialog[] = "Form4";
inline constexpr char kAboutBanner[] = "glFlyingText1";
inline constexpr char kAboutBevel[] = "glBevel1";
inline constexpr char kAboutMadeLabel[] = "glLabel1";
inline constexpr char kAboutForClansLabel[] = "glLabel2";
inline constexpr char kAboutVersionLabel[] = "glLabel3";
inline constexpr char kAboutOkButton[] = "glBitBtn1";

// --- The analysis pages ---------------------------------------------------------------------
inline constexpr char kCrossTable[] = "CrossTable";
inline constexpr char kCrossTableLegend[] = "CrossTableLegend";
inline constexpr char kMatchupTable[] = "MatchupTable";
inline constexpr char kMatchupLegend[] = "MatchupLegend";
inline constexpr char kRaceChart[] = "RaceChart";
inline constexpr char kForecastTable[] = "ForecastTable";
inline constexpr char kForecastStatus[] = "ForecastStatus";
inline constexpr char kForecastMethod[] = "ForecastMethod";

}  // namespace velmora::names
