// The whole start of the game as a player sees it, on the headless back ends with the generated
// content and the application's own main loop: the intro plays and a click skips it, the
// loading bar runs to the end, "CLICK HERE TO PLAY" appears once the slider has travelled, a
// click opens the main menu, which asks "WHO ARE YOU?" on this first run; a typed name makes
// the player the menu greets; QUIT and YES end the program with exit code 0, and
// "userdata\users.dat" holds the player.

#include "game/GameAppFixture.h"

#include "framework/platform/KeyCodes.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/TitleScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

using namespace IronBarrage;

namespace
{

const std::string kGame = std::string(VEXO_GAME_DIR) + "/";

// The game application as the program runs it, with a script that looks at the game after
// every update step (on the main thread, inside the application's own loop) and answers with
// input for the window system.
class BootApp final : public GameApp
{
public:
    BootApp(Vexo::HeadlessParts& parts, const std::string& scratch)
        : GameApp(Vexo::CreateHeadlessPlatform(&parts))
    {
        singleInstanceCheck = false;
        debugOutput = false;
        SetSettingsFile(scratch + "settings.ini");
        userDataFolder = scratch + "userdata/";
        soundManager = std::make_unique<Vexo::SoundManager>(); // silent: loading counts 92 at once
    }

    bool ChooseWorkingDirectory(const std::string&) override { return chdir(kGame.c_str()) == 0; }
    std::unique_ptr<Vexo::MusicInterface> CreateMusicPlayer(Vexo::WindowId) override
    {
        return std::make_unique<Vexo::MusicInterface>();
    }
    void StepLogic() override
    {
        GameApp::StepLogic();
        if (script)
            script();
    }

    std::function<void()> script;
};

void Click(Vexo::HeadlessWindowSystem& windows, int x, int y)
{
    windows.Post(Vexo::MessageKind::MouseMove, 0, x, y);
    windows.Post(Vexo::MessageKind::LeftDown, 0, x, y);
    windows.Post(Vexo::MessageKind::LeftUp, 0, x, y);
}

void Click(Vexo::HeadlessWindowSystem& windows, const Vexo::Widget* widget)
{
    const Vexo::Rect r = widget->GetHitRect();
    Click(windows, r.x + r.width / 2, r.y + r.height / 2);
}

TEST(BootToMenu, FirstRunFromTheIntroToQuit)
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
    GameTest::TempFolder scratch;
    Vexo::HeadlessParts parts;
    BootApp app(parts, scratch.Path());
    Vexo::HeadlessWindowSystem& windows = *parts.windows;

    enum class Stage
    {
        Intro,      // the movie plays: click to skip it
        Loading,    // the bar fills, the slider slides, the link appears: click it
        NameNeeded, // the menu asks for a first player: type a name, Enter
        Greeted,    // the menu greets the player: QUIT
        Question,   // "QUIT GAME": YES
        Ending,
    };
    Stage stage = Stage::Intro;
    int introTimeMs = -1;
    int linkShownWithBarAt = -1;
    int loadedCount = -1;
    int loadedTotal = -1;
    std::string greeting;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);

    app.script = [&]()
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            ADD_FAILURE() << "stuck at stage " << int(stage);
            windows.Post(Vexo::MessageKind::Close);
            stage = Stage::Ending;
            return;
        }
        TitleScreen* title = app.titleScreen.get();
        switch (stage)
        {
        case Stage::Intro:
            // Let a second of the movie play before the click.
            if (title && title->GetMovie() && title->GetMovie()->IsPlaying() &&
                title->GetMovie()->GetTime() >= 1.0)
            {
                introTimeMs = int(title->GetMovie()->GetTime() * 1000);
                Click(windows, 320, 240);
                stage = Stage::Loading;
            }
            break;
        case Stage::Loading:
            if (title && title->GetLink()->visible && linkShownWithBarAt < 0)
            {
                linkShownWithBarAt = title->GetBarSlide();
                loadedCount = app.loadingCurrent;
                loadedTotal = app.loadingTotal;
                Click(windows, title->GetLink());
                stage = Stage::NameNeeded;
            }
            break;
        case Stage::NameNeeded:
            if (app.mainMenu && dynamic_cast<NewUserDialog*>(app.FindDialog(NewUserDialog::kDialogId)))
            {
                for (char c : std::string("Sgt Tester"))
                    windows.Post(Vexo::MessageKind::Char, static_cast<unsigned char>(c));
                windows.Post(Vexo::MessageKind::KeyDown, Vexo::KEYCODE_RETURN);
                windows.Post(Vexo::MessageKind::KeyUp, Vexo::KEYCODE_RETURN);
                stage = Stage::Greeted;
            }
            break;
        case Stage::Greeted:
            if (app.mainMenu && !app.FindDialog(NewUserDialog::kDialogId) && app.CurrentProfile())
            {
                greeting = std::string(app.CurrentUserIsNew() ? "Welcome," : "Welcome Back,") + " " +
                           app.CurrentProfile()->name;
                Click(windows, app.mainMenu->GetButton(5));
                stage = Stage::Question;
            }
            break;
        case Stage::Question:
            if (auto* question = dynamic_cast<ConfirmDialog*>(app.FindDialog(ConfirmDialog::kDialogId)))
            {
                EXPECT_EQ(question->title, "QUIT GAME");
                Click(windows, question->GetYesButton());
                stage = Stage::Ending;
            }
            break;
        case Stage::Ending:
            break;
        }
    };

    app.Init();
    ASSERT_FALSE(app.shutdown);
    ASSERT_TRUE(app.titleScreen);
    app.gameRandom.Seed(app.random->Next());
    app.Start();
    app.Shutdown();
    app.script = nullptr;

    EXPECT_EQ(stage, Stage::Ending);
    EXPECT_GE(introTimeMs, 1000);
    EXPECT_LT(introTimeMs, 5000) << "the click skipped the intro";
    EXPECT_EQ(linkShownWithBarAt, TitleScreen::kBarSlideEnd) << "the link waits for the slider";
    EXPECT_EQ(loadedTotal, 238);
    EXPECT_EQ(loadedCount, 238) << "every image, and the silent sound system's 92 at once";
    EXPECT_EQ(greeting, "Welcome, Sgt Tester");
    EXPECT_EQ(app.ExitCode(), 0);
    EXPECT_FALSE(app.titleScreen) << "the title left with its link's click";

    const auto saved = DecodeProfileFile(GameTest::ReadBytes(app.userDataFolder + kUsersFile));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, "Sgt Tester");
}

} // namespace
