#pragma once

// The autopilot between battles and around them: it clicks its way through the real screens
// as a player does (main menu, the question about a saved campaign, the briefing, the mission
// map, the play tips, the debriefing, the armory, the cut-scenes, the game-over box) and hands
// each battle to the BattlePilot. Input only; it reads the screens to decide where to click.
//
// Upgrade points are spent by one fixed rule: one level at a time, the first system in the
// order HOMING MISSILE, DEFENSE ORBS, THUNDERSTRIKE, LASER, ROCKETS, FLAK CANNON whose level is
// lowest among those on offer.

#include "BattlePilot.h"

#include "game/app/PlayerFiles.h"

#include <functional>
#include <string>

namespace Autopilot
{

class GameHost;

// One finished mission, or one survival run.
struct RunResult
{
    int mission = 0; // 1 to 19; 0 for survival
    bool won = false;
    int updates = 0; // update steps of the battle, from its start to its debriefing or loss
    int deaths = 0;  // tanks lost
    int score = 0;   // the campaign score after the mission; the survival time in survival
    int nukes = 0;   // nukes the pilot detonated
    // Where the time went: the update the boss came (0: it never did) and the one it fell
    // (0: it did not), and the tanks lost while it was there.
    int bossCame = 0;
    int bossFell = 0;
    int bossDeaths = 0;
};

class ScreenPilot
{
public:
    enum class Goal
    {
        Campaign, // MISSION MODE, mission after mission
        Survival, // SURVIVAL MODE, one run
    };
    struct Plan
    {
        Goal goal = Goal::Campaign;
        int lastMission = 19;           // the campaign stops after this mission's result
        int missionsToWin = 0;          // the campaign also stops after winning this many (0: no limit)
        int retries = 0;                // each lost mission is tried again (TRY AGAIN) up to this often
        int maxMissionUpdates = 150000; // a battle longer than this counts as lost
        int survivalUpdates = 0;        // a survival run ends (survived) after this many; 0: never
        bool newCampaign = false;       // NEW GAME when a saved campaign is offered
        // Help through the player's saved campaign before each mission from the second on:
        // 1 gives three nukes and three shield charges, and the speed, gun power, rapid-fire
        // and spread levels the supply crates can have brought by then.
        int assist = 0;
    };

    // The saved campaign as the assist level makes it for the mission index it stands at.
    static void ApplyAssist(IronBarrage::PlayerProfile& player, int assist);

    explicit ScreenPilot(GameHost& gameHost) : host(gameHost) {}

    // The player the autopilot plays as: a new profile whose saved campaign stands at the
    // mission (1 to 19) with no upgrades yet; survival is open. The main menu is shown.
    bool PreparePlayer(int mission, int assist = 0);

    // Plays from the main menu until the plan is done or the game ends; each result goes to
    // `report` as soon as it is known. Returns false when the game ended (a fault).
    bool Run(const Plan& plan, const std::function<void(const RunResult&)>& report);
    // Back to the main menu from wherever the last run left the screens.
    bool ReturnToMenu();

    int updatesRun = 0; // every update step this pilot ran
    bool stop = false;  // set from outside (the soak's clock): Run returns at its next step
    // Each lost tank on stderr with what was near it, and every 20000 steps where the screens
    // stand.
    bool verbose = false;

private:
    void Step();
    bool Wait(int steps);
    // One action on the current screen; false when nothing needed doing.
    bool HandleDialogs();
    bool HandleUpgradeScreen();
    bool HandleMap();
    void BeginBattle();
    void EndBattle(bool won, const std::function<void(const RunResult&)>& report);

    GameHost& host;
    BattlePilot battlePilot;
    Plan plan;
    int clickCooldown = 0; // steps before the next click on a screen
    int mapClicked = 0;    // steps since the map was clicked (0: not clicked)
    // The battle being played
    const void* battleSeen = nullptr;
    int battleUpdates = 0;
    int deaths = 0;
    int lastCountdown = 0;
    int nukesAtStart = 0;
    int bossCame = 0;
    int bossFell = 0;
    int bossDeaths = 0;
    int missionNumber = 0;
    bool skipBoxTicked = false;
    bool newCampaignPending = false; // the next campaign question is answered NEW GAME
    int assistedMission = -1;        // the mission index the assist was last given for
};

} // namespace Autopilot
