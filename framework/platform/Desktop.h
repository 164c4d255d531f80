#pragma once

// Desktop services outside the window: message boxes, the clipboard, opening a web address and
// the system screen saver. Back ends: SdlDesktop (the program) and HeadlessDesktop (tests).
// All texts are Latin-1; the back ends convert at the boundary.

#include <string>

namespace Vexo
{

// Message box flags and results, numbered as the callers of ShowMessageBox expect.
constexpr int MESSAGEBOX_OK = 0x00;
constexpr int MESSAGEBOX_YESNO = 0x04;
constexpr int MESSAGEBOX_ICONERROR = 0x10;
constexpr int MESSAGEBOX_ICONQUESTION = 0x20;
constexpr int MESSAGEBOX_ICONWARNING = 0x30;
constexpr int MESSAGEBOX_ICONINFORMATION = 0x40;
constexpr int MESSAGEBOX_BUTTONS_MASK = 0x0F;
constexpr int MESSAGEBOX_ICON_MASK = 0xF0;

constexpr int MESSAGEBOX_RESULT_OK = 1;
constexpr int MESSAGEBOX_RESULT_YES = 6;
constexpr int MESSAGEBOX_RESULT_NO = 7;

class Desktop
{
public:
    virtual ~Desktop() = default;

    // Blocks until the user answers; returns one of the MESSAGEBOX_RESULT_ values. Without a
    // display the text goes to stderr and the answer is OK, or NO for a question.
    virtual int ShowMessageBox(const std::string& text, const std::string& title, int flags) = 0;

    // Plain text of the clipboard, or "" when it holds none.
    virtual std::string GetClipboardText() = 0;
    virtual bool SetClipboardText(const std::string& text) = 0;

    // Asks the desktop to open the address in the user's browser; true when that was started.
    virtual bool OpenUrl(const std::string& url) = 0;

    // While disallowed, the system screen saver and display power saving stay off.
    virtual void SetScreenSaverAllowed(bool /*allowed*/) {}
};

} // namespace Vexo
