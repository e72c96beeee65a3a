// aliases.txt, the archive's list of renamed players: UTF-8, one "old name = new name" a line,
// lines whose first character other than blanks is # are comments. Names are compared as the
// league files hold them, so each is converted to Windows-1251.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "league/archive.h"

namespace velmora {

inline constexpr std::string_view kAliasesFileName = "aliases.txt";

struct AliasProblem {
    enum class Kind {
        NotUtf8,        // the line is no UTF-8 text
        NoSeparator,    // no "=" between two names
        EmptyName,      // a side of the "=" is blank
        NotInCodePage,  // a character no league file can hold (Windows-1251 has no byte for it)
        SameName,       // a name onto itself
        Conflict,       // the old name is already mapped onto another: `other` names it
        Cycle,          // the line would lead the new name back to the old one
    };
    int line = 0;  // counted from 1
    Kind kind = Kind::NoSeparator;
    std::string other;  // Conflict: the name the earlier line maps onto (Windows-1251)
};

struct Aliases {
    AliasMap map;                        // every old name onto the end of its chain
    std::vector<AliasProblem> problems;  // lines skipped, in order
};

// Reads the file's bytes. Every bad line is reported and skipped; the rest still counts, in
// file order, so that a later line cannot undo an earlier one.
Aliases ParseAliases(std::string_view bytes);

// The file's bytes with the line "old = new" added at the end (a line end first when the last
// line has none). Empty when the line could not be read back as that mapping: a name with the
// file's own syntax in the wrong place (" = " in the old name, a leading "#", blanks at either
// end) or no name at all.
std::string WithAlias(std::string_view bytes, std::string_view oldName, std::string_view newName);

// Windows-1251 and UTF-8 the other way round: false when a character has no byte in the code page.
bool Utf8ToCp1251(std::string_view utf8, std::string& cp1251);

}  // namespace velmora
