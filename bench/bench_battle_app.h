#pragma once

// The game application the battle benchmarks run: the headless platform over the generated game
// folder (build/game, or $IRONBARRAGE_GAME_DIR), settings and profiles in a scratch folder, the
// sound effects mixed by the real mixer into a headless output, no music.

#include "framework/platform/audio/headless/HeadlessAudioOutput.h"
#include "framework/platform/headless/HeadlessPlatform.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/MusicInterface.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace BenchGame
{

inline std::string GameFolder()
{
    const char* chosen = std::getenv("IRONBARRAGE_GAME_DIR");
    return std::string(chosen && *chosen ? chosen : VEXO_GAME_DIR) + "/";
}

class BattleBenchApp final : public IronBarrage::GameApp
{
public:
    BattleBenchApp(Vexo::HeadlessParts& parts, const std::string& scratch)
        : GameApp(Vexo::CreateHeadlessPlatform(&parts)), output(std::make_shared<Vexo::HeadlessAudioOutput>())
    {
        singleInstanceCheck = false;
        debugOutput = false;
        SetSettingsFile(scratch + "settings.ini");
        userDataFolder = scratch + "userdata/";
        saveFolder = userDataFolder;
        soundManager = std::make_unique<Vexo::MixerSoundManager>(output, scratch + "cache/");
    }
    bool ChooseWorkingDirectory(const std::string&) override { return chdir(GameFolder().c_str()) == 0; }
    std::unique_ptr<Vexo::MusicInterface> CreateMusicPlayer(Vexo::WindowId) override
    {
        return std::make_unique<Vexo::MusicInterface>();
    }

private:
    std::shared_ptr<Vexo::HeadlessAudioOutput> output;
};

// Loads the game with the seed, makes sure a player exists and takes the title screen away,
// so a battle can start at once.
inline void StartWithoutTitle(BattleBenchApp& app, uint32_t seed)
{
    app.Init();
    app.gameRandom.Seed(seed);
    app.BeginLoading();
    while (!app.loadingCompleted)
        usleep(1000);
    app.TryStepLogic();
    if (app.profiles.empty())
        app.AddProfile("Bench");
    if (Vexo::Widget* title = app.titleScreen.Widget())
    {
        app.widgetManager->RemoveWidget(title);
        app.titleScreen = nullptr;
        delete title;
    }
}

} // namespace BenchGame
