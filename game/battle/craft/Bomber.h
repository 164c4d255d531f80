#pragma once

// The bombers: craft that cross the sky in a straight line and drop bombs on the tank. They
// differ only in their numbers (one row of the table in Bomber.cpp per type): speed range,
// altitude, what they drop, and how often:
//   2 smalljet     dumb bomb      p in 80, cooldown 200 (never in the demonstration)
//   3 bomber       dumb bomb      p in 40, cooldown 100, not in the countdown
//   4 jetfighter   guided bomb    p in 40, cooldown 150, not in the countdown
//   6 bigbomber    bursts of 3 or 4 dumb bombs 20 updates apart: p in 20, cooldown 200
//  10 deltabomber  fragmentation  p in 40, cooldown 100, not in the countdown
//  11 deltajet     iron bomb      p in 40, cooldown 75, not in the countdown
//  13 superbomber  iron bomb      every 50 updates on screen, also in the countdown
//  14 fatbomber    fatboy         every 150 updates on screen, flying high

#include "game/battle/EnemyCraft.h"
#include "game/battle/craft/Payload.h"

namespace IronBarrage
{

struct BomberDesign
{
    int type;
    double minSpeed;
    int speedSteps; // the speed is minSpeed + (rand % speedSteps) / 100
    bool high;      // the upper half of the altitude band
    Payload payload;
    int chance; // p in chance each update; 0: drops every `reload` updates on screen instead
    int reload; // cooldown after a drop or a burst
    bool notInCountdown;
    bool bursts;          // a drop starts a burst of 3 or 4 bombs
    bool inDemonstration; // also drops in the how-to-play battle
};

class Bomber final : public EnemyCraft
{
public:
    // The design of a bomber type, or nullptr for a type that is not a bomber.
    static const BomberDesign* DesignOf(int type);

    Bomber(Battlefield& owner, const BomberDesign& bomberDesign);
    void Update() override;

    const BomberDesign& design;
    int cooldown = 0;
    int burstLeft = 0;  // bombs of the running burst still to drop
    int burstTimer = 0; // updates until the burst's next bomb

private:
    bool DropsNow();
};

} // namespace IronBarrage
