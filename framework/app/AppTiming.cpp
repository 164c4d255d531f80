// The timing loop: fixed-length update steps (frame time, 10 ms = 100 per second, scaled by the
// multiplier) decoupled from drawing, which happens between bursts of steps. After a stall at
// most 1000 ms of steps are caught up, and a burst never runs more than ceil(multiplier x 10)
// passes without a draw.

#include "framework/app/VexoAppBase.h"

#include "framework/app/DemoPlayer.h"
#include "framework/app/DemoRecorder.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/sound/MusicInterface.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <cmath>

namespace Vexo
{

namespace
{

constexpr double kMaxBacklogMs = 1000.0;
constexpr int kRelaxBacklogMs = 1000;

} // namespace

void VexoAppBase::ResetTimingBacklog(bool relax)
{
    accumulatorAdvanceTime = Now();
    updateAccumulator = 0.0;
    if (relax)
        relaxBacklogCountdown = kRelaxBacklogMs;
}

void VexoAppBase::AdvanceAccumulator(int64_t now)
{
    int64_t elapsed = std::max<int64_t>(0, now - accumulatorAdvanceTime);
    accumulatorAdvanceTime = now;
    updateAccumulator = std::min(updateAccumulator + double(elapsed), kMaxBacklogMs);
    relaxBacklogCountdown = int(std::max<int64_t>(0, relaxBacklogCountdown - elapsed));
}

bool VexoAppBase::IsVsyncDriven() const
{
    return vsyncUpdates && !playingDemo && !lastDrawEmpty && !vsyncUnusable &&
           (!physicallyWindowed || (waitForVSync && !vsyncSecondFlag));
}

void VexoAppBase::TrackRealSpeed(int64_t now)
{
    ++vsyncCheckpointUpdates;
    if (vsyncCheckpointUpdates < int(std::ceil(1000.0 / frameTime)))
        return;
    // A second's worth of steps in at most 750 ms: the refresh rate does not pace the steps.
    if (now - vsyncCheckpointTime <= 750)
    {
        if (++vsyncSlowStreak >= 3)
            vsyncUnusable = true;
    }
    else
    {
        vsyncSlowStreak = 0;
    }
    vsyncCheckpointTime = now;
    vsyncCheckpointUpdates = 0;
}

bool VexoAppBase::RunTimingPass(bool allowSleep)
{
    if (shutdownRequested.exchange(false))
        Shutdown();

    bool vsyncDriven = IsVsyncDriven();

    // A demo being fast-forwarded (or single-stepped) runs its steps here instead.
    if (demoPlayer && playingDemo && demoPlayer->RunFastForward())
    {
        ProcessSafeDeleteList();
        return true;
    }

    if (!paused && updateMultiplier > 0.0)
    {
        // Time per update and the step fraction; the refresh rate is kept in a sane range so
        // that no setting can divide by zero.
        int refresh = std::clamp(syncRefreshRate, 1, 1000);
        double stepTime = vsyncUpdates ? 1000.0 / refresh / updateMultiplier : frameTime / updateMultiplier;
        double stepFraction = vsyncUpdates ? 1000.0 / (double(refresh) * frameTime) : 1.0;

        int64_t now = Now();
        if (!vsyncDriven)
            AdvanceAccumulator(now);
        ++consecutiveUpdatePasses;

        bool update = false;
        bool burstFull = consecutiveUpdatePasses >= int(std::ceil(updateMultiplier * 10.0)) && loaded;
        if (!burstFull)
        {
            if (vsyncDriven)
                update = !drawPending || updateAccumulator >= double(int(0.75 * stepTime));
            else
                update = updateAccumulator >= stepTime;
        }

        int slept = 0;
        if (update)
        {
            if (!playingDemo && updateMultiplier == 1.0)
                TrackRealSpeed(now);
            if (TryStepLogic())
            {
                fractionalUpdates += stepFraction - 1.0;
                ProcessSafeDeleteList();
                while (fractionalUpdates >= 1.0)
                {
                    if (demoPlayer)
                        demoPlayer->PlayDemoStep();
                    if (!TryStepLogic())
                        break;
                    ProcessSafeDeleteList();
                    fractionalUpdates -= 1.0;
                }
                StepSmooth(float(stepFraction));
                ProcessSafeDeleteList();
            }
            updateAccumulator -= stepTime;
            if (vsyncDriven)
                updateAccumulator = std::max(0.0, updateAccumulator - 0.2);
            if (relaxBacklogCountdown > 0)
                updateAccumulator = 0.0;
            drawPending = true;
        }
        else
        {
            consecutiveUpdatePasses = 0;
            if (drawPending)
            {
                DrawChanges();
            }
            else
            {
                // Whole milliseconds, rounded up: with a step time of 16.67 ms (60 Hz) a gap
                // below 1 ms would otherwise neither update nor let any time pass.
                int missing = int(std::ceil(stepTime - updateAccumulator));
                if (missing >= 1)
                {
                    if (!allowSleep)
                        return false;
                    SleepMs(missing);
                    ++sleepCount;
                    slept = missing;
                }
            }
        }

        // While the loading thread runs, leave it about two thirds of the processor.
        if (loadingThrottle)
        {
            int64_t elapsed = Now() - now;
            int64_t wait = std::min<int64_t>(2 * (elapsed - slept) - slept, 250);
            if (wait > 0)
            {
                if (!allowSleep)
                    return false;
                SleepMs(int(wait));
            }
        }
    }

    ProcessSafeDeleteList();
    return true;
}

bool VexoAppBase::TryStepLogic()
{
    // No steps while the screen saver may start or while a system message box is up.
    if (idle || inPopup)
        return false;
    bool reactToLoading = loadingCompleted && !loaded;
    if (demoPlayer && playingDemo)
    {
        // Input lands between the same two updates as when it was recorded, and the end of
        // loading at the same update: wait for a due event, and for a loading thread that is
        // slower than the recorded one.
        if (demoPlayer->IsEventDue())
            return false;
        if (demoPlayer->StreamLoaded() && !loaded && !loadingCompleted)
            return false;
        reactToLoading = reactToLoading && demoPlayer->StreamLoaded();
    }
    if (reactToLoading)
    {
        StopLoadingThread();
        loaded = true;
        loadingThrottle = false;
        std::string failure;
        {
            std::lock_guard<std::mutex> lock(loadingFailureLock);
            failure = loadingFailure;
        }
        if (!failure.empty())
        {
            // Reported here, on the main thread, and the run ends as a failure.
            ShowFatalError(failure);
            exitCode = 1;
            Shutdown();
            return false;
        }
        OnLoadingFinished();
        if (demoRecorder)
            demoRecorder->RecordLoadingCompleted(updateCount);
    }
    StepLogic();
    return true;
}

void VexoAppBase::StepLogic()
{
    ++updateCount;
    if (!minimised && widgetManager && widgetManager->UpdateAll())
        ++dirtyStepCount;
    if (musicInterface)
        musicInterface->Update();
}

void VexoAppBase::StepSmooth(float fraction)
{
    if (vsyncUpdates && !minimised && widgetManager)
        widgetManager->UpdateAllSmooth(fraction);
}

bool VexoAppBase::DrawChanges()
{
    if (surfaceLost)
    {
        PresentFrame(nullptr);
        drawPending = false;
        lastDrawEmpty = true;
        return false;
    }

    // The cursor thread saw the mouse move while no frame came: show the cursor alone.
    if (ddInterface->TakeCursorRedrawRequest())
        forceCursorDraw = true;

    int64_t now = Now();
    if (showFrameRate)
        ShowFrameRate(now);
    if (now - lastIdleCheckTime >= 1000)
    {
        lastIdleCheckTime = now;
        CheckIdle();
    }

    if (!idle && widgetManager)
    {
        bool drew = false;
        Rect changed;
        {
            std::lock_guard<std::recursive_mutex> lock(displayLock);
            drawingIntoScreen = true;
            drew = widgetManager->DrawChangedWidgets();
            changed = widgetManager->GetDrawnArea();
            drawingIntoScreen = false;
        }
        now = Now();
        // Only a frame that changed is presented, and only the part that changed (the window
        // system shows the picture again by itself when it was covered: Paint). A frame that
        // waits for the next allowed draw time keeps what it drew for then.
        pendingPresentArea = pendingPresentArea.Union(changed);
        if ((drew || forceCursorDraw || !pendingPresentArea.IsEmpty()) && now >= nextDrawTime)
        {
            ++drawCount;
            int64_t drawStart = now;
            if (physicallyWindowed && waitForVSync && vsyncSecondFlag)
            {
                int period = 1000 / std::clamp(syncRefreshRate, 1, 1000);
                int64_t wait = lastDrawTime + period - Now();
                if (wait > 0)
                    SleepMs(int(wait));
            }
            lastDrawTime = Now();
            const Rect area = pendingPresentArea;
            pendingPresentArea = Rect();
            // The display adds the software cursor's old and new places to the area.
            PresentFrame(&area);
            AdvanceAccumulator(Now());
            int64_t blitEnd = Now();
            screenBlitTime += blitEnd - lastDrawTime;
            int64_t duration = blitEnd - drawStart;
            drawTime += duration;
            if (loadingThrottle)
            {
                // At most about 20 frames per second while the loading thread runs.
                nextDrawTime += std::max<int64_t>(duration, 15) + 35;
                if (nextDrawTime < blitEnd)
                    nextDrawTime = blitEnd;
            }
            else
            {
                nextDrawTime = blitEnd;
            }
            publishedNextDrawTime = nextDrawTime;
            drawPending = false;
            forceCursorDraw = false;
            lastDrawEmpty = false;
            return true;
        }
    }

    lastDrawEmpty = true;
    drawPending = false;
    return false;
}

void VexoAppBase::ShowFrameRate(int64_t now)
{
    // Developer display (F3, F4): frames per second or the mouse position, in the title bar so
    // that it never disturbs the picture.
    if (now - frameRateTime < 1000 && frameRateMode == 0)
        return;
    std::string text;
    if (frameRateMode == 0)
    {
        int64_t elapsed = std::max<int64_t>(1, now - frameRateTime);
        text = std::to_string(int64_t(drawCount - frameRateDraws) * 1000 / elapsed) + " fps";
    }
    else if (widgetManager)
    {
        text = std::to_string(widgetManager->GetLastMouseX()) + ", " +
               std::to_string(widgetManager->GetLastMouseY());
    }
    frameRateTime = now;
    frameRateDraws = drawCount;
    platform->windows->SetTitle(mainWindow, title + " - " + text);
}

void VexoAppBase::CheckIdle()
{
    // The system's screen-saver time-out and last-input time are unknown here, so the idle
    // state is never entered. Instead the screen saver is held off while the game is being
    // played (it has the focus) and allowed again while the player is elsewhere.
    if (idle)
    {
        idle = false;
        if (widgetManager)
            widgetManager->MarkEverythingDirty();
    }
    if (running && !screensaverMode)
        platform->desktop->SetScreenSaverAllowed(!hasFocus);
}

void VexoAppBase::PresentFrame(const Rect* rect)
{
    if (drawingIntoScreen || shutdown || idle || mainWindow == kNoWindow)
        return;
    DDInterface& display = *ddInterface;
    if (widgetManager)
        display.StoreCursorPos(widgetManager->GetLastMouseX(), widgetManager->GetLastMouseY());
    display.SetWaitForVSync(waitForVSync);
    bool presented = display.Redraw(rect);
    ++presentCount;
    if (presented)
    {
        surfaceLost = false;
        return;
    }

    // The display was lost (or its 3-D drawing failed, which turned 3-D mode off): it is set up
    // again, now or at a later attempt, and everything is drawn anew.
    surfaceLost = true;
    display.hardwareFrameFailed = false;
    accelerated = display.is3D;
    int64_t now = Now();
    if ((active || (now - lastPresentAttempt > 1000 && physicallyWindowed)) && !minimised)
    {
        lastPresentAttempt = now;
        BeforeDisplaySetup();
        DropImageCachesAndTextures();
        int result = InitDisplay();
        bool recovered = result == DDInterface::RESULT_OK;
        if (result == DDInterface::RESULT_INVALID_COLORDEPTH || result == DDInterface::RESULT_3D_FAIL)
            recovered = RecoverDisplay(result);
        if (!recovered)
            return; // tried again at a later present
        DropImageCaches();
        if (widgetManager)
        {
            widgetManager->SetScreenImage(GetScreenImage());
            widgetManager->MarkEverythingDirty();
        }
        forceCursorDraw = true;
        lastInputTime = now;
    }
}

} // namespace Vexo
