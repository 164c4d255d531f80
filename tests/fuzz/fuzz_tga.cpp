// The TGA decoder: any bytes give no picture or a complete one, never a crash or a hang.

#include <cstddef>
#include <cstdint>

#include "framework/graphics/ImageLib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto image = Vexo::ImageLib::DecodeTGA({data, size});
    if (image && (!Vexo::ImageLib::IsAcceptableSize(image->width, image->height) ||
                  image->pixels.size() != size_t(image->width) * size_t(image->height)))
        __builtin_trap();
    return 0;
}
