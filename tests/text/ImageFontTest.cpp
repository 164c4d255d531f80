/*
 * Exercises ImageFont built from descriptor text through FontFixture, whose loader serves white
 * images by file name, and finally from files on disk. The measure tests check widths, kerning,
 * spacing and metrics. The layer tests check how point size, scale and tags choose and rescale the
 * active layers, and how duplicates share FontData. The draw tests render into a MemoryImage
 * through Graphics and inspect the reported glyph rectangles, the total advance, pixel colours and
 * the graphics state left afterwards, with Near absorbing blitter rounding.
 */
#include "FontTestSupport.h"

#include "framework/graphics/Graphics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Vexo
{
namespace
{

using Testing::FontFixture;
using Testing::kBasicDescriptor;

// The blitter's own rounding is tested with the graphics code; here a channel may be off by 3.
bool Near(uint32_t actual, uint32_t expected)
{
    // Compares all four 8-bit channels, alpha included, each on its own, so one channel off by 4
    // fails even if the others match.
    for (int shift = 0; shift < 32; shift += 8)
    {
        int a = int((actual >> shift) & 0xFF);
        int e = int((expected >> shift) & 0xFF);
        if (a - e > 3 || e - a > 3)
            return false;
    }
    return true;
}

TEST(ImageFontMeasure, KerningAndSpacing)
{
    FontFixture fixture;
    auto font = fixture.Make(std::string(kBasicDescriptor) + "LayerSetKerningPairs Main ('AV') (-2);"
                                                             "LayerSetSpacing Main 1;");
    ASSERT_TRUE(font->IsLoaded());
    EXPECT_EQ(font->CharWidth('A'), 4);
    // CharAdvance takes the current character first and the previous one second. 'V' after 'A'
    // matches the pair 'AV', giving 4 + (-2) + 1 = 3, while 'A' after 'V' has no pair and gets
    // only the spacing, hence VA = 9.
    EXPECT_EQ(font->CharAdvance('V', 'A'), 4 + (-2 + 1));
    EXPECT_EQ(font->StringWidth("AV"), 4 + (-2 + 1) + 4);
    EXPECT_EQ(font->StringWidth("VA"), 4 + 1 + 4);
    EXPECT_EQ(font->StringWidth(""), 0);
    EXPECT_EQ(font->CharWidthKern('V', 'A'), 3);
    EXPECT_EQ(font->GetAscent(), 5);
    EXPECT_EQ(font->GetHeight(), 5);
    EXPECT_EQ(font->GetLineSpacing(), 5);
    EXPECT_EQ(font->GetPointSize(), 16);
    EXPECT_EQ(font->GetDefaultPointSize(), 16);
}

TEST(ImageFontMeasure, HighCharactersIndexAsUnsigned)
{
    FontFixture fixture;
    // Bytes 0xE9 and 0xFF get their own widths and 0x80 is mapped onto 'A', so these indices must
    // be read as unsigned bytes rather than negative chars.
    std::string descriptor = std::string(kBasicDescriptor) +
                             "LayerSetCharWidths Main ('\xe9' '\xff') (7 9);" + "SetCharMap ('\x80') ('A');";
    auto font = fixture.Make(descriptor);
    ASSERT_TRUE(font->IsLoaded()) << font->GetFontData().GetReportedErrors();
    EXPECT_EQ(font->StringWidth("\xe9"), 7);
    EXPECT_EQ(font->StringWidth("A\x80"
                                "B"),
              12);
    EXPECT_EQ(font->StringWidth("\xff\xe9"), 16);
    EXPECT_EQ(font->StringWidth("\xc3\xa9"), 0); // UTF-8 bytes without glyphs
}

TEST(ImageFontMeasure, FailedDescriptorMeasuresAndDrawsNothing)
{
    FontFixture fixture;
    // Appending this statement makes the load fail. The font then measures zero, and when drawing
    // it reports no rectangles, sets advance to 0 from its -1 start and leaves the target blank.
    auto font = fixture.Make(std::string(kBasicDescriptor) + "LayerSetDrawMode Main 2;");
    EXPECT_FALSE(font->IsLoaded());
    EXPECT_EQ(font->StringWidth("ABV"), 0);
    EXPECT_EQ(font->GetHeight(), 0);

    MemoryImage target;
    target.Create(16, 8);
    Graphics g(&target);
    std::vector<Rect> rects;
    int advance = -1;
    font->DrawStringStyled(&g, 0, 6, "AB", Color::White(), Rect(0, 0, 16, 8), &rects, &advance);
    EXPECT_TRUE(rects.empty());
    EXPECT_EQ(advance, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(target.GetPixel(x, y), 0u);
}

// 'A' is an 8 x 8 glyph advancing 10, at (4, 0) offset, in a layer made for 16 points.
constexpr const char* kScalableDescriptor = R"(
SetDefaultPointSize 16;
CreateLayer Main;
LayerSetImage Main 'big.png';
LayerSetPointSize Main 16;
LayerSetAscent Main 8;
LayerSetImageMap Main ('A' 'B') ((0 0 8 8) (8 0 8 8));
LayerSetCharOffsets Main ('A') ((4 0));
LayerSetCharWidths Main ('A' 'B') (10 12);
LayerSetKerningPairs Main ('AB') (-4);
)";

TEST(ImageFontLayers, PointSizeScalesALayerMadeForAnotherSize)
{
    FontFixture fixture;
    fixture.files.sizes["big.png"] = {16, 8};
    auto font = fixture.Make(kScalableDescriptor);
    ASSERT_TRUE(font->IsLoaded()) << font->GetFontData().GetReportedErrors();
    ASSERT_EQ(font->GetActiveLayers().size(), 1u);
    EXPECT_FALSE(font->GetActiveLayers()[0].scaled);

    // Going from 16 to 12 points gives factor 0.75. Widths, offsets, kerning, ascent and
    // rectangles are multiplied by it, so 10 becomes 7.5 and truncates to 7, and the glyphs are
    // repacked into a new 12 x 6 strip image.
    font->SetPointSize(12); // factor 0.75
    ASSERT_EQ(font->GetActiveLayers().size(), 1u);
    const ActiveFontLayer& active = font->GetActiveLayers()[0];
    EXPECT_TRUE(active.scaled);
    EXPECT_DOUBLE_EQ(active.scale, 0.75);
    EXPECT_EQ(font->CharWidth('A'), 7);             // trunc(7.5)
    EXPECT_EQ(font->StringWidth("AB"), 7 + -3 + 9); // kerning scaled too
    EXPECT_EQ(font->GetAscent(), 6);
    EXPECT_EQ(font->GetHeight(), 6);
    EXPECT_EQ(active.rects['A'], Rect(0, 0, 6, 6)); // laid out in code order in a strip
    EXPECT_EQ(active.rects['B'], Rect(6, 0, 6, 6));
    ASSERT_NE(active.image, nullptr);
    EXPECT_EQ(active.image->GetWidth(), 12);
    EXPECT_EQ(active.image->GetHeight(), 6);
    EXPECT_PRED2(Near, active.image->GetPixel(3, 3), 0xFFFFFFFFu); // the white glyph survives the stretch
    EXPECT_EQ(active.image->GetPixel(3, 3) >> 24, 0xFFu);

    MemoryImage target;
    target.Create(40, 20);
    Graphics g(&target);
    std::vector<Rect> rects;
    font->DrawStringStyled(&g, 10, 10, "A", Color::White(), Rect(), &rects);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], Rect(10 + 3, 10 - 6, 6, 6)); // offset 4 -> 3, ascent 8 -> 6

    // The scale multiplies the current 12 points: 24 / 16 = 1.5, and 10 x 1.5 = 15.
    font->SetScale(2.0); // factor 1.5
    EXPECT_EQ(font->CharWidth('A'), 15);
}

TEST(ImageFontLayers, PointRangeAndTagsSelectLayers)
{
    FontFixture fixture;
    auto font = fixture.Make(std::string(kBasicDescriptor) + R"(
        CreateLayer Large; LayerSetCharWidths Large ('A') (9); LayerPointRange Large 20 -1;
        CreateLayer Bold; LayerSetCharWidths Bold ('A') (6); LayerRequireTags Bold ('bold');
        CreateLayer Plain; LayerSetCharWidths Plain ('A') (5); LayerExcludeTags Plain ('BOLD');
    )");
    ASSERT_TRUE(font->IsLoaded()) << font->GetFontData().GetReportedErrors();
    // At 12 points Large is outside its range starting at 20, Bold lacks its required tag, and
    // Plain's excluded tag is absent, leaving Main and Plain.
    font->SetPointSize(12);
    EXPECT_EQ(font->GetActiveLayers().size(), 2u); // Main and Plain
    EXPECT_EQ(font->CharWidth('A'), 5);

    // Tags compare without regard to case and are stored in upper case, so adding BOLD after Bold
    // is refused and HasTag finds bold. With the tag set, Bold joins and Plain drops out.
    EXPECT_TRUE(font->AddTag("Bold"));
    EXPECT_FALSE(font->AddTag("BOLD"));
    EXPECT_TRUE(font->HasTag("bold"));
    EXPECT_EQ(font->CharWidth('A'), 6); // Main and Bold
    EXPECT_EQ(font->GetTags(), std::vector<std::string>{"BOLD"});

    font->SetPointSize(20);
    EXPECT_EQ(font->CharWidth('A'), 9); // Large joins in its range (scale 1: no point size of its own)

    // Removing a tag that is already gone returns false; back at 12 points the selection returns
    // to Main and Plain.
    EXPECT_TRUE(font->RemoveTag("bold"));
    EXPECT_FALSE(font->RemoveTag("bold"));
    font->SetPointSize(12);
    EXPECT_EQ(font->CharWidth('A'), 5);
}

TEST(ImageFontLayers, DuplicateSharesDataButNotState)
{
    FontFixture fixture;
    auto font = fixture.Make(std::string(kBasicDescriptor) + "Define Greeting 'hello';");
    // The copy points at the same FontData while keeping its own scale and tags, so doubling the
    // copy's scale gives 'A' a width of 8 and leaves the original at 4.
    auto copy = font->DuplicateImageFont();
    EXPECT_EQ(&copy->GetFontData(), &font->GetFontData());
    copy->SetScale(2.0);
    copy->AddTag("x");
    EXPECT_EQ(copy->CharWidth('A'), 8);
    EXPECT_EQ(font->CharWidth('A'), 4);
    EXPECT_FALSE(font->HasTag("x"));
    // Define names are looked up regardless of case, and the value keeps its quotes.
    EXPECT_EQ(copy->GetDefine("greeting"), "'hello'");

    std::unique_ptr<Font> generic = copy->Duplicate();
    EXPECT_EQ(generic->CharWidth('A'), 8);
    // Releasing the original leaves the shared FontData held by the copies, so the copy still
    // measures AB as 8 + 8.
    font.reset(); // the data lives on in the copies
    EXPECT_EQ(copy->StringWidth("AB"), 16);
}

// Two layers with base orders 0 and 1: the second layer's glyphs sit 100 pixels to the right.
TEST(ImageFontDraw, LayerOrderBuckets)
{
    FontFixture fixture;
    auto font = fixture.Make(std::string(kBasicDescriptor) + R"(
        CreateLayerFrom Top Main; LayerSetOffset Top (100 0); LayerSetBaseOrder Top 1;
        LayerSetCharOrders Main ('B') (-1);
    )");
    ASSERT_TRUE(font->IsLoaded()) << font->GetFontData().GetReportedErrors();
    MemoryImage target;
    target.Create(200, 10);
    Graphics g(&target);
    std::vector<Rect> rects;
    int advance = 0;
    font->DrawStringStyled(&g, 0, 5, "AAB", Color::White(), Rect(), &rects, &advance);
    // Bucket 127: Main's B (order -1); 128: Main's A, A; 129: Top's A, A, B (Top was copied
    // from Main before B got its order).
    std::vector<Rect> expected = {Rect(8, 0, 3, 5),   Rect(0, 0, 3, 5),   Rect(4, 0, 3, 5),
                                  Rect(100, 0, 3, 5), Rect(104, 0, 3, 5), Rect(108, 0, 3, 5)};
    EXPECT_EQ(rects, expected);
    // The advance counts only pen movement along the string, three glyphs of 4, and not Top's
    // 100-pixel offset.
    EXPECT_EQ(advance, 12);
}

TEST(ImageFontDraw, PixelsColoursAndRestoredState)
{
    FontFixture fixture;
    auto font = fixture.Make(std::string(kBasicDescriptor) + "LayerSetColorMult Main (1 0.5 0 1);"
                                                             "LayerSetColorAdd Main (0 0 0.2 0);");
    ASSERT_TRUE(font->IsLoaded());
    MemoryImage target;
    target.Create(12, 8);
    Graphics g(&target);
    g.SetFont(font.get());
    g.SetColor(Color::White());
    g.DrawString("A B", 1, 6); // baseline 6, ascent 5: glyph rows 1..5
    // white x mult (255, 127, 0) + add (0, 0, 51) = (255, 127, 51)
    const uint32_t glyph = 0xFFFF7F33u;
    // Every pixel is checked, so stray output outside the two glyph boxes fails just as a wrong
    // glyph colour would.
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 12; ++x)
        {
            bool inA = x >= 1 && x < 4 && y >= 1 && y < 6;
            bool inB = x >= 7 && x < 10 && y >= 1 && y < 6; // after A (4) and the space (2)
            uint32_t pixel = target.GetPixel(x, y);
            ASSERT_TRUE(inA || inB ? Near(pixel, glyph) : pixel == 0u)
                << x << "," << y << ": " << std::hex << pixel;
        }
    }
    // Drawing leaves the Graphics colour, tint flag and draw mode as they were before the call.
    EXPECT_EQ(g.GetColor(), Color::White());
    EXPECT_FALSE(g.GetTintImages());
    EXPECT_EQ(g.GetDrawMode(), DrawMode::Normal);
}

TEST(ImageFontDraw, LayerDrawModeIsRestoredAfterEachGlyph)
{
    FontFixture fixture;
    auto font = fixture.Make(std::string(kBasicDescriptor) + "LayerSetDrawMode Main 1;");
    MemoryImage target;
    std::vector<uint32_t> grey(8 * 8, 0xFF404040u);
    target.SetBits(grey.data(), 8, 8);
    Graphics g(&target);
    g.SetTintImages(true);
    // The glyph spans x 0 to 2 and y 0 to 4 (baseline 5, ascent 5), so (1, 1) receives 0x40 + 0x20
    // = 0x60 per channel while (5, 1) keeps the grey. The tint flag set beforehand must survive
    // the call.
    font->DrawString(&g, 0, 5, "A", Color(0x20, 0x20, 0x20), Rect());
    EXPECT_EQ(g.GetDrawMode(), DrawMode::Normal);
    EXPECT_TRUE(g.GetTintImages());
    EXPECT_PRED2(Near, target.GetPixel(1, 1), 0xFF606060u); // added, not blended
    EXPECT_EQ(target.GetPixel(5, 1), 0xFF404040u);
}

TEST(ImageFontDraw, AtMost4096GlyphsPerCall)
{
    FontFixture fixture;
    auto font = fixture.Make(kBasicDescriptor);
    MemoryImage target;
    target.Create(8, 8);
    Graphics g(&target);
    std::vector<Rect> rects;
    int advance = 0;
    // Rectangles stop at kMaxDrawRecords, yet the advance still counts all 5000 characters at 4
    // each, giving 20000.
    font->DrawStringStyled(&g, 0, 5, std::string(5000, 'A'), Color::White(), Rect(), &rects, &advance);
    EXPECT_EQ(rects.size(), size_t(ImageFont::kMaxDrawRecords));
    EXPECT_EQ(advance, 5000 * 4);
}

TEST(ImageFontDraw, CharactersWithoutRectangleAdvanceOnly)
{
    FontFixture fixture;
    auto font = fixture.Make(kBasicDescriptor);
    MemoryImage target;
    target.Create(8, 8);
    Graphics g(&target);
    std::vector<Rect> rects;
    int advance = 0;
    // The space has a width of 2 but no image rectangle, so two spaces move the pen 4 and paint
    // nothing.
    font->DrawStringStyled(&g, 0, 5, "  ", Color::White(), Rect(), &rects, &advance);
    EXPECT_EQ(advance, 4);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(target.GetPixel(x, 2), 0u);
}

} // namespace
} // namespace Vexo

namespace Vexo
{
namespace
{

// A 32-bit top-left TGA, the simplest file the image loading reads.
void WriteTga(const std::filesystem::path& path, int width, int height, const std::vector<uint32_t>& argb)
{
    // Writes the 18-byte TGA header: image type 2 (uncompressed true colour), width and height
    // little-endian at bytes 12 to 15, 32 bits per pixel, and descriptor 0x28, which sets 8 alpha
    // bits and the top-left origin.
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2;
    bytes[12] = uint8_t(width), bytes[13] = uint8_t(width >> 8);
    bytes[14] = uint8_t(height), bytes[15] = uint8_t(height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;
    for (uint32_t p : argb)
    {
        // Each ARGB word goes out low byte first, that is blue, green, red, alpha, the TGA pixel
        // order.
        bytes.push_back(uint8_t(p));
        bytes.push_back(uint8_t(p >> 8));
        bytes.push_back(uint8_t(p >> 16));
        bytes.push_back(uint8_t(p >> 24));
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(ImageFontFiles, LoadsDescriptorAndGlyphImageFromDisk)
{
    // The process id keeps concurrent test runs from sharing the directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vexo_font_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Fonts");
    // 'A' is a 2 x 3 block of opaque green in the left half of a 4 x 3 image.
    std::vector<uint32_t> pixels(4 * 3, 0u);
    for (int y = 0; y < 3; ++y)
        pixels[size_t(y) * 4] = pixels[size_t(y) * 4 + 1] = 0xFF00FF00u;
    WriteTga(dir / "Fonts" / "glyphs.tga", 4, 3, pixels);
    // The descriptor names its image GLYPHS with no extension, and the font is opened below
    // through lower-case fonts/tiny.txt. The load therefore has to match names without regard to
    // case and find glyphs.tga by itself.
    std::ofstream(dir / "Fonts" / "Tiny.txt") << "SetDefaultPointSize 10;\nCreateLayer Face;\n"
                                                 "LayerSetImage Face 'GLYPHS';\nLayerSetAscent Face 3;\n"
                                                 "LayerSetImageMap Face ('A') ((0 0 2 3));\n"
                                                 "LayerSetCharWidths Face ('A') (3);\n";

    ImageFont font(nullptr, (dir / "fonts" / "tiny.txt").string());
    EXPECT_TRUE(font.IsLoaded()) << font.GetFontData().GetReportedErrors();
    EXPECT_EQ(font.StringWidth("AA"), 6);

    MemoryImage target;
    target.Create(8, 4);
    Graphics g(&target);
    font.DrawString(&g, 1, 3, "AA", Color::White(), Rect());
    // Drawn at baseline 3 with ascent 3, the glyphs fill rows 0 to 2. The first 'A' covers x 1 to
    // 2 and the second, 3 further on, covers x 4 to 5, leaving x 3 empty.
    EXPECT_PRED2(Near, target.GetPixel(1, 0), 0xFF00FF00u);
    EXPECT_PRED2(Near, target.GetPixel(5, 2), 0xFF00FF00u);
    EXPECT_EQ(target.GetPixel(3, 1), 0u);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace Vexo
