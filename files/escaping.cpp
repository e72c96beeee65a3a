/*
 * Formats doubles into the sink, makes room when its buffer runs out, and adds up a league's game
 * text for size estimates.
 */
#include "files/escaping.h"

#include <cmath>

namespace velmora::escaping {

void Sink::Fixed1(double value) {
    if (!std::isfinite(value))
        value = 0;
    Room(400);
    p_ = std::to_chars(p_, p_ + 400, value, std::chars_format::fixed, 1).ptr;
}

void Sink::Shortest(double value) {
    if (!std::isfinite(value))
        value = 0;
    Room(32);
    p_ = std::to_chars(p_, p_ + 32, value).ptr;
}

void Sink::Grow(std::size_t n) {
    // With a drain, the written bytes are handed on and the cursor returns to the start; the
    // string grows only if the emptied buffer is still smaller than n.
    if (drain_ && p_ != out_.data()) {
        drain_(std::string_view(out_.data(), static_cast<std::size_t>(p_ - out_.data())));
        p_ = out_.data();
        if (static_cast<std::size_t>(end_ - p_) >= n)
            return;
    }
    const auto used = static_cast<std::size_t>(p_ - out_.data());
    out_.resize(std::max(out_.size() * 2, used + n));
    p_ = out_.data() + used;
    end_ = out_.data() + out_.size();
}

std::size_t GameTextBytes(const League& league) {
    std::size_t bytes = 0;
    for (const Game& game : league.games)
        bytes += game.caption.size() + game.score.size();
    return bytes;
}

}  // namespace velmora::escaping
