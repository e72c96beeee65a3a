// The HTML page for the clan's web site: the fixed template, one standings row per results row,
// the played games with their scores.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "league/league.h"
#include "league/standings.h"

namespace velmora {

// The 36 lines of the page's head and standings header, as the page writes them.
const std::vector<std::string>& PageTemplateLines();

// The page's bytes (54 + rows + played games lines). Text from the league is escaped for HTML.
// Throws ConvertError on a played game whose score has no decimal digit at position 1 or 3.
std::string WriteHtmlPage(const std::vector<ResultRow>& results, const std::vector<Game>& games);

// The race pictures written beside the page, in the order Zerg, Terran, Protoss, Random.
inline constexpr std::string_view kRacePictureNames[4] = {"z.bmp", "t.bmp", "p.bmp", "r.bmp"};

// The path of a file named `name` in the directory of `pagePath` (empty directory part: none).
std::string SiblingPath(std::string_view pagePath, std::string_view name);

}  // namespace velmora
