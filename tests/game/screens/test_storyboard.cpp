// The storyboard reader: values carried between keys, eases, the stage before the first key
// and after the last, malformed files refused with a reason, the ".swf" name mapping, and the
// three movies the content generator writes.

#include "game/screens/Storyboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using IronBarrage::Storyboard;
using IronBarrage::StoryCue;
using IronBarrage::StoryState;

namespace
{

// The board covers a comment, a background colour, an image layer whose keys leave out values to
// be carried over and end with a step ease and additive drawing, a text layer with an ease-in key,
// and one sound cue and one music cue.
const char* const kBoard = R"(<?xml version="1.0"?>
<!-- a comment -->
<Movie length="4" background="10,20,30">
  <Image id="a" src="images\movies\a" anchor="topleft">
    <Key t="1" x="0" y="100" alpha="0"/>
    <Key t="2" x="100" alpha="255"/>
    <Key t="3" y="0" ease="step" additive="1"/>
  </Image>
  <Text id="b" text="HELLO" font="Normal" colour="255,128,0">
    <Key t="0" x="10" y="20" scale="2"/>
    <Key t="2" scale="4" ease="in"/>
  </Text>
  <Sound t="2.5" name="bigthud" pan="-500"/>
  <Music t="0" id="5" order="79" loop="1"/>
</Movie>
)";

// Layers and cues keep their file order; "topleft" sets topLeft, and the backslashes in src are
// kept as they are.
TEST(Storyboard, ReadsLayersKeysAndCues)
{
    Storyboard board;
    ASSERT_TRUE(board.Parse(kBoard)) << board.GetError();
    EXPECT_DOUBLE_EQ(board.GetLength(), 4.0);
    ASSERT_TRUE(board.HasBackground());
    EXPECT_EQ(board.GetBackground(), Vexo::Color(10, 20, 30));
    ASSERT_EQ(board.GetLayers().size(), 2u);
    EXPECT_TRUE(board.GetLayers()[0].topLeft);
    // The raw string keeps single backslashes, which the escaped literal here spells as doubled
    // ones.
    EXPECT_EQ(board.GetLayers()[0].source, "images\\movies\\a");
    EXPECT_TRUE(board.GetLayers()[1].isText);
    EXPECT_EQ(board.GetLayers()[1].colour, Vexo::Color(255, 128, 0));
    ASSERT_EQ(board.GetCues().size(), 2u);
    EXPECT_EQ(board.GetCues()[0].kind, StoryCue::Kind::Sound);
    EXPECT_EQ(board.GetCues()[0].pan, -500);
    EXPECT_EQ(board.GetCues()[1].kind, StoryCue::Kind::Music);
    EXPECT_EQ(board.GetCues()[1].song, 5);
    EXPECT_EQ(board.GetCues()[1].order, 79);
    EXPECT_TRUE(board.GetCues()[1].loop);
}

// Layer 0 at 1.5 is halfway from its first key to its second: x 0 to 100 gives 50, alpha 0 to 255
// gives 127.5, and y, absent from the second key, stays 100; at 2.5 the step key still holds the
// second key's values, including y 100, until time 3.
TEST(Storyboard, EvaluatesCarriedValuesAndEases)
{
    Storyboard board;
    ASSERT_TRUE(board.Parse(kBoard)) << board.GetError();
    struct
    {
        size_t layer;
        double time;
        bool visible;
        double x, y, scale, alpha;
        bool additive;
    } cases[] = {
        {0, 0.99, false, 0, 0, 1, 255, false}, // not on stage before its first key
        {0, 1.0, true, 0, 100, 1, 0, false},
        {0, 1.5, true, 50, 100, 1, 127.5, false}, // linear; y carried over
        {0, 2.5, true, 100, 100, 1, 255, false},  // step holds the earlier value
        {0, 3.0, true, 100, 0, 1, 255, true},
        {0, 99.0, true, 100, 0, 1, 255, true},   // holds the last key
        {1, 1.0, true, 10, 20, 2.5, 255, false}, // ease in: 2 + 2 * 0.25
        {5, 1.0, false, 0, 0, 1, 255, false},    // no such layer
    };
    for (const auto& c : cases)
    {
        // A time before the first key, or a layer that does not exist, gives an invisible state;
        // the loop then skips the other fields.
        const StoryState s = board.Evaluate(c.layer, c.time);
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " at " << c.time);
        EXPECT_EQ(s.visible, c.visible);
        if (!s.visible)
            continue;
        EXPECT_DOUBLE_EQ(s.x, c.x);
        EXPECT_DOUBLE_EQ(s.y, c.y);
        EXPECT_DOUBLE_EQ(s.scale, c.scale);
        EXPECT_DOUBLE_EQ(s.alpha, c.alpha);
        EXPECT_EQ(s.additive, c.additive);
    }
}

// Covers empty text, a root other than Movie, a length that is zero, negative, not a number or
// huge, a bad background, image layers without a source or keys, keys out of time order or with
// bad values, an unknown ease, additive "yes" where "1" is accepted, a key outside any layer, a
// sound after the movie's end or without a name, unknown and nested elements, and an unclosed
// file.
TEST(Storyboard, RefusesMalformedFilesWithAReason)
{
    const char* const bad[] = {
        "",
        "<Image src=\"a\"><Key t=\"0\"/></Image>",
        "<Movie length=\"0\"/>",
        "<Movie length=\"-1\"/>",
        "<Movie length=\"nan\"/>",
        "<Movie length=\"1e9\"/>",
        "<Movie length=\"2\" background=\"1,2\"/>",
        "<Movie length=\"2\" background=\"1,2,300\"/>",
        "<Movie length=\"2\"><Image id=\"a\"/></Movie>",
        "<Movie length=\"2\"><Image src=\"a\"/></Movie>",
        "<Movie length=\"2\"><Image src=\"a\"><Key t=\"1\"/><Key t=\"0.5\"/></Image></Movie>",
        "<Movie length=\"2\"><Image src=\"a\"><Key t=\"0\" alpha=\"300\"/></Image></Movie>",
        "<Movie length=\"2\"><Image src=\"a\"><Key t=\"0\" x=\"1x\"/></Image></Movie>",
        "<Movie length=\"2\"><Image src=\"a\"><Key t=\"0\" ease=\"bounce\"/></Image></Movie>",
        "<Movie length=\"2\"><Image src=\"a\"><Key t=\"0\" additive=\"yes\"/></Image></Movie>",
        "<Movie length=\"2\"><Key t=\"0\"/></Movie>",
        "<Movie length=\"2\"><Text id=\"t\"><Key t=\"0\"/></Text></Movie>",
        "<Movie length=\"2\"><Sound t=\"3\" name=\"a\"/></Movie>",
        "<Movie length=\"2\"><Sound t=\"1\"/></Movie>",
        "<Movie length=\"2\"><Music t=\"1\"/></Movie>",
        "<Movie length=\"2\"><Video t=\"1\"/></Movie>",
        "<Movie length=\"2\"><Movie length=\"1\"/></Movie>",
        "<Movie length=\"2\"><Image src=\"a\"><Key t=\"0\"/></Image>", // unclosed
    };
    for (const char* text : bad)
    {
        Storyboard board;
        EXPECT_FALSE(board.Parse(text)) << text;
        EXPECT_FALSE(board.GetError().empty()) << text;
        // A refusal leaves no layers behind, even for files whose error comes after a complete
        // layer.
        EXPECT_TRUE(board.GetLayers().empty()) << text;
    }
}

TEST(Storyboard, MapsMovieNamesToStoryboards)
{
    // The .swf ending is replaced whatever its case, while the name before it keeps its case.
    EXPECT_EQ(Storyboard::StoryboardPath("images\\intro.swf"), "images\\intro.xml");
    EXPECT_EQ(Storyboard::StoryboardPath("images\\FINAL.SWF"), "images\\FINAL.xml");
    EXPECT_EQ(Storyboard::StoryboardPath("images\\x.xml"), "images\\x.xml");
    // A name that is only the letters swf, with no dot, is left alone.
    EXPECT_EQ(Storyboard::StoryboardPath("swf"), "swf");
}

TEST(Storyboard, ReadsTheGeneratedMovies)
{
    const std::string dir = std::string(VEXO_GAME_DIR) + "/images/";
    // VEXO_GAME_DIR comes from the build; without the generated content the test is skipped rather
    // than failed.
    if (!std::filesystem::exists(dir + "intro.xml"))
        GTEST_SKIP() << "the game content is not generated";
    for (const char* name : {"intro", "middle", "final"})
    {
        Storyboard board;
        EXPECT_TRUE(board.Load(dir + name + ".xml")) << name << ": " << board.GetError();
        EXPECT_FALSE(board.GetLayers().empty()) << name;
    }
}

} // namespace
