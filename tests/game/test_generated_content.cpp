// The generated game folder (build/game) against the game's tables: every image-table row that
// has been generated loads as a sheet with whole cels, the fonts, data files and waves load, and
// the whole start-up and loading run through with the real sound manager.

#include "GameAppFixture.h"

#include "framework/platform/FileSystem.h"
#include "framework/platform/audio/headless/HeadlessAudioOutput.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/text/ImageFont.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace GameTest;
using namespace IronBarrage;

namespace
{

// Checks the generated game folder at VEXO_GAME_DIR against the game's tables, with small helpers
// that probe for each file under the extensions the game accepts. Both tests skip when the images
// and data folders are absent. Rows and sounds that are not generated yet are collected and
// reported rather than failed. The second test skips only its final loading stage unless every
// image row and every sound is present, so a partly generated folder still runs the start-up, font
// and wave checks.
const std::string kGame = std::string(VEXO_GAME_DIR) + "/";

// A folder holding only one of the two subfolders counts as not generated.
bool GameFolderExists()
{
    return std::filesystem::is_directory(kGame + "images") && std::filesystem::is_directory(kGame + "data");
}

// A picture exists in one of the formats the game looks for.
bool PictureExists(const std::string& programPath)
{
    // Tries each extension in order and stops at the first file found; programPath keeps the
    // backslash of the table paths, as in "images\\name", and is appended to kGame as it stands.
    for (const char* extension : {".tga", ".jpg", ".png", ".gif"})
        if (Vexo::FileExists(kGame + programPath + extension))
            return true;
    return false;
}

// Sounds are looked up only under the sounds folder, by table name plus one of three extensions,
// and the first match wins.
bool SoundExists(const std::string& name)
{
    for (const char* extension : {".wav", ".ogg", ".au"})
        if (Vexo::FileExists(kGame + "sounds/" + name + extension))
            return true;
    return false;
}

// Lists, in table order, the image rows that have no picture in any format; the loading test uses
// it to decide whether to skip.
std::vector<std::string> MissingRows()
{
    std::vector<std::string> missing;
    for (const ImageRow& row : kImageTable)
        if (!PictureExists(std::string("images\\") + row.name))
            missing.push_back(row.name);
    return missing;
}

// Puts ", " between names: {"a", "b"} gives "a, b", and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

// A row without a picture is noted rather than failed; each row that exists must load with its
// declared column count, row count and mask.
TEST(GeneratedContent, EveryGeneratedImageRowLoadsWithWholeCels)
{
    if (!GameFolderExists())
        GTEST_SKIP() << "the game folder is not generated";
    std::vector<std::string> missing;
    int loaded = 0;
    for (const ImageRow& row : kImageTable)
    {
        const std::string path = std::string("images\\") + row.name;
        if (!PictureExists(path))
        {
            missing.push_back(row.name);
            continue;
        }
        SpriteSheet sheet;
        // ASSERT ends the test at the first sheet that fails to load, because the checks below
        // dereference its image.
        ASSERT_TRUE(sheet.Load(kGame + path, row.columns, row.rows, row.mask)) << row.name;
        // The last cel must be valid; for example, a 4 by 2 sheet must accept cel (3, 1).
        EXPECT_TRUE(sheet.IsValidCel(row.columns - 1, row.rows - 1)) << row.name;
        // An image 256 pixels wide with 4 columns gives 64-pixel cels, and any remainder means the
        // cels differ in width.
        EXPECT_EQ(sheet.GetImage()->GetWidth() % row.columns, 0) << row.name << ": cels of equal width";
        EXPECT_EQ(sheet.GetImage()->GetHeight() % row.rows, 0) << row.name << ": cels of equal height";
        ++loaded;
    }
    // Target pictures are numbered from 1 and checked apart from the table, and every one of them
    // must exist.
    for (int i = 1; i <= kTargetImageCount; ++i)
        EXPECT_TRUE(PictureExists("images\\target" + std::to_string(i))) << i;
    // Missing rows are printed to stdout and do not count as failures.
    if (!missing.empty())
        std::cout << "[  NOTE    ] " << missing.size() << " image rows not generated yet: " << Joined(missing)
                  << "\n";
    // At least kInitImageCount + 1 rows must be generated and loaded.
    EXPECT_GT(loaded, kInitImageCount);
}

TEST(GeneratedContent, StartsLoadsAndCountsWithTheRealSoundManager)
{
    if (!GameFolderExists())
        GTEST_SKIP() << "the game folder is not generated";
    TempFolder cache;
    // The mixer sound manager runs on a headless output, with its cache in a temporary folder that
    // the test owns.
    auto sound = std::make_unique<Vexo::MixerSoundManager>(std::make_shared<Vexo::HeadlessAudioOutput>(),
                                                           cache.Path());
    GameAppRig rig(kGame, std::move(sound));
    GameApp& app = rig.app;
    app.Init();
    // If Init shuts the app down, the text of the first message box shown is printed with the
    // failure.
    ASSERT_FALSE(app.shutdown) << (rig.parts.desktop->shownBoxes.empty()
                                       ? std::string()
                                       : rig.parts.desktop->shownBoxes[0].text);
    EXPECT_TRUE(rig.parts.desktop->shownBoxes.empty());
    for (int f = 0; f < kFontCount; ++f)
        EXPECT_TRUE(app.GetFont(f)->IsLoaded()) << kFontNames[size_t(f)];
    EXPECT_EQ(app.levelDefs.size(), 11u);

    // Every wave file names only known craft.
    ASSERT_TRUE(app.LoadWaves(false));
    EXPECT_EQ(app.waveLists.size(), size_t(kLastMission + 1));
    // Each of the ten survival wave sets is read on its own against the craft definitions, and a
    // set passes only if its file opened, nothing in it is unusable and it yields at least one
    // wave.
    for (int set = 0; set < 10; ++set)
    {
        ContentReport report;
        std::vector<WaveList> waves;
        LoadWavesFile(SurvivalWavesFile(set), app.craftDefs, waves, report);
        EXPECT_TRUE(report.opened && !report.Unusable() && !waves.empty()) << set;
    }

    const std::vector<std::string> missingRows = MissingRows();
    std::vector<std::string> missingSounds;
    for (const SoundRow& row : kSoundTable)
        if (!SoundExists(row.name))
            missingSounds.push_back(row.name);
    // Loading needs every asset, so the rest is skipped when anything is missing, and the checks
    // above still count.
    if (!missingRows.empty() || !missingSounds.empty())
        GTEST_SKIP() << "loading needs every row and sound; not generated yet: " << Joined(missingRows) << " "
                     << Joined(missingSounds);

    rig.app.RunLoading();
    EXPECT_TRUE(rig.parts.desktop->shownBoxes.empty());
    EXPECT_EQ(app.loadingTotal, 238);
    // Current ends one below the total while progress still reads 1.0, so progress is not just
    // current divided by total (237 / 238).
    EXPECT_EQ(app.loadingCurrent, 237) << "146 images and 91 sounds";
    EXPECT_DOUBLE_EQ(app.LoadingProgress(), 1.0);
    EXPECT_EQ(app.ExitCode(), 0);
}
