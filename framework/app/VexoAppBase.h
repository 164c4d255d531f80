#pragma once

// The application object: one per process. It owns the main window, the widget manager, the
// sound manager and music player, the table of open dialogs and the set of live images; it
// runs the fixed-rate update loop (100 steps per second, drawing between bursts), turns window
// messages into widget-manager calls on the main thread, shows message boxes, runs the loading
// thread and shuts everything down in a fixed order.
//
// Calling order of every program: construct, Init, Start (returns when the application shuts
// down), Shutdown (idempotent), destruct. The game reaches it through the global gVexoApp, the
// framework's graphics, text and widgets libraries through the AppServices interface it
// implements (platform/AppServices.h), so they never link this library. The constructor
// installs both and the destructor clears them; every framework class also works without an
// application.
//
// Virtual operations are declared in the order of the application's virtual table; a hook is
// empty here and meant to be overridden.

#include "framework/graphics/Rect.h"
#include "framework/platform/AppServices.h"
#include "framework/platform/CursorKind.h"
#include "framework/platform/InstanceLock.h"
#include "framework/platform/Platform.h"
#include "framework/platform/WindowMessage.h"
#include "framework/widgets/ButtonListener.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Vexo
{

class DemoPlayer;
class DemoRecorder;
class DDImage;
class DDInterface;
class Dialog;
class DisplayBackend;
class Image;
class MemoryImage;
class MusicInterface;
class RandomGenerator;
class SettingsStore;
class SoundManager;
class Widget;
class WidgetManager;

class VexoAppBase : public ButtonListener, public AppServices
{
public:
    // Without a platform the SDL one is created by Init. Tests pass the headless platform.
    explicit VexoAppBase(std::unique_ptr<Platform> platform = nullptr);
    VexoAppBase(const VexoAppBase&) = delete;
    VexoAppBase& operator=(const VexoAppBase&) = delete;

    // [SECTION] Virtual operations, in table order (after the seven ButtonListener ones)

    // One pass of the timing loop; false only when it would have to sleep but may not.
    virtual bool RunTimingPass(bool allowSleep);
    // One update step: the update count, every widget's Update, music fades.
    virtual void StepLogic();
    // Reacts to the end of loading, then StepLogic; false when no update may run now.
    virtual bool TryStepLogic();
    // Fractional update in vsync-driven mode.
    virtual void StepSmooth(float fraction);
    // (Re)creates the main window and gives the widget manager its screen image.
    virtual void CreateMainWindow();
    // Chooses and sets the mouse cursor; false without a widget manager.
    virtual bool ApplyCursor();
    virtual void DropImageCaches();
    virtual void DropImageCachesAndTextures();
    virtual void OnLoadingFinished() {}
    virtual ~VexoAppBase();
    virtual std::unique_ptr<MusicInterface> CreateMusicPlayer(WindowId window);
    virtual void Init();
    virtual void BeforeExit() {}
    // The loading thread's work.
    virtual void LoadResources() {}
    virtual void SaveSettings();
    virtual void LoadSettings();
    // None here; a program that uses OpenStandardDialog overrides it.
    virtual Dialog* CreateStandardDialog(int id, bool modal, const std::string& header,
                                         const std::string& lines, const std::string& footer, int buttonMode);
    // Runs the message loop until shutdown, or (dialogId != -1) until that dialog has a result.
    void PumpMessages(int dialogId) override;
    virtual void EnterSystemDialog();
    virtual void LeaveSystemDialog();
    // Returns the MESSAGEBOX_RESULT_ value (platform/Desktop.h) of the user's answer.
    int ShowMessageBox(const std::string& text, const std::string& title, int flags) override;
    virtual void ShowFatalError(const std::string& text);
    // Appends a line to the error log in the state folder (truncated by the first call of a run).
    virtual void AppendErrorLog(const std::string& text);
    // Takes ownership: the widget is destroyed after the current update or draw step.
    virtual void DeleteWidgetLater(Widget* widget);
    virtual void OnBrowserFailed(const std::string& address);
    virtual void OnBrowserOpened(const std::string& address);
    virtual bool OpenWebPage(const std::string& address, bool shutDownAfterOpening);
    // The program's version (fixed when it was built); the path is ignored.
    virtual std::string ReadProductVersion(const std::string& path);
    virtual void HideForExit();
    virtual std::string DescribeProgram();
    virtual void Shutdown();
    virtual void ReadCommandLine();
    virtual void SplitCommandLine(const std::string& text);
    virtual void ApplyCommandOption(const std::string& name, const std::string& value);
    virtual void Start();
    virtual void OnWidgetManagerReady() {}
    virtual void BeforeDisplaySetup() {}
    // False: Init makes the program's folder the working directory itself.
    virtual bool ChooseWorkingDirectory(const std::string& directory);
    virtual void PlayEffect(int soundId, int pan);
    virtual void PlayEffect(int soundId);
    virtual double GetSystemVolume();
    virtual double GetMusicLevel();
    virtual double GetEffectsLevel();
    virtual bool IsMuted();
    virtual void SetSystemVolume(double volume);
    virtual void SetMusicLevel(double volume);
    virtual void SetEffectsLevel(double volume);
    virtual void Mute(bool automatic);
    virtual void Unmute(bool automatic);
    // 0.0 to 1.0; 1.0 once loaded.
    virtual double LoadingProgress();
    // Loads a picture file (program path, with or without extension, alpha companion merged)
    // into a display image; nullptr when there is none. The caller owns the image.
    virtual std::unique_ptr<MemoryImage> LoadImageFile(const std::string& path);
    virtual void SetDisplayMode(bool windowed, bool accelerated);
    virtual void SetDisplayMode(bool windowed);
    virtual void SetAlphaBlendingOff(bool off);
    virtual Dialog* OpenStandardDialog(int id, bool modal, const std::string& header,
                                       const std::string& lines, const std::string& footer, int buttonMode);
    virtual Dialog* FindDialog(int id);
    // Takes ownership of the dialog; an open dialog with the same id is closed first.
    virtual void RegisterDialog(int id, Dialog* dialog);
    virtual void CloseDialog(Dialog* dialog);
    bool CloseDialog(int id) override;
    virtual int CountDialogs();
    virtual void OnModalShown() {}
    virtual void OnModalClosed() {}
    virtual void OnAppFocusGained() {}
    virtual void OnAppFocusLost() {}
    // True for Alt+R: the system character is not passed on.
    virtual bool ClaimsAltKey(int keyCode);
    virtual bool HandleDeveloperKey(int keyCode);
    virtual std::string DescribeGameState() { return std::string(); }
    // Draws what changed and presents it; false when nothing was presented.
    virtual bool DrawChanges();
    // Presents the back buffer; rect is the part that changed (nullptr: all of it).
    virtual void PresentFrame(const Rect* rect);
    virtual void BeforeSettingsLoad() {}

    // [SECTION] Non-virtual operations

    // The process arguments (argv[1..]); ReadCommandLine joins them into the command text.
    void SetCommandLineArgs(int argc, const char* const* argv);
    // The display device (made with the application; initialised by CreateMainWindow) and the
    // platform's display back end under it.
    DDInterface* GetDisplay() override { return ddInterface.get(); }
    DisplayBackend& GetDisplayBackend() { return *displayBackend; }
    // Clears the update backlog; with relax the backlog is also dropped for the next second.
    void ResetTimingBacklog(bool relax);
    void SetCursorKind(int kind) override;
    // Kinds 0 to 5; the image is not owned.
    void SetCursorPicture(int kind, Image* image);
    void SetPictureCursors(bool enabled);
    void BeginLoading();
    // Called by LoadResources (on the loading thread) when something it must have is missing.
    // The main thread shows the text as a fatal error once loading has ended and the program
    // then ends with exit code 1; the loading thread itself shows nothing.
    void RecordLoadingFailure(const std::string& text);
    bool IsAccelerated() const { return accelerated; }
    void SetAcceleration(bool on, bool reinitialise);
    // Saves the last presented frame as a PNG in the user's pictures folder; the file's path,
    // or "" when that failed.
    std::string SaveScreenshot();
    // Latin-1 text of the system clipboard, "" when there is none.
    std::string GetClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    // Ends the process with the code; does not return.
    [[noreturn]] void ExitProcessNow(int exitCode);
    // Destroys the widgets handed to DeleteWidgetLater.
    void ProcessSafeDeleteList();
    // Asks for Shutdown at the start of the next timing pass (any thread may call it).
    void RequestShutdown() { shutdownRequested = true; }

    // Live-image set. Registration, unregistration and every walk of the set hold DisplayLock().
    void RegisterImage(MemoryImage* image) override;
    void UnregisterImage(MemoryImage* image) override;
    std::recursive_mutex& DisplayLock() override { return displayLock; }
    size_t CountLiveImages();
    // True while this process holds the single-instance lock: no other instance writes the
    // player's files, so what interrupted saves left behind may be removed.
    bool HoldsInstanceLock() const { return instanceLock.IsHeld(); }

    // Settings store (the settings file under ConfigDir()). A name may hold back-slashes: the
    // part before the last one is a sub-key. Reads return false (output untouched) when the
    // value is absent or of another type; writes return false with an empty registry key.
    bool WriteRegistryInteger(const std::string& name, int value) override;
    bool WriteRegistryFlag(const std::string& name, bool value);
    bool WriteRegistryString(const std::string& name, const std::string& value) override;
    bool ReadRegistryInteger(const std::string& name, int& value) override;
    bool ReadRegistryFlag(const std::string& name, bool& value);
    bool ReadRegistryString(const std::string& name, std::string& value) override;
    bool EraseRegistryValue(const std::string& name);
    // Keeps the settings in this file instead of ConfigDir() + "settings.ini" (tests, tools).
    void SetSettingsFile(const std::string& realPath);

    // Folder of the numbered demo files: demoFolder, or DataDir() when that is empty.
    std::string DemoFolder() const;
    // Demo recording and playback (DemoHooks.cpp). The demo file's real path: demoFileName
    // when it is absolute, else in DemoFolder().
    std::string DemoFilePath() const;
    // Notes a named point of the run being recorded (the player's "Marker List" shows it).
    void AddDemoMarker(const std::string& name);
    // Writes the recorded demo (done by the destructor); nothing when not recording.
    void WriteDemoFile();
    // Debugger output: run statistics and notes, on stderr unless debugOutput is off.
    void DebugOutput(const std::string& text);

    // The window procedure: sees every message of the application's windows first and queues
    // the input kinds for the main loop.
    MessageResult WindowProc(const WindowMessage& message);
    // Handles the queued messages (main thread, between update steps).
    void ProcessDeferredMessages();
    // One round of the message pump without the timing pass: the window system's messages, a
    // notice from another start, the deferred queue. PumpMessages alternates it with
    // RunTimingPass; tests call the two directly.
    void DispatchPendingMessages();
    // Re-evaluates "has focus" (active and not minimised) and reacts to a change.
    void UpdateFocus();
    bool HasFocus() const override { return hasFocus; }
    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    // The application hears the dialogs' own buttons itself.
    ButtonListener& DialogButtonListener() override { return *this; }

    Platform& GetPlatform() { return *platform; }
    // The code the program's entry returns: 0, or 1 after a failure that ended the run.
    int GetExitCode() const { return exitCode; }
    void SetExitCode(int code) { exitCode = code; }

    // [SECTION] Data model

    // Identity and paths
    std::string companyName;
    std::string productName = "Product";
    std::string title = "VexoApp";
    std::string registryKey; // e.g. "Brontel\\IronBarrage"; empty: settings are neither read nor written
    std::string productVersion;
    std::string demoPrefix = "vexoapp";
    std::string demoFileName = "vexoapp.dmo";
    int64_t loadTime = 0;

    // Window and display
    WindowId mainWindow = kNoWindow;
    WindowId invisibleWindow = kNoWindow;
    std::thread::id primaryThreadId;
    int width = 640;
    int height = 480;
    int fullScreenDepth = 16;
    int preferredX = -1; // windowed position of the client area; -1 = not set (centred)
    int preferredY = -1;
    bool windowedWanted = true;
    bool physicallyWindowed = true;
    bool fullScreenByDisplayChange = false;
    bool forceFullScreen = false;
    bool windowedFallbackTried = false;
    bool initialised = false;
    bool hidden = false;
    std::atomic<bool> shutdown{false};
    bool screensaverMode = false;
    bool active = true;
    bool minimised = false;
    bool hasFocus = true;
    bool mouseInWindow = false;
    bool singleInstanceCheck = true;
    std::string instanceLockFolder;             // "" = the user's runtime folder
    Image* cursorImages[kCursorKindCount] = {}; // custom cursor pictures by kind, not owned
    int cursorKind = CURSOR_POINTER;
    bool customCursorsEnabled = false;
    bool accelerated = false; // the display device's 3-D mode, kept in step with it
    bool alphaBlendingOff = false;
    bool hardwareTestWanted = true; // the display's hardware test runs at the first start-up
    int minVideoMemory = 6;         // megabytes, for the hardware test
    int recommendedVideoMemory = 14;
    int windowScale = 1; // windowed: the picture's scale (setting "WindowScale")

    // Timing (milliseconds of the application clock)
    int frameTime = 10;            // length of one update step
    double updateMultiplier = 1.0; // 0 or less stops updating
    bool paused = false;
    double updateAccumulator = 0.0;
    int64_t accumulatorAdvanceTime = 0;
    double fractionalUpdates = 0.0;
    int relaxBacklogCountdown = 0;
    int consecutiveUpdatePasses = 0;
    bool drawPending = true;
    bool lastDrawEmpty = false;
    bool vsyncUpdates = false;
    int syncRefreshRate = 100;
    bool waitForVSync = false;
    bool vsyncSecondFlag = true; // off enables the windowed early-update window
    bool vsyncUnusable = false;
    int vsyncSlowStreak = 0;
    int64_t vsyncCheckpointTime = 0;
    int vsyncCheckpointUpdates = 0;
    int64_t lastDrawTime = 0;
    int64_t nextDrawTime = 0;
    bool forceCursorDraw = false; // the software cursor changed: the next DrawChanges presents
    Rect pendingPresentArea;      // drawn into the screen image, not presented yet
    bool idle = false;            // system screen saver pending: no updates, no drawing
    int64_t lastIdleCheckTime = 0;
    int updateCount = 0;    // update steps since start: the logical clock of all game logic
    int dirtyStepCount = 0; // steps in which some widget was marked dirty
    int drawCount = 0;
    int sleepCount = 0;
    int64_t drawTime = 0;
    int64_t screenBlitTime = 0;
    int presentCount = 0;
    bool surfaceLost = false;
    int64_t lastPresentAttempt = 0;
    int64_t startTime = 0;
    int64_t lastInputTime = 0;
    int64_t heartbeatTime = 0;
    int64_t lastHeartbeatGap = 0;
    bool running = false;

    // Loading thread
    bool autoStartLoading = true;
    bool loadingStarted = false;
    std::atomic<bool> loadingCompleted{false};
    bool loaded = false;
    bool loadingThrottle = false;
    std::atomic<int> loadingTotal{0};
    std::atomic<int> loadingCurrent{0};

    // Sound
    double musicVolume = 0.85;
    double effectsVolume = 0.85;
    int muteCount = 0; // muted while above 0
    int autoMuteCount = 0;
    bool muteOnFocusLoss = true;
    bool fastForwardMuted = false;
    bool noMusic = false;
    bool alternativeMusic = false;

    // Other
    bool inPopup = false; // a system message box is shown
    bool webPagePending = false;
    bool shutDownAfterWebPage = false;
    std::string webPageAddress;
    int64_t webPageStartTime = 0;
    bool debugKeysEnabled = false;
    bool showFrameRate = false;
    int frameRateMode = 0; // 0 frames per second, 1 mouse position
    bool closedByWindow = false;
    bool lastRunCleanExit = true;
    bool accelerationChanged = false;
    bool settingsRead = false;
    bool commandLineRead = false;
    bool debugOutput = true;

    // Demo switches (recording and playback are driven by the demo code)
    bool recordingDemo = false;
    bool playingDemo = false;
    bool crashSwitch = false;
    std::string demoFolder;                     // "" = DataDir()
    std::unique_ptr<DemoRecorder> demoRecorder; // while recording
    std::unique_ptr<DemoPlayer> demoPlayer;     // while playing

    // Owned objects
    std::unique_ptr<WidgetManager> widgetManager;
    std::unique_ptr<SoundManager> soundManager;
    std::unique_ptr<MusicInterface> musicInterface;
    std::unique_ptr<RandomGenerator> random; // the framework's generator, seeded in Init

    // The screen image the widget manager draws into and PresentFrame shows (the display's).
    MemoryImage* GetScreenImage();

protected:
    // Waits for a started loading thread to finish.
    void StopLoadingThread();

private:
    void BeginDemo();           // Init: read the demo to play, or start recording
    void ExchangeDemoDisplay(); // Init, after the window: display settings to or from the demo
    // Playing: true, with the recorded outcome of the settings access (kind as in
    // DemoSettingsAccess). RecordDemoSettings notes an access while recording.
    // One settings write with its demo bookkeeping; store performs the write itself.
    template <typename StoreValue> bool WriteSetting(const std::string& name, StoreValue&& store);
    bool DemoAnswersSettings(const std::string& name, int kind, bool& result, int32_t& data,
                             std::string& text);
    void RecordDemoSettings(const std::string& name, int kind, bool result, int32_t data,
                            const std::string& text);
    void HandleDeferredMessage(const WindowMessage& message);
    void HandleMouseMessage(const WindowMessage& message);
    void HandleHeartbeat();
    void TrackRealSpeed(int64_t now);
    void AdvanceAccumulator(int64_t now);
    bool IsVsyncDriven() const;
    void CheckIdle();
    void ShowFrameRate(int64_t now);
    void PlaceMainWindow(MainWindowSpec& params);
    int ChooseWindowScale(const Rect& workArea);
    void ConfigureDisplay();
    int InitDisplay();
    bool RecoverDisplay(int result);
    [[noreturn]] void DisplayFailed(const std::string& text);
    void StartCursorThread();
    void StopCursorThread();
    void RunCursorThread();
    void PublishPointer();
    void CheckSingleInstance();
    SettingsStore& Settings();
    std::unique_ptr<SoundManager> CreateSoundManager();
    void SleepMs(int ms);
    int64_t Now();

    std::unique_ptr<Platform> platform;
    std::unique_ptr<MessageHandler> windowProcedure;
    std::unique_ptr<SettingsStore> settingsStore;
    std::unique_ptr<DisplayBackend> displayBackend;
    std::unique_ptr<DDInterface> ddInterface;
    bool displayConfigured = false; // the device took its settings (once, at the first window)
    std::thread cursorThread;
    std::atomic<int64_t> publishedPointer{0};      // the mouse in client coordinates, packed x, y
    std::atomic<int64_t> publishedNextDrawTime{0}; // nextDrawTime, for the cursor thread
    std::string commandText;                       // the process's command line, program name first
    std::deque<WindowMessage> deferredQueue;
    std::vector<Widget*> safeDeleteList; // owned until processed
    std::map<int, Dialog*> dialogMap;    // owned
    std::vector<Dialog*> dialogList;     // the same dialogs, in the order they were added
    std::recursive_mutex displayLock;    // guards the live-image set and drawing
    std::set<MemoryImage*> liveImages;
    std::thread loadingThread;
    std::atomic<bool> shutdownRequested{false};
    std::mutex loadingFailureLock;
    std::string loadingFailure; // guarded by loadingFailureLock
    InstanceLock instanceLock;
    int exitCode = 0;
    bool errorLogStarted = false;
    bool drawingIntoScreen = false;
    int64_t frameRateTime = 0; // when the frame-rate display last changed
    int frameRateDraws = 0;    // draw count at that time
};

// The one application object of the process, or nullptr.
extern VexoAppBase* gVexoApp;

} // namespace Vexo
