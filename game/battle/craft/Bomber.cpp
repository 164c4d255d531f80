#include "game/battle/craft/Bomber.h"

#include "game/battle/Battlefield.h"

#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr BomberDesign kDesigns[] = {
    // type, speed, steps, high, payload, chance, reload, notInCountdown, bursts, inDemonstration
    {2, 1.0, 200, false, Payload::DumbBomb, 80, 200, false, false, false},
    {3, 1.0, 200, false, Payload::DumbBomb, 40, 100, true, false, true},
    {4, 2.0, 200, false, Payload::GuidedBomb, 40, 150, true, false, true},
    {6, 1.0, 150, false, Payload::DumbBomb, 20, 200, true, true, true},
    {10, 2.0, 200, false, Payload::FragBomb, 40, 100, true, false, true},
    {11, 2.0, 200, false, Payload::IronBomb, 40, 75, true, false, true},
    {13, 1.0, 150, false, Payload::IronBomb, 0, 50, false, false, true},
    {14, 1.0, 100, true, Payload::Fatboy, 0, 150, false, false, true},
};

constexpr int kBurstGap = 20; // updates between the bombs of a burst

} // namespace

const BomberDesign* Bomber::DesignOf(int type)
{
    for (const BomberDesign& design : kDesigns)
        if (design.type == type)
            return &design;
    return nullptr;
}

Bomber::Bomber(Battlefield& owner, const BomberDesign& bomberDesign)
    : EnemyCraft(owner, bomberDesign.type), design(bomberDesign)
{
    TakeTypeDefaults();
    if (design.high)
        PlaceHigh();
    else
        PlaceAtAltitude();
    ChooseSide();
    EnterFromSide(RandomSpeed(design.minSpeed, design.speedSteps));
    if (design.chance == 0)
        cooldown = design.reload;
}

void Bomber::Update()
{
    EnemyCraft::Update();
    if (burstLeft > 0 && --burstTimer <= 0)
    {
        ReleasePayload(*this, design.payload, x);
        --burstLeft;
        burstTimer = kBurstGap;
    }
    // The cooldown runs during a burst too (it is far longer than a burst).
    if (DropsNow())
    {
        if (design.bursts)
        {
            burstLeft = 3 + battle.Random(2) - 1; // the first bomb falls now
            burstTimer = kBurstGap;
        }
        ReleasePayload(*this, design.payload, x);
    }
    RemoveIfOffScreen();
}

bool Bomber::DropsNow()
{
    if (battle.demonstration && !design.inDemonstration)
        return false;
    if (design.chance > 0)
        return WeaponReady(cooldown, design.chance, design.reload, design.notInCountdown);
    // A steady drop while on screen, without a chance roll.
    if (std::fabs(x) >= 320.0)
        return false;
    if (--cooldown > 0)
        return false;
    cooldown = design.reload;
    return true;
}

} // namespace IronBarrage
