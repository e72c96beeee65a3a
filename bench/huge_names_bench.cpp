// Leagues of about 50 MB made of a few enormous names (the file limit is 64 MB), opened in the
// real main window on the offscreen platform: each step a user can take with such a league, timed
// with its peak resident memory, against the same step on the same league with ordinary names.
// The exports and the recovery file are held against the floor of anything that handles the
// whole league: reading its file and writing those bytes to a new one.
//   velmora_huge_names_bench [--megabytes N] [--rounds N] [--only NAME]
// The aims: every step under 1 s and under 200 MB resident at its peak.
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/export_file.h"
#include "app/export_formats.h"
#include "app/league_document.h"
#include "app/recovery.h"
#include "bench/resident_memory.h"
#include "files/disk.h"
#include "files/league_file.h"
#include "league/league.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/object_names.h"
#include "ui/pages/crosstable_page.h"
#include "ui/pages/forecast_page.h"
#include "ui/player_games_dialog.h"
#include "ui/score_dialog.h"

namespace {

using namespace velmora;
using velmora::bench::StatusKilobytes;

constexpr double kAimSeconds = 1.0;
constexpr long kAimKilobytes = 200 * 1024;

// Windows-1251 words, Cyrillic and Latin, with spaces between: a name pasted from a text.
std::string NameText(std::size_t bytes, std::size_t seed) {
    static const char* const kWords[] = {"\xc2\xee\xeb\xea",
                                         "Storm",
                                         "\xd2\xe5\xed\xfc",
                                         "x86",
                                         "\xa8\xe6\xe8\xea",
                                         "Night",
                                         "\xd1\xe8\xe4\xee\xf0\xee\xe2"};
    std::string name = "P" + std::to_string(seed) + " ";
    for (std::size_t i = seed; name.size() < bytes; ++i) {
        name += kWords[i % std::size(kWords)];
        name += ' ';
    }
    name.resize(bytes);
    return name;
}

std::string Entry(const std::string& name, char race) {
    return name + "(" + race + ")";
}

League RoundRobin(const std::vector<std::string>& entries) {
    League league;
    league.clan = "Wolves";
    league.period = "01.09.24  \xEF\xEE  30.11.24";
    league.roster = entries;
    static const char* const kScores[] = {"2:1", "0:2", "1:1", "2:0", "0:0", "1:2"};
    std::size_t k = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            league.games.push_back({entries[i] + std::string(kVsSeparator) + entries[j], kScores[k++ % 6]});
    return league;
}

struct Fixture {
    std::string name;
    std::string what;
    League league;  // the enormous one
    League twin;    // the same league with ordinary names
};

const char* const kFixtures[] = {"one", "two", "full", "clan"};

// `bytes`: the size the league file should have.
Fixture MakeFixture(const std::string& which, std::size_t bytes) {
    Fixture f{which, {}, {}, {}};
    if (which == "one") {
        f.what = "one player, his name the whole file";
        f.league = RoundRobin({Entry(NameText(bytes - 64, 1), 'Z')});
        f.twin = RoundRobin({Entry(NameText(12, 1), 'Z')});
    } else if (which == "two") {
        f.what = "two players, one name half the file, their game's caption the other half";
        f.league = RoundRobin({Entry(NameText(bytes / 2 - 64, 1), 'Z'), Entry("Bob", 'T')});
        f.twin = RoundRobin({Entry(NameText(12, 1), 'Z'), Entry("Bob", 'T')});
    } else if (which == "clan") {
        f.what = "the clan's name the whole file, two players";
        f.league = RoundRobin({Entry("Ann", 'Z'), Entry("Bob", 'T')});
        f.league.clan = NameText(bytes - 64, 1);
        f.twin = RoundRobin({Entry("Ann", 'Z'), Entry("Bob", 'T')});
    } else {
        f.what = "101 players, every name as long as a file of that size allows";
        // Each entry stands once in the roster and in 100 captions.
        const std::size_t each = bytes / (101 + 100 * 101) - 3;
        std::vector<std::string> names, shortNames;
        for (std::size_t i = 0; i < 101; ++i) {
            names.push_back(Entry(NameText(each, i), "ZTPR"[i % 4]));
            shortNames.push_back(Entry(NameText(12, i), "ZTPR"[i % 4]));
        }
        f.league = RoundRobin(names);
        f.twin = RoundRobin(shortNames);
    }
    return f;
}

// Peak resident memory since the last reset, in kB; the kernel resets it through clear_refs. The
// heap freed by the steps before is given back first, so that a step is not charged with it.
void ResetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

long PeakKilobytes() {
    return StatusKilobytes("VmHWM:");
}

void Settle() {
    QApplication::processEvents();
    Form1->repaint();
    QApplication::processEvents();
}

struct Figure {
    double seconds = 0;
    long peakKb = 0;
    long heldKb = 0;  // resident once the step is over and the freed heap given back
};

Figure Measure(const std::function<void()>& step) {
    Settle();
    ResetPeak();
    QElapsedTimer timer;
    timer.start();
    step();
    Figure figure;
    figure.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    figure.peakKb = PeakKilobytes();
    Settle();
    malloc_trim(0);
    figure.heldKb = bench::ResidentKilobytes();
    return figure;
}

QTabWidget* Pages() {
    return Form1->findChild<QTabWidget*>(QString::fromLatin1(names::kPages));
}

void ShowPage(int index) {
    Pages()->setCurrentIndex(index);
    Settle();
}

// A tool tip asked for where the mouse would rest, shown and painted, then hidden again.
void ShowToolTip(QWidget* viewport, QPoint at) {
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            top->repaint();
    QApplication::processEvents();
    QToolTip::hideText();
    QApplication::processEvents();
}

// The game with the longest caption and the player with the longest entry of the league open.
std::size_t LongestGame() {
    const std::vector<Game>& games = Form1->document().league().games;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < games.size(); ++i)
        if (games[i].caption.size() > games[longest].caption.size())
            longest = i;
    return longest;
}

std::size_t LongestEntry() {
    const std::vector<std::string>& roster = Form1->document().league().roster;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < roster.size(); ++i)
        if (roster[i].size() > roster[longest].size())
            longest = i;
    return longest;
}

struct Step {
    std::string name;
    std::function<void()> run;
    std::string output;  // the file an export writes
};

std::vector<Step> Steps(const std::string& path, const std::string& folder) {
    std::vector<Step> steps;
    steps.push_back({"open, roster shown", [path] {
                         Form1->OpenLeague(QString::fromStdString(path));
                         Settle();
                     }});
    steps.push_back({"games page", [] { ShowPage(1); }});
    steps.push_back({"caption editor (F2)", [] {
                         auto* list = Form1->findChild<ReportView*>(QString::fromLatin1(names::kGameList));
                         if (list->model()->rowCount() == 0)
                             return;
                         const QModelIndex cell = list->model()->index(static_cast<int>(LongestGame()), 0);
                         list->setCurrentIndex(cell);
                         // As F2 opens it; a caption too long to edit in place opens nothing.
                         if (cell.flags().testFlag(Qt::ItemIsEditable))
                             list->edit(cell);
                         Settle();
                         if (QWidget* editor = list->indexWidget(cell)) {
                             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                             QApplication::sendEvent(editor, &escape);
                         }
                         Settle();
                     }});
    steps.push_back({"results page", [] { ShowPage(2); }});
    steps.push_back({"player's games dialog", [] {
                         // As the results table's double click opens it: for the row's player.
                         const std::string& entry = Form1->document().league().roster[LongestEntry()];
                         auto* dialog = Form1->findChild<PlayerGamesDialog*>();
                         dialog->SetPlayer(entry, EntryName(entry));
                         dialog->show();
                         dialog->repaint();
                         Settle();
                         dialog->hide();
                         dialog->SetPlayer({}, {});
                     }});
    steps.push_back({"score dialog, its tool tip", [] {
                         auto* dialog = Form1->findChild<ScoreDialog*>();
                         const std::vector<Game>& games = Form1->document().league().games;
                         if (games.empty())
                             dialog->SetGame({}, {});
                         else
                             dialog->SetGame(games[LongestGame()].caption, games[LongestGame()].score);
                         dialog->show();
                         dialog->repaint();
                         Settle();
                         auto* caption =
                             dialog->findChild<QLabel*>(QString::fromLatin1(names::kScoredGameLabel));
                         ShowToolTip(caption, caption->rect().center());
                         dialog->hide();
                     }});
    steps.push_back({"crosstable page", [] { ShowPage(3); }});
    steps.push_back({"crosstable header tool tip", [] {
                         auto* table = Form1->findChild<CrossTablePage*>()->CrossTable;
                         QHeaderView* header = table->verticalHeader();
                         const int section = static_cast<int>(LongestEntry());
                         if (header->count() <= section)
                             return;
                         const int y =
                             header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
                         ShowToolTip(header->viewport(), QPoint(header->width() / 2, y));
                     }});
    steps.push_back({"matchups page", [] { ShowPage(4); }});
    steps.push_back({"forecast page, computed", [] {
                         Pages()->setCurrentIndex(5);
                         const QDeadlineTimer deadline(120000);
                         while (Form1->findChild<ForecastPage*>()->busy() && !deadline.hasExpired())
                             QApplication::processEvents(QEventLoop::AllEvents, 5);
                         Settle();
                     }});
    steps.push_back({"forecast player tool tip", [] {
                         QTableView* table = Form1->findChild<ForecastPage*>()->ForecastTable;
                         if (table->model()->rowCount() == 0)
                             return;
                         const QRect cell = table->visualRect(table->model()->index(0, 1));
                         ShowToolTip(table->viewport(), cell.center());
                     }});
    steps.push_back({"back to the roster", [] { ShowPage(0); }});
    for (const ExportFormatRow& format : ExportFormats()) {
        const std::string out = folder + "/export." + std::string(format.extension);
        const ExportFormat which = format.format;
        steps.push_back({"export " + std::string(format.name),
                         [which, out] { WriteExport(which, Form1->document().league(), out); }, out});
    }
    steps.push_back({"recovery file written", [] {
                         // What the window's own writer does a moment after a change.
                         Recovery recovery(&Form1->document(), nullptr, 1000000);
                         Form1->document().SetPeriod("01.09.24  \xEF\xEE  01.12.24");
                         recovery.WriteNow();
                         Form1->document().undoStack()->undo();
                         recovery.Discard();
                     }});
    return steps;
}

struct Row {
    std::string step;
    std::vector<Figure> huge, twin;
    long long outputBytes = 0;
    std::vector<Figure> written;  // the floor of an export: as many bytes written to a file
};

// As many bytes as an export wrote, written to a file through the same safe write in pieces of a
// megabyte: the disk's share of the export.
Figure WriteFloor(const std::string& path, long long bytes) {
    const std::string piece(std::size_t{1} << 20, 'x');
    return Measure([&] {
        WriteFileSafelyInPieces(path, [&](const BytePieces& write) {
            for (long long left = bytes; left > 0; left -= static_cast<long long>(piece.size()))
                write(std::string_view(piece).substr(
                    0, static_cast<std::size_t>(std::min<long long>(left, piece.size()))));
        });
    });
}

Figure Median(std::vector<Figure> figures) {
    std::sort(figures.begin(), figures.end(),
              [](const Figure& a, const Figure& b) { return a.seconds < b.seconds; });
    Figure m = figures[figures.size() / 2];
    std::vector<long> peaks;
    for (const Figure& f : figures)
        peaks.push_back(f.peakKb);
    std::sort(peaks.begin(), peaks.end());
    m.peakKb = peaks[peaks.size() / 2];
    return m;
}

long long FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return file ? static_cast<long long>(file.tellg()) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    double megabytes = 50;
    int rounds = 3;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--megabytes") == 0)
            megabytes = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
    }
    PrepareApplication();
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    CreateForms();
    Form1->BuildPagesAndDialogs();
    Form1->show();
    Settle();
    std::printf("%ld processors, load average", sysconf(_SC_NPROCESSORS_ONLN));
    if (std::FILE* load = std::fopen("/proc/loadavg", "r")) {
        char text[64] = {};
        if (std::fgets(text, sizeof text, load) != nullptr)
            std::printf(" %.14s", text);
        std::fclose(load);
    }
    std::printf("\nthe window shown, every page and dialog built: VmRSS %.1f MB\n",
                bench::ResidentKilobytes() / 1024.0);

    int missed = 0;
    for (const char* name : kFixtures) {
        if (!only.empty() && only != name)
            continue;
        const std::string hugePath = dir + "/" + name + ".vlm";
        const std::string twinPath = dir + "/" + name + "-twin.vlm";
        std::string what;
        {
            // Made, written and let go before anything is measured: the bench holds no league.
            const Fixture fixture = MakeFixture(name, static_cast<std::size_t>(megabytes * 1024 * 1024));
            WriteFileSafely(hugePath, WriteLeagueFile(fixture.league));
            WriteFileSafely(twinPath, WriteLeagueFile(fixture.twin));
            std::size_t caption = 0;
            for (const Game& game : fixture.league.games)
                caption = std::max(caption, game.caption.size());
            char line[256];
            std::snprintf(line, sizeof line,
                          "%s; file %.1f MB, longest entry %.2f MB, longest caption %.2f MB",
                          fixture.what.c_str(), FileBytes(hugePath) / 1048576.0,
                          fixture.league.roster[0].size() / 1048576.0, caption / 1048576.0);
            what = line;
        }
        std::printf("\n== %s: %s\n", name, what.c_str());
        std::vector<Row> rows;
        std::vector<Figure> floor;
        for (int round = 0; round < rounds; ++round) {
            // The floor: the file read and its bytes written to a new file.
            floor.push_back(Measure([&] {
                const std::string bytes = ReadWholeFile(hugePath);
                WriteFileSafely(dir + "/copy.vlm", bytes);
            }));
            for (const bool huge : {false, true}) {
                std::vector<Step> steps = Steps(huge ? hugePath : twinPath, dir);
                rows.resize(steps.size());
                for (std::size_t s = 0; s < steps.size(); ++s) {
                    rows[s].step = steps[s].name;
                    Figure figure;
                    try {
                        figure = Measure(steps[s].run);
                    } catch (const std::exception& error) {
                        std::printf("  %s: %s\n", steps[s].name.c_str(), error.what());
                    }
                    (huge ? rows[s].huge : rows[s].twin).push_back(figure);
                    if (huge && !steps[s].output.empty()) {
                        rows[s].outputBytes = FileBytes(steps[s].output);
                        rows[s].written.push_back(WriteFloor(dir + "/floor.out", rows[s].outputBytes));
                    }
                    if (huge && rounds == 1)
                        std::fprintf(stderr, "  %-30s %8.3f s %8.1f MB, held after %8.1f MB\n",
                                     steps[s].name.c_str(), figure.seconds, figure.peakKb / 1024.0,
                                     figure.heldKb / 1024.0);
                }
                Form1->NewLeague();
                Settle();
            }
        }
        // What stays once the league is closed: resident memory, and the heap malloc counts in use
        // (a difference between them is memory the heap holds free, not lost).
        malloc_trim(0);
        const struct mallinfo2 heap = mallinfo2();
        std::printf("after the last round, the league closed: VmRSS %.1f MB, heap in use %.1f MB\n",
                    bench::ResidentKilobytes() / 1024.0,
                    static_cast<double>(heap.uordblks + heap.hblkhd) / 1048576.0);
        const Figure copy = Median(floor);
        std::printf("%-30s %10s %10s | %10s %10s | %-16s | %s\n", "step (median of rounds)", "time",
                    "peak RSS", "ordinary", "peak RSS", "aims 1 s, 200 MB", "output, and writing as much");
        std::printf("%-30s %8.3f s %7.1f MB |\n", "floor: read file, write copy", copy.seconds,
                    copy.peakKb / 1024.0);
        for (const Row& row : rows) {
            const Figure huge = Median(row.huge);
            const Figure twin = Median(row.twin);
            const bool fast = huge.seconds < kAimSeconds;
            const bool small = huge.peakKb < kAimKilobytes;
            missed += (fast ? 0 : 1) + (small ? 0 : 1);
            const char* verdict = fast && small     ? "met"
                                  : !fast && !small ? "MISSED both"
                                  : !fast           ? "MISSED time"
                                                    : "MISSED memory";
            std::printf("%-30s %8.3f s %7.1f MB | %8.3f s %7.1f MB | %-16s |", row.step.c_str(), huge.seconds,
                        huge.peakKb / 1024.0, twin.seconds, twin.peakKb / 1024.0, verdict);
            if (row.outputBytes > 0)
                std::printf(" %.1f MB, %.3f s", row.outputBytes / 1048576.0, Median(row.written).seconds);
            std::printf("\n");
        }
    }
    DestroyForms();
    std::printf("\n%d aim(s) missed\n", missed);
    return 0;
}
