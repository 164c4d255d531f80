// Upgrade screen pictures: the armory, its flickering light ("armoryglow", added at 0, 0), the
// weapon-system pictures ("upgrades", 6 cels of 72 x 72, centred in each bay's socket), the
// glow behind a hovered picture ("upgradeglow"), the glass over it ("upgradebubble"), the level
// lamps ("upgradelvl", levels 0 to 3) and the hover glows of the plus and minus buttons
// ("upgradebtns": column = bay column, row 0 plus, row 1 minus; 39 x 31 cels, added).
#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/core/Svg.h"
#include "tools/assetgen/core/SvgPictures.h"
#include "tools/assetgen/ui/SceneKit.h"

#include <cmath>

namespace assetgen
{
namespace
{

using namespace scene;

// Renders the armory SVG at screen size, adds the spotlight, then applies the finishing passes. It
// fails early if the SVG cannot be rendered.
bool MakeArmory(Context& ctx)
{
    Raster img;
    if (!Svg(ctx, "ui/armory/armory.svg", 640, 480, img))
    {
        return false;
    }
    // Spotlight on the turntable from the ceiling lamp; the lamp itself is in the glow.
    Raster cone = RenderCairo(640, 480,
                              [](cairo_t* cr)
                              {
                                  // The gradient runs from clear at y = 0 to 0.22 alpha at y =
                                  // 420. The cone spans y 280 to 420, so it brightens from about
                                  // 0.15 alpha at the lamp to 0.22 at the turntable.
                                  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 420);
                                  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.8, 0.0);
                                  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.8, 0.22);
                                  cairo_move_to(cr, 300, 280);
                                  cairo_line_to(cr, 340, 280);
                                  cairo_line_to(cr, 470, 420);
                                  cairo_line_to(cr, 170, 420);
                                  cairo_close_path(cr);
                                  cairo_set_source(cr, p);
                                  cairo_fill(cr);
                                  cairo_pattern_destroy(p);
                              });
    // Blurring by 6 before adding softens the cone's hard edges, and adding only brightens the
    // scene.
    DrawAdd(img, Blur(cone, 6), 0, 0);
    // Runs after the cone is added, so the spotlight is weathered, tinted, vignetted and grained
    // along with the rest of the room.
    Weather(img, 71, 35, 0.2f);
    Tint(img, {0.85f, 0.85f, 0.85f, 1});
    Vignette(img, 0.4f);
    Grain(img, 72, 0.03f);
    return WritePng(ctx, "images/armory.png", img);
}

// Black elsewhere, so adding it at 0, 0 changes only the lit areas. Light positions are in armory
// screen coordinates.
bool MakeArmoryGlow(Context& ctx)
{
    Raster img(640, 480);
    Fill(img, {0, 0, 0, 1});
    AddLight(img, 320, 70, 170, {0.9f, 0.6f, 0.2f, 0.55f});   // sign
    AddLight(img, 320, 180, 130, {0.5f, 0.42f, 0.15f, 0.5f}); // monitor
    AddLight(img, 320, 404, 190, {0.55f, 0.5f, 0.4f, 0.45f}); // turntable
    // These two side lights sit 220 pixels either side of the centre line at x = 320, as a
    // mirrored pair.
    AddLight(img, 100, 160, 150, {0.25f, 0.25f, 0.2f, 0.35f});
    AddLight(img, 540, 160, 150, {0.25f, 0.25f, 0.2f, 0.35f});
    return WritePng(ctx, "images/armoryglow.png", img);
}

// The outer light's radius of 48 reaches the edges of the 96-pixel square, so the glow fades out
// before the border.
bool MakeUpgradeGlow(Context& ctx)
{
    Raster img(96, 96);
    Fill(img, {0, 0, 0, 1});
    AddLight(img, 48, 48, 48, {1.0f, 0.75f, 0.3f, 1});
    AddLight(img, 48, 48, 30, {0.6f, 0.6f, 0.5f, 0.7f});
    return WritePng(ctx, "images/upgradeglow.png", img);
}

// Everything is centred on (42, 42) in an 84-pixel square. The 38-radius rim, stroked 4 wide,
// reaches radius 40 and leaves a 2-pixel margin.
bool MakeUpgradeBubble(Context& ctx)
{
    // Glass over the socket: dark rim ring, a thin highlight arc at the top left.
    const Raster img = RenderCairo(84, 84,
                                   [](cairo_t* cr)
                                   {
                                       cairo_set_line_width(cr, 4);
                                       cairo_set_source_rgba(cr, 0.05, 0.06, 0.05, 0.9);
                                       cairo_arc(cr, 42, 42, 38, 0, 2 * M_PI);
                                       cairo_stroke(cr);
                                       cairo_set_line_width(cr, 1.5);
                                       cairo_set_source_rgba(cr, 0.75, 0.8, 0.7, 0.7);
                                       cairo_arc(cr, 42, 42, 35.5, 0, 2 * M_PI);
                                       cairo_stroke(cr);
                                       cairo_set_line_width(cr, 4);
                                       cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                                       cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
                                       // Cairo angles turn clockwise in screen space, so 1.05π to
                                       // 1.45π lies in the upper-left quarter.
                                       cairo_arc(cr, 42, 42, 29, M_PI * 1.05, M_PI * 1.45);
                                       cairo_stroke(cr);
                                       // Starting the radial gradient at (30, 26) pushes the
                                       // bright spot toward the upper left, the same side as the
                                       // highlight arc.
                                       cairo_pattern_t* p =
                                           cairo_pattern_create_radial(30, 26, 2, 42, 42, 36);
                                       cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.18);
                                       cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.03);
                                       cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 0.7, 0.6, 0.12);
                                       cairo_set_source(cr, p);
                                       cairo_arc(cr, 42, 42, 34, 0, 2 * M_PI);
                                       cairo_fill(cr);
                                       cairo_pattern_destroy(p);
                                   });
    return WritePng(ctx, "images/upgradebubble.png", img);
}

// Makes one cel per level from 0 to 3 and packs the four into one sheet in level order.
bool MakeUpgradeLevel(Context& ctx)
{
    // Three lamps in a column, lit from the bottom up to the level.
    std::vector<Raster> cels;
    for (int level = 0; level < 4; ++level)
    {
        cels.push_back(RenderCairo(28, 70,
                                   [level](cairo_t* cr)
                                   {
                                       for (int k = 0; k < 3; ++k)
                                       {
                                           // Lamp k = 0 is the bottom one (cy 55), then 35 and 15,
                                           // so lighting k < level fills from the bottom: level 2
                                           // lights the lower two.
                                           const double cy = 55 - k * 20;
                                           const bool on = k < level;
                                           cairo_pattern_t* p =
                                               cairo_pattern_create_radial(12, cy - 3, 1, 14, cy, 8);
                                           if (on)
                                           {
                                               cairo_pattern_add_color_stop_rgba(p, 0, 0.9, 1, 0.8, 1);
                                               cairo_pattern_add_color_stop_rgba(p, 0.5, 0.3, 0.95, 0.25, 1);
                                               cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.4, 0.05, 1);
                                           }
                                           else
                                           {
                                               cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 0.35, 0.3, 1);
                                               cairo_pattern_add_color_stop_rgba(p, 1, 0.06, 0.08, 0.06, 1);
                                           }
                                           cairo_arc(cr, 14, cy, 7, 0, 2 * M_PI);
                                           cairo_set_source(cr, p);
                                           cairo_fill_preserve(cr);
                                           cairo_pattern_destroy(p);
                                           cairo_set_source_rgba(cr, 0.02, 0.02, 0.02, 1);
                                           cairo_set_line_width(cr, 1.5);
                                           cairo_stroke(cr);
                                       }
                                   }));
        // Level 0 has no lit lamp, so it skips the glow.
        if (level > 0)
        {
            // Lit lamps glow a little.
            Raster glow = Glow(cels.back(), {0.3f, 1.0f, 0.3f, 1}, 3, 0.5f);
            // The glow goes into a fresh raster first and the lamps are drawn over it, so the halo
            // sits behind the lamps and not over them.
            Raster lit(28, 70);
            DrawOver(lit, glow, 0, 0);
            DrawOver(lit, cels.back(), 0, 0);
            cels.back() = std::move(lit);
        }
    }
    return WritePng(ctx, "images/upgradelvl.png", PackSheet(cels, 4, 1));
}

// Builds cels row by row: both plus cels first, then both minus cels. The drawing depends only on
// row, so the two columns of a row are identical.
bool MakeUpgradeButtons(Context& ctx)
{
    std::vector<Raster> cels;
    for (int row = 0; row < 2; ++row)
    {
        for (int col = 0; col < 2; ++col)
        {
            Raster shape = RenderCairo(39, 31,
                                       [row](cairo_t* cr)
                                       {
                                           cairo_set_source_rgba(cr, 1, 0.85, 0.4, 1);
                                           cairo_set_line_width(cr, 2);
                                           cairo_rectangle(cr, 2, 2, 35, 27);
                                           cairo_stroke(cr);
                                           // The 16 x 5 bar and the 5 x 16 bar share the centre
                                           // (19.5, 15.5), so together they form the plus; row 1
                                           // keeps only the bar and shows minus.
                                           cairo_rectangle(cr, 11.5, 13, 16, 5);
                                           if (row == 0)
                                           {
                                               cairo_rectangle(cr, 17, 7.5, 5, 16);
                                           }
                                           cairo_set_source_rgba(cr, 1, 0.95, 0.7, 1);
                                           cairo_fill(cr);
                                       });
            Raster cel(39, 31);
            // A blurred copy added at 1.4 gives the halo, and the sharp shape added at 0.8 on top
            // keeps the sign readable.
            DrawAdd(cel, Blur(shape, 2.5f), 0, 0, 1.4f);
            DrawAdd(cel, shape, 0, 0, 0.8f);
            cels.push_back(std::move(cel));
        }
    }
    return WritePng(ctx, "images/upgradebtns.png", PackSheet(cels, 2, 2));
}

// Runs during static initialisation, so these makers are in the registry before any code reads it.
const bool registered = []
{
    Registry& r = Registry::Instance();
    r.Add({"armory", {"images/armory.png"}, {"ui/armory/armory.svg"}, &MakeArmory, 4});
    r.Add({"armoryglow", {"images/armoryglow.png"}, {}, &MakeArmoryGlow, 1});
    r.Add({"upgradeglow", {"images/upgradeglow.png"}, {}, &MakeUpgradeGlow, 1});
    r.Add({"upgradebubble", {"images/upgradebubble.png"}, {}, &MakeUpgradeBubble, 1});
    r.Add({"upgradelvl", {"images/upgradelvl.png"}, {}, &MakeUpgradeLevel, 1});
    r.Add({"upgradebtns", {"images/upgradebtns.png"}, {}, &MakeUpgradeButtons, 1});
    // 432 x 72 holds 432 / 72 = 6 square cels of 72.
    RegisterSvgPictures({{"images/upgrades.png", "ui/armory/upgrades.svg", 432, 72, {}}});
    return true;
}();

} // namespace
} // namespace assetgen
