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

GlickoRating GlickoUpdate(const GlickoRating& player, std::span<const GlickoGame> games,
                          const GlickoOptions& options) {
    if (games.empty())
        return GlickoIdle(player);
    const double mu = (player.rating - kCentre) / kScale;
    const double phi = player.rd / kScale;
    double inverseV = 0;
    double sum = 0;  // the sum of g(phi_j) (s_j - E_j)
    for (const GlickoGame& game : games) {
        const double muJ = (game.opponent_rating - kCentre) / kScale;
        const double g = G(game.opponent_rd / kScale);
        const double e = 1.0 / (1.0 + std::exp(-g * (mu - muJ)));
        inverseV += g * g * e * (1.0 - e);
        sum += g * (game.score - e);
    }
    // Games against opponents so far off that the outcome was certain tell nothing.
    if (!(inverseV > 0))
        return GlickoIdle(player);
    const double v = 1.0 / inverseV;
    const double delta = v * sum;
    const double sigma = NewVolatility(phi, player.volatility, v, delta, options);
    const double phiStar = std::sqrt(phi * phi + sigma * sigma);
    const double phiNew = 1.0 / std::sqrt(1.0 / (phiStar * phiStar) + 1.0 / v);
    const double muNew = mu + phiNew * phiNew * sum;
    return {.rating = kScale * muNew + kCentre, .rd = kScale * phiNew, .volatility = sigma};
}

}  // namespace velmora
