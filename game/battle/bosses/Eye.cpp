/*
 * The eye boss: a body that wanders the lower sky, six hands on jointed arms, a lid that opens and
 * closes, and two attacks. Each update Behave moves the body toward a goal that changes every 50
 * frames, eases each hand toward its jittered anchor and pulls its arm links into place, and opens
 * or shuts the lid. It fires spread bullets only while the lid is fully open, then runs the
 * lightning bolt. The bolt goes through three states (idle, charging, striking), kept in charging,
 * charge and strike. Hand i is part i, so a shot-off hand reads as Part(i) returning nullptr.
 */
#include "game/battle/bosses/Eye.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/BossFactory.h"
#include "game/battle/bosses/BossFile.h"
#include "game/battle/bosses/BossPart.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

// Indices 0 to 2 are the left-side anchors and 3 to 5 the right-side ones, each given relative to
// the body centre.
constexpr std::array<double, 6> kAnchorX{-54.0, -76.0, -54.0, 54.0, 76.0, 54.0};
constexpr std::array<double, 6> kAnchorY{-54.0, 0.0, 54.0, -54.0, 0.0, 54.0};
constexpr double kLinkLength = 12.0;
constexpr int kPartPoints = 500;
// A strike lasts 50 updates, and the tank can be destroyed on any of them.
constexpr int kStrikeUpdates = 50;

double Step(double value, double target, double step)
{
    // Returns a fixed step toward the target and 0 when equal; Step(3, 5, 0.02) is 0.02 and
    // Step(7, 5, 0.02) is -0.02. Added to a velocity each update, it makes the value overshoot and
    // swing around the target.
    return value < target ? step : (value > target ? -step : 0.0);
}

} // namespace

Eye::Eye(Battlefield& owner, const BossLevel& levelTuning) : Boss(owner, BossKind::Eye, levelTuning)
{
    sheet = LoadSheet("eye\\eye", 6);
    body = LoadSheet("eye\\body");
    arm = LoadSheet("eye\\arm");
    glow = LoadSheet("eye\\glow");
    SpriteSheet* handSheet = LoadSheet("eye\\hand");
    bolt = LoadSheet("eye\\bolt");
    handGlow = LoadSheet("eye\\handglow");
    fire = tuning.Int("fire");
    handFire = tuning.Int("Hand", "fire");
    fireTimer = fire;
    handTimer = handFire;
    x = 0.0;
    y = -100.0;
    for (size_t i = 0; i < kHands; ++i)
    {
        Hand& hand = hands[i];
        // Hands start 96 pixels further out than their anchors, so on the first updates they are
        // drawn in toward the body.
        hand.ox = kAnchorX[i] + (i < 3 ? -96.0 : 96.0);
        hand.oy = kAnchorY[i];
        hand.goalX = kAnchorX[i];
        hand.goalY = kAnchorY[i];
        for (size_t k = 0; k < kLinks; ++k)
        {
            // Every link starts at the shoulder point, which is half the anchor offset from the
            // centre, the same point MoveHands fixes the chain to.
            hand.linkX[k] = x + kAnchorX[i] * 0.5;
            hand.linkY[k] = y + kAnchorY[i] * 0.5;
        }
        AddPart(handSheet, tuning.Int("Hand", "armor"), kPartPoints);
    }
    MoveHands();
}

void Eye::Behave()
{
    Wander();
    MoveHands();
    Lid();
    // The bullet countdown is consulted only with the lid fully open (column 5).
    if (CountDown(fireTimer, fire, false, column >= 5.0))
    {
        // The angle runs from 3.926 to 5.486 radians. Since the velocity is (-3 cos a, -3 sin a),
        // the ends give about (2.1, 2.1) and (-2.1, 2.1), and 4.712 gives (0, 3), which is
        // straight down, so the shots fan downward within about 45 degrees either side.
        const double a = battle.Random(157) * 0.01 + 3.926;
        AddBullet(x, y, -3.0 * std::cos(a), -3.0 * std::sin(a), 0.0);
        battle.PlaySound(SOUND_ENERGYFIRE, x);
    }
    Bolt();
}

void Eye::Wander()
{
    if (FrameCount() % 50 == 0)
    {
        // The new goal is x from -200 to 199 and y from 180 to 199, assuming Random(n) yields 0 to
        // n-1. Each hand's goal is its anchor moved by up to 20 either way.
        goalX = battle.Random(400) - 200;
        goalY = battle.Random(20) + 180;
        for (size_t i = 0; i < kHands; ++i)
        {
            hands[i].goalX = kAnchorX[i] + battle.Random(40) - 20;
            hands[i].goalY = kAnchorY[i] + battle.Random(40) - 20;
        }
    }
    // The horizontal speed is capped at 1.5 and the vertical at 0.5, so the body swings widely
    // sideways but only bobs up and down.
    vx = std::clamp(vx + Step(x, goalX, 0.02), -1.5, 1.5);
    vy = std::clamp(vy + Step(y, goalY, 0.01), -0.5, 0.5);
    x += vx;
    y += vy;
}

void Eye::MoveHands()
{
    for (size_t i = 0; i < kHands; ++i)
    {
        Hand& hand = hands[i];
        // Hands swing around their goals the same way as the body, capped at 1 per axis. Their
        // offsets are relative to the body, so a hand's world velocity is the body's plus its own.
        hand.vx = std::clamp(hand.vx + Step(hand.ox, hand.goalX, 0.01), -1.0, 1.0);
        hand.vy = std::clamp(hand.vy + Step(hand.oy, hand.goalY, 0.01), -1.0, 1.0);
        hand.ox += hand.vx;
        hand.oy += hand.vy;
        const double hx = x + hand.ox;
        const double hy = y + hand.oy;
        if (BossPart* part = Part(i))
        {
            part->x = hx;
            part->y = hy;
            part->vx = vx + hand.vx;
            part->vy = vy + hand.vy;
        }
        // The arm: each link kept exactly one link's length from its neighbours, worked
        // from the hand back to the body and from the body out to the hand.
        double px = hx, py = hy;
        // The backward pass pulls each link to exactly 12 pixels from the one nearer the hand,
        // starting at the hand itself.
        for (size_t k = kLinks; k-- > 0;)
        {
            const double dx = hand.linkX[k] - px, dy = hand.linkY[k] - py;
            // The 0.001 floor keeps two coinciding points from dividing by zero.
            const double d = std::max(std::hypot(dx, dy), 0.001);
            hand.linkX[k] = px + dx / d * kLinkLength;
            hand.linkY[k] = py + dy / d * kLinkLength;
            px = hand.linkX[k];
            py = hand.linkY[k];
        }
        // The forward pass runs last, so the chain is pinned to the shoulder exactly; the
        // outermost link may end up short of the hand.
        px = x + kAnchorX[i] * 0.5;
        py = y + kAnchorY[i] * 0.5;
        for (size_t k = 0; k < kLinks; ++k)
        {
            const double dx = hand.linkX[k] - px, dy = hand.linkY[k] - py;
            const double d = std::max(std::hypot(dx, dy), 0.001);
            hand.linkX[k] = px + dx / d * kLinkLength;
            hand.linkY[k] = py + dy / d * kLinkLength;
            px = hand.linkX[k];
            py = hand.linkY[k];
        }
    }
}

void Eye::Lid()
{
    // The lid's cycle advances only while the eye is below y 160, so it stays shut during the
    // descent.
    if (y > 160.0)
        ++phase;
    // The lid is open for counts 500 to 999 of each 1000, but not while a megalaser runs. It stays
    // open for good once every hand is gone.
    const bool open = (phase % 1000 >= 500 && !MegalaserRunning()) || PartsLeft() == 0;
    // The column moves 0.2 per update between 0 and 5, so opening or closing fully takes 25
    // updates.
    column = open ? std::min(column + 0.2, 5.0) : std::max(column - 0.2, 0.0);
    // Only an open eye can be hit.
    alive = column > 0.0;
}

void Eye::Bolt()
{
    // charging is -1 when idle and a hand index otherwise. While charging, strike is 0 until the
    // charge is full; after that it counts the strike's updates down.
    if (charging >= 0 && !Part(size_t(charging)))
    {
        charging = -1; // the hand was shot off
        strike = 0;
    }
    if (charging < 0)
    {
        // A charge starts only while the lid is fully shut and the eye is low, and only from a
        // hand lower than y 80.
        if (column > 0.0 || y <= 160.0)
            return;
        if (!CountDown(handTimer, handFire))
            return;
        std::array<size_t, kHands> ready{};
        int count = 0;
        for (size_t i = 0; i < kHands; ++i)
            if (BossPart* part = Part(i); part && part->y > 80.0)
                ready[size_t(count++)] = i;
        if (count == 0)
            return;
        charging = int(ready[size_t(battle.Random(count))]);
        charge = 0.0;
        strike = 0;
        battle.PlaySound(SOUND_BOLTCHARGE, Part(size_t(charging))->x);
        return;
    }
    BossPart* hand = Part(size_t(charging));
    if (strike == 0)
    {
        if (battle.nukeFlash != 0.0)
        {
            charging = -1; // a nuke's flash puts the charge out
            return;
        }
        // The charge rises by 2.5 per update, so it reaches 255 after 102 updates, and that value
        // doubles as the hand glow's alpha.
        charge += 2.5;
        if (charge >= 255.0)
        {
            charge = 255.0;
            strike = kStrikeUpdates;
            battle.PlaySound(SOUND_THUNDER, hand->x);
        }
        return;
    }
    // During a strike, a tank within 40 pixels either side of the hand is destroyed, unless the
    // battle is in its ready countdown.
    if (battle.readyCountdown == 0 && battle.tank.x > hand->x - 40.0 && battle.tank.x < hand->x + 40.0)
        battle.DestroyTank();
    // When the strike ends the state returns to idle. charge is left at 255, but nothing draws it
    // until a new charge resets it.
    if (--strike == 0)
        charging = -1;
}

void Eye::Draw(Vexo::Graphics* g) const
{
    // Arms are drawn first and skipped for lost hands, then the body, then the eye sprite, so the
    // arms lie beneath.
    for (size_t i = 0; i < kHands; ++i)
    {
        if (!Part(i))
            continue;
        for (size_t k = 0; k < kLinks; ++k)
            DrawSheet(g, arm, hands[i].linkX[k], hands[i].linkY[k]);
    }
    DrawSheet(g, body, x, y);
    EnemyCraft::Draw(g);
    if (column > 0.0)
    {
        // The pulse runs from 0 to 2 over 63 frames. The glow alpha is column * 0.2 * 127 * pulse,
        // which peaks at 5 * 0.2 * 127 * 2 = 254 with the lid fully open.
        const double pulse = std::cos((FrameCount() % 63) * 0.1) + 1.0;
        DrawSheet(g, glow, x, y, 0, false, int(column * 0.2 * 127 * pulse), true);
    }
    if (charging >= 0)
    {
        if (const BossPart* hand = Part(size_t(charging)))
        {
            DrawSheet(g, handGlow, hand->x, hand->y, 0, false, int(charge), true);
            if (strike > 0 && bolt && bolt->GetImage())
            {
                // The lightning stretched from the hand to the ground.
                const int w = bolt->GetCelWidth();
                g->SetDrawMode(Vexo::DrawMode::Additive);
                // The bolt cel is stretched from the hand down to y 460, with a height of at least
                // 1 pixel so a hand at or below 460 still draws.
                g->DrawImage(
                    bolt->GetImage(),
                    Vexo::Rect(int(hand->x) - w / 2, int(hand->y), w, std::max(1, 460 - int(hand->y))),
                    Vexo::Rect(0, 0, w, bolt->GetCelHeight()));
                g->SetDrawMode(Vexo::DrawMode::Normal);
            }
        }
    }
}

} // namespace IronBarrage
