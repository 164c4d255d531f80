// The game application on the headless platform over a small synthetic game folder: start-up,
// the loading thread and its count, fatal errors, settings, sound cool-downs, music, content
// failures, profiles and high scores through the application, and the run's state.

#include "GameAppFixture.h"

#include "framework/app/DemoFile.h"
#include "framework/app/DemoRecorder.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/CursorKind.h"
#include "framework/platform/KeyCodes.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "game/battle/Battlefield.h"
#include "game/screens/MessageDialog.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace GameTest;
using namespace IronBarrage;

namespace
{

// One synthetic game folder for the whole file (writing ~260 files per test would be slow).
class GameAppTest : public ::testing::Test
{
protected:
    // Builds the two shared folders once for the whole suite: "silent" is written with the second
    // flag off and "withSounds" with it on. Any test that spoils content must spoil a CopyOf
    // either one; changing the shared folders would break every later test in the suite.
    static void SetUpTestSuite()
    {
        silent = new TempFolder();
        WriteSyntheticGame(silent->Path(), false, false);
        withSounds = new TempFolder();
        WriteSyntheticGame(withSounds->Path(), true, false);
    }
    // Frees the two folders made in SetUpTestSuite. After this the static pointers dangle, so no
    // test may keep a path from them past the suite.
    static void TearDownTestSuite()
    {
        delete silent;
        delete withSounds;
    }

    // A copy of a synthetic folder to spoil.
    static std::string CopyOf(const TempFolder& source, const TempFolder& target)
    {
        // Copies the whole tree below the source. copy_symlinks copies symbolic links as links,
        // not as the files they point to.
        std::filesystem::copy(source.Path(), target.Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::copy_symlinks);
        // Returns the target's path for the test to spoil. The source folder is only read, never
        // changed.
        return target.Path();
    }

    // Shared by every test in the suite. They are null before SetUpTestSuite runs.
    static TempFolder* silent;
    static TempFolder* withSounds;
};

TempFolder* GameAppTest::silent = nullptr;
TempFolder* GameAppTest::withSounds = nullptr;

} // namespace

TEST_F(GameAppTest, InitLoadsTheStartContentAndLeavesTheRestToTheLoadingThread)
{
    GameAppRig rig(silent->Path());
    GameApp& app = rig.app;
    EXPECT_EQ(app.productName, "IronBarrage");
    EXPECT_EQ(app.title, "Iron Barrage Deluxe 1.0");
    EXPECT_EQ(app.registryKey, "Brontel\\IronBarrage");
    EXPECT_DOUBLE_EQ(app.musicVolume, 0.3);
    EXPECT_DOUBLE_EQ(app.effectsVolume, 0.9);

    // Init loads only the start-up rows. The loading thread is not started here, so any row from
    // kInitImageCount on must still be empty afterwards.
    app.Init();
    ASSERT_FALSE(app.shutdown);
    EXPECT_TRUE(rig.Boxes("FATAL ERROR").empty());
    // Every row below kInitImageCount must already be present once Init returns, because the title
    // screen draws with them before loading runs.
    for (int row = 0; row < kInitImageCount; ++row)
        EXPECT_NE(app.GetSheet(row), nullptr) << kImageTable[size_t(row)].name;
    EXPECT_EQ(app.GetSheet(IMAGE_STATUSBAR), nullptr) << "rows from 11 wait for the loading thread";
    EXPECT_EQ(app.GetSheet(IMAGE_STORMHULL)->GetColumns(), 2);
    for (int i = 0; i < kTargetImageCount; ++i)
        EXPECT_NE(app.GetTargetImage(i), nullptr);
    for (int f = 0; f < kFontCount; ++f)
        EXPECT_NE(app.GetFont(f), nullptr);

    // Each load is recorded as a (slot, path) pair in call order. The test checks the count of six
    // and then the first and last pairs.
    ASSERT_NE(rig.app.music, nullptr);
    ASSERT_EQ(rig.app.music->loads.size(), 6u);
    EXPECT_EQ(rig.app.music->loads[0], (std::pair<int, std::string>{0, "music\\LoveTheme.ogg"}));
    EXPECT_EQ(rig.app.music->loads[5], (std::pair<int, std::string>{5, "music\\Stormhull.mo3"}));

    EXPECT_FALSE(app.autoStartLoading) << "the title screen starts the loading thread";
    EXPECT_TRUE(app.waitForVSync);
    EXPECT_TRUE(app.vsyncUpdates);
    EXPECT_TRUE(app.customCursorsEnabled);
    // The custom cursors use the same images as the loaded cursor rows, not separate copies.
    EXPECT_EQ(app.cursorImages[Vexo::CURSOR_POINTER], app.GetImage(IMAGE_CURSOR_POINTER));
    EXPECT_EQ(app.cursorImages[Vexo::CURSOR_TEXT], app.GetImage(IMAGE_CURSOR_TEXT));

    EXPECT_EQ(app.craftDefs[1].name, "alpha");
    EXPECT_EQ(app.levelDefs.size(), 11u);
    EXPECT_TRUE(app.animLists.empty()) << "no animation file: landscapes without scenery animations";
    // The fresh user folder holds no profiles file, so no player is selected.
    EXPECT_EQ(app.currentUser, -1);

    // Both settings can be read back right after Init, and they hold the values the later range
    // test treats as the defaults.
    int stored = -1;
    EXPECT_TRUE(app.ReadRegistryInteger("LastUser", stored));
    EXPECT_EQ(stored, 0);
    EXPECT_TRUE(app.ReadRegistryInteger("Particles", stored));
    EXPECT_EQ(stored, 10000);
    EXPECT_EQ(app.ExitCode(), 0);
}

// Total is 146 images plus 92 sounds, which makes 238. Without a sound manager, every sound is
// counted at once. With one, the count stops at 237, yet progress still reads 1.0. So
// LoadingProgress is not simply loadingCurrent divided by loadingTotal.
TEST_F(GameAppTest, LoadingCounts237Of238WithSoundAnd238Without)
{
    {
        GameAppRig rig(silent->Path());
        rig.app.Init();
        // RunLoading has finished by the time it returns, so the counts can be checked straight
        // away. The Alt+Enter test instead uses BeginLoading and polls loadingCompleted.
        rig.app.RunLoading();
        EXPECT_EQ(rig.app.loadingTotal, 238);
        EXPECT_EQ(rig.app.loadingCurrent, 238) << "without sound the 92 sounds count at once";
        EXPECT_DOUBLE_EQ(rig.app.LoadingProgress(), 1.0);
        for (int row = 0; row < kImageCount; ++row)
            EXPECT_NE(rig.app.GetSheet(row), nullptr) << kImageTable[size_t(row)].name;
        // Whether a sheet gets a mask, and which texture flags it gets, is chosen row by row, so
        // each row keeps its own settings.
        EXPECT_TRUE(rig.app.GetSheet(IMAGE_TANK)->HasMask());
        EXPECT_FALSE(rig.app.GetSheet(IMAGE_TANKSHADOW)->HasMask());
        EXPECT_EQ(rig.app.GetImage(IMAGE_MAINMENU)->GetTextureFlags(), Vexo::MemoryImage::kTextureNo16Bit);
        EXPECT_EQ(rig.app.GetImage(IMAGE_MAP)->GetTextureFlags(), 0);
        EXPECT_TRUE(rig.Boxes("FATAL ERROR").empty());
    }
    {
        auto sound = std::make_unique<CountingSoundManager>();
        CountingSoundManager* counting = sound.get();
        GameAppRig rig(silent->Path(), std::move(sound));
        rig.app.Init();
        rig.app.RunLoading();
        EXPECT_EQ(rig.app.loadingCurrent, 237) << "146 images and 91 sounds";
        EXPECT_DOUBLE_EQ(rig.app.LoadingProgress(), 1.0);
        // Each sound is registered with its own base volume from the content. The size check shows
        // that all 92 were registered, even though only 91 were counted.
        EXPECT_DOUBLE_EQ(counting->baseVolumes[SOUND_GUNPOWERUP], 0.5);
        EXPECT_DOUBLE_EQ(counting->baseVolumes[SOUND_TANKFIRE3], 0.8);
        EXPECT_DOUBLE_EQ(counting->baseVolumes[SOUND_BOSSLASERBLAST], 0.3);
        EXPECT_EQ(counting->baseVolumes.size(), 92u);
    }
}

// Alt+Enter pressed again and again while the loading thread makes the game's pictures: each
// switch remakes the window and walks the live images to drop their caches. ThreadSanitizer
// (scripts/test runs this test under it) reports any access the display lock does not order.
TEST_F(GameAppTest, AltEnterDuringLoadingSwitchesSafely)
{
    GameAppRig rig(silent->Path(), std::make_unique<CountingSoundManager>());
    GameApp& app = rig.app;
    app.Init();
    Vexo::HeadlessWindowSystem& windows = *rig.parts.windows;
    // The window mode is saved before any switch, so the parity check at the end knows where it
    // started.
    const bool windowedAtStart = app.windowedWanted;
    app.BeginLoading();
    int switches = 0;
    // The loop is a do-while, so there is at least one switch even if the thread finishes before
    // the first check. Each pass posts SysKeyDown Return, which stands for Alt+Enter, and handles
    // it right away while the thread may still be loading.
    do
    {
        windows.Post(Vexo::MessageKind::SysKeyDown, Vexo::KEYCODE_RETURN);
        app.DispatchPendingMessages();
        ++switches;
    } while (!app.loadingCompleted);
    // One logic step runs after the thread has finished, before the state is inspected.
    app.TryStepLogic();

    // Each switch flips the mode, so an even count returns to the start mode. For example, three
    // switches from windowed leave it in full screen.
    EXPECT_EQ(app.windowedWanted, switches % 2 == 0 ? windowedAtStart : !windowedAtStart) << switches;
    EXPECT_EQ(app.loadingCurrent, 237);
    for (int row = 0; row < kImageCount; ++row)
        EXPECT_NE(app.GetSheet(row), nullptr) << kImageTable[size_t(row)].name;
    // After the window is remade, the widget manager must draw into the app's current screen
    // image, not the one from before the switch.
    EXPECT_EQ(app.widgetManager->GetScreenImage(), app.GetScreenImage());
    EXPECT_TRUE(rig.Boxes("FATAL ERROR").empty());
}

// Init-time files (duringInit) fail inside Init itself. The others fail only when loading runs. In
// every case there is one fatal box that names the file in backslash form without its extension,
// and the exit code is 1.
TEST_F(GameAppTest, MissingPicturesAndSoundsEndTheRunWithTheirName)
{
    struct Case
    {
        const char* removed; // below the game folder
        bool sound;
        bool duringInit;
        const char* message;
    };
    const Case cases[] = {
        {"images/loadingframe.tga", false, true, "Failed to load images\\loadingframe"},
        {"sounds/gunpowerup.wav", true, true, "Failed to load sounds\\gunpowerup"},
        {"images/rock.tga", false, false, "Failed to load images\\rock"},
        {"images/backgrounds/rududoroveri_map.tga", false, false,
         "Failed to load images\\backgrounds\\rududoroveri_map"},
        {"sounds/tankfire.wav", true, false, "Failed to load sounds\\tankfire"},
    };
    for (const Case& c : cases)
    {
        TempFolder copy;
        // Sound cases need the folder that has sound files. Picture cases use the silent one.
        const std::string folder = CopyOf(c.sound ? *withSounds : *silent, copy);
        std::filesystem::remove(folder + c.removed);
        std::unique_ptr<Vexo::SoundManager> sound;
        if (c.sound)
        {
            auto counting = std::make_unique<CountingSoundManager>();
            // The counting manager is told which id to fail, matching the removed file. Only two
            // sound cases exist, so the ternary covers both.
            counting->failId =
                std::string(c.removed) == "sounds/gunpowerup.wav" ? SOUND_GUNPOWERUP : SOUND_TANKFIRE;
            sound = std::move(counting);
        }
        GameAppRig rig(folder, std::move(sound));
        rig.app.Init();
        if (!c.duringInit)
        {
            // A file missing only for loading must not stop Init. The failure must come from
            // RunLoading.
            ASSERT_FALSE(rig.app.shutdown) << c.removed;
            rig.app.RunLoading();
        }
        auto fatal = rig.Boxes("FATAL ERROR");
        ASSERT_EQ(fatal.size(), 1u) << c.removed;
        EXPECT_EQ(fatal[0].text, c.message);
        EXPECT_TRUE(rig.app.shutdown) << c.removed;
        EXPECT_EQ(rig.app.ExitCode(), 1) << c.removed;
    }
}

// A text of "" deletes the file; any other text overwrites it. In the malformed XML case the
// message is null, so only the box title and count are checked. A bad animation list reports under
// "Message", not "FATAL ERROR", yet it still ends the run with exit code 1.
TEST_F(GameAppTest, UnusableContentEndsTheRun)
{
    struct Case
    {
        const char* file;
        std::string text; // "" removes the file
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"data/craft.xml", "", "FATAL ERROR", "Failed to load data\\craft.xml"},
        {"data/levels.xml", LevelsXml(10), "FATAL ERROR",
         "data\\levels.xml holds 10 levels; the game needs 11"},
        {"data/levels.xml", "<Levels><Level name=\"A\" length=\"0\">", "FATAL ERROR", nullptr},
        {"Images/Anims/anims.xml", "<A><Level><Anim name=\"none\" frames=\"2\"/></Level></A>", "Message",
         "Failed to load image: Images\\Anims\\none"},
    };
    for (const Case& c : cases)
    {
        TempFolder copy;
        const std::string folder = CopyOf(*silent, copy);
        if (c.text.empty())
            std::filesystem::remove(folder + c.file);
        else
            WriteText(folder + c.file, c.text);
        GameAppRig rig(folder);
        rig.app.Init();
        auto boxes = rig.Boxes(c.title);
        ASSERT_EQ(boxes.size(), 1u) << c.file;
        if (c.message)
        {
            EXPECT_EQ(boxes[0].text, c.message);
        }
        EXPECT_TRUE(rig.app.shutdown);
        EXPECT_EQ(rig.app.ExitCode(), 1);
    }
}

TEST_F(GameAppTest, WavesAreLoadedPerGameAndAnUnknownCraftEndsTheRun)
{
    TempFolder copy;
    const std::string folder = CopyOf(*silent, copy);
    GameAppRig rig(folder);
    GameApp& app = rig.app;
    app.Init();
    // Campaign waves: with false, 19 wave lists are loaded and no survival set is drawn, which
    // leaves it at -1.
    ASSERT_TRUE(app.LoadWaves(false));
    EXPECT_EQ(app.waveLists.size(), 19u);
    EXPECT_EQ(app.survivalSet, -1);

    std::set<int> sets;
    // Each survival load draws one of the ten sets at random. Forty draws make it very unlikely
    // that only one set is ever seen, and the size check below relies on that.
    for (int i = 0; i < 40; ++i)
    {
        ASSERT_TRUE(app.LoadWaves(true));
        EXPECT_EQ(app.waveLists.size(), 14u);
        ASSERT_GE(app.survivalSet, 0);
        ASSERT_LE(app.survivalSet, 9);
        sets.insert(app.survivalSet);
        // In the synthetic content the first craft of the first wave follows the set's parity: odd
        // sets use craft 2 and even sets craft 1. This proves the drawn set's own file was loaded.
        EXPECT_EQ(app.waveLists[0][0].craft[0].craftId, app.survivalSet % 2 ? 2 : 1);
    }
    EXPECT_GT(sets.size(), 1u) << "survival games draw one of ten wave sets";

    // Rewriting waves.xml with craft id "X", which craft.xml does not know, makes the next load
    // fail. That failure shows the file is read again on each call, not cached.
    WriteText(folder + "data/waves.xml", WavesXml(19, "X"));
    EXPECT_FALSE(app.LoadWaves(false));
    auto boxes = rig.Boxes("Message");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Craft ID from waves.xml does not match ID from craft.xml. Check these files! - ID: X");
    EXPECT_TRUE(app.shutdown);
    EXPECT_EQ(app.ExitCode(), 1);
}

TEST_F(GameAppTest, AMissingSurvivalFileIsFatal)
{
    TempFolder copy;
    const std::string folder = CopyOf(*silent, copy);
    // All ten survival files are removed, so any drawn set fails. The message is therefore only
    // checked by its prefix, because the failing number is random.
    for (int i = 0; i < 10; ++i)
        std::filesystem::remove(folder + "data/survival" + std::to_string(i) + ".xml");
    GameAppRig rig(folder);
    rig.app.Init();
    EXPECT_FALSE(rig.app.LoadWaves(true));
    auto fatal = rig.Boxes("FATAL ERROR");
    ASSERT_EQ(fatal.size(), 1u);
    EXPECT_EQ(fatal[0].text.rfind("Failed to load data\\survival", 0), 0u) << fatal[0].text;
    EXPECT_EQ(rig.app.ExitCode(), 1);
}

TEST_F(GameAppTest, SoundCooldowns)
{
    auto sound = std::make_unique<CountingSoundManager>();
    CountingSoundManager* counting = sound.get();
    GameAppRig rig(silent->Path(), std::move(sound));
    GameApp& app = rig.app;
    app.Init();
    // Sounds played during Init are cleared, so the counts below cover only this test's requests.
    counting->plays.clear();

    // A button clicked twice within 100 ms plays its click sound once.
    app.OnButtonClick(999);
    // The 100 ms window is 10 logic steps. After nine steps the sound is still blocked, and the
    // tenth step frees it: 1 play, then 2.
    app.OnButtonClick(999);
    EXPECT_EQ(counting->plays[SOUND_BUTTONUP], 1);
    for (int i = 0; i < 9; ++i)
        app.StepLogic();
    app.PlayEffect(SOUND_BUTTONUP);
    EXPECT_EQ(counting->plays[SOUND_BUTTONUP], 1) << "still inside 10 steps";
    app.StepLogic();
    app.PlayEffect(SOUND_BUTTONUP, 300);
    EXPECT_EQ(counting->plays[SOUND_BUTTONUP], 2);

    // Two explosions within 200 ms play one sound.
    app.PlayEffect(SOUND_BIGEXPLODE, -500);
    // The 200 ms window is 20 steps. After 19 steps the second explosion is still merged into the
    // first, and after step 20 it plays.
    for (int i = 0; i < 19; ++i)
        app.StepLogic();
    app.PlayEffect(SOUND_BIGEXPLODE, 500);
    EXPECT_EQ(counting->plays[SOUND_BIGEXPLODE], 1);
    app.StepLogic();
    app.PlayEffect(SOUND_BIGEXPLODE, 500);
    EXPECT_EQ(counting->plays[SOUND_BIGEXPLODE], 2);

    // "statbeep" holds back the sound after it for 5 steps.
    app.PlayEffect(SOUND_STATBEEP);
    // Of the two reinforcement requests around the five steps, only one reaches the manager. The
    // statbeep itself plays once.
    app.PlayEffect(SOUND_REINFORCEMENTS);
    for (int i = 0; i < 5; ++i)
        app.StepLogic();
    app.PlayEffect(SOUND_REINFORCEMENTS);
    EXPECT_EQ(counting->plays[SOUND_STATBEEP], 1);
    EXPECT_EQ(counting->plays[SOUND_REINFORCEMENTS], 1);

    // Outside the table there is no cool-down slot: each request goes on to the sound manager
    // (which knows no such sound), and no cool-down inside the table is touched.
    for (int twice = 0; twice < 2; ++twice)
    {
        // Out-of-range ids never touch the cool-down table, so both requests for each id are
        // forwarded. The counting manager's map records them under the raw id.
        app.PlayEffect(-1);
        app.PlayEffect(kSoundCount + 5);
    }
    EXPECT_EQ(counting->plays[-1], 2);
    EXPECT_EQ(counting->plays[kSoundCount + 5], 2);
    // The press sound is BUTTONDOWN, which has its own slot. The BUTTONUP clicks above do not hold
    // it back.
    app.OnButtonPress(1);
    EXPECT_EQ(counting->plays[SOUND_BUTTONDOWN], 1);
}

TEST_F(GameAppTest, MusicSwitchingPattern)
{
    GameAppRig rig(silent->Path());
    rig.app.Init();
    RecordingMusic& music = *rig.app.music;
    rig.app.PlayMenuMusic();
    rig.app.PlayMenuMusic(); // already playing: nothing more
    // The call log holds exactly two calls, from the first request only. This shows that
    // PlayMenuMusic does nothing while the menu music is already playing.
    EXPECT_EQ(music.calls, (std::vector<std::string>{"FadeOutAll 1 0.004", "FadeIn 3 59 0.002 0"}));
}

// Traced from the cases: an out-of-range LastUser (5 with 1 profile, -2, INT_MAX) falls back to 0,
// and with no profiles the user is -1. Particles is clamped to 0..10000, and particleLevel is that
// value divided by 10000, so 500 gives 0.05 and 20000 gives 1.0.
TEST_F(GameAppTest, StoredSettingsAreKeptInRange)
{
    struct Case
    {
        int profiles;
        int lastUser;
        int particles;
        int expectedUser;
        double expectedLevel;
        int expectedStored; // "Particles" as written back at shutdown
    };
    const Case cases[] = {
        {0, 0, -50, -1, 0.0, 0},
        {1, 5, 0, 0, 0.0, 0},
        {3, -2, 100, 0, 0.01, 100},
        {3, 2, 500, 2, 0.05, 500},
        {2, INT_MAX, INT_MAX, 0, 1.0, 10000},
        {2, 1, 20000, 1, 1.0, 10000},
    };
    for (const Case& c : cases)
    {
        GameAppRig rig(silent->Path());
        std::vector<PlayerProfile> list(size_t(c.profiles));
        for (int i = 0; i < c.profiles; ++i)
            list[size_t(i)].name = "P" + std::to_string(i);
        // The profiles file and registry values are written before Init, because Init is what
        // reads and clamps them.
        ASSERT_TRUE(SaveProfileFile(rig.app.userDataFolder, list));
        rig.app.WriteRegistryInteger("LastUser", c.lastUser);
        rig.app.WriteRegistryInteger("Particles", c.particles);
        rig.app.Init();
        EXPECT_EQ(rig.app.currentUser, c.expectedUser) << c.lastUser;
        EXPECT_DOUBLE_EQ(rig.app.particleLevel, c.expectedLevel) << c.particles;
        EXPECT_EQ(rig.app.CurrentProfile() == nullptr, c.profiles == 0);

        // Shutdown writes the clamped values back. With no player, -1 is stored as 0, which is why
        // the check uses std::max(c.expectedUser, 0).
        rig.app.Shutdown();
        int stored = -1;
        rig.app.ReadRegistryInteger("LastUser", stored);
        EXPECT_EQ(stored, std::max(c.expectedUser, 0));
        rig.app.ReadRegistryInteger("Particles", stored);
        EXPECT_EQ(stored, c.expectedStored);
    }
}

TEST_F(GameAppTest, ProfilesThroughTheApplication)
{
    GameAppRig rig(silent->Path());
    GameApp& app = rig.app;
    // An old users file is backed up and the player told so.
    WriteBytes(app.userDataFolder + kUsersFile, {5, 1, 2, 3, 4});
    app.Init();
    auto boxes = rig.Boxes("Message");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("Due to some big changes in the user file format", 0), 0u);
    EXPECT_TRUE(app.profiles.empty());
    EXPECT_TRUE(Exists(app.userDataFolder + kUsersBackupFile));

    // The new profile becomes the current user and is marked new. Each AddProfile saves the file
    // at once, which is why three entries are on disk below.
    EXPECT_EQ(app.AddProfile("Ann"), 0);
    EXPECT_TRUE(app.CurrentUserIsNew());
    app.AddProfile("Bob");
    app.AddProfile("Cy");
    // Name lookup ignores case. The second argument is an index to skip, so a profile can be
    // renamed to its own name in another case.
    EXPECT_EQ(app.FindProfile("bOB"), 1);
    EXPECT_EQ(app.FindProfile("bob", 1), -1) << "renaming a profile in another case is allowed";
    EXPECT_EQ(DecodeProfileFile(ReadBytes(app.userDataFolder + kUsersFile)).size(), 3u);

    // Deleting keeps the current player (A, B, C with C current; delete A: still C).
    app.currentUser = 2;
    // Removing an entry before the current one shifts the current index down, from 2 to 1, so the
    // same player stays current.
    app.DeleteProfile(0);
    EXPECT_EQ(app.CurrentProfile()->name, "Cy");
    app.DeleteProfile(1); // the current profile, last in the list: the one before takes over
    EXPECT_EQ(app.CurrentProfile()->name, "Bob");
    app.DeleteProfile(0);
    // With the last profile deleted, no player is current and the file itself is removed.
    EXPECT_EQ(app.currentUser, -1);
    EXPECT_FALSE(Exists(app.userDataFolder + kUsersFile)) << "no profile left: the file goes";
}

TEST_F(GameAppTest, DeletingKeepsTheCurrentPlayer)
{
    struct Case
    {
        int current;
        int deleted;
        const char* expected; // name of the current profile afterwards
    };
    // Traced with A, B, C, D. Deleting before the current player shifts the index. Deleting the
    // current player hands over to whoever now sits at that index (1,1 gives C). If that was the
    // last entry, the one before takes over (3,3 gives C). Deleting after the current player
    // changes nothing.
    const Case cases[] = {
        {2, 0, "C"}, {1, 1, "C"}, {3, 3, "C"}, {0, 2, "A"}, {2, 3, "C"},
    };
    for (const Case& c : cases)
    {
        GameAppRig rig(silent->Path());
        rig.app.Init();
        for (const char* name : {"A", "B", "C", "D"})
            rig.app.AddProfile(name);
        rig.app.currentUser = c.current;
        rig.app.DeleteProfile(c.deleted);
        ASSERT_NE(rig.app.CurrentProfile(), nullptr);
        EXPECT_EQ(rig.app.CurrentProfile()->name, c.expected) << c.current << " " << c.deleted;
    }
}

TEST_F(GameAppTest, AFailedSaveIsToldToThePlayer)
{
    GameAppRig rig(silent->Path());
    GameApp& app = rig.app;
    app.Init();
    EXPECT_EQ(app.AddProfile("Ann"), 0);
    EXPECT_FALSE(app.lastSaveFailed);
    EXPECT_EQ(app.FindDialog(MessageDialog::kDialogId), nullptr) << "a save that works says nothing";

    // Both files become folders that a save cannot replace.
    for (const char* name : {kUsersFile, kHighScoresFile})
    {
        // Each file is replaced by a folder holding a child, so a save can neither overwrite it
        // nor remove it.
        std::filesystem::remove(app.userDataFolder + name);
        std::filesystem::create_directories(app.userDataFolder + name + "/blocked");
    }
    app.AddProfile("Bob");
    EXPECT_TRUE(app.lastSaveFailed);
    auto* notice = dynamic_cast<MessageDialog*>(app.FindDialog(MessageDialog::kDialogId));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title, "NOT SAVED");
    EXPECT_EQ(notice->body.rfind("Could not save progress.", 0), 0u) << notice->body;

    // A second failure while the notice is open adds no other one.
    app.score = 99999;
    app.AddHighScore(false, false);
    EXPECT_EQ(app.FindDialog(MessageDialog::kDialogId), notice);
    EXPECT_EQ(app.CountDialogs(), 1);

    // At exit both saves fail: one message box says so.
    EXPECT_TRUE(rig.Boxes("Message").empty());
    // Shutdown saves both files and both fail, but they are reported in one message box, not two.
    app.Shutdown();
    auto boxes = rig.Boxes("Message");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("Could not save progress.", 0), 0u) << boxes[0].text;
}

TEST_F(GameAppTest, AStartAfterAKilledSaveLeavesNoTemporaryFile)
{
    // What a run killed while saving leaves: temporary files beside the player's files and the
    // settings, one with a process id that is gone and one with this process's own id (as in a
    // fresh PID namespace).
    GameAppRig rig(silent->Path());
    GameApp& app = rig.app;
    // A child that exits at once and is reaped leaves a process id that no longer runs, which is
    // what a killed save leaves behind.
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    // Temporary names follow the pattern file + ".tmp-" + pid + "-" + counter. The one named with
    // getpid() covers a reused id, which must be swept as well.
    const std::vector<std::string> stale = {
        app.userDataFolder + kUsersFile + ".tmp-" + std::to_string(gone) + "-0",
        app.userDataFolder + kHighScoresFile + ".tmp-" + std::to_string(getpid()) + "-0",
        rig.scratch.File("settings.ini.tmp-" + std::to_string(gone) + "-4"),
    };
    for (const std::string& file : stale)
        WriteBytes(file, {1, 2, 3});

    // The next start holds the single-instance lock and sweeps them away.
    app.singleInstanceCheck = true;
    app.instanceLockFolder = rig.scratch.Path();
    app.Init();
    ASSERT_TRUE(app.HoldsInstanceLock());
    for (const std::string& file : stale)
        EXPECT_FALSE(Exists(file)) << file;
    // Once the stale files are gone, a normal save works and reports no failure.
    EXPECT_EQ(app.AddProfile("Ann"), 0);
    EXPECT_FALSE(app.lastSaveFailed);
}

TEST_F(GameAppTest, ADemoStartsFromThePlayersFilesItWasRecordedWith)
{
    PlayerProfile olga;
    olga.name = "Olga";
    olga.mission = 4;
    Vexo::DemoFileData demo;
    {
        GameAppRig recording(silent->Path());
        ASSERT_TRUE(SaveProfileFile(recording.app.userDataFolder, {olga}));
        recording.app.recordingDemo = true;
        recording.app.demoFolder = recording.scratch.Path();
        recording.app.Init();
        ASSERT_NE(recording.app.demoRecorder, nullptr);
        // The recorder captures the player's files as they were at Init. Finish returns the demo's
        // data, including those start files.
        demo = recording.app.demoRecorder->Finish(0);
    }
    ASSERT_EQ(demo.startFiles.size(), 1u) << "no high-score file existed";
    EXPECT_EQ(demo.startFiles[0].name, kUsersFile);
    EXPECT_EQ(demo.startFiles[0].bytes, EncodeProfileFile({olga}));

    // By the time it is played the player's own folder holds someone else.
    GameAppRig playing(silent->Path());
    PlayerProfile zed;
    zed.name = "Zed";
    ASSERT_TRUE(SaveProfileFile(playing.app.userDataFolder, {zed}));
    HighScoreTable mission, survival;
    MakeDefaultHighScores(mission, survival);
    mission.entries[0].name = "Mine";
    ASSERT_TRUE(SaveHighScoreFile(playing.app.userDataFolder, mission, survival));
    WriteBytes(playing.scratch.File("start.dmo"), Vexo::EncodeDemoFile(demo));
    playing.app.playingDemo = true;
    playing.app.demoFolder = playing.scratch.Path();
    playing.app.demoFileName = "start.dmo";
    // Playback saves go to a separate folder, so the user folder must still hold only the other
    // player afterwards.
    playing.app.saveFolder = playing.scratch.File("playback/");
    playing.app.Init();
    ASSERT_EQ(playing.app.profiles.size(), 1u);
    EXPECT_EQ(playing.app.profiles[0].name, "Olga");
    EXPECT_EQ(playing.app.profiles[0].mission, 4);
    // The demo carried no high-score file, so playback starts from the defaults, not from the
    // table on disk.
    EXPECT_EQ(playing.app.missionScores.entries[0].name, "Mira")
        << "no high-score file at the start: defaults";
    EXPECT_EQ(DecodeProfileFile(ReadBytes(playing.app.userDataFolder + kUsersFile))[0].name, "Zed");
}

TEST_F(GameAppTest, HighScoresAndProgress)
{
    GameAppRig rig(silent->Path());
    GameApp& app = rig.app;
    // A 639-byte file is taken as the old format. It is deleted with a message, and the default
    // table (top score 60000) replaces it. The new file is 640 bytes.
    WriteBytes(app.userDataFolder + kHighScoresFile, std::vector<uint8_t>(639, 1));
    app.Init();
    auto boxes = rig.Boxes("Message");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "There is now a new high score file format.  I'm deleting the old one!");
    EXPECT_EQ(app.missionScores.entries[0].score, 60000);
    app.AddProfile("Ann");

    app.score = 1000;
    app.missionIndex = 4;
    // The return value is the rank, and 10 means it did not enter. The tenth default score is
    // 1000, so 1000 ties and is rejected, while 1001 takes rank 9.
    EXPECT_EQ(app.AddHighScore(false, false), 10) << "equal to the tenth does not enter";
    EXPECT_EQ(ReadBytes(app.userDataFolder + kHighScoresFile).size(), 640u) << "saved at once, in full";
    app.score = 1001;
    EXPECT_EQ(app.AddHighScore(false, false), 9);
    EXPECT_EQ(app.missionScores.entries[9].name, "Ann");
    EXPECT_EQ(app.missionScores.entries[9].mission, 4);
    app.score = 70000;
    app.missionIndex = 18;
    // With the second flag set, the stored mission is one past missionIndex (18 gives 19), and it
    // also sets highestMission.
    EXPECT_EQ(app.AddHighScore(false, true), 0);
    EXPECT_EQ(app.missionScores.entries[0].mission, 19);
    EXPECT_EQ(app.missionScores.entries[0].highestMission, 19);

    app.survivalDistance = 25000;
    EXPECT_EQ(app.AddHighScore(true, false), 2);
    EXPECT_EQ(app.CurrentProfile()->bestSurvival, 25000);
    app.survivalDistance = 100;
    // A survival distance that does not enter (rank 10) leaves bestSurvival at the larger value
    // saved before.
    EXPECT_EQ(app.AddHighScore(true, false), 10);
    EXPECT_EQ(app.CurrentProfile()->bestSurvival, 25000);

    // Progress: the highest mission and its score only move forward.
    app.missionIndex = 3;
    app.score = 5000;
    app.upgradeLevels[LEVEL_LASER] = 2;
    app.counters[COUNTER_ENEMIES_DESTROYED] = 42;
    app.SaveProgress();
    PlayerProfile& p = *app.CurrentProfile();
    EXPECT_EQ(p.mission, 3);
    EXPECT_EQ(p.highestMission, 3);
    EXPECT_EQ(p.highestScore, 5000);
    EXPECT_EQ(p.levels[LEVEL_LASER], 2);
    EXPECT_EQ(p.counters[COUNTER_ENEMIES_DESTROYED], 42);
    app.missionIndex = 2;
    app.score = 9000;
    // Saving at mission 2 with 9000 updates mission and score, but highestMission stays 3.
    // highestScore stays 5000 even though 9000 is larger, because that score was not made at the
    // highest mission.
    app.SaveProgress();
    EXPECT_EQ(p.mission, 2);
    EXPECT_EQ(p.highestMission, 3);
    EXPECT_EQ(p.highestScore, 5000);
    EXPECT_EQ(p.score, 9000);

    // The run starts over and continues from the profile.
    app.ResetRun();
    EXPECT_EQ(app.score, 0);
    EXPECT_EQ(app.upgradeLevels[LEVEL_NUKES], 1);
    EXPECT_EQ(app.upgradeLevels[LEVEL_LASER], 0);
    app.RestoreProgress();
    EXPECT_EQ(app.missionIndex, 2);
    EXPECT_EQ(app.score, 9000);
    EXPECT_EQ(app.upgradeLevels[LEVEL_LASER], 2);

    app.Shutdown();
    EXPECT_EQ(DecodeProfileFile(ReadBytes(app.userDataFolder + kUsersFile))[0].score, 9000)
        << "shutdown saves the profiles";
}

TEST_F(GameAppTest, BackgroundSetsReplaceTheLevelRows)
{
    TempFolder copy;
    const std::string folder = CopyOf(*silent, copy);
    GameAppRig rig(folder);
    GameApp& app = rig.app;
    app.Init();
    rig.app.RunLoading();
    SpriteSheet* sky = app.GetSheet(IMAGE_BG_SKY);
    ASSERT_NE(sky, nullptr);
    // The loaded placeholder sky is 2 pixels wide. The mission's landscape is 4 wide, so the width
    // shows which picture the sheet now holds.
    EXPECT_EQ(sky->GetImage()->GetWidth(), 2);
    ASSERT_TRUE(app.LoadMissionBackgrounds(0));
    // Background loads swap the picture inside the existing sheet, so pointers already held by
    // drawing code stay valid.
    EXPECT_EQ(app.GetSheet(IMAGE_BG_SKY), sky) << "the same sheet shows the new picture";
    EXPECT_EQ(sky->GetImage()->GetWidth(), 4);
    EXPECT_EQ(sky->GetImage()->GetTextureFlags(), Vexo::MemoryImage::kTextureNo16Bit);
    EXPECT_EQ(GameApp::LevelOfMission(18), 9);
    EXPECT_EQ(GameApp::LevelOfMission(10), 1);

    ASSERT_TRUE(app.LoadSurvivalBackgrounds());
    EXPECT_TRUE(rig.Boxes("FATAL ERROR").empty());
    // A missing landscape set is fatal. The box names the first missing file, the sky, and the
    // exit code becomes 1.
    EXPECT_FALSE(app.LoadMissionBackgrounds(1)) << "no COAST pictures in this folder";
    auto fatal = rig.Boxes("FATAL ERROR");
    ASSERT_EQ(fatal.size(), 1u);
    EXPECT_EQ(fatal[0].text, "Failed to load images\\backgrounds\\COAST_sky");
    EXPECT_EQ(app.ExitCode(), 1);
}

TEST_F(GameAppTest, PicturesAreReadyToDrawOnceABattleStartsSoThatDrawingAddsNoMemory)
{
    // The software display's copies of a picture are made when the first battle starts, not on
    // its first draw: otherwise memory grows mission by mission as new craft, effects and
    // landscapes appear. The menus before it do without the battle's copies.
    GameAppRig rig(silent->Path());
    GameApp& app = rig.app;
    // Turning this on makes StartSurvival prepare every row's drawing copies, which is what the
    // checks below require.
    app.prepareDrawingCopies = true; // as in the game (the test rig leaves it off)
    app.Init();
    rig.app.RunLoading();
    ASSERT_NE(app.GetScreenImage(), nullptr);
    int withoutCopies = 0;
    for (int row = 0; row < kImageCount; ++row)
        withoutCopies += app.GetSheet(row)->GetImage()->GetCacheBytes() == 0 ? 1 : 0;
    // More than half the rows have no cached copy after loading, so loading alone did not prepare
    // the battle's copies.
    EXPECT_GT(withoutCopies, kImageCount / 2) << "loading made the battle's drawing copies";
    ASSERT_TRUE(app.StartSurvival());
    Vexo::Graphics g(app.GetScreenImage());
    // For each row the cache size is recorded before and after drawing in both Normal and Additive
    // modes. Equal sizes mean that neither draw made a new copy.
    const auto drawAll = [&](std::vector<size_t>& before, std::vector<size_t>& after)
    {
        for (int row = 0; row < kImageCount; ++row)
        {
            SpriteSheet* sheet = app.GetSheet(row);
            ASSERT_NE(sheet, nullptr) << kImageTable[size_t(row)].name;
            before[size_t(row)] = sheet->GetImage()->GetCacheBytes();
            sheet->DrawCel(&g, 10, 10, false, 0);
            // Drawn as light too: the 32-bit display keeps no table of its own for that.
            g.SetDrawMode(Vexo::DrawMode::Additive);
            sheet->DrawCel(&g, 10, 10, false, 0);
            g.SetDrawMode(Vexo::DrawMode::Normal);
            after[size_t(row)] = sheet->GetImage()->GetCacheBytes();
        }
    };
    std::vector<size_t> before(kImageCount), after(kImageCount);
    drawAll(before, after);
    for (int row = 0; row < kImageCount; ++row)
    {
        EXPECT_GT(before[size_t(row)], 0u) << kImageTable[size_t(row)].name;
        EXPECT_EQ(after[size_t(row)], before[size_t(row)]) << kImageTable[size_t(row)].name;
    }
    // A mission's landscape replaces the background rows with pictures that are ready too.
    ASSERT_TRUE(app.LoadMissionBackgrounds(0));
    drawAll(before, after);
    for (int row : {IMAGE_BG_SKY, IMAGE_BG_BACK, IMAGE_BG_BACK2, IMAGE_BG_MAP, IMAGE_BG_GROUND})
    {
        EXPECT_GT(before[size_t(row)], 0u) << kImageTable[size_t(row)].name;
        EXPECT_EQ(after[size_t(row)], before[size_t(row)]) << kImageTable[size_t(row)].name;
    }
}

TEST_F(GameAppTest, NewGamesResetTheRunAndStartTheirBattle)
{
    GameAppRig rig(silent->Path());
    GameApp& app = rig.app;
    app.Init();
    app.score = 500;
    app.missionIndex = 5;
    app.upgradeLevels[LEVEL_ROCKETS] = 3;
    app.shownHints = 3;
    // A survival game clears the run (score, mission, upgrades and hints), gives one life and one
    // nuke, draws a survival set, and creates a survival battle.
    EXPECT_TRUE(app.StartNewGame(true));
    EXPECT_TRUE(app.survivalMode);
    EXPECT_EQ(app.score, 0);
    EXPECT_EQ(app.missionIndex, 0);
    EXPECT_EQ(app.lives, 1);
    EXPECT_EQ(app.upgradeLevels[LEVEL_ROCKETS], 0);
    EXPECT_EQ(app.upgradeLevels[LEVEL_NUKES], 1);
    EXPECT_EQ(app.shownHints, 0);
    EXPECT_GE(app.survivalSet, 0);
    EXPECT_FALSE(app.shutdown);

    ASSERT_TRUE(app.battle);
    EXPECT_TRUE(app.battle->survival);
    Vexo::Widget* survivalBattle = app.battle.Widget();

    // The campaign's first mission opens on its map; the mission's battle replaces the
    // survival one, which is handed to the deferred deletion.
    EXPECT_TRUE(app.StartNewGame(false));
    EXPECT_EQ(app.waveLists.size(), 19u);
    EXPECT_TRUE(app.missionMap);
    EXPECT_EQ(app.score, 0);
    EXPECT_TRUE(app.StartMissionBattle());
    ASSERT_TRUE(app.battle);
    EXPECT_FALSE(app.battle->survival);
    EXPECT_NE(app.battle.Widget(), survivalBattle);
    EXPECT_EQ(app.lives, 3);
    // The replaced survival battle is removed from the widget manager at once but freed only by
    // ProcessSafeDeleteList, so it is not freed while it may still be in use.
    EXPECT_FALSE(app.widgetManager->HasWidget(survivalBattle));
    app.ProcessSafeDeleteList();
    EXPECT_TRUE(app.ShowMainMenu()) << "the main menu is part of this build";
    EXPECT_TRUE(app.mainMenu);
}
