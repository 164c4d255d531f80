// Sprite sheets: loading, cel drawing and the pixel-exact collision test.

#include "game/app/SpriteSheet.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"

#include <algorithm>

namespace IronBarrage
{

bool SpriteSheet::Load(const std::string& path, int newColumns, int newRows, bool buildMask)
{
    // The old picture and mask are dropped first, so a failed load leaves IsLoaded false rather
    // than keeping the previous picture.
    image.reset();
    mask.clear();
    auto picture = std::make_unique<Vexo::MemoryImage>();
    if (!Vexo::ImageLib::LoadIntoImage(path, *picture))
        return false;
    // Load hands over to SetImage, so both paths set the grid the same way.
    SetImage(std::move(picture), newColumns, newRows);
    if (buildMask)
        BuildMask();
    return true;
}

void SpriteSheet::SetImage(std::unique_ptr<Vexo::MemoryImage> picture, int newColumns, int newRows)
{
    image = std::move(picture);
    mask.clear();
    // A grid of 0 or fewer cels is outside the format; such a sheet is one cel.
    columns = std::max(1, newColumns);
    // For example, SetImage(picture, 0, -2) gives a 1 x 1 grid, so the whole picture is one cel
    // and the cel size divisions never divide by zero.
    rows = std::max(1, newRows);
    if (image)
    {
        // The grid is also written onto the image, so code reading the image's columnCount and
        // rowCount sees the same cut.
        image->columnCount = columns;
        image->rowCount = rows;
    }
}

void SpriteSheet::DrawCel(Vexo::Graphics* g, int x, int y, bool centred, int column, int row,
                          bool mirrored) const
{
    if (!g || !IsValidCel(column, row))
        return;
    // Cel sizes use integer division: a 100-pixel-wide image in 3 columns gives 33-pixel cels, and
    // its last pixel column is never drawn.
    const int w = GetCelWidth();
    const int h = GetCelHeight();
    if (centred)
    {
        // Halving rounds toward zero: a 33-wide cel centred at x = 100 starts at 84.
        x -= w / 2;
        y -= h / 2;
    }
    Vexo::Rect source(column * w, row * h, w, h);
    if (mirrored)
        g->DrawImageFlipped(image.get(), x, y, source, true);
    else
        g->DrawImage(image.get(), x, y, source);
}

void SpriteSheet::BuildMask()
{
    // Returns early with no picture or with a mask already built. A zero-sized picture leaves the
    // mask empty, so the loops below simply run again next time.
    if (!image || !mask.empty())
        return;
    const int w = image->GetWidth();
    const int h = image->GetHeight();
    mask.resize(size_t(w) * size_t(h));
    const uint32_t* bits = image->PeekBits();
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            // The raw pixel buffer is used when available, otherwise each pixel is fetched one by
            // one. The top byte of the 32-bit pixel is kept as the alpha.
            const uint32_t pixel = bits ? bits[i] : image->GetPixel(x, y);
            mask[i] = uint8_t(pixel >> 24);
        }
    }
}

namespace
{

// The cel's rectangle on the playfield.
Vexo::Rect PlacedRect(const SpriteSheet& sheet, const CelPlacement& p)
{
    const int w = sheet.GetCelWidth();
    const int h = sheet.GetCelHeight();
    // Uses the same rounding as DrawCel, so collisions match what is drawn.
    return p.centred ? Vexo::Rect(p.x - w / 2, p.y - h / 2, w, h) : Vexo::Rect(p.x, p.y, w, h);
}

} // namespace

bool SpriteSheet::Overlaps(SpriteSheet& a, const CelPlacement& pa, SpriteSheet& b, const CelPlacement& pb)
{
    if (!a.IsValidCel(pa.column, pa.row) || !b.IsValidCel(pb.column, pb.row))
        return false;
    const Vexo::Rect ra = PlacedRect(a, pa);
    const Vexo::Rect rb = PlacedRect(b, pb);
    // These four lines compute the intersection of the two placed rectangles in playfield
    // coordinates. An empty intersection returns before any mask is built.
    const int left = std::max(ra.x, rb.x);
    const int top = std::max(ra.y, rb.y);
    const int right = std::min(ra.x + ra.width, rb.x + rb.width);
    const int bottom = std::min(ra.y + ra.height, rb.y + rb.height);
    if (left >= right || top >= bottom)
        return false;

    // Masks are built lazily here, which is why both sheets are taken non-const.
    a.BuildMask();
    b.BuildMask();
    const int aw = a.image->GetWidth();
    const int bw = b.image->GetWidth();
    // Each cel's origin in sheet pixels: column 2 of 33-wide cels starts at x = 66.
    const int aCelX = pa.column * ra.width;
    const int aCelY = pa.row * ra.height;
    const int bCelX = pb.column * rb.width;
    const int bCelY = pb.row * rb.height;
    for (int y = top; y < bottom; ++y)
    {
        // The mask covers the whole image, so a row is found from the cel's top row plus the
        // line's offset inside the cel, times the full image width.
        const uint8_t* aRow = a.mask.data() + size_t(aCelY + y - ra.y) * size_t(aw);
        const uint8_t* bRow = b.mask.data() + size_t(bCelY + y - rb.y) * size_t(bw);
        for (int x = left; x < right; ++x)
        {
            // Mirroring samples from the right: with width 33, local x 0 reads column 32.
            const int ax = pa.mirrored ? ra.width - 1 - (x - ra.x) : x - ra.x;
            const int bx = pb.mirrored ? rb.width - 1 - (x - rb.x) : x - rb.x;
            // Stops at the first pixel that is opaque in both cels.
            if (aRow[aCelX + ax] != 0 && bRow[bCelX + bx] != 0)
                return true;
        }
    }
    return false;
}

bool SpriteSheet::SolidAt(const CelPlacement& p, int px, int py)
{
    if (!IsValidCel(p.column, p.row))
        return false;
    const Vexo::Rect r = PlacedRect(*this, p);
    // The bounds are half-open, so a point on the right or bottom edge is outside.
    if (px < r.x || py < r.y || px >= r.x + r.width || py >= r.y + r.height)
        return false;
    BuildMask();
    const int cx = p.mirrored ? r.width - 1 - (px - r.x) : px - r.x;
    // Same indexing as Overlaps: cel origin plus local offset, rows of full image width.
    const size_t index =
        size_t(p.row * r.height + py - r.y) * size_t(image->GetWidth()) + size_t(p.column * r.width + cx);
    return mask[index] != 0;
}

} // namespace IronBarrage
