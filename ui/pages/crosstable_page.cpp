/*
 * Turns the league into a grid of results that can be read, opened and typed on. Refresh sizes the
 * cells and hands the league to the model, which rebuilds its cells, header texts, damaged scores
 * and side flags together; the delegate and the page read them back through item roles. Keys reach
 * the page through an event filter on the table: digits gather in typed_ until a score is
 * complete, the model turns it to the side the game's caption reads from, and scoreTyped carries
 * it out. The league itself is not changed here, so a typed score shows in the grid after the next
 * Refresh.
 */
#include "ui/pages/crosstable_page.h"

#include "ui/pages/document_follower.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/cp1251.h"
#include "app/shown_text.h"
#include "league/crosstable.h"
#include "ui/pages/race_drawing.h"

namespace velmora {

// The delegated constructor has built the table and its model before the follower can call
// Refresh. The follower is a child of the page, and its callback keeps the bare document pointer,
// so the document must outlive the page.
CrossTablePage::CrossTablePage(const LeagueDocument* document, QWidget* parent) : CrossTablePage(parent) {
    new DocumentFollower(document, this, LeagueDocument::GamesAndRoster,
                         [this, document] { Refresh(document->league()); });
}

using namespace pages;

// Holds the crosstable together with lists that run parallel to it. Position i in the cells,
// damaged_ and rowFirst_ means the same cell, while entries_ goes by roster position and serves
// rows and columns alike. The four members are replaced together in Reset, so an index into one
// fits the others.
class CrossTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Everything is worked out in locals first and moved into the members at the end, so a view
    // never reads a new table with old names. It counts on the crosstable's size being no larger
    // than the roster, as both are read by the same position.
    void Reset(const League& league) {
        Crosstable table = BuildCrosstable(league);
        // What the headers and tool tips show of each entry, not the entries: a name may be
        // megabytes long.
        std::vector<Player> entries;
        entries.reserve(table.size);
        for (std::size_t i = 0; i < table.size; ++i)
            entries.push_back(
                {ShownName(league.roster[i]), ShownText(league.roster[i]), EntryRace(league.roster[i])});
        std::vector<std::string> damaged(table.cells.size());
        // Which cells read their game from its caption's first side: a score typed there goes in
        // as typed, elsewhere turned round.
        std::vector<bool> rowFirst(table.cells.size());
        // Cells lie row after row: in a table of size 4, cell 6 is row 6 / 4 = 1 and column 6 % 4
        // = 2.
        for (std::size_t i = 0; i < table.cells.size(); ++i) {
            const CrossCell& cell = table.cells[i];
            if (cell.game >= 0 && static_cast<std::size_t>(cell.game) < league.games.size()) {
                const std::string& caption = league.games[static_cast<std::size_t>(cell.game)].caption;
                const std::string& row = league.roster[i / table.size];
                // True when the caption is exactly the row's entry, the separator and the column's
                // entry. The length is tested first so that the substr calls stay inside the
                // caption. Comparing the whole of it matters because one entry can begin another:
                // with entries "A" and "AB", a caption that starts with "AB" also starts with "A",
                // but the separator does not follow there.
                rowFirst[i] = caption.size() > row.size() + kVsSeparator.size() && caption.starts_with(row) &&
                              std::string_view(caption).substr(row.size()).starts_with(kVsSeparator) &&
                              std::string_view(caption).substr(row.size() + kVsSeparator.size()) ==
                                  league.roster[i % table.size];
            }
            // Only a cell that has a game and yet counts as unplayed can be damaged. Its score
            // text is either the usual unplayed one or something that gave no result, and the
            // latter is kept to be shown.
            if (cell.result != CrossCell::Result::Unplayed || cell.game < 0 ||
                static_cast<std::size_t>(cell.game) >= league.games.size())
                continue;
            const std::string& score = league.games[static_cast<std::size_t>(cell.game)].score;
            if (score != kUnplayedScore)
                damaged[i] = score;
        }
        // Only the sizes are compared, so a renamed or reordered roster of the same length comes
        // this way too. That is why the headers are announced as changed along with the cells.
        if (table.size == table_.size) {
            // Same players: the view keeps its place and selection.
            table_ = std::move(table);
            entries_ = std::move(entries);
            damaged_ = std::move(damaged);
            rowFirst_ = std::move(rowFirst);
            // An empty table has no last cell: last would be -1 and the indexes invalid.
            if (table_.size > 0) {
                const int last = static_cast<int>(table_.size) - 1;
                emit dataChanged(index(0, 0), index(last, last));
                emit headerDataChanged(Qt::Horizontal, 0, last);
                emit headerDataChanged(Qt::Vertical, 0, last);
            }
            return;
        }
        // Another size means other row and column counts, which dataChanged cannot tell a view.
        // The members change between the begin and end calls, so that views drop their old indexes
        // before they read again.
        beginResetModel();
        table_ = std::move(table);
        entries_ = std::move(entries);
        damaged_ = std::move(damaged);
        rowFirst_ = std::move(rowFirst);
        endResetModel();
    }

    // The score "a:b" typed on a cell from its row's side, as its game's caption reads it.
    std::string ScoreForGame(const QModelIndex& index, const std::string& typed) const {
        // An invalid index or a text that is not three characters long comes back as typed; the
        // index is tested before Offset uses it.
        if (!index.isValid() || typed.size() != 3 || rowFirst_[Offset(index)])
            return typed;
        // Swaps the two digits: "3:1" typed in the row of the caption's second player becomes
        // "1:3".
        return {typed[2], ':', typed[0]};
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // In a table the cells have no children, so a valid parent has no rows. The same count
        // serves for the columns, as the grid is square.
        return parent.isValid() ? 0 : static_cast<int>(table_.size);
    }
    int columnCount(const QModelIndex& parent = {}) const override { return rowCount(parent); }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // A cell without a game is neither enabled nor selectable, so a click cannot select it or
        // start typing on it.
        return Cell(index).result == CrossCell::Result::None ? Qt::NoItemFlags
                                                             : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const CrossCell& cell = Cell(index);
        const std::string& damaged = damaged_[Offset(index)];
        switch (role) {
        case Qt::DisplayRole:
            // A damaged score shows as "?" to set it apart from a game not yet played; the text
            // itself is in the tool tip.
            if (!damaged.empty())
                return QStringLiteral("?");
            return FromCp1251(cell.score);
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::BackgroundRole: {
            // No game: shaded like the window, so that it does not read as an unplayed game.
            if (cell.result == CrossCell::Result::None)
                return QBrush(QApplication::palette().color(QPalette::Window));
            const QColor colour = Colour(cell.result);
            // An invalid colour becomes an empty value, which leaves an unplayed cell with the
            // view's own background.
            return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
        }
        case Qt::ForegroundRole:
            // The result colours do not follow the palette, so the text on them is fixed to black;
            // with a dark theme the palette's light text would be hard to read there.
            return Colour(cell.result).isValid() ? QVariant(QBrush(Qt::black)) : QVariant();
        case CueRole: return Cue(cell.result);
        case ResultRole: return static_cast<int>(cell.result);
        case GameRole: return cell.game;
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole: return Describe(index, cell, damaged);
        default: return {};
        }
    }

    // The orientation is ignored because row n and column n stand for the same roster entry.
    QVariant headerData(int section, Qt::Orientation, int role) const override {
        if (section < 0 || static_cast<std::size_t>(section) >= entries_.size())
            return {};
        const Player& player = entries_[static_cast<std::size_t>(section)];
        switch (role) {
        case Qt::DisplayRole: return player.name;
        case Qt::ToolTipRole: return player.entry;
        case Qt::DecorationRole: return CachedRaceIcon(player.race);
        case RaceRole: return player.race;
        default: return {};
        }
    }

    static QColor Colour(CrossCell::Result result) {
        switch (result) {
        case CrossCell::Result::Won: return kWonColour;
        case CrossCell::Result::Drawn: return kDrawnColour;
        case CrossCell::Result::Lost: return kLostColour;
        default: return {};
        }
    }

    // An empty string is what CrossCellDelegate takes as the sign to paint a cell the ordinary
    // way, so a new result needs a letter here to get the coloured layout. The letters are
    // translated in the page's context, which the legend uses too.
    static QString Cue(CrossCell::Result result) {
        switch (result) {
        // The row player's result: выигрыш, ничья, проигрыш.
        case CrossCell::Result::Won: return CrossTablePage::tr("В");
        case CrossCell::Result::Drawn: return CrossTablePage::tr("Н");
        case CrossCell::Result::Lost: return CrossTablePage::tr("П");
        default: return {};
        }
    }

private:
    struct Player {
        QString name;   // as a header shows it
        QString entry;  // as a tool tip shows it
        int race;
    };

    // Needs a valid index. With five players, row 2 and column 3 give 2 * 5 + 3 = 13.
    std::size_t Offset(const QModelIndex& index) const {
        return static_cast<std::size_t>(index.row()) * table_.size + static_cast<std::size_t>(index.column());
    }
    const CrossCell& Cell(const QModelIndex& index) const { return table_.cells[Offset(index)]; }

    // The names go into one arg call together, which fills the markers in a single pass. With
    // chained calls a name that contains "%2" would itself be taken for a marker.
    QString Describe(const QModelIndex& index, const CrossCell& cell, const std::string& damaged) const {
        const QString& row = entries_[static_cast<std::size_t>(index.row())].entry;
        const QString& column = entries_[static_cast<std::size_t>(index.column())].entry;
        switch (cell.result) {
        case CrossCell::Result::None:
            // The diagonal would pair a player with himself, so it gets no text.
            return index.row() == index.column()
                       ? QString()
                       : CrossTablePage::tr("Нет игры %1 против %2").arg(row, column);
        case CrossCell::Result::Unplayed:
            // Reset fills the damaged text for unplayed cells only, so the other results need no
            // such test.
            if (!damaged.empty())
                return CrossTablePage::tr("%1 против %2: счёт повреждён («%3»), игра не учтена")
                    .arg(row, column, ShownText(damaged));
            return CrossTablePage::tr("%1 против %2: не сыграна").arg(row, column);
        case CrossCell::Result::Won:
            return CrossTablePage::tr("%1 выиграл у %2: %3").arg(row, column, FromCp1251(cell.score));
        case CrossCell::Result::Drawn:
            return CrossTablePage::tr("%1 и %2: ничья %3").arg(row, column, FromCp1251(cell.score));
        case CrossCell::Result::Lost:
            return CrossTablePage::tr("%1 проиграл %2: %3").arg(row, column, FromCp1251(cell.score));
        }
        return {};
    }

    Crosstable table_;
    std::vector<Player> entries_;
    std::vector<std::string> damaged_;  // the score text of a cell whose game is damaged
    std::vector<bool> rowFirst_;        // the row's entry is its game's first side
};

namespace {

using painting::CrossCueFont;
constexpr int kCellPad = painting::kCrossCellPad;

// A small box in a result's colour with its letter, as the cells show them.
QLabel* Swatch(const QColor& colour, const QString& letter, QWidget* parent) {
    auto* swatch = new QLabel(letter, parent);
    swatch->setAlignment(Qt::AlignCenter);
    QFont bold = swatch->font();
    bold.setBold(true);
    swatch->setFont(bold);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::black);
    swatch->setPalette(palette);
    // A plain label does not paint its background, so the Window colour set above would not show
    // without this.
    swatch->setAutoFillBackground(true);
    // The size follows the bold font: a line height of 16 gives a box 20 high and 26 wide.
    const int side = swatch->fontMetrics().height() + 4;
    swatch->setFixedSize(side + 6, side);
    return swatch;
}

// Paints a crosstable cell: its colour, the score in the middle and the result's letter at the
// right edge, so that the result reads without telling the colours apart.
class CrossCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Cells without a letter, unplayed or without a game, have nothing to lay out beside the
        // score and go to the base class.
        const QString cue = index.data(CueRole).toString();
        if (cue.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        // With its text taken out, the item is drawn by the style as background, selection and
        // focus frame only. The score and the letter then go on top; left in, the score would be
        // drawn twice.
        item.text.clear();
        const QWidget* widget = option.widget;
        // The option may come without a widget, and then the application's style stands in.
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        // The style has just painted a selected cell in the highlight colour, so the text takes
        // the palette's matching colour instead of black.
        const bool selected = item.state & QStyle::State_Selected;
        painting::PaintCrossCellText(
            painter, item.rect, item.font,
            selected ? item.palette.color(QPalette::HighlightedText) : QColor(Qt::black), text, cue);
    }

    // Does not look at the index, which lets SizeCells ask for one size for the whole grid with an
    // invalid one. The three pads leave room at both edges and between the score and the letter.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const QFontMetrics metrics(option.font);
        return {metrics.horizontalAdvance(QStringLiteral("3:3")) +
                    QFontMetrics(CrossCueFont(option.font)).horizontalAdvance(CrossTablePage::tr("Н")) +
                    3 * kCellPad,
                metrics.height() + 2 * kPad};
    }
};

// Every column as wide as a score and its letter; every row as high as a name with its picture.
// Measured when the table is first refreshed or shown rather than at start-up, where the letter's
// bold face would be loaded for a page that may never be opened.
void SizeCells(QTableView* table) {
    const QSize cell = table->itemDelegate()->sizeHint(QStyleOptionViewItem(), QModelIndex());
    const QFontMetrics metrics = table->fontMetrics();
    // The width must hold the score with its letter, and also a line of text or a race picture in
    // the column header, whichever is largest.
    const int width = std::max({cell.width(), metrics.height() + 2 * kPad, kIconSize.width() + 2 * kPad});
    const int height = std::max(metrics.height(), kIconSize.height()) + 2 * kPad;
    // Set only when it differs, so that showing the page again does not lay the sections out anew.
    if (table->horizontalHeader()->defaultSectionSize() != width)
        table->horizontalHeader()->setDefaultSectionSize(width);
    if (table->verticalHeader()->defaultSectionSize() != height)
        table->verticalHeader()->setDefaultSectionSize(height);
}

}  // namespace

CrossTablePage::CrossTablePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CrossTablePage"));
    model_ = new CrossTableModel(this);
    CrossTable = new QTableView(this);
    CrossTable->setObjectName(QStringLiteral("CrossTable"));
    CrossTable->setHorizontalHeader(new RaceHeaderView(Qt::Horizontal, true, CrossTable));
    CrossTable->setVerticalHeader(new RaceHeaderView(Qt::Vertical, false, CrossTable));
    // The view does not take ownership of a delegate, so the table is made its parent and deletes
    // it.
    auto* delegate = new CrossCellDelegate(CrossTable);
    CrossTable->setItemDelegate(delegate);
    CrossTable->setModel(model_);
    CrossTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CrossTable->setSelectionMode(QAbstractItemView::SingleSelection);
    CrossTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    CrossTable->setWordWrap(false);
    CrossTable->setToolTip(tr("Двойной щелчок по клетке открывает счёт игры"));
    // Fixed sections cannot be dragged, so the sizes given by SizeCells hold.
    CrossTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    CrossTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The page then sees the table's keys before the table does, which would otherwise take typed
    // characters as a search among its cells.
    CrossTable->installEventFilter(this);

    // The validity test is needed as well as the sign test: an invalid index gives an empty value,
    // toInt makes that 0, and 0 is the league's first game.
    connect(CrossTable, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const int game = index.data(GameRole).toInt();
        if (index.isValid() && game >= 0)
            emit gameActivated(game);
    });

    // The legend: the colours, each with the letter that says the same.
    auto* legend = new QHBoxLayout;
    legend->setContentsMargins(4, 0, 4, 0);
    legend->setSpacing(4);
    auto entry = [this, legend](const QColor& colour, const QString& letter, const QString& text) {
        legend->addWidget(Swatch(colour, letter, this));
        auto* label = new QLabel(text, this);
        legend->addWidget(label);
        legend->addSpacing(8);
    };
    entry(kWonColour, tr("В"), tr("выигрыш"));
    entry(kDrawnColour, tr("Н"), tr("ничья"));
    entry(kLostColour, tr("П"), tr("проигрыш"));
    legend->addStretch(1);
    auto* legendNote =
        new QLabel(tr("Счёт и результат — со стороны игрока строки; пустая клетка — игра не сыграна. Двойной "
                      "щелчок по клетке открывает счёт этой игры."),
                   this);
    // What typing on a cell does, and the first digit while the second is awaited.
    typing_ = new QLabel(this);
    typing_->setObjectName(QStringLiteral("CrossTableTyping"));
    typing_->setWordWrap(true);
    typing_->setContentsMargins(4, 0, 4, 0);
    ShowTyping(QString());
    // The view gets its selection model from setModel, so this connection has to come after that
    // call.
    connect(CrossTable->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // A digit typed on one cell is not the start of another's score.
        typed_.Reset();
        ShowTyping(QString());
    });
    legendNote->setObjectName(QStringLiteral("CrossTableLegend"));
    legendNote->setWordWrap(true);
    legendNote->setContentsMargins(4, 0, 4, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(CrossTable, 1);
    layout->addLayout(legend);
    layout->addWidget(legendNote);
    layout->addWidget(typing_);
}

// An empty text brings back the standing hint, so callers clear a message by passing an empty
// string.
void CrossTablePage::ShowTyping(const QString& text) {
    typing_->setText(text.isEmpty()
                         ? tr("На клетке: две цифры вводят её счёт со стороны игрока строки (32 — "
                              "это 3:2), Delete делает игру несыгранной, стрелки ведут по клеткам.")
                         : text);
}

// Handles one key in the order Delete, Escape, then characters. True means the key is used up;
// false lets eventFilter try Enter and then pass the key on to the table.
bool CrossTablePage::TypeOnCell(const QKeyEvent* key) {
    const QModelIndex current = CrossTable->currentIndex();
    const int game = current.isValid() ? current.data(GameRole).toInt() : -1;
    // Digits from the number pad carry the keypad modifier, and some keyboard layouts need Shift
    // for digits, so these two are let through. With Ctrl, Alt or the like the key is left alone
    // for shortcuts.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (game < 0 || modifiers != Qt::NoModifier)
        return false;
    // Delete also drops a digit that is waiting. "0:0" reads the same from both sides, so it does
    // not go through ScoreForGame.
    if (key->key() == Qt::Key_Delete) {
        typed_.Reset();
        ShowTyping(QString());
        emit scoreTyped(game,
                        QByteArray(kUnplayedScore.data(), static_cast<qsizetype>(kUnplayedScore.size())));
        return true;
    }
    // Escape is used up only while a first digit is waiting; otherwise it keeps its usual meaning
    // for the window.
    if (key->key() == Qt::Key_Escape && typed_.first()) {
        typed_.Reset();
        ShowTyping(QString());
        return true;
    }
    const QString text = key->text();
    // Arrows and function keys come with no text, and a character outside the basic plane comes as
    // two units; neither can be a digit of a score.
    if (text.size() != 1)
        return false;
    switch (typed_.Type(text.front().unicode())) {
    case ScoreTyping::Outcome::Ignored: return false;
    case ScoreTyping::Outcome::Pending:
        // Pending means that first() now holds the digit just typed, so it can be read without a
        // test.
        ShowTyping(tr("%1:… — теперь вторая цифра").arg(*typed_.first()));
        return true;
    case ScoreTyping::Outcome::Refused:
        QApplication::beep();
        ShowTyping(tr("В счёте только цифры от 0 до 3"));
        return true;
    case ScoreTyping::Outcome::Completed: {
        ShowTyping(QString());
        // The digits are typed from the row player's side. Typing 3 and 1 where the caption names
        // the column's player first sends out "1:3".
        const std::string score = model_->ScoreForGame(current, typed_.score());
        emit scoreTyped(game, QByteArray(score.data(), static_cast<qsizetype>(score.size())));
        return true;
    }
    }
    return false;
}

// The sizes are set before the model is filled, so that new rows and columns are laid out once at
// their final size.
void CrossTablePage::Refresh(const League& league) {
    SizeCells(CrossTable);
    model_->Reset(league);
}

bool CrossTablePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CrossTable && event->type() == QEvent::Show)
        SizeCells(CrossTable);
    // Enter on a cell does what a double click does, for the keyboard; digits and Delete set its
    // score there and then.
    if (watched == CrossTable && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Typing is tried before Enter. Enter also comes with a text of one character, so it gets
        // to the test below only because typed_ ignores that character.
        if (TypeOnCell(key))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex current = CrossTable->currentIndex();
            // With no current cell the index gives -1 rather than the 0 that an empty value would
            // turn into.
            const int game = current.isValid() ? current.data(GameRole).toInt() : -1;
            if (game >= 0) {
                emit gameActivated(game);
                return true;
            }
        }
    }
    // Events not used up, Show among them, go on to the table as usual.
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora
