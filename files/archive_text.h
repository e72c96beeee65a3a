// Text of the archive's exports: league text (Windows-1251) and file names (bytes as on disk) as
// UTF-8 for JSON and HTML, and days as dates.
#pragma once

#include <string>
#include <string_view>

#include "league/archive.h"

namespace velmora {

// The text an archive export shows for what could not be read, in the reader's words: made by
// the program (translated), one per season and per problem of aliases.txt. UTF-8.
struct ArchiveTexts {
    std::string folder_problem;                // empty when the folder was listed
    std::vector<std::string> season_problems;  // per Archive::seasons; empty for a season with figures
    std::string aliases_problem;               // aliases.txt could not be read
    std::vector<std::string> alias_problems;   // per AliasProblem, the line's number included
};

// A file name as UTF-8: its bytes where they are UTF-8, U+FFFD for each byte that is not.
std::string FileNameUtf8(std::string_view name);

// "2005-09-30".
std::string IsoDay(Day day);
// "30.09.2005".
std::string DottedDay(Day day);

// A JSON string, quotes included, of Windows-1251 text or of UTF-8 text.
void AppendJsonCp1251(std::string& out, std::string_view cp1251);
void AppendJsonUtf8(std::string& out, std::string_view utf8);

// HTML character data or attribute value of Windows-1251 text or of UTF-8 text: & < > " ' as
// references, control characters (but tab and line feed) as U+FFFD.
void AppendHtmlCp1251(std::string& out, std::string_view cp1251);
void AppendHtmlUtf8(std::string& out, std::string_view utf8);

}  // namespace velmora
