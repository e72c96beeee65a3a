// Windows-1251 bytes, as the league holds its texts, to UTF-8 for the exports that other tools read.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The Unicode character of one Windows-1251 byte. Byte 0x98, which the code page leaves unused,
// gives U+0098, as Qt's converter does.
char32_t Cp1251CodePoint(unsigned char byte);

// Appends the UTF-8 of `bytes` to `out`.
void AppendCp1251AsUtf8(std::string& out, std::string_view bytes);
std::string Cp1251ToUtf8(std::string_view bytes);

// Appends one character as UTF-8.
void AppendUtf8(std::string& out, char32_t character);

}  // namespace velmora
