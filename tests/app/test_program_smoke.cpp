// The ironbarrage program itself: it starts on SDL's dummy video driver, runs until SIGTERM
// asks it to close like the window's close button, saves its settings and exits with 0; with no
// display it ends with a clear message and a failure exit code.

#include "AppTestSupport.h"

#include "framework/app/SettingsStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace VexoTest;

namespace
{

const std::string kProgram = std::string(VEXO_GAME_DIR) + "/ironbarrage";

// Starts the program with a private set of user folders; stderr goes to a file.
pid_t Launch(const TempFolder& home, const char* videoDriver, const std::string& errorFile)
{
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    if (videoDriver)
        setenv("SDL_VIDEODRIVER", videoDriver, 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("XDG_CONFIG_HOME", home.File("config").c_str(), 1);
    setenv("XDG_DATA_HOME", home.File("data").c_str(), 1);
    setenv("XDG_STATE_HOME", home.File("state").c_str(), 1);
    setenv("XDG_CACHE_HOME", home.File("cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.path.c_str(), 1);
    int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    execl(kProgram.c_str(), kProgram.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

int StoredInProgress(const TempFolder& home)
{
    Vexo::SettingsStore stored("Brontel\\IronBarrage", home.File("config/Brontel/IronBarrage/settings.ini"));
    int value = -1;
    stored.ReadInteger("InProgress", value);
    return value;
}

int WaitForExit(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ProgramSmoke, StartsAndClosesOnSigterm)
{
    if (access(kProgram.c_str(), X_OK) != 0)
        GTEST_SKIP() << "ironbarrage is not built";
    TempFolder home;
    pid_t pid = Launch(home, "dummy", home.File("stderr.txt"));
    ASSERT_GT(pid, 0);
    // The program marks its run as in progress once its settings are read at start-up.
    for (int i = 0; i < 600 && StoredInProgress(home) != 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(StoredInProgress(home), 1) << "the program did not start";
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let it enter its loop
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(pid), 0);
    EXPECT_EQ(StoredInProgress(home), 0) << "settings are saved on the way out";
}

TEST(ProgramSmoke, NoDisplayEndsWithAClearMessage)
{
    if (access(kProgram.c_str(), X_OK) != 0)
        GTEST_SKIP() << "ironbarrage is not built";
    // Asked for X11 with no server, and left to SDL's own choice, which without a session
    // falls back to an off-screen driver nobody would see.
    for (const char* driver : {"x11", static_cast<const char*>(nullptr)})
    {
        SCOPED_TRACE(driver ? driver : "SDL's choice");
        TempFolder home;
        std::string errors = home.File("stderr.txt");
        pid_t pid = Launch(home, driver, errors);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(WaitForExit(pid), 1);
        std::ifstream in(errors);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("needs a graphical display"), std::string::npos) << text;
    }
}

} // namespace
