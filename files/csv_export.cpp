#include "files/csv_export.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "files/escaping.h"
#include "league/analysis.h"

namespace velmora {

using namespace escaping;

namespace {

// A CSV field: a quote doubled; comma, quote and line ends make the field quoted.
constexpr PieceTable kCsvPieces = [] {
    PieceTable table{};
    for (unsigned b = 0; b < 256; ++b) {
        table[b] = b == '"' ? MakePiece("\"\"") : Utf8Piece(static_cast<unsigned char>(b));
        table[b].quote = b == ',' || b == '"' || b == '\r' || b == '\n';
    }
    return table;
}();

struct CsvText {
    static constexpr const PieceTable& kTable = kCsvPieces;
    static constexpr bool Plain(std::uint64_t w) {
        return !((w & kHighs) | Holds(w, '"') | Holds(w, ',') | Holds(w, '\r') | Holds(w, '\n'));
    }
};

constexpr char kBom[] = "\xEF\xBB\xBF";

// The first characters that make a spreadsheet read a field as a formula: = + - @, and tab and
// carriage return, which some skip before looking for one.
constexpr bool StartsFormula(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// A league text as one field: UTF-8, a leading apostrophe before a formula's first character so
// that no spreadsheet takes it for one, quoted when it holds a comma, a quote or a line end.
// Written unquoted first; a field that turns out to need quotes is moved on by one for its
// opening quote. A field at a cursor with TextRoom + 3 of room.
[[gnu::always_inline]] inline char* CsvAt(char* p, std::string_view cp1251) {
    const bool formula = !cp1251.empty() && StartsFormula(cp1251[0]);
    char* const start = p;
    if (formula)
        *p++ = '\'';
    unsigned quote = 0;
    p = Escape<CsvText>(p, cp1251, quote);
    if (quote) {
        std::memmove(start + 1, start, static_cast<std::size_t>(p - start));
        *start = '"';
        p[1] = '"';
        p += 2;
    }
    return p;
}

// Whether a field is quoted: it holds a byte whose piece asks for it.
bool Quoted(std::string_view cp1251) {
    return std::any_of(cp1251.begin(), cp1251.end(),
                       [](char c) { return kCsvPieces[static_cast<unsigned char>(c)].quote != 0; });
}

// A field too long to make room for at once: whether it is quoted is known before its first
// piece is written, where CsvAt moves it on afterwards.
[[gnu::noinline]] void LongCsvField(Sink& out, std::string_view cp1251) {
    const bool quoted = Quoted(cp1251);
    if (quoted)
        out.Put('"');
    if (StartsFormula(cp1251[0]))
        out.Put('\'');
    PutText<CsvText>(out, cp1251);
    if (quoted)
        out.Put('"');
}

[[gnu::always_inline]] inline void CsvField(Sink& out, std::string_view cp1251) {
    if (cp1251.size() > kTextPiece)
        LongCsvField(out, cp1251);
    else
        out.Commit(CsvAt(out.Room(TextRoom(cp1251.size()) + 3), cp1251));
}

// A game's line piece by piece, as the games loop writes it: for a caption too long to make room
// for the whole line at once.
[[gnu::noinline]] void LongGameLine(Sink& out, const Game& game) {
    const auto sides = SplitCaption(game.caption);
    const auto maps = ScoreMaps(game.score);
    CsvField(out, game.caption);
    out.Put(',');
    if (sides)
        CsvField(out, sides->first);
    out.Put(',');
    if (sides)
        CsvField(out, sides->second);
    out.Put(',');
    CsvField(out, game.score);
    out.Put(game.score != kUnplayedScore ? ",true," : ",false,");
    if (maps) {
        out.Int(maps->a);
        out.Put(',');
        out.Int(maps->b);
    } else {
        out.Put(',');
    }
    out.Put("\r\n");
}

// Both writers below inline the body, so that the sink stays a local of the loop.
[[gnu::always_inline]] inline void StandingsCsv(Sink& out, const League& league, const LeagueFigures& figures,
                                                Language language) {
    out.Put(kBom);
    // A spreadsheet shows the header to people: in their language. The English one is the
    // fields' own names, as the header always was.
    out.Put(language == Language::Russian
                ? "Место,Запись,Игрок,Раса,Игры,Победы,Ничьи,Поражения,Очки,Карт выиграно,Карт проиграно\r\n"
                : "rank,entry,name,race,games,wins,draws,losses,points,maps_won,maps_lost\r\n");
    for (const Standing& s : figures.standings) {
        const std::string& entry = league.roster[s.player];
        out.Int(s.rank);
        out.Put(',');
        CsvField(out, entry);
        out.Put(',');
        CsvField(out, EntryName(entry));
        out.Put(',');
        out.Put(RaceNameOf(s.race));
        for (const std::int32_t value :
             {s.games, s.wins, s.draws, s.losses, s.points, s.maps_won, s.maps_lost}) {
            out.Put(',');
            out.Int(value);
        }
        out.Put("\r\n");
    }
}

std::size_t GamesCsvBytes(const League& league) {
    return 128 + 48 * league.games.size() + 3 * GameTextBytes(league);
}

[[gnu::always_inline]] inline void GamesCsv(Sink& out, const League& league, Language language) {
    out.Put(kBom);
    out.Put(language == Language::Russian ? "Игра,Игрок 1,Игрок 2,Счёт,Сыграна,Карты 1,Карты 2\r\n"
                                          : "caption,a,b,score,played,maps_a,maps_b\r\n");
    for (const Game& game : league.games) {
        if (game.caption.size() + game.score.size() > kTextPiece) {
            LongGameLine(out, game);
            continue;
        }
        const auto sides = SplitCaption(game.caption);
        const auto maps = ScoreMaps(game.score);
        // Twice the caption's room: once for itself, once for the two sides it holds.
        char* p = out.Room(64 + 2 * TextRoom(game.caption.size()) + TextRoom(game.score.size()));
        p = CsvAt(p, game.caption);
        *p++ = ',';
        if (sides)
            p = CsvAt(p, sides->first);
        *p++ = ',';
        if (sides)
            p = CsvAt(p, sides->second);
        *p++ = ',';
        p = CsvAt(p, game.score);
        p = game.score != kUnplayedScore ? Lit(p, ",true,") : Lit(p, ",false,");
        if (maps) {
            p = IntAt(p, maps->a);
            *p++ = ',';
            p = IntAt(p, maps->b);
        } else {
            *p++ = ',';
        }
        out.Commit(Lit(p, "\r\n"));
    }
}

}  // namespace

std::string WriteStandingsCsv(const League& league, const LeagueFigures& figures, Language language) {
    Sink out(256 + 160 * figures.standings.size());
    StandingsCsv(out, league, figures, language);
    return std::move(out).Take();
}

std::string WriteStandingsCsv(const League& league, const LeagueFigures& figures) {
    return WriteStandingsCsv(league, figures, Language::English);
}

void WriteStandingsCsv(const League& league, const LeagueFigures& figures, Language language,
                       const std::function<void(std::string_view)>& write) {
    Sink out(256 + 160 * figures.standings.size(), write);
    StandingsCsv(out, league, figures, language);
    std::move(out).Take();
}

std::string WriteStandingsCsv(const League& league) {
    return WriteStandingsCsv(league, ComputeLeagueFigures(league, {}, kStandingsCsvFigures));
}

std::string WriteGamesCsv(const League& league, Language language) {
    Sink out(GamesCsvBytes(league));
    GamesCsv(out, league, language);
    return std::move(out).Take();
}

void WriteGamesCsv(const League& league, Language language,
                   const std::function<void(std::string_view)>& write) {
    Sink out(GamesCsvBytes(league), write);
    GamesCsv(out, league, language);
    std::move(out).Take();
}

}  // namespace velmora
