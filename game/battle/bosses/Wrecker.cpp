/*
 * Drives a crane truck in from the right, then swings a ball on a chain from a pivot that sways
 * around the truck. Behave runs Drive, moves the pivot, then Chain, Swing and Strike in that
 * order, so the ball swings on this update's chain length and Strike sees the ball's new height.
 * arrived, set by Drive, decides whether the chain pays out. Only the ball touches the tank.
 */
#include "game/battle/bosses/Wrecker.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/BossFactory.h"
#include "game/battle/ParticleSystem.h"
#include "game/battle/bosses/BossFile.h"
#include "game/battle/bosses/BossWeapons.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr double kTwoPi = 6.28318;
constexpr double kPivotY = 50.0;
constexpr double kWoundIn = 200.0;
constexpr double kChainLength = 365.0; // the ball just reaches the ground
constexpr double kLongChainLength = 395.0;
constexpr double kBallOnGround = 410.0;
constexpr double kBodyY = 395.0; // the truck stands on the ground line
constexpr double kJibX = 70.0, kJibY = -40.0;
constexpr int kBoulderMission = 12; // the canyon: the ground breaks up under the ball
constexpr int kBoulders = 10;
constexpr double kWheelX[] = {-112.0, -40.0, 32.0, 104.0};
constexpr ParticleEffect kStrikeDust{IMAGE_SANDDUST, 2.0, 0.03, 1.0, 120, false};

} // namespace

Wrecker::Wrecker(Battlefield& owner, const BossLevel& levelTuning)
    : Boss(owner, BossKind::Wrecker, levelTuning)
{
    sheet = LoadSheet("wrecker\\body");
    tower = LoadSheet("wrecker\\tower");
    wheelSheet = LoadSheet("wrecker\\wheel");
    link = LoadSheet("wrecker\\link");
    ball = LoadSheet("wrecker\\ball");
    shadow = LoadSheet("wrecker\\shadow");
    longChain = tuning.Yes("longchain");
    // The truck starts half a cel plus 200 beyond the right edge at 320, with the pivot 200
    // further out.
    drive = 320.0 + CelWidth() / 2 + 200.0;
    x = drive;
    y = kBodyY;
    pivotX = drive + 200.0;
    ballX = pivotX;
    ballY = kPivotY + chain;
}

double Wrecker::FullChain() const
{
    return longChain ? kLongChainLength : kChainLength;
}

void Wrecker::Behave()
{
    Drive();
    if (!MegalaserRunning())
    {
        // The phases freeze while the megalaser runs. One cycle takes about 1257 and 419 updates,
        // and the pivot stays within 200 of the truck.
        phaseA += 0.005;
        phaseB += 0.015;
        if (phaseA >= kTwoPi)
            phaseA -= kTwoPi;
        if (phaseB >= kTwoPi)
            phaseB -= kTwoPi;
    }
    pivotX = drive + 100.0 * (std::cos(phaseA) + std::cos(phaseB));
    Chain();
    Swing();
    Strike();
}

void Wrecker::Drive()
{
    if (!arrived)
    {
        drive += driveSpeed;
        wheel += driveSpeed;
        // Under 20 the speed becomes 5% of the distance left, so the truck eases to a stop: at 10
        // it moves 0.5 per update.
        if (drive < 20.0)
            driveSpeed = drive * -0.05;
        if (drive < 0.5)
        {
            arrived = true;
            alive = true;
            driveSpeed = 0.0;
            battle.PlaySound(SOUND_AIRBRAKE, drive);
            Loop(SOUND_DIESEL).SetPitch(0.0);
        }
        else if (drive > 1.0 && drive < 20.0)
            Loop(SOUND_DIESEL).SetPitch(-(20.0 - drive) * 0.1);
    }
    x = drive;
    // The diesel plays at full volume on screen and fades from 440 to silence at 640: at 540 the
    // volume is 0.5.
    const double volume = std::fabs(drive) < 321.0 ? 1.0 : std::clamp((640.0 - drive) * 0.005, 0.0, 1.0);
    Loop(SOUND_DIESEL).Play(volume, int(drive * 3.0));
}

void Wrecker::Chain()
{
    const double before = chain;
    const bool replacing = battle.readyCountdown != 0;
    // With lives left, the chain winds in to 200 during a tank replacement or the drive in.
    // Otherwise it pays out to full at 0.5 per update, so 200 to 365 takes 330 updates. With no
    // lives left, those first two cases leave it unchanged.
    if ((replacing || !arrived) && battle.Lives() > 0)
        chain = std::max(chain - 0.5, kWoundIn);
    else if (arrived && !replacing)
        chain = std::min(chain + 0.5, FullChain());
    if (chain != before)
        Loop(SOUND_CHAIN).Play(1.0, int(pivotX * 3.0));
    else
        Loop(SOUND_CHAIN).Stop();
}

void Wrecker::Swing()
{
    // The ball is pulled sideways towards the pivot and falls by 0.5, then is put back on the
    // circle of radius chain. ballVy becomes 1% of its height above the circle's bottom, so it is
    // zero at the low point.
    ballVx += (pivotX - ballX) * 0.00025;
    ballX += ballVx;
    ballY += ballVy + 0.5;
    // On the chain's circle, along its present direction.
    const double dx = ballX - pivotX, dy = ballY - kPivotY;
    const double d = std::max(std::hypot(dx, dy), 0.001);
    ballX = pivotX + dx / d * chain;
    ballY = kPivotY + dy / d * chain;
    ballVy = (chain + kPivotY - ballY) * 0.01;
}

void Wrecker::Strike()
{
    // A strike fires once per touch: the ball must reach 410 with the chain fully out. The low
    // point is 415 on the normal chain and 445 on the long one.
    const bool down = ballY >= kBallOnGround && chain >= FullChain();
    if (down && !ballDown)
    {
        shakeValue = 128;
        if (app->missionIndex == kBoulderMission)
        {
            for (int i = 0; i < kBoulders; ++i)
                ThrowBoulder(battle, ballX + battle.Random(80) - 40, 460.0,
                             battle.Random(600) * 0.01 + ballVx * 0.25 - 3.0,
                             battle.Random(200) * 0.01 - 5.0);
            battle.Emit(kStrikeDust, ballX, 460.0, ballVx * 0.25, -1.0, int(battle.ParticleDensity() * 20));
        }
    }
    ballDown = down;
}

bool Wrecker::TouchesTank()
{
    return Kills(ball, CelPlacement{int(ballX), int(ballY), true, 0, 0, false});
}

void Wrecker::Draw(Vexo::Graphics* g) const
{
    const int height = int(460.0 - ballY);
    // The shadow's strength is 255 minus the ball's height above 460, kept between 40 and 255.
    DrawSheet(g, shadow, ballX, 447.0, 0, false, std::clamp(255 - height, 40, 255));
    // The jib from its foot on the truck up to the pivot.
    const double footX = x + kJibX, footY = y + kJibY;
    const double angle = std::atan2(pivotX - footX, footY - kPivotY);
    DrawTurned(g, tower, (footX + pivotX) / 2.0, (footY + kPivotY) / 2.0, -angle);
    EnemyCraft::Draw(g);
    for (double wx : kWheelX)
        DrawTurned(g, wheelSheet, x + wx, y + 36.0, wheel / 30.0);
    // The chain, link by link, and the ball.
    const double dx = ballX - pivotX, dy = ballY - kPivotY;
    // One link is drawn per 22 of chain, at least one, spaced evenly from the pivot towards the
    // ball: a 365 chain gets 16.
    const int links = std::max(1, int(chain / 22.0));
    for (int i = 0; i < links; ++i)
        DrawSheet(g, link, pivotX + dx * i / links, kPivotY + dy * i / links);
    DrawSheet(g, ball, ballX, ballY);
}

} // namespace IronBarrage
