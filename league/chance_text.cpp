#include "league/chance_text.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Tenths of a percent, as one decimal: 123 is "12,3".
std::string Tenths(long tenths, char decimal) {
    std::string text = std::to_string(tenths / 10);
    text += decimal;
    text += static_cast<char>('0' + tenths % 10);
    return text;
}

}  // namespace

std::string ChanceText(double chance, Proof can, Proof clinched, char decimal, std::string_view percent) {
    std::string text;
    if (can == Proof::No) {
        text = "0";
    } else if (clinched == Proof::Yes) {
        text = "100";
    } else if (!(chance >= 0.001)) {  // a NaN too
        text = "< " + Tenths(1, decimal);
    } else if (chance > 0.999) {
        text = "> " + Tenths(999, decimal);
    } else {
        // Rounded to a tenth, kept within 0,1 and 99,9 so that an unproved chance never reads
        // as a certainty.
        const long tenths = std::lround(chance * 1000);
        text = Tenths(std::clamp(tenths, 1L, 999L), decimal);
    }
    text += percent;
    return text;
}

std::string FirstPlaceText(const ForecastRow& row, char decimal, std::string_view percent) {
    return ChanceText(row.p_first, row.proofs.can_finish_first, row.proofs.clinched_first, decimal, percent);
}

std::string TopThreeText(const ForecastRow& row, char decimal, std::string_view percent) {
    return ChanceText(row.p_top3, row.proofs.can_top3, row.proofs.clinched_top3, decimal, percent);
}

}  // namespace velmora
