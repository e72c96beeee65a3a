/*
 * Builds the archive as a static web site in memory, a list of paths with their contents that the
 * caller can store. PageNames first settles the path of each page, and links on the pages are
 * looked up in that one table. Season pages are made next, because one that fails has its path
 * cleared, and the player pages and the index, made after it, then name that season without a
 * link. Sections append their HTML to the Page they are given, so their calls stand in the order
 * seen on screen.
 */
#include "files/archive_site.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "files/html5_export.h"
#include "league/errors.h"

namespace velmora {

namespace {

// Page names stay well within a file name's 255 bytes; a longer name keeps its start and a hash.
constexpr std::size_t kMaxSlug = 96;

// What the site adds to the page's look: links, the navigation and the charts, in both schemes.
constexpr std::string_view kSiteStyle =
    ":root{--link:#0b4f9c;--band:#c9d8ee;--plot:#1f3a5f;--mark:#8a1c1c}\n"
    "@media (prefers-color-scheme:dark){:root{--link:#9cc3ff;--band:#2b3d57;--plot:#e8e8e8;--mark:#ffa3a3}}\n"
    "a{color:var(--link)}\n"
    "nav.top{margin:.2em 0 .6em;display:flex;flex-wrap:wrap;gap:.3em 1.2em}\n"
    "td.prov,span.prov{color:var(--muted)}\n"
    "td.problem{text-align:left;white-space:normal;color:var(--muted)}\n"
    "svg.chart{display:block;width:100%;max-width:640px;height:auto;margin:.2em 0 .8em}\n"
    "svg.chart .band{fill:var(--band)}\n"
    "svg.chart .line{fill:none;stroke:var(--plot);stroke-width:2}\n"
    "svg.chart .dot{fill:var(--mark)}\n"
    "svg.chart .axis{stroke:var(--line);stroke-width:1}\n"
    "svg.chart text{fill:var(--muted);font-size:12px}\n";

// Fills a fixed width from the right and keeps leading zeros: Hex(10, 2) gives "0a". Digits beyond
// the width are dropped, so a byte needs 2 and a 64-bit hash 16.
std::string Hex(std::uint64_t value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        out[static_cast<std::size_t>(i)] = kDigits[value & 15];
    return out;
}

// The 64-bit FNV-1a hash: xor first, then multiply, with the product wrapping as unsigned
// arithmetic does. It depends on the bytes alone, so a long name keeps its page address from one
// export to the next.
std::uint64_t Fnv(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // Without the cast a byte above 127 would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Int(long long value) {
    return std::to_string(value);
}

// Halves go away from zero, so 1500.5 gives 1501. lround has no defined result for NaN or
// infinity, hence the zero for those.
std::string Rounded(double value) {
    return std::to_string(std::lround(std::isfinite(value) ? value : 0.0));
}

// The sign is chosen after rounding, so a change of 0.4 shows as "0" and not "+0", and -0.4 shows
// no minus.
std::string SignedRounded(double value) {
    const long rounded = std::lround(std::isfinite(value) ? value : 0.0);
    return rounded > 0 ? "+" + std::to_string(rounded) : std::to_string(rounded);
}

// Takes a fraction: 0.625 gives 62.5 and the sign. The two escaped bytes are a no-break space in
// UTF-8, which keeps the number and the sign on one line.
std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f\xC2\xA0%%", share * 100.0);
    return text;
}

// A page of the site under construction.
class Page {
public:
    std::string out;

    // Appends as is, so it is for markup and fixed UTF-8 text. Names from the archive go through
    // Text, which takes CP1251, and file names and messages through Utf8; mixing them up garbles
    // Cyrillic.
    void Lit(std::string_view utf8) { out += utf8; }
    void Text(std::string_view cp1251) { AppendHtmlCp1251(out, cp1251); }
    void Utf8(std::string_view utf8) { AppendHtmlUtf8(out, utf8); }
    // The text goes in unescaped. Callers pass numbers, dashes and race names; a player's name has
    // to be written with Text between tags of its own.
    void Cell(const std::string& text) {
        out += "<td>";
        out += text;
        out += "</td>";
    }

    // Leaves main, body and html open until End closes them. The suffix is appended as raw UTF-8,
    // unlike the title.
    void Begin(std::string_view titleCp1251, std::string_view titleSuffix) {
        out +=
            "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
        Text(titleCp1251);
        out += titleSuffix;
        out += "</title>\n<style>\n";
        out += Html5PageStyle();
        // Placed after the page's own style, so that its rules win when equally specific. It also
        // uses the --muted and --line colours, which it does not define itself.
        out += kSiteStyle;
        out += "</style>\n</head>\n<body>\n<main>\n";
    }
    void End() { out += "</main>\n</body>\n</html>\n"; }
};

std::string_view RaceText(int race) {
    return race >= 0 && race < 4 ? kRaceNames[static_cast<std::size_t>(race)] : std::string_view("—");
}

// Both lists run parallel to the archive's seasons and players, so an archive index finds its path
// directly.
struct Names {
    std::vector<std::string> seasons;  // page path from the site's root, empty for none
    std::vector<std::string> players;
};

// Unique page names: a repeated one (a capped name) gets its index.
std::vector<std::string> UniqueSlugs(std::vector<std::string> slugs) {
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < slugs.size(); ++i)
        if (!seen.insert(slugs[i]).second) {
            // The first holder keeps the plain name: "p-a", "p-b", "p-a" become "p-a", "p-b",
            // "p-a-2". The new name is recorded too, so that a later entry equal to it is also
            // noticed.
            slugs[i] += "-" + std::to_string(i);
            seen.insert(slugs[i]);
        }
    return slugs;
}

// Cuts the last four bytes without looking at them, which suits the .vlm suffix in any case:
// "2019.VLM" gives "2019". A name shorter than four bytes is kept whole.
std::string SeasonStem(std::string_view file) {
    return std::string(file.size() >= 4 ? file.substr(0, file.size() - 4) : file);
}

// The prefixes keep a page name from being empty even when the slug is. Seasons and players are
// made unique separately, since they lie in different folders.
Names PageNames(const ArchiveSnapshot& snapshot) {
    const Archive& archive = snapshot.archive;
    Names names;
    std::vector<std::string> seasons, players;
    for (const auto& season : archive.seasons)
        seasons.push_back("s-" + SiteSlug(SeasonStem(season->file)));
    for (const ArchivePlayer& player : archive.players)
        players.push_back("p-" + SiteSlug(player.name));
    seasons = UniqueSlugs(std::move(seasons));
    players = UniqueSlugs(std::move(players));
    for (std::size_t s = 0; s < seasons.size(); ++s) {
        // A season gets a page only when its league was kept and it has figures. The leagues may
        // be fewer than the seasons, so the length is checked before the index is used. A path
        // that is set thus promises a league to WriteArchiveSite.
        const bool page = s < snapshot.leagues.size() && snapshot.leagues[s] && archive.seasons[s]->ok();
        names.seasons.push_back(page ? "seasons/" + seasons[s] + ".html" : std::string());
    }
    for (std::string& player : players)
        names.players.push_back("players/" + player + ".html");
    return names;
}

// A link to a player's page from a page `up` folders below the root.
void PlayerLink(Page& page, const Archive& archive, const Names& names, std::uint32_t player, bool up) {
    page.Lit("<a href=\"");
    if (up)
        page.Lit("../");
    // Goes into the attribute unescaped, which works because a slug holds only small Latin
    // letters, digits, hyphens and underscores.
    page.Lit(names.players[player]);
    page.Lit("\">");
    page.Text(archive.players[player].name);
    page.Lit("</a>");
}

// The season's caption: its period, or its file name when the period is empty.
void SeasonCaption(Page& page, const SeasonData& season) {
    if (!season.period.empty())
        page.Text(season.period);
    else
        page.Utf8(FileNameUtf8(season.file));
}

// Whether there is a link is decided when this is called, so any page that uses it must be made
// after the season pages. The file name is in the tooltip because the caption usually shows the
// period.
void SeasonLink(Page& page, const Archive& archive, const Names& names, std::uint32_t s, bool up) {
    const SeasonData& season = *archive.seasons[s];
    if (names.seasons[s].empty()) {
        SeasonCaption(page, season);
        return;
    }
    page.Lit("<a href=\"");
    if (up)
        page.Lit("../");
    page.Lit(names.seasons[s]);
    page.Lit("\" title=\"");
    page.Utf8(FileNameUtf8(season.file));
    page.Lit("\">");
    SeasonCaption(page, season);
    page.Lit("</a>");
}

// Gives an empty string when no season names a clan, which IndexPage answers with a general
// heading. The loop tests before it decrements, so the unsigned index visits 2, 1, 0 for three
// seasons and does not wrap on an empty archive.
std::string ArchiveTitle(const Archive& archive) {
    // The clan as its latest season with a name calls itself.
    for (std::size_t s = archive.seasons.size(); s-- > 0;)
        if (!archive.seasons[s]->clan.empty())
            return archive.seasons[s]->clan;
    return std::string();
}

void IndexSeasons(Page& page, const Archive& archive, const ArchiveTexts& texts, const Names& names) {
    page.Lit(
        "<section id=\"seasons\"><h2>Сезоны</h2><div class=\"scroll\"><table class=\"seasons\">\n"
        "<thead><tr><th scope=\"col\">№</th><th scope=\"col\">Сезон</th><th scope=\"col\">Игроков</th>"
        "<th scope=\"col\">Сыграно</th><th scope=\"col\">Чемпион</th><th scope=\"col\">Второе место</th>"
        "</tr></thead>\n<tbody>\n");
    for (std::uint32_t s = 0; s < archive.seasons.size(); ++s) {
        const SeasonData& season = *archive.seasons[s];
        page.Lit("<tr><td>");
        page.Lit(Int(s + 1));
        page.Lit("</td><td class=\"name\">");
        SeasonLink(page, archive, names, s, false);
        if (!season.dated)
            page.Lit(" <span class=\"prov\">(без дат)</span>");
        page.Lit("</td>");
        // A season without figures still fills the six columns: number, name and players, then one
        // cell across the last three with the reason. Changing the columns means changing the
        // span.
        if (!season.ok()) {
            page.Lit("<td>");
            page.Lit(Int(static_cast<long long>(season.names.size())));
            page.Lit("</td><td colspan=\"3\" class=\"problem\">");
            page.Utf8(s < texts.season_problems.size() ? texts.season_problems[s] : std::string());
            page.Lit("</td></tr>\n");
            continue;
        }
        page.Cell(Int(static_cast<long long>(season.names.size())));
        page.Cell(Int(season.games_played) + " из " + Int(season.games_total));
        for (int place : {1, 2}) {
            page.Lit("<td class=\"name\">");
            const std::uint32_t player = archive.PlacedPlayer(s, place);
            // No player holds the place. In a finished season that is shown as a dash, otherwise
            // as still being played.
            if (player != kNoPlayer)
                PlayerLink(page, archive, names, player, false);
            else
                page.Lit(season.finished() ? "—" : "идёт");
            page.Lit("</td>");
        }
        page.Lit("</tr>\n");
    }
    page.Lit("</tbody></table></div></section>\n");
}

void IndexAllTime(Page& page, const Archive& archive, const Names& names) {
    page.Lit(
        "<section id=\"all-time\"><h2>Общая таблица</h2><div class=\"scroll\"><table class=\"standings\">\n"
        "<thead><tr><th scope=\"col\">№</th><th scope=\"col\">Игрок</th><th scope=\"col\">Сезоны</th>"
        "<th scope=\"col\" title=\"Игры\">И</th><th scope=\"col\" title=\"Победы\">В</th>"
        "<th scope=\"col\" title=\"Ничьи\">Н</th><th scope=\"col\" title=\"Поражения\">П</th>"
        "<th scope=\"col\">Очки</th><th scope=\"col\">Карты</th><th scope=\"col\">Доля карт</th>"
        "<th scope=\"col\">Титулы</th><th scope=\"col\">Лучшее место</th><th scope=\"col\">Рейтинг</th>"
        "</tr></thead>\n<tbody>\n");
    // The same order as the JSON's all-time list, so the two outputs agree on places; the number
    // shown is just the position in it.
    const std::vector<std::uint32_t> order = AllTimeOrder(archive);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ArchivePlayer& p = archive.players[order[i]];
        page.Lit("<tr>");
        page.Cell(Int(static_cast<long long>(i) + 1));
        page.Lit("<td class=\"name\">");
        PlayerLink(page, archive, names, order[i], false);
        page.Lit("</td>");
        page.Cell(Int(p.seasons));
        page.Cell(Int(p.games));
        page.Cell(Int(p.wins));
        page.Cell(Int(p.draws));
        page.Cell(Int(p.losses));
        page.Lit("<td class=\"points\">");
        page.Lit(Int(p.points));
        page.Lit("</td>");
        page.Cell(Int(p.maps_won) + "-" + Int(p.maps_lost));
        page.Cell(Percent(p.share()));
        page.Cell(Int(p.titles));
        page.Cell(p.best_finish > 0 ? Int(p.best_finish) : std::string("—"));
        page.Cell(Rounded(p.rating.rating));
        page.Lit("</tr>\n");
    }
    page.Lit("</tbody></table></div></section>\n");
}

// The order and the mark come from archive.ranking and provisional(); nothing is sorted or
// compared here. The limit of 110 and the rule of standing below the rest are only words in the
// text, so they must be changed along with the rating code.
void IndexRatings(Page& page, const Archive& archive, const Names& names) {
    page.Lit(
        "<section id=\"ratings\"><h2>Рейтинг</h2>"
        "<p class=\"note\">Glicko-2 по сезонам: рейтинг ± два отклонения (RD); предварительный рейтинг "
        "(RD больше 110) отмечен и стоит ниже остальных.</p>"
        "<div class=\"scroll\"><table class=\"ratings\">\n"
        "<thead><tr><th scope=\"col\">№</th><th scope=\"col\">Игрок</th><th scope=\"col\">Рейтинг</th>"
        "<th scope=\"col\" title=\"Два отклонения рейтинга\">± 2 RD</th>"
        "<th scope=\"col\">За последний сезон</th></tr></thead>\n<tbody>\n");
    for (std::size_t i = 0; i < archive.ranking.size(); ++i) {
        const ArchivePlayer& p = archive.players[archive.ranking[i]];
        page.Lit("<tr>");
        page.Cell(Int(static_cast<long long>(i) + 1));
        page.Lit("<td class=\"name\">");
        PlayerLink(page, archive, names, archive.ranking[i], false);
        if (p.provisional())
            page.Lit(" <span class=\"prov\">(предварительный)</span>");
        page.Lit(p.provisional() ? "</td><td class=\"prov\">" : "</td><td class=\"points\">");
        page.Lit(Rounded(p.rating.rating));
        page.Lit("</td>");
        // Doubled before rounding: a deviation of 30.4 shows as 61, where rounding first would
        // give 60.
        page.Cell("±" + Rounded(2 * p.rating.rd));
        page.Cell(SignedRounded(p.last_change));
        page.Lit("</tr>\n");
    }
    page.Lit("</tbody></table></div></section>\n");
}

// The section is left out when there is nothing to report. Season problems are not repeated here,
// as they stand in their own rows of the season table.
void IndexAliasProblems(Page& page, const ArchiveTexts& texts) {
    if (texts.aliases_problem.empty() && texts.alias_problems.empty() && texts.folder_problem.empty())
        return;
    page.Lit("<section id=\"problems\"><h2>Не прочитано</h2>\n<ul>\n");
    // Pointers spare copying the two strings into the list. The folder's problem comes first, then
    // that of the aliases file as a whole, and then its single lines.
    for (const std::string* text : {&texts.folder_problem, &texts.aliases_problem})
        if (!text->empty()) {
            page.Lit("<li>");
            page.Utf8(*text);
            page.Lit("</li>\n");
        }
    for (const std::string& text : texts.alias_problems) {
        page.Lit("<li>");
        page.Utf8(text);
        page.Lit("</li>\n");
    }
    page.Lit("</ul></section>\n");
}

std::string IndexPage(const ArchiveSnapshot& snapshot, const ArchiveTexts& texts, const Names& names) {
    const Archive& archive = snapshot.archive;
    const std::string clan = ArchiveTitle(archive);
    Page page;
    page.Begin(clan, clan.empty() ? "Архив клана" : " — архив клана");
    page.Lit("<h1>");
    if (clan.empty())
        page.Lit("Архив клана");
    else
        page.Text(clan);
    page.Lit("<span class=\"period\">Сезонов: ");
    page.Lit(Int(static_cast<long long>(archive.seasons.size())));
    page.Lit(", игроков: ");
    page.Lit(Int(static_cast<long long>(archive.players.size())));
    page.Lit(
        "</span></h1>\n<nav class=\"top\"><a href=\"#seasons\">Сезоны</a>"
        "<a href=\"#all-time\">Общая таблица</a><a href=\"#ratings\">Рейтинг</a></nav>\n");
    // The navigation above points to the ids seasons, all-time and ratings, which these three
    // functions set on their sections, so the names must match.
    IndexSeasons(page, archive, texts, names);
    IndexAllTime(page, archive, names);
    IndexRatings(page, archive, names);
    IndexAliasProblems(page, texts);
    page.End();
    return std::move(page.out);
}

// The rating after each period with its band of two deviations either side, and the place of
// each season played, as SVG drawn to a fixed view box that the page scales to its width.
void RatingChart(Page& page, const std::vector<RatingPoint>& curve) {
    if (curve.empty())
        return;
    // The size is repeated in the viewBox below, so change both together. The margins leave a plot
    // 580 wide and 204 high, with room for labels at the left and below.
    constexpr double kWidth = 640, kHeight = 240, kLeft = 48, kRight = 12, kTop = 12, kBottom = 24;
    // Starts from a real rating and not from zero, so the scale covers just the band; the loop
    // then widens it to two deviations either side.
    double low = curve.front().rating.rating, high = low;
    for (const RatingPoint& p : curve) {
        low = std::min(low, p.rating.rating - 2 * p.rating.rd);
        high = std::max(high, p.rating.rating + 2 * p.rating.rd);
    }
    // Equal ratings with no deviation would leave a scale of zero height and a division by zero in
    // y.
    if (!(high > low))
        high = low + 1;
    const std::size_t n = curve.size();
    auto x = [&](std::size_t i) {
        // A single point stands in the middle of the plot, at 338, since n - 1 would be a zero
        // divisor. Three points stand at 48, 338 and 628.
        return n == 1 ? (kLeft + kWidth - kRight) / 2
                      : kLeft + (kWidth - kLeft - kRight) * double(i) / double(n - 1);
    };
    // SVG counts y downwards, so the highest value goes to the top at 12 and the lowest to 216. On
    // a scale of 1400 to 1600, a rating of 1500 lands at 114.
    auto y = [&](double r) { return kTop + (kHeight - kTop - kBottom) * (high - r) / (high - low); };
    // Shared by the pieces below, of which the axis line takes 53 characters. snprintf would cut a
    // longer one and break the markup, so enlarge this when a format grows.
    char number[64];
    auto point = [&](double px, double py) {
        std::snprintf(number, sizeof number, "%.1f,%.1f ", px, py);
        page.Lit(number);
    };
    page.Lit("<svg class=\"chart\" viewBox=\"0 0 640 240\" role=\"img\" aria-label=\"Рейтинг по сезонам\">");
    page.Lit("<polygon class=\"band\" points=\"");
    for (std::size_t i = 0; i < n; ++i)
        point(x(i), y(curve[i].rating.rating + 2 * curve[i].rating.rd));
    // The upper edge ran left to right, so the lower one comes back right to left and the polygon
    // closes as one ring. In the same direction the band would cross itself.
    for (std::size_t i = n; i-- > 0;)
        point(x(i), y(curve[i].rating.rating - 2 * curve[i].rating.rd));
    page.Lit("\"/><polyline class=\"line\" points=\"");
    for (std::size_t i = 0; i < n; ++i)
        point(x(i), y(curve[i].rating.rating));
    page.Lit("\"/>");
    for (std::size_t i = 0; i < n; ++i)
        if (curve[i].played) {
            std::snprintf(number, sizeof number, "<circle class=\"dot\" cx=\"%.1f\" cy=\"%.1f\" r=\"3\"/>",
                          x(i), y(curve[i].rating.rating));
            page.Lit(number);
        }
    std::snprintf(number, sizeof number,
                  "<line class=\"axis\" x1=\"%.0f\" y1=\"%.0f\" x2=\"%.0f\" y2=\"%.0f\"/>", kLeft, kTop,
                  kLeft, kHeight - kBottom);
    page.Lit(number);
    std::snprintf(number, sizeof number, "<text x=\"4\" y=\"%.0f\">%ld</text>", kTop + 10, std::lround(high));
    page.Lit(number);
    std::snprintf(number, sizeof number, "<text x=\"4\" y=\"%.0f\">%ld</text>", kHeight - kBottom,
                  std::lround(low));
    page.Lit(number);
    // The labels below count points of the curve from 1 to n; they are not the season numbers of
    // the index.
    std::snprintf(number, sizeof number, "<text x=\"%.0f\" y=\"%.0f\">1</text>", kLeft, kHeight - 6);
    page.Lit(number);
    std::snprintf(number, sizeof number, "<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"end\">%zu</text>",
                  kWidth - kRight, kHeight - 6, n);
    page.Lit(number);
    page.Lit("</svg>\n");
}

// Steps along x are entries of the career, so the seasons here need not line up with those of the
// rating chart above, whose curve can include missed ones.
void PlaceChart(Page& page, const ArchivePlayer& player) {
    if (player.career.empty())
        return;
    // The scale runs from first place to the worst rank in this career and not to the number of
    // players, so charts of different players are not on one scale.
    int worst = 1;
    for (const PlayerSeason& c : player.career)
        worst = std::max(worst, c.standing.rank);
    constexpr double kWidth = 640, kHeight = 160, kLeft = 48, kRight = 12, kTop = 12, kBottom = 24;
    const std::size_t n = player.career.size();
    auto x = [&](std::size_t i) {
        return n == 1 ? (kLeft + kWidth - kRight) / 2
                      : kLeft + (kWidth - kLeft - kRight) * double(i) / double(n - 1);
    };
    auto y = [&](int place) {
        // First place is at the top. With a worst place of 5, places 1, 3 and 5 lie at 12, 74 and
        // 136. A player who was always first would divide by zero, so that line stays at the top.
        return worst == 1 ? kTop : kTop + (kHeight - kTop - kBottom) * double(place - 1) / double(worst - 1);
    };
    char number[96];
    page.Lit("<svg class=\"chart\" viewBox=\"0 0 640 160\" role=\"img\" aria-label=\"Место по сезонам\">");
    page.Lit("<polyline class=\"line\" points=\"");
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(number, sizeof number, "%.1f,%.1f ", x(i), y(player.career[i].standing.rank));
        page.Lit(number);
    }
    page.Lit("\"/>");
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(number, sizeof number, "<circle class=\"dot\" cx=\"%.1f\" cy=\"%.1f\" r=\"3\"/>", x(i),
                      y(player.career[i].standing.rank));
        page.Lit(number);
    }
    std::snprintf(number, sizeof number,
                  "<line class=\"axis\" x1=\"%.0f\" y1=\"%.0f\" x2=\"%.0f\" y2=\"%.0f\"/>", kLeft, kTop,
                  kLeft, kHeight - kBottom);
    page.Lit(number);
    std::snprintf(number, sizeof number, "<text x=\"4\" y=\"%.0f\">1</text>", kTop + 10);
    page.Lit(number);
    std::snprintf(number, sizeof number, "<text x=\"4\" y=\"%.0f\">%d</text>", kHeight - kBottom, worst);
    page.Lit(number);
    page.Lit("</svg>\n");
}

// Writes five cells in the order of the headings in kRecordHead; the two have to change together.
// The caller adds the first cell of the row, as it does the first heading.
void RecordCells(Page& page, const Record& r) {
    page.Cell(Int(r.series));
    page.Cell(Int(r.wins));
    page.Cell(Int(r.draws));
    page.Cell(Int(r.losses));
    page.Cell(Int(r.maps_won) + "-" + Int(r.maps_lost));
}

constexpr std::string_view kRecordHead =
    "<th scope=\"col\" title=\"Игры\">И</th><th scope=\"col\" title=\"Победы\">В</th>"
    "<th scope=\"col\" title=\"Ничьи\">Н</th><th scope=\"col\" title=\"Поражения\">П</th>"
    "<th scope=\"col\">Карты</th>";

// The page lies in the players folder, so links to the root and to seasons go one level up, while
// those to other players stay within the folder.
std::string PlayerPage(const ArchiveSnapshot& snapshot, const Names& names, std::uint32_t id) {
    const Archive& archive = snapshot.archive;
    const ArchivePlayer& player = archive.players[id];
    Page page;
    page.Begin(player.name, " — архив клана");
    page.Lit("<nav class=\"top\"><a href=\"../index.html\">← Архив клана</a></nav>\n<h1>");
    page.Text(player.name);
    page.Lit("<span class=\"period\">Рейтинг ");
    page.Lit(Rounded(player.rating.rating));
    page.Lit(" ± ");
    page.Lit(Rounded(2 * player.rating.rd));
    if (player.provisional())
        page.Lit(" (предварительный)");
    if (!player.names.empty()) {
        page.Lit("; играл также как ");
        for (std::size_t i = 0; i < player.names.size(); ++i) {
            if (i > 0)
                page.Lit(", ");
            page.Text(player.names[i]);
        }
    }
    page.Lit("</span></h1>\n");

    page.Lit(
        "<section><h2>Сезоны</h2><div class=\"scroll\"><table class=\"career\">\n"
        "<thead><tr><th scope=\"col\">Сезон</th><th scope=\"col\">Место</th><th scope=\"col\">Очки</th>"
        "<th scope=\"col\">Раса</th><th scope=\"col\">Рейтинг после</th></tr></thead>\n<tbody>\n");
    for (const PlayerSeason& c : player.career) {
        page.Lit("<tr><td class=\"name\">");
        SeasonLink(page, archive, names, c.season, true);
        page.Lit("</td>");
        page.Cell(Int(c.standing.rank));
        page.Cell(Int(c.standing.points));
        page.Cell(std::string(RaceText(c.standing.race)));
        page.Cell(Rounded(c.rating_after.rating) + " ± " + Rounded(2 * c.rating_after.rd));
        page.Lit("</tr>\n");
    }
    page.Lit("</tbody></table></div></section>\n");

    page.Lit(
        "<section><h2>Рейтинг по сезонам</h2><p class=\"note\">Линия — рейтинг после каждого сезона, "
        "полоса — ± два отклонения; точка — сезон, в котором игрок играл.</p>\n");
    RatingChart(page, archive.RatingCurve(id));
    page.Lit("<h2>Место по сезонам</h2>\n");
    PlaceChart(page, player);
    page.Lit("</section>\n");

    page.Lit(
        "<section><h2>Против рас</h2><div class=\"scroll\"><table class=\"races\">\n"
        "<thead><tr><th scope=\"col\">Раса соперника</th>");
    page.Lit(kRecordHead);
    page.Lit("</tr></thead>\n<tbody>\n");
    // The four races are listed even with nothing played, so that the table has the same shape on
    // each player's page.
    for (int race = 0; race < 4; ++race) {
        page.Lit("<tr><th scope=\"row\">");
        page.Lit(kRaceNames[static_cast<std::size_t>(race)]);
        page.Lit("</th>");
        RecordCells(page, player.by_race[static_cast<std::size_t>(race)]);
        page.Lit("</tr>\n");
    }
    page.Lit("</tbody></table></div></section>\n");

    page.Lit(
        "<section><h2>Личные встречи</h2><div class=\"scroll\"><table class=\"h2h\">\n"
        "<thead><tr><th scope=\"col\">Соперник</th>");
    page.Lit(kRecordHead);
    page.Lit("</tr></thead>\n<tbody>\n");
    // The snapshot is constant, so pointers are sorted in place of its list, and no record is
    // copied.
    std::vector<const HeadToHead*> opponents;
    for (const HeadToHead& h : player.opponents)
        opponents.push_back(&h);
    std::sort(opponents.begin(), opponents.end(), [&](const HeadToHead* a, const HeadToHead* b) {
        // Compares CP1251 bytes as they are, so capital letters sort before small ones.
        return archive.players[a->opponent].name < archive.players[b->opponent].name;
    });
    for (const HeadToHead* h : opponents) {
        page.Lit("<tr><td class=\"name\">");
        page.Lit("<a href=\"");
        // Both pages are in the same folder, so the folder is cut off: "players/p-anna.html"
        // becomes "p-anna.html". The first slash is the right one because a slug cannot contain
        // any.
        page.Lit(names.players[h->opponent].substr(names.players[h->opponent].find('/') + 1));
        page.Lit("\">");
        page.Text(archive.players[h->opponent].name);
        page.Lit("</a></td>");
        RecordCells(page, h->record);
        page.Lit("</tr>\n");
    }
    page.Lit("</tbody></table></div></section>\n");
    page.End();
    return std::move(page.out);
}

// The league's own page with a way back to the archive.
std::string SeasonPage(const League& league) {
    // The page is made elsewhere and then patched as text. If its opening main tag is not written
    // just as expected below, it is returned unchanged, without the link back.
    std::string html = WriteHtml5Page(league);
    constexpr std::string_view kMain = "<main>\n";
    const std::size_t at = html.find(kMain);
    if (at != std::string::npos) {
        static const std::string style = std::string("<style>\n") + std::string(kSiteStyle) + "</style>\n";
        // Found before anything is inserted, and the navigation, being further on, goes in first;
        // that leaves this earlier position valid for the style. The other way round, the first
        // insertion would shift the second place.
        const std::size_t head = html.find("</head>");
        html.insert(at + kMain.size(),
                    "<nav class=\"top\"><a href=\"../index.html\">← Архив клана</a></nav>\n");
        if (head != std::string::npos && head < at)
            html.insert(head, style);
    }
    return html;
}

}  // namespace

// Makes a file name of any bytes, with each other byte as an underscore and two hex digits: "Bob"
// becomes "_42ob". Capitals are escaped too, so "Bob" and "bob" stay apart on file systems that
// ignore case. The underscore itself becomes "_5f", so different inputs give different slugs until
// the length is capped.
std::string SiteSlug(std::string_view bytes) {
    std::string slug;
    slug.reserve(bytes.size());
    for (const char c : bytes) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') {
            slug += c;
        } else {
            slug += '_';
            slug += Hex(static_cast<unsigned char>(c), 2);
        }
    }
    // Keeps 79 characters and adds a hyphen and 16 digits, 96 in all. A Cyrillic letter in CP1251
    // takes three characters, so 32 of them fit and 33 are cut. The hash covers the full input,
    // which tells apart long names with the same start.
    if (slug.size() > kMaxSlug)
        slug = slug.substr(0, kMaxSlug - 17) + "-" + Hex(Fnv(bytes), 16);
    return slug;
}

std::vector<std::pair<std::string, std::string>> WriteArchiveSite(const ArchiveSnapshot& snapshot,
                                                                  const ArchiveTexts& texts) {
    const Archive& archive = snapshot.archive;
    Names names = PageNames(snapshot);
    std::vector<std::pair<std::string, std::string>> files;
    // An upper limit, with one place for the index; seasons without a page leave some of it
    // unused.
    files.reserve(1 + archive.seasons.size() + archive.players.size());
    for (std::uint32_t s = 0; s < archive.seasons.size(); ++s) {
        if (names.seasons[s].empty())
            continue;
        try {
            // The page is complete before the entry is added, so a failure leaves no half-made
            // file in the list. An error of another type ends the whole export.
            files.emplace_back(names.seasons[s], SeasonPage(*snapshot.leagues[s]));
        } catch (const ConvertError&) {
            names.seasons[s].clear();  // no page: the index names the season without a link
        }
    }
    // Made after the season loop, since the career table links to seasons and must see the paths
    // cleared there.
    for (std::uint32_t p = 0; p < archive.players.size(); ++p)
        files.emplace_back(names.players[p], PlayerPage(snapshot, names, p));
    // Made last for the same reason, yet put at the front, so the list begins with the page that
    // leads to the others.
    files.emplace(files.begin(), "index.html", IndexPage(snapshot, texts, names));
    return files;
}

}  // namespace velmora
