// The display device on the headless back end: result codes, refresh rates, presenting in both
// depths, the software cursor, display images and their surfaces.

#include "DisplayTestRig.h"

#include "framework/graphics/display/D3DInterface.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vexo;
using namespace Vexo::Test;

namespace
{

using Step = HeadlessDisplay::Step;

// Drives a DDInterface display over the headless back end through DisplayRig. A test sets back-end
// knobs such as desktop depth, refresh rate, acceleration or a step made to fail, then calls Init,
// draws through Graphics and checks the frame that Redraw hands to the headless window system. The
// DisplayDevice tests cover init result codes, refresh limits, presenting at 32 and 16 bits, and
// the software cursor, which shows in the presented frame but not in the captured one.
// DisplayImage tests follow a DDImage's pixels between memory and a display surface. HardwareLayer
// tests cover texture pieces, texture formats and the D3DTester verdicts.
TEST(DisplayDevice, EveryFailingStepGivesItsResultCode)
{
    struct Case
    {
        Step step;
        bool windowed;
        int result;
        const char* error;
    } cases[] = {
        {Step::Create, true, DDInterface::RESULT_DD_CREATE_FAIL, "CreateDisplay: "},
        {Step::FullScreen, false, DDInterface::RESULT_EXCLUSIVE_FAIL, "SetCooperativeLevel FullScreen: "},
        {Step::DisplayMode, false, DDInterface::RESULT_DISPCHANGE_FAIL, "SetDisplayMode FullScreen: "},
        {Step::Primary, true, DDInterface::RESULT_SURFACE_FAIL, "CreateSurface Windowed Primary: "},
        {Step::Primary, false, DDInterface::RESULT_SURFACE_FAIL, "CreateSurface FullScreen Primary: "},
        {Step::DrawSurface, true, DDInterface::RESULT_SURFACE_FAIL, "CreateSurface Windowed DrawSurface: "},
        {Step::Viewport, true, DDInterface::RESULT_FAIL, "SetViewport Windowed: "},
        {Step::CursorArea, true, DDInterface::RESULT_SURFACE_FAIL, "CreateSurface OldCursorArea: "},
    };
    for (const Case& c : cases)
    {
        DisplayRig rig;
        // The back end fails this one step once, so the retry below shows that Init recovers from
        // a failure that does not repeat.
        rig.backend.Fail(c.step, 1);
        EXPECT_EQ(rig.Init(c.windowed), c.result) << c.error;
        // rfind with position 0 only looks for a match at the start, so this checks that the last
        // error begins with the case's prefix.
        EXPECT_EQ(rig.display.GetLastError().rfind(c.error, 0), 0u) << rig.display.GetLastError();
        EXPECT_FALSE(rig.display.IsInitialised());
        // A failed Init must leave nothing to present, so Redraw reports false rather than
        // drawing.
        EXPECT_FALSE(rig.display.Redraw()) << "nothing is presented without a display";
        // The failure was a passing one: the next attempt works.
        EXPECT_EQ(rig.Init(c.windowed), DDInterface::RESULT_OK) << c.error;
        EXPECT_TRUE(rig.display.Redraw());
    }

    // A desktop the device cannot draw on refuses windowed mode; full screen picks its own depth.
    DisplayRig rig;
    // The device can only draw on a 32 or 16 bit desktop, so a 24 bit desktop makes windowed Init
    // fail, while full screen Init still succeeds because it picks its own depth.
    rig.backend.desktopBits = 24;
    EXPECT_EQ(rig.Init(true), DDInterface::RESULT_INVALID_COLORDEPTH);
    EXPECT_EQ(rig.Init(false), DDInterface::RESULT_OK);

    // The hardware layer's failure.
    DisplayRig accelerated;
    // is3D is set before Init so that Init also builds the hardware layer, and that is where the
    // RenderDevice step fails.
    accelerated.display.is3D = true;
    accelerated.backend.Fail(Step::RenderDevice, 1);
    EXPECT_EQ(accelerated.Init(), DDInterface::RESULT_3D_FAIL);
    EXPECT_EQ(accelerated.display.GetLastError().rfind("3D init error: ", 0), 0u);
    // Pins the text table as it stands: RESULT_3D_FAIL has no name of its own and comes back as
    // the unknown text, while INVALID_COLORDEPTH has its own.
    EXPECT_STREQ(DDInterface::ResultText(DDInterface::RESULT_3D_FAIL), "RESULT_UNKNOWN");
    EXPECT_STREQ(DDInterface::ResultText(DDInterface::RESULT_INVALID_COLORDEPTH),
                 "RESULT_INVALID_COLORDEPTH");
}

TEST(DisplayDevice, RefreshRateIsLimitedTo60To100)
{
    struct Case
    {
        int reported;
        int rate;
        int milliseconds;
    } cases[] = {{0, 60, 16}, {50, 60, 16}, {60, 60, 16}, {75, 75, 13}, {100, 100, 10}, {120, 100, 10}};
    for (const Case& c : cases)
    {
        DisplayRig rig;
        rig.backend.refreshRate = c.reported;
        ASSERT_EQ(rig.Init(), DDInterface::RESULT_OK);
        EXPECT_EQ(rig.display.GetRefreshRate(), c.rate) << c.reported;
        EXPECT_EQ(rig.display.GetMillisecondsPerRefresh(), c.milliseconds) << c.reported;
    }
}

TEST(DisplayDevice, FramesArePresentedInEitherDepth)
{
    for (int depth : {32, 16})
    {
        DisplayRig rig;
        rig.backend.desktopBits = depth;
        ASSERT_EQ(rig.Init(), DDInterface::RESULT_OK);
        EXPECT_EQ(rig.display.GetBitsPerPixel(), depth);
        Graphics g(rig.display.GetScreenImage());
        g.SetColor(Color(200, 100, 50));
        g.FillRect(0, 0, 640, 480);
        g.SetColor(Color(0, 0, 255, 128));
        g.FillRect(10, 10, 20, 20);
        g.SetColor(Color(255, 255, 255));
        g.DrawLine(0, 479, 639, 479);
        ASSERT_TRUE(rig.display.Redraw());
        ASSERT_EQ(rig.windows.lastFrameWidth, 640);
        // At 16 bits the red and blue channels keep 5 bits and green keeps 6, so a channel can be
        // off by up to 8 after the round trip.
        const int tolerance = depth == 16 ? 8 : 1;
        EXPECT_LE(ChannelDistance(rig.Shown(100, 100), 0xC86432), tolerance) << depth;
        // Half-alpha blue over (200,100,50) gives about (100,50,153), which is 0x643299; the extra
        // 2 allows for rounding, since alpha 128 is not exactly half of 255.
        EXPECT_LE(ChannelDistance(rig.Shown(15, 15), 0x643299), tolerance + 2) << depth;
        // The line runs along the whole bottom row, so x 320 on y 479 must be white.
        EXPECT_LE(ChannelDistance(rig.Shown(320, 479), 0xFFFFFF), tolerance) << depth;
        // The screen image reads the surface back.
        EXPECT_LE(ChannelDistance(rig.display.GetScreenImage()->GetBits()[100 * 640 + 100], 0xC86432),
                  tolerance);
    }
}

// A 9 x 9 cursor: magenta with a yellow centre (its hot spot).
struct CursorPicture
{
    CursorPicture()
    {
        // 81 is 9 x 9, and index 40 is row 4, column 4, the centre pixel that becomes the yellow
        // hot spot.
        std::vector<uint32_t> pixels(81, 0xFFFF00FF);
        pixels[40] = 0xFFFFFF00;
        image.SetBits(pixels.data(), 9, 9);
    }
    MemoryImage image;
};

// The parameter is a desktop depth, except that 3 selects the hardware layer and leaves the depth
// at the rig's default.
class SoftwareCursor : public ::testing::TestWithParam<int> // 32, 16, or 3 for the accelerated path
{
};

TEST_P(SoftwareCursor, IsDrawnCentredAndTheFrameIsLeftUnchanged)
{
    DisplayRig rig;
    if (GetParam() == 3)
        rig.display.is3D = true;
    else
        rig.backend.desktopBits = GetParam();
    ASSERT_EQ(rig.Init(), DDInterface::RESULT_OK);
    ScenePictures scene;
    scene.Draw(rig.display.GetScreenImage());
    ASSERT_TRUE(rig.display.Redraw());
    const std::vector<uint32_t> plain = rig.windows.lastFrame;

    CursorPicture cursor;
    EXPECT_TRUE(rig.display.SetCursorImage(&cursor.image));
    // Setting the same image again reports that nothing changed.
    EXPECT_FALSE(rig.display.SetCursorImage(&cursor.image)) << "no change";
    // At (2, 478) the 9 x 9 cursor spans x -2..6 and y 474..482, so the left and bottom edges clip
    // it.
    for (Point at : {Point(100, 100), Point(300, 200), Point(2, 478)})
    {
        rig.display.StoreCursorPos(at.x, at.y);
        ASSERT_TRUE(rig.display.Redraw());
        EXPECT_EQ(rig.Shown(at.x, at.y), 0xFFFFFF00u) << "the hot spot is the picture's centre";
        // (x+4, y-4) is the cursor's top-right corner, which lies inside the frame even at (2,
        // 478); alpha is masked off so that only the colour is compared.
        EXPECT_EQ(rig.Shown(at.x + 4, at.y - 4) & 0xFFFFFF, 0xFF00FFu);
        int changed = 0;
        for (size_t i = 0; i < plain.size(); ++i)
            changed += rig.windows.lastFrame[i] != plain[i] ? 1 : 0;
        // The cursor covers at most 81 pixels, and fewer when it is clipped or where it matches
        // the scene.
        EXPECT_LE(changed, 81) << "only the cursor differs from the frame";
        EXPECT_EQ(rig.display.GetDrawnCursorPos(), at);

        // The frame itself is as it was drawn.
        std::vector<uint32_t> frame;
        int w = 0;
        int h = 0;
        // The captured frame must not show the cursor. Alpha is forced to 0xFF on both sides, so
        // only the colour channels have to match.
        ASSERT_TRUE(rig.display.CaptureFrame(frame, w, h));
        for (size_t i = 0; i < plain.size(); ++i)
            ASSERT_EQ(frame[i] | 0xFF000000u, plain[i] | 0xFF000000u)
                << "pixel " << i % 640 << ", " << i / 640;
    }

    // Removing the image must bring back the exact earlier frame, with no cursor pixels left
    // behind.
    EXPECT_TRUE(rig.display.SetCursorImage(nullptr));
    ASSERT_TRUE(rig.display.Redraw());
    EXPECT_EQ(rig.windows.lastFrame, plain) << "no trace of the cursor is left";
}

INSTANTIATE_TEST_SUITE_P(Paths, SoftwareCursor, ::testing::Values(32, 16, 3));

TEST(DisplayDevice, CursorMovesAskForARedrawOnlyWhenTheyMoveIt)
{
    DisplayRig rig;
    ASSERT_EQ(rig.Init(), DDInterface::RESULT_OK);
    CursorPicture cursor;
    rig.display.SetCursorImage(&cursor.image);
    rig.display.StoreCursorPos(50, 60);
    // StoreCursorPos only records the position for the next Redraw and raises no request.
    EXPECT_FALSE(rig.display.TakeCursorRedrawRequest()) << "storing waits for the next frame";
    ASSERT_TRUE(rig.display.Redraw());
    // SetCursorPos compares against the position last drawn, (50, 60), so moving to the same place
    // asks for nothing.
    rig.display.SetCursorPos(50, 60);
    EXPECT_FALSE(rig.display.TakeCursorRedrawRequest()) << "drawn there already";
    rig.display.SetCursorPos(51, 60);
    EXPECT_TRUE(rig.display.TakeCursorRedrawRequest());
    // Taking the request clears it, so a second take returns false.
    EXPECT_FALSE(rig.display.TakeCursorRedrawRequest()) << "asked once";
}

TEST(DisplayDevice, AcceleratedFrameMatchesTheSoftwareFrame)
{
    ScenePictures scene;
    std::vector<uint32_t> frames[2];
    for (int path = 0; path < 2; ++path)
    {
        DisplayRig rig;
        rig.display.is3D = path == 1;
        ASSERT_EQ(rig.Init(), DDInterface::RESULT_OK);
        ASSERT_EQ(rig.display.Is3D(), path == 1);
        scene.Draw(rig.display.GetScreenImage());
        ASSERT_TRUE(rig.display.Redraw());
        // One Redraw presents through the render target once on the accelerated path (path 1) and
        // never on the software path (path 0).
        EXPECT_EQ(rig.backend.targetPresents, path);
        frames[path] = rig.windows.lastFrame;
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    int worst = 0;
    int differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < frames[0].size(); ++i)
    {
        int distance = ChannelDistance(frames[0][i], frames[1][i]);
        // The post-increment is 0 only on the first pixel that differs by more than 4, so first
        // keeps the earliest such index while differing counts all of them.
        if (distance > 4 && differing++ == 0)
            first = i;
        worst = std::max(worst, distance);
    }
    EXPECT_EQ(differing, 0) << "first at " << first % 640 << ", " << first / 640 << ": software " << std::hex
                            << frames[0][first] << ", accelerated " << frames[1][first] << std::dec
                            << "; largest difference " << worst;
}

TEST(DisplayDevice, RunTimeFailureOfTheHardwareLayerTurnsItOff)
{
    DisplayRig rig;
    rig.display.is3D = true;
    ASSERT_EQ(rig.Init(), DDInterface::RESULT_OK);
    ASSERT_TRUE(rig.display.Redraw());
    // A failure reported on the device makes the next Redraw fail, switch is3D off and set both
    // failure flags.
    rig.display.GetHardware()->GetDevice().ReportFailure("device lost");
    EXPECT_FALSE(rig.display.Redraw());
    EXPECT_FALSE(rig.display.is3D);
    EXPECT_TRUE(rig.display.hardwareFrameFailed);
    EXPECT_TRUE(rig.display.hardwareEverFailed);
    // With is3D now false, the next Init comes up on the software path and presents again.
    ASSERT_EQ(rig.Init(), DDInterface::RESULT_OK);
    EXPECT_FALSE(rig.display.Is3D());
    EXPECT_TRUE(rig.display.Redraw());
}

// [SECTION] Display images

TEST(DisplayImage, OpaqueImagesDrawOnTheirSurfaceAndKeepTheirPixelsAcrossInit)
{
    DisplayRig rig;
    ASSERT_EQ(rig.Init(), DDInterface::RESULT_OK);
    ScenePictures scene;
    DDImage image(&rig.display);
    std::vector<uint32_t> original(scene.opaque.PeekBits(), scene.opaque.PeekBits() + 64 * 48);
    image.SetBits(original.data(), 64, 48);

    // Drawn onto the screen, it gets a surface of its own and is copied from it.
    Graphics screen(rig.display.GetScreenImage());
    // Drawing the image moves its pixels onto a surface of its own; the screen pixel at (109, 57)
    // is image pixel (9, 7).
    screen.DrawImage(&image, 100, 50);
    EXPECT_TRUE(image.HasSurface());
    EXPECT_EQ(rig.display.GetScreenImage()->GetBits()[(50 + 7) * 640 + 100 + 9], original[7 * 64 + 9]);

    // Drawing into it goes to the surface; its pixels come back from there.
    Graphics g(&image);
    g.SetColor(Color(10, 20, 30));
    g.FillRect(0, 0, 8, 8);
    g.DrawLine(0, 47, 63, 47);
    EXPECT_TRUE(image.HasSurface());
    // After drawing into the image, its memory copy is dropped, and GetBits reads the pixels back
    // from the surface.
    EXPECT_FALSE(image.HasBits());
    // 0x0A141E is the fill colour (10, 20, 30); pixel (3, 3) lies inside the 8 x 8 fill.
    EXPECT_LE(ChannelDistance(image.GetBits()[3 * 64 + 3], 0x0A141E), 1);
    // Pixel (30, 47) lies on the bottom-row line, which checks that lines reach the surface.
    EXPECT_LE(ChannelDistance(image.GetBits()[47 * 64 + 30], 0x0A141E), 1) << "lines draw on surfaces";
    const std::vector<uint32_t> drawn(image.GetBits(), image.GetBits() + 64 * 48);

    // Another depth: the image gives its surface up and gets a new one, pixels unchanged.
    rig.backend.desktopBits = 16;
    // Init at the new depth recreates the image's surface at 2 bytes per pixel, yet GetBits still
    // returns exactly the pixels drawn before.
    ASSERT_EQ(rig.Init(), DDInterface::RESULT_OK);
    EXPECT_TRUE(image.HasSurface());
    EXPECT_EQ(image.GetSurface()->GetBytesPerPixel(), 2);
    EXPECT_EQ(std::vector<uint32_t>(image.GetBits(), image.GetBits() + 64 * 48), drawn);

    // Changed memory pixels count: the surface is given up.
    image.GetBits()[0] = 0xFF123456;
    // Writing through GetBits is only taken into account after NotePixelsChanged, which drops the
    // surface and keeps the memory pixels.
    image.NotePixelsChanged();
    EXPECT_FALSE(image.HasSurface());
    EXPECT_EQ(image.GetBits()[0], 0xFF123456u);
}

TEST(DisplayImage, ImagesWithTransparencyDrawInMemory)
{
    DisplayRig rig;
    ASSERT_EQ(rig.Init(), DDInterface::RESULT_OK);
    DDImage image(&rig.display);
    // Alpha 0x80 on every pixel keeps this image in memory instead of on a surface.
    image.SetBits(std::vector<uint32_t>(16 * 16, 0x80FF0000).data(), 16, 16);
    Graphics g(&image);
    g.SetColor(Color(0, 255, 0));
    g.FillRect(0, 0, 4, 4);
    g.DrawLine(0, 8, 15, 8);
    EXPECT_FALSE(image.HasSurface());
    EXPECT_EQ(image.GetBits()[0], 0xFF00FF00u);
    // In memory the fill is written as opaque green, but the line leaves row 8 as it was.
    EXPECT_EQ(image.GetBits()[8 * 16 + 5], 0x80FF0000u) << "no lines in memory";

    // Without a display a display image is a memory image.
    DDImage alone(nullptr);
    alone.SetBits(std::vector<uint32_t>(4, 0xFF000000).data(), 2, 2);
    Graphics(&alone).FillRect(0, 0, 2, 2);
    EXPECT_FALSE(alone.HasSurface());
}

TEST(DisplayImage, ImagesOutliveTheirDisplay)
{
    auto rig = std::make_unique<DisplayRig>();
    ASSERT_EQ(rig->Init(), DDInterface::RESULT_OK);
    DDImage image(&rig->display);
    image.SetBits(std::vector<uint32_t>(4, 0xFF102030).data(), 2, 2);
    Graphics(&image).FillRect(0, 0, 1, 1); // black, on its surface
    ASSERT_TRUE(image.HasSurface());
    // Destroying the display detaches the image: its display is null, its surface is gone, and the
    // pixels drawn on the surface are back in memory.
    rig.reset();
    EXPECT_EQ(image.GetDisplay(), nullptr);
    EXPECT_FALSE(image.HasSurface());
    EXPECT_EQ(image.GetBits()[0], 0xFF000000u);
    EXPECT_EQ(image.GetBits()[3], 0xFF102030u);
}

// [SECTION] Hardware layer

TEST(HardwareLayer, TexturesAreUploadedAgainOnlyWhenTheImageChanges)
{
    DisplayRig rig;
    rig.display.is3D = true;
    ASSERT_EQ(rig.Init(), DDInterface::RESULT_OK);
    D3DInterface& layer = *rig.display.GetHardware();
    MemoryImage image;
    image.SetBits(std::vector<uint32_t>(300 * 200, 0xFF336699).data(), 300, 200);
    Graphics g(rig.display.GetScreenImage());
    const size_t before = layer.CountTextures();
    g.DrawImage(&image, 0, 0);
    // 300 pixels wide is split into pieces of 256 and 64, which gives 320 and covers the width, so
    // the image takes two textures.
    EXPECT_EQ(layer.CountTextures(), before + 2) << "300 x 200: a 256 and a 64 piece";
    const int uploads = layer.GetUploadCount();
    // Drawing again, even at another place, reuses the textures and uploads nothing.
    g.DrawImage(&image, 10, 10);
    EXPECT_EQ(layer.GetUploadCount(), uploads) << "unchanged: drawn from its textures";

    image.GetBits()[0] = 0xFFFFFFFF;
    image.NotePixelsChanged();
    g.DrawImage(&image, 0, 0);
    // After NotePixelsChanged the next draw uploads once and keeps the same pieces.
    EXPECT_EQ(layer.GetUploadCount(), uploads + 1);
    EXPECT_EQ(layer.CountTextures(), before + 2) << "the same pieces, new pixels";

    image.SetTextureFlags(MemoryImage::kTextureFewPieces);
    g.DrawImage(&image, 0, 0);
    ASSERT_TRUE(rig.display.Redraw());
    // Old textures go back to the device only when a new scene starts, so the count is checked
    // after a Redraw and one more draw.
    g.FillRect(0, 0, 1, 1); // a new scene gives the old textures back to the device
    EXPECT_EQ(layer.CountTextures(), before + 1) << "one 512 x 256 piece";

    image.ReleaseTexture();
    ASSERT_TRUE(rig.display.Redraw());
    // ReleaseTexture frees the image's texture, which again shows in the count only once a new
    // scene begins.
    g.FillRect(0, 0, 1, 1);
    EXPECT_EQ(layer.CountTextures(), before);
}

// 16-bit colour textures for opaque images only on a 16-bit display drawn by a graphics card: a
// software rasteriser would convert them on every draw.
TEST(HardwareLayer, OpaqueImagesGetSixteenBitTexturesOnlyFromACardOnASixteenBitDisplay)
{
    struct Case
    {
        int depth;
        bool accelerated;
        TextureFormat format;
    } cases[] = {
        {16, true, TextureFormat::Rgb565},
        {16, false, TextureFormat::Argb8888},
        {32, true, TextureFormat::Argb8888},
        {32, false, TextureFormat::Argb8888},
    };
    // Only the 16 bit, accelerated case expects Rgb565; the other three expect Argb8888.
    for (const Case& c : cases)
    {
        DisplayRig rig;
        rig.backend.desktopBits = c.depth;
        rig.backend.renderDeviceAccelerated = c.accelerated;
        rig.display.is3D = true;
        ASSERT_EQ(rig.Init(), DDInterface::RESULT_OK);
        MemoryImage image;
        image.SetBits(std::vector<uint32_t>(16 * 16, 0xFF336699).data(), 16, 16);
        Graphics g(rig.display.GetScreenImage());
        g.DrawImage(&image, 0, 0);
        // A null result means the image was given no hardware textures at all.
        auto* textures = dynamic_cast<HardwareTextures*>(image.GetTextureData());
        ASSERT_NE(textures, nullptr) << c.depth << (c.accelerated ? " card" : " software");
        EXPECT_EQ(textures->format, c.format) << c.depth << (c.accelerated ? " card" : " software");
    }
}

TEST(HardwareLayer, RenderTestsPassOnTheSoftwareRenderer)
{
    DisplayRig rig;
    // Creating the back end directly, without Init, gives a render device to test; empty failure
    // and warning strings mean that every render test passed.
    ASSERT_TRUE(rig.backend.Create(rig.window));
    RenderDevice* device = rig.backend.GetRenderDevice();
    ASSERT_NE(device, nullptr);
    HardwareTestResult result = D3DTester::RunRenderTests(*device);
    EXPECT_EQ(result.failureReason, "");
    EXPECT_EQ(result.warning, "");
}

TEST(HardwareLayer, TestJudgesMemoryRendererAndFormats)
{
    struct Case
    {
        // -1 stands for an unknown amount, which neither fails nor warns.
        int videoMemoryMB; // -1 unknown
        bool accelerated;
        const char* failure;
        const char* warning;
    } cases[] = {
        {-1, true, "", ""},
        {20, true, "", ""},
        {9, true, "", "Low video memory."}, // 9 + 1 for the screen: 10 is below 14
        {4, true, "Not enough video memory.", ""},
        {-1, false, "Unsupported video card: software", ""},
        {9, false, "Unsupported video card: software", "Low video memory."},
    };
    for (const Case& c : cases)
    {
        DisplayRig rig;
        rig.backend.videoMemoryMB = c.videoMemoryMB;
        rig.backend.renderDeviceAccelerated = c.accelerated;
        ASSERT_TRUE(rig.backend.Create(rig.window));
        D3DTester tester(rig.backend, nullptr);
        // The case comment counts the 640 x 480 x 4 byte screen as 1 MB more: 4 + 1 = 5 is below 6
        // and fails, 9 + 1 = 10 is below 14 and warns. The software renderer fails on its own,
        // whatever the memory.
        HardwareTestResult result = tester.Run(6, 14, 640 * 480 * 4);
        EXPECT_EQ(result.failureReason, c.failure) << c.videoMemoryMB;
        EXPECT_EQ(result.warning, c.warning) << c.videoMemoryMB;
        EXPECT_TRUE(result.fresh);
    }
}

} // namespace
