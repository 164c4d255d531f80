// The content loaders: craft, levels, waves and scenery animations, read from text.

#include "game/app/ContentFiles.h"

#include "framework/xml/XMLParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace IronBarrage;

namespace
{

// Reads craft from a string through the same ReadCraft as the files, so each test sees the table
// and the report that the text produces.
CraftTable ReadCraftText(const std::string& text, ContentReport& report)
{
    Vexo::XMLParser parser;
    parser.SetStringSource(text);
    CraftTable table;
    ReadCraft(parser, table, report);
    return table;
}

// The second craft has no armor attribute, and the first has an empty arms string.
const char* const kTwoCraft = R"(<Enemies>
  <Craft name="propfighter" desc="HORNET" arms="" points="100" armor="3"/>
  <Craft name="smalljet" desc="WASP" arms="BOMBS" points="150"/>
</Enemies>)";

// An animation picture of any size: every request gets a sheet 8 pixels wide per frame.
std::unique_ptr<SpriteSheet> FakeSheet(const std::string&, int columns, int rows)
{
    // Every frame is 8 pixels wide and the sheet is 8 high whatever rows is asked for: four
    // columns give a 32 by 8 picture.
    auto image = std::make_unique<Vexo::MemoryImage>();
    image->Create(8 * columns, 8);
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->SetImage(std::move(image), columns, rows);
    return sheet;
}

// FakeSheet is the default loader, so a picture exists for every animation unless the test passes
// its own loader.
std::vector<AnimList> ReadAnimsText(const std::string& text, ContentReport& report,
                                    SheetLoader loader = FakeSheet)
{
    Vexo::XMLParser parser;
    parser.SetStringSource(text);
    std::vector<AnimList> anims;
    ReadAnims(parser, loader, anims, report);
    return anims;
}

} // namespace

TEST(ContentFiles, CraftFillPlacesFromOneWithIdsAndMissingNumbersAsZero)
{
    ContentReport report;
    CraftTable table = ReadCraftText(kTwoCraft, report);
    EXPECT_FALSE(report.Unusable());
    // Place 0 stays empty; craft fill the table from place 1 in file order, and each id equals its
    // place.
    EXPECT_EQ(table[0].name, "");
    EXPECT_EQ(table[1].name, "propfighter");
    EXPECT_EQ(table[1].id, 1);
    EXPECT_EQ(table[1].points, 100);
    EXPECT_DOUBLE_EQ(table[1].armor, 3.0);
    EXPECT_EQ(table[2].arms, "BOMBS");
    EXPECT_EQ(table[2].id, 2);
    EXPECT_DOUBLE_EQ(table[2].armor, 0.0) << "a craft without armor gets 0";
    // Only two craft were read, so place 3 stays empty.
    EXPECT_EQ(table[3].name, "");
}

TEST(ContentFiles, CraftBeyondTheTableAreIgnoredWithAWarning)
{
    std::string text = "<Enemies>";
    // Builds 23 craft named c1 to c23, each worth its number in points.
    for (int i = 1; i <= 23; ++i)
        text += "<Craft name=\"c" + std::to_string(i) + "\" points=\"" + std::to_string(i) + "\"/>";
    text += "</Enemies>";
    ContentReport report;
    CraftTable table = ReadCraftText(text, report);
    EXPECT_EQ(table[21].name, "c21");
    EXPECT_EQ(table[21].points, 21);
    EXPECT_FALSE(report.Unusable());
    // Place 21 still receives c21, and the two warnings match the two craft after it; extra craft
    // are not fatal.
    EXPECT_EQ(report.warnings.size(), 2u);
}

// Intel is collected only inside a Level, in order; an unknown element between the intel entries
// is skipped, intel outside any level is dropped, and a level without a length gets 0.
TEST(ContentFiles, LevelsCollectTheirIntelInOrder)
{
    Vexo::XMLParser parser;
    parser.SetStringSource(R"(<Levels>
      <Level name="PLAINS" length="15000"><Intel text="first"/><Other/><Intel text="second"/></Level>
      <Intel text="outside any level"/>
      <Level name="COAST"/>
    </Levels>)");
    std::vector<LevelDef> levels;
    ContentReport report;
    ReadLevels(parser, levels, report);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].name, "PLAINS");
    EXPECT_EQ(levels[0].length, 15000);
    EXPECT_EQ(levels[0].intel, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(levels[1].length, 0);
    EXPECT_TRUE(levels[1].intel.empty());
}

TEST(ContentFiles, UnplayableLevelsAreRefused)
{
    auto good = [] { return LevelDef{"PLAINS", 15000, {"a", "b"}}; };
    struct Case
    {
        const char* what;
        void (*spoil)(std::vector<LevelDef>&);
        bool usable;
    };
    // Each spoiler damages level 3 or drops a level: lengths 0 and 500 are refused while 15000
    // passes, one intel entry is too few where two pass, and ten levels fall short of the 11 that
    // are asked for.
    const Case cases[] = {
        {"all good", [](std::vector<LevelDef>&) {}, true},
        {"length 0", [](std::vector<LevelDef>& l) { l[3].length = 0; }, false},
        {"length 500", [](std::vector<LevelDef>& l) { l[3].length = 500; }, false},
        {"no intel", [](std::vector<LevelDef>& l) { l[3].intel.clear(); }, false},
        {"one intel", [](std::vector<LevelDef>& l) { l[3].intel.pop_back(); }, false},
        {"empty name", [](std::vector<LevelDef>& l) { l[3].name.clear(); }, false},
        {"ten levels", [](std::vector<LevelDef>& l) { l.pop_back(); }, false},
    };
    for (const Case& c : cases)
    {
        std::vector<LevelDef> levels(11, good());
        c.spoil(levels);
        ContentReport report;
        ValidateLevels(levels, 11, "data\\levels.xml", report);
        EXPECT_EQ(!report.Unusable(), c.usable) << c.what;
        // An unusable report always carries a fatal error message, and a usable one never does.
        EXPECT_EQ(report.fatalError.empty(), c.usable) << c.what;
    }
}

// Craft names in waves resolve to their places in the craft table, so propfighter becomes 1 and
// smalljet 2; an empty Level still adds an empty list, so levels keep their positions.
TEST(ContentFiles, WavesGroupByLevelAndResolveCraftNames)
{
    ContentReport craftReport;
    CraftTable craft = ReadCraftText(kTwoCraft, craftReport);
    Vexo::XMLParser parser;
    parser.SetStringSource(R"(<Waves>
      <Level>
        <Wave length="600"><Craft id="propfighter" qty="3"/><Craft id="smalljet" qty="2"/></Wave>
        <Wave length="800"><Craft id="" qty="4"/><Craft qty="1"/></Wave>
      </Level>
      <Level></Level>
    </Waves>)");
    std::vector<WaveList> waves;
    ContentReport report;
    ReadWaves(parser, craft, waves, report);
    EXPECT_FALSE(report.Unusable());
    ASSERT_EQ(waves.size(), 2u);
    ASSERT_EQ(waves[0].size(), 2u);
    EXPECT_EQ(waves[0][0].length, 600);
    ASSERT_EQ(waves[0][0].craft.size(), 2u);
    EXPECT_EQ(waves[0][0].craft[0].craftId, 1);
    EXPECT_EQ(waves[0][0].craft[0].quantity, 3);
    EXPECT_EQ(waves[0][0].craft[1].craftId, 2);
    // Empty and absent ids name the empty place 0: no craft is added for them.
    EXPECT_EQ(waves[0][1].length, 800);
    EXPECT_TRUE(waves[0][1].craft.empty());
    EXPECT_TRUE(waves[1].empty()) << "a level without waves is an empty list";
}

TEST(ContentFiles, AnUnknownCraftNameIsReportedByName)
{
    ContentReport craftReport;
    CraftTable craft = ReadCraftText(kTwoCraft, craftReport);
    Vexo::XMLParser parser;
    parser.SetStringSource(R"(<Waves><Level><Wave length="5"><Craft id="X" qty="1"/>)"
                           R"(<Craft id="smalljet" qty="1"/></Wave></Level></Waves>)");
    std::vector<WaveList> waves;
    ContentReport report;
    ReadWaves(parser, craft, waves, report);
    ASSERT_EQ(report.messages.size(), 1u);
    // The unknown name is reported once by name; the known craft in the same wave is still added.
    EXPECT_EQ(report.messages[0],
              "Craft ID from waves.xml does not match ID from craft.xml. Check these files! - ID: X");
    ASSERT_EQ(waves.size(), 1u);
    ASSERT_EQ(waves[0][0].craft.size(), 1u);
    EXPECT_EQ(waves[0][0].craft[0].craftId, 2);

    ContentReport lookup;
    // The empty name resolves to place 0 without any report.
    EXPECT_EQ(FindCraftId(craft, "", lookup), 0);
    EXPECT_FALSE(lookup.Unusable()) << "the empty name is place 0";
}

// Planes count from 1 in the file and from 0 once read, yes and no become booleans, the type
// "looping" sets looping, and the sheet gets one column per frame.
TEST(ContentFiles, AnimationsReadTheirFieldsAndDelays)
{
    ContentReport report;
    std::vector<AnimList> anims = ReadAnimsText(R"(<Anims>
      <Level>
        <Anim name="windmill" speed="0.25" plane="1" offset="120" y="300" mx="0.5" frames="4"
              nuke="yes" rare="no" type="looping">
          <Delay frame="2" speed="0.5"/>
          <Delay frame="4" speed="9"/>
          <Delay frame="-1" speed="9"/>
        </Anim>
        <Anim name="flag" speed="1" plane="3" frames="2" rare="yes"/>
      </Level>
      <Level/>
    </Anims>)",
                                                report);
    EXPECT_FALSE(report.Unusable());
    ASSERT_EQ(anims.size(), 2u);
    ASSERT_EQ(anims[0].size(), 2u);
    const AnimDef& mill = anims[0][0];
    EXPECT_DOUBLE_EQ(mill.speed, 0.25);
    EXPECT_EQ(mill.plane, 0) << "planes count from 1 in the file";
    EXPECT_DOUBLE_EQ(mill.offset, 120.0);
    EXPECT_EQ(mill.y, 300);
    EXPECT_DOUBLE_EQ(mill.mx, 0.5);
    EXPECT_EQ(mill.frames, 4);
    EXPECT_TRUE(mill.nuke);
    EXPECT_FALSE(mill.rare);
    EXPECT_TRUE(mill.looping);
    ASSERT_NE(mill.image, nullptr);
    EXPECT_EQ(mill.image->GetColumns(), 4);
    // Only the third delay changes; frames outside the animation are ignored.
    EXPECT_EQ(mill.delays, (std::vector<double>{0.25, 0.25, 0.5, 0.25}));
    const AnimDef& flag = anims[0][1];
    EXPECT_EQ(flag.plane, 2);
    EXPECT_TRUE(flag.rare);
    EXPECT_FALSE(flag.looping);
    EXPECT_EQ(flag.delays, (std::vector<double>{1.0, 1.0}));
    EXPECT_TRUE(anims[1].empty());
}

TEST(ContentFiles, AnimationsWithoutFramesOrPictureStopTheFile)
{
    struct Case
    {
        // A frame count of 0, -1 or empty is fatal and names the picture's path, and a picture
        // that fails to load gives a message instead.
        const char* frames;
        bool pictureExists;
        const char* expectedMessage; // "" for a fatal error instead
    };
    const Case cases[] = {
        {"0", true, ""},
        {"-1", true, ""},
        {"", true, ""},
        {"3", false, "Failed to load image: Images\\Anims\\mill"},
    };
    for (const Case& c : cases)
    {
        // A loader returning an empty pointer stands for a picture that cannot be loaded.
        SheetLoader loader = c.pictureExists ? SheetLoader(FakeSheet)
                                             : SheetLoader([](const std::string&, int, int)
                                                           { return std::unique_ptr<SpriteSheet>(); });
        ContentReport report;
        std::vector<AnimList> anims =
            ReadAnimsText(std::string("<A><Level><Anim name=\"mill\" frames=\"") + c.frames +
                              "\"/><Anim name=\"next\" frames=\"1\"/></Level></A>",
                          report, loader);
        EXPECT_TRUE(report.Unusable()) << c.frames;
        // Reading stops at the bad animation, so neither the next animation nor its level is kept.
        EXPECT_TRUE(anims.empty()) << "reading stops at the bad animation";
        // A non-empty expected message selects the message check; an empty one selects the fatal
        // error check.
        if (*c.expectedMessage)
            EXPECT_EQ(report.messages, std::vector<std::string>{c.expectedMessage});
        else
            EXPECT_NE(report.fatalError.find("Images\\Anims\\mill"), std::string::npos) << report.fatalError;
    }
}

TEST(ContentFiles, MissingFilesGiveEmptyListsAndBrokenFilesAreFatal)
{
    ContentReport missing;
    CraftTable table;
    table[1].name = "stale";
    // A missing file is not an error: opened is false, the report stays usable, and the table is
    // cleared, erasing the stale name.
    LoadCraftFile("data\\no such file.xml", table, missing);
    EXPECT_FALSE(missing.opened);
    EXPECT_FALSE(missing.Unusable());
    EXPECT_EQ(table[1].name, "");

    std::vector<WaveList> waves{WaveList{}};
    ContentReport missingWaves;
    LoadWavesFile("data\\no such file.xml", table, waves, missingWaves);
    // The waves list is emptied too, so the level that was in it does not survive the missing
    // file.
    EXPECT_TRUE(waves.empty());

    Vexo::XMLParser parser;
    // The Level tag lacks its closing '>', so the text is not well formed XML.
    parser.SetStringSource("<Levels><Level name=\"A\" length=\"2000\" <Intel text=\"x\"/></Level></Levels>");
    std::vector<LevelDef> levels;
    ContentReport broken;
    ReadLevels(parser, levels, broken);
    EXPECT_TRUE(broken.Unusable()) << "a file that is not well formed cannot be trusted";
}

TEST(ContentFiles, SurvivalFileNames)
{
    // The survival number goes straight into the file name.
    EXPECT_EQ(SurvivalWavesFile(0), "data\\survival0.xml");
    EXPECT_EQ(SurvivalWavesFile(9), "data\\survival9.xml");
}
