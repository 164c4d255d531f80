/*
 * Particles live in one vector. Emit appends count particles, each copying the effect's motion
 * settings and its own sheet. Update moves every particle, applies its acceleration up to the
 * speed limit, advances its frame and removes those past their sheet's last column. Draw paints
 * them in vector order.
 */
#include "game/battle/ParticleSystem.h"

#include "framework/app/RandomGenerator.h"
#include "framework/graphics/Graphics.h"
#include "game/app/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace IronBarrage
{

void ParticleSystem::Emit(SpriteSheet* sheet, const ParticleEffect& effect, double x, double y, double vx,
                          double vy, int count)
{
    if (!sheet || count <= 0)
        return;
    // Columns per update, so the sheet plays once over the lifetime: 10 columns over 100 updates
    // gives 0.1. A lifetime below 1 counts as 1.
    const double rate = double(sheet->GetColumns()) / std::max(effect.lifetime, 1);
    // A spread of 3.0 gives 300 steps of 0.01.
    const int steps = int(effect.spread * 100.0);
    for (int i = 0; i < count; ++i)
    {
        // A random speed up to the spread, in steps of 0.01, along two independent angles.
        const double m = effect.spread > 0.0 ? random.Next(steps) * 0.01 : 0.0;
        const double t1 = random.Next(3600) * 0.1 * std::numbers::pi / 180.0;
        const double t2 = random.Next(3600) * 0.1 * std::numbers::pi / 180.0;
        Particle p;
        p.sheet = sheet;
        p.x = x;
        p.y = y;
        p.vx = vx + m * std::cos(t1);
        p.vy = vy + m * std::sin(t2);
        p.acceleration = effect.acceleration;
        p.limit = effect.limit;
        p.additive = effect.additive;
        p.rate = rate;
        particles.push_back(p);
    }
}

void ParticleSystem::Update()
{
    for (Particle& p : particles)
    {
        p.x += p.vx;
        p.y += p.vy;
        // A positive acceleration applies while vy is below the limit, a negative one while vy is
        // above it. Explosion smoke gains −0.01 per update until it rises at 0.5.
        if (p.acceleration > 0.0 ? p.vy < p.limit : p.vy > p.limit)
            p.vy += p.acceleration;
        p.frame += p.rate;
    }
    // A particle is removed once its whole frame number reaches its sheet's column count.
    std::erase_if(particles, [](const Particle& p) { return int(p.frame) >= p.sheet->GetColumns(); });
}

void ParticleSystem::Draw(Vexo::Graphics* g) const
{
    for (const Particle& p : particles)
    {
        g->SetDrawMode(p.additive ? Vexo::DrawMode::Additive : Vexo::DrawMode::Normal);
        p.sheet->DrawCel(g, int(p.x), int(p.y), true, int(p.frame));
    }
    // Normal mode is restored for whatever draws next.
    g->SetDrawMode(Vexo::DrawMode::Normal);
}

} // namespace IronBarrage
