// The exact decisions against brute force: every completion of the unplayed games with each of
// the score dialog's 15 played scores, ranked by the results table itself.
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "league/places.h"
#include "league/roster.h"
#include "league/rules.h"
#include "league/standings.h"

using namespace velmora;

namespace {

constexpr const char* kPlayedScores[] = {"3:0", "3:1", "3:2", "0:3", "1:3", "2:3", "2:0", "2:1",
                                         "0:2", "1:2", "0:1", "1:0", "3:3", "2:2", "1:1"};

struct Lcg {
    std::uint64_t x;
    unsigned Next(unsigned bound) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((x >> 33) % bound);
    }
};

// What the results table says over every completion, by brute force.
std::vector<PlaceProofs> BruteForce(League league) {
    std::vector<std::size_t> open;
    for (std::size_t g = 0; g < league.games.size(); ++g)
        if (league.games[g].score == kUnplayedScore)
            open.push_back(g);
    const std::size_t n = std::min(league.roster.size(), kMaxPlayers);
    std::vector<char> first(n), notFirst(n), top(n), notTop(n);
    std::vector<std::size_t> choice(open.size(), 0);
    StatsArray stats;
    for (;;) {
        for (std::size_t i = 0; i < open.size(); ++i)
            league.games[open[i]].score = kPlayedScores[choice[i]];
        const std::vector<ResultRow> rows = CalcResults(league, stats);
        for (std::size_t k = 0; k < n; ++k) {
            // The results table's rows name entries; a roster position is its first equal entry
            // only when entries repeat, which these leagues never do.
            const auto rank = std::find_if(rows.begin(), rows.end(),
                                           [&](const ResultRow& r) { return r.entry == league.roster[k]; }) -
                              rows.begin();
            (rank == 0 ? first : notFirst)[k] = 1;
            (rank < 3 ? top : notTop)[k] = 1;
        }
        std::size_t i = 0;
        while (i < open.size() && ++choice[i] == std::size(kPlayedScores))
            choice[i++] = 0;
        if (i == open.size())
            break;
    }
    std::vector<PlaceProofs> proofs(n);
    for (std::size_t k = 0; k < n; ++k)
        proofs[k] = {first[k] ? Proof::Yes : Proof::No, notFirst[k] ? Proof::No : Proof::Yes,
                     top[k] ? Proof::Yes : Proof::No, notTop[k] ? Proof::No : Proof::Yes};
    return proofs;
}

const char* Name(Proof p) {
    return p == Proof::Yes ? "yes" : p == Proof::No ? "no" : "undetermined";
}

// A random small league: `players` players, `left` games unplayed, the rest played with scores
// from `palette` (the dialog's own, or a few close ones that make level points and differences,
// where the tie rule decides).
League RandomLeague(Lcg& random, int players, int left, bool close) {
    League league;
    for (int k = 0; k < players; ++k)
        AddPlayer(league, "P" + std::to_string(k), "ZTPR"[k % 4]);
    static const char* const closeScores[] = {"1:1", "2:2", "1:0", "0:1", "2:1", "1:2"};
    for (Game& game : league.games)
        game.score = close ? closeScores[random.Next(6)] : kPlayedScores[random.Next(15)];
    for (int i = 0; i < left; ++i)
        league.games[random.Next(static_cast<unsigned>(league.games.size()))].score =
            std::string(kUnplayedScore);
    return league;
}

// A league of `players` players from "i-j=score" results, the rest unplayed.
League FromResults(int players, const QStringList& scores) {
    League league;
    for (int k = 0; k < players; ++k)
        AddPlayer(league, "P" + std::to_string(k), 'Z');
    for (const QString& s : scores) {
        const QStringList pair = s.section('=', 0, 0).split('-');
        const std::string a = league.roster[pair[0].toInt()], b = league.roster[pair[1].toInt()];
        const std::string score = s.section('=', 1).toStdString();
        bool found = false;
        for (Game& game : league.games) {
            if (game.caption == a + std::string(kVsSeparator) + b) {
                game.score = score;
                found = true;
            } else if (game.caption == b + std::string(kVsSeparator) + a) {
                game.score = {score[2], ':', score[0]};
                found = true;
            }
        }
        if (!found)
            qFatal("no game %s", qPrintable(s));
    }
    return league;
}

// The four answers as one list, in the order of PlaceProofs.
std::array<Proof, 4> Answers(const PlaceProofs& p) {
    return {p.can_finish_first, p.clinched_first, p.can_top3, p.clinched_top3};
}

}  // namespace

class PlacesTest : public QObject {
    Q_OBJECT
private slots:
    // Both ways of deciding against brute force on random small leagues: enumeration (exact by
    // construction, so every answer must match), and the bounds, flows and integer programs
    // that large leagues need, forced here by allowing no enumeration: each answer they give
    // must match, and an undetermined one is counted and shown.
    void againstBruteForce() {
        Lcg random{2024};
        int leagues = 0, decided = 0, undetermined = 0;
        for (int round = 0; round < 120; ++round) {
            const int players = 3 + static_cast<int>(random.Next(5));  // 3 to 7
            const int left = static_cast<int>(random.Next(5));         // up to 4 drawn (may repeat)
            const League league = RandomLeague(random, players, left, round % 2 == 1);
            const std::vector<PlaceProofs> truth = BruteForce(league);
            const std::vector<PlaceProofs> enumerated = ProvePlaces(league);
            ProofOptions solverOnly;
            solverOnly.max_enumerated = 0;
            solverOnly.budget_ms = 5000;
            const std::vector<PlaceProofs> solved = ProvePlaces(league, solverOnly);
            QCOMPARE(enumerated.size(), truth.size());
            QCOMPARE(solved.size(), truth.size());
            ++leagues;
            for (std::size_t k = 0; k < truth.size(); ++k) {
                QVERIFY2(enumerated[k] == truth[k],
                         qPrintable(QString("round %1 player %2").arg(round).arg(k)));
                const Proof got[4] = {solved[k].can_finish_first, solved[k].clinched_first,
                                      solved[k].can_top3, solved[k].clinched_top3};
                const Proof want[4] = {truth[k].can_finish_first, truth[k].clinched_first, truth[k].can_top3,
                                       truth[k].clinched_top3};
                for (int q = 0; q < 4; ++q) {
                    if (got[q] == Proof::Undetermined) {
                        ++undetermined;
                        continue;
                    }
                    ++decided;
                    QVERIFY2(got[q] == want[q],
                             qPrintable(QString("round %1 player %2 question %3: %4, truly %5")
                                            .arg(round)
                                            .arg(k)
                                            .arg(q)
                                            .arg(Name(got[q]))
                                            .arg(Name(want[q]))));
                }
            }
        }
        qInfo("%d leagues: the solver's way decided %d questions, left %d undetermined", leagues, decided,
              undetermined);
        QVERIFY(decided > 0);
    }

    // Under tie-break rules of their own, the same against brute force (whose results table
    // ranks by the league's rule): enumeration exact where margins rank (any rule without maps
    // won), and every answer given otherwise true.
    void rulesAgainstBruteForce_data() {
        QTest::addColumn<QString>("rule");
        QTest::newRow("head-to-head") << "h2h";
        QTest::newRow("head-to-head, its maps, Sonneborn-Berger") << "h2h,h2h-maps,sb";
        QTest::newRow("wins, then maps") << "wins,maps";
        QTest::newRow("maps won, which margins cannot tell") << "won,h2h";
    }
    void rulesAgainstBruteForce() {
        QFETCH(QString, rule);
        Lcg random{17};
        const bool exact = !rule.contains("won");
        int decided = 0;
        for (int round = 0; round < 60; ++round) {
            const int players = 3 + static_cast<int>(random.Next(4));  // 3 to 6
            const int left = static_cast<int>(random.Next(4));         // up to 3 drawn
            League league = RandomLeague(random, players, left, true);
            league.rules.tiebreak = *ParseTieBreakKeys(rule.toStdString());
            const std::vector<PlaceProofs> truth = BruteForce(league);
            for (std::uint64_t limit : {std::uint64_t{200000}, std::uint64_t{0}}) {
                ProofOptions options;
                options.max_enumerated = limit;
                const std::vector<PlaceProofs> got = ProvePlaces(league, options);
                QCOMPARE(got.size(), truth.size());
                for (std::size_t k = 0; k < truth.size(); ++k) {
                    if (exact && limit > 0) {
                        QVERIFY2(got[k] == truth[k],
                                 qPrintable(QString("round %1 player %2").arg(round).arg(k)));
                        continue;
                    }
                    const Proof g[4] = {got[k].can_finish_first, got[k].clinched_first, got[k].can_top3,
                                        got[k].clinched_top3};
                    const Proof w[4] = {truth[k].can_finish_first, truth[k].clinched_first, truth[k].can_top3,
                                        truth[k].clinched_top3};
                    for (int q = 0; q < 4; ++q) {
                        if (g[q] == Proof::Undetermined)
                            continue;
                        ++decided;
                        QVERIFY2(g[q] == w[q],
                                 qPrintable(QString("round %1 player %2 question %3: %4, truly %5")
                                                .arg(round)
                                                .arg(k)
                                                .arg(q)
                                                .arg(Name(g[q]))
                                                .arg(Name(w[q]))));
                    }
                }
            }
        }
        QVERIFY(decided > 0);
    }

    // The cases the forecast page got wrong: a player who can draw level on points and then
    // loses on the map difference cannot finish first; one who cannot even draw level cannot
    // either; and one whose rivals must still play each other may be out although the points
    // alone leave him in.
    void worked_data() {
        QTest::addColumn<QStringList>("scores");  // "i-j=score", the rest unplayed
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("canFirst");  // 1 yes, 0 no
        QTest::addColumn<int>("clinchedFirst");
        // P2 can only reach 3 points and at best 0 difference against P1's 3 and +2.
        QTest::newRow("level on points, behind on the tie rule")
            << QStringList{"0-1=2:1", "1-2=3:0"} << 2 << 0 << 0;
        QTest::newRow("the earlier entry of the level pair")
            << QStringList{"0-1=2:1", "1-2=3:0"} << 0 << 1 << 0;
        // P0 and P1 have 6 points and still meet; P2 has 6 too and nothing left. The points alone
        // leave P2 in, but the game between the two gives one of them 9 or both 7.
        QTest::newRow("rivals still to meet")
            << QStringList{"0-2=1:0", "0-3=1:0", "0-4=0:1", "1-2=1:0", "1-4=1:0",
                           "1-3=0:1", "2-3=1:0", "2-4=1:0", "3-4=1:1"}
            << 2 << 0 << 0;
        QTest::newRow("everything played, the leader")
            << QStringList{"0-1=2:0", "0-2=2:0", "1-2=1:1"} << 0 << 1 << 1;
    }
    void worked() {
        QFETCH(QStringList, scores);
        QFETCH(int, player);
        QFETCH(int, canFirst);
        QFETCH(int, clinchedFirst);
        int players = 0;
        for (const QString& s : scores) {
            const QStringList pair = s.section('=', 0, 0).split('-');
            players = std::max({players, pair[0].toInt() + 1, pair[1].toInt() + 1});
        }
        const League league = FromResults(players, scores);
        const std::vector<PlaceProofs> truth = BruteForce(league);
        QCOMPARE(truth[player].can_finish_first, canFirst ? Proof::Yes : Proof::No);
        QCOMPARE(truth[player].clinched_first, clinchedFirst ? Proof::Yes : Proof::No);
        for (std::uint64_t limit : {std::uint64_t{200000}, std::uint64_t{0}}) {
            ProofOptions options;
            options.max_enumerated = limit;
            const PlaceProofs got = ProvePlaces(league, options)[player];
            QCOMPARE(got.can_finish_first, truth[player].can_finish_first);
            QCOMPARE(got.clinched_first, truth[player].clinched_first);
        }
    }

    // Under other rules past enumeration: leagues of 6 unplayed games decided with
    // enumeration forbidden (a few with an empty entry), each decided answer against the enumeration of the
    // same league (exact where margins rank, checked above against the results table itself).
    void rulesPastEnumeration_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("seed");
        QTest::newRow("head-to-head") << "h2h" << 5;
        QTest::newRow("head-to-head, then maps") << "h2h,maps" << 6;
        QTest::newRow("maps, then head-to-head") << "maps,h2h" << 7;
        QTest::newRow("wins, then head-to-head maps") << "wins,h2h-maps" << 8;
        QTest::newRow("Sonneborn-Berger, then wins") << "sb,wins" << 9;
        QTest::newRow("head-to-head maps, maps, wins") << "h2h-maps,maps,wins" << 10;
    }
    void rulesPastEnumeration() {
        QFETCH(QString, rule);
        QFETCH(int, seed);
        Lcg random{static_cast<std::uint64_t>(seed)};
        int decided = 0, undetermined = 0;
        for (int round = 0; round < 12; ++round) {
            const int players = 5 + static_cast<int>(random.Next(4));  // 5 to 8
            League league = RandomLeague(random, players, 0, round % 3 != 0);
            // Exactly 6 unplayed games, past the limit of enumeration set below; the truth then
            // enumerates 7^6 completions, which keeps the test quick under the sanitizers.
            const int left = 6;
            for (int done = 0; done < left;) {
                Game& game = league.games[random.Next(static_cast<unsigned>(league.games.size()))];
                if (game.score != kUnplayedScore) {
                    game.score = std::string(kUnplayedScore);
                    ++done;
                }
            }
            // Every fourth league has an empty entry, which the exchange sort never moves on maps.
            if (round % 4 == 3) {
                const std::string entry = league.roster[1];
                for (Game& game : league.games)
                    if (const auto at = game.caption.find(entry); at != std::string::npos)
                        game.caption.erase(at, entry.size());
                league.roster[1].clear();
            }
            league.rules.tiebreak = *ParseTieBreakKeys(rule.toStdString());
            ProofOptions all;
            all.max_enumerated = 10'000'000;
            const std::vector<PlaceProofs> truth = ProvePlaces(league, all);
            ProofOptions past;
            past.max_enumerated = 7 * 7 * 7;
            past.budget_ms = 2000;
            const std::vector<PlaceProofs> got = ProvePlaces(league, past);
            QCOMPARE(got.size(), truth.size());
            for (std::size_t k = 0; k < truth.size(); ++k)
                for (int q = 0; q < 4; ++q) {
                    const Proof g = Answers(got[k])[q], w = Answers(truth[k])[q];
                    QVERIFY(w != Proof::Undetermined);
                    if (g == Proof::Undetermined) {
                        ++undetermined;
                        continue;
                    }
                    ++decided;
                    QVERIFY2(g == w, qPrintable(QString("round %1 player %2 question %3: %4, truly %5")
                                                    .arg(round)
                                                    .arg(k)
                                                    .arg(q)
                                                    .arg(Name(g))
                                                    .arg(Name(w))));
                }
        }
        qInfo("%s: %d questions decided past enumeration, %d undetermined", qPrintable(rule), decided,
              undetermined);
    }

    // Leagues where head-to-head decides what map difference would decide the other way. P1 and
    // P2 end on 9 points; P1 won their game 1:0, P2 has the better map difference (+8 to +2).
    // In the first league P0 can still reach 9 by winning both its games and make a circle
    // (P0 beat P1, P1 beat P2, P2 beat P0), which head-to-head leaves level and the exchange sort
    // gives to P2's map difference; in the second P0 has already lost one of them.
    void headToHeadDecides_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("scores");  // the rest unplayed
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("answers");  // first? clinched first? top three? clinched it?
        const QStringList common{"1-2=1:0", "1-3=1:0", "1-4=1:0", "0-1=1:0", "2-0=3:0", "2-3=3:0", "2-4=3:0"};
        const QStringList circle = common;
        const QStringList noCircle = common + QStringList{"0-3=0:1"};
        QTest::newRow("circle: the winner of the pair is not sure") << "h2h" << circle << 1 << "YNYY";
        QTest::newRow("circle: the better maps can still be first") << "h2h" << circle << 2 << "YNYY";
        QTest::newRow("circle: the third of it is never first") << "h2h" << circle << 0 << "NNYN";
        QTest::newRow("circle: P3 only passes P0 on their game") << "h2h" << circle << 3 << "NNYN";
        QTest::newRow("no circle: the winner of the pair has clinched") << "h2h" << noCircle << 1 << "YYYY";
        QTest::newRow("no circle: the better maps cannot be first") << "h2h" << noCircle << 2 << "NNYY";
        QTest::newRow("no circle, maps first: the other way round") << "maps,h2h" << noCircle << 2 << "YYYY";
        QTest::newRow("no circle, maps first: the pair's winner") << "maps,h2h" << noCircle << 1 << "NNYY";
        QTest::newRow("no circle, wins level (three each): maps decide")
            << "wins,maps" << noCircle << 2 << "YYYY";
    }
    void headToHeadDecides() {
        QFETCH(QString, rule);
        QFETCH(QStringList, scores);
        QFETCH(int, player);
        QFETCH(QString, answers);
        League league = FromResults(5, scores);
        league.rules.tiebreak = *ParseTieBreakKeys(rule.toStdString());
        auto of = [](QChar c) { return c == 'Y' ? Proof::Yes : Proof::No; };
        const std::array<Proof, 4> want{of(answers[0]), of(answers[1]), of(answers[2]), of(answers[3])};
        QCOMPARE(Answers(BruteForce(league)[player]), want);
        for (std::uint64_t limit : {std::uint64_t{200000}, std::uint64_t{0}}) {
            ProofOptions options;
            options.max_enumerated = limit;
            QCOMPARE(Answers(ProvePlaces(league, options)[player]), want);
        }
    }

    // Leagues too large for enumeration under head-to-head, a third of the games unplayed: what
    // is left undetermined and the time taken are shown; every decided answer is checked against
    // completions drawn at random and ranked by the results table (a completion where a player
    // ends first refutes "cannot finish first", one where he does not refutes "clinched").
    void largerLeaguesUnderHeadToHead_data() {
        QTest::addColumn<int>("players");
        QTest::newRow("12 players") << 12;
        QTest::newRow("20 players") << 20;
        QTest::newRow("40 players") << 40;
    }
    void largerLeaguesUnderHeadToHead() {
        QFETCH(int, players);
        Lcg random{static_cast<std::uint64_t>(players)};
        int undetermined = 0, questions = 0, undeterminedByMaps = 0;
        double ms = 0, msByMaps = 0;
        for (int round = 0; round < 3; ++round) {
            League league;
            std::vector<int> strength;
            for (int k = 0; k < players; ++k) {
                AddPlayer(league, "P" + std::to_string(k), "ZTPR"[k % 4]);
                strength.push_back(static_cast<int>(random.Next(4)));
            }
            // The stronger player wins more often; a third of the games, drawn at random, unplayed.
            const GameSides sides(league.roster, league.roster.size());
            std::vector<std::uint32_t> lefts, rights;
            for (Game& game : league.games) {
                sides.Find(game.caption, lefts, rights);
                const int edge =
                    strength[lefts.at(0)] - strength[rights.at(0)] + static_cast<int>(random.Next(7)) - 3;
                game.score = edge > 1    ? "2:0"
                             : edge > 0  ? "2:1"
                             : edge == 0 ? "1:1"
                             : edge > -2 ? "1:2"
                                         : "0:2";
                if (random.Next(3) == 0)
                    game.score = std::string(kUnplayedScore);
            }
            // The default rule on the same league, for the time it takes.
            auto start = std::chrono::steady_clock::now();
            for (const PlaceProofs& p : ProvePlaces(league))
                for (Proof q : Answers(p))
                    undeterminedByMaps += q == Proof::Undetermined;
            msByMaps +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            league.rules.tiebreak = {TieBreak::HeadToHead};
            start = std::chrono::steady_clock::now();
            const std::vector<PlaceProofs> proofs = ProvePlaces(league);
            ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            for (const PlaceProofs& p : proofs)
                for (Proof q : Answers(p)) {
                    ++questions;
                    undetermined += q == Proof::Undetermined;
                }
            StatsArray stats;
            for (int sample = 0; sample < 300; ++sample) {
                League done = league;
                for (Game& game : done.games)
                    if (game.score == kUnplayedScore)
                        game.score = kPlayedScores[random.Next(15)];
                const std::vector<ResultRow> rows = CalcResults(done, stats);
                for (std::size_t rank = 0; rank < rows.size(); ++rank) {
                    const auto k = static_cast<std::size_t>(
                        std::find(league.roster.begin(), league.roster.end(), rows[rank].entry) -
                        league.roster.begin());
                    const PlaceProofs& p = proofs.at(k);
                    QVERIFY(!(rank == 0 && p.can_finish_first == Proof::No));
                    QVERIFY(!(rank != 0 && p.clinched_first == Proof::Yes));
                    QVERIFY(!(rank < 3 && p.can_top3 == Proof::No));
                    QVERIFY(!(rank >= 3 && p.clinched_top3 == Proof::Yes));
                }
            }
        }
        qInfo(
            "%d players, 3 leagues: head-to-head left %d of %d questions undetermined in %.0f ms; the "
            "default rule %d in %.0f ms",
            players, undetermined, questions, ms, undeterminedByMaps, msByMaps);
    }

    // The full league with every other game unplayed: all 101 players decided within the
    // budget on one core, and what is decided agrees with the simulation's seasons.
    void fullLeagueWithinBudget() {
        League league;
        for (std::size_t k = 0; k < kMaxPlayers; ++k)
            AddPlayer(league, "Player" + std::to_string(k + 1), "ZTPR"[k % 4]);
        for (std::size_t g = 0; g < league.games.size(); ++g)
            league.games[g].score = g % 2 == 0 ? std::string(kUnplayedScore) : kPlayedScores[g % 15];
        const auto start = std::chrono::steady_clock::now();
        const std::vector<PlaceProofs> proofs = ProvePlaces(league);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        int undetermined = 0;
        for (const PlaceProofs& p : proofs)
            for (Proof q : {p.can_finish_first, p.clinched_first, p.can_top3, p.clinched_top3})
                undetermined += q == Proof::Undetermined;
        qInfo("full league: %zu players decided in %.0f ms, %d questions undetermined", proofs.size(), ms,
              undetermined);
        QCOMPARE(proofs.size(), kMaxPlayers);
        // Half the games left: anyone can still come first and nobody is sure of anything.
        for (const PlaceProofs& p : proofs)
            QCOMPARE(p, (PlaceProofs{Proof::Yes, Proof::No, Proof::Yes, Proof::No}));
    }
};

QTEST_APPLESS_MAIN(PlacesTest)
#include "places_test.moc"
