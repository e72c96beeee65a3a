/*
 * Shows how the four races fared against one another, as a coloured 4 x 4 table with a painted
 * chart of maps won and lost beneath. Refresh is the single entry for data: it counts the matchups
 * into the table model and hands the raw games to the chart, which does its own count. The table
 * asks the model for text, colour and tooltip per cell, while the chart keeps either its counts or
 * a note and repaints from them. With a document, a follower calls Refresh; without one, the owner
 * must.
 */
#include "ui/pages/matchup_page.h"

#include "ui/pages/document_follower.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/cp1251.h"
#include "league/errors.h"
#include "league/matchups.h"
#include "league/race_stats.h"
#include "ui/pages/race_drawing.h"

namespace velmora {

// The delegated constructor builds the widgets first, so the follower's callback finds the model
// and chart in place. The callback reads the league from the document anew at each call, so the
// document must still exist whenever it runs.
MatchupPage::MatchupPage(const LeagueDocument* document, QWidget* parent) : MatchupPage(parent) {
    new DocumentFollower(document, this, LeagueDocument::GamesAndRoster,
                         [this, document] { Refresh(document->league()); });
}

using namespace pages;

using painting::ShareColour;

// Holds a copy of the matrix and works out what a cell shows when the view asks for it. Rows are
// the player's race and columns the opponent's, both in race index order 0 to 3.
class MatchupTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Reset(const MatchupMatrix& matrix) {
        matrix_ = matrix;
        // The shape is fixed at 4 x 4, so announcing changed data from corner to corner is enough;
        // no rows or columns come or go.
        emit dataChanged(index(0, 0), index(3, 3));
    }

    // A valid parent is a cell, and cells have no children in a flat table, hence 0.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        // The index is used unchecked beyond isValid; rowCount and columnCount keep it within 0 to
        // 3.
        const Record& record =
            matrix_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
        // Colour and ResultRole depend on maps, the dash in the text on series: a cell with no
        // maps counted has no share, so it gets no background rather than the colour of 0 %.
        const int maps = record.maps_won + record.maps_lost;
        switch (role) {
        case Qt::DisplayRole:
            if (record.series == 0)
                return Dash();
            // Three wins, one draw and one loss with maps 8:5 read "3–1–1 из 5" over "8:5 (62 %)",
            // since 8 / 13 is 0.615 and is rounded to a whole percent.
            return MatchupPage::tr("%1–%2–%3 из %4\n%5:%6 (%7)")
                .arg(record.wins)
                .arg(record.draws)
                .arg(record.losses)
                .arg(record.series)
                .arg(record.maps_won)
                .arg(record.maps_lost)
                .arg(QLocale().toString(qRound(Share(record) * 100)) + QStringLiteral(" %"));
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::BackgroundRole: return maps > 0 ? QVariant(QBrush(ShareColour(Share(record)))) : QVariant();
        // Black is fixed together with the coloured background, so the text does not take a light
        // colour from a dark palette.
        case Qt::ForegroundRole: return maps > 0 ? QVariant(QBrush(Qt::black)) : QVariant();
        case ResultRole: return maps > 0 ? QVariant(Share(record)) : QVariant();
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole: {
            QString text =
                MatchupPage::tr("%1 против %2: серий %3, выиграно %4, ничьих %5, проиграно %6; карты %7:%8")
                    .arg(RaceName(index.row()), RaceName(index.column()))
                    .arg(record.series)
                    .arg(record.wins)
                    .arg(record.draws)
                    .arg(record.losses)
                    .arg(record.maps_won)
                    .arg(record.maps_lost);
            // On the diagonal both sides are the same race, so wins equal losses and the share
            // says nothing about strength; the tooltip explains this.
            if (index.row() == index.column())
                text += MatchupPage::tr(
                    ". Игра расы против самой себя: каждая решённая серия — и выигрыш, и "
                    "поражение, каждая карта — и выиграна, и проиграна.");
            return text;
        }
        default: return {};
        }
    }

    // The orientation is ignored because rows and columns list the same races. The range check
    // comes first, as RaceName indexes its array without one.
    QVariant headerData(int section, Qt::Orientation, int role) const override {
        if (section < 0 || section > 3)
            return {};
        switch (role) {
        case Qt::DisplayRole: return RaceName(section);
        case Qt::DecorationRole: return CachedRaceIcon(section);
        case RaceRole: return section;
        default: return {};
        }
    }

private:
    // The share of maps won, 0 to 1. No maps gives 0.0 instead of a division by zero, so callers
    // that must tell "none" from "all lost" test the map count themselves.
    static double Share(const Record& record) {
        const int maps = record.maps_won + record.maps_lost;
        return maps > 0 ? static_cast<double>(record.maps_won) / maps : 0.0;
    }

    MatchupMatrix matrix_{};
};

RaceMapsChart::RaceMapsChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RaceChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Sets either the counts or the note, never both. The two counts are finished in locals before
// counts_ is touched, so a ConvertError from either leads to the note alone and no half-filled
// chart.
void RaceMapsChart::Show(const std::vector<Game>& games) {
    try {
        const RaceCounters lost = CountMapsLost(games);
        const RaceCounters won = CountMapsWon(games);
        std::array<std::array<int, 2>, 4> counts{};
        for (std::size_t race = 0; race < 4; ++race)
            counts[race] = {won[race], lost[race]};
        counts_ = counts;
        note_.clear();
    } catch (const ConvertError& error) {
        counts_.reset();
        // The error's text is in code page 1251 and has to be converted before it goes into a
        // QString.
        note_ = tr("Карты по расам не подсчитаны: счёт одной из игр повреждён (%1).")
                    .arg(FromCp1251(error.what()));
    }
    // An empty note also clears the tooltip left by an earlier damaged score.
    setToolTip(note_);
    update();
}

QSize RaceMapsChart::sizeHint() const {
    const int line = fontMetrics().height();
    return {fontMetrics().averageCharWidth() * 60, line * 14};
}

QSize RaceMapsChart::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {fontMetrics().averageCharWidth() * 40, line * 9};
}

void RaceMapsChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painting::PaintRaceChart(&painter, rect(), font(), palette().color(QPalette::WindowText), counts_, note_);
}

MatchupPage::MatchupPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MatchupPage"));
    model_ = new MatchupTableModel(this);
    MatchupTable = new QTableView(this);
    MatchupTable->setObjectName(QStringLiteral("MatchupTable"));
    // The race headers replace the default ones before any header setting is made, since resize
    // modes and section sizes belong to the header object and would be lost with it.
    MatchupTable->setHorizontalHeader(new RaceHeaderView(Qt::Horizontal, false, MatchupTable));
    MatchupTable->setVerticalHeader(new RaceHeaderView(Qt::Vertical, false, MatchupTable));
    MatchupTable->setModel(model_);
    MatchupTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MatchupTable->setSelectionMode(QAbstractItemView::NoSelection);
    MatchupTable->setFocusPolicy(Qt::NoFocus);
    MatchupTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    MatchupTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int line = MatchupTable->fontMetrics().height();
    // Room for the two lines of text a cell holds, plus padding.
    MatchupTable->verticalHeader()->setDefaultSectionSize(line * 2 + 3 * kPad);
    MatchupTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MatchupTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As high as its four rows: the chart takes the rest.
    MatchupTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With both scroll bars off, a table any lower would cut off its last row. A header of 30,
    // rows of 40 and a frame of 1 give 30 + 160 + 2 = 192 pixels.
    MatchupTable->setFixedHeight(MatchupTable->horizontalHeader()->sizeHint().height() +
                                 4 * MatchupTable->verticalHeader()->defaultSectionSize() +
                                 2 * MatchupTable->frameWidth());

    auto* explanation =
        new QLabel(tr("Строка — раса игрока, столбец — раса соперника. В клетке: выигрыши–ничьи–поражения из "
                      "числа серий, под ними карты выигранные:проигранные и доля выигранных; цвет — эта доля "
                      "(зелёный больше половины, красный меньше)."),
                   this);
    explanation->setObjectName(QStringLiteral("MatchupLegend"));
    explanation->setWordWrap(true);
    explanation->setContentsMargins(4, 0, 4, 0);

    RaceChart = new RaceMapsChart(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(MatchupTable);
    layout->addWidget(explanation);
    layout->addWidget(RaceChart, 1);
}

void MatchupPage::Refresh(const League& league) {
    model_->Reset(CountMatchups(league));
    RaceChart->Show(league.games);
}

}  // namespace velmora
