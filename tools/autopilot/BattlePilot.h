#pragma once

// The autopilot's hands in a battle: each update it looks at the battle as a player sees the
// screen (the tank, the craft, bombs, bullets, crates) and answers with the mouse only. It
// never changes the battle.
//
// The tank drives towards the side the gun points at, and stands still while the cursor is
// within 40 pixels of it. So the pilot aims with the cursor close to the tank, and drives by
// putting the cursor further out on the side it wants to go. It:
// - predicts where each falling or flying threat crosses the tank's height and moves the tank
//   to the place along the ground that is safest over the next second and a half; a boss that
//   fights on the ground is followed further, and a place where it would corner the tank (no
//   way left to drive out from under it) counts as a hit;
// - drives under falling crates and megalaser parts when nothing threatens;
// - aims, leading the target by the flight time of a shot, at the most dangerous thing: a bomb
//   about to land on the tank, else the craft that is nearest above it; never through the
//   supply helicopter;
// - detonates a nuke when a hit cannot be dodged, when the sky is crowded, or against an
//   engaged boss.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace IronBarrage
{
class Battlefield;
class EnemyCraft;
class SpriteSheet;
struct CelPlacement;
} // namespace IronBarrage

namespace Autopilot
{

class GameHost;

class BattlePilot
{
public:
    // One decision, made before the update step: moves the mouse, presses or releases the
    // left button, clicks the right one.
    void Act(GameHost& host, const IronBarrage::Battlefield& battle);
    // A new battle begins: what was learnt about the last one's pictures is forgotten.
    void NewBattle();

    int nukesFired = 0;
    // With notes on: what was near the tank at the last decision, for a report of a loss.
    bool takeNotes = false;
    std::string notes;

private:
    // Where a threat is while it is in the tank's band, over the coming updates.
    struct Sample
    {
        int t;             // updates from now
        double x;          // the threat's centre
        double reach;      // half its width plus the tank's
        bool boss = false; // a part of a boss that fights on the ground
    };
    struct Aim
    {
        bool found = false;
        double x = 0.0; // the point to aim at (world)
        double y = 0.0;
        double angle = 0.0; // degrees, 0 straight up, positive to the right
    };

    void CollectThreats(const IronBarrage::Battlefield& battle);
    struct Span
    {
        double left = 0.0;
        double right = 0.0;
    };
    Span SolidSpan(const IronBarrage::SpriteSheet* sheet, const IronBarrage::CelPlacement& cel, int fromRow);
    bool AddBossThreats(const IronBarrage::Battlefield& battle, const IronBarrage::EnemyCraft& boss);
    void AddPath(double x, double y, double vx, double vy, double accel, double halfWidth, double halfHeight);
    void MapEscapes(double left, double right, double speed);
    double DangerAt(double goal, double from, double speed) const;
    double ChooseGoal(const IronBarrage::Battlefield& battle, double& goalCost, double& stayCost);
    Aim ChooseAim(const IronBarrage::Battlefield& battle) const;
    void TakeNotes(const IronBarrage::Battlefield& battle, double goal, double goalCost, double stayCost);
    bool WantNuke(const IronBarrage::Battlefield& battle, double goalCost);

    // Where along the ground the tank can still get away, look by look (MapEscapes).
    struct Escapes
    {
        double left = 0.0; // the first place's position
        double cell = 1.0; // the width of a place
        int cells = 0;
        int steps = 0;
        bool any = false;      // anything of the boss's to get away from
        std::vector<int> doom; // per look and place
    };

    std::vector<Sample> samples;
    int horizon = 150; // updates the threats are followed ahead
    Escapes escapes;
    std::map<std::tuple<const IronBarrage::SpriteSheet*, int, int>, std::vector<std::pair<int16_t, int16_t>>>
        rowExtents; // per cel: each row's first and last solid column
    int lastNukeUpdate = -100000;
    double lastBossVy = 0.0; // the boss's climb speed at the last decision (its gravity)
    int updates = 0;
};

} // namespace Autopilot
