// Checks of the generated game folder for the interface content: the image table rows and
// target pictures with their grids and sizes, the eight fonts loaded through the framework's
// font code, the movies' storyboards and the credits file, and pictures that must line up with
// where their screens draw them.

#include "framework/text/FontData.h"
#include "framework/text/ImageFont.h"
#include "framework/xml/XMLParser.h"
#include "tools/assetgen/core/ImageTable.h"
#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/movies/Storyboard.h"
#include "tools/assetgen/ui/Mockups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace
{

using assetgen::Raster;

const std::string kGame = VEXO_GAME_DIR;

bool Load(const std::string& relative, Raster& out)
{
    return assetgen::ReadPngFile(kGame + "/" + relative, out);
}

std::string ReadText(const std::string& relative)
{
    std::ifstream in(kGame + "/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The interface rows of the image table this content provides, with the size each screen's
// placement needs (0 = any size that the grid divides).
struct ExpectedPicture
{
    const char* name;
    int width;
    int height;
};

const ExpectedPicture kInterfacePictures[] = {
    {"title", 640, 480},
    {"stormhull", 360, 180},
    {"loadingframe", 336, 48},
    {"loadinginside", 304, 30},
    {"loadingslider", 608, 26},
    {"loadingbullet", 0, 0},
    {"loadingglow", 0, 0},
    {"cursor_dragging", 48, 48},
    {"cursor_hand", 48, 48},
    {"cursor_pointer", 48, 48},
    {"cursor_text", 48, 48},
    {"statusbar", 640, 30},
    {"dialog", 150, 150},
    {"buttonbracket", 60, 30},
    {"button", 60, 30},
    {"buttonglow", 60, 30},
    {"slidertrack", 60, 14},
    {"sliderthumb", 22, 28},
    {"checked", 30, 30},
    {"unchecked", 30, 30},
    {"armory", 640, 480},
    {"upgrades", 432, 72},
    {"upgradeglow", 0, 0},
    {"upgradebubble", 0, 0},
    {"armoryglow", 640, 480},
    {"mainmenu", 640, 480},
    {"mainsmallbtn", 120, 40},
    {"mainbigbtn", 110, 110},
    {"map", 640, 480},
    {"upgradebtns", 78, 62},
    {"mainglow", 640, 480},
    {"mappointer", 0, 0},
    {"maprect", 96, 24},
    {"reinforcement", 32, 24},
    {"largeinsignia", 2280, 130},
    {"smallinsignia", 760, 28},
    {"nukebg", 640, 480},
    {"help", 640, 480},
    {"mouse", 240, 110},
    {"upgradelvl", 0, 0},
    {"credits", 640, 480},
    {"atmenu", 0, 0},
    {"danger", 640, 0},
    {"advancebtn", 405, 45},
};

const assetgen::ImageRow* Row(const std::string& name)
{
    for (const assetgen::ImageRow& row : assetgen::kImageTable)
    {
        if (row.name == name)
        {
            return &row;
        }
    }
    return nullptr;
}

TEST(GeneratedInterface, InterfaceRowsExistWithTheirSizesAndGrids)
{
    for (const ExpectedPicture& e : kInterfacePictures)
    {
        SCOPED_TRACE(e.name);
        const assetgen::ImageRow* row = Row(e.name);
        ASSERT_NE(row, nullptr) << "not an image table row";
        Raster image;
        ASSERT_TRUE(Load("images/" + std::string(e.name) + ".png", image));
        if (e.width != 0)
        {
            EXPECT_EQ(image.Width(), e.width);
        }
        if (e.height != 0)
        {
            EXPECT_EQ(image.Height(), e.height);
        }
        EXPECT_EQ(image.Width() % row->columns, 0);
        EXPECT_EQ(image.Height() % row->rows, 0);
    }
    for (int i = 1; i <= 10; ++i)
    {
        Raster area;
        ASSERT_TRUE(Load("images/mission" + std::to_string(i) + ".png", area)) << i;
        // Lifted out and centred at (160, 270), the area must fit the map's left half.
        EXPECT_LE(area.Width(), 300) << i;
        EXPECT_LE(area.Height(), 330) << i;
    }
    for (int i = 1; i <= assetgen::kTargetImageCount; ++i)
    {
        Raster target;
        ASSERT_TRUE(Load("images/target" + std::to_string(i) + ".png", target)) << i;
        // The how-to-play screen draws it at (mouse - 28, mouse - 28): 56 x 56, centred.
        EXPECT_EQ(target.Width(), 56);
        EXPECT_EQ(target.Height(), 56);
    }
}

TEST(GeneratedInterface, EveryExistingTableRowIsDividedByItsGrid)
{
    int present = 0;
    for (const assetgen::ImageRow& row : assetgen::kImageTable)
    {
        Raster image;
        if (!Load("images/" + std::string(row.name) + ".png", image))
        {
            continue; // rows drawn by other content generators may not exist yet
        }
        ++present;
        EXPECT_EQ(image.Width() % row.columns, 0) << row.name;
        EXPECT_EQ(image.Height() % row.rows, 0) << row.name;
    }
    EXPECT_GE(present, static_cast<int>(std::size(kInterfacePictures)));
}

TEST(GeneratedInterface, FramePicturesSplitIntoThreeByThree)
{
    // Dialogs and game buttons are drawn as 3 x 3 frames: equal corners and a middle that
    // repeats, so the sizes divide by 3 and the middle tiles of the button layers line up.
    for (const char* name : {"dialog", "buttonbracket", "button", "buttonglow", "slidertrack"})
    {
        Raster image;
        ASSERT_TRUE(Load("images/" + std::string(name) + ".png", image)) << name;
        EXPECT_EQ(image.Width() % 3, 0) << name;
        if (std::string(name) != "slidertrack")
        {
            EXPECT_EQ(image.Height() % 3, 0) << name;
        }
        // The middle column repeats: its left and right edges must meet without a seam.
        const int cw = image.Width() / 3;
        for (int y = 0; y < image.Height(); ++y)
        {
            const Raster::Px& a = image.At(cw, y);
            const Raster::Px& b = image.At(2 * cw - 1, y);
            EXPECT_NEAR(a.a, b.a, 0.2f) << name << " row " << y;
        }
    }
}

TEST(GeneratedInterface, DialogPanelIsOpaqueWhereTextSits)
{
    // A dialog stacked over another must hide the texts of the one underneath: inside the rim
    // (the header band and the whole tiled interior) every pixel is fully opaque.
    Raster dialog;
    ASSERT_TRUE(Load("images/dialog.png", dialog));
    int seeThrough = 0;
    for (int y = 10; y < dialog.Height() - 10; ++y)
    {
        for (int x = 10; x < dialog.Width() - 10; ++x)
        {
            seeThrough += dialog.At(x, y).a < 254.5f / 255.0f;
        }
    }
    EXPECT_EQ(seeThrough, 0);
}

TEST(GeneratedInterface, StatusBarNamePlateIsClearOfTheRivets)
{
    // The unit's name sits on its own plate between the mini map (ends at 338) and the
    // megalaser slot (starts at 432): the plate's inside is free of rivets and its letters
    // stand out from it.
    Raster bar;
    ASSERT_TRUE(Load("images/statusbar.png", bar));
    auto luma = [&](int x, int y)
    {
        const assetgen::Rgba c = bar.Get(x, y);
        return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    };
    float brightest = 0.0f;
    float darkest = 1.0f;
    for (int y = 9; y < 22; ++y)
    {
        for (int x = 351; x < 421; ++x)
        {
            brightest = std::max(brightest, luma(x, y));
            darkest = std::min(darkest, luma(x, y));
        }
    }
    EXPECT_GT(brightest - darkest, 0.5f) << "the name does not stand out";
    // The rivets are outside the plate: its left and right ends are plain plate colour.
    for (int y = 9; y < 22; ++y)
    {
        EXPECT_LT(std::fabs(luma(350, y) - luma(350, 10)), 0.1f) << y;
        EXPECT_LT(std::fabs(luma(421, y) - luma(421, 10)), 0.1f) << y;
    }
}

TEST(GeneratedInterface, LoadingBarPiecesLineUpWithTheWindow)
{
    Raster frame;
    Raster slider;
    ASSERT_TRUE(Load("images/loadingframe.png", frame));
    ASSERT_TRUE(Load("images/loadingslider.png", slider));
    // Centred at x 320 the frame's clear window is the 304 pixels from 168 to 472 that the
    // title screen clips the moving parts to; its sides are solid.
    const int left = 168 - (320 - frame.Width() / 2);
    for (int x = left; x < left + 304; x += 8)
    {
        EXPECT_LT(frame.At(x, frame.Height() / 2).a, 0.05f) << x;
    }
    EXPECT_GT(frame.At(left - 4, frame.Height() / 2).a, 0.9f);
    EXPECT_GT(frame.At(left + 304 + 3, frame.Height() / 2).a, 0.9f);
    // At the start of loading the slider is centred at 320: nothing of it shows in the window,
    // so the link that appears there after loading is not covered either.
    for (int x = 0; x < 456; ++x)
    {
        EXPECT_LT(slider.At(x, slider.Height() / 2).a, 0.05f) << x;
    }
}

TEST(GeneratedInterface, CursorPicturesPutTheirHotSpotAtTheCentre)
{
    // The display draws a cursor picture centred on the mouse: the pointer's tip and the
    // hand's fingertip are there.
    for (const char* name : {"cursor_pointer", "cursor_hand"})
    {
        Raster image;
        ASSERT_TRUE(Load("images/" + std::string(name) + ".png", image));
        const int cx = image.Width() / 2;
        const int cy = image.Height() / 2;
        float nearTip = 0;
        for (int dy = -1; dy <= 3; ++dy)
        {
            for (int dx = -2; dx <= 3; ++dx)
            {
                nearTip = std::max(nearTip, image.At(cx + dx, cy + dy).a);
            }
        }
        EXPECT_GT(nearTip, 0.8f) << name;
        EXPECT_LT(image.At(cx - 8, cy - 8).a, 0.05f) << name << ": nothing up and left of the hot spot";
    }
}

TEST(GeneratedInterface, FontsLoadThroughTheFrameworkWithAMainLayer)
{
    const char* const names[] = {"RubberStampLET42", "RubberStampLET20", "Normal",     "StationFont",
                                 "Outline",          "Computer",         "Keypunch16", "Outlined"};
    std::map<std::string, std::shared_ptr<Vexo::FontData>> fonts;
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        auto data = std::make_shared<Vexo::FontData>(nullptr);
        data->echoErrors = false;
        ASSERT_TRUE(data->Load(kGame + "/Fonts/" + name + ".txt")) << data->GetReportedErrors();
        ASSERT_TRUE(data->loaded);
        const Vexo::FontLayer* main = data->FindLayer("MAIN");
        ASSERT_NE(main, nullptr);
        ASSERT_NE(main->image, nullptr);
        for (int c = 33; c <= 126; ++c)
        {
            EXPECT_GT(main->characters[c].width, 0) << static_cast<char>(c);
            EXPECT_FALSE(main->characters[c].imageRect.width == 0) << static_cast<char>(c);
        }
        EXPECT_GT(main->characters[' '].width, 0);
        fonts[name] = data;
    }
    // Sizes the screens depend on.
    Vexo::ImageFont normal(fonts["Normal"]);
    Vexo::ImageFont stamp20(fonts["RubberStampLET20"]);
    Vexo::ImageFont stamp42(fonts["RubberStampLET42"]);
    // A game button's label has its baseline at 21 in a 30-pixel button.
    EXPECT_LE(normal.GetAscent() - normal.GetAscentPadding(), 14);
    EXPECT_GE(normal.GetAscent() - normal.GetAscentPadding(), 9);
    // Twenty wide letters of a name fit the 230 pixels the name field allows.
    EXPECT_LE(stamp20.StringWidth("WWWWWWWWWWWWWWWWWWWW"), 330);
    EXPECT_LE(stamp20.StringWidth("MMMMMMMMMM"), 230);
    // "MISSION 19" fits across the screen and its top stays on screen at baseline 50.
    EXPECT_LT(stamp42.StringWidth("MISSION 19"), 600);
    EXPECT_LE(stamp42.GetAscent() - stamp42.GetAscentPadding(), 50);
    // The hover text's shadow ("Outline") and face ("Outlined") wrap identically.
    Vexo::ImageFont outline(fonts["Outline"]);
    Vexo::ImageFont outlined(fonts["Outlined"]);
    const std::string hover = "Put your skills to the ultimate test! How long can you survive the onslaught?";
    EXPECT_EQ(outline.StringWidth(hover), outlined.StringWidth(hover));
    EXPECT_EQ(outline.GetHeight(), outlined.GetHeight());
    // Kerning is kept: a kerned pair is narrower than its letters apart.
    EXPECT_LT(stamp42.StringWidth("AV"), stamp42.StringWidth("A") + stamp42.StringWidth("V"));
}

// The game's sound names (the sound table), for the movies' cues.
const std::set<std::string> kSoundNames = {"gunpowerup",
                                           "tankfire",
                                           "tankfire1",
                                           "tankfire2",
                                           "tankfire3",
                                           "tankfire4",
                                           "bigexplode",
                                           "smallexplode",
                                           "bombfall",
                                           "bullethit",
                                           "tankexplode",
                                           "missile",
                                           "nukeblast",
                                           "powerup",
                                           "sparking",
                                           "laser",
                                           "bossblast",
                                           "buttondown",
                                           "buttonup",
                                           "smallmissile",
                                           "tanklaser",
                                           "denied",
                                           "stats",
                                           "alert",
                                           "pupcopter",
                                           "star",
                                           "laserpowerup",
                                           "satlaser",
                                           "sat1",
                                           "sat2",
                                           "sat3",
                                           "sat4",
                                           "sat5",
                                           "sat6",
                                           "sat7",
                                           "shortkey",
                                           "longkey",
                                           "friendly1",
                                           "friendly2",
                                           "friendly3",
                                           "friendlydie",
                                           "megalaser",
                                           "enemytankgun",
                                           "shorting",
                                           "statichit",
                                           "staticshot",
                                           "megalaser_out",
                                           "megalaser_start",
                                           "megalaser_stop",
                                           "mapover",
                                           "starsmash",
                                           "energyfire",
                                           "statbeep",
                                           "reinforcements",
                                           "enemyfire",
                                           "v_stormhull",
                                           "v_gameover",
                                           "v_getready",
                                           "v_levelcomplete",
                                           "v_megalaser",
                                           "v_prepare",
                                           "v_danger",
                                           "v_waffle",
                                           "megaup1",
                                           "megaup2",
                                           "megaup3",
                                           "megaup4",
                                           "orbhit",
                                           "flak",
                                           "airraid",
                                           "robotsmash",
                                           "robotlaser",
                                           "earthquake",
                                           "airmine",
                                           "meteor",
                                           "tractorbeam",
                                           "diesel",
                                           "airbrake",
                                           "chain",
                                           "bigthud",
                                           "thunder",
                                           "boltcharge",
                                           "jetdive",
                                           "deflect",
                                           "bosscopter",
                                           "swoosh",
                                           "bosslaser",
                                           "bosslaserblast",
                                           "shieldup",
                                           "shielddown",
                                           "upgrade",
                                           "speedup"};

TEST(GeneratedInterface, MoviesAreCompleteStoryboards)
{
    const std::set<std::string> fonts = {"RubberStampLET42", "RubberStampLET20", "Normal",     "StationFont",
                                         "Outline",          "Computer",         "Keypunch16", "Outlined"};
    for (const char* name : {"intro", "middle", "final"})
    {
        SCOPED_TRACE(name);
        // The game's XML reader accepts the file.
        Vexo::XMLParser parser;
        ASSERT_TRUE(parser.OpenFile(kGame + "/images/" + name + ".xml"));
        Vexo::XMLElement element;
        int starts = 0;
        while (parser.NextElement(element))
        {
            starts += element.type == Vexo::XMLElementType::Start ? 1 : 0;
        }
        EXPECT_FALSE(parser.HasFailed()) << parser.GetErrorText();
        EXPECT_GT(starts, 5);

        assetgen::Storyboard board;
        std::string error;
        ASSERT_TRUE(board.Parse(ReadText(std::string("images/") + name + ".xml"), error)) << error;
        EXPECT_GE(board.length, 8.0);
        EXPECT_LE(board.length, 30.0);
        for (const assetgen::StoryLayer& layer : board.layers)
        {
            if (layer.isText)
            {
                EXPECT_TRUE(fonts.count(layer.font)) << layer.id;
                EXPECT_FALSE(layer.text.empty()) << layer.id;
            }
            else
            {
                std::string path = layer.src;
                std::replace(path.begin(), path.end(), '\\', '/');
                EXPECT_TRUE(std::filesystem::exists(kGame + "/" + path + ".png")) << layer.src;
            }
            EXPECT_LE(layer.keys.front().t, board.length) << layer.id;
        }
        for (const assetgen::StoryCue& cue : board.cues)
        {
            if (cue.kind == "Sound")
            {
                EXPECT_TRUE(kSoundNames.count(cue.name)) << cue.name;
            }
        }
        for (double t : {0.0, board.length / 2, board.length})
        {
            Raster frame;
            EXPECT_TRUE(assetgen::RenderStoryFrame(board, kGame, t, frame, error)) << error;
        }
    }
}

TEST(GeneratedInterface, IntroEndsWhiteWhereTheTitleScreenFadesIn)
{
    // The title screen starts from a white screen after the movie: the intro's last frame is
    // white, so the two join without a jump.
    assetgen::Storyboard board;
    std::string error;
    ASSERT_TRUE(board.Parse(ReadText("images/intro.xml"), error)) << error;
    Raster last;
    ASSERT_TRUE(assetgen::RenderStoryFrame(board, kGame, board.length, last, error)) << error;
    for (int y = 0; y < 480; y += 60)
    {
        for (int x = 0; x < 640; x += 80)
        {
            EXPECT_GT(last.At(x, y).r, 0.97f) << x << "," << y;
        }
    }
}

TEST(GeneratedInterface, CreditsFileReadsAsTheCreditsScreenReadsIt)
{
    // The screen's reading rule: a start tag h/t/l/b sets the kind, the element right after
    // it becomes a line when it is text.
    Vexo::XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(kGame + "/data/credits.xml"));
    Vexo::XMLElement element;
    int kind = 0;
    int headings = 0;
    int lines = 0;
    int titles = 0;
    while (!parser.HasFailed() && parser.NextElement(element))
    {
        if (element.type != Vexo::XMLElementType::Start)
        {
            continue;
        }
        const std::string name = element.value;
        kind = name == "h" ? 0 : name == "t" ? 1 : name == "l" ? 2 : name == "b" ? 3 : kind;
        if (!parser.NextElement(element))
        {
            break;
        }
        if (element.type == Vexo::XMLElementType::Text)
        {
            headings += kind == 0;
            titles += kind == 1;
            lines += kind == 2;
        }
    }
    EXPECT_FALSE(parser.HasFailed()) << parser.GetErrorText();
    EXPECT_GE(headings, 5);
    EXPECT_GE(titles, 10);
    EXPECT_GE(lines, 15);
    const std::string text = ReadText("data/credits.xml");
    for (const char* font : {"Bebas Neue", "DejaVu", "IBM 3270", "TeX Gyre Cursor"})
    {
        EXPECT_NE(text.find(font), std::string::npos) << "the credits name the font " << font;
    }
}

TEST(GeneratedInterface, ScreensDrawFromTheGeneratedPictures)
{
    // Every screen mock-up finds all of its pictures and fonts.
    assetgen::MockupPainter painter(kGame);
    const std::pair<const char*, Raster (assetgen::MockupPainter::*)()> screens[] = {
        {"title", &assetgen::MockupPainter::Title},
        {"options", &assetgen::MockupPainter::Options},
        {"armory", &assetgen::MockupPainter::Armory},
        {"highscores", &assetgen::MockupPainter::HighScores},
        {"howtoplay", &assetgen::MockupPainter::HowToPlay},
        {"credits", &assetgen::MockupPainter::Credits},
        {"debriefing", &assetgen::MockupPainter::Debriefing},
    };
    for (const auto& [name, draw] : screens)
    {
        const Raster shot = (painter.*draw)();
        EXPECT_FALSE(shot.Empty()) << name << ": " << painter.LastError();
    }
    EXPECT_FALSE(painter.MainMenu(0).Empty()) << painter.LastError();
    EXPECT_FALSE(painter.MissionMap(9).Empty()) << painter.LastError();
}

TEST(GeneratedInterface, MenuHoverTextFitsTheMonitor)
{
    // The hover texts are wrapped into (210, 170, 210, 100) with the "Normal" font's height as
    // line spacing: the longest must fit in those 100 pixels.
    auto data = std::make_shared<Vexo::FontData>(nullptr);
    data->echoErrors = false;
    ASSERT_TRUE(data->Load(kGame + "/Fonts/Outlined.txt"));
    auto normalData = std::make_shared<Vexo::FontData>(nullptr);
    normalData->echoErrors = false;
    ASSERT_TRUE(normalData->Load(kGame + "/Fonts/Normal.txt"));
    Vexo::ImageFont outlined(data);
    Vexo::ImageFont normal(normalData);
    const std::string text = "Put your skills to the ultimate test! How long can you survive the onslaught?";
    int lines = 1;
    int width = 0;
    std::istringstream words(text);
    std::string word;
    while (words >> word)
    {
        const int w = outlined.StringWidth(word + " ");
        if (width + outlined.StringWidth(word) > 210)
        {
            ++lines;
            width = 0;
        }
        width += w;
    }
    EXPECT_LE(lines * normal.GetHeight(), 100);
}

} // namespace
