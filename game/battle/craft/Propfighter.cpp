/*
 * The constructor picks altitude, side and a random entry speed. Each update advances the
 * propeller cel column by 0.4, wrapping over four columns, before the off-screen check.
 */
#include "game/battle/craft/Propfighter.h"

namespace IronBarrage
{

Propfighter::Propfighter(Battlefield& owner) : EnemyCraft(owner, kType)
{
    TakeTypeDefaults();
    PlaceAtAltitude();
    ChooseSide();
    EnterFromSide(RandomSpeed(1.0, 200)); // 1 .. 2.99
}

void Propfighter::Update()
{
    EnemyCraft::Update();
    column += 0.4;
    if (column >= 4.0)
        column -= 4.0;
    RemoveIfOffScreen();
}

} // namespace IronBarrage
