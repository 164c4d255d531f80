// Which boss belongs to which mission, and the creation of the boss. No boss class is part
// of this build yet: every mission ends with the roll to the gas station.

#include "game/battle/BossFactory.h"

namespace IronBarrage
{

BossKind BossOfMission(int missionIndex)
{
    if (missionIndex == 18)
        return BossKind::Final;
    switch (((missionIndex % 9) + 9) % 9)
    {
    case 1:
        return BossKind::Battleship;
    case 2:
        return BossKind::Rainer;
    case 3:
        return BossKind::Wrecker;
    case 4:
        return BossKind::Ape;
    case 5:
        return BossKind::Eye;
    case 6:
        return BossKind::Head;
    case 7:
        return BossKind::Worm;
    case 8:
        return BossKind::Robot;
    default:
        return BossKind::Helicopter;
    }
}

EnemyCraft* CreateBoss(Battlefield&, BossKind kind)
{
    switch (kind)
    {
    case BossKind::Helicopter:
    case BossKind::Battleship:
    case BossKind::Rainer:
    case BossKind::Wrecker:
    case BossKind::Ape:
    case BossKind::Eye:
    case BossKind::Head:
    case BossKind::Worm:
    case BossKind::Robot:
    case BossKind::Final:
        break;
    }
    return nullptr;
}

} // namespace IronBarrage
