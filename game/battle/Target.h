#pragma once

// The frame of the battle's shootable things in the targets list: enemy bombs, rockets and
// missiles, boss parts, and (neither shootable nor alive) the player's own homing missiles,
// rockets and thunderstrikes. A kind is a class derived from Target that adds its motion in
// Update (and Draw when it looks different); the common pieces are here: landing, the shield
// test and the frame every falling object runs after its own motion.
//
// Construction appends the target to the battle's targets list and (for counted targets)
// counts it as spawned. Targets remove themselves through Remove; one that removes itself
// may finish its current call.

#include "game/app/SpriteSheet.h"
#include "game/battle/ObjectList.h"

namespace Vexo
{
class Graphics;
}

namespace IronBarrage
{

class Battlefield;

class Target
{
public:
    using List = ObjectList<Target>;

    // counted: an enemy object (counted as spawned, shootable, alive); false for the player's
    // own weapons, which are neither shootable nor alive and never counted.
    Target(Battlefield& owner, SpriteSheet* targetSheet, bool counted = true);
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // [SECTION] Virtual operations, in this order

    virtual ~Target() = default;
    // The cel centred at (x, y) in a red flash after a hit.
    virtual void Draw(Vexo::Graphics* g) const;
    // The kind's motion; the base only lowers the hit flash.
    virtual void Update();

    // [SECTION] Common operations

    // Craters where it came down, and away.
    void Land();
    // The hit flash falls; a target touching the shield bubble while the shield is up
    // explodes (40 pixels larger than its cel, drifting left), uses a charge and is removed.
    // True when it was removed.
    bool ShieldTest();
    // After the kind's own motion: beyond the sides it goes; on the ground it explodes
    // (explosionSize square) and lands; on the tank it explodes and destroys the tank;
    // otherwise the shield test. True when the target was removed.
    bool FallingObjectFrame(int explosionSize = 70);
    void Remove();

    CelPlacement Cel() const;
    int CelWidth() const { return sheet ? sheet->GetCelWidth() : 0; }
    int CelHeight() const { return sheet ? sheet->GetCelHeight() : 0; }

    // [SECTION] State

    int points = 10; // given when it is shot down
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double column = 0.0;
    double row = 0.0;
    bool mirrored = false;
    bool alive = true;
    double armour = 0.0; // 0: one hit destroys it
    int hitFlash = 0;    // 255 on a hit, falls by 24 per update
    bool shootable = true;
    bool behind = false; // drawn behind the middle scenery layer, and not shootable
    // A part of a boss: it never holds back the next tank (only what can still hit the new
    // tank makes it wait).
    bool bossPart = false;
    Battlefield& battle;
    SpriteSheet* sheet = nullptr;
    List::Node* node = nullptr;
};

} // namespace IronBarrage
