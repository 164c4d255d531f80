/*
 * Builds an enemy Bullet at the given position and velocity, falling under the fragment gravity
 * and drawn from the "bombfrag" sheet, and appends it to the battle's bullets.
 */
#include "game/battle/projectiles/EnemyFragments.h"

#include "game/battle/Battlefield.h"

namespace IronBarrage
{

void AddEnemyFragment(Battlefield& battle, double x, double y, double vx, double vy)
{
    auto* fragment = new Bullet;
    fragment->x = x;
    fragment->y = y;
    fragment->vx = vx;
    fragment->vy = vy;
    fragment->acceleration = kFragmentGravity;
    fragment->enemy = true;
    fragment->sheet = battle.Sheet(IMAGE_BOMBFRAG);
    battle.bullets.Append(fragment);
}

} // namespace IronBarrage
