/*
 * Keeps the beginning and end of a long text; given as bytes, the text is cut first and only the
 * kept pieces are converted.
 */
#include "app/shown_text.h"

#include "app/cp1251.h"

namespace velmora {

namespace {

constexpr QChar kEllipsis = u'\u2026';
constexpr qsizetype kHead = kShownTextLimit / 2;
// One place goes to the ellipsis: 2048 + 1 + 2047 = 4096.
constexpr qsizetype kTail = kShownTextLimit - kHead - 1;

}  // namespace

QString ShownText(const QString& text) {
    if (text.size() <= kShownTextLimit)
        return text;
    qsizetype head = kHead;
    qsizetype tail = kTail;
    // A character of two halves is kept whole or not at all.
    if (text[head - 1].isHighSurrogate())
        --head;
    if (text[text.size() - tail].isLowSurrogate())
        --tail;
    return text.first(head) + kEllipsis + text.last(tail);
}

QString ShownText(std::string_view cp1251) {
    if (cp1251.size() <= static_cast<std::size_t>(kShownTextLimit))
        return FromCp1251(cp1251);
    // Windows-1251 holds each character in one byte, so no cut splits one.
    return FromCp1251(cp1251.substr(0, kHead)) + kEllipsis + FromCp1251(cp1251.substr(cp1251.size() - kTail));
}

}  // namespace velmora
