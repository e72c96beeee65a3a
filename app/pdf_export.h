// The league for print: A4 pages with the clan and period, the standings and the crosstable, each
// page numbered "стр. N из M" with the date of the figures; laid out by app/pdf_layout.h.
#pragma once

#include <string>

#include "files/export_language.h"
#include "league/figures.h"
#include "league/league.h"

namespace velmora {

// The figures the PDF shows.
inline constexpr unsigned kPdfFigures = kStandingsFigures | kCrosstableFigures;

// The PDF file's bytes. The crosstable follows the standings on their page when it fits; a large
// one is set smaller (down to 7 pt) before it is cut into runs of columns, portrait or landscape,
// on as few pages as it can take. Its own words (headings, the rule, the foot) in `language`.
// Needs a QGuiApplication. Throws ConvertError where the standings do.
std::string WritePdf(const League& league, Language language = Language::Russian);
// From figures of the same league holding at least kPdfFigures.
std::string WritePdf(const League& league, const LeagueFigures& figures,
                     Language language = Language::Russian);

}  // namespace velmora
