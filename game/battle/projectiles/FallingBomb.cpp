/*
 * Flies the three kinds of falling bomb. The constructor reads the bomb's sheet, points and armour
 * from kTraits by kind and plays the falling sound. Each update applies FallBallistically, then
 * FallingObjectFrame. A fragmentation bomb that ends below y 460 within the screen's sides also
 * throws four fragments upward from the ground.
 */
#include "game/battle/projectiles/FallingBomb.h"

#include "game/battle/Battlefield.h"
#include "game/battle/projectiles/EnemyFragments.h"

#include <cmath>

namespace IronBarrage
{

namespace
{

struct BombTraits
{
    int imageId;
    int points;
    double armour;
};

// The table is indexed by int(kind), so its order must follow the BombKind values.
constexpr BombTraits kTraits[] = {
    {IMAGE_DUMBBOMB, 10, 0.0},  // dumb bomb
    {IMAGE_IRONBOMB, 20, 10.0}, // iron bomb
    {IMAGE_FRAGBOMB, 15, 0.0},  // fragmentation bomb
};

// At speed 4, the angles give vx from about +2.8 to -2.8. Every vy is negative (upward), at most
// about -3.9 at 1.31 and 1.83.
constexpr double kFragmentAngles[] = {0.79, 1.31, 1.83, 2.35}; // radians, fanning upwards
constexpr double kFragmentSpeed = 4.0;

} // namespace

void FallBallistically(Target& bomb)
{
    // Each update vx loses half a percent, vy gains 0.05 until it reaches 2, and the cel creeps
    // 0.1 toward 9, where it stays.
    bomb.vx *= 0.995;
    if (bomb.vy < 2.0)
        bomb.vy += 0.05;
    if (bomb.column < 9.0)
        bomb.column = std::min(9.0, bomb.column + 0.1);
    bomb.x += bomb.vx;
    bomb.y += bomb.vy;
}

FallingBomb::FallingBomb(Battlefield& owner, BombKind bombKind, double startX, double startY, double startVx,
                         double startVy, bool isMirrored)
    : Target(owner, owner.Sheet(kTraits[int(bombKind)].imageId)), kind(bombKind)
{
    const BombTraits& traits = kTraits[int(kind)];
    points = traits.points;
    armour = traits.armour;
    x = startX;
    y = startY;
    vx = startVx;
    vy = startVy;
    mirrored = isMirrored;
    battle.PlaySound(SOUND_BOMBFALL, x);
}

void FallingBomb::Update()
{
    FallBallistically(*this);
    // What the fragments need is read first: the frame may remove the bomb.
    Battlefield& owner = battle;
    // The burst needs the bomb below ground level and within half a cel of the screen's sides.
    const bool bursts = kind == BombKind::Fragmentation && y > 460.0 && x >= -320 - CelWidth() / 2 &&
                        x <= 320 + CelWidth() / 2;
    const double groundX = x;
    if (FallingObjectFrame() && bursts)
    {
        for (double angle : kFragmentAngles)
            AddEnemyFragment(owner, groundX, 460.0, kFragmentSpeed * std::cos(angle),
                             -kFragmentSpeed * std::sin(angle));
    }
}

} // namespace IronBarrage
