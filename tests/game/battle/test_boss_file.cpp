// The boss file: which level a mission reads, and the checks that turn a file with gaps into
// a fatal message at start instead of zeros in the middle of a fight.

#include "game/battle/BossFactory.h"
#include "game/battle/bosses/BossFile.h"

#include "framework/xml/XMLParser.h"
#include "game/GameAppFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace IronBarrage;

namespace
{

// Parses the text from a string source into a fresh BossFile. The file is returned even when
// reading failed, so callers check both file.loaded and the report's fatalError.
BossFile ReadText(const std::string& text, ContentReport& report)
{
    Vexo::XMLParser parser;
    parser.SetStringSource(text);
    BossFile file;
    ReadBosses(parser, file, report);
    return file;
}

// Replaces only the first match. When the text is not found, the test fails and the text comes
// back unchanged, so a case built on stale fixture text shows up as a failure.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST(BossFile, TheMissionIndexChoosesTheLevel)
{
    struct Case
    {
        BossKind kind;
        int mission;
        const char* level;
    };
    // Missions 0 to 8 read Level1 and 9 to 17 read Level2; for example Robot at 17 gives Level2.
    // The final boss has the single level "Level", and mission 40, beyond both tours, still reads
    // Level2.
    const Case cases[] = {
        {BossKind::Helicopter, 0, "Level1"}, {BossKind::Robot, 8, "Level1"},
        {BossKind::Helicopter, 9, "Level2"}, {BossKind::Robot, 17, "Level2"},
        {BossKind::Final, 18, "Level"},      {BossKind::Helicopter, 40, "Level2"}, // past the tours
    };
    for (const Case& c : cases)
        EXPECT_EQ(BossLevelName(c.kind, c.mission), c.level) << c.mission;
    EXPECT_EQ(BossOfMission(9), BossKind::Helicopter);
    // Mission 14 is five past 9, the same place the Eye holds at mission 5 in the first tour.
    EXPECT_EQ(BossOfMission(14), BossKind::Eye);
    EXPECT_EQ(BossOfMission(18), BossKind::Final);
}

TEST(BossFile, ReadsEveryBossAndLevel)
{
    ContentReport report;
    const BossFile file = ReadText(GameTest::BossesXml(), report);
    EXPECT_FALSE(report.Unusable()) << report.fatalError;
    ASSERT_TRUE(file.loaded);
    const BossLevel* worm = file.Find("Worm", "Level2");
    ASSERT_NE(worm, nullptr);
    EXPECT_EQ(worm->Int("boulders"), 2);
    EXPECT_DOUBLE_EQ(worm->Real("JumpFast", "gravity"), 0.15);
    EXPECT_EQ(worm->Int("Nothing", "armor"), 0);
    EXPECT_FALSE(worm->Yes("longchain"));
    EXPECT_NE(file.Find("Final", "Level"), nullptr);
    // Find gives nullptr for a level the boss lacks, and the final boss has no Level1.
    EXPECT_EQ(file.Find("Final", "Level1"), nullptr);
}

TEST(BossFile, AGapIsAFatalMessage)
{
    const std::string good = GameTest::BossesXml();
    struct Case
    {
        std::string text;
        const char* message;
    };
    // Each case removes or renames one piece of the good fixture text. The expected message names
    // the file, the boss, the level and the missing part or attribute.
    const Case cases[] = {
        {Replace(good, R"(<Wrecker><Level1 armor="5" score="10"/></Wrecker>)", ""),
         "data\\bosses.xml: Wrecker has no Level1"},
        {Replace(good, R"(<Ape><Level2 armor="5" score="10" throw="0.1">)",
                 R"(<Ape><Level2 armor="5" score="10">)"),
         "data\\bosses.xml: Ape Level2 has no throw"},
        {Replace(good, R"(<Launcher1 fire="90"/>)", ""), "data\\bosses.xml: Head Level1 has no Launcher1"},
        {Replace(good, R"(<Arm armor="1"/>)", "<Arm/>"), "data\\bosses.xml: Robot Level1 Arm has no armor"},
        {Replace(Replace(good, "<Final>", "<Finale>"), "</Final>", "</Finale>"),
         "data\\bosses.xml: Final has no Level"},
        {"<Bosses><Helicopter>", nullptr}, // unterminated: the parser's own error
    };
    for (const Case& c : cases)
    {
        ContentReport report;
        const BossFile file = ReadText(c.text, report);
        EXPECT_FALSE(file.loaded);
        EXPECT_FALSE(report.fatalError.empty());
        // The unterminated case carries the parser's own wording, so only a non-empty message is
        // required for it.
        if (c.message)
        {
            EXPECT_EQ(report.fatalError, c.message);
        }
    }
}

TEST(BossFile, AMissingFileIsFatal)
{
    ContentReport report;
    BossFile file;
    // A path that cannot be opened leaves report.opened false and the file unloaded, and gives a
    // fatal message naming that path.
    LoadBossesFile("data\\no-such-bosses.xml", file, report);
    EXPECT_FALSE(report.opened);
    EXPECT_EQ(report.fatalError, "Failed to load data\\no-such-bosses.xml");
    EXPECT_FALSE(file.loaded);
}
