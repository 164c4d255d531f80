/*
 * Launches and flies the big missiles. LaunchRow sizes a row from Level and constructs one missile
 * per position. Each missile starts at y 460 in row 1, behind the scenery and unshootable, with
 * armour set by the level. Update branches on Rising: a climbing missile rises until it is above
 * the screen, then switches to row 0, in front and shootable. A falling missile explodes and lands
 * below y 460, or explodes and destroys the tank on contact.
 */
#include "game/battle/projectiles/BigMissile.h"

#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr int kPoints = 500;
constexpr double kClimb = 1.5; // pixels per update
constexpr double kFall = 3.0;
constexpr double kSurvivalLevelDistance = 12000.0;

} // namespace

int BigMissile::Level(const Battlefield& battle)
{
    // Example: a survival run at distance 30000 is level 2.
    return battle.survival ? int(battle.distance / kSurvivalLevelDistance) : battle.app->missionIndex;
}

void BigMissile::LaunchRow(Battlefield& battle)
{
    // Example: level 6 gives b = 4 and c = 640 - 160 = 480, so five missiles sit at -240, -120, 0,
    // 120 and 240.
    const int b = std::clamp(int(Level(battle) * 0.6667), 2, 5);
    const int c = 640 - 640 / b;
    for (int i = 0; i <= b; ++i)
        new BigMissile(battle, -c / 2.0 + i * double(c) / b);
}

BigMissile::BigMissile(Battlefield& owner, double startX) : Target(owner, owner.Sheet(IMAGE_BIGMISSILE))
{
    points = kPoints;
    // Armour is 7 per level plus one: 7 at level 0, 35 at level 4, and the 40 cap from level 5 on.
    armour = std::min(std::min(Level(battle) + 1, 15) * 7.0, 40.0);
    x = startX;
    y = 460.0;
    row = 1.0;
    behind = true;
    shootable = false;
    battle.PlaySound(SOUND_AIRRAID, x);
}

void BigMissile::Update()
{
    column += 0.15;
    if (column >= 10.0)
        column -= 10.0;
    if (Rising())
    {
        Target::Update();
        y -= kClimb;
        // The missile turns only once its whole cel is above the top edge.
        if (y < -CelHeight())
        {
            // Over the top: it turns and comes down in front, unless the tank is away.
            if (battle.readyCountdown != 0)
            {
                Remove();
                return;
            }
            row = 0.0;
            shootable = true;
            behind = false;
        }
        return;
    }
    y += kFall;
    // Each explosion is 40 pixels wider and taller than the missile's cel.
    const int w = CelWidth() + 40;
    const int h = CelHeight() + 40;
    if (y > 460.0)
    {
        battle.AddExplosion(x, y, w, h, 0.0, 0.0);
        Land();
        return;
    }
    // The tank can be hit only while readyCountdown is 0.
    if (sheet && battle.readyCountdown == 0 && battle.TouchesTank(*sheet, Cel()))
    {
        battle.AddExplosion(x, y, w, h, 0.0, 0.0);
        battle.DestroyTank();
        Remove();
        return;
    }
    ShieldTest(); // (which also lowers the hit flash)
}

} // namespace IronBarrage
