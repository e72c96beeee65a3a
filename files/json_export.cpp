/*
 * Writes a league and its computed figures as one JSON object into a Sink. Json puts the sections
 * out in a fixed order and handles the separating commas itself, the first item of a list being
 * the one without a comma. Text goes through JsonString, or through JsonAt where a loop has
 * already reserved room and moves a raw cursor through it until Commit. The two WriteJson
 * overloads that take figures check for a race error, then run the same body; they differ in
 * whether the Sink is given a callback.
 */
#include "files/json_export.h"

#include <string>
#include <string_view>

#include "files/escaping.h"
#include "files/rounds_text.h"
#include "league/analysis.h"

namespace velmora {

using namespace escaping;

namespace {

// A JSON string's content: quote and backslash escaped, control characters as \u00XX.
constexpr PieceTable kJsonPieces = [] {
    constexpr char kHex[] = "0123456789abcdef";
    PieceTable table{};
    // Indexed by the Windows-1251 source byte and filled at compile time, so escaping and
    // conversion to UTF-8 are a single lookup.
    for (unsigned b = 0; b < 256; ++b) {
        if (b == '"' || b == '\\') {
            const char escaped[2] = {'\\', static_cast<char>(b)};
            table[b] = MakePiece(std::string_view(escaped, 2));
        } else if (b < 0x20) {
            const char escaped[6] = {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 15]};
            table[b] = MakePiece(std::string_view(escaped, 6));
        } else {
            table[b] = Utf8Piece(static_cast<unsigned char>(b));
        }
    }
    return table;
}();

// The policy Escape and PutText are instantiated with. Plain tests eight bytes in one word and
// must be false when one of them is changed by the table, so a new escape has to be added in both
// places.
struct JsonText {
    static constexpr const PieceTable& kTable = kJsonPieces;
    static constexpr bool Plain(std::uint64_t w) {
        return !((w & kHighs) | Below(w, 0x20) | Holds(w, '"') | Holds(w, '\\'));
    }
};

// A JSON string at a cursor with TextRoom + 2 of room.
[[gnu::always_inline]] inline char* JsonAt(char* p, std::string_view cp1251) {
    *p++ = '"';
    p = Escape<JsonText>(p, cp1251);
    *p++ = '"';
    return p;
}

// Takes text of unlimited length, since PutText gets the sink itself and not a cursor into room
// reserved up front.
[[gnu::noinline]] void LongJsonString(Sink& out, std::string_view cp1251) {
    out.Put('"');
    PutText<JsonText>(out, cp1251);
    out.Put('"');
}

[[gnu::always_inline]] inline void JsonString(Sink& out, std::string_view cp1251) {
    // A text of exactly kTextPiece bytes still takes the short way; the 2 added to its room is for
    // the quotes.
    if (cp1251.size() > kTextPiece)
        LongJsonString(out, cp1251);
    else
        out.Commit(JsonAt(out.Room(TextRoom(cp1251.size()) + 2), cp1251));
}

// A game's object piece by piece, as the games loop writes it: for a caption too long to make
// room for the whole object at once.
[[gnu::noinline]] void JsonLongGame(Sink& out, const Game& game, bool first) {
    // The output has to match the games loop in Json key for key, so a change to a game's object
    // belongs in both.
    const auto sides = SplitCaption(game.caption);
    const auto maps = ScoreMaps(game.score);
    out.Put(first ? "\n{\"caption\":" : ",\n{\"caption\":");
    JsonString(out, game.caption);
    if (sides) {
        out.Put(",\"a\":");
        JsonString(out, sides->first);
        out.Put(",\"b\":");
        JsonString(out, sides->second);
    } else {
        out.Put(",\"a\":null,\"b\":null");
    }
    out.Put(",\"score\":");
    JsonString(out, game.score);
    // "played" looks only at the score text and "maps" only at what ScoreMaps could read, so a
    // score that is neither unplayed nor readable gives true beside null.
    out.Put(game.score != kUnplayedScore ? ",\"played\":true,\"maps\":" : ",\"played\":false,\"maps\":");
    if (maps) {
        out.Put('[');
        out.Int(maps->a);
        out.Put(',');
        out.Int(maps->b);
        out.Put("]}");
    } else {
        out.Put("null}");
    }
}

// The name goes out without escaping or conversion, so race names must stay plain ASCII without
// quotes or backslashes. An empty name stands for no known race and becomes null.
void JsonRace(Sink& out, std::string_view race) {
    if (race.empty()) {
        out.Put("null");
    } else {
        out.Put('"');
        out.Put(race);
        out.Put('"');
    }
}

void JsonBool(Sink& out, bool value) {
    if (value)
        out.Put("true");
    else
        out.Put("false");
}

}  // namespace

namespace {

// Roughly the file's size, so that it is not moved again and again while it grows.
std::size_t JsonBytes(const League& league, const LeagueFigures& figures) {
    // An estimate, not a limit. With 10 players, 10 standings, 100 cells and 45 games the fixed
    // parts give 2048 + 1280 + 2560 + 800 + 4320 = 11008 bytes. Game text counts twice because a
    // caption is written whole and again as its sides.
    return 2048 + 128 * league.roster.size() + 256 * figures.standings.size() +
           8 * figures.crosstable.cells.size() + 96 * league.games.size() + 2 * GameTextBytes(league);
}

// Both writers below inline the body, so that the sink stays a local of its loops.
[[gnu::always_inline]] inline void Json(Sink& out, const League& league, const LeagueFigures& figures) {
    const Crosstable& cross = figures.crosstable;
    out.Put("{\"format\":\"velmora-league\",\"version\":1,\"clan\":");
    JsonString(out, league.clan);
    out.Put(",\"period\":");
    JsonString(out, league.period);

    out.Put(",\"players\":[");
    for (std::size_t i = 0; i < league.roster.size(); ++i) {
        const std::string& entry = league.roster[i];
        if (i == 0)
            out.Put("\n{\"entry\":");
        else
            out.Put(",\n{\"entry\":");
        JsonString(out, entry);
        out.Put(",\"name\":");
        JsonString(out, EntryName(entry));
        out.Put(",\"race\":");
        // The race comes from the letter in the roster entry here, while the standings below use
        // the race stored in the figures.
        JsonRace(out, RaceNameOf(RaceImageIndex(EntryRaceLetter(entry))));
        out.Put('}');
    }
    out.Put(']');

    out.Put(",\"games\":[");
    for (std::size_t i = 0; i < league.games.size(); ++i) {
        const Game& game = league.games[i];
        // Caption and score are measured together, so one reservation of bounded size is enough
        // for the games that stay in this loop.
        if (game.caption.size() + game.score.size() > kTextPiece) {
            JsonLongGame(out, game, i == 0);
            continue;
        }
        const auto sides = SplitCaption(game.caption);
        const auto maps = ScoreMaps(game.score);
        // Twice the caption's room: once for itself, once for the two sides it holds.
        char* p = out.Room(128 + 2 * TextRoom(game.caption.size()) + TextRoom(game.score.size()));
        // Keys, quotes and brackets take at most 71 of the 128 fixed bytes, reached when the sides
        // are null and the maps are known. That leaves 57 for the two map counts; a longer or
        // additional key has to fit in there.
        p = i == 0 ? Lit(p, "\n{\"caption\":") : Lit(p, ",\n{\"caption\":");
        p = JsonAt(p, game.caption);
        if (sides) {
            p = Lit(p, ",\"a\":");
            p = JsonAt(p, sides->first);
            p = Lit(p, ",\"b\":");
            p = JsonAt(p, sides->second);
        } else {
            p = Lit(p, ",\"a\":null,\"b\":null");
        }
        p = Lit(p, ",\"score\":");
        p = JsonAt(p, game.score);
        p = game.score != kUnplayedScore ? Lit(p, ",\"played\":true,\"maps\":")
                                         : Lit(p, ",\"played\":false,\"maps\":");
        if (maps) {
            *p++ = '[';
            p = IntAt(p, maps->a);
            *p++ = ',';
            p = IntAt(p, maps->b);
            p = Lit(p, "]}");
        } else {
            p = Lit(p, "null}");
        }
        // One Commit covers the whole object, so p must by now stand just past its last byte.
        out.Commit(p);
    }
    out.Put(']');

    out.Put(",\"standings\":[");
    for (std::size_t k = 0; k < figures.standings.size(); ++k) {
        const Standing& s = figures.standings[k];
        // The index is not checked: figures computed from another league would name the wrong
        // player or read past the roster.
        const std::string& entry = league.roster[s.player];
        if (k == 0)
            out.Put("\n{\"rank\":");
        else
            out.Put(",\n{\"rank\":");
        out.Int(s.rank);
        out.Put(",\"entry\":");
        JsonString(out, entry);
        out.Put(",\"name\":");
        JsonString(out, EntryName(entry));
        out.Put(",\"race\":");
        JsonRace(out, RaceNameOf(s.race));
        out.Put(",\"games\":");
        out.Int(s.games);
        out.Put(",\"wins\":");
        out.Int(s.wins);
        out.Put(",\"draws\":");
        out.Int(s.draws);
        out.Put(",\"losses\":");
        out.Int(s.losses);
        out.Put(",\"points\":");
        out.Int(s.points);
        out.Put(",\"maps_won\":");
        out.Int(s.maps_won);
        out.Put(",\"maps_lost\":");
        out.Int(s.maps_lost);
        out.Put('}');
    }
    out.Put(']');

    out.Put(",\"races\":{");
    // The same index r is used for the names and for both counters, so the three arrays must keep
    // one race order.
    for (std::size_t r = 0; r < 4; ++r) {
        out.Put(r == 0 ? '\n' : ',');
        if (r != 0)
            out.Put('\n');
        out.Put('"');
        out.Put(kRaceNames[r]);
        out.Put("\":{\"won\":");
        out.Int(figures.maps_won[r]);
        out.Put(",\"lost\":");
        out.Int(figures.maps_lost[r]);
        out.Put('}');
    }
    out.Put('}');

    out.Put(",\"crosstable\":[");
    for (std::size_t i = 0; i < cross.size; ++i) {
        if (i == 0)
            out.Put("\n[");
        else
            out.Put(",\n[");
        // The cells lie row by row in one array: with size 5, row 2 starts at cell 10.
        const CrossCell* cells = &cross.cells[i * cross.size];
        for (std::size_t j = 0; j < cross.size; ++j) {
            const CrossCell& cell = cells[j];
            // The 8 spare bytes cover the comma and either the two quotes or the word null.
            char* p = out.Room(8 + TextRoom(cell.score.size()));
            if (j != 0)
                *p++ = ',';
            // A reader can tell the cases apart: null where the cell has no result, an empty
            // string for a game not yet played, otherwise the score.
            if (cell.result == CrossCell::Result::None)
                p = Lit(p, "null");
            else if (cell.result == CrossCell::Result::Unplayed)
                p = Lit(p, "\"\"");
            else
                p = JsonAt(p, cell.score);
            out.Commit(p);
        }
        out.Put(']');
    }
    out.Put(']');

    out.Put(",\"matchups\":{");
    for (std::size_t p = 0; p < kMatchupPairs.size(); ++p) {
        const auto [x, y] = kMatchupPairs[p];
        // Only the [x][y] record is read, so wins and losses are those of the pair's first race,
        // x.
        const Record& r = figures.matchups[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        if (p == 0)
            out.Put("\n\"");
        else
            out.Put(",\n\"");
        // The name is looked up by the position in kMatchupPairs, so both must follow the same
        // order.
        out.Put(MatchupName(p));
        out.Put("\":{\"series\":");
        out.Int(r.series);
        out.Put(",\"wins\":");
        out.Int(r.wins);
        out.Put(",\"draws\":");
        out.Int(r.draws);
        out.Put(",\"losses\":");
        out.Int(r.losses);
        out.Put(",\"maps_won\":");
        out.Int(r.maps_won);
        out.Put(",\"maps_lost\":");
        out.Int(r.maps_lost);
        out.Put('}');
    }
    out.Put('}');

    out.Put(",\"forecast\":[");
    for (std::size_t i = 0; i < figures.forecast.rows.size(); ++i) {
        const ForecastRow& row = figures.forecast.rows[i];
        if (i == 0)
            out.Put("\n{\"entry\":");
        else
            out.Put(",\n{\"entry\":");
        JsonString(out, row.entry);
        out.Put(",\"p_first\":");
        out.Shortest(row.p_first);
        out.Put(",\"p_top3\":");
        out.Shortest(row.p_top3);
        out.Put(",\"expected_points\":");
        out.Shortest(row.expected_points);
        out.Put(",\"max_points\":");
        out.Int(row.max_points);
        out.Put(",\"can_finish_first\":");
        JsonBool(out, row.can_finish_first);
        out.Put(",\"clinched_first\":");
        JsonBool(out, row.clinched_first);
        // What the exact decisions proved, beside the shares: "yes", "no" or "undetermined".
        const Proof proofs[4] = {row.proofs.can_finish_first, row.proofs.clinched_first, row.proofs.can_top3,
                                 row.proofs.clinched_top3};
        // These pieces carry the opening brace or comma and the value's opening quote; the value
        // brings the closing one. For q = 1 and Proof::No the two make ,"clinched_first":"no". The
        // order must match proofs above.
        const char* const names[4] = {"{\"can_finish_first\":\"", ",\"clinched_first\":\"",
                                      ",\"can_top3\":\"", ",\"clinched_top3\":\""};
        out.Put(",\"proofs\":");
        for (int q = 0; q < 4; ++q) {
            out.Put(names[q]);
            out.Put(proofs[q] == Proof::Yes ? "yes\"" : proofs[q] == Proof::No ? "no\"" : "undetermined\"");
        }
        // The first brace closes "proofs", the second the player's row.
        out.Put("}}");
    }
    out.Put("]");
    // This part is built as a string of its own and then put out whole. Nothing here writes a
    // comma after the forecast's bracket, so the appended text has to begin with one.
    std::string rulesAndRounds;
    AppendRulesAndRoundsJson(rulesAndRounds, league);
    out.Put(rulesAndRounds);
    out.Put("}\n");
}

}  // namespace

std::string WriteJson(const League& league, const LeagueFigures& figures) {
    // Checked before the sink exists, so a league with a race error costs no buffer.
    ThrowRacesError(figures);
    Sink out(JsonBytes(league, figures));
    Json(out, league, figures);
    return std::move(out).Take();
}

void WriteJson(const League& league, const LeagueFigures& figures,
               const std::function<void(std::string_view)>& write) {
    ThrowRacesError(figures);
    Sink out(JsonBytes(league, figures), write);
    Json(out, league, figures);
    std::move(out).Take();
}

std::string WriteJson(const League& league) {
    // Asks for the full set because Json reads the figures without checking which of them were
    // computed.
    return WriteJson(league, ComputeLeagueFigures(league, {}, kJsonFigures));
}

}  // namespace velmora
