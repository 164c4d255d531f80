#pragma once

// The shared set-up of the craft and projectile tests: a mission battle with the tank on the
// field, the sky emptied and the waves and the supply helicopter held back, so that a test
// places exactly the craft and projectiles it looks at.

#include "BattleFixture.h"

namespace CraftTest
{

using IronBarrage::Battlefield;

class CraftSuite : public BattleTest::BattleSuite
{
protected:
    // A clean field: the tank standing still at tankX, no shield, no craft, bullets or
    // targets, no waves.
    Battlefield& Ready(uint32_t seed, double tankX = 0.0, int mission = 0)
    {
        Battlefield& battle = Rig().StartMission(mission, seed);
        Rig().WaitForTank();
        Rig().Step(1);
        Settle(battle, tankX);
        return battle;
    }

    // Back to a clean field between the cases of a table. No wave comes: the application's
    // wave lists are emptied (the next battle that starts loads them again).
    void Settle(Battlefield& battle, double tankX)
    {
        Rig().app.waveLists.clear();
        battle.CancelWaves();
        battle.waveTimer = 1000000;
        battle.supplyCooldown = 1000000;
        battle.partCrateCooldown = 1000000;
        battle.craft.Clear();
        battle.bullets.Clear();
        battle.targets.Clear();
        battle.explosions.Clear();
        battle.muzzleFlashes.Clear();
        battle.readyCountdown = 0;
        battle.nukeFlash = 0.0;
        battle.ShieldCount() = 0;
        battle.tank.shieldGlow = 0.0;
        PlaceTank(battle, tankX);
    }

    // The tank stands at x (the mouse over it, so it does not move).
    void PlaceTank(Battlefield& battle, double x)
    {
        battle.tank.x = x;
        battle.tank.speed = 0.0;
        Rig().AimAt(x, 200.0);
    }

    bool TankLost(const Battlefield& battle) const { return battle.readyCountdown != 0; }
};

} // namespace CraftTest
