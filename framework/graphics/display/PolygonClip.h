#pragma once

// Clipping of textured polygons against a rectangle (Sutherland-Hodgman, one edge at a time),
// interpolating colour-free texture coordinates. A quad crossing the clip becomes a convex
// polygon of up to 8 corners.

#include "framework/graphics/display/RenderDevice.h"

#include <vector>

namespace Vexo
{

struct ClipBox
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f; // exclusive pixel edge
    float bottom = 0.0f;

    bool Contains(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Clips the convex polygon `in` to the box; `out` receives the result (empty when nothing is
// left). `scratch` is reused storage.
void ClipPolygon(const std::vector<RenderVertex>& in, const ClipBox& box, std::vector<RenderVertex>& out,
                 std::vector<RenderVertex>& scratch);

} // namespace Vexo
