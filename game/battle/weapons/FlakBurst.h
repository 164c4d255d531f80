#pragma once

// One shot of the flak cannon: a series of bursts around the point the cursor was on when it
// fired. The first burst goes off at that point in the next update, the rest every 5 updates
// at random points on a circle around it; each burst hurts every craft it touches (0.75
// armour, the supply helicopter included) and the first target (0.5). Kept in the battle's
// flakBursts list; it removes itself after its last burst.

#include "game/battle/BattleObject.h"

namespace IronBarrage
{

class Battlefield;

class FlakBurst final : public BattleObject
{
public:
    static constexpr double kCraftDamage = 0.75;
    static constexpr double kTargetDamage = 0.5;
    static constexpr int kUpdatesPerBurst = 5;

    // Centred on (cx, cy) in world coordinates; level 1 to 3 gives 10, 15 or 20 bursts on a
    // circle of radius 16, 24 or 32. Plays "flak".
    FlakBurst(Battlefield& owner, double cx, double cy, int level);

    void Update() override;
    void Draw(Vexo::Graphics* g) const override;

    const double centreX;
    const double centreY;
    const int burstCount; // bursts in all
    const double radius;
    double x; // the current burst point
    double y;
    double timer = 0.0; // 0: the burst goes off; counts to 4, then the next point is chosen
    int bursts = 0;     // bursts gone off

private:
    void Burst();

    Battlefield& battle;
};

} // namespace IronBarrage
