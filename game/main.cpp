// The ironbarrage program: constructs the game application, runs it and ends with its exit code
// (0 after a normal quit or a close request, non-zero after a fatal error). "--help" and
// "--version" print their text and end at once, before any window or file is touched.

#include "game/app/GameApp.h"
#include "game/app/ProgramHelp.h"

#include "framework/app/RandomGenerator.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

std::string ExecutableFolder()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return {};
    const std::string full(path, size_t(length));
    const size_t cut = full.find_last_of('/');
    return cut == std::string::npos ? std::string() : full.substr(0, cut);
}

int PrintInformation(IronBarrage::InformationRequest request)
{
    const std::string text = request == IronBarrage::InformationRequest::Help
                                 ? IronBarrage::HelpText(ExecutableFolder())
                                 : IronBarrage::VersionText();
    const bool written = std::fputs(text.c_str(), stdout) >= 0;
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto request = IronBarrage::FindInformationRequest(argc, argv);
        request != IronBarrage::InformationRequest::None)
        return PrintInformation(request);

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
