#include "files/chat_tables.h"

#include <algorithm>
#include <array>
#include <string>

#include "files/utf8.h"

namespace velmora {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kZeroWidthSpace = 0x200B;
constexpr char32_t kSoftHyphen = 0x00AD;
constexpr char32_t kEllipsis = 0x2026;

// League text as characters. Control characters, which would end a row or a message, become the
// replacement character, as the HTML page shows them.
std::u32string Characters(std::string_view cp1251) {
    std::u32string out;
    out.reserve(cp1251.size());
    for (const char c : cp1251) {
        const char32_t cp = Cp1251CodePoint(static_cast<unsigned char>(c));
        out.push_back(cp < 0x20 || (cp >= 0x7F && cp < 0xA0) ? kReplacement : cp);
    }
    return out;
}

std::u32string Ascii(std::string_view text) {
    return std::u32string(text.begin(), text.end());
}

std::u32string Number(long long value) {
    return Ascii(std::to_string(value));
}

void Append(std::string& out, std::u32string_view text) {
    for (const char32_t c : text)
        AppendUtf8(out, c);
}

// The columns every table has, in this order; the race column is a letter in the chat block.
constexpr std::size_t kColumns = 9;
constexpr std::size_t kNameColumn = 1;
constexpr std::size_t kRaceColumn = 2;
using Row = std::array<std::u32string, kColumns>;

// The headings in the language of the table; the chat block's race column is headed by a letter.
Row Headings(Language language, bool raceLetter) {
    if (language == Language::English)
        return {U"#", U"Player", raceLetter ? U"R" : U"Race", U"G", U"W", U"D", U"L", U"Points", U"Maps"};
    return {U"№", U"Игрок", raceLetter ? U"Р" : U"Раса", U"И", U"В", U"Н", U"П", U"Очки", U"Карты"};
}

std::vector<Row> StandingRows(const League& league, const LeagueFigures& figures, bool raceLetter) {
    std::vector<Row> rows;
    rows.reserve(figures.standings.size());
    for (const Standing& s : figures.standings) {
        const std::string_view race = RaceNameOf(s.race);
        rows.push_back({Number(s.rank), Characters(EntryName(league.roster[s.player])),
                        raceLetter ? Ascii(race.substr(0, 1)) : Ascii(race), Number(s.games), Number(s.wins),
                        Number(s.draws), Number(s.losses), Number(s.points),
                        Number(s.maps_won) + U"-" + Number(s.maps_lost)});
    }
    return rows;
}

// "Clan — period", either left out when empty; empty when both are.
std::u32string Title(const League& league) {
    std::u32string title = Characters(league.clan);
    const std::u32string period = Characters(league.period);
    if (!title.empty() && !period.empty())
        title += U" — ";
    return title + period;
}

// --- Markdown -------------------------------------------------------------------------------

// Every ASCII punctuation character may be escaped with a backslash: these would otherwise be
// taken for a cell's end, emphasis, code, a link, HTML, an entity, strike-through or maths.
constexpr bool MarkdownSpecial(char32_t c) {
    return c == U'\\' || c == U'|' || c == U'*' || c == U'_' || c == U'`' || c == U'[' || c == U']' ||
           c == U'<' || c == U'>' || c == U'&' || c == U'~' || c == U'$' || c == U'#';
}

// A cell's text. The table trims the spaces around a cell, so that spaces at either end of a
// name are written as character references, which it keeps.
void MarkdownText(std::string& out, std::u32string_view text) {
    const std::size_t first = text.find_first_not_of(U' ');
    const std::size_t last = text.find_last_not_of(U' ');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U' ' && (first == std::u32string_view::npos || i < first || i > last))
            out += "&#32;";
        else if (MarkdownSpecial(c))
            out += '\\', AppendUtf8(out, c);
        else
            AppendUtf8(out, c);
    }
}

void MarkdownRow(std::string& out, const Row& row) {
    out += '|';
    for (const std::u32string& cell : row) {
        out += ' ';
        MarkdownText(out, cell);
        out += " |";
    }
    out += '\n';
}

// --- BBCode ---------------------------------------------------------------------------------

// BBCode has no escape: an opening bracket followed by a zero-width space starts no tag in any
// forum's parser, and reads as typed.
void BbcodeText(std::string& out, std::u32string_view text) {
    for (const char32_t c : text) {
        AppendUtf8(out, c);
        if (c == U'[')
            AppendUtf8(out, kZeroWidthSpace);
    }
}

void BbcodeRow(std::string& out, const Row& row, std::string_view tag) {
    out += "[tr]";
    for (const std::u32string& cell : row) {
        out += '[';
        out += tag;
        out += ']';
        BbcodeText(out, cell);
        out += "[/";
        out += tag;
        out += ']';
    }
    out += "[/tr]\n";
}

// --- The chat block -------------------------------------------------------------------------

// Inside a code fence nothing is markup but a run of backticks, which would end the fence: a
// zero-width space parts every two that meet.
std::u32string Fenced(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'`' && i > 0 && text[i - 1] == U'`')
            out.push_back(kZeroWidthSpace);
        out.push_back(text[i]);
    }
    return out;
}

// The columns a text takes in a monospaced face: the code page holds no wide characters, and
// only the soft hyphen and the zero-width space take none.
std::size_t Width(std::u32string_view text) {
    std::size_t width = 0;
    for (const char32_t c : text)
        width += c == kSoftHyphen || c == kZeroWidthSpace ? 0 : 1;
    return width;
}

// The text's first characters, an ellipsis ending them, in at most `length` characters; the
// text itself when it is no longer.
std::u32string Cut(std::u32string_view text, std::size_t length) {
    if (text.size() <= length)
        return std::u32string(text);
    std::u32string out(text.substr(0, length > 0 ? length - 1 : 0));
    // A prefix of fenced text parts its backticks still; the ellipsis is none.
    out.push_back(kEllipsis);
    return out;
}

void Pad(std::u32string& line, std::u32string_view cell, std::size_t width, bool right) {
    const std::size_t w = Width(cell);
    const std::size_t fill = width > w ? width - w : 0;
    if (right)
        line.append(fill, U' ');
    line += cell;
    if (!right)
        line.append(fill, U' ');
}

std::u32string ChatLine(const Row& row, const std::array<std::size_t, kColumns>& widths) {
    std::u32string line;
    for (std::size_t i = 0; i < kColumns; ++i) {
        if (i > 0)
            line += U' ';
        Pad(line, row[i], widths[i], i != kNameColumn && i != kRaceColumn);
    }
    while (!line.empty() && line.back() == U' ')
        line.pop_back();
    return line;
}

}  // namespace

std::size_t Utf8Characters(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string WriteMarkdownTable(const League& league, const LeagueFigures& figures, Language language) {
    std::string out;
    const std::u32string clan = Characters(league.clan);
    const std::u32string period = Characters(league.period);
    if (!clan.empty() || !period.empty()) {
        if (!clan.empty()) {
            out += "**";
            MarkdownText(out, clan);
            out += "**";
        }
        if (!clan.empty() && !period.empty())
            out += " — ";
        MarkdownText(out, period);
        out += "\n\n";
    }
    MarkdownRow(out, Headings(language, false));
    out += '|';
    for (std::size_t i = 0; i < kColumns; ++i)
        out += i == kNameColumn || i == kRaceColumn ? " :--- |" : " ---: |";
    out += '\n';
    for (const Row& row : StandingRows(league, figures, false))
        MarkdownRow(out, row);
    return out;
}

std::string WriteBbcodeTable(const League& league, const LeagueFigures& figures, Language language) {
    std::string out;
    const std::u32string clan = Characters(league.clan);
    const std::u32string period = Characters(league.period);
    if (!clan.empty() || !period.empty()) {
        if (!clan.empty()) {
            out += "[b]";
            BbcodeText(out, clan);
            out += "[/b]";
        }
        if (!clan.empty() && !period.empty())
            out += " — ";
        BbcodeText(out, period);
        out += '\n';
    }
    out += "[table]\n";
    BbcodeRow(out, Headings(language, false), "th");
    for (const Row& row : StandingRows(league, figures, false))
        BbcodeRow(out, row, "td");
    out += "[/table]\n";
    return out;
}

std::vector<std::string> ChatMessages(const League& league, const LeagueFigures& figures, std::size_t limit,
                                      Language language) {
    static constexpr std::u32string_view kOpen = U"```\n";
    static constexpr std::u32string_view kClose = U"```";
    std::vector<Row> rows = StandingRows(league, figures, true);
    const Row heading = Headings(language, true);
    for (Row& row : rows)
        row[kNameColumn] = Fenced(row[kNameColumn]);

    std::array<std::size_t, kColumns> widths{};
    for (std::size_t i = 0; i < kColumns; ++i)
        widths[i] = Width(heading[i]);
    for (const Row& row : rows)
        for (std::size_t i = 0; i < kColumns; ++i)
            widths[i] = std::max(widths[i], Width(row[i]));

    // Every message holds the fence, the headings and their rule, and at least one row: names too
    // long for that are cut, shorter each time until the longest row fits.
    const std::vector<Row> whole = rows;
    std::u32string head, rule;
    std::size_t longest = 0;
    auto measure = [&] {
        head = ChatLine(heading, widths);
        rule.assign(std::max<std::size_t>(Width(head), 1), U'-');
        longest = 0;
        for (const Row& row : rows)
            longest = std::max(longest, ChatLine(row, widths).size());
        return kOpen.size() + head.size() + 1 + rule.size() + 1 + longest + 1 + kClose.size();
    };
    // The first message also holds the title and a blank line: room for it, or for its first 40
    // characters, is kept when the names are cut.
    std::u32string title = Fenced(Title(league));
    const std::size_t titleWanted = title.empty() ? 0 : std::min<std::size_t>(title.size(), 40) + 2;
    const std::size_t least = Width(heading[kNameColumn]);
    for (std::size_t needed = measure() + titleWanted; needed > limit; needed = measure() + titleWanted) {
        if (widths[kNameColumn] <= least)
            break;  // the headings alone are as wide: no shorter name helps
        const std::size_t excess = needed - limit;
        const std::size_t name = widths[kNameColumn] > least + excess ? widths[kNameColumn] - excess : least;
        widths[kNameColumn] = least;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            rows[k][kNameColumn] = Cut(whole[k][kNameColumn], name);
            widths[kNameColumn] = std::max(widths[kNameColumn], Width(rows[k][kNameColumn]));
        }
    }
    // The title in what the first message has left, or left out when nothing is.
    const std::size_t firstRoom = measure();
    const std::size_t titleRoom = limit > firstRoom + 2 ? limit - firstRoom - 2 : 0;
    title = titleRoom == 0 ? std::u32string() : Cut(title, titleRoom);

    std::vector<std::string> messages;
    std::u32string message;
    std::size_t rowsInMessage = 0;
    auto start = [&] {
        message = kOpen;
        if (messages.empty() && !title.empty())
            message += title + U"\n\n";
        message += head + U"\n" + rule + U"\n";
        rowsInMessage = 0;
    };
    auto finish = [&] {
        message += kClose;
        std::string utf8;
        Append(utf8, message);
        messages.push_back(std::move(utf8));
    };
    start();
    for (const Row& row : rows) {
        const std::u32string line = ChatLine(row, widths) + U"\n";
        if (rowsInMessage > 0 && message.size() + line.size() + kClose.size() > limit) {
            finish();
            start();
        }
        message += line;
        ++rowsInMessage;
    }
    finish();
    return messages;
}

std::string WriteChatTable(const League& league, const LeagueFigures& figures, Language language) {
    std::string out;
    for (const std::string& message : ChatMessages(league, figures, kChatMessageLimit, language)) {
        if (!out.empty())
            out += "\n\n";
        out += message;
    }
    out += '\n';
    return out;
}

}  // namespace velmora
