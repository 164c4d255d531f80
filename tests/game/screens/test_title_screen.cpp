// The title screen: a click skips the intro only once the screen has the focus, the end of the
// movie starts the loading, the loading bar follows the loading count (also before the loading
// thread has set its total), "CLICK HERE TO PLAY" waits for the slider's whole travel, and its
// click opens the main menu and lets the title go.

#include "ScreenRig.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/TitleScreen.h"

#include <gtest/gtest.h>

#include <climits>

using namespace IronBarrage;
using ScreenTest::ScreenRig;

namespace
{

// A fresh title screen in the rig's manager (the one Init made is dropped).
struct TitleRig : ScreenRig
{
    TitleRig()
    {
        DropTitle();
        title = new TitleScreen(&app);
        EXPECT_FALSE(title->mouseVisible) << "not clickable before it has the focus";
        app.titleScreen = title;
        manager->AddWidget(title);
    }
    // Runs the title's own updates (the manager would also run the movie's).
    void TitleSteps(int count)
    {
        for (int i = 0; i < count; ++i)
            title->Update();
    }
    TitleScreen* title = nullptr;
};

TEST(TitleScreen, AClickSkipsTheIntroOnceTheScreenHasTheFocus)
{
    TitleRig rig;
    TitleScreen* title = rig.title;
    ASSERT_NE(title->GetMovie(), nullptr);
    EXPECT_TRUE(title->GetMovie()->IsPlaying()) << title->GetMovie()->GetError();
    EXPECT_TRUE(title->mouseVisible);
    EXPECT_EQ(rig.manager->GetFocus(), title);
    EXPECT_EQ(rig.manager->GetWidgets().front(), title->GetMovie()) << "the movie plays behind the screen";

    rig.Steps(100);
    EXPECT_EQ(title->GetFade(), TitleScreen::kMovieOn);

    // After the focus went elsewhere, the first click only arms the screen.
    title->FocusLost();
    title->MouseDown(10, 10, 1);
    EXPECT_NE(title->GetMovie(), nullptr);
    title->MouseDown(10, 10, 1);
    EXPECT_EQ(title->GetMovie(), nullptr) << "the second click skips";
    EXPECT_EQ(title->GetFade(), 255);
    ASSERT_NE(rig.app.music, nullptr);
    ASSERT_FALSE(rig.app.music->calls.empty());
    EXPECT_EQ(rig.app.music->calls.back(), "FadeOutAll 1 0.004");
    rig.Steps(1); // the movie widget goes with the deferred deletion
}

TEST(TitleScreen, AnIntroThatEndsByItselfStartsTheLoading)
{
    TitleRig rig;
    rig.Steps(499);
    EXPECT_NE(rig.title->GetMovie(), nullptr);
    rig.Steps(1); // 5 seconds: the movie ends, then the title takes its first step
    EXPECT_EQ(rig.title->GetMovie(), nullptr);
    EXPECT_EQ(rig.title->GetFade(), 253);
    rig.Steps(126);
    EXPECT_EQ(rig.title->GetFade(), 1);
    EXPECT_EQ(rig.title->GetBadgeAngle(), 0.0);
    rig.Steps(1);
    EXPECT_EQ(rig.title->GetFade(), 0);
    EXPECT_DOUBLE_EQ(rig.title->GetBadgeAngle(), 0.02) << "the badge glows once the veil is gone";
    rig.Steps(300);
    EXPECT_DOUBLE_EQ(rig.title->GetBadgeAngle(), 3.1415);
}

// The centre x of the red pixels, or INT_MIN when there are none.
int RedCentre(const Vexo::MemoryImage& canvas)
{
    int lo = INT_MAX, hi = INT_MIN;
    for (int y = 0; y < canvas.GetHeight(); ++y)
        for (int x = 0; x < canvas.GetWidth(); ++x)
            if (((canvas.GetPixel(x, y) >> 16) & 0xFF) >= 250 && (canvas.GetPixel(x, y) & 0xFFFF) <= 0x0505)
            {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return hi == INT_MIN ? INT_MIN : (lo + hi + 1) / 2;
}

TEST(TitleScreen, LoadingBarFollowsTheCountEvenBeforeTheTotalIsSet)
{
    TitleRig rig;
    rig.title->OnMovieFinished(0);
    rig.TitleSteps(128); // the white veil is gone
    ASSERT_EQ(rig.title->GetFade(), 0);

    auto slider = std::make_unique<Vexo::MemoryImage>();
    std::vector<uint32_t> red(64, 0xFFFF0000u);
    slider->SetBits(red.data(), 8, 8);
    rig.app.GetSheet(IMAGE_LOADINGSLIDER)->SetImage(std::move(slider), 1, 1);

    struct
    {
        int current, total;
        int sliderX; // INT_MIN: slid out of the bar
    } cases[] = {{0, 0, 320}, {0, 238, 320}, {60, 238, 243}, {238, 238, INT_MIN}};
    for (const auto& c : cases)
    {
        rig.app.loaded = false; // the loading thread is still at work
        rig.app.loadingStarted = true;
        rig.app.loadingCurrent = c.current;
        rig.app.loadingTotal = c.total;
        Vexo::MemoryImage canvas;
        canvas.Create(640, 480);
        Vexo::Graphics g(&canvas);
        rig.title->Draw(&g);
        EXPECT_EQ(RedCentre(canvas), c.sliderX) << c.current << " of " << c.total;
    }
    rig.app.loaded = true;
}

TEST(TitleScreen, TheLinkWaitsForTheSliderAndLeadsToTheMenu)
{
    TitleRig rig;
    rig.title->OnMovieFinished(0);
    rig.TitleSteps(50);
    EXPECT_FALSE(rig.title->GetLink()->visible);

    rig.title->LoadingDone();
    EXPECT_EQ(rig.title->GetBarSlide(), 4);
    EXPECT_EQ(rig.sounds->Count(SOUND_GUNPOWERUP), 1);
    rig.TitleSteps(30);
    EXPECT_EQ(rig.title->GetBarSlide(), TitleScreen::kBarSlideEnd);
    EXPECT_FALSE(rig.title->GetLink()->visible) << "the slider has not finished its travel";
    rig.TitleSteps(1);
    EXPECT_TRUE(rig.title->GetLink()->visible);
    EXPECT_EQ(rig.title->GetLink()->label, "CLICK HERE TO PLAY");

    rig.Click(rig.title->GetLink());
    EXPECT_FALSE(rig.app.titleScreen);
    ASSERT_TRUE(rig.app.mainMenu);
    EXPECT_NE(rig.Open<NewUserDialog>(NewUserDialog::kDialogId), nullptr) << "the first run asks who plays";
    EXPECT_EQ(rig.sounds->Count(SOUND_V_STORMHULL), 1) << "the title said goodbye";
    EXPECT_FALSE(rig.app.GetSheet(IMAGE_TITLE)->IsLoaded()) << "the title's pictures are released";
    EXPECT_TRUE(rig.app.GetSheet(IMAGE_CURSOR_HAND)->IsLoaded());
}

} // namespace
