#pragma once

// The thunderstrike: a lightning bolt of ten trailing points that leaps from the tank to the
// nearest enemy craft, strikes it (level armour), then leaps on to the next craft, 2 x level
// strikes in all, never twice in a row at the same craft. A bolt without a target flies off
// upwards and is gone once it leaves the field. The supply helicopter is never struck. One of
// the player's own targets: neither shootable nor alive.

#include "game/battle/Target.h"

#include <array>

namespace IronBarrage
{

class EnemyCraft;

class Thunderstrike final : public Target
{
public:
    static constexpr int kPoints = 10;
    static constexpr double kLeap = 20.0; // pixels the head moves per update

    struct Point
    {
        double x = 0.0;
        double y = 0.0;
    };

    // From the tank's coils, level 1 to 3; plays "staticshot" and picks the first target.
    Thunderstrike(Battlefield& owner, int level);

    void Draw(Vexo::Graphics* g) const override;
    void Update() override;

    std::array<Point, kPoints> chain; // [0] is the head
    int level;
    int strikesLeft;
    EnemyCraft* target = nullptr;   // while it is in the battle's craft list
    EnemyCraft* previous = nullptr; // the craft struck last (compared, never used)

private:
    // The nearest live enemy craft above the bottom of the screen, other than the last struck.
    EnemyCraft* ChooseTarget() const;
    bool TargetPresent() const;
    void Strike();
};

} // namespace IronBarrage
