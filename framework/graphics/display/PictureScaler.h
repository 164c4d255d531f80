#pragma once

// Smooth scaling of the 32-bit frame into its place in the window, for presenting at a scale
// that is not a whole number (640 x 480 shown at 1440 x 1080, for example).
//
// Each window pixel is interpolated linearly between the four frame pixels around its centre,
// with positions and weights in 1/256 of a pixel. The scaling is separable: every frame row that
// a part needs is scaled horizontally once, and each window row mixes two of those. Because
// every window pixel depends only on its own place, a part scaled alone equals that part of the
// whole picture scaled, so a present can scale only what changed (AffectedArea).
//
// Pixels are 32-bit words with 8-bit channels; all four bytes are scaled alike.

#include "framework/graphics/Rect.h"

#include <cstdint>
#include <vector>

namespace Vexo
{

class PictureScaler
{
public:
    // Prepares scaling a `fromWidth` x `fromHeight` picture to `toWidth` x `toHeight`. False
    // (and nothing scales) when a size is below 2 x 2 in the picture or empty in the window.
    bool Configure(int fromWidth, int fromHeight, int toWidth, int toHeight);
    bool IsConfigured() const { return configured; }
    int FromWidth() const { return fromWidth; }
    int FromHeight() const { return fromHeight; }
    int ToWidth() const { return toWidth; }
    int ToHeight() const { return toHeight; }

    // The window pixels that depend on any picture pixel in `changed` (picture coordinates).
    Rect AffectedArea(const Rect& changed) const;

    // Scales the window pixels in `part` (window coordinates, inside the scaled picture) from
    // `from` (the whole picture, rows `fromPitch` bytes apart) into `to`, which points at the
    // part's first pixel with rows `toPitch` bytes apart.
    void Scale(const uint32_t* from, int fromPitch, const Rect& part, uint32_t* to, int toPitch);

private:
    // For each window column (row): the first of its two picture columns (rows) and the second
    // one's weight out of 256. The first is never the last column, so both are inside.
    struct Axis
    {
        std::vector<int> first;
        std::vector<uint16_t> weight;
        std::vector<uint16_t> factors; // per index: 4 x (256 - weight), 4 x weight
        void Build(int from, int to);
    };
    void ScaleRow(const uint32_t* row, int left, int count, uint16_t* out);

    Axis columns;
    Axis rows;
    int fromWidth = 0;
    int fromHeight = 0;
    int toWidth = 0;
    int toHeight = 0;
    bool configured = false;
    std::vector<uint16_t> rowA; // picture rows scaled horizontally: 4 channels per pixel
    std::vector<uint16_t> rowB;
    std::vector<uint16_t> wide; // the picture pixels a row reads, 4 channels of 16 bits each
};

} // namespace Vexo
