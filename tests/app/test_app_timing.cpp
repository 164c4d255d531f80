// The timing loop on the fake clock: steps per second, catch-up after a stall, burst cut-off and
// the backlog cleared by a window drag.

#include "AppTestSupport.h"

#include "framework/graphics/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vexo;
using namespace VexoTest;

namespace
{

// One instantiation of TimingRate: a speed multiplier and the step count it should give.
struct RateCase
{
    double multiplier;
    int expectedSteps; // in one second of the fake clock
};

class TimingRate : public testing::TestWithParam<RateCase>
{
};

TEST_P(TimingRate, OneSecondRunsFrameTimeScaledByTheMultiplier)
{
    RunningApp run;
    run.FinishLoading();
    run.app.updateMultiplier = GetParam().multiplier;
    // Clears the timing backlog so that only time passing inside the loop below produces steps.
    run.app.ResetTimingBacklog(false);
    FakeClock& clock = *run.parts.clock;
    int64_t start = clock.NowMs();
    int before = run.app.updateCount;
    // Nothing in this loop advances the fake clock, so it ends only because passes allowed to
    // sleep move it forward. The expected 100 steps at 1.0 mean one step per 10 ms, scaled to 200
    // at 2.0 and 50 at 0.5.
    while (clock.NowMs() <= start + 1000)
        ASSERT_TRUE(run.app.RunTimingPass(true));
    EXPECT_EQ(run.app.updateCount - before, GetParam().expectedSteps);
    // The probe sees every step the application counts, none lost or doubled.
    EXPECT_EQ(run.probe.updates, run.app.updateCount);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, TimingRate,
                         testing::Values(RateCase{1.0, 100}, RateCase{2.0, 200}, RateCase{0.5, 50}));

TEST(Timing, StallOfFiveSecondsCatchesUpAtMostOneSecond)
{
    RunningApp run;
    run.FinishLoading();
    run.app.ResetTimingBacklog(false);
    // A 5000 ms stall at multiplier 1.0 yields 100 steps, the same as one second, so the rest of
    // the backlog is dropped.
    run.parts.clock->Advance(5000);
    EXPECT_EQ(run.RunWithoutSleeping(), 100);
}

TEST(Timing, NoStepsWhilePausedOrStopped)
{
    RunningApp run;
    run.FinishLoading();
    struct
    {
        bool paused;
        double multiplier;
    } cases[] = {{true, 1.0}, {false, 0.0}, {false, -1.0}};
    // Each case adds 500 ms, worth 50 steps at 1.0, and expects none. Pausing, a multiplier of 0
    // and a negative multiplier each stop the steps.
    for (const auto& c : cases)
    {
        run.app.paused = c.paused;
        run.app.updateMultiplier = c.multiplier;
        run.parts.clock->Advance(500);
        EXPECT_EQ(run.RunWithoutSleeping(), 0);
        EXPECT_TRUE(run.app.RunTimingPass(false)) << "a stopped loop never asks to sleep";
    }
}

class BurstCut : public testing::TestWithParam<double>
{
};

TEST_P(BurstCut, ABurstIsCutAndTheNextPassDraws)
{
    double multiplier = GetParam();
    // The most consecutive passes that may each step: ceil(m * 10), so 10 at 1.0 and 25 at 2.5.
    int limit = int(std::ceil(multiplier * 10.0));
    RunningApp run;
    run.FinishLoading();
    run.probe.dirtyEveryUpdate = true;
    run.app.updateMultiplier = multiplier;
    run.app.ResetTimingBacklog(false);
    // A 3000 ms stall builds a backlog, of which at most one second's worth is caught up: 100
    // steps at 1.0.
    run.parts.clock->Advance(3000);

    HeadlessWindowSystem& windows = *run.parts.windows;
    int run_length = 0;
    int bursts = 0;
    // A pass that steps lengthens the current run. The first pass after a run that does not step
    // must present exactly once. The loop ends at the first pass returning false or after 10000
    // passes.
    for (int pass = 0; pass < 10000; ++pass)
    {
        int steps = run.app.updateCount;
        int presents = windows.presentCount;
        if (!run.app.RunTimingPass(false))
            break;
        if (run.app.updateCount != steps)
        {
            ++run_length;
            ASSERT_LE(run_length, limit) << "more passes updated in a row than the burst limit";
            continue;
        }
        if (run_length > 0)
        {
            EXPECT_EQ(windows.presentCount, presents + 1) << "the pass after a burst draws";
            ++bursts;
        }
        run_length = 0;
    }
    // At least int(1000 / (10 / m)) / limit bursts: 100 / 10 = 10 at 1.0 and 250 / 25 = 10 at 2.5,
    // because each burst holds at most limit stepping passes.
    EXPECT_GE(bursts, int(1000 / (10.0 / multiplier)) / limit);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, BurstCut, testing::Values(1.0, 2.5));

// Runs one second of the loop on the fake clock and returns the presents it made.
int PresentsInOneSecond(RunningApp& run)
{
    HeadlessWindowSystem& windows = *run.parts.windows;
    FakeClock& clock = *run.parts.clock;
    const int before = windows.presentCount;
    const int64_t start = clock.NowMs();
    while (clock.NowMs() <= start + 1000)
    {
        // Passes here may sleep, which is what moves the fake clock towards the end of the second.
        if (!run.app.RunTimingPass(true))
            break;
    }
    return windows.presentCount - before;
}

TEST(Timing, OnlyFramesThatChangedArePresentedAndOnlyTheirChangedPart)
{
    RunningApp run;
    run.FinishLoading();
    run.app.ResetTimingBacklog(false);
    HeadlessDisplay& display = static_cast<HeadlessDisplay&>(run.app.GetDisplayBackend());
    // Discards the first second's presents, which include the first full picture, so later calls
    // count only changes.
    PresentsInOneSecond(run); // the first picture

    EXPECT_EQ(PresentsInOneSecond(run), 0) << "nothing changed: nothing is presented";
    EXPECT_EQ(run.probe.updates, run.app.updateCount) << "the steps still run";

    run.probe.dirtyPartEveryUpdate = Rect(10, 20, 30, 40);
    // A 30 x 40 part at (10, 20) is dirtied every step. At least 50 presents are expected, and the
    // last one covers only that part.
    EXPECT_GE(PresentsInOneSecond(run), 50) << "a part that changes every step is shown";
    EXPECT_EQ(display.lastPresentArea, Rect(10, 20, 30, 40));

    run.probe.dirtyPartEveryUpdate = Rect();
    run.probe.dirtyEveryUpdate = true; // a screen that changes all over (a battle)
    EXPECT_GE(PresentsInOneSecond(run), 50);
    // With everything dirty, the last present covers the whole 640 x 480 frame.
    EXPECT_EQ(display.lastPresentArea, Rect(0, 0, 640, 480));
    EXPECT_EQ(run.probe.updates, run.app.updateCount);
}

TEST(Timing, WindowDragClearsTheBacklog)
{
    for (bool dragged : {false, true})
    {
        RunningApp run;
        run.FinishLoading();
        run.app.ResetTimingBacklog(false);
        // The loop is held up for half a second; a drag reports itself afterwards.
        run.parts.clock->Advance(500);
        if (dragged)
        {
            run.parts.windows->Post(MessageKind::NonClientLeftDown);
            run.app.DispatchPendingMessages();
        }
        // Half a second at 1.0 is worth 50 steps. After the non-client press is dispatched, none
        // are expected, because the backlog is dropped.
        EXPECT_EQ(run.RunWithoutSleeping(), dragged ? 0 : 50) << "dragged: " << dragged;
    }
}

TEST(Timing, LoadingCompletionIsHandedToTheMainThreadOnce)
{
    struct LoadingApp : TestApp
    {
        using TestApp::TestApp;
        void LoadResources() override
        {
            loadingTotal = 4;
            for (int i = 0; i < 4; ++i)
                ++loadingCurrent;
        }
        void OnLoadingFinished() override { ++finished; }
        int finished = 0;
    };
    TempFolder folder;
    HeadlessParts parts;
    LoadingApp app(parts, folder.File("settings.ini"));
    app.Init();
    // Progress reads 0 before loading starts.
    EXPECT_EQ(app.LoadingProgress(), 0.0);
    app.BeginLoading();
    app.BeginLoading(); // a second call starts nothing
    // LoadResources runs on another thread, so loadingCompleted is polled until it finishes.
    while (!app.loadingCompleted)
        std::this_thread::yield();
    EXPECT_EQ(app.LoadingProgress(), 1.0);
    EXPECT_FALSE(app.loaded);
    // Completion is taken over only by steps on the main thread. After two steps, loaded is set,
    // the throttle is off and OnLoadingFinished has run exactly once.
    app.TryStepLogic();
    app.TryStepLogic();
    EXPECT_TRUE(app.loaded);
    EXPECT_FALSE(app.loadingThrottle);
    EXPECT_EQ(app.finished, 1);
}

} // namespace
