// The main window and its surroundings: placement, Alt+Enter, the cursor, the live-image set and
// failures reported by the loading thread.

#include "AppTestSupport.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Vexo;
using namespace VexoTest;

namespace
{

TEST(AppWindow, WindowIsPlacedInsideTheWorkArea)
{
    // The window is 640 x 480 here. For the 1280 x 1024 area with no position, x = (1280 - 640) /
    // 2 = 320 and y = int(544 * 0.382) = 207. For the 1000 x 800 area at (100, 30), x = 280 and y
    // = 30 + int(122.24) = 152. Stored (-500, -20) clamps to (4, 4), and stored (1200, 900) to
    // (636, 540).
    struct Case
    {
        Rect workArea;
        int preferredX;
        int preferredY;
        int expectedX;
        int expectedY;
    } cases[] = {
        // No stored position: centred horizontally, top edge at 0.382 of the free height.
        {Rect(0, 0, 1280, 1024), -1, -1, 320, int(544 * 0.382)},
        {Rect(100, 30, 1000, 800), -1, -1, 100 + 180, 30 + int(320 * 0.382)},
        // A stored position stays at least 4 pixels inside on every side.
        {Rect(0, 0, 1280, 1024), 200, 150, 200, 150},
        {Rect(0, 0, 1280, 1024), -500, -20, 4, 4},
        {Rect(0, 0, 1280, 1024), 1200, 900, 1280 - 640 - 4, 1024 - 480 - 4},
    };
    for (const Case& c : cases)
    {
        TempFolder folder;
        HeadlessParts parts;
        TestApp app(parts, folder.File("settings.ini"));
        // The work area and the stored position must be set before Init, which places the window.
        parts.windows->workArea = c.workArea;
        app.preferredX = c.preferredX;
        app.preferredY = c.preferredY;
        app.Init();
        // The client rectangle's origin is checked, so the expected values are where the content
        // area lands.
        Rect client = parts.windows->GetClientRect(app.mainWindow);
        EXPECT_EQ(client.x, c.expectedX) << c.preferredX;
        EXPECT_EQ(client.y, c.expectedY) << c.preferredY;
        EXPECT_TRUE(app.physicallyWindowed);
    }
}

TEST(AppWindow, TooSmallADesktopStartsInFullScreen)
{
    TempFolder folder;
    HeadlessParts parts;
    TestApp app(parts, folder.File("settings.ini"));
    // A height of 460 cannot hold the 480-pixel window, so Init is expected to start in full
    // screen and clear windowedWanted as well.
    parts.windows->workArea = Rect(0, 0, 640, 460);
    app.Init();
    EXPECT_FALSE(app.windowedWanted);
    EXPECT_FALSE(app.physicallyWindowed);
}

TEST(AppWindow, AltEnterSwitchesModeAndBackAgain)
{
    RunningApp run;
    HeadlessWindowSystem& windows = *run.parts.windows;
    ASSERT_TRUE(run.app.windowedWanted);
    for (bool expectWindowed : {false, true})
    {
        // Each Alt+Enter, a system key-down of Return, flips the mode: first to full screen, then
        // back to windowed. After each one, the window must be shown with matching params, and the
        // widget manager must draw into the app's current screen image.
        windows.Post(MessageKind::SysKeyDown, KEYCODE_RETURN);
        run.app.DispatchPendingMessages();
        EXPECT_EQ(run.app.windowedWanted, expectWindowed);
        EXPECT_EQ(run.app.physicallyWindowed, expectWindowed);
        const auto* record = windows.Find(run.app.mainWindow);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->params.windowed, expectWindowed);
        EXPECT_TRUE(record->shown);
        EXPECT_EQ(run.app.widgetManager->GetScreenImage(), run.app.GetScreenImage());
    }
    // With windowed mode impossible, Alt+Enter stays in full screen.
    run.app.forceFullScreen = true;
    // forceFullScreen with SetDisplayMode(false) puts the app in full screen. The Alt+Enter that
    // follows is expected to leave windowedWanted false.
    run.app.SetDisplayMode(false);
    windows.Post(MessageKind::SysKeyDown, KEYCODE_RETURN);
    run.app.DispatchPendingMessages();
    EXPECT_FALSE(run.app.windowedWanted);
}

TEST(AppWindow, CursorFollowsTheKindAndTheWindow)
{
    RunningApp run;
    HeadlessWindowSystem& windows = *run.parts.windows;
    run.app.SetCursorKind(CURSOR_HAND);
    // Choosing a kind does not change the system cursor until the mouse is known to be over the
    // window.
    EXPECT_EQ(windows.systemCursor, CURSOR_POINTER) << "outside the window the arrow shows";

    windows.Post(MessageKind::MouseMove, 0, 30, 40);
    // cursorOver is set before the move is dispatched, so handling the move finds the cursor over
    // the window.
    windows.cursorOver = true;
    run.app.DispatchPendingMessages();
    EXPECT_TRUE(run.app.mouseInWindow);
    EXPECT_EQ(windows.systemCursor, CURSOR_HAND);
    run.app.SetCursorKind(CURSOR_TEXT);
    EXPECT_EQ(windows.systemCursor, CURSOR_TEXT);
    // 42 is outside 0..5, and the kind becomes CURSOR_NONE instead of being kept.
    run.app.SetCursorKind(42);
    EXPECT_EQ(run.app.cursorKind, CURSOR_NONE) << "kinds are kept within 0..5";

    // The heartbeat notices the cursor leaving: the widgets hear of it and the arrow returns.
    windows.cursorOver = false;
    // 20 ms on the fake clock, so the heartbeat has time to run during the following dispatch.
    run.parts.clock->Advance(20);
    run.app.DispatchPendingMessages();
    EXPECT_FALSE(run.app.mouseInWindow);
    EXPECT_FALSE(run.app.widgetManager->IsMouseIn());
    EXPECT_EQ(windows.systemCursor, CURSOR_POINTER);
}

TEST(AppWindow, PictureCursorsShowWhileEnabled)
{
    RunningApp run;
    HeadlessWindowSystem& windows = *run.parts.windows;
    DDInterface& display = *run.app.GetDisplay();
    MemoryImage hand;
    hand.Create(24, 30);
    hand.GetBits()[0] = 0xFF112233;
    run.app.SetCursorPicture(CURSOR_HAND, &hand);
    run.app.SetCursorPicture(7, &hand); // not a kind: ignored
    run.app.SetCursorKind(CURSOR_HAND);
    windows.cursorOver = true;
    windows.Post(MessageKind::MouseMove, 0, 10, 10);
    run.app.DispatchPendingMessages();
    // Even with a picture set for the current kind, the system cursor is used until picture
    // cursors are enabled.
    EXPECT_EQ(display.GetCursorImage(), nullptr) << "picture cursors are off by default";
    EXPECT_EQ(windows.systemCursor, CURSOR_HAND);

    run.app.SetPictureCursors(true);
    EXPECT_EQ(display.GetCursorImage(), &hand) << "the display draws the picture as its software cursor";
    // While the display draws the picture cursor, the system cursor is hidden.
    EXPECT_EQ(windows.systemCursor, CURSOR_NONE);

    run.app.SetCursorKind(CURSOR_TEXT); // no picture for this kind
    EXPECT_EQ(display.GetCursorImage(), nullptr);
    EXPECT_EQ(windows.systemCursor, CURSOR_TEXT);
    // hand is declared after run and so is destroyed first. Clearing the picture here leaves the
    // application holding no pointer to it.
    run.app.SetCursorPicture(CURSOR_HAND, nullptr);
}

TEST(AppWindow, LostDisplayIsRedrawnOnTheNextPresent)
{
    RunningApp run;
    run.FinishLoading();
    HeadlessWindowSystem& windows = *run.parts.windows;
    run.probe.dirtyEveryUpdate = true;
    // Makes the next present fail once, as a lost display would.
    windows.failPresents = 1;
    run.parts.clock->Advance(30);
    run.RunWithoutSleeping();
    EXPECT_EQ(windows.failedPresentCount, 1);
    run.parts.clock->Advance(30);
    // The next run presents again, with the full 640 x 480 frame, and surfaceLost is cleared.
    run.RunWithoutSleeping();
    EXPECT_FALSE(run.app.surfaceLost);
    EXPECT_GT(windows.presentCount, 0);
    EXPECT_EQ(windows.lastFrameWidth, 640);
    EXPECT_EQ(windows.lastFrameHeight, 480);
}

// A thread makes, changes and destroys images (plain and display images) while the main thread
// walks the live-image set dropping caches and textures, as Alt+Enter and a lost display do
// during the loading bar. Whether the two ever touch an image at the same moment is a matter of
// timing; ThreadSanitizer (scripts/test runs this test under it) reports any access to an image
// that the lock of the set does not order, whenever it happened.
TEST(AppWindow, LiveImagesCanBeWalkedWhileALoadingThreadMakesImages)
{
    RunningApp run;
    // Images already alive before the loader starts, for comparison at the end.
    const size_t before = run.app.CountLiveImages();
    // walking keeps the loader waiting until the first pair of walks has finished. done ends the
    // main thread's walking loop.
    std::atomic<bool> walking{false};
    std::atomic<bool> done{false};
    std::thread loader(
        [&]
        {
            while (!walking)
                std::this_thread::yield();
            for (int i = 0; i < 10000; ++i)
            {
                // Odd iterations make a DDImage and even ones a plain MemoryImage, each destroyed
                // at the end of its iteration. So every image enters and leaves the live-image set
                // while the main thread may be walking it.
                std::unique_ptr<MemoryImage> image =
                    i % 2 ? std::unique_ptr<MemoryImage>(std::make_unique<DDImage>())
                          : std::make_unique<MemoryImage>();
                image->Create(4, 4);
                image->GetBits()[0] = 0xFF000000u | uint32_t(i);
                image->NotePixelsChanged();
                image->SetTextureFlags(MemoryImage::kTextureNo16Bit);
            }
            done = true;
        });
    int walks = 0;
    while (!done)
    {
        // Both walks over the live-image set repeat until the loader finishes. walking is raised
        // only after the first pair.
        run.app.DropImageCaches();
        run.app.DropImageCachesAndTextures();
        walking = true;
        ++walks;
    }
    loader.join();
    // More than one walk means at least one walk ran after the loader was released.
    EXPECT_GT(walks, 1);
    // Every image the loader made is gone again, so the count is back where it started.
    EXPECT_EQ(run.app.CountLiveImages(), before);
}

TEST(AppWindow, LoadingFailureIsReportedOnTheMainThreadAndFailsTheRun)
{
    struct FailingApp : TestApp
    {
        using TestApp::TestApp;
        // Records the failure from the loading thread instead of showing it there.
        void LoadResources() override { RecordLoadingFailure("Failed to load images\\tank"); }
        void OnLoadingFinished() override { finished = true; }
        bool finished = false;
    };
    TempFolder folder;
    HeadlessParts parts;
    FailingApp app(parts, folder.File("settings.ini"));
    app.Init();
    app.BeginLoading();
    while (!app.loadingCompleted)
        std::this_thread::yield();
    EXPECT_TRUE(parts.desktop->shownBoxes.empty()) << "nothing is shown from the loading thread";
    // The main thread's step shows the recorded text as a FATAL ERROR box and returns false. It
    // also sets shutdown and exit code 1, and OnLoadingFinished is never called.
    EXPECT_FALSE(app.TryStepLogic());
    ASSERT_EQ(parts.desktop->shownBoxes.size(), 1u);
    EXPECT_EQ(parts.desktop->shownBoxes[0].text, "Failed to load images\\tank");
    EXPECT_EQ(parts.desktop->shownBoxes[0].title, "FATAL ERROR");
    EXPECT_TRUE(app.shutdown);
    EXPECT_EQ(app.GetExitCode(), 1);
    EXPECT_FALSE(app.finished);
}

} // namespace

namespace
{

TEST(AppWindow, DeveloperKeysNeedControlAltD)
{
    RunningApp run;
    HeadlessWindowSystem& windows = *run.parts.windows;
    auto press = [&](int key)
    {
        windows.Post(MessageKind::KeyDown, key);
        run.app.DispatchPendingMessages();
    };
    // Before developer keys are on, F3 changes nothing and is passed to the widgets like any key.
    press(KEYCODE_F3);
    EXPECT_FALSE(run.app.showFrameRate) << "developer keys start off";
    EXPECT_EQ(run.probe.keys.back(), KEYCODE_F3) << "and the key goes to the widgets";

    // Alt is only posted here and is dispatched with the Control press. Then D with Alt and
    // Control held turns developer keys on.
    windows.Post(MessageKind::SysKeyDown, KEYCODE_MENU);
    press(KEYCODE_CONTROL);
    press('D');
    EXPECT_TRUE(run.app.debugKeysEnabled);
    // The key-ups are only posted here. They are dispatched with the next press, before F3.
    for (int key : {KEYCODE_MENU, KEYCODE_CONTROL, int('D')})
        windows.Post(MessageKind::KeyUp, key);

    size_t keysBefore = run.probe.keys.size();
    press(KEYCODE_F3);
    EXPECT_TRUE(run.app.showFrameRate);
    EXPECT_EQ(run.probe.keys.size(), keysBefore) << "a developer key is consumed";
    // 1500 ms of running gives the frame-rate display time to put an fps figure in the window
    // title. A second F3 restores the plain title.
    run.FinishLoading();
    run.parts.clock->Advance(1500);
    run.RunWithoutSleeping();
    EXPECT_NE(windows.Find(run.app.mainWindow)->params.title.find(" fps"), std::string::npos);
    press(KEYCODE_F3);
    EXPECT_EQ(windows.Find(run.app.mainWindow)->params.title, "Test");

    // F8 switches to accelerated mode and reports the change in a Mode Switch box.
    press(KEYCODE_F8);
    EXPECT_TRUE(run.app.IsAccelerated());
    ASSERT_FALSE(run.parts.desktop->shownBoxes.empty());
    EXPECT_EQ(run.parts.desktop->shownBoxes.back().title, "Mode Switch");
    EXPECT_EQ(run.parts.desktop->shownBoxes.back().text, "3D-Mode: ON");
}

TEST(AppWindow, LoadImageFileGivesTheCallerAnImageOrNothing)
{
    RunningApp run;
    // A 2 x 1 uncompressed 32-bit TGA, top row first.
    const unsigned char tga[] = {0, 0, 2, 0,  0,    0,    0,    0,    0,    0,    0,    0,    2,
                                 0, 1, 0, 32, 0x28, 0x30, 0x20, 0x10, 0xFF, 0x01, 0x02, 0x03, 0x80};
    // The file is written under the .tga name, while LoadImageFile is given the name without the
    // extension and is expected to find it.
    std::string path = run.folder.File("pic.tga");
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(tga, 1, sizeof(tga), file);
    std::fclose(file);

    std::unique_ptr<MemoryImage> image = run.app.LoadImageFile(run.folder.File("pic"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->GetBits()[0], 0xFF102030u);
    // A name with no matching file yields nullptr, not an empty image.
    EXPECT_EQ(run.app.LoadImageFile(run.folder.File("missing")), nullptr);
}

} // namespace
