// The standings as text for where a clan talks, UTF-8: a Markdown pipe table (sites and chats
// that render one), a monospaced block in code fences for chats that render no tables (split
// into messages a chat takes whole), and a BBCode [table] for forums. A name that carries a
// format's own markup prints as typed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/export_language.h"
#include "league/figures.h"
#include "league/league.h"

namespace velmora {

// The figures the tables show.
inline constexpr unsigned kChatTableFigures = kStandingsFigures;

// The most characters a chat takes in one message.
inline constexpr std::size_t kChatMessageLimit = 2000;

// Each from figures of the same league holding at least kChatTableFigures, the headings in
// `language` (the names and race names are the same in both).
std::string WriteMarkdownTable(const League& league, const LeagueFigures& figures,
                               Language language = Language::Russian);
std::string WriteBbcodeTable(const League& league, const LeagueFigures& figures,
                             Language language = Language::Russian);

// The chat block as messages of at most `limit` characters (not bytes), each one whole code
// fence that starts with the column headings; the first also carries the clan and period. The
// columns line up in a monospaced face for names of any width. A row too long for any message
// has its name cut, with an ellipsis.
std::vector<std::string> ChatMessages(const League& league, const LeagueFigures& figures,
                                      std::size_t limit = kChatMessageLimit,
                                      Language language = Language::Russian);
// The messages one after another, a blank line between.
std::string WriteChatTable(const League& league, const LeagueFigures& figures,
                           Language language = Language::Russian);

// The characters of UTF-8 text: what a chat counts against its limit.
std::size_t Utf8Characters(std::string_view utf8);

}  // namespace velmora
