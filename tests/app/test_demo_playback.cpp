// Recording a scripted session on the headless platform and playing it back: the same input
// reaches the same widgets at the same update counts, with the same random numbers and the same
// settings outcomes, and damaged or foreign demos are refused.

#include "AppTestSupport.h"

#include "framework/app/DemoEvents.h"
#include "framework/app/DemoFile.h"
#include "framework/app/DemoPlayer.h"
#include "framework/app/DemoRecorder.h"
#include "framework/app/RandomGenerator.h"
#include "framework/app/SettingsStore.h"
#include "framework/app/Version.h"
#include "framework/platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace Vexo;
using namespace VexoTest;

namespace
{

// Logs every input it receives with the update count, a draw of the framework's generator and,
// for "W" and "R", the outcome of a settings write and read.
class LogWidget : public Widget
{
public:
    // Resize gets left as its x, so the two widgets split a 640-wide area into two 320-wide
    // columns, and a point's x decides which widget gets mouse input.
    LogWidget(std::string name, int left) : name(std::move(name)) { Resize(left, 0, 320, 480); }
    // Accepting focus lets SetFocus hand the left widget all key and char messages.
    bool AcceptsFocus() const override { return true; }
    void MouseDown(int x, int y, int code) override { Note("down", code, x, y); }
    void MouseUp(int x, int y, int code) override { Note("up", code, x, y); }
    void MouseMove(int x, int y) override { Note("move", 0, x, y); }
    void MouseWheel(int delta) override { Note("wheel", delta, 0, 0); }
    // The char is widened through unsigned char so bytes above 127 log as 128 to 255 instead of
    // negative numbers.
    void KeyChar(char c) override { Note("char", static_cast<unsigned char>(c), 0, 0); }
    void KeyUp(int key) override { Note("keyup", key, 0, 0); }
    // 'W' and 'R' send a settings write and read through the application. During playback their
    // results must come from the demo, so the logs match only if the recording captured each
    // outcome.
    void KeyDown(int key) override
    {
        Note("key", key, 0, 0);
        if (key == 'W')
            Note("write", gVexoApp->WriteRegistryInteger("Probe", 42), 0, 0);
        if (key == 'R')
        {
            // text starts as "-" so the log line shows whatever the read left there, next to the
            // found flag as 0 or 1.
            std::string text = "-";
            bool found = gVexoApp->ReadRegistryString("LastName", text);
            Note("read " + text, found, 0, 0);
        }
    }
    // Every line carries the update count and a fresh draw from the shared generator. A recorded
    // log and a played log are therefore equal only if each input arrives at the same update, in
    // the same order, with the generator in the same state.
    void Note(const std::string& what, int a, int x, int y)
    {
        log.push_back(name + " " + what + " " + std::to_string(a) + " " + std::to_string(x) + "," +
                      std::to_string(y) + " @" + std::to_string(gVexoApp->updateCount) + " r" +
                      std::to_string(gVexoApp->random->Next(1000)));
    }

    std::string name;
    std::vector<std::string> log;
};

// One scripted message, posted once the application's update count reaches atUpdate. wparam
// carries the key, the character or the wheel delta.
struct Input
{
    int atUpdate;
    MessageKind kind;
    int wparam = 0;
    int x = 0;
    int y = 0;
};

// One run of a TestApp with two log widgets, recording or playing a demo in `folder`.
struct DemoRun
{
    DemoRun(const TempFolder& folder, bool play, int64_t clockStart, const std::string& settingsName)
        : app(parts, folder.File(settingsName))
    {
        // A different clock start gives a different seed unless the demo restores its own, which
        // is why playback runs use other start times.
        parts.clock->Set(clockStart);
        app.demoFolder = folder.path;
        app.demoFileName = "session.dmo";
        app.playingDemo = play;
        app.recordingDemo = !play;
        app.Init();
        // Widgets are added after Init, which makes the widget manager. The left one takes focus
        // so key and char messages land in it.
        app.widgetManager->AddWidget(&left);
        app.widgetManager->AddWidget(&right);
        app.widgetManager->SetFocus(&left);
        app.BeginLoading();
        // The loading thread ends before the scripted session starts, however slow the machine:
        // a recording then holds its completion, and a playback need not wait for it.
        while (!app.loadingCompleted)
            std::this_thread::yield();
        app.running = true;
        app.ResetTimingBacklog(false);
    }
    // Members are destroyed in reverse order, so the widgets go before app. Removing them here
    // keeps the manager from holding pointers to destroyed widgets. The null check covers a
    // manager that was never made.
    ~DemoRun()
    {
        if (app.widgetManager)
        {
            app.widgetManager->RemoveWidget(&left);
            app.widgetManager->RemoveWidget(&right);
        }
    }

    // The message loop with scripted live input, until shutdown.
    void Drive(const std::vector<Input>& script)
    {
        // next walks the script in order. Every input due at or before the current update is
        // posted before one dispatch, so entries sharing an atUpdate arrive in script order.
        size_t next = 0;
        // guard caps the loop at 100000 passes so a run that never reaches its Close ends instead
        // of hanging. The tests check shutdown themselves.
        for (int guard = 0; guard < 100000 && !app.shutdown; ++guard)
        {
            while (next < script.size() && script[next].atUpdate <= app.updateCount)
            {
                const Input& in = script[next++];
                parts.windows->Post(in.kind, in.wparam, in.x, in.y);
            }
            app.DispatchPendingMessages();
            // No timing pass follows a dispatch that shut the application down, so no update is
            // counted after the Close.
            if (!app.shutdown)
                app.RunTimingPass(true);
        }
    }

    HeadlessParts parts;
    TestApp app;
    LogWidget left{"L", 0};
    LogWidget right{"R", 320};
};

// Ninety updates of input. The two moves at update 5 give one absolute and one relative move
// record, and the long gap before update 60 needs filler events. 'W' and 'R' at update 70 put a
// settings write and read in the log.
const std::vector<Input> kSession = {
    {3, MessageKind::MouseMove, 0, 10, 10},
    {5, MessageKind::MouseMove, 0, 40, 20}, // absolute (+30, +10 is relative; from 10,10)
    {5, MessageKind::MouseMove, 0, 41, 19}, // relative
    {8, MessageKind::LeftDown, 0, 41, 19},
    {9, MessageKind::LeftUp, 0, 41, 19},
    {60, MessageKind::RightDown, 0, 500, 300}, // the right widget, after two fillers
    {61, MessageKind::RightUp, 0, 500, 300},
    {62, MessageKind::MouseWheel, -240, 500, 300},
    {70, MessageKind::KeyDown, 'W'},
    {70, MessageKind::KeyDown, 'R'},
    {71, MessageKind::Char, 'w'},
    {72, MessageKind::KeyUp, 'W'},
    {73, MessageKind::LeftDoubleClick, 0, 100, 479},
    {90, MessageKind::Close},
};

TEST(DemoPlayback, ASessionPlaysBackExactly)
{
    TempFolder folder;
    // The recording's settings file holds LastName so the 'R' read finds a value. Playback uses a
    // file without it, so a matching log proves the read result came from the demo.
    SettingsStore("Brontel\\IronBarrage", folder.File("record.ini")).WriteString("LastName", "Ann");

    std::vector<std::string> recordedLeft, recordedRight;
    int recordedUpdates = 0;
    {
        DemoRun record(folder, false, 1000, "record.ini");
        record.Drive(kSession);
        ASSERT_TRUE(record.app.shutdown);
        recordedLeft = record.left.log;
        recordedRight = record.right.log;
        recordedUpdates = record.app.updateCount;
        // Added after the session at the final update count, this marker is expected second, after
        // the one made when loading completed.
        record.app.AddDemoMarker("End");
        // Nothing on disk before the application goes away.
        EXPECT_FALSE(std::filesystem::exists(folder.File("session.dmo")));
    }
    // The demo is written when the recording DemoRun is destroyed at the end of the block above.
    ASSERT_TRUE(std::filesystem::exists(folder.File("session.dmo")));
    ASSERT_GE(recordedUpdates, 90);
    ASSERT_FALSE(recordedLeft.empty());
    ASSERT_FALSE(recordedRight.empty());

    // Another start time (so another seed unless the demo's is restored), another settings file
    // without the recorded values, and live input that must be ignored.
    DemoRun play(folder, true, 777777, "play.ini");
    ASSERT_TRUE(play.app.demoPlayer);
    EXPECT_EQ(play.app.demoPlayer->Demo().endUpdateCount, recordedUpdates);
    const std::vector<DemoMarker>& markers = play.app.demoPlayer->Demo().markers;
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].name, "Loading completed");
    EXPECT_EQ(markers[1], (DemoMarker{"End", recordedUpdates}));
    // This live input, a click on the right widget and an 'X' key, must not reach the logs
    // compared below.
    play.Drive({{20, MessageKind::LeftDown, 0, 600, 100}, {21, MessageKind::KeyDown, 'X'}});
    EXPECT_TRUE(play.app.shutdown);
    EXPECT_EQ(play.app.updateCount, recordedUpdates);
    EXPECT_EQ(play.left.log, recordedLeft);
    EXPECT_EQ(play.right.log, recordedRight);
    EXPECT_FALSE(play.app.demoPlayer->Failed());
    // The settings store was not touched: every write and read came from the demo.
    EXPECT_FALSE(std::filesystem::exists(folder.File("play.ini")));
}

TEST(DemoPlayback, FastForwardReachesTheTargetAndUnmutes)
{
    TempFolder folder;
    {
        DemoRun record(folder, false, 1000, "record.ini");
        record.Drive({{300, MessageKind::KeyDown, 'A'}, {400, MessageKind::Close}});
    }
    DemoRun play(folder, true, 1000, "play.ini");
    // '0' targets the demo's end. The loop allows at most five passes, so all 400 updates must run
    // without waiting on the clock.
    play.app.demoPlayer->HandlePlaybackChar('0'); // jump to the end
    int64_t before = play.parts.clock->NowMs();
    for (int i = 0; i < 5 && !play.app.shutdown; ++i)
    {
        play.app.DispatchPendingMessages();
        play.app.RunTimingPass(true);
    }
    EXPECT_TRUE(play.app.shutdown);
    EXPECT_EQ(play.app.updateCount, 400);
    // The recording ran 400 updates, 4 seconds at 10 ms each, yet under a second of headless clock
    // passes here.
    EXPECT_LT(play.parts.clock->NowMs() - before, 1000); // without waiting 4 seconds
    ASSERT_EQ(play.left.log.size(), 1u);
    // 'A' is key code 65, recorded at update 300, and it is the only input the left widget logs.
    EXPECT_NE(play.left.log[0].find("key 65 0,0 @300"), std::string::npos);
}

TEST(DemoPlayback, PlaybackKeysChangeSpeedAndJumpTargets)
{
    TempFolder folder;
    {
        DemoRun record(folder, false, 1000, "record.ini");
        record.Drive({{200, MessageKind::Close}});
    }
    DemoRun play(folder, true, 1000, "play.ini");
    DemoPlayer& player = *play.app.demoPlayer;
    // Playback keys reach the player through WindowProc on the main window. '+' raises
    // updateMultiplier from 1.0 to 1.5, and '-' brings it back.
    play.app.WindowProc({play.app.mainWindow, MessageKind::Char, '+', 0, 0});
    EXPECT_DOUBLE_EQ(play.app.updateMultiplier, 1.5);
    play.app.WindowProc({play.app.mainWindow, MessageKind::Char, '-', 0, 0});
    EXPECT_DOUBLE_EQ(play.app.updateMultiplier, 1.0);
    play.app.WindowProc({play.app.mainWindow, MessageKind::Char, '9', 0, 0});
    // '9' targets 500 updates before the end, here 200 - 500 = -300, before the demo even starts.
    EXPECT_EQ(player.jumpTarget, 200 - 500);
    play.app.WindowProc({play.app.mainWindow, MessageKind::Char, 'P', 0, 0});
    EXPECT_TRUE(play.app.paused);
    // 'N' while paused targets only the next update. The first timing pass runs it and the second
    // runs none, because playback is still paused.
    play.app.WindowProc({play.app.mainWindow, MessageKind::Char, 'N', 0, 0});
    EXPECT_EQ(player.jumpTarget, play.app.updateCount + 1);
    int before = play.app.updateCount;
    play.app.DispatchPendingMessages();
    play.app.RunTimingPass(true);
    play.app.RunTimingPass(true);
    EXPECT_EQ(play.app.updateCount, before + 1); // one step, then paused again

    // Jump To Time: typed in the title bar, stored as "DemoJumpTime", outside the demo.
    play.app.WindowProc({play.app.mainWindow, MessageKind::Char, 'J', 0, 0});
    EXPECT_TRUE(player.jumpEntryOpen);
    for (char c : std::string("12"))
        play.app.WindowProc({play.app.mainWindow, MessageKind::Char, c, 0, 0});
    EXPECT_NE(play.parts.windows->Find(play.app.mainWindow)->params.title.find("Jump To Time: 00:00:12"),
              std::string::npos);
    play.app.WindowProc({play.app.mainWindow, MessageKind::KeyDown, KEYCODE_RETURN, 0, 0});
    EXPECT_FALSE(player.jumpEntryOpen);
    EXPECT_EQ(player.jumpTarget, 1200);
    int stored = 0;
    EXPECT_TRUE(
        SettingsStore("Brontel\\IronBarrage", folder.File("play.ini")).ReadInteger("DemoJumpTime", stored));
    EXPECT_EQ(stored, 12);

    // Marker List: a box with the markers (none here).
    play.app.WindowProc({play.app.mainWindow, MessageKind::Char, 'L', 0, 0});
    ASSERT_FALSE(play.parts.desktop->shownBoxes.empty());
    EXPECT_EQ(play.parts.desktop->shownBoxes.back().title, "Marker List");
}

TEST(DemoPlayback, TheSeedIsRestoredBeforeAnythingDraws)
{
    TempFolder folder;
    uint32_t recordedDraw = 0;
    {
        DemoRun record(folder, false, 4242, "record.ini");
        // The first draw after Init, before any input. Playback from another clock start must draw
        // the same number, so the demo's seed is in place once Init returns.
        recordedDraw = record.app.random->Next();
        record.Drive({{1, MessageKind::Close}});
    }
    DemoRun play(folder, true, 9999, "play.ini");
    EXPECT_EQ(play.app.random->Next(), recordedDraw);
}

TEST(DemoPlayback, ForeignAndDamagedDemosAreRefused)
{
    TempFolder folder;
    HeadlessParts parts;
    TestApp app(parts, folder.File("s.ini"));

    DemoFileData demo;
    demo.versionText = "0.9 beta";
    std::string error;
    // An encoded demo whose version text differs from the program's is refused with a message
    // quoting that text.
    std::vector<uint8_t> bytes = EncodeDemoFile(demo);
    DemoPlayer foreign(app);
    EXPECT_FALSE(foreign.LoadDemo(bytes, "x", error));
    EXPECT_EQ(error, "This demo file appears to be for '0.9 beta'");

    DemoPlayer missing(app);
    // A missing file is reported with its full path.
    EXPECT_FALSE(missing.ReadDemoFile(folder.File("none.dmo"), error));
    EXPECT_EQ(error, "Demo file not found: " + folder.File("none.dmo"));

    // Flipping a bit in byte 1 breaks the magic at the start of the file. A file damaged there
    // gets the general message, not the version one.
    bytes[1] ^= 0x40;
    DemoPlayer garbage(app);
    EXPECT_FALSE(garbage.LoadDemo(bytes, "x", error));
    EXPECT_EQ(error, "Invalid demo file.");
}

// Hand-made streams that the recorder never writes: each ends in a clean refusal or plays.
TEST(DemoPlayback, CraftedStreamsFailCleanlyOrPlaySafely)
{
    // write fills the event stream by hand, and fails says whether playback must end in a refusal
    // or keep playing.
    struct Case
    {
        const char* name;
        void (*write)(Buffer&);
        bool fails;
    } cases[] = {
        {"refresh 0", [](Buffer& s) { DemoEventWriter(s).WriteDisplay(0, true, 0); }, false},
        {"unknown command 13",
         [](Buffer& s)
         {
             // Command 13 has a header and 16 zero bits after it, so only the unknown command can
             // make it fail.
             DemoEventWriter(s).RecordEventHeader(2, false, 13);
             s.WriteNumBits(0, 16);
         },
         true},
        {"button code 0",
         [](Buffer& s)
         {
             // A display event with refresh 100 comes first so the button with code 0 is the only
             // fault.
             DemoEventWriter w(s);
             w.WriteDisplay(0, true, 100);
             w.WriteButton(2, true, 0);
         },
         true},
        {"stream cut inside a payload",
         [](Buffer& s)
         {
             DemoEventWriter w(s);
             w.WriteDisplay(0, true, 100);
             w.RecordEventHeader(2, false, DEMO_ABSOLUTE_MOVE);
             // Only 8 bits follow the absolute move header, fewer than its payload needs.
             s.WriteNumBits(0, 8);
         },
         true},
    };
    for (const Case& c : cases)
    {
        TempFolder folder;
        DemoFileData demo;
        // The current version text passes the version check so only the stream is on trial.
        // endUpdateCount 10 lets the good case end soon.
        demo.versionText = kProductVersion;
        demo.endUpdateCount = 10;
        Buffer stream;
        c.write(stream);
        demo.events = stream.GetData();
        ASSERT_TRUE(WriteFileAtomic(folder.File("session.dmo"), EncodeDemoFile(demo)));

        DemoRun play(folder, true, 1000, "play.ini");
        // A refresh of 0 read from the demo must not become the sync rate; in every case the rate
        // stays at 60 or above.
        EXPECT_GE(play.app.syncRefreshRate, 60) << c.name;
        for (int i = 0; i < 50 && !play.app.shutdown; ++i)
        {
            play.app.DispatchPendingMessages();
            play.app.RunTimingPass(true);
        }
        EXPECT_EQ(play.app.demoPlayer->Failed(), c.fails) << c.name;
        // A refused stream ends the run with exit code 1 and shows the invalid-file box.
        if (c.fails)
        {
            EXPECT_TRUE(play.app.shutdown) << c.name;
            EXPECT_EQ(play.app.GetExitCode(), 1) << c.name;
            ASSERT_FALSE(play.parts.desktop->shownBoxes.empty()) << c.name;
            EXPECT_EQ(play.parts.desktop->shownBoxes.back().text, "Invalid demo file.") << c.name;
        }
        else
        {
            // The refresh-0 case must keep running updates instead of stalling.
            EXPECT_GT(play.app.updateCount, 5) << c.name;
        }
    }
}

} // namespace
