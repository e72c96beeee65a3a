// Arbitrary bytes as a league file; for every league the reader yields, the exports other tools
// read must hold it faithfully:
// - the JSON parses (with the small parser below, strict about its grammar and UTF-8) back to the
//   same players, games and standings that the league and the standings computation give;
// - the HTML page lets no '<' of league text through: the page of the same league with every '<'
//   of its texts turned into 'x' holds exactly as many '<' (escaping makes the count independent
//   of the texts; one that leaks adds one);
// - both CSV files are UTF-8 with a byte-order mark and CR LF after every record, and no field
//   starts with what a spreadsheet takes for a formula;
// - the chat and forum tables let no markup of league text through: every Markdown row has its
//   nine cells' ten bars and no more, every '[' of the BBCode that starts a tag starts one of
//   the table's own, and every chat message is one whole code fence within the chat's limit.
// - each writer hands on piece by piece the very bytes it makes at once.
// A ConvertError (a counted game with a damaged score) is the writers' documented answer. The
// figures are computed once per input, with a short forecast, and every writer formats them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "files/chat_tables.h"
#include "files/csv_export.h"
#include "files/html5_export.h"
#include "files/json_export.h"
#include "files/league_file.h"
#include "files/rounds_text.h"
#include "files/utf8.h"
#include "league/analysis.h"
#include "league/errors.h"
#include "league/figures.h"
#include "league/league.h"
#include "league/rounds.h"
#include "league/standings.h"

namespace {

using velmora::League;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_exports: %s\n", what);
        std::abort();
    }
}

// --- A small JSON parser ---------------------------------------------------------------------

struct Json;
using JsonArray = std::vector<Json>;
using JsonObject = std::vector<std::pair<std::string, Json>>;  // members in order, as written

struct Json {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<JsonArray>,
                 std::shared_ptr<JsonObject>>
        value;
    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value); }
    const std::string& Str() const {
        Check(std::holds_alternative<std::string>(value), "JSON: a string expected");
        return std::get<std::string>(value);
    }
    double Num() const {
        Check(std::holds_alternative<double>(value), "JSON: a number expected");
        return std::get<double>(value);
    }
    bool Bool() const {
        Check(std::holds_alternative<bool>(value), "JSON: a boolean expected");
        return std::get<bool>(value);
    }
    const JsonArray& Arr() const {
        Check(std::holds_alternative<std::shared_ptr<JsonArray>>(value), "JSON: an array expected");
        return *std::get<std::shared_ptr<JsonArray>>(value);
    }
    const Json& operator[](std::string_view key) const {
        Check(std::holds_alternative<std::shared_ptr<JsonObject>>(value), "JSON: an object expected");
        for (const auto& [name, member] : *std::get<std::shared_ptr<JsonObject>>(value))
            if (name == key)
                return member;
        Check(false, "JSON: a member is missing");
        std::abort();
    }
};

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    Json Document() {
        Json value = Value();
        Space();
        Check(pos_ == text_.size(), "JSON: text after the value");
        return value;
    }

private:
    char Peek() {
        Check(pos_ < text_.size(), "JSON: ends early");
        return text_[pos_];
    }
    void Expect(char c) {
        Check(Peek() == c, "JSON: unexpected character");
        ++pos_;
    }
    void Space() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }
    void Literal(std::string_view word) {
        Check(text_.substr(pos_, word.size()) == word, "JSON: bad literal");
        pos_ += word.size();
    }

    Json Value() {
        Space();
        switch (Peek()) {
        case '{': return Object();
        case '[': return Array();
        case '"': return Json{String()};
        case 't': Literal("true"); return Json{true};
        case 'f': Literal("false"); return Json{false};
        case 'n': Literal("null"); return Json{nullptr};
        default: return Json{Number()};
        }
    }

    Json Object() {
        Expect('{');
        auto object = std::make_shared<JsonObject>();
        Space();
        if (Peek() == '}') {
            ++pos_;
            return Json{object};
        }
        for (;;) {
            Space();
            std::string key = String();
            Space();
            Expect(':');
            object->emplace_back(std::move(key), Value());
            Space();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            Expect('}');
            return Json{object};
        }
    }

    Json Array() {
        Expect('[');
        auto array = std::make_shared<JsonArray>();
        Space();
        if (Peek() == ']') {
            ++pos_;
            return Json{array};
        }
        for (;;) {
            array->push_back(Value());
            Space();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            Expect(']');
            return Json{array};
        }
    }

    unsigned Hex4() {
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Peek();
            ++pos_;
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<unsigned>(c - 'A' + 10);
            else
                Check(false, "JSON: bad \\u escape");
        }
        return v;
    }

    // The string's UTF-8, escapes undone; raw bytes must be well-formed UTF-8 and no control.
    std::string String() {
        Expect('"');
        std::string out;
        for (;;) {
            const auto b = static_cast<unsigned char>(Peek());
            ++pos_;
            if (b == '"')
                return out;
            Check(b >= 0x20, "JSON: raw control character in a string");
            if (b == '\\') {
                const char e = Peek();
                ++pos_;
                switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    const unsigned v = Hex4();
                    Check(v < 0xD800 || v > 0xDFFF, "JSON: surrogate escape");
                    velmora::AppendUtf8(out, v);
                    break;
                }
                default: Check(false, "JSON: bad escape");
                }
                continue;
            }
            out += static_cast<char>(b);
            if (b >= 0x80) {
                const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 ? 1 : -1;
                Check(more > 0 && b < 0xF5, "JSON: bad UTF-8 lead byte");
                for (int i = 0; i < more; ++i) {
                    const auto c = static_cast<unsigned char>(Peek());
                    Check((c & 0xC0) == 0x80, "JSON: bad UTF-8 continuation");
                    out += static_cast<char>(c);
                    ++pos_;
                }
            }
        }
    }

    double Number() {
        const std::size_t start = pos_;
        if (Peek() == '-')
            ++pos_;
        Check(pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9', "JSON: bad number");
        while (pos_ < text_.size() &&
               ((text_[pos_] >= '0' && text_[pos_] <= '9') || text_[pos_] == '.' || text_[pos_] == 'e' ||
                text_[pos_] == 'E' || text_[pos_] == '+' || text_[pos_] == '-'))
            ++pos_;
        const std::string number(text_.substr(start, pos_ - start));
        char* end = nullptr;
        const double value = std::strtod(number.c_str(), &end);
        Check(end == number.c_str() + number.size(), "JSON: bad number");
        return value;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// --- The checks ------------------------------------------------------------------------------

std::string U(std::string_view cp1251) {
    return velmora::Cp1251ToUtf8(cp1251);
}

void CheckRace(const Json& race, int index) {
    if (index < 0 || index > 3)
        Check(race.IsNull(), "JSON: a race where the entry has none");
    else
        Check(race.Str() == velmora::kRaceNames[static_cast<std::size_t>(index)], "JSON: wrong race");
}

void CheckJson(const League& league, const std::string& bytes) {
    const Json json = Parser(bytes).Document();
    Check(json["format"].Str() == "velmora-league" && json["version"].Num() == 1, "JSON: format or version");
    Check(json["clan"].Str() == U(league.clan) && json["period"].Str() == U(league.period),
          "JSON: clan or period");

    const JsonArray& players = json["players"].Arr();
    Check(players.size() == league.roster.size(), "JSON: player count");
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::string& entry = league.roster[i];
        Check(players[i]["entry"].Str() == U(entry), "JSON: player entry");
        Check(players[i]["name"].Str() == U(velmora::EntryName(entry)), "JSON: player name");
        CheckRace(players[i]["race"], velmora::RaceImageIndex(velmora::EntryRaceLetter(entry)));
    }

    const JsonArray& games = json["games"].Arr();
    Check(games.size() == league.games.size(), "JSON: game count");
    for (std::size_t i = 0; i < games.size(); ++i) {
        const velmora::Game& game = league.games[i];
        Check(games[i]["caption"].Str() == U(game.caption) && games[i]["score"].Str() == U(game.score),
              "JSON: game caption or score");
        Check(games[i]["played"].Bool() == (game.score != velmora::kUnplayedScore), "JSON: played");
        const auto sides = velmora::SplitCaption(game.caption);
        if (sides) {
            Check(games[i]["a"].Str() == U(sides->first) && games[i]["b"].Str() == U(sides->second),
                  "JSON: sides");
        } else {
            Check(games[i]["a"].IsNull() && games[i]["b"].IsNull(), "JSON: sides without a separator");
        }
        const auto maps = velmora::ScoreMaps(game.score);
        if (maps) {
            const JsonArray& pair = games[i]["maps"].Arr();
            Check(pair.size() == 2 && pair[0].Num() == maps->a && pair[1].Num() == maps->b, "JSON: maps");
        } else {
            Check(games[i]["maps"].IsNull(), "JSON: maps of a damaged score");
        }
    }

    velmora::StatsArray stats;
    const std::vector<velmora::ResultRow> rows = velmora::CalcResults(league, stats);
    const JsonArray& standings = json["standings"].Arr();
    Check(standings.size() == rows.size(), "JSON: standings count");
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Json& s = standings[k];
        const velmora::TPlayerStats& record = stats[k];
        Check(s["rank"].Num() == static_cast<double>(k + 1), "JSON: rank");
        Check(s["entry"].Str() == U(rows[k].entry) && s["name"].Str() == U(rows[k].subItems[0]),
              "JSON: standing name");
        CheckRace(s["race"], rows[k].imageIndex);
        Check(s["games"].Num() == record.Games && s["wins"].Num() == record.Wins &&
                  s["draws"].Num() == record.Draws && s["losses"].Num() == record.Losses &&
                  s["points"].Num() == record.Score,
              "JSON: standing figures");
        const std::string diff = std::to_string(static_cast<long long>(s["maps_won"].Num())) + "-" +
                                 std::to_string(static_cast<long long>(s["maps_lost"].Num()));
        Check(diff == record.Diff, "JSON: maps won and lost");
    }
    const std::size_t n = std::min(league.roster.size(), velmora::kMaxPlayers);
    const JsonArray& cross = json["crosstable"].Arr();
    Check(cross.size() == n, "JSON: crosstable rows");
    for (const Json& row : cross)
        Check(row.Arr().size() == n, "JSON: crosstable columns");
    Check(json["forecast"].Arr().size() == n, "JSON: forecast rows");

    // The rule's keys, and every game in at most one round, each round's players each once.
    const JsonArray& rules = json["rules"].Arr();
    Check(rules.size() == league.rules.tiebreak.size(), "JSON: rules");
    const velmora::RoundPlan plan = velmora::PlanRounds(league);
    const JsonArray& rounds = json["rounds"].Arr();
    Check(rounds.size() == plan.rounds.size(), "JSON: rounds");
    std::vector<int> inRound(league.games.size());
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const JsonArray& listed = rounds[r]["games"].Arr();
        Check(listed.size() == plan.rounds[r].games.size(), "JSON: a round's games");
        for (const Json& g : listed) {
            const auto at = static_cast<std::size_t>(g.Num());
            Check(at < league.games.size() && ++inRound[at] == 1, "JSON: a game in two rounds");
        }
    }
    for (std::uint32_t g : plan.outside)
        Check(++inRound[g] == 1, "rounds: a game both in a round and outside");
    for (int count : inRound)
        Check(count == 1, "rounds: a game in no round and not outside");
}

void StripLessThan(std::string& text) {
    for (char& c : text)
        if (c == '<')
            c = 'x';
}

// Every '<' of league text as 'x': same lengths, same equalities between texts, so the same page.
League WithoutLessThan(League league) {
    StripLessThan(league.clan);
    StripLessThan(league.period);
    for (std::string& entry : league.roster)
        StripLessThan(entry);
    for (velmora::Game& game : league.games) {
        StripLessThan(game.caption);
        StripLessThan(game.score);
    }
    return league;
}

std::size_t LessThanCount(const std::string& page) {
    std::size_t count = 0;
    for (const char c : page)
        count += c == '<';
    return count;
}

bool StartsFormula(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

void CheckCsv(const std::string& csv) {
    Check(csv.starts_with("\xEF\xBB\xBF") && csv.ends_with("\r\n"), "CSV: byte-order mark or last line end");
    bool quoted = false;
    bool fieldStart = true;
    for (std::size_t i = 3; i < csv.size(); ++i) {
        if (fieldStart) {
            // No field opens with what a spreadsheet would read as a formula (a number never
            // does: none of them is negative). Unquoted, a CR is the record's end, after an empty
            // field: a field holding one is quoted.
            if (csv[i] == '"')
                Check(i + 1 == csv.size() || !StartsFormula(csv[i + 1]),
                      "CSV: a quoted field starts a formula");
            else
                Check(csv[i] == '\r' || !StartsFormula(csv[i]), "CSV: a field starts a formula");
            fieldStart = false;
        }
        if (csv[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && csv[i] == '\n') {
            Check(csv[i - 1] == '\r', "CSV: LF without CR");
            fieldStart = true;
        } else if (!quoted && csv[i] == ',') {
            fieldStart = true;
        }
    }
    Check(!quoted, "CSV: a quote left open");
}

// The figures of the league with every '<' of its texts turned into 'x', from the league's own:
// the same computation on texts of the same lengths and equalities, so only the texts change
// (the standings, all numbers, stay as they are).
velmora::LeagueFigures WithoutLessThan(velmora::LeagueFigures figures) {
    for (velmora::CrossCell& cell : figures.crosstable.cells)
        StripLessThan(cell.score);
    for (velmora::ForecastRow& row : figures.forecast.rows)
        StripLessThan(row.entry);
    return figures;
}

// The bars of a Markdown line that end cells: those after an even number of backslashes.
std::size_t CellBars(std::string_view line) {
    std::size_t bars = 0, slashes = 0;
    for (const char c : line) {
        if (c == '|' && slashes % 2 == 0)
            ++bars;
        slashes = c == '\\' ? slashes + 1 : 0;
    }
    return bars;
}

void CheckChatTables(const League& league, const velmora::LeagueFigures& figures) {
    const std::string markdown = velmora::WriteMarkdownTable(league, figures);
    const std::size_t table = markdown.find("| \xE2\x84\x96 |");  // the heading row, "| № |"
    Check(table != std::string::npos, "Markdown: no heading row");
    std::size_t rows = 0;
    for (std::size_t at = table; at < markdown.size();) {
        const std::size_t end = markdown.find('\n', at);
        Check(end != std::string::npos, "Markdown: a row without its line end");
        Check(CellBars(std::string_view(markdown).substr(at, end - at)) == 10,
              "Markdown: a row's bars are not ten");
        ++rows;
        at = end + 1;
    }
    Check(rows == figures.standings.size() + 2, "Markdown: rows lost or added");

    static constexpr std::string_view kTags[] = {"[table]", "[/table]", "[tr]",  "[/tr]", "[th]",
                                                 "[/th]",   "[td]",     "[/td]", "[b]",   "[/b]"};
    const std::string bbcode = velmora::WriteBbcodeTable(league, figures);
    for (std::size_t at = bbcode.find('['); at != std::string::npos; at = bbcode.find('[', at + 1)) {
        if (bbcode.compare(at + 1, 3, "\xE2\x80\x8B") == 0)
            continue;  // parted from what follows by a zero-width space: printed, not a tag
        bool ours = false;
        for (const std::string_view tag : kTags)
            ours = ours || bbcode.compare(at, tag.size(), tag) == 0;
        Check(ours, "BBCode: a tag of league text");
    }

    for (const std::string& message : velmora::ChatMessages(league, figures)) {
        Check(velmora::Utf8Characters(message) <= velmora::kChatMessageLimit,
              "chat: a message over the limit");
        Check(message.starts_with("```\n") && message.ends_with("\n```") && message.size() >= 8,
              "chat: a message that is not one fence");
        Check(message.substr(4, message.size() - 8).find("``") == std::string::npos,
              "chat: backticks that meet");
    }
}

// Few seasons: the checks read the forecast's shape, not its chances, and the full 10,000
// seasons would take most of each input's time; the exact decisions get a tenth of their second.
constexpr velmora::ForecastOptions kForecast{.seasons = 20, .proof_budget_ms = 100};

// What a writer hands on piece by piece (for a file of any size), joined.
using Write = std::function<void(std::string_view)>;
std::string Pieces(const std::function<void(const Write&)>& writer) {
    std::string joined;
    writer([&joined](std::string_view piece) { joined += piece; });
    return joined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    League league;
    try {
        league = velmora::ReadLeagueFile(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const velmora::InOutError&) {
        return 0;
    } catch (const velmora::LeagueLimitError&) {
        return 0;
    }
    const std::string games = velmora::WriteGamesCsv(league);
    CheckCsv(games);
    Check(Pieces([&](const Write& write) {
              velmora::WriteGamesCsv(league, velmora::Language::English, write);
          }) == games,
          "games CSV: the pieces are not the bytes made at once");
    CheckCsv(velmora::WriteGamesCsv(league, velmora::Language::Russian));
    velmora::LeagueFigures figures;
    try {
        figures = velmora::ComputeLeagueFigures(league, kForecast);
    } catch (const velmora::ConvertError&) {
        // A damaged score in a counted game: the documented refusal, by every writer but the
        // games CSV's.
        return 0;
    }
    const std::string page = velmora::WriteHtml5Page(league, figures);
    const std::string plain = velmora::WriteHtml5Page(WithoutLessThan(league), WithoutLessThan(figures));
    Check(LessThanCount(page) == LessThanCount(plain), "HTML: a '<' of league text is not escaped");
    Check(Pieces([&](const Write& write) {
              velmora::WriteHtml5Page(league, figures, velmora::Language::Russian, write);
          }) == page,
          "HTML: the pieces are not the bytes made at once");
    // In English the same tags, in other words.
    const std::string english = velmora::WriteHtml5Page(league, figures, velmora::Language::English);
    Check(LessThanCount(english) == LessThanCount(page), "HTML: the English page's tags differ");
    const std::string standings = velmora::WriteStandingsCsv(league, figures);
    CheckCsv(standings);
    Check(Pieces([&](const Write& write) {
              velmora::WriteStandingsCsv(league, figures, velmora::Language::English, write);
          }) == standings,
          "standings CSV: the pieces are not the bytes made at once");
    CheckCsv(velmora::WriteStandingsCsv(league, figures, velmora::Language::Russian));
    CheckChatTables(league, figures);
    try {
        const std::string json = velmora::WriteJson(league, figures);
        Check(Pieces([&](const Write& write) { velmora::WriteJson(league, figures, write); }) == json,
              "JSON: the pieces are not the bytes made at once");
        CheckJson(league, json);
    } catch (const velmora::ConvertError&) {
        // The games page's race counters met a damaged score: the JSON, which shows them, refuses.
        Check(figures.races_error != nullptr, "JSON: a ConvertError the figures did not hold");
    }
    return 0;
}
