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
inline constexpr char kRoundsPage[] = "TabSheet7";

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
inline constexpr char kResultsRule[] = "ResultsRule";

// Context menus and their items, the file dialogs.
inline constexpr char kRosterMenu[] = "PopupMenu1";
inline constexpr char kDeletePlayerItem[] = "N1";
inline constexpr char kGameMenu[] = "PopupMenu2";
inline constexpr char kEditScoreItem[] = "N2";
// The roster's corrections: rename (F2), the race submenu with one item a race in the race table's
// order, a list of players at once (Ctrl+V in the roster).
inline constexpr char kRenamePlayerItem[] = "RenamePlayerItem";
inline constexpr char kPlayerRaceMenu[] = "PlayerRaceMenu";
inline constexpr std::array<const char*, 4> kPlayerRaceItems = {"PlayerRaceZerg", "PlayerRaceTerran",
                                                                "PlayerRaceProtoss", "PlayerRaceRandom"};
inline constexpr char kAddPlayerListItem[] = "AddPlayerListItem";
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
inline constexpr char kAddPlayerListAction[] = "ActionAddPlayerList";
inline constexpr char kRulesAction[] = "ActionRules";
inline constexpr char kAboutAction[] = "ActionAbout";
// "ActionRecentFile1" to "ActionRecentFile8", newest first.
inline constexpr char kRecentFileActionPrefix[] = "ActionRecentFile";

// Messages the window shows.
inline constexpr char kSimpleMessage[] = "SimpleMessage";
inline constexpr char kErrorMessage[] = "ErrorMessage";
inline constexpr char kSaveChangesMessage[] = "SaveChangesMessage";
inline constexpr char kFileChangedMessage[] = "FileChangedMessage";
inline constexpr char kShortFileMessage[] = "ShortFileMessage";
inline constexpr char kRecentFileMissingMessage[] = "RecentFileMissingMessage";
inline constexpr char kPeriodIncompleteMessage[] = "PeriodIncompleteMessage";
inline constexpr char kDeletePlayerMessage[] = "DeletePlayerMessage";
inline constexpr char kAlikeNameMessage[] = "AlikeNameMessage";
inline constexpr char kCaptionLeavesTableMessage[] = "CaptionLeavesTableMessage";

// The status bar, shown while it has something to say: the count of games outside the table.
inline constexpr char kStatusBar[] = "StatusBar";
inline constexpr char kOutsideGamesStatus[] = "OutsideGamesStatus";

// --- Renaming a player --------------------------------------------------------------------------
inline constexpr char kRenamePlayerDialog[] = "RenamePlayerDialog";
inline constexpr char kRenamePlayerLabel[] = "RenamePlayerLabel";
inline constexpr char kRenamePlayerField[] = "RenamePlayerName";
inline constexpr char kRenamePlayerButtons[] = "RenamePlayerButtons";

// --- A list of players at once ------------------------------------------------------------------
inline constexpr char kPlayerListDialog[] = "PlayerListDialog";
inline constexpr char kPlayerListHint[] = "PlayerListHint";
inline constexpr char kPlayerListText[] = "PlayerListText";
inline constexpr char kPlayerListFileButton[] = "PlayerListFileButton";
inline constexpr char kPlayerListOpenDialog[] = "PlayerListOpenDialog";
inline constexpr char kPlayerListPreview[] = "PlayerListPreview";
inline constexpr char kPlayerListSummary[] = "PlayerListSummary";
inline constexpr char kPlayerListButtons[] = "PlayerListButtons";
inline constexpr char kRulesDamageMessage[] = "RulesDamageMessage";
inline constexpr char kOverdueStatus[] = "OverdueStatus";

// Sharing (ui/share_menu.h): Правка → Копировать таблицу как… takes its actions' names from the
// export formats' table.
inline constexpr char kCopyTableMenu[] = "MenuCopyTable";
inline constexpr char kCopyPictureAction[] = "ActionCopyPicture";
inline constexpr char kNoPictureMessage[] = "NoPictureMessage";
inline constexpr char kCopyPiecesDialog[] = "CopyPiecesDialog";
// "CopyPiece1", "CopyPiece2" ...: the buttons of the pieces, in order.
inline constexpr char kCopyPieceButtonPrefix[] = "CopyPiece";
// The post to the clan's channel (ui/channel_dialogs.h).
inline constexpr char kPostAction[] = "ActionPostToChannel";
inline constexpr char kSettingsAction[] = "ActionSettings";
inline constexpr char kChannelSettingsDialog[] = "ChannelSettingsDialog";
inline constexpr char kStoredWebhookLabel[] = "StoredWebhookLabel";
inline constexpr char kWebhookUrlField[] = "WebhookUrlField";
inline constexpr char kForgetWebhookButton[] = "ForgetWebhookButton";
inline constexpr char kWebhookRefusedMessage[] = "WebhookRefusedMessage";
inline constexpr char kNoChannelMessage[] = "NoChannelMessage";
inline constexpr char kPostProgress[] = "PostProgress";
inline constexpr char kPostDoneMessage[] = "PostDoneMessage";
inline constexpr char kPostFailedMessage[] = "PostFailedMessage";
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
inline constexpr char kForecastRule[] = "ForecastRule";

// --- The rounds page ------------------------------------------------------------------------
inline constexpr char kRoundsView[] = "RoundsView";
inline constexpr char kRoundsRule[] = "RoundsRule";
inline constexpr char kRoundsDates[] = "RoundsDates";
inline constexpr char kRoundsReplanned[] = "RoundsReplanned";
inline constexpr char kCopyRoundButton[] = "CopyRoundButton";

// --- The rules dialog -----------------------------------------------------------------------
inline constexpr char kRulesDialog[] = "RulesDialog";
inline constexpr char kRulesCriteria[] = "RulesCriteria";
inline constexpr char kRulesUp[] = "RulesUp";
inline constexpr char kRulesDown[] = "RulesDown";
inline constexpr char kRulesDefault[] = "RulesDefault";
inline constexpr char kRulesHint[] = "RulesHint";
inline constexpr char kRulesOk[] = "RulesOk";

// --- The archive window ----------------------------------------------------------------------
// Файл → Архив сезонов… in the main window, and the folder dialogs.
inline constexpr char kArchiveAction[] = "ActionArchive";
inline constexpr char kArchiveFolderDialog[] = "ArchiveFolderDialog";
inline constexpr char kSiteFolderDialog[] = "SiteFolderDialog";
inline constexpr char kArchiveWindow[] = "ArchiveWindow";
inline constexpr char kArchiveMenuBar[] = "ArchiveMenuBar";
inline constexpr char kArchiveMenu[] = "MenuArchive";
inline constexpr char kArchiveOpenAction[] = "ActionArchiveOpen";
inline constexpr char kArchiveExportSiteAction[] = "ActionArchiveExportSite";
inline constexpr char kArchiveCloseAction[] = "ActionArchiveClose";
inline constexpr char kArchivePages[] = "ArchivePages";
inline constexpr char kArchiveStatus[] = "ArchiveStatus";
inline constexpr char kArchiveProblems[] = "ArchiveProblems";
// The pages and what they hold.
inline constexpr char kSeasonsPage[] = "ArchiveSeasonsPage";
inline constexpr char kSeasonsTable[] = "ArchiveSeasonsTable";
inline constexpr char kAllTimePage[] = "ArchiveAllTimePage";
inline constexpr char kAllTimeTable[] = "ArchiveAllTimeTable";
inline constexpr char kRatingsPage[] = "ArchiveRatingsPage";
inline constexpr char kRatingsTable[] = "ArchiveRatingsTable";
inline constexpr char kPlayerPage[] = "ArchivePlayerPage";
inline constexpr char kPlayerChoice[] = "ArchivePlayerChoice";
inline constexpr char kPlayerSummary[] = "ArchivePlayerSummary";
inline constexpr char kPlayerMergeButton[] = "ArchivePlayerMerge";
inline constexpr char kPlayerCareerTable[] = "ArchivePlayerCareer";
inline constexpr char kPlayerChart[] = "ArchivePlayerChart";
inline constexpr char kPlayerRaceTable[] = "ArchivePlayerRaces";
inline constexpr char kPlayerOpponentsTable[] = "ArchivePlayerOpponents";
inline constexpr char kMeetingsPage[] = "ArchiveMeetingsPage";
inline constexpr char kMeetingsFirst[] = "ArchiveMeetingsFirst";
inline constexpr char kMeetingsSecond[] = "ArchiveMeetingsSecond";
inline constexpr char kMeetingsTable[] = "ArchiveMeetingsTable";
inline constexpr char kMeetingsTotals[] = "ArchiveMeetingsTotals";
// Messages and dialogs of the archive window.
inline constexpr char kMergeDialog[] = "ArchiveMergeDialog";
inline constexpr char kArchiveMessage[] = "ArchiveMessage";

}  // namespace velmora::names
