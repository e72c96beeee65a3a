// The real main window on the offscreen platform: opening the full league file into it and
// switching to the results page, against inserting the same 5050 rows (caption and score) into a
// bare QTreeWidget with addTopLevelItems, measured in the same run. Each "...Painted" variant
// also runs the events that follow until the window is painted, in the figure and the baseline
// alike.
// The fair pair for opening: the league opened and the game list shown and painted, against the
// floor of any program showing that file: the file read and parsed, then a bare shown QTreeView
// over a model that converts each cell from its Windows-1251 bytes when the view asks for it,
// painted. Judged on real time: the window's painting partly runs on Qt's own threads. The older
// baseline beside it, a bare tree that converts all 5050 rows up front, is kept for comparison.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QTreeView>
#include <QTreeWidget>

#include "app/cp1251.h"
#include "bench/full_league.h"
#include "bench/league_on_disk.h"
#include "bench/ratios.h"
#include "files/disk.h"
#include "files/league_file.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/object_names.h"

namespace {

using velmora::Form1;

constexpr int kGamesPage = 1;
constexpr int kResultsPage = 2;

const velmora::bench::FullLeagueFile& FullFile() {
    static const velmora::bench::FullLeagueFile file;
    return file;
}

QString FullPath() {
    return QString::fromStdString(FullFile().path());
}

// Layout, paint and whatever else the last step left queued.
void Settle(QWidget* window) {
    QApplication::processEvents();
    window->repaint();
    QApplication::processEvents();
}

// --- Baseline: the same rows into a bare list --------------------------------------------------

struct BareList {
    QTreeWidget tree;
    QStringList captions, scores;

    BareList() {
        tree.setColumnCount(2);
        tree.resize(353, 474);
        tree.show();
        for (const velmora::Game& game : velmora::bench::FullLeague().games) {
            captions.append(QString::fromLatin1(game.caption));
            scores.append(QString::fromLatin1(game.score));
        }
        Settle(&tree);
    }

    void Fill() {
        QList<QTreeWidgetItem*> items;
        items.reserve(captions.size());
        for (qsizetype i = 0; i < captions.size(); ++i)
            items.append(new QTreeWidgetItem({captions[i], scores[i]}));
        tree.addTopLevelItems(items);
    }
};

void BareTreeInsert(benchmark::State& state, bool painted) {
    BareList list;
    for (auto _ : state) {
        state.PauseTiming();
        list.tree.clear();
        Settle(&list.tree);
        state.ResumeTiming();
        list.Fill();
        if (painted)
            Settle(&list.tree);
    }
    state.SetItemsProcessed(state.iterations() * list.captions.size());
}

void BM_BareTreeInsert(benchmark::State& state) {
    BareTreeInsert(state, false);
}
BENCHMARK(BM_BareTreeInsert)->Unit(benchmark::kMillisecond);

void BM_BareTreeInsertPainted(benchmark::State& state) {
    BareTreeInsert(state, true);
}
BENCHMARK(BM_BareTreeInsertPainted)->Unit(benchmark::kMillisecond);

// The rows made from the league's own bytes, converted as the window converts them, inside the
// timing; then painted.
void BM_BareTreeConvertPainted(benchmark::State& state) {
    const std::vector<velmora::Game> games = velmora::bench::FullLeague().games;
    // As the window's game list is laid out: its size, its two column widths, no header.
    QTreeWidget tree;
    tree.setColumnCount(2);
    tree.setHeaderHidden(true);
    tree.setColumnWidth(0,
                        Form1->findChild<velmora::ReportView*>(QString::fromLatin1(velmora::names::kGameList))
                            ->columnWidth(0));
    tree.setColumnWidth(1,
                        Form1->findChild<velmora::ReportView*>(QString::fromLatin1(velmora::names::kGameList))
                            ->columnWidth(1));
    tree.resize(
        Form1->findChild<velmora::ReportView*>(QString::fromLatin1(velmora::names::kGameList))->size());
    tree.show();
    Settle(&tree);
    for (auto _ : state) {
        state.PauseTiming();
        tree.clear();
        Settle(&tree);
        state.ResumeTiming();
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(games.size()));
        for (const velmora::Game& game : games)
            items.append(
                new QTreeWidgetItem({velmora::FromCp1251(game.caption), velmora::FromCp1251(game.score)}));
        tree.addTopLevelItems(items);
        Settle(&tree);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(games.size()));
}
BENCHMARK(BM_BareTreeConvertPainted)->Unit(benchmark::kMillisecond);

// The floor's model: the games as the file gave them, a cell made into text only when asked for.
class BareGameModel : public QAbstractTableModel {
public:
    void Set(std::vector<velmora::Game> games) {
        beginResetModel();
        games_ = std::move(games);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(games_.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const velmora::Game& game = games_[static_cast<std::size_t>(index.row())];
        return velmora::FromCp1251(index.column() == 0 ? game.caption : game.score);
    }

private:
    std::vector<velmora::Game> games_;
};

// The fair floor for opening: the full league's file read and parsed inside the timing, its games
// given to a bare shown QTreeView of the window's list size and column widths, painted. Rows of
// one height and no root decoration, as any list of 5050 rows would be set up, so that the view
// asks only for the rows it shows.
void BM_BareViewOpenPainted(benchmark::State& state) {
    const std::string path = FullFile().path();
    const auto* list = Form1->findChild<velmora::ReportView*>(QString::fromLatin1(velmora::names::kGameList));
    BareGameModel model;
    QTreeView view;
    view.setHeaderHidden(true);
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.setColumnWidth(0, list->columnWidth(0));
    view.setColumnWidth(1, list->columnWidth(1));
    view.resize(list->size());
    view.show();
    Settle(&view);
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        model.Set({});
        Settle(&view);
        state.ResumeTiming();
        velmora::LeagueReadReport read = velmora::ReadLeagueFileReport(velmora::ReadWholeFile(path));
        rows = read.league.games.size();
        model.Set(std::move(read.league.games));
        Settle(&view);
    }
    if (rows != velmora::bench::FullLeague().games.size())
        state.SkipWithError("the file did not give the full league's games");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows));
}
BENCHMARK(BM_BareViewOpenPainted)->Unit(benchmark::kMillisecond);

// --- Figures -----------------------------------------------------------------------------------

// From a new league on the first page, as after start-up.
void OpenLeague(benchmark::State& state, bool painted) {
    const QString path = FullPath();
    for (auto _ : state) {
        state.PauseTiming();
        Form1->NewLeague();
        Settle(Form1);
        state.ResumeTiming();
        Form1->OpenLeague(path);
        if (painted)
            Settle(Form1);
    }
}

void BM_OpenLeague(benchmark::State& state) {
    OpenLeague(state, false);
}
BENCHMARK(BM_OpenLeague)->Unit(benchmark::kMillisecond);

void BM_OpenLeaguePainted(benchmark::State& state) {
    OpenLeague(state, true);
}
BENCHMARK(BM_OpenLeaguePainted)->Unit(benchmark::kMillisecond);

// From a new league on the first page: the league opened, then the games page shown and painted,
// as a user opening a league to enter scores sees it.
void BM_OpenLeagueGamesShown(benchmark::State& state) {
    const QString path = FullPath();
    for (auto _ : state) {
        state.PauseTiming();
        Form1->NewLeague();
        Settle(Form1);
        state.ResumeTiming();
        Form1->OpenLeague(path);
        Form1->findChild<QTabWidget*>(QString::fromLatin1(velmora::names::kPages))
            ->setCurrentIndex(kGamesPage);
        Settle(Form1);
    }
    if (Form1->findChild<QTabWidget*>(QString::fromLatin1(velmora::names::kPages))->currentIndex() !=
        kGamesPage)
        state.SkipWithError("the games page was not shown");
}
BENCHMARK(BM_OpenLeagueGamesShown)->Unit(benchmark::kMillisecond);

// From the first page with the full league open; the results page computes the standings.
void SwitchToResults(benchmark::State& state, bool painted) {
    Form1->OpenLeague(FullPath());
    for (auto _ : state) {
        state.PauseTiming();
        Form1->findChild<QTabWidget*>(QString::fromLatin1(velmora::names::kPages))->setCurrentIndex(0);
        Settle(Form1);
        state.ResumeTiming();
        Form1->findChild<QTabWidget*>(QString::fromLatin1(velmora::names::kPages))
            ->setCurrentIndex(kResultsPage);
        if (painted)
            Settle(Form1);
    }
}

void BM_SwitchToResults(benchmark::State& state) {
    SwitchToResults(state, false);
}
BENCHMARK(BM_SwitchToResults)->Unit(benchmark::kMillisecond);

void BM_SwitchToResultsPainted(benchmark::State& state) {
    SwitchToResults(state, true);
}
BENCHMARK(BM_SwitchToResultsPainted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The figures are for the offscreen platform unless another is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    velmora::PrepareApplication();
    QApplication application(argc, argv);
    velmora::CreateForms();
    Form1->show();
    Settle(Form1);
    // The games page is built when first shown; seen once, as by a user who has looked at it, so
    // that every figure opens into the window with its game list, and the floors take its size.
    auto* pages = Form1->findChild<QTabWidget*>(QString::fromLatin1(velmora::names::kPages));
    pages->setCurrentIndex(kGamesPage);
    Settle(Form1);
    pages->setCurrentIndex(0);
    Settle(Form1);
    const int result = velmora::bench::RunBenchmarks(
        argc, argv,
        {
            {"BM_OpenLeague", "BM_BareTreeInsert", 2},
            {"BM_SwitchToResults", "BM_BareTreeInsert", 2},
            {"BM_OpenLeaguePainted", "BM_BareTreeInsertPainted", 2},
            {"BM_SwitchToResultsPainted", "BM_BareTreeInsertPainted", 2},
            {"BM_OpenLeagueGamesShown", "BM_BareTreeConvertPainted", 0.6},
            {"BM_OpenLeagueGamesShown", "BM_BareViewOpenPainted", 1.2, velmora::bench::Judged::RealTime},
        });
    velmora::DestroyForms();
    return result;
}
