#pragma once

// What a bomber drops, and the one way it drops it: from the bomb bay at bayX on the craft's
// belly (its bottom edge), with the craft's velocity and facing.

namespace IronBarrage
{

class EnemyCraft;

enum class Payload
{
    DumbBomb,
    IronBomb,
    FragBomb,
    GuidedBomb,
    Fatboy,
};

void ReleasePayload(EnemyCraft& craft, Payload payload, double bayX);

} // namespace IronBarrage
