#pragma once

// Craft type 17: the strafer. It dives in from high beyond the side of the screen at 45
// degrees, raking the ground with its guns, and pulls out into level flight over the field.

#include "game/battle/EnemyCraft.h"

namespace IronBarrage
{

class Strafer final : public EnemyCraft
{
public:
    static constexpr int kType = 17;

    explicit Strafer(Battlefield& owner);
    void Update() override;

    // Heading below the horizontal, radians (45 degrees at dive 0, level at dive 9).
    double Heading() const;

    double speed = 0.0;
    double dive = 0.0; // 0 (45 degrees down) to 9 (level); it is also the cel column
    int fireCooldown = 0;

private:
    void SetVelocity();
};

} // namespace IronBarrage
