#include "app/cp1251.h"

#include <algorithm>
#include <optional>

#include "files/utf8.h"

namespace velmora {

namespace {

// The byte of a character at or above 0x80, or nothing when the code page cannot hold it. Only
// short typed texts go this way, so a search of the core's table does.
std::optional<char> UpperByte(char16_t unit) {
    // А to я, most of what is typed, lie in one run from 0xC0.
    if (unit >= u'А' && unit <= u'я')
        return static_cast<char>(0xC0 + (unit - u'А'));
    const auto& upper = detail::kCp1251UpperHalf;
    const auto found = std::find(upper.begin(), upper.end(), unit);
    if (found == upper.end())
        return std::nullopt;
    return static_cast<char>(0x80 + (found - upper.begin()));
}

}  // namespace

QString FromCp1251(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b < 0x80 ? char16_t{b} : detail::kCp1251UpperHalf[b - 0x80]);
    }
    return text;
}

std::string ToCp1251(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            bytes.push_back(static_cast<char>(unit));
            continue;
        }
        // A character the code page cannot hold, a pair of surrogates included, becomes one '?'.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.push_back(UpperByte(unit).value_or('?'));
    }
    return bytes;
}

bool Cp1251CanHold(const QString& text) {
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit >= 0x80 && !UpperByte(unit))
            return false;
    }
    return true;
}

}  // namespace velmora
