// Correcting the roster: captions rewritten for a renamed entry exactly where they name it,
// the race letter changed only in a well-formed entry, names alike by case and spaces (Cyrillic
// included), a pasted roster read a line at a time with every reason for a refusal, and which
// captions still tie a game to two players as the standings find them.
#include <QTest>

#include "league/roster.h"
#include "league/roster_edit.h"
#include "tests/core/league_fixture.h"

using namespace velmora;
using velmora::test::Raw;

namespace {

// Latin-1 maps each byte to one character, so names in Windows-1251 or damaged bytes neither fail
// nor merge on the way to a comparison. "(none)" keeps an absent result apart from an empty text.
QString Text(const std::optional<std::string>& text) {
    return text ? QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())) : QString("(none)");
}

// The verdict's number is the index, so the names must stand in the order of the enumerators. A
// verdict added to the enum needs its name here at the same place.
QString Verdict(RosterListPlan::Verdict verdict) {
    static const char* const kNames[] = {"add", "blank", "no name", "race?", "in roster", "in list", "full"};
    return QString::fromLatin1(kNames[static_cast<int>(verdict)]);
}

}  // namespace

// Two kinds of text are passed around here. An entry is a name with its race, as "Bob(T)", and
// captions, GamesOf and RewrittenCaption work on entries. NameTaken and AlikeName take the bare
// name "Bob" and look for it in a roster of entries. Mixing them up compiles, as both are strings.
class RosterEditTest : public QObject {
    Q_OBJECT
private slots:
    // A caption is a left entry, the separator "  VS  " with two spaces on either side, and a
    // right entry. No result means that the caption does not name the entry, so a caller can leave
    // that game alone.
    void rewrittenCaption_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("rewritten");
        QTest::newRow("the left side") << "Bob(T)  VS  Ann(Z)"
                                       << "Bob(T)"
                                       << "Rob(T)"
                                       << "Rob(T)  VS  Ann(Z)";
        QTest::newRow("the right side") << "Ann(Z)  VS  Bob(T)"
                                        << "Bob(T)"
                                        << "Bobby(P)"
                                        << "Ann(Z)  VS  Bobby(P)";
        // The caption does end in "Bob(T)", so comparing the end alone would turn it into
        // "JimRob(T)". The separator has to stand directly before the entry.
        QTest::newRow("a name that ends another's is not that player") << "Ann(Z)  VS  JimBob(T)"
                                                                       << "Bob(T)"
                                                                       << "Rob(T)"
                                                                       << "(none)";
        // The race is part of what is compared: "Bob(T)" and "Bobby(T)" already differ at the
        // fourth character, though one name begins the other.
        QTest::newRow("a name that starts another's is not that player") << "Bobby(T)  VS  Ann(Z)"
                                                                         << "Bob(T)"
                                                                         << "Rob(T)"
                                                                         << "(none)";
        QTest::newRow("one space short of the separator names nobody") << "Bob(T) VS  Ann(Z)"
                                                                       << "Bob(T)"
                                                                       << "Rob(T)"
                                                                       << "(none)";
        // Both sides must change together. Replacing just the first match would leave a game
        // between the new name and an entry that is no longer in the roster.
        QTest::newRow("a game against oneself: both sides") << "Bob(T)  VS  Bob(T)"
                                                            << "Bob(T)"
                                                            << "Rob(T)"
                                                            << "Rob(T)  VS  Rob(T)";
        // "x  VS  x" is both the left entry and the right one of "x  VS  x  VS  x" only by sharing
        // its middle; the standings take it as the left player.
        QTest::newRow("overlapping sides: the left one") << "x  VS  x  VS  x"
                                                         << "x  VS  x"
                                                         << "y"
                                                         << "y  VS  x";
        // "(Z)" is a full entry whose name is empty, and it also ends "Ann(Z)". The right side
        // stays as it is because the text there is longer than the entry, so a plain search and
        // replace would not do.
        QTest::newRow("the empty name's entry") << "(Z)  VS  Ann(Z)"
                                                << "(Z)"
                                                << "Nobody(Z)"
                                                << "Nobody(Z)  VS  Ann(Z)";
    }
    void rewrittenCaption() {
        QFETCH(QString, caption);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, rewritten);
        QCOMPARE(Text(RewrittenCaption(caption.toStdString(), from.toStdString(), to.toStdString())),
                 rewritten);
    }

    // The two operations differ in what they accept. Renaming gives a result for any entry, even a
    // damaged one, while changing the race gives none unless the entry ends in a race suffix.
    void entries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("renamedToAl");
        QTest::addColumn<QString>("racedP");
        QTest::newRow("a well-formed entry") << "Bob(T)"
                                             << "Al(T)"
                                             << "Bob(P)";
        QTest::newRow("the empty name") << "(Z)"
                                        << "Al(Z)"
                                        << "(P)";
        // Renaming copies the suffix as it stands, so the small "t" survives. Changing the race
        // accepts the small letter as well and writes the new one over it.
        QTest::newRow("a lower-case letter from a file") << "Bob(t)"
                                                         << "Al(t)"
                                                         << "Bob(P)";
        // What EntryName cuts off stays whatever it is; no race to change in it.
        QTest::newRow("no race suffix") << "Bobby"
                                        << "Albby"
                                        << "(none)";
        // With fewer than three characters nothing counts as the name, so both are kept as the
        // tail and the new name goes in front: "Al" + "ab". In the row above the last three,
        // "bby", are the tail and "Bo" is what gets replaced.
        QTest::newRow("shorter than a suffix") << "ab"
                                               << "Alab"
                                               << "(none)";
    }
    void entries() {
        QFETCH(QString, entry);
        QFETCH(QString, renamedToAl);
        QFETCH(QString, racedP);
        QCOMPARE(QString::fromStdString(RenamedEntry(entry.toStdString(), "Al")), renamedToAl);
        QCOMPARE(Text(EntryWithRace(entry.toStdString(), 'P')), racedP);
    }

    // GamesOf gives positions in the league's list of games, in order. Game 2 is left out for Bob
    // although "JimBob(T)" contains his entry, and game 3 is found with him on the right.
    void playedGamesAndGamesOf() {
        const League league =
            Raw({"Bob(T)", "JimBob(T)", "Ann(Z)"}, {"Bob(T)  VS  JimBob(T)=2:1", "Bob(T)  VS  Ann(Z)=0:0",
                                                    "JimBob(T)  VS  Ann(Z)=1:1", "Ann(Z)  VS  Bob(T)=x:y"});
        QCOMPARE(GamesOf(league, "Bob(T)"), (std::vector<std::size_t>{0, 1, 3}));
        // The unplayed game does not count; a damaged score is a score someone entered.
        QCOMPARE(PlayedGamesOf(league, "Bob(T)"), std::size_t{2});
        // These are games 0 and 2, one from either side of the caption. Bob's two are 0 and 3.
        QCOMPARE(PlayedGamesOf(league, "JimBob(T)"), std::size_t{2});
        // An entry that is not in the league gives a count of zero and not an error.
        QCOMPARE(PlayedGamesOf(league, "Cid(P)"), std::size_t{0});
    }

    // Taken means the same bytes for the name, whatever the race; alike means equal once case and
    // outer spaces are ignored. The two exclude each other in these rows: an exact match reports
    // no likeness, so a caller can refuse the one and merely warn about the other.
    void alikeNames_data() {
        QTest::addColumn<QByteArray>("name");  // Windows-1251
        QTest::addColumn<int>("alike");        // -1: none
        QTest::addColumn<bool>("taken");
        // The roster: Alex(Z), Иван(T), Ёж(P), Bob (R)
        QTest::newRow("the same name is taken, not alike") << QByteArray("Alex") << -1 << true;
        QTest::newRow("letter case") << QByteArray("alex") << 0 << false;
        QTest::newRow("a trailing space") << QByteArray("Alex ") << 0 << false;
        QTest::newRow("a leading tab and upper case") << QByteArray("\tALEX") << 0 << false;
        // In Windows-1251 these capitals lie 0x20 below their small letters: 0xC2 against the
        // roster's 0xE2. Case rules for ASCII alone would miss them.
        QTest::newRow("Cyrillic upper and lower case")
            << QByteArray("\xC8\xC2\xC0\xCD") << 1 << false;               // ИВАН
        // This pair breaks the pattern of the other letters: 0xA8 and 0xB8 are 0x10 apart, not
        // 0x20, so it needs a case of its own.
        QTest::newRow("Ё and ё") << QByteArray("\xB8\xE6") << 2 << false;  // ёж
        // Spaces are ignored on the roster's side too. The name is still not taken, because that
        // comparison is exact and the stored name is "Bob " with its space.
        QTest::newRow("the roster's own trailing space") << QByteArray("Bob") << 3 << false;
        QTest::newRow("another name") << QByteArray("Alexa") << -1 << false;
    }
    void alikeNames() {
        QFETCH(QByteArray, name);
        QFETCH(int, alike);
        QFETCH(bool, taken);
        const std::vector<std::string> roster{"Alex(Z)", "\xC8\xE2\xE0\xED(T)", "\xA8\xE6(P)", "Bob (R)"};
        const std::string bytes = name.toStdString();
        // The result is a position in the roster, and 0 is a valid one, so its presence has to be
        // tested rather than its value. The test turns absence into -1 for the column.
        const std::optional<std::size_t> found = AlikeName(roster, bytes);
        QCOMPARE(found ? static_cast<int>(*found) : -1, alike);
        QCOMPARE(NameTaken(roster, bytes), taken);
        // The entry being renamed is not its own duplicate nor its own likeness.
        QVERIFY(!NameTaken(roster, "Alex", 0));
        // Without the position to leave out, "alex" would find entry 0, as the letter case row
        // shows.
        QVERIFY(!AlikeName(roster, "alex", 0).has_value());
    }

    // The separator is picked by rank: a tab if the line has one, else a semicolon, else the last
    // comma. What follows it is the race, and outer spaces are dropped from both parts.
    void parseRosterLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parsed");  // name|race, or the problem
        QTest::newRow("a name alone takes the default race") << "Ann"
                                                             << "Ann|T";
        QTest::newRow("name,race by letter") << "Ann,Z"
                                             << "Ann|Z";
        QTest::newRow("name;race by name in lower case") << "Ann;protoss"
                                                         << "Ann|P";
        QTest::newRow("name<Tab>race, spaces around") << "  Ann Lee \t Random  "
                                                      << "Ann Lee|R";
        // Splitting at the last comma lets a name hold commas as long as a race follows: "Lee,
        // Ann" and "z".
        QTest::newRow("the last comma splits") << "Lee, Ann,z"
                                               << "Lee, Ann|Z";
        QTest::newRow("a semicolon wins over commas") << "Lee, Ann;T"
                                                      << "Lee, Ann|T";
        QTest::newRow("a tab wins over the rest") << "a;b,c\tZERG"
                                                  << "a;b,c|Z";
        QTest::newRow("a quoted field keeps its comma") << "\"Lee, Ann\",\"P\""
                                                        << "Lee, Ann|P";
        // The quotes around the field are taken off and each doubled pair inside becomes one. No
        // separator is left outside the quotes, so the default race applies.
        QTest::newRow("a doubled quote is one quote") << "\"The \"\"Ace\"\"\""
                                                      << "The \"Ace\"|T";
        QTest::newRow("an empty race takes the default") << "Ann,"
                                                         << "Ann|T";
        QTest::newRow("a line end left on the line") << "Ann,Z\r"
                                                     << "Ann|Z";
        QTest::newRow("an unknown race") << "Ann,Elf"
                                         << "race?Elf";
        // The single comma is taken as the separator, so "Ann" is read as a race and refused
        // rather than guessed to be part of the name. Quoting the name, as in the row further up,
        // keeps its comma out of the split.
        QTest::newRow("a comma inside a name with no race") << "Lee, Ann"
                                                            << "race?Ann";
        QTest::newRow("a race with no name") << " ,Z"
                                             << "no name";
        // The tab would be a separator in other lines, but a line of nothing but spaces and tabs
        // is blank and is not reported as lacking a name. The row above has a race, so there the
        // empty name is a problem.
        QTest::newRow("a blank line") << " \t "
                                      << "blank";
    }
    void parseRosterLine() {
        QFETCH(QString, line);
        QFETCH(QString, parsed);
        // The default race is T, so a result of "|T" in a row without a race shows that the
        // default was used.
        const RosterLine got = ParseRosterLine(line.toStdString(), 'T');
        QString shown;
        switch (got.problem) {
        case RosterLine::Problem::None:
            shown = QString::fromStdString(got.name) + "|" + QChar(got.race);
            break;
        case RosterLine::Problem::Blank: shown = "blank"; break;
        case RosterLine::Problem::EmptyName: shown = "no name"; break;
        // The text that was not understood is handed back as written, trimmed, so that a message
        // can quote it.
        case RosterLine::Problem::UnknownRace: shown = "race?" + QString::fromStdString(got.raceText); break;
        }
        QCOMPARE(shown, parsed);
    }

    void racesByNameOrLetter() {
        for (const char* text : {"z", "Z", "zerg", "ZeRg", " Zerg "})
            QCOMPARE(RaceNamed(text), 'Z');
        QCOMPARE(RaceNamed("t"), 'T');
        QCOMPARE(RaceNamed("PROTOSS"), 'P');
        QCOMPARE(RaceNamed("r"), 'R');
        // Just the letter or the full name will do, so the beginning "Ter" is refused. Empty text
        // gives '\0' here as well; falling back to the default race for "Ann," is the work of
        // ParseRosterLine.
        for (const char* text : {"", "x", "Zergs", "Ter"})
            QCOMPARE(RaceNamed(text), '\0');
    }

    // Every line's verdict in a list read against a roster of Alex and Bob.
    void aListPlan() {
        RosterListPlan plan({"Alex(Z)", "Bob(T)"});
        QStringList seen;
        // Turns the line into text at once, so nothing here depends on the returned reference
        // after the next Take.
        auto take = [&](const char* line) {
            const RosterListPlan::Line& got = plan.Take(line, 'R');
            QString shown = Verdict(got.verdict) + " " + QString::fromStdString(got.name);
            if (got.verdict == RosterListPlan::Verdict::Add)
                shown += QString("(%1)").arg(QChar(got.race));
            // Likeness is shown apart from the verdict because it does not change it: "cid" is
            // added and carries "Cid" as a warning.
            if (!got.alike.empty())
                shown += " ~" + QString::fromStdString(got.alike);
            if (got.verdict == RosterListPlan::Verdict::InList)
                shown += QString(" =%1").arg(got.sameAs);
            seen << shown;
        };
        take("Cid,P");    // 0
        take("Bob;Z");    // 1 in the roster whatever the race
        take("");         // 2
        take("cid");      // 3 alike to an earlier line
        take("Cid,T");    // 4 the same as line 0
        take("alex");     // 5 alike to the roster's
        take("Dan,Orc");  // 6
        // A caller that turns a line down itself still has to report it, so that later lines keep
        // their numbers. Nothing goes into seen for it, which is why eight texts are expected for
        // nine lines.
        plan.Skip();      // 7 refused by the caller
        take("Eve");      // 8
        QCOMPARE(seen, (QStringList{"add Cid(P)", "in roster Bob", "blank ", "add cid(R) ~Cid",
                                    "in list Cid =0", "add alex(R) ~Alex", "race? Dan", "add Eve(R)"}));
        // The four are Cid, cid, alex and Eve. Blank lines, duplicates, the unknown race and the
        // skipped line do not count.
        QCOMPARE(plan.added(), std::size_t{4});
    }

    void aListStopsAtTheFullRoster() {
        League league;
        NewLeague(league);
        for (int i = 0; i < 99; ++i)
            AddPlayer(league, "p" + std::to_string(i), 'Z');
        // The plan is made after the 99 players are in. Two lines still fit and the third does
        // not, so names accepted by the plan use up room just as the roster's do, although the
        // league itself is not changed between the calls.
        RosterListPlan plan(league.roster);
        QCOMPARE(plan.Take("a", 'Z').verdict, RosterListPlan::Verdict::Add);
        QCOMPARE(plan.Take("b", 'Z').verdict, RosterListPlan::Verdict::Add);
        QCOMPARE(plan.Take("c", 'Z').verdict, RosterListPlan::Verdict::RosterFull);
        // A duplicate is still said to be one, whatever room is left.
        QCOMPARE(plan.Take("p5", 'Z').verdict, RosterListPlan::Verdict::InRoster);
        // The refused "c" and the duplicate "p5" leave the count where it was.
        QCOMPARE(plan.added(), std::size_t{2});
    }

    // The position is reported for a single named player, so that a caller can say whose game it
    // is; for two or none the column leaves it out.
    void captionPlayers_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("named");  // two, none, or one:<roster position>
        QTest::newRow("two players") << "Ann(Z)  VS  Bob(T)"
                                     << "two";
        QTest::newRow("either order") << "Bob(T)  VS  Ann(Z)"
                                      << "two";
        QTest::newRow("a typo on the right") << "Ann(Z)  VS  Bobb(T)"
                                             << "one:0";
        QTest::newRow("a typo on the left") << "Anne(Z)  VS  Bob(T)"
                                            << "one:1";
        // Both names are in the roster, but entries are compared with their race, so neither side
        // names a player.
        QTest::newRow("the wrong race letter") << "Ann(T)  VS  Bob(Z)"
                                               << "none";
        // Both entries are there in full, yet without the exact separator the caption has no
        // sides, and so not even one player is found.
        QTest::newRow("one space short") << "Ann(Z)  VS Bob(T)"
                                         << "none";
        // Two sides that name the same player count as one, so this does not pass for a proper
        // game.
        QTest::newRow("against oneself") << "Ann(Z)  VS  Ann(Z)"
                                         << "one:0";
        // No single cut gives two entries: after the first separator stands "Bob(T)  VS  Cid(P)",
        // before the second "Ann(Z)  VS  Bob(T)". The sides are matched on their own, Ann at the
        // start and Cid at the end, and Bob in the middle is not seen.
        QTest::newRow("a name holding the separator, as the standings read it")
            << "Ann(Z)  VS  Bob(T)  VS  Cid(P)"
            << "two";
        QTest::newRow("the empty caption") << ""
                                           << "none";
    }
    void captionPlayers() {
        QFETCH(QString, caption);
        QFETCH(QString, named);
        const std::vector<std::string> roster{"Ann(Z)", "Bob(T)", "Cid(P)"};
        const CaptionReader reader(roster);
        // 99 lies outside the roster's positions 0 to 2, so a reader that reports one player
        // without setting the position would show up as "one:99".
        std::uint32_t player = 99;
        const CaptionPlayers got = reader.Read(caption.toStdString(), &player);
        const QString shown = got == CaptionPlayers::Two    ? QString("two")
                              : got == CaptionPlayers::None ? QString("none")
                                                            : QString("one:%1").arg(player);
        QCOMPARE(shown, named);
    }

    // What the table leaves out agrees with what the standings count: a game of one named player
    // credits that player alone, a game of none credits nobody.
    void outsideGamesAgreeWithTheStandings() {
        const League league =
            Raw({"Ann(Z)", "Bob(T)"}, {"Ann(Z)  VS  Bobb(T)=2:0", "Anne(Z)  VS  Bobb(T)=3:0"});
        // Ann is credited with the first game alone. Bob has no games although "Bobb(T)" plays in
        // both, and the second game, where neither side is in the roster, adds to nobody's count.
        const std::vector<Standing> standings = RankStandings(league);
        const CaptionReader reader(league.roster);
        QCOMPARE(reader.Read(league.games[0].caption), CaptionPlayers::One);
        QCOMPARE(reader.Read(league.games[1].caption), CaptionPlayers::None);
        QCOMPARE(standings[0].player, 0u);
        QCOMPARE(standings[0].games, 1);
        QCOMPARE(standings[1].games, 0);
    }
};

// Runs without any application object, so code under test here cannot count on an event loop or on
// QCoreApplication being there.
QTEST_APPLESS_MAIN(RosterEditTest)
#include "roster_edit_test.moc"
