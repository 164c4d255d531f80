#pragma once

// The bombs that simply fall: the dumb bomb, the armoured iron bomb and the fragmentation bomb,
// which throws four fragments where it hits the ground. Each leaves its craft with the craft's
// velocity and mirroring, slows a little sideways, gathers speed downwards and noses over as
// it falls. FallBallistically is that motion, shared with the fatboy.

#include "game/battle/Target.h"

namespace IronBarrage
{

enum class BombKind
{
    Dumb,
    Iron,
    Fragmentation,
};

// One update of a released bomb: vx *= 0.995, vy += 0.05 while below 2, the column grows by
// 0.1 up to 9, and the bomb moves.
void FallBallistically(Target& bomb);

class FallingBomb final : public Target
{
public:
    // Released at (x, y) with the craft's velocity; mirrored when the craft faces left.
    FallingBomb(Battlefield& owner, BombKind bombKind, double startX, double startY, double startVx,
                double startVy, bool isMirrored);
    void Update() override;

    const BombKind kind;
};

} // namespace IronBarrage
