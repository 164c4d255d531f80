/*
 * Exercises the file layer against a real scratch folder. It covers case-insensitive resolution of
 * paths written with backslashes, existence checks that see files made after a lookup, and
 * whole-file and size-limited reads. It also covers atomic writes through per-process temporary
 * names, the sweep of temporaries left by ended processes, and the per-user folders chosen from
 * XDG variables. Each fixture test runs with the scratch folder as its working directory, so
 * relative paths in the cases resolve inside it, and the folder is removed afterwards.
 */
#include "framework/platform/FileSystem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Vexo;

namespace
{

// A file that cannot be opened yields an empty string, since the stream buffer then gives end of
// input at once.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text)
{
    // The unnamed stream is closed, and so flushed, at the end of the statement, before any later
    // read of the file.
    std::ofstream(path, std::ios::binary) << text;
}

// Views the string's bytes without copying, so the span is valid only while that string lives; a
// temporary argument lasts until the end of the call it is passed to.
std::span<const uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A scratch folder that is also the working directory while the test runs.
class FileSystemTest : public ::testing::Test
{
protected:
    // mkdtemp rewrites the X's in place, so pattern then holds the created folder's name. The
    // previous working directory is kept so TearDown can step out of the folder before removing
    // it.
    void SetUp() override
    {
        char pattern[] = "/tmp/vexo-fs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        oldCwd = fs::current_path();
        fs::current_path(root);
    }
    void TearDown() override
    {
        fs::current_path(oldCwd);
        fs::remove_all(root);
    }
    // Any entry other than name adds 100, so the count is exactly 1 only when name is the folder's
    // sole entry; an empty folder gives 0.
    bool OnlyEntryIs(const fs::path& folder, const std::string& name)
    {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            count += entry.path().filename() == name ? 1 : 100;
        return count == 1;
    }

    fs::path root;
    fs::path oldCwd;
};

TEST_F(FileSystemTest, ResolvesProgramPathsIgnoringCase)
{
    // Both fonts and Fonts exist, so the cases can show that an exact spelling is preferred over a
    // case-folded match.
    fs::create_directories("Images/Anims");
    fs::create_directories("fonts");
    fs::create_directories("Fonts");
    WriteText("Images/Anims/anims.xml", "x");
    WriteText("fonts/a.txt", "x");

    struct Case
    {
        const char* in;
        std::string expected;
    } cases[] = {
        {"Images\\Anims\\anims.xml", "Images/Anims/anims.xml"},
        {"images\\anims\\ANIMS.XML", "Images/Anims/anims.xml"},
        {"IMAGES/anims/", "Images/Anims/"},
        {"images\\new.png", "Images/new.png"},        // a file not yet written keeps its name
        {"missing\\Sub\\x.txt", "missing/Sub/x.txt"}, // nothing to match: kept as written
        {"fonts\\a.txt", "fonts/a.txt"},              // exact names win over other spellings
        {"Fonts\\b.txt", "Fonts/b.txt"},
        {"..\\x", "../x"},
        {".\\images", "Images"},
        {"", ""},
        {"\\\\", "//"}, // exists as written
    };
    // Backslashes become slashes, and each existing component takes its spelling on disk. A
    // component with no match is kept as written, a leading "./" is dropped, and ".." passes
    // through.
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePath(c.in), c.expected) << c.in;

    // The root itself is spelt exactly, so only the components below it are folded to their real
    // spelling.
    const std::string absolute = root.string() + "/IMAGES/anims/Anims.xml";
    EXPECT_EQ(ResolvePath(absolute), root.string() + "/Images/Anims/anims.xml");
}

TEST_F(FileSystemTest, SeesFilesCreatedAfterAnEarlierLookup)
{
    fs::create_directories("Sounds");
    // The folder resolves before the file exists; once BOOM.ogg is written, the same lookup
    // returns that spelling, so an earlier answer for the name is not reused.
    EXPECT_EQ(ResolvePath("sounds\\boom.ogg"), "Sounds/boom.ogg");
    EXPECT_FALSE(FileExists("sounds\\boom.ogg"));
    WriteText("Sounds/BOOM.ogg", "x");
    EXPECT_EQ(ResolvePath("sounds\\boom.ogg"), "Sounds/BOOM.ogg");
    EXPECT_TRUE(FileExists("sounds\\boom.ogg"));
    // FileExists is false for a folder, while DirectoryExists finds one whatever its case.
    EXPECT_FALSE(FileExists("sounds"));
    EXPECT_TRUE(DirectoryExists("SOUNDS"));
    EXPECT_TRUE(RemoveFile("sounds/boom.ogg"));
    EXPECT_FALSE(FileExists("Sounds/BOOM.ogg"));
}

TEST_F(FileSystemTest, ReadsWholeFilesAndFailsCleanly)
{
    fs::create_directories("Data");
    // Because 7 shares no factor with 256, i * 7 passes through every byte value, zero included,
    // so a stop at a zero byte or any text-mode translation would show.
    std::string content(200000, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    WriteText("Data/levels.xml", content);

    std::vector<uint8_t> out;
    ASSERT_TRUE(ReadWholeFile("data\\LEVELS.xml", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), content);

    // The vector is filled first so the test sees that a failed read empties it rather than
    // leaving old bytes.
    out = {1, 2, 3};
    EXPECT_FALSE(ReadWholeFile("data\\missing.xml", out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(ReadWholeFile("", out));
    EXPECT_EQ(OpenFile("", "rb"), nullptr);
}

TEST_F(FileSystemTest, ReadsOnlyRegularFilesWithinTheLimit)
{
    WriteText("small.bin", "12345");
    // The named pipe has no writer, so a blocking open for reading would wait forever; the case
    // requires it to be turned away as not regular instead.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    fs::create_directories("folder");
    struct
    {
        const char* path;
        size_t limit;
        ReadFileResult result;
        size_t bytes;
    } cases[] = {
        {"SMALL.bin", 5, ReadFileResult::Ok, 5},
        {"small.bin", 4, ReadFileResult::TooLarge, 0},
        {"missing.bin", 5, ReadFileResult::Missing, 0},
        {"pipe", 5, ReadFileResult::NotRegular, 0}, // no writer: must not wait for one
        {"/dev/zero", 5, ReadFileResult::NotRegular, 0},
        {"folder", 5, ReadFileResult::NotRegular, 0},
    };
    // small.bin is 5 bytes: a limit of 5 reads it and 4 gives TooLarge, so a file exactly at the
    // limit passes.
    for (const auto& c : cases)
    {
        // out starts as one element, 9, so each case also checks the size the call leaves: the
        // whole file on Ok and empty on every failure.
        std::vector<uint8_t> out{9};
        EXPECT_EQ(ReadRegularFile(c.path, c.limit, out), c.result) << c.path;
        EXPECT_EQ(out.size(), c.bytes) << c.path;
    }
}

TEST_F(FileSystemTest, AtomicWritePassesOverATakenTemporaryName)
{
    fs::create_directories("out");
    const std::string target = (root / "out/users.dat").string();
    // Static so the lambda can reach it without a capture; the observer receives the temporary
    // name each WriteFileAtomic uses.
    static std::string seen;
    SetAtomicWriteObserver([](const std::string& temporary) { seen = temporary; });
    ASSERT_TRUE(WriteFileAtomic(target, Bytes("first")));
    // rfind from position 0 returning 0 means the temporary name begins with target.tmp-<pid>- and
    // is followed by a counter.
    ASSERT_EQ(seen.rfind(target + ".tmp-" + std::to_string(getpid()) + "-", 0), 0u) << seen;

    // The names the next saves of this process would take, as a killed run with the same
    // process id (a fresh PID namespace) would have left them.
    const std::string prefix = target + ".tmp-" + std::to_string(getpid()) + "-";
    // The counter follows the prefix. If the first save used -4, then next is 5 and files -5, -6
    // and -7 are made, so the second save must pass over three taken names and use -8.
    const unsigned next = unsigned(std::stoul(seen.substr(prefix.size()))) + 1;
    for (unsigned n = next; n < next + 3; ++n)
        WriteText(prefix + std::to_string(n), "stale");
    EXPECT_TRUE(WriteFileAtomic(target, Bytes("second")));
    SetAtomicWriteObserver(nullptr);
    EXPECT_EQ(ReadText(target), "second");
    EXPECT_EQ(seen, prefix + std::to_string(next + 3));
    // The stale file keeps its text, so a taken name is skipped rather than opened or truncated.
    EXPECT_EQ(ReadText(prefix + std::to_string(next)), "stale") << "another's file is never opened";
}

TEST_F(FileSystemTest, StaleTemporaryFilesAreSweptButNotThoseOfARunningProcess)
{
    // A folder whose name looks like a temporary must survive the sweep.
    fs::create_directories("out/sub.tmp-1-1");
    const std::string self = std::to_string(getpid());
    // A process that is surely gone: a child that has ended and been reaped.
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    // waitpid reaps the child, so its id names an ended process, while the parent's id names one
    // still running.
    waitpid(child, nullptr, 0);
    const std::string gone = std::to_string(child);
    const std::string running = std::to_string(getppid());
    for (const std::string& name :
         std::vector<std::string>{"users.dat.tmp-" + self + "-0", "settings.ini.tmp-" + gone + "-12",
                                  "hiscores.dat.tmp-" + running + "-3", "users.dat", "notes.tmp-x-1",
                                  "users.dat.tmp-" + self, ".tmp-" + gone + "-1"})
        WriteText(root / "out" / name, "x");

    // Two files go: this process's own temporary and the one of the ended child. Kept are the
    // running parent's file, the plain target, a name with a non-numeric id, one with no counter,
    // one with nothing before .tmp-, and the folder.
    EXPECT_EQ(RemoveStaleTemporaryFiles((root / "out").string()), 2);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(root / "out"))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"hiscores.dat.tmp-" + running + "-3", "users.dat", "notes.tmp-x-1",
                                           "users.dat.tmp-" + self, ".tmp-" + gone + "-1", "sub.tmp-1-1"}));
}

TEST_F(FileSystemTest, AtomicWriteReplacesAndLeavesNoTemporaryFile)
{
    fs::create_directories("out");
    const std::string target = (root / "out/settings.ini").string();
    // Two saves in a row leave only settings.ini, so each save's temporary was renamed away; an
    // empty span still replaces the file with an empty one.
    ASSERT_TRUE(WriteFileAtomic(target, Bytes("first")));
    ASSERT_TRUE(WriteFileAtomic(target, Bytes("second, longer")));
    EXPECT_EQ(ReadText(target), "second, longer");
    EXPECT_TRUE(OnlyEntryIs(root / "out", "settings.ini"));

    ASSERT_TRUE(WriteFileAtomic(target, {}));
    EXPECT_EQ(ReadText(target), "");
}

TEST_F(FileSystemTest, FailedAtomicWriteKeepsTheOldFile)
{
    fs::create_directories("out/folder/inner");
    const std::string target = (root / "out/settings.ini").string();
    ASSERT_TRUE(WriteFileAtomic(target, Bytes("old contents")));

    // A write that runs into the file size limit fails half-way (this works as root too).
    rlimit oldLimit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    // Ignoring SIGXFSZ turns the over-limit write into an error return instead of ending the
    // process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = oldLimit;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string big(100000, 'z');
    const bool written = WriteFileAtomic(target, Bytes(big));
    // The limit and handler are restored before any check, so a failed expectation cannot leave
    // the test process unable to write files.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadText(target), "old contents");

    // Renaming over a folder fails; a missing parent folder fails at once.
    EXPECT_FALSE(WriteFileAtomic((root / "out/folder").string(), Bytes("x")));
    // The failed rename leaves the folder and its contents untouched.
    EXPECT_TRUE(fs::is_directory(root / "out/folder/inner"));
    EXPECT_FALSE(WriteFileAtomic((root / "nowhere/x.ini").string(), Bytes("x")));
    EXPECT_FALSE(WriteFileAtomic("", Bytes("x")));

    // Counting entries after all the failures shows that none of them left a temporary file.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root / "out"))
        ++entries;
    EXPECT_EQ(entries, 2); // settings.ini and folder: no temporary file left behind
}

TEST_F(FileSystemTest, UserFoldersFollowXdgVariables)
{
    const char* names[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "HOME"};
    // Each variable's prior value, or its absence, is saved so the end of the test can put the
    // environment back exactly.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* name : names)
    {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    const std::string base = root.string();
    setenv("XDG_CONFIG_HOME", (base + "/conf/").c_str(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", "relative/ignored", 1); // not absolute: the default applies
    unsetenv("XDG_STATE_HOME");
    setenv("HOME", (base + "/home").c_str(), 1);

    // Each usable variable gets the same two-folder suffix and a trailing slash, and a slash
    // already at the variable's end is not doubled. Cache and state fall back to HOME/.cache and
    // HOME/.local/state when their variable is relative or unset.
    const std::pair<UserFolder, std::string> expected[] = {
        {UserFolder::Config, base + "/conf/Brontel/IronBarrage/"},
        {UserFolder::Data, base + "/data/Brontel/IronBarrage/"},
        {UserFolder::Cache, base + "/home/.cache/Brontel/IronBarrage/"},
        {UserFolder::State, base + "/home/.local/state/Brontel/IronBarrage/"},
    };
    // Naming a folder creates nothing; asking for it to use does.
    for (const auto& [folder, path] : expected)
    {
        EXPECT_EQ(UserFolderPath(folder), path);
        EXPECT_FALSE(fs::exists(path)) << path;
    }
    EXPECT_EQ(ConfigDir(), expected[0].second);
    EXPECT_EQ(DataDir(), expected[1].second);
    EXPECT_EQ(CacheDir(), expected[2].second);
    EXPECT_EQ(StateDir(), expected[3].second);
    for (const std::string& dir : {ConfigDir(), DataDir(), CacheDir(), StateDir()})
        EXPECT_TRUE(fs::is_directory(dir)) << dir;

    for (const auto& [name, value] : saved)
    {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

} // namespace
