/*
 * Turns a payload kind into its projectile at the bomb bay. The three plain bombs share
 * FallingBomb with different kinds; guided bombs and fatboys have their own classes. Each
 * projectile takes the craft's velocity and facing.
 */
#include "game/battle/craft/Payload.h"

#include "game/battle/EnemyCraft.h"
#include "game/battle/projectiles/FallingBomb.h"
#include "game/battle/projectiles/Fatboy.h"
#include "game/battle/projectiles/GuidedBomb.h"

namespace IronBarrage
{

void ReleasePayload(EnemyCraft& craft, Payload payload, double bayX)
{
    Battlefield& battle = craft.battle;
    // y is the craft's centre, so adding half the cel height gives the belly.
    const double bayY = craft.y + craft.CelHeight() / 2;
    switch (payload)
    {
    case Payload::DumbBomb:
        new FallingBomb(battle, BombKind::Dumb, bayX, bayY, craft.vx, craft.vy, craft.facing);
        break;
    case Payload::IronBomb:
        new FallingBomb(battle, BombKind::Iron, bayX, bayY, craft.vx, craft.vy, craft.facing);
        break;
    case Payload::FragBomb:
        new FallingBomb(battle, BombKind::Fragmentation, bayX, bayY, craft.vx, craft.vy, craft.facing);
        break;
    case Payload::GuidedBomb:
        new GuidedBomb(battle, bayX, bayY, craft.vx, craft.vy, craft.facing);
        break;
    case Payload::Fatboy:
        new Fatboy(battle, bayX, bayY, craft.vx, craft.vy, craft.facing);
        break;
    }
}

} // namespace IronBarrage
