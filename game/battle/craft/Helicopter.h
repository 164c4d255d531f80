#pragma once

// The gunships (types 8 and 9): helicopters that patrol the middle of the sky, banking to
// move. The cel column is the bank (tilt): level in the middle of the sheet, hard left at 0,
// and the horizontal speed follows from it. They dodge the player's shots, wander up and down
// inside their band, turn back towards the centre, head for the nearer side when the sky is
// being cleared, and fire homing rockets.
//   8 medcopter  tilt 0 .. 6 (level 3), steps 0.15, vx = (tilt - 3) / 2, rocket p in 30, cooldown 125
//   9 bigcopter  tilt 0 .. 8 (level 4), steps 0.1,  vx = (tilt - 4) / 3, rocket p in 30, cooldown 75

#include "game/battle/EnemyCraft.h"

namespace IronBarrage
{

struct HelicopterDesign
{
    int type;
    double maxTilt;
    double levelTilt;
    double speedPerTilt; // vx = (tilt - level) * speedPerTilt
    double tiltStep;
    double climbStep; // change of vy keeping it inside its band
    int rotorImage;
    bool rotorAtCorner; // drawn at the cel's top-left corner, else centred above the craft
    double rotorRise;   // pixels above the centre for a centred rotor
    int fireReload;
};

class Helicopter final : public EnemyCraft
{
public:
    static const HelicopterDesign* DesignOf(int type);

    Helicopter(Battlefield& owner, const HelicopterDesign& helicopterDesign);
    void Draw(Vexo::Graphics* g) const override;
    void Update() override;
    void UpdateSmooth(float fraction) override;

    const HelicopterDesign& design;
    double rotorPhase = 0.0;
    int fireCooldown = 0;

private:
    void Steer();
    void Wander();
};

} // namespace IronBarrage
