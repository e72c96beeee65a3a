/*
 * Appends UTF-8 to a string by two routes: AppendUtf8 computes the bytes of one code point, while
 * the Windows-1251 functions copy ready entries from kCp1251Utf8.
 */
#include "files/utf8.h"

#include <cstring>

namespace velmora {

// The lead byte tells the length and each later byte carries six bits: U+0416 gives 0xC0 | 0x10
// and 0x80 | 0x16, that is D0 96.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void AppendCp1251AsUtf8(std::string& out, std::string_view bytes) {
    // Room for the longest result and one whole table entry beyond it, then cut to what was written.
    const std::size_t start = out.size();
    out.resize(start + 3 * bytes.size() + sizeof(Utf8Char));
    // Taken after the resize, which may move the buffer.
    char* p = out.data() + start;
    for (const char c : bytes) {
        const Utf8Char& u = kCp1251Utf8[static_cast<unsigned char>(c)];
        // Copies all four bytes but steps on by `size`, so the next entry or the final cut removes
        // the surplus.
        std::memcpy(p, &u, sizeof u);
        p += u.size;
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    AppendCp1251AsUtf8(out, bytes);
    return out;
}

}  // namespace velmora
