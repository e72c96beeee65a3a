#include "app/score_typing.h"

namespace velmora {

ScoreTyping::Outcome ScoreTyping::Type(char32_t character) {
    if (character >= U'0' && character <= U'9') {
        // A series is won with at most three maps: every score is two digits of 0 to 3.
        if (character > U'3')
            return Outcome::Refused;
        const int digit = static_cast<int>(character - U'0');
        if (!first_) {
            first_ = digit;
            return Outcome::Pending;
        }
        score_ = {static_cast<char>('0' + *first_), ':', static_cast<char>('0' + digit)};
        first_.reset();
        return Outcome::Completed;
    }
    // "3:2" and "3-2" as they are written; a separator alone is nobody's.
    if ((character == U':' || character == U'-') && first_)
        return Outcome::Pending;
    return Outcome::Ignored;
}

}  // namespace velmora
