/*
 * Loads a font image file into a new MemoryImage with ImageLib, returning null when loading fails.
 */
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/text/FontData.h"

namespace Vexo
{

std::unique_ptr<MemoryImage> LoadFontImage(const std::string& path)
{
    auto image = std::make_unique<MemoryImage>();
    if (!ImageLib::LoadIntoImage(path, *image, true))
        return nullptr;
    return image;
}

} // namespace Vexo
