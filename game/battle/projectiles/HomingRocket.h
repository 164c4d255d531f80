#pragma once

// Rockets that turn towards the tank until they point at it and then fly straight: the
// homing rocket of the helicopters and the deflector, and the bosses' head missile. The
// heading is the cel column: column 10 points straight down and each column turns it by
// 17.143 degrees (upwards on either side at the ends of the sheet).

#include "game/battle/Target.h"

namespace IronBarrage
{

class HomingRocket final : public Target
{
public:
    // The homing rocket ("hellfire"): from the launcher's centre moved 20 pixels towards the
    // tank, pointing up on the tank's side; speed 4 * speedFactor.
    static HomingRocket* Launch(Battlefield& battle, double launcherX, double launcherY,
                                double speedFactor = 1.0);
    // The head missile ("headmissile"): from (x, y) at speed 3, first pointing up towards the
    // tank's side.
    static HomingRocket* LaunchHeadMissile(Battlefield& battle, double startX, double startY);

    HomingRocket(Battlefield& owner, int imageId, double startX, double startY, double startColumn,
                 double flightSpeed, double turnRate);
    void Update() override;

    // The heading in degrees for the column: 90 is straight down, 180 right, 0 left.
    static double HeadingOf(double column);
    // The bearing from (fromX, fromY) to (toX, toY) on the same scale as the heading.
    static double BearingTo(double fromX, double fromY, double toX, double toY);

    double speed;        // pixels per update
    double turn;         // columns per update while turning
    bool locked = false; // pointing at the tank: flies straight on
};

} // namespace IronBarrage
