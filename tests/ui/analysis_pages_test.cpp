// The crosstable, race matchup and forecast pages on small leagues worked by hand: what each cell
// says and how it is coloured, the double click on a crosstable cell, damaged scores, and the
// forecast's worker (busy cursor, a responsive window, stale results dropped).
#include <QAbstractItemModel>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "app/cp1251.h"
#include "league/crosstable.h"
#include "league/roster.h"
#include "tests/ui/model_tester.h"
#include "ui/pages/crosstable_page.h"
#include "ui/pages/forecast_page.h"
#include "ui/pages/matchup_page.h"
#include "ui/pages/race_record_view.h"

using namespace velmora;
using velmora::testing::WatchModels;

namespace {

// Builds small leagues in memory, gives them to the pages through Refresh and reads the answers
// back from the table models, by cell and role, and from signals, labels and painted pixels.
// MakeLeague and Score prepare the leagues, and Gate holds a forecast back until a test opens it.
// The crosstable and matchup pages can be read right after Refresh. A forecast comes from a
// worker, so a test that reads its table sets a signal spy before Refresh and waits for it. Each
// test makes its own pages and leagues; the application font is shared.
struct Player {
    const char* name;
    char race;
};

// AddPlayer also adds the newcomer's games, one against each player already there, so the order of
// the list fixes the game numbers the tests rely on. Three players give 0 first-second, 1
// first-third, 2 second-third; a fourth adds 3, 4 and 5.
League MakeLeague(std::initializer_list<Player> players) {
    League league;
    NewLeague(league);
    for (const Player& player : players)
        AddPlayer(league, player.name, player.race);
    return league;
}

// The order of the two entries matters: the caption of Ann and Bob differs from that of Bob and
// Ann, and the score is read with the left entry first.
std::string Caption(const std::string& a, const std::string& b) {
    return a + std::string(kVsSeparator) + b;
}

// Scores the game between two entries as the league holds it (a on the left).
void Score(League& league, const std::string& a, const std::string& b, const std::string& score) {
    // The first game with exactly this caption takes the score. A reversed pair does not match, so
    // callers name the player added earlier first.
    for (Game& game : league.games)
        if (game.caption == Caption(a, b)) {
            game.score = score;
            return;
        }
    // Ends the whole run, so that a misspelt entry cannot leave a test checking a league whose
    // score was not set.
    qFatal("no game %s", Caption(a, b).c_str());
}

// Ann(Z), Bob(T), Cid(P): Ann beat Bob 2:1, Ann and Cid drew 1:1, Bob and Cid have not played.
League SmallLeague() {
    League league = MakeLeague({{"Ann", 'Z'}, {"Bob", 'T'}, {"Cid", 'P'}});
    Score(league, "Ann(Z)", "Bob(T)", "2:1");
    Score(league, "Ann(Z)", "Cid(P)", "1:1");
    return league;
}

// Twelve players of every race, a little over half of the games played.
League TwelvePlayers() {
    // Twelve players make 12 * 11 / 2 = 66 games. The names are CP1251 bytes, as the league keeps
    // them, so the fourth is written with escapes and not as UTF-8 text.
    League league = MakeLeague({{"Wolf", 'Z'},
                                {"Raven", 'T'},
                                {"Storm", 'P'},
                                {"\xC0\xED\xFF", 'R'},
                                {"Fang", 'Z'},
                                {"Quill", 'T'},
                                {"Ember", 'P'},
                                {"Frost", 'Z'},
                                {"Marauder", 'T'},
                                {"Nyx", 'P'},
                                {"Orion", 'R'},
                                {"Pike", 'Z'}});
    const char* scores[] = {"2:0", "2:1", "1:2", "0:2", "1:1", "2:1",
                            "0:0", "2:0", "1:2", "0:0", "2:2", "0:0"};
    // Every third game is left at "0:0", which counts as unplayed. The others step through the
    // table by five: game 0 takes scores[0], game 1 scores[5], game 3 scores[15 % 12 = 3]. The i /
    // 11 term shifts the pattern, so game 12 takes scores[61 % 12 = 1] and does not repeat game 0.
    // With the table's own "0:0" entries, 34 of the 66 games are played.
    for (std::size_t i = 0; i < league.games.size(); ++i)
        league.games[i].score = i % 3 == 2 ? "0:0" : scores[(i * 5 + i / 11) % std::size(scores)];
    return league;
}

// A cell without a background gives a default brush, whose colour is black, so a test that expects
// no colour has to ask isValid() on the data itself.
QColor Background(const QModelIndex& index) {
    return index.data(Qt::BackgroundRole).value<QBrush>().color();
}

// A forecast computation that waits until the test lets it go.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    // Atomic because the worker adds to it while the test's thread reads it without the mutex.
    std::atomic<int> calls{0};

    // The returned function keeps a pointer to this gate, so the gate has to outlive the page that
    // runs it. The tests declare the gate before the page, which makes the page go first.
    ForecastPage::Computation Computation() {
        return [this](const League& league) {
            // Counted before the wait, so a run that is still held back is in the number already.
            ++calls;
            std::unique_lock lock(mutex);
            // The condition is checked before sleeping and after each wakeup, so an Open that came
            // earlier is not missed and a spurious wakeup does not let the run through.
            opened.wait(lock, [this] { return open; });
            return ComputeForecast(league, {.seasons = 500});
        };
    }
    // The flag stays set: after one Open, later runs pass straight through. The stale result test
    // needs this, as its second run starts only after the first has been let go.
    void Open() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        // Notified after the lock is released, so the woken worker can take the mutex at once.
        opened.notify_all();
    }
};

// Column 1 displays the bare name, such as "Ann"; its user role holds the whole entry "Ann(Z)" as
// CP1251 bytes, which also tells apart players of one name and different races.
QStringList Entries(const QAbstractItemModel* model) {
    QStringList entries;
    for (int row = 0; row < model->rowCount(); ++row)
        entries << FromCp1251(model->index(row, 1).data(Qt::UserRole).toByteArray().toStdString());
    return entries;
}

}  // namespace

class AnalysisPagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The program's face, so that the pages are measured as the window shows them.
        QFont face = QApplication::font();
        // A size in pixels does not follow the screen's DPI. The check that twelve players fit
        // without scrolling depends on the size of the text.
        face.setPixelSize(11);
        QApplication::setFont(face);
    }

    // --- Crosstable -----------------------------------------------------------------------------

    void crosstableCells_data() {
        // Rows and columns are roster positions: 0 Ann, 1 Bob, 2 Cid. The result travels as an
        // int, the form in which ResultRole gives it.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("cue");
        QTest::addColumn<int>("game");
        using R = CrossCell::Result;
        QTest::newRow("won, as the caption reads") << 0 << 1 << "2:1" << int(R::Won) << u"В"_qs << 0;
        // The same game 0 seen from Bob's row: the sides of "2:1" are swapped to "1:2" and the win
        // becomes a loss, but the game number stays.
        QTest::newRow("lost, read from the right side") << 1 << 0 << "1:2" << int(R::Lost) << u"П"_qs << 0;
        QTest::newRow("drawn") << 0 << 2 << "1:1" << int(R::Drawn) << u"Н"_qs << 1;
        QTest::newRow("drawn from the other side") << 2 << 0 << "1:1" << int(R::Drawn) << u"Н"_qs << 1;
        // An unplayed cell still knows its game, 2, so that it can be opened; the diagonal has no
        // game and gives -1.
        QTest::newRow("unplayed is empty") << 1 << 2 << "" << int(R::Unplayed) << "" << 2;
        QTest::newRow("diagonal holds nothing") << 1 << 1 << "" << int(R::None) << "" << -1;
    }

    void crosstableCells() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(int, result);
        QFETCH(QString, cue);
        QFETCH(int, game);
        CrossTablePage page;
        WatchModels(&page);
        page.Refresh(SmallLeague());
        const QModelIndex cell = page.CrossTable->model()->index(row, column);
        QCOMPARE(cell.data().toString(), text);
        QCOMPARE(cell.data(ResultRole).toInt(), result);
        QCOMPARE(cell.data(CueRole).toString(), cue);
        QCOMPARE(cell.data(GameRole).toInt(), game);
        // Played cells are coloured and carry a letter; the others are plain.
        const bool played = result == int(CrossCell::Result::Won) ||
                            result == int(CrossCell::Result::Drawn) || result == int(CrossCell::Result::Lost);
        // For the diagonal, whose result is None, nothing is asserted about the background.
        if (result != int(CrossCell::Result::None))
            QCOMPARE(cell.data(Qt::BackgroundRole).isValid(), played);
    }

    void crosstableColoursAndLettersTellTheResultsApart() {
        CrossTablePage page;
        WatchModels(&page);
        page.resize(400, 300);
        page.Refresh(SmallLeague());
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QAbstractItemModel* model = page.CrossTable->model();
        const QModelIndex won = model->index(0, 1), lost = model->index(1, 0), drawn = model->index(0, 2);
        // Three comparisons cover every pair of the three colours; two of them would leave one
        // pair unchecked.
        QVERIFY(Background(won) != Background(lost));
        QVERIFY(Background(won) != Background(drawn));
        QVERIFY(Background(lost) != Background(drawn));
        // The two sides of one game: a win on one is a loss on the other, a draw on both.
        QCOMPARE(model->index(1, 0).data(CueRole).toString(), u"П"_qs);
        QCOMPARE(Background(drawn), Background(model->index(2, 0)));
        // What is painted: the cell's colour at its left edge (the text sits in the middle).
        const QImage shot = page.CrossTable->viewport()->grab().toImage();
        // visualRect is in the viewport's coordinates, which is why the viewport was grabbed and
        // not the whole table with its headers.
        const QRect rect = page.CrossTable->visualRect(won);
        const qreal dpr = shot.devicePixelRatio();
        // The picture is in device pixels, so the logical point is multiplied by the ratio: at a
        // ratio of 2, the point (12, 20) is read at (24, 40). The offset of 2 keeps clear of the
        // cell's border.
        QCOMPARE(shot.pixelColor(QPoint(rect.left() + 2, rect.center().y()) * dpr), Background(won));
        // The legend shows the three colours with their letters.
        QStringList letters;
        // Only the legend's colour samples fill their own background, which sets them apart from
        // the page's other labels. The comparison below also fixes their order: win, draw, loss.
        for (QLabel* label : page.findChildren<QLabel*>())
            if (label->autoFillBackground())
                letters << label->text();
        QCOMPARE(letters, QStringList({u"В"_qs, u"Н"_qs, u"П"_qs}));
    }

    void crosstableHeaders() {
        CrossTablePage page;
        WatchModels(&page);
        League league = MakeLeague({{"\xC0\xED\xFF", 'Z'}, {"Bob", 'R'}});
        league.roster.push_back("Odd(x)");  // a race letter with no picture
        page.Refresh(league);
        QAbstractItemModel* model = page.CrossTable->model();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->columnCount(), 3);
        // Rows and columns list the same roster, so both headers have to give the same answers.
        for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            QCOMPARE(model->headerData(0, orientation).toString(), u"Аня"_qs);
            QCOMPARE(model->headerData(0, orientation, Qt::ToolTipRole).toString(), u"Аня(Z)"_qs);
            // RaceRole numbers the races in the order Z, T, P, R from 0; -1 stands for a letter
            // outside these four.
            QCOMPARE(model->headerData(0, orientation, RaceRole).toInt(), 0);
            QCOMPARE(model->headerData(1, orientation, RaceRole).toInt(), 3);
            QVERIFY(!model->headerData(1, orientation, Qt::DecorationRole).value<QPixmap>().isNull());
            // Without a picture the whole entry is shown, so the race is not lost.
            QCOMPARE(model->headerData(2, orientation).toString(), u"Odd(x)"_qs);
            QCOMPARE(model->headerData(2, orientation, RaceRole).toInt(), -1);
        }
    }

    // Captions edited by hand: a reversed pair, a duplicate pair (the first in the list counts) and a
    // caption that no longer pairs two roster entries.
    void crosstableDoubleClick_data() {
        // The score expected is the one seen from the row's player, and the game is its place in
        // the edited list, with -1 where a click must do nothing.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("text");
        QTest::newRow("reversed caption, row side") << 0 << 1 << 0 << "0:2";
        QTest::newRow("reversed caption, other side") << 1 << 0 << 0 << "2:0";
        // Ann and Cid are paired by games 3 and 6. Game 3 reads "1:2" with Cid on the left, so
        // Ann's row shows "2:1"; game 6 would have shown "0:2".
        QTest::newRow("first of two games of a pair") << 0 << 2 << 3 << "2:1";
        QTest::newRow("unplayed cell opens its game") << 2 << 3 << 5 << "";
        QTest::newRow("no game pairs them") << 1 << 2 << -1 << "";
        QTest::newRow("diagonal") << 2 << 2 << -1 << "";
    }

    void crosstableDoubleClick() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, game);
        QFETCH(QString, text);
        League league = MakeLeague({{"Ann", 'Z'}, {"Bob", 'T'}, {"Cid", 'P'}, {"Dan", 'R'}});
        // Games as added: 0 Ann-Bob, 1 Ann-Cid, 2 Bob-Cid, 3 Ann-Dan, 4 Bob-Dan, 5 Cid-Dan.
        league.games[0] = {Caption("Bob(T)", "Ann(Z)"), "2:0"};
        // Game 1 was Ann-Cid and now pairs Ann with Dan, while game 3 becomes Cid-Ann. A page that
        // worked out the game from the players' positions would open the wrong one, so it has to
        // go by the captions.
        league.games[1] = {Caption("Ann(Z)", "Dan(R)"), "1:2"};
        league.games[2] = {Caption("Bob(T)", "Cid(P"), "2:0"};  // its closing parenthesis lost
        league.games[3] = {Caption("Cid(P)", "Ann(Z)"), "1:2"};
        league.games.push_back({Caption("Ann(Z)", "Cid(P)"), "0:2"});
        CrossTablePage page;
        WatchModels(&page);
        page.resize(400, 300);
        page.Refresh(league);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QModelIndex cell = page.CrossTable->model()->index(row, column);
        QCOMPARE(cell.data().toString(), text);
        QSignalSpy activated(&page, &CrossTablePage::gameActivated);
        // The cell is brought into view first, because the mouse events need a point that lies
        // inside the viewport.
        page.CrossTable->scrollTo(cell);
        const QPoint centre = page.CrossTable->visualRect(cell).center();
        // A press and release, then the double click, as a mouse gives them.
        QWidget* viewport = page.CrossTable->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centre);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre);
        // Cells without a game end here: a double click sends no signal, and the Enter check below
        // is for cells that have one.
        if (game < 0) {
            QCOMPARE(activated.count(), 0);
            return;
        }
        // Exactly one signal for the whole series of mouse events: the single click before the
        // double one must not open the game too.
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.first().first().toInt(), game);
        // Enter on the current cell does the same.
        page.CrossTable->setCurrentIndex(cell);
        QTest::keyClick(page.CrossTable, Qt::Key_Return);
        QCOMPARE(activated.count(), 2);
        QCOMPARE(activated.last().first().toInt(), game);
    }

    void crosstableFollowsTheLeague() {
        CrossTablePage page;
        WatchModels(&page);
        League league = SmallLeague();
        page.Refresh(league);
        QAbstractItemModel* model = page.CrossTable->model();
        // The spies are set after the first Refresh, so they do not count the filling of the empty
        // table.
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        Score(league, "Bob(T)", "Cid(P)", "0:3");
        page.Refresh(league);
        // The same players: the cells change in place.
        QCOMPARE(reset.count(), 0);
        // One signal for the whole refresh, although the game changes two cells, Bob's row and
        // Cid's row.
        QCOMPARE(changed.count(), 1);
        // Seen from Cid's row, Bob's "0:3" reads "3:0".
        QCOMPARE(model->index(2, 1).data().toString(), u"3:0"_qs);
        AddPlayer(league, "Dan", 'R');
        page.Refresh(league);
        QCOMPARE(model->rowCount(), 4);
        // With Ann gone the others move up, so the first row is Bob and her games no longer take
        // part.
        DeletePlayer(league, "Ann(Z)");
        page.Refresh(league);
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->headerData(0, Qt::Vertical).toString(), u"Bob"_qs);
        // A league with no roster empties the table, so nothing of the previous league stays on
        // the page.
        page.Refresh(League{});
        QCOMPARE(model->rowCount(), 0);
    }

    // --- Race matchups ----------------------------------------------------------------------------

    void matchupCells_data() {
        QTest::addColumn<int>("race");
        QTest::addColumn<int>("opponent");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone");  // +1 greener, -1 redder, 0 neither, 2 no colour
        // The first line is wins, draws and losses with the number of played games, the second the
        // maps won and lost. Z against T is Ann's 2:1 and Cid's 0:2: one win, one loss, maps 2 + 0
        // to 1 + 2, and 2 of 5 is 40 %.
        QTest::newRow("ZvT") << 0 << 1 << u"1–0–1 из 2\n2:3 (40 %)"_qs << -1;
        QTest::newRow("TvZ, the same games from T's side") << 1 << 0 << u"1–0–1 из 2\n3:2 (60 %)"_qs << 1;
        // Ann's 2:1 over Cid counts once for each side, which gives a win and a loss from one game
        // and maps 2 + 1 to 1 + 2. A mirror is therefore even whatever the score.
        QTest::newRow("ZvZ, a mirror wins and loses") << 0 << 0 << u"1–0–1 из 1\n3:3 (50 %)"_qs << 0;
        // Cid and Dan have not played, so the total is 1 and not 2: unplayed games are left out of
        // it.
        QTest::newRow("ZvP, a draw") << 0 << 2 << u"0–1–0 из 1\n1:1 (50 %)"_qs << 0;
        QTest::newRow("PvZ") << 2 << 0 << u"0–1–0 из 1\n1:1 (50 %)"_qs << 0;
        QTest::newRow("TvP, only unplayed games") << 1 << 2 << u"–"_qs << 2;
        QTest::newRow("RvR, no players") << 3 << 3 << u"–"_qs << 2;
    }

    void matchupCells() {
        QFETCH(int, race);
        QFETCH(int, opponent);
        QFETCH(QString, text);
        QFETCH(int, tone);
        MatchupPage page;
        WatchModels(&page);
        page.Refresh(RaceLeague());
        const QModelIndex cell = page.MatchupTable->model()->index(race, opponent);
        QCOMPARE(cell.data().toString(), text);
        // A pair of races without a played game has neither colour nor result, so it cannot be
        // taken for an even one.
        if (tone == 2) {
            QVERIFY(!cell.data(Qt::BackgroundRole).isValid());
            QVERIFY(!cell.data(ResultRole).isValid());
            return;
        }
        const QColor colour = Background(cell);
        // Together the two comparisons cover all three tones: for tone 0 both left sides are
        // false, so neither green nor red may be the greater.
        QCOMPARE(tone > 0, colour.green() > colour.red());
        QCOMPARE(tone<0, colour.red()> colour.green());
    }

    void matchupHeadersAndChart() {
        MatchupPage page;
        WatchModels(&page);
        page.Refresh(RaceLeague());
        QAbstractItemModel* model = page.MatchupTable->model();
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->columnCount(), 4);
        const QStringList races = {"Zerg", "Terran", "Protoss", "Random"};
        for (int race = 0; race < 4; ++race) {
            QCOMPARE(model->headerData(race, Qt::Vertical).toString(), races[race]);
            QCOMPARE(model->headerData(race, Qt::Horizontal).toString(), races[race]);
            QCOMPARE(model->headerData(race, Qt::Horizontal, RaceRole).toInt(), race);
        }
        // The games page's counters, worked by hand: {won, lost} for Z, T, P, R.
        QVERIFY(page.RaceChart->note().isEmpty());
        QVERIFY(page.RaceChart->counts().has_value());
        // These are maps, not games. Ann's 2:1, 2:1 and 1:1 give 5 won and 3 lost, Cid's 1:2 and
        // 0:2 give 1 and 4, so Z has 6 and 7. Bob's 1:2 and 2:0 give T its 3 and 2.
        const std::array<std::array<int, 2>, 4> expected = {{{6, 7}, {3, 2}, {1, 1}, {0, 0}}};
        QCOMPARE(*page.RaceChart->counts(), expected);
    }

    void raceRecordView_data() {
        // The records stand in the order of the opponents' races: Z, T, P, R. Bob's games are both
        // against Z, 1:2 and 2:0, hence one win, one loss and maps 3:2.
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("Ann") << QByteArray("Ann(Z)")
                             << QStringList({u"1–0–0\nкарты 2:1"_qs, u"1–0–0\nкарты 2:1"_qs,
                                             u"0–1–0\nкарты 1:1"_qs, u"–"_qs});
        QTest::newRow("Bob") << QByteArray("Bob(T)")
                             << QStringList({u"1–0–1\nкарты 3:2"_qs, u"–"_qs, u"–"_qs, u"–"_qs});
        // An entry that is not in the league gives four dashes, the same as a player without
        // played games.
        QTest::newRow("nobody") << QByteArray("Zed(Z)") << QStringList({u"–"_qs, u"–"_qs, u"–"_qs, u"–"_qs});
    }

    void raceRecordView() {
        QFETCH(QByteArray, entry);
        QFETCH(QStringList, records);
        RaceRecordView view;
        view.Show(RaceLeague(), entry.toStdString());
        QStringList shown;
        for (int race = 0; race < 4; ++race)
            shown << view.recordText(race);
        QCOMPARE(shown, records);
    }

    // --- Damaged scores ---------------------------------------------------------------------------

    void damagedScoresAreLeftOutOnEveryPage() {
        League league = SmallLeague();
        Score(league, "Bob(T)", "Cid(P)", "x:1");
        CrossTablePage cross;
        WatchModels(&cross);
        cross.Refresh(league);
        const QModelIndex cell = cross.CrossTable->model()->index(1, 2);
        // The cell shows a question mark but counts as unplayed and keeps its game number, so the
        // damaged score can still be opened; the hint carries the score as written.
        QCOMPARE(cell.data().toString(), u"?"_qs);
        QCOMPARE(cell.data(ResultRole).toInt(), int(CrossCell::Result::Unplayed));
        QCOMPARE(cell.data(GameRole).toInt(), 2);
        QVERIFY(cell.data(Qt::ToolTipRole).toString().contains(u"x:1"_qs));
        // The played games still show.
        QCOMPARE(cross.CrossTable->model()->index(0, 1).data().toString(), u"2:1"_qs);

        MatchupPage matchups;
        WatchModels(&matchups);
        matchups.Refresh(league);
        // TvP holds nothing: the damaged game is its only one.
        QCOMPARE(matchups.MatchupTable->model()->index(1, 2).data().toString(), u"–"_qs);
        // The damage stays with its own game: the cell for Z against T still has Ann's win, where
        // 2 maps of 3 round to 67 %.
        QCOMPARE(matchups.MatchupTable->model()->index(0, 1).data().toString(), u"1–0–0 из 1\n2:1 (67 %)"_qs);
        // The race counters stop at the damaged digit; the chart says so instead of drawing bars.
        QVERIFY(!matchups.RaceChart->counts().has_value());
        QVERIFY2(matchups.RaceChart->note().contains(u"'x' is not a valid integer value"_qs),
                 qPrintable(matchups.RaceChart->note()));
        matchups.resize(400, 400);
        // The chart is painted while it holds a note and no counts, since its drawing takes
        // another way then.
        matchups.show();
        QVERIFY(QTest::qWaitForWindowExposed(&matchups));
        QVERIFY(!matchups.grab().isNull());
        // Mended, the bars come back.
        Score(league, "Bob(T)", "Cid(P)", "0:0");
        matchups.Refresh(league);
        QVERIFY(matchups.RaceChart->counts().has_value());
        QVERIFY(matchups.RaceChart->note().isEmpty());

        // Another kind of damage, a score without its colon. The forecast has to finish and keep
        // all three players.
        Score(league, "Bob(T)", "Cid(P)", "2");
        ForecastPage forecast;
        WatchModels(&forecast);
        QSignalSpy shown(&forecast, &ForecastPage::forecastShown);
        forecast.Refresh(league);
        QVERIFY(shown.wait(20000));
        QCOMPARE(forecast.ForecastTable->model()->rowCount(), 3);
    }

    // --- Forecast ---------------------------------------------------------------------------------

    // Cid(Z) and Dan(R) still to play each other; Ann beat everyone, Bob beat Cid and Dan.
    void forecastOrderAndStatements() {
        // The roster order, Cid first, differs from the expected order, so a table that was left
        // unsorted would fail. Five of the six games are scored below; Cid against Dan stays open.
        League league = MakeLeague({{"Cid", 'Z'}, {"Bob", 'T'}, {"Ann", 'P'}, {"Dan", 'R'}});
        Score(league, "Cid(Z)", "Bob(T)", "0:2");
        Score(league, "Cid(Z)", "Ann(P)", "1:2");
        Score(league, "Bob(T)", "Ann(P)", "1:2");
        Score(league, "Bob(T)", "Dan(R)", "2:0");
        Score(league, "Ann(P)", "Dan(R)", "2:1");
        ForecastPage page;
        WatchModels(&page);
        QSignalSpy shown(&page, &ForecastPage::forecastShown);
        page.Refresh(league);
        QVERIFY(shown.wait(20000));
        QAbstractItemModel* model = page.ForecastTable->model();
        QCOMPARE(Entries(model), QStringList({"Ann(P)", "Bob(T)", "Cid(Z)", "Dan(R)"}));
        auto text = [model](int row, int column) { return model->index(row, column).data().toString(); };
        QCOMPARE(text(0, 0), u"1"_qs);
        QCOMPARE(text(0, 1), u"Ann"_qs);
        // Points now and the most that can still be reached: three wins at 3 points are 9, and Ann
        // has no game left, so both are 9.
        QCOMPARE(text(0, 2), u"9"_qs);
        QCOMPARE(text(0, 3), u"9"_qs);
        QCOMPARE(text(0, 4), u"100 %"_qs);
        QCOMPARE(text(0, 5), u"100 %"_qs);
        QCOMPARE(text(0, 7), u"1-е место обеспечено"_qs);
        QCOMPARE(model->index(0, 0).data(ResultRole).toInt(), 1);
        // Bob has 6 points and no game left, and Cid and Dan can reach 3, so none of them can
        // catch Ann's 9.
        for (int row = 1; row < 4; ++row) {
            QCOMPARE(text(row, 4), u"0 %"_qs);
            QCOMPARE(text(row, 7), u"1-е место недостижимо"_qs);
            QCOMPARE(model->index(row, 0).data(ResultRole).toInt(), -1);
        }
        // Cid and Dan play the last game: 0 points now, 3 at most, 1.5 expected between them.
        QCOMPARE(text(2, 3), u"3"_qs);
        const double expected = model->index(2, 6).data(Qt::UserRole).toDouble() +
                                model->index(3, 6).data(Qt::UserRole).toDouble();
        // A win is worth 3 points, and the two expectations add up to it however the chances are
        // split between the two players, so the sum can be checked without knowing the split.
        QCOMPARE(expected, 3.0);
        QCOMPARE(text(1, 5), u"100 %"_qs);  // Bob stays in the top three whatever happens
        QVERIFY(page.ForecastTable->isEnabled());
        // The link under the table shows how the forecast is made.
        QVERIFY(page.ForecastStatus->text().contains(u"href"_qs));
        // The signal is sent directly, which spares finding the place of the link inside the
        // label's text.
        emit page.ForecastStatus->linkActivated(u"method"_qs);
        auto* method = page.findChild<QDialog*>(u"ForecastMethod"_qs);
        QVERIFY(method != nullptr);
        QTRY_VERIFY(method->isVisible());
        QVERIFY(method->findChild<QTextBrowser*>()->toPlainText().contains(u"Bradley-Terry"_qs));
        method->close();
    }

    // What a row shows follows what was proved, not the rounded share: a share of 0 that the
    // decisions do not rule out is "< 0,1 %", a share of 1 not proved clinched "> 99,9 %".
    void forecastFiguresSayWhatIsProved_data() {
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("can");
        QTest::addColumn<int>("clinched");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("result");
        // A proof has three outcomes. Undetermined differs from No: the former leaves the question
        // open, the latter settles it.
        const int no = int(Proof::No), yes = int(Proof::Yes), open = int(Proof::Undetermined);
        QTest::newRow("never first in the seasons, but not ruled out")
            << 0.0 << yes << no << u"< 0,1 %"_qs << QString() << 0;
        QTest::newRow("proved out of the race")
            << 0.0 << no << no << u"0 %"_qs << u"1-е место недостижимо"_qs << -1;
        QTest::newRow("first in every season, proved clinched")
            << 1.0 << yes << yes << u"100 %"_qs << u"1-е место обеспечено"_qs << 1;
        // The share alone would round to 100 %, but the proof is open, so the figure stays below
        // it and the statement says the matter is not decided.
        QTest::newRow("first in every season, not decided")
            << 1.0 << yes << open << u"> 99,9 %"_qs << u"не определено"_qs << 0;
        // 0.4321 is 43.21 %, shown with one decimal and the comma of the Russian locale. First
        // place is possible but not certain, so there is no statement.
        QTest::newRow("an ordinary share") << 0.4321 << yes << no << u"43,2 %"_qs << QString() << 0;
    }
    void forecastFiguresSayWhatIsProved() {
        QFETCH(double, share);
        QFETCH(int, can);
        QFETCH(int, clinched);
        QFETCH(QString, shown);
        QFETCH(QString, statement);
        QFETCH(int, result);
        // The cells are made when asked for, so the language stays until the checks are done.
        struct RussianLocale {
            // Takes the current default before the constructor's body replaces it. The destructor
            // puts it back even when a failed comparison leaves the test early, so later tests
            // keep their language.
            QLocale before;
            RussianLocale() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
            ~RussianLocale() { QLocale::setDefault(before); }
        } russian;
        ForecastPage page;
        WatchModels(&page);
        // A made-up result replaces the simulation, as these exact pairs of share and proof could
        // not be ordered from a real one. The values are captured by copy, since the function runs
        // on the worker.
        page.SetComputation([=](const League&) {
            Forecast forecast;
            forecast.seasons = 10000;
            ForecastRow row;
            row.entry = "Ann(Z)";
            row.unplayed = 1;
            row.p_first = share;
            row.proofs.can_finish_first = Proof(can);
            row.proofs.clinched_first = Proof(clinched);
            // The top three is settled in every data row, so the hint of column 5 is the same in
            // all of them.
            row.proofs.can_top3 = Proof::Yes;
            row.proofs.clinched_top3 = Proof::Yes;
            forecast.rows.push_back(row);
            return forecast;
        });
        QSignalSpy ready(&page, &ForecastPage::forecastShown);
        page.Refresh(SmallLeague());
        QVERIFY(ready.wait(20000));
        QAbstractItemModel* model = page.ForecastTable->model();
        QCOMPARE(model->index(0, 4).data().toString(), shown);
        QCOMPARE(model->index(0, 7).data().toString(), statement);
        QCOMPARE(model->index(0, 0).data(ResultRole).toInt(), result);
        QCOMPARE(model->index(0, 5).data(Qt::ToolTipRole).toString(), u"тройка обеспечена"_qs);
    }

    void forecastRanksByChanceOfFirstPlace() {
        League league = TwelvePlayers();
        ForecastPage page;
        WatchModels(&page);
        QSignalSpy shown(&page, &ForecastPage::forecastShown);
        page.Refresh(league);
        QVERIFY(shown.wait(30000));
        QAbstractItemModel* model = page.ForecastTable->model();
        QCOMPARE(model->rowCount(), 12);
        double sum = 0;
        // 1 is the largest share there can be, so the first row passes whatever it holds; after
        // that each row is held against the one above.
        double previous = 1;
        for (int row = 0; row < model->rowCount(); ++row) {
            // The user role has the unrounded share. The displayed text would hide small
            // differences in order and spoil the sum.
            const double first = model->index(row, 4).data(Qt::UserRole).toDouble();
            QVERIFY2(first <= previous, qPrintable(QString::number(row)));
            previous = first;
            sum += first;
            const int result = model->index(row, 0).data(ResultRole).toInt();
            const QString statement = model->index(row, 7).data().toString();
            // A row has a statement exactly when first place is proved clinched or out of reach.
            // An undetermined row has a text with result 0, so this also requires that every proof
            // in this league comes to an end.
            QCOMPARE(statement.isEmpty(), result == 0);
            // The reverse is not checked: a share of 0 may also belong to a player who was not
            // ruled out.
            if (result == -1)
                QCOMPARE(first, 0.0);
        }
        // Each season has one first place, so the shares add up to 1; the small margin is for the
        // rounding of twelve additions.
        QVERIFY(std::abs(sum - 1) < 1e-9);
    }

    void forecastRunsOnAWorkerWithABusyCursor() {
        Gate gate;
        ForecastPage page;
        WatchModels(&page);
        page.SetComputation(gate.Computation());
        page.resize(400, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QSignalSpy shown(&page, &ForecastPage::forecastShown);
        page.Refresh(SmallLeague());
        QCOMPARE(page.ForecastStatus->text(), u"Расчёт…"_qs);
        // The page is busy as soon as Refresh returns, while the cursor changes later: a short
        // computation then passes without a flicker.
        QVERIFY(page.busy());
        QVERIFY(!page.ForecastTable->isEnabled());
        // The window keeps taking events while the computation is held back.
        QElapsedTimer clock;
        clock.start();
        qint64 longestGap = 0;
        qint64 last = 0;
        QTimer ticks;
        // Each tick measures the time since the one before. An event loop blocked by the
        // computation would show as one long gap, where free running gives about 10 ms.
        connect(&ticks, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        ticks.start(10);
        QTRY_COMPARE_WITH_TIMEOUT(page.cursor().shape(), Qt::BusyCursor, 5000);
        QVERIFY2(clock.elapsed() >= 100, "the busy cursor came before 100 ms");
        // The ticks go on for another 200 ms with the worker still held, so the gap is measured
        // over the waiting state too.
        QTest::qWait(200);
        QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
        // Nothing may be shown before the gate opens; a result here would mean the page did not
        // wait for the computation.
        QCOMPARE(shown.count(), 0);
        gate.Open();
        QVERIFY(shown.wait(20000));
        QVERIFY(!page.busy());
        QCOMPARE(page.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(page.ForecastTable->isEnabled());
        QCOMPARE(page.ForecastTable->model()->rowCount(), 3);
        QVERIFY(page.ForecastStatus->text() != u"Расчёт…"_qs);
        // The same league again is not computed again.
        page.Refresh(SmallLeague());
        // SmallLeague() builds a new object each time, so the page has to compare the leagues'
        // contents to see that nothing changed.
        QVERIFY(!page.busy());
        QCOMPARE(gate.calls.load(), 1);
    }

    // A league that changes while its forecast runs: the first result never shows.
    void forecastDropsAStaleResult_data() {
        QTest::addColumn<bool>("backToFirst");
        QTest::newRow("a new league") << false;
        QTest::newRow("a new league, then the first again") << true;
    }

    void forecastDropsAStaleResult() {
        QFETCH(bool, backToFirst);
        Gate gate;
        ForecastPage page;
        WatchModels(&page);
        page.SetComputation(gate.Computation());
        QSignalSpy shown(&page, &ForecastPage::forecastShown);
        // Every reset of the table is recorded, so a stale result that shows for a moment and is
        // then replaced is caught too.
        QList<QStringList> tables;
        connect(page.ForecastTable->model(), &QAbstractItemModel::modelReset,
                [&] { tables << Entries(page.ForecastTable->model()); });
        const League first = SmallLeague();
        League second = MakeLeague({{"Eve", 'R'}, {"Fay", 'T'}});
        Score(second, "Eve(R)", "Fay(T)", "2:0");
        // The first run starts and is held at the gate. The refreshes that follow find the worker
        // taken, and only the last league asked for is kept for the next run.
        page.Refresh(first);
        page.Refresh(second);
        if (backToFirst)
            page.Refresh(first);
        QCOMPARE(page.ForecastStatus->text(), u"Расчёт…"_qs);
        gate.Open();
        QVERIFY(shown.wait(20000));
        QTRY_VERIFY(!page.busy());
        // Leaves time for a second, late result to arrive before the tables and signals are
        // counted.
        QTest::qWait(50);
        // Ann has 4 points, Cid 1 and Bob 0, with Cid against Bob still to play, which gives the
        // first order. In the second league Eve has beaten Fay.
        const QStringList expected =
            backToFirst ? QStringList({"Ann(Z)", "Cid(P)", "Bob(T)"}) : QStringList({"Eve(R)", "Fay(T)"});
        QCOMPARE(tables, QList<QStringList>({expected}));
        QCOMPARE(shown.count(), 1);
        // The held run and the latest one: the league in between was never computed.
        QCOMPARE(gate.calls.load(), 2);
    }

    void pageDestroyedWhileItsForecastRuns() {
        auto* page = new ForecastPage;
        WatchModels(page);
        page->Refresh(TwelvePlayers());
        // The page must still be computing when it is deleted; with a finished forecast the test
        // would prove nothing.
        QVERIFY(page->busy());
        delete page;  // waits for the worker; its late message must find nothing
        // Runs the event loop, so that a message the worker posted before it ended would be
        // delivered now.
        QTest::qWait(20);
    }

    // --- Twelve players, as the window shows them ---------------------------------------------------

    void twelvePlayersOnThePages() {
        const League league = TwelvePlayers();
        // The page area of the window at its default size.
        const QSize pageSize(471, 474);
        CrossTablePage cross;
        WatchModels(&cross);
        MatchupPage matchups;
        WatchModels(&matchups);
        ForecastPage forecast;
        WatchModels(&forecast);
        QSignalSpy shown(&forecast, &ForecastPage::forecastShown);
        for (QWidget* page : {static_cast<QWidget*>(&cross), static_cast<QWidget*>(&matchups),
                              static_cast<QWidget*>(&forecast)}) {
            // The pages get their size and are shown before the league arrives, so the tables lay
            // themselves out for the space they really have.
            page->resize(pageSize);
            page->show();
            QVERIFY(QTest::qWaitForWindowExposed(page));
        }
        cross.Refresh(league);
        matchups.Refresh(league);
        forecast.Refresh(league);
        QVERIFY(shown.wait(30000));
        QTest::qWait(50);
        // Pictures to look at, when asked for.
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (!folder.isEmpty())
            SaveScreenshots(folder, league, cross, matchups, forecast);
        // The whole grid of twelve is in view without scrolling.
        QCOMPARE(cross.CrossTable->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(cross.CrossTable->verticalScrollBar()->maximum(), 0);
    }

private:
    static void SaveScreenshots(const QString& folder, const League& league, CrossTablePage& cross,
                                MatchupPage& matchups, ForecastPage& forecast) {
        QDir().mkpath(folder);
        // The scale is part of the file names, so runs with different factors can share a folder
        // without overwriting each other.
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        QVERIFY(cross.grab().save(folder + QStringLiteral("/crosstable-x%1.png").arg(scale)));
        QVERIFY(matchups.grab().save(folder + QStringLiteral("/matchups-x%1.png").arg(scale)));
        QVERIFY(forecast.grab().save(folder + QStringLiteral("/forecast-x%1.png").arg(scale)));
        RaceRecordView record;
        // The record view is not one of the pages, so it is made here and gets the height it asks
        // for at a fixed width.
        record.resize(388, record.sizeHint().height());
        record.Show(league, league.roster[0]);
        record.show();
        QVERIFY(QTest::qWaitForWindowExposed(&record));
        QVERIFY(record.grab().save(folder + QStringLiteral("/record-x%1.png").arg(scale)));
    }

    // Ann(Z), Bob(T), Cid(Z), Dan(P): Ann beat Bob 2:1 and Cid 2:1, Bob beat Cid 2:0, Ann and Dan
    // drew 1:1; the rest unplayed.
    static League RaceLeague() {
        // Two players of one race give the mirror game, and no player has race R, so its row stays
        // empty. Of the six games, Bob against Dan and Cid against Dan are left unplayed.
        League league = MakeLeague({{"Ann", 'Z'}, {"Bob", 'T'}, {"Cid", 'Z'}, {"Dan", 'P'}});
        Score(league, "Ann(Z)", "Bob(T)", "2:1");
        Score(league, "Ann(Z)", "Cid(Z)", "2:1");
        Score(league, "Bob(T)", "Cid(Z)", "2:0");
        Score(league, "Ann(Z)", "Dan(P)", "1:1");
        return league;
    }
};

QTEST_MAIN(AnalysisPagesTest)
#include "analysis_pages_test.moc"
