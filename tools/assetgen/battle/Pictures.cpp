/*
 * Turns picture descriptions into registry entries. Each Picture becomes its own generator, which
 * saves one raster. A PictureSet becomes one generator that lists all its images/<name>.png
 * outputs and runs the set's make.
 */
#include "tools/assetgen/battle/Pictures.h"

#include "tools/assetgen/battle/Paint.h"
#include "tools/assetgen/core/Registry.h"

namespace assetgen
{
namespace battle
{

void RegisterPictures(const std::vector<Picture>& pictures)
{
    for (const Picture& picture : pictures)
    {
        // The lambda captures the Picture by value, so the generator keeps its own copy after the
        // caller's vector is gone.
        Registry::Instance().Add({"battle_" + picture.name,
                                  {"images/" + picture.name + ".png"},
                                  {},
                                  [picture](Context& ctx) { return Save(ctx, picture.name, picture.make()); },
                                  picture.cost});
    }
}

void RegisterPictureSet(const PictureSet& set)
{
    std::vector<std::string> outputs;
    outputs.reserve(set.names.size());
    for (const std::string& name : set.names)
    {
        outputs.push_back("images/" + name + ".png");
    }
    Registry::Instance().Add({set.generator, std::move(outputs), {}, set.make, set.cost});
}

} // namespace battle
} // namespace assetgen
