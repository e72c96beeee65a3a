#include "files/html_report.h"

#include <cstddef>

#include "files/text_lines.h"

namespace velmora {

// The bytes of resources/page_template.html, compiled in by the build (embed_bytes.cmake).
extern const unsigned char kPageTemplateBytes[];
extern const std::size_t kPageTemplateBytesSize;

namespace {

constexpr std::string_view kFontSize = "2";
constexpr std::string_view kPlayersColour = "#696969";
constexpr std::string_view kScoreColour = "#b22222";
// The right-hand entry of a games line is cut to this many characters.
constexpr std::size_t kMaxRightText = 255;

// The standings cells other than the picture: opening piece, colour piece, closing piece. The
// font size goes between the first two, the value between the last two.
struct Cell {
    std::string_view open;
    std::string_view colour;
    std::string_view close;
};

constexpr std::string_view kNumberOpen =
    R"(<tr><td width="16" align="center" height="1"><FONT face="tahoma" size=")";
constexpr std::string_view kPictureOpen = R"(<td width="16" align="center" height="1"><img border="0" src=")";
constexpr std::string_view kPictureClose = R"(.bmp" width="31" height="29"></td>)";
constexpr std::string_view kGrey = R"(" color=#696969>)";
constexpr std::string_view kCentredOpen =
    R"(<td width="34" align="center" height="1"><p align="center"><FONT face="tahoma" size=")";

// Cells 3 to 9, in the order of sub-items 0 to 6.
constexpr Cell kValueCells[7] = {
    {R"(<td width="64" align="left" height="1"><FONT face="tahoma" size=")", R"(" color=#009999><b>)",
     "</b></td>"},
    {R"(<td width="35" align="center" height="1"><FONT face="tahoma" size=")", kGrey, "</td>"},
    {R"(<td width="24" align="center" height="1"><FONT face="tahoma" size=")", kGrey, "</td>"},
    {kCentredOpen, kGrey, "</td>"},
    {kCentredOpen, kGrey, "</td>"},
    {kCentredOpen, R"(" color=#fffafa>)", "</td>"},
    {kCentredOpen, kGrey, "</td>"},
};

constexpr std::string_view kMiddleLines[] = {
    "</table></center>",
    "<br>",
    "<center><FONT color=#716800>Results</font></center>",
    "<br>",
    "",
    "",
    "",
    "",
    "<table border=1 bordercolor=191919 cellpadding=1 cellspacing=0 align=center>",
    // One line of the template, written as two literals.
    R"(<tr><td align=center><FONT face="tahoma" size="2" color=#716800>Players</td>)"  // NOLINT(bugprone-suspicious-missing-comma)
    R"(<td align=center><FONT face="tahoma" size="2" color=#716800>Result</td></tr>)",
};

constexpr std::string_view kClosingLines[] = {
    "", "", "", "</table>", "</th></tr>", "<br>", "</body>", "</HTML>",
};

// Text from the league may hold markup; on the page it must read as typed.
void AppendEscaped(std::string& out, std::string_view text) {
    // Plain stretches go in whole; names seldom hold markup.
    while (!text.empty()) {
        const std::size_t special = text.find_first_of("&<>\"");
        out.append(text.substr(0, special));
        if (special == std::string_view::npos)
            return;
        switch (text[special]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += "&quot;"; break;
        }
        text.remove_prefix(special + 1);
    }
}

void AppendStandingsLine(std::string& out, std::size_t rank, const ResultRow& row) {
    out += kNumberOpen;
    out += kFontSize;
    out += kGrey;
    out += std::to_string(rank);
    out += "</td>";

    out += kPictureOpen;
    // The picture files are written with lower-case names; a web server may tell case apart.
    const char letter = RaceLetter(row.imageIndex);
    out += letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    out += kPictureClose;

    for (std::size_t i = 0; i < row.subItems.size(); ++i) {
        const Cell& cell = kValueCells[i];
        out += cell.open;
        out += kFontSize;
        out += cell.colour;
        AppendEscaped(out, row.subItems[i]);
        out += cell.close;
    }
    out += kLineEnd;
}

void AppendGamesLine(std::string& out, const Game& game) {
    const int a = ScoreDigit(game.score, 0);
    const int b = ScoreDigit(game.score, 2);
    const std::string_view sign = a > b ? " > " : a < b ? " < " : " = ";

    // left: up to and including the separator's first space; right: what follows the separator.
    // Without a separator the left text is empty and the right text starts at the sixth character.
    const std::string_view caption = game.caption;
    const std::size_t found = caption.find(kVsSeparator);
    const std::size_t p = found == std::string_view::npos ? 0 : found + 1;
    const std::string_view left = caption.substr(0, p);
    const std::size_t rightStart = p + kVsSeparator.size() - 1;
    const std::string_view right =
        rightStart < caption.size() ? caption.substr(rightStart, kMaxRightText) : std::string_view();

    out += R"(<tr><td><FONT face="tahoma" size=")";
    out += kFontSize;
    out += R"(" color=)";
    out += kPlayersColour;
    out += ">";
    AppendEscaped(out, left);
    out += sign;
    AppendEscaped(out, right);
    out += R"(</td><td align=center>  <FONT face="tahoma" size=")";
    out += kFontSize;
    out += R"(" color=)";
    out += kScoreColour;
    out += ">";
    AppendEscaped(out, game.score);
    out += "</font></td></tr>";
    out += kLineEnd;
}

std::vector<std::string> SplitTemplate() {
    // Each line of the file ends with LF; a CR before it (a checkout with Windows line ends) is
    // not part of the line.
    const std::string_view bytes(reinterpret_cast<const char*>(kPageTemplateBytes), kPageTemplateBytesSize);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

const std::vector<std::string>& PageTemplateLines() {
    static const std::vector<std::string> lines = SplitTemplate();
    return lines;
}

std::string WriteHtmlPage(const std::vector<ResultRow>& results, const std::vector<Game>& games) {
    std::string out;
    // Roughly the page's size, so that it is not moved again and again while it grows.
    std::size_t size = 4096 + 1024 * results.size();
    for (const ResultRow& row : results)
        for (const std::string& text : row.subItems)
            size += text.size();
    for (const Game& game : games)
        size += 2 * game.caption.size() + game.score.size() + 160;
    out.reserve(size);
    for (const std::string& line : PageTemplateLines())
        AppendLine(out, line);
    for (std::size_t i = 0; i < results.size(); ++i)
        AppendStandingsLine(out, i + 1, results[i]);
    for (const std::string_view line : kMiddleLines)
        AppendLine(out, line);
    for (const Game& game : games) {
        if (game.score != kUnplayedScore)
            AppendGamesLine(out, game);
    }
    for (const std::string_view line : kClosingLines)
        AppendLine(out, line);
    return out;
}

std::string SiblingPath(std::string_view pagePath, std::string_view name) {
    const std::size_t slash = pagePath.rfind('/');
    std::string path(slash == std::string_view::npos ? std::string_view() : pagePath.substr(0, slash + 1));
    path += name;
    return path;
}

}  // namespace velmora
