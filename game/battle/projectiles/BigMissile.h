#pragma once

// The big missile: launched from the ground behind the scenery, it climbs out of the top of
// the screen, turns over and comes straight down in front of it, where it can be shot (it is
// heavily armoured) and destroys the tank or blows a crater. A missile still climbing when
// the tank is lost never comes back. A wave's big missile entry launches a whole row.

#include "game/battle/Target.h"

namespace IronBarrage
{

class BigMissile final : public Target
{
public:
    // The row across the screen for the battle's level: b = clamp(level * 2 / 3, 2, 5),
    // b + 1 missiles spread over 640 - 640 / b pixels around the centre.
    static void LaunchRow(Battlefield& battle);
    // The level the armour and the row size follow: the minute of a survival run, or the
    // mission index.
    static int Level(const Battlefield& battle);

    BigMissile(Battlefield& owner, double startX);
    void Update() override;

    bool Rising() const { return row == 1.0; }
};

} // namespace IronBarrage
