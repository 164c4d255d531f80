#pragma once

// How an image is cut into texture pieces for the hardware layer. Along each edge of n pixels
// the piece size p is the next power of two >= n when that wastes less than 65 pixels;
// otherwise p is halved until the remainder n mod p is at most 63 or itself a power of two
// (an edge of 1024 or more uses the largest size). Full pieces of p follow one another and the
// last piece takes the remainder in a texture of the next power of two of its own length. Image
// texture flags: 1 (few pieces) uses the next power of two of the whole edge, 2 fixes pieces at
// 64. Every size stays within the device's limits.

#include "framework/graphics/Rect.h"

#include <vector>

namespace Vexo
{

struct TextureLimits
{
    int maxWidth = 1024; // powers of two, at most 1024
    int maxHeight = 1024;
    int minWidth = 1;
    int minHeight = 1;
    int maxAspect = 0; // largest width / height (or height / width) ratio; 0 unlimited
    bool powerOfTwoOnly = false;
};

// One run of pixels along an edge and the texture length that holds it.
struct EdgePiece
{
    int offset = 0;
    int length = 0;
    int textureLength = 0;
};

// One piece of an image: the part of the image it shows and its texture's size.
struct TexturePiece
{
    Rect area;
    int textureWidth = 0;
    int textureHeight = 0;
};

int NextPowerOfTwo(int n);

// The pieces along an edge of n pixels (none for n <= 0). `flags` are the image's texture flags.
std::vector<EdgePiece> SplitEdge(int n, int flags, int maxLength, int minLength, bool powerOfTwoOnly);

// The grid of pieces of a width x height image, row by row.
std::vector<TexturePiece> LayoutTexturePieces(int width, int height, int flags, const TextureLimits& limits);

} // namespace Vexo
