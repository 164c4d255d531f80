// SDL events as the program sees them: key codes, system keys, characters (with the control
// characters SDL's text input does not deliver), mouse buttons and double clicks, the wheel,
// window events and default handling. Runs on SDL's dummy video driver.

#include "framework/platform/CloseSignals.h"
#include "framework/platform/KeyCodes.h"
#include "framework/platform/headless/FakeClock.h"
#include "framework/platform/sdl/SdlKeyMap.h"
#include "framework/platform/sdl/SdlWindowSystem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <vector>

using namespace Vexo;

namespace
{

// Records every message in order and answers Default only for system key downs, so the window
// system's own handling of those stays reachable.
struct Recorder : MessageHandler
{
    MessageResult HandleWindowMessage(const WindowMessage& message) override
    {
        messages.push_back(message);
        return message.kind == MessageKind::SysKeyDown ? MessageResult::Default : MessageResult::Handled;
    }
    std::vector<WindowMessage> messages;
};

class SdlMessages : public testing::Test
{
protected:
    // Skips rather than fails when SDL or the window cannot start. The pump and flush drop the
    // events that window creation queued, so each test sees only what it pushes.
    void SetUp() override
    {
        if (!system.Open())
            GTEST_SKIP() << system.LastError();
        MainWindowSpec params;
        params.title = "Test";
        window = system.CreateMainWindow(params);
        if (window == kNoWindow)
            GTEST_SKIP() << system.LastError();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Sets only the key code, modifiers and press state; the scan code stays zero.
    void PushKey(SDL_Keycode key, Uint16 mods, bool down = true)
    {
        SDL_Event event = {};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mods;
        SDL_PushEvent(&event);
    }

    // Each call drains the queue into a fresh recorder, so nothing carries over between cases.
    std::vector<WindowMessage> Dispatch()
    {
        Recorder recorder;
        system.DispatchMessages(recorder);
        return recorder.messages;
    }

    FakeClock clock;
    SdlWindowSystem system{clock};
    WindowId window = kNoWindow;
};

struct Expected
{
    MessageKind kind;
    int wparam;
};

// Compares kind and wparam in order; the size assertion comes first, so a short result never
// indexes past its end.
void ExpectMessages(const std::vector<WindowMessage>& got, std::vector<Expected> want, const char* label)
{
    ASSERT_EQ(got.size(), want.size()) << label;
    for (size_t i = 0; i < want.size(); ++i)
    {
        EXPECT_EQ(got[i].kind, want[i].kind) << label << " #" << i;
        EXPECT_EQ(got[i].wparam, want[i].wparam) << label << " #" << i;
    }
}

TEST_F(SdlMessages, KeysBecomeKeyCodesSystemKeysAndCharacters)
{
    struct Case
    {
        const char* label;
        SDL_Keycode key;
        Uint16 mods;
        std::vector<Expected> want;
    } cases[] = {
        {"letter", SDLK_a, KMOD_NONE, {{MessageKind::KeyDown, 'A'}}},
        {"F1", SDLK_F1, KMOD_NONE, {{MessageKind::KeyDown, KEYCODE_F1}}},
        {"Return", SDLK_RETURN, KMOD_NONE, {{MessageKind::KeyDown, KEYCODE_RETURN}, {MessageKind::Char, 13}}},
        {"Backspace",
         SDLK_BACKSPACE,
         KMOD_NONE,
         {{MessageKind::KeyDown, KEYCODE_BACK}, {MessageKind::Char, 8}}},
        {"Tab", SDLK_TAB, KMOD_NONE, {{MessageKind::KeyDown, KEYCODE_TAB}, {MessageKind::Char, 9}}},
        {"Ctrl+C", SDLK_c, KMOD_LCTRL, {{MessageKind::KeyDown, 'C'}, {MessageKind::Char, 3}}},
        {"Ctrl+V", SDLK_v, KMOD_RCTRL, {{MessageKind::KeyDown, 'V'}, {MessageKind::Char, 22}}},
        {"Ctrl+X", SDLK_x, KMOD_LCTRL, {{MessageKind::KeyDown, 'X'}, {MessageKind::Char, 24}}},
        {"Ctrl+Z", SDLK_z, KMOD_LCTRL, {{MessageKind::KeyDown, 'Z'}, {MessageKind::Char, 26}}},
        {"Alt", SDLK_LALT, KMOD_LALT, {{MessageKind::SysKeyDown, KEYCODE_MENU}}},
        {"Alt+R", SDLK_r, KMOD_LALT, {{MessageKind::SysKeyDown, 'R'}, {MessageKind::SysChar, 'r'}}},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, {{MessageKind::SysKeyDown, KEYCODE_RETURN}}},
        {"Ctrl+Alt+D", SDLK_d, KMOD_LCTRL | KMOD_LALT, {{MessageKind::KeyDown, 'D'}}},
        {"F10", SDLK_F10, KMOD_NONE, {{MessageKind::SysKeyDown, KEYCODE_F10}}},
        {"unknown key", SDLK_AUDIOPLAY, KMOD_NONE, {}},
    };
    // Each case pushes one key down. Return, Backspace, Tab and Ctrl with a letter add the control
    // character that text input would not send (Ctrl+C gives 3, the letter's place in the
    // alphabet). Alt makes system messages with a lowercase SysChar, Ctrl+Alt counts as a plain
    // key, F10 alone is a system key, and an unmapped key yields nothing.
    for (const Case& c : cases)
    {
        PushKey(c.key, c.mods);
        ExpectMessages(Dispatch(), c.want, c.label);
    }
    // Releasing left Shift gives a key up for the generic KEYCODE_SHIFT.
    PushKey(SDLK_LSHIFT, KMOD_LSHIFT, false);
    ExpectMessages(Dispatch(), {{MessageKind::KeyUp, KEYCODE_SHIFT}}, "key up");
}

TEST_F(SdlMessages, AltF4IsLeftToTheWindowSystemWhichCloses)
{
    PushKey(SDLK_F4, KMOD_LALT);
    ExpectMessages(Dispatch(), {{MessageKind::SysKeyDown, KEYCODE_F4}}, "Alt+F4");
    // The Close comes only on the following dispatch, after the recorder left the SysKeyDown to
    // default handling.
    ExpectMessages(Dispatch(), {{MessageKind::Close, 0}}, "then Close");
}

TEST_F(SdlMessages, TextInputArrivesAsLatin1Characters)
{
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    std::strcpy(event.text.text, "\xC3\xA9"
                                 "a\xE2\x82\xAC");
    // Each character of the text becomes one Char in Latin-1, and a character outside Latin-1 is
    // dropped, which is why only two messages arrive.
    SDL_PushEvent(&event);
    ExpectMessages(Dispatch(), {{MessageKind::Char, 0xE9}, {MessageKind::Char, 'a'}}, "text");
}

TEST_F(SdlMessages, MouseButtonsDoubleClicksAndWheel)
{
    struct Case
    {
        Uint8 button;
        Uint8 clicks;
        bool down;
        MessageKind kind;
    } cases[] = {
        {SDL_BUTTON_LEFT, 1, true, MessageKind::LeftDown},
        {SDL_BUTTON_LEFT, 2, true, MessageKind::LeftDoubleClick},
        {SDL_BUTTON_LEFT, 3, true, MessageKind::LeftDown},
        {SDL_BUTTON_LEFT, 1, false, MessageKind::LeftUp},
        {SDL_BUTTON_RIGHT, 1, true, MessageKind::RightDown},
        {SDL_BUTTON_RIGHT, 2, true, MessageKind::RightDoubleClick},
        {SDL_BUTTON_RIGHT, 2, false, MessageKind::RightUp},
        {SDL_BUTTON_MIDDLE, 2, true, MessageKind::MiddleDown},
        {SDL_BUTTON_MIDDLE, 1, false, MessageKind::MiddleUp},
    };
    // A click count of 2 makes a double click only for left and right button presses. A third
    // click, the middle button or a release keeps the plain kind, and the position passes through
    // unchanged.
    for (const Case& c : cases)
    {
        SDL_Event event = {};
        event.type = c.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = c.button;
        event.button.clicks = c.clicks;
        event.button.x = 100;
        event.button.y = 50;
        SDL_PushEvent(&event);
        std::vector<WindowMessage> got = Dispatch();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].kind, c.kind);
        EXPECT_EQ(got[0].x, 100);
        EXPECT_EQ(got[0].y, 50);
    }

    SDL_Event wheel = {};
    wheel.type = SDL_MOUSEWHEEL;
    // Each wheel notch counts as 120 and downward is negative, so y = -2 gives -240.
    wheel.wheel.y = -2;
    SDL_PushEvent(&wheel);
    ExpectMessages(Dispatch(), {{MessageKind::MouseWheel, -240}}, "wheel");
}

TEST_F(SdlMessages, WindowEventsAndCloseSignals)
{
    struct Case
    {
        Uint8 event;
        std::vector<Expected> want;
    } cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, {{MessageKind::Size, 1}}},
        {SDL_WINDOWEVENT_RESTORED, {{MessageKind::Size, 0}}},
        {SDL_WINDOWEVENT_FOCUS_LOST, {{MessageKind::Activate, 0}}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {{MessageKind::Activate, 1}}},
        {SDL_WINDOWEVENT_EXPOSED, {{MessageKind::Paint, 0}}},
        {SDL_WINDOWEVENT_MOVED, {{MessageKind::NonClientLeftDown, 0}, {MessageKind::Move, 0}}},
        {SDL_WINDOWEVENT_CLOSE, {{MessageKind::Close, 0}}},
    };
    ASSERT_NE(system.GetSdlWindow(), nullptr);
    // Minimize and restore become Size 1 and 0, and losing and gaining focus become Activate 0 and
    // 1. A move reports a non-client left press before the Move.
    for (const Case& c : cases)
    {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = c.event;
        event.window.windowID = SDL_GetWindowID(system.GetSdlWindow());
        SDL_PushEvent(&event);
        ExpectMessages(Dispatch(), c.want, "window event");
    }

    // A SIGTERM sent to the process comes out of the next dispatch as a Close message instead of
    // ending it.
    std::raise(SIGTERM);
    ExpectMessages(Dispatch(), {{MessageKind::Close, 0}}, "SIGTERM");
}

TEST_F(SdlMessages, HeartbeatTimerRunsOnTheApplicationClock)
{
    // Timer 100 runs every 10 ms on the fake clock. After 35 ms, over three periods, only one
    // Timer arrives, so missed periods are not replayed, and 10 ms more makes it due again.
    system.StartTimer(window, 100, 10);
    ExpectMessages(Dispatch(), {}, "not yet due");
    clock.Advance(35);
    ExpectMessages(Dispatch(), {{MessageKind::Timer, 100}}, "a late timer fires once");
    clock.Advance(10);
    ExpectMessages(Dispatch(), {{MessageKind::Timer, 100}}, "due again");
    system.StopTimer(window, 100);
    clock.Advance(100);
    ExpectMessages(Dispatch(), {}, "stopped");
}

TEST(SdlKeyMap, EveryPrintableKeyOfTheGameHasItsCode)
{
    // Letters and digits map to their uppercase ASCII codes; SDLK_c gives 'C'.
    for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k)
        EXPECT_EQ(TranslateSdlKey(k), 'A' + (k - SDLK_a));
    for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k)
        EXPECT_EQ(TranslateSdlKey(k), '0' + (k - SDLK_0));
    // The rest use fixed numbers, such as Shift 16, Control 17, Alt 18 and the arrows 37 to 40.
    // Keypad 5 is 101, and keypad Enter shares 13 with Return.
    struct
    {
        SDL_Keycode key;
        int code;
    } cases[] = {{SDLK_SPACE, 32},  {SDLK_LSHIFT, 16}, {SDLK_RCTRL, 17},   {SDLK_RALT, 18},
                 {SDLK_ESCAPE, 27}, {SDLK_END, 35},    {SDLK_HOME, 36},    {SDLK_LEFT, 37},
                 {SDLK_UP, 38},     {SDLK_RIGHT, 39},  {SDLK_DOWN, 40},    {SDLK_DELETE, 46},
                 {SDLK_F12, 123},   {SDLK_KP_5, 101},  {SDLK_KP_ENTER, 13}};
    for (const auto& c : cases)
        EXPECT_EQ(TranslateSdlKey(c.key), c.code) << SDL_GetKeyName(c.key);
}

} // namespace
