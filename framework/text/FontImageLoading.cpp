#include "framework/text/FontData.h"

namespace Vexo
{

std::unique_ptr<MemoryImage> LoadFontImage(const std::string& path)
{
    (void)path;
    return nullptr; // replaced by the graphics library's image loading once it lands
}

} // namespace Vexo
