/*
 * Drives the Robot's hopping body and telescopic foot, and keeps its four detachable parts mounted
 * on the body. Its weapons are two shoulder launchers and the eye lasers, which fire only after
 * both arms are gone. Hop sets the body and foot positions that PlaceParts, Fire, TouchesTank and
 * Draw then read.
 */
#include "game/battle/bosses/Robot.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/BossFactory.h"
#include "game/battle/bosses/BossFile.h"
#include "game/battle/bosses/BossPart.h"
#include "game/battle/bosses/BossWeapons.h"
#include "game/battle/bosses/LaserBolt.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kFootGround = 410.0;
constexpr double kLegLength = 208.0;
constexpr double kLowestBody = 260.0;
constexpr double kFieldEdge = 240.0;
constexpr int kPartPoints = 1000;

} // namespace

Robot::Robot(Battlefield& owner, const BossLevel& levelTuning) : Boss(owner, BossKind::Robot, levelTuning)
{
    sheet = LoadSheet("robot\\body");
    waist = LoadSheet("robot\\waist");
    foot = LoadSheet("robot\\foot");
    SpriteSheet* arms = LoadSheet("robot\\arms");
    SpriteSheet* launchers = LoadSheet("robot\\launchers");
    panel = LoadSheet("robot\\panel", 4);
    eyeGlow = LoadSheet("robot\\eyeglow");
    fire = tuning.Int("fire");
    launcherFire = tuning.Int("Launcher", "fire");
    downAccel = tuning.Real("Jump", "downaccel");
    downMax = tuning.Real("Jump", "downmax");
    upAccel = tuning.Real("Jump", "upaccel");
    upMax = tuning.Real("Jump", "upmax");
    laserTimer = fire;
    launcherTimers[0] = launcherTimers[1] = launcherFire;
    // It hops in from beyond the right edge, crouched on its leg for the first spring.
    x = 320.0 + CelWidth() / 2 + 40;
    y = kLowestBody;
    footY = kFootGround;
    // The first target is the right field edge, so it hops in before heading for the tank.
    targetX = kFieldEdge;
    const double armArmour = tuning.Int("Arm", "armor");
    const double launcherArmour = tuning.Int("Launcher", "armor");
    AddPart(arms, armArmour, kPartPoints);
    AddPart(arms, armArmour, kPartPoints)->mirrored = true;
    AddPart(launchers, launcherArmour, kPartPoints);
    AddPart(launchers, launcherArmour, kPartPoints)->mirrored = true;
    // Places the parts at once, so they start on the body before the first update.
    PlaceParts();
}

void Robot::Behave()
{
    Hop();
    if (!alive && std::fabs(x) < 300.0)
        alive = true;
    PlaceParts();
    Fire();
}

void Robot::Hop()
{
    // Above 210 the body falls faster up to downMax. At 210 or below it springs upward, except
    // during a megalaser, when it falls back to rest on the ground.
    if (y < 210.0)
        vy = std::min(vy + downAccel, downMax);
    else if (!MegalaserRunning())
        vy = std::max(vy - upAccel, -upMax);
    y = std::min(y + vy, kLowestBody);

    const bool wasDown = footY >= kFootGround;
    // The leg is a fixed 208 long, so the foot is on the ground whenever the body is at 202 or
    // lower down the screen.
    footY = std::min(y + kLegLength, kFootGround);
    const bool down = footY >= kFootGround;
    // Landing, when the foot goes from raised to grounded, shakes the screen and plays the stamp.
    if (down && !wasDown)
    {
        battle.PlaySound(SOUND_ROBOTSMASH, x);
        shakeValue = 128;
    }
    if (wasDown && !down)
    {
        // Lifting off: the next step goes towards the tank.
        double target = std::clamp(battle.tank.x, -kFieldEdge, kFieldEdge);
        // Before play starts, or with the tank far off to the left, it heads for the right edge
        // instead.
        if (battle.readyCountdown != 0 || battle.tank.x < -300.0)
            target = kFieldEdge;
        targetX = target;
        // A share of the distance scaled by 0.5 plus a random amount. From x = 440 to a target at
        // 240, that is -4 times the factor, then clamped to -1.5.
        vx = (battle.Random(1000) * 0.0005 + 0.5) * (targetX - x) * 0.02;
        vx = std::clamp(vx, -1.5, 1.5);
    }
    // It only moves sideways while its foot is off the ground.
    if (!down)
        x += vx;
}

void Robot::PlaceParts()
{
    // Mounts use the whole-number body position, so parts line up with the drawn body.
    const double bx = int(x), by = int(y);
    const struct
    {
        size_t part;
        double dx, dy;
    } mounts[] = {
        {kLeftArm, -59, 60}, {kRightArm, 59, 60}, {kLeftLauncher, -52, -26}, {kRightLauncher, 52, -26}};
    for (const auto& m : mounts)
        if (BossPart* part = Part(m.part))
        {
            part->x = bx + m.dx;
            part->y = by + m.dy;
            part->vx = vx;
            part->vy = vy;
        }
}

void Robot::Fire()
{
    for (int i = 0; i < 2; ++i)
    {
        BossPart* launcher = Part(kLeftLauncher + size_t(i));
        if (!launcher)
            continue;
        // Before play starts the launchers stay fully reloaded.
        if (battle.readyCountdown != 0)
        {
            launcherTimers[i] = launcherFire;
            continue;
        }
        if (--launcherTimers[i] < 1 && launcherFire > 0 && launcher->x > -300.0 && launcher->x < 300.0 &&
            battle.nukeFlash == 0.0 && !MegalaserRunning())
        {
            launcherTimers[i] = launcherFire;
            LaunchHomingRocket(battle, launcher->x, launcher->y, 1.0);
        }
    }
    const bool armed = Part(kLeftArm) || Part(kRightArm);
    if (CountDown(laserTimer, fire, armed, x > -300.0 && x < 300.0))
    {
        for (double side : {-10.0, 10.0})
        {
            const double fx = x + side, fy = y - 55.0;
            // This angle turns the cosine and sine pair into a unit vector from the eye to the
            // tank. The bolt flies straight at it with speed 4.
            const double angle = std::atan2(fx - battle.tank.x, battle.tank.y - fy) + 1.57;
            new LaserBolt(battle, fx, fy, 4.0 * std::cos(angle), 4.0 * std::sin(angle));
        }
        battle.PlaySound(SOUND_ROBOTLASER, x);
    }
}

bool Robot::TouchesTank()
{
    // The foot cel is tested on its own, so the tank is crushed by the foot at any body height.
    return Kills(foot, CelPlacement{int(x), int(footY), true, 0, 0, false});
}

void Robot::Draw(Vexo::Graphics* g) const
{
    // The leg from under the body down to the foot, cut from the top of the waist picture.
    if (waist && waist->GetImage())
    {
        const int w = waist->GetCelWidth();
        const int top = int(y) + 88;
        // The leg height is the gap from 88 below the body to the foot, capped at the image
        // height. With y = 260 and the foot at 410, it cuts 62 rows.
        const int h = std::clamp(int(footY) - top, 0, waist->GetCelHeight());
        if (h > 0)
            g->DrawImage(waist->GetImage(), int(x) - w / 2, top, Vexo::Rect(0, 0, w, h));
    }
    DrawSheet(g, foot, x, footY);
    EnemyCraft::Draw(g);
    DrawSheet(g, panel, x, y + 10, (FrameCount() / 8) % 4);
    // The eye glows during the last 30 updates before a bolt, and only once both arms are gone.
    if (laserTimer < 30 && !(Part(kLeftArm) || Part(kRightArm)))
        DrawSheet(g, eyeGlow, x, y - 55, 0, false, 255, true);
}

} // namespace IronBarrage
