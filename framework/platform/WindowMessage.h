#pragma once

// The messages a window system delivers to the application, as plain records. The SDL back
// end translates its events into these; the headless back end takes them from a script. The
// application's window procedure sees them first and queues the input kinds for the main loop.

#include <cstdint>

namespace Vexo
{

// Identifies one of the application's windows; 0 is "no window".
using WindowId = int;
constexpr WindowId kNoWindow = 0;

enum class MessageKind : uint8_t
{
    MouseMove,         // x, y: client position
    LeftDown,          // x, y
    LeftDoubleClick,   // x, y
    LeftUp,            // x, y
    RightDown,         // x, y
    RightDoubleClick,  // x, y
    RightUp,           // x, y
    MiddleDown,        // x, y
    MiddleUp,          // x, y
    MouseWheel,        // wparam: signed wheel delta, 120 per notch; x, y: client position
    KeyDown,           // wparam: key code (KeyCodes.h)
    KeyUp,             // wparam: key code
    SysKeyDown,        // wparam: key code; a key pressed while Alt is held (or Alt itself)
    SysKeyUp,          // wparam: key code
    Char,              // wparam: character 0..255 (Latin-1, or a control character)
    SysChar,           // wparam: character typed while Alt is held
    Activate,          // wparam: 1 when the application became active, 0 when it was deactivated
    Size,              // wparam: 1 minimised, 0 restored
    Move,              // x, y: new top-left of the client area in desktop coordinates
    Paint,             // the window needs to be shown again
    Close,             // the close button, Alt+F4, SIGINT or SIGTERM
    Timer,             // wparam: timer id (100 is the heartbeat)
    NonClientLeftDown, // the user grabbed the window frame (a drag or resize follows)
    Notify,            // another start of the program asks this one to come forward
    SystemShutdown,    // the session ends
    SizeChanged,       // x, y: the main window's drawable area now has this size in pixels
};

struct WindowMessage
{
    WindowId window = kNoWindow;
    MessageKind kind = MessageKind::MouseMove;
    int wparam = 0;
    int x = 0;
    int y = 0;
};

// Result of the application's handling: Default asks the window system for its own
// behaviour (for SysKeyDown with F4 that is closing the window).
enum class MessageResult : uint8_t
{
    Handled,
    Default,
};

class MessageHandler
{
public:
    virtual ~MessageHandler() = default;
    virtual MessageResult HandleWindowMessage(const WindowMessage& message) = 0;
};

} // namespace Vexo
