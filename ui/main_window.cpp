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
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "app/cp1251.h"
#include "app/export_file.h"
#include "app/league_models.h"
#include "app/race_pictures.h"
#include "app/settings.h"
#include "files/disk.h"
#include "files/html_report.h"
#include "files/league_file.h"
#include "files/text_report.h"
#include "league/race_stats.h"
#include "league/roster.h"
#include "ui/about_dialog.h"
#include "ui/analysis_pages.h"
#include "ui/application.h"
#include "ui/player_games_dialog.h"
#include "ui/recovery_offer.h"
#include "ui/score_dialog.h"
#include "ui/tool_glyphs.h"

namespace velmora {

MainWindow* Form1 = nullptr;

namespace {

constexpr int kClientWidth = 479;
constexpr int kClientHeight = 531;
constexpr int kToolBarHeight = 29;
constexpr int kDefaultLeft = 248;
constexpr int kDefaultTop = 155;
const char* const kLeagueFilter = "Velmora Files|*.vlm";

std::string FilePath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

// Shows a refused input: one OK button, the program's title, centred on the screen.
void ShowSimpleMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("SimpleMessage"));
    box.exec();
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

QWidget* Page(TglPageControl* pages, const char* name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    pages->addTab(page, caption);
    return page;
}

// A group box of four race labels and their counters, as on the games page; it keeps the size
// its texts need however the window is stretched.
QGroupBox* RaceGroup(QWidget* parent, const char* name, const QString& caption,
                     std::array<const char*, 4> raceLabelNames, std::array<TglLabel**, 4> counters,
                     std::array<const char*, 4> counterNames) {
    auto* group = Named(new QGroupBox(caption, parent), name);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    for (int race = 0; race < 4; ++race) {
        grid->addWidget(Named(new TglLabel(FromCp1251(kRaceNames[race]), group), raceLabelNames[race]), race,
                        0);
        *counters[race] = Named(new TglLabel(QStringLiteral("0"), group), counterNames[race]);
        (*counters[race])->setMinimumWidth(24);
        grid->addWidget(*counters[race], race, 1);
    }
    grid->setColumnStretch(2, 1);
    // The style sheet's title is drawn over the frame, outside what the layout measures.
    group->setMinimumWidth(std::max(105, group->fontMetrics().horizontalAdvance(caption) + 24));
    group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return group;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), SaveDialog1(this, TFileDialog::Mode::Save, "SaveDialog1"),
      OpenDialog1(this, TFileDialog::Mode::Open, "OpenDialog1") {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle());
    // The icon is the application's (CreateForms), which every window shows unless it sets one.
    setAcceptDrops(true);

    // Tool bar.
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(kToolBarHeight);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    // Glyphs drawn when painted: the style's standard icons are PNGs decoded at every size up front.
    auto button = [this](const char* name, ToolGlyph glyph, const QString& hint) {
        auto* speed = new TSpeedButton(ToolGlyphIcon(glyph), hint, ToolBar1);
        speed->setObjectName(QString::fromLatin1(name));
        ToolBar1->addWidget(speed);
        return speed;
    };
    auto separator = [this](const char* name) {
        ToolBar1->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    separator("ToolButton1");
    SpeedButton1 = button("SpeedButton1", ToolGlyph::New, tr("Новый"));
    SpeedButton2 = button("SpeedButton2", ToolGlyph::Open, tr("Открыть"));
    SpeedButton3 = button("SpeedButton3", ToolGlyph::Save, tr("Сохранить"));
    separator("ToolButton2");
    SpeedButton4 = button("SpeedButton4", ToolGlyph::TextReport, tr("Сохранить в текстовой файл"));
    SpeedButton5 = button("SpeedButton5", ToolGlyph::HtmlPage, tr("Сделать html страницу"));
    separator("ToolButton3");
    SpeedButton6 = button("SpeedButton6", ToolGlyph::About, tr("О программе..."));
    SpeedButton7 = button("SpeedButton7", ToolGlyph::Exit, tr("Выход"));

    glPageControl1 = new TglPageControl(this);
    glPageControl1->setObjectName(QStringLiteral("glPageControl1"));
    setCentralWidget(glPageControl1);
    TabSheet1 = Page(glPageControl1, "TabSheet1", tr("Настройки игроков"));
    TabSheet2 = Page(glPageControl1, "TabSheet2", tr("Счет игр"));
    TabSheet3 = Page(glPageControl1, "TabSheet3", tr("Таблица результатов"));
    CrossTablePage1 = new CrossTablePage;
    CrossTablePage1->setObjectName(QStringLiteral("TabSheet4"));
    TabSheet4 = CrossTablePage1;
    glPageControl1->addTab(TabSheet4, tr("Кросс-таблица"));
    MatchupPage1 = new MatchupPage;
    MatchupPage1->setObjectName(QStringLiteral("TabSheet5"));
    TabSheet5 = MatchupPage1;
    glPageControl1->addTab(TabSheet5, tr("Расы"));
    ForecastPage1 = new ForecastPage;
    ForecastPage1->setObjectName(QStringLiteral("TabSheet6"));
    TabSheet6 = ForecastPage1;
    glPageControl1->addTab(TabSheet6, tr("Прогноз"));

    // Roster and league header: the roster takes the room, the player's group and the league
    // header keep the height their texts need.
    glListBox1 = Named(new TglListBox(TabSheet1), "glListBox1");
    glListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    glListBox1->setMinimumSize(160, 120);
    GroupBox1 = Named(new QGroupBox(tr("Настройки игрока"), TabSheet1), "GroupBox1");
    glLabel1 = Named(new TglLabel(tr("Введите имя игрока"), GroupBox1), "glLabel1");
    Edit1 = Named(new TEdit(GroupBox1), "Edit1");
    glLabel2 = Named(new TglLabel(tr("Выберите расу"), GroupBox1), "glLabel2");
    ComboBox1 = Named(new QComboBox(GroupBox1), "ComboBox1");
    for (std::string_view race : kRaceNames)
        ComboBox1->addItem(FromCp1251(race));
    ComboBox1->setCurrentIndex(0);
    glBitBtn1 = Named(new TglBitBtn(TglBitBtn::Kind::Yes, tr("Добавить"), GroupBox1), "glBitBtn1");
    glBitBtn1->setMinimumSize(115, 28);
    glBitBtn1->setAutoDefault(false);
    auto* player = new QVBoxLayout(GroupBox1);
    player->setSpacing(2);
    player->addWidget(glLabel1);
    player->addWidget(Edit1);
    player->addSpacing(8);
    player->addWidget(glLabel2);
    player->addWidget(ComboBox1);
    player->addSpacing(8);
    player->addWidget(glBitBtn1, 0, Qt::AlignHCenter);
    GroupBox1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    glLabel5 = Named(new TglLabel(tr("Название клана"), TabSheet1), "glLabel5");
    Edit2 = Named(new TEdit(TabSheet1, 10), "Edit2");
    glLabel4 = Named(new TglLabel(tr("Дата проведения лиги"), TabSheet1), "glLabel4");
    MaskEdit1 = Named(new TMaskEdit(TabSheet1), "MaskEdit1");
    // Wide enough for both dates in whatever face the desktop gives.
    MaskEdit1->setFixedWidth(std::max(
        124, MaskEdit1->fontMetrics().horizontalAdvance(QStringLiteral(u"00.00.00  по  00.00.00")) + 12));
    Edit2->setFixedWidth(MaskEdit1->width());
    auto* roster = new QVBoxLayout;
    roster->addWidget(glListBox1, 1);
    roster->addWidget(GroupBox1);
    auto* header = new QVBoxLayout;
    header->setSpacing(2);
    header->addWidget(glLabel5);
    header->addWidget(Edit2);
    header->addSpacing(6);
    header->addWidget(glLabel4);
    header->addWidget(MaskEdit1);
    header->addStretch(1);
    auto* firstPage = new QHBoxLayout(TabSheet1);
    firstPage->setContentsMargins(4, 4, 4, 4);
    firstPage->setSpacing(12);
    firstPage->addLayout(roster, 1);
    firstPage->addLayout(header, 0);

    // Games and race counters: the list takes the room, the counters keep their size.
    ListView1 = Named(new TListView(TabSheet2, {260, 40}, false), "ListView1");
    ListView1->setMinimumSize(200, 120);
    games_ = new GameListModel(&league_, this);
    ListView1->setModel(games_);
    ListView1->setItemDelegate(new PlainRowDelegate(ListView1));
    ListView1->setItemDelegateForColumn(0, new CaptionDelegate(ListView1));
    // F2 is handled by the window, so that it edits the caption whichever cell has the focus.
    ListView1->setEditTriggers(QAbstractItemView::SelectedClicked);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListView1->installEventFilter(this);
    GroupBox2 = RaceGroup(
        TabSheet2, "GroupBox2", tr("Победы"), {"glLabel13", "glLabel14", "glLabel15", "glLabel16"},
        {&glLabel9, &glLabel10, &glLabel11, &glLabel12}, {"glLabel9", "glLabel10", "glLabel11", "glLabel12"});
    GroupBox3 =
        RaceGroup(TabSheet2, "GroupBox3", tr("Проигрыши"), {"glLabel3", "glLabel6", "glLabel7", "glLabel8"},
                  {&glLabel17, &glLabel18, &glLabel19, &glLabel20},
                  {"glLabel17", "glLabel18", "glLabel19", "glLabel20"});
    auto* counters = new QVBoxLayout;
    counters->addWidget(GroupBox2);
    counters->addSpacing(6);
    counters->addWidget(GroupBox3);
    counters->addStretch(1);
    auto* secondPage = new QHBoxLayout(TabSheet2);
    secondPage->setContentsMargins(4, 4, 4, 4);
    secondPage->setSpacing(8);
    secondPage->addWidget(ListView1, 1);
    secondPage->addLayout(counters, 0);
    // Hidden: the pictures and the template the HTML page is made of.
    QLabel** images[4] = {&Image1, &Image2, &Image3, &Image4};
    const char* imageNames[4] = {"Image1", "Image2", "Image3", "Image4"};
    for (int race = 0; race < 4; ++race) {
        *images[race] = Named(new QLabel(TabSheet2), imageNames[race]);
        (*images[race])->resize(31, 29);
        (*images[race])->setPixmap(RaceIcon(race));
        (*images[race])->hide();
    }
    Memo1 = Named(new QPlainTextEdit(TabSheet2), "Memo1");
    Memo1->resize(81, 81);
    QStringList templateLines;
    for (const std::string& line : PageTemplateLines())
        templateLines.append(FromCp1251(line));
    Memo1->setPlainText(templateLines.join(QLatin1Char('\n')));
    Memo1->setReadOnly(true);
    Memo1->hide();

    // Results: the table fills the page.
    ImageList1 = {ShownRaceIcon(0), ShownRaceIcon(1), ShownRaceIcon(2), ShownRaceIcon(3)};
    ListView2 = Named(new TListView(TabSheet3, {50, 140, 45, 35, 40, 40, 50, 45}, true), "ListView2");
    results_ = new ResultsModel(ImageList1, this);
    ListView2->setModel(results_);
    ListView2->setToolTip(tr("Нажми два раза"));
    ListView2->setIconSize(kRacePictureSize);
    // The place column holds the picture and up to three digits.
    ListView2->setColumnWidth(
        0, std::max(50, kRacePictureSize.width() + 16 +
                            ListView2->fontMetrics().horizontalAdvance(QStringLiteral("101"))));
    auto* thirdPage = new QVBoxLayout(TabSheet3);
    thirdPage->setContentsMargins(0, 0, 0, 0);
    thirdPage->addWidget(ListView2);

    // Context menus.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(tr("Удалить"));
    N1->setObjectName(QStringLiteral("N1"));
    N1->setShortcut(QKeySequence(Qt::Key_Delete));
    N1->setShortcutContext(Qt::WidgetShortcut);
    glListBox1->addAction(N1);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N2 = PopupMenu2->addAction(tr("Изменить"));
    N2->setObjectName(QStringLiteral("N2"));

    SaveDialog1.DefaultExt = OpenDialog1.DefaultExt = QStringLiteral("vlm");
    SaveDialog1.Filter = OpenDialog1.Filter = QString::fromLatin1(kLeagueFilter);

    // Events.
    auto on = [this](auto* sender, auto signal, void (MainWindow::*handler)(QObject*)) {
        connect(sender, signal, this,
                [this, sender, handler] { RunHandler([&] { (this->*handler)(sender); }); });
    };
    on(SpeedButton1, &QToolButton::clicked, &MainWindow::SpeedButton1Click);
    on(SpeedButton2, &QToolButton::clicked, &MainWindow::SpeedButton2Click);
    on(SpeedButton3, &QToolButton::clicked, &MainWindow::SpeedButton3Click);
    on(SpeedButton4, &QToolButton::clicked, &MainWindow::SpeedButton4Click);
    on(SpeedButton5, &QToolButton::clicked, &MainWindow::SpeedButton5Click);
    on(SpeedButton6, &QToolButton::clicked, &MainWindow::SpeedButton6Click);
    on(SpeedButton7, &QToolButton::clicked, &MainWindow::SpeedButton7Click);
    on(glBitBtn1, &QPushButton::clicked, &MainWindow::glBitBtn1Click);
    on(N1, &QAction::triggered, &MainWindow::N1Click);
    on(N2, &QAction::triggered, &MainWindow::N2Click);
    on(ListView1, &TListView::DblClick, &MainWindow::ListView1DblClick);
    on(ListView2, &TListView::DblClick, &MainWindow::ListView2DblClick);
    glPageControl1->CanShowPage = [this](int index) { return CanShowPage(index); };
    connect(glPageControl1, &TglPageControl::pageShown, this, &MainWindow::PageShown);
    connect(glListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(glListBox1->viewport()->mapToGlobal(at)); });
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(ListView1->viewport()->mapToGlobal(at)); });
    connect(games_, &GameListModel::captionEdited, this, &MainWindow::CaptionTyped);
    connect(CrossTablePage1, &CrossTablePage::gameActivated, this,
            [this](int game) { RunHandler([this, game] { ScoreFromCrossTable(game); }); });
    // The page on show follows every change.
    connect(&UndoStack, &QUndoStack::indexChanged, this, [this] { RefreshAnalysisPage(); });
    // Typing in the league header is a step of the league's history; typing on in the same
    // field joins the same step.
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& text) {
        UndoStack.push(
            new SetHeaderTextCommand(this, SetHeaderTextCommand::Field::Clan, league_.clan, ToCp1251(text)));
    });
    connect(MaskEdit1, &QLineEdit::textEdited, this, [this] {
        UndoStack.push(new SetHeaderTextCommand(this, SetHeaderTextCommand::Field::Period, league_.period,
                                                ToCp1251(MaskEdit1->maskedText())));
    });
    // The fields' own undo would undo typing the league's history no longer knows of: Ctrl+Z
    // there is the league's undo, as everywhere in the window.
    for (QWidget* field :
         {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(MaskEdit1)})
        field->installEventFilter(this);

    CreateMenus();
    PlaceWindow();
    // Fields take dropped text; here a drop is the window's, a league or nothing.
    for (QWidget* child : findChildren<QWidget*>())
        if (child->acceptDrops())
            child->installEventFilter(this);
    connect(&UndoStack, &QUndoStack::cleanChanged, this, &MainWindow::UpdateTitle);
    recovery_ = new Recovery(
        &UndoStack, [this] { return WriteLeagueFile(league_); }, [this] { return leagueFile_; }, this);
    recovery_->SetKnownStamp([this] { return leagueStamp_; });
    WarnWhileUnprotected(*recovery_, this);
    UpdateTitle();
    Edit1->setFocus();
}

MainWindow::~MainWindow() {
    // The pages go before the league they show: an editor still open commits as it closes.
    delete recovery_;
    recovery_ = nullptr;
    disconnect(games_, nullptr, this, nullptr);
    UndoStack.disconnect(this);
    delete glPageControl1;
}

void MainWindow::CreateMenus() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    setMenuBar(MainMenu);
    auto menu = [this](const char* name, const QString& title) {
        QMenu* created = MainMenu->addMenu(title);
        created->setObjectName(QString::fromLatin1(name));
        return created;
    };
    auto item = [this](QMenu* in, const char* name, const QString& text, const QKeySequence& keys,
                       std::function<void(QObject*)> handler) {
        QAction* action = in->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty())
            action->setShortcut(keys);
        connect(action, &QAction::triggered, this,
                [action, handler] { RunHandler([&] { handler(action); }); });
        return action;
    };
    auto handler = [this](void (MainWindow::*method)(QObject*)) {
        return [this, method](QObject* sender) { (this->*method)(sender); };
    };
    // Файл; the export submenu and the recent files go in before Выход.
    MenuFile = menu("MenuFile", tr("Файл"));
    ActionNew =
        item(MenuFile, "ActionNew", tr("Новая"), QKeySequence::New, handler(&MainWindow::SpeedButton1Click));
    ActionOpen = item(MenuFile, "ActionOpen", tr("Открыть..."), QKeySequence::Open,
                      handler(&MainWindow::SpeedButton2Click));
    ActionSave = item(MenuFile, "ActionSave", tr("Сохранить"), QKeySequence::Save,
                      [this](QObject*) { SaveToLeagueFile(); });
    ActionSaveAs =
        item(MenuFile, "ActionSaveAs", tr("Сохранить как..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
             handler(&MainWindow::SpeedButton3Click));
    ActionTextReport = item(MenuFile, "ActionTextReport", tr("Сохранить в текстовой файл..."), {},
                            handler(&MainWindow::SpeedButton4Click));
    ActionHtmlPage = item(MenuFile, "ActionHtmlPage", tr("Сделать html страницу..."), {},
                          handler(&MainWindow::SpeedButton5Click));
    // The new formats, each through the shared save dialog with its own filter and extension.
    MenuExport = MenuFile->addMenu(tr("Экспорт"));
    MenuExport->setObjectName(QStringLiteral("MenuExport"));
    struct Export {
        const char* name;
        QString text;
        ExportFormat format;
        const char* filter;
    };
    const Export exports[] = {
        {"ActionExportHtml", tr("Страница HTML5..."), ExportFormat::Html, "HTML5 Files|*.html"},
        {"ActionExportJson", tr("JSON..."), ExportFormat::Json, "JSON Files|*.json"},
        {"ActionExportCsv", tr("CSV таблица..."), ExportFormat::Csv, "CSV Files|*.csv"},
        {"ActionExportGamesCsv", tr("CSV игры..."), ExportFormat::GamesCsv, "CSV Files|*.csv"},
        {"ActionExportPdf", tr("PDF..."), ExportFormat::Pdf, "PDF Files|*.pdf"},
    };
    for (const Export& format : exports) {
        const ExportFormat which = format.format;
        const QString filter = QString::fromLatin1(format.filter);
        item(MenuExport, format.name, format.text, {}, [this, which, filter](QObject*) {
            SaveDialog1.Filter = filter;
            if (SaveDialog1.Execute())
                WriteExport(which, league_, FilePath(SaveDialog1.FileName));
        });
    }
    // Further entries of Файл (the recent files) go in before this separator.
    MenuFileEnd = MenuFile->addSeparator();
    MenuFileEnd->setObjectName(QStringLiteral("MenuFileExitSeparator"));
    MenuRecentFiles = new QMenu(tr("Последние файлы"), MenuFile);
    MenuRecentFiles->setObjectName(QStringLiteral("MenuRecentFiles"));
    MenuFile->insertMenu(MenuFileEnd, MenuRecentFiles);
    UpdateRecentFiles();
    ActionExit = item(MenuFile, "ActionExit", tr("Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                      handler(&MainWindow::SpeedButton7Click));

    // Правка: the undo and redo items name the step they would undo or redo.
    MenuEdit = menu("MenuEdit", tr("Правка"));
    ActionUndo = UndoStack.createUndoAction(this, tr("Отменить"));
    ActionUndo->setObjectName(QStringLiteral("ActionUndo"));
    ActionUndo->setShortcuts(QKeySequence::Undo);
    ActionRedo = UndoStack.createRedoAction(this, tr("Повторить"));
    ActionRedo->setObjectName(QStringLiteral("ActionRedo"));
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(keys))
            redoKeys.append(keys);
    ActionRedo->setShortcuts(redoKeys);
    MenuEdit->addAction(ActionUndo);
    MenuEdit->addAction(ActionRedo);
    MenuEdit->addSeparator();
    ActionDeletePlayer =
        item(MenuEdit, "ActionDeletePlayer", tr("Удалить игрока"), {}, handler(&MainWindow::N1Click));

    MenuHelp = menu("MenuHelp", tr("Справка"));
    ActionAbout = item(MenuHelp, "ActionAbout", tr("О программе..."), QKeySequence(Qt::Key_F1),
                       handler(&MainWindow::SpeedButton6Click));
}

void MainWindow::PlaceWindow() {
    // The default client area plus the menu bar, which is also the least the pages fit in; the
    // geometry the user left last time wins over the default place.
    // The window's minimumSizeHint() walks every page's layout: asked once.
    const QSize least =
        QSize(kClientWidth, kClientHeight + MainMenu->sizeHint().height()).expandedTo(minimumSizeHint());
    setMinimumSize(least);
    resize(least);
    move(kDefaultLeft, kDefaultTop);
    const QByteArray saved = Settings::WindowGeometry();
    if (!saved.isEmpty())
        restoreGeometry(saved);
}

// --- League operations ---------------------------------------------------------------------

void MainWindow::ShowWholeLeague(League league) {
    glListBox1->clear();
    games_->Reset([&] { league_ = std::move(league); });
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(league_.roster.size()));
    for (const std::string& player : league_.roster)
        entries.append(FromCp1251(player));
    glListBox1->addItems(entries);
    Edit2->setText(FromCp1251(league_.clan));
    UndoStack.clear();
}

void MainWindow::NewLeague() {
    League empty;
    velmora::NewLeague(empty);
    ShowWholeLeague(std::move(empty));
    Edit1->clear();
    MaskEdit1->setText(FromCp1251(kNewLeaguePeriodText));
    league_.period = ToCp1251(MaskEdit1->maskedText());
    glPageControl1->setCurrentWidget(TabSheet1);
    SetLeagueFile(QString(), FileStamp{});
    DiscardRecovery();
}

void MainWindow::AddPlayer(const std::string& name) {
    const char race = static_cast<char>(kRaceNames[std::max(0, ComboBox1->currentIndex())][0]);
    // The core builds the entry and its games on a copy of the roster alone; the step then puts
    // them into the league.
    League added;
    added.roster = league_.roster;
    switch (velmora::AddPlayer(added, name, race)) {
    case AddResult::Duplicate: ShowSimpleMessage(tr("Такой игрок уже есть")); return;
    case AddResult::RosterFull:
        ShowSimpleMessage(tr("В лиге уже %1 игрок: больше игроков добавить нельзя").arg(kMaxPlayers));
        return;
    case AddResult::Added:
        UndoStack.push(new AddPlayerCommand(this, league_.roster.size(), added.roster.back(),
                                            league_.games.size(), std::move(added.games)));
        return;
    }
}

void MainWindow::DeletePlayer(const std::string& entryText) {
    const std::string entry(entryText);
    const auto found = std::find(league_.roster.begin(), league_.roster.end(), entry);
    if (found == league_.roster.end())
        return;
    std::vector<std::size_t> games;
    for (std::size_t i = 0; i < league_.games.size(); ++i)
        if (IsPlayersGame(league_.games[i].caption, entry))
            games.push_back(i);
    UndoStack.push(new DeletePlayerCommand(this, static_cast<std::size_t>(found - league_.roster.begin()),
                                           entry, std::move(games)));
}

void MainWindow::ClearResults() {
    results_->SetRows({});
}

const std::vector<ResultRow>& MainWindow::results() const {
    return results_->Rows();
}

void MainWindow::CalcResults() {
    ClearResults();
    results_->SetRows(velmora::CalcResults(league_, Stats));
}

void MainWindow::SaveLeague(const QString& fileName) {
    FileStamp stamp;
    WriteFileSafely(FilePath(fileName), WriteLeagueFile(league_), stamp);
    SetLeagueFile(fileName, stamp);
    UndoStack.setClean();
    DiscardRecovery();
    RememberFile(fileName);
}

void MainWindow::SaveToLeagueFile() {
    if (leagueFile_.isEmpty()) {
        SpeedButton3Click(ActionSave);
        return;
    }
    // Two windows on one league must not silently drop each other's work.
    if (!SameFile(StampFile(FilePath(leagueFile_)), leagueStamp_)) {
        QMessageBox box(QMessageBox::Warning, tr("Внимание"),
                        tr("Файл %1 изменён другой программой после того, как эта лига его прочла или "
                           "записала. Заменить его?")
                            .arg(QFileInfo(leagueFile_).fileName()),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setObjectName(QStringLiteral("FileChangedMessage"));
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes)
            return;
    }
    SaveLeague(leagueFile_);
}

void MainWindow::OpenLeague(const QString& fileName) {
    // The whole file is read and checked before the league on screen is touched.
    FileStamp stamp;
    LeagueReadReport read = ReadLeagueFileReport(ReadWholeFile(FilePath(fileName), stamp));
    NewLeague();
    MaskEdit1->setMaskedText(FromCp1251(read.league.period));
    read.league.period = ToCp1251(MaskEdit1->maskedText());
    ShowWholeLeague(std::move(read.league));
    SetLeagueFile(fileName, stamp);
    RememberFile(fileName);
    if (!read.complete) {
        QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                        tr("Файл лиги кончается раньше, чем должен: в нём обещано игроков %1 и игр %2, "
                           "а прочитано игроков %3 и игр %4.")
                            .arg(read.playersPromised)
                            .arg(read.gamesPromised)
                            .arg(read.playersRead)
                            .arg(read.gamesRead),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("ShortFileMessage"));
        box.exec();
    }
}

void MainWindow::OpenFromCommandLine(const QString& path) {
    OpenFile(path);
}

void MainWindow::OpenFile(const QString& path) {
    OpenDialog1.FileName = path;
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
        box.setObjectName(QStringLiteral("RecentFileMissingMessage"));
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
    MenuRecentFiles->clear();
    const QStringList files = Settings::RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        QString shown = QDir::toNativeSeparators(files[i]);
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = MenuRecentFiles->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        action->setObjectName(QStringLiteral("ActionRecentFile%1").arg(i + 1));
        action->setData(files[i]);
        const QString path = files[i];
        // Queued: the list is rebuilt while the chosen entry is being handled.
        connect(action, &QAction::triggered, this, [this, path] {
            QMetaObject::invokeMethod(
                this, [this, path] { OpenRecentFile(path); }, Qt::QueuedConnection);
        });
    }
    MenuRecentFiles->setEnabled(!files.isEmpty());
}

void MainWindow::OpenRecovered(const std::string& bytes, const QString& belongsTo, const FileStamp& stamp) {
    League recovered = ReadLeagueFile(bytes);
    NewLeague();
    MaskEdit1->setMaskedText(FromCp1251(recovered.period));
    recovered.period = ToCp1251(MaskEdit1->maskedText());
    ShowWholeLeague(std::move(recovered));
    SetLeagueFile(belongsTo, stamp);
    // Nothing of it is saved yet: no clean state in its history.
    UndoStack.resetClean();
    UpdateTitle();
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
    WriteFileSafely(FilePath(fileName), WriteTextReport(league_, Stats));
}

void MainWindow::MakeHtmlPage(const QString& fileName) {
    CalcResults();
    TabSheet2Show(this);
    TabSheet3Show(this);
    const std::string path = FilePath(fileName);
    // The page and its pictures all or nothing: no new page beside old or missing pictures.
    WriteFilesSafely(PageWithPictureFiles(path, WriteHtmlPage(results(), league_.games)));
}

void MainWindow::SetGameScore(int index, const std::string& score) {
    if (index < 0 || static_cast<std::size_t>(index) >= league_.games.size())
        return;
    const std::string& before = league_.games[static_cast<std::size_t>(index)].score;
    if (before == score)
        return;
    UndoStack.push(new SetScoreCommand(this, static_cast<std::size_t>(index), before, score));
}

int MainWindow::ScoreDialogGame() const {
    return scoreGameOverride_ >= 0 ? scoreGameOverride_ : ListView1->currentRow();
}

int MainWindow::FindGame(std::string_view caption) const {
    for (std::size_t i = 0; i < league_.games.size(); ++i)
        if (league_.games[i].caption == caption)
            return static_cast<int>(i);
    return -1;
}

void MainWindow::CaptionTyped(int row, const QByteArray& caption) {
    if (row < 0 || static_cast<std::size_t>(row) >= league_.games.size())
        return;
    const std::string& before = league_.games[static_cast<std::size_t>(row)].caption;
    std::string after = caption.toStdString();
    if (before == after)
        return;
    UndoStack.push(new SetCaptionCommand(this, static_cast<std::size_t>(row), before, std::move(after)));
}

// --- The edits of the steps -------------------------------------------------------------------

void MainWindow::InsertPlayer(std::size_t rosterIndex, const std::string& entry,
                              std::vector<std::pair<std::size_t, Game>> games) {
    rosterIndex = std::min(rosterIndex, league_.roster.size());
    league_.roster.insert(league_.roster.begin() + static_cast<std::ptrdiff_t>(rosterIndex), entry);
    glListBox1->insertItem(static_cast<int>(rosterIndex), FromCp1251(entry));
    games_->InsertGames(std::move(games));
}

std::vector<Game> MainWindow::RemovePlayer(std::size_t rosterIndex, const std::vector<std::size_t>& games) {
    if (rosterIndex < league_.roster.size()) {
        league_.roster.erase(league_.roster.begin() + static_cast<std::ptrdiff_t>(rosterIndex));
        delete glListBox1->takeItem(static_cast<int>(rosterIndex));
    }
    return games_->RemoveGames(games);
}

void MainWindow::ApplyScore(std::size_t game, const std::string& score) {
    games_->SetScore(game, score);
}

void MainWindow::ApplyCaption(std::size_t game, const std::string& caption) {
    games_->SetCaption(game, caption);
}

void MainWindow::ApplyClan(const std::string& clan) {
    league_.clan = clan;
    if (ToCp1251(Edit2->text()) != clan)
        Edit2->setText(FromCp1251(clan));
}

void MainWindow::ApplyPeriod(const std::string& period) {
    league_.period = period;
    if (ToCp1251(MaskEdit1->maskedText()) != period)
        MaskEdit1->setMaskedText(FromCp1251(period));
}

void MainWindow::StepReplayed() {
    // What the page on show derives from the league follows an undo or redo at once.
    RunHandler([this] {
        if (glPageControl1->currentWidget() == TabSheet2)
            TabSheet2Show(this);
        else if (glPageControl1->currentWidget() == TabSheet3)
            CalcResults();
    });
}

// --- The known file and the title --------------------------------------------------------------

void MainWindow::SetLeagueFile(const QString& fileName, const FileStamp& stamp) {
    leagueFile_ = fileName;
    leagueStamp_ = stamp;
    UpdateTitle();
}

void MainWindow::UpdateTitle() {
    if (leagueFile_.isEmpty()) {
        setWindowModified(false);
        setWindowFilePath(QString());
        setWindowTitle(ApplicationTitle());
        return;
    }
    // A document window's title: the file's name, Qt's modified marker, the program. Spelt out
    // here rather than through the application's display name, which would rename every dialog.
    setWindowFilePath(leagueFile_);
    setWindowTitle(QFileInfo(leagueFile_).fileName() + QStringLiteral("[*] \u2014 ") + ApplicationTitle());
    setWindowModified(!UndoStack.isClean());
}

// --- Pages --------------------------------------------------------------------------------------

bool MainWindow::CanShowPage(int index) {
    if (index == glPageControl1->indexOf(TabSheet1) || !MaskEdit1->incomplete())
        return true;
    MaskEdit1->complain();
    return false;
}

void MainWindow::PageShown(int index) {
    if (index == 1)
        RunHandler([this] { TabSheet2Show(TabSheet2); });
    else if (index == 2)
        RunHandler([this] { TabSheet3Show(TabSheet3); });
    else
        RefreshAnalysisPage();
}

void MainWindow::RefreshAnalysisPage() {
    RunHandler([this] {
        QWidget* shown = glPageControl1->currentWidget();
        if (shown == TabSheet4)
            CrossTablePage1->Refresh(league_);
        else if (shown == TabSheet5)
            MatchupPage1->Refresh(league_);
        else if (shown == TabSheet6)
            ForecastPage1->Refresh(league_);
    });
}

void MainWindow::ScoreFromCrossTable(int game) {
    if (game < 0 || static_cast<std::size_t>(game) >= league_.games.size())
        return;
    Form2->move(frameGeometry().topLeft() + QPoint(150, 150));
    FromMainList = true;
    scoreGameOverride_ = game;
    Form2->exec();
    scoreGameOverride_ = -1;
}

// --- Event handlers ---------------------------------------------------------------------------

void MainWindow::FormShow() {
    NewLeague();
}

bool MainWindow::AskSure() {
    QMessageBox box(QMessageBox::NoIcon, tr("Внимание"), tr("Вы уверыны"), QMessageBox::Yes | QMessageBox::No,
                    this);
    box.setObjectName(QStringLiteral("ConfirmMessage"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool MainWindow::FormCloseQuery() {
    return AskSure();
}

void MainWindow::SpeedButton1Click(QObject*) {
    if (AskSure())
        NewLeague();
}

void MainWindow::SpeedButton2Click(QObject*) {
    if (OpenDialog1.Execute())
        OpenLeague(OpenDialog1.FileName);
}

void MainWindow::SpeedButton3Click(QObject*) {
    SaveDialog1.Filter = QString::fromLatin1(kLeagueFilter);
    if (SaveDialog1.Execute())
        SaveLeague(SaveDialog1.FileName);
}

void MainWindow::SpeedButton4Click(QObject*) {
    SaveDialog1.Filter = QStringLiteral("Text Files|*.txt");
    if (SaveDialog1.Execute())
        SaveTextReport(SaveDialog1.FileName);
}

void MainWindow::SpeedButton5Click(QObject*) {
    SaveDialog1.Filter = QStringLiteral("HTML Files|*.htm");
    if (SaveDialog1.Execute())
        MakeHtmlPage(SaveDialog1.FileName);
}

void MainWindow::SpeedButton6Click(QObject*) {
    Form4->move(frameGeometry().topLeft() + QPoint(150, 150));
    Form4->exec();
}

void MainWindow::SpeedButton7Click(QObject*) {
    close();
}

void MainWindow::glBitBtn1Click(QObject*) {
    AddPlayer(ToCp1251(Edit1->text()));
    Edit1->setFocus();
}

void MainWindow::N1Click(QObject*) {
    const int row = glListBox1->currentRow();
    if (glListBox1->selectedItems().isEmpty() || row < 0 ||
        static_cast<std::size_t>(row) >= league_.roster.size())
        return;
    DeletePlayer(league_.roster[static_cast<std::size_t>(row)]);
}

void MainWindow::N2Click(QObject* sender) {
    ListView1DblClick(sender);
}

void MainWindow::TabSheet2Show(QObject*) {
    const RaceCounters lost = CountMapsLost(league_.games);
    TglLabel* lostLabels[4] = {glLabel17, glLabel18, glLabel19, glLabel20};
    for (int race = 0; race < 4; ++race)
        lostLabels[race]->setText(QString::number(lost[race]));
    const RaceCounters won = CountMapsWon(league_.games);
    TglLabel* wonLabels[4] = {glLabel9, glLabel10, glLabel11, glLabel12};
    for (int race = 0; race < 4; ++race)
        wonLabels[race]->setText(QString::number(won[race]));
}

void MainWindow::TabSheet3Show(QObject*) {
    CalcResults();
}

void MainWindow::ListView1DblClick(QObject*) {
    Form2->move(frameGeometry().topLeft() + QPoint(150, 150));
    FromMainList = true;
    if (ListView1->selectedRow() >= 0)
        Form2->exec();
}

void MainWindow::ListView2DblClick(QObject*) {
    Form3->move(frameGeometry().topLeft() + QPoint(50, 50));
    if (ListView2->selectedRow() >= 0)
        Form3->exec();
}

// --- Window events ----------------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        RunHandler([this] { FormShow(); });
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) {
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
    const QString path = url.toLocalFile();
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
    if (!ListView1->hasFocus() || ListView1->editing())
        return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    const int row = ListView1->selectedRow();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (row < 0)
            return false;
        RunHandler([this] { ListView1DblClick(ListView1); });
        return true;
    case Qt::Key_F2:
        if (row < 0)
            return false;
        ListView1->setCurrentIndex(games_->index(row, 0));
        ListView1->edit(games_->index(row, 0));
        return true;
    default: return false;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView1 && event->type() == QEvent::KeyPress &&
        GameListKey(static_cast<QKeyEvent*>(event)))
        return true;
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
        if (ActionUndo->shortcuts().contains(keys) || ActionRedo->shortcuts().contains(keys))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // The add button is the window's default button while the first page is shown.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier && glPageControl1->currentWidget() == TabSheet1) {
        glBitBtn1->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace velmora
