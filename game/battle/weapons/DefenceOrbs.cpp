// The defence orbs: one to three orbs circling the tank on a 50 x 40 ellipse, slower the more
// there are. An orb destroys the targets it touches (bombs, missiles) and swallows enemy
// bullets (10 points each in a mission); it never touches craft. Their state (positions, hit
// glow, the shared orbit angle) lives in the battle; the tank's picture draws them.

#include "game/battle/BattleHooks.h"

#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/weapons/WeaponSystems.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace IronBarrage
{

namespace
{

constexpr double kDegrees = std::numbers::pi / 180.0;
constexpr double kOrbitWidth = 50.0; // half-axes of the ellipse around the tank
constexpr double kOrbitHeight = 40.0;
constexpr double kOrbDamage = 1000.0;
constexpr double kGlowFade = 0.02;
constexpr int kBulletPoints = 10;
constexpr int kBulletBlast = 50; // the explosion where an orb swallows a bullet

// Swallows every enemy bullet the orb touches; true when it did.
bool SwallowBullets(Battlefield& battle, SpriteSheet& orbSheet, const DefenceOrb& orb)
{
    bool swallowed = false;
    const CelPlacement orbCel{int(orb.x), int(orb.y), true, 0, 0, false};
    for (auto walk = battle.bullets.Walk(); Bullet* b = walk.Next();)
    {
        if (!b->enemy || !b->sheet ||
            !SpriteSheet::Overlaps(orbSheet, orbCel, *b->sheet,
                                   CelPlacement{int(b->x), int(b->y), true, b->column, b->row, false}))
            continue;
        battle.AwardPoints(kBulletPoints, b->x, b->y);
        walk.RemoveCurrent();
        battle.AddExplosion(orb.x, orb.y, kBulletBlast, kBulletBlast, 0.0, 0.0);
        battle.PlaySound(SOUND_ORBHIT, orb.x);
        swallowed = true;
    }
    return swallowed;
}

} // namespace

void StepDefenceOrbs(Battlefield& battle)
{
    const int level = WeaponLevel(battle, WEAPON_DEFENSE_ORBS);
    SpriteSheet* orbSheet = battle.Sheet(IMAGE_ORB);
    if (level <= 0 || !orbSheet)
        return;
    battle.orbAngle += 10.0 - 2.0 * level;
    if (battle.orbAngle >= 360.0)
        battle.orbAngle -= 360.0;
    const double spacing = level == 2 ? 180.0 : 120.0;
    for (int i = 0; i < level; ++i)
    {
        DefenceOrb& orb = battle.orbs[size_t(i)];
        orb.glow = std::max(orb.glow - kGlowFade, 0.0);
        const double angle = (battle.orbAngle + i * spacing) * kDegrees;
        orb.x = battle.tank.x + kOrbitWidth * std::cos(angle);
        orb.y = battle.tank.y + kOrbitHeight * std::sin(angle);
        if (battle.DamageTargetsAt(orbSheet, orb.x, orb.y, 0, 0, kOrbDamage))
        {
            orb.glow = 1.0;
            battle.PlaySound(SOUND_ORBHIT, orb.x);
        }
        if (SwallowBullets(battle, *orbSheet, orb))
            orb.glow = 1.0;
    }
}

} // namespace IronBarrage
