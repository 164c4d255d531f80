/*
 * Plays a recorded demo back into the application. It reads and decodes the file and restores the
 * recorded random seed. It then feeds the event stream to the widgets and the application as each
 * event's update count comes due. PlayDemoStep, ReadDisplay and AnswerSettings share a single
 * read-ahead header (pending, with havePending); each takes the event only when it is of its own
 * kind and already due, and whoever takes it must also read its payload. Settings answers wait in
 * a queue until the running program asks for them. Any damage found in the stream calls Fail,
 * which stops playback for good and ends the run.
 */
#include "framework/app/DemoPlayer.h"

#include "framework/app/RandomGenerator.h"
#include "framework/app/VexoAppBase.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/KeyCodes.h"
#include "framework/sound/SoundManager.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdio>

namespace Vexo
{

namespace
{

constexpr const char* kInvalidDemo = "Invalid demo file.";
// Registry name holding the last jump time entered, in seconds; DemoTracksSetting keeps it out of
// recording and playback.
constexpr const char* kJumpTimeSetting = "DemoJumpTime";
// Keys "4" to "9": how far before the end each one jumps.
constexpr int64_t kJumpBeforeEndMs[] = {120000, 90000, 60000, 30000, 10000, 5000};
// Answers recorded but never asked for are dropped beyond this many.
constexpr size_t kMaxWaitingAnswers = 256;

// The five codes listed for button events in DemoEvents.h; any other code read from a button event
// fails playback.
bool IsButtonCode(int code)
{
    return code == 1 || code == 2 || code == -1 || code == -2 || code == 3;
}

} // namespace

DemoPlayer::DemoPlayer(VexoAppBase& app) : app(app) {}

// [SECTION] Loading

bool DemoPlayer::ReadDemoFile(const std::string& realPath, std::string& error)
{
    std::vector<uint8_t> bytes;
    // The read is capped at the decoder's file size limit. Only a missing file gets its own
    // message; every other failure reports an invalid demo.
    switch (ReadRegularFile(realPath, kDemoMaxFileBytes, bytes))
    {
    case ReadFileResult::Ok:
        return LoadDemo(bytes, realPath, error);
    case ReadFileResult::Missing:
        error = "Demo file not found: " + realPath;
        return false;
    case ReadFileResult::NotRegular: // a device, a FIFO or a folder
    case ReadFileResult::TooLarge:
    case ReadFileResult::Failed:
        break;
    }
    error = kInvalidDemo;
    return false;
}

bool DemoPlayer::LoadDemo(std::span<const uint8_t> bytes, const std::string&, std::string& error)
{
    DemoDecodeResult result = DecodeDemoFile(bytes, demo);
    // Only damage before the version text stops loading here; an invalid body is reported after
    // the seed and version checks below.
    if (result == DemoDecodeResult::BadMagic || result == DemoDecodeResult::Invalid)
    {
        error = kInvalidDemo;
        return false;
    }
    // The seed first: nothing may draw from the generator before it is restored.
    if (app.random)
        app.random->Seed(demo.seed);
    // Checked before the body result, so a file from another version gets this message even when
    // its body also fails to decode.
    if (demo.versionText != app.productVersion)
    {
        error = "This demo file appears to be for '" + demo.versionText + "'";
        return false;
    }
    if (result != DemoDecodeResult::Ok)
    {
        error = kInvalidDemo;
        return false;
    }
    // Only a fully decoded demo gets its event bytes into stream.
    stream.SetData(demo.events);
    return true;
}

void DemoPlayer::ReadDisplay()
{
    // Takes the next event only when it is a display event that is already due; anything else
    // stays pending for PlayDemoStep.
    if (!EnsureHeader() || pending.mouse || pending.command != DEMO_DISPLAY ||
        pending.updateCount > app.updateCount)
        return;
    // Cleared before the payload is read: once the header is taken, its payload must be read too,
    // or the stream loses its place.
    havePending = false;
    int refresh = 0;
    reader.ReadDisplay(recordedWindowed, refresh);
    if (reader.Overrun())
    {
        Fail();
        return;
    }
    // A damaged or hand-made demo must not stop the timing with a rate of 0.
    app.syncRefreshRate = std::clamp(refresh, 60, 100);
}

// [SECTION] Playback step

bool DemoPlayer::EnsureHeader()
{
    // At most one header is read ahead; repeated calls return the same pending event until a taker
    // clears havePending.
    if (havePending)
        return true;
    // After a failure nothing more is read; an empty stream simply reports no event, without
    // failing.
    if (failed || !reader.HasMoreEvents())
        return false;
    if (!reader.ReadEventHeader(pending))
    {
        Fail();
        return false;
    }
    havePending = true;
    return true;
}

// True once no further event can be read, whether because the stream has ended or because playback
// failed.
bool DemoPlayer::Exhausted()
{
    return failed || !EnsureHeader();
}

bool DemoPlayer::IsEventDue()
{
    return EnsureHeader() && pending.updateCount <= app.updateCount;
}

void DemoPlayer::PlayDemoStep()
{
    ShowTime();
    // Applies every due event in stream order and stops at the first one whose update count lies
    // ahead of the application's.
    while (!app.shutdown && !failed)
    {
        if (!EnsureHeader())
        {
            // With the stream used up, a run meant to end by itself shuts down only once the
            // recorded end update count is reached, so the remaining steps still run.
            if (!failed && endRunWhenDone && app.updateCount >= demo.endUpdateCount)
            {
                app.DebugOutput("Demo finished at update " + std::to_string(app.updateCount) + "\n");
                app.Shutdown();
            }
            return;
        }
        if (pending.updateCount > app.updateCount)
            return;
        // Cleared before Apply because Apply reads the payload; an overrun during that read ends
        // playback.
        havePending = false;
        Apply(pending);
        if (reader.Overrun())
            Fail();
    }
}

void DemoPlayer::Apply(const DemoEventHeader& header)
{
    // Without a widget manager, events still update the cursor and the application state; only the
    // widget calls are skipped.
    WidgetManager* widgets = app.widgetManager.get();
    if (header.mouse)
    {
        if (header.button)
        {
            bool down = false;
            int code = 0;
            reader.ReadButton(down, code);
            if (reader.Overrun() || !IsButtonCode(code))
            {
                Fail();
                return;
            }
            if (widgets)
            {
                // As for live input, the position is passed on before the button.
                widgets->MouseMove(cursorX, cursorY);
                if (down)
                    widgets->MouseDown(cursorX, cursorY, code);
                else
                    widgets->MouseUp(cursorX, cursorY, code);
            }
        }
        else
        {
            int dx = 0, dy = 0;
            reader.ReadRelativeMove(dx, dy);
            // Relative moves add to the last position; an absolute move replaces it.
            cursorX += dx;
            cursorY += dy;
            if (widgets)
                widgets->MouseMove(cursorX, cursorY);
        }
        // Any mouse event puts the pointer inside the window; the cursor is reapplied only when
        // that changes.
        if (!app.mouseInWindow)
        {
            app.mouseInWindow = true;
            app.ApplyCursor();
        }
        return;
    }

    switch (header.command)
    {
    case DEMO_ABSOLUTE_MOVE:
        reader.ReadAbsoluteMove(cursorX, cursorY);
        if (widgets)
            widgets->MouseMove(cursorX, cursorY);
        if (!app.mouseInWindow)
        {
            app.mouseInWindow = true;
            app.ApplyCursor();
        }
        break;
    case DEMO_ACTIVATION:
        // The flag is stored even while the window is hidden or shutting down; only the follow-up
        // is skipped then.
        app.active = reader.ReadFlag();
        if (app.hidden || app.shutdown)
            break;
        app.UpdateFocus();
        // Becoming active while not windowed redraws everything; losing activation with a web page
        // pending hands it to OnBrowserOpened.
        if (!app.physicallyWindowed && app.active && widgets)
            widgets->MarkEverythingDirty();
        if (!app.active && app.webPagePending)
            app.OnBrowserOpened(app.webPageAddress);
        break;
    case DEMO_MINIMISE:
    {
        bool minimised = reader.ReadFlag();
        if (app.shutdown)
            break;
        // Muting and redrawing follow only a real change; focus is updated either way.
        if (minimised != app.minimised)
        {
            app.minimised = minimised;
            if (!minimised)
            {
                if (app.muteOnFocusLoss)
                    app.Unmute(true);
                if (widgets)
                    widgets->MarkEverythingDirty();
            }
            else if (app.muteOnFocusLoss)
            {
                app.Mute(true);
            }
        }
        app.UpdateFocus();
        break;
    }
    case DEMO_KEY_DOWN:
    {
        int key = reader.ReadUnsignedByte();
        // A key is passed on only when its byte was read in full; otherwise PlayDemoStep fails
        // playback after Apply returns.
        if (widgets && !reader.Overrun())
            widgets->KeyDown(key);
        break;
    }
    case DEMO_KEY_UP:
    {
        int key = reader.ReadUnsignedByte();
        if (widgets && !reader.Overrun())
            widgets->KeyUp(key);
        break;
    }
    case DEMO_CHARACTER:
    {
        int character = reader.ReadUnsignedByte();
        // The byte goes through unsigned char so that values above 127 keep their bit pattern.
        if (widgets && !reader.Overrun())
            widgets->KeyChar(static_cast<char>(static_cast<unsigned char>(character)));
        break;
    }
    case DEMO_CLOSE:
        app.closedByWindow = true;
        app.Shutdown();
        break;
    case DEMO_MOUSE_ENTERED:
        app.mouseInWindow = true;
        app.ApplyCursor();
        break;
    case DEMO_MOUSE_LEFT:
        if (widgets)
            widgets->MouseLeftWindow(cursorX, cursorY);
        app.mouseInWindow = false;
        app.ApplyCursor();
        break;
    case DEMO_LOADING_COMPLETED:
        streamLoaded = true;
        break;
    case DEMO_SETTINGS:
    {
        // Kept for the access that asks for it (it may come later in this update).
        DemoSettingsAccess answer;
        reader.ReadSettings(answer);
        // At most 256 answers wait; when the queue is full, the oldest is dropped to make room.
        if (settingsAnswers.size() >= kMaxWaitingAnswers)
            settingsAnswers.pop_front();
        settingsAnswers.push_back(answer);
        break;
    }
    case DEMO_WHEEL:
    {
        int notches = reader.ReadSignedByte();
        if (widgets && !reader.Overrun())
            widgets->MouseWheel(notches);
        break;
    }
    case DEMO_DISPLAY:
    {
        // Only meaningful at start-up (ReadDisplay); a later one is read over.
        bool windowed = false;
        int refresh = 0;
        reader.ReadDisplay(windowed, refresh);
        break;
    }
    case DEMO_FILLER:
    // Fillers only advance the update count, which already happened when their header was read.
    default:
        break;
    }
}

void DemoPlayer::Fail()
{
    // Runs once: the error is shown and the run ended only for the first failure.
    if (failed)
        return;
    failed = true;
    // Dropping the pending header stops EnsureHeader from handing it out again; with failed set,
    // nothing more is read.
    havePending = false;
    // Playback cannot go on without its events: the run ends as a failure.
    std::fprintf(stderr, "%s\n", kInvalidDemo);
    app.ShowFatalError(kInvalidDemo);
    app.SetExitCode(1);
    app.Shutdown();
}

// [SECTION] Settings

bool DemoPlayer::AnswerSettings(DemoSettingsAccess::Kind kind, DemoSettingsAccess& answer)
{
    if (failed)
        return false;
    // With no answer queued, a settings event that is already due is taken straight from the
    // stream. The program may ask before PlayDemoStep has reached that event in this update.
    if (settingsAnswers.empty() && EnsureHeader() && !pending.mouse && pending.command == DEMO_SETTINGS &&
        pending.updateCount <= app.updateCount)
    {
        havePending = false;
        DemoSettingsAccess recorded;
        reader.ReadSettings(recorded);
        if (reader.Overrun())
        {
            Fail();
            return false;
        }
        settingsAnswers.push_back(recorded);
    }
    // Answers are handed out in recorded order; one of another kind belongs to an access this
    // run did not make, and is dropped.
    while (!settingsAnswers.empty())
    {
        // For example, with answers queued for an integer read and then a flag read, a flag read
        // drops the integer answer and gets the flag answer. An integer read would get the first
        // answer and leave the flag answer queued.
        DemoSettingsAccess front = settingsAnswers.front();
        settingsAnswers.pop_front();
        if (front.kind == kind)
        {
            answer = front;
            return true;
        }
    }
    // False when no recorded answer of this kind is left; the queue is then empty.
    return false;
}

// [SECTION] Playback keys and fast-forward

int DemoPlayer::UpdatesFor(int64_t milliseconds) const
{
    // Whole updates in a span of milliseconds: 120000 ms at a frame time of 10 ms is 12000
    // updates. A frame time below 1 counts as 1.
    return int(milliseconds / std::max(app.frameTime, 1));
}

void DemoPlayer::HandlePlaybackChar(int character)
{
    if (jumpEntryOpen)
    {
        // While the entry is open, up to six digits are collected and every other character is
        // ignored.
        if (character >= '0' && character <= '9' && jumpEntry.size() < 6)
            jumpEntry.push_back(char(character));
        ShowTime();
        return;
    }
    switch (character)
    {
    case '+':
        // One '+' followed by one '-' returns to the same speed, since 1.5 × 2/3 is 1.
        app.updateMultiplier *= 1.5;
        break;
    case '-':
        app.updateMultiplier *= 2.0 / 3.0;
        break;
    case '=':
        app.updateMultiplier = 1.0;
        break;
    case '0':
        jumpTarget = demo.endUpdateCount;
        break;
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        // Keys 4 to 9 index the table from its start. '6' jumps to 60 s before the end, which at a
        // frame time of 10 ms is endUpdateCount - 6000.
        jumpTarget = demo.endUpdateCount - UpdatesFor(kJumpBeforeEndMs[character - '4']);
        break;
    case 'M':
    case 'm':
        continuousFast = !continuousFast;
        break;
    case 'N':
    case 'n':
        // A one-update jump: RunFastForward runs until this target is reached, draws, and then
        // clears singleStepping.
        jumpTarget = app.updateCount + 1;
        singleStepping = true;
        break;
    case 'P':
    case 'p':
        app.paused = !app.paused;
        app.ResetTimingBacklog(false);
        break;
    case 'J':
    case 'j':
    {
        jumpEntryOpen = true;
        jumpEntry.clear();
        int seconds = 0;
        // The last confirmed time is offered again. At a frame time of 10 ms, 75 s becomes
        // "00:01:15" through FormatDemoTime, and the digits "000115" once the colons are dropped.
        if (app.ReadRegistryInteger(kJumpTimeSetting, seconds) && seconds > 0)
        {
            std::string text = FormatDemoTime(UpdatesFor(int64_t(seconds) * 1000), app.frameTime);
            for (char c : text)
                if (c != ':')
                    jumpEntry.push_back(c);
        }
        break;
    }
    case 'L':
    case 'l':
        ShowMarkerList();
        break;
    default:
        break;
    }
    ShowTime();
}

bool DemoPlayer::HandlePlaybackKeyDown(int key)
{
    // Returns true only while the jump entry is open, so the caller can tell the key was used.
    if (!jumpEntryOpen)
        return false;
    if (key == KEYCODE_RETURN)
        ConfirmJumpEntry();
    else if (key == KEYCODE_ESCAPE)
        jumpEntryOpen = false;
    else if (key == KEYCODE_BACK && !jumpEntry.empty())
        jumpEntry.pop_back();
    ShowTime();
    return true;
}

void DemoPlayer::ConfirmJumpEntry()
{
    jumpEntryOpen = false;
    // The digits fill hh:mm:ss from the right, as on a kitchen timer.
    std::string digits = std::string(6 - std::min<size_t>(jumpEntry.size(), 6), '0') + jumpEntry;
    // The entry "130" pads to "000130" and reads as 0 h 1 min 30 s, 90 s in all; at a frame time
    // of 10 ms the target is update 9000.
    int hours = std::stoi(digits.substr(0, 2));
    int minutes = std::stoi(digits.substr(2, 2));
    int seconds = std::stoi(digits.substr(4, 2));
    int total = hours * 3600 + minutes * 60 + seconds;
    // Stored in seconds even when no jump follows, so the next J offers it again.
    app.WriteRegistryInteger(kJumpTimeSetting, total);
    int target = UpdatesFor(int64_t(total) * 1000);
    // The past cannot be replayed: only a later time is a target.
    if (target > app.updateCount)
        jumpTarget = target;
}

void DemoPlayer::ShowMarkerList()
{
    std::string text;
    for (const DemoMarker& marker : demo.markers)
    {
        // Same conversion as FormatDemoTime, with negative update counts shown as 00:00:00.
        int64_t total = int64_t(std::max(marker.updateCount, 0)) * std::max(app.frameTime, 1) / 1000;
        char line[64];
        std::snprintf(line, sizeof(line), " (%02d:%02d:%02d)", int(total / 3600), int(total / 60 % 60),
                      int(total % 60));
        text += marker.name + line + "\n";
    }
    if (text.empty())
        text = "This demo has no markers.";
    // Straight to the desktop: the application's own message box would touch the widgets'
    // key table, which belongs to the recorded run.
    app.GetPlatform().desktop->ShowMessageBox(text, "Marker List", MESSAGEBOX_OK);
    app.ResetTimingBacklog(false);
}

bool DemoPlayer::RunFastForward()
{
    // Continuous fast mode switches itself off once the stream is used up and the recorded end is
    // reached.
    if (continuousFast && Exhausted() && app.updateCount >= demo.endUpdateCount)
        continuousFast = false;
    bool wanted = continuousFast || app.updateCount < jumpTarget;
    if (!wanted)
    {
        // Leaving fast-forward happens once, on the first call after it ends. The state is reset
        // and sounds are stopped. The mute it applied is lifted, and the timing backlog is dropped
        // so that normal speed resumes without catching up.
        if (fastForwarding)
        {
            fastForwarding = false;
            singleStepping = false;
            jumpTarget = -1;
            if (app.soundManager)
                app.soundManager->StopAllSounds();
            if (app.fastForwardMuted)
            {
                app.fastForwardMuted = false;
                app.Unmute(true);
            }
            app.ResetTimingBacklog(false);
        }
        return false;
    }

    fastForwarding = true;
    // fastForwardMuted marks this mute as fast-forward's own, so only the exit path above lifts
    // it, and only once.
    if (!app.fastForwardMuted)
    {
        app.fastForwardMuted = true;
        app.Mute(true);
    }
    Clock& clock = *app.GetPlatform().clock;
    int64_t start = clock.NowMs();
    // A burst of steps without waiting; the message loop runs between bursts so that the
    // window stays responsive.
    for (int i = 0; i < 1000 && !app.shutdown && (continuousFast || app.updateCount < jumpTarget); ++i)
    {
        PlayDemoStep();
        if (app.shutdown || failed)
            break;
        if (!app.TryStepLogic())
        {
            // Waiting for the loading thread (or a message box): give it the processor.
            clock.SleepMs(1);
            break;
        }
        app.ProcessSafeDeleteList();
        // A burst ends after 1000 steps or 100 ms, whichever comes first.
        if (clock.NowMs() - start >= 100)
            break;
    }
    int64_t now = clock.NowMs();
    // Drawn at most once a second while fast-forwarding, but after every burst when
    // single-stepping, so that each step is shown.
    if (!app.shutdown && (singleStepping || now - lastFastDraw >= 1000))
    {
        lastFastDraw = now;
        app.DrawChanges();
    }
    ShowTime();
    return true;
}

// [SECTION] Time display

void DemoPlayer::ShowTime()
{
    std::string text;
    if (jumpEntryOpen)
    {
        std::string digits = std::string(6 - std::min<size_t>(jumpEntry.size(), 6), '0') + jumpEntry;
        text = app.title + " - Jump To Time: " + digits.substr(0, 2) + ":" + digits.substr(2, 2) + ":" +
               digits.substr(4, 2) + " (Return: jump, Escape: cancel)";
    }
    else
    {
        text = app.title + " - Demo " + FormatDemoTime(app.updateCount, app.frameTime);
        if (app.paused)
            text += " (paused)";
        else if (continuousFast || app.updateCount < jumpTarget)
            text += " (fast)";
        else if (app.updateMultiplier != 1.0)
        {
            char speed[32];
            std::snprintf(speed, sizeof(speed), " (x%.2f)", app.updateMultiplier);
            text += speed;
        }
    }
    // The title is set only when its text changes, and never when there is no main window.
    if (text == shownTitle || app.mainWindow == kNoWindow)
        return;
    shownTitle = text;
    app.GetPlatform().windows->SetTitle(app.mainWindow, text);
}

} // namespace Vexo
