// The desktop icon the generator makes from the game's art: one self-contained SVG (nothing
// referred to outside it, the tank picture placed inside) that renders at every theme size as
// a rounded tile, and clear reasons when its sources are unusable.

#include "tools/assetgen/ui/Icon.h"
#include "tools/assetgen/core/Svg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace
{

namespace fs = std::filesystem;

// The content folder is reached from the test data directory, so the first test builds the icon
// from the game's real art rather than from a temporary copy.
const std::string kContent = std::string(VEXO_TEST_DATA_DIR) + "/../../content";

TEST(Icon, TheSvgStandsAloneAndRendersAsARoundedTileAtEverySize)
{
    std::string svg;
    std::string error;
    // MakeIconSvg returns false and fills error when it cannot build the icon; streaming error
    // into the assertion makes the failure message show that reason.
    ASSERT_TRUE(assetgen::MakeIconSvg(kContent, svg, error)) << error;
    EXPECT_EQ(svg.find("{{"), std::string::npos) << "a placeholder was left";
    EXPECT_EQ(svg.find("href=\"http"), std::string::npos);
    EXPECT_EQ(svg.find(".svg\""), std::string::npos) << "the icon must not refer to other files";
    // This relies on the tank picture's own viewBox attribute appearing word for word in the
    // output, so a change to the tank art's viewBox must change this string too.
    EXPECT_NE(svg.find("viewBox=\"0 0 320 150\""), std::string::npos) << "the tank picture is not inside";

    // Each theme size renders to a square raster of exactly that size. Rounded corners leave the
    // opposite corner pixels nearly transparent, while the centre pixel must be almost fully
    // opaque; at size 16 the centre probed is (8, 8).
    for (int size : assetgen::IconSizes())
    {
        assetgen::Raster picture;
        ASSERT_TRUE(assetgen::RenderSvg(svg, size, size, picture, &error)) << size << ": " << error;
        ASSERT_EQ(picture.Width(), size);
        ASSERT_EQ(picture.Height(), size);
        EXPECT_LT(picture.At(0, 0).a, 0.1f) << size << ": the corner is not clear";
        EXPECT_LT(picture.At(size - 1, size - 1).a, 0.1f) << size;
        EXPECT_GT(picture.At(size / 2, size / 2).a, 0.99f) << size << ": the middle is not opaque";
    }
}

TEST(Icon, UnusableSourcesAreNamed)
{
    struct Case
    {
        const char* tank; // nullptr: no tank picture at all
        const char* frame;
        // A substring the error must contain, also printed if the call unexpectedly succeeds.
        const char* reason;
    } cases[] = {
        {nullptr, "<svg>{{tank}}</svg>", "ui/art/tank.svg"},
        {"<svg width=\"3\"><rect/></svg>", "<svg>{{tank}}</svg>", "no viewBox"},
        {"<g/>", "<svg>{{tank}}</svg>", "no <svg> element"},
        {"<svg viewBox=\"0 0 1 1\"><rect/></svg>", "<svg></svg>", "no {{tank}} placeholder"},
    };
    for (const Case& c : cases)
    {
        // A random suffix gives each case its own folder, so files left behind by one case cannot
        // satisfy the next.
        const fs::path root =
            fs::temp_directory_path() / ("icon_test_" + std::to_string(std::random_device()()));
        fs::create_directories(root / "ui/icon");
        fs::create_directories(root / "ui/art");
        // The frame is always written, so each case fails only on its stated fault; in the first
        // case that fault is the missing tank file.
        std::ofstream(root / "ui/icon/ironbarrage.svg") << c.frame;
        if (c.tank)
            std::ofstream(root / "ui/art/tank.svg") << c.tank;
        std::string svg;
        std::string error;
        EXPECT_FALSE(assetgen::MakeIconSvg(root.string(), svg, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // WriteIcons must refuse the same sources, and the next check requires that it creates no
        // output folder before refusing.
        EXPECT_FALSE(assetgen::WriteIcons(root.string(), (root / "out").string(), error));
        EXPECT_FALSE(fs::exists(root / "out")) << "nothing is written from unusable sources";
        fs::remove_all(root);
    }
}

} // namespace
