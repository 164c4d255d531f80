/*
 * Packs colour arithmetic on 0xRRGGBB values, cairo path builders that only append to the current
 * path, and part painters that clear the path, run a caller's PathFn and fill it. Body, Tube and
 * Glass take their gradient from the path's own extents, may stroke an outline and leave no path
 * behind. The raster steps work on premultiplied pixels: Bevel reads a blurred copy of alpha as a
 * height field, while Grime and Harden keep colour at or below alpha. Cels composes single
 * pictures into a sheet, and the two savers write under images/. The cairo context's path, source
 * and line settings are the only state passed between calls, so caps and joins set by one helper
 * stay for the next.
 */
#include "tools/assetgen/battle/Paint.h"

#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/core/Quantize.h"
#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/core/Svg.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{
namespace battle
{

Rgba Col(uint32_t rgb, float alpha)
{
    return RgbaFrom(rgb, alpha);
}

uint32_t Mix(uint32_t a, uint32_t b, float t)
{
    // Interpolates each 8-bit channel separately and rounds; bits above 24 in a or b are dropped.
    // Example: Mix(0x000000, 0xffffff, 0.5) gives 127.5, rounded to 128 per channel, so 0x808080.
    // A t outside 0..1 extrapolates and is then clamped to 0..255 per channel.
    auto ch = [&](int shift)
    {
        const float x = static_cast<float>((a >> shift) & 255);
        const float y = static_cast<float>((b >> shift) & 255);
        return static_cast<uint32_t>(std::clamp(std::lround(x + (y - x) * t), 0L, 255L)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

uint32_t Tone(uint32_t rgb, float f)
{
    // Example: Tone(0x65712e, 0.35) moves red 101 to 101 + 154 * 0.35 = 154.9, rounded to 155; a
    // negative f mixes towards black by -f.
    return f >= 0 ? Mix(rgb, 0xffffff, f) : Mix(rgb, 0x000000, -f);
}

void Source(cairo_t* cr, uint32_t rgb, double alpha)
{
    // Channels are scaled from 0..255 to cairo's 0..1 range.
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0,
                          alpha);
}

namespace
{
void AddStop(cairo_pattern_t* p, double at, uint32_t rgb, double alpha = 1.0)
{
    // Same channel conversion as Source, for a gradient stop at offset at.
    cairo_pattern_add_color_stop_rgba(p, at, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                                      (rgb & 255) / 255.0, alpha);
}
} // namespace

void Poly(cairo_t* cr, std::initializer_list<double> xy)
{
    bool first = true;
    // Reads the list as x, y pairs; the second condition stops before a lone trailing value, so an
    // odd count drops the last number instead of reading past the end.
    for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2)
    {
        if (first)
        {
            // The first pair starts a new sub-path, so the polygon is not joined to whatever the
            // path held before.
            cairo_move_to(cr, *it, *(it + 1));
            first = false;
        }
        else
        {
            cairo_line_to(cr, *it, *(it + 1));
        }
    }
    // Closing joins the last point back to the first, so callers list each corner once.
    cairo_close_path(cr);
}

void PolyV(cairo_t* cr, const std::vector<std::pair<double, double>>& pts)
{
    for (size_t i = 0; i < pts.size(); ++i)
    {
        if (i == 0)
        {
            cairo_move_to(cr, pts[i].first, pts[i].second);
        }
        else
        {
            cairo_line_to(cr, pts[i].first, pts[i].second);
        }
    }
    cairo_close_path(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Clamping keeps opposite corner arcs from overlapping: a 10 x 4 rectangle asked for r 5 gets
    // r 2, giving fully round ends.
    r = std::min({r, w / 2, h / 2});
    // A new sub-path stops cairo from drawing a line from any earlier current point to the first
    // arc.
    cairo_new_sub_path(cr);
    // The four arcs go clockwise from the top right corner; cairo joins each arc's end to the next
    // one's start, which makes the straight edges.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // A zero or negative radius would need a singular scale matrix, so nothing is added.
    if (rx <= 0 || ry <= 0)
    {
        return;
    }
    // The unit circle is built in a scaled frame; cairo stores path points in device space, so
    // restoring the matrix keeps the ellipse and undoes only the transform.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Body(cairo_t* cr, const PathFn& path, uint32_t base, double outline, uint32_t ink, float light,
          float dark)
{
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // The gradient runs from the extents' top left to a point 15% across at the bottom, so it is
    // mostly vertical with a slight slant. Example: extents 0..20 x 0..30 give a vector from (0,
    // 0) to (3, 30).
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x0 + (x1 - x0) * 0.15, y1);
    // Lighter tone at the top, the base colour 45% of the way down, the darker tone at the bottom.
    AddStop(p, 0.0, Tone(base, light));
    AddStop(p, 0.45, base);
    AddStop(p, 1.0, Tone(base, -dark));
    cairo_set_source(cr, p);
    // The path is preserved so the outline stroke can reuse it.
    cairo_fill_preserve(cr);
    // Destroying here drops only this function's reference; the context holds its own while the
    // pattern is its source.
    cairo_pattern_destroy(p);
    if (outline > 0)
    {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, outline);
        Source(cr, ink);
        cairo_stroke(cr);
    }
    // Clears the path that fill_preserve kept when no outline was stroked.
    cairo_new_path(cr);
}

void Tube(cairo_t* cr, const PathFn& path, uint32_t base, double outline, uint32_t ink)
{
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // Only the y extents are used: the gradient is vertical whatever the path's x range, with a
    // bright band a quarter of the way down and the darkest tone at the bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0.0, Tone(base, -0.2f));
    AddStop(p, 0.25, Tone(base, 0.45f));
    AddStop(p, 0.5, base);
    AddStop(p, 1.0, Tone(base, -0.6f));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (outline > 0)
    {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, outline);
        Source(cr, ink);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

void Fill(cairo_t* cr, const PathFn& path, uint32_t rgb, double alpha)
{
    cairo_new_path(cr);
    path(cr);
    Source(cr, rgb, alpha);
    cairo_fill(cr);
}

// Round caps and joins are set on the context and stay in effect after this call.
void Stroke(cairo_t* cr, const PathFn& path, uint32_t rgb, double width, double alpha)
{
    cairo_new_path(cr);
    path(cr);
    Source(cr, rgb, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Sets a round cap but leaves the line join as earlier calls set it.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t rgb, double width, double alpha)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Source(cr, rgb, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Glass(cairo_t* cr, const PathFn& path, uint32_t tint, double outline)
{
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // The gradient runs corner to corner across the extents, bright at the top left and dark at
    // the bottom right.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStop(p, 0.0, Tone(tint, 0.55f));
    AddStop(p, 0.35, tint);
    AddStop(p, 1.0, Tone(tint, -0.65f));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (outline > 0)
    {
        cairo_set_line_width(cr, outline);
        // The outline always uses kInk; there is no ink parameter.
        Source(cr, kInk);
        // stroke_preserve keeps the path because it becomes the clip for the highlights.
        cairo_stroke_preserve(cr);
    }
    // Highlight streak across the upper left part, clipped to the glass.
    cairo_save(cr);
    // The clip limits both highlights to the glass shape; the restore below removes it.
    cairo_clip(cr);
    const double w = x1 - x0;
    const double h = y1 - y0;
    // A band 25% of the width wide, leaning left as it goes down: 15% to 40% across at the top,
    // -5% to 20% at the bottom.
    cairo_move_to(cr, x0 + w * 0.15, y0);
    cairo_line_to(cr, x0 + w * 0.4, y0);
    cairo_line_to(cr, x0 + w * 0.2, y1);
    cairo_line_to(cr, x0 - w * 0.05, y1);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    // The spot sits 30% in from the top left with radius 12% of the shorter side, never under 0.8:
    // a 12 x 12 glass gets 1.44.
    cairo_arc(cr, x0 + w * 0.3, y0 + h * 0.3, std::max(0.8, std::min(w, h) * 0.12), 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void Rivets(cairo_t* cr, const std::vector<std::pair<double, double>>& at, double r, uint32_t base)
{
    for (const auto& [x, y] : at)
    {
        // A fresh path keeps the first arc from joining any leftover current point.
        cairo_new_path(cr);
        // A dark disc offset 0.3 r down and right acts as the shadow, then the lit disc is painted
        // over it at the given point.
        cairo_arc(cr, x + r * 0.3, y + r * 0.3, r, 0, 2 * kPi);
        Source(cr, Tone(base, -0.55f));
        cairo_fill(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        Source(cr, Tone(base, 0.35f));
        cairo_fill(cr);
    }
}

void Glow(cairo_t* cr, double cx, double cy, double r, uint32_t rgb, double alpha)
{
    if (r <= 0)
    {
        return;
    }
    // Both circles share a centre; alpha falls to 45% at 0.4 r and to zero at r, so the disc has
    // no visible edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    AddStop(p, 0.0, rgb, alpha);
    AddStop(p, 0.4, rgb, alpha * 0.45);
    AddStop(p, 1.0, rgb, 0.0);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void EnemyEmblem(cairo_t* cr, double cx, double cy, double r)
{
    // The outline width scales with the radius but is at least 0.6.
    Body(
        cr, [&](cairo_t* c) { Ellipse(c, cx, cy, r, r); }, kEnemyRed, std::max(0.6, r * 0.15));
    Fill(
        cr,
        [&](cairo_t* c)
        {
            // Four points: the tip above the centre, two wing tips below, and a notch 0.18 r below
            // the centre between them.
            Poly(c, {cx, cy - r * 0.62, cx + r * 0.55, cy + r * 0.5, cx, cy + r * 0.18, cx - r * 0.55,
                     cy + r * 0.5});
        },
        0x151515);
}

namespace
{
// Separable blur of the alpha channel only.
std::vector<float> BlurAlpha(const Raster& image, float radius)
{
    const int w = image.Width();
    const int h = image.Height();
    // Copies alpha into a flat row-major array, one float per pixel.
    std::vector<float> a(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < a.size(); ++i)
    {
        a[i] = image.Pixels()[i].a;
    }
    // Sigma is half the radius, at least 0.3; the kernel reaches 3 sigma each side, at least one
    // tap. Example: radius 1.5 gives sigma 0.75 and half ceil(2.25) = 3, so 7 taps.
    const float sigma = std::max(0.3f, radius / 2.0f);
    const int half = std::max(1, static_cast<int>(std::ceil(sigma * 3)));
    std::vector<float> k(2 * half + 1);
    float sum = 0;
    for (int i = -half; i <= half; ++i)
    {
        k[i + half] = std::exp(-(i * i) / (2 * sigma * sigma));
        sum += k[i + half];
    }
    for (float& v : k)
    {
        // Normalising makes the weights sum to 1, so a large opaque area stays at 1.
        v /= sum;
    }
    std::vector<float> tmp(a.size());
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            float acc = 0;
            for (int i = -half; i <= half; ++i)
            {
                const int sx = x + i;
                // Taps outside the image add nothing and the weights are not renormalised, so
                // alpha near the borders comes out lower, as if the image were padded with
                // transparency.
                if (sx >= 0 && sx < w)
                {
                    acc += a[static_cast<size_t>(y) * w + sx] * k[i + half];
                }
            }
            tmp[static_cast<size_t>(y) * w + x] = acc;
        }
    }
    // The vertical pass reads the horizontal result, completing the two-dimensional Gaussian.
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            float acc = 0;
            for (int i = -half; i <= half; ++i)
            {
                const int sy = y + i;
                if (sy >= 0 && sy < h)
                {
                    acc += tmp[static_cast<size_t>(sy) * w + x] * k[i + half];
                }
            }
            a[static_cast<size_t>(y) * w + x] = acc;
        }
    }
    return a;
}
} // namespace

void Bevel(Raster& image, float radius, float strength)
{
    const int w = image.Width();
    const int h = image.Height();
    // The blurred alpha serves as height, rising from 0 outside a shape to 1 well inside it.
    const std::vector<float> height = BlurAlpha(image, radius);
    auto at = [&](int x, int y)
    {
        // Neighbour reads are clamped to the image, so border pixels compare against themselves on
        // the outer side.
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return height[static_cast<size_t>(y) * w + x];
    };
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            Raster::Px& p = image.At(x, y);
            // Fully transparent pixels keep their colour.
            if (p.a <= 0.0f)
            {
                continue;
            }
            // Central differences; gx + gy is positive where height increases towards the bottom
            // right, that is on edges facing the top left.
            const float gx = at(x + 1, y) - at(x - 1, y);
            const float gy = at(x, y + 1) - at(x, y - 1);
            // The slope is scaled by strength and clamped to -1..1; a flat interior gives s = 0,
            // which takes the else branch with f = 1 and leaves the pixel unchanged.
            const float s = std::clamp((gx + gy) * strength, -1.0f, 1.0f);
            if (s > 0)
            {
                // Premultiplied white is (a, a, a), so this moves colour up to 70% of the way
                // towards white without exceeding alpha.
                p.r += (p.a - p.r) * s * 0.7f;
                p.g += (p.a - p.g) * s * 0.7f;
                p.b += (p.a - p.b) * s * 0.7f;
            }
            else
            {
                // Shaded edges are darkened by at most 80%: s = -1 gives f = 0.2.
                const float f = 1.0f + s * 0.8f;
                p.r *= f;
                p.g *= f;
                p.b *= f;
            }
        }
    }
}

void Grime(Raster& image, uint64_t seed, float scale, float amount)
{
    Noise noise(seed);
    for (int y = 0; y < image.Height(); ++y)
    {
        for (int x = 0; x < image.Width(); ++x)
        {
            Raster::Px& p = image.At(x, y);
            if (p.a <= 0.0f)
            {
                continue;
            }
            // Noise coordinates are pixel positions divided by scale, so a larger scale gives
            // larger blotches.
            const float n = noise.Fractal(x / scale, y / scale, 3);
            // n = 0.5 leaves colour as it is, n = 0 scales it by 1 - amount and n = 1 by 1 +
            // amount; with amount 0.2 the factor spans 0.8 to 1.2.
            const float f = 1.0f - amount + amount * 2.0f * n;
            // Brightened colour is capped at alpha so it stays valid premultiplied.
            p.r = std::min(p.a, p.r * f);
            p.g = std::min(p.a, p.g * f);
            p.b = std::min(p.a, p.b * f);
        }
    }
}

Raster Inked(const Raster& image, float width, uint32_t ink, float alpha)
{
    // The outline layer is made first and the picture is drawn over it at the origin, so the ink
    // lies beneath the picture.
    Raster out = Outline(image, Col(ink, alpha), width);
    DrawOver(out, image, 0, 0);
    return out;
}

void Harden(Raster& image, float cut)
{
    for (Raster::Px& p : image.Pixels())
    {
        // Pixels below cut are cleared entirely, colour included.
        if (p.a < cut)
        {
            p = {};
        }
        else if (p.a < 1.0f)
        {
            // Keep the anti-aliased edge but make it count: at least half covered.
            const float a = std::max(p.a, 0.5f);
            // Colour is scaled by the same factor as alpha to keep its unpremultiplied value.
            // Example: a = 0.35 with cut 0.3 becomes 0.5 with k ≈ 1.43; a = 0.8 is already above
            // 0.5 and keeps k = 1. Opaque pixels are untouched.
            const float k = a / p.a;
            p = {std::min(a, p.r * k), std::min(a, p.g * k), std::min(a, p.b * k), a};
        }
    }
}

void Scale(Raster& image, float factor)
{
    for (Raster::Px& p : image.Pixels())
    {
        // Alpha is scaled with the colour, so a factor below 1 also makes the picture more
        // transparent.
        p = {p.r * factor, p.g * factor, p.b * factor, p.a * factor};
    }
}

Raster Paint(int width, int height, const std::function<void(cairo_t*)>& draw)
{
    return RenderCairo(width, height, draw);
}

Raster Cels(int columns, int rows, int w, int h, const std::function<Raster(int column, int row)>& cel)
{
    // The sheet is columns * w by rows * h; cel is called row by row, left to right.
    Raster sheet(columns * w, rows * h);
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < columns; ++c)
        {
            const Raster one = cel(c, r);
            // Cels larger than w x h are cropped to their top-left part; smaller ones leave the
            // rest of their slot as the new sheet started.
            for (int y = 0; y < std::min(h, one.Height()); ++y)
            {
                for (int x = 0; x < std::min(w, one.Width()); ++x)
                {
                    sheet.At(c * w + x, r * h + y) = one.At(x, y);
                }
            }
        }
    }
    return sheet;
}

bool Save(Context& ctx, const std::string& name, const Raster& image)
{
    // The name gets the images/ prefix and the .png suffix.
    return WritePng(ctx, "images/" + name + ".png", image);
}

bool SaveInPalette(Context& ctx, const std::string& name, const Raster& image)
{
    // An empty picture is reported as a failure before any encoding.
    if (image.Empty())
        return ctx.Fail("empty picture for " + name);
    // Pixels are converted to 8-bit RGBA and quantized before encoding.
    const std::vector<uint8_t> bytes =
        EncodePngRgba8(image.Width(), image.Height(), QuantizeRgba8(image.ToRgba8()));
    // An empty byte vector is taken as an encoder failure.
    if (bytes.empty())
        return ctx.Fail("PNG encoding failed for " + name);
    return ctx.Write("images/" + name + ".png", bytes);
}

} // namespace battle
} // namespace assetgen
