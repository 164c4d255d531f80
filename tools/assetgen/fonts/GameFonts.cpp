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

std::vector<FontRecipe> Recipes()
{
    const FontLayerRecipe face{.name = "Main", .kind = Kind::Face};
    const FontLayerRecipe stamp{.name = "Main", .kind = Kind::Stamp};
    // Every shadow is drawn at 0.8 opacity with order -1, beneath the Main layer (order 0 by
    // default); only growth, offset and blur vary, e.g. RubberStampLET42 grows 1.5 px and moves 2
    // right and 3 down.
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
    // Order -1 puts the outline under a face layer; the "Outline" font passes 0 because its
    // outline is itself the Main layer.
    auto outline = [](const char* name, float radius, int baseOrder) {
        return FontLayerRecipe{.name = name, .kind = Kind::Outline, .radius = radius, .baseOrder = baseOrder};
    };
    // Each font has exactly one layer named "Main". Outline and Outlined keep the same face, cap
    // height, point size, line gap and zero tracking, and both grow their outline by 2.0, so a
    // change to one of these values must be made in both.
    return {
        {.name = "RubberStampLET42",
         .face = faces::kBebasNeueBold,
         .capHeight = 34,
         .pointSize = 42,
         .lineGap = 4,
         .tracking = 1,
         .layers = {shadow(1.5f, 2, 3, 1.5f), stamp}},
        {.name = "RubberStampLET20",
         .face = faces::kBebasNeueBold,
         .capHeight = 17,
         .pointSize = 20,
         .lineGap = 3,
         .tracking = 1,
         .layers = {shadow(1.0f, 1, 2, 0.8f), stamp}},
        {.name = "Normal",
         .face = faces::kDejaVuSansCondensedBold,
         .capHeight = 11,
         .pointSize = 12,
         .lineGap = 3,
         .layers = {face}},
        {.name = "StationFont",
         .face = faces::kDejaVuSansMonoBold,
         .capHeight = 11,
         .pointSize = 12,
         .lineGap = 2,
         .layers = {outline("Outline", 1.6f, -1), face}},
        // The shadow of the pair: only the grown silhouette, drawn black by the screens.
        {.name = "Outline",
         .face = faces::kDejaVuSansCondensedBold,
         .capHeight = 11,
         .pointSize = 12,
         .lineGap = 3,
         .layers = {outline("Main", 2.0f, 0)}},
        {.name = "Computer",
         .face = faces::kIbm3270SemiCondensed,
         .capHeight = 11,
         .pointSize = 12,
         .lineGap = 1,
         .layers = {shadow(1.0f, 1, 1, 0.5f), {.name = "Main", .kind = Kind::Bold, .radius = 0.45f}}},
        {.name = "Keypunch16",
         .face = faces::kTeXGyreCursorBold,
         .capHeight = 11,
         .pointSize = 16,
         .lineGap = 2,
         .layers = {shadow(0.6f, 1, 1, 0.5f), face}},
        {.name = "Outlined",
         .face = faces::kDejaVuSansCondensedBold,
         .capHeight = 11,
         .pointSize = 12,
         .lineGap = 3,
         .layers = {outline("Outline", 2.0f, -1), face}},
    };
}

// Runs while this file's statics are initialized and registers one generator per recipe; the bool
// exists only to make the lambda run.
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
            // Strip names use the lower-cased layer name, so StationFont declares StationFont.txt,
            // StationFont_outline.png and StationFont_main.png, all under dirs::kFonts.
            g.outputs.push_back(std::string(dirs::kFonts) + "/" + recipe.name + "_" + lower + ".png");
        }
        // These strings are what --list prints as the generator's sources.
        g.sources = {recipe.face.Describe() + " (" + recipe.face.package + ")"};
        g.cost = 2;
        // The recipe is captured by value because the vector returned by Recipes() is a temporary
        // destroyed when the loop ends, long before the generator runs.
        g.run = [recipe](Context& ctx) { return BuildFont(ctx, recipe); };
        Registry::Instance().Add(std::move(g));
    }
    return true;
}();

} // namespace
} // namespace assetgen
