// Which boss belongs to which mission, and the creation of the boss with its tuning from the
// boss file.

#include "game/battle/BossFactory.h"

#include "framework/platform/Desktop.h"
#include "framework/sound/MusicInterface.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/bosses/Ape.h"
#include "game/battle/bosses/Battleship.h"
#include "game/battle/bosses/BossFile.h"
#include "game/battle/bosses/BossHelicopter.h"
#include "game/battle/bosses/Eye.h"
#include "game/battle/bosses/FinalBoss.h"
#include "game/battle/bosses/Head.h"
#include "game/battle/bosses/Rainer.h"
#include "game/battle/bosses/Robot.h"
#include "game/battle/bosses/Worm.h"
#include "game/battle/bosses/Wrecker.h"

#include <algorithm>

namespace IronBarrage
{

namespace
{

Boss* MakeBoss(Battlefield& battle, BossKind kind, const BossLevel& tuning)
{
    switch (kind)
    {
    case BossKind::Helicopter:
        return new BossHelicopter(battle, tuning);
    case BossKind::Battleship:
        return new Battleship(battle, tuning);
    case BossKind::Rainer:
        return new Rainer(battle, tuning);
    case BossKind::Wrecker:
        return new Wrecker(battle, tuning);
    case BossKind::Ape:
        return new Ape(battle, tuning);
    case BossKind::Eye:
        return new Eye(battle, tuning);
    case BossKind::Head:
        return new Head(battle, tuning);
    case BossKind::Worm:
        return new Worm(battle, tuning);
    case BossKind::Robot:
        return new Robot(battle, tuning);
    case BossKind::Final:
        return new FinalBoss(battle, tuning);
    }
    return nullptr;
}

} // namespace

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

EnemyCraft* CreateBoss(Battlefield& battle, BossKind kind)
{
    GameApp& app = *battle.app;
    const BossLevel* tuning =
        app.bossFile.Find(BossElementName(kind), BossLevelName(kind, std::max(app.missionIndex, 0)));
    if (!tuning)
        return nullptr;
    Boss* boss = MakeBoss(battle, kind, *tuning);
    if (!boss)
        return nullptr;
    if (!boss->SheetsLoaded())
    {
        // A boss without its pictures cannot fight: the player hears of it, and the mission
        // rolls on to its end.
        app.ShowMessageBox("Failed to load " + boss->MissingSheet(), "Message", Vexo::MESSAGEBOX_OK);
        boss->Remove();
        return nullptr;
    }
    // The boss's music comes at the end of its warning; a boss that arrives without one
    // brings it itself.
    if (!battle.bossWarning && app.musicInterface && !app.musicInterface->IsPlaying(MUSIC_BOSS))
    {
        app.musicInterface->FadeOutAll(true, kMusicFadeOutSpeed);
        app.musicInterface->PlayMusic(MUSIC_BOSS, kMusicBossOrder, false);
    }
    return boss;
}

} // namespace IronBarrage
