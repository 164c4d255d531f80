#pragma once

// Fragments of bursting bombs and rockets and the enemy tank's shells: enemy bullets of the
// "bombfrag" sheet that fall under a little gravity (0.05 per update). Unlike aimed enemy
// bullets they are thrown whatever the tank is doing.

namespace IronBarrage
{

class Battlefield;

inline constexpr double kFragmentGravity = 0.05;

// Appends one fragment at (x, y) moving at (vx, vy).
void AddEnemyFragment(Battlefield& battle, double x, double y, double vx, double vy);

} // namespace IronBarrage
