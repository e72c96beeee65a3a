#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>

#include "app/cp1251.h"
#include "app/export_file.h"
#include "app/game_filter_model.h"
#include "app/league_document.h"
#include "app/league_models.h"
#include "app/race_pictures.h"
#include "app/rules_text.h"
#include "app/settings.h"
#include "app/shown_text.h"
#include "files/disk.h"
#include "files/html_report.h"
#include "files/league_file.h"
#include "files/text_report.h"
#include "league/race_stats.h"
#include "league/roster.h"
#include "ui/about_dialog.h"
#include "ui/application.h"
#include "ui/archive/archive_window.h"
#include "ui/export_notice.h"
#include "ui/file_offers.h"
#include "ui/game_captions.h"
#include "ui/games_filter_bar.h"
#include "ui/object_names.h"
#include "ui/overdue_status.h"
#include "ui/pages/crosstable_page.h"
#include "ui/pages/document_follower.h"
#include "ui/pages/forecast_page.h"
#include "ui/pages/matchup_page.h"
#include "ui/pages/rounds_page.h"
#include "ui/player_games_dialog.h"
#include "ui/recovery_offer.h"
#include "ui/roster_actions.h"
#include "ui/rules_dialog.h"
#include "ui/score_dialog.h"
#include "ui/share_menu.h"
#include "ui/tool_glyphs.h"
#include "ui/unsaved_changes.h"
#include "ui/view_menu.h"

namespace velmora {

MainWindow* Form1 = nullptr;

namespace {

constexpr int kClientWidth = 479;
constexpr int kClientHeight = 531;
constexpr int kToolBarHeight = 29;
constexpr int kDefaultLeft = 248;
constexpr int kDefaultTop = 155;

std::string FilePath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

// Shows a refused input: one OK button, the program's title, centred on the screen.
void ShowSimpleMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("SimpleMessage"));
    box.exec();
}

// An export never replaces the league's own file, nor lays the page over one of its pictures:
// says why and gives false when `fileName` would.
bool ExportMayGoTo(QWidget* parent, ExportFormat format, const QString& fileName, const QString& league) {
    const QString clash =
        ExportOutputClash(format, FilePath(fileName), league.isEmpty() ? std::string() : FilePath(league));
    if (clash.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), clash, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ExportClashMessage"));
    box.exec();
    return false;
}

// Names a control that a layout places.
template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The size the race pictures are shown at in the results table: the pictures' own.
constexpr QSize kRacePictureSize(31, 29);

// A race picture as an icon that stays crisp at the screen's device pixel ratio: the picture's
// own pixels at 1x, each pixel doubled at 2x and beyond rather than blurred by smooth scaling.
QIcon ShownRaceIcon(int race) {
    const QPixmap picture = RaceIcon(race);
    QIcon icon(picture);
    for (const int scale : {2, 3}) {
        QPixmap larger =
            picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        larger.setDevicePixelRatio(scale);
        icon.addPixmap(larger);
    }
    return icon;
}

QWidget* Page(PageTabs* pages, const char* name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    pages->addTab(page, caption);
    return page;
}

// A group box of four race labels and their counters, as on the games page; it keeps the size
// its texts need however the window is stretched.
QGroupBox* RaceGroup(QWidget* parent, const char* name, const QString& caption,
                     const std::array<const char*, 4>& raceLabelNames, std::array<PlainLabel*, 4>& counters,
                     const std::array<const char*, 4>& counterNames) {
    auto* group = Named(new QGroupBox(caption, parent), name);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    for (int race = 0; race < 4; ++race) {
        const auto at = static_cast<std::size_t>(race);
        grid->addWidget(Named(new PlainLabel(FromCp1251(kRaceNames[at]), group), raceLabelNames[at]), race,
                        0);
        counters[at] = Named(new PlainLabel(QStringLiteral("0"), group), counterNames[at]);
        counters[at]->setMinimumWidth(24);
        grid->addWidget(counters[at], race, 1);
    }
    grid->setColumnStretch(2, 1);
    // The title is drawn over the frame (ProgramStyle), outside what the layout measures.
    group->setMinimumWidth(std::max(105, group->fontMetrics().horizontalAdvance(caption) + 24));
    group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return group;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), saveDialog_(this, LeagueFileDialog::Mode::Save, names::kSaveDialog),
      openDialog_(this, LeagueFileDialog::Mode::Open, names::kOpenDialog) {
    setObjectName(QString::fromLatin1(names::kMainWindow));
    setWindowTitle(ApplicationTitle());
    // The icon is the application's (CreateForms), which every window shows unless it sets one.
    setAcceptDrops(true);

    BuildToolBar();
    pages_ = Named(new PageTabs(this), names::kPages);
    setCentralWidget(pages_);
    playersPage_ = Page(pages_, names::kPlayersPage, tr("Настройки игроков"));
    gamesPage_ = Page(pages_, names::kGamesPage, tr("Счет игр"));
    // The pages after the first are built when first shown: the window starts with what the
    // first page shows.
    resultsPage_ = Page(pages_, names::kResultsPage, tr("Таблица результатов"));
    crossTableTab_ = Page(pages_, names::kCrossTablePage, tr("Кросс-таблица"));
    matchupTab_ = Page(pages_, names::kMatchupPage, tr("Расы"));
    forecastTab_ = Page(pages_, names::kForecastPage, tr("Прогноз"));
    roundsTab_ = Page(pages_, names::kRoundsPage, tr("Туры"));
    BuildPlayersPage();

    // Context menus.
    rosterMenu_ = Named(new QMenu(this), names::kRosterMenu);
    QAction* deletePlayer = Named(rosterMenu_->addAction(tr("Удалить")), names::kDeletePlayerItem);
    deletePlayer->setShortcut(QKeySequence(Qt::Key_Delete));
    deletePlayer->setShortcutContext(Qt::WidgetShortcut);
    roster_->addAction(deletePlayer);
    rosterActions_ = new RosterActions(&document_, roster_, race_, rosterMenu_, deletePlayer, this);
    gameMenu_ = Named(new QMenu(this), names::kGameMenu);
    QAction* editScore = Named(gameMenu_->addAction(tr("Изменить")), names::kEditScoreItem);

    saveDialog_.defaultExtension = openDialog_.defaultExtension = QStringLiteral("vlm");
    saveDialog_.filter = openDialog_.filter = LeagueDialogFilter();

    // Events; an error that ends a handler goes to the standard error handler.
    auto on = [this](auto* sender, auto signal, void (MainWindow::*handler)()) {
        connect(sender, signal, this, [this, handler] { RunHandler([&] { (this->*handler)(); }); });
    };
    on(addPlayerButton_, &QPushButton::clicked, &MainWindow::addPlayerFromFields);
    on(deletePlayer, &QAction::triggered, &MainWindow::deleteSelectedPlayer);
    on(editScore, &QAction::triggered, &MainWindow::scoreSelectedGame);
    pages_->CanShowPage = [this](int index) { return CanShowPage(index); };
    // Each page shows what the document holds when it is shown and follows it while on show; the
    // ones past the first two are built when first shown.
    new DocumentFollower(&document_, gamesPage_, LeagueDocument::GamesAndRoster, [this] {
        BuildGamesPage();
        BuildPageMaterial();
        RefreshRaceCounters();
    });
    new DocumentFollower(&document_, resultsPage_, LeagueDocument::GamesAndRoster, [this] {
        BuildResultsPage();
        CalcResults();
    });
    for (QWidget* tab : {crossTableTab_, matchupTab_, forecastTab_, roundsTab_})
        new DocumentFollower(&document_, tab, {}, [this, tab] { BuildAnalysisPage(tab); });
    FollowOverdueGames(&document_, this, pages_, {gamesPage_, resultsPage_});
    connect(roster_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { rosterMenu_->popup(roster_->viewport()->mapToGlobal(at)); });
    // Typing in the league header is a step of the league's history; typing on in the same
    // field joins the same step.
    connect(clan_, &QLineEdit::textEdited, this,
            [this](const QString& text) { document_.SetClan(ToCp1251(text)); });
    connect(period_, &QLineEdit::textEdited, this,
            [this] { document_.SetPeriod(ToCp1251(period_->maskedText())); });
    // The fields' own undo would undo typing the league's history no longer knows of: Ctrl+Z
    // there is the league's undo, as everywhere in the window.
    for (QWidget* field :
         {static_cast<QWidget*>(playerName_), static_cast<QWidget*>(clan_), static_cast<QWidget*>(period_)})
        field->installEventFilter(this);
    connect(&document_, &LeagueDocument::changed, this, &MainWindow::DocumentChanged);

    CreateMenus();
    QMenu* view = AddViewMenu(
        mainMenu_, pages_, mainMenu_->findChild<QMenu*>(QString::fromLatin1(names::kHelpMenu))->menuAction());
    view->addSeparator();
    // The games page's filter, from anywhere: the page is built when first shown.
    QAction* findGame = Named(view->addAction(tr("Найти игру")), names::kFindGameAction);
    findGame->setShortcut(QKeySequence::Find);
    findGame->setShortcutContext(Qt::WindowShortcut);
    connect(findGame, &QAction::triggered, this, [this] {
        pages_->setCurrentWidget(gamesPage_);
        if (pages_->currentWidget() == gamesPage_ && gamesFilter_ != nullptr)
            gamesFilter_->FocusField();
    });
    unplayedOnly_ = Named(view->addAction(tr("Только несыгранные")), names::kUnplayedOnlyAction);
    unplayedOnly_->setCheckable(true);
    // Shown from the keyboard, the first page puts the keys in the name field, as at start.
    playersPage_->setFocusProxy(playerName_);
    // The status bar shows once there is something to say, so that the pages start at their size.
    exportNotice_ = new ExportNotice(this);
    statusBar()->addWidget(exportNotice_, 1);
    statusBar()->hide();
    PlaceWindow();
    new OutsideGamesStatus(&document_, statusBar());
    // Fields take dropped text; here a drop is the window's, a league or nothing.
    for (QWidget* child : findChildren<QWidget*>())
        if (child->acceptDrops())
            child->installEventFilter(this);
    recovery_ = new Recovery(&document_, this);
    WarnWhileUnprotected(*recovery_, this);
    UpdateTitle();
    playerName_->setFocus();
}

MainWindow::~MainWindow() {
    // The pages go before the league they show: an editor still open commits as it closes.
    delete recovery_;
    recovery_ = nullptr;
    document_.disconnect(this);
    delete pages_;
}

// --- Building the window ------------------------------------------------------------------------

void MainWindow::BuildToolBar() {
    toolBar_ = Named(new QToolBar(this), names::kToolBar);
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setFixedHeight(kToolBarHeight);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, toolBar_);
    // Glyphs drawn when painted: the style's standard icons are PNGs decoded at every size up front.
    auto button = [this](const char* name, ToolGlyph glyph, const QString& hint,
                         void (MainWindow::*handler)()) {
        auto* speed = Named(new ToolBarButton(ToolGlyphIcon(glyph), hint, toolBar_), name);
        toolBar_->addWidget(speed);
        connect(speed, &QToolButton::clicked, this,
                [this, handler] { RunHandler([&] { (this->*handler)(); }); });
    };
    auto separator = [this](const char* name) { Named(toolBar_->addSeparator(), name); };
    separator(names::kToolBarSeparators[0]);
    button(names::kNewButton, ToolGlyph::New, tr("Новый"), &MainWindow::askNewLeague);
    button(names::kOpenButton, ToolGlyph::Open, tr("Открыть"), &MainWindow::openLeagueFromDialog);
    button(names::kSaveButton, ToolGlyph::Save, tr("Сохранить"), &MainWindow::saveLeagueAs);
    separator(names::kToolBarSeparators[1]);
    button(names::kTextReportButton, ToolGlyph::TextReport, tr("Сохранить в текстовой файл"),
           &MainWindow::saveTextReportAs);
    button(names::kHtmlPageButton, ToolGlyph::HtmlPage, tr("Сделать html страницу"),
           &MainWindow::makeHtmlPageAs);
    separator(names::kToolBarSeparators[2]);
    button(names::kAboutButton, ToolGlyph::About, tr("О программе..."), &MainWindow::showAbout);
    button(names::kExitButton, ToolGlyph::Exit, tr("Выход"), &MainWindow::exitProgram);
}

void MainWindow::BuildPlayersPage() {
    // Roster and league header: the roster takes the room, the player's group and the league
    // header keep the height their texts need.
    roster_ = Named(new RosterList(playersPage_), names::kRoster);
    roster_->setContextMenuPolicy(Qt::CustomContextMenu);
    roster_->setMinimumSize(160, 120);
    auto* group = Named(new QGroupBox(tr("Настройки игрока"), playersPage_), names::kNewPlayerGroup);
    auto* nameLabel = Named(new PlainLabel(tr("Введите имя игрока"), group), names::kPlayerNameLabel);
    playerName_ = Named(new TextField(group), names::kPlayerNameField);
    auto* raceLabel = Named(new PlainLabel(tr("Выберите расу"), group), names::kRaceLabel);
    race_ = Named(new QComboBox(group), names::kRaceSelector);
    for (std::string_view race : kRaceNames)
        race_->addItem(FromCp1251(race));
    race_->setCurrentIndex(0);
    addPlayerButton_ =
        Named(new GlyphButton(GlyphButton::Kind::Yes, tr("Добавить"), group), names::kAddPlayerButton);
    addPlayerButton_->setMinimumSize(115, 28);
    addPlayerButton_->setAutoDefault(false);
    auto* player = new QVBoxLayout(group);
    player->setSpacing(2);
    player->addWidget(nameLabel);
    player->addWidget(playerName_);
    player->addSpacing(8);
    player->addWidget(raceLabel);
    player->addWidget(race_);
    player->addSpacing(8);
    player->addWidget(addPlayerButton_, 0, Qt::AlignHCenter);
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* clanLabel = Named(new PlainLabel(tr("Название клана"), playersPage_), names::kClanLabel);
    clan_ = Named(new TextField(playersPage_, 10), names::kClanField);
    auto* periodLabel = Named(new PlainLabel(tr("Дата проведения лиги"), playersPage_), names::kPeriodLabel);
    period_ = Named(new PeriodField(playersPage_), names::kPeriodField);
    // Wide enough for both dates in whatever face the desktop gives.
    period_->setFixedWidth(std::max(
        124, period_->fontMetrics().horizontalAdvance(QStringLiteral(u"00.00.00  по  00.00.00")) + 12));
    clan_->setFixedWidth(period_->width());
    auto* roster = new QVBoxLayout;
    roster->addWidget(roster_, 1);
    roster->addWidget(group);
    auto* header = new QVBoxLayout;
    header->setSpacing(2);
    header->addWidget(clanLabel);
    header->addWidget(clan_);
    header->addSpacing(6);
    header->addWidget(periodLabel);
    header->addWidget(period_);
    header->addStretch(1);
    auto* page = new QHBoxLayout(playersPage_);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(12);
    page->addLayout(roster, 1);
    page->addLayout(header, 0);
}

void MainWindow::BuildGamesPage() {
    if (gameList_ != nullptr)
        return;
    // Games and race counters: the list takes the room, the counters keep their size. The list
    // shows the games through the filter above it, with a header row.
    gameList_ = Named(new ReportView(gamesPage_, {260, 40}, true), names::kGameList);
    gameList_->setMinimumSize(200, 120);
    shownGames_ = new GameFilterModel(document_.gameList(), this);
    gameList_->setModel(shownGames_);
    gameList_->setColumnWidth(
        1, std::max(40, gameList_->header()->fontMetrics().horizontalAdvance(
                            shownGames_->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString()) +
                            16));
    gamesFilter_ = new GamesFilterBar(shownGames_, gameList_, unplayedOnly_, gamesPage_);
    gamesPage_->setFocusProxy(gameList_);
    gameList_->setItemDelegate(new PlainRowDelegate(gameList_));
    gameList_->setItemDelegateForColumn(0, new GameCaptionDelegate(&document_, gameList_));
    // F2 is handled by the window, so that it edits the caption whichever cell has the focus.
    gameList_->setEditTriggers(QAbstractItemView::SelectedClicked);
    gameList_->setContextMenuPolicy(Qt::CustomContextMenu);
    gameList_->installEventFilter(this);
    connect(gameList_, &ReportView::doubleClickedAnywhere, this,
            [this] { RunHandler([this] { scoreSelectedGame(); }); });
    connect(gameList_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { gameMenu_->popup(gameList_->viewport()->mapToGlobal(at)); });
    QGroupBox* won = RaceGroup(gamesPage_, names::kMapsWonGroup, tr("Победы"), names::kMapsWonRaceLabels,
                               mapsWon_, names::kMapsWonCounters);
    QGroupBox* lost = RaceGroup(gamesPage_, names::kMapsLostGroup, tr("Проигрыши"),
                                names::kMapsLostRaceLabels, mapsLost_, names::kMapsLostCounters);
    auto* counters = new QVBoxLayout;
    counters->addWidget(won);
    counters->addSpacing(6);
    counters->addWidget(lost);
    counters->addStretch(1);
    auto* page = new QHBoxLayout(gamesPage_);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(8);
    auto* games = new QVBoxLayout;
    games->setSpacing(4);
    games->addWidget(gamesFilter_);
    games->addWidget(gameList_, 1);
    page->addLayout(games, 1);
    page->addLayout(counters, 0);
}

void MainWindow::BuildPageMaterial() {
    if (pageTemplate_ != nullptr)
        return;
    // Hidden: the pictures and the template the HTML page is made of.
    for (int race = 0; race < 4; ++race) {
        auto* picture = Named(new QLabel(gamesPage_), names::kRacePictures[static_cast<std::size_t>(race)]);
        picture->resize(31, 29);
        picture->setPixmap(RaceIcon(race));
        picture->hide();
    }
    pageTemplate_ = Named(new QPlainTextEdit(gamesPage_), names::kPageTemplate);
    pageTemplate_->resize(81, 81);
    QStringList templateLines;
    for (const std::string& line : PageTemplateLines())
        templateLines.append(FromCp1251(line));
    pageTemplate_->setPlainText(templateLines.join(QLatin1Char('\n')));
    pageTemplate_->setReadOnly(true);
    pageTemplate_->hide();
}

ResultsModel* MainWindow::ResultsTableModel() {
    if (results_ == nullptr)
        results_ =
            new ResultsModel({ShownRaceIcon(0), ShownRaceIcon(1), ShownRaceIcon(2), ShownRaceIcon(3)}, this);
    return results_;
}

void MainWindow::BuildResultsPage() {
    if (resultsTable_ != nullptr)
        return;
    // Results: the table fills the page.
    resultsTable_ =
        Named(new ReportView(resultsPage_, {50, 140, 45, 35, 40, 40, 50, 45}, true), names::kResultsTable);
    resultsTable_->setModel(ResultsTableModel());
    resultsTable_->setToolTip(tr("Нажми два раза"));
    resultsTable_->setIconSize(kRacePictureSize);
    // The place column holds the picture and up to three digits.
    resultsTable_->setColumnWidth(
        0, std::max(50, kRacePictureSize.width() + 16 +
                            resultsTable_->fontMetrics().horizontalAdvance(QStringLiteral("101"))));
    // The rule that ranked players level on points, named under the table.
    resultsRule_ = Named(new QLabel(resultsPage_), names::kResultsRule);
    resultsRule_->setContentsMargins(4, 2, 4, 2);
    auto* page = new QVBoxLayout(resultsPage_);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(resultsTable_);
    page->addWidget(resultsRule_);
    connect(resultsTable_, &ReportView::doubleClickedAnywhere, this,
            [this] { RunHandler([this] { showPlayerGames(); }); });
    // Enter on a player opens his games, as a double click does.
    resultsTable_->installEventFilter(this);
}

namespace {

// An analysis page put into its tab, which keeps the name tests and automation know it by.
template <class P>
P* FillTab(const LeagueDocument* document, QWidget* tab) {
    auto* page = new P(document, tab);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    page->show();
    return page;
}

}  // namespace

void MainWindow::BuildAnalysisPage(QWidget* tab) {
    if (tab == crossTableTab_ && crossTablePage_ == nullptr) {
        crossTablePage_ = FillTab<CrossTablePage>(&document_, crossTableTab_);
        connect(crossTablePage_, &CrossTablePage::gameActivated, this,
                [this](int game) { RunHandler([this, game] { scoreGame(game); }); });
        connect(crossTablePage_, &CrossTablePage::scoreTyped, this,
                [this](int game, const QByteArray& score) {
                    RunHandler([&] { document_.SetScore(game, score.toStdString()); });
                });
    } else if (tab == matchupTab_ && matchupPage_ == nullptr) {
        matchupPage_ = FillTab<MatchupPage>(&document_, matchupTab_);
    } else if (tab == forecastTab_ && forecastPage_ == nullptr) {
        forecastPage_ = FillTab<ForecastPage>(&document_, forecastTab_);
    } else if (tab == roundsTab_ && roundsPage_ == nullptr) {
        roundsPage_ = FillTab<RoundsPage>(&document_, roundsTab_);
        connect(roundsPage_, &RoundsPage::gameActivated, this,
                [this](int game) { RunHandler([this, game] { scoreGame(game); }); });
    }
}

void MainWindow::BuildPagesAndDialogs() {
    BuildGamesPage();
    BuildPageMaterial();
    BuildResultsPage();
    for (QWidget* tab : {crossTableTab_, matchupTab_, forecastTab_, roundsTab_})
        BuildAnalysisPage(tab);
    playerGamesDialog();
    aboutDialog();
    rulesDialog();
}

ScoreDialog* MainWindow::scoreDialog() {
    if (scoreDialog_ == nullptr)
        scoreDialog_ = new ScoreDialog(this);
    return scoreDialog_;
}

PlayerGamesDialog* MainWindow::playerGamesDialog() {
    if (playerGamesDialog_ == nullptr)
        playerGamesDialog_ = new PlayerGamesDialog(&document_, scoreDialog(), this);
    return playerGamesDialog_;
}

RulesDialog* MainWindow::rulesDialog() {
    if (rulesDialog_ == nullptr)
        rulesDialog_ = new RulesDialog(this);
    return rulesDialog_;
}

void MainWindow::editRules() {
    RulesDialog* dialog = rulesDialog();
    dialog->SetRules(document_.league().rules);
    if (dialog->exec() == QDialog::Accepted)
        document_.SetRules(dialog->rules());
}

AboutDialog* MainWindow::aboutDialog() {
    if (aboutDialog_ == nullptr)
        aboutDialog_ = new AboutDialog(this);
    return aboutDialog_;
}

void MainWindow::CreateMenus() {
    mainMenu_ = Named(new QMenuBar(this), names::kMainMenu);
    setMenuBar(mainMenu_);
    auto menu = [this](const char* name, const QString& title) {
        return Named(mainMenu_->addMenu(title), name);
    };
    auto item = [this](QMenu* in, const char* name, const QString& text, const QKeySequence& keys,
                       void (MainWindow::*handler)()) {
        QAction* action = Named(in->addAction(text), name);
        if (!keys.isEmpty())
            action->setShortcut(keys);
        connect(action, &QAction::triggered, this,
                [this, handler] { RunHandler([&] { (this->*handler)(); }); });
        return action;
    };
    // Файл; the export submenu and the recent files go in before Выход.
    fileMenu_ = menu(names::kFileMenu, tr("Файл"));
    item(fileMenu_, names::kNewAction, tr("Новая"), QKeySequence::New, &MainWindow::askNewLeague);
    item(fileMenu_, names::kOpenAction, tr("Открыть..."), QKeySequence::Open,
         &MainWindow::openLeagueFromDialog);
    item(fileMenu_, names::kSaveAction, tr("Сохранить"), QKeySequence::Save, &MainWindow::SaveToLeagueFile);
    item(fileMenu_, names::kSaveAsAction, tr("Сохранить как..."),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &MainWindow::saveLeagueAs);
    item(fileMenu_, names::kTextReportAction, tr("Сохранить в текстовой файл..."), {},
         &MainWindow::saveTextReportAs);
    item(fileMenu_, names::kHtmlPageAction, tr("Сделать html страницу..."), {}, &MainWindow::makeHtmlPageAs);
    // The new formats, each through the shared save dialog with its own filter and extension.
    QMenu* exportMenu = Named(fileMenu_->addMenu(tr("Экспорт")), names::kExportMenu);
    for (const ExportFormatRow& format : ExportFormats()) {
        if (!format.menu_action)
            continue;
        const ExportFormat which = format.format;
        const QString text = QCoreApplication::translate("ExportFormats", format.menu_text);
        QAction* action = Named(exportMenu->addAction(text), format.menu_action);
        connect(action, &QAction::triggered, this, [this, which] {
            RunHandler([&] {
                OfferExport(saveDialog_, document_.fileName(), which);
                if (saveDialog_.Run() &&
                    ExportMayGoTo(this, which, saveDialog_.fileName, document_.fileName())) {
                    WriteExport(which, document_.league(), FilePath(saveDialog_.fileName));
                    exportNotice_->Saved(saveDialog_.fileName);
                }
            });
        });
    }
    // Further entries of Файл (the recent files) go in before this separator.
    fileMenuEnd_ = Named(fileMenu_->addSeparator(), names::kFileMenuExitSeparator);
    AddArchiveMenuEntry(this, fileMenu_, fileMenuEnd_);
    recentFilesMenu_ = Named(new QMenu(tr("Последние файлы"), fileMenu_), names::kRecentFilesMenu);
    fileMenu_->insertMenu(fileMenuEnd_, recentFilesMenu_);
    UpdateRecentFiles();
    item(fileMenu_, names::kExitAction, tr("Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q),
         &MainWindow::exitProgram);

    // Правка: the undo and redo items name the step they would undo or redo.
    QMenu* editMenu = menu(names::kEditMenu, tr("Правка"));
    undoAction_ = Named(document_.undoStack()->createUndoAction(this, tr("Отменить")), names::kUndoAction);
    undoAction_->setShortcuts(QKeySequence::Undo);
    redoAction_ = Named(document_.undoStack()->createRedoAction(this, tr("Повторить")), names::kRedoAction);
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(keys))
            redoKeys.append(keys);
    redoAction_->setShortcuts(redoKeys);
    editMenu->addAction(undoAction_);
    editMenu->addAction(redoAction_);
    editMenu->addSeparator();
    item(editMenu, names::kDeletePlayerAction, tr("Удалить игрока"), {}, &MainWindow::deleteSelectedPlayer);
    rosterActions_->AddListAction(editMenu);
    item(editMenu, names::kRulesAction, tr("Правила лиги..."), {}, &MainWindow::editRules);
    // The tables for chats and the picture of the page shown.
    new ShareMenu(
        &document_,
        [this]() -> std::optional<PictureKind> {
            const QWidget* shown = pages_->currentWidget();
            if (shown == resultsPage_)
                return PictureKind::Standings;
            if (shown == crossTableTab_)
                return PictureKind::Crosstable;
            if (shown == matchupTab_)
                return PictureKind::Races;
            if (shown == forecastTab_)
                return PictureKind::Forecast;
            return std::nullopt;
        },
        editMenu, fileMenu_, recentFilesMenu_->menuAction(), this);

    QMenu* helpMenu = menu(names::kHelpMenu, tr("Справка"));
    item(helpMenu, names::kAboutAction, tr("О программе..."), QKeySequence(Qt::Key_F1),
         &MainWindow::showAbout);
}

void MainWindow::PlaceWindow() {
    // The old client area plus the menu bar is the least the pages fit in; the default is as wide
    // as every tab's caption needs in the desktop's font, so that no tab hides behind scroll
    // arrows. The geometry the user left last time wins over the default place.
    // The window's minimumSizeHint() walks every page's layout: asked once.
    const QSize least =
        QSize(kClientWidth, kClientHeight + mainMenu_->sizeHint().height()).expandedTo(minimumSizeHint());
    setMinimumSize(least);
    resize(least.expandedTo(QSize(WidthForEveryTab(pages_), 0)));
    move(kDefaultLeft, kDefaultTop);
    const QByteArray saved = Settings::WindowGeometry();
    if (!saved.isEmpty())
        restoreGeometry(saved);
}

// --- League operations ---------------------------------------------------------------------

void MainWindow::NewLeague() {
    League empty;
    velmora::NewLeague(empty);
    // The period as the field holds it: the mask's own spelling of the default dates.
    period_->setText(FromCp1251(kNewLeaguePeriodText));
    empty.period = ToCp1251(period_->maskedText());
    document_.Reset(std::move(empty));
    playerName_->clear();
    pages_->setCurrentWidget(playersPage_);
    DiscardRecovery();
}

void MainWindow::AddPlayer(const std::string& name) {
    const char race =
        static_cast<char>(kRaceNames[static_cast<std::size_t>(std::max(0, race_->currentIndex()))][0]);
    switch (document_.AddPlayer(name, race)) {
    case AddResult::Duplicate: ShowSimpleMessage(tr("Такой игрок уже есть")); return;
    case AddResult::RosterFull:
        ShowSimpleMessage(tr("В лиге уже %1 игрок: больше игроков добавить нельзя").arg(kMaxPlayers));
        return;
    case AddResult::Added: return;
    }
}

void MainWindow::DeletePlayer(const std::string& entry) {
    document_.DeletePlayer(entry);
}

std::vector<ResultRow> MainWindow::results() const {
    StatsArray stats;
    return velmora::CalcResults(document_.league(), stats);
}

void MainWindow::CalcResults() {
    ResultsModel* table = ResultsTableModel();
    table->SetRows({}, {});
    // velmora::CalcResults, with the standings kept for the table's roster positions.
    const League& league = document_.league();
    stats_.fill(TPlayerStats{});
    const std::vector<Standing> standings = RankStandings(league);
    FillStatsRecords(league, standings, stats_);
    table->SetRows(ResultRows(league, standings), standings);
    if (resultsRule_ != nullptr)
        resultsRule_->setText(TieBreakSentence(league.rules.tiebreak));
}

void MainWindow::SaveLeague(const QString& fileName) {
    document_.Save(fileName);
    DiscardRecovery();
    RememberFile(fileName);
}

void MainWindow::SaveToLeagueFile() {
    if (document_.fileName().isEmpty()) {
        saveLeagueAs();
        return;
    }
    // Two windows on one league must not silently drop each other's work.
    if (document_.FileChangedOnDisk()) {
        QMessageBox box(QMessageBox::Warning, tr("Внимание"),
                        tr("Файл %1 изменён другой программой после того, как эта лига его прочла или "
                           "записала. Заменить его?")
                            .arg(QFileInfo(document_.fileName()).fileName()),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setObjectName(QString::fromLatin1(names::kFileChangedMessage));
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes)
            return;
    }
    SaveLeague(document_.fileName());
}

League MainWindow::WithFieldPeriod(League league) {
    // The period as the field shows it: the mask's spelling of what the file holds.
    period_->setMaskedText(FromCp1251(league.period));
    league.period = ToCp1251(period_->maskedText());
    return league;
}

void MainWindow::OpenLeague(const QString& fileName) {
    // The whole file is read and checked before the league on screen is touched.
    FileStamp stamp;
    LeagueReadReport read = ReadLeagueFileReport(ReadWholeFile(FilePath(fileName), stamp));
    NewLeague();
    document_.Adopt(WithFieldPeriod(std::move(read.league)), fileName, stamp);
    RememberFile(fileName);
    if (!read.complete) {
        // The same words as the command line's refusal of such a file.
        QMessageBox box(QMessageBox::Warning, ApplicationTitle(), ShortLeagueFileMessage(read),
                        QMessageBox::Ok, this);
        box.setObjectName(QString::fromLatin1(names::kShortFileMessage));
        box.exec();
    }
    if (read.rulesDamage.kind != RulesDamage::Kind::None) {
        QMessageBox box(QMessageBox::Warning, ApplicationTitle(), RulesDamageMessage(read.rulesDamage),
                        QMessageBox::Ok, this);
        box.setObjectName(QString::fromLatin1(names::kRulesDamageMessage));
        box.exec();
    }
}

void MainWindow::OpenFromCommandLine(const QString& path) {
    OpenFile(path);
}

void MainWindow::OpenFile(const QString& path) {
    if (!MayPutLeagueAside())
        return;
    openDialog_.fileName = path;
    RunHandler([&] { OpenLeague(path); });
}

void MainWindow::OpenRecentFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        Settings::RemoveRecentFile(path);
        UpdateRecentFiles();
        QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                        tr("Файла %1 больше нет: он убран из списка последних файлов.")
                            .arg(QDir::toNativeSeparators(path)),
                        QMessageBox::Ok, this);
        box.setObjectName(QString::fromLatin1(names::kRecentFileMissingMessage));
        box.exec();
        return;
    }
    OpenFile(path);
}

void MainWindow::RememberFile(const QString& path) {
    Settings::AddRecentFile(path);
    UpdateRecentFiles();
}

void MainWindow::UpdateRecentFiles() {
    recentFilesMenu_->clear();
    const QStringList files = Settings::RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        QString shown = QDir::toNativeSeparators(files[i]);
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = recentFilesMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        action->setObjectName(QString::fromLatin1(names::kRecentFileActionPrefix) + QString::number(i + 1));
        action->setData(files[i]);
        const QString& path = files[i];
        // Queued: the list is rebuilt while the chosen entry is being handled.
        connect(action, &QAction::triggered, this, [this, path] {
            QMetaObject::invokeMethod(
                this, [this, path] { OpenRecentFile(path); }, Qt::QueuedConnection);
        });
    }
    recentFilesMenu_->setEnabled(!files.isEmpty());
}

void MainWindow::OpenRecovered(const std::string& bytes, const QString& belongsTo, const FileStamp& stamp) {
    League recovered = ReadLeagueFile(bytes);
    NewLeague();
    document_.AdoptRecovered(WithFieldPeriod(std::move(recovered)), belongsTo, stamp);
}

void MainWindow::OfferRecovery() {
    recovery_->InstallSignalHandlers();
    OfferLeftover(*recovery_, this,
                  [this](const std::string& bytes, const QString& belongsTo, const FileStamp& stamp) {
                      OpenRecovered(bytes, belongsTo, stamp);
                  });
}

void MainWindow::DiscardRecovery() {
    if (recovery_ != nullptr)
        recovery_->Discard();
}

void MainWindow::SaveTextReport(const QString& fileName) {
    CalcResults();
    WriteFileSafely(FilePath(fileName), WriteTextReport(document_.league(), stats_));
}

void MainWindow::MakeHtmlPage(const QString& fileName) {
    CalcResults();
    RefreshRaceCounters();
    // As the command line writes it: the page and its pictures all or nothing, no new page beside
    // old or missing pictures.
    WriteExport(ExportFormat::Page, document_.league(), FilePath(fileName));
}

// --- What a change touched ------------------------------------------------------------------------

void MainWindow::DocumentChanged(LeagueDocument::Changes what) {
    if (what & LeagueDocument::RosterChanged)
        SyncRoster();
    if (what & (LeagueDocument::ClanChanged | LeagueDocument::PeriodChanged))
        SyncHeaderFields();
    if (what & LeagueDocument::FileChanged)
        UpdateTitle();
}

void MainWindow::SyncRoster() {
    const std::vector<std::string>& entries = document_.league().roster;
    const int shown = roster_->count();
    const int now = static_cast<int>(entries.size());
    auto same = [&](int row, std::size_t entry) {
        return roster_->item(row)->text() == ShownText(entries[entry]);
    };
    // One entry in or out, as a step does it; anything else is shown anew.
    if (now == shown + 1) {
        int at = 0;
        while (at < shown && same(at, static_cast<std::size_t>(at)))
            ++at;
        roster_->insertItem(at, ShownText(entries[static_cast<std::size_t>(at)]));
    } else if (now == shown - 1) {
        int at = 0;
        while (at < now && same(at, static_cast<std::size_t>(at)))
            ++at;
        delete roster_->takeItem(at);
    } else if (now == shown) {
        // An entry renamed or given another race: rewritten in place, the selection kept.
        for (int row = 0; row < now; ++row)
            if (!same(row, static_cast<std::size_t>(row)))
                roster_->item(row)->setText(FromCp1251(entries[static_cast<std::size_t>(row)]));
    } else {
        roster_->clear();
        QStringList items;
        items.reserve(now);
        for (const std::string& entry : entries)
            items.append(ShownText(entry));
        roster_->addItems(items);
    }
}

void MainWindow::SyncHeaderFields() {
    const League& league = document_.league();
    // The field keeps at most its maximum length of a text set: only that much of a clan, which may
    // be megabytes long, is converted.
    const std::string_view clan =
        std::string_view(league.clan).substr(0, static_cast<std::size_t>(clan_->maxLength()));
    if (ToCp1251(clan_->text()) != clan)
        clan_->setText(FromCp1251(clan));
    if (ToCp1251(period_->maskedText()) != league.period)
        period_->setMaskedText(FromCp1251(league.period));
}

void MainWindow::RefreshRaceCounters() {
    // Counted even while the games page is not built: a damaged score stops the HTML page here.
    const RaceCounters lost = CountMapsLost(document_.league().games);
    const RaceCounters won = CountMapsWon(document_.league().games);
    if (mapsLost_[0] == nullptr)
        return;  // the games page shows them when first shown
    for (std::size_t race = 0; race < 4; ++race) {
        mapsLost_[race]->setText(QString::number(lost[race]));
        mapsWon_[race]->setText(QString::number(won[race]));
    }
}

// --- The known file and the title --------------------------------------------------------------

void MainWindow::UpdateTitle() {
    const QString& file = document_.fileName();
    if (file.isEmpty() && !document_.IsModified()) {
        setWindowModified(false);
        setWindowFilePath(QString());
        setWindowTitle(ApplicationTitle());
        return;
    }
    // A document window's title: the file's name, Qt's modified marker, the program. Spelt out
    // here rather than through the application's display name, which would rename every dialog.
    // A league without a file is "без имени" with the same marker while it holds unsaved changes.
    setWindowFilePath(file);
    setWindowTitle(LeagueShownName(file) + QStringLiteral("[*] \u2014 ") + ApplicationTitle());
    setWindowModified(document_.IsModified());
}

// --- Pages --------------------------------------------------------------------------------------

bool MainWindow::CanShowPage(int index) {
    if (index == pages_->indexOf(playersPage_) || !period_->incomplete())
        return true;
    period_->complain();
    return false;
}

// --- Event handlers ---------------------------------------------------------------------------

bool MainWindow::MayPutLeagueAside() {
    return velmora::MayPutLeagueAside(this, document_, [this] {
        // Saved through Сохранить: the league's own file, or the save dialog while it has none.
        try {
            SaveToLeagueFile();
        } catch (const std::exception& error) {
            HandleException(error);
            return false;
        }
        return !document_.IsModified();
    });
}

void MainWindow::askNewLeague() {
    if (MayPutLeagueAside())
        NewLeague();
}

void MainWindow::openLeagueFromDialog() {
    if (!MayPutLeagueAside())
        return;
    OfferLeague(openDialog_, document_.fileName());
    if (openDialog_.Run())
        OpenLeague(openDialog_.fileName);
}

void MainWindow::saveLeagueAs() {
    OfferLeague(saveDialog_, document_.fileName());
    if (saveDialog_.Run())
        SaveLeague(saveDialog_.fileName);
}

void MainWindow::saveTextReportAs() {
    OfferExport(saveDialog_, document_.fileName(), ExportFormat::Text);
    if (saveDialog_.Run() &&
        ExportMayGoTo(this, ExportFormat::Text, saveDialog_.fileName, document_.fileName())) {
        SaveTextReport(saveDialog_.fileName);
        exportNotice_->Saved(saveDialog_.fileName);
    }
}

void MainWindow::makeHtmlPageAs() {
    OfferExport(saveDialog_, document_.fileName(), ExportFormat::Page);
    if (saveDialog_.Run() &&
        ExportMayGoTo(this, ExportFormat::Page, saveDialog_.fileName, document_.fileName())) {
        MakeHtmlPage(saveDialog_.fileName);
        exportNotice_->Saved(saveDialog_.fileName);
    }
}

void MainWindow::showAbout() {
    AboutDialog* about = aboutDialog();
    about->move(frameGeometry().topLeft() + QPoint(150, 150));
    about->exec();
}

void MainWindow::exitProgram() {
    close();
}

void MainWindow::addPlayerFromFields() {
    const std::string name = ToCp1251(playerName_->text());
    if (RosterActions::MayAddAlike(this, document_.league(), name))
        AddPlayer(name);
    playerName_->setFocus();
}

void MainWindow::deleteSelectedPlayer() {
    const int row = roster_->currentRow();
    const std::vector<std::string>& entries = document_.league().roster;
    if (roster_->selectedItems().isEmpty() || row < 0 || static_cast<std::size_t>(row) >= entries.size())
        return;
    if (!RosterActions::MayDelete(this, document_.league(), entries[static_cast<std::size_t>(row)]))
        return;
    DeletePlayer(entries[static_cast<std::size_t>(row)]);
}

void MainWindow::scoreSelectedGame() {
    if (gameList_ == nullptr || gameList_->selectedRow() < 0)
        return;
    // The focused game, as the keyboard leaves it; the rows are the filter's.
    const int game = shownGames_->GameAt(gameList_->currentRow());
    if (!scoreGame(game))
        return;
    // On to the next unplayed game below, so that Enter, two digits, Enter walk through them.
    const int next = shownGames_->NextUnplayedRow(game);
    if (next >= 0)
        gameList_->setCurrentIndex(shownGames_->index(next, 0));
}

bool MainWindow::scoreGame(int game) {
    const std::vector<Game>& games = document_.league().games;
    const bool known = game >= 0 && static_cast<std::size_t>(game) < games.size();
    ScoreDialog* dialog = scoreDialog();
    dialog->move(frameGeometry().topLeft() + QPoint(150, 150));
    if (known)
        dialog->SetGame(games[static_cast<std::size_t>(game)].caption,
                        games[static_cast<std::size_t>(game)].score);
    else
        dialog->SetGame({}, {});
    if (dialog->exec() != QDialog::Accepted)
        return false;
    document_.SetScore(game, dialog->ChosenScore());
    return true;
}

void MainWindow::showPlayerGames() {
    const int rank = resultsTable_->selectedRow();
    if (rank < 0)
        return;
    PlayerGamesDialog* dialog = playerGamesDialog();
    dialog->move(frameGeometry().topLeft() + QPoint(50, 50));
    // The table on show follows the roster, so its row's position names the player it shows.
    const std::vector<std::string>& roster = document_.league().roster;
    const std::uint32_t player = results_->Player(rank);
    if (player < roster.size())
        dialog->SetPlayer(roster[player], EntryName(roster[player]));
    else
        dialog->SetPlayer({}, {});
    dialog->exec();
    // The dialog lets go of the player's games it held.
    dialog->SetPlayer({}, {});
    // The standings follow what was scored in the dialog.
    CalcResults();
}

// --- Window events ----------------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        RunHandler([this] { NewLeague(); });
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (MayPutLeagueAside()) {
        // A clean exit: nothing is left to recover.
        DiscardRecovery();
        Settings::SetWindowGeometry(saveGeometry());
        event->accept();
    } else {
        event->ignore();
    }
}

QString MainWindow::DroppedLeague(const QMimeData* data) {
    // One local league file; several files, a folder, a link or text are not a league.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    QString path = url.toLocalFile();
    const QFileInfo file(path);
    if (file.isDir() || file.suffix().compare(QLatin1String("vlm"), Qt::CaseInsensitive) != 0)
        return {};
    return path;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedLeague(event->mimeData()).isEmpty())
        event->ignore();  // the cursor shows that nothing would happen
    else
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedLeague(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedLeague(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // After the drop has finished, so that the source is not kept waiting by a message box.
    QMetaObject::invokeMethod(
        this, [this, path] { OpenFile(path); }, Qt::QueuedConnection);
}

bool MainWindow::GameListKey(QKeyEvent* key) {
    // Only while the list itself has the focus: a key for the caption editor is the editor's.
    if (!gameList_->hasFocus() || gameList_->editing())
        return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    const int row = gameList_->selectedRow();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (row < 0)
            return false;
        RunHandler([this] { scoreSelectedGame(); });
        return true;
    case Qt::Key_F2:
        // A caption too long for the in-place editor is not offered for editing.
        if (row < 0 || !document_.gameList()->index(row, 0).flags().testFlag(Qt::ItemIsEditable))
            return false;
        gameList_->setCurrentIndex(shownGames_->index(row, 0));
        gameList_->edit(shownGames_->index(row, 0));
        return true;
    default: return false;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gameList_ && event->type() == QEvent::KeyPress &&
        GameListKey(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == resultsTable_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && resultsTable_->selectedRow() >= 0) {
            RunHandler([this] { showPlayerGames(); });
            return true;
        }
    }
    // A field would take a dropped file as text: every drop on the window is the window's.
    if (watched != this) {
        switch (event->type()) {
        case QEvent::DragEnter: dragEnterEvent(static_cast<QDragEnterEvent*>(event)); return true;
        case QEvent::DragMove: dragMoveEvent(static_cast<QDragMoveEvent*>(event)); return true;
        case QEvent::Drop: dropEvent(static_cast<QDropEvent*>(event)); return true;
        default: break;
        }
    }
    // Refused as the field's own shortcut, the keys reach the window's undo and redo.
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
        if (undoAction_->shortcuts().contains(keys) || redoAction_->shortcuts().contains(keys))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // The add button is the window's default button while the first page is shown.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier && pages_->currentWidget() == playersPage_) {
        addPlayerButton_->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace velmora
