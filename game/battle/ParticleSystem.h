#pragma once

// The battle's particles: sparks, smoke, flames, rock debris and trails. An emission throws
// count particles of one sheet from one point with a random speed up to the spread in random
// directions; each particle then falls or rises towards a speed limit and plays its sheet's
// columns once over its lifetime. One ParticleSystem per battle.

#include "game/app/GameTables.h"

#include <vector>

namespace Vexo
{
class Graphics;
class RandomGenerator;
} // namespace Vexo

namespace IronBarrage
{

class SpriteSheet;

// The parameters of one kind of emission (the battle's effects are the constants below).
struct ParticleEffect
{
    int sheet;           // image id
    double spread;       // largest random speed
    double acceleration; // added to vy each update while vy is short of the limit
    double limit;
    int lifetime; // updates to play the sheet's columns
    bool additive;
};

inline constexpr ParticleEffect kExplosionSparks{IMAGE_SPARK, 3.0, 0.05, 3.0, 100, true};
inline constexpr ParticleEffect kExplosionSmoke{IMAGE_SMOKE, 0.5, -0.01, -0.5, 200, true};
inline constexpr ParticleEffect kHitSparks{IMAGE_SPARK, 2.0, 0.05, 3.0, 30, true};
inline constexpr ParticleEffect kTankFlames{IMAGE_TANKFLAME, 3.0, 0.03, 3.0, 200, true};
inline constexpr ParticleEffect kCraterSmoke{IMAGE_SMOKE, 1.0, -0.1, -0.5, 100, true};
inline constexpr ParticleEffect kCraterRocks{IMAGE_ROCK, 1.0, 0.05, 3.0, 200, false};
inline constexpr ParticleEffect kLaunchSmoke{IMAGE_SMOKE, 1.0, -0.05, -0.5, 40, true};
inline constexpr ParticleEffect kTrailSpark{IMAGE_SPARK, 1.0, 0.0, 0.0, 30, true};
inline constexpr ParticleEffect kStaticSparks{IMAGE_STATICSPARK, 3.0, 0.05, 3.0, 100, true};

struct Particle
{
    SpriteSheet* sheet = nullptr;
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double acceleration = 0.0;
    double limit = 0.0;
    bool additive = false;
    double frame = 0.0;
    double rate = 0.0; // columns per update
};

class ParticleSystem
{
public:
    explicit ParticleSystem(Vexo::RandomGenerator& generator) : random(generator) {}

    // count particles at (x, y) with the base velocity (vx, vy). Nothing for a missing sheet.
    void Emit(SpriteSheet* sheet, const ParticleEffect& effect, double x, double y, double vx, double vy,
              int count);
    void Update();
    // Each particle's cel centred, additively where flagged; g's origin is the world origin.
    void Draw(Vexo::Graphics* g) const;
    void Clear() { particles.clear(); }

    int Count() const { return int(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }

private:
    Vexo::RandomGenerator& random;
    std::vector<Particle> particles;
};

} // namespace IronBarrage
