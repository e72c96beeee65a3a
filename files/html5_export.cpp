/*
 * Builds one self-contained HTML5 page from a league and its computed figures, with the stylesheet
 * inline and the race pictures as data URIs. Html5Page holds the whole order of the page: head and
 * title, date, standings, crosstable, matchups, forecast, games. The public functions differ in
 * whether the figures are computed first and whether the page is returned or handed to a callback.
 * Two kinds of text meet here and must not be mixed: the league's texts are Windows-1251 and go
 * through Html or Escape, while the page's own words are UTF-8 markup and are put as they stand.
 * The section writers index the roster by positions held in the figures, so both must come from
 * the same league.
 */
#include "files/html5_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "files/escaping.h"
#include "files/rounds_text.h"
#include "league/analysis.h"
#include "league/chance_text.h"

namespace velmora {

using namespace escaping;

namespace {

// HTML character data or attribute value: & < > " ' as references; control characters, which
// HTML forbids in a document, as the replacement character (tab and line feed stay).
constexpr PieceTable kHtmlPieces = [] {
    // One ready piece of output for each of the 256 byte values, built at compile time. The five
    // markup characters leave the switch with continue, which goes straight on to the next byte,
    // so the general rule below does not overwrite their pieces.
    PieceTable table{};
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t cp = Cp1251CodePoint(static_cast<unsigned char>(b));
        switch (b) {
        case '&': table[b] = MakePiece("&amp;"); continue;
        case '<': table[b] = MakePiece("&lt;"); continue;
        case '>': table[b] = MakePiece("&gt;"); continue;
        case '"': table[b] = MakePiece("&quot;"); continue;
        case '\'': table[b] = MakePiece("&#39;"); continue;
        default: break;
        }
        // The test is on the code point and not on the byte: byte 0x80 of Windows-1251 is the
        // letter U+0402 and must pass, though 0x80 as a code point would be a control. Carriage
        // return is not among the exceptions, so it becomes the replacement character.
        const bool control = (cp < 0x20 && b != '\t' && b != '\n') || (cp >= 0x7F && cp < 0xA0);
        table[b] = control ? MakePiece("\xEF\xBF\xBD") : Utf8Piece(static_cast<unsigned char>(b));
    }
    return table;
}();

// The escaping rules as PutText and Escape take them: the table of pieces and a quick test for
// text that needs none of them.
struct HtmlText {
    static constexpr const PieceTable& kTable = kHtmlPieces;
    // Looks at the eight bytes of a word at once; true means that they can be copied unchanged. It
    // must be false for every byte whose piece in kHtmlPieces differs from the byte itself, so a
    // new special character has to be added in both places. The reverse is harmless: tab and line
    // feed fail the test too, and the table then gives them back unchanged.
    static constexpr bool Plain(std::uint64_t w) {
        return !((w & kHighs) | Below(w, 0x20) | Holds(w, 0x7F) | Holds(w, '&') | Holds(w, '<') |
                 Holds(w, '>') | Holds(w, '"') | Holds(w, '\''));
    }
};

// For Windows-1251 text only. The strings of PageWords are UTF-8 with markup in them; sent through
// here, their letters would be converted a second time and their tags would show as text.
[[gnu::always_inline]] inline void Html(Sink& out, std::string_view cp1251) {
    PutText<HtmlText>(out, cp1251);
}

// Light colours first, dark ones for a dark desktop; every text colour keeps at least 4.5:1
// against the background it stands on. Wide tables scroll inside their box, so that a phone's
// page never scrolls sideways.
constexpr std::string_view kStyle =
    ":root{color-scheme:light dark;--bg:#ffffff;--fg:#1b1b1b;--muted:#545454;--line:#b8b8b8;"
    "--head-bg:#1f3a5f;--head-fg:#ffffff;--alt:#f2f4f7;--won:#d7eed7;--drawn:#f4ebc6;--lost:#f6d6d6;"
    "--self:#dddddd;--score:#8a1c1c}\n"
    "@media (prefers-color-scheme:dark){:root{--bg:#15171a;--fg:#e8e8e8;--muted:#b4b4b4;--line:#4a4f57;"
    "--head-bg:#2b4a75;--head-fg:#ffffff;--alt:#1d2025;--won:#1e3b23;--drawn:#3b3414;--lost:#4a1e1e;"
    "--self:#2c2c2c;--score:#ffa3a3}}\n"
    "*{box-sizing:border-box}\n"
    "html{-webkit-text-size-adjust:100%;text-size-adjust:100%}\n"
    "body{margin:0;padding:12px;background:var(--bg);color:var(--fg);"
    "font:16px/1.45 system-ui,-apple-system,\"Segoe UI\",Roboto,\"DejaVu Sans\",sans-serif}\n"
    "main{max-width:1200px;margin:0 auto}\n"
    "h1{font-size:1.6rem;margin:.2em 0;overflow-wrap:anywhere}\n"
    "h1 .period{display:block;font-size:1rem;font-weight:normal;color:var(--muted)}\n"
    "h2{font-size:1.2rem;margin:1.2em 0 .4em}\n"
    ".scroll{overflow-x:auto;max-width:100%}\n"
    "table{border-collapse:collapse;margin:0 0 .5em;background:var(--bg)}\n"
    "th,td{border:1px solid var(--line);padding:3px 7px;text-align:center;white-space:nowrap}\n"
    "thead th{background:var(--head-bg);color:var(--head-fg);font-weight:600}\n"
    "tbody tr:nth-child(even){background:var(--alt)}\n"
    "th[scope=row],td.name{text-align:left}\n"
    "td.pic{padding:1px 4px}\n"
    "td.pic img{display:block;margin:auto}\n"
    "td.points{font-weight:700}\n"
    "td.score{color:var(--score);font-weight:700}\n"
    ".cross td{min-width:2.6em}\n"
    ".cross td.won{background:var(--won)}\n"
    ".cross td.drawn{background:var(--drawn)}\n"
    ".cross td.lost{background:var(--lost)}\n"
    ".cross td.self{background:var(--self)}\n"
    "p.note{color:var(--muted);font-size:.9rem;margin:.2em 0 .6em}\n"
    "p.updated{color:var(--muted);font-size:.9rem;margin:0 0 .6em}\n"
    // The crosstable's names stay in place while its cells scroll under them.
    ".cross th:first-child{position:sticky;left:0;z-index:1;background:var(--bg)}\n"
    ".cross thead th:first-child{background:var(--head-bg);z-index:2}\n"
    ".cross tbody tr:nth-child(even) th{background:var(--alt)}\n"
    // A phone: the place, the name and the points of every row in view, the name wrapped when
    // long; the rest of the record steps aside.
    "@media (max-width:640px){.standings .minor{display:none}"
    ".standings td.name{white-space:normal;overflow-wrap:anywhere;min-width:5em}}\n";

// The race pictures, 31 x 29 like the page's BMP files, drawn as small vector emblems.
constexpr std::array<std::string_view, 4> kRaceSvgs = {
    // Zerg: a claw on violet.
    "<svg xmlns='http://www.w3.org/2000/svg' width='31' height='29' viewBox='0 0 31 29'>"
    "<rect width='31' height='29' rx='4' fill='#4f1a61'/>"
    "<path d='M6 24C8 12 13 5 15.5 3C18 5 23 12 25 24C21 18 18 16 15.5 16C13 16 10 18 6 24Z' fill='#d9a6f2'/>"
    "</svg>",
    // Terran: a shield on navy.
    "<svg xmlns='http://www.w3.org/2000/svg' width='31' height='29' viewBox='0 0 31 29'>"
    "<rect width='31' height='29' rx='4' fill='#173a73'/>"
    "<path d='M15.5 3L25 7V14C25 20 20.5 24 15.5 26C10.5 24 6 20 6 14V7Z' fill='#a9c8ff'/>"
    "<path d='M15.5 7V22' stroke='#173a73' stroke-width='2'/></svg>",
    // Protoss: a golden crystal.
    "<svg xmlns='http://www.w3.org/2000/svg' width='31' height='29' viewBox='0 0 31 29'>"
    "<rect width='31' height='29' rx='4' fill='#5e4a0c'/>"
    "<path d='M15.5 2L25 14.5L15.5 27L6 14.5Z' fill='#ffd35a'/>"
    "<path d='M15.5 7L20 14.5L15.5 22L11 14.5Z' fill='#fff2c2'/></svg>",
    // Random: a die.
    "<svg xmlns='http://www.w3.org/2000/svg' width='31' height='29' viewBox='0 0 31 29'>"
    "<rect width='31' height='29' rx='4' fill='#3d3d3d'/>"
    "<rect x='6.5' y='5' width='18' height='18' rx='3' fill='#eeeeee'/>"
    "<circle cx='11' cy='9.5' r='2' fill='#3d3d3d'/><circle cx='15.5' cy='14' r='2' fill='#3d3d3d'/>"
    "<circle cx='20' cy='18.5' r='2' fill='#3d3d3d'/></svg>",
};

// Standard Base64 with padding: three bytes make 24 bits, written as four digits of six bits each.
// The pictures need it because their SVG holds quotes, angle brackets and #, which could not stand
// raw in the src attribute's data URI.
std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four digits for each group of three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size and not i < size - 2, which would wrap round to a huge unsigned
    // number for an input of fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts keep a byte of 0x80 or more from being sign-extended, which would set all the
        // bits above it.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    // One or two bytes are left over here. A single "M" is 0x4D, or 010011 010000 once filled up
    // with zero bits: digits 19 and 16, "TQ", and then "==". With two bytes the third digit is
    // real and only the last is "=".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The picture cell of each race, and the empty one for none, built once.
const std::array<std::string, 5>& RaceCells() {
    // A local static, so the first call builds the cells, and the language makes that safe when
    // several threads call at once. Callers get a reference that stays valid afterwards.
    static const std::array<std::string, 5> cells = [] {
        std::array<std::string, 5> result;
        // Index i must mean the same race in kRaceSvgs, in kRaceNames and in a standing's race
        // number. The name goes into the alt attribute unescaped, so the race names must stay free
        // of quotes and markup.
        for (std::size_t i = 0; i < 4; ++i)
            result[i] = "<td class=\"pic\"><img src=\"data:image/svg+xml;base64," + Base64(kRaceSvgs[i]) +
                        "\" width=\"31\" height=\"29\" alt=\"" + std::string(kRaceNames[i]) + "\"></td>";
        result[4] = "<td class=\"pic\"></td>";
        return result;
    }();
    return cells;
}

void Cell(Sink& out, long long value) {
    out.Put("<td>");
    out.Int(value);
    out.Put("</td>");
}

// A cell a phone leaves out.
void MinorCell(Sink& out, long long value) {
    // The class works through the rule for ".standings .minor" in kStyle, which hides it on
    // screens up to 640px wide. The head of the same column has to carry the class as well, or on
    // a phone the heads would stand over the wrong columns.
    out.Put("<td class=\"minor\">");
    out.Int(value);
    out.Put("</td>");
}

// A won-lost count of maps as one cell: "<td>5-3</td>".
void MapsCell(Sink& out, long long won, long long lost) {
    out.Put("<td>");
    out.Int(won);
    out.Put('-');
    out.Int(lost);
    out.Put("</td>");
}

// Only a gain needs help, since Int writes the minus itself: 2 gives "+2", 0 gives "0" and -2
// gives "-2".
void Signed(Sink& out, long long value) {
    if (value > 0)
        out.Put('+');
    out.Int(value);
}

// The page's own words in one language; the league's texts and the race names are the same in
// both.
struct PageWords {
    // These strings are put on the page raw, so they must be UTF-8 and already escaped. Many are
    // fragments rather than whole elements: each head opens a section's table, and the section's
    // writer adds the rows and the closing tags. A tag added to a head therefore needs its closing
    // tag in the writer, and in both languages.
    std::string_view lang;
    std::string_view league;  // the title of a league with neither clan nor period
    std::string_view updated;
    // A const char* and not a view, because strftime needs a terminated string. The result must
    // also fit the 32-byte buffer in Html5Page.
    const char* stamp_format;  // strftime's, for the date of the figures
    std::string_view standings_title;
    std::string_view standings_head;
    // Ends inside the head row, after the cell for the names: HtmlCrosstable adds one column for
    // each player and only then closes the row.
    std::string_view cross_head;
    std::string_view matchups_head;
    // Opens a note paragraph that forecast_head closes; between them goes either finished or the
    // two chances texts around the number of seasons.
    std::string_view forecast_title;
    std::string_view finished;
    std::string_view chances_lead;  // up to the number of seasons
    std::string_view chances_tail;  // after it
    std::string_view forecast_head;
    char decimal;  // of the expected points and the chances
    std::string_view clinched_first, cannot_top3_clinched, cannot_can_top3, cannot_no_top3, cannot_first,
        can_finish_first, undetermined;
    std::string_view games_head;
    // Closes the cell of the first player and opens that of the second, so it takes the place of
    // both the score and the tags around it.
    std::string_view not_played;  // the whole middle cell of an unplayed game
};

// Designated initializers must keep the order in which PageWords declares its fields. A field left
// out would compile and leave an empty string, which for a head means a table that is never
// opened.
constexpr PageWords kRussianWords{
    .lang = "ru",
    .league = "Лига",
    .updated = "Обновлено: ",
    .stamp_format = "%d.%m.%Y %H:%M",
    .standings_title = "<section><h2>Турнирная таблица</h2>",
    .standings_head =
        "<div class=\"scroll\"><table class=\"standings\">\n"
        "<thead><tr><th scope=\"col\">№</th><th scope=\"col\">Раса</th><th scope=\"col\">Игрок</th>"
        "<th scope=\"col\" title=\"Игры\">И</th><th scope=\"col\" class=\"minor\" title=\"Победы\">В</th>"
        "<th scope=\"col\" class=\"minor\" title=\"Ничьи\">Н</th>"
        "<th scope=\"col\" class=\"minor\" title=\"Поражения\">П</th>"
        "<th scope=\"col\">Очки</th><th scope=\"col\" class=\"minor\">Карты</th>"
        "<th scope=\"col\" class=\"minor\" title=\"Разница карт\">±</th></tr></thead>\n<tbody>\n",
    .cross_head =
        "<section><h2>Перекрёстная таблица</h2>"
        "<p class=\"note\">Счёт со стороны игрока строки; столбцы пронумерованы как строки.</p>"
        "<div class=\"scroll\"><table class=\"cross\">\n<thead><tr><th scope=\"col\">Игрок</th>",
    .matchups_head =
        "<section><h2>Расы друг против друга</h2><div class=\"scroll\"><table class=\"matchups\">\n"
        "<thead><tr><th scope=\"col\">Пара</th><th scope=\"col\">Серии</th>"
        "<th scope=\"col\" title=\"Победы первой расы\">В</th><th scope=\"col\" title=\"Ничьи\">Н</th>"
        "<th scope=\"col\" title=\"Поражения первой расы\">П</th><th scope=\"col\">Карты</th></tr></thead>\n"
        "<tbody>\n",
    .forecast_title = "<section><h2>Прогноз</h2><p class=\"note\">",
    .finished = "Все игры сыграны: таблица окончательная.",
    .chances_lead = "Шансы по ",
    .chances_tail =
        " разыгранным заново оставшимся играм; слова в столбце «Итог» доказаны для любых их счетов.",
    .forecast_head =
        "</p><div class=\"scroll\"><table class=\"forecast\">\n"
        "<thead><tr><th scope=\"col\">Игрок</th><th scope=\"col\">Очки</th>"
        "<th scope=\"col\" title=\"Очки, если выиграть все оставшиеся игры\">Максимум</th>"
        "<th scope=\"col\" title=\"Ожидаемые очки в конце\">Ожидается</th>"
        "<th scope=\"col\">Первое место</th><th scope=\"col\">Тройка</th>"
        "<th scope=\"col\">Итог</th></tr></thead>\n<tbody>\n",
    .decimal = ',',
    .clinched_first = "первое место обеспечено",
    .cannot_top3_clinched = "первым не станет, тройка обеспечена",
    .cannot_can_top3 = "первым не станет, может войти в тройку",
    .cannot_no_top3 = "первым не станет, в тройку не войдёт",
    .cannot_first = "первым не станет",
    .can_finish_first = "может стать первым",
    .undetermined = "не определено",
    .games_head =
        "<section><h2>Игры</h2><div class=\"scroll\"><table class=\"games\">\n"
        "<thead><tr><th scope=\"col\">Игрок</th><th scope=\"col\">Счёт</th><th scope=\"col\">Игрок</th>"
        "</tr></thead>\n<tbody>\n",
    .not_played = "</td><td>не сыграна</td><td class=\"name\">",
};

// The columns must match the Russian heads in number, order and "minor" class, as the same code
// writes the rows under both. The apostrophe in the crosstable's note is already a reference
// because these strings are not escaped later.
constexpr PageWords kEnglishWords{
    .lang = "en",
    .league = "League",
    .updated = "Updated: ",
    .stamp_format = "%Y-%m-%d %H:%M",
    .standings_title = "<section><h2>Standings</h2>",
    .standings_head =
        "<div class=\"scroll\"><table class=\"standings\">\n"
        "<thead><tr><th scope=\"col\">#</th><th scope=\"col\">Race</th><th scope=\"col\">Player</th>"
        "<th scope=\"col\" title=\"Games\">G</th><th scope=\"col\" class=\"minor\" title=\"Wins\">W</th>"
        "<th scope=\"col\" class=\"minor\" title=\"Draws\">D</th>"
        "<th scope=\"col\" class=\"minor\" title=\"Losses\">L</th>"
        "<th scope=\"col\">Points</th><th scope=\"col\" class=\"minor\">Maps</th>"
        "<th scope=\"col\" class=\"minor\" title=\"Map difference\">±</th></tr></thead>\n<tbody>\n",
    .cross_head =
        "<section><h2>Crosstable</h2>"
        "<p class=\"note\">Scores from the row player&#39;s side; the columns are numbered as the rows.</p>"
        "<div class=\"scroll\"><table class=\"cross\">\n<thead><tr><th scope=\"col\">Player</th>",
    .matchups_head =
        "<section><h2>Races against each other</h2><div class=\"scroll\"><table class=\"matchups\">\n"
        "<thead><tr><th scope=\"col\">Pair</th><th scope=\"col\">Series</th>"
        "<th scope=\"col\" title=\"Wins of the first race\">W</th><th scope=\"col\" title=\"Draws\">D</th>"
        "<th scope=\"col\" title=\"Losses of the first race\">L</th><th "
        "scope=\"col\">Maps</th></tr></thead>\n"
        "<tbody>\n",
    .forecast_title = "<section><h2>Forecast</h2><p class=\"note\">",
    .finished = "All games have been played: the table is final.",
    .chances_lead = "Chances from ",
    .chances_tail =
        " replays of the remaining games; the words in the Outcome column are proved for every score of "
        "those games.",
    .forecast_head =
        "</p><div class=\"scroll\"><table class=\"forecast\">\n"
        "<thead><tr><th scope=\"col\">Player</th><th scope=\"col\">Points</th>"
        "<th scope=\"col\" title=\"Points if every remaining game is won\">Maximum</th>"
        "<th scope=\"col\" title=\"Expected points at the end\">Expected</th>"
        "<th scope=\"col\">First place</th><th scope=\"col\">Top three</th>"
        "<th scope=\"col\">Outcome</th></tr></thead>\n<tbody>\n",
    .decimal = '.',
    .clinched_first = "first place secured",
    .cannot_top3_clinched = "cannot finish first, top three secured",
    .cannot_can_top3 = "cannot finish first, can still reach the top three",
    .cannot_no_top3 = "cannot finish first, cannot reach the top three",
    .cannot_first = "cannot finish first",
    .can_finish_first = "can finish first",
    .undetermined = "not decided",
    .games_head =
        "<section><h2>Games</h2><div class=\"scroll\"><table class=\"games\">\n"
        "<thead><tr><th scope=\"col\">Player</th><th scope=\"col\">Score</th><th scope=\"col\">Player</th>"
        "</tr></thead>\n<tbody>\n",
    .not_played = "</td><td>not played</td><td class=\"name\">",
};

// Any language but English gets the Russian words. The reference is to a constant, so it stays
// valid for as long as the program runs.
const PageWords& WordsOf(Language language) {
    return language == Language::English ? kEnglishWords : kRussianWords;
}

// Ten cells to a row, matching the ten heads of standings_head. The rows come in the order the
// figures hold them; nothing is sorted here.
void HtmlStandings(Sink& out, const League& league, const LeagueFigures& figures, Language language,
                   const PageWords& words) {
    // The title is kept apart from the table's head so that the tie-break sentence can stand
    // between them. That sentence is already UTF-8 and is therefore put without escaping.
    out.Put(words.standings_title);
    // The rule that ranked players level on points, as the window's results page names it.
    out.Put("<p class=\"note\">");
    out.Put(TieBreakSentenceUtf8(league.rules.tiebreak, language));
    out.Put("</p>");
    out.Put(words.standings_head);
    const std::array<std::string, 5>& races = RaceCells();
    for (const Standing& s : figures.standings) {
        out.Put("<tr><td>");
        out.Int(s.rank);
        out.Put("</td>");
        // A race number outside 0 to 3 picks cell 4, the empty one, so the row keeps its ten cells
        // and the columns after it stay in line.
        out.Put(races[s.race >= 0 && s.race < 4 ? static_cast<std::size_t>(s.race) : 4]);
        out.Put("<td class=\"name\">");
        // The index is not checked against the roster, so the figures must have been computed from
        // this very league, with its roster unchanged since.
        Html(out, EntryName(league.roster[s.player]));
        out.Put("</td>");
        Cell(out, s.games);
        MinorCell(out, s.wins);
        MinorCell(out, s.draws);
        MinorCell(out, s.losses);
        out.Put("<td class=\"points\">");
        out.Int(s.points);
        out.Put("</td><td class=\"minor\">");
        out.Int(s.maps_won);
        out.Put('-');
        out.Int(s.maps_lost);
        out.Put("</td><td class=\"minor\">");
        // Widened before the subtraction, so that the difference cannot overflow an int. Maps of
        // 5-3 show as "+2", and 3-5 as "-2".
        Signed(out, static_cast<long long>(s.maps_won) - s.maps_lost);
        out.Put("</td></tr>\n");
    }
    out.Put("</tbody></table></div></section>\n");
}

// Players stand in roster order here, not by rank, so the numbers are roster positions and can
// differ from the places in the standings. Column j + 1 is the player of row j + 1; the column's
// title attribute gives the name. The roster needs at least cross.size entries.
void HtmlCrosstable(Sink& out, const League& league, const Crosstable& cross, const PageWords& words) {
    out.Put(words.cross_head);
    for (std::size_t j = 0; j < cross.size; ++j) {
        out.Put("<th scope=\"col\" title=\"");
        Html(out, EntryName(league.roster[j]));
        out.Put("\">");
        out.Int(static_cast<long long>(j) + 1);
        out.Put("</th>");
    }
    out.Put("</tr></thead>\n<tbody>\n");
    for (std::size_t i = 0; i < cross.size; ++i) {
        out.Put("<tr><th scope=\"row\">");
        out.Int(static_cast<long long>(i) + 1);
        out.Put(". ");
        Html(out, EntryName(league.roster[i]));
        out.Put("</th>");
        // The cells lie row after row in one array: with 4 players, row 2 starts at cell 8. Cell j
        // of a row is the result against player j, seen from the row's player.
        const CrossCell* cells = &cross.cells[i * cross.size];
        for (std::size_t j = 0; j < cross.size; ++j) {
            const CrossCell& cell = cells[j];
            // Everything up to the Commit is written through the bare pointer, so this one request
            // must cover the whole cell. The longest markup is the drawn cell's, 18 bytes to open
            // and 5 to close, which the 32 covers; a longer class name has to be counted against
            // it. The score gets its own room because escaping can lengthen it.
            char* p = out.Room(32 + TextRoom(cell.score.size()));
            switch (cell.result) {
            case CrossCell::Result::None:
                // Only the diagonal gets the "self" shade; other cells without a result stay
                // blank. These cells and the unplayed ones are complete already, so they are
                // committed here and continue moves on to the next column, past the score and
                // closing tag below.
                p = i == j ? Lit(p, "<td class=\"self\"></td>") : Lit(p, "<td></td>");
                out.Commit(p);
                continue;
            case CrossCell::Result::Unplayed: out.Commit(Lit(p, "<td>·</td>")); continue;
            case CrossCell::Result::Won: p = Lit(p, "<td class=\"won\">"); break;
            case CrossCell::Result::Drawn: p = Lit(p, "<td class=\"drawn\">"); break;
            case CrossCell::Result::Lost: p = Lit(p, "<td class=\"lost\">"); break;
            }
            p = Escape<HtmlText>(p, cell.score);
            out.Commit(Lit(p, "</td>"));
        }
        out.Put("</tr>\n");
    }
    out.Put("</tbody></table></div></section>\n");
}

// One row for each pair in kMatchupPairs, in that order. The record is read as [x][y], from the
// side of the race named first, which is what the titles of the win and loss columns promise;
// swapping the indices would swap those columns.
void HtmlMatchups(Sink& out, const MatchupMatrix& matchups, const PageWords& words) {
    out.Put(words.matchups_head);
    for (const auto& [x, y] : kMatchupPairs) {
        const Record& r = matchups[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        out.Put("<tr><th scope=\"row\">");
        out.Put(kRaceNames[static_cast<std::size_t>(x)]);
        out.Put(" – ");
        out.Put(kRaceNames[static_cast<std::size_t>(y)]);
        out.Put("</th>");
        Cell(out, r.series);
        Cell(out, r.wins);
        Cell(out, r.draws);
        Cell(out, r.losses);
        MapsCell(out, r.maps_won, r.maps_lost);
        out.Put("</tr>\n");
    }
    out.Put("</tbody></table></div></section>\n");
}

// One decimal, with the language's decimal sign.
void Decimal1(Sink& out, double value, char decimal) {
    // Used for the expected points; the chances get their decimal sign from the functions that
    // make their texts.
    std::array<char, 32> text{};
    // A NaN or an infinity would print as a word, so it is shown as 0.0 instead.
    const int n = std::snprintf(text.data(), text.size(), "%.1f", std::isfinite(value) ? value : 0.0);
    // Puts the page's decimal sign in place of the point: 12.34 is first "12.3" and then "12,3" on
    // the Russian page.
    for (int i = 0; i < n; ++i)
        if (text[static_cast<std::size_t>(i)] == '.')
            text[static_cast<std::size_t>(i)] = decimal;
    out.Put(std::string_view(text.data(), static_cast<std::size_t>(std::max(n, 0))));
}

// What the exact decisions proved of a row's places, in words; nothing is said that is not proved.
std::string_view ForecastOutcome(const PlaceProofs& proofs, const PageWords& words) {
    // The strongest statement comes first and each later test relies on the ones before it. With
    // first place ruled out, a secured top three is asked for before a merely possible one, since
    // the reverse order could give the weaker words to a player who has secured it.
    if (proofs.clinched_first == Proof::Yes)
        return words.clinched_first;
    if (proofs.can_finish_first == Proof::No) {
        if (proofs.clinched_top3 == Proof::Yes)
            return words.cannot_top3_clinched;
        if (proofs.can_top3 == Proof::Yes)
            return words.cannot_can_top3;
        if (proofs.can_top3 == Proof::No)
            return words.cannot_no_top3;
        // The top three is neither secured nor decided as possible or impossible, so only the lost
        // first place is stated.
        return words.cannot_first;
    }
    // Both proofs are needed. If first place is possible but it is not settled whether it is
    // already secured, the row says "not decided" rather than suggest that it is still open.
    if (proofs.can_finish_first == Proof::Yes && proofs.clinched_first == Proof::No)
        return words.can_finish_first;
    return words.undetermined;
}

// The rows follow the forecast's own order and carry their own entry, so neither the roster nor
// the standings are needed here. Each row has seven cells, as forecast_head has.
void HtmlForecast(Sink& out, const Forecast& forecast, const PageWords& words) {
    out.Put(words.forecast_title);
    // This choice only fills the note paragraph that forecast_title has opened. The table follows
    // in both cases, also when all the games are played.
    if (forecast.finished) {
        out.Put(words.finished);
    } else {
        out.Put(words.chances_lead);
        out.Int(forecast.seasons);
        out.Put(words.chances_tail);
    }
    out.Put(words.forecast_head);
    for (const ForecastRow& row : forecast.rows) {
        out.Put("<tr><td class=\"name\">");
        Html(out, EntryName(row.entry));
        out.Put("</td>");
        Cell(out, row.points);
        Cell(out, row.max_points);
        // Figures with the page's decimal comma; 0 and 100 % only where proved (the chance texts
        // are Windows-1251, with a no-break space before the sign).
        out.Put("<td>");
        Decimal1(out, row.expected_points, words.decimal);
        out.Put("</td><td>");
        Html(out, FirstPlaceText(row, words.decimal, "\xA0%"));
        out.Put("</td><td>");
        Html(out, TopThreeText(row, words.decimal, "\xA0%"));
        out.Put("</td><td>");
        // Put and not Html, unlike the two chances before it: the outcome comes from PageWords and
        // is already UTF-8.
        out.Put(ForecastOutcome(row.proofs, words));
        out.Put("</td></tr>\n");
    }
    out.Put("</tbody></table></div></section>\n");
}

// An entry's name, or the whole side when it is too short to carry a race suffix.
std::string_view SideName(std::string_view side) {
    const std::string_view name = EntryName(side);
    return name.empty() ? side : name;
}

// A game's row piece by piece, as HtmlGames writes it: room for the whole row of a long caption
// would be six times its size.
[[gnu::noinline]] void LongGameRow(Sink& out, const Game& game, const PageWords& words) {
    // Must give the same bytes as the quick path in HtmlGames, so a change to a row's markup
    // belongs in both. Here each part goes to the sink by itself, so no single request has to hold
    // the whole row.
    const auto sides = SplitCaption(game.caption);
    out.Put("<tr><td class=\"name\">");
    Html(out, sides ? SideName(sides->first) : std::string_view(game.caption));
    if (game.score == kUnplayedScore) {
        out.Put(words.not_played);
    } else {
        out.Put("</td><td class=\"score\">");
        Html(out, game.score);
        out.Put("</td><td class=\"name\">");
    }
    // A caption that does not split into two sides went whole into the first cell. The last cell
    // is still there but empty, which keeps three cells in the row.
    if (sides)
        Html(out, SideName(sides->second));
    out.Put("</td></tr>\n");
}

// Games come in the order of the league's list, and their scores are shown as text without being
// parsed, so a damaged score appears as it was written and raises no error here.
void HtmlGames(Sink& out, const League& league, const PageWords& words) {
    out.Put(words.games_head);
    for (const Game& game : league.games) {
        const auto sides = SplitCaption(game.caption);
        // Long rows take the other path before any room is asked for. The limit counts the caption
        // and the score together, before escaping.
        if (game.caption.size() + game.score.size() > kTextPiece) {
            LongGameRow(out, game, words);
            continue;
        }
        // The caption holds both names, so its room covers them.
        char* p = out.Room(128 + TextRoom(game.caption.size()) + TextRoom(game.score.size()));
        p = Lit(p, "<tr><td class=\"name\">");
        p = Escape<HtmlText>(p, sides ? SideName(sides->first) : std::string_view(game.caption));
        // Only the exact text of kUnplayedScore counts as not played; any other score, even an
        // empty one, gets a score cell.
        if (game.score == kUnplayedScore) {
            p = std::copy(words.not_played.begin(), words.not_played.end(), p);
        } else {
            p = Lit(p, "</td><td class=\"score\">");
            p = Escape<HtmlText>(p, game.score);
            p = Lit(p, "</td><td class=\"name\">");
        }
        if (sides)
            p = Escape<HtmlText>(p, SideName(sides->second));
        out.Commit(Lit(p, "</td></tr>\n"));
    }
    out.Put("</tbody></table></div></section>\n");
}

// Roughly the page's size, so that it is not moved again and again while it grows.
std::size_t PageBytes(const League& league, const LeagueFigures& figures) {
    // An estimate for the sink's first size, not a limit. For 10 players, 100 crosstable cells and
    // 45 games it is 12288 + 10240 + 2800 + 3600 = 28928 bytes, plus the games' texts. It is worth
    // adjusting when a section or the stylesheet grows much.
    return 12288 + 1024 * figures.standings.size() + 28 * figures.crosstable.cells.size() +
           80 * league.games.size() + GameTextBytes(league);
}

// Both writers below inline the body, so that the sink stays a local of its loops.
[[gnu::always_inline]] inline void Html5Page(Sink& out, const League& league, const LeagueFigures& figures,
                                             Language language) {
    // The figures must hold the standings, crosstable, matchups and forecast; nothing here checks
    // that they were computed. The race counters and races_error are not read, so an error kept
    // there does not stop this page.
    const PageWords& words = WordsOf(language);
    const Crosstable& cross = figures.crosstable;
    out.Put("<!DOCTYPE html>\n<html lang=\"");
    out.Put(words.lang);
    out.Put(
        "\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
    Html(out, league.clan);
    // The dash appears only between two texts that are both there: a clan alone or a period alone
    // stands by itself, and with neither the title is the page's word for a league.
    if (!league.clan.empty() && !league.period.empty())
        out.Put(" — ");
    Html(out, league.period);
    if (league.clan.empty() && league.period.empty())
        out.Put(words.league);
    out.Put("</title>\n<style>\n");
    out.Put(kStyle);
    out.Put("</style>\n</head>\n<body>\n<main>\n<h1>");
    Html(out, league.clan);
    out.Put("<span class=\"period\">");
    Html(out, league.period);
    out.Put("</span></h1>\n");
    // Zero means that the figures carry no date, and the line is then left out rather than showing
    // the start of the epoch.
    if (figures.computed != 0) {
        // The date of the figures, in the machine's own time.
        std::tm local{};
        // The _r form fills the caller's own struct and not a buffer shared by the whole process,
        // so pages can be written on several threads.
        localtime_r(&figures.computed, &local);
        char stamp[32];
        // strftime returns 0 when the text does not fit, and the buffer's content is then
        // undefined, so the paragraph is written only for a positive result. The stamp needs no
        // escaping, as both formats give only digits and punctuation.
        if (std::strftime(stamp, sizeof stamp, words.stamp_format, &local) > 0) {
            out.Put("<p class=\"updated\">");
            out.Put(words.updated);
            out.Put(std::string_view(stamp));
            out.Put("</p>\n");
        }
    }
    HtmlStandings(out, league, figures, language, words);
    HtmlCrosstable(out, league, cross, words);
    HtmlMatchups(out, figures.matchups, words);
    HtmlForecast(out, figures.forecast, words);
    HtmlGames(out, league, words);
    out.Put("</main>\n</body>\n</html>\n");
}

}  // namespace

// Computes nothing itself, so one set of figures can serve several exports or both languages.
std::string WriteHtml5Page(const League& league, const LeagueFigures& figures, Language language) {
    Sink out(PageBytes(league, figures));
    Html5Page(out, league, figures, language);
    return std::move(out).Take();
}

// The same text that every page carries in its style element. The view is to a constant and never
// goes stale.
std::string_view Html5PageStyle() {
    return kStyle;
}

// Gives the page to the callback instead of returning it. The body is the same Html5Page as above,
// so both forms have the same content; the result of Take is not used here.
void WriteHtml5Page(const League& league, const LeagueFigures& figures, Language language,
                    const std::function<void(std::string_view)>& write) {
    Sink out(PageBytes(league, figures), write);
    Html5Page(out, league, figures, language);
    std::move(out).Take();
}

// Computes the figures anew on each call, with the default forecast options and only the parts
// this page shows. The forecast is most of that work, so a caller who writes more than one page
// does better to compute the figures once and use the overload that takes them. A ConvertError
// from the computation passes through to the caller before any text is written.
std::string WriteHtml5Page(const League& league, Language language) {
    return WriteHtml5Page(league, ComputeLeagueFigures(league, {}, kHtml5PageFigures), language);
}

}  // namespace velmora
