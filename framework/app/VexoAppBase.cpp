// Application object: construction, start-up, the run, shutdown and destruction; message boxes,
// the error log, web pages, the clipboard, images, dialogs and the safe-delete list.
//
// Index of the application's files:
//   VexoAppBase.cpp      life cycle and services (this file)
//   AppTiming.cpp        the timing loop: RunTimingPass, TryStepLogic, StepLogic, DrawChanges
//   AppMessages.cpp      the window procedure, the deferred queue, heartbeat and focus
//   AppWindow.cpp        the main window, display mode, acceleration and cursor
//   AppSettings.cpp      the settings store and the command line
//   AppSound.cpp         volumes, mute counting, PlayEffect and the loading thread

#include "framework/app/VexoAppBase.h"

#include "framework/app/DemoOptions.h"
#include "framework/app/DemoPlayer.h"
#include "framework/app/DemoRecorder.h"
#include "framework/app/RandomGenerator.h"
#include "framework/app/SettingsStore.h"
#include "framework/app/Version.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/display/DisplayBackend.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/KeyCodes.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace Vexo
{

VexoAppBase* gVexoApp = nullptr;

namespace
{

// Routes the window system's messages to the application's window procedure.
class WindowProcedure final : public MessageHandler
{
public:
    explicit WindowProcedure(VexoAppBase& app) : app(app) {}
    MessageResult HandleWindowMessage(const WindowMessage& message) override
    {
        return app.WindowProc(message);
    }

private:
    VexoAppBase& app;
};

// The folder of the running executable, or "" when it cannot be found.
std::string ExecutableFolder()
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    std::string full(path, size_t(length));
    size_t cut = full.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : full.substr(0, cut);
}

} // namespace

VexoAppBase::VexoAppBase(std::unique_ptr<Platform> platformIn)
    : random(std::make_unique<RandomGenerator>()), platform(std::move(platformIn))
{
    if (!platform)
        platform = CreatePlatform(DefaultPlatformName());
    windowProcedure = std::make_unique<WindowProcedure>(*this);
    displayBackend = CreateDisplayBackend(*platform->windows);
    ddInterface = std::make_unique<DDInterface>(*displayBackend, this, &displayLock);
    settingsStore = std::make_unique<SettingsStore>();
    productVersion = ReadProductVersion(std::string());
    gVexoApp = this;
    SetAppServices(this);
}

VexoAppBase::~VexoAppBase()
{
    Shutdown();
    WriteDemoFile();
    // The loading thread may still be filling the sound manager; nothing it uses may go first.
    StopLoadingThread();

    StopCursorThread();
    if (accelerationChanged)
    {
        bool stored = false;
        // The hardware test's verdict is the recommended setting (off when it did not run).
        const bool recommended = ddInterface->Is3DTested() && ddInterface->GetTestResult().Passed();
        if (!ReadRegistryFlag("Is3D", stored) && accelerated != recommended && accelerated)
        {
            int answer =
                ShowMessageBox("Hardware Acceleration was switched on during this session.\r\nIf this "
                               "resulted in slower performance, it should be switched off.\r\nWould you "
                               "like to keep Hardware Acceleration switched on?",
                               companyName, MESSAGEBOX_YESNO | MESSAGEBOX_ICONQUESTION);
            accelerated = answer == MESSAGEBOX_RESULT_YES;
        }
        WriteRegistryFlag("Is3D", accelerated);
    }
    else if (ddInterface->hardwareEverFailed && !screensaverMode)
    {
        int answer = ShowMessageBox("Hardware Acceleration may not have been working correctly during this "
                                    "session.\r\nIf you noticed graphics problems, you may want to turn off "
                                    "Hardware Acceleration.\r\nWould you like to keep Hardware Acceleration "
                                    "switched on?",
                                    companyName, MESSAGEBOX_YESNO | MESSAGEBOX_ICONQUESTION);
        if (answer == MESSAGEBOX_RESULT_NO)
            WriteRegistryFlag("Is3D", false);
    }

    for (Dialog* dialog : dialogList)
    {
        if (widgetManager)
            widgetManager->RemoveWidget(dialog);
        delete dialog;
    }
    dialogList.clear();
    dialogMap.clear();
    ProcessSafeDeleteList();

    platform->windows->DestroyWindow(invisibleWindow);
    invisibleWindow = kNoWindow;
    widgetManager.reset();
    // The display lets go of the window's renderer before the window goes.
    ddInterface.reset();
    displayBackend.reset();
    musicInterface.reset();
    soundManager.reset();
    platform->windows->DestroyWindow(mainWindow);
    mainWindow = kNoWindow;
    instanceLock.Release();
    if (GetAppServices() == this)
        SetAppServices(nullptr);
    gVexoApp = nullptr;
}

int64_t VexoAppBase::Now()
{
    return platform->clock->NowMs();
}

void VexoAppBase::SleepMs(int ms)
{
    platform->clock->SleepMs(ms);
}

void VexoAppBase::DebugOutput(const std::string& text)
{
    if (debugOutput)
        std::fputs(text.c_str(), stderr);
}

// [SECTION] Start-up

void VexoAppBase::Init()
{
    primaryThreadId = std::this_thread::get_id();
    if (shutdown)
        return;

    // Without a display there is nothing to run on: say so clearly and end.
    if (!platform->windows->Open())
    {
        platform->desktop->ShowMessageBox("This program needs a graphical display to run.\n" +
                                              platform->windows->LastError() +
                                              "\nStart it from a desktop session (X11 or Wayland).",
                                          "No display", MESSAGEBOX_OK | MESSAGEBOX_ICONERROR);
        ExitProcessNow(1);
    }

    if (!commandLineRead)
        ReadCommandLine();

    if (!screensaverMode && singleInstanceCheck)
        CheckSingleInstance();

    std::string folder = ExecutableFolder();
    if (!folder.empty() && !ChooseWorkingDirectory(folder))
    {
        if (chdir(folder.c_str()) != 0)
            DebugOutput("Could not change to the program's folder " + folder + "\n");
    }

    // Saves of an earlier run that was killed may have left temporary files beside ours.
    if (HoldsInstanceLock())
    {
        const std::string& settingsFile = Settings().GetFilePath();
        RemoveStaleTemporaryFiles(settingsFile.substr(0, settingsFile.find_last_of('/') + 1));
        RemoveStaleTemporaryFiles(DemoFolder());
        RemoveStaleTemporaryFiles(CacheDir() + "sounds/");
    }

    loadTime = Now();
    random->Seed(uint32_t(loadTime));

    // A demo to play restores its seed here, before anything draws from the generator.
    BeginDemo();

    BeforeSettingsLoad();
    std::srand(unsigned(loadTime));
    LoadSettings();

    invisibleWindow = platform->windows->CreateInvisibleWindow();

    widgetManager = std::make_unique<WidgetManager>(this);
    OnWidgetManagerReady();
    widgetManager->Resize(width, height);

    if (windowedWanted)
    {
        Rect area = platform->windows->GetDesktopWorkArea();
        if (width >= area.width || height >= area.height)
            windowedWanted = false;
    }

    CreateMainWindow();
    ExchangeDemoDisplay();

    if (!soundManager)
        soundManager = CreateSoundManager();
    SetEffectsLevel(effectsVolume);
    musicInterface = CreateMusicPlayer(invisibleWindow);
    SetMusicLevel(musicVolume);

    initialised = true;
}

void VexoAppBase::CheckSingleInstance()
{
    InstanceLock::Result result = instanceLock.Acquire(instanceLockFolder, productName);
    if (result == InstanceLock::Result::AlreadyRunning)
    {
        // The running instance has been asked to come forward.
        DebugOutput(productName + " is already running.\n");
        ExitProcessNow(0);
    }
}

// [SECTION] The run

void VexoAppBase::Start()
{
    if (shutdown)
        return;

    StartCursorThread();
    if (autoStartLoading)
        BeginLoading();

    platform->windows->ShowWindow(mainWindow, true);
    // The system screen saver stays away while the game runs.
    platform->desktop->SetScreenSaverAllowed(false);

    startTime = Now();
    lastInputTime = startTime;
    heartbeatTime = startTime;
    ResetTimingBacklog(false);
    running = true;

    PumpMessages(-1);

    ProcessSafeDeleteList();
    running = false;
    StopLoadingThread();

    double seconds = double(Now() - startTime) / 1000.0;
    char line[128];
    std::snprintf(line, sizeof(line), "Seconds       = %g\r\n", seconds);
    DebugOutput(line);
    std::snprintf(line, sizeof(line), "Sleep Count   = %d\r\n", sleepCount);
    DebugOutput(line);
    std::snprintf(line, sizeof(line), "Update Count  = %d\r\n", updateCount);
    DebugOutput(line);
    std::snprintf(line, sizeof(line), "Draw Count    = %d\r\n", drawCount);
    DebugOutput(line);
    std::snprintf(line, sizeof(line), "Draw Time     = %d\r\n", int(drawTime));
    DebugOutput(line);
    std::snprintf(line, sizeof(line), "Screen Blt    = %d\r\n", int(screenBlitTime));
    DebugOutput(line);
    if (drawTime + screenBlitTime > 0)
    {
        std::snprintf(line, sizeof(line), "Avg FPS       = %d\r\n",
                      int(int64_t(drawCount) * 1000 / (drawTime + screenBlitTime)));
        DebugOutput(line);
    }

    platform->desktop->SetScreenSaverAllowed(true);
    BeforeExit();
    SaveSettings();
}

void VexoAppBase::PumpMessages(int dialogId)
{
    Dialog* dialog = nullptr;
    if (dialogId != -1)
    {
        dialog = FindDialog(dialogId);
        if (!dialog)
            return;
    }
    while (!shutdown)
    {
        DispatchPendingMessages();
        // The dialog may have been closed (and handed to the safe-delete list) meanwhile: only
        // a dialog still registered under the id is asked for its answer.
        if (dialog && (FindDialog(dialogId) != dialog || dialog->answer != -1))
            break;
        if (shutdown)
            break;
        RunTimingPass(true);
    }
}

void VexoAppBase::DispatchPendingMessages()
{
    platform->windows->DispatchMessages(*windowProcedure);
    if (instanceLock.TakeNotice())
        WindowProc(WindowMessage{mainWindow, MessageKind::Notify, 0, 0, 0});
    if (demoPlayer)
        demoPlayer->PlayDemoStep();
    ProcessDeferredMessages();
    PublishPointer();
}

void VexoAppBase::Shutdown()
{
    if (shutdown)
        return;
    shutdown = true;
    StopCursorThread();
    if (playingDemo)
    {
        SetMusicLevel(musicVolume);
        SetEffectsLevel(effectsVolume);
    }
    if (musicInterface)
        musicInterface->StopAllMusic();
    platform->windows->HideWindow(mainWindow);
    platform->desktop->SetScreenSaverAllowed(true);
    if (settingsRead)
        SaveSettings();
}

void VexoAppBase::ExitProcessNow(int code)
{
    // The display mode is never changed (full screen uses the desktop's mode), so there is
    // nothing to restore; the process ends without running destructors, as a fatal end must.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

void VexoAppBase::HideForExit()
{
    // Silence only: the stored music volume is the user's setting and is saved as it is.
    if (musicInterface)
        musicInterface->SetVolume(0.0);
    platform->windows->HideWindow(mainWindow);
    hidden = true;
    ApplyCursor();
}

std::string VexoAppBase::ReadProductVersion(const std::string&)
{
    return kProductVersion;
}

std::string VexoAppBase::DescribeProgram()
{
    return productName + " " + productVersion;
}

bool VexoAppBase::ChooseWorkingDirectory(const std::string&)
{
    return false;
}

// [SECTION] Message boxes, error log, web pages, clipboard

void VexoAppBase::EnterSystemDialog()
{
    inPopup = true;
}

void VexoAppBase::LeaveSystemDialog()
{
    inPopup = false;
    ResetTimingBacklog(false);
    if (widgetManager)
        widgetManager->ClearKeyTable();
}

int VexoAppBase::ShowMessageBox(const std::string& text, const std::string& boxTitle, int flags)
{
    if (screensaverMode)
    {
        AppendErrorLog(text);
        return MESSAGEBOX_RESULT_OK;
    }
    EnterSystemDialog();
    int result = platform->desktop->ShowMessageBox(text, boxTitle, flags);
    LeaveSystemDialog();
    return result;
}

void VexoAppBase::ShowFatalError(const std::string& text)
{
    if (shutdown)
        return;
    ShowMessageBox(text, "FATAL ERROR", MESSAGEBOX_OK | MESSAGEBOX_ICONERROR);
}

void VexoAppBase::AppendErrorLog(const std::string& text)
{
    std::string path = StateDir() + "ScrError.txt";
    FILE* file = std::fopen(path.c_str(), errorLogStarted ? "a" : "w");
    if (!file)
        return;
    errorLogStarted = true;
    std::time_t now = std::time(nullptr);
    char when[64] = "";
    std::strftime(when, sizeof(when), "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    std::fprintf(file, "%s %s %u\n", text.c_str(), when, unsigned(uint32_t(Now())));
    std::fclose(file);
}

void VexoAppBase::OnBrowserFailed(const std::string&)
{
    webPagePending = false;
}

void VexoAppBase::OnBrowserOpened(const std::string&)
{
    webPagePending = false;
    if (shutDownAfterWebPage)
        Shutdown();
}

bool VexoAppBase::OpenWebPage(const std::string& address, bool shutDownAfterOpening)
{
    if (webPagePending && address == webPageAddress)
        return true;
    webPageAddress = address;
    shutDownAfterWebPage = shutDownAfterOpening;
    webPageStartTime = Now();
    webPagePending = true;
    if (platform->desktop->OpenUrl(address))
        return true;
    OnBrowserFailed(address);
    return false;
}

std::string VexoAppBase::GetClipboardText()
{
    return platform->desktop->GetClipboardText();
}

void VexoAppBase::SetClipboardText(const std::string& text)
{
    platform->desktop->SetClipboardText(text);
}

// [SECTION] Live images

void VexoAppBase::RegisterImage(MemoryImage* image)
{
    std::lock_guard<std::recursive_mutex> lock(displayLock);
    liveImages.insert(image);
}

void VexoAppBase::UnregisterImage(MemoryImage* image)
{
    std::lock_guard<std::recursive_mutex> lock(displayLock);
    liveImages.erase(image);
}

size_t VexoAppBase::CountLiveImages()
{
    std::lock_guard<std::recursive_mutex> lock(displayLock);
    return liveImages.size();
}

// The loading thread registers images while these walk the set: they hold the lock throughout.
// An image in the set may still be in its constructor or already in its destructor on that
// thread (its derived part not yet made, or gone), so the walks call the image's own
// operations directly, never through its virtual table; derived images add nothing to them.

void VexoAppBase::DropImageCaches()
{
    std::lock_guard<std::recursive_mutex> lock(displayLock);
    for (MemoryImage* image : liveImages)
        image->MemoryImage::PurgeCaches();
}

void VexoAppBase::DropImageCachesAndTextures()
{
    std::lock_guard<std::recursive_mutex> lock(displayLock);
    for (MemoryImage* image : liveImages)
    {
        image->MemoryImage::PurgeCaches();
        image->MemoryImage::ReleaseTexture();
    }
}

std::unique_ptr<MemoryImage> VexoAppBase::LoadImageFile(const std::string& path)
{
    auto image = std::make_unique<DDImage>();
    if (!ImageLib::LoadIntoImage(path, *image))
        return nullptr;
    return image;
}

// [SECTION] Dialogs and the safe-delete list

Dialog* VexoAppBase::CreateStandardDialog(int, bool, const std::string&, const std::string&,
                                          const std::string&, int)
{
    return nullptr;
}

Dialog* VexoAppBase::OpenStandardDialog(int id, bool modal, const std::string& header,
                                        const std::string& lines, const std::string& footer, int buttonMode)
{
    CloseDialog(id);
    Dialog* dialog = CreateStandardDialog(id, modal, header, lines, footer, buttonMode);
    if (dialog)
        RegisterDialog(id, dialog);
    return dialog;
}

Dialog* VexoAppBase::FindDialog(int id)
{
    auto it = dialogMap.find(id);
    return it == dialogMap.end() ? nullptr : it->second;
}

void VexoAppBase::RegisterDialog(int id, Dialog* dialog)
{
    if (!dialog)
        return;
    CloseDialog(id);
    dialogMap[id] = dialog;
    dialogList.push_back(dialog);
    if (widgetManager)
        widgetManager->AddWidget(dialog);
    if (dialog->IsModalDialog())
    {
        if (widgetManager)
            widgetManager->SetModalFloor(dialog);
        OnModalShown();
    }
}

void VexoAppBase::CloseDialog(Dialog* dialog)
{
    if (!dialog)
        return;
    // Only the dialog itself: another dialog registered under the same id stays open.
    if (FindDialog(dialog->id) == dialog)
        CloseDialog(dialog->id);
}

bool VexoAppBase::CloseDialog(int id)
{
    auto it = dialogMap.find(id);
    if (it == dialogMap.end())
        return false;
    Dialog* dialog = it->second;
    if (dialog->answer == -1)
        dialog->answer = 0;
    if (dialog->IsModalDialog())
        OnModalClosed();
    if (widgetManager)
        widgetManager->RemoveWidget(dialog);
    dialogList.erase(std::remove(dialogList.begin(), dialogList.end(), dialog), dialogList.end());
    dialogMap.erase(id);
    DeleteWidgetLater(dialog);

    if (widgetManager && !widgetManager->GetModalFloor())
    {
        for (auto rit = dialogList.rbegin(); rit != dialogList.rend(); ++rit)
        {
            if ((*rit)->IsModalDialog())
            {
                widgetManager->SetModalFloor(*rit);
                break;
            }
        }
    }
    return true;
}

int VexoAppBase::CountDialogs()
{
    return int(dialogList.size());
}

void VexoAppBase::DeleteWidgetLater(Widget* widget)
{
    if (!widget)
        return;
    // Handing the same widget over twice must not delete it twice.
    if (std::find(safeDeleteList.begin(), safeDeleteList.end(), widget) == safeDeleteList.end())
        safeDeleteList.push_back(widget);
}

void VexoAppBase::ProcessSafeDeleteList()
{
    // A destructor may hand over more widgets; those go in the same call.
    while (!safeDeleteList.empty())
    {
        std::vector<Widget*> doomed;
        doomed.swap(safeDeleteList);
        for (Widget* widget : doomed)
        {
            if (widgetManager && widgetManager->HasWidget(widget))
                widgetManager->RemoveWidget(widget);
            delete widget;
        }
    }
}

// [SECTION] Developer keys

bool VexoAppBase::ClaimsAltKey(int keyCode)
{
    return keyCode == 'r' || keyCode == 'R';
}

bool VexoAppBase::HandleDeveloperKey(int keyCode)
{
    switch (keyCode)
    {
    case KEYCODE_F8: // picture acceleration on or off
        SetAcceleration(!accelerated, true);
        ShowMessageBox(std::string("3D-Mode: ") + (accelerated ? "ON" : "OFF"), "Mode Switch", MESSAGEBOX_OK);
        return true;
    case KEYCODE_F3: // frame-rate display on or off
        showFrameRate = !showFrameRate;
        if (!showFrameRate)
            platform->windows->SetTitle(mainWindow, title);
        return true;
    case KEYCODE_F4: // what the frame-rate display shows
        frameRateMode = frameRateMode == 0 ? 1 : 0;
        return true;
    case KEYCODE_F9: // the last frame as a picture
    {
        std::string saved = SaveScreenshot();
        DebugOutput(saved.empty() ? std::string("The screenshot could not be saved.\n")
                                  : "Screenshot saved: " + saved + "\n");
        return true;
    }
    default:
        return false;
    }
}

} // namespace Vexo
