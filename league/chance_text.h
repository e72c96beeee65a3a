// A forecast chance as the pages show it: "0 %" and "100 %" only where the exact decisions prove
// them, "< 0,1 %" and "> 99,9 %" for what the seasons cannot tell from them, one decimal between.
#pragma once

#include <string>
#include <string_view>

#include "league/forecast.h"

namespace velmora {

// `can` and `clinched` are the proofs of the place the chance is of (first place or the top
// three); `decimal` is the language's decimal sign (',' in Russian, '.' in English) and `percent`
// what follows the number (a space or a no-break space, then the sign). A chance of 0 that is not
// proved is "< 0,1 %", a 1 that is not proved "> 99,9 %".
std::string ChanceText(double chance, Proof can, Proof clinched, char decimal,
                       std::string_view percent = " %");

// The same for a row's first place and its top-three place.
std::string FirstPlaceText(const ForecastRow& row, char decimal, std::string_view percent = " %");
std::string TopThreeText(const ForecastRow& row, char decimal, std::string_view percent = " %");

}  // namespace velmora
