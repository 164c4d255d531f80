// A recorded game session played back: the start of the game as a player goes through it (skip
// the intro, wait for loading, click to play, create a player, quit) is recorded on the headless
// back ends; playing the demo in a fresh user folder, or in the recording's own folders where
// the recorded player now exists, ends at the same update count with the same last picture and
// the same profile file.

#include "game/GameAppFixture.h"

#include "framework/app/DemoPlayer.h"
#include "framework/platform/KeyCodes.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/TitleScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

using namespace IronBarrage;

namespace
{

const std::string kGame = std::string(VEXO_GAME_DIR) + "/";

class SessionApp final : public GameApp
{
public:
    SessionApp(Vexo::HeadlessParts& parts, const std::string& scratch)
        : GameApp(Vexo::CreateHeadlessPlatform(&parts))
    {
        singleInstanceCheck = false;
        debugOutput = false;
        SetSettingsFile(scratch + "settings.ini");
        userDataFolder = scratch + "userdata/";
        soundManager = std::make_unique<Vexo::SoundManager>();
    }
    bool ChooseWorkingDirectory(const std::string&) override { return chdir(kGame.c_str()) == 0; }
    std::unique_ptr<Vexo::MusicInterface> CreateMusicPlayer(Vexo::WindowId) override
    {
        return std::make_unique<Vexo::MusicInterface>();
    }
    // No cursor picture in the frames: the display places it from a thread that follows the
    // real mouse in real time, which no replay of the game reproduces.
    bool ApplyCursor() override { return widgetManager != nullptr; }
    void StepLogic() override
    {
        GameApp::StepLogic();
        if (script)
            script();
    }
    std::function<void()> script;
};

void Click(Vexo::HeadlessWindowSystem& windows, const Vexo::Widget* widget)
{
    const Vexo::Rect r = widget->GetHitRect();
    int x = r.x + r.width / 2, y = r.y + r.height / 2;
    windows.Post(Vexo::MessageKind::MouseMove, 0, x, y);
    windows.Post(Vexo::MessageKind::LeftDown, 0, x, y);
    windows.Post(Vexo::MessageKind::LeftUp, 0, x, y);
}

struct Outcome
{
    int updateCount = 0;
    uint64_t frameHash = 0;
    int frames = 0;
    std::vector<uint8_t> profiles;           // what the run saved
    std::vector<uint8_t> userFolderProfiles; // the users file in the player's own folder
    int exitCode = -1;
};

uint64_t Hash(const std::vector<uint32_t>& pixels)
{
    uint64_t hash = 1469598103934665603ull;
    for (uint32_t p : pixels)
        hash = (hash ^ p) * 1099511628211ull;
    return hash;
}

// Runs the game once: recording with the script, or playing the demo in `demoFolder`.
// Points XDG_STATE_HOME at a scratch folder for the life of the guard, so that a played-back
// run's saves land there rather than in the tester's own state folder.
struct StateHomeGuard
{
    explicit StateHomeGuard(const std::string& folder)
    {
        if (const char* old = std::getenv("XDG_STATE_HOME"))
            previous = old;
        hadPrevious = std::getenv("XDG_STATE_HOME") != nullptr;
        setenv("XDG_STATE_HOME", folder.c_str(), 1);
    }
    ~StateHomeGuard()
    {
        if (hadPrevious)
            setenv("XDG_STATE_HOME", previous.c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
    }
    std::string previous;
    bool hadPrevious = false;
};

Outcome RunGame(const std::string& scratch, const std::string& demoFolder, bool play)
{
    Vexo::HeadlessParts parts;
    Outcome outcome;
    StateHomeGuard stateHome(scratch + "state");
    {
        SessionApp app(parts, scratch);
        app.demoFolder = demoFolder;
        app.demoFileName = "session.dmo";
        app.playingDemo = play;
        app.recordingDemo = !play;
        Vexo::HeadlessWindowSystem& windows = *parts.windows;
        int stage = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        if (!play)
            app.script = [&]()
            {
                if (std::chrono::steady_clock::now() > deadline)
                {
                    ADD_FAILURE() << "stuck at stage " << stage;
                    windows.Post(Vexo::MessageKind::Close);
                    stage = 9;
                    return;
                }
                TitleScreen* title = app.titleScreen.get();
                if (stage == 0 && title && title->GetMovie() && title->GetMovie()->IsPlaying() &&
                    title->GetMovie()->GetTime() >= 0.5)
                {
                    Click(windows, title);
                    stage = 1;
                }
                else if (stage == 1 && title && title->GetLink()->visible)
                {
                    Click(windows, title->GetLink());
                    stage = 2;
                }
                else if (stage == 2 && app.mainMenu && app.FindDialog(NewUserDialog::kDialogId))
                {
                    for (char c : std::string("Replay Rita"))
                        windows.Post(Vexo::MessageKind::Char, static_cast<unsigned char>(c));
                    windows.Post(Vexo::MessageKind::KeyDown, Vexo::KEYCODE_RETURN);
                    windows.Post(Vexo::MessageKind::KeyUp, Vexo::KEYCODE_RETURN);
                    stage = 3;
                }
                else if (stage == 3 && app.mainMenu && !app.FindDialog(NewUserDialog::kDialogId) &&
                         app.CurrentProfile())
                {
                    Click(windows, app.mainMenu->GetButton(5));
                    stage = 4;
                }
                else if (stage == 4)
                {
                    if (auto* question =
                            dynamic_cast<ConfirmDialog*>(app.FindDialog(ConfirmDialog::kDialogId)))
                    {
                        Click(windows, question->GetYesButton());
                        stage = 5;
                    }
                }
            };
        app.Init();
        app.gameRandom.Seed(app.random->Next());
        app.Start();
        app.Shutdown();
        app.script = nullptr;
        if (!play)
            EXPECT_EQ(stage, 5) << "the scripted session did not reach its end";
        else
            EXPECT_FALSE(app.demoPlayer->Failed());
        outcome.updateCount = app.updateCount;
        outcome.exitCode = app.ExitCode();
        outcome.frames = windows.presentCount;
        outcome.frameHash = Hash(windows.lastFrame);
        outcome.profiles = GameTest::ReadBytes(app.saveFolder + kUsersFile);
        outcome.userFolderProfiles = GameTest::ReadBytes(app.userDataFolder + kUsersFile);
    } // the demo is written here
    return outcome;
}

TEST(DemoSession, ARecordedStartOfTheGamePlaysBackTheSame)
{
    if (!std::filesystem::exists(kGame + "images/intro.xml") || !std::filesystem::exists(kGame + "Fonts"))
        GTEST_SKIP() << "the game content is not generated";
    struct FolderGuard
    {
        ~FolderGuard()
        {
            std::error_code ignored;
            std::filesystem::current_path(start, ignored);
        }
        std::filesystem::path start = std::filesystem::current_path();
    } folderGuard;
    GameTest::TempFolder recordScratch, playScratch;

    Outcome recorded = RunGame(recordScratch.Path(), recordScratch.Path(), false);
    ASSERT_TRUE(std::filesystem::exists(recordScratch.Path() + "session.dmo"));
    ASSERT_FALSE(recorded.profiles.empty());
    ASSERT_GT(recorded.frames, 0);

    Outcome played = RunGame(playScratch.Path(), recordScratch.Path(), true);
    EXPECT_EQ(played.updateCount, recorded.updateCount);
    EXPECT_EQ(played.exitCode, 0);
    EXPECT_EQ(played.frameHash, recorded.frameHash);
    EXPECT_EQ(played.profiles, recorded.profiles);
    // Watching a demo never writes over the player's own files.
    EXPECT_TRUE(played.userFolderProfiles.empty());

    // The way a player does it: record the first run, then play it in the same folders, where
    // the player made by the recorded run now exists. The demo starts from what the recorded
    // run started from (no player), so the new-player dialog opens again, as recorded.
    Outcome replayed = RunGame(recordScratch.Path(), recordScratch.Path(), true);
    EXPECT_EQ(replayed.updateCount, recorded.updateCount);
    EXPECT_EQ(replayed.exitCode, 0);
    EXPECT_EQ(replayed.frameHash, recorded.frameHash);
    EXPECT_EQ(replayed.profiles, recorded.profiles);
    EXPECT_EQ(replayed.userFolderProfiles, recorded.profiles) << "the player's own file is untouched";
}

} // namespace
