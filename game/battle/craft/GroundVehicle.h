#pragma once

// What the enemy's ground vehicles share: they drive in on the ground from the side away from
// the player's tank, hold that side of the field while they are there (the tank cannot pass
// them, and no second vehicle of their kind comes), draw a shadow under themselves, and back
// out the way they came when the sky is being cleared.
//
// The truck (type 5) and the enemy tank (type 18) roll in and stop at the edge of the field;
// the dozer (type 19) pushes on towards the tank.

#include "game/battle/EnemyCraft.h"

namespace IronBarrage
{

class GroundVehicle : public EnemyCraft
{
public:
    // The vehicle's hold on the field ends with it.
    ~GroundVehicle() override;
    // The shadow on the ground, then the vehicle.
    void Draw(Vexo::Graphics* g) const override;

protected:
    enum class Hold
    {
        Side,  // the left or right vehicle flag (trucks and tanks)
        Dozer, // the dozer flag
    };

    GroundVehicle(Battlefield& owner, int craftType, double groundY, int shadowImageId, double shadowY,
                  Hold holdKind);

    // +1 or -1: the way the vehicle drives in, and the way out (back where it came from).
    double Forward() const { return facing ? -1.0 : 1.0; }
    double ExitDirection() const { return -Forward(); }
    // Trucks and tanks: backing out when leaving, otherwise rolling to a stop once on the
    // field; the wheels turn with the speed.
    void RollIn();

private:
    const int shadowImage;
    const double shadowAt;
    const Hold hold;
};

} // namespace IronBarrage
