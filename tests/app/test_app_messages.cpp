// The window procedure and the deferred queue: close handling, message boxes, focus and mute
// counting, dialogs.

#include "AppTestSupport.h"

#include "framework/app/SettingsStore.h"
#include "framework/platform/CloseSignals.h"
#include "framework/platform/InstanceLock.h"
#include "framework/widgets/Dialog.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace Vexo;
using namespace VexoTest;

namespace
{

// A close message ends dispatching. The key before it reaches the probe, but the key, character
// and mouse messages after it never arrive, and the application records both shutdown and that the
// window closed it.
TEST(Messages, NothingIsQueuedAfterAQueuedClose)
{
    RunningApp run;
    HeadlessWindowSystem& windows = *run.parts.windows;
    windows.Post(MessageKind::KeyDown, 'A');
    windows.Post(MessageKind::Close);
    windows.Post(MessageKind::KeyDown, 'B');
    windows.Post(MessageKind::Char, 'b');
    windows.Post(MessageKind::LeftDown, 0, 10, 10);
    run.app.DispatchPendingMessages();
    EXPECT_EQ(run.probe.keys, std::vector<int>{'A'});
    EXPECT_TRUE(run.probe.chars.empty());
    EXPECT_TRUE(run.probe.mouseDowns.empty());
    EXPECT_TRUE(run.app.shutdown);
    EXPECT_TRUE(run.app.closedByWindow);
}

TEST(Messages, EveryWayOfClosingShutsDownAndSavesACleanExit)
{
    // Without these handlers, raising SIGTERM or SIGINT below would end the test process by the
    // default action.
    InstallCloseSignalHandlers();
    struct Case
    {
        const char* name;
        void (*close)(HeadlessWindowSystem&);
    } cases[] = {
        {"close button", [](HeadlessWindowSystem& w) { w.Post(MessageKind::Close); }},
        {"Alt+F4", [](HeadlessWindowSystem& w) { w.Post(MessageKind::SysKeyDown, KEYCODE_F4); }},
        {"SIGTERM", [](HeadlessWindowSystem&) { std::raise(SIGTERM); }},
        {"SIGINT", [](HeadlessWindowSystem&) { std::raise(SIGINT); }},
    };
    for (const Case& c : cases)
    {
        RunningApp run;
        c.close(*run.parts.windows);
        // Up to three dispatch passes are allowed, because a close from a signal need not finish
        // in the first pass. The loop stops as soon as shutdown is set.
        for (int i = 0; i < 3 && !run.app.shutdown; ++i)
            run.app.DispatchPendingMessages();
        EXPECT_TRUE(run.app.shutdown) << c.name;
        EXPECT_TRUE(run.app.closedByWindow) << c.name;
        // The settings file is read back directly; an InProgress of 0 is the record of a clean
        // exit.
        SettingsStore stored("Brontel\\IronBarrage", run.folder.File("settings.ini"));
        int inProgress = -1;
        EXPECT_TRUE(stored.ReadInteger("InProgress", inProgress)) << c.name;
        EXPECT_EQ(inProgress, 0) << c.name;
    }
}

TEST(Messages, KeysAndMouseReachTheWidgetsInOrder)
{
    RunningApp run;
    HeadlessWindowSystem& windows = *run.parts.windows;
    windows.Post(MessageKind::KeyDown, KEYCODE_CONTROL);
    windows.Post(MessageKind::KeyDown, 'V');
    windows.Post(MessageKind::Char, 22);
    windows.Post(MessageKind::LeftDoubleClick, 0, 5, 6);
    windows.Post(MessageKind::RightDown, 0, 5, 6);
    windows.Post(MessageKind::MiddleDown, 0, 5, 6);
    run.app.DispatchPendingMessages();
    EXPECT_EQ(run.probe.keys, (std::vector<int>{KEYCODE_CONTROL, 'V'}));
    EXPECT_EQ(run.probe.chars, std::vector<char>{22});
    // The probe gets the codes the test expects: 2 for the left double click, -1 for the right
    // button and 3 for the middle one, in the order they were posted.
    EXPECT_EQ(run.probe.mouseDowns, (std::vector<int>{2, -1, 3}));
    // The mouse is captured from the first button down and released only when the last of the
    // three buttons goes up.
    EXPECT_TRUE(windows.captured);
    for (MessageKind up : {MessageKind::LeftUp, MessageKind::RightUp, MessageKind::MiddleUp})
        windows.Post(up, 0, 5, 6);
    run.app.DispatchPendingMessages();
    EXPECT_FALSE(windows.captured) << "the capture ends with the last button";
}

TEST(Messages, NoInputIsQueuedAndNoStepRunsWhileAMessageBoxShows)
{
    RunningApp run;
    run.FinishLoading();
    HeadlessWindowSystem& windows = *run.parts.windows;
    int stepsDuringBox = -1;
    // This runs while the box is up. The input it posts goes to the default handler and is not
    // queued, and the 300 ms that the clock moves on produce no logic steps.
    run.parts.desktop->whileShowing = [&]
    {
        windows.Post(MessageKind::KeyDown, 'K');
        windows.Post(MessageKind::LeftDown, 0, 20, 20);
        run.app.DispatchPendingMessages();
        run.parts.clock->Advance(300);
        stepsDuringBox = run.RunWithoutSleeping();
    };
    int defaultBefore = windows.defaultHandled;
    EXPECT_EQ(run.app.ShowMessageBox("Text", "Title", MESSAGEBOX_OK), MESSAGEBOX_RESULT_OK);
    EXPECT_EQ(stepsDuringBox, 0);
    // The key and the mouse press are the two messages that went to the default handler.
    EXPECT_EQ(windows.defaultHandled - defaultBefore, 2);
    run.app.DispatchPendingMessages();
    EXPECT_TRUE(run.probe.keys.empty());
    EXPECT_TRUE(run.probe.mouseDowns.empty());
    EXPECT_EQ(run.RunWithoutSleeping(), 0) << "the time the box was up is not caught up";
    ASSERT_EQ(run.parts.desktop->shownBoxes.size(), 1u);
    EXPECT_EQ(run.parts.desktop->shownBoxes[0].title, "Title");
}

TEST(Messages, FatalErrorBoxIsTitledAndSuppressedAfterShutdown)
{
    RunningApp run;
    // Only this first box is shown. After Shutdown a fatal error shows nothing, so exactly one box
    // is recorded.
    run.app.ShowFatalError("Failed to load images\\tank");
    run.app.Shutdown();
    run.app.ShowFatalError("late");
    ASSERT_EQ(run.parts.desktop->shownBoxes.size(), 1u);
    EXPECT_EQ(run.parts.desktop->shownBoxes[0].title, "FATAL ERROR");
    EXPECT_EQ(run.parts.desktop->shownBoxes[0].flags & MESSAGEBOX_ICON_MASK, MESSAGEBOX_ICONERROR);
}

// Minimising and deactivating are each tried with and without a user mute set first. Losing focus
// always silences music and sound, and getting focus back restores the volume to 0.85 only when
// the user had not muted.
TEST(Messages, LosingFocusMutesAndAUserMuteSurvives)
{
    struct Case
    {
        const char* name;
        MessageKind kind;
        int away;
        int back;
    } cases[] = {
        {"minimise", MessageKind::Size, 1, 0},
        {"deactivate", MessageKind::Activate, 0, 1},
    };
    for (const Case& c : cases)
    {
        for (bool userMute : {false, true})
        {
            RunningApp run;
            if (userMute)
                run.app.Mute(false);
            HeadlessWindowSystem& windows = *run.parts.windows;
            windows.Post(c.kind, c.away);
            run.app.DispatchPendingMessages();
            EXPECT_TRUE(run.app.IsMuted()) << c.name;
            EXPECT_EQ(run.app.recordingMusic->volume, 0.0) << c.name;
            EXPECT_EQ(run.app.recordingSound->volume, 0.0) << c.name;
            EXPECT_FALSE(run.app.hasFocus) << c.name;

            windows.Post(c.kind, c.back);
            run.app.DispatchPendingMessages();
            EXPECT_EQ(run.app.IsMuted(), userMute) << c.name << " user mute " << userMute;
            EXPECT_EQ(run.app.recordingMusic->volume, userMute ? 0.0 : 0.85) << c.name;
            EXPECT_EQ(run.app.recordingSound->volume, userMute ? 0.0 : 0.85) << c.name;
            EXPECT_TRUE(run.app.hasFocus) << c.name;
        }
    }
}

TEST(Messages, MinimisedWindowSkipsWidgetUpdatesButKeepsTheClock)
{
    RunningApp run;
    run.FinishLoading();
    run.parts.windows->Post(MessageKind::Size, 1);
    run.app.DispatchPendingMessages();
    int widgetUpdates = run.probe.updates;
    int steps = run.app.updateCount;
    run.parts.clock->Advance(100);
    run.RunWithoutSleeping();
    // The clock goes on while minimised: 100 ms still runs ten logic steps, but the probe widget
    // gets no updates.
    EXPECT_EQ(run.app.updateCount - steps, 10);
    EXPECT_EQ(run.probe.updates, widgetUpdates);
}

TEST(Dialogs, TableKeepsTheModalFloorAndDeletesLater)
{
    RunningApp run;
    VexoAppBase& app = run.app;
    auto* pause = new Dialog(nullptr, nullptr, 3, true, "PAUSED", "", "", 0);
    auto* options = new Dialog(nullptr, nullptr, 7, true, "OPTIONS", "", "", 0);
    app.RegisterDialog(3, pause);
    app.RegisterDialog(7, options);
    EXPECT_EQ(app.widgetManager->GetModalFloor(), options);
    EXPECT_EQ(app.CountDialogs(), 2);

    EXPECT_TRUE(app.CloseDialog(7));
    // Closing an unanswered dialog sets its answer to 0. Closing it a second time returns false,
    // because its id is gone.
    EXPECT_EQ(options->answer, 0) << "an unanswered dialog counts as answered with 0";
    EXPECT_EQ(app.widgetManager->GetModalFloor(), pause) << "the remaining modal dialog takes the floor";
    EXPECT_FALSE(app.CloseDialog(7));
    EXPECT_EQ(app.FindDialog(7), nullptr);

    // Opening under an open id replaces the old dialog.
    auto* notice = new Dialog(nullptr, nullptr, 3, false, "NOTICE", "", "", 0);
    app.RegisterDialog(3, notice);
    EXPECT_EQ(app.FindDialog(3), notice);
    EXPECT_EQ(app.CountDialogs(), 1);
    EXPECT_EQ(app.widgetManager->GetModalFloor(), nullptr);
    // Dialogs that are closed or replaced are only queued for deletion; this call frees them.
    app.ProcessSafeDeleteList(); // pause and options go here (ASan would see a leak otherwise)

    // PumpMessages returns once the dialog has an answer, and at once for an unknown id.
    app.PumpMessages(99);
    notice->answer = 1;
    app.PumpMessages(3);
    EXPECT_EQ(app.FindDialog(3), notice);
    // Closing by pointer keeps the answer that was already given.
    app.CloseDialog(notice);
    EXPECT_EQ(notice->answer, 1);
    app.ProcessSafeDeleteList();
    EXPECT_EQ(app.CountDialogs(), 0);
}

TEST(Dialogs, PumpForADialogEndsWhenTheDialogIsClosed)
{
    RunningApp run;
    auto* question = new Dialog(nullptr, nullptr, 32, true, "QUESTION", "", "", 1);
    run.app.RegisterDialog(32, question);
    // A key press closes the dialog from the loop, as a button of it would.
    struct Closer : ProbeWidget
    {
        // A key press closes the dialog from inside the pump loop. The pump then ends because the
        // dialog is gone, not because of a shutdown.
        void KeyDown(int) override { gVexoApp->CloseDialog(32); }
    } closer;
    run.app.widgetManager->AddWidget(&closer);
    run.app.widgetManager->SetFocus(&closer);
    run.parts.windows->Post(MessageKind::KeyDown, KEYCODE_ESCAPE);
    run.app.PumpMessages(32);
    EXPECT_EQ(run.app.FindDialog(32), nullptr);
    EXPECT_FALSE(run.app.shutdown);
    run.app.widgetManager->RemoveWidget(&closer);
}

} // namespace

namespace
{

TEST(SingleInstanceDeathTest, SecondStartRaisesTheFirstAndEnds)
{
    // The second start runs in a forked child that shares this process's lock folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    TempFolder lockFolder;
    TempFolder folder;
    HeadlessParts parts;
    TestApp first(parts, folder.File("settings.ini"));
    first.singleInstanceCheck = true;
    first.instanceLockFolder = lockFolder.path;
    first.productName = "IronBarrageTest";
    first.Init();

    auto secondStart = [&]
    {
        TempFolder otherFolder;
        HeadlessParts otherParts;
        TestApp second(otherParts, otherFolder.File("settings.ini"));
        second.singleInstanceCheck = true;
        second.instanceLockFolder = lockFolder.path;
        second.productName = "IronBarrageTest";
        second.Init();
        std::fprintf(stderr, "second instance kept running\n");
        std::exit(3);
    };
    EXPECT_EXIT(secondStart(), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, "threadsafe");

    // The second start's request reaches the first instance as a message, and dispatching it
    // raises the window exactly once.
    first.DispatchPendingMessages();
    const HeadlessWindowSystem::WindowRecord* window = parts.windows->Find(first.mainWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->raised, 1) << "the running instance comes forward";
}

} // namespace
