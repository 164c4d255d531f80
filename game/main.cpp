// The ironbarrage program: constructs the application, runs it and ends with its exit code.

#include "framework/app/VexoAppBase.h"

#include <memory>

namespace
{

// The game's application object until the game application itself takes over: the framework's
// frame with the game's identity and settings key.
class IronBarrageApp final : public Vexo::VexoAppBase
{
public:
    IronBarrageApp()
    {
        companyName = "Brontel";
        productName = "IronBarrage";
        title = "Iron Barrage Deluxe";
        registryKey = "Brontel\\IronBarrage";
    }
};

} // namespace

int main(int argc, char** argv)
{
    auto app = std::make_unique<IronBarrageApp>();
    app->SetCommandLineArgs(argc, argv);
    app->Init();
    app->Start();
    app->Shutdown();
    int exitCode = app->GetExitCode();
    app.reset();
    return exitCode;
}
