#include "game/battle/craft/Satellite.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kDodgeRadius = 150.0;
constexpr double kSideStep = 0.1;     // change of vx dodging and centring
constexpr double kLeavingStep = 0.03; // change of vx heading out
constexpr double kClimbStep = 0.03;   // change of vy dodging and keeping inside its band
constexpr double kMaxVx = 2.0;
constexpr double kMaxVy = 1.0;

constexpr int kFireChance = 40;
constexpr int kFireReload = 400;
constexpr int kLaserRun = 200;
constexpr int kBeamStart = 100; // the beam burns while the run is below this
constexpr double kShieldReach = 50.0;
constexpr double kKillReach = 32.0;
constexpr double kLensDrop = 47.0; // the lens below the centre
constexpr double kBeamTop = 48.0;

constexpr ParticleEffect kThrusterSpark{IMAGE_SPARK, 0.3, 0.05, 3.0, 30, true};

} // namespace

Satellite::Satellite(Battlefield& owner) : EnemyCraft(owner, kType)
{
    movesVertically = true;
    TakeTypeDefaults();
    PlaceAtAltitude();
    facing = battle.Random(2) == 1;
    EnterFromSide(0.0); // at rest, just outside the screen
}

bool Satellite::BeamOn() const
{
    return beamTimer > 0 && beamTimer < kBeamStart && battle.readyCountdown == 0;
}

void Satellite::Draw(Vexo::Graphics* g) const
{
    EnemyCraft::Draw(g);
    if (!BeamOn())
        return;
    const int bx = int(x);
    const int top = int(y + kBeamTop);
    g->SetDrawMode(Vexo::DrawMode::Additive);
    // Four pairs of vertical lines, dimmer and pinker away from the centre (one-pixel columns).
    for (int i = 0; i < 4; ++i)
    {
        g->SetColor(Vexo::Color(255 - 32 * i, 255 - 64 * i, 255 - 32 * i));
        g->FillRect(bx - i, top, 1, 460 - top);
        g->FillRect(bx + i, top, 1, 460 - top);
    }
    g->SetColor(Vexo::Color::White());
    if (SpriteSheet* burn = battle.Sheet(IMAGE_LASERBURN))
        burn->DrawCel(g, bx, 460, true, (app->updateCount % 40) / 4);
    if (SpriteSheet* lens = battle.Sheet(IMAGE_SATLASER))
        lens->DrawCel(g, bx, int(y + kLensDrop), true, int(glowPhase));
    g->SetDrawMode(Vexo::DrawMode::Normal);
}

void Satellite::Update()
{
    EnemyCraft::Update();
    Drift();
    Cycle(column, 0.2, 10.0);
    Cycle(glowPhase, 0.5, 10.0);
    Laser();
    Chatter();
    if (app->updateCount % 4 == 0)
    {
        battle.Emit(kThrusterSpark, x + 22, y + 28, vx + 2, vy + 1, 1);
        battle.Emit(kThrusterSpark, x - 22, y + 28, vx - 2, vy + 1, 1);
    }
    RemoveIfOffScreen();
}

void Satellite::Drift()
{
    if (Leaving())
        vx += x < 0.0 ? -kLeavingStep : kLeavingStep;
    else
    {
        double meanX = 0.0;
        double meanY = 0.0;
        if (ShotsNear(kDodgeRadius, meanX, meanY) > 0 && x > -160.0 && x < 160.0 && y > 100.0 && y < 200.0)
        {
            if (x < meanX - 10.0)
                vx -= kSideStep;
            else if (x > meanX + 10.0)
                vx += kSideStep;
            vy += y < meanY ? -kClimbStep : kClimbStep;
        }
        if (x < -100.0)
            vx += kSideStep;
        else if (x > 100.0)
            vx -= kSideStep;
    }
    // Dodging only ever pushes it up or down: it drifts back inside the band of the sky it
    // patrols, so it cannot leave the screen at the top or bottom and stay there.
    if (y < 100.0)
        vy += kClimbStep;
    else if (y > 200.0)
        vy -= kClimbStep;
    vx = std::clamp(vx, -kMaxVx, kMaxVx);
    vy = std::clamp(vy, -kMaxVy, kMaxVy);
}

void Satellite::Laser()
{
    if (fireCooldown > 0)
        --fireCooldown;
    if (beamTimer > 0)
    {
        --beamTimer;
        if (beamTimer == kBeamStart)
            battle.PlaySound(SOUND_SATLASER, x);
    }
    else if (std::fabs(x) < 320.0 && battle.Random(kFireChance) == 0 && fireCooldown == 0 &&
             battle.readyCountdown == 0)
    {
        fireCooldown = kFireReload;
        beamTimer = kLaserRun;
        battle.PlaySound(SOUND_LASERPOWERUP, x);
    }
    if (!BeamOn())
        return;
    const double reach = std::fabs(battle.tank.x - x);
    if (reach < kShieldReach && battle.ShieldCount() > 0)
    {
        battle.ShieldCount() = 0;
        battle.tank.shieldGlow = 9.0;
        battle.PlaySound(SOUND_SPARKING, battle.tank.x);
    }
    if (reach < kKillReach)
        battle.DestroyTank();
}

void Satellite::Chatter()
{
    if (chatterTimer > 0)
        --chatterTimer;
    if (keyTimer > 0)
        --keyTimer;
    if (app->updateCount % 100 == 0 && chatterTimer == 0)
    {
        battle.PlaySound(SOUND_SAT1 + battle.Random(7), x);
        chatterTimer = 100;
    }
    else if (battle.Random(4) == 0 && keyTimer == 0)
    {
        const bool shortKey = battle.Random(2) == 0;
        battle.PlaySound(shortKey ? SOUND_SHORTKEY : SOUND_LONGKEY, x);
        keyTimer = shortKey ? 12 : 22;
    }
}

} // namespace IronBarrage
