#pragma once

namespace Vexo
{

// How a source pixel is combined with the destination. Font layers use -1 ("keep the
// current mode"), which is why the underlying type is a plain int.
enum class DrawMode : int
{
    Normal = 0,   // alpha blending
    Additive = 1, // saturating add
};

} // namespace Vexo
