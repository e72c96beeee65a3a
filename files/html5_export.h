// The self-contained HTML5 page, UTF-8: the standings, the crosstable, the races against each
// other, the forecast and the games, its style and race pictures inline, no script.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "files/export_language.h"
#include "league/figures.h"
#include "league/league.h"

namespace velmora {

// The figures the page shows.
inline constexpr unsigned kHtml5PageFigures =
    kStandingsFigures | kCrosstableFigures | kMatchupFigures | kForecastFigures;

// The page in `language` (its headings, notes and the words of its tables; the league's own texts
// and the race names are the same in both), from figures of the same league holding at least
// kHtml5PageFigures. It names the tie-break rule under the standings' heading.
std::string WriteHtml5Page(const League& league, const LeagueFigures& figures,
                           Language language = Language::Russian);
// The same bytes handed to `write` piece by piece as they are made, so that a page of any size
// takes little memory.
void WriteHtml5Page(const League& league, const LeagueFigures& figures, Language language,
                    const std::function<void(std::string_view)>& write);
// The same, computing them first. Throws ConvertError where the standings do.
std::string WriteHtml5Page(const League& league, Language language = Language::Russian);

// The page's style sheet (light and dark, no sideways scroll on a phone), for pages that should
// look the same: the archive's site.
std::string_view Html5PageStyle();

}  // namespace velmora
