// The ironbarrage program with demos: a run recorded on SDL's dummy driver and closed like the
// window's close button plays back on the headless back ends (VEXO_HEADLESS) to the same end,
// without touching the settings; a damaged demo, or a file that is no demo at all (a device, a
// FIFO, an oversized file), ends the program with "Invalid demo file.".

#include "AppTestSupport.h"

#include "framework/app/DemoFile.h"
#include "framework/app/SettingsStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace VexoTest;

namespace
{

const std::string kProgram = std::string(VEXO_GAME_DIR) + "/ironbarrage";

pid_t Launch(const TempFolder& home, const std::vector<std::string>& arguments, bool headless,
             const std::string& errorFile)
{
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (headless)
        setenv("VEXO_HEADLESS", "1", 1);
    else
        unsetenv("VEXO_HEADLESS");
    unsetenv("VEXO_DEMO_FAST");
    setenv("XDG_CONFIG_HOME", home.File("config").c_str(), 1);
    setenv("XDG_DATA_HOME", home.File("data").c_str(), 1);
    setenv("XDG_STATE_HOME", home.File("state").c_str(), 1);
    setenv("XDG_CACHE_HOME", home.File("cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.path.c_str(), 1);
    int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(kProgram.c_str(), argv.data());
    _exit(127);
}

// The exit code, or -1 when the program did not end within the time (it is then killed).
int WaitForExit(pid_t pid, int seconds)
{
    for (int i = 0; i < seconds * 20; ++i)
    {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The "Update Count  = n" line of the run statistics.
std::string UpdateCountLine(const std::string& log)
{
    size_t at = log.find("Update Count");
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
}

TEST(DemoProgram, ARecordedRunPlaysBackHeadlessToItsEnd)
{
    if (access(kProgram.c_str(), X_OK) != 0)
        GTEST_SKIP() << "ironbarrage is not built";
    TempFolder home;
    std::string settings = home.File("config/Brontel/IronBarrage/settings.ini");
    std::string demo = home.File("data/Brontel/IronBarrage/vexoapp.dmo");

    pid_t pid = Launch(home, {"-record"}, false, home.File("record.txt"));
    ASSERT_GT(pid, 0);
    int inProgress = -1;
    for (int i = 0; i < 600 && inProgress != 1; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Vexo::SettingsStore("Brontel\\IronBarrage", settings).ReadInteger("InProgress", inProgress);
    }
    ASSERT_EQ(inProgress, 1) << "the program did not start";
    EXPECT_FALSE(access(demo.c_str(), F_OK) == 0) << "the demo is written at exit only";
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    kill(pid, SIGTERM);
    ASSERT_EQ(WaitForExit(pid, 30), 0) << ReadText(home.File("record.txt"));
    ASSERT_EQ(access(demo.c_str(), F_OK), 0) << "no demo file was written";
    std::string settingsAfterRecording = ReadText(settings);

    pid = Launch(home, {"-play"}, true, home.File("play.txt"));
    ASSERT_GT(pid, 0);
    std::string log;
    EXPECT_EQ(WaitForExit(pid, 60), 0) << ReadText(home.File("play.txt"));
    log = ReadText(home.File("play.txt"));
    EXPECT_EQ(log.find("Invalid demo file."), std::string::npos) << log;
    // Every settings access was answered from the demo, and the run ended at the same update.
    EXPECT_EQ(ReadText(settings), settingsAfterRecording);
    std::string recorded = UpdateCountLine(ReadText(home.File("record.txt")));
    EXPECT_FALSE(recorded.empty());
    EXPECT_EQ(UpdateCountLine(log), recorded);
}

TEST(DemoProgram, ADamagedDemoEndsTheProgramWithTheMessage)
{
    if (access(kProgram.c_str(), X_OK) != 0)
        GTEST_SKIP() << "ironbarrage is not built";
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"garbage", "not a demo at all", "Invalid demo file."},
        {"foreign",
         std::string("\x78\xEF\xBE\x42\x02\0\0\0\0\0\0\0\x03\0"
                     "0.1",
                     17),
         "appears to be for '0.1'"},
    };
    for (const Case& c : cases)
    {
        TempFolder home;
        std::string folder = home.File("data/Brontel/IronBarrage");
        ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
        std::ofstream(folder + "/vexoapp.dmo", std::ios::binary) << c.bytes;
        pid_t pid = Launch(home, {"-play"}, true, home.File("play.txt"));
        ASSERT_GT(pid, 0);
        EXPECT_EQ(WaitForExit(pid, 30), 1) << c.name;
        std::string log = ReadText(home.File("play.txt"));
        EXPECT_NE(log.find(c.message), std::string::npos) << c.name << ": " << log;
    }
}

TEST(DemoProgram, FilesThatAreNoDemoAreRefusedBeforeTheyAreRead)
{
    if (access(kProgram.c_str(), X_OK) != 0)
        GTEST_SKIP() << "ironbarrage is not built";
    TempFolder home;
    // A device that never ends, a FIFO nobody writes to, and a file one byte over the limit
    // (sparse, so it costs nothing): each is refused at once, without reading it.
    const std::string fifo = home.File("demo.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = home.File("large.dmo");
    {
        std::ofstream(large, std::ios::binary) << "x";
    }
    ASSERT_EQ(truncate(large.c_str(), off_t(Vexo::kDemoMaxFileBytes) + 1), 0);

    for (const std::string& file : {std::string("/dev/zero"), fifo, large})
    {
        pid_t pid = Launch(home, {"-play", "-demofile=" + file}, true, home.File("play.txt"));
        ASSERT_GT(pid, 0);
        EXPECT_EQ(WaitForExit(pid, 30), 1) << file;
        std::string log = ReadText(home.File("play.txt"));
        EXPECT_NE(log.find("Invalid demo file."), std::string::npos) << file << ": " << log;
    }
}

} // namespace
