/*
 * Turns a league and the figures computed from it into UTF-8 exports: an HTML5 page, a JSON
 * document and two CSV tables, returned as strings. ComputeLeagueFigures does the counting first,
 * for the parts that ExportFigureParts lists for a format, and the writers lay the results out.
 * League text arrives in Windows-1251 and goes through Escape with the table of the format at
 * hand, while fixed markup is copied as it stands. All of it lands in a Sink, where room has to be
 * made before a raw cursor writes and the cursor committed afterwards. Rows, stats and standings
 * are parallel lists read with one index.
 */
#include "files/exports.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "files/utf8.h"
#include "league/analysis.h"
#include "league/errors.h"

namespace velmora {

namespace {

// A name's position is the value of its enumerator: ExportFormatByName casts the index to
// ExportFormat and ExportFormatName indexes with the enumerator. A format added or moved in one
// has to take the same place in the other.
constexpr std::array<std::string_view, 7> kFormatNames = {"text", "page",      "html", "json",
                                                          "csv",  "games-csv", "pdf"};

// from_chars leaves the value alone when it finds no number or one that overflows, so empty text,
// "x" and "+3" all give 0. It stops at the first character that is not a digit, so "12." gives 12.
int ParseInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The map score "7-4" of a standings record as its two numbers.
std::pair<int, int> DiffMaps(std::string_view diff) {
    // The first dash splits the text: in "7-4" it stands at 1, giving "7" and "4". Without a dash
    // the whole text is the maps won and the maps lost are 0.
    const std::size_t dash = diff.find('-');
    if (dash == std::string_view::npos)
        return {ParseInt(diff), 0};
    return {ParseInt(diff.substr(0, dash)), ParseInt(diff.substr(dash + 1))};
}

// The race of an entry by its letter, or empty for none.
std::string_view RaceOfIndex(int index) {
    // An index outside 0 to 3 gives an empty view, which JsonRace writes as null and the standings
    // CSV as an empty field.
    return index >= 0 && index < 4 ? kRaceNames[static_cast<std::size_t>(index)] : std::string_view();
}

// Goes through the same picture index that the result rows carry, so the players and the standings
// of the JSON name a race from one table.
std::string_view RaceOfEntry(std::string_view entry) {
    return RaceOfIndex(RaceImageIndex(EntryRaceLetter(entry)));
}

// --- Writing ---------------------------------------------------------------------------------

// What one byte of league text becomes in a format: up to six bytes (an entity, an escape, or
// UTF-8), and whether it makes a CSV field quoted. Eight bytes in all, copied whole.
struct Piece {
    // The text has to stay the first member: Escape copies the struct from its own address, so
    // these six bytes land at the cursor. The size and quote bytes are copied after them and lie
    // past the new cursor, where the next write covers them.
    char bytes[6] = {};
    std::uint8_t size = 0;
    std::uint8_t quote = 0;
};
using PieceTable = std::array<Piece, 256>;
constexpr std::size_t kMaxPiece = 6;

// The tables are built while compiling, where writing past the six bytes is an error, so a piece
// that is too long stops the build instead of damaging its neighbour.
constexpr Piece MakePiece(std::string_view text) {
    Piece piece;
    for (std::size_t i = 0; i < text.size(); ++i)
        piece.bytes[i] = text[i];
    piece.size = static_cast<std::uint8_t>(text.size());
    return piece;
}

constexpr Piece Utf8Piece(unsigned char byte) {
    const Utf8Char& u = kCp1251Utf8[byte];
    return MakePiece(std::string_view(u.bytes, u.size));
}

// HTML character data or attribute value: & < > " ' as references; control characters, which
// HTML forbids in a document, as the replacement character (tab and line feed stay).
constexpr PieceTable kHtmlPieces = [] {
    PieceTable table{};
    for (unsigned b = 0; b < 256; ++b) {
        // The control test below looks at the code point and not at the byte, because Windows-1251
        // keeps letters and punctuation in 0x80 to 0x9F, bytes that would pass for control
        // characters if taken as code points.
        const char32_t cp = Cp1251CodePoint(static_cast<unsigned char>(b));
        switch (b) {
        // The continue belongs to the for loop, not to the switch, so the piece set here is not
        // overwritten by the assignment after the switch.
        case '&': table[b] = MakePiece("&amp;"); continue;
        case '<': table[b] = MakePiece("&lt;"); continue;
        case '>': table[b] = MakePiece("&gt;"); continue;
        case '"': table[b] = MakePiece("&quot;"); continue;
        case '\'': table[b] = MakePiece("&#39;"); continue;
        default: break;
        }
        // A carriage return counts as control here and becomes U+FFFD, whose UTF-8 form is the
        // three bytes EF BF BD. The range ends before 0xA0, so a no-break space is kept.
        const bool control = (cp < 0x20 && b != '\t' && b != '\n') || (cp >= 0x7F && cp < 0xA0);
        table[b] = control ? MakePiece("\xEF\xBF\xBD") : Utf8Piece(static_cast<unsigned char>(b));
    }
    return table;
}();

// A JSON string's content: quote and backslash escaped, control characters as \u00XX.
constexpr PieceTable kJsonPieces = [] {
    constexpr char kHex[] = "0123456789abcdef";
    PieceTable table{};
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

// A CSV field: a quote doubled; comma, quote and line ends make the field quoted.
constexpr PieceTable kCsvPieces = [] {
    PieceTable table{};
    for (unsigned b = 0; b < 256; ++b) {
        table[b] = b == '"' ? MakePiece("\"\"") : Utf8Piece(static_cast<unsigned char>(b));
        // The flag is 0 or 1 and Escape gathers it with OR, so one such byte anywhere marks the
        // whole field. Doubling a quote is right only inside a quoted field, which is why the
        // quote byte sets the flag too.
        table[b].quote = b == ',' || b == '"' || b == '\r' || b == '\n';
    }
    return table;
}();

// The file's bytes written through a cursor into room made ahead, so that each piece costs one
// bounds check and a copy of a size mostly known when compiling; the string is cut to what was
// written at the end.
class Sink {
public:
    // The string is resized at once, so its size is the room and not the length written; p_ alone
    // tells how much is written. The expected size is just an estimate: with 0 the first Room call
    // grows the string.
    explicit Sink(std::size_t expected) {
        out_.resize(expected);
        p_ = out_.data();
        end_ = p_ + out_.size();
    }

    // Room for `n` more bytes at the cursor, which is returned; Commit moves it on.
    char* Room(std::size_t n) {
        // Grow may move the string, so a pointer from an earlier Room call must not be used after
        // this one. A caller that writes several parts at a local cursor asks for the room of all
        // of them at once.
        if (static_cast<std::size_t>(end_ - p_) < n)
            Grow(n);
        return p_;
    }
    // Nothing is checked here: the cursor has to come from the latest Room call and lie within the
    // room it made. Bytes written past the committed cursor are overwritten by the next write or
    // cut off by Take.
    void Commit(char* cursor) { p_ = cursor; }

    // Takes string literals and char arrays; N counts the closing zero, which is left out. A plain
    // const char pointer does not match and goes to the string_view overload, which measures its
    // length.
    template <std::size_t N>
    void Put(const char (&literal)[N]) {
        Room(N - 1);
        std::memcpy(p_, literal, N - 1);
        p_ += N - 1;
    }
    void Put(std::string_view text) {
        if (text.empty())  // an empty view may hold no pointer at all, which memcpy must not get
            return;
        // The text must not be a view into this sink's own string, since growing could move the
        // bytes before they are copied.
        Room(text.size());
        std::memcpy(p_, text.data(), text.size());
        p_ += text.size();
    }
    void Put(char c) {
        Room(1);
        *p_++ = c;
    }
    void Int(long long value);
    // A number with one decimal, as printf's "%.1f" writes it; not finite as 0.
    void Fixed1(double value) {
        // Infinity and NaN would come out as words such as "inf", which are no numbers to a reader
        // of the export.
        if (!std::isfinite(value))
            value = 0;
        // The largest double has 309 digits before the point; with a sign, the point and one
        // decimal that is 312 characters, so 400 is enough and the error code of to_chars needs no
        // look.
        Room(400);
        p_ = std::to_chars(p_, p_ + 400, value, std::chars_format::fixed, 1).ptr;
    }
    // The shortest text that reads back as the same double; not finite as 0.
    void Shortest(double value) {
        if (!std::isfinite(value))
            value = 0;
        // The longest shortest form of a double takes 24 characters, as in
        // "-2.2250738585072014e-308", so 32 leave some to spare.
        Room(32);
        p_ = std::to_chars(p_, p_ + 32, value).ptr;
    }
    // Can be called just on an rvalue, as std::move(out).Take(), because it gives the string away
    // and leaves the cursors pointing at nothing usable. The resize drops the unused room first.
    std::string Take() && {
        out_.resize(static_cast<std::size_t>(p_ - out_.data()));
        return std::move(out_);
    }

private:
    // The cursor is kept as an offset over the resize, which may move the bytes. Doubling keeps
    // the total copying in proportion to the file, and used + n covers one large text: with a size
    // of 100, 90 used and 300 wanted, the new size is max(200, 390) = 390.
    void Grow(std::size_t n) {
        const auto used = static_cast<std::size_t>(p_ - out_.data());
        out_.resize(std::max(out_.size() * 2, used + n));
        p_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }

    std::string out_;
    char* p_ = nullptr;
    char* end_ = nullptr;
};

// Eight bytes at a time: whether a word holds a byte below n (n at most 0x80) or equal to c;
// exact as a yes or no.
constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighs = 0x8080808080808080;
// A byte below n borrows when n is taken from it, which sets its high bit: 0x1F - 0x20 gives 0xFF,
// while 0x20 - 0x20 gives 0. The ~word part drops bytes whose high bit was set before. A borrow
// can also flag the byte above, but only when a lower byte really is below n, so the answer for
// the whole word holds even if the position does not.
constexpr std::uint64_t Below(std::uint64_t word, unsigned n) {
    return (word - kOnes * n) & ~word & kHighs;
}
// The XOR turns a byte equal to c into 0 and any other into something else, so the search for c
// becomes a search for a byte below 1.
constexpr std::uint64_t Holds(std::uint64_t word, unsigned char c) {
    return Below(word ^ (kOnes * c), 1);
}

// The three formats' text: its table and which words of plain ASCII it copies as they are.
struct HtmlText {
    static constexpr const PieceTable& kTable = kHtmlPieces;
    static constexpr bool Plain(std::uint64_t w) {
        // A word may pass only if the table gives each of its bytes back unchanged, so a new
        // escape in kHtmlPieces needs its test here as well, or it would be skipped in runs of
        // plain text. Refusing too much costs just time: a tab fails the test for bytes below
        // 0x20, yet the table writes it as it is.
        return !((w & kHighs) | Below(w, 0x20) | Holds(w, 0x7F) | Holds(w, '&') | Holds(w, '<') |
                 Holds(w, '>') | Holds(w, '"') | Holds(w, '\''));
    }
};
struct JsonText {
    static constexpr const PieceTable& kTable = kJsonPieces;
    static constexpr bool Plain(std::uint64_t w) {
        // Bytes from 0x80 up are refused because their UTF-8 form is longer than one byte. 0x7F
        // needs no test, as the JSON table passes it through.
        return !((w & kHighs) | Below(w, 0x20) | Holds(w, '"') | Holds(w, '\\'));
    }
};
struct CsvText {
    static constexpr const PieceTable& kTable = kCsvPieces;
    static constexpr bool Plain(std::uint64_t w) {
        // Comma, carriage return and line feed are written unchanged, but they have to be refused
        // all the same: the quote flag is gathered on the table path, and a word copied whole
        // would lose it. Other control characters pass.
        return !((w & kHighs) | Holds(w, '"') | Holds(w, ',') | Holds(w, '\r') | Holds(w, '\n'));
    }
};

// The room a text of `size` bytes may take at most, with a whole piece's slack.
constexpr std::size_t TextRoom(std::size_t size) {
    // A text of 10 bytes gets 68. The extra 8 are needed because a piece of one byte is still
    // copied as a whole struct, so the last copy can run past the text that counts.
    return kMaxPiece * size + sizeof(Piece);
}

// Writes league text at `p` (room of TextRoom made) and returns the end. Words of eight plain
// bytes are copied whole; any other byte's piece comes from the table, copied whole and stepped
// on by its size. `quote` gathers whether a byte asks for quoting.
template <class Text>
[[gnu::always_inline]] inline char* Escape(char* p, std::string_view cp1251, unsigned& quote) {
    const char* in = cp1251.data();
    const char* const end = in + cp1251.size();
    // The cast to unsigned char matters: where char is signed, a Cyrillic letter is negative and
    // would index before the table. The copy has a fixed size of eight bytes whatever the piece
    // holds, and only the step depends on it.
    auto piece = [&](char c) {
        const Piece& x = Text::kTable[static_cast<unsigned char>(c)];
        std::memcpy(p, &x, sizeof x);
        p += x.size;
        quote |= x.quote;
    };
    // While this holds, output and input have advanced by the same number of bytes, which the
    // overlapping copy at the end relies on.
    bool plain = true;  // every byte so far copied as it is
    for (; end - in >= 8; in += 8) {
        std::uint64_t word;
        // Loading through memcpy works at any alignment. The byte order of the machine does not
        // matter, since Plain asks the same of all eight bytes and the word is stored back the way
        // it was read.
        std::memcpy(&word, in, 8);
        if (Text::Plain(word)) {
            std::memcpy(p, &word, 8);
            p += 8;
        } else {
            // One special byte sends its whole word through the table; the next word is tested
            // afresh and may again be copied whole.
            plain = false;
            for (int i = 0; i < 8; ++i)
                piece(in[i]);
        }
    }
    if (in == end)
        return p;
    if (plain && cp1251.size() >= 8) {
        // The last eight bytes, overlapping what was copied already, when they are plain too.
        std::uint64_t word;
        // The size test above keeps end - 8 inside the text; a shorter text goes byte by byte
        // below.
        std::memcpy(&word, end - 8, 8);
        if (Text::Plain(word)) {
            // With 11 bytes the loop has copied 8 and 3 are left: bytes 3 to 10 are loaded and
            // stored at p - 5, which rewrites five bytes with the same values and adds three.
            // After a longer piece the output would no longer line up, hence the test of plain.
            std::memcpy(p - (8 - (end - in)), &word, 8);
            return p + (end - in);
        }
    }
    // Takes the fewer than eight bytes left over when the shortcut did not apply.
    for (; in != end; ++in)
        piece(*in);
    return p;
}

template <class Text>
[[gnu::always_inline]] inline char* Escape(char* p, std::string_view cp1251) {
    // For HTML and JSON, whose tables leave the quote flag at 0, so the gathered value can be
    // dropped.
    unsigned quote = 0;
    return Escape<Text>(p, cp1251, quote);
}

// Raw writes at a cursor into room made beforehand: the hot loops keep the cursor in a local, so
// that the bytes they store cannot be taken for the sink's own fields.
template <std::size_t N>
[[gnu::always_inline]] inline char* Lit(char* p, const char (&literal)[N]) {
    // Copies the literal without its closing zero and checks no room; the Room call before it has
    // to count these bytes.
    std::memcpy(p, literal, N - 1);
    return p + N - 1;
}
// The longest long long, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
// room here.
constexpr std::size_t kIntRoom = 24;
[[gnu::always_inline]] inline char* IntAt(char* p, long long value) {
    if (value >= 0 && value < 10) {  // a score's maps, most counts of a small league
        *p = static_cast<char>('0' + value);
        return p + 1;
    }
    return std::to_chars(p, p + kIntRoom, value).ptr;
}

// Defined here and not in the class, because IntAt is declared after it.
void Sink::Int(long long value) {
    Commit(IntAt(Room(kIntRoom), value));
}

// The bytes of every caption and score: what the estimates of a file's size start from.
std::size_t GameTextBytes(const League& league) {
    std::size_t bytes = 0;
    for (const Game& game : league.games)
        bytes += game.caption.size() + game.score.size();
    return bytes;
}

// Raises the error that ComputeLeagueFigures put aside, for a writer that prints the maps of the
// races. The HTML5 page does not print them and does not call this, so it can still be written for
// such a league.
void ThrowRacesError(const LeagueFigures& figures) {
    if (figures.races_error)
        std::rethrow_exception(figures.races_error);
}

// --- HTML ------------------------------------------------------------------------------------

[[gnu::always_inline]] inline void Html(Sink& out, std::string_view cp1251) {
    // League text has to go through here on its way into the page, in attributes as well as
    // between tags; Put copies its bytes unescaped and unconverted and is meant for UTF-8 markup
    // and constants.
    out.Commit(Escape<HtmlText>(out.Room(TextRoom(cp1251.size())), cp1251));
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
    // Three bytes give four digits and a started group counts as a full one, so this is the exact
    // length: 4 bytes give 8 digits.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round to a huge number for input shorter
    // than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to unsigned char keep a byte from 0x80 up from spreading its sign over the
        // other two. The 24 bits are then cut into four groups of six, the highest first.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    // One byte left gives two digits and "==", two give three digits and "=". For the single byte
    // "M", 0x4D, v is 0x4D0000: its top six bits are 19, the next six 16, so the result is "TQ==".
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
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The pictures are data URIs, so the page needs no image files beside it. Slot 4 is the
    // cell for an entry without a race.
    static const std::array<std::string, 5> cells = [] {
        std::array<std::string, 5> result;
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

// A won-lost count of maps as one cell: "<td>5-3</td>".
void MapsCell(Sink& out, long long won, long long lost) {
    out.Put("<td>");
    out.Int(won);
    out.Put('-');
    out.Int(lost);
    out.Put("</td>");
}

// A positive number gets a plus, a negative one brings its own minus from Int, and 0 stands
// without a sign.
void Signed(Sink& out, long long value) {
    if (value > 0)
        out.Put('+');
    out.Int(value);
}

// A chance as a percentage with one decimal: "37.5 %" (a no-break space).
void Percent(Sink& out, double p) {
    // The chance is a fraction of one and is not clamped: 0.125 prints as 12.5 and 1.5 would print
    // as 150.0. A chance that is not finite prints as 0.0.
    out.Fixed1(std::isfinite(p) ? p * 100.0 : 0.0);
    out.Put("\xC2\xA0%");
}

// Needs figures computed with kStandingsFigures: the row, its stats and its standing are taken at
// the same k, so the three lists have to be equally long. With no rows the table has its header
// and an empty body.
void HtmlStandings(Sink& out, const LeagueFigures& figures) {
    out.Put(
        "<section><h2>Турнирная таблица</h2><div class=\"scroll\"><table class=\"standings\">\n"
        "<thead><tr><th scope=\"col\">№</th><th scope=\"col\">Раса</th><th scope=\"col\">Игрок</th>"
        "<th scope=\"col\" title=\"Игры\">И</th><th scope=\"col\" title=\"Победы\">В</th>"
        "<th scope=\"col\" title=\"Ничьи\">Н</th><th scope=\"col\" title=\"Поражения\">П</th>"
        "<th scope=\"col\">Очки</th><th scope=\"col\">Карты</th>"
        "<th scope=\"col\" title=\"Разница карт\">±</th></tr></thead>\n<tbody>\n");
    const std::array<std::string, 5>& races = RaceCells();
    for (std::size_t k = 0; k < figures.rows.size(); ++k) {
        const ResultRow& row = figures.rows[k];
        const TPlayerStats& stats = figures.stats[k];
        const LeagueFigures::Standing& s = figures.standings[k];
        out.Put("<tr><td>");
        out.Int(s.rank);
        out.Put("</td>");
        // An image index outside 0 to 3 chooses the empty cell at 4, so the row keeps its number
        // of columns.
        out.Put(
            races[row.imageIndex >= 0 && row.imageIndex < 4 ? static_cast<std::size_t>(row.imageIndex) : 4]);
        out.Put("<td class=\"name\">");
        Html(out, row.subItems[0]);
        out.Put("</td>");
        Cell(out, stats.Games);
        Cell(out, stats.Wins);
        Cell(out, stats.Draws);
        Cell(out, stats.Losses);
        out.Put("<td class=\"points\">");
        out.Int(stats.Score);
        out.Put("</td>");
        MapsCell(out, s.maps_won, s.maps_lost);
        out.Put("<td>");
        // One operand is widened before the subtraction, so the difference is taken as long long.
        // With 3 maps won and 5 lost the cell shows -2.
        Signed(out, static_cast<long long>(s.maps_won) - s.maps_lost);
        out.Put("</td></tr>\n");
    }
    out.Put("</tbody></table></div></section>\n");
}

// The table has to be built from this same league: the roster is indexed up to cross.size, both
// for the column titles and for the rows.
void HtmlCrosstable(Sink& out, const League& league, const Crosstable& cross) {
    out.Put(
        "<section><h2>Перекрёстная таблица</h2>"
        "<p class=\"note\">Счёт со стороны игрока строки; столбцы пронумерованы как строки.</p>"
        "<div class=\"scroll\"><table class=\"cross\">\n<thead><tr><th scope=\"col\">Игрок</th>");
    for (std::size_t j = 0; j < cross.size; ++j) {
        out.Put("<th scope=\"col\" title=\"");
        Html(out, EntryName(league.roster[j]));
        out.Put("\">");
        out.Int(static_cast<long long>(j + 1));
        out.Put("</th>");
    }
    out.Put("</tr></thead>\n<tbody>\n");
    for (std::size_t i = 0; i < cross.size; ++i) {
        out.Put("<tr><th scope=\"row\">");
        out.Int(static_cast<long long>(i + 1));
        out.Put(". ");
        Html(out, EntryName(league.roster[i]));
        out.Put("</th>");
        // The cells lie row after row in one list, so row i starts at i * size: with 4 entries,
        // row 2 is cells 8 to 11.
        const CrossCell* cells = &cross.cells[i * cross.size];
        for (std::size_t j = 0; j < cross.size; ++j) {
            const CrossCell& cell = cells[j];
            // The 32 bytes cover the markup around a score, at most 18 for the opening tag of a
            // drawn cell and 5 for the closing one.
            char* p = out.Room(32 + TextRoom(cell.score.size()));
            switch (cell.result) {
            case CrossCell::Result::None:
                // Two entries without a game between them get a blank cell, and on the diagonal,
                // where an entry meets itself, the cell is shaded. The continue goes to the next
                // column, so a case that uses it has to commit its own cursor first.
                p = i == j ? Lit(p, "<td class=\"self\"></td>") : Lit(p, "<td></td>");
                out.Commit(p);
                continue;
            case CrossCell::Result::Unplayed: out.Commit(Lit(p, "<td>·</td>")); continue;
            case CrossCell::Result::Won: p = Lit(p, "<td class=\"won\">"); break;
            case CrossCell::Result::Drawn: p = Lit(p, "<td class=\"drawn\">"); break;
            case CrossCell::Result::Lost: p = Lit(p, "<td class=\"lost\">"); break;
            }
            // Reached by the three played results, which differ in the class of the cell. The
            // score is league text and is escaped like any other.
            p = Escape<HtmlText>(p, cell.score);
            out.Commit(Lit(p, "</td>"));
        }
        out.Put("</tr>\n");
    }
    out.Put("</tbody></table></div></section>\n");
}

void HtmlMatchups(Sink& out, const MatchupMatrix& matchups) {
    out.Put(
        "<section><h2>Расы друг против друга</h2><div class=\"scroll\"><table class=\"matchups\">\n"
        "<thead><tr><th scope=\"col\">Пара</th><th scope=\"col\">Серии</th>"
        "<th scope=\"col\" title=\"Победы первой расы\">В</th><th scope=\"col\" title=\"Ничьи\">Н</th>"
        "<th scope=\"col\" title=\"Поражения первой расы\">П</th><th scope=\"col\">Карты</th></tr></thead>\n"
        "<tbody>\n");
    for (const auto& [x, y] : kMatchupPairs) {
        // The record is read at [x][y], so wins, losses and maps are those of the race named
        // first, as the column titles say.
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

void HtmlForecast(Sink& out, const Forecast& forecast) {
    out.Put("<section><h2>Прогноз</h2><p class=\"note\">Шансы по ");
    // The number of seasons stands inside the sentence, which is why the note is written in two
    // parts around it.
    out.Int(forecast.seasons);
    out.Put(
        " разыгранным заново оставшимся играм.</p><div class=\"scroll\"><table class=\"forecast\">\n"
        "<thead><tr><th scope=\"col\">Игрок</th><th scope=\"col\">Очки</th>"
        "<th scope=\"col\" title=\"Очки, если выиграть все оставшиеся игры\">Максимум</th>"
        "<th scope=\"col\" title=\"Ожидаемые очки в конце\">Ожидается</th>"
        "<th scope=\"col\">Первое место</th><th scope=\"col\">Тройка</th>"
        "<th scope=\"col\">Итог</th></tr></thead>\n<tbody>\n");
    for (const ForecastRow& row : forecast.rows) {
        out.Put("<tr><td class=\"name\">");
        Html(out, EntryName(row.entry));
        out.Put("</td>");
        Cell(out, row.points);
        Cell(out, row.max_points);
        out.Put("<td>");
        out.Fixed1(row.expected_points);
        out.Put("</td><td>");
        Percent(out, row.p_first);
        out.Put("</td><td>");
        Percent(out, row.p_top3);
        out.Put("</td><td>");
        // The order decides the wording: a secured first place is asked for first, so an entry for
        // which both flags are true is shown as secured and not merely as able to win.
        if (row.clinched_first)
            out.Put("первое место обеспечено");
        else if (row.can_finish_first)
            out.Put("может стать первым");
        else
            out.Put("первым не станет");
        out.Put("</td></tr>\n");
    }
    out.Put("</tbody></table></div></section>\n");
}

// An entry's name, or the whole side when it is too short to carry a race suffix.
std::string_view SideName(std::string_view side) {
    const std::string_view name = EntryName(side);
    return name.empty() ? side : name;
}

void HtmlGames(Sink& out, const League& league) {
    out.Put(
        "<section><h2>Игры</h2><div class=\"scroll\"><table class=\"games\">\n"
        "<thead><tr><th scope=\"col\">Игрок</th><th scope=\"col\">Счёт</th><th scope=\"col\">Игрок</th>"
        "</tr></thead>\n<tbody>\n");
    for (const Game& game : league.games) {
        // A caption that cannot be split is shown whole in the first name cell, and the second
        // name cell stays empty, so the row still has three cells.
        const auto sides = SplitCaption(game.caption);
        // The caption holds both names, so its room covers them.
        char* p = out.Room(128 + TextRoom(game.caption.size()) + TextRoom(game.score.size()));
        // The fixed markup of a row takes at most 82 bytes, in the case of an unplayed game, so
        // the 128 asked for cover it. The row is written at a local cursor and committed once at
        // its end.
        p = Lit(p, "<tr><td class=\"name\">");
        p = Escape<HtmlText>(p, sides ? SideName(sides->first) : std::string_view(game.caption));
        if (game.score == kUnplayedScore) {
            p = Lit(p, "</td><td>не сыграна</td><td class=\"name\">");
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

// --- JSON ------------------------------------------------------------------------------------

// A JSON string at a cursor with TextRoom + 2 of room.
[[gnu::always_inline]] inline char* JsonAt(char* p, std::string_view cp1251) {
    *p++ = '"';
    // Escape gives back the end of the text, so the closing quote covers any bytes its last piece
    // copied too far. The two quotes are the reason for the 2 bytes beyond TextRoom.
    p = Escape<JsonText>(p, cp1251);
    *p++ = '"';
    return p;
}

[[gnu::always_inline]] inline void JsonString(Sink& out, std::string_view cp1251) {
    out.Commit(JsonAt(out.Room(TextRoom(cp1251.size()) + 2), cp1251));
}

void JsonRace(Sink& out, std::string_view race) {
    // The name is put without escaping, because it comes from the program's own race names and not
    // from the league.
    if (race.empty()) {
        out.Put("null");
    } else {
        out.Put('"');
        out.Put(race);
        out.Put('"');
    }
}

void JsonBool(Sink& out, bool value) {
    // The two literals are put separately because a conditional expression would turn arrays of
    // different length into pointers, and their size would have to be measured at run time.
    if (value)
        out.Put("true");
    else
        out.Put("false");
}

// --- CSV -------------------------------------------------------------------------------------

constexpr char kBom[] = "\xEF\xBB\xBF";

// A league text as one field: UTF-8, a leading apostrophe before = + - @ so that no spreadsheet
// takes it for a formula, quoted when it holds a comma, a quote or a line end. Written unquoted
// first; a field that turns out to need quotes is moved on by one for its opening quote.
// A field at a cursor with TextRoom + 3 of room.
[[gnu::always_inline]] inline char* CsvAt(char* p, std::string_view cp1251) {
    // Looks at the first byte of the league text before anything is escaped. The apostrophe
    // becomes part of the field, so a program that reads the CSV back receives it too.
    const bool formula =
        !cp1251.empty() && (cp1251[0] == '=' || cp1251[0] == '+' || cp1251[0] == '-' || cp1251[0] == '@');
    char* const start = p;
    if (formula)
        *p++ = '\'';
    unsigned quote = 0;
    p = Escape<CsvText>(p, cp1251, quote);
    // For a,b the three bytes lie at 0 to 2 and p is 3. Moved on by one they fill 1 to 3, so the
    // closing quote belongs at p[1], which is 4, and the field ends at 5. The ranges overlap,
    // which memmove allows and memcpy does not.
    if (quote) {
        std::memmove(start + 1, start, static_cast<std::size_t>(p - start));
        *start = '"';
        p[1] = '"';
        p += 2;
    }
    return p;
}

void CsvField(Sink& out, std::string_view cp1251) {
    // The 3 bytes beyond TextRoom are the apostrophe and the two quotes. The move also stays
    // within them.
    out.Commit(CsvAt(out.Room(TextRoom(cp1251.size()) + 3), cp1251));
}

}  // namespace

// The name has to match exactly, in lower case: "HTML" finds nothing and gives nullopt.
std::optional<ExportFormat> ExportFormatByName(std::string_view name) {
    for (std::size_t i = 0; i < kFormatNames.size(); ++i)
        if (kFormatNames[i] == name)
            return static_cast<ExportFormat>(i);
    return std::nullopt;
}

std::string_view ExportFormatName(ExportFormat format) {
    const auto i = static_cast<std::size_t>(format);
    // A value outside the list gives an empty view instead of reading past the names.
    return i < kFormatNames.size() ? kFormatNames[i] : std::string_view();
}

LeagueFigures ComputeLeagueFigures(const League& league, const ForecastOptions& forecast, unsigned parts) {
    LeagueFigures figures;
    // The parts are bits to be combined with OR. A part that was not asked for keeps its default
    // value, so a writer that reads it would print an empty table or default counts and not fail.
    if (parts & kStandingsFigures) {
        // CalcResults returns the rows and fills the stats along the way; the loop below relies on
        // both having the same order and length.
        figures.rows = CalcResults(league, figures.stats);
        figures.standings.reserve(figures.rows.size());
        for (std::size_t k = 0; k < figures.rows.size(); ++k) {
            // The rank and the maps exist as text here and are turned into numbers once for all
            // the writers: a row captioned "3" with the record "7-4" becomes {3, 7, 4}.
            const auto [won, lost] = DiffMaps(figures.stats[k].Diff);
            figures.standings.push_back({ParseInt(figures.rows[k].caption), won, lost});
        }
    }
    if (parts & kRaceFigures) {
        // Lost maps first, as the games page counts them.
        try {
            // If this count throws, the next one is skipped and the maps won keep their default,
            // so neither may be used while races_error is set.
            figures.maps_lost = CountMapsLost(league.games);
            figures.maps_won = CountMapsWon(league.games);
        } catch (const ConvertError&) {
            // The error is stored instead of thrown so that a score the race count cannot convert
            // does not stop exports that print no race maps. Other exceptions pass through to the
            // caller.
            figures.races_error = std::current_exception();
        }
    }
    if (parts & kCrosstableFigures)
        figures.crosstable = BuildCrosstable(league);
    if (parts & kMatchupFigures)
        figures.matchups = CountMatchups(league);
    // The options matter to this part alone.
    if (parts & kForecastFigures)
        figures.forecast = ComputeForecast(league, forecast);
    return figures;
}

unsigned ExportFigureParts(ExportFormat format) {
    // The lists have to agree with what the writers read: a writer that starts to use another
    // figure needs its bit added here. There is no default case, so a compiler can warn about a
    // format that was left out; a value outside the enum falls through to all figures.
    switch (format) {
    case ExportFormat::Text:
    case ExportFormat::Csv: return kStandingsFigures;
    case ExportFormat::Page: return kStandingsFigures | kRaceFigures;
    case ExportFormat::Html:
        return kStandingsFigures | kCrosstableFigures | kMatchupFigures | kForecastFigures;
    case ExportFormat::Json: return kAllFigures;
    // WriteGamesCsv works from the league itself and takes no figures.
    case ExportFormat::GamesCsv: return 0;
    case ExportFormat::Pdf: return kStandingsFigures | kCrosstableFigures;
    }
    return kAllFigures;
}

// The figures have to come from this league and hold the parts listed for ExportFormat::Html.
std::string WriteHtml5Page(const League& league, const LeagueFigures& figures) {
    const Crosstable& cross = figures.crosstable;
    // An estimate that spares most regrowing; if it is low, the sink grows. For 10 rows, 100 cells
    // and 45 games it is 12288 + 10240 + 2800 + 3600 = 28928 bytes plus the text of the games.
    Sink out(12288 + 1024 * figures.rows.size() + 28 * cross.cells.size() + 80 * league.games.size() +
             GameTextBytes(league));
    out.Put(
        "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
    Html(out, league.clan);
    // The dash appears between two texts that are both there; with one of them empty the other
    // stands alone, and with both empty the title falls back to a fixed word, so that it is not
    // blank.
    if (!league.clan.empty() && !league.period.empty())
        out.Put(" — ");
    Html(out, league.period);
    if (league.clan.empty() && league.period.empty())
        out.Put("Лига");
    out.Put("</title>\n<style>\n");
    // The style sheet is put as it stands; escaping would turn its quotation marks into
    // references, which are not decoded inside a style element.
    out.Put(kStyle);
    out.Put("</style>\n</head>\n<body>\n<main>\n<h1>");
    Html(out, league.clan);
    out.Put("<span class=\"period\">");
    Html(out, league.period);
    out.Put("</span></h1>\n");
    HtmlStandings(out, figures);
    HtmlCrosstable(out, league, cross);
    HtmlMatchups(out, figures.matchups);
    HtmlForecast(out, figures.forecast);
    HtmlGames(out, league);
    out.Put("</main>\n</body>\n</html>\n");
    return std::move(out).Take();
}

std::string WriteJson(const League& league, const LeagueFigures& figures) {
    // Comes before any output, so a league whose race maps could not be counted gives an exception
    // and no document with wrong numbers.
    ThrowRacesError(figures);
    const Crosstable& cross = figures.crosstable;
    // The text of the games is counted twice because a caption is written whole and then again as
    // its two sides.
    Sink out(2048 + 128 * league.roster.size() + 256 * figures.rows.size() + 8 * cross.cells.size() +
             96 * league.games.size() + 2 * GameTextBytes(league));
    out.Put("{\"format\":\"velmora-league\",\"version\":1,\"clan\":");
    JsonString(out, league.clan);
    out.Put(",\"period\":");
    JsonString(out, league.period);

    out.Put(",\"players\":[");
    for (std::size_t i = 0; i < league.roster.size(); ++i) {
        const std::string& entry = league.roster[i];
        // The comma is written before an entry and left out for the first, so none trails at the
        // end and an empty roster gives "[]". The other lists follow the same pattern.
        if (i == 0)
            out.Put("\n{\"entry\":");
        else
            out.Put(",\n{\"entry\":");
        JsonString(out, entry);
        out.Put(",\"name\":");
        JsonString(out, EntryName(entry));
        out.Put(",\"race\":");
        JsonRace(out, RaceOfEntry(entry));
        out.Put('}');
    }
    out.Put(']');

    out.Put(",\"games\":[");
    for (std::size_t i = 0; i < league.games.size(); ++i) {
        const Game& game = league.games[i];
        const auto sides = SplitCaption(game.caption);
        const auto maps = ScoreMaps(game.score);
        // Twice the caption's room: once for itself, once for the two sides it holds.
        char* p = out.Room(128 + 2 * TextRoom(game.caption.size()) + TextRoom(game.score.size()));
        // The quotes that JsonAt adds are not part of TextRoom; they come out of the 128 bytes,
        // together with the keys and the two numbers.
        p = i == 0 ? Lit(p, "\n{\"caption\":") : Lit(p, ",\n{\"caption\":");
        p = JsonAt(p, game.caption);
        if (sides) {
            p = Lit(p, ",\"a\":");
            p = JsonAt(p, sides->first);
            p = Lit(p, ",\"b\":");
            p = JsonAt(p, sides->second);
        } else {
            // Both keys stay present when the caption cannot be split, so a reader finds the same
            // keys in all games.
            p = Lit(p, ",\"a\":null,\"b\":null");
        }
        p = Lit(p, ",\"score\":");
        p = JsonAt(p, game.score);
        // Whether a game was played and whether its maps are known are separate questions: a score
        // that differs from the unplayed mark but that ScoreMaps cannot read gives "played":true
        // with "maps":null.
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
        out.Commit(p);
    }
    out.Put(']');

    out.Put(",\"standings\":[");
    for (std::size_t k = 0; k < figures.rows.size(); ++k) {
        const ResultRow& row = figures.rows[k];
        const TPlayerStats& stats = figures.stats[k];
        const LeagueFigures::Standing& s = figures.standings[k];
        // The lists run in parallel as in HtmlStandings, and the numbers are the same ones the
        // page shows.
        if (k == 0)
            out.Put("\n{\"rank\":");
        else
            out.Put(",\n{\"rank\":");
        out.Int(s.rank);
        out.Put(",\"entry\":");
        JsonString(out, row.entry);
        out.Put(",\"name\":");
        JsonString(out, row.subItems[0]);
        out.Put(",\"race\":");
        JsonRace(out, RaceOfIndex(row.imageIndex));
        out.Put(",\"games\":");
        out.Int(stats.Games);
        out.Put(",\"wins\":");
        out.Int(stats.Wins);
        out.Put(",\"draws\":");
        out.Int(stats.Draws);
        out.Put(",\"losses\":");
        out.Int(stats.Losses);
        out.Put(",\"points\":");
        out.Int(stats.Score);
        out.Put(",\"maps_won\":");
        out.Int(s.maps_won);
        out.Put(",\"maps_lost\":");
        out.Int(s.maps_lost);
        out.Put('}');
    }
    out.Put(']');

    out.Put(",\"races\":{");
    for (std::size_t r = 0; r < 4; ++r) {
        // The first race gets a line feed, the others a comma and then, from the next statement,
        // theirs.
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
        const CrossCell* cells = &cross.cells[i * cross.size];
        for (std::size_t j = 0; j < cross.size; ++j) {
            const CrossCell& cell = cells[j];
            // The 8 bytes hold the comma and either the word null or the two quotes around a
            // score.
            char* p = out.Room(8 + TextRoom(cell.score.size()));
            if (j != 0)
                *p++ = ',';
            // Three cases stay apart for the reader: null where the two have no game, an empty
            // string for a game not yet played, and the score otherwise.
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
        // The same index goes to MatchupName, so the names there have to follow the order of
        // kMatchupPairs, or the records would stand under the wrong key.
        const auto [x, y] = kMatchupPairs[p];
        const Record& r = figures.matchups[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        if (p == 0)
            out.Put("\n\"");
        else
            out.Put(",\n\"");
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
        // Chances are written as fractions in full precision, 0.375 and not "37.5 %", so that a
        // program can read back the exact double.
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
        // The order has to match proofs above. A name opens the quote of its value and the word
        // put after it closes it, giving {"can_finish_first":"yes","clinched_first":"no" and so
        // on; the first name also opens the object.
        const char* const names[4] = {"{\"can_finish_first\":\"", ",\"clinched_first\":\"",
                                      ",\"can_top3\":\"", ",\"clinched_top3\":\""};
        out.Put(",\"proofs\":");
        for (int q = 0; q < 4; ++q) {
            out.Put(names[q]);
            out.Put(proofs[q] == Proof::Yes ? "yes\"" : proofs[q] == Proof::No ? "no\"" : "undetermined\"");
        }
        // Closes the proofs object and then the row.
        out.Put("}}");
    }
    out.Put("]}\n");
    return std::move(out).Take();
}

// The league goes unnamed because all the columns come from the figures; the parameter keeps the
// call the same as for the other writers.
std::string WriteStandingsCsv(const League& /*league*/, const LeagueFigures& figures) {
    Sink out(128 + 160 * figures.rows.size());
    // Spreadsheet programs recognise the file as UTF-8 by these three bytes, so they have to come
    // before anything else.
    out.Put(kBom);
    out.Put("rank,entry,name,race,games,wins,draws,losses,points,maps_won,maps_lost\r\n");
    for (std::size_t k = 0; k < figures.rows.size(); ++k) {
        const ResultRow& row = figures.rows[k];
        const TPlayerStats& stats = figures.stats[k];
        const LeagueFigures::Standing& s = figures.standings[k];
        out.Int(s.rank);
        out.Put(',');
        CsvField(out, row.entry);
        out.Put(',');
        CsvField(out, row.subItems[0]);
        out.Put(',');
        // Put without CsvField, as it is a constant of the program or empty.
        out.Put(RaceOfIndex(row.imageIndex));
        // The order has to follow the last seven names of the header. The comma goes before each
        // value, so the line ends without one.
        for (const long long value :
             {static_cast<long long>(stats.Games), static_cast<long long>(stats.Wins),
              static_cast<long long>(stats.Draws), static_cast<long long>(stats.Losses),
              static_cast<long long>(stats.Score), static_cast<long long>(s.maps_won),
              static_cast<long long>(s.maps_lost)}) {
            out.Put(',');
            out.Int(value);
        }
        out.Put("\r\n");
    }
    return std::move(out).Take();
}

std::string WriteHtml5Page(const League& league) {
    // The overloads without figures compute just the parts their format needs, with the default
    // forecast options. A caller that writes several formats can compute once and pass the figures
    // instead.
    return WriteHtml5Page(league, ComputeLeagueFigures(league, {}, ExportFigureParts(ExportFormat::Html)));
}

std::string WriteJson(const League& league) {
    return WriteJson(league, ComputeLeagueFigures(league, {}, ExportFigureParts(ExportFormat::Json)));
}

std::string WriteStandingsCsv(const League& league) {
    return WriteStandingsCsv(league, ComputeLeagueFigures(league, {}, ExportFigureParts(ExportFormat::Csv)));
}

std::string WriteGamesCsv(const League& league) {
    // Game text is counted three times: the caption as a whole, its two sides, and a share for
    // letters that take two bytes in UTF-8.
    Sink out(64 + 48 * league.games.size() + 3 * GameTextBytes(league));
    out.Put(kBom);
    out.Put("caption,a,b,score,played,maps_a,maps_b\r\n");
    for (const Game& game : league.games) {
        const auto sides = SplitCaption(game.caption);
        const auto maps = ScoreMaps(game.score);
        // Twice the caption's room: once for itself, once for the two sides it holds.
        char* p = out.Room(64 + 2 * TextRoom(game.caption.size()) + TextRoom(game.score.size()));
        // Quotes and apostrophes added by CsvAt are taken from the 64 bytes, since TextRoom leaves
        // them out.
        p = CsvAt(p, game.caption);
        *p++ = ',';
        // When the caption cannot be split both fields stay empty, but their commas are still
        // written, so the line keeps the seven fields of the header.
        if (sides)
            p = CsvAt(p, sides->first);
        *p++ = ',';
        if (sides)
            p = CsvAt(p, sides->second);
        *p++ = ',';
        p = CsvAt(p, game.score);
        // The literal brings the comma on both sides of the word, so the maps follow directly.
        p = game.score != kUnplayedScore ? Lit(p, ",true,") : Lit(p, ",false,");
        // A score of 2 to 1 ends the line with "2,1"; without readable maps the single comma
        // leaves two empty fields.
        if (maps) {
            p = IntAt(p, maps->a);
            *p++ = ',';
            p = IntAt(p, maps->b);
        } else {
            *p++ = ',';
        }
        out.Commit(Lit(p, "\r\n"));
    }
    return std::move(out).Take();
}

}  // namespace velmora
