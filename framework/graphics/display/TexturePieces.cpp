/*
 * Cuts each edge of an image into runs with SplitEdge, then crosses the column runs with the row
 * runs to form a grid of pieces, row by row. PieceSize chooses one run length per edge. Every run
 * except the last is that long; the last takes whatever remains. The device's aspect limit is
 * applied afterwards, piece by piece.
 */
#include "framework/graphics/display/TexturePieces.h"

#include "framework/graphics/MemoryImage.h"

#include <algorithm>

namespace Vexo
{

namespace
{

bool IsPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// The largest power of two <= n (n >= 1).
int FloorPowerOfTwo(int n)
{
    int p = 1;
    while (p <= n / 2)
        p *= 2;
    return p;
}

int PieceSize(int n, int flags, int maxLength, bool powerOfTwoOnly)
{
    if (flags & MemoryImage::kTextureFixed64)
        return 64;
    if (n >= maxLength)
        return maxLength;
    int p = NextPowerOfTwo(n);
    // An edge of 960 gives p = 1024, which wastes 64 pixels, so 1024 is kept.
    if ((flags & MemoryImage::kTextureFewPieces) || powerOfTwoOnly || p - n < 65)
        return p;
    // An edge of 300 would use 512 and waste 212, so p is halved to 256. The remainder 44 is at
    // most 63, so the loop stops at 256.
    while (p > 1)
    {
        p /= 2;
        int remainder = n % p;
        if (remainder <= 63 || IsPowerOfTwo(remainder))
            break;
    }
    return p;
}

} // namespace

int NextPowerOfTwo(int n)
{
    int p = 1;
    // The cap at 2^30 stops p * 2 from overflowing int for very large n.
    while (p < n && p < (1 << 30))
        p *= 2;
    return p;
}

std::vector<EdgePiece> SplitEdge(int n, int flags, int maxLength, int minLength, bool powerOfTwoOnly)
{
    std::vector<EdgePiece> pieces;
    if (n <= 0)
        return pieces;
    // A maximum of 1500 is clamped to 1024. A maximum of 600 is rounded down to 512.
    maxLength = FloorPowerOfTwo(std::clamp(maxLength, 1, 1024));
    minLength = std::clamp(minLength, 1, maxLength);
    int p = std::clamp(PieceSize(n, flags, maxLength, powerOfTwoOnly), minLength, maxLength);
    const bool fixed = (flags & MemoryImage::kTextureFixed64) != 0;
    for (int offset = 0; offset < n; offset += p)
    {
        int length = std::min(p, n - offset);
        // For an edge of 300 with p = 256, the runs are 256 and 44. The 44-pixel run goes into a
        // texture of NextPowerOfTwo(44) = 64. With fixed pieces, every texture stays at p.
        int textureLength = length == p || fixed ? p : std::clamp(NextPowerOfTwo(length), minLength, p);
        pieces.push_back(EdgePiece{offset, length, textureLength});
    }
    return pieces;
}

std::vector<TexturePiece> LayoutTexturePieces(int width, int height, int flags, const TextureLimits& limits)
{
    std::vector<TexturePiece> pieces;
    const std::vector<EdgePiece> columns =
        SplitEdge(width, flags, limits.maxWidth, limits.minWidth, limits.powerOfTwoOnly);
    const std::vector<EdgePiece> rows =
        SplitEdge(height, flags, limits.maxHeight, limits.minHeight, limits.powerOfTwoOnly);
    pieces.reserve(columns.size() * rows.size());
    for (const EdgePiece& row : rows)
    {
        for (const EdgePiece& column : columns)
        {
            TexturePiece piece{Rect(column.offset, row.offset, column.length, row.length),
                               column.textureLength, row.textureLength};
            // A device with a largest aspect ratio gets the short side of a piece lengthened.
            if (limits.maxAspect > 0)
            {
                // With maxAspect 8, a 1024 x 64 piece is lengthened to 1024 x 128. Doubling stops
                // once the short side reaches the device maximum, so the ratio can still exceed
                // maxAspect.
                while (piece.textureWidth > piece.textureHeight * limits.maxAspect &&
                       piece.textureHeight < limits.maxHeight)
                    piece.textureHeight *= 2;
                while (piece.textureHeight > piece.textureWidth * limits.maxAspect &&
                       piece.textureWidth < limits.maxWidth)
                    piece.textureWidth *= 2;
            }
            pieces.push_back(piece);
        }
    }
    return pieces;
}

} // namespace Vexo
