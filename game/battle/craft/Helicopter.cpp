/*
 * Table-driven gunship behaviour. DesignOf finds the design for a craft type. Each update, the
 * bank (the cel column) is steered, clamped to the design's tilt range, and turned into horizontal
 * speed by (column - levelTilt) x speedPerTilt. Update runs the base motion, spins the rotor,
 * steers, wanders vertically, may launch a homing rocket, and removes the craft once it is off
 * screen. The design is held by reference, so it must outlive the craft; the static table's
 * entries do.
 */
#include "game/battle/craft/Helicopter.h"

#include "game/battle/Battlefield.h"
#include "game/battle/projectiles/HomingRocket.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr HelicopterDesign kDesigns[] = {
    {8, 6.0, 3.0, 0.5, 0.15, 0.02, IMAGE_MEDROTOR, false, 22.0, 125},
    {9, 8.0, 4.0, 1.0 / 3.0, 0.1, 0.05, IMAGE_ROTORS, true, 0.0, 75},
};

constexpr double kRotorStep = 0.5;
constexpr double kDodgeRadius = 200.0;
constexpr double kDodgeVertical = 0.02;
constexpr int kFireChance = 30;

} // namespace

const HelicopterDesign* Helicopter::DesignOf(int type)
{
    // Returns null for any type not in the table.
    for (const HelicopterDesign& design : kDesigns)
        if (design.type == type)
            return &design;
    return nullptr;
}

Helicopter::Helicopter(Battlefield& owner, const HelicopterDesign& helicopterDesign)
    : EnemyCraft(owner, helicopterDesign.type), design(helicopterDesign)
{
    movesVertically = true;
    mirrorsCel = false; // seen from the front: the bank shows the direction
    TakeTypeDefaults();
    PlaceAtAltitude();
    facing = battle.Random(2) == 1;
    // It comes in banked hard towards the middle.
    column = facing ? 0.0 : design.maxTilt;
    EnterFromSide(0.0);
    // For type 8 with facing set, the column starts at 0, giving (0 - 3) x 0.5 = -1.5.
    vx = (column - design.levelTilt) * design.speedPerTilt;
}

void Helicopter::Draw(Vexo::Graphics* g) const
{
    EnemyCraft::Draw(g);
    SpriteSheet* rotor = battle.Sheet(design.rotorImage);
    if (!rotor)
        return;
    // The rotor is drawn either from the craft cel's top-left corner or centred rotorRise pixels
    // above the centre.
    if (design.rotorAtCorner)
        rotor->DrawCel(g, int(x) - CelWidth() / 2, int(y) - CelHeight() / 2, false, int(rotorPhase));
    else
        rotor->DrawCel(g, int(x), int(y - design.rotorRise), true, int(rotorPhase));
}

void Helicopter::UpdateSmooth(float fraction)
{
    // Recomputed before the smooth step so the interpolated motion follows the current bank.
    vx = (column - design.levelTilt) * design.speedPerTilt;
    EnemyCraft::UpdateSmooth(fraction);
}

void Helicopter::Update()
{
    EnemyCraft::Update();
    SpriteSheet* rotor = battle.Sheet(design.rotorImage);
    // The rotor phase cycles over the rotor sheet's columns, or over 1 if the sheet is missing.
    Cycle(rotorPhase, kRotorStep, rotor ? rotor->GetColumns() : 1);
    Steer();
    // Clamped after Steer, so no sum of steps can bank past 0 or maxTilt.
    column = std::clamp(column, 0.0, design.maxTilt);
    Wander();
    if (WeaponReady(fireCooldown, kFireChance, design.fireReload, false))
        HomingRocket::Launch(battle, x, y);
    RemoveIfOffScreen();
}

void Helicopter::Steer()
{
    const double step = design.tiltStep;
    if (Leaving())
    {
        // While leaving, it banks towards the nearer side and nothing else steers it.
        column += x < 0.0 ? -step : step;
        return;
    }
    double meanX = 0.0;
    double meanY = 0.0;
    // Dodging happens only inside the central box (|x| < 160, 100 < y < 200). There is a 10-pixel
    // dead zone around the shots' mean x, and the vertical push is away from their mean y.
    if (ShotsNear(kDodgeRadius, meanX, meanY) > 0 && x > -160.0 && x < 160.0 && y > 100.0 && y < 200.0)
    {
        if (x < meanX - 10.0)
            column -= step;
        else if (x > meanX + 10.0)
            column += step;
        vy += y < meanY ? -kDodgeVertical : kDodgeVertical;
    }
    // Past 100 pixels from the centre, it banks back towards the middle, even while dodging.
    if (x < -100.0)
        column += step;
    else if (x > 100.0)
        column -= step;
}

void Helicopter::Wander()
{
    // On average once in 10 updates, vy changes by -0.05, 0 or +0.05.
    if (battle.Random(10) == 0)
        vy += battle.Random(3) * 0.05 - 0.05;
    if (y < 100.0)
        vy += design.climbStep;
    else if (y > 200.0)
        vy -= design.climbStep;
    vy = std::clamp(vy, -0.5, 0.5);
}

} // namespace IronBarrage
