/*
 * Launches the rocket pods' salvo and flies each rocket. FireSalvo places one Rocket per level
 * beside the gun, spread sideways by SideOffset. Each Rocket's constructor fixes a constant
 * velocity along the gun's direction. Update moves the rocket, leaves a trail, hands the first
 * overlapping craft to MissileHitsCraft, and removes the rocket after that hit or once it leaves
 * the screen.
 */
#include "game/battle/weapons/Rocket.h"

#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/weapons/WeaponSystems.h"

#include <cmath>
#include <numbers>

namespace IronBarrage
{

namespace
{

constexpr double kDegrees = std::numbers::pi / 180.0;
constexpr int kLaunchPuffs = 4;
constexpr double kTrailSteps = 5.0;
constexpr double kGunBase = 12.0; // the pods sit this far out along the gun

double GunDirection(double gunColumn)
{
    // Column 0 gives -4 degrees and each column adds 9 degrees, so column 10 is 86 degrees.
    return (gunColumn * 9.0 - 4.0) * kDegrees;
}

} // namespace

int Rocket::SideOffset(int index, int level)
{
    if (level <= 0)
        return 0;
    // Level 2 gives 0 * 45 - 22 = -22 and 1 * 45 - 22 = 23; level 3 gives -30, 0 and 30; level 1
    // gives 0.
    return index * (90 / level) + (level == 3 ? -30 : level == 2 ? -22 : 0);
}

void Rocket::FireSalvo(Battlefield& battle, int level)
{
    const Tank& tank = battle.tank;
    const double g = GunDirection(tank.gunColumn);
    // This direction is perpendicular to the gun, so the side offsets spread the pods across the
    // gun's axis rather than along it.
    const double side = g + 90.0 * kDegrees;
    battle.PlaySound(SOUND_SMALLMISSILE, tank.x);
    for (int k = 0; k < level; ++k)
    {
        const int s = SideOffset(k, level);
        new Rocket(battle, tank.x - kGunBase * std::cos(g) - s * std::cos(side),
                   tank.y - kGunBase - kGunBase * std::sin(g) - s * std::sin(side), tank.gunColumn);
    }
}

Rocket::Rocket(Battlefield& owner, double startX, double startY, double gunColumn)
    : Target(owner, owner.Sheet(IMAGE_ROCKET), false)
{
    const double g = GunDirection(gunColumn);
    x = startX;
    y = startY;
    vx = -kSpeed * std::cos(g);
    vy = -kSpeed * std::sin(g);
    column = int(gunColumn);
    battle.Emit(kLaunchSmoke, x, y, 0.0, 0.0, kLaunchPuffs);
}

void Rocket::Update()
{
    x += vx;
    y += vy;
    battle.Emit(kTrailSpark, x - kTrailSteps * vx, y - kTrailSteps * vy, -vx * 0.5, -vy * 0.5, 1);
    if (sheet)
        for (auto walk = battle.craft.Walk(); EnemyCraft* c = walk.Next();)
        {
            if (!c->alive || !c->sheet || !SpriteSheet::Overlaps(*c->sheet, c->Cel(), *sheet, Cel()))
                continue;
            MissileHitsCraft(battle, *c, kDamage);
            Remove();
            return;
        }
    if (std::fabs(x) > 320 + CelWidth() / 2 || y < 0.0)
        Remove();
}

} // namespace IronBarrage
