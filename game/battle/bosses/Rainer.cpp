/*
 * Flies Rainer into the field, then lets it drift under weak pulls towards a centre point. A dish
 * cycles between lowered and raised on timers and brings meteorites when a raised spell ends. Air
 * mines are dropped on their own countdown.
 */
#include "game/battle/bosses/Rainer.h"

#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/BossFactory.h"
#include "game/battle/bosses/BossFile.h"
#include "game/battle/bosses/BossWeapons.h"

#include <algorithm>

namespace IronBarrage
{

namespace
{

constexpr double kDishUp = 1.5701;
constexpr double kDishX = 44.0, kDishY = -92.0;
constexpr double kPropX = 140.0, kPropY = 6.0;
constexpr double kChuteY = -115.0;

} // namespace

Rainer::Rainer(Battlefield& owner, const BossLevel& levelTuning) : Boss(owner, BossKind::Rainer, levelTuning)
{
    sheet = LoadSheet("rainer\\rainer");
    dish = LoadSheet("rainer\\dish");
    prop = LoadSheet("rainer\\prop", 8);
    beam = LoadSheet("rainer\\beam");
    fire = tuning.Int("fire");
    dishUp = tuning.Int("Dish", "up");
    dishDown = tuning.Int("Dish", "down");
    meteors = tuning.Int("Dish", "meteors");
    dishTimer = dishDown;
    mineTimer = fire;
    // It sails in from the right.
    x = 320.0 + CelWidth() / 2;
    y = 200.0;
    vx = -1.0;
}

void Rainer::Behave()
{
    // Half a frame per update, so the propeller frame changes every second update.
    propeller += 0.5;
    if (propeller >= 8.0)
        propeller -= 8.0;
    // Until it reaches x below 20 it keeps its entry speed of -1 and does not attack.
    if (!alive)
    {
        x += vx;
        y += vy;
        if (x < 20.0)
            alive = true;
        return;
    }
    Drift();
    Dish();
    if (MegalaserRunning())
        Loop(SOUND_TRACTORBEAM).Stop();
    if (CountDown(mineTimer, fire, dishAngle > 0.02))
    {
        ReleaseAirMine(battle, x, y + kChuteY, battle.Random(400) * 0.01 - 2.0, -1.0);
        battle.PlaySound(SOUND_AIRMINE, x);
    }
}

void Rainer::Drift()
{
    // Random jitter plus a weak pull towards x = 0 and y = 200 keeps it wandering about that
    // point.
    vx += (battle.Random(100) - 50) * 0.0005 - x * 0.00025;
    vy += (battle.Random(100) - 50) * 0.00025 + (200.0 - y) * 0.0005;
    vx = std::clamp(vx, -0.75, 0.75);
    vy = std::clamp(vy, -0.25, 0.25);
    x += vx;
    y += vy;
}

void Rainer::Dish()
{
    if (!dishRaised)
    {
        dishAngle = std::max(dishAngle - 0.01, 0.0);
        Loop(SOUND_TRACTORBEAM).Stop();
        // The lowered spell counts dishDown updates before the dish rises.
        if (--dishTimer < 0)
        {
            dishRaised = true;
            dishTimer = dishUp;
        }
        return;
    }
    if (battle.readyCountdown != 0)
        return;
    dishAngle = std::min(dishAngle + 0.01, kDishUp);
    // While a nuke flash or megalaser is on, the && skips the decrement, so the raised spell is
    // held. It ends only in normal play, releasing the meteorites.
    if (battle.nukeFlash == 0.0 && !MegalaserRunning() && --dishTimer < 0)
    {
        dishRaised = false;
        dishTimer = dishDown;
        for (int i = 0; i < meteors; ++i)
            CreateMeteorite(battle);
        return;
    }
    // The tractor beam sounds only once the dish is almost fully up, panned by the craft's x.
    if (dishAngle > 1.56 && !MegalaserRunning())
        Loop(SOUND_TRACTORBEAM).Play(1.0, int(x * 3.0));
}

void Rainer::Draw(Vexo::Graphics* g) const
{
    const double dx = x + kDishX, dy = y + kDishY;
    // The beam is drawn first, centred vertically on the dish pivot, so the dish and body cover
    // its base.
    if (dishAngle > 1.56 && beam)
        DrawSheet(g, beam, dx, dy - beam->GetCelHeight() / 2.0, 0, false, 255, true);
    DrawTurned(g, dish, dx, dy, -dishAngle);
    EnemyCraft::Draw(g);
    DrawSheet(g, prop, x + kPropX, y + kPropY, int(propeller));
}

} // namespace IronBarrage
