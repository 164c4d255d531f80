/*
 * Checks the command-line helpers against tables of cases. SplitCommandLine walks a text character
 * by character into name/value calls, and SplitProcessArguments takes each argv entry as one
 * parameter. JoinProcessArguments rebuilds a command text, ParameterText strips the program name
 * from one, and ParseCount falls back to a default. A fixture with a fresh temporary folder checks
 * the numbered demo files: recording picks the next number and deletes the oldest to stay under a
 * limit, and playing counts back from the newest. Each case is compared whole, so call order and
 * empty names or values all matter.
 */
#include "framework/app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

namespace fs = std::filesystem;
using namespace Vexo;

namespace
{

using Calls = std::vector<std::pair<std::string, std::string>>;

// Collects every callback in call order, so one EXPECT_EQ compares the whole sequence of pairs,
// including empty names and values.
Calls Split(std::string_view text)
{
    Calls calls;
    SplitCommandLine(text, [&](const std::string& name, const std::string& value)
                     { calls.emplace_back(name, value); });
    return calls;
}

TEST(CommandLine, SplitsParametersCharacterByCharacter)
{
    // Each case pairs a text with the exact calls expected. An empty list means no callback at
    // all, as for blanks only or a lone pair of quotes.
    struct Case
    {
        std::string_view text;
        Calls expected;
    } cases[] = {
        {"-play -demofile=\"my demo.dmo\"", {{"-play", ""}, {"-demofile", "my demo.dmo"}}},
        {"-demofile=\"a b\" -play", {{"-demofile", "a b"}, {"-play", ""}}}, // blank after a closing quote
        {"-recnum=3", {{"-recnum", "3"}}},                                  // the last character ends it
        {"-play  -record", {{"-play", ""}, {"-record", ""}}},               // two blanks in a row
        {"-play ", {{"-play", ""}}},                                        // trailing blank
        {"  ", {}},
        {"", {}},
        {"\"\"", {}},
        {"-recnum 3", {{"-recnum", ""}, {"3", ""}}}, // a value after a blank is a parameter of its own
        {"\"-screen saver\"", {{"-screen saver", ""}}},
        {"-demofile=a=b.dmo", {{"-demofile", "a=b.dmo"}}}, // only the first '=' separates
        {"-demofile=\"x=y\"", {{"-demofile", "x=y"}}},
        {"-demofile=a\"b c\"d", {{"-demofile", "ab c"}, {"d", ""}}}, // the closing quote ends the parameter
        {"-demofile=\"open end", {{"-demofile", "open end"}}},
        {"=", {{"", ""}}}, // not empty: reaches the caller, which reports the bad name
        {"x", {{"x", ""}}},
        {"-play\t-record", {{"-play", ""}, {"-record", ""}}},
    };
    // The text is streamed after a failed comparison so the output names the case that broke.
    for (const Case& c : cases)
        EXPECT_EQ(Split(c.text), c.expected) << c.text;
}

TEST(CommandLine, ProcessArgumentsAreOneParameterEach)
{
    // argv[0] is the program name and gives no call, and the empty argument gives none either.
    // Quotes inside an argument stay literal, and every '=' after the first stays in the value.
    // The count of 6 stops before the nullptr.
    const char* argv[] = {
        "/usr/games/iron barrage", "-play", "-demofile=my demo=1.dmo", "", "\"q\"", "-recnum=", nullptr};
    Calls direct;
    SplitProcessArguments(6, argv,
                          [&](const std::string& n, const std::string& v) { direct.emplace_back(n, v); });
    const Calls expected = {{"-play", ""}, {"-demofile", "my demo=1.dmo"}, {"\"q\"", ""}, {"-recnum", ""}};
    EXPECT_EQ(direct, expected);

    // The joined command text gives the same calls through the character walk, for arguments
    // without quotes.
    const char* plain[] = {"/opt/Iron Barrage/ironbarrage", "-play", "-demofile=my demo.dmo", "-recnum=2"};
    // An argument with a blank is quoted whole, or only in its value after an '=', so the
    // character walk reads it back as one parameter.
    const std::string text = JoinProcessArguments(4, plain);
    EXPECT_EQ(text, "\"/opt/Iron Barrage/ironbarrage\" -play -demofile=\"my demo.dmo\" -recnum=2");
    EXPECT_EQ(Split(ParameterText(text)),
              (Calls{{"-play", ""}, {"-demofile", "my demo.dmo"}, {"-recnum", "2"}}));

    // Zero arguments with a null array give empty text. One argument gives only the quoted program
    // name, with no trailing blank.
    EXPECT_EQ(JoinProcessArguments(0, nullptr), "");
    EXPECT_EQ(JoinProcessArguments(1, plain), "\"/opt/Iron Barrage/ironbarrage\"");
}

TEST(CommandLine, ParameterTextSkipsTheProgramName)
{
    // A quoted program name ends at its closing quote and an unquoted one at the first blank. Only
    // that one blank is dropped, so a second blank stays at the front. An unclosed quote takes the
    // whole text as the name.
    struct Case
    {
        std::string_view command, parameters;
    } cases[] = {
        {"game.exe -play", "-play"},
        {"\"c:\\my games\\game.exe\" -play -record", "-play -record"},
        {"\"c:\\my games\\game.exe\"", ""},
        {"\"unclosed -play", ""},
        {"game.exe", ""},
        {"", ""},
        {"game.exe  -play", " -play"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParameterText(c.command), c.parameters) << c.command;
}

TEST(CommandLine, ParseCountAcceptsPositiveNumbersOnly)
{
    // Only a whole positive decimal that fits an int is taken. Empty text, zero, a negative,
    // trailing letters and a value beyond int range all give the fallback 5.
    const std::pair<std::string_view, int> cases[] = {{"3", 3}, {"", 5},   {"0", 5},          {"-2", 5},
                                                      {"x", 5}, {"2x", 5}, {"9999999999", 5}, {"12", 12}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(ParseCount(value, 5), expected) << value;
}

// Each test gets a fresh folder from mkdtemp, which TearDown removes with everything in it. Make
// writes a one-byte file there, and Path builds the name a numbered demo is expected to have.
class DemoRotation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so the array must be writable and is read back as
        // the folder name.
        char pattern[] = "/tmp/vexo-demos-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }
    void Make(const std::string& name) { std::ofstream(fs::path(folder) / name) << "x"; }
    std::string Path(int number) { return folder + "/vexoapp" + std::to_string(number) + ".dmo"; }

    std::string folder;
};

TEST_F(DemoRotation, RecordKeepsTheNewestFiles)
{
    // present lists the numbered files made before the call and keep is the limit passed.
    // expectedNext is the number in the returned path, and remaining lists the numbers left on
    // disk afterwards.
    struct Case
    {
        std::vector<int> present;
        int keep;
        int expectedNext;
        std::vector<int> remaining;
    } cases[] = {
        {{1, 2, 3}, 3, 4, {2, 3}},                // the lowest goes, the next is highest + 1
        {{}, 3, 1, {}},                           // first recording
        {{4, 9}, 5, 10, {4, 9}},                  // room left: nothing deleted
        {{1, 2, 3, 4, 5, 6}, 0, 7, {3, 4, 5, 6}}, // n not positive means 5
        {{1, 2, 3, 4, 5}, 2, 6, {5}},             // more than n already: the oldest go until n remain
        {{7}, 1, 8, {}},
    };
    for (const Case& c : cases)
    {
        // The folder is emptied for each case so files from one case never count in the next.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (int number : c.present)
            Make("vexoapp" + std::to_string(number) + ".dmo");
        // Only the prefix followed by a number without a leading zero and then .dmo belongs to the
        // rotation. These four files must be neither counted nor deleted.
        Make("vexoapp.dmo");    // not numbered
        Make("vexoapp07x.dmo"); // not a number
        Make("vexoapp08.dmo");  // leading zero: not one of ours
        Make("other3.dmo");

        // For {1,2,3} with keep 3, the next number is 3 + 1 = 4 and file 1 is deleted. That leaves
        // keep - 1 = 2 files for the new one to join. The new file itself is not created.
        EXPECT_EQ(RecordNumberedDemoFile(folder, "vexoapp", c.keep), Path(c.expectedNext));
        EXPECT_EQ(ListNumberedDemoFiles(folder, "vexoapp"), c.remaining);
        EXPECT_TRUE(fs::exists(fs::path(folder) / "vexoapp.dmo"));
        EXPECT_TRUE(fs::exists(fs::path(folder) / "vexoapp08.dmo"));
    }
}

TEST_F(DemoRotation, PlayCountsBackFromTheNewest)
{
    for (int number : {4, 5, 6})
        Make("vexoapp" + std::to_string(number) + ".dmo");
    // With files 4, 5 and 6, n counts back from the newest: 1 is 6, 2 is 5 and 3 is 4. A trailing
    // slash on the folder changes nothing.
    EXPECT_EQ(PlayNumberedDemoFile(folder, "vexoapp", 2), Path(5));
    EXPECT_EQ(PlayNumberedDemoFile(folder, "vexoapp", 1), Path(6));
    EXPECT_EQ(PlayNumberedDemoFile(folder, "vexoapp", 0), Path(6)); // missing n: the newest
    EXPECT_EQ(PlayNumberedDemoFile(folder + "/", "vexoapp", 3), Path(4));
    // Nine back from 6 has no file, yet a path is still returned, to a file that does not exist.
    EXPECT_FALSE(fs::exists(PlayNumberedDemoFile(folder, "vexoapp", 9))); // the caller reports it
    // A folder that does not exist lists as empty instead of failing.
    EXPECT_EQ(ListNumberedDemoFiles(folder + "/missing", "vexoapp"), std::vector<int>{});
}

} // namespace
