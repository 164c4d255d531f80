#include "framework/graphics/MemoryImage.h"

namespace Vexo
{

void MemoryImage::FillRect(const Rect&, const Color&, DrawMode) {}
void MemoryImage::ClearRect(const Rect&) {}
void MemoryImage::Blit(Image*, int, int, const Rect&, const Color&, DrawMode) {}
void MemoryImage::BlitSubpixel(Image*, float, float, const Rect&, const Rect&, const Color&, DrawMode) {}
void MemoryImage::BlitRotated(Image*, float, float, const Rect&, const Rect&, const Color&, DrawMode, double,
                              float, float)
{
}
void MemoryImage::StretchBlit(Image*, const Rect&, const Rect&, const Rect&, const Color&, DrawMode, bool) {}

} // namespace Vexo
