// Main menu pictures: the bunker wall ("mainmenu"), its light ("mainglow"), the hover glows of
// the round and plate buttons ("mainbigbtn" 110 x 110, "mainsmallbtn" 120 x 40, drawn added at
// the buttons' corners) and the monitor's idle picture ("atmenu", at 237, 152).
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

// Renders the wall, stamps both logos, and then applies weathering, tint, vignette and grain in
// that order, so the finish lies over the lettering too.
bool MakeMainMenu(Context& ctx)
{
    Raster img;
    if (!Svg(ctx, "ui/menu/mainmenu.svg", 640, 480, img))
    {
        return false;
    }
    LogoStyle style;
    style.face = kStencilFace;
    style.capHeight = 40;
    style.tracking = 3;
    const Raster logo = Logo("IRON BARRAGE", style);
    // Centres the logo on x 170, so a 200-pixel-wide logo starts at x 70.
    DrawOver(img, logo, 170 - logo.Width() / 2, 14);
    // This copy keeps the stencil face and changes only size, colours, spacing and bevel.
    LogoStyle deluxe = style;
    deluxe.capHeight = 22;
    deluxe.top = 0xfff2b0;
    deluxe.middle = 0xe0a030;
    deluxe.bottom = 0x7a4a10;
    deluxe.tracking = 8;
    deluxe.bevel = 1.5f;
    const Raster sub = Logo("DELUXE", deluxe);
    // Right-aligns the subtitle to end at x 300.
    DrawOver(img, sub, 300 - sub.Width(), 72);
    Weather(img, 51, 40, 0.25f);
    // The menu is drawn with its light added at three quarters strength: keep it dim.
    Tint(img, {0.82f, 0.82f, 0.82f, 1});
    Vignette(img, 0.45f);
    Grain(img, 52, 0.035f);
    return WritePng(ctx, "images/mainmenu.png", img);
}

bool MakeBigGlow(Context& ctx)
{
    const Raster ring = RenderCairo(110, 110,
                                    [](cairo_t* cr)
                                    {
                                        cairo_set_source_rgba(cr, 1.0, 0.7, 0.3, 1.0);
                                        cairo_set_line_width(cr, 6);
                                        // The ring has radius 49 and width 6, so its outer edge
                                        // reaches 52 and stays 3 pixels inside the 110-pixel
                                        // square.
                                        cairo_arc(cr, 55, 55, 49, 0, 2 * M_PI);
                                        cairo_stroke(cr);
                                        cairo_set_source_rgba(cr, 1.0, 0.85, 0.5, 0.35);
                                        cairo_arc(cr, 55, 55, 42, 0, 2 * M_PI);
                                        cairo_fill(cr);
                                    });
    Raster img(110, 110);
    // The blurred copy added at 1.6 forms the halo, and the sharp ring at 0.6 keeps a crisp edge.
    // Both are added into an empty raster.
    DrawAdd(img, Blur(ring, 5), 0, 0, 1.6f);
    DrawAdd(img, ring, 0, 0, 0.6f);
    return WritePng(ctx, "images/mainbigbtn.png", img);
}

bool MakeSmallGlow(Context& ctx)
{
    const Raster frame = RenderCairo(120, 40,
                                     [](cairo_t* cr)
                                     {
                                         cairo_set_source_rgba(cr, 1.0, 0.7, 0.3, 1.0);
                                         cairo_set_line_width(cr, 4);
                                         // The stroke of width 4 around 3..117 spans 1..119
                                         // across, leaving a one-pixel margin, and the inner fill
                                         // covers 5..115.
                                         cairo_rectangle(cr, 3, 3, 114, 34);
                                         cairo_stroke(cr);
                                         cairo_set_source_rgba(cr, 1.0, 0.85, 0.5, 0.3);
                                         cairo_rectangle(cr, 5, 5, 110, 30);
                                         cairo_fill(cr);
                                     });
    Raster img(120, 40);
    DrawAdd(img, Blur(frame, 3), 0, 0, 1.5f);
    DrawAdd(img, frame, 0, 0, 0.5f);
    return WritePng(ctx, "images/mainsmallbtn.png", img);
}

bool MakeMainGlow(Context& ctx)
{
    Raster img;
    if (!Svg(ctx, "ui/menu/mainglow.svg", 640, 480, img))
    {
        return false;
    }
    // This picture is a plain SVG rendering, with no finishing passes.
    return WritePng(ctx, "images/mainglow.png", img);
}

// Runs while the program's static objects are initialised; the bool only exists to run the lambda.
const bool registered = []
{
    Registry& r = Registry::Instance();
    r.Add({"mainmenu", {"images/mainmenu.png"}, {"ui/menu/mainmenu.svg"}, &MakeMainMenu, 4});
    r.Add({"mainglow", {"images/mainglow.png"}, {"ui/menu/mainglow.svg"}, &MakeMainGlow, 2});
    // The button glows list no SVG sources because they are drawn in code.
    r.Add({"mainbigbtn", {"images/mainbigbtn.png"}, {}, &MakeBigGlow, 1});
    r.Add({"mainsmallbtn", {"images/mainsmallbtn.png"}, {}, &MakeSmallGlow, 1});
    // The monitor picture goes through the shared SVG picture path at 166 x 126.
    RegisterSvgPictures({{"images/atmenu.png", "ui/menu/atmenu.svg", 166, 126, {}}});
    return true;
}();

} // namespace
} // namespace assetgen
