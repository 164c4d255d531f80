#pragma once

// A picture cut into a grid of equal cels: the game's unit of drawing and of collision. The game
// application loads one sheet per row of its image table; scenery animations and bosses load
// their own. A cel is drawn by its top-left corner or centred, optionally mirrored left to right,
// and two cels collide when an opaque pixel of one lies on an opaque pixel of the other.
//
// The collision mask (one byte per pixel: the pixel's alpha) is built when the sheet is loaded
// with a mask, or on the first collision test otherwise. Sheets are loaded on the loading thread
// and drawn and tested on the main thread only.

#include "framework/graphics/MemoryImage.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexo
{
class Graphics;
}

namespace IronBarrage
{

// Where a cel is placed for a collision test.
struct CelPlacement
{
    int x = 0;
    int y = 0;
    bool centred = true; // (x, y) is the cel's centre; otherwise its top-left corner
    int column = 0;
    int row = 0;
    bool mirrored = false; // sampled right to left
};

class SpriteSheet
{
public:
    SpriteSheet() = default;
    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;

    // Loads the picture (program path without extension, e.g. "images\\tank") and cuts it into
    // columns x rows cels; with buildMask the collision mask is made at once. False (the sheet
    // keeps no picture) when no file form of the picture exists or it cannot be decoded.
    bool Load(const std::string& path, int columns, int rows, bool buildMask = false);
    // Takes a picture made elsewhere (tests, generated pictures).
    void SetImage(std::unique_ptr<Vexo::MemoryImage> picture, int columns, int rows);

    bool IsLoaded() const { return image != nullptr; }
    Vexo::MemoryImage* GetImage() const { return image.get(); }
    int GetColumns() const { return columns; }
    int GetRows() const { return rows; }
    int GetCelWidth() const { return image ? image->GetWidth() / columns : 0; }
    int GetCelHeight() const { return image ? image->GetHeight() / rows : 0; }
    bool IsValidCel(int column, int row) const
    {
        return image && column >= 0 && column < columns && row >= 0 && row < rows && GetCelWidth() > 0 &&
               GetCelHeight() > 0;
    }

    // Draws cel (column, row) with its top-left corner at (x, y), or its centre when centred.
    // A cel outside the grid draws nothing.
    void DrawCel(Vexo::Graphics* g, int x, int y, bool centred, int column, int row = 0,
                 bool mirrored = false) const;

    // Builds the collision mask now (idempotent).
    void BuildMask();
    bool HasMask() const { return !mask.empty(); }

    // True when the two cels' rectangles intersect and some pixel inside the intersection is
    // opaque (alpha not 0) in both. Cels outside their grids never overlap.
    static bool Overlaps(SpriteSheet& a, const CelPlacement& pa, SpriteSheet& b, const CelPlacement& pb);
    // True when the point (px, py) lies on an opaque pixel of the placed cel.
    bool SolidAt(const CelPlacement& placement, int px, int py);

private:
    std::unique_ptr<Vexo::MemoryImage> image;
    int columns = 1;
    int rows = 1;
    std::vector<uint8_t> mask; // width * height alpha values, empty until built
};

} // namespace IronBarrage
