// The application and its display: every fallback of the display's result codes, acceleration
// on and off (by the player, by the hardware test and after a failure), the window's scale,
// the refresh rate, focus and muting, the software cursor in the frame and the screenshot key.

#include "AppTestSupport.h"

#include "framework/app/SettingsStore.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/display/D3DInterface.h"
#include "framework/graphics/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace Vexo;
using namespace VexoTest;

namespace
{

using Step = HeadlessDisplay::Step;

// Gives tests the headless backend so they can script failures and desktop properties and read its
// counters; the static_cast does no check that the backend really is a HeadlessDisplay.
HeadlessDisplay& Backend(TestApp& app)
{
    return static_cast<HeadlessDisplay&>(app.GetDisplayBackend());
}

// An application set up by `prepare` before Init.
struct DisplayApp
{
    // The members are built in declaration order, so folder and parts exist before app takes them;
    // prepare runs between construction and Init, so anything it stores or scripts is seen by the
    // first display set-up.
    template <typename Prepare> explicit DisplayApp(Prepare prepare) : app(parts, folder.File("settings.ini"))
    {
        prepare(app, Backend(app));
        app.Init();
    }

    // Declared before app, so these are built first and destroyed after it.
    TempFolder folder;
    HeadlessParts parts;
    TestApp app;
};

// [SECTION] Result codes

TEST(DisplayFallbacks, EachRefusedModeFallsBackToTheOther)
{
    // Windowed mode is impossible at the desktop's depth: full screen instead, for good.
    DisplayApp depth([](TestApp&, HeadlessDisplay& backend) { backend.desktopBits = 24; });
    // A 24-bit desktop makes windowed mode fail, so Init ends in full screen, with forceFullScreen
    // set and windowedWanted cleared so that later starts do not try windowed again.
    EXPECT_FALSE(depth.app.physicallyWindowed);
    EXPECT_TRUE(depth.app.forceFullScreen);
    EXPECT_FALSE(depth.app.windowedWanted);
    EXPECT_TRUE(depth.app.GetDisplay()->IsInitialised());
    // After the switch the widget manager must draw into the display's new screen image, not the
    // one from the failed attempt.
    EXPECT_EQ(depth.app.widgetManager->GetScreenImage(), depth.app.GetScreenImage());
    // This fallback is silent: no message box is shown.
    EXPECT_TRUE(depth.parts.desktop->shownBoxes.empty());

    // Full screen is refused (either step): windowed instead.
    for (Step step : {Step::FullScreen, Step::DisplayMode})
    {
        // Either failing step of full screen gives a windowed display, and windowedFallbackTried
        // records that the fallback has been used.
        DisplayApp refused(
            [step](TestApp& app, HeadlessDisplay& backend)
            {
                app.windowedWanted = false;
                backend.Fail(step);
            });
        EXPECT_TRUE(refused.app.physicallyWindowed);
        EXPECT_TRUE(refused.app.windowedWanted);
        EXPECT_TRUE(refused.app.windowedFallbackTried);
        EXPECT_TRUE(refused.app.GetDisplay()->IsInitialised());
        EXPECT_TRUE(refused.app.GetDisplay()->IsWindowed());
    }
}

// Both cases script both failures, so whichever mode is tried first, the other one fails too and
// the program must exit with code 1.
TEST(DisplayFallbacksDeathTest, NeitherModeWorkingEndsTheProgramWithAMessage)
{
    // The threadsafe style runs each death statement in a freshly started copy of the test binary
    // rather than a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        // Sets windowedWanted, which chooses the mode Init tries first.
        bool windowedFirst;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases)
    {
        EXPECT_EXIT(
            {
                TempFolder folder;
                HeadlessParts parts;
                TestApp app(parts, folder.File("settings.ini"));
                app.windowedWanted = c.windowedFirst;
                Backend(app).desktopBits = 24;
                Backend(app).Fail(Step::FullScreen);
                parts.desktop->whileShowing = [&]
                {
                    // The desktop's message box is only recorded, so this hook copies its title
                    // and text to stderr, where EXPECT_EXIT can match them.
                    const auto& box = parts.desktop->shownBoxes.back();
                    std::fprintf(stderr, "%s: %s\n", box.title.c_str(), box.text.c_str());
                };
                app.Init();
            },
            testing::ExitedWithCode(1), "FATAL ERROR: Please set your desktop color depth to 16 bit.");
    }
}

// A DrawSurface failure is not a refused mode, so there is no fallback; the message names the
// result code, the failing call, the mode and the step.
TEST(DisplayFallbacksDeathTest, AnyOtherFailureWithoutAccelerationIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TempFolder folder;
            HeadlessParts parts;
            TestApp app(parts, folder.File("settings.ini"));
            Backend(app).Fail(Step::DrawSurface);
            parts.desktop->whileShowing = [&]
            { std::fprintf(stderr, "%s\n", parts.desktop->shownBoxes.back().text.c_str()); };
            app.Init();
        },
        testing::ExitedWithCode(1),
        "Failed to initialize the display: RESULT_SURFACE_FAIL CreateSurface Windowed DrawSurface: ");
}

// The first part uses the stored flag alone; the second and third switch acceleration on a program
// that is already running.
TEST(DisplayAcceleration, FailingAccelerationIsTurnedOffWithoutEndingTheProgram)
{
    // Stored on by the player, but the hardware layer fails: off, and the program runs.
    DisplayApp stored(
        [](TestApp& app, HeadlessDisplay& backend)
        {
            app.hardwareTestWanted = false;
            // With the hardware test off, the stored Is3D flag alone asks for acceleration.
            app.WriteRegistryFlag("Is3D", true);
            backend.Fail(Step::RenderDevice);
        });
    EXPECT_FALSE(stored.app.IsAccelerated());
    EXPECT_TRUE(stored.app.GetDisplay()->IsInitialised());
    // Turning it off after a failure shows no message box.
    EXPECT_TRUE(stored.parts.desktop->shownBoxes.empty());

    // Switched on at run time, failing: off again, screen image and widgets in order.
    RunningApp run;
    Backend(run.app).Fail(Step::RenderDevice);
    run.app.SetAcceleration(true, true);
    EXPECT_FALSE(run.app.IsAccelerated());
    EXPECT_FALSE(run.app.GetDisplay()->Is3D());
    EXPECT_TRUE(run.app.GetDisplay()->IsInitialised());
    EXPECT_EQ(run.app.widgetManager->GetScreenImage(), run.app.GetScreenImage());

    // And working: frames are drawn by the hardware layer.
    Backend(run.app).Fail(Step::RenderDevice, 0);
    run.app.SetAcceleration(true, true);
    EXPECT_TRUE(run.app.IsAccelerated());
    run.FinishLoading();
    // Marks the frame dirty on every update, so the 30 ms advance is certain to present at least
    // one frame through the hardware layer.
    run.probe.dirtyEveryUpdate = true;
    run.parts.clock->Advance(30);
    run.RunWithoutSleeping();
    EXPECT_GT(Backend(run.app).targetPresents, 0);
}

// Each call to start builds a new app on the same settings file, so a test result stored by one
// run is seen by the next.
TEST(DisplayAcceleration, HardwareTestDecidesAndIsRememberedUnderTest3D)
{
    TempFolder folder;
    const std::string settings = folder.File("settings.ini");
    auto start = [&](bool cardAccelerated, const std::string& identifier)
    {
        HeadlessParts parts;
        TestApp app(parts, settings);
        Backend(app).renderDeviceAccelerated = cardAccelerated;
        Backend(app).identifier = identifier;
        app.Init();
        return std::make_pair(app.IsAccelerated(), app.GetDisplay()->GetTestResult());
    };

    // An accelerated device passes a fresh test; its identifier and version 2 are written under
    // Test3D.
    auto [on, first] = start(true, "gl/one");
    EXPECT_TRUE(on) << "a test without failure or warning turns acceleration on";
    EXPECT_TRUE(first.fresh);
    SettingsStore stored("Brontel\\IronBarrage", settings);
    int version = 0;
    std::string guid;
    EXPECT_TRUE(stored.ReadInteger("Test3D\\Version", version));
    EXPECT_EQ(version, 2);
    EXPECT_TRUE(stored.ReadString("Test3D\\DisplayGUID", guid));
    EXPECT_EQ(guid, "gl/one");

    // The card now reports no acceleration, so a fresh test would fail; staying on proves that the
    // stored result was reused for the same identifier.
    auto [again, cached] = start(false, "gl/one");
    EXPECT_TRUE(again) << "the same device: the stored result is used";
    EXPECT_FALSE(cached.fresh);

    // A new identifier makes the stored result unusable; the retest fails because the device does
    // not draw with acceleration.
    auto [other, retested] = start(false, "software/two");
    EXPECT_FALSE(other) << "another device is tested again; a renderer that draws in software fails";
    EXPECT_TRUE(retested.fresh);
    EXPECT_EQ(retested.failureReason, "Unsupported video card: software");
}

TEST(DisplayAcceleration, RunTimeFailureTurnsItOffAndAsksAtTheEnd)
{
    TempFolder folder;
    const std::string settings = folder.File("settings.ini");
    {
        HeadlessParts parts;
        TestApp app(parts, settings);
        app.hardwareTestWanted = false;
        app.WriteRegistryFlag("Is3D", true);
        app.Init();
        ASSERT_TRUE(app.IsAccelerated());
        // DrawChanges is called by hand here, so the app is marked as running and its timing
        // backlog is reset first.
        app.running = true;
        app.ResetTimingBacklog(false);
        // Makes the hardware device fail, so the next frame drawn through it reports an error.
        app.GetDisplay()->GetHardware()->GetDevice().ReportFailure("device lost");
        app.DrawChanges(); // the frame fails: 3-D mode off
        app.DrawChanges(); // set up again without it
        EXPECT_FALSE(app.IsAccelerated());
        EXPECT_TRUE(app.GetDisplay()->IsInitialised());
        // The answer is queued before the scope closes, because the question is asked while the
        // app shuts down.
        parts.desktop->scriptedAnswers.push_back(MESSAGEBOX_RESULT_NO);
    }
    SettingsStore stored("Brontel\\IronBarrage", settings);
    bool is3D = true;
    EXPECT_TRUE(stored.ReadFlag("Is3D", is3D));
    EXPECT_FALSE(is3D) << "the player said no to keeping it";
}

// [SECTION] Window and refresh rate

TEST(DisplayWindow, WindowScaleFollowsTheWorkAreaAndTheSetting)
{
    // Without a stored value, the scale is the largest multiple of 640 x 480 that fits two thirds
    // of the work area: for 1920 x 1080 the limit is 1280 x 720, so the scale is 1. A stored value
    // is lowered when it does not fit: 3 becomes 2 on 1920 x 1200, although 1280 x 960 fits only
    // the whole area.
    struct Case
    {
        Rect workArea;
        int stored; // 0: none
        int scale;
    } cases[] = {
        {Rect(0, 0, 1920, 1080), 0, 1},
        {Rect(0, 0, 2560, 1440), 0, 2}, // 1280 x 960 is within two thirds
        {Rect(0, 0, 3840, 2160), 0, 3},
        {Rect(0, 0, 1920, 1200), 3, 2}, // stored, but 1920 x 1440 does not fit
        {Rect(0, 0, 2560, 1440), 1, 1},
    };
    for (const Case& c : cases)
    {
        DisplayApp run(
            [&](TestApp& app, HeadlessDisplay&)
            {
                if (c.stored != 0)
                    app.WriteRegistryInteger("WindowScale", c.stored);
            });
        run.parts.windows->workArea = c.workArea;
        // The work area is changed after Init, so the window is sized again by switching to full
        // screen and back.
        run.app.SetDisplayMode(false);
        run.app.SetDisplayMode(true);
        Rect client = run.parts.windows->GetClientRect(run.app.mainWindow);
        EXPECT_EQ(client.width, 640 * c.scale) << c.workArea.width;
        EXPECT_EQ(client.height, 480 * c.scale) << c.workArea.width;
        // The window is centred across and placed 0.382 of the spare height down: for 1080 and 480
        // this gives (1080 - 480) * 0.382 = 229.
        EXPECT_EQ(client.x, (c.workArea.width - client.width) / 2);
        EXPECT_EQ(client.y, int((c.workArea.height - client.height) * 0.382));
    }
}

// 50 and 0 both give 60, 75 is kept, and 144 is capped at 100.
TEST(DisplayWindow, SyncRefreshRateComesFromTheDisplay)
{
    struct Case
    {
        int reported;
        int rate;
    } cases[] = {{50, 60}, {0, 60}, {75, 75}, {144, 100}};
    for (const Case& c : cases)
    {
        DisplayApp run([&](TestApp&, HeadlessDisplay& backend) { backend.refreshRate = c.reported; });
        EXPECT_EQ(run.app.syncRefreshRate, c.rate) << c.reported;
    }
}

// Runs the main loop's two halves for `ms` on the fake clock.
void RunFor(RunningApp& run, int ms)
{
    FakeClock& clock = *run.parts.clock;
    const int64_t end = clock.NowMs() + ms;
    // The loop ends only when a pass returns false or the fake clock moves past end, so it depends
    // on the passes advancing the clock.
    while (clock.NowMs() <= end)
    {
        run.app.DispatchPendingMessages();
        if (!run.app.RunTimingPass(true))
            break;
    }
}

// The frame keeps its 4:3 shape at the largest scale that fits. For 1920 x 1080 that is min(3,
// 2.25) = 2.25, giving 1440 x 1080 with borders of 240; the mouse at (960, 540) maps to ((960 -
// 240) / 2.25, 540 / 2.25) = (320, 240). At 1.25, 799 / 1.25 = 639.2 rounds down to 639.
TEST(DisplayWindow, PictureScaleAndBordersFollowTheWindowsRealSize)
{
    RunningApp run;
    run.FinishLoading();
    HeadlessWindowSystem& windows = *run.parts.windows;
    struct Case
    {
        Point drawable;
        Rect picture;  // where the frame is shown
        Point mouse;   // a mouse position in the window
        Point arrives; // ... as the widgets see it
    } cases[] = {
        {{1920, 1080}, Rect(240, 0, 1440, 1080), {960, 540}, {320, 240}}, // borders left and right
        {{640, 960}, Rect(0, 240, 640, 480), {0, 240}, {0, 0}},           // above and below
        {{800, 600}, Rect(0, 0, 800, 600), {799, 599}, {639, 479}},       // a scale of 1.25
        {{640, 480}, Rect(0, 0, 640, 480), {100, 200}, {100, 200}},
    };
    for (const Case& c : cases)
    {
        // Only the drawable changes size, with no widget change, so any new present comes from the
        // resize itself.
        windows.ResizeDrawable(c.drawable.x, c.drawable.y);
        const int presents = windows.presentCount;
        RunFor(run, 50);
        EXPECT_GT(windows.presentCount, presents) << "a new size shows the frame again";
        EXPECT_EQ(windows.lastPictureArea, c.picture) << c.drawable.x << " x " << c.drawable.y;
        windows.PostWindowMouse(MessageKind::MouseMove, c.mouse.x, c.mouse.y);
        RunFor(run, 20);
        EXPECT_EQ(Point(run.app.widgetManager->GetLastMouseX(), run.app.widgetManager->GetLastMouseY()),
                  c.arrives)
            << c.drawable.x << " x " << c.drawable.y;
    }
}

// A granted 1280 x 1024 screen gives a scale of min(2, 2.13) = 2, so the frame is 1280 x 960 with
// 32 rows of border above and below, and the mouse at (640, 512) maps to (320, 240). When the
// request is refused, the window keeps 640 x 480 at a scale of 1.
TEST(DisplayWindow, FullScreenShowsThePictureInWhateverSizeTheWindowGot)
{
    for (bool refused : {false, true})
    {
        RunningApp run;
        run.FinishLoading();
        HeadlessWindowSystem& windows = *run.parts.windows;
        windows.screenSize = Point(1280, 1024);
        windows.refuseFullScreen = refused; // as an X server without a window manager would
        run.app.SetDisplayMode(false);      // Alt+Enter
        RunFor(run, 50);
        // The app counts itself as full screen even when the window system refused, and it shows
        // the frame in whatever size the window has.
        EXPECT_FALSE(run.app.physicallyWindowed);
        EXPECT_EQ(windows.lastPictureArea, refused ? Rect(0, 0, 640, 480) : Rect(0, 32, 1280, 960))
            << (refused ? "refused" : "granted");
        windows.PostWindowMouse(MessageKind::MouseMove, refused ? 320 : 640, refused ? 240 : 512);
        RunFor(run, 20);
        EXPECT_EQ(Point(run.app.widgetManager->GetLastMouseX(), run.app.widgetManager->GetLastMouseY()),
                  Point(320, 240));
        run.app.SetDisplayMode(true);
        RunFor(run, 50);
        EXPECT_EQ(windows.lastPictureArea, Rect(0, 0, 640, 480));
    }
}

// [SECTION] Focus

TEST(DisplayFocus, LosingFocusMutesAndAMuteOfTheProgramSurvives)
{
    struct Event
    {
        MessageKind kind;
        int wparam;
    };
    // An Activate with 0 deactivates and with 1 activates; a Size with 1 minimises and with 0
    // restores, as the case names show.
    struct Case
    {
        const char* name;
        bool programMute; // the program muted itself first
        bool muteOnFocusLoss;
        std::vector<Event> events;
        // One expected state per event; only the first events.size() entries are read.
        bool mutedAfter[4];
    } cases[] = {
        {"deactivate, activate",
         false,
         true,
         {{MessageKind::Activate, 0}, {MessageKind::Activate, 1}},
         {true, false}},
        {"minimise, restore", false, true, {{MessageKind::Size, 1}, {MessageKind::Size, 0}}, {true, false}},
        {"program mute", true, true, {{MessageKind::Activate, 0}, {MessageKind::Activate, 1}}, {true, true}},
        {"no automatic mute",
         false,
         false,
         {{MessageKind::Activate, 0}, {MessageKind::Activate, 1}},
         {false, false}},
        {"minimised while inactive",
         false,
         true,
         {{MessageKind::Activate, 0},
          {MessageKind::Size, 1},
          {MessageKind::Size, 0},
          {MessageKind::Activate, 1}},
         {true, true, true, false}},
    };
    for (const Case& c : cases)
    {
        RunningApp run;
        run.app.muteOnFocusLoss = c.muteOnFocusLoss;
        // A mute by the program must survive reactivation, which clears only the automatic mute
        // from focus loss.
        if (c.programMute)
            run.app.Mute(false);
        for (size_t i = 0; i < c.events.size(); ++i)
        {
            run.parts.windows->Post(c.events[i].kind, c.events[i].wparam);
            run.app.DispatchPendingMessages();
            EXPECT_EQ(run.app.IsMuted(), c.mutedAfter[i]) << c.name << ", event " << i;
            // The music's volume must follow the mute state, so the mute reaches the playing music
            // and not just the flag.
            EXPECT_EQ(run.app.recordingMusic->volume == 0.0, c.mutedAfter[i]) << c.name << ", event " << i;
        }
    }
}

TEST(DisplayFocus, ScreenSaverIsAllowedOnlyWhileThePlayerIsElsewhere)
{
    RunningApp run;
    run.FinishLoading();
    // Each check advances the clock 1100 ms and draws a frame before reading the desktop's flag,
    // so the flag reflects the current focus.
    auto check = [&]
    {
        run.parts.clock->Advance(1100);
        run.app.DrawChanges();
        return run.parts.desktop->screenSaverAllowed;
    };
    EXPECT_FALSE(check());
    run.parts.windows->Post(MessageKind::Activate, 0);
    run.app.DispatchPendingMessages();
    EXPECT_TRUE(check());
    run.parts.windows->Post(MessageKind::Activate, 1);
    run.app.DispatchPendingMessages();
    EXPECT_FALSE(check());
}

// [SECTION] Software cursor and screenshot

TEST(DisplayCursor, PictureCursorIsDrawnIntoTheFrameAtTheMouse)
{
    RunningApp run;
    run.FinishLoading();
    // An 11 x 11 opaque picture with one different pixel at its centre (5, 5), so the drawn
    // position can be found in the frame.
    std::vector<uint32_t> pixels(11 * 11, 0xFF00FF00);
    pixels[5 * 11 + 5] = 0xFFFF0000;
    MemoryImage cursor;
    cursor.SetBits(pixels.data(), 11, 11);
    run.app.SetCursorPicture(CURSOR_POINTER, &cursor);
    run.app.SetPictureCursors(true);
    // The window system reports the pointer inside the window, which the picture cursor needs in
    // order to be drawn.
    run.parts.windows->cursorOver = true;
    run.parts.windows->Post(MessageKind::MouseMove, 0, 200, 150);
    run.app.DispatchPendingMessages();
    run.parts.clock->Advance(30);
    run.RunWithoutSleeping();
    const HeadlessWindowSystem& windows = *run.parts.windows;
    // The frame is stored row by row, 640 pixels wide.
    auto shown = [&](int x, int y) { return windows.lastFrame[size_t(y) * 640 + size_t(x)]; };
    // Centred at (200, 150), the picture covers 195 to 205 across and 145 to 155 down, so (205,
    // 145) is its top-right corner and (206, 150) lies just outside it.
    EXPECT_EQ(shown(200, 150), 0xFFFF0000u) << "centred on the mouse";
    EXPECT_EQ(shown(205, 145), 0xFF00FF00u);
    EXPECT_NE(shown(206, 150), 0xFF00FF00u);

    // A move alone, with no widget to redraw, is shown when the display asks for it.
    const int presents = windows.presentCount;
    // Moves the cursor on the display directly, so no widget becomes dirty.
    run.app.GetDisplay()->SetCursorPos(300, 200);
    run.parts.clock->Advance(30);
    run.RunWithoutSleeping();
    EXPECT_GT(windows.presentCount, presents);

    // Leaving the window hides it.
    run.parts.windows->cursorOver = false;
    run.parts.clock->Advance(20);
    run.app.DispatchPendingMessages();
    EXPECT_EQ(run.app.GetDisplay()->GetCursorImage(), nullptr);
    EXPECT_EQ(windows.systemCursor, CURSOR_POINTER);
    // The picture is cleared before the local MemoryImage whose address was given goes out of
    // scope.
    run.app.SetCursorPicture(CURSOR_POINTER, nullptr);
}

TEST(DisplayScreenshot, DeveloperKeySavesTheLastFrameAsAPicture)
{
    RunningApp run;
    TempFolder home;
    // HOME and XDG_CONFIG_HOME point into the temporary folder, so the screenshot is written there
    // and not into the real home.
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.File("config").c_str(), 1);

    Graphics g(run.app.GetScreenImage());
    g.SetColor(Color(10, 200, 30));
    g.FillRect(0, 0, 640, 480);
    // Redraw makes the display hold the filled image as its last frame, which is the frame the key
    // saves.
    ASSERT_TRUE(run.app.GetDisplay()->Redraw());
    // F9 saves a screenshot only while the debug keys are on.
    run.app.debugKeysEnabled = true;
    run.parts.windows->Post(MessageKind::KeyDown, KEYCODE_F9);
    run.app.DispatchPendingMessages();

    // The environment is restored as soon as the key has been handled, before the assertions below
    // can end the test.
    setenv("HOME", savedHome.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(home.path))
        if (entry.path().extension() == ".png")
            saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    // rfind at position 0 checks that the file name starts with the prefix.
    EXPECT_EQ(saved[0].filename().string().rfind("Product-", 0), 0u);
    MemoryImage picture;
    ASSERT_TRUE(ImageLib::LoadIntoImage(saved[0].string(), picture, false));
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 480);
    // Bits 8 to 15 of a pixel hold the green channel, which must be within 1 of the 200 that was
    // drawn, allowing for rounding in the saved file.
    EXPECT_LE(std::abs(int((picture.GetPixel(320, 240) >> 8) & 0xFF) - 200), 1);
}

} // namespace
