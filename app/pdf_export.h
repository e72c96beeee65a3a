// The league for print: A4 pages with the clan and period, the standings and the crosstable.
#pragma once

#include <string>

#include "files/export_language.h"
#include "league/figures.h"
#include "league/league.h"

namespace velmora {

// The figures the PDF shows.
inline constexpr unsigned kPdfFigures = kStandingsFigures | kCrosstableFigures;

// The PDF file's bytes. The crosstable goes on landscape pages when its grid is wider than a
// portrait page, and is cut into blocks of rows and columns when it is wider than a landscape one.
// Headings in `language`. Needs a QGuiApplication. Throws ConvertError where the standings do.
std::string WritePdf(const League& league, Language language = Language::Russian);
// From figures of the same league holding at least kPdfFigures.
std::string WritePdf(const League& league, const LeagueFigures& figures,
                     Language language = Language::Russian);

}  // namespace velmora
