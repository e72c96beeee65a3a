#include "files/exports.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "files/utf8.h"
#include "league/analysis.h"
#include "league/crosstable.h"
#include "league/forecast.h"
#include "league/matchups.h"
#include "league/race_stats.h"
#include "league/standings.h"

namespace velmora {

namespace {

constexpr std::array<std::string_view, 7> kFormatNames = {"text", "page",      "html", "json",
                                                          "csv",  "games-csv", "pdf"};

// --- Figures shared by the writers -----------------------------------------------------------

struct Standing {
    const ResultRow* row;
    const TPlayerStats* stats;
    int rank;
    int mapsWon;
    int mapsLost;
};

int ParseInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The map score "7-4" of a standings record as its two numbers.
std::pair<int, int> DiffMaps(std::string_view diff) {
    const std::size_t dash = diff.find('-');
    if (dash == std::string_view::npos)
        return {ParseInt(diff), 0};
    return {ParseInt(diff.substr(0, dash)), ParseInt(diff.substr(dash + 1))};
}

struct Table {
    StatsArray stats;
    std::vector<ResultRow> rows;
    std::vector<Standing> standings;

    explicit Table(const League& league) : rows(CalcResults(league, stats)) {
        standings.reserve(rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const auto [won, lost] = DiffMaps(stats[k].Diff);
            standings.push_back({&rows[k], &stats[k], ParseInt(rows[k].caption), won, lost});
        }
    }
};

// The race of an entry by its letter, or empty for none.
std::string_view RaceOfIndex(int index) {
    return index >= 0 && index < 4 ? kRaceNames[static_cast<std::size_t>(index)] : std::string_view();
}

std::string_view RaceOfEntry(std::string_view entry) {
    return RaceOfIndex(RaceImageIndex(EntryRaceLetter(entry)));
}

void AppendInt(std::string& out, long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// --- HTML ------------------------------------------------------------------------------------

// League text as UTF-8 character data or attribute value. Control characters, which HTML
// forbids in a document, show as the replacement character. Runs of plain ASCII are copied whole.
void AppendHtmlText(std::string& out, std::string_view cp1251) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        const char c = cp1251[i];
        const auto b = static_cast<unsigned char>(c);
        const bool plain =
            (b >= 0x20 && b < 0x7F && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'') ||
            c == '\t' || c == '\n';
        if (plain)
            continue;
        out.append(cp1251.data() + run, i - run);
        run = i + 1;
        switch (c) {
        case '&': out.append("&amp;"); continue;
        case '<': out.append("&lt;"); continue;
        case '>': out.append("&gt;"); continue;
        case '"': out.append("&quot;"); continue;
        case '\'': out.append("&#39;"); continue;
        default: break;
        }
        const char32_t cp = Cp1251CodePoint(b);
        AppendUtf8(out, (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) ? U'\uFFFD' : cp);
    }
    out.append(cp1251.data() + run, cp1251.size() - run);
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
    "p.note{color:var(--muted);font-size:.9rem;margin:.2em 0 .6em}\n";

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

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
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

// The <img> of each race, built once.
const std::array<std::string, 4>& RaceImages() {
    static const std::array<std::string, 4> images = [] {
        std::array<std::string, 4> result;
        for (std::size_t i = 0; i < 4; ++i)
            result[i] = "<img src=\"data:image/svg+xml;base64," + Base64(kRaceSvgs[i]) +
                        "\" width=\"31\" height=\"29\" alt=\"" + std::string(kRaceNames[i]) + "\">";
        return result;
    }();
    return images;
}

void AppendRaceCell(std::string& out, int index) {
    out.append("<td class=\"pic\">");
    if (index >= 0 && index < 4)
        out.append(RaceImages()[static_cast<std::size_t>(index)]);
    out.append("</td>");
}

void AppendCell(std::string& out, long long value) {
    out.append("<td>");
    AppendInt(out, value);
    out.append("</td>");
}

void AppendSigned(std::string& out, long long value) {
    if (value > 0)
        out.push_back('+');
    AppendInt(out, value);
}

// A chance as a percentage with one decimal: "37.5 %".
void AppendPercent(std::string& out, double p) {
    if (!std::isfinite(p))
        p = 0;
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%.1f\xC2\xA0%%", p * 100.0);
    out.append(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

void AppendFixed(std::string& out, double value) {
    if (!std::isfinite(value))
        value = 0;
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%.1f", value);
    out.append(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

void AppendStandingsTable(std::string& out, const Table& table) {
    out.append(
        "<section><h2>Турнирная таблица</h2><div class=\"scroll\"><table class=\"standings\">\n"
        "<thead><tr><th scope=\"col\">№</th><th scope=\"col\">Раса</th><th scope=\"col\">Игрок</th>"
        "<th scope=\"col\" title=\"Игры\">И</th><th scope=\"col\" title=\"Победы\">В</th>"
        "<th scope=\"col\" title=\"Ничьи\">Н</th><th scope=\"col\" title=\"Поражения\">П</th>"
        "<th scope=\"col\">Очки</th><th scope=\"col\">Карты</th>"
        "<th scope=\"col\" title=\"Разница карт\">±</th></tr></thead>\n<tbody>\n");
    for (const Standing& s : table.standings) {
        out.append("<tr>");
        AppendCell(out, s.rank);
        AppendRaceCell(out, s.row->imageIndex);
        out.append("<td class=\"name\">");
        AppendHtmlText(out, s.row->subItems[0]);
        out.append("</td>");
        AppendCell(out, s.stats->Games);
        AppendCell(out, s.stats->Wins);
        AppendCell(out, s.stats->Draws);
        AppendCell(out, s.stats->Losses);
        out.append("<td class=\"points\">");
        AppendInt(out, s.stats->Score);
        out.append("</td><td>");
        AppendInt(out, s.mapsWon);
        out.push_back('-');
        AppendInt(out, s.mapsLost);
        out.append("</td><td>");
        AppendSigned(out, static_cast<long long>(s.mapsWon) - s.mapsLost);
        out.append("</td></tr>\n");
    }
    out.append("</tbody></table></div></section>\n");
}

void AppendCrosstable(std::string& out, const League& league, const Crosstable& cross) {
    out.append(
        "<section><h2>Перекрёстная таблица</h2>"
        "<p class=\"note\">Счёт со стороны игрока строки; столбцы пронумерованы как строки.</p>"
        "<div class=\"scroll\"><table class=\"cross\">\n<thead><tr><th scope=\"col\">Игрок</th>");
    for (std::size_t j = 0; j < cross.size; ++j) {
        out.append("<th scope=\"col\" title=\"");
        AppendHtmlText(out, EntryName(league.roster[j]));
        out.append("\">");
        AppendInt(out, static_cast<long long>(j + 1));
        out.append("</th>");
    }
    out.append("</tr></thead>\n<tbody>\n");
    for (std::size_t i = 0; i < cross.size; ++i) {
        out.append("<tr><th scope=\"row\">");
        AppendInt(out, static_cast<long long>(i + 1));
        out.append(". ");
        AppendHtmlText(out, EntryName(league.roster[i]));
        out.append("</th>");
        for (std::size_t j = 0; j < cross.size; ++j) {
            const CrossCell& cell = cross.at(i, j);
            switch (cell.result) {
            case CrossCell::Result::None:
                out.append(i == j ? "<td class=\"self\"></td>" : "<td></td>");
                break;
            case CrossCell::Result::Unplayed: out.append("<td>·</td>"); break;
            case CrossCell::Result::Won:
            case CrossCell::Result::Drawn:
            case CrossCell::Result::Lost:
                out.append(cell.result == CrossCell::Result::Won     ? "<td class=\"won\">"
                           : cell.result == CrossCell::Result::Drawn ? "<td class=\"drawn\">"
                                                                     : "<td class=\"lost\">");
                AppendHtmlText(out, cell.score);
                out.append("</td>");
                break;
            }
        }
        out.append("</tr>\n");
    }
    out.append("</tbody></table></div></section>\n");
}

void AppendMatchups(std::string& out, const MatchupMatrix& matchups) {
    out.append(
        "<section><h2>Расы друг против друга</h2><div class=\"scroll\"><table class=\"matchups\">\n"
        "<thead><tr><th scope=\"col\">Пара</th><th scope=\"col\">Серии</th>"
        "<th scope=\"col\" title=\"Победы первой расы\">В</th><th scope=\"col\" title=\"Ничьи\">Н</th>"
        "<th scope=\"col\" title=\"Поражения первой расы\">П</th><th scope=\"col\">Карты</th></tr></thead>\n"
        "<tbody>\n");
    for (std::size_t p = 0; p < kMatchupPairs.size(); ++p) {
        const auto [x, y] = kMatchupPairs[p];
        const Record& r = matchups[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        out.append("<tr><th scope=\"row\">");
        out.append(kRaceNames[static_cast<std::size_t>(x)]);
        out.append(" – ");
        out.append(kRaceNames[static_cast<std::size_t>(y)]);
        out.append("</th>");
        AppendCell(out, r.series);
        AppendCell(out, r.wins);
        AppendCell(out, r.draws);
        AppendCell(out, r.losses);
        out.append("<td>");
        AppendInt(out, r.maps_won);
        out.push_back('-');
        AppendInt(out, r.maps_lost);
        out.append("</td></tr>\n");
    }
    out.append("</tbody></table></div></section>\n");
}

void AppendForecast(std::string& out, const Forecast& forecast) {
    out.append("<section><h2>Прогноз</h2><p class=\"note\">Шансы по ");
    AppendInt(out, forecast.seasons);
    out.append(
        " разыгранным заново оставшимся играм.</p><div class=\"scroll\"><table class=\"forecast\">\n"
        "<thead><tr><th scope=\"col\">Игрок</th><th scope=\"col\">Очки</th>"
        "<th scope=\"col\" title=\"Очки, если выиграть все оставшиеся игры\">Максимум</th>"
        "<th scope=\"col\" title=\"Ожидаемые очки в конце\">Ожидается</th>"
        "<th scope=\"col\">Первое место</th><th scope=\"col\">Тройка</th>"
        "<th scope=\"col\">Итог</th></tr></thead>\n<tbody>\n");
    for (const ForecastRow& row : forecast.rows) {
        out.append("<tr><td class=\"name\">");
        AppendHtmlText(out, EntryName(row.entry));
        out.append("</td>");
        AppendCell(out, row.points);
        AppendCell(out, row.max_points);
        out.append("<td>");
        AppendFixed(out, row.expected_points);
        out.append("</td><td>");
        AppendPercent(out, row.p_first);
        out.append("</td><td>");
        AppendPercent(out, row.p_top3);
        out.append("</td><td>");
        out.append(row.clinched_first     ? "первое место обеспечено"
                   : row.can_finish_first ? "может стать первым"
                                          : "первым не станет");
        out.append("</td></tr>\n");
    }
    out.append("</tbody></table></div></section>\n");
}

void AppendGames(std::string& out, const League& league) {
    out.append(
        "<section><h2>Игры</h2><div class=\"scroll\"><table class=\"games\">\n"
        "<thead><tr><th scope=\"col\">Игрок</th><th scope=\"col\">Счёт</th><th scope=\"col\">Игрок</th>"
        "</tr></thead>\n<tbody>\n");
    for (const Game& game : league.games) {
        const auto sides = SplitCaption(game.caption);
        out.append("<tr><td class=\"name\">");
        if (sides)
            AppendHtmlText(out, EntryName(sides->first).empty() ? sides->first : EntryName(sides->first));
        else
            AppendHtmlText(out, game.caption);
        out.append("</td>");
        if (game.score == kUnplayedScore) {
            out.append("<td>не сыграна</td>");
        } else {
            out.append("<td class=\"score\">");
            AppendHtmlText(out, game.score);
            out.append("</td>");
        }
        out.append("<td class=\"name\">");
        if (sides)
            AppendHtmlText(out, EntryName(sides->second).empty() ? sides->second : EntryName(sides->second));
        out.append("</td></tr>\n");
    }
    out.append("</tbody></table></div></section>\n");
}

// --- JSON ------------------------------------------------------------------------------------

void AppendJsonString(std::string& out, std::string_view cp1251) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t run = 0;
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        const char c = cp1251[i];
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x80 && c != '"' && c != '\\')
            continue;
        out.append(cp1251.data() + run, i - run);
        run = i + 1;
        if (b >= 0x80) {
            AppendUtf8(out, Cp1251CodePoint(b));
        } else if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else {
            out.append("\\u00");
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 15]);
        }
    }
    out.append(cp1251.data() + run, cp1251.size() - run);
    out.push_back('"');
}

void AppendJsonRace(std::string& out, std::string_view race) {
    if (race.empty()) {
        out.append("null");
    } else {
        out.push_back('"');
        out.append(race);
        out.push_back('"');
    }
}

void AppendJsonDouble(std::string& out, double value) {
    if (!std::isfinite(value))
        value = 0;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendJsonBool(std::string& out, bool value) {
    out.append(value ? "true" : "false");
}

// `"name": ` after a comma when it is not the object's first member.
void Key(std::string& out, std::string_view name, bool first = false) {
    if (!first)
        out.push_back(',');
    out.push_back('"');
    out.append(name);
    out.append("\":");
}

// --- CSV -------------------------------------------------------------------------------------

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kCsvLineEnd = "\r\n";

// A league text as one field: UTF-8, a leading apostrophe before = + - @ so that no spreadsheet
// takes it for a formula, quoted when it holds a comma, a quote or a line end.
void AppendCsvText(std::string& out, std::string_view cp1251) {
    const bool formula =
        !cp1251.empty() && (cp1251[0] == '=' || cp1251[0] == '+' || cp1251[0] == '-' || cp1251[0] == '@');
    bool quoted = false;
    for (const char c : cp1251)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            quoted = true;
            break;
        }
    if (quoted)
        out.push_back('"');
    if (formula)
        out.push_back('\'');
    std::size_t run = 0;
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        const char c = cp1251[i];
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80 && c != '"')
            continue;
        out.append(cp1251.data() + run, i - run);
        run = i + 1;
        if (c == '"')
            out.append("\"\"");
        else
            AppendUtf8(out, Cp1251CodePoint(b));
    }
    out.append(cp1251.data() + run, cp1251.size() - run);
    if (quoted)
        out.push_back('"');
}

}  // namespace

std::optional<ExportFormat> ExportFormatByName(std::string_view name) {
    for (std::size_t i = 0; i < kFormatNames.size(); ++i)
        if (kFormatNames[i] == name)
            return static_cast<ExportFormat>(i);
    return std::nullopt;
}

std::string_view ExportFormatName(ExportFormat format) {
    const auto i = static_cast<std::size_t>(format);
    return i < kFormatNames.size() ? kFormatNames[i] : std::string_view();
}

std::string WriteHtml5Page(const League& league) {
    const Table table(league);
    const Crosstable cross = BuildCrosstable(league);
    const MatchupMatrix matchups = CountMatchups(league);
    const Forecast forecast = ComputeForecast(league);

    std::string out;
    out.reserve(4096 + 160 * table.rows.size() + 24 * cross.cells.size() + 120 * league.games.size());
    out.append(
        "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
    AppendHtmlText(out, league.clan);
    if (!league.clan.empty() && !league.period.empty())
        out.append(" — ");
    AppendHtmlText(out, league.period);
    if (league.clan.empty() && league.period.empty())
        out.append("Лига");
    out.append("</title>\n<style>\n");
    out.append(kStyle);
    out.append("</style>\n</head>\n<body>\n<main>\n<h1>");
    AppendHtmlText(out, league.clan);
    out.append("<span class=\"period\">");
    AppendHtmlText(out, league.period);
    out.append("</span></h1>\n");
    AppendStandingsTable(out, table);
    AppendCrosstable(out, league, cross);
    AppendMatchups(out, matchups);
    AppendForecast(out, forecast);
    AppendGames(out, league);
    out.append("</main>\n</body>\n</html>\n");
    return out;
}

std::string WriteJson(const League& league) {
    const Table table(league);
    // The games page's counters, lost maps first as the page counts them.
    const RaceCounters lost = CountMapsLost(league.games);
    const RaceCounters won = CountMapsWon(league.games);
    const Crosstable cross = BuildCrosstable(league);
    const MatchupMatrix matchups = CountMatchups(league);
    const Forecast forecast = ComputeForecast(league);

    std::string out;
    out.reserve(1024 + 100 * league.roster.size() + 160 * table.rows.size() + 8 * cross.cells.size() +
                120 * league.games.size());
    out.append("{\"format\":\"velmora-league\",\"version\":1");
    Key(out, "clan");
    AppendJsonString(out, league.clan);
    Key(out, "period");
    AppendJsonString(out, league.period);

    Key(out, "players");
    out.push_back('[');
    for (std::size_t i = 0; i < league.roster.size(); ++i) {
        const std::string& entry = league.roster[i];
        out.append(i == 0 ? "\n{" : ",\n{");
        Key(out, "entry", true);
        AppendJsonString(out, entry);
        Key(out, "name");
        AppendJsonString(out, EntryName(entry));
        Key(out, "race");
        AppendJsonRace(out, RaceOfEntry(entry));
        out.push_back('}');
    }
    out.push_back(']');

    Key(out, "games");
    out.push_back('[');
    for (std::size_t i = 0; i < league.games.size(); ++i) {
        const Game& game = league.games[i];
        const auto sides = SplitCaption(game.caption);
        const auto maps = ScoreMaps(game.score);
        out.append(i == 0 ? "\n{" : ",\n{");
        Key(out, "caption", true);
        AppendJsonString(out, game.caption);
        Key(out, "a");
        if (sides)
            AppendJsonString(out, sides->first);
        else
            out.append("null");
        Key(out, "b");
        if (sides)
            AppendJsonString(out, sides->second);
        else
            out.append("null");
        Key(out, "score");
        AppendJsonString(out, game.score);
        Key(out, "played");
        AppendJsonBool(out, game.score != kUnplayedScore);
        Key(out, "maps");
        if (maps) {
            out.push_back('[');
            AppendInt(out, maps->a);
            out.push_back(',');
            AppendInt(out, maps->b);
            out.push_back(']');
        } else {
            out.append("null");
        }
        out.push_back('}');
    }
    out.push_back(']');

    Key(out, "standings");
    out.push_back('[');
    for (std::size_t k = 0; k < table.standings.size(); ++k) {
        const Standing& s = table.standings[k];
        out.append(k == 0 ? "\n{" : ",\n{");
        Key(out, "rank", true);
        AppendInt(out, s.rank);
        Key(out, "entry");
        AppendJsonString(out, s.row->entry);
        Key(out, "name");
        AppendJsonString(out, s.row->subItems[0]);
        Key(out, "race");
        AppendJsonRace(out, RaceOfIndex(s.row->imageIndex));
        Key(out, "games");
        AppendInt(out, s.stats->Games);
        Key(out, "wins");
        AppendInt(out, s.stats->Wins);
        Key(out, "draws");
        AppendInt(out, s.stats->Draws);
        Key(out, "losses");
        AppendInt(out, s.stats->Losses);
        Key(out, "points");
        AppendInt(out, s.stats->Score);
        Key(out, "maps_won");
        AppendInt(out, s.mapsWon);
        Key(out, "maps_lost");
        AppendInt(out, s.mapsLost);
        out.push_back('}');
    }
    out.push_back(']');

    Key(out, "races");
    out.push_back('{');
    for (std::size_t r = 0; r < 4; ++r) {
        out.append(r == 0 ? "\n" : ",\n");
        Key(out, kRaceNames[r], true);
        out.push_back('{');
        Key(out, "won", true);
        AppendInt(out, won[r]);
        Key(out, "lost");
        AppendInt(out, lost[r]);
        out.push_back('}');
    }
    out.push_back('}');

    Key(out, "crosstable");
    out.push_back('[');
    for (std::size_t i = 0; i < cross.size; ++i) {
        out.append(i == 0 ? "\n[" : ",\n[");
        for (std::size_t j = 0; j < cross.size; ++j) {
            if (j != 0)
                out.push_back(',');
            const CrossCell& cell = cross.at(i, j);
            if (cell.result == CrossCell::Result::None)
                out.append("null");
            else if (cell.result == CrossCell::Result::Unplayed)
                out.append("\"\"");
            else
                AppendJsonString(out, cell.score);
        }
        out.push_back(']');
    }
    out.push_back(']');

    Key(out, "matchups");
    out.push_back('{');
    for (std::size_t p = 0; p < kMatchupPairs.size(); ++p) {
        const auto [x, y] = kMatchupPairs[p];
        const Record& r = matchups[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        out.append(p == 0 ? "\n" : ",\n");
        Key(out, MatchupName(p), true);
        out.push_back('{');
        Key(out, "series", true);
        AppendInt(out, r.series);
        Key(out, "wins");
        AppendInt(out, r.wins);
        Key(out, "draws");
        AppendInt(out, r.draws);
        Key(out, "losses");
        AppendInt(out, r.losses);
        Key(out, "maps_won");
        AppendInt(out, r.maps_won);
        Key(out, "maps_lost");
        AppendInt(out, r.maps_lost);
        out.push_back('}');
    }
    out.push_back('}');

    Key(out, "forecast");
    out.push_back('[');
    for (std::size_t i = 0; i < forecast.rows.size(); ++i) {
        const ForecastRow& row = forecast.rows[i];
        out.append(i == 0 ? "\n{" : ",\n{");
        Key(out, "entry", true);
        AppendJsonString(out, row.entry);
        Key(out, "p_first");
        AppendJsonDouble(out, row.p_first);
        Key(out, "p_top3");
        AppendJsonDouble(out, row.p_top3);
        Key(out, "expected_points");
        AppendJsonDouble(out, row.expected_points);
        Key(out, "max_points");
        AppendInt(out, row.max_points);
        Key(out, "can_finish_first");
        AppendJsonBool(out, row.can_finish_first);
        Key(out, "clinched_first");
        AppendJsonBool(out, row.clinched_first);
        out.push_back('}');
    }
    out.append("]}\n");
    return out;
}

std::string WriteStandingsCsv(const League& league) {
    const Table table(league);
    std::string out;
    out.reserve(128 + 64 * table.rows.size());
    out.append(kBom);
    out.append("rank,entry,name,race,games,wins,draws,losses,points,maps_won,maps_lost");
    out.append(kCsvLineEnd);
    for (const Standing& s : table.standings) {
        AppendInt(out, s.rank);
        out.push_back(',');
        AppendCsvText(out, s.row->entry);
        out.push_back(',');
        AppendCsvText(out, s.row->subItems[0]);
        out.push_back(',');
        out.append(RaceOfIndex(s.row->imageIndex));
        for (const long long value :
             {static_cast<long long>(s.stats->Games), static_cast<long long>(s.stats->Wins),
              static_cast<long long>(s.stats->Draws), static_cast<long long>(s.stats->Losses),
              static_cast<long long>(s.stats->Score), static_cast<long long>(s.mapsWon),
              static_cast<long long>(s.mapsLost)}) {
            out.push_back(',');
            AppendInt(out, value);
        }
        out.append(kCsvLineEnd);
    }
    return out;
}

std::string WriteGamesCsv(const League& league) {
    std::string out;
    out.reserve(64 + 64 * league.games.size());
    out.append(kBom);
    out.append("caption,a,b,score,played,maps_a,maps_b");
    out.append(kCsvLineEnd);
    for (const Game& game : league.games) {
        const auto sides = SplitCaption(game.caption);
        const auto maps = ScoreMaps(game.score);
        AppendCsvText(out, game.caption);
        out.push_back(',');
        if (sides)
            AppendCsvText(out, sides->first);
        out.push_back(',');
        if (sides)
            AppendCsvText(out, sides->second);
        out.push_back(',');
        AppendCsvText(out, game.score);
        out.append(game.score != kUnplayedScore ? ",true," : ",false,");
        if (maps) {
            AppendInt(out, maps->a);
            out.push_back(',');
            AppendInt(out, maps->b);
        } else {
            out.push_back(',');
        }
        out.append(kCsvLineEnd);
    }
    return out;
}

}  // namespace velmora
