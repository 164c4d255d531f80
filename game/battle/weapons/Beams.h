#pragma once

// The two beams of the tank, drawn by the battle in one step (DrawBeams): the laser's while it
// burns and the megalaser's while it fires. Both leave the pivot above the tank's centre along
// BeamAngle.

namespace Vexo
{
class Graphics;
}

namespace IronBarrage
{

class Battlefield;

// The laser burns while its cooldown is 50 or more; it is drawn while the cooldown is 51 to
// 99.
inline constexpr int kLaserBurnFrom = 50;
inline constexpr double kLaserMuzzle = 35.0; // pixels out along the beam
inline constexpr double kBeamReach = 800.0;  // the longest beam

void DrawLaserBeam(const Battlefield& battle, Vexo::Graphics* g);
void DrawMegalaserBeam(const Battlefield& battle, Vexo::Graphics* g);

} // namespace IronBarrage
