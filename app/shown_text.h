// The part of a league text that is laid out for the screen or the page. A name may be megabytes
// long, and laying a text out costs time and memory in its whole length, however little of it
// fits: whatever shows a league text shortens it here first.
#pragma once

#include <QString>
#include <string_view>

namespace velmora {

// More characters than the widest screen shows on one line, even of the narrowest letters.
inline constexpr qsizetype kShownTextLimit = 4096;

// The text whole when it has at most kShownTextLimit characters; otherwise its beginning and its
// end with "…" between, kShownTextLimit characters in all, so that a text cut at the end or in
// the middle when drawn still shows what it would have shown whole.
QString ShownText(const QString& text);
// The same of Windows-1251 bytes, converting only the characters it keeps.
QString ShownText(std::string_view cp1251);

}  // namespace velmora
