#pragma once

// The game's application object: the product identity, the fonts, the image and sound tables,
// the music, the content files, the players' profiles and high scores, the state of the running
// game, the sound cool-downs, and the screens, which it creates and switches between.
//
// Start-up (Init) loads the fonts, the music, image rows 0 to 10, sound 0 and the crosshair
// pictures, reads the profiles, high scores and content files and shows the title screen; the
// title screen starts the loading thread (LoadResources), which loads image rows 11 to 156 and
// sounds 1 to 91. Shutdown saves the settings, the profiles and the high scores.
//
// Index of the game application's files:
//   GameApp.cpp         start-up, loading, settings, sound cool-downs, shutdown (this class)
//   GameAppContent.cpp  content files, waves, backgrounds, profiles and high scores
//   GameAppScreens.cpp  the screen operations and the application's button handling
//   GameAppBattle.cpp   starting battles and what a battle asks of the application
//   GameAppCampaign.cpp the campaign between battles: map, debriefing, upgrades, cut-scenes

#include "framework/app/RandomGenerator.h"
#include "framework/app/VexoAppBase.h"
#include "game/app/ContentFiles.h"
#include "game/app/GameTables.h"
#include "game/app/PlayerFiles.h"
#include "game/app/ScreenPointer.h"
#include "game/app/SpriteSheet.h"
#include "game/battle/bosses/BossFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexo
{
class Graphics;
class ImageFont;
class MemoryImage;
} // namespace Vexo

namespace IronBarrage
{

class Battlefield;
class CreditsScreen;
class CutsceneScreen;
class DebriefingScreen;
class HighScoreScreen;
class HowToPlayScreen;
class MainMenuScreen;
class MissionMapScreen;
class PauseOverlay;
class TitleScreen;
class UpgradeScreen;

class GameApp : public Vexo::VexoAppBase
{
public:
    // Without a platform the SDL one is used; tests pass the headless platform.
    explicit GameApp(std::unique_ptr<Vexo::Platform> platform = nullptr);
    ~GameApp() override;

    // [SECTION] Framework operations

    // Button sounds of the dialogs the application listens to, and their actions.
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;
    // The framework's step, then the sound cool-downs.
    void StepLogic() override;
    void OnLoadingFinished() override;
    void Init() override;
    void LoadResources() override;
    // Saves settings, profiles and high scores, then stops the framework; idempotent.
    void Shutdown() override;
    // At most one start of a sound per cool-down: 10 update steps, 20 for the two explosions.
    void PlayEffect(int soundId, int pan) override;
    void PlayEffect(int soundId) override;
    // Both forms pause a running battle first; the options dialog's full-screen box follows.
    void SetDisplayMode(bool windowed, bool accelerated) override;
    void SetDisplayMode(bool windowed) override;
    // Works in the game's content folder: beside the program, else the installed data folder.
    bool ChooseWorkingDirectory(const std::string& executableFolder) override;
    void OnAppFocusGained() override;
    void OnAppFocusLost() override;

    // The program's exit code: non-zero when a fatal error or unusable content ended the run.
    int ExitCode() const { return GetExitCode() != 0 ? GetExitCode() : gameExitCode; }

    // [SECTION] Pictures, fonts and music

    // The sheet of an image-table row; rows 11 and above only once loading has finished.
    // nullptr for a row that is not (yet) available.
    SpriteSheet* GetSheet(int imageId);
    Vexo::MemoryImage* GetImage(int imageId);
    // The crosshair pictures 0 to 7 ("images\target1" to "target8").
    Vexo::MemoryImage* GetTargetImage(int index);
    Vexo::ImageFont* GetFont(int fontId);
    // Fades every song out (stopping) and fades this one in from the order, looping.
    void SwitchMusic(int songId, int order);
    // The main menu's music, unless it already plays.
    void PlayMenuMusic();
    // Replaces the level background rows (sky, back, second back, map, ground) with the set
    // "images\backgrounds\" + stem + "_sky" and so on; withMap false keeps the map row. A missing
    // picture ends the program with a fatal message; false then.
    bool LoadBackgroundSet(const std::string& stem, bool withMap);
    // The background set of a mission (level mission % 9, level 9 for the final mission).
    bool LoadMissionBackgrounds(int mission);
    bool LoadSurvivalBackgrounds();
    // The landscape of a mission: mission % 9, 9 for the final mission.
    static int LevelOfMission(int mission);
    // Hands the pages the allocator keeps free back to the system (glibc; nothing elsewhere):
    // a battle start calls it for what the last battle and landscape left behind, a boss's
    // arrival for the full-colour pixels its pictures were decoded into.
    static void HandBackFreeMemory();
    // Makes the drawing copies of every loaded sheet and scenery animation (the display's
    // premultiplied copy and the transparency runs) that the software display would otherwise
    // make on each picture's first draw, so that memory is settled once the first battle starts
    // instead of growing as new craft, effects and landscapes appear mission by mission; the
    // menus, which draw few of the pictures, do without them. Every battle start calls it
    // (copies already made are kept), and a new background set gets its copies as it is
    // loaded. Nothing to do while the hardware layer draws. Pictures drawn as light need no
    // copy of their own on 32-bit displays, which skip their transparent runs (on 16-bit ones
    // their runs of black come with their first draw).
    void PrepareSheetsForDrawing();
    bool battleStarted = false; // a battle was started in this run: its drawing copies are wanted
    // False: the drawing copies come with each picture's first draw, as they would without
    // PrepareSheetsForDrawing (the pictures look the same either way).
    bool prepareDrawingCopies = true;

    // [SECTION] Content

    // Called once by Init, in this order. Unusable content ends the program (false).
    bool LoadCraft();
    bool LoadLevels();
    bool LoadAnims();
    // The boss file, checked whole: a gap ends the program with a fatal message.
    bool LoadBosses();
    // Reads the waves of the campaign ("data\waves.xml") or of one of the ten survival sets,
    // chosen by the framework's random generator; false when the file is unusable (the program
    // is then ending).
    bool LoadWaves(bool survival);
    // The place of a craft by name (see ContentFiles.h); an unknown name ends the program.
    int FindCraftId(const std::string& name);

    // [SECTION] Profiles and high scores

    // Read from the user-data folder, or from the playback folder while a demo is played.
    void LoadProfiles();
    // False when the file could not be written (lastSaveFailed tells the screens); the player
    // is told with a notice (ReportSaveFailure).
    bool SaveProfiles();
    void LoadHighScores();
    bool SaveHighScores();
    // A save failed: during the run the notice "Could not save progress" opens (one at a time);
    // while saving at exit a message box says so once.
    void ReportSaveFailure(const std::string& file);
    // The player's files at the start of the run go with a recorded demo; a played demo starts
    // from the files it carries (none: no profiles and the default high scores) in the playback
    // folder, so it replays the same whatever the player's own files hold by now.
    void ExchangeDemoUserData();
    // Enters the current player's result: the survival distance (survivalDistance) or the
    // campaign score; returns the position 0 to 9, or 10 when it did not qualify. Saves the
    // high-score file.
    int AddHighScore(bool survival, bool campaignWon);
    // Copies the running campaign into the current profile (the file is written by SaveProfiles).
    void SaveProgress();
    // The current profile, or nullptr when there is none.
    PlayerProfile* CurrentProfile();
    // The current profile was made since the program started (greeted "Welcome,").
    bool CurrentUserIsNew() const;
    // Appends a zeroed profile with the name, makes it current and notes it as new this run;
    // saves the profiles. Returns its index.
    int AddProfile(const std::string& name);
    // Index of the profile with this name in any letter case, other than `except`; -1 if none.
    int FindProfile(const std::string& name, int except = -1) const;
    // Removes a profile and saves at once. The current player stays the same person; when the
    // current profile itself goes, the one before takes its place at the end of the list.
    void DeleteProfile(int index);
    // Keeps the last-user index inside the profile list (-1 with no profile).
    void ClampCurrentUser();

    // [SECTION] Running game

    // Clears the score, the counters and the upgrade levels and gives one nuke.
    void ResetRun();
    // Copies the current profile's saved campaign into the running game.
    void RestoreProgress();

    // [SECTION] Screen operations (GameAppScreens.cpp; the mission map and the upgrade screen in
    // GameAppCampaign.cpp). Each replaces the current screen; false when it could not (no widget
    // manager, or content that cannot be read).

    bool ShowTitleScreen();
    bool ShowMainMenu();
    bool ShowMissionMap();
    bool StartNewGame(bool survival);
    bool StartSurvival();
    bool StartMissionBattle();
    bool ContinueGame(int mission);
    bool ShowUpgradeScreen();
    // The how-to-play screen and its demonstration battle in front of everything; the main menu
    // goes out of sight (HideMainMenu). next: the listener of its OK button (id 63), which
    // then removes the screen and starts the game; nullptr: OK closes the screen, which brings
    // back what it covered (RestoreSurroundings).
    bool ShowHowToPlay(Vexo::ButtonListener* next);
    // Removes the how-to-play screen, hands it to the deferred deletion and forgets it.
    void CloseHowToPlay();
    // The credits in front of everything; the main menu goes out of sight (HideMainMenu).
    bool ShowCredits();
    // Removes the credits, hands them to the deferred deletion and brings back what they
    // covered (RestoreSurroundings).
    void CloseCredits();
    // The high-score screen on the survival or the mission table, focused; highlightedRow is
    // the row (0 to 9) of a result that has just entered that table, 10 for none. The caller
    // removes the screen it replaces.
    bool ShowHighScores(bool survival, int highlightedRow);
    // Removes the high-score screen, hands it to the deferred deletion and forgets it.
    void CloseHighScores();
    // The options dialog (dialog 7), in front of everything.
    bool OpenOptionsDialog();
    // Shows one of the battle's play tips (PlayTip in game/screens/PlayTipDialog.h) as dialog
    // 44 and notes it as shown in this game. Nothing happens (false) when the current player
    // has switched hints off, the tip was shown in this game already, or the how-to-play
    // screen is open. Survival battles show no tips: the battle asks only in a mission.
    bool ShowPlayTip(int tip);
    // Removes the main menu, hands it to the deferred deletion and forgets it.
    void CloseMainMenu();
    // For a screen that takes the main menu's place for a while (credits, how-to-play): the
    // menu leaves the widget manager but lives on, and its glow is destroyed.
    void HideMainMenu();
    // When such a screen closes: a hidden main menu comes back with a new glow, and an open
    // options dialog is made again so that it lies in front of the menu.
    void RestoreSurroundings();
    // Ends the battle: removes it, hands it to the deferred deletion and forgets it.
    void EndBattle();

    // [SECTION] The campaign between battles (GameAppCampaign.cpp)

    static constexpr int kMiddleCutSceneMission = 8; // the middle movie follows this mission

    // Each removes its screen, hands it to the deferred deletion and forgets it.
    void CloseMissionMap();
    void CloseUpgradeScreen();
    void CloseDebriefing();
    // The debriefing's advance after the mission won: the upgrade screen for the next
    // mission, after mission 8 the middle cut-scene, after the last mission the final one with
    // the saved campaign cleared. The debriefing and the battle are ended first.
    void AdvanceFromDebriefing(int mission);
    // The cut-scene movie (0: the middle one, which flashes into the upgrade screen; 1: the
    // final one, which on a click enters the won campaign's score and leads to the high-score
    // table or the main menu). A battle still shown is ended first.
    void PlayCutScene(int which);

    // [SECTION] What a battle asks of the application (GameAppBattle.cpp): the debriefing, the
    // game-over box, the pause overlay and menu and the play tips.

    // The tank as the upgrade screen previews it (no battle: orbs circling, no shield).
    void DrawTank(Vexo::Graphics* g, int x, int y, int treadColumn, int gunColumn);
    // One weapon's attachment (weapon 0 to 5, DEFENSE ORBS first) at its current level.
    void DrawAttachment(Vexo::Graphics* g, int kind, int x, int y, int gunColumn);
    // The mission is won: the debriefing over the battle, with the focus. Returns the widget
    // the battle keeps as its level-complete widget, or nullptr when the flow went on without
    // one (the battle has then been ended).
    Vexo::Widget* ShowLevelComplete(Battlefield& over);
    // The last tank is lost and the sky is clear: the game-over box (dialog 40) over the
    // paused battle; the run's high-score position is the battle's.
    void ShowGameOver(Battlefield& over);
    // The pause overlay over the battle, with the keyboard focus; false without a widget
    // manager.
    bool OpenPauseOverlay(Battlefield& over);
    // The status bar's MENU button: the pause menu (dialog 3) over the paused battle.
    void OpenPauseMenu();
    // The battle goes on and takes the keyboard focus (after a pause menu or question).
    void ResumeBattleWithFocus();

    // [SECTION] Data model

    // Profiles and high scores
    std::string userDataFolder; // real path ending in '/'; chosen by Init unless set before
    // False when the content came from an installation's data folder: then every file the game
    // writes goes to the per-user folders, never beside the content.
    bool contentBesideProgram = true;
    // Where saves go: the user-data folder, except while a demo is played back, when the
    // player's own files are read but never overwritten by the replayed run. Set by Init
    // unless set before.
    std::string saveFolder;
    std::vector<PlayerProfile> profiles;
    int currentUser = -1; // index into profiles, -1 with none
    HighScoreTable missionScores;
    HighScoreTable survivalScores;
    bool lastSaveFailed = false;        // the last profile save could not be written
    bool savingAtExit = false;          // Shutdown is saving the player's files
    bool exitSaveFailureShown = false;  // the message box about it has been shown
    bool oldProfileFilePending = false; // an old-format users file could not be backed up yet

    // Content
    CraftTable craftDefs;
    std::vector<LevelDef> levelDefs;
    std::vector<WaveList> waveLists; // per mission, or per survival stage
    std::vector<AnimList> animLists; // per landscape
    int survivalSet = -1;            // the survival wave file last loaded, -1 for the campaign
    BossFile bossFile;               // the bosses' tuning

    // Running game
    Vexo::RandomGenerator gameRandom; // every random choice of the game logic; seeded after Init
    bool survivalMode = false;
    int missionIndex = 0;
    int lives = 3;
    int score = 0;
    int survivalDistance = 0; // distance of the last survival run, for its high-score entry
    std::array<int, kUpgradeLevelCount> upgradeLevels{}; // nukes, shield, gun and weapon levels
    int megalaserParts = 0;
    std::array<int, kRunCounterCount> counters{};
    int battleUpdates = 0;      // update steps run by battles
    uint16_t shownHints = 0;    // hints already shown in this game (bit per hint)
    bool showHowToPlay = true;  // the how-to-play screen may open before the next game
    bool autoUpdate = false;    // the options' automatic-update choice
    double particleLevel = 1.0; // 0.0 to 1.0

    // Screens; each is empty while it is not shown. The application owns them until they are
    // handed to DeleteWidgetLater.
    ScreenPointer<TitleScreen> titleScreen;
    ScreenPointer<MainMenuScreen> mainMenu;
    ScreenPointer<MissionMapScreen> missionMap;
    ScreenPointer<UpgradeScreen> upgradeScreen;
    ScreenPointer<Battlefield> battle;
    ScreenPointer<HowToPlayScreen> howToPlay;
    ScreenPointer<HighScoreScreen> highScores;
    ScreenPointer<CreditsScreen> credits;
    ScreenPointer<DebriefingScreen> debriefing; // over the battle that was won
    ScreenPointer<PauseOverlay> pauseOverlay;   // over the battle while it is paused by it
    ScreenPointer<CutsceneScreen> cutscene;

    // Sound cool-downs: update steps until each sound may start again.
    std::array<int, kSoundCount> soundCooldowns{};

    // Timing of the start-up, in milliseconds of the application clock (PERFORMANCE.md).
    struct LoadTimes
    {
        int64_t initImages = 0; // image decoding in Init
        int64_t initSounds = 0;
        int64_t initOther = 0;    // fonts, music, files
        int64_t threadImages = 0; // image decoding on the loading thread
        int64_t threadSounds = 0;
    } loadTimes;

protected:
    // Shows the text as a fatal error (main thread), marks the run as failed and shuts down.
    void FailFatal(const std::string& text);
    // Shows a content report's messages; ends the program when the content is unusable.
    bool HandleReport(const ContentReport& report);
    // Destroys the screens and game dialogs the application still holds (destruction).
    void DestroyScreens();
    // Removes a screen from the widget manager, hands it to the deferred deletion and forgets it.
    template <typename Screen> void DropScreen(ScreenPointer<Screen>& screen)
    {
        DropScreenWidget(screen.Widget());
        screen = nullptr;
    }
    void DropScreenWidget(Vexo::Widget* widget);

private:
    bool LoadInitImages();
    bool LoadImageRow(int row);
    void PrepareForDrawing(const SpriteSheet* sheet);
    bool LoadSoundRow(int id);
    void ReadGameSettings();

    std::array<std::unique_ptr<SpriteSheet>, kImageCount> sheets;
    std::array<std::unique_ptr<Vexo::MemoryImage>, kTargetImageCount> targetImages;
    std::array<std::unique_ptr<Vexo::ImageFont>, kFontCount> fonts;
    bool userDataLoaded = false; // profiles and high scores were read: Shutdown may save them
    int gameExitCode = 0;
};

// The one game application, or nullptr.
extern GameApp* gGameApp;

} // namespace IronBarrage
