#include "files/league_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "files/league_rules.h"
#include "files/text_lines.h"
#include "league/errors.h"

namespace velmora {

namespace {

// Ctrl-Z ends the data, as files from old editors may carry one after the last line.
constexpr char kEndOfData = '\x1A';
// A count is read from at most this many bytes of its token, as the platform's reader takes
// them; whatever follows on its line is passed over like any text after a count.
constexpr std::size_t kMaxCountBytes = 32;

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A decimal number with an optional sign, within the 32-bit signed range.
std::optional<std::int32_t> ParseDecimal(std::string_view token) {
    bool negative = false;
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
        negative = token[0] == '-';
        token.remove_prefix(1);
    }
    if (token.empty())
        return std::nullopt;
    // At most 32 bytes of digits, so this cannot overflow before the range check below ends it.
    std::int64_t value = 0;
    for (char c : token) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::int64_t{INT32_MAX} + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// One to eight hexadecimal digits after "$", "x" or "0x", read as 32 bits: "$FFFFFFFF" is -1.
std::optional<std::int32_t> ParseHexadecimal(std::string_view token) {
    if (token.starts_with("0x") || token.starts_with("0X"))
        token.remove_prefix(2);
    else if (token.starts_with('$') || token.starts_with('x') || token.starts_with('X'))
        token.remove_prefix(1);
    else
        return std::nullopt;
    if (token.empty() || token.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : token) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

// Walks the file's bytes the way the league was written: text lines and counts.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : data_(bytes.substr(0, bytes.find(kEndOfData))) {}

    // False once every byte has been read: the next line or count is missing from the file.
    bool HasMore() const { return pos_ < data_.size(); }

    // The bytes up to the next LF, with every CR left out; "" once the data is used up.
    std::string ReadText() {
        const std::size_t end = data_.find('\n', pos_);
        const std::string_view line =
            data_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
        pos_ = end == std::string_view::npos ? data_.size() : end + 1;
        // Nearly every line is its text and one CR; only a stray CR inside needs a second look.
        std::string_view body = line;
        if (body.ends_with('\r'))
            body.remove_suffix(1);
        if (body.find('\r') == std::string_view::npos)
            return std::string(body);
        std::string text;
        text.reserve(body.size());
        for (char c : body) {
            if (c != '\r')
                text.push_back(c);
        }
        return text;
    }

    // A number after any blanks and line ends; 0 when the data ends first, and then `present`
    // is false. The rest of the number's line is passed over.
    std::int32_t ReadCount(bool& present) {
        while (pos_ < data_.size() && IsBlank(data_[pos_]))
            ++pos_;
        present = pos_ < data_.size();
        if (!present)
            return 0;
        const std::size_t start = pos_;
        while (pos_ < data_.size() && !IsBlank(data_[pos_]))
            ++pos_;
        const std::string_view token = data_.substr(start, std::min(pos_ - start, kMaxCountBytes));
        std::optional<std::int32_t> value = ParseDecimal(token);
        if (!value)
            value = ParseHexadecimal(token);
        if (!value)
            throw InOutError(kInvalidNumericInput);
        const std::size_t end = data_.find('\n', pos_);
        pos_ = end == std::string_view::npos ? data_.size() : end + 1;
        return *value;
    }

    // What follows the last line read, and its line number in the file (from 1).
    std::string_view Rest() const { return data_.substr(pos_); }
    int NextLineNumber() const {
        return 1 + static_cast<int>(
                       std::count(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(pos_), '\n'));
    }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string WriteLeagueFile(const League& league) {
    std::string out;
    std::size_t size = league.clan.size() + league.period.size() + 4 * kLineEnd.size() + 20;
    for (const std::string& entry : league.roster)
        size += entry.size() + kLineEnd.size();
    for (const Game& game : league.games)
        size += game.caption.size() + game.score.size() + 2 * kLineEnd.size();
    out.reserve(size);
    AppendLine(out, league.clan);
    AppendLine(out, league.period);
    AppendLine(out, std::to_string(league.roster.size()));
    for (const std::string& entry : league.roster)
        AppendLine(out, entry);
    AppendLine(out, std::to_string(league.games.size()));
    for (const Game& game : league.games) {
        AppendLine(out, game.caption);
        AppendLine(out, game.score);
    }
    out += WriteRulesBlock(league.rules);
    return out;
}

League ReadLeagueFile(std::string_view bytes) {
    return ReadLeagueFileReport(bytes).league;
}

LeagueReadReport ReadLeagueFileReport(std::string_view bytes) {
    LineReader reader(bytes);
    LeagueReadReport report;
    League& league = report.league;
    league.clan = reader.ReadText();
    league.period = reader.ReadText();

    // The caps come before any line is read, so a damaged count costs neither time nor memory;
    // a count beyond what the file holds appends empty texts, as a short file always has.
    const std::int32_t players = reader.ReadCount(report.playerCountPresent);
    if (players > static_cast<std::int64_t>(kMaxPlayers))
        throw LeagueLimitError(LeagueLimitError::Kind::TooManyPlayers, players);
    report.playersPromised = std::max(players, 0);
    league.roster.reserve(static_cast<std::size_t>(report.playersPromised));
    for (std::int32_t i = 0; i < players; ++i) {
        if (reader.HasMore())
            ++report.playersRead;
        league.roster.push_back(reader.ReadText());
    }

    const std::int32_t games = reader.ReadCount(report.gameCountPresent);
    if (games > static_cast<std::int64_t>(kMaxGames))
        throw LeagueLimitError(LeagueLimitError::Kind::TooManyGames, games);
    report.gamesPromised = std::max(games, 0);
    league.games.reserve(static_cast<std::size_t>(report.gamesPromised));
    for (std::int32_t j = 0; j < games; ++j) {
        Game game;
        game.caption = reader.ReadText();
        // The score line is the game's last; with it there, so was the caption before it.
        if (reader.HasMore())
            ++report.gamesRead;
        game.score = reader.ReadText();
        league.games.push_back(std::move(game));
    }

    // The rules' block, when the first line after the last game is its header; any other text
    // there is passed over, as it always was.
    std::string_view rest = reader.Rest();
    int line = reader.NextLineNumber();
    while (rest.starts_with("\r\n") || rest.starts_with('\n')) {
        rest.remove_prefix(rest.starts_with('\n') ? 1 : 2);
        ++line;
    }
    const std::size_t headerEnd = rest.find('\n');
    std::string_view header = rest.substr(0, headerEnd);
    while (header.ends_with('\r'))
        header.remove_suffix(1);
    if (header == kRulesBlockHeader)
        league.rules = ReadRulesBlock(rest, line, report.rulesDamage);

    report.complete = report.playerCountPresent && report.gameCountPresent &&
                      report.playersRead == report.playersPromised &&
                      report.gamesRead == report.gamesPromised;
    return report;
}

}  // namespace velmora
