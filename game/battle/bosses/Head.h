#pragma once

// The Head: a huge flying head. It hovers at one side of the field firing head missiles from
// the launchers on the back of its skull, and now and then charges across the sky, dropping
// iron bombs on the way, to turn round beyond the far edge and hover again. The picture faces
// left; it is mirrored while the head faces right.

#include "game/battle/bosses/Boss.h"

namespace IronBarrage
{

class Head final : public Boss
{
public:
    Head(Battlefield& owner, const BossLevel& levelTuning);

    bool facingRight = false;
    bool charging = false;
    double targetX = 0.0;
    double targetY = 160.0;
    int chargeDelay = 0;
    int bombCycle = 0;
    int launcher1Timer = 0;
    int launcher2Timer = 0;

private:
    void Behave() override;
    void Steer();

    double speed = 0.0;
    int launcher1Fire = 0;
    int launcher2Fire = 0;
    int bombOn = 0;
    int bombOff = 0;
    int bombFreq = 0;
};

} // namespace IronBarrage
