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

MatchupPage::MatchupPage(const LeagueDocument* document, QWidget* parent) : MatchupPage(parent) {
    new DocumentFollower(document, this, LeagueDocument::GamesAndRoster,
                         [this, document] { Refresh(document->league()); });
}

using namespace pages;

namespace {

// As light as the results' colours: the tone of a share of one half.
const QColor kNeutralColour(0xee, 0xee, 0xee);

QColor Blend(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t);
}

// Red through grey to green as the share of maps won goes from 0 to 1; full colour from a third
// or two thirds on, since shares between races seldom stray far from a half.
QColor ShareColour(double share) {
    const double t = std::min(1.0, std::abs(share - 0.5) * 6);
    return Blend(kNeutralColour, share < 0.5 ? kLostColour : kWonColour, t);
}

}  // namespace

class MatchupTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Reset(const MatchupMatrix& matrix) {
        matrix_ = matrix;
        emit dataChanged(index(0, 0), index(3, 3));
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const Record& record =
            matrix_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
        const int maps = record.maps_won + record.maps_lost;
        switch (role) {
        case Qt::DisplayRole:
            if (record.series == 0)
                return Dash();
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
            if (index.row() == index.column())
                text += MatchupPage::tr(
                    ". Игра расы против самой себя: каждая решённая серия — и выигрыш, и "
                    "поражение, каждая карта — и выиграна, и проиграна.");
            return text;
        }
        default: return {};
        }
    }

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
        note_ = tr("Карты по расам не подсчитаны: счёт одной из игр повреждён (%1).")
                    .arg(FromCp1251(error.what()));
    }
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
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    const QColor text = palette().color(QPalette::WindowText);
    QRect area = rect().adjusted(kPad * 2, kPad, -kPad * 2, -kPad);

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(text);
    painter.drawText(QRect(area.left(), area.top(), area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     tr("Карты, выигранные и проигранные расами"));
    painter.setFont(font());
    area.setTop(area.top() + line + kPad);

    if (!counts_) {
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, note_);
        return;
    }

    // The legend: a plain bar for maps won, a hatched one for maps lost.
    auto legendEntry = [&](int x, const QColor& colour, bool hatched, const QString& label) {
        const QRect box(x, area.top() + (line - line * 2 / 3) / 2, line, line * 2 / 3);
        painter.fillRect(box, colour);
        if (hatched)
            painter.fillRect(box, QBrush(colour.darker(170), Qt::BDiagPattern));
        painter.setPen(text);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawText(
            QRect(box.right() + kPad * 2, area.top(), metrics.horizontalAdvance(label) + 1, line),
            Qt::AlignLeft | Qt::AlignVCenter, label);
        return box.right() + kPad * 2 + metrics.horizontalAdvance(label) + line;
    };
    const QColor wonColour = kWonColour.darker(125);
    const QColor lostColour = kLostColour.darker(120);
    int x = legendEntry(area.left(), wonColour, false, tr("выиграно"));
    legendEntry(x, lostColour, true, tr("проиграно"));
    area.setTop(area.top() + line + kPad * 2);

    // Beneath the bars each race's picture and name; above each bar its figure.
    const int footer = std::max(line, kIconSize.height()) + kPad * 2;
    const QRect plot(area.left(), area.top() + line, area.width(), area.height() - line - footer);
    if (plot.height() <= 0)
        return;
    int highest = 1;
    for (const auto& pair : *counts_)
        highest = std::max({highest, pair[0], pair[1]});
    const int group = plot.width() / 4;
    const int bar = std::max(4, std::min(group / 3, line * 3));
    painter.setPen(text);
    painter.drawLine(plot.left(), plot.bottom(), plot.right(), plot.bottom());
    for (int race = 0; race < 4; ++race) {
        const int centre = plot.left() + group * race + group / 2;
        for (int side = 0; side < 2; ++side) {
            const int value = (*counts_)[static_cast<std::size_t>(race)][static_cast<std::size_t>(side)];
            const int height =
                static_cast<int>(std::lround(static_cast<double>(value) / highest * (plot.height() - 1)));
            const int left = side == 0 ? centre - bar - 1 : centre + 1;
            const QRect column(left, plot.bottom() - height, bar, height);
            const QColor colour = side == 0 ? wonColour : lostColour;
            if (height > 0) {
                painter.fillRect(column, colour);
                if (side == 1)
                    painter.fillRect(column, QBrush(colour.darker(170), Qt::BDiagPattern));
                painter.setPen(colour.darker(200));
                painter.drawRect(column.adjusted(0, 0, -1, -1));
            }
            painter.setPen(text);
            const QString figure = QString::number(value);
            const int width = std::max(bar, metrics.horizontalAdvance(figure));
            painter.drawText(QRect(left + bar / 2 - width / 2, column.top() - line, width, line),
                             Qt::AlignHCenter | Qt::AlignBottom, figure);
        }
        const QString name = RaceName(race);
        const int nameWidth = metrics.horizontalAdvance(name);
        const int labelWidth = kIconSize.width() + kPad + nameWidth;
        const int labelLeft = centre - labelWidth / 2;
        const QRect labelBox(labelLeft, plot.bottom() + kPad, labelWidth, footer - kPad);
        DrawRacePicture(&painter, QRect(labelLeft, labelBox.top(), kIconSize.width(), labelBox.height()),
                        race);
        painter.drawText(
            QRect(labelLeft + kIconSize.width() + kPad, labelBox.top(), nameWidth + 1, labelBox.height()),
            Qt::AlignLeft | Qt::AlignVCenter, name);
    }
}

MatchupPage::MatchupPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MatchupPage"));
    model_ = new MatchupTableModel(this);
    MatchupTable = new QTableView(this);
    MatchupTable->setObjectName(QStringLiteral("MatchupTable"));
    MatchupTable->setHorizontalHeader(new RaceHeaderView(Qt::Horizontal, false, MatchupTable));
    MatchupTable->setVerticalHeader(new RaceHeaderView(Qt::Vertical, false, MatchupTable));
    MatchupTable->setModel(model_);
    MatchupTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MatchupTable->setSelectionMode(QAbstractItemView::NoSelection);
    MatchupTable->setFocusPolicy(Qt::NoFocus);
    MatchupTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    MatchupTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int line = MatchupTable->fontMetrics().height();
    MatchupTable->verticalHeader()->setDefaultSectionSize(line * 2 + 3 * kPad);
    MatchupTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MatchupTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As high as its four rows: the chart takes the rest.
    MatchupTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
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
