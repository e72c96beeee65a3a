// Windows-1251 bytes, as the league holds its texts, to UTF-8 for the exports that other tools read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

namespace detail {

// The code page's upper half, 0x80 to 0xFF; the lower half is ASCII. Byte 0x98, which the code
// page leaves unused, gives U+0098, as Qt's converter does.
inline constexpr std::array<char16_t, 128> kCp1251UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0 to 0xFF: А to я in alphabetical order.
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443,
    0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

}  // namespace detail

// The Unicode character of one Windows-1251 byte.
constexpr char32_t Cp1251CodePoint(unsigned char byte) {
    return byte < 0x80 ? char32_t{byte} : char32_t{detail::kCp1251UpperHalf[byte - 0x80]};
}

// One byte's character as UTF-8: every character of the code page fits in three bytes. Four
// bytes in all, so that a writer can copy the whole entry and step on by `size`.
struct Utf8Char {
    char bytes[3] = {};
    std::uint8_t size = 0;
};

// The UTF-8 of every Windows-1251 byte, built at compile time.
inline constexpr std::array<Utf8Char, 256> kCp1251Utf8 = [] {
    std::array<Utf8Char, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t c = Cp1251CodePoint(static_cast<unsigned char>(b));
        Utf8Char& u = table[b];
        if (c < 0x80) {
            u.bytes[0] = static_cast<char>(c);
            u.size = 1;
        } else if (c < 0x800) {
            u.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
            u.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
            u.size = 2;
        } else {
            u.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
            u.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            u.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
            u.size = 3;
        }
    }
    return table;
}();

// Appends the UTF-8 of `bytes` to `out`.
void AppendCp1251AsUtf8(std::string& out, std::string_view bytes);
std::string Cp1251ToUtf8(std::string_view bytes);

// Appends one character as UTF-8.
void AppendUtf8(std::string& out, char32_t character);

}  // namespace velmora
