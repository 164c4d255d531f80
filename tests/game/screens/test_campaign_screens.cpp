// The campaign between battles: the continue question of the main menu, the mission map with
// its phases, intel and launch, the debriefing's figures, counting, ranks and saving, its
// advance after ordinary, middle and final missions, and the upgrade screen's points.

#include "ScreenRig.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/battle/Battlefield.h"
#include "game/screens/ContinueCampaignDialog.h"
#include "game/screens/CutsceneScreen.h"
#include "game/screens/DebriefingScreen.h"
#include "game/screens/HighScoreScreen.h"
#include "game/screens/MessageDialog.h"
#include "game/screens/MissionMapScreen.h"
#include "game/screens/UpgradeScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

using namespace IronBarrage;
using ScreenTest::MenuRig;
using ScreenTest::ScreenRig;

namespace
{

// A rig past the title with one player, "Alice", and no screen.
struct CampaignRig : ScreenRig
{
    CampaignRig()
    {
        DropTitle();
        PlayerProfile profile;
        profile.name = "Alice";
        app.profiles.push_back(profile);
        app.currentUser = 0;
        app.ResetRun();
        app.saveFolder = rig.scratch.Path() + "userdata/";
    }

    // A mission-0 battle (the synthetic game has the first landscape's pictures) taken as the
    // battle of `mission`, won, with its debriefing up.
    DebriefingScreen* WinMission(int mission, int destroyed, int spawned, int friendliesLost, int livesLeft)
    {
        app.missionIndex = 0;
        EXPECT_TRUE(app.StartMissionBattle());
        Battlefield* battle = app.battle.get();
        battle->stats.counts[COUNTER_ENEMIES_DESTROYED] = destroyed;
        battle->stats.counts[COUNTER_ENEMIES_SPAWNED] = spawned;
        battle->stats.counts[COUNTER_FRIENDLIES_DESTROYED] = friendliesLost;
        app.missionIndex = mission;
        app.lives = livesLeft;
        Vexo::Widget* shown = app.ShowLevelComplete(*battle);
        battle->levelComplete = shown;
        return app.debriefing.get();
    }

    void Draw(Vexo::Widget* widget)
    {
        Vexo::MemoryImage canvas;
        canvas.Create(640, 480);
        Vexo::Graphics g(&canvas);
        g.Translate(widget->x, widget->y);
        widget->Draw(&g);
    }

    bool BattleListed() const { return battleWidget && manager->HasWidget(battleWidget); }
    Vexo::Widget* battleWidget = nullptr;
};

} // namespace

// [SECTION] The continue question

TEST(CampaignScreens, ASavedCampaignIsOfferedAndEachAnswerLeadsOn)
{
    enum class Answer
    {
        Continue,
        NewGame,
        Cancel
    };
    for (Answer answer : {Answer::Continue, Answer::NewGame, Answer::Cancel})
    {
        SCOPED_TRACE(int(answer));
        MenuRig rig;
        rig.app.profiles[0].mission = 4;
        rig.app.profiles[0].score = 12345;
        rig.app.profiles[0].levels[LEVEL_LASER] = 2;
        rig.Click(rig.menu->GetButton(MainMenuScreen::kCampaignId));
        auto* box = rig.Open<ContinueCampaignDialog>(ContinueCampaignDialog::kDialogId);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title, "MISSION MODE");
        EXPECT_EQ(box->body, "Would you like to continue\nMission: 5 - TUNDRA\n\nOr begin a new campaign?");
        EXPECT_EQ(box->GetHitRect().x, 60);
        EXPECT_EQ(box->width, 520);
        EXPECT_EQ(box->GetContinueButton()->x, 100);
        EXPECT_EQ(box->GetNewGameButton()->x, 250);
        EXPECT_EQ(box->GetCancelButton()->x, 400);
        EXPECT_EQ(box->GetCancelButton()->y, 125 + 230 - 55);
        EXPECT_EQ(box->GetContinueButton()->label, "CONTINUE");
        EXPECT_TRUE(rig.app.mainMenu) << "the menu waits for the answer";

        const GameButton* button = answer == Answer::Continue  ? box->GetContinueButton()
                                   : answer == Answer::NewGame ? box->GetNewGameButton()
                                                               : box->GetCancelButton();
        rig.Click(button);
        rig.Steps(1);
        EXPECT_EQ(rig.app.FindDialog(ContinueCampaignDialog::kDialogId), nullptr);
        switch (answer)
        {
        case Answer::Continue: // the saved campaign, at the armory
            EXPECT_FALSE(rig.app.mainMenu);
            EXPECT_TRUE(rig.app.upgradeScreen);
            EXPECT_EQ(rig.app.missionIndex, 4);
            EXPECT_EQ(rig.app.score, 12345);
            EXPECT_EQ(rig.app.upgradeLevels[LEVEL_LASER], 2);
            break;
        case Answer::NewGame: // a new campaign on the first mission's map
            EXPECT_FALSE(rig.app.mainMenu);
            EXPECT_TRUE(rig.app.missionMap);
            EXPECT_EQ(rig.app.missionIndex, 0);
            EXPECT_EQ(rig.app.score, 0);
            EXPECT_EQ(rig.app.upgradeLevels[LEVEL_LASER], 0);
            break;
        case Answer::Cancel:
            EXPECT_TRUE(rig.app.mainMenu);
            EXPECT_FALSE(rig.app.missionMap);
            EXPECT_FALSE(rig.app.upgradeScreen);
            break;
        }
    }
}

TEST(CampaignScreens, WithoutASavedCampaignMissionModeOpensTheFirstMap)
{
    MenuRig rig;
    rig.Click(rig.menu->GetButton(MainMenuScreen::kCampaignId));
    EXPECT_EQ(rig.app.FindDialog(ContinueCampaignDialog::kDialogId), nullptr);
    EXPECT_FALSE(rig.app.mainMenu);
    ASSERT_TRUE(rig.app.missionMap);
    EXPECT_EQ(rig.app.missionMap->Level(), 0);
}

// [SECTION] The mission map

TEST(CampaignScreens, EnemyTypesAreTheMissionsCraftInIncreasingOrder)
{
    WaveList waves(2);
    waves[0].craft = {{5, 2}, {1, 1}, {0, 4}};
    waves[1].craft = {{21, 1}, {22, 1}, {5, 3}, {-1, 1}};
    EXPECT_EQ(MissionMapScreen::EnemyTypes(waves), (std::vector<int>{1, 5, 21}));
    EXPECT_TRUE(MissionMapScreen::EnemyTypes({}).empty());
    EXPECT_EQ(MissionMapScreen::AreaOrigin(4).x, 255);
    EXPECT_EQ(MissionMapScreen::AreaOrigin(9).y, 347);
}

TEST(CampaignScreens, TheMapZoomsLiftsTheAreaAndLaunchesTheBattleOnAClick)
{
    CampaignRig rig;
    rig.app.missionIndex = 0;
    rig.app.profiles[0].flags |= kProfileSkipHowToPlay; // no briefing before the launch
    ASSERT_TRUE(rig.app.ShowMissionMap());
    MissionMapScreen* map = rig.app.missionMap.get();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->enemyTypes, (std::vector<int>{1}));
    EXPECT_FALSE(map->GetInvadeLink()->visible);

    // Nothing moves for 50 updates.
    rig.Steps(50);
    EXPECT_EQ(map->x1, 0.0);
    EXPECT_TRUE(map->zooming);
    // The frame closes in on the area at (13, 23), 2 x 2 pixels in this game.
    rig.Steps(1);
    EXPECT_DOUBLE_EQ(map->x1, 1.3);
    int guard = 0;
    while (map->zooming && guard++ < 1000)
        rig.Steps(1);
    // The phase ends when the growing corners have arrived; the shrinking ones count as there.
    EXPECT_NEAR(map->x1, 13.0, 1.0);
    EXPECT_NEAR(map->y1, 23.0, 1.0);
    EXPECT_GT(map->y2, 25.0);
    EXPECT_EQ(map->mapFade, 0);

    // A click on the area's final place does nothing until the map has faded.
    rig.ClickAt(160, 270);
    EXPECT_EQ(map->launchZoom, 0.0);
    while ((map->moving || map->panelFade < 255) && guard++ < 2000)
        rig.Steps(1);
    EXPECT_EQ(map->mapFade, 255);
    EXPECT_NEAR(map->x1, 159.0, 10.0);
    EXPECT_NEAR(map->y1, 269.0, 10.0);
    EXPECT_TRUE(map->GetInvadeLink()->visible);
    EXPECT_TRUE(map->GetIntelLink()->visible);
    rig.Draw(map);

    // On the area: hover and the hand; the click launches.
    rig.manager->MouseMove(300, 100);
    rig.manager->MouseMove(160, 270);
    EXPECT_TRUE(map->hover);
    rig.manager->MouseMove(400, 100);
    EXPECT_FALSE(map->hover);
    rig.ClickAt(160, 270);
    EXPECT_EQ(map->launchZoom, 1.0);
    EXPECT_EQ(rig.sounds->Count(SOUND_SWOOSH), 1);
    EXPECT_FALSE(map->GetInvadeLink()->visible);
    rig.Draw(map);

    // The zoom ends in the battle (the player skips the briefing), under a red flash.
    while (!rig.app.battle && guard++ < 3000)
        rig.Steps(1);
    ASSERT_TRUE(rig.app.battle);
    EXPECT_EQ(map->exitCountdown, 255);
    EXPECT_FALSE(map->mouseVisible);
    const auto& listed = rig.manager->GetWidgets();
    auto place = [&](const Vexo::Widget* w)
    { return std::distance(listed.begin(), std::find(listed.begin(), listed.end(), w)); };
    EXPECT_GT(place(map), place(rig.app.battle.Widget())) << "the flash lies over the battle";
    rig.Draw(map);
    rig.Steps(127);
    EXPECT_TRUE(rig.app.missionMap);
    rig.Steps(1);
    EXPECT_FALSE(rig.app.missionMap) << "the map leaves once the flash is over";
    EXPECT_TRUE(rig.app.battle);
}

TEST(CampaignScreens, IntelCyclesThroughTheTypesAndAMissionWithoutTypesShowsNone)
{
    CampaignRig rig;
    // Three types, then none at all.
    rig.app.waveLists.assign(19, WaveList(1));
    rig.app.waveLists[2][0].craft = {{2, 1}, {1, 1}, {2, 1}, {20, 1}};
    rig.app.missionIndex = 2;
    rig.app.survivalSet = -1;
    MissionMapScreen map(&rig.app);
    EXPECT_EQ(map.enemyTypes, (std::vector<int>{1, 2, 20}));
    map.startDelay = 0;
    for (int i = 0; i < MissionMapScreen::kIntelPeriod; ++i)
        map.Update();
    EXPECT_EQ(map.intelIndex, 1) << "every 300 updates the next type";
    map.OnButtonClick(MissionMapScreen::kIntelLinkId);
    map.OnButtonClick(MissionMapScreen::kIntelLinkId);
    EXPECT_EQ(map.intelIndex, 0) << "clicks go round";
    EXPECT_FALSE(map.intelAutoCycle);
    for (int i = 0; i < 2 * MissionMapScreen::kIntelPeriod; ++i)
        map.Update();
    EXPECT_EQ(map.intelIndex, 0) << "a click stops the cycling";

    rig.app.missionIndex = 3; // a mission whose waves name no craft
    MissionMapScreen empty(&rig.app);
    EXPECT_TRUE(empty.enemyTypes.empty());
    empty.panelFade = 255;
    for (int i = 0; i < 2 * MissionMapScreen::kIntelPeriod; ++i)
        empty.Update();
    empty.OnButtonClick(MissionMapScreen::kIntelLinkId);
    EXPECT_EQ(empty.intelIndex, 0);
    rig.Draw(&empty);

    rig.app.waveLists.resize(2); // a mission beyond the wave file takes the last list
    rig.app.waveLists[1][0].craft = {{7, 1}};
    rig.app.missionIndex = 18;
    MissionMapScreen beyond(&rig.app);
    EXPECT_EQ(beyond.enemyTypes, (std::vector<int>{7}));
    EXPECT_EQ(beyond.Level(), 9);
}

// [SECTION] The debriefing's rules

TEST(CampaignScreens, KillPercentageBonusesAndReinforcements)
{
    struct Case
    {
        int destroyed, spawned;
        int percentage;
    } percentages[] = {{0, 0, 0}, {0, 5, 0}, {5, 5, 100}, {2, 3, 66}, {5, 0, 0}};
    for (const Case& c : percentages)
        EXPECT_EQ(KillPercentage(c.destroyed, c.spawned), c.percentage) << c.destroyed << "/" << c.spawned;

    struct Bonus
    {
        int mission, destroyed, spawned, friendlies, lives;
        int kill, friendlyFire, survival, reinforcements;
    } bonuses[] = {
        {3, 95, 100, 0, 2, 20000, 20000, 20000, 0}, // massive destruction at mission index 3
        {3, 89, 100, 0, 2, 0, 20000, 20000, 0},     // below 90 %: no kill bonus
        {0, 10, 10, 1, 1, 10000, 0, 0, 1},          // a friendly lost, one tank lost
        {18, 90, 100, 0, 0, 19000, 95000, 0, 2},
        {5, 0, 0, 0, 2, 0, 30000, 30000, 0}, // nothing spawned: no percentage, no bonus
    };
    for (const Bonus& b : bonuses)
    {
        SCOPED_TRACE(testing::Message() << "mission " << b.mission << " " << b.destroyed << "/" << b.spawned);
        const DebriefingFigures f =
            DebriefingFigures::Of(b.mission, b.destroyed, b.spawned, b.friendlies, b.lives);
        EXPECT_EQ(f.killBonus, b.kill);
        EXPECT_EQ(f.friendlyFireBonus, b.friendlyFire);
        EXPECT_EQ(f.survivalBonus, b.survival);
        EXPECT_EQ(f.reinforcements, b.reinforcements);
    }
}

TEST(CampaignScreens, RanksAndTheirInsigniaUpToTheLastRank)
{
    struct Case
    {
        int highest, mission, rank, column;
    } cases[] = {{0, 0, 0, 0},     {1, 0, 0, 0},     {5, 3, 4, 4},     {5, 5, 5, 5},
                 {18, 18, 18, 18}, {19, 18, 18, 18}, {19, 19, 19, 18}, {25, 19, 19, 18}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "highest " << c.highest << " mission " << c.mission);
        EXPECT_EQ(RankOf(c.highest, c.mission), c.rank);
        EXPECT_EQ(InsigniaColumn(RankOf(c.highest, c.mission)), c.column);
    }
    EXPECT_STREQ(RankTitle(0), "PRIVATE");
    EXPECT_STREQ(RankTitle(12), "MAJOR");
    EXPECT_STREQ(RankTitle(19), "ULTIMATE TANKER");
}

// [SECTION] The debriefing

TEST(CampaignScreens, TheDebriefingSavesAtOnceAndCountsTheLinesUp)
{
    CampaignRig rig;
    rig.app.score = 1000;
    rig.app.megalaserParts = 0;
    DebriefingScreen* screen = rig.WinMission(3, 95, 100, 0, 1);
    ASSERT_NE(screen, nullptr);
    rig.battleWidget = rig.app.battle.Widget();
    // 95 % at mission index 3; no friendly lost; one tank lost.
    EXPECT_STREQ(screen->KillBonusLabel(), "MASSIVE DESTRUCTION:");
    EXPECT_EQ(screen->target.killBonus, 20000);
    EXPECT_EQ(screen->target.survivalBonus, 0);
    EXPECT_EQ(screen->target.reinforcements, 1);
    EXPECT_EQ(rig.app.score, 1000 + 20000 + 20000) << "the bonuses are in the score at once";
    EXPECT_EQ(screen->totalShown, 1000);

    // Saved as the next mission will start: mission 4 with this score; the running game
    // stays at mission 3 until the advance.
    const PlayerProfile& saved = rig.app.profiles[0];
    EXPECT_EQ(saved.mission, 4);
    EXPECT_EQ(saved.score, 41000);
    EXPECT_EQ(saved.highestMission, 4);
    EXPECT_EQ(rig.app.missionIndex, 3);
    EXPECT_EQ(rig.app.lives, 1);
    EXPECT_TRUE(screen->saved);
    std::ifstream file(rig.app.saveFolder + "users.dat", std::ios::binary);
    EXPECT_TRUE(file.good()) << "the players' file is written";

    EXPECT_EQ(rig.sounds->Count(SOUND_V_LEVELCOMPLETE), 1);
    ASSERT_NE(rig.app.music, nullptr);
    EXPECT_EQ(rig.manager->GetWidgets().back(), screen->GetAdvanceButton()) << "its button in front";

    rig.Steps(250);
    EXPECT_EQ(screen->friendlyFireBonusShown, 0);
    EXPECT_EQ(rig.sounds->Count(SOUND_STATS), 4) << "at 100, 150, 200 and 250";
    rig.Steps(1);
    EXPECT_EQ(screen->friendlyFireBonusShown, 20000 / 150);
    EXPECT_EQ(screen->totalShown, 1000 + 20000 / 150);
    rig.Steps(400 - 251);
    EXPECT_EQ(screen->reinforcementsShown, 1);
    rig.Steps(300);
    EXPECT_EQ(screen->friendlyFireBonusShown, 20000);
    EXPECT_EQ(screen->killBonusShown, 20000);
    EXPECT_EQ(screen->survivalBonusShown, 0);
    EXPECT_EQ(screen->reinforcementsShown, 1) << "only the tanks lost";
    EXPECT_EQ(screen->totalShown, rig.app.score);
    EXPECT_EQ(rig.sounds->Count(SOUND_STATS), 7) << "every 50 from 100 to 400 with a kill bonus";
    rig.Draw(screen);

    // A click shows the next line at the next update.
    screen->steps = 120;
    rig.ClickAt(100, 100);
    EXPECT_EQ(screen->steps, 149);
    rig.Steps(1);
    EXPECT_EQ(screen->steps, 150);
}

TEST(CampaignScreens, TheDebriefingOfAPlayerAtTheLastRankDraws)
{
    CampaignRig rig;
    rig.app.profiles[0].highestMission = kCampaignWonMission;
    DebriefingScreen* screen = rig.WinMission(18, 10, 10, 0, 2);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(rig.app.profiles[0].mission, 18) << "the last mission is saved as itself";
    EXPECT_EQ(screen->Rank(), 18);
    EXPECT_FALSE(screen->ShowsPromotion());
    screen->steps = 1000;
    rig.Draw(screen);
    screen->mission = 19; // a player's file may claim more than the game reaches
    EXPECT_EQ(screen->Rank(), 19);
    rig.Draw(screen);

    rig.app.profiles[0].highestMission = 18;
    screen->mission = 18;
    EXPECT_TRUE(screen->ShowsPromotion());
    rig.Draw(screen);
}

TEST(CampaignScreens, TheAdvanceEndsTheBattleAndGoesOnByMission)
{
    struct Case
    {
        int mission;
        int nextMission;
        bool upgrades; // the upgrade screen follows (else the menu or the high scores)
        bool movie;    // after a cut-scene, which a click moves on
    } cases[] = {{3, 4, true, false}, {8, 9, true, true}, {18, 18, false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mission);
        CampaignRig rig;
        rig.app.score = 5000;
        DebriefingScreen* screen = rig.WinMission(c.mission, 1, 2, 0, 2);
        ASSERT_NE(screen, nullptr);
        rig.battleWidget = rig.app.battle.Widget();
        rig.Steps(10);
        rig.Click(screen->GetAdvanceButton());
        rig.Steps(2);
        EXPECT_FALSE(rig.app.debriefing);
        EXPECT_FALSE(rig.app.battle);
        EXPECT_FALSE(rig.BattleListed()) << "no battle is left in the widget list";
        EXPECT_EQ(rig.app.missionIndex, c.nextMission);
        EXPECT_EQ(bool(rig.app.cutscene), c.movie);
        if (c.movie)
        {
            // (This game's movies are missing: the middle one flashes on at once.)
            EXPECT_FALSE(rig.app.upgradeScreen) << "the movie comes first";
            rig.Click(rig.app.cutscene.Widget());
            rig.Steps(70);
            EXPECT_FALSE(rig.app.cutscene);
        }
        if (c.upgrades)
        {
            EXPECT_EQ(rig.app.lives, 3);
        }
        EXPECT_EQ(bool(rig.app.upgradeScreen), c.upgrades);
        if (!c.upgrades)
        {
            // The campaign is won: the saved one starts over; the score entered the table.
            EXPECT_EQ(rig.app.profiles[0].mission, 0);
            EXPECT_EQ(rig.app.profiles[0].score, 0);
            EXPECT_TRUE(rig.app.highScores || rig.app.mainMenu);
            EXPECT_EQ(rig.app.missionScores.entries[0].mission, 19);
        }
        rig.app.OnAppFocusLost(); // harmless without a battle
        rig.Steps(2);
    }
}

TEST(CampaignScreens, AFailedSaveIsReportedNotClaimed)
{
    CampaignRig rig;
    // A folder that cannot be made: a file stands where it would go.
    const std::string blocker = rig.rig.scratch.Path() + "blocker";
    std::ofstream(blocker) << "x";
    rig.app.saveFolder = blocker + "/userdata/";
    DebriefingScreen* screen = rig.WinMission(1, 1, 1, 0, 2);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->saved);
    EXPECT_TRUE(rig.app.lastSaveFailed);
    rig.Click(screen->GetAdvanceButton());
    rig.Steps(1);
    UpgradeScreen* upgrades = rig.app.upgradeScreen.get();
    ASSERT_NE(upgrades, nullptr);
    EXPECT_EQ(upgrades->IdleText(), "Select one of the available weapon systems to upgrade now!\n\n"
                                    "Could not save progress");
    ASSERT_TRUE(upgrades->Raise(0));
    ASSERT_TRUE(upgrades->Raise(1));
    rig.Click(upgrades->GetGoButton());
    auto* notice = rig.Open<MessageDialog>(MessageDialog::kDialogId);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->body, "Could not save progress.");
    EXPECT_TRUE(rig.app.missionMap) << "the campaign still goes on";

    // Once the folder can be written again, the armory says so.
    rig.app.saveFolder = rig.rig.scratch.Path() + "userdata/";
    EXPECT_TRUE(rig.app.SaveProfiles());
    UpgradeScreen again(&rig.app);
    EXPECT_EQ(again.IdleText(), "Select one of the available weapon systems to upgrade now!\n\n"
                                "Your progress has been saved.");
}

// [SECTION] The upgrade screen

TEST(CampaignScreens, SystemsOnOfferAndPointsFollowTheMission)
{
    struct Case
    {
        int mission, offered, points;
    } cases[] = {{1, 3, 1}, {4, 6, 4}, {18, 6, 18}, {30, 6, 18}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mission);
        CampaignRig rig;
        rig.app.missionIndex = c.mission;
        rig.app.upgradeLevels[LEVEL_DEFENSE_ORBS] = 1;
        rig.app.upgradeLevels[LEVEL_THUNDERSTRIKE] = 2; // counts only when offered
        UpgradeScreen screen(&rig.app);
        EXPECT_EQ(screen.offered, c.offered);
        EXPECT_EQ(screen.pointsAvailable, c.points);
        EXPECT_EQ(screen.pointsSpent, c.offered == 6 ? 3 : 1);
        EXPECT_NE(screen.GetPanel(c.offered - 1), nullptr);
        EXPECT_EQ(screen.GetPanel(c.offered), nullptr);
    }
    EXPECT_STREQ(UpgradeScreen::SystemInfo(2).name, "LASER");
    EXPECT_STREQ(UpgradeScreen::SystemInfo(5).nextLevel, "Next level :\n Longer life & more power");
}

TEST(CampaignScreens, PlusMinusPictureGoAndMainOnTheUpgradeScreen)
{
    CampaignRig rig;
    rig.app.missionIndex = 1;
    ASSERT_TRUE(rig.app.ShowUpgradeScreen());
    UpgradeScreen* screen = rig.app.upgradeScreen.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetGoButton()->x, 510);
    EXPECT_EQ(screen->GetPanel(2)->y, 215);
    EXPECT_EQ(screen->GetPanel(1)->GetPlusButton()->x, 142);
    UpgradePanel* orbs = screen->GetPanel(0);
    UpgradePanel* laser = screen->GetPanel(2);

    // GO! with a point left: "NOT YET!" and the screen stays.
    rig.Click(screen->GetGoButton());
    auto* notYet = rig.Open<MessageDialog>(MessageDialog::kDialogId);
    ASSERT_NE(notYet, nullptr);
    EXPECT_EQ(notYet->title, "NOT YET!");
    rig.app.CloseDialog(MessageDialog::kDialogId);
    rig.Steps(1);
    EXPECT_TRUE(rig.app.upgradeScreen);

    // The picture raises like plus; with no point left plus is denied; minus frees it.
    rig.Click(laser->GetPictureButton());
    EXPECT_EQ(rig.app.upgradeLevels[LEVEL_LASER], 1);
    EXPECT_EQ(screen->PointsLeft(), 0);
    EXPECT_EQ(screen->flash[2], 255);
    EXPECT_EQ(rig.sounds->Count(SOUND_DENIED), 0);
    rig.Steps(10); // past the sounds' cool-downs
    rig.Click(orbs->GetPlusButton());
    EXPECT_EQ(rig.app.upgradeLevels[LEVEL_DEFENSE_ORBS], 0);
    EXPECT_EQ(rig.sounds->Count(SOUND_DENIED), 1);
    rig.Steps(10);
    rig.Click(laser->GetMinusButton());
    EXPECT_EQ(rig.app.upgradeLevels[LEVEL_LASER], 0);
    EXPECT_EQ(screen->PointsLeft(), 1);
    rig.Steps(10);
    rig.Click(laser->GetMinusButton());
    EXPECT_EQ(rig.sounds->Count(SOUND_DENIED), 2) << "nothing to take away";

    // A system at the maximum refuses plus even with points left.
    rig.app.upgradeLevels[LEVEL_HOMING_MISSILE] = 3;
    screen->pointsSpent += 3;
    screen->pointsAvailable += 3;
    rig.Steps(10);
    rig.Click(screen->GetPanel(1)->GetPlusButton());
    EXPECT_EQ(rig.app.upgradeLevels[LEVEL_HOMING_MISSILE], 3);
    EXPECT_EQ(rig.sounds->Count(SOUND_DENIED), 3);
    screen->hoverSystem = 1;
    rig.Draw(screen);
    screen->hoverSystem = -1;
    rig.Steps(20);
    rig.Draw(screen);

    // MAIN keeps the unspent point; the next visit counts it again.
    rig.app.upgradeLevels[LEVEL_HOMING_MISSILE] = 0;
    rig.Click(screen->GetMainButton());
    rig.Steps(1);
    EXPECT_FALSE(rig.app.upgradeScreen);
    EXPECT_TRUE(rig.app.mainMenu);
    EXPECT_EQ(rig.app.profiles[0].mission, 1);
    ASSERT_TRUE(rig.app.ShowUpgradeScreen());
    screen = rig.app.upgradeScreen.get();
    EXPECT_EQ(screen->PointsLeft(), 1);

    // Spent, GO! saves and opens the next mission's map.
    rig.app.CloseMainMenu();
    rig.Click(screen->GetPanel(0)->GetPlusButton());
    rig.Click(screen->GetGoButton());
    rig.Steps(1);
    EXPECT_FALSE(rig.app.upgradeScreen);
    EXPECT_TRUE(rig.app.missionMap);
    EXPECT_EQ(rig.app.profiles[0].levels[LEVEL_DEFENSE_ORBS], 1);
}
