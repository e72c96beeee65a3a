// Glicko-2 ratings (Glickman's published method): one rating period updates a player from the
// games he played in it against opponents as they stood before it.
#pragma once

#include <span>

namespace velmora {

struct GlickoRating {
    double rating = 1500.0;
    double rd = 350.0;  // rating deviation
    double volatility = 0.06;
    bool operator==(const GlickoRating&) const = default;
};

// One game of a period: the opponent's rating and deviation before the period, and the result
// for the player: 1 won, 0.5 drawn, 0 lost.
struct GlickoGame {
    double opponent_rating = 1500.0;
    double opponent_rd = 350.0;
    double score = 0.5;
};

struct GlickoOptions {
    double tau = 0.5;           // how far the volatility may move in one period
    double epsilon = 0.000001;  // the volatility iteration stops once its interval is this narrow
};

// A rating of a player with this deviation or more is provisional: too little is known yet.
inline constexpr double kProvisionalRd = 110.0;
inline bool IsProvisional(const GlickoRating& r) {
    return r.rd > kProvisionalRd;
}

// The player after one rating period. Without games only the deviation grows, by the period's
// step (the volatility), and the rating and volatility stay.
GlickoRating GlickoUpdate(const GlickoRating& player, std::span<const GlickoGame> games,
                          const GlickoOptions& options = {});

// One player's period gathered game by game, for callers that have the games one at a time:
// Add each game, then Update gives what GlickoUpdate gives for the same games.
class GlickoPeriod {
public:
    explicit GlickoPeriod(const GlickoRating& player);
    // The opponent as he stood before the period: his rating on the Glicko-2 scale (mu) and
    // g(phi), made once per opponent with Scaled().
    struct Opponent {
        double mu = 0;
        double g = 0;
    };
    static Opponent Scaled(const GlickoRating& opponent);
    void Add(const Opponent& opponent, double score);
    GlickoRating Update(const GlickoOptions& options = {}) const;
    int games() const { return games_; }

private:
    GlickoRating player_;
    double mu_;
    double inverseV_ = 0;
    double sum_ = 0;  // of g(phi_j) (s_j - E_j)
    int games_ = 0;
};

// Periods the player sat out: the deviation grown by one step each.
GlickoRating GlickoIdle(const GlickoRating& player, int periods = 1);

}  // namespace velmora
