#pragma once

// Which boss ends which mission, and the function that creates it. The battle asks for the
// mission's boss when the world reaches the end of the mission's ground.

namespace IronBarrage
{

class Battlefield;
class EnemyCraft;

enum class BossKind
{
    Helicopter,
    Battleship,
    Rainer,
    Wrecker,
    Ape,
    Eye,
    Head,
    Worm,
    Robot,
    Final
};

// Mission index i: i % 9 = 1 Battleship, 2 Rainer, 3 Wrecker, 4 Ape, 5 Eye, 6 Head, 7 Worm,
// 8 Robot; i = 18 Final; every other i (i % 9 = 0) Helicopter.
BossKind BossOfMission(int missionIndex);

// Creates the boss (appended to the battle's craft list) and returns its main body, or nullptr
// when this build has no such boss; the mission then ends as if the boss had been destroyed.
EnemyCraft* CreateBoss(Battlefield& battle, BossKind kind);

} // namespace IronBarrage
