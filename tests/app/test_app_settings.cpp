// The application's settings (LoadSettings / SaveSettings over the settings file) and its
// command line.

#include "AppTestSupport.h"

#include "framework/app/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>

using namespace Vexo;
using namespace VexoTest;

namespace
{

// Opens a separate SettingsStore on the file and reads one integer, independent of any TestApp.
// INT_MIN stays as the result if ReadInteger does not set the value.
int StoredInteger(const std::string& file, const char* name)
{
    SettingsStore stored("Brontel\\IronBarrage", file);
    int value = INT_MIN;
    stored.ReadInteger(name, value);
    return value;
}

TEST(AppSettings, SaveAndLoadRoundTrip)
{
    TempFolder folder;
    std::string file = folder.File("settings.ini");
    {
        HeadlessParts parts;
        TestApp first(parts, file);
        first.LoadSettings(); // first run: defaults, and the run is marked as in progress
        EXPECT_TRUE(first.lastRunCleanExit);
        EXPECT_EQ(first.musicVolume, 0.85);
        // Loading writes InProgress = 1 at once, so a run that never reaches SaveSettings leaves
        // it set for the next load to notice.
        EXPECT_EQ(StoredInteger(file, "InProgress"), 1);

        first.musicVolume = 0.29;
        first.effectsVolume = 0.6;
        first.Mute(false); // the user's mute is kept
        first.Mute(true);  // a minimised window's is not
        first.windowedWanted = false;
        first.preferredX = 100;
        first.preferredY = 200;
        first.customCursorsEnabled = true;
        first.waitForVSync = true;
        // Saving sets InProgress back to 0, which the second load reads as a clean exit. Muted is
        // stored as 1 even though Mute was called twice.
        first.SaveSettings();
        EXPECT_EQ(StoredInteger(file, "InProgress"), 0);
        EXPECT_EQ(StoredInteger(file, "Muted"), 1);
    }
    HeadlessParts parts;
    // A fresh TestApp with new HeadlessParts on the same file sees only what was written to disk.
    TestApp second(parts, file);
    second.LoadSettings();
    EXPECT_EQ(second.musicVolume, 0.29);
    EXPECT_EQ(second.effectsVolume, 0.6);
    EXPECT_EQ(second.muteCount, 1);
    EXPECT_FALSE(second.windowedWanted);
    EXPECT_EQ(second.preferredX, 100);
    EXPECT_EQ(second.preferredY, 200);
    EXPECT_TRUE(second.customCursorsEnabled);
    EXPECT_TRUE(second.waitForVSync);
    EXPECT_TRUE(second.lastRunCleanExit);
}

TEST(AppSettings, ARunThatDidNotEndCleanlyIsNoticed)
{
    TempFolder folder;
    std::string file = folder.File("settings.ini");
    // Leaves InProgress = 1 in the file, as an interrupted run would, without any SaveSettings
    // afterwards.
    SettingsStore("Brontel\\IronBarrage", file).WriteInteger("InProgress", 1);
    HeadlessParts parts;
    TestApp app(parts, file);
    app.LoadSettings();
    EXPECT_FALSE(app.lastRunCleanExit);
}

TEST(AppSettings, StoredValuesAreClampedOnRead)
{
    // Each stored integer goes to all three names. Volumes are expected to read as stored / 100
    // kept within 0..1, and muteCount within 0..1. So 1 gives 0.01 and a mute count of 1, 500 and
    // INT_MAX give 1.0, and -50 and INT_MIN give 0.0.
    struct Case
    {
        int stored;
        double volume;
        int muteCount;
    } cases[] = {
        {-50, 0.0, 0}, {0, 0.0, 0},       {1, 0.01, 1},      {100, 1.0, 1},
        {500, 1.0, 1}, {INT_MAX, 1.0, 1}, {INT_MIN, 0.0, 0},
    };
    for (const Case& c : cases)
    {
        // A fresh folder and file per case, so no value written for an earlier case is read.
        TempFolder folder;
        std::string file = folder.File("settings.ini");
        SettingsStore store("Brontel\\IronBarrage", file);
        store.WriteInteger("MusicVolume", c.stored);
        store.WriteInteger("SfxVolume", c.stored);
        store.WriteInteger("Muted", c.stored);
        HeadlessParts parts;
        TestApp app(parts, file);
        app.LoadSettings();
        EXPECT_DOUBLE_EQ(app.musicVolume, c.volume) << c.stored;
        EXPECT_DOUBLE_EQ(app.effectsVolume, c.volume) << c.stored;
        EXPECT_EQ(app.muteCount, c.muteCount) << c.stored;
    }
}

TEST(AppSettings, WrongTypeAndEmptyKeyLeaveTheOutputAlone)
{
    TempFolder folder;
    std::string file = folder.File("settings.ini");
    HeadlessParts parts;
    TestApp app(parts, file);
    // Stores ScreenMode as a string, so the integer read that follows must fail and leave value at
    // 42.
    ASSERT_TRUE(app.WriteRegistryString("ScreenMode", "full"));
    int value = 42;
    EXPECT_FALSE(app.ReadRegistryInteger("ScreenMode", value));
    EXPECT_EQ(value, 42);
    app.LoadSettings();
    EXPECT_TRUE(app.windowedWanted) << "a value of the wrong type keeps the default";

    // With the key emptied, the test expects writes and reads to fail, and ReadRegistryString to
    // leave title at the value TestApp gave it.
    app.registryKey.clear();
    EXPECT_FALSE(app.WriteRegistryInteger("MusicVolume", 10));
    EXPECT_FALSE(app.ReadRegistryString("ScreenMode", app.title));
    EXPECT_EQ(app.title, "Test");
}

// [SECTION] Command line

std::vector<const char*> Argv(std::initializer_list<const char*> args)
{
    // argv[0] is the program name, so the switches under test start at index 1, as in a real
    // command line.
    std::vector<const char*> argv{"ironbarrage"};
    argv.insert(argv.end(), args);
    return argv;
}

void TouchDemo(const TempFolder& folder, int number)
{
    // Creates vexoappN.dmo in the folder. Only its existence matters to the numbered-demo test,
    // not its contents.
    std::ofstream(folder.File("vexoapp" + std::to_string(number) + ".dmo")) << "demo";
}

TEST(AppCommandLine, SwitchesAreApplied)
{
    struct Case
    {
        // Expected results per argument list. With both -record and -play, only playing is set.
        // Empty arguments are skipped. -crash is accepted without touching these fields. The demo
        // file name stays vexoapp.dmo unless -demofile= gives one, blanks included.
        std::vector<const char*> args;
        bool playing;
        bool recording;
        bool screensaver;
        std::string demoFile;
    } cases[] = {
        {Argv({}), false, false, false, "vexoapp.dmo"},
        {Argv({"-play"}), true, false, false, "vexoapp.dmo"},
        {Argv({"-record"}), false, true, false, "vexoapp.dmo"},
        {Argv({"-record", "-play"}), true, false, false, "vexoapp.dmo"},
        {Argv({"-demofile=my run.dmo", "-play"}), true, false, false, "my run.dmo"},
        {Argv({"", "-screensaver", ""}), false, false, true, "vexoapp.dmo"},
        {Argv({"-crash"}), false, false, false, "vexoapp.dmo"},
    };
    for (const Case& c : cases)
    {
        TempFolder folder;
        HeadlessParts parts;
        TestApp app(parts, folder.File("settings.ini"));
        app.SetCommandLineArgs(int(c.args.size()), c.args.data());
        app.ReadCommandLine();
        // Labels failures by the first switch. For the case that starts with an empty argument,
        // the label is empty.
        std::string label = c.args.size() > 1 ? c.args[1] : "(none)";
        EXPECT_EQ(app.playingDemo, c.playing) << label;
        EXPECT_EQ(app.recordingDemo, c.recording) << label;
        EXPECT_EQ(app.screensaverMode, c.screensaver) << label;
        EXPECT_EQ(app.demoFileName, c.demoFile) << label;
    }
}

TEST(AppCommandLine, NumberedDemoFilesRotate)
{
    {
        TempFolder folder;
        for (int n : {1, 2, 3})
            TouchDemo(folder, n);
        HeadlessParts parts;
        TestApp app(parts, folder.File("settings.ini"));
        app.demoFolder = folder.path;
        // With vexoapp1..3 present and -recnum=3, recording goes to vexoapp4.dmo. The oldest file,
        // vexoapp1.dmo, is removed and vexoapp2.dmo is kept.
        auto argv = Argv({"-recnum=3"});
        app.SetCommandLineArgs(int(argv.size()), argv.data());
        app.ReadCommandLine();
        EXPECT_TRUE(app.recordingDemo);
        EXPECT_EQ(app.demoFileName, folder.File("vexoapp4.dmo"));
        EXPECT_FALSE(std::filesystem::exists(folder.File("vexoapp1.dmo")));
        EXPECT_TRUE(std::filesystem::exists(folder.File("vexoapp2.dmo")));
    }
    {
        TempFolder folder;
        for (int n : {4, 5, 6})
            TouchDemo(folder, n);
        HeadlessParts parts;
        TestApp app(parts, folder.File("settings.ini"));
        app.demoFolder = folder.path;
        // With vexoapp4..6 present, -playnum=2 is expected to pick vexoapp5.dmo for playback.
        auto argv = Argv({"-playnum=2"});
        app.SetCommandLineArgs(int(argv.size()), argv.data());
        app.ReadCommandLine();
        EXPECT_TRUE(app.playingDemo);
        EXPECT_EQ(app.demoFileName, folder.File("vexoapp5.dmo"));
    }
}

// An unknown switch ends the program with a fatal message and a failure exit code.
void RunCommandLine(std::vector<const char*> argv)
{
    TempFolder folder;
    HeadlessParts parts;
    TestApp app(parts, folder.File("settings.ini"));
    // Prints the shown box's title and text to stderr while it is up, because EXPECT_EXIT matches
    // its pattern against the dying process's stderr.
    parts.desktop->whileShowing = [&]
    {
        const auto& box = parts.desktop->shownBoxes.back();
        std::fprintf(stderr, "%s: %s\n", box.title.c_str(), box.text.c_str());
    };
    app.SetCommandLineArgs(int(argv.size()), argv.data());
    app.ReadCommandLine();
}

TEST(AppCommandLineDeathTest, UnknownSwitchIsFatal)
{
    // The threadsafe style re-runs the test binary for each death test instead of forking the
    // current process as it stands.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // -play comes first and is valid, so the fatal message names -bogus alone and the process
    // exits with code 1.
    EXPECT_EXIT(RunCommandLine(Argv({"-play", "-bogus"})), testing::ExitedWithCode(1),
                "FATAL ERROR: Invalid Command Line Param: -bogus");
    // A value separated by a blank instead of '=' arrives as a switch of its own.
    EXPECT_EXIT(RunCommandLine(Argv({"-demofile", "x.dmo"})), testing::ExitedWithCode(1),
                "Invalid Command Line Param: x.dmo");
}

} // namespace
