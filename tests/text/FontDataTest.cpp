/*
 * Drives the font descriptor reader through FontFixture, which runs statement text as the
 * descriptor "Fonts\Test.txt" unless another name is given. Each test checks what FontData kept:
 * the loaded flag, the error report (header, message, line and context), layers found by
 * case-insensitive name, defines rendered as text, per-character tables, and images loaded through
 * the fixture's file loader. Most cases start from kBase, so that a layer and its image already
 * exist. A new fixture per case keeps state from one load out of the next.
 */
#include "FontTestSupport.h"

#include <gtest/gtest.h>

namespace Vexo
{
namespace
{

using Testing::FontFixture;

// Every statement after these two runs against a layer "Main" with a 9 x 5 image.
const std::string kBase = "CreateLayer Main;\nLayerSetImage Main 'glyphs.png';\n";

// The message part of the first reported error ("" when nothing was reported).
std::string FirstMessage(const FontData& data)
{
    // The report looks like "header\r\nmessage on Line N:\r\n\r\ncontext"; a missing file has no "
    // on ", so its whole message line is returned.
    const std::string& all = data.GetReportedErrors();
    if (all.empty())
        return "";
    // This cuts at the '\n' that ends the second line, keeping the header and the message line.
    std::string first = all.substr(0, all.find('\n', all.find("\r\n") + 2));
    first = first.substr(first.find("\r\n") + 2); // drop the header
    return first.substr(0, first.find(" on "));
}

TEST(FontDescriptorCommands, ErrorsAndSuccess)
{
    struct Case
    {
        const char* statements;
        const char* error; // "" = loads without error
    } cases[] = {
        {"LayerSetDrawMode Main 1;", ""},
        {"LayerSetDrawMode Main 2;", "Invalid Paramater Type"},
        {"LayerSetDrawMode Main (1);", "Invalid Paramater Type"},
        {"LayerSetDrawMode Main;", "Invalid Number of Parameters"},
        {"LayerSetDrawMode Main 1 1;", "Invalid Number of Parameters"},
        {"LayerSetAscent Main x;", "Invalid Paramater Type"},             // a name, not an integer
        {"Define N 3; LayerSetAscent Main N;", "Invalid Paramater Type"}, // integers must be literal
        {"LayerSetAscent Main 0x10;", ""},
        {"LayerSetAscent Other 1;", "Undefined Layer"},
        {"layersetascent main 1;", ""}, // commands and names ignore case
        {"Frobnicate 1;", "Unknown Command"},
        {"(Define) A 1;", "Missing Command"},
        {"Define 1 2;", "Invalid Paramater Type"},
        {"Define A(1);", "Unexpected List Start"},
        {"CreateLayer Main;", "Layer Already Exists"},
        {"LayerSetImage Main 'missing.png';", "Failed to Load Image"},
        {"CreateLayer Bare; LayerSetImageMap Bare ('A') ((0 0 1 1));", "Layer image not set"},
        {"LayerSetImageMap Main ('A') ((0 0 10 5));", "Image rectangle out of bounds"},
        {"LayerSetImageMap Main ('A') ((-1 0 1 1));", "Image rectangle out of bounds"},
        {"LayerSetImageMap Main ('A') ((0 0 9 5));", ""},
        {"LayerSetImageMap Main ('A' 'B') ((0 0 1 1));", "List Size Mismatch"},
        {"LayerSetImageMap Main ('AB') ((0 0 1 1));", "Invalid Paramater Type"},
        {"LayerSetImageMap Main ('A') ((0 0 1));", "Invalid Paramater Type"},
        {"LayerSetCharWidths Main ('a' 'b') (1 2 3);", "List Size Mismatch"},
        // Characters in lists are quoted; a bare one is a name and must be defined.
        {"LayerSetCharWidths Main (a b c) (5 6 7);", "Unable to Dereference \"a\""},
        {"LayerSetCharWidths Main ('a') W;", "Unable to Dereference \"W\""},
        {"LayerSetCharWidths Main ('a') 5;", "Invalid Paramater Type"},
        {"LayerSetColorMult Main (1 0.5 0 1);", ""},
        {"LayerSetColorMult Main (1 0.5 0);", "Invalid Paramater Type"},
        {"LayerSetColorAdd Main (1 x 0 1);", "Unable to Dereference \"x\""},
        {"LayerSetKerningPairs Main ('AV' 'A') (-2 1);", "Invalid Paramater Type"},
        {"LayerSetKerningPairs Main ('AV' 'VA') (-2 1);", ""},
        {"LayerSetOffset Main (1 2 3);", "Invalid Paramater Type"},
        {"LayerSetCharOffsets Main ('A') ((1 2));", ""},
        {"LayerSetCharOffsets Main ('A') (1 2);", "Invalid Paramater Type"},
        {"SetCharMap ('a' 'b') ('A');", "List Size Mismatch"},
        {"LayerRequireTags Main (bold);", "Unable to Dereference \"bold\""},
        {"LayerRequireTags Main ('bold' \"Shadow\");", ""},
        {"CreateLayerFrom Copy Nothing;", "Undefined Layer"},
        {"Define A (1 2); Define B (A A); Define C (B B); Define D (C C);", ""},
        {"LayerSetImage Main Undefined;", "Unable to Dereference \"Undefined\""},
    };
    for (const Case& c : cases)
    {
        FontFixture fixture;
        // Each case gets a fresh fixture, so layers and defines from one case can't reach the
        // next.
        auto data = fixture.Execute(kBase + c.statements);
        EXPECT_EQ(FirstMessage(*data), c.error) << c.statements;
        // A taken layer name is the one error that leaves the font loaded.
        bool loads = std::string(c.error).empty() || std::string(c.error) == "Layer Already Exists";
        EXPECT_EQ(data->loaded, loads) << c.statements;
    }
}

TEST(FontDescriptorCommands, ErrorTextHasHeaderAndContext)
{
    FontFixture fixture;
    auto data =
        fixture.Execute(kBase + "# comment line\nLayerSetDrawMode Main\n  2;\nLayerSetAscent Main 1;");
    EXPECT_FALSE(data->loaded);
    EXPECT_EQ(data->GetReportedErrors(),
              "Font Descriptor Error in Fonts\\Test.txt\r\nInvalid Paramater Type on "
              "Line 5:\r\n\r\nLayerSetDrawMode Main\n2\n");

    // Blank lines inside the failing statement are skipped like the start of any line.
    FontFixture spaced;
    data = spaced.Execute(kBase + "LayerSetDrawMode Main\n\n   \n\t2;");
    EXPECT_EQ(data->GetReportedErrors(),
              "Font Descriptor Error in Fonts\\Test.txt\r\nInvalid Paramater Type on "
              "Line 6:\r\n\r\nLayerSetDrawMode Main\n2\n");
}

TEST(FontDescriptorCommands, FirstErrorStopsReading)
{
    FontFixture fixture;
    // Reading stops at the first error, so layer "Later" is never created.
    auto data = fixture.Execute(kBase + "Bogus;\nCreateLayer Later;");
    EXPECT_FALSE(data->loaded);
    EXPECT_EQ(data->FindLayer("Later"), nullptr);
}

TEST(FontDescriptorCommands, TakenLayerNameStaysInDrawingList)
{
    FontFixture fixture;
    // "main" clashes with "Main" because names ignore case. It is still added as a second layer,
    // but lookups by name find the first, which receives the ascent of 7.
    auto data = fixture.Execute(kBase + "CreateLayer main; LayerSetAscent Main 7;");
    EXPECT_TRUE(data->loaded);
    ASSERT_EQ(data->layers.size(), 2u);
    EXPECT_EQ(data->FindLayer("MAIN"), data->layers[0].get());
    EXPECT_EQ(data->layers[0]->ascent, 7);
    EXPECT_EQ(data->layers[1]->ascent, 0);
}

TEST(FontDescriptorCommands, DefinesAndDereferencing)
{
    FontFixture fixture;
    // Names of defines ignore case ("widths"). GetDefine renders lists with ", ", drops quotes
    // from characters, joins 'q''s' into q's, and keeps quotes around a lone string.
    // CreateHorzSpanRectList places widths 4 and 5 side by side from x 10, so the second rectangle
    // starts at 14.
    auto data = fixture.Execute(kBase + R"(
        Define Widths (5 6 7);
        Define Chars ('a' 'b' 'c');
        LayerSetCharWidths Main Chars widths;
        Define Pair ((1 2) Widths 'q''s' "x y");
        Define Alias Widths;
        Define Word hello;
        Define File 'glyphs.png';
        LayerSetImage Main File;
        CreateHorzSpanRectList R (10 20 0 16) (4 5);
        Define Nested (R);
    )");
    ASSERT_TRUE(data->loaded) << data->GetReportedErrors();
    const FontLayer& main = *data->FindLayer("Main");
    EXPECT_EQ(main.characters['a'].width, 5);
    EXPECT_EQ(main.characters['b'].width, 6);
    EXPECT_EQ(main.characters['c'].width, 7);

    EXPECT_EQ(data->GetDefine("widths"), "(5, 6, 7)");
    EXPECT_EQ(data->GetDefine("Chars"), "(a, b, c)");
    EXPECT_EQ(data->GetDefine("Pair"), "((1, 2), (5, 6, 7), q's, x y)");
    EXPECT_EQ(data->GetDefine("Alias"), "(5, 6, 7)");
    EXPECT_EQ(data->GetDefine("Word"), "hello");
    EXPECT_EQ(data->GetDefine("File"), "'glyphs.png'");
    EXPECT_EQ(data->GetDefine("R"), "((10, 20, 4, 16), (14, 20, 5, 16))");
    EXPECT_EQ(data->GetDefine("Nested"), "(((10, 20, 4, 16), (14, 20, 5, 16)))");
    EXPECT_EQ(data->GetDefine("Missing"), "");
}

TEST(FontDescriptorCommands, LayerSettings)
{
    FontFixture fixture;
    // The Latin-1 byte is a separate literal because a raw string can't contain an escape.
    auto data = fixture.Execute(kBase + R"(
        SetDefaultPointSize 14;
        SetCharMap ('a' ')"
                                        "\xe9"
                                        R"(') ('A' 'B');
        LayerSetImageMap Main ('A' 'B') ((0 0 3 5) (3 1 3 4));
        LayerSetCharOffsets Main ('A' 'B') ((1 -2) (0 3));
        LayerSetKerningPairs Main ('AV' 'AB') (-2 300);
        LayerSetCharOrders Main ('A') (5);
        LayerSetColorMult Main (1 0.5 0 1);
        LayerSetColorAdd Main (0.1 0 0 0);
        LayerSetOffset Main (3 -4);
        LayerSetSpacing Main 1;
        LayerSetBaseOrder Main -3;
        LayerPointRange Main 10 20;
        LayerSetPointSize Main 16;
        LayerSetLineSpacingOffset Main 2;
        LayerSetAscentPadding Main 1;
        LayerRequireTags Main ('bold');
        LayerExcludeTags Main ('Thin');
        CreateLayerFrom Shadow Main;
    )");
    ASSERT_TRUE(data->loaded) << data->GetReportedErrors();
    EXPECT_EQ(data->defaultPointSize, 14);
    EXPECT_EQ(data->charMap['a'], 'A');
    EXPECT_EQ(data->charMap[0xE9], 'B'); // a Latin-1 character indexes the table as unsigned
    EXPECT_EQ(data->charMap['b'], 'b');
    const FontLayer& main = *data->FindLayer("Main");
    EXPECT_EQ(main.characters['B'].imageRect, Rect(3, 1, 3, 4));
    EXPECT_EQ(main.height, 5); // the offsets came after the map
    EXPECT_EQ(main.characters['A'].offset, Point(1, -2));
    EXPECT_EQ(main.characters['A'].kerning['V'], -2);
    EXPECT_EQ(main.characters['A'].kerning['B'], int8_t(300 - 256)); // stored as a signed byte
    EXPECT_EQ(main.characters['A'].order, 5);
    // Multiplying by 255 and truncating turns 0.5 into 127, and 0.1 into 25 below.
    EXPECT_EQ(main.colorMult, Color(255, 127, 0, 255));
    EXPECT_EQ(main.colorAdd, Color(25, 0, 0, 0));
    EXPECT_EQ(main.offsetX, 3);
    EXPECT_EQ(main.offsetY, -4);
    EXPECT_EQ(main.spacing, 1);
    EXPECT_EQ(main.baseOrder, -3);
    EXPECT_EQ(main.minPointSize, 10);
    EXPECT_EQ(main.maxPointSize, 20);
    EXPECT_EQ(main.pointSize, 16);
    EXPECT_EQ(main.lineSpacingOffset, 2);
    EXPECT_EQ(main.ascentPadding, 1);
    // Tags are stored in upper case.
    EXPECT_EQ(main.requiredTags, std::vector<std::string>{"BOLD"});
    EXPECT_EQ(main.excludedTags, std::vector<std::string>{"THIN"});
    // CreateLayerFrom copies the image, kerning and tags of the layer it names.
    const FontLayer& shadow = *data->FindLayer("shadow");
    EXPECT_EQ(shadow.image, main.image);
    EXPECT_EQ(shadow.characters['A'].kerning['V'], -2);
    EXPECT_EQ(shadow.requiredTags, main.requiredTags);
}

TEST(FontDescriptorCommands, ImagesRelativeToDescriptorAndShared)
{
    FontFixture fixture;
    // Both quote styles name the same file.
    auto data = fixture.Execute("CreateLayer A; LayerSetImage A 'glyphs.png';"
                                "CreateLayer B; LayerSetImage B \"glyphs.png\";",
                                "Fonts\\Big.txt");
    ASSERT_TRUE(data->loaded) << data->GetReportedErrors();
    // The image path is taken relative to the descriptor's folder, and the shared file is
    // requested only once.
    EXPECT_EQ(fixture.files.requested, std::vector<std::string>{"Fonts\\glyphs.png"});
    EXPECT_EQ(data->imageCache.size(), 1u);
    EXPECT_EQ(data->layers[0]->image, data->layers[1]->image);
    EXPECT_TRUE(data->layers[0]->image->IsPaletteForm());
}

TEST(FontDescriptorCommands, DefinesCannotGrowWithoutBound)
{
    // L0 holds 8 numbers, and each level repeats the previous one 4 times, so L11 would reach 8 *
    // 4^11 = 33554432 elements.
    std::string text = "Define L0 (1 2 3 4 5 6 7 8);";
    for (int i = 1; i < 12; ++i)
        text += "Define L" + std::to_string(i) + " (L" + std::to_string(i - 1) + " L" +
                std::to_string(i - 1) + " L" + std::to_string(i - 1) + " L" + std::to_string(i - 1) + ");";
    FontFixture fixture;
    auto data = fixture.Execute(text);
    EXPECT_FALSE(data->loaded);
    EXPECT_EQ(FirstMessage(*data), "List Too Large");
}

TEST(FontDescriptorFile, ReadsDescriptorFromDisk)
{
    FontFixture fixture;
    // The nullptr argument is passed as it stands; images still come from the fixture's loader.
    FontData data(nullptr, fixture.files.Loader());
    std::string path = std::string(VEXO_TEST_DATA_DIR) + "/text/Fonts/Tiny.txt";
    ASSERT_TRUE(data.Load(path)) << data.GetReportedErrors();
    EXPECT_EQ(data.defaultPointSize, 12);
    // The image path is joined to the descriptor's folder with '/'.
    EXPECT_EQ(fixture.files.requested,
              std::vector<std::string>{std::string(VEXO_TEST_DATA_DIR) + "/text/Fonts/glyphs.png"});
    EXPECT_EQ(data.FindLayer("Face")->characters['A'].width, 4);
}

TEST(FontDescriptorFile, MissingFileIsReported)
{
    FontFixture fixture;
    FontData data(nullptr, fixture.files.Loader());
    EXPECT_FALSE(data.Load("no/such/Font.txt"));
    EXPECT_FALSE(data.loaded);
    // A file that can't be opened has no line or context, only the header and the message.
    EXPECT_EQ(data.GetReportedErrors(), "Font Descriptor Error in no/such/Font.txt\r\nUnable to open file\n");
}

} // namespace
} // namespace Vexo
