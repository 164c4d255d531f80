/*
 * Sets up a slow airship that animates its two engine sprites and lets each of its two bays drop
 * dumb bombs on a cooldown of its own.
 */
#include "game/battle/craft/Blimp.h"

#include "game/battle/Battlefield.h"
#include "game/battle/craft/Payload.h"

namespace IronBarrage
{

namespace
{

constexpr double kBayOffsets[] = {-60.0, 60.0};
constexpr int kBayChance = 40;
constexpr int kBayReload = 50;

struct EnginePlace
{
    double dx;
    double dy;
};

// The engines from the centre, for the picture as drawn: flying left (mirrored) and right.
constexpr EnginePlace kEnginesFlyingLeft[] = {{-27.0, 21.0}, {89.0, 20.0}};
constexpr EnginePlace kEnginesFlyingRight[] = {{28.0, 21.0}, {-88.0, 20.0}};

} // namespace

Blimp::Blimp(Battlefield& owner) : EnemyCraft(owner, kType)
{
    TakeTypeDefaults();
    PlaceAtAltitude();
    ChooseSide();
    EnterFromSide(RandomSpeed(0.5, 100)); // 0.5 .. 1.49
}

void Blimp::Draw(Vexo::Graphics* g) const
{
    EnemyCraft::Draw(g);
    SpriteSheet* engine = battle.Sheet(IMAGE_BLIMPPROP);
    if (!engine)
        return;
    // facing picks the mirrored offsets and also mirrors the cel, so the engines stay on the drawn
    // hull.
    for (const EnginePlace& place : facing ? kEnginesFlyingLeft : kEnginesFlyingRight)
        engine->DrawCel(g, int(x + place.dx), int(y + place.dy), true, int(enginePhase), 0, facing);
}

void Blimp::Update()
{
    EnemyCraft::Update();
    Cycle(enginePhase, 0.4, 4.0);
    // Both bays share chance 40 and reload 50 but keep separate cooldowns, so they can drop
    // together or apart.
    for (size_t bay = 0; bay < bayCooldowns.size(); ++bay)
        if (WeaponReady(bayCooldowns[bay], kBayChance, kBayReload, false))
            ReleasePayload(*this, Payload::DumbBomb, x + kBayOffsets[bay]);
    RemoveIfOffScreen();
}

} // namespace IronBarrage
