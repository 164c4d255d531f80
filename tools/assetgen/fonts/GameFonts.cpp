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
    return {
        {"RubberStampLET42",
         kBebasBold,
         34,
         42,
         4,
         1,
         {{"Shadow", Kind::Shadow, 1.5f, 2, 3, 1.5f, 0.8f, -1}, {"Main", Kind::Stamp}}},
        {"RubberStampLET20",
         kBebasBold,
         17,
         20,
         2,
         1,
         {{"Shadow", Kind::Shadow, 1.0f, 1, 2, 0.8f, 0.8f, -1}, {"Main", Kind::Stamp}}},
        {"Normal", kDejaVuCondensedBold, 11, 12, 3, 0, {{"Main", Kind::Face}}},
        {"StationFont",
         kDejaVuMonoBold,
         11,
         12,
         2,
         0,
         {{"Outline", Kind::Outline, 1.6f, 0, 0, 0, 1.0f, -1}, {"Main", Kind::Face}}},
        {"Outline", kDejaVuCondensedBold, 11, 12, 3, 0, {{"Main", Kind::Outline, 2.0f}}},
        {"Computer",
         kTerminal3270,
         11,
         12,
         1,
         0,
         {{"Shadow", Kind::Shadow, 1.0f, 1, 1, 0.5f, 0.85f, -1}, {"Main", Kind::Bold, 0.45f}}},
        {"Keypunch16",
         kCourierPrimeBold,
         11,
         16,
         2,
         0,
         {{"Shadow", Kind::Shadow, 0.6f, 1, 1, 0.5f, 0.85f, -1}, {"Main", Kind::Face}}},
        {"Outlined",
         kDejaVuCondensedBold,
         11,
         12,
         0,
         0,
         {{"Outline", Kind::Outline, 2.0f, 0, 0, 0, 1.0f, -1}, {"Main", Kind::Face}}},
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
