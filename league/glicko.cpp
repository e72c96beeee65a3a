#include "league/glicko.h"

#include <cmath>
#include <numbers>

namespace velmora {

namespace {

// The Glicko-2 scale: ratings and deviations divided by this, centred on 1500.
constexpr double kScale = 173.7178;
constexpr double kCentre = 1500.0;

double G(double phi) {
    return 1.0 / std::sqrt(1.0 + 3.0 * phi * phi / (std::numbers::pi * std::numbers::pi));
}

// The new volatility: the root of f by the Illinois variant of regula falsi, as the method gives.
double NewVolatility(double phi, double sigma, double v, double delta, const GlickoOptions& options) {
    const double a = std::log(sigma * sigma);
    const double tau2 = options.tau * options.tau;
    const double phi2 = phi * phi;
    const double delta2 = delta * delta;
    auto f = [&](double x) {
        const double ex = std::exp(x);
        const double d = phi2 + v + ex;
        return ex * (delta2 - phi2 - v - ex) / (2.0 * d * d) - (x - a) / tau2;
    };
    double A = a;
    double B;
    if (delta2 > phi2 + v) {
        B = std::log(delta2 - phi2 - v);
    } else {
        // f is decreasing; step down until it is no longer negative. A bound keeps a
        // pathological input (not a number) from looping for ever.
        int k = 1;
        while (f(a - k * options.tau) < 0 && k < 1000)
            ++k;
        B = a - k * options.tau;
    }
    double fA = f(A);
    double fB = f(B);
    for (int i = 0; i < 1000 && std::fabs(B - A) > options.epsilon; ++i) {
        const double C = A + (A - B) * fA / (fB - fA);
        const double fC = f(C);
        if (fC * fB <= 0) {
            A = B;
            fA = fB;
        } else {
            fA /= 2.0;
        }
        B = C;
        fB = fC;
    }
    return std::exp(A / 2.0);
}

}  // namespace

GlickoRating GlickoIdle(const GlickoRating& player, int periods) {
    if (periods <= 0)
        return player;
    // Each idle period adds the volatility's square to the deviation's, so k of them add k times it.
    const double phi = player.rd / kScale;
    GlickoRating after = player;
    after.rd = std::sqrt(phi * phi + periods * player.volatility * player.volatility) * kScale;
    return after;
}

GlickoPeriod::GlickoPeriod(const GlickoRating& player)
    : player_(player), mu_((player.rating - kCentre) / kScale) {}

GlickoPeriod::Opponent GlickoPeriod::Scaled(const GlickoRating& opponent) {
    return {.mu = (opponent.rating - kCentre) / kScale, .g = G(opponent.rd / kScale)};
}

void GlickoPeriod::Add(const Opponent& opponent, double score) {
    const double e = 1.0 / (1.0 + std::exp(-opponent.g * (mu_ - opponent.mu)));
    inverseV_ += opponent.g * opponent.g * e * (1.0 - e);
    sum_ += opponent.g * (score - e);
    ++games_;
}

GlickoRating GlickoPeriod::Update(const GlickoOptions& options) const {
    // Without games, or with games against opponents so far off that the outcome was certain,
    // nothing is learnt: only the deviation grows.
    if (games_ == 0 || !(inverseV_ > 0))
        return GlickoIdle(player_);
    const double phi = player_.rd / kScale;
    const double v = 1.0 / inverseV_;
    const double delta = v * sum_;
    const double sigma = NewVolatility(phi, player_.volatility, v, delta, options);
    const double phiStar = std::sqrt(phi * phi + sigma * sigma);
    const double phiNew = 1.0 / std::sqrt(1.0 / (phiStar * phiStar) + 1.0 / v);
    const double muNew = mu_ + phiNew * phiNew * sum_;
    return {.rating = kScale * muNew + kCentre, .rd = kScale * phiNew, .volatility = sigma};
}

GlickoRating GlickoUpdate(const GlickoRating& player, std::span<const GlickoGame> games,
                          const GlickoOptions& options) {
    GlickoPeriod period(player);
    for (const GlickoGame& game : games)
        period.Add(GlickoPeriod::Scaled({.rating = game.opponent_rating, .rd = game.opponent_rd}),
                   game.score);
    return period.Update(options);
}

}  // namespace velmora
