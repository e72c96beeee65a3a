/*
 * Turns league text in Windows-1251, and file names that may hold arbitrary bytes, into UTF-8 for
 * JSON strings and HTML, and formats days as dates. The Append functions add to the caller's
 * string and leave what it already holds, so a document grows in one buffer. Windows-1251 goes
 * byte by byte through a table, while HTML and file names from UTF-8 are checked sequence by
 * sequence, with U+FFFD for what is malformed. No state is kept between calls.
 */
#include "files/archive_text.h"

#include <cstdio>

#include "files/utf8.h"

namespace velmora {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of a valid UTF-8 sequence at `at`, 0 when the byte there starts none.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    // Plain char may be signed, so bytes are compared and masked as unsigned.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80)
        return 1;
    std::size_t more;
    char32_t c, least;
    if ((first & 0xE0) == 0xC0) {
        // `least` is the smallest code point that needs this many bytes; the check at the end uses
        // it to refuse overlong forms.
        more = 1, c = first & 0x1F, least = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        more = 2, c = first & 0x0F, least = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        more = 3, c = first & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // The last continuation byte is at `at + more`, so a sequence cut off by the end of the text
    // is refused before it is read.
    if (at + more >= text.size())
        return 0;
    for (std::size_t i = 1; i <= more; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        c = c << 6 | (byte(at + i) & 0x3F);
    }
    // Overlong forms (C0 AF would be 0x2F, below 0x80), values past U+10FFFF and surrogates are
    // not valid UTF-8.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return more + 1;
}

// Bytes from 0x80 pass unchanged, so a multi-byte sequence can be fed through one byte at a time.
void AppendJsonByte(std::string& out, unsigned char b) {
    if (b == '"' || b == '\\') {
        out += '\\';
        out += static_cast<char>(b);
    } else if (b < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
        out += escaped;
    } else {
        out += static_cast<char>(b);
    }
}

// An ASCII byte in HTML; true when it was one of those that need care.
bool AppendHtmlAscii(std::string& out, unsigned char b) {
    switch (b) {
    case '&': out += "&amp;"; return true;
    case '<': out += "&lt;"; return true;
    case '>': out += "&gt;"; return true;
    case '"': out += "&quot;"; return true;
    case '\'': out += "&#39;"; return true;
    default: break;
    }
    if ((b < 0x20 && b != '\t' && b != '\n') || b == 0x7F) {
        out += kReplacement;
        return true;
    }
    return false;
}

}  // namespace

std::string FileNameUtf8(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t n = Utf8Length(name, at);
        if (n == 0) {
            out += kReplacement;
            // Only one byte is skipped, so a valid character right after a bad byte is kept; a
            // lone E2 82 gives two U+FFFD.
            ++at;
        } else {
            out.append(name.substr(at, n));
            at += n;
        }
    }
    return out;
}

std::string IsoDay(Day day) {
    const CivilDate d = DateOfDay(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

std::string DottedDay(Day day) {
    const CivilDate d = DateOfDay(day);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
    return text;
}

void AppendJsonCp1251(std::string& out, std::string_view cp1251) {
    out += '"';
    for (const char c : cp1251) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            AppendJsonByte(out, b);
        } else {
            const Utf8Char& u = kCp1251Utf8[b];
            out.append(u.bytes, u.size);
        }
    }
    out += '"';
}

// The bytes are not validated: the result is UTF-8 only if the input is, which FileNameUtf8
// ensures for file names.
void AppendJsonUtf8(std::string& out, std::string_view utf8) {
    out += '"';
    for (const char c : utf8)
        AppendJsonByte(out, static_cast<unsigned char>(c));
    out += '"';
}

void AppendHtmlCp1251(std::string& out, std::string_view cp1251) {
    for (const char c : cp1251) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            if (!AppendHtmlAscii(out, b))
                out += c;
            continue;
        }
        // C1 controls have no place in a document; the code page's one unused byte gives one.
        const char32_t cp = Cp1251CodePoint(b);
        // The test is on the code point, not the byte: byte 0x80 is the letter U+0402 and must
        // stay.
        if (cp >= 0x80 && cp < 0xA0) {
            out += kReplacement;
            continue;
        }
        const Utf8Char& u = kCp1251Utf8[b];
        out.append(u.bytes, u.size);
    }
}

void AppendHtmlUtf8(std::string& out, std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[at]);
        if (b < 0x80) {
            if (!AppendHtmlAscii(out, b))
                out += static_cast<char>(b);
            ++at;
            continue;
        }
        const std::size_t n = Utf8Length(utf8, at);
        if (n == 0) {
            out += kReplacement;
            ++at;
            continue;
        }
        // U+0080 to U+009F, two bytes from 0xC2 0x80.
        if (n == 2 && b == 0xC2 && static_cast<unsigned char>(utf8[at + 1]) < 0xA0)
            out += kReplacement;
        else
            out.append(utf8.substr(at, n));
        // Both bytes of a C1 control are passed here, so C2 85 gives a single U+FFFD.
        at += n;
    }
}

}  // namespace velmora
