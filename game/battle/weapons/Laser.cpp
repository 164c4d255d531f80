// The laser: for 51 updates of every 100 a beam burns from the tank towards the cursor (never
// below the horizon) until it meets the first craft (any craft, the supply helicopter too) or
// target, and wears it down: 0.2 x level armour per update on craft, 0.25 x level on targets.

#include "game/battle/BattleHooks.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/weapons/Beams.h"
#include "game/battle/weapons/WeaponSystems.h"

#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kStep = 5.0;
constexpr double kCraftDamagePerLevel = 0.2;
constexpr double kTargetDamagePerLevel = 0.25;
constexpr double kProbeLeft = -330.0; // the march ends beyond these
constexpr double kProbeRight = 330.0;

// Every craft the probe touches is burnt; true when there was one.
bool BurnCraftAt(Battlefield& battle, SpriteSheet& probe, double px, double py, double damage)
{
    const CelPlacement cel{int(px), int(py), true, 0, 0, false};
    bool burnt = false;
    for (auto walk = battle.craft.Walk(); EnemyCraft* c = walk.Next();)
    {
        if (!c->alive || !c->sheet || !SpriteSheet::Overlaps(*c->sheet, c->Cel(), probe, cel))
            continue;
        battle.DamageCraft(*c, damage);
        burnt = true;
    }
    return burnt;
}

} // namespace

void StepLaser(Battlefield& battle)
{
    const int level = WeaponLevel(battle, WEAPON_LASER);
    SpriteSheet* probe = battle.Sheet(IMAGE_ROCK); // one pixel
    if (level <= 0 || !probe || battle.tank.cooldowns[COOLDOWN_LASER] < kLaserBurnFrom)
        return;
    const double angle = BeamAngle(battle);
    battle.laserAngle = angle;
    const double pivotX = battle.tank.x;
    const double pivotY = battle.tank.y - kBeamPivotRise;
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    double& length = battle.laserLength;
    length = kLaserMuzzle;
    while (length < kBeamReach)
    {
        const double px = pivotX + (length + kStep) * dx;
        const double py = pivotY + (length + kStep) * dy;
        if (px < kProbeLeft || px > kProbeRight || py < 0.0)
            return;
        if (BurnCraftAt(battle, *probe, px, py, kCraftDamagePerLevel * level))
            return; // the beam stops at the first craft
        if (battle.DamageTargetsAt(probe, px, py, 0, 0, kTargetDamagePerLevel * level))
            return;
        length += kStep;
    }
}

void DrawLaserBeam(const Battlefield& battle, Vexo::Graphics* g)
{
    const int cooldown = battle.tank.cooldowns[COOLDOWN_LASER];
    const int level = WeaponLevel(battle, WEAPON_LASER);
    if (cooldown <= kLaserBurnFrom || cooldown >= 100 || level <= 0 || battle.readyCountdown != 0)
        return;
    const double dx = std::cos(battle.laserAngle);
    const double dy = std::sin(battle.laserAngle);
    const double pivotX = battle.tank.x;
    const double pivotY = battle.tank.y - kBeamPivotRise;
    const double length = battle.laserLength;
    const double muzzleX = pivotX + kLaserMuzzle * dx;
    const double muzzleY = pivotY + kLaserMuzzle * dy;
    const double endX = pivotX + length * dx;
    const double endY = pivotY + length * dy;
    g->SetDrawMode(Vexo::DrawMode::Additive);
    // A coloured glow, then the white core.
    const struct
    {
        int halfWidthFactor;
        Vexo::Color color;
    } layers[] = {{2, Vexo::Color(32, 128, 64)}, {1, Vexo::Color(255, 255, 255)}};
    for (const auto& layer : layers)
    {
        const double w = layer.halfWidthFactor * (level + 1);
        const double nx = -dy * w;
        const double ny = dx * w;
        const Vexo::Point quad[] = {
            {int(muzzleX + nx), int(muzzleY + ny)},
            {int(endX + nx), int(endY + ny)},
            {int(endX - nx), int(endY - ny)},
            {int(muzzleX - nx), int(muzzleY - ny)},
        };
        g->SetColor(layer.color);
        g->PolyFill(quad, 4, true);
    }
    g->SetColor(Vexo::Color::White());
    if (SpriteSheet* glare = battle.Sheet(IMAGE_LASERGLARE))
        glare->DrawCel(g, int(muzzleX), int(muzzleY), true, cooldown % 10);
    if (length < kBeamReach && endX >= -319.0 && endX < 320.0 && endY > 0.0)
        if (SpriteSheet* burn = battle.Sheet(IMAGE_LASERBURN))
            burn->DrawCel(g, int(endX), int(endY), true, (battle.app->updateCount % 40) / 4);
    g->SetDrawMode(Vexo::DrawMode::Normal);
}

} // namespace IronBarrage
