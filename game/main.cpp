// The ironbarrage program: constructs the game application, runs it and ends with its exit code
// (0 after a normal quit or a close request, non-zero after a fatal error).

#include "game/app/GameApp.h"

#include "framework/app/RandomGenerator.h"

#include <memory>

int main(int argc, char** argv)
{
    auto app = std::make_unique<IronBarrage::GameApp>();
    app->SetCommandLineArgs(argc, argv);
    app->Init();
    // The game's own generator continues from the framework's, so a recorded seed replays both.
    app->gameRandom.Seed(app->random->Next());
    app->Start();
    app->Shutdown();
    int exitCode = app->ExitCode();
    app.reset();
    return exitCode;
}
