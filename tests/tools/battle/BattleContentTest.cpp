// Checks of the generated game folder for the battle content: the battle rows of the image
// table with their grids and clean collision silhouettes, the landscapes of every level, the
// boss sheets, the scenery strips, and the campaign files read with the game's XML reader.

#include "framework/xml/XMLParser.h"
#include "tools/assetgen/core/ImageTable.h"
#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/core/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using assetgen::Raster;

// Root of the generated game folder, fixed at build time; every lookup through Find starts here.
const std::string kGame = VEXO_GAME_DIR;
// Source content folder given to the generators in SameSourcesGiveTheSameBytes, two levels above
// the test data folder.
const std::string kContent = std::string(VEXO_TEST_DATA_DIR) + "/../../content";

std::string Lower(std::string s)
{
    // Each byte goes through unsigned char first, since std::tolower on a negative char value is
    // undefined; the comparison in Find then works byte by byte.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Finds a file of the game folder the way the game does: components matched without regard to
// case. Empty when there is none.
std::string Find(const std::string& relative)
{
    // Walks one path component at a time from the game root, so "Images/Anims/x.png" and
    // "images/anims/X.PNG" reach the same file.
    fs::path at = kGame;
    std::stringstream parts(relative);
    std::string part;
    // Splits on '/'; a doubled slash gives an empty component that matches no entry, so the lookup
    // returns empty.
    while (std::getline(parts, part, '/'))
    {
        bool found = false;
        // The error code keeps a missing or non-directory step from throwing: the iteration is
        // then empty and the component counts as not found.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(at, ec))
        {
            // Takes the first entry whose lowercased name equals the lowercased component.
            if (Lower(entry.path().filename().string()) == Lower(part))
            {
                at = entry.path();
                found = true;
                break;
            }
        }
        if (!found)
        {
            return {};
        }
    }
    return at.string();
}

bool LoadPicture(const std::string& relative, Raster& out)
{
    const std::string path = Find(relative);
    // An empty path short-circuits, so the PNG reader is only called on a found file; false covers
    // both a missing file and one the reader rejects.
    return !path.empty() && assetgen::ReadPngFile(path, out);
}

std::string ReadText(const std::string& path)
{
    // Binary mode keeps the bytes as they are on disk, which the byte-for-byte comparison of
    // generated files needs; a file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every start tag of a file, read with the game's parser; fails the test on a parse error.
struct Tag
{
    std::string name;
    std::string section; // open elements around it
    std::map<std::string, std::string> attributes;
    // Returns an empty string for a missing attribute, so checks that require text fail on absence
    // as well.
    std::string Get(const std::string& key) const
    {
        auto it = attributes.find(key);
        return it == attributes.end() ? std::string() : it->second;
    }
    // atoi of the empty string is 0, so a missing number reads as 0 and fails every "greater than
    // 0" check below; text such as "12abc" reads as 12.
    int Int(const std::string& key) const { return std::atoi(Get(key).c_str()); }
    // Missing or non-numeric values likewise read as 0.0.
    double Real(const std::string& key) const { return std::atof(Get(key).c_str()); }
};

std::vector<Tag> ReadTags(const std::string& relative)
{
    std::vector<Tag> tags;
    const std::string path = Find(relative);
    // EXPECT rather than ASSERT because this helper returns a value; the test goes on with an
    // empty list, and its later count checks report the result.
    EXPECT_FALSE(path.empty()) << relative << " is missing";
    if (path.empty())
    {
        return tags;
    }
    Vexo::XMLParser parser;
    // The whole file is read into memory and handed to the parser as a string.
    parser.SetStringSource(ReadText(path));
    Vexo::XMLElement element;
    while (parser.NextElement(element))
    {
        // Only start tags are kept, in document order; end tags are dropped, so callers follow
        // nesting through the section text or through the order of the tags.
        if (element.type == Vexo::XMLElementType::Start)
        {
            tags.push_back({element.value, element.section, element.attributes});
        }
    }
    // Checked after the loop, so the tags read before a parse error are still returned to the
    // caller.
    EXPECT_FALSE(parser.HasFailed()) << relative << ": " << parser.GetErrorText() << " at line "
                                     << parser.GetCurrentLineNum();
    return tags;
}

std::vector<Tag> Named(const std::vector<Tag>& tags, const std::string& name)
{
    // Keeps the original order, which the campaign test relies on when it compares craft names
    // against its list position by position.
    std::vector<Tag> out;
    std::copy_if(tags.begin(), tags.end(), std::back_inserter(out),
                 [&](const Tag& t) { return t.name == name; });
    return out;
}

// The rows of the image table drawn by the battle (the rest are the screens' pictures).
const std::set<std::string> kInterfaceRows = {
    "title",       "stormhull",       "loadingframe",  "loadinginside",  "loadingslider", "loadingbullet",
    "loadingglow", "cursor_dragging", "cursor_hand",   "cursor_pointer", "cursor_text",   "statusbar",
    "dialog",      "buttonbracket",   "button",        "buttonglow",     "slidertrack",   "sliderthumb",
    "checked",     "unchecked",       "armory",        "upgrades",       "upgradeglow",   "upgradebubble",
    "armoryglow",  "mainmenu",        "mainsmallbtn",  "mainbigbtn",     "map",           "mission1",
    "mission2",    "mission3",        "mission4",      "mission5",       "mission6",      "mission7",
    "mission8",    "mission9",        "mission10",     "upgradebtns",    "mainglow",      "mappointer",
    "maprect",     "reinforcement",   "largeinsignia", "smallinsignia",  "nukebg",        "fire",
    "help",        "mouse",           "upgradelvl",    "credits",        "atmenu",        "danger",
    "advancebtn"};

bool IsBattleRow(const assetgen::ImageRow& row)
{
    // A row counts as a battle row unless its name is listed above, so a new row added to the
    // image table falls under the battle checks by default.
    return kInterfaceRows.count(std::string(row.name)) == 0;
}

// The boss folders' sheets and their columns (one row each).
struct BossSheet
{
    // Path below images/, without extension; the case of folder names does not matter because
    // lookups go through Find.
    const char* file;
    // Horizontal cel count; every boss sheet is treated as one row, and its width must divide
    // evenly by this number.
    int columns;
};
// Shared by the edge test, which adds each entry as a one-row sheet, and by the boss test, which
// checks width, colour count and solid cels.
const BossSheet kBossSheets[] = {
    {"hugecopter/hugecopter", 1},
    {"hugecopter/copterblades", 5},
    {"hugecopter/launcher", 1},
    {"hugecopter/turret", 9},
    {"battleship/main", 1},
    {"battleship/hull", 1},
    {"battleship/gun", 21},
    {"rainer/rainer", 1},
    {"rainer/dish", 1},
    {"rainer/prop", 8},
    {"rainer/beam", 1},
    {"wrecker/tower", 1},
    {"wrecker/body", 1},
    {"wrecker/wheel", 1},
    {"wrecker/link", 1},
    {"wrecker/ball", 1},
    {"wrecker/shadow", 1},
    {"Ape/Ape", 9},
    {"Ape/shadow", 1},
    {"eye/eye", 6},
    {"eye/body", 1},
    {"eye/arm", 1},
    {"eye/glow", 1},
    {"eye/hand", 1},
    {"eye/bolt", 1},
    {"eye/handglow", 1},
    {"head/head", 1},
    {"worm/head", 10},
    {"worm/rib", 1},
    {"worm/turret", 9},
    {"worm/sand", 1},
    {"robot/body", 1},
    {"robot/waist", 1},
    {"robot/foot", 1},
    {"robot/arms", 1},
    {"robot/launchers", 1},
    {"robot/panel", 4},
    {"robot/eyeglow", 1},
    {"finalboss/body1", 1},
    {"finalboss/body2", 1},
    {"finalboss/body3", 1},
    {"finalboss/turret", 16},
    {"finalboss/laser", 1},
    {"finalboss/laserglow", 1},
};

int Alpha(const Raster& image, int x, int y)
{
    // Turns the pixel's alpha into 0..255 by scaling and rounding half up: an alpha of 0.25 gives
    // 63.75 + 0.5 = 64.25, which truncates to 64 and so counts as solid below.
    return static_cast<int>(image.At(x, y).a * 255.0f + 0.5f);
}

TEST(BattleContent, EveryBattleRowHasItsGridAndCleanCollisionCels)
{
    // Counts battle rows whose picture loaded and split evenly, whether or not they carry a mask.
    int checked = 0;
    for (const assetgen::ImageRow& row : assetgen::kImageTable)
    {
        if (!IsBattleRow(row))
        {
            continue;
        }
        // Row names may contain a subfolder; the path is resolved without regard to case.
        const std::string name = "images/" + std::string(row.name) + ".png";
        Raster image;
        ASSERT_TRUE(LoadPicture(name, image)) << name;
        // Width and height must split into whole cels, or the cel size computed below would drift
        // across the sheet; a 10-column sheet 805 pixels wide fails here.
        ASSERT_EQ(image.Width() % row.columns, 0) << name;
        ASSERT_EQ(image.Height() % row.rows, 0) << name;
        ++checked;
        // Only rows flagged with a mask get the halo and body check.
        if (!row.mask)
        {
            continue;
        }
        // Pixel-exact hits: no faint halo (every pixel is empty or clearly solid), and every cel
        // has a body to hit.
        const int cw = image.Width() / row.columns;
        // Cel size from the even split checked above; an 800 by 72 sheet with 10 columns and 2
        // rows gives 80 by 36 cels.
        const int ch = image.Height() / row.rows;
        for (int r = 0; r < row.rows; ++r)
        {
            for (int c = 0; c < row.columns; ++c)
            {
                int solid = 0;
                int faint = 0;
                for (int y = r * ch; y < (r + 1) * ch; ++y)
                {
                    for (int x = c * cw; x < (c + 1) * cw; ++x)
                    {
                        const int a = Alpha(image, x, y);
                        // 64 is the solid threshold used across these tests; alphas 1 to 63 count
                        // as faint, so a soft edge of alpha 40 fails the cel while 0 and 64 both
                        // pass.
                        solid += a >= 64;
                        faint += a > 0 && a < 64;
                    }
                }
                // A cel with no solid pixel could never be hit.
                EXPECT_GT(solid, 0) << name << " cel " << c << "," << r;
                EXPECT_EQ(faint, 0) << name << " cel " << c << "," << r;
            }
        }
    }
    // Keeps the loop from passing vacuously, for example if nearly every row were treated as an
    // interface row.
    EXPECT_GE(checked, 100);
}

// Cel edges a sheet may touch on purpose. Everything else the battle moves or turns must end
// inside its cel: a cel border crossed by the picture shows as a straight cut.
enum Edge
{
    // Bit values follow the index order used in TouchedEdges (top 0, bottom 1, left 2, right 3),
    // so 1 << index gives the matching flag.
    kTop = 1,
    kBottom = 2,
    kLeft = 4,
    kRight = 8,
    // The union of all four flags, 1 + 2 + 4 + 8.
    kAllEdges = 15,
};

struct EdgeAllowance
{
    const char* sheet; // below images/, without extension
    // An OR of Edge flags that the sheet's cels may touch.
    int edges;
    // Reader-facing text only; the tests neither print nor check it.
    const char* why;
};

// Every entry must name a sheet that the edge test actually examines, or that test fails.
const EdgeAllowance kEdgesOnPurpose[] = {
    // Standing on the ground line (or the waterline), which is the cel's bottom row.
    {"tank", kBottom, "treads on the ground"},
    {"dozer", kBottom, "treads on the ground"},
    {"gasstation", kBottom, "on the ground"},
    {"gassign", kBottom, "on the ground"},
    {"gaspump", kBottom, "on the ground"},
    {"milemarker", kBottom, "on the ground"},
    {"laserburn", kBottom, "scorch on the ground"},
    {"tankflash", kBottom, "fire rising from the ground"},
    {"Ape/Ape", kBottom, "feet on the ground"},
    {"wrecker/body", kBottom | kTop, "on the ground; the jib foot carries on into the tower"},
    {"Anims/windmill", kBottom, "on the ground"},
    {"Anims/flowers", kBottom, "on the ground"},
    {"Anims/sailboat", kBottom, "on the water"},
    {"Anims/crab", kBottom, "on the ground"},
    {"Anims/dustdevil", kBottom, "on the ground"},
    {"Anims/oilpump", kBottom, "on the ground"},
    {"Anims/fronds", kBottom, "on the ground"},
    {"Anims/radar", kBottom, "on the ground"},
    {"Anims/cabin", kBottom, "on the ground"},
    {"Anims/camels", kBottom, "on the ground"},
    {"Anims/lavaburst", kBottom, "on the ground"},
    {"Anims/geyser", kBottom, "on the ground"},
    {"Anims/warnlight", kBottom, "on its post"},
    // Ground marks and strips that run on beyond the cel.
    {"crater", kAllEdges, "a mark in the ground"},
    {"tracks", kLeft | kRight, "a strip that repeats sideways"},
    {"Anims/waterfall", kTop | kBottom, "falls from the cliff into the pool"},
    {"Anims/lightning", kTop | kBottom, "from the cloud to the ground"},
    {"rainer/beam", kTop | kBottom, "a beam stretched to the ground"},
    {"eye/bolt", kTop | kBottom, "a bolt stretched to the ground"},
    {"worm/sand", kTop | kBottom, "sand thrown up from the ground"},
    // Parts drawn joined to another part.
    {"hugecopter/hugecopter", kTop, "the mast under the rotor blades"},
    {"hugecopter/launcher", kTop, "the pylon under the wing"},
    {"battleship/main", kBottom, "the waterline over the hull picture"},
    {"battleship/hull", kTop, "the waterline under the main picture"},
    {"wrecker/tower", kTop | kBottom, "the jib from its foot to the pulley"},
    {"wrecker/link", kTop | kBottom, "chain links joined end to end"},
    {"wrecker/ball", kTop, "the eye on the chain"},
    {"eye/arm", kAllEdges, "arm links joined end to end"},
    {"robot/waist", kTop | kBottom, "between the torso and the legs"},
    {"robot/foot", kTop | kBottom, "the leg above, the ground below"},
    {"robot/arms", kTop, "hung from the shoulder"},
    // Status bar pieces and tiny markers that fill their picture.
    {"megameter", kAllEdges, "status bar piece"},
    {"tankicon", kAllEdges, "status bar piece"},
    {"statuscovers", kAllEdges, "status bar piece"},
    {"rock", kAllEdges, "a one-pixel marker"},
    {"casing", kAllEdges, "a spent case filling its eight pixels"},
};

// Which edges of the sheet's cels carry a picture (alpha 40 and more on the border row or column).
int TouchedEdges(const Raster& image, int columns, int rows, std::string& where)
{
    // Pixels left over past the last whole cel are not scanned.
    const int cw = image.Width() / columns;
    const int ch = image.Height() / rows;
    // Threshold 40 is below the 64 used elsewhere, so a fairly faint border pixel still counts as
    // touching.
    auto solid = [&](int x, int y) { return Alpha(image, x, y) >= 40; };
    int touched = 0;
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < columns; ++c)
        {
            const int x0 = c * cw;
            const int y0 = r * ch;
            // Solid pixel counts on the cel's top, bottom, left and right border lines, in that
            // index order.
            int counts[4] = {0, 0, 0, 0};
            for (int x = x0; x < x0 + cw; ++x)
            {
                counts[0] += solid(x, y0);
                // ch - 1 is the cel's last row, e.g. y 35 for a 36-high cel starting at y0 = 0.
                counts[1] += solid(x, y0 + ch - 1);
            }
            for (int y = y0; y < y0 + ch; ++y)
            {
                counts[2] += solid(x0, y);
                counts[3] += solid(x0 + cw - 1, y);
            }
            for (int e = 0; e < 4; ++e)
            {
                // Only the first cel to touch each edge goes into the message, so it stays short
                // on big sheets, e.g. "bottom of cel 3 (12 px)", where the cel index is r *
                // columns + c.
                if (counts[e] > 0 && (touched & (1 << e)) == 0)
                {
                    static const char* names[] = {"top", "bottom", "left", "right"};
                    where += std::string(where.empty() ? "" : ", ") + names[e] + " of cel " +
                             std::to_string(r * columns + c) + " (" + std::to_string(counts[e]) + " px)";
                }
                // The flag is set when any cel touches that edge, so one offending cel marks the
                // whole sheet.
                touched |= counts[e] > 0 ? 1 << e : 0;
            }
        }
    }
    return touched;
}

TEST(BattleContent, NoSpriteIsCutOffByItsCelEdges)
{
    struct Sheet
    {
        // Sheet path below images/ together with its grid.
        std::string name;
        int columns;
        int rows;
    };
    std::vector<Sheet> sheets;
    for (const assetgen::ImageRow& row : assetgen::kImageTable)
    {
        const std::string name(row.name);
        // rfind at position 0 is a starts-with test, so backgrounds are left out here; the level
        // background test checks them instead.
        if (IsBattleRow(row) && name.rfind("backgrounds/", 0) != 0)
        {
            sheets.push_back({name, row.columns, row.rows});
        }
    }
    std::set<std::string> anims;
    for (const Tag& t : Named(ReadTags("Images/Anims/anims.xml"), "Anim"))
    {
        // A name listed under more than one level is tested once; the strip's frame count serves
        // as its column count.
        if (anims.insert(t.Get("name")).second)
        {
            sheets.push_back({"Anims/" + t.Get("name"), t.Int("frames"), 1});
        }
    }
    for (const BossSheet& boss : kBossSheets)
    {
        sheets.push_back({boss.file, boss.columns, 1});
    }
    // Guards against the three sources shrinking without notice.
    ASSERT_GE(sheets.size(), 150u);

    std::set<std::string> allowanceUsed;
    for (const Sheet& sheet : sheets)
    {
        Raster image;
        ASSERT_TRUE(LoadPicture("images/" + sheet.name + ".png", image)) << sheet.name;
        std::string where;
        const int touched = TouchedEdges(image, sheet.columns, sheet.rows, where);
        int allowed = 0;
        for (const EdgeAllowance& a : kEdgesOnPurpose)
        {
            // If a sheet were listed twice, the last matching entry would win.
            if (sheet.name == a.sheet)
            {
                allowed = a.edges;
                allowanceUsed.insert(a.sheet);
            }
        }
        // Any touched edge that is not allowed fails: a sheet touching bottom and left (2 | 4 = 6)
        // with only kBottom allowed leaves 4.
        EXPECT_EQ(touched & ~allowed, 0) << sheet.name << " is cut off at the " << where;
    }
    // The list names real sheets only.
    for (const EdgeAllowance& a : kEdgesOnPurpose)
    {
        // The set holds each used name once, so an entry that matched no tested sheet counts 0.
        EXPECT_EQ(allowanceUsed.count(a.sheet), 1u) << a.sheet << " is not a battle sheet";
    }
}

TEST(BattleContent, TreadCyclesCloseWithoutAJump)
{
    // The battle cycles these columns in this order; from the last column back to the first
    // the running gear must move by one ordinary step (a wheel that jumps shows at once).
    struct Cycle
    {
        const char* sheet;
        std::vector<int> order;
    };
    const Cycle cycles[] = {
        {"tank", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"enemytank", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"dozer", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"truck", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Cycle& cycle : cycles)
    {
        Raster image;
        ASSERT_TRUE(LoadPicture(std::string("images/") + cycle.sheet + ".png", image)) << cycle.sheet;
        // Column width takes ten columns per sheet for all four sheets; the tank's cycle uses only
        // the first nine.
        const int cw = image.Width() / 10;
        auto step = [&](int a, int b)
        {
            double sum = 0.0;
            // Only the lower half of the sheet's height is compared, so changes above the running
            // gear do not count.
            for (int y = image.Height() / 2; y < image.Height(); ++y) // the running gear
            {
                for (int x = 0; x < cw; ++x)
                {
                    const auto& p = image.At(a * cw + x, y);
                    const auto& q = image.At(b * cw + x, y);
                    // Sum of the absolute per-channel colour differences at the same spot in both
                    // columns; alpha is left out.
                    sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
                }
            }
            return sum;
        };
        std::vector<double> steps;
        for (size_t i = 0; i < cycle.order.size(); ++i)
        {
            // The modulo pairs the last column with the first, so steps.back() is the wrap step.
            steps.push_back(step(cycle.order[i], cycle.order[(i + 1) % cycle.order.size()]));
        }
        std::vector<double> sorted = steps;
        std::sort(sorted.begin(), sorted.end());
        // With an even count this is the upper of the two middle values, e.g. index 5 of 10 steps.
        const double median = sorted[sorted.size() / 2];
        ASSERT_GT(median, 0.0) << cycle.sheet << " does not move";
        // With a median step of 100, a wrap of 140 passes and 160 fails.
        EXPECT_LT(steps.back() / median, 1.5) << cycle.sheet << ": the wrap jumps";
        // The largest step of all is held to the same bound, so no step inside the cycle jumps
        // either.
        EXPECT_LT(sorted.back() / median, 1.5) << cycle.sheet;
    }
}

TEST(BattleContent, CraftFitTheAltitudeBandsAndTheirMountPoints)
{
    struct Size
    {
        const char* name;
        // Column count, then cel width and height in pixels.
        int columns, width, height;
    };
    // Cel sizes the battle's geometry is built on (docs/campaign.md gives the reasons).
    const Size sizes[] = {
        {"tank", 10, 80, 36},        {"gun", 21, 80, 80},         {"lasers", 21, 80, 60},
        {"flakguns", 21, 80, 80},    {"explosion", 20, 160, 160}, {"mushsmoke", 3, 96, 96},
        {"tankflash", 1, 200, 150},  {"rock", 1, 1, 1},           {"blimp", 1, 230, 90},
        {"satellite", 10, 140, 100}, {"enemygun", 10, 96, 48},    {"tracks", 1, 648, 17},
    };
    for (const Size& s : sizes)
    {
        Raster image;
        ASSERT_TRUE(LoadPicture(std::string("images/") + s.name + ".png", image)) << s.name;
        // Width must match exactly; height only needs to be a whole number of cels, so a sheet may
        // have any row count.
        EXPECT_EQ(image.Width(), s.columns * s.width) << s.name;
        EXPECT_EQ(image.Height() % s.height, 0) << s.name;
    }
    // Every enemy craft sheet keeps its cels low enough for the spawn bands (the lowest band is
    // the strafer's 160 pixels).
    for (const char* craft :
         {"propfighter", "smalljet",  "bomber",      "jetfighter", "truck",      "bigbomber",   "smallcopter",
          "medcopter",   "bigcopter", "deltabomber", "deltajet",   "bigmissile", "superbomber", "fatbomber",
          "blimp",       "satellite", "strafer",     "enemytank",  "dozer",      "deflector",   "cruise"})
    {
        const auto row = std::find_if(assetgen::kImageTable.begin(), assetgen::kImageTable.end(),
                                      [&](const assetgen::ImageRow& r) { return r.name == craft; });
        ASSERT_NE(row, assetgen::kImageTable.end()) << craft;
        Raster image;
        ASSERT_TRUE(LoadPicture(std::string("images/") + craft + ".png", image)) << craft;
        // Cel height is the sheet height over the table's row count; a 300-high sheet of 2 rows
        // gives 150, which passes.
        EXPECT_LT(image.Height() / row->rows, 160) << craft;
    }
    // The tank stands on the ground line: its lowest solid row is cel row 35 (y 443 + 17 = 460).
    Raster tank;
    ASSERT_TRUE(LoadPicture("images/tank.png", tank));
    // Stays -1 when no pixel is solid, which fails the check below.
    int lowest = -1;
    for (int y = 0; y < tank.Height(); ++y)
    {
        // Only the first 80-pixel column is scanned, over the full sheet height, so lowest ends as
        // the largest y with a solid pixel there.
        for (int x = 0; x < 80; ++x)
        {
            if (Alpha(tank, x, y) >= 64)
            {
                lowest = y;
            }
        }
    }
    // 35 is the last row of a 36-high cel.
    EXPECT_EQ(lowest, 35);
}

// Turning sheets point their columns where the battle sends the shot. The barrel is what
// differs from a column aiming elsewhere; its pixel farthest from the pivot lies in the expected
// direction (degrees, 0 = right, 90 = up).
TEST(BattleContent, RotatingSheetsPointWhereTheBattleShoots)
{
    struct Case
    {
        const char* sheet;
        int columns, rows, column, other, row;
        double pivotX, pivotY, degrees;
    };
    // Each case gives the sheet, its grid, the column examined, the column compared against, the
    // row, the pivot inside the cel and the expected angle.
    const Case cases[] = {
        {"images/gun.png", 21, 5, 0, 20, 0, 40, 40, 180},     // b = -4: left
        {"images/gun.png", 21, 5, 10, 0, 0, 40, 40, 90},      // b = 86: up
        {"images/gun.png", 21, 5, 20, 0, 0, 40, 40, 0},       // b = 176: right
        {"images/bullets.png", 21, 5, 5, 15, 2, 12, 12, 315}, // flies at 135: its tail trails
        {"images/enemygun.png", 10, 2, 0, 9, 0, 66, 36, 0},   // level, facing right
        {"images/enemygun.png", 10, 2, 9, 0, 0, 66, 36, 81},  // steepest
        {"images/enemygun.png", 10, 2, 0, 9, 1, 30, 36, 180}, // facing left
        {"images/battleship/gun.png", 21, 1, 0, 20, 0, 28, 34, 135},
        {"images/battleship/gun.png", 21, 1, 20, 0, 0, 52, 34, 49.5},
        {"images/hugecopter/turret.png", 9, 1, 0, 8, 0, 28, 24, 180},
        {"images/hugecopter/turret.png", 9, 1, 4, 0, 0, 28, 24, 270},
        {"images/worm/turret.png", 9, 1, 4, 0, 0, 30, 34, 90},
        {"images/finalboss/turret.png", 16, 1, 4, 12, 0, 60, 60, 45},
    };
    for (const Case& c : cases)
    {
        Raster image;
        ASSERT_TRUE(LoadPicture(c.sheet, image)) << c.sheet;
        const int cw = image.Width() / c.columns;
        const int ch = image.Height() / c.rows;
        // Starts at -1 so the first barrel pixel is taken even at distance 0; if no pixel
        // qualifies, angle stays 0.
        double best = -1;
        double angle = 0;
        for (int y = 0; y < ch; ++y)
        {
            for (int x = 0; x < cw; ++x)
            {
                // A pixel counts as barrel when it is solid in the examined column but not solid
                // at the same place in the other column, so parts shared by both columns are
                // ignored.
                if (Alpha(image, c.column * cw + x, c.row * ch + y) < 64 ||
                    Alpha(image, c.other * cw + x, c.row * ch + y) >= 64)
                {
                    continue;
                }
                const double dx = x + 0.5 - c.pivotX;
                // Image y grows downward, so it is subtracted to make up positive.
                const double dy = c.pivotY - (y + 0.5);
                if (dx * dx + dy * dy > best)
                {
                    best = dx * dx + dy * dy;
                    // atan2 gives -180 to 180, so a barrel pointing down and right comes out near
                    // -45 rather than 315.
                    angle = std::atan2(dy, dx) * 180.0 / 3.14159265358979;
                }
            }
        }
        // Wraps the difference into 0..180: expected 315 against found -45 gives 360, which fmod
        // turns to 0; 350 against 10 gives 340, then 360 - 340 = 20.
        double diff = std::fmod(std::abs(angle - c.degrees), 360.0);
        diff = std::min(diff, 360.0 - diff);
        if (std::string(c.sheet).find("finalboss") != std::string::npos)
        {
            // A result 170 off becomes min(170, 10) = 10, so pointing exactly the opposite way
            // also passes.
            diff = std::min(diff, std::abs(180.0 - diff)); // double-ended: either end will do
        }
        // Allows 20 degrees on either side.
        EXPECT_LT(diff, 20.0) << c.sheet << " column " << c.column << " row " << c.row << " points at "
                              << angle;
    }
}

TEST(BattleContent, CampaignFilesParseAndAgree)
{
    // Only Craft tags, in file order.
    const std::vector<Tag> craftTags = Named(ReadTags("data/craft.xml"), "Craft");
    const std::vector<std::string> order = {
        "propfighter", "smalljet",  "bomber",      "jetfighter", "truck",      "bigbomber",   "smallcopter",
        "medcopter",   "bigcopter", "deltabomber", "deltajet",   "bigmissile", "superbomber", "fatbomber",
        "blimp",       "satellite", "strafer",     "enemytank",  "dozer",      "deflector",   "cruise"};
    // A missing or extra craft stops the test here, before the position-by-position check.
    ASSERT_EQ(craftTags.size(), order.size());
    std::set<std::string> craftNames;
    for (size_t i = 0; i < craftTags.size(); ++i)
    {
        // Checks order as well as names: each craft must sit at its listed position.
        EXPECT_EQ(craftTags[i].Get("name"), order[i]);
        EXPECT_GT(craftTags[i].Int("points"), 0) << order[i];
        EXPECT_GT(craftTags[i].Int("armor"), 0) << order[i];
        EXPECT_FALSE(craftTags[i].Get("desc").empty()) << order[i];
        // These names are the only ids the wave files may use below.
        craftNames.insert(craftTags[i].Get("name"));
    }

    const std::vector<Tag> levelTags = ReadTags("data/levels.xml");
    const std::vector<Tag> levels = Named(levelTags, "Level");
    ASSERT_EQ(levels.size(), 11u); // ten landscapes, then survival
    int intel = 0;
    int previousLength = 0;
    for (size_t i = 0; i < levels.size(); ++i)
    {
        EXPECT_FALSE(levels[i].Get("name").empty());
        const int length = levels[i].Int("length");
        EXPECT_GE(length, 10000) << levels[i].Get("name");
        // So 10000, 15000 and 20000 pass while 12500 fails.
        EXPECT_EQ(length % 5000, 0) << levels[i].Get("name");
        // Only the first nine levels must be non-decreasing; the tenth and the survival entry may
        // have any valid length.
        if (i < 9)
        {
            EXPECT_GE(length, previousLength) << "missions grow longer";
            previousLength = length;
        }
    }
    for (const Tag& t : Named(levelTags, "Intel"))
    {
        EXPECT_FALSE(t.Get("text").empty());
        // The boss warning spells the text out within its five pulses.
        EXPECT_LE(t.Get("text").size(), 280u);
        ++intel;
    }
    // Counts every Intel tag in the file, wherever it sits.
    EXPECT_GE(intel, 22);

    // Waves: one list per mission 0 to 18, then the ten survival sets.
    std::vector<std::string> waveFiles = {"data/waves.xml"};
    // Adds survival0.xml to survival9.xml.
    for (int i = 0; i < 10; ++i)
    {
        waveFiles.push_back("data/survival" + std::to_string(i) + ".xml");
    }
    for (const std::string& file : waveFiles)
    {
        const std::vector<Tag> tags = ReadTags(file);
        const size_t levelCount = Named(tags, "Level").size();
        if (file == "data/waves.xml")
        {
            EXPECT_EQ(levelCount, 19u);
        }
        else
        {
            EXPECT_GE(levelCount, 10u) << file;
        }
        // Length restarts at 0 for each file and carries from the latest Wave into the Craft tags
        // after it, so a Craft before any Wave in a file fails the spacing check.
        int length = 0;
        size_t wavesInLevel = 0;
        for (const Tag& t : tags)
        {
            if (t.name == "Level")
            {
                wavesInLevel = 0;
            }
            else if (t.name == "Wave")
            {
                length = t.Int("length");
                EXPECT_GE(length, 300) << file;
                ++wavesInLevel;
            }
            else if (t.name == "Craft")
            {
                EXPECT_EQ(craftNames.count(t.Get("id")), 1u) << file << " names " << t.Get("id");
                const int qty = t.Int("qty");
                EXPECT_GE(qty, 1) << file;
                // Requires qty no larger than the wave length: length 300 with qty 300 gives 1 and
                // passes, qty 301 gives 0 and fails; max keeps a qty of 0 from dividing by zero.
                EXPECT_GT(length / std::max(qty, 1), 0) << file;
            }
        }
    }
    // The opening wave of the first mission is the gentle one.
    const std::vector<Tag> waves = ReadTags("data/waves.xml");
    // Read again from the file; the first Wave in document order.
    const auto firstWave =
        std::find_if(waves.begin(), waves.end(), [](const Tag& t) { return t.name == "Wave"; });
    ASSERT_NE(firstWave, waves.end());
    // Searching from the first wave onward takes the first Craft tag inside it or after it.
    const auto firstCraft =
        std::find_if(firstWave, waves.end(), [](const Tag& t) { return t.name == "Craft"; });
    ASSERT_NE(firstCraft, waves.end());
    EXPECT_EQ(firstCraft->Get("id"), "propfighter");
    EXPECT_LE(firstCraft->Int("qty"), 4);
}

TEST(BattleContent, EveryLevelHasItsBackgroundSet)
{
    const std::vector<Tag> levels = Named(ReadTags("data/levels.xml"), "Level");
    ASSERT_EQ(levels.size(), 11u);
    for (size_t i = 0; i < levels.size(); ++i)
    {
        // Each level's pictures are named after its name attribute plus a suffix.
        const std::string stem = "images/backgrounds/" + levels[i].Get("name");
        // A width of 0 skips the width check for that part.
        std::vector<std::pair<std::string, int>> parts = {
            {"_sky", 640}, {"_bg2", 960}, {"_bg", 960}, {"_ground", 640}};
        // Only the first ten levels need a map; index 10 is the survival entry.
        if (i < 10)
        {
            parts.push_back({"_map", 0}); // the survival battle shows no map
        }
        for (const auto& [part, width] : parts)
        {
            Raster image;
            ASSERT_TRUE(LoadPicture(stem + part + ".png", image)) << stem << part;
            if (width > 0)
            {
                EXPECT_EQ(image.Width(), width) << stem << part;
            }
        }
        // The sky and the ground leave no hole: fully opaque where the screen needs them.
        Raster sky;
        ASSERT_TRUE(LoadPicture(stem + "_sky.png", sky));
        // The sky must be at least 420 pixels tall.
        EXPECT_GE(sky.Height(), 420);
        // Checks only the top-left and bottom-right corners; x 639 is the last column of the
        // 640-wide sky checked above.
        EXPECT_EQ(Alpha(sky, 0, 0), 255);
        EXPECT_EQ(Alpha(sky, 639, sky.Height() - 1), 255);
    }
    // The image table's first set is the first level's.
    EXPECT_EQ(Lower(levels[0].Get("name")), "rududoroveri");
}

TEST(BattleContent, BossFileAndSheetsAreComplete)
{
    const std::vector<Tag> tags = ReadTags("data/bosses.xml");
    // Each boss element with its level elements and the children its behaviour reads.
    const std::map<std::string, std::vector<std::string>> bosses = {
        {"Helicopter", {"Turret", "Launcher"}},
        {"Battleship", {"Turret1", "Turret2", "Turret3", "Turret4", "Launcher"}},
        {"Rainer", {"Dish"}},
        {"Wrecker", {}},
        {"Ape", {"Jump"}},
        {"Eye", {"Hand"}},
        {"Head", {"Charge", "Launcher1", "Launcher2", "Bomb"}},
        {"Worm", {"Turret", "Jump", "JumpFast"}},
        {"Robot", {"Launcher", "Arm", "Jump"}},
        {"Final", {"Laser", "Turret", "SmallLauncher", "BigLauncher", "Bomb"}},
    };
    for (const auto& [boss, children] : bosses)
    {
        // The Final boss has a single Level element; every other boss has Level1 and Level2.
        const std::vector<std::string> levelNames = boss == "Final"
                                                        ? std::vector<std::string>{"Level"}
                                                        : std::vector<std::string>{"Level1", "Level2"};
        for (const std::string& level : levelNames)
        {
            // The comparison expects the parser's section to be the enclosing element names joined
            // with "/", so only a Level directly under this boss matches.
            const std::string section = "Bosses/" + boss;
            const auto levelTag =
                std::find_if(tags.begin(), tags.end(),
                             [&](const Tag& t) { return t.name == level && t.section == section; });
            ASSERT_NE(levelTag, tags.end()) << boss << "/" << level;
            // Missing attributes read as 0 and fail.
            EXPECT_GT(levelTag->Int("armor"), 0) << boss;
            EXPECT_GT(levelTag->Int("score"), 0) << boss;
            for (const std::string& child : children)
            {
                // Children are looked up one level deeper, under the level's own section.
                const auto childTag = std::find_if(
                    tags.begin(), tags.end(),
                    [&](const Tag& t) { return t.name == child && t.section == section + "/" + level; });
                ASSERT_NE(childTag, tags.end()) << boss << "/" << level << "/" << child;
                // Intervals are never 0: every attribute present is a positive number, or "yes".
                for (const auto& [key, value] : childTag->attributes)
                {
                    // atof of a non-number is 0, so any other word fails; "yes" is the only text
                    // value allowed.
                    EXPECT_TRUE(value == "yes" || std::atof(value.c_str()) > 0)
                        << boss << "/" << child << " " << key;
                }
            }
        }
    }

    for (const BossSheet& sheet : kBossSheets)
    {
        Raster image;
        ASSERT_TRUE(LoadPicture(std::string("images/") + sheet.file + ".png", image)) << sheet.file;
        // Width must split into whole cels.
        EXPECT_EQ(image.Width() % sheet.columns, 0) << sheet.file;
        // At most 256 colours, so that the battle can hold the sheet in palette form.
        const std::vector<uint8_t> rgba = image.ToRgba8();
        // Each pixel is packed as R, G, B, A from high byte to low, so the same colour at two
        // alphas counts twice.
        std::set<uint32_t> colours;
        // i + 3 < size stops before any trailing partial pixel.
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            colours.insert(uint32_t(rgba[i]) << 24 | uint32_t(rgba[i + 1]) << 16 |
                           uint32_t(rgba[i + 2]) << 8 | rgba[i + 3]);
        EXPECT_LE(colours.size(), 256u) << sheet.file;
        // The death sequence looks for a solid pixel of the body: every cel has one.
        const int cw = image.Width() / sheet.columns;
        for (int c = 0; c < sheet.columns; ++c)
        {
            bool solid = false;
            // Scans every row of the cel's column strip and stops at the first solid pixel.
            for (int y = 0; y < image.Height() && !solid; ++y)
            {
                for (int x = c * cw; x < (c + 1) * cw && !solid; ++x)
                {
                    solid = Alpha(image, x, y) >= 64;
                }
            }
            EXPECT_TRUE(solid) << sheet.file << " cel " << c;
        }
    }
}

TEST(BattleContent, EveryLevelHasItsSceneryStrips)
{
    const std::vector<Tag> tags = ReadTags("Images/Anims/anims.xml");
    // One Level element per level: ten landscapes plus survival.
    EXPECT_EQ(Named(tags, "Level").size(), 11u);
    int frames = 0;
    int anims = 0;
    std::set<size_t> levelsWithAnims;
    // Zero until the first Level tag and raised at each one, so the first level's anims are
    // recorded under 1.
    size_t level = 0;
    for (const Tag& t : tags)
    {
        if (t.name == "Level")
        {
            ++level;
        }
        else if (t.name == "Anim")
        {
            ++anims;
            levelsWithAnims.insert(level);
            // Kept after the Anim so the Delay tags that follow are checked against this strip's
            // frame count.
            frames = t.Int("frames");
            // ASSERT stops the test before the modulo below could divide by zero.
            ASSERT_GE(frames, 1) << t.Get("name");
            const int plane = t.Int("plane");
            // Plane must be 1 to 4.
            EXPECT_TRUE(plane >= 1 && plane <= 4) << t.Get("name");
            EXPECT_GT(t.Real("speed"), 0.0) << t.Get("name");
            EXPECT_LE(t.Real("speed"), 1.0) << t.Get("name");
            Raster strip;
            ASSERT_TRUE(LoadPicture("Images/Anims/" + t.Get("name") + ".png", strip)) << t.Get("name");
            // Strip width must split into whole frames.
            EXPECT_EQ(strip.Width() % frames, 0) << t.Get("name");
            // On screen: below the top, above the bottom.
            EXPECT_GE(t.Int("y"), 0) << t.Get("name");
            EXPECT_LT(t.Int("y"), 480) << t.Get("name");
        }
        else if (t.name == "Delay")
        {
            EXPECT_GE(t.Int("frame"), 0);
            // A Delay before any Anim meets frames 0 and fails.
            EXPECT_LT(t.Int("frame"), frames);
        }
    }
    // Each Level must hold at least one Anim; anims placed before the first Level would add an
    // extra entry 0.
    EXPECT_EQ(levelsWithAnims.size(), 11u);
    EXPECT_GE(anims, 30);
}

class TempDir
{
public:
    TempDir()
    {
        std::random_device rd;
        // A random suffix keeps the two directories of one test, and concurrent runs, on separate
        // paths.
        path = fs::temp_directory_path() / ("battle_content_" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code ec;
        // The error-code overload keeps the destructor from throwing if removal fails.
        fs::remove_all(path, ec);
    }
    fs::path path;
};

TEST(BattleContent, SameSourcesGiveTheSameBytes)
{
    const std::vector<std::string> sample = {"battle_tank",        "battle_explosion",     "battle_medcopter",
                                             "battle_boss_eye",    "battle_land_nyxomira", "battle_anims_xml",
                                             "campaign_survival7", "campaign_waves"};
    TempDir a;
    TempDir b;
    // Both runs take the same sources and sample and differ only in the fourth argument, 2 then 1.
    const assetgen::RunReport first = assetgen::RunGenerators(kContent, a.path, sample, 2, false);
    // The first message, if there is one, explains a failed run.
    ASSERT_TRUE(first.ok) << (first.messages.empty() ? "" : first.messages.front());
    const assetgen::RunReport second = assetgen::RunGenerators(kContent, b.path, sample, 1, false);
    ASSERT_TRUE(second.ok);
    int compared = 0;
    // Every regular file under the first output must exist under the second at the same relative
    // path, with identical bytes.
    for (const auto& entry : fs::recursive_directory_iterator(a.path))
    {
        if (!entry.is_regular_file())
        {
            continue;
        }
        const fs::path other = b.path / fs::relative(entry.path(), a.path);
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_EQ(ReadText(entry.path().string()), ReadText(other.string())) << entry.path();
        ++compared;
    }
    // At least twelve files must be compared, so an empty output cannot pass.
    EXPECT_GE(compared, 12);
}

} // namespace
