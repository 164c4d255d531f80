// The content generator itself: its registry, deterministic output, safe writing, the quoting
// of font descriptor literals (checked against the framework's descriptor reader) and the
// storyboard reader's refusals.

#include "framework/graphics/MemoryImage.h"
#include "framework/text/FontData.h"
#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/fonts/FontBuilder.h"
#include "tools/assetgen/movies/Storyboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Generator sources are read from the content folder two levels above the test data directory,
// which the build supplies through VEXO_TEST_DATA_DIR.
const std::string kContent = std::string(VEXO_TEST_DATA_DIR) + "/../../content";

// Owns a fresh directory under the system temp path for one test and deletes it, with everything
// in it, when it goes out of scope; the error_code overload of remove_all keeps a failed cleanup
// from throwing out of the destructor.
class TempDir
{
public:
    TempDir()
    {
        std::random_device rd;
        // A random number in the name keeps tests that run at the same time from sharing a folder.
        path = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Reads a whole file as raw bytes; a file that cannot be opened gives an empty vector, because
// both iterators then compare equal.
std::vector<char> Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Generator, RegistryHasNoDuplicateNamesOrOutputs)
{
    // Check reports problems as a list, which is empty when no names or outputs clash.
    EXPECT_TRUE(assetgen::Registry::Instance().Check().empty());
    EXPECT_NE(assetgen::Registry::Instance().Find("title"), nullptr);
    EXPECT_NE(assetgen::Registry::Instance().Find("font_Normal"), nullptr);
    EXPECT_NE(assetgen::Registry::Instance().Find("movie_intro"), nullptr);
}

TEST(Generator, SameSourcesGiveTheSameBytes)
{
    const std::vector<std::string> sample = {"title",       "dialog",      "font_RubberStampLET20",
                                             "mission4",    "target3",     "largeinsignia",
                                             "movie_intro", "credits_data"};
    TempDir a;
    TempDir b;
    // The sample mixes pictures, a font, a movie and the credits data. The two runs differ only in
    // the fourth argument, 2 and then 1, so the bytes written must not depend on it.
    const assetgen::RunReport first = assetgen::RunGenerators(kContent, a.path, sample, 2, false);
    ASSERT_TRUE(first.ok) << (first.messages.empty() ? "" : first.messages.front());
    const assetgen::RunReport second = assetgen::RunGenerators(kContent, b.path, sample, 1, false);
    ASSERT_TRUE(second.ok);
    int compared = 0;
    // Each regular file under the first output must exist at the same relative path under the
    // second, with identical bytes.
    for (const auto& entry : fs::recursive_directory_iterator(a.path))
    {
        if (!entry.is_regular_file())
        {
            continue;
        }
        const fs::path other = b.path / fs::relative(entry.path(), a.path);
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_EQ(Bytes(entry.path()), Bytes(other)) << entry.path();
        ++compared;
    }
    // Keeps the comparison from passing when both runs write almost nothing.
    EXPECT_GE(compared, 10);
}

TEST(Generator, WritesOnlyIntoTheGameFolders)
{
    TempDir out;
    assetgen::Context ctx(kContent, out.path, "test");
    const std::string text = "x";
    EXPECT_TRUE(ctx.WriteText("images/ok.png", text));
    EXPECT_TRUE(ctx.WriteText("data/ok.xml", text));
    // Refused are a climb out with .., a top folder other than images and data, a bare folder
    // name, an absolute path, and a folder name in the wrong case.
    for (const char* bad : {"../escape.txt", "images/../../escape.txt", "elsewhere/x.png", "images", "/tmp/x",
                            "Images/case.png"})
    {
        EXPECT_FALSE(ctx.WriteText(bad, text)) << bad;
    }
    // Nothing may land beside the temp folder, even from the refused escape paths.
    EXPECT_FALSE(fs::exists(out.path.parent_path() / "escape.txt"));
}

TEST(Generator, UnknownGeneratorNameFailsTheRun)
{
    TempDir out;
    const assetgen::RunReport report =
        assetgen::RunGenerators(kContent, out.path, {"no_such_generator"}, 1, false);
    EXPECT_FALSE(report.ok);
}

TEST(Generator, QuotedCharactersReadBackThroughTheDescriptorReader)
{
    // Every printable character, quoted the way the fonts are written, must come back as itself
    // from the framework's reader: widths set through a list of quoted characters.
    std::string chars = "(";
    // A width of c - 30 gives each character its own positive value, 3 for '!' up to 96 for '~',
    // so a character that reads back as another shows up as a wrong width.
    std::string widths = "(";
    for (int c = 33; c <= 126; ++c)
    {
        chars += assetgen::QuoteDescriptorLiteral(std::string(1, static_cast<char>(c))) + " ";
        widths += std::to_string(c - 30) + " ";
    }
    chars += ")";
    widths += ")";
    // The pairs hold a single quote, a double quote, a backslash and a semicolon, the characters
    // most likely to break the quoting.
    const std::string pairs = "(" + assetgen::QuoteDescriptorLiteral("A'") + " " +
                              assetgen::QuoteDescriptorLiteral("\"V") + " " +
                              assetgen::QuoteDescriptorLiteral("\\;") + ")";
    const std::string text = "CreateLayer Main;\nLayerSetCharWidths Main " + chars + " " + widths +
                             ";\nLayerSetKerningPairs Main " + pairs + " (-1 -2 -3);\n";
    // The image loader returns no image, so loading this text reads no picture files.
    Vexo::FontData data(nullptr, [](const std::string&) { return std::unique_ptr<Vexo::MemoryImage>(); });
    data.echoErrors = false;
    ASSERT_TRUE(data.LoadFromText(text, "Fonts/test.txt")) << data.GetReportedErrors();
    const Vexo::FontLayer* layer = data.FindLayer("Main");
    ASSERT_NE(layer, nullptr);
    for (int c = 33; c <= 126; ++c)
    {
        EXPECT_EQ(layer->characters[c].width, c - 30) << static_cast<char>(c);
    }
    // Kerning is indexed by the first character and then the second, taking -1, -2 and -3 in the
    // order of the pair list.
    EXPECT_EQ(layer->characters['A'].kerning['\''], -1);
    EXPECT_EQ(layer->characters['"'].kerning['V'], -2);
    EXPECT_EQ(layer->characters['\\'].kerning[';'], -3);
}

TEST(Generator, StoryboardReaderRefusesBrokenMovies)
{
    struct Case
    {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"<Image src=\"a\"><Key t=\"0\"/></Image>", "no Movie element"},
        {"<Movie length=\"0\"></Movie>", "zero length"},
        {"<Movie length=\"5\"><Image id=\"a\"><Key t=\"0\"/></Image></Movie>", "image without src"},
        {"<Movie length=\"5\"><Image src=\"x\"></Image></Movie>", "layer without keys"},
        {"<Movie length=\"5\"><Image src=\"x\"><Key t=\"2\"/><Key t=\"1\"/></Image></Movie>",
         "keys out of order"},
        {"<Movie length=\"5\"><Image src=\"x\"><Key t=\"0\" x=\"abc\"/></Image></Movie>", "bad number"},
        {"<Movie length=\"5\"><Image src=\"x\"><Key t=\"0\" ease=\"wobble\"/></Image></Movie>", "bad ease"},
        {"<Movie length=\"5\"><Text id=\"t\" text=\"hi\"><Key t=\"0\"/></Text></Movie>", "text without font"},
        {"<Movie length=\"5\"><Sound t=\"9\" name=\"alert\"/></Movie>", "cue after the end"},
        {"<Movie length=\"5\"><Key t=\"0\"/></Movie>", "key outside a layer"},
        {"<Movie length=\"5\"><Video src=\"x\"/></Movie>", "unknown element"},
        {"<Movie length=\"5\" background=\"300,0,0\"></Movie>", "bad colour"},
    };
    // Each case must both fail and leave a non-empty error.
    for (const Case& c : cases)
    {
        assetgen::Storyboard board;
        std::string error;
        EXPECT_FALSE(board.Parse(c.text, error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

TEST(Generator, StoryboardKeysInterpolateAndCarryValues)
{
    assetgen::Storyboard board;
    std::string error;
    ASSERT_TRUE(board.Parse("<Movie length=\"4\"><Image id=\"a\" src=\"x\">"
                            "<Key t=\"1\" x=\"0\" y=\"10\" alpha=\"0\"/>"
                            "<Key t=\"3\" x=\"100\" alpha=\"255\"/>"
                            "<Key t=\"4\" x=\"50\" ease=\"step\"/></Image></Movie>",
                            error))
        << error;
    const assetgen::StoryLayer& layer = board.layers[0];
    EXPECT_FALSE(assetgen::Storyboard::Evaluate(layer, 0.5).visible); // before its first key
    // At t 2 the layer is halfway between its keys at 1 and 3: x goes from 0 to 100, giving 50,
    // and alpha from 0 to 255, giving 127.5.
    const auto mid = assetgen::Storyboard::Evaluate(layer, 2.0);
    EXPECT_TRUE(mid.visible);
    EXPECT_DOUBLE_EQ(mid.x, 50);
    EXPECT_DOUBLE_EQ(mid.y, 10); // carried from the first key
    EXPECT_DOUBLE_EQ(mid.alpha, 127.5);
    EXPECT_DOUBLE_EQ(assetgen::Storyboard::Evaluate(layer, 3.9).x, 100); // step holds until its key
    EXPECT_DOUBLE_EQ(assetgen::Storyboard::Evaluate(layer, 4.0).x, 50);
    EXPECT_DOUBLE_EQ(assetgen::Storyboard::Evaluate(layer, 9.0).x, 50); // holds the last key
}

} // namespace
