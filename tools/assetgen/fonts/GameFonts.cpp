// The game's eight image fonts ("Fonts\<name>.txt"), rendered from free faces shipped by
// Debian font packages. Sizes follow the screens that use them: "Normal" fits a 30-pixel
// button with its baseline at 21, "RubberStampLET42" the mission title at baseline 50, the
// "Outline"/"Outlined" pair draws a shadow and a face with identical advances.
#include "tools/assetgen/fonts/FontBuilder.h"

#include "tools/assetgen/core/Registry.h"

namespace assetgen
{
namespace
{

using Kind = FontLayerRecipe::Kind;

const char* const kBebasBold = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
const char* const kDejaVuCondensedBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
const char* const kDejaVuMonoBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
const char* const kTerminal3270 = "/usr/share/fonts/truetype/3270/3270SemiCondensed-Regular.ttf";
const char* const kCourierPrimeBold = "/usr/share/fonts/opentype/courier-prime/Courier Prime Bold.otf";

std::vector<FontRecipe> Recipes()
{
    const FontLayerRecipe face{.name = "Main", .kind = Kind::Face};
    const FontLayerRecipe stamp{.name = "Main", .kind = Kind::Stamp};
    auto shadow = [](float grow, int dx, int dy, float blur)
    {
        return FontLayerRecipe{.name = "Shadow",
                               .kind = Kind::Shadow,
                               .radius = grow,
                               .dx = dx,
                               .dy = dy,
                               .blur = blur,
                               .opacity = 0.8f,
                               .baseOrder = -1};
    };
    auto outline = [](const char* name, float radius, int baseOrder) {
        return FontLayerRecipe{.name = name, .kind = Kind::Outline, .radius = radius, .baseOrder = baseOrder};
    };
    return {
        {.name = "RubberStampLET42",
         .faceFile = kBebasBold,
         .capHeight = 34,
         .pointSize = 42,
         .lineGap = 4,
         .tracking = 1,
         .layers = {shadow(1.5f, 2, 3, 1.5f), stamp}},
        {.name = "RubberStampLET20",
         .faceFile = kBebasBold,
         .capHeight = 17,
         .pointSize = 20,
         .lineGap = 3,
         .tracking = 1,
         .layers = {shadow(1.0f, 1, 2, 0.8f), stamp}},
        {.name = "Normal",
         .faceFile = kDejaVuCondensedBold,
         .capHeight = 11,
         .pointSize = 12,
         .lineGap = 3,
         .layers = {face}},
        {.name = "StationFont",
         .faceFile = kDejaVuMonoBold,
         .capHeight = 11,
         .pointSize = 12,
         .lineGap = 2,
         .layers = {outline("Outline", 1.6f, -1), face}},
        // The shadow of the pair: only the grown silhouette, drawn black by the screens.
        {.name = "Outline",
         .faceFile = kDejaVuCondensedBold,
         .capHeight = 11,
         .pointSize = 12,
         .lineGap = 3,
         .layers = {outline("Main", 2.0f, 0)}},
        {.name = "Computer",
         .faceFile = kTerminal3270,
         .capHeight = 11,
         .pointSize = 12,
         .lineGap = 1,
         .layers = {shadow(1.0f, 1, 1, 0.5f), {.name = "Main", .kind = Kind::Bold, .radius = 0.45f}}},
        {.name = "Keypunch16",
         .faceFile = kCourierPrimeBold,
         .capHeight = 11,
         .pointSize = 16,
         .lineGap = 2,
         .layers = {shadow(0.6f, 1, 1, 0.5f), face}},
        {.name = "Outlined",
         .faceFile = kDejaVuCondensedBold,
         .capHeight = 11,
         .pointSize = 12,
         .lineGap = 3,
         .layers = {outline("Outline", 2.0f, -1), face}},
    };
}

const bool registered = []
{
    for (const FontRecipe& recipe : Recipes())
    {
        Generator g;
        g.name = "font_" + recipe.name;
        g.outputs.push_back(std::string(dirs::kFonts) + "/" + recipe.name + ".txt");
        for (const FontLayerRecipe& layer : recipe.layers)
        {
            std::string lower = layer.name;
            for (char& c : lower)
            {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            g.outputs.push_back(std::string(dirs::kFonts) + "/" + recipe.name + "_" + lower + ".png");
        }
        g.sources = {recipe.faceFile};
        g.cost = 2;
        g.run = [recipe](Context& ctx) { return BuildFont(ctx, recipe); };
        Registry::Instance().Add(std::move(g));
    }
    return true;
}();

} // namespace
} // namespace assetgen
