/*
 * Builds the game application on the headless platform and drives it one step and one mouse
 * message at a time. The constructor makes a fresh temporary scratch folder and hands it, with the
 * game folder made absolute, to PilotApp. Start initialises, loads every image and reseeds before
 * the first Step. Each input call records the cursor and button state, posts a window message at
 * the recorded position and dispatches it at once, so the game has handled it before the next
 * Step. The destructor shuts the application down before it deletes the scratch folder.
 */
#include "GameHost.h"

#include "framework/app/RandomGenerator.h"
#include "framework/platform/headless/HeadlessWindowSystem.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screens/TitleScreen.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace Autopilot
{

// The game application over the headless platform, working in the game folder, with settings
// and user data in the scratch folder, and silent music.
class PilotApp final : public IronBarrage::GameApp
{
public:
    PilotApp(Vexo::HeadlessParts& parts, std::string gameFolderIn, const std::string& scratch)
        : IronBarrage::GameApp(Vexo::CreateHeadlessPlatform(&parts)), gameFolder(std::move(gameFolderIn))
    {
        singleInstanceCheck = false;
        debugOutput = false;
        // Settings and user data live under the scratch folder, so everything the run writes there
        // goes when the destructor removes it.
        SetSettingsFile(scratch + "settings.ini");
        userDataFolder = scratch + "userdata/";
        soundManager = std::make_unique<Vexo::SoundManager>();
    }

    // The path the base class passes is ignored: the game folder given to the host is used
    // instead, and a failed chdir reports false.
    bool ChooseWorkingDirectory(const std::string&) override { return chdir(gameFolder.c_str()) == 0; }
    std::unique_ptr<Vexo::MusicInterface> CreateMusicPlayer(Vexo::WindowId) override
    {
        // A bare MusicInterface object stands in for a music device.
        return std::make_unique<Vexo::MusicInterface>();
    }

private:
    std::string gameFolder;
};

namespace
{

std::string MakeScratchFolder()
{
    // mkdtemp replaces the XXXXXX in place with a unique name and creates the folder; data() gives
    // the writable buffer it needs.
    std::string pattern = (std::filesystem::temp_directory_path() / "autopilot-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern + "/";
}

} // namespace

GameHost::GameHost(const std::string& gameFolder) : scratch(MakeScratchFolder())
{
    // Made absolute and given a trailing slash, because PilotApp changes into it and other paths
    // may be joined to it by plain concatenation.
    std::string folder = std::filesystem::absolute(gameFolder).string();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    app = std::make_unique<PilotApp>(parts, folder, scratch);
}

GameHost::~GameHost()
{
    // Shut down while the application still exists, and destroy it before its scratch folder is
    // removed; the error_code keeps remove_all from throwing out of a destructor.
    if (app)
        app->Shutdown();
    app.reset();
    std::error_code ignored;
    if (!scratch.empty())
        std::filesystem::remove_all(scratch, ignored);
}

bool GameHost::Start(uint32_t seed)
{
    if (scratch.empty())
        return false;
    app->Init();
    if (app->shutdown)
        return false;
    app->random->Seed(seed);
    app->gameRandom.Seed(seed);
    app->BeginLoading();
    // Loading advances only through logic steps once the loading thread reports completion; until
    // then the loop sleeps 1 ms per pass rather than spinning.
    while (!app->loaded && !app->shutdown)
    {
        app->DispatchPendingMessages();
        if (app->loadingCompleted)
            app->TryStepLogic();
        else
            usleep(1000);
    }
    if (app->shutdown)
        return false;
    // The host starts on an empty screen: the title's movie and loading bar are behind it.
    if (Vexo::Widget* title = app->titleScreen.Widget())
    {
        // Removed from the widget manager before it is deleted, so the manager is left holding no
        // dangling pointer.
        app->widgetManager->RemoveWidget(title);
        app->titleScreen = nullptr;
        delete title;
    }
    // The random generators again, so that the run does not depend on how long loading took.
    app->random->Seed(seed);
    app->gameRandom.Seed(seed);
    // Puts the cursor where mouseX and mouseY already say it is, so the game and the host agree.
    MoveMouse(320, 240);
    return true;
}

IronBarrage::GameApp& GameHost::App()
{
    return *app;
}
const IronBarrage::GameApp& GameHost::App() const
{
    return *app;
}

bool GameHost::Ended() const
{
    return app->shutdown;
}

void GameHost::Step()
{
    app->DispatchPendingMessages();
    app->TryStepLogic();
    app->StepSmooth(1.0f);
    app->ProcessSafeDeleteList();
    ++stepsTaken;
    // With drawEvery at 10, steps 10, 20, 30 and so on also draw; 0 never draws.
    if (drawEvery > 0 && stepsTaken % drawEvery == 0)
    {
        app->DrawChanges();
        app->ProcessSafeDeleteList();
    }
    // Runs after the optional drawing, so a clock kept here counts every step.
    if (afterStep)
        afterStep();
}

void GameHost::MoveMouse(int x, int y)
{
    mouseX = x;
    mouseY = y;
    parts.windows->Post(Vexo::MessageKind::MouseMove, 0, x, y);
    app->DispatchPendingMessages();
}

void GameHost::Post(Vexo::MessageKind kind)
{
    parts.windows->Post(kind, 0, mouseX, mouseY);
    app->DispatchPendingMessages();
}

void GameHost::PressLeft()
{
    leftHeld = true;
    Post(Vexo::MessageKind::LeftDown);
}

void GameHost::ReleaseLeft()
{
    leftHeld = false;
    Post(Vexo::MessageKind::LeftUp);
}

void GameHost::ClickLeft()
{
    PressLeft();
    ReleaseLeft();
}

void GameHost::ClickRight()
{
    Post(Vexo::MessageKind::RightDown);
    Post(Vexo::MessageKind::RightUp);
}

void GameHost::ClickOn(const Vexo::Widget* widget)
{
    if (!widget)
        return;
    const Vexo::Rect r = widget->GetHitRect();
    // The centre uses integer division: a rectangle at x 100, width 81, is clicked at x 140.
    MoveMouse(r.x + r.width / 2, r.y + r.height / 2);
    ClickLeft();
}

} // namespace Autopilot
