#include "game/battle/projectiles/Meteorite.h"

#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/ParticleSystem.h"

#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr int kPoints = 10;
constexpr ParticleEffect kMeteoriteTrail{IMAGE_METEORITE, 0.3, 0.0, 0.0, 40, true};

} // namespace

Meteorite::Meteorite(Battlefield& owner) : Target(owner, owner.Sheet(IMAGE_METEORITE))
{
    points = kPoints;
    shootable = false;
    const double angle = 1.5701 - 0.4 + battle.Random(800) * 0.001;
    const double reach = battle.Random(1000) + 500;
    x = std::cos(angle) * reach + (battle.Random(640) - 320);
    y = 460.0 - reach * std::sin(angle);
    const double speed = 3.0 + battle.Random(100) * 0.01;
    vx = -speed * std::cos(angle);
    vy = speed * std::sin(angle);
}

void Meteorite::Update()
{
    const double before = y;
    x += vx;
    y += vy;
    if (before < 0.0 && y >= 0.0)
        battle.PlaySound(SOUND_METEOR, x);
    if (battle.app->updateCount % 3 == 0)
        battle.Emit(kMeteoriteTrail, x, y, 0.0, 0.0, 1);
    // High above the battle it may still be beyond the sides: it slants back over the field
    // and only then meets the ground, the tank and the sides.
    if (y >= 0.0)
        FallingObjectFrame();
}

} // namespace IronBarrage
