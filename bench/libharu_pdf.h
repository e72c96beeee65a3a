// The benchmark's yardstick for the PDF: the same pages written with libharu (Debian's
// libhpdf-dev, for the benchmarks only) from the program's own layout: the same blocks, runs of
// background, grid lines and texts, DejaVu Sans embedded and every stream compressed, as the
// program's PDF has them.
#pragma once

#include <string>

#include "app/pdf_layout.h"
#include "league/figures.h"
#include "league/league.h"

namespace velmora::bench {

std::string WritePdfWithLibharu(const League& league, const LeagueFigures& figures, const PdfLayout& layout);

}  // namespace velmora::bench
