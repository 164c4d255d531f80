#pragma once

// Plays a demo back: the recorded events are applied at the update counts at which they were
// recorded, settings accesses are answered from the stream, and the playback keys (typed
// characters while playing) change the speed, pause, single-step and jump ahead:
//   "+" / "-" / "="   speed x 1.5, x 2/3, back to 1.0
//   "0"               jump to the end; "4" to "9": to 120, 90, 60, 30, 10 and 5 seconds before it
//   "M"               fast-forward continuously (again: stop)
//   "N"               one update step
//   "P"               pause or resume
//   "J"               "Jump To Time": type hh:mm:ss in the title bar, Return jumps, Escape cancels
//   "L"               "Marker List": the recorded markers with their times (the end of
//                     loading, and whatever the program noted with AddDemoMarker)
// While playing, the window title shows the demo time.

#include "framework/app/Buffer.h"
#include "framework/app/DemoEvents.h"
#include "framework/app/DemoFile.h"

#include <cstdint>
#include <deque>
#include <string>

namespace Vexo
{

class VexoAppBase;

class DemoPlayer
{
public:
    explicit DemoPlayer(VexoAppBase& app);

    // Loads the demo file (a real path) and reseeds the application's generator with the
    // recorded seed. On failure `error` holds the message to show.
    bool ReadDemoFile(const std::string& realPath, std::string& error);
    // The same from bytes already in memory (tests, fuzzing).
    bool LoadDemo(std::span<const uint8_t> bytes, const std::string& name, std::string& error);

    // After the main window is made: the recorded windowed flag and refresh rate.
    void ReadDisplay();

    // Applies every event due at the current update count.
    void PlayDemoStep();
    // An event is due at the current update count: no update may run before it is applied.
    bool IsEventDue();
    // The stream has reached its loading-completed event.
    bool StreamLoaded() const { return streamLoaded; }
    // Every event has been applied.
    bool Exhausted();
    // The stream was found damaged and playback stopped.
    bool Failed() const { return failed; }

    // Answers a settings access from the stream; false when the stream has no answer for an
    // access of this kind (the access then fails).
    bool AnswerSettings(DemoSettingsAccess::Kind kind, DemoSettingsAccess& answer);

    // Playback keys. HandlePlaybackChar takes typed characters; HandlePlaybackKeyDown takes
    // key presses and returns true when it used one (while the jump entry is open).
    void HandlePlaybackChar(int character);
    bool HandlePlaybackKeyDown(int key);

    // The fast-forward of the timing pass: true while it ran updates in place of the normal
    // pass; false once caught up (sounds stopped and the fast-forward mute undone).
    bool RunFastForward();

    const DemoFileData& Demo() const { return demo; }
    int CursorX() const { return cursorX; }
    int CursorY() const { return cursorY; }
    bool RecordedWindowed() const { return recordedWindowed; }

    // Playback state, public for the timing pass and tests.
    int jumpTarget = -1;         // fast-forward until the update count reaches it
    bool continuousFast = false; // "M"
    bool singleStepping = false; // "N"
    bool endRunWhenDone = false; // end the program once the demo is over
    bool jumpEntryOpen = false;  // "J"
    std::string jumpEntry;       // digits typed so far

    // Updates worth `milliseconds` at the application's frame time.
    int UpdatesFor(int64_t milliseconds) const;

private:
    bool EnsureHeader();
    void Apply(const DemoEventHeader& header);
    void Fail();
    void ShowTime();
    void ShowMarkerList();
    void ConfirmJumpEntry();

    VexoAppBase& app;
    DemoFileData demo;
    Buffer stream;
    DemoEventReader reader{stream};
    DemoEventHeader pending;
    bool havePending = false;
    std::deque<DemoSettingsAccess> settingsAnswers; // recorded answers not yet asked for
    bool streamLoaded = false;
    bool failed = false;
    bool fastForwarding = false;
    int64_t lastFastDraw = 0;
    int cursorX = 0;
    int cursorY = 0;
    bool recordedWindowed = true;
    std::string shownTitle;
};

} // namespace Vexo
