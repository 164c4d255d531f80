/*
 * Plays the game through its screens as a player would, looking at which screens and dialogs the
 * application has open and answering with clicks through GameHost. Run advances one host step per
 * pass and checks, in a fixed priority, the game-over box, the debriefing, the dialogs, a battle
 * (handed to BattlePilot), a cutscene, the main menu, the armory and the mission map. A shared
 * click cooldown keeps clicks at least kClickPause steps apart. Battle statistics are reset by
 * BeginBattle and reported once by EndBattle. ReturnToMenu clicks its way back to the main menu
 * from wherever Run stopped.
 */
#include "ScreenPilot.h"

#include "GameHost.h"

#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/StatusBar.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/ContinueCampaignDialog.h"
#include "game/screens/CutsceneScreen.h"
#include "game/screens/DebriefingScreen.h"
#include "game/screens/GameOverDialog.h"
#include "game/screens/HighScoreScreen.h"
#include "game/screens/HowToPlayScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MessageDialog.h"
#include "game/screens/MissionMapScreen.h"
#include "game/screens/PauseMenuDialog.h"
#include "game/screens/PlayTipDialog.h"
#include "game/screens/UpgradePanel.h"
#include "game/screens/UpgradeScreen.h"

#include "framework/widgets/Checkbox.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <typeinfo>

using namespace IronBarrage;

namespace Autopilot
{

namespace
{

constexpr int kClickPause = 12;       // steps between two clicks on a screen
constexpr int kDebriefingSteps = 650; // the debriefing counts its lines up before the advance
// The order in which upgrade points go, one level at a time.
constexpr std::array<int, 6> kUpgradeOrder = {1, 0, 5, 2, 3, 4};

// Null when no dialog has that id, or when the one found is of another type.
template <typename T> T* Dialog(GameApp& app, int id)
{
    return dynamic_cast<T*>(app.FindDialog(id));
}

} // namespace

// Sets nukes and shield to exactly 3, and raises speed, gun power and rapid fire to at least the
// zero-based mission index and spread to at least half of it, capped at 4; those four are never
// lowered. For example, index 7 gives at least 7 in each of the three and spread at least 3. Zero
// or a negative assist changes nothing.
void ScreenPilot::ApplyAssist(PlayerProfile& player, int assist)
{
    if (assist <= 0)
        return;
    const int m = player.mission;
    player.levels[LEVEL_NUKES] = 3;
    player.levels[LEVEL_SHIELD] = 3;
    for (UpgradeLevel level : {LEVEL_SPEED, LEVEL_GUN_POWER, LEVEL_RAPID_FIRE})
        player.levels[level] = int16_t(std::max<int>(player.levels[level], m));
    player.levels[LEVEL_SPREAD] = int16_t(std::max<int>(player.levels[LEVEL_SPREAD], std::min(4, m / 2)));
}

// Resets the current profile, keeping only its name, so a run never inherits earlier progress. The
// mission is stored zero-based after clamping to 1..19, so mission 5 becomes 4, and highestMission
// is at least 3. assistedMission records the assisted mission so the menu does not apply the
// assist again.
bool ScreenPilot::PreparePlayer(int mission, int assist)
{
    GameApp& app = host.App();
    if (app.CurrentProfile() == nullptr)
        app.AddProfile("Autopilot");
    PlayerProfile& player = *app.CurrentProfile();
    const std::string name = player.name;
    player = PlayerProfile{};
    player.name = name;
    player.mission = int16_t(std::clamp(mission, 1, 19) - 1);
    player.highestMission = uint16_t(std::max(3, mission));
    ApplyAssist(player, assist);
    assistedMission = player.mission;
    app.SaveProfiles();
    return app.ShowMainMenu();
}

// Every step the pilot takes goes through here, so updatesRun and the click cooldown stay in step
// with the host.
void ScreenPilot::Step()
{
    host.Step();
    ++updatesRun;
    if (clickCooldown > 0)
        --clickCooldown;
}

bool ScreenPilot::Wait(int steps)
{
    for (int i = 0; i < steps && !host.Ended(); ++i)
        Step();
    return !host.Ended();
}

// Clicks at most once per call and not at all during the cooldown; true means something was
// clicked.
bool ScreenPilot::HandleDialogs()
{
    GameApp& app = host.App();
    if (clickCooldown > 0)
        return false;
    auto click = [&](const Vexo::Widget* widget)
    {
        host.ClickOn(widget);
        clickCooldown = kClickPause;
        return true;
    };
    if (auto* tip = Dialog<PlayTipDialog>(app, PlayTipDialog::kDialogId))
        return click(tip->GetOkButton());
    if (auto* notice = Dialog<MessageDialog>(app, MessageDialog::kDialogId))
        return click(notice->GetOkButton());
    if (auto* question = Dialog<ContinueCampaignDialog>(app, ContinueCampaignDialog::kDialogId))
    {
        // NEW GAME only for the run's first mission; later (after MAIN in the armory) the
        // campaign goes on.
        const bool fresh = newCampaignPending;
        // Cleared on first use, so only the first time the question is asked starts a new
        // campaign.
        newCampaignPending = false;
        return click(fresh ? question->GetNewGameButton() : question->GetContinueButton());
    }
    if (app.howToPlay)
    {
        // The briefing before the first game: ticked away for good, then OK.
        if (!skipBoxTicked && app.howToPlay->GetSkipBox() && !app.howToPlay->GetSkipBox()->GetCheckState())
        {
            // Recorded before clicking, so the box is never clicked a second time and unticked
            // again.
            skipBoxTicked = true;
            return click(app.howToPlay->GetSkipBox());
        }
        return click(app.howToPlay->GetOkButton());
    }
    if (app.pauseOverlay)
    {
        host.MoveMouse(320, 300);
        host.ClickLeft();
        clickCooldown = kClickPause;
        return true;
    }
    return false;
}

bool ScreenPilot::HandleUpgradeScreen()
{
    GameApp& app = host.App();
    UpgradeScreen* armory = app.upgradeScreen.get();
    if (!armory || clickCooldown > 0)
        return false;
    // When the assist is due for a mission that has not yet had it, the armory is left through
    // MAIN and no points are spent.
    if (plan.assist > 0 && assistedMission != app.missionIndex)
    {
        // MAIN saves the campaign; the menu then gives the assist through the saved player and
        // CONTINUE brings it back here.
        host.ClickOn(armory->GetMainButton());
        clickCooldown = kClickPause;
        return true;
    }
    if (armory->PointsLeft() > 0)
    {
        // Fills one level at a time: every system with a panel is brought to level 1 in
        // kUpgradeOrder, then to 2, then to 3. For example, if system 1 is already at 2 and every
        // other system is at 1, level 1 finds nothing and level 2 picks system 0. When nothing
        // below 3 is left, GO is clicked even with points to spare.
        int chosen = -1;
        for (int level = 1; level <= 3 && chosen < 0; ++level)
            for (int system : kUpgradeOrder)
                if (armory->GetPanel(system) && app.upgradeLevels[LEVEL_DEFENSE_ORBS + system] < level)
                {
                    chosen = system;
                    break;
                }
        if (chosen >= 0)
        {
            host.ClickOn(armory->GetPanel(chosen)->GetPlusButton());
            clickCooldown = kClickPause;
            return true;
        }
    }
    host.ClickOn(armory->GetGoButton());
    clickCooldown = kClickPause;
    return true;
}

bool ScreenPilot::HandleMap()
{
    GameApp& app = host.App();
    MissionMapScreen* map = app.missionMap.get();
    if (!map || app.battle)
        return false;
    // mapClicked counts the calls since the launch click; after 400 it drops to 0, which allows
    // another click.
    if (mapClicked > 0)
    {
        // Launching: a second click after a while, should the first have missed.
        if (++mapClicked > 400)
            mapClicked = 0;
        return false;
    }
    // Waits until the panel has fully faded in (255) before clicking.
    if (map->panelFade < 255)
        return false;
    host.MoveMouse(MissionMapScreen::kAreaCentreX, MissionMapScreen::kAreaCentreY);
    host.ClickLeft();
    mapClicked = 1;
    return true;
}

// Called when a Battlefield with a new address appears; the mission number is 0 in survival,
// otherwise the one-based mission.
void ScreenPilot::BeginBattle()
{
    const GameApp& app = host.App();
    const Battlefield& battle = *app.battle.get();
    battleSeen = &battle;
    newCampaignPending = false;
    battlePilot.NewBattle();
    battleUpdates = 0;
    deaths = 0;
    lastCountdown = battle.readyCountdown;
    // Nukes are counted as a difference from here, because battlePilot keeps its count across
    // battles.
    nukesAtStart = battlePilot.nukesFired;
    bossCame = bossFell = bossDeaths = 0;
    missionNumber = battle.survival ? 0 : app.missionIndex + 1;
    mapClicked = 0;
}

void ScreenPilot::EndBattle(bool won, const std::function<void(const RunResult&)>& report)
{
    const GameApp& app = host.App();
    RunResult result;
    result.mission = missionNumber;
    result.won = won;
    result.updates = battleUpdates;
    result.deaths = deaths;
    result.nukes = battlePilot.nukesFired - nukesAtStart;
    result.bossCame = bossCame;
    result.bossFell = bossFell;
    result.bossDeaths = bossDeaths;
    // A survival battle scores its survival time; everything else scores the application's score.
    if (missionNumber == 0 && app.battle)
        result.score = app.battle->SurvivalTime();
    else
        result.score = app.score;
    // Cleared so the same battle is never reported twice.
    battleSeen = nullptr;
    if (report)
        report(result);
}

bool ScreenPilot::Run(const Plan& wanted, const std::function<void(const RunResult&)>& report)
{
    plan = wanted;
    newCampaignPending = plan.newCampaign;
    int retriesLeft = plan.retries;
    int missionsWon = 0;
    bool debriefed = false;
    int debriefingSteps = 0;
    int idleSteps = 0;
    for (;;)
    {
        if (host.Ended())
            return false;
        if (stop)
            return true;
        GameApp& app = host.App();
        if (verbose && updatesRun % 20000 == 0)
        {
            std::fprintf(stderr,
                         "status: step %d battle=%d paused=%d countdown=%d distance=%d boss=%.0f map=%d "
                         "menu=%d armory=%d debriefing=%d\n",
                         updatesRun, bool(app.battle), app.battle && app.battle->paused,
                         app.battle ? app.battle->readyCountdown : -1, app.battle ? app.battle->distance : -1,
                         app.battle && app.battle->boss ? app.battle->boss->armour : -1.0,
                         bool(app.missionMap), bool(app.mainMenu), bool(app.upgradeScreen),
                         bool(app.debriefing));
            const Vexo::Widget* over = app.widgetManager->GetOverWidget();
            std::fprintf(stderr, "        mouse (%d,%d) over %s\n", host.MouseX(), host.MouseY(),
                         over ? typeid(*over).name() : "nothing");
        }

        // A loss is reported only while a battle is still being watched; in the campaign each
        // retry clicks TRY AGAIN once the cooldown has run out.
        if (auto* box = Dialog<GameOverDialog>(app, GameOverDialog::kDialogId))
        {
            if (battleSeen)
                EndBattle(false, report);
            if (plan.goal == Goal::Campaign && retriesLeft > 0)
            {
                if (clickCooldown == 0)
                {
                    --retriesLeft;
                    host.ClickOn(box->GetTryAgainButton());
                    clickCooldown = kClickPause;
                }
                Step();
                continue;
            }
            return true; // the box stays for ReturnToMenu
        }
        if (app.debriefing)
        {
            if (battleSeen)
            {
                EndBattle(true, report);
                // Tries are counted per mission: a win restores the full number.
                retriesLeft = plan.retries; // each mission has its own tries
                debriefed = true;
                debriefingSteps = 0;
                ++missionsWon;
                // With missionsToWin 3, Run returns at the third won debriefing, even if
                // lastMission is further on.
                if (missionNumber >= plan.lastMission ||
                    (plan.missionsToWin > 0 && missionsWon >= plan.missionsToWin))
                    return true;
            }
            // The advance is clicked only after more than kDebriefingSteps steps on the
            // debriefing; leaving the screen clears debriefed.
            if (debriefed && ++debriefingSteps > kDebriefingSteps && clickCooldown == 0)
            {
                host.ClickOn(app.debriefing->GetAdvanceButton());
                clickCooldown = kClickPause;
            }
            Step();
            continue;
        }
        debriefed = false;
        if (HandleDialogs())
        {
            Step();
            continue;
        }
        // The battle is played only while no map and no tip are open; those take the clicks first.
        if (app.battle && !app.missionMap && app.FindDialog(PlayTipDialog::kDialogId) == nullptr)
        {
            Battlefield& battle = *app.battle.get();
            if (battleSeen != &battle)
                BeginBattle();
            // A tank is lost when the countdown to the next one starts: from 0, or over again
            // when the new tank is hit in the very update it rolls in (it never shows 0).
            if (battle.readyCountdown > lastCountdown)
            {
                ++deaths;
                // A tank lost after the boss came and before it fell counts against the boss.
                if (bossCame > 0 && bossFell == 0)
                    ++bossDeaths;
                if (verbose)
                    std::fprintf(stderr, "mission %d: tank lost at update %d (distance %d of %d)\n%s",
                                 missionNumber, battleUpdates, battle.distance, battle.levelLength,
                                 battlePilot.notes.c_str());
            }
            lastCountdown = battle.readyCountdown;
            // Only unpaused updates count, so the survival goal, the mission time limit and the
            // boss times are all in play updates.
            if (!battle.paused)
                ++battleUpdates;
            else if (!app.pauseOverlay)
            {
                // Paused with the cursor away: back over the field.
                host.MoveMouse(320, 300);
                host.MoveMouse(321, 300);
            }
            if (bossCame == 0 && battle.BossPresent())
                bossCame = battleUpdates;
            if (bossCame > 0 && bossFell == 0 && battle.bossDefeated)
                bossFell = battleUpdates;
            battlePilot.takeNotes = verbose;
            battlePilot.Act(host, battle);
            // A survivalUpdates of 0 means survival runs until the tank is lost; a mission that
            // runs past maxMissionUpdates is reported as lost and the battle is left as it is.
            if (battle.survival && plan.survivalUpdates > 0 && battleUpdates >= plan.survivalUpdates)
            {
                EndBattle(true, report);
                return true;
            }
            if (!battle.survival && battleUpdates > plan.maxMissionUpdates)
            {
                EndBattle(false, report);
                return true;
            }
            Step();
            continue;
        }
        if (app.cutscene)
        {
            if (clickCooldown == 0)
            {
                host.MoveMouse(320, 240);
                host.ClickLeft();
                // Cutscenes are clicked every 50 steps rather than every kClickPause.
                clickCooldown = 50;
            }
            Step();
            continue;
        }
        if (app.mainMenu && clickCooldown == 0 && !app.FindDialog(ContinueCampaignDialog::kDialogId))
        {
            PlayerProfile* player = app.CurrentProfile();
            // Mission 0 is skipped, because PreparePlayer has already assisted it; a later mission
            // gets the assist once and is saved, so the game loads it with the profile.
            if (plan.assist > 0 && player && player->mission > 0 && assistedMission != player->mission)
            {
                ApplyAssist(*player, plan.assist);
                assistedMission = player->mission;
                app.SaveProfiles();
            }
            const int button =
                plan.goal == Goal::Campaign ? MainMenuScreen::kCampaignId : MainMenuScreen::kSurvivalId;
            host.ClickOn(app.mainMenu->GetButton(button));
            clickCooldown = kClickPause;
            Step();
            continue;
        }
        if (HandleUpgradeScreen() || HandleMap())
        {
            Step();
            continue;
        }
        // Returning leaves the score table open for ReturnToMenu.
        if (app.highScores)
            return true; // the won campaign's score table
        Step();
        // idleSteps is never reset, so this counts every step in the run that had nothing to
        // handle outside a battle.
        if (++idleSteps > 20000 && !app.battle)
        {
            std::fprintf(stderr, "autopilot: no screen to play on\n");
            return false;
        }
    }
}

// Clicks one way out per pass, in priority order, until the main menu is showing with no campaign
// question over it; gives up, returning false, after 20000 steps or when the game ends.
bool ScreenPilot::ReturnToMenu()
{
    for (int i = 0; i < 20000; ++i)
    {
        if (host.Ended())
            return false;
        GameApp& app = host.App();
        if (clickCooldown > 0)
        {
            Step();
            continue;
        }
        const Vexo::Widget* target = nullptr;
        if (auto* box = Dialog<GameOverDialog>(app, GameOverDialog::kDialogId))
            target = box->GetQuitButton();
        else if (auto* question = Dialog<ConfirmDialog>(app, ConfirmDialog::kDialogId))
            target = question->GetYesButton();
        else if (auto* menu = Dialog<PauseMenuDialog>(app, PauseMenuDialog::kDialogId))
            target = menu->GetButton(PauseMenuDialog::kMainMenuId);
        else if (auto* tip = Dialog<PlayTipDialog>(app, PlayTipDialog::kDialogId))
            target = tip->GetOkButton();
        else if (auto* notice = Dialog<MessageDialog>(app, MessageDialog::kDialogId))
            target = notice->GetOkButton();
        else if (app.debriefing)
            target = app.debriefing->GetAdvanceButton();
        else if (app.highScores)
            target = app.highScores->GetButton(HighScoreScreen::kMainId);
        else if (app.upgradeScreen)
            target = app.upgradeScreen->GetMainButton();
        else if (app.battle && app.battle->statusBar && !app.pauseOverlay)
            target = app.battle->statusBar->GetMenuButton();
        else if (app.mainMenu && !app.FindDialog(ContinueCampaignDialog::kDialogId))
            return true;
        else if (app.missionMap && HandleMap())
            ; // the map has no way back: into the battle, and out through its menu
        else if (auto* question = Dialog<ContinueCampaignDialog>(app, ContinueCampaignDialog::kDialogId))
            target = question->GetCancelButton();
        else if (app.cutscene || app.pauseOverlay)
        {
            host.MoveMouse(320, 240);
            host.ClickLeft();
            clickCooldown = 50;
        }
        if (target)
        {
            host.ClickOn(target);
            clickCooldown = kClickPause;
        }
        Step();
    }
    return false;
}

} // namespace Autopilot
