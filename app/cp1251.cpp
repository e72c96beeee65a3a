#include "app/cp1251.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace velmora {

namespace {

// The code page's upper half, taken once from Qt's converter: asking the converter for every
// caption of a full league costs more than the rest of opening it.
struct Cp1251Table {
    std::array<char16_t, 128> upper{};
    QHash<char16_t, char> toByte;

    Cp1251Table() {
        QByteArray bytes;
        for (int b = 0x80; b <= 0xFF; ++b)
            bytes.append(static_cast<char>(b));
        const QString decoded = QStringDecoder("windows-1251")(bytes);
        for (int i = 0; i < 128; ++i) {
            upper[i] = i < decoded.size() ? decoded[i].unicode() : u'?';
            toByte.insert(upper[i], static_cast<char>(0x80 + i));
        }
    }
};

const Cp1251Table& Table() {
    static const Cp1251Table table;
    return table;
}

}  // namespace

QString FromCp1251(std::string_view bytes) {
    const Cp1251Table& table = Table();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b < 0x80 ? char16_t{b} : table.upper[b - 0x80]);
    }
    return text;
}

std::string ToCp1251(const QString& text) {
    const Cp1251Table& table = Table();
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
        const auto found = table.toByte.constFind(unit);
        bytes.push_back(found != table.toByte.cend() ? *found : '?');
    }
    return bytes;
}

bool Cp1251CanHold(const QString& text) {
    const Cp1251Table& table = Table();
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit >= 0x80 && !table.toByte.contains(unit))
            return false;
    }
    return true;
}

}  // namespace velmora
