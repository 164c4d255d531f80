#pragma once

// The friendly supply helicopter: a white helicopter that crosses the sky once, drops the
// crate it carries at a random point near the centre, and leaves. It never fires. Shooting it
// is punished: a "DON'T SHOOT" sign, up to three voice warnings as its armour goes, the hint
// the first time in a game, and when it is destroyed 1000 points in a mission or 30 seconds
// in survival. It is counted among the friendly craft on screen while it exists, and never
// as an enemy. In the demonstration battle it drops nothing by itself: the how-to-play script
// sets its course and drops the crate.

#include "game/battle/EnemyCraft.h"

namespace Vexo
{
class SoundInstance;
}

namespace IronBarrage
{

class SupplyHelicopter final : public EnemyCraft
{
public:
    static constexpr double kLeaveX = 520.0; // it starts, and leaves, this far out
    static constexpr int kMissionPenalty = -1000;
    static constexpr int kSurvivalPenalty = 6000; // distance units (30 seconds)
    static constexpr int kWarningCount = 3;

    // Appended to the battle's craft list, carrying a crate of the kind (0 to 11), entering
    // from a random side at a random height; its armour grows with the battle's difficulty.
    SupplyHelicopter(Battlefield& owner, int crateKind);
    ~SupplyHelicopter() override;

    void Draw(Vexo::Graphics* g) const override;
    void Update() override;
    // The friendly craft's statistics and explosion, then the penalty and "friendlydie".
    void Destroyed() override;
    void PauseSound() override;
    void ResumeSound() override;

    // Armour and starting armour at difficulty a (the mission index, or distance / 12000 in
    // survival): (min(a, 14) x 5 + 50) x 2.
    static double ArmourAt(int a);

    int kind;     // the crate it carries
    double dropX; // where it drops the crate
    bool dropped = false;
    int warnings = 0; // voice warnings given, 0 to 3
    bool hintShown = false;
    int hitMarker = 0;  // the "DON'T SHOOT" sign's alpha: 255 on a hit, falls by 5 per update
    double rotor = 0.0; // the rotors' column, 0 to 7

private:
    void WasHit();
    void UpdateSound();

    Vexo::SoundInstance* sound = nullptr; // the looping rotor sound, released with the craft
};

} // namespace IronBarrage
