// "ironbarrage --help" and "--version": which arguments ask for them, and what the help tells a
// player: every environment variable the README documents, and the folders the game would use
// from a build folder and from an installation, named without being created.

#include "game/app/ProgramHelp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace IronBarrage;

namespace
{

// Each case builds an argv whose first entry is the program name and whose last is a null pointer,
// and passes a count that leaves the null out. Only the exact spellings "--help", "-h" and
// "--version" count. An unknown switch before one of them does not hide it. With "--version"
// before "--help" the answer is Version. A switch that is only the tail of another argument, as in
// "-demofile=--help", is not a request.
TEST(ProgramHelp, InformationSwitchesAreFoundAmongTheArguments)
{
    struct Case
    {
        std::vector<const char*> arguments; // after the program name
        InformationRequest expected;
    } cases[] = {
        {{}, InformationRequest::None},
        {{"-play", "-demofile=x.dmo"}, InformationRequest::None},
        {{"--help"}, InformationRequest::Help},
        {{"-h"}, InformationRequest::Help},
        {{"--version"}, InformationRequest::Version},
        {{"-record", "--version"}, InformationRequest::Version},
        {{"--version", "--help"}, InformationRequest::Version},
        {{"--bogus", "--help"}, InformationRequest::Help},
        {{"--helpme", "-help", "-version", "-demofile=--help"}, InformationRequest::None},
    };
    for (const Case& c : cases)
    {
        // argv[0] is the program name, so the arguments under test start at index 1.
        std::vector<const char*> argv{"ironbarrage"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // The trailing null matches the argv[argc] == nullptr that main receives, which is why the
        // count passed below subtracts one.
        argv.push_back(nullptr);
        EXPECT_EQ(FindInformationRequest(int(argv.size()) - 1, argv.data()), c.expected)
            << ::testing::PrintToString(c.arguments);
    }
}

// XDG folders and a build folder and an installation in a scratch folder.
class ProgramHelpFolders : public ::testing::Test
{
protected:
    // mkdtemp makes a fresh scratch folder. Each XDG variable's current value, or the fact that it
    // was unset, is recorded before the variable is pointed into that folder, so TearDown can put
    // the process environment back as it was.
    void SetUp() override
    {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern has to be a writable array
        // rather than a string literal.
        char pattern[] = "/tmp/ironbarrage-help-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        for (const char* name : kVariables)
        {
            const char* value = std::getenv(name);
            // nullopt stands for a variable that was not set at all. TearDown unsets it again
            // instead of giving it an empty value.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
        setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved)
        {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // remove_all also clears anything HelpText might have created, so no scratch files outlive
        // the test.
        fs::remove_all(root);
    }
    // Creates root/relative/data/levels.xml with a minimal document and returns root/relative.
    // This gives HelpText a folder that holds game content.
    std::string Content(const std::string& relative)
    {
        fs::create_directories(root / relative / "data");
        std::ofstream(root / relative / "data/levels.xml") << "<levels/>";
        return (root / relative).string();
    }

    static constexpr const char* kVariables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                                 "XDG_STATE_HOME"};
    fs::path root;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// The program folder itself holds data/levels.xml, so the help names it as the content folder and
// puts userdata beside it, with the per-user data folder only as the fallback. Settings and the
// error log still go under XDG_CONFIG_HOME and XDG_STATE_HOME. The final loop checks that making
// the text created none of the four XDG folders.
TEST_F(ProgramHelpFolders, FromTheBuildFolderTheFilesAreBesideTheProgram)
{
    const std::string build = Content("build/game");
    const std::string help = HelpText(build);
    // Expected per-user paths are each XDG base set in SetUp followed by Brontel/IronBarrage.
    const std::string data = (root / "data/Brontel/IronBarrage/").string();
    EXPECT_NE(help.find("content (read)    " + build + "/\n"), std::string::npos) << help;
    EXPECT_NE(help.find("profiles, scores  " + build + "/userdata/\n"), std::string::npos) << help;
    EXPECT_NE(help.find("(when that cannot be written: " + data + "userdata/)"), std::string::npos) << help;
    EXPECT_NE(help.find("settings          " + (root / "config/Brontel/IronBarrage/settings.ini").string()),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("error log         " + (root / "state/Brontel/IronBarrage/ScrError.txt").string()),
              std::string::npos)
        << help;
    for (const char* folder : {"config", "data", "cache", "state"})
        EXPECT_FALSE(fs::exists(root / folder)) << "the help created " << folder;
}

// The program sits in prefix/games and the content in prefix/share/games/ironbarrage, and the help
// finds the content from that layout. Userdata and demos go to the per-user data folder, and no
// path under prefix/games/userdata may appear. A folder with no content near it gives "not found".
TEST_F(ProgramHelpFolders, InstalledEverythingTheGameWritesIsInThePerUserFolders)
{
    const std::string content = Content("prefix/share/games/ironbarrage");
    fs::create_directories(root / "prefix/games");
    const std::string help = HelpText((root / "prefix/games").string());
    const std::string data = (root / "data/Brontel/IronBarrage/").string();
    EXPECT_NE(help.find("content (read)    " + content + "/\n"), std::string::npos) << help;
    EXPECT_NE(help.find("profiles, scores  " + data + "userdata/\n"), std::string::npos) << help;
    EXPECT_NE(help.find("demos             " + data + "\n"), std::string::npos) << help;
    EXPECT_EQ(help.find("prefix/games/userdata"), std::string::npos) << help;

    const std::string lost = HelpText((root / "nowhere").string());
    EXPECT_NE(lost.find("content (read)    not found\n"), std::string::npos) << lost;
}

// Every VEXO_ or XDG_ name found in the README must appear somewhere in the help, and the help
// must begin with the version text.
TEST(ProgramHelp, NamesEveryEnvironmentVariableOfTheReadme)
{
    // The README is looked for two folders above VEXO_TEST_DATA_DIR, a path defined for the test
    // build.
    std::ifstream in(fs::path(VEXO_TEST_DATA_DIR) / "../../README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string text = readme.str();
    std::set<std::string> variables;
    const std::regex name(R"(\b(VEXO_[A-Z_]+|XDG_[A-Z_]+)\b)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
        variables.insert(it->str());
    // If the regex matched nothing, the loop below would pass with no checks. Requiring one known
    // name prevents that.
    ASSERT_TRUE(variables.count("VEXO_HEADLESS")) << "the README no longer names VEXO_HEADLESS";

    const std::string help = HelpText("/nowhere");
    for (const std::string& variable : variables)
        EXPECT_NE(help.find(variable), std::string::npos) << variable << " is not in the help";
    // rfind from position 0 can only match at index 0, so it returns 0 exactly when the help
    // starts with VersionText().
    EXPECT_EQ(help.rfind(VersionText(), 0), 0u) << "the help starts with the version line";
}

} // namespace
