#pragma once

// What every rocket does as it leaves its launcher and while it flies: the launch sound with a
// puff of smoke, and the spark its exhaust leaves behind.

namespace IronBarrage
{

class Battlefield;

// Sound "missile" and four smoke particles (scaled by the particle density) at (x, y).
void RocketLaunchEffects(Battlefield& battle, double x, double y);
// One trail spark five steps behind a rocket at (x, y) moving at (vx, vy).
void RocketTrail(Battlefield& battle, double x, double y, double vx, double vy);

} // namespace IronBarrage
