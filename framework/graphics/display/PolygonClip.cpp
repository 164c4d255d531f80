/*
 * Clips by running the polygon through four half-plane passes, one per box edge, swapping between
 * `out` and `scratch` so that no pass reads the list it is writing. Each pass keeps the corners on
 * the inner side and adds an interpolated corner wherever an edge crosses the line.
 */
#include "framework/graphics/display/PolygonClip.h"

namespace Vexo
{

namespace
{

RenderVertex Between(const RenderVertex& a, const RenderVertex& b, float t)
{
    // Starting from a copy of `a` carries its colour into the new corner unchanged; only the
    // position and texture coordinates are interpolated.
    RenderVertex v = a;
    v.x = a.x + (b.x - a.x) * t;
    v.y = a.y + (b.y - a.y) * t;
    v.u = a.u + (b.u - a.u) * t;
    v.v = a.v + (b.v - a.v) * t;
    return v;
}

// Keeps the part of the polygon where distance(v) >= 0.
template <typename Distance>
void ClipEdge(const std::vector<RenderVertex>& in, std::vector<RenderVertex>& out, Distance distance)
{
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i)
    {
        const RenderVertex& a = in[i];
        const RenderVertex& b = in[(i + 1) % n];
        const float da = distance(a);
        const float db = distance(b);
        if (da >= 0.0f)
            out.push_back(a);
        // The two signs differ here, so da - db is never zero. With da = 2 and db = -6, the
        // crossing lies at t = 2 / 8 = 0.25 of the way from a to b.
        if ((da >= 0.0f) != (db >= 0.0f))
            out.push_back(Between(a, b, da / (da - db)));
    }
}

} // namespace

void ClipPolygon(const std::vector<RenderVertex>& in, const ClipBox& box, std::vector<RenderVertex>& out,
                 std::vector<RenderVertex>& scratch)
{
    out = in;
    ClipEdge(out, scratch, [&](const RenderVertex& v) { return v.x - box.left; });
    ClipEdge(scratch, out, [&](const RenderVertex& v) { return box.right - v.x; });
    ClipEdge(out, scratch, [&](const RenderVertex& v) { return v.y - box.top; });
    ClipEdge(scratch, out, [&](const RenderVertex& v) { return box.bottom - v.y; });
    // Fewer than three corners enclose no area, so they are dropped.
    if (out.size() < 3)
        out.clear();
}

} // namespace Vexo
