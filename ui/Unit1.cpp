/*
 * Builds the league's main window and keeps its lists in step with the league held in league_.
 * Handlers for clicks, menus and double clicks get a confirmation or a file name where needed,
 * then call the league operations, which change league_ and redraw the lists. A row number in
 * glListBox1 or ListView1 is also the index into the roster or the games, so both sides must
 * change together. The filling_ flag separates the program's own writes to the games list from the
 * user's edits. Race counters and results are derived: they are recalculated when their page is
 * opened or a report is made.
 */
#include "ui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStyle>
#include <QToolBar>

#include "files/disk.h"
#include "files/html_report.h"
#include "files/league_file.h"
#include "files/text_report.h"
#include "league/race_stats.h"
#include "league/roster.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/application.h"
#include "ui/cp1251.h"
#include "ui/race_pictures.h"

namespace velmora {

// Starts as null, so it has to be assigned before other code reaches the window through it.
TForm1* Form1 = nullptr;

namespace {

// The window cannot be resized and its children sit at absolute coordinates, so a change here
// means checking the widget positions below: the results list, for instance, takes 471 of these
// 479 pixels.
constexpr int kClientWidth = 479;
constexpr int kClientHeight = 531;
constexpr int kToolBarHeight = 29;
const char* const kLeagueFilter = "Velmora Files|*.vlm";

// Converts a Qt file name into the byte encoding Qt uses for names on the file system, which is
// what the reading and writing functions here are given.
std::string FilePath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

// Shows a refused input: one OK button, the program's title, centred on the screen.
void ShowSimpleMessage(const QString& text) {
    // The box has no parent, otherwise it would be centred over the window. exec blocks, so the
    // calling handler goes on only after the message is dismissed.
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("SimpleMessage"));
    box.exec();
}

// The page is created without a parent because addTab hands it to the tab control. The order of
// these calls sets the tab indexes that the currentChanged handler tests.
QWidget* Page(TglPageControl* pages, const char* name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    pages->addTab(page, caption);
    return page;
}

// A group box of four race labels and their counters, as on the games page.
QGroupBox* RaceGroup(QWidget* parent, const char* name, const QString& caption, int top,
                     std::array<const char*, 4> raceLabelNames, std::array<TglLabel**, 4> counters,
                     std::array<const char*, 4> counterNames) {
    auto* group = Place(new QGroupBox(caption, parent), name, 360, top, 105, 113);
    // Rows are 24 pixels apart, so race 2 lands at y = 16 + 24 * 2 = 64. Each counter label is
    // stored through the pointer passed in, which is how the form's own glLabel fields get filled.
    for (int race = 0; race < 4; ++race) {
        Place(new TglLabel(FromCp1251(kRaceNames[race]), group), raceLabelNames[race], 8, 16 + 24 * race);
        *counters[race] =
            Place(new TglLabel(QStringLiteral("0"), group), counterNames[race], 80, 16 + 24 * race);
        (*counters[race])->setMinimumWidth(24);
    }
    return group;
}

}  // namespace

// Widgets are built and given their first contents before any signal is connected, so setting them
// up does not run the handlers.
TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), SaveDialog1(this, TFileDialog::Mode::Save, "SaveDialog1"),
      OpenDialog1(this, TFileDialog::Mode::Open, "OpenDialog1") {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle());
    // Setting the flags explicitly leaves out the maximize button, in keeping with the fixed size
    // set next.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    move(248, 155);

    // Tool bar.
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(kToolBarHeight);
    ToolBar1->setIconSize(QSize(16, 16));
    // Without this, the main window's standard context menu would let the user hide the tool bar.
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    QStyle* look = style();
    auto button = [this, look](const char* name, QStyle::StandardPixmap glyph, const QString& hint) {
        auto* speed = new TSpeedButton(look->standardIcon(glyph), hint, ToolBar1);
        speed->setObjectName(QString::fromLatin1(name));
        ToolBar1->addWidget(speed);
        return speed;
    };
    auto separator = [this](const char* name) {
        ToolBar1->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    separator("ToolButton1");
    SpeedButton1 = button("SpeedButton1", QStyle::SP_FileIcon, QStringLiteral(u"Новый"));
    SpeedButton2 = button("SpeedButton2", QStyle::SP_DialogOpenButton, QStringLiteral(u"Открыть"));
    SpeedButton3 = button("SpeedButton3", QStyle::SP_DialogSaveButton, QStringLiteral(u"Сохранить"));
    separator("ToolButton2");
    SpeedButton4 = button("SpeedButton4", QStyle::SP_FileDialogDetailedView,
                          QStringLiteral(u"Сохранить в текстовой файл"));
    SpeedButton5 = button("SpeedButton5", QStyle::SP_DriveNetIcon, QStringLiteral(u"Сделать html страницу"));
    separator("ToolButton3");
    SpeedButton6 =
        button("SpeedButton6", QStyle::SP_MessageBoxInformation, QStringLiteral(u"О программе..."));
    SpeedButton7 = button("SpeedButton7", QStyle::SP_DialogCloseButton, QStringLiteral(u"Выход"));

    glPageControl1 = new TglPageControl(this);
    glPageControl1->setObjectName(QStringLiteral("glPageControl1"));
    setCentralWidget(glPageControl1);
    TabSheet1 = Page(glPageControl1, "TabSheet1", QStringLiteral(u"Настройки игроков"));
    TabSheet2 = Page(glPageControl1, "TabSheet2", QStringLiteral(u"Счет игр"));
    TabSheet3 = Page(glPageControl1, "TabSheet3", QStringLiteral(u"Таблица результатов"));

    // Roster and league header.
    glListBox1 = Place(new TglListBox(TabSheet1), "glListBox1", 0, 0, 225, 321);
    glListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    GroupBox1 =
        Place(new QGroupBox(QStringLiteral(u"Настройки игрока"), TabSheet1), "GroupBox1", 0, 327, 225, 146);
    glLabel1 = Place(new TglLabel(QStringLiteral(u"Введите имя игрока"), GroupBox1), "glLabel1", 8, 16);
    Edit1 = Place(new TEdit(GroupBox1), "Edit1", 8, 32, 196, 21);
    glLabel2 = Place(new TglLabel(QStringLiteral(u"Выберите расу"), GroupBox1), "glLabel2", 8, 64);
    ComboBox1 = Place(new QComboBox(GroupBox1), "ComboBox1", 8, 80, 196, 22);
    // Items follow the order of kRaceNames because AddPlayer uses the selected index to look the
    // race up in that same table.
    for (std::string_view race : kRaceNames)
        ComboBox1->addItem(FromCp1251(race));
    ComboBox1->setCurrentIndex(0);
    glBitBtn1 = Place(new TglBitBtn(TglBitBtn::Kind::Yes, QStringLiteral(u"Добавить"), GroupBox1),
                      "glBitBtn1", 52, 110, 115, 28);
    // Enter reaches this button through keyPressEvent instead.
    glBitBtn1->setAutoDefault(false);
    glLabel5 = Place(new TglLabel(QStringLiteral(u"Название клана"), TabSheet1), "glLabel5", 240, 0);
    Edit2 = Place(new TEdit(TabSheet1, 10), "Edit2", 240, 16, 124, 21);
    glLabel4 = Place(new TglLabel(QStringLiteral(u"Дата проведения лиги"), TabSheet1), "glLabel4", 240, 40);
    MaskEdit1 = Place(new TMaskEdit(TabSheet1), "MaskEdit1", 240, 56, 124, 21);
    // Wide enough for both dates in whatever face the system gives.
    MaskEdit1->setFixedWidth(std::max(
        124, MaskEdit1->fontMetrics().horizontalAdvance(QStringLiteral(u"00.00.00  по  00.00.00")) + 12));

    // Games and race counters.
    ListView1 = Place(new TListView(TabSheet2, {QString(), QString()}, {260, 40}, false), "ListView1", 0, 0,
                      353, 474);
    // Double click is left out of the edit triggers because it opens Form2. Captions are edited in
    // place by clicking a selected row or pressing the edit key.
    ListView1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    GroupBox2 = RaceGroup(TabSheet2, "GroupBox2", QStringLiteral(u"Победы"), 0,
                          {"glLabel13", "glLabel14", "glLabel15", "glLabel16"},
                          {&glLabel9, &glLabel10, &glLabel11, &glLabel12},
                          {"glLabel9", "glLabel10", "glLabel11", "glLabel12"});
    GroupBox3 = RaceGroup(TabSheet2, "GroupBox3", QStringLiteral(u"Проигрыши"), 120,
                          {"glLabel3", "glLabel6", "glLabel7", "glLabel8"},
                          {&glLabel17, &glLabel18, &glLabel19, &glLabel20},
                          {"glLabel17", "glLabel18", "glLabel19", "glLabel20"});
    // Pointers to the form's fields let one loop fill all four. The last picture starts at 240 +
    // 33 * 3 = 339 and ends at 368, just above Memo1 at 380.
    QLabel** images[4] = {&Image1, &Image2, &Image3, &Image4};
    const char* imageNames[4] = {"Image1", "Image2", "Image3", "Image4"};
    for (int race = 0; race < 4; ++race) {
        *images[race] = Place(new QLabel(TabSheet2), imageNames[race], 360, 240 + 33 * race, 31, 29);
        (*images[race])->setPixmap(RaceIcon(race));
        (*images[race])->hide();
    }
    Memo1 = Place(new QPlainTextEdit(TabSheet2), "Memo1", 360, 380, 81, 81);
    QStringList templateLines;
    for (const std::string& line : PageTemplateLines())
        templateLines.append(FromCp1251(line));
    Memo1->setPlainText(templateLines.join(QLatin1Char('\n')));
    Memo1->setReadOnly(true);
    Memo1->hide();

    // Results.
    ListView2 = Place(new TListView(TabSheet3,
                                    {QStringLiteral(u"№"), QStringLiteral("Nick"), QStringLiteral("Games"),
                                     QStringLiteral("Win"), QStringLiteral("Draw"), QStringLiteral("Lose"),
                                     QStringLiteral("Score"), QStringLiteral("Diff")},
                                    {50, 140, 45, 35, 40, 40, 50, 45}, true),
                      "ListView2", 0, 0, 471, 474);
    ListView2->setToolTip(QStringLiteral(u"Нажми два раза"));
    ListView2->setIconSize(QSize(16, 15));

    // Context menus.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral(u"Удалить"));
    N1->setObjectName(QStringLiteral("N1"));
    N1->setShortcut(QKeySequence(Qt::Key_Delete));
    // With widget scope, Delete removes a player only while the roster list has the focus; in the
    // name field it still deletes text. The action must also be added to the list itself for this
    // to work.
    N1->setShortcutContext(Qt::WidgetShortcut);
    glListBox1->addAction(N1);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N2 = PopupMenu2->addAction(QStringLiteral(u"Изменить"));
    N2->setObjectName(QStringLiteral("N2"));

    // Both dialogs start with the league filter, but SaveDialog1 is shared with the two report
    // buttons, which replace its filter.
    SaveDialog1.DefaultExt = OpenDialog1.DefaultExt = QStringLiteral("vlm");
    SaveDialog1.Filter = OpenDialog1.Filter = QString::fromLatin1(kLeagueFilter);

    // Events.
    auto on = [this](auto* sender, auto signal, void (TForm1::*handler)(QObject*)) {
        // Drops the signal's own arguments and passes the sender instead, so every handler has one
        // signature and runs through RunHandler. Using the form as context ends the connection
        // when the form is destroyed.
        connect(sender, signal, this,
                [this, sender, handler] { RunHandler([&] { (this->*handler)(sender); }); });
    };
    on(SpeedButton1, &QToolButton::clicked, &TForm1::SpeedButton1Click);
    on(SpeedButton2, &QToolButton::clicked, &TForm1::SpeedButton2Click);
    on(SpeedButton3, &QToolButton::clicked, &TForm1::SpeedButton3Click);
    on(SpeedButton4, &QToolButton::clicked, &TForm1::SpeedButton4Click);
    on(SpeedButton5, &QToolButton::clicked, &TForm1::SpeedButton5Click);
    on(SpeedButton6, &QToolButton::clicked, &TForm1::SpeedButton6Click);
    on(SpeedButton7, &QToolButton::clicked, &TForm1::SpeedButton7Click);
    on(glBitBtn1, &QPushButton::clicked, &TForm1::glBitBtn1Click);
    on(N1, &QAction::triggered, &TForm1::N1Click);
    on(N2, &QAction::triggered, &TForm1::N2Click);
    on(ListView1, &TListView::DblClick, &TForm1::ListView1DblClick);
    on(ListView2, &TListView::DblClick, &TForm1::ListView2DblClick);
    // Index 1 is TabSheet2 and 2 is TabSheet3, following the order in which the pages were added.
    // Counters and results are worked out on arrival at the page; the first page needs no refresh.
    connect(glPageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            RunHandler([this] { TabSheet2Show(TabSheet2); });
        else if (index == 2)
            RunHandler([this] { TabSheet3Show(TabSheet3); });
    });
    // The requested position is relative to the list's viewport, so it has to be mapped through
    // the viewport, not the list's frame.
    connect(glListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(glListBox1->viewport()->mapToGlobal(at)); });
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(ListView1->viewport()->mapToGlobal(at)); });
    // itemChanged is also emitted when the program changes an item, which is why such writes are
    // wrapped in filling_.
    connect(ListView1, &QTreeWidget::itemChanged, this, &TForm1::GameCaptionEdited);
    // Typed edits of the league header go straight into the league.
    connect(Edit2, &QLineEdit::textEdited, this,
            [this](const QString& text) { league_.clan = ToCp1251(text); });
    // textEdited is not emitted by setText, so NewLeague and OpenLeague have to bring the period
    // into the league themselves.
    connect(MaskEdit1, &QLineEdit::textEdited, this,
            [this] { league_.period = ToCp1251(MaskEdit1->maskedText()); });

    // Indexed by a result row's imageIndex, so the order must remain that of the race numbers.
    ImageList1 = {RaceIcon(0), RaceIcon(1), RaceIcon(2), RaceIcon(3)};
    Edit1->setFocus();
}

TForm1::~TForm1() = default;

// --- League operations ---------------------------------------------------------------------

void TForm1::NewLeague() {
    // The qualification is needed: inside the class the bare name means this method, not the
    // league function.
    velmora::NewLeague(league_);
    glListBox1->clear();
    ListView1->clear();
    Edit1->clear();
    Edit2->clear();
    MaskEdit1->setText(FromCp1251(kNewLeaguePeriodText));
    // Read back from the field after it is set, so the league holds the period in the same masked
    // form that a typed edit would store.
    league_.period = ToCp1251(MaskEdit1->maskedText());
    // ListView2 and results_ are not reset here; opening the results page or making a report
    // rebuilds them.
    glPageControl1->setCurrentWidget(TabSheet1);
}

void TForm1::AddPlayer(const std::string& name) {
    // Remembers where the new games begin. With 3 games before and 6 after, only rows 3, 4 and 5
    // are appended and the existing rows stay as they are. This relies on new games going to the
    // end of the list.
    const std::size_t gamesBefore = league_.games.size();
    // The race is passed on as the first character of its name. With nothing selected the index is
    // -1, which max turns into race 0.
    const char race = static_cast<char>(kRaceNames[std::max(0, ComboBox1->currentIndex())][0]);
    // Only Added changes the lists on screen; the two refusals show a message and return.
    switch (velmora::AddPlayer(league_, name, race)) {
    case AddResult::Duplicate: ShowSimpleMessage(QStringLiteral(u"Такой игрок уже есть")); return;
    case AddResult::RosterFull:
        ShowSimpleMessage(
            QStringLiteral(u"В лиге уже %1 игрок: больше игроков добавить нельзя").arg(kMaxPlayers));
        return;
    case AddResult::Added:
        glListBox1->addItem(FromCp1251(league_.roster.back()));
        AppendGameRows(gamesBefore);
        return;
    }
}

// Takes the full roster entry, not just the name typed by the user. Both lists are then rebuilt
// from the league, because a removal can shift later entries and row numbers must go on matching
// indexes.
void TForm1::DeletePlayer(const std::string& entry) {
    velmora::DeletePlayer(league_, entry);
    glListBox1->clear();
    for (const std::string& player : league_.roster)
        glListBox1->addItem(FromCp1251(player));
    ShowGameRows();
}

// Empties the visible rows and the results_ behind them together, so neither outlives the other.
void TForm1::ClearResults() {
    ListView2->clear();
    results_.clear();
}

void TForm1::CalcResults() {
    ClearResults();
    // Stats is passed along here and read by SaveTextReport afterwards, so that report has to run
    // this calculation first.
    std::vector<ResultRow> rows = velmora::CalcResults(league_, Stats);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const ResultRow& row : rows) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, FromCp1251(row.caption));
        // The caption takes column 0, so subItems[0] goes to column 1 and subItems[6] to column 7,
        // filling the eight columns of ListView2.
        for (int column = 0; column < 7; ++column)
            item->setText(column + 1, FromCp1251(row.subItems[column]));
        // An index outside 0 to 3 leaves the row without a picture instead of reading past
        // ImageList1.
        if (row.imageIndex >= 0 && row.imageIndex < 4)
            item->setIcon(0, ImageList1[row.imageIndex]);
        items.append(item);
    }
    ListView2->addTopLevelItems(items);
    // Moved only now because the loop above still reads the rows; MakeHtmlPage takes them from
    // results_.
    results_ = std::move(rows);
}

// The complete file contents are produced before the writing function is called.
void TForm1::SaveLeague(const QString& fileName) {
    WriteFileSafely(FilePath(fileName), WriteLeagueFile(league_));
}

void TForm1::OpenLeague(const QString& fileName) {
    // The whole file is read and checked before the league on screen is touched.
    League opened = ReadLeagueFile(ReadWholeFile(FilePath(fileName)));
    // Must come before the fields are filled, since it empties the lists and puts the default
    // period and a new league in place.
    NewLeague();
    MaskEdit1->setMaskedText(FromCp1251(opened.period));
    // The period passes through the masked field and back, so the league and the screen hold the
    // same text.
    opened.period = ToCp1251(MaskEdit1->maskedText());
    league_ = std::move(opened);
    // setText does not emit textEdited, so showing the clan does not write it back into the
    // league.
    Edit2->setText(FromCp1251(league_.clan));
    for (const std::string& player : league_.roster)
        glListBox1->addItem(FromCp1251(player));
    ShowGameRows();
}

void TForm1::SaveTextReport(const QString& fileName) {
    CalcResults();
    WriteFileSafely(FilePath(fileName), WriteTextReport(league_, Stats));
}

void TForm1::MakeHtmlPage(const QString& fileName) {
    // The page is built from results_, so they are calculated here whether or not the results page
    // was ever opened. The two calls below also refresh the counters and the results list; their
    // argument is ignored.
    CalcResults();
    TabSheet2Show(this);
    TabSheet3Show(this);
    const std::string path = FilePath(fileName);
    WriteFileSafely(path, WriteHtmlPage(results_, league_.games));
    WriteRacePictures(path);
}

// The index is both the game's place in the league and its row. An index out of range is ignored,
// including the -1 that FindGame returns when nothing matches.
void TForm1::SetGameScore(int index, const std::string& score) {
    if (index < 0 || static_cast<std::size_t>(index) >= league_.games.size())
        return;
    league_.games[static_cast<std::size_t>(index)].score = score;
    filling_ = true;
    ListView1->topLevelItem(index)->setText(1, FromCp1251(score));
    filling_ = false;
}

// Compares captions exactly, in the league's own encoding. If two games share a caption, the first
// one is returned.
int TForm1::FindGame(std::string_view caption) const {
    for (std::size_t i = 0; i < league_.games.size(); ++i)
        if (league_.games[i].caption == caption)
            return static_cast<int>(i);
    return -1;
}

// --- Showing the league ----------------------------------------------------------------------

void TForm1::AppendGameRows(std::size_t from) {
    QList<QTreeWidgetItem*> items;
    // The min stops the unsigned subtraction from wrapping: with from = 5 and 3 games it gives 3 -
    // 3 = 0, not a huge number.
    items.reserve(static_cast<qsizetype>(league_.games.size() - std::min(from, league_.games.size())));
    for (std::size_t i = from; i < league_.games.size(); ++i) {
        auto* item =
            new QTreeWidgetItem({FromCp1251(league_.games[i].caption), FromCp1251(league_.games[i].score)});
        // Tree items are not editable by default, so captions could not be edited in place without
        // this. The flag is set before the item joins the list, when no itemChanged can result.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        items.append(item);
    }
    filling_ = true;
    ListView1->addTopLevelItems(items);
    filling_ = false;
}

void TForm1::ShowGameRows() {
    filling_ = true;
    ListView1->clear();
    // filling_ is a plain flag, not a counter, and AppendGameRows clears it at its end. Each of
    // the two steps therefore sets and clears it separately.
    filling_ = false;
    AppendGameRows(0);
}

void TForm1::GameCaptionEdited(QTreeWidgetItem* item, int column) {
    // Skips the program's own writes and changes outside the caption column.
    if (filling_ || column != 0)
        return;
    const int index = ListView1->indexOfTopLevelItem(item);
    // An item that is not a top-level row gives -1, and a row without a game behind it has nothing
    // to update.
    if (index < 0 || static_cast<std::size_t>(index) >= league_.games.size())
        return;
    QString caption = item->text(0);
    // A line end would split the caption's line in the league file.
    if (caption.contains(QLatin1Char('\r')) || caption.contains(QLatin1Char('\n'))) {
        // The characters are removed, not replaced by a space: "A", a line break and "B" become
        // "AB".
        caption.remove(QLatin1Char('\r'));
        caption.remove(QLatin1Char('\n'));
        // Writing the cleaned caption back emits itemChanged again; the flag makes that nested
        // call return at once.
        filling_ = true;
        item->setText(0, caption);
        filling_ = false;
    }
    league_.games[static_cast<std::size_t>(index)].caption = ToCp1251(caption);
}

// --- Event handlers ---------------------------------------------------------------------------

void TForm1::FormShow() {
    NewLeague();
}

// Enter accepts the default, Yes. Escape or closing the box counts as No, so dismissing the
// question leaves things as they are.
bool TForm1::AskSure() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral(u"Внимание"), QStringLiteral(u"Вы уверыны"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("ConfirmMessage"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool TForm1::FormCloseQuery() {
    return AskSure();
}

// The question comes each time, whether or not the league holds anything.
void TForm1::SpeedButton1Click(QObject*) {
    if (AskSure())
        NewLeague();
}

void TForm1::SpeedButton2Click(QObject*) {
    // A cancelled dialog returns false and the current league stays.
    if (OpenDialog1.Execute())
        OpenLeague(OpenDialog1.FileName);
}

void TForm1::SpeedButton3Click(QObject*) {
    // Set again on each save because the report buttons leave their own filter in the shared
    // dialog.
    SaveDialog1.Filter = QString::fromLatin1(kLeagueFilter);
    if (SaveDialog1.Execute())
        SaveLeague(SaveDialog1.FileName);
}

void TForm1::SpeedButton4Click(QObject*) {
    SaveDialog1.Filter = QStringLiteral("Text Files|*.txt");
    if (SaveDialog1.Execute())
        SaveTextReport(SaveDialog1.FileName);
}

void TForm1::SpeedButton5Click(QObject*) {
    SaveDialog1.Filter = QStringLiteral("HTML Files|*.htm");
    if (SaveDialog1.Execute())
        MakeHtmlPage(SaveDialog1.FileName);
}

void TForm1::SpeedButton6Click(QObject*) {
    Form4->move(frameGeometry().topLeft() + QPoint(150, 150));
    Form4->exec();
}

void TForm1::SpeedButton7Click(QObject*) {
    // Goes through closeEvent, so this button asks the same question as the window's close button.
    close();
}

void TForm1::glBitBtn1Click(QObject*) {
    AddPlayer(ToCp1251(Edit1->text()));
    // Returns the focus to the name field, also after a refusal, so the next name can be typed
    // straight away.
    Edit1->setFocus();
}

void TForm1::N1Click(QObject*) {
    const int row = glListBox1->currentRow();
    // A list can have a current row with nothing selected, so the selection is checked as well;
    // otherwise Delete could remove a player who is not highlighted.
    if (glListBox1->selectedItems().isEmpty() || row < 0 ||
        static_cast<std::size_t>(row) >= league_.roster.size())
        return;
    DeletePlayer(league_.roster[static_cast<std::size_t>(row)]);
}

void TForm1::N2Click(QObject* sender) {
    ListView1DblClick(sender);
}

void TForm1::TabSheet2Show(QObject*) {
    const RaceCounters lost = CountMapsLost(league_.games);
    // Labels are listed in race order, matching the indexes of the counters; the same holds for
    // the wins below.
    TglLabel* lostLabels[4] = {glLabel17, glLabel18, glLabel19, glLabel20};
    for (int race = 0; race < 4; ++race)
        lostLabels[race]->setText(QString::number(lost[race]));
    const RaceCounters won = CountMapsWon(league_.games);
    TglLabel* wonLabels[4] = {glLabel9, glLabel10, glLabel11, glLabel12};
    for (int race = 0; race < 4; ++race)
        wonLabels[race]->setText(QString::number(won[race]));
}

void TForm1::TabSheet3Show(QObject*) {
    CalcResults();
}

void TForm1::ListView1DblClick(QObject*) {
    Form2->move(frameGeometry().topLeft() + QPoint(150, 150));
    // Set before Form2 runs. The menu can be opened over an empty part of the list, so the dialog
    // is run only if a row is selected.
    FromMainList = true;
    if (ListView1->selectedItem() != nullptr)
        Form2->exec();
}

void TForm1::ListView2DblClick(QObject*) {
    Form3->move(frameGeometry().topLeft() + QPoint(50, 50));
    if (ListView2->selectedItem() != nullptr)
        Form3->exec();
}

// --- Window events ----------------------------------------------------------------------------

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window can be shown more than once, for example after being hidden. Without this check
    // each later show would run FormShow and replace the league with a new one.
    if (!shown_) {
        shown_ = true;
        RunHandler([this] { FormShow(); });
    }
}

// Ignoring the event is what keeps the window open when the answer is No.
void TForm1::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // The add button is the window's default button while the first page is shown.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, which is masked out so that it counts as
    // a plain Enter. Enter with Shift or Ctrl still goes to the base class.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // The key arrives here only when the focused child has not handled it. On the other pages
    // Enter must not add a player, hence the page check.
    if (enter && modifiers == Qt::NoModifier && glPageControl1->currentWidget() == TabSheet1) {
        glBitBtn1->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace velmora
