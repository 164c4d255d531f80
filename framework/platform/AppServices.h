#pragma once

// What the framework's lower libraries (graphics, text, widgets) ask of the one application
// object: the display lock and the live-image set, the display device, the settings the
// hardware test caches, message boxes, the mouse cursor, the clipboard, the focus, the screen
// size and the dialog loop. The application implements this interface and installs itself
// when it is constructed (SetAppServices); it takes itself out again when it is destroyed.
//
// It is declared down here so that those libraries never link the application library: they
// call through this interface, the application library links them, and the link graph stays
// free of cycles. Without an application (unit tests, tools) GetAppServices() is nullptr and
// every caller falls back to working on its own.

#include <mutex>
#include <string>

namespace Vexo
{

class ButtonListener;
class DDInterface;
class MemoryImage;

class AppServices
{
public:
    virtual ~AppServices() = default;

    // [SECTION] Display

    // Guards the live-image set (registration, removal, every walk) and presentation.
    virtual std::recursive_mutex& DisplayLock() = 0;
    // Enters an image in the live-image set and takes it out again; callers hold DisplayLock().
    virtual void RegisterImage(MemoryImage* image) = 0;
    virtual void UnregisterImage(MemoryImage* image) = 0;
    // The display device new display images attach to.
    virtual DDInterface* GetDisplay() = 0;
    // The size of the screen image in pixels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;

    // [SECTION] Settings

    // Names may hold back-slashes (sub-keys). Reads return false (output untouched) when the
    // value is absent or of another type.
    virtual bool ReadRegistryInteger(const std::string& name, int& value) = 0;
    virtual bool ReadRegistryString(const std::string& name, std::string& value) = 0;
    virtual bool WriteRegistryInteger(const std::string& name, int value) = 0;
    virtual bool WriteRegistryString(const std::string& name, const std::string& value) = 0;

    // [SECTION] Desktop and input

    // Flags and result as in platform/Desktop.h.
    virtual int ShowMessageBox(const std::string& text, const std::string& title, int flags) = 0;
    // CURSOR_POINTER, CURSOR_HAND, ... (platform/CursorKind.h).
    virtual void SetCursorKind(int kind) = 0;
    // Latin-1 text of the system clipboard, "" when there is none.
    virtual std::string GetClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    // Active and not minimised.
    virtual bool HasFocus() const = 0;

    // [SECTION] Dialogs

    // Runs the message loop until the dialog with this id has a result.
    virtual void PumpMessages(int dialogId) = 0;
    // Closes the open dialog with this id; false when there is none.
    virtual bool CloseDialog(int id) = 0;
    // Hears the button events of every dialog's own buttons.
    virtual ButtonListener& DialogButtonListener() = 0;
};

// The installed application, or nullptr when there is none.
AppServices* GetAppServices();
// Installs the application (nullptr: none). The application calls it when it is constructed,
// before any other thread starts, and again with nullptr when it is destroyed.
void SetAppServices(AppServices* services);

} // namespace Vexo
