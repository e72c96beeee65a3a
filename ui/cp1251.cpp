#include "ui/cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace velmora {

namespace {
// The converter writes byte 26 for a character it cannot map; a real U+001A stays 26.
constexpr char kSubstitute = 0x1A;
}  // namespace

QString FromCp1251(std::string_view bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToCp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    QByteArray encoded = encoder(text);
    std::string bytes(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    if (bytes.find(kSubstitute) == std::string::npos)
        return bytes;

    // Each code point gives one byte: walk both together and mark what could not be mapped.
    std::size_t at = 0;
    for (qsizetype i = 0; i < text.size() && at < bytes.size(); ++i, ++at) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (bytes[at] == kSubstitute && text[i].unicode() != 0x1A)
            bytes[at] = '?';
        if (pair)
            ++i;
    }
    return bytes;
}

}  // namespace velmora
