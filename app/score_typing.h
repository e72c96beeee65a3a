// A score typed as two digits: "3" then "2", "32", "3:2" and "3-2" all give 3:2. The score dialog
// and the crosstable read the keyboard through it, so that both take the same keys.
#pragma once

#include <optional>
#include <string>

namespace velmora {

class ScoreTyping {
public:
    enum class Outcome {
        Ignored,    // not a key of a score: left to the control
        Pending,    // the first digit, or a separator after it: the second digit is awaited
        Completed,  // the second digit: score() holds the score
        Refused,    // a digit no score holds (4 to 9): the first digit, if any, still waits
    };

    // One typed character.
    Outcome Type(char32_t character);
    // The first digit while one waits for the second.
    std::optional<int> first() const { return first_; }
    // After Completed: the score as the league holds it, "3:2".
    const std::string& score() const { return score_; }
    // Forgets a first digit (another game, Escape).
    void Reset() { first_.reset(); }

private:
    std::optional<int> first_;
    std::string score_;
};

}  // namespace velmora
