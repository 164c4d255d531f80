// The SDL display on SDL's dummy video driver: the picture scaled into a larger window or over
// the whole screen with mouse positions mapped back to 640 x 480, both paths presenting, and
// textures let go of before the window goes.

#include "DisplayTestRig.h"

#include "framework/graphics/display/PictureScaler.h"
#include "framework/graphics/display/sdl/SdlDisplay.h"
#include "framework/platform/sdl/SdlWindowSystem.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vexo;
using namespace Vexo::Test;

namespace
{

// Opens a main window through SdlWindowSystem on SDL's dummy driver, puts a DDInterface over an
// SdlDisplay on it, and checks what reaches the window. Mouse moves pushed as SDL events come back
// through DispatchMessages in picture coordinates, and presented frames are compared with the
// captured frame scaled into the picture's area. The fixture's members are built in declaration
// order (clock, window system, backend, display), and TearDown resets the display before it
// destroys the window. Recorder keeps every dispatched message and answers each one as handled.
// Every window test skips when the window system cannot open or make its window.
struct Recorder : MessageHandler
{
    MessageResult HandleWindowMessage(const WindowMessage& message) override
    {
        messages.push_back(message);
        return MessageResult::Handled;
    }
    std::vector<WindowMessage> messages;
};

class SdlDisplayTest : public testing::Test
{
protected:
    // A window of the given client size (windowed) or over the screen, with the display on it.
    bool Open(bool windowed, int width, int height)
    {
        if (!windows.Open())
            return false;
        MainWindowSpec params;
        params.title = "Test";
        params.windowed = windowed;
        params.width = width;
        params.height = height;
        window = windows.CreateMainWindow(params);
        if (window == kNoWindow)
            return false;
        // Pumping and then flushing drops the events that creating the window queued, so a later
        // MoveArrivesAt sees only the move it pushed.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return true;
    }

    // Where a mouse move at window position (x, y) arrives.
    Point MoveArrivesAt(int x, int y)
    {
        SDL_Event event = {};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(windows.GetSdlWindow());
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
        Recorder recorder;
        windows.DispatchMessages(recorder);
        // The first MouseMove found is the answer; (-1, -1) means none arrived, and no expected
        // point equals it.
        for (const WindowMessage& message : recorder.messages)
            if (message.kind == MessageKind::MouseMove)
                return Point(message.x, message.y);
        return Point(-1, -1);
    }

    void TearDown() override
    {
        // The display goes first, so whatever it holds on the window is released while the window
        // still exists.
        display.reset();
        if (window != kNoWindow)
            windows.DestroyWindow(window);
    }

    FakeClock clock;
    SdlWindowSystem windows{clock};
    SdlDisplay backend{windows};
    std::unique_ptr<DDInterface> display = std::make_unique<DDInterface>(backend);
    WindowId window = kNoWindow;
};

TEST_F(SdlDisplayTest, WindowedAtTwiceTheSizeMapsTheMouseBack)
{
    if (!Open(true, 1280, 960))
        GTEST_SKIP() << windows.LastError();
    ASSERT_EQ(display->Init(window, true), DDInterface::RESULT_OK) << display->GetLastError();
    EXPECT_EQ(display->GetBitsPerPixel(), 32);
    // At twice 640 x 480 each coordinate halves: 200, 300 becomes 100, 150, and the last window
    // pixel 1279, 959 lands on the last picture pixel 639, 479.
    EXPECT_EQ(MoveArrivesAt(200, 300), Point(100, 150));
    EXPECT_EQ(MoveArrivesAt(1279, 959), Point(639, 479));
    Graphics(display->GetScreenImage()).FillRect(0, 0, 640, 480);
    EXPECT_TRUE(display->Redraw());
    // The identifier must end in the six characters "/dummy", so the first match has to sit at
    // size minus 6.
    EXPECT_EQ(backend.GetIdentifier().find("/dummy"), backend.GetIdentifier().size() - 6);
}

TEST_F(SdlDisplayTest, FullScreenFillsTheScreenAndMapsTheMouseBack)
{
    if (!Open(false, 640, 480))
        GTEST_SKIP() << windows.LastError();
    ASSERT_EQ(display->Init(window, false), DDInterface::RESULT_OK) << display->GetLastError();
    int w = 0;
    int h = 0;
    // A full-screen window takes the size of the current display mode, not the 640 x 480 it was
    // asked for.
    SDL_GetWindowSize(windows.GetSdlWindow(), &w, &h);
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0);
    EXPECT_EQ(w, mode.w);
    EXPECT_EQ(h, mode.h);
    // The picture keeps its aspect: the screen's centre is the picture's centre.
    EXPECT_EQ(MoveArrivesAt(w / 2, h / 2), Point(320, 240));
    EXPECT_TRUE(display->Redraw());
}

TEST_F(SdlDisplayTest, FramesFromMemoryAreShownBySdlsSoftwareRenderer)
{
    if (!Open(true, 640, 480))
        GTEST_SKIP() << windows.LastError();
    ASSERT_EQ(display->Init(window, true), DDInterface::RESULT_OK) << display->GetLastError();
    EXPECT_TRUE(windows.RendererIsSoftware());
    EXPECT_TRUE(display->Redraw());
    // The graphics device is made only when asked for, and it replaces the software renderer.
    ASSERT_NE(backend.GetRenderDevice(), nullptr);
    EXPECT_FALSE(windows.RendererIsSoftware());
    EXPECT_FALSE(backend.GetRenderDevice()->Caps().accelerated) << "the dummy driver draws in software";
}

TEST_F(SdlDisplayTest, UnevenScalesAreSmoothedIntoTheWindowAndPartsKeepItWhole)
{
    // 1000 x 800: the picture at 1000 x 750 between black bands of 25 rows.
    if (!Open(true, 1000, 800))
        GTEST_SKIP() << windows.LastError();
    ASSERT_EQ(display->Init(window, true), DDInterface::RESULT_OK) << display->GetLastError();
    const Rect area = windows.GetPictureFit().Area();
    // 1000 / 640 gives a scale of 1.5625, so 480 rows become 750, and the 50 rows left over split
    // into 25 above and 25 below.
    ASSERT_EQ(area, Rect(0, 25, 1000, 750));
    PictureScaler scaler;
    // A scaler set up for the same 640 x 480 to 1000 x 750 scale is the reference the window is
    // checked against.
    ASSERT_TRUE(scaler.Configure(640, 480, area.width, area.height));

    // The window's pixels against the captured frame scaled whole; the bands stay black.
    auto windowMatchesFrame = [&]() -> testing::AssertionResult
    {
        std::vector<uint32_t> frame;
        int fw = 0;
        int fh = 0;
        if (!display->CaptureFrame(frame, fw, fh) || fw != 640 || fh != 480)
            return testing::AssertionFailure() << "no frame";
        std::vector<uint32_t> scaled(size_t(area.width) * size_t(area.height));
        scaler.Scale(frame.data(), fw * 4, Rect(0, 0, area.width, area.height), scaled.data(),
                     area.width * 4);
        SDL_Surface* surface = SDL_GetWindowSurface(windows.GetSdlWindow());
        if (!surface || surface->w != 1000 || surface->h != 800)
            return testing::AssertionFailure() << "no window surface of the window's size";
        for (int y = 0; y < surface->h; ++y)
        {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                ptrdiff_t(y) * surface->pitch);
            for (int x = 0; x < surface->w; ++x)
            {
                const bool inside = area.Contains(x, y);
                // Only the colour channels are compared, with alpha masked off. Window row 25 is
                // scaled row 0, and pixels outside the area must be black.
                const uint32_t expected =
                    inside ? scaled[size_t(y - area.y) * size_t(area.width) + size_t(x)] & 0xFFFFFF : 0;
                if ((row[x] & 0xFFFFFF) != expected)
                    return testing::AssertionFailure() << "window pixel " << x << "," << y << " is "
                                                       << std::hex << row[x] << ", not " << expected;
            }
        }
        return testing::AssertionSuccess();
    };

    ScenePictures scene;
    scene.Draw(display->GetScreenImage());
    ASSERT_TRUE(display->Redraw());
    EXPECT_TRUE(windowMatchesFrame());

    // Only a part presented: the window still equals the whole frame scaled.
    Graphics g(display->GetScreenImage());
    g.SetColor(Color(250, 10, 120));
    g.FillRect(101, 37, 13, 7);
    const Rect part(101, 37, 13, 7);
    // 101 x 1.5625 is about 157.8, so the part's edges fall inside window pixels, and the
    // whole-frame comparison must still hold there.
    ASSERT_TRUE(display->Redraw(&part));
    EXPECT_TRUE(windowMatchesFrame());
}

TEST(SoftwareRasteriser, IsKnownByTheRendererItsOpenGlNames)
{
    struct Case
    {
        const char* description;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    // A software rasteriser's name counts even with version text after it, as the llvmpipe entry
    // shows, while a GPU name does not, even the one that mentions LLVM.
    for (const Case& c : cases)
        EXPECT_EQ(IsSoftwareRasteriser(c.description), c.software) << c.description;
}

TEST_F(SdlDisplayTest, SixteenBitAndAcceleratedPicturesPresent)
{
    if (!Open(true, 640, 480))
        GTEST_SKIP() << windows.LastError();
    // The wanted depth is read by Init, so it has to be set before Init is called.
    display->wantedBits = 16;
    ASSERT_EQ(display->Init(window, true), DDInterface::RESULT_OK) << display->GetLastError();
    EXPECT_EQ(display->GetBitsPerPixel(), 16);
    ScenePictures scene;
    scene.Draw(display->GetScreenImage());
    EXPECT_TRUE(display->Redraw());

    // Init runs again on the same window, this time for the accelerated picture, and Is3D confirms
    // that this path was taken.
    display->is3D = true;
    ASSERT_EQ(display->Init(window, true), DDInterface::RESULT_OK) << display->GetLastError();
    ASSERT_TRUE(display->Is3D());
    scene.Draw(display->GetScreenImage());
    EXPECT_TRUE(display->Redraw());
    std::vector<uint32_t> frame;
    int fw = 0;
    int fh = 0;
    ASSERT_TRUE(display->CaptureFrame(frame, fw, fh));
    // Index 10 * 640 + 10 is pixel 10, 10, and each channel may differ from 0x000040 by at most 4.
    EXPECT_LE(ChannelDistance(frame[size_t(10) * 640 + 10], 0x000040), 4)
        << "the opaque picture's first pixel";

    // The window's textures go with the device, before the window; images keep stale records.
    display->ReleaseDevice();
    windows.DestroyWindow(window);
    // With window set to kNoWindow, TearDown does not destroy the window a second time.
    window = kNoWindow;
    scene.opaque.NotePixelsChanged();
}

} // namespace
