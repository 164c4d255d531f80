#pragma once

// Where the parts of the battle plug into its update and drawing orders. Each hook carries the
// name the design gives the thing it stands for; the battle calls it at the right moment, and
// the part that owns the thing defines it in its own file (weapons/, craft/SupplyHelicopter,
// effects/, hud/). The craft types and the bosses have their own tables (CraftRegistry.h,
// BossFactory.h).

namespace Vexo
{
class Graphics;
}

namespace IronBarrage
{

class BattleObject;
class Battlefield;
class EnemyCraft;
class Target;

// [SECTION] Power-ups: the supply helicopter

// The friendly helicopter carrying a crate of the kind (appended to the craft list), or
// nullptr.
EnemyCraft* CreateSupplyHelicopter(Battlefield& battle, int kind);

// [SECTION] Weapon systems (in the order of the upgrade levels: DEFENSE ORBS, HOMING MISSILE,
// LASER, ROCKETS, FLAK CANNON, THUNDERSTRIKE = weapon 0 to 5)

// The trigger of a weapon system, pulled by the tank step while the button is held, the
// weapon's level is above 0 and its cooldown is 0; it sets the cooldown itself. False when
// the weapon did not fire.
bool FireWeapon(Battlefield& battle, int weapon);
// The defence orbs' step (each update while the tank is present).
void StepDefenceOrbs(Battlefield& battle);
// The laser's step (update step 18).
void StepLaser(Battlefield& battle);
// The megalaser beam's step, while its firing countdown runs (update step 19). Its extra
// drain goes through Battlefield::DrainMegalaser, which ends the beam with the charge.
void StepMegalaserBeam(Battlefield& battle);
// The laser and megalaser beams (drawing step 18).
void DrawBeams(const Battlefield& battle, Vexo::Graphics* g);

// [SECTION] Effects and the HUD

// The boss warning, created when the mission reaches the boss's approach, or nullptr. It
// starts the boss music at its end and clears the battle's pointer to it.
BattleObject* CreateBossWarning(Battlefield& battle);
// A nuke's mushroom cloud, appended to the battle's mushroom clouds, or nullptr.
BattleObject* CreateMushroomCloud(Battlefield& battle);
// The scenery animations of the landscape: spawning (update step 20), motion (UpdateSmooth),
// a nuke striking them, and drawing one plane (0 to 3).
void StepScenery(Battlefield& battle);
void MoveScenery(Battlefield& battle, float fraction);
void StrikeScenery(Battlefield& battle);
void DrawScenery(const Battlefield& battle, Vexo::Graphics* g, int plane);
// The boss's health bar and its "BOSS" label (drawing step 25).
void DrawBossHealth(const Battlefield& battle, Vexo::Graphics* g);

} // namespace IronBarrage
