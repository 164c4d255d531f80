/*
 * Puts the window-system interface on SDL2 with one real main window, plus an invisible window
 * that is only an id for timers and messages. DispatchMessages collects into one queue a close
 * signal, SDL events translated into WindowMessages, a delayed check that full screen was granted,
 * and due timers. It then hands each queued message to the application's handler and applies
 * default handling to those the handler returns Default for. pictureFit holds the drawable size
 * and the picture's place in it: full-screen changes and window events refresh it, mouse positions
 * are mapped through it, and Present scales each frame into it. Windows and cursors need Open to
 * have succeeded; CreateMainWindow calls Open itself.
 */
#include "framework/platform/sdl/SdlWindowSystem.h"

#include "framework/platform/CloseSignals.h"
#include "framework/platform/CursorShapes.h"
#include "framework/platform/KeyCodes.h"
#include "framework/platform/Latin1.h"
#include "framework/platform/sdl/SdlKeyMap.h"
#include "framework/platform/sdl/SdlX11.h"

#include <algorithm>

namespace Vexo
{

SdlWindowSystem::SdlWindowSystem(Clock& clockRef) : clock(clockRef) {}

// The texture, renderer, window and every cursor are freed before the video subsystem is shut,
// since SDL objects need the subsystem they came from.
SdlWindowSystem::~SdlWindowSystem()
{
    DestroyMainWindow();
    FreePictureCursors();
    for (SDL_Cursor*& cursor : cursors)
    {
        if (cursor)
            SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
    if (videoOpen)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowSystem::Open()
{
    // Open can be called any number of times; once video is open it returns at once.
    if (videoOpen)
        return true;
    // Signals are ours (CloseSignals); the screen saver is switched off only while playing.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL's software renderer shows the window's memory through the window system directly,
    // not through an OpenGL texture (which may itself be drawn in software, at several times
    // the cost). The renderer is only software when no graphics card draws for us anyway.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The hints above are set before the subsystem starts because SDL reads the signal and
    // screen-saver hints at that point.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        lastError = std::string("SDL could not open a display: ") + SDL_GetError();
        return false;
    }
    // With no desktop session SDL falls back to drawing off screen, where nobody sees the
    // game and nothing ever asks it to close. Those drivers are taken only when asked for by
    // name (the tests and benchmarks do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible =
        driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
    // The driver name is matched as a substring, ignoring case. SDL_VIDEODRIVER=offscreen lets the
    // offscreen driver through, while an unset variable refuses both off-screen drivers.
    if (invisible && !(requested && SDL_strcasestr(requested, driver)))
    {
        lastError = std::string("No X11 or Wayland session was found (SDL could only draw off screen).");
        // The subsystem is shut again and videoOpen stays false, so a later Open tries afresh.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    videoOpen = true;
    // Signal handlers are installed only after a display is accepted; DispatchMessages turns a
    // caught signal into Close through TakeCloseSignal.
    InstallCloseSignalHandlers();
    return true;
}

WindowId SdlWindowSystem::CreateMainWindow(const MainWindowSpec& params)
{
    if (!Open())
        return kNoWindow;
    // Any earlier main window, with its renderer and texture, is destroyed first.
    DestroyMainWindow();

    // Made windowed and hidden; full screen is asked for once it exists (below), so the
    // picture's place can follow whatever the window manager makes of it.
    int x = params.windowed ? params.x : SDL_WINDOWPOS_CENTERED;
    int y = params.windowed ? params.y : SDL_WINDOWPOS_CENTERED;
    std::string caption = Latin1ToUtf8(params.title);
    window = SDL_CreateWindow(caption.c_str(), x, y, params.width, params.height, SDL_WINDOW_HIDDEN);
    if (!window)
    {
        lastError = std::string("SDL could not create the window: ") + SDL_GetError();
        return kNoWindow;
    }
    // windowedRect keeps the real position, with centred placement resolved, and the requested
    // size, for SetFullScreen to restore when leaving full screen.
    SDL_GetWindowPosition(window, &windowedRect.x, &windowedRect.y);
    windowedRect.width = params.width;
    windowedRect.height = params.height;
    fullScreen = false;
    ownFullScreen = false;
    fullScreenCheckDue = 0;
    // Every created window takes a new id, so ids from an earlier main window no longer match
    // mainId.
    mainId = nextId++;
    pictureFit = PictureFit(params.pictureWidth, params.pictureHeight);
    // The drawable starts at the requested size; RefreshDrawableSize below corrects it to the size
    // the window really has.
    pictureFit.SetDrawable(params.width, params.height);
    if (!params.windowed && HasWindowManager(window))
    {
        // Made again over the screen at once, as the window manager expects a full-screen
        // window to be made; whether it obliges shows in the size the window gets.
        SDL_DestroyWindow(window);
        window =
            SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, params.width,
                             params.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (!window)
        {
            lastError = std::string("SDL could not create the window: ") + SDL_GetError();
            mainId = kNoWindow;
            return kNoWindow;
        }
        fullScreen = true;
        // The window manager's answer is checked one second later by CheckFullScreenGranted, which
        // DispatchMessages calls.
        fullScreenCheckDue = clock.NowMs() + 1000;
    }
    else if (!params.windowed && !SetFullScreen(mainId, true))
    {
        // Without a window manager, SetFullScreen makes the window cover the display itself. If
        // that fails, the window is destroyed and creation fails.
        DestroyMainWindow();
        return kNoWindow;
    }
    RefreshDrawableSize();
    // Text input is switched on so that typed text arrives as SDL_TEXTINPUT events, which become
    // Char messages.
    SDL_StartTextInput();
    return mainId;
}

SDL_Renderer* SdlWindowSystem::UseRenderer(bool software)
{
    if (!window)
        return nullptr;
    // A renderer of the requested kind is reused. Otherwise it is remade, and the texture is
    // destroyed first because an SDL texture belongs to the renderer that made it.
    if (renderer && rendererSoftware == software)
        return renderer;
    if (texture)
        SDL_DestroyTexture(texture);
    texture = nullptr;
    textureWidth = textureHeight = 0;
    if (renderer)
        SDL_DestroyRenderer(renderer);
    renderer = SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0);
    // If a hardware renderer cannot be made, a software one is made instead. rendererSoftware
    // records the kind actually made, so a later request for software reuses it.
    if (!renderer && !software)
    {
        software = true;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer)
        lastError = std::string("SDL could not create a renderer: ") + SDL_GetError();
    rendererSoftware = software;
    return renderer;
}

bool SdlWindowSystem::SetFullScreen(WindowId id, bool on)
{
    if (id != mainId || !window)
    {
        lastError = "there is no main window";
        return false;
    }
    // A request for the state already recorded changes nothing, but the drawable size is still
    // refreshed.
    if (on != fullScreen)
    {
        if (on)
        {
            // The windowed place and size are saved before going full screen so that leaving full
            // screen restores them.
            SDL_GetWindowPosition(window, &windowedRect.x, &windowedRect.y);
            SDL_GetWindowSize(window, &windowedRect.width, &windowedRect.height);
            if (HasWindowManager(window))
            {
                if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
                {
                    lastError = SDL_GetError();
                    return false;
                }
                // The window manager answers in its own time; a refusal shows in the size.
                fullScreenCheckDue = clock.NowMs() + 1000;
            }
            else
            {
                // Nobody would carry the request out: the window covers the screen itself.
                SDL_SetWindowBordered(window, SDL_FALSE);
                if (!CoverDisplay())
                    return false;
                ownFullScreen = true;
            }
        }
        else
        {
            // A full screen the window made itself is undone by restoring the border; one SDL made
            // is left through SDL, and if SDL fails there fullScreen stays set.
            if (ownFullScreen)
                SDL_SetWindowBordered(window, SDL_TRUE);
            else if (SDL_SetWindowFullscreen(window, 0) != 0)
            {
                lastError = SDL_GetError();
                return false;
            }
            SDL_SetWindowSize(window, windowedRect.width, windowedRect.height);
            SDL_SetWindowPosition(window, windowedRect.x, windowedRect.y);
            ownFullScreen = false;
            // Leaving full screen also cancels any pending check of the window manager's answer.
            fullScreenCheckDue = 0;
        }
        fullScreen = on;
    }
    RefreshDrawableSize();
    return true;
}

bool SdlWindowSystem::CoverDisplay()
{
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect bounds;
    // A window SDL cannot place on a display, with an index below 0, takes display 0's bounds.
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0)
    {
        lastError = SDL_GetError();
        return false;
    }
    // A window made hidden is put back at its first place when it is first shown, so this is
    // done again once it is visible.
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    return true;
}

void SdlWindowSystem::RefreshDrawableSize()
{
    if (!window)
        return;
    int sdlWidth = 0;
    int sdlHeight = 0;
    SDL_GetWindowSize(window, &sdlWidth, &sdlHeight);
    int width = 0;
    int height = 0;
    // The X11 size is used when QueryX11WindowSize gives one; otherwise SDL's size in pixels is
    // used.
    if (QueryX11WindowSize(window, width, height))
    {
        // SDL takes a full-screen request as done; outside full screen its idea of the size
        // can simply be corrected (it then lays its drawing out for the real size).
        const bool sdlFullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        // While SDL's full-screen flag is set, SDL's size is left alone, and the X11 size still
        // drives pictureFit.
        if ((width != sdlWidth || height != sdlHeight) && !sdlFullScreen)
            SDL_SetWindowSize(window, width, height);
    }
    else
    {
        SDL_GetWindowSizeInPixels(window, &width, &height);
    }
    if (width <= 0 || height <= 0)
        return; // minimised: the picture keeps its place
    // Only a real change moves the picture and posts SizeChanged. An 800x600 drawable becoming
    // 1280x1024 posts SizeChanged with 1280, 1024; a second event at the same size posts nothing.
    if (width == pictureFit.DrawableWidth() && height == pictureFit.DrawableHeight())
        return;
    pictureFit.SetDrawable(width, height);
    Post(MessageKind::SizeChanged, 0, width, height);
}

void SdlWindowSystem::CheckFullScreenGranted()
{
    if (fullScreenCheckDue == 0 || clock.NowMs() < fullScreenCheckDue || !window)
        return;
    // Clearing the due time first makes the check run once per request rather than on every later
    // dispatch.
    fullScreenCheckDue = 0;
    int width = 0;
    int height = 0;
    int sdlWidth = 0;
    int sdlHeight = 0;
    SDL_GetWindowSize(window, &sdlWidth, &sdlHeight);
    // A mismatch between the X11 size and SDL's is taken as a refused request. An equal size, or
    // no X11 answer, leaves full screen as it is.
    if (QueryX11WindowSize(window, width, height) && (width != sdlWidth || height != sdlHeight))
    {
        // The window manager left the window as it was while SDL believes it covers the
        // screen: SDL is told the truth, and the picture fits the window as it is.
        SDL_SetWindowFullscreen(window, 0);
    }
    // The size is refreshed in either case, so a granted full screen also updates the picture's
    // place.
    RefreshDrawableSize();
}

bool SdlWindowSystem::MakeTexture(int width, int height)
{
    // ARGB8888 with streaming access matches the 32-bit frames that Present uploads on every call
    // with SDL_UpdateTexture.
    texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture)
    {
        lastError = std::string("SDL could not create the screen texture: ") + SDL_GetError();
        return false;
    }
    // The recorded size lets Present reuse the texture until the frame size changes.
    textureWidth = width;
    textureHeight = height;
    return true;
}

WindowId SdlWindowSystem::CreateInvisibleWindow()
{
    // No SDL window is made; the id only serves as a target for timers and posted messages. A
    // second call replaces the recorded id.
    invisibleId = nextId++;
    return invisibleId;
}

void SdlWindowSystem::DestroyMainWindow()
{
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    // Every pointer is cleared and the full-screen state reset, so a second call finds nothing to
    // destroy.
    texture = nullptr;
    textureWidth = textureHeight = 0;
    renderer = nullptr;
    window = nullptr;
    mainId = kNoWindow;
    fullScreen = false;
    ownFullScreen = false;
    fullScreenCheckDue = 0;
}

void SdlWindowSystem::DestroyWindow(WindowId id)
{
    if (id == kNoWindow)
        return;
    if (id == mainId)
        DestroyMainWindow();
    else if (id == invisibleId)
        invisibleId = kNoWindow;
    // Timers with the destroyed id are dropped whichever kind of id it was.
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [id](const Timer& t) { return t.window == id; }),
        timers.end());
}

void SdlWindowSystem::ShowWindow(WindowId id, bool activate)
{
    if (id != mainId || !window)
        return;
    SDL_ShowWindow(window);
    // A window that covers the display itself is moved and sized over the display again once it is
    // visible.
    if (ownFullScreen)
        CoverDisplay();
    if (activate)
        SDL_RaiseWindow(window);
}

void SdlWindowSystem::HideWindow(WindowId id)
{
    if (id == mainId && window)
        SDL_HideWindow(window);
}

void SdlWindowSystem::RaiseWindow(WindowId id)
{
    if (id != mainId || !window)
        return;
    // A minimised window is restored before it is raised.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
}

void SdlWindowSystem::SetTitle(WindowId id, const std::string& title)
{
    if (id == mainId && window)
        SDL_SetWindowTitle(window, Latin1ToUtf8(title).c_str());
}

bool SdlWindowSystem::IsMinimised(WindowId id) const
{
    return id == mainId && window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

Rect SdlWindowSystem::GetClientRect(WindowId id) const
{
    if (id != mainId || !window)
        return Rect();
    Rect rect;
    SDL_GetWindowPosition(window, &rect.x, &rect.y);
    SDL_GetWindowSize(window, &rect.width, &rect.height);
    return rect;
}

Rect SdlWindowSystem::GetDesktopWorkArea() const
{
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_Rect area;
    // If SDL cannot give the usable bounds, the base class's work area is returned.
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &area) != 0)
        return WindowSystem::GetDesktopWorkArea();
    return Rect(area.x, area.y, area.w, area.h);
}

void SdlWindowSystem::Post(MessageKind kind, int wparam, int x, int y, WindowId target)
{
    WindowMessage message;
    // A target of kNoWindow means the main window; timers pass their own window id.
    message.window = target == kNoWindow ? mainId : target;
    message.kind = kind;
    message.wparam = wparam;
    message.x = x;
    message.y = y;
    queue.push_back(message);
}

void SdlWindowSystem::PostMessage(const WindowMessage& message)
{
    queue.push_back(message);
}

void SdlWindowSystem::StartTimer(WindowId id, int timerId, int periodMs)
{
    StopTimer(id, timerId);
    periodMs = std::max(1, periodMs);
    timers.push_back(Timer{id, timerId, periodMs, clock.NowMs() + periodMs});
}

void SdlWindowSystem::StopTimer(WindowId id, int timerId)
{
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& t) { return t.window == id && t.id == timerId; }),
                 timers.end());
}

void SdlWindowSystem::PostDueTimers()
{
    // Like the system's timers, a late timer fires once, not once per missed period.
    int64_t now = clock.NowMs();
    for (Timer& timer : timers)
    {
        if (now < timer.due)
            continue;
        Post(MessageKind::Timer, timer.id, 0, 0, timer.window);
        // A 100 ms timer due at 500 and found at 730 posts one Timer and becomes due at 830.
        timer.due = now + timer.periodMs;
    }
}

void SdlWindowSystem::DispatchMessages(MessageHandler& handler)
{
    // The close signal is taken first. SDL events, the full-screen check (which can post
    // SizeChanged) and due timers follow, so all of them are handled in this same dispatch.
    if (TakeCloseSignal())
        Post(MessageKind::Close);
    if (videoOpen)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            TranslateEvent(event);
        CheckFullScreenGranted();
    }
    PostDueTimers();
    // Messages posted while handling wait for the next dispatch, as a posted message would.
    size_t count = queue.size();
    for (size_t i = 0; i < count && !queue.empty(); ++i)
    {
        WindowMessage message = queue.front();
        queue.pop_front();
        if (handler.HandleWindowMessage(message) == MessageResult::Default)
            DefaultHandling(message);
    }
}

// The Close is queued after this dispatch's snapshot of the queue, so it is handled on the next
// dispatch.
void SdlWindowSystem::DefaultHandling(const WindowMessage& message)
{
    // Alt+F4 closes the window.
    if (message.kind == MessageKind::SysKeyDown && message.wparam == KEYCODE_F4)
        Post(MessageKind::Close, 0, 0, 0, message.window);
}

// Mapping through pictureFit turns a drawable pixel into picture coordinates, so mouse messages
// carry picture positions.
Point SdlWindowSystem::WindowToClient(int wx, int wy) const
{
    // Window coordinates are drawable pixels here (no high-density scaling on these systems).
    return pictureFit.ToPicture(wx, wy);
}

void SdlWindowSystem::TranslateEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT:
        Post(MessageKind::Close);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The screen texture's contents (or the texture itself) are gone: the next Present
        // reports the loss so the whole frame is drawn again.
        deviceReset = true;
        break;
    case SDL_KEYDOWN:
        TranslateKey(event.key, true);
        break;
    case SDL_KEYUP:
        TranslateKey(event.key, false);
        break;
    case SDL_TEXTINPUT:
        // Text typed with Alt held arrives as SysChar from the key press instead.
        if ((SDL_GetModState() & KMOD_ALT) == 0)
        {
            // Each Latin-1 byte is posted as its own Char. The cast keeps bytes above 127
            // positive, so é arrives as 233, not -23.
            for (char c : Utf8ToLatin1(event.text.text))
                Post(MessageKind::Char, static_cast<unsigned char>(c));
        }
        break;
    case SDL_MOUSEMOTION:
    {
        Point at = WindowToClient(event.motion.x, event.motion.y);
        Post(MessageKind::MouseMove, 0, at.x, at.y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // SDL counts successive clicks, and even counts are double-clicks: clicks 2 and 4 give a
        // double-click, 3 gives an ordinary down, and a release is never a double-click.
        bool doubleClick = down && event.button.clicks >= 2 && event.button.clicks % 2 == 0;
        Point at = WindowToClient(event.button.x, event.button.y);
        int x = at.x;
        int y = at.y;
        switch (event.button.button)
        {
        case SDL_BUTTON_LEFT:
            Post(down ? (doubleClick ? MessageKind::LeftDoubleClick : MessageKind::LeftDown)
                      : MessageKind::LeftUp,
                 0, x, y);
            break;
        case SDL_BUTTON_RIGHT:
            Post(down ? (doubleClick ? MessageKind::RightDoubleClick : MessageKind::RightDown)
                      : MessageKind::RightUp,
                 0, x, y);
            break;
        case SDL_BUTTON_MIDDLE:
            Post(down ? MessageKind::MiddleDown : MessageKind::MiddleUp, 0, x, y);
            break;
        default:
            break;
        }
        break;
    }
    case SDL_MOUSEWHEEL:
    {
        // One notch is posted as 120, and a flipped wheel's sign is reversed, so y = -2 flipped
        // becomes 240.
        int notches = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        if (notches != 0)
        {
            // The position sent with the wheel message is the cursor's current position mapped to
            // the picture.
            Point at = GetCursorPosition(mainId);
            Post(MessageKind::MouseWheel, notches * 120, at.x, at.y);
        }
        break;
    }
    default:
        break;
    }
}

void SdlWindowSystem::TranslateWindowEvent(const SDL_WindowEvent& event)
{
    // Events for other windows, or any window event while there is no main window, are ignored.
    if (!window || event.windowID != SDL_GetWindowID(window))
        return;
    switch (event.event)
    {
    case SDL_WINDOWEVENT_EXPOSED:
        Post(MessageKind::Paint);
        break;
    case SDL_WINDOWEVENT_MOVED:
        // SDL reports no clicks on the frame; a move is what a frame drag produces, and a drag
        // may have held the loop up.
        Post(MessageKind::NonClientLeftDown);
        // Move follows NonClientLeftDown in the queue and carries the new position in x and y.
        Post(MessageKind::Move, 0, event.data1, event.data2);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // Size carries 1 for minimised and 0 for restored or maximised; the drawable is not
        // refreshed for a minimise.
        Post(MessageKind::Size, 1);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        Post(MessageKind::Size, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Post(MessageKind::Activate, 1);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Post(MessageKind::Activate, 0);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Post(MessageKind::Close);
        break;
    default:
        break;
    }
    // Whatever happened to the window (shown, resized, moved, full screen granted or not), the
    // picture follows the size it has now.
    if (event.event != SDL_WINDOWEVENT_CLOSE && event.event != SDL_WINDOWEVENT_MINIMIZED)
        RefreshDrawableSize();
}

void SdlWindowSystem::TranslateKey(const SDL_KeyboardEvent& event, bool down)
{
    int key = TranslateSdlKey(event.keysym.sym);
    Uint16 mods = event.keysym.mod;
    bool alt = (mods & KMOD_ALT) != 0;
    // Alt together with Control gives ordinary key messages, while F10, and Alt pressed without
    // Control, are system keys.
    bool control = (mods & KMOD_CTRL) != 0;
    // As on the system the program was made for: keys pressed with Alt (and without Control)
    // and F10 are system keys.
    bool system = (alt && !control) || key == KEYCODE_F10 || (key == KEYCODE_MENU && !control);
    // Keys with no program code post nothing, neither a key message nor a character.
    if (key == KEYCODE_UNKNOWN)
        return;
    if (!down)
    {
        // A release posts only the key-up message, never a character.
        Post(system ? MessageKind::SysKeyUp : MessageKind::KeyUp, key);
        return;
    }
    Post(system ? MessageKind::SysKeyDown : MessageKind::KeyDown, key);
    if (system && alt && ((key >= KEYCODE_A && key <= KEYCODE_Z) || (key >= KEYCODE_0 && key <= KEYCODE_9)))
    {
        // Shift and Caps Lock cancel each other: Alt+A gives 'a', Alt+Shift+A gives 'A', and
        // Alt+Shift+A with Caps Lock on gives 'a'.
        bool upper = ((mods & KMOD_SHIFT) != 0) != ((mods & KMOD_CAPS) != 0);
        int c = key >= KEYCODE_A && !upper ? key + ('a' - 'A') : key;
        Post(MessageKind::SysChar, c);
        // A SysChar replaces any control character for this press.
        return;
    }
    // Other presses may also type a control character that SDL's text input does not deliver; it
    // is posted as Char right after the KeyDown.
    int control_char = ControlCharacterForKey(event.keysym.sym, mods);
    if (control_char >= 0)
        Post(MessageKind::Char, control_char);
}

void SdlWindowSystem::FreePictureCursors()
{
    for (PictureCursor& picture : pictureCursors)
        SDL_FreeCursor(picture.cursor);
    pictureCursors.clear();
    // currentPicture 0 means no picture cursor is shown.
    currentPicture = 0;
}

void SdlWindowSystem::SetPictureCursor(const uint32_t* pixels, int width, int height, int pitch, int hotX,
                                       int hotY, uint64_t identity)
{
    if (!videoOpen)
        return;
    // currentCursor -1 marks a picture cursor as current, so showing the same identity again does
    // nothing; identity 0 never takes this shortcut.
    if (currentCursor == -1 && currentPicture == identity && identity != 0)
        return;
    auto found = std::find_if(pictureCursors.begin(), pictureCursors.end(),
                              [identity](const PictureCursor& p) { return p.identity == identity; });
    SDL_Cursor* cursor = nullptr;
    if (found != pictureCursors.end())
    {
        // A cached cursor moves to the back of the list, so the front always holds the least
        // recently used one.
        PictureCursor entry = *found;
        pictureCursors.erase(found);
        pictureCursors.push_back(entry);
        cursor = entry.cursor;
    }
    else
    {
        // For an identity not in the cache, missing pixels or an empty size show the system
        // pointer instead.
        if (!pixels || width <= 0 || height <= 0)
        {
            SetSystemCursor(CURSOR_POINTER);
            return;
        }
        // pitch counts pixels, so it is multiplied by 4 bytes per pixel for SDL.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                               pitch * int(sizeof(uint32_t)), SDL_PIXELFORMAT_ARGB8888);
        if (surface)
        {
            // The hot spot is clamped inside the picture: hotX 40 on a 32-wide cursor becomes 31,
            // and -3 becomes 0.
            cursor = SDL_CreateColorCursor(surface, std::clamp(hotX, 0, width - 1),
                                           std::clamp(hotY, 0, height - 1));
            SDL_FreeSurface(surface);
        }
        if (!cursor)
        {
            SetSystemCursor(CURSOR_POINTER);
            return;
        }
        // An animated cursor cycles through a handful of pictures; keep a few more than that.
        constexpr size_t kMaxPictureCursors = 16;
        // The least recently used cursor is evicted. If SDL is showing it, the default cursor is
        // set first so that SDL does not keep a freed cursor.
        if (pictureCursors.size() >= kMaxPictureCursors)
        {
            SDL_Cursor* oldest = pictureCursors.front().cursor;
            if (SDL_GetCursor() == oldest)
                SDL_SetCursor(SDL_GetDefaultCursor());
            SDL_FreeCursor(oldest);
            pictureCursors.erase(pictureCursors.begin());
        }
        pictureCursors.push_back(PictureCursor{identity, cursor});
    }
    SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
    // currentCursor -1 and currentPicture record the picture now shown, for the repeat checks in
    // both cursor methods.
    currentCursor = -1;
    currentPicture = identity;
}

void SdlWindowSystem::SetSystemCursor(CursorKind kind)
{
    // A repeat of the current system cursor does nothing. Otherwise currentPicture is cleared, so
    // a later picture cursor is not taken for one already shown.
    if (!videoOpen || int(kind) == currentCursor)
        return;
    currentCursor = int(kind);
    currentPicture = 0;
    if (kind == CURSOR_NONE)
    {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    // An out-of-range kind is shown as the pointer, while currentCursor keeps the kind asked for.
    if (kind < 0 || kind >= kCursorKindCount)
        kind = CURSOR_POINTER;
    // Cursors are made on first use and kept in cursors until the destructor frees them.
    if (!cursors[kind])
    {
        if (kind == CURSOR_HAND || kind == CURSOR_DRAGGING)
        {
            const CursorShape& shape = kind == CURSOR_HAND ? HandCursorShape() : DraggingCursorShape();
            uint8_t data[kCursorSize * kCursorSize / 8];
            uint8_t mask[kCursorSize * kCursorSize / 8];
            // Hand and dragging shapes come from the program's own shapes, packed into 1-bit data
            // and mask arrays of kCursorSize by kCursorSize.
            PackCursorMasks(shape, data, mask);
            cursors[kind] = SDL_CreateCursor(data, mask, kCursorSize, kCursorSize, shape.hotX, shape.hotY);
        }
        else
        {
            // All other kinds map to SDL's I-beam, no-entry or arrow cursors.
            SDL_SystemCursor system = kind == CURSOR_TEXT ? SDL_SYSTEM_CURSOR_IBEAM
                                      : kind == CURSOR_NO ? SDL_SYSTEM_CURSOR_NO
                                                          : SDL_SYSTEM_CURSOR_ARROW;
            cursors[kind] = SDL_CreateSystemCursor(system);
        }
    }
    // If SDL could not make the cursor, the previous one stays, but the cursor is still shown.
    if (cursors[kind])
        SDL_SetCursor(cursors[kind]);
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlWindowSystem::CaptureMouse(bool capture)
{
    if (videoOpen)
        SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

Point SdlWindowSystem::GetCursorPosition(WindowId id) const
{
    if (id != mainId || !window)
        return Point();
    int gx = 0;
    int gy = 0;
    // The global mouse position minus the window's position gives window coordinates, so the
    // position is known even outside the window, as during a captured drag.
    SDL_GetGlobalMouseState(&gx, &gy);
    int wx = 0;
    int wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    return WindowToClient(gx - wx, gy - wy);
}

bool SdlWindowSystem::IsCursorOverWindow(WindowId id) const
{
    // The cursor is over the window only when SDL gives the window mouse focus and the last mouse
    // position lies within its size.
    if (id != mainId || !window || SDL_GetMouseFocus() != window)
        return false;
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return x >= 0 && y >= 0 && x < w && y < h;
}

bool SdlWindowSystem::Present(WindowId id, const uint32_t* pixels, int width, int height, int pitch)
{
    if (id != mainId || !window || !pixels)
        return false;
    // After a device or target reset, the texture is dropped and this one present fails so the
    // caller draws the whole frame again; the next call makes a new texture.
    if (deviceReset)
    {
        deviceReset = false;
        if (texture)
            SDL_DestroyTexture(texture);
        texture = nullptr;
        textureWidth = textureHeight = 0;
        return false;
    }
    // A renderer is made on the first present, in software unless UseRenderer made one earlier.
    if (!renderer && !UseRenderer(true))
        return false;
    // The texture is remade whenever the frame size changes, for example 640x480 frames after
    // 800x600 ones.
    if (!texture || width != textureWidth || height != textureHeight)
    {
        if (texture)
            SDL_DestroyTexture(texture);
        texture = nullptr;
        if (!MakeTexture(width, height))
            return false;
    }
    // pitch is in pixels and SDL takes bytes, 4 per ARGB8888 pixel.
    if (SDL_UpdateTexture(texture, nullptr, pixels, pitch * int(sizeof(uint32_t))) != 0)
        return false;
    const Rect& area = pictureFit.Area();
    const SDL_Rect place{area.x, area.y, area.width, area.height};
    // The whole target is cleared to black first, so the bars around the picture's area hold no
    // stale pixels.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // SDL scales the frame into the picture's area, since the frame size and the area can differ.
    if (SDL_RenderCopy(renderer, texture, nullptr, &place) != 0)
        return false;
    SDL_RenderPresent(renderer);
    return true;
}

} // namespace Vexo
