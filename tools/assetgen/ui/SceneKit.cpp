/*
 * Paints screen pictures in place on a Raster: gradients, noise-driven clouds and ridges, round
 * lights and darkening passes each walk the pixels they cover and blend into what is already
 * there, so the order of calls is the order of layers from back to front. Logo and Label set text
 * glyph by glyph with a Typeface into a coverage mask, then stack shadow, outline and fill built
 * from that mask. Blends use the over rule on premultiplied colour, so a layer's alpha scales its
 * colour.
 */
#include "tools/assetgen/ui/SceneKit.h"

#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/core/Rng.h"
#include "tools/assetgen/core/Svg.h"
#include "tools/assetgen/core/Typeface.h"

#include <algorithm>
#include <cmath>

namespace assetgen::scene
{

namespace
{

// Blends every channel, alpha included; t outside 0 to 1 extrapolates.
Rgba Lerp(Rgba a, Rgba b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Stops must be non-empty and sorted by at. Example: stops at 0, 0.5 and 1 with t = 0.75 stop at i
// = 2, giving k = (0.75 - 0.5) / 0.5 = 0.5, halfway between the last two colours.
Rgba GradientAt(const std::vector<Stop>& stops, float t)
{
    if (t <= stops.front().at)
    {
        return RgbaFrom(stops.front().rgb);
    }
    for (size_t i = 1; i < stops.size(); ++i)
    {
        if (t <= stops[i].at)
        {
            // The floor on the divisor keeps two stops at the same position from dividing by zero.
            const float k = (t - stops[i - 1].at) / std::max(1e-6f, stops[i].at - stops[i - 1].at);
            return Lerp(RgbaFrom(stops[i - 1].rgb), RgbaFrom(stops[i].rgb), k);
        }
    }
    // Past the last stop the last colour holds.
    return RgbaFrom(stops.back().rgb);
}

} // namespace

void VerticalGradient(Raster& image, const std::vector<Stop>& stops, int y0, int y1)
{
    // A negative y1, the default, means down to the bottom of the picture.
    if (y1 < 0)
    {
        y1 = image.Height();
    }
    for (int y = std::max(0, y0); y < std::min(image.Height(), y1); ++y)
    {
        // Rows are sampled at their centre and measured against the whole band even when it is
        // clipped, so a band running off the picture keeps its colours. With y0 = 0 and y1 = 480,
        // row 0 gets t ≈ 0.001 and row 479 gets t ≈ 0.999.
        const Rgba c = GradientAt(stops, (y - y0 + 0.5f) / std::max(1, y1 - y0));
        for (int x = 0; x < image.Width(); ++x)
        {
            image.Set(x, y, c);
        }
    }
}

void Clouds(Raster& image, uint64_t seed, Rgba lit, Rgba shade, float coverage, float scale, int y0, int y1)
{
    const Noise noise(seed);
    for (int y = std::max(0, y0); y < std::min(image.Height(), y1); ++y)
    {
        // Thinner towards the band's edges.
        const float band = std::sin(3.14159f * (y - y0) / std::max(1, y1 - y0));
        for (int x = 0; x < image.Width(); ++x)
        {
            // Dividing y by a smaller scale packs more noise variation into each row, which
            // flattens the puffs into wide shapes.
            const float n = noise.Fractal(x / scale, y / (scale * 0.55f), 5);
            // Noise above 1 - coverage becomes cloud, reaching full density 1/3 above that
            // threshold. With coverage 0.45 and mid-band n = 0.75: (0.75 - 0.55) * 3 = 0.6.
            const float d = std::clamp((n - (1.0f - coverage)) * 3.0f * band, 0.0f, 1.0f);
            if (d <= 0)
            {
                continue;
            }
            // Light from the top left: compare with a sample further down-right.
            const float n2 = noise.Fractal((x + 3) / scale, (y + 4) / (scale * 0.55f), 5);
            // Positive when the noise is denser here than down-right, which is read as a lit
            // top-left face; 0.5 is the neutral tone.
            const float light = std::clamp(0.5f + (n - n2) * 6.0f, 0.0f, 1.0f);
            Rgba c = Lerp(shade, lit, light);
            // Opacity comes from density and lit's alpha only; shade's alpha is overwritten.
            c.a = d * lit.a;
            Raster::Px& p = image.At(x, y);
            // Premultiply, then composite over the existing pixel.
            const Raster::Px s{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
            p = {s.r + p.r * (1 - s.a), s.g + p.g * (1 - s.a), s.b + p.b * (1 - s.a), s.a + p.a * (1 - s.a)};
        }
    }
}

void Ridge(Raster& image, uint64_t seed, int baseY, float amplitude, float scale, uint32_t top,
           uint32_t bottom, float rimLight)
{
    const Noise noise(seed);
    const Rgba t = RgbaFrom(top);
    const Rgba b = RgbaFrom(bottom);
    for (int x = 0; x < image.Width(); ++x)
    {
        // A noise value of 0.5 puts the crest at baseY, and each 0.5 away from it moves the crest
        // by amplitude; larger noise raises it, since smaller y is higher.
        const float crest = baseY - amplitude * (noise.Fractal(x / scale, 0.5f, 5) - 0.5f) * 2.0f;
        // Noise difference across four pixels; the rim below grows only where it is negative,
        // where the noise falls to the right.
        const float slope =
            (noise.Fractal((x + 2) / scale, 0.5f, 5) - noise.Fractal((x - 2) / scale, 0.5f, 5));
        for (int y = std::max(0, static_cast<int>(std::floor(crest))); y < image.Height(); ++y)
        {
            // Antialiases the crest. With crest at 100.3, row 100 gets 0.7 coverage and every row
            // below gets full coverage.
            const float cover = std::clamp(y + 1 - crest, 0.0f, 1.0f);
            // 0 at the crest and 1 at the picture's bottom; the floor of 1 stops a division by
            // zero when the crest is near the bottom.
            const float k = std::clamp(
                (y - crest) / std::max(1.0f, static_cast<float>(image.Height()) - crest), 0.0f, 1.0f);
            Rgba c = Lerp(t, b, k);
            // Slopes facing the light get a rim near the crest.
            if (rimLight > 0 && y - crest < 3)
            {
                const float rim =
                    std::clamp(-slope * 25.0f, 0.0f, 1.0f) * rimLight * (1 - (y - crest) / 3.0f);
                c = Lerp(c, {1, 0.95f, 0.8f, 1}, rim);
            }
            Raster::Px& p = image.At(x, y);
            p = {c.r * cover + p.r * (1 - cover), c.g * cover + p.g * (1 - cover),
                 c.b * cover + p.b * (1 - cover), cover + p.a * (1 - cover)};
        }
    }
}

void Vignette(Raster& image, float strength)
{
    const float cx = image.Width() / 2.0f;
    const float cy = image.Height() / 2.0f;
    const float maxD = std::sqrt(cx * cx + cy * cy);
    for (int y = 0; y < image.Height(); ++y)
    {
        for (int x = 0; x < image.Width(); ++x)
        {
            // d is 0 at the centre and 1 at the corners. With strength 0.6, a corner keeps 0.4 of
            // its colour, and a point halfway out keeps about 0.87 because 0.5^2.2 ≈ 0.22. Alpha
            // is left alone.
            const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / maxD;
            const float k = 1.0f - strength * std::pow(d, 2.2f);
            Raster::Px& p = image.At(x, y);
            p.r *= k;
            p.g *= k;
            p.b *= k;
        }
    }
}

void AddLight(Raster& image, float cx, float cy, float radius, Rgba colour)
{
    // The bounding square is clipped to the picture; the + 1 makes up for truncation on the far
    // side.
    const int x0 = std::max(0, static_cast<int>(cx - radius));
    const int x1 = std::min(image.Width(), static_cast<int>(cx + radius) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - radius));
    const int y1 = std::min(image.Height(), static_cast<int>(cy + radius) + 1);
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius;
            if (d >= 1)
            {
                continue;
            }
            // Quadratic falloff: full colour.a at the centre, zero at the radius.
            const float k = (1 - d) * (1 - d) * colour.a;
            Raster::Px& p = image.At(x, y);
            p.r = std::min(1.0f, p.r + colour.r * k);
            p.g = std::min(1.0f, p.g + colour.g * k);
            p.b = std::min(1.0f, p.b + colour.b * k);
            // Light added to transparent pixels would be invisible, so alpha is raised to at least
            // the brightest channel.
            p.a = std::min(1.0f, std::max({p.a, p.r, p.g, p.b}));
        }
    }
}

void Grain(Raster& image, uint64_t seed, float amount)
{
    AddGrain(image, seed, amount);
}

void Weather(Raster& image, uint64_t seed, float scale, float amount)
{
    const Noise noise(seed);
    for (int y = 0; y < image.Height(); ++y)
    {
        for (int x = 0; x < image.Width(); ++x)
        {
            const float n = noise.Fractal(x / scale, y / scale, 4);
            // Darkening starts where the noise passes 0.45 and is full from 0.85. With amount
            // 0.08, the darkest pixels keep 92% of their colour.
            const float k = 1.0f - amount * std::clamp((n - 0.45f) * 2.5f, 0.0f, 1.0f);
            Raster::Px& p = image.At(x, y);
            p.r *= k;
            p.g *= k;
            p.b *= k;
        }
    }
}

Raster Logo(const std::string& text, const LogoStyle& style)
{
    Typeface face;
    // On a font failure an empty raster is returned.
    if (!face.Open(style.face, 64) || !face.FitCapHeight(style.capHeight))
    {
        return {};
    }
    // Letters one by one so that tracking applies.
    const int pad =
        static_cast<int>(style.outlineWidth + style.bevel + std::max(style.shadowDx, style.shadowDy) + 8);
    int width = 0;
    Typeface::Glyph g;
    // Measuring pass: each rendered glyph adds its advance plus tracking, trailing letter
    // included, and kerning between neighbours is added even when a glyph fails to render. The
    // drawing pass below must step the pen the same way to stay inside the width.
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (face.Render(static_cast<unsigned char>(text[i]), g))
        {
            width += g.advance + style.tracking;
        }
        if (i + 1 < text.size())
        {
            width +=
                face.Kerning(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]));
        }
    }
    const int w = width + 2 * pad;
    const int h = face.Ascent() + face.Descent() + 2 * pad;
    Raster mask(w, h);
    int pen = pad;
    const int base = pad + face.Ascent();
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (face.Render(static_cast<unsigned char>(text[i]), g))
        {
            DrawOver(mask, g.image, pen + g.left, base - g.top);
            pen += g.advance + style.tracking;
        }
        if (i + 1 < text.size())
        {
            pen += face.Kerning(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]));
        }
    }
    // Letter face: gradient from the cap top to the baseline, with a bright horizon band.
    const float capTop = static_cast<float>(base - style.capHeight);
    Raster letters(w, h);
    const Rgba top = RgbaFrom(style.top);
    const Rgba mid = RgbaFrom(style.middle);
    const Rgba bot = RgbaFrom(style.bottom);
    // The mask blurred by the bevel radius serves as a height field whose slope shades the edges.
    const Raster height = Blur(mask, style.bevel);
    for (int y = 0; y < h; ++y)
    {
        // t runs from 0 at the cap top to 1 at the baseline and clamps outside. With capHeight 60,
        // row capTop + 30 gets the middle colour, and the horizon band covers rows about 29 to 33.
        const float t = std::clamp((y - capTop) / style.capHeight, 0.0f, 1.0f);
        Rgba c = t < 0.5f ? Lerp(top, mid, t * 2) : Lerp(mid, bot, (t - 0.5f) * 2);
        if (t > 0.48f && t < 0.56f)
        {
            c = Lerp(c, top, 0.35f); // horizon reflection
        }
        for (int x = 0; x < w; ++x)
        {
            const float a = mask.At(x, y).a;
            if (a <= 0)
            {
                continue;
            }
            // Bevel: slope of the blurred mask against light from the top left.
            const float hx = (x + 1 < w ? height.At(x + 1, y).a : 0) - (x > 0 ? height.At(x - 1, y).a : 0);
            const float hy = (y + 1 < h ? height.At(x, y + 1).a : 0) - (y > 0 ? height.At(x, y - 1).a : 0);
            // Positive on edges where the height rises to the right and downward, which are the
            // letters' top-left sides, so those sides brighten.
            const float light = std::clamp((hx + hy) * 1.6f, -1.0f, 1.0f);
            Rgba s = light > 0 ? Lerp(c, {1, 1, 1, 1}, light * 0.8f) : Lerp(c, {0, 0, 0, 1}, -light * 0.7f);
            // Alpha comes from the unblurred mask so the letter edges stay sharp.
            letters.Set(x, y, {s.r, s.g, s.b, a});
        }
    }
    Raster out(w, h);
    // The shadow is cast from the outlined shape, so it also falls behind the outline.
    const Raster shadow =
        Blur(Silhouette(Outline(mask, {1, 1, 1, 1}, style.outlineWidth), {0, 0, 0, 0.65f}), 3);
    DrawOver(out, shadow, style.shadowDx, style.shadowDy);
    DrawOver(out, Outline(mask, RgbaFrom(style.outline), style.outlineWidth), 0, 0);
    DrawOver(out, letters, 0, 0);
    return out;
}

bool Svg(Context& ctx, const std::string& source, int w, int h, Raster& out)
{
    return RenderSvgSource(ctx, source, w, h, out);
}

void DrawScaled(Raster& dst, const Raster& src, int x, int y, int w, int h, float opacity)
{
    DrawOver(dst, Resize(src, w, h), x, y, opacity);
}

void Label(Raster& dst, const std::string& text, const FaceName& face, int capHeight, int x, int baseline,
           Rgba colour, float outline, bool centred, int tracking)
{
    Typeface tf;
    if (!tf.Open(face, 32) || !tf.FitCapHeight(capHeight))
    {
        return;
    }
    const int pad = static_cast<int>(outline) + 4;
    // The width allows tracking for every character, which covers the pen's travel below.
    Raster mask(tf.Measure(text) + static_cast<int>(text.size()) * tracking + 2 * pad,
                tf.Ascent() + tf.Descent() + 2 * pad);
    int pen = pad;
    Typeface::Glyph g;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (tf.Render(static_cast<unsigned char>(text[i]), g))
        {
            DrawOver(mask, g.image, pen + g.left, pad + tf.Ascent() - g.top);
            pen += g.advance + tracking;
        }
        if (i + 1 < text.size())
        {
            pen += tf.Kerning(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]));
        }
    }
    Raster out(mask.Width(), mask.Height());
    if (outline > 0)
    {
        // The drop shadow, offset (1, 2), is drawn only for outlined text.
        DrawOver(out, Blur(Silhouette(mask, {0, 0, 0, 0.6f}), 2), 1, 2);
        DrawOver(out, Outline(mask, {0.03f, 0.03f, 0.03f, 1}, outline), 0, 0);
    }
    DrawOver(out, Silhouette(mask, colour), 0, 0);
    // pen - pad is the laid-out width, so when centred x is the middle of the text.
    const int left = centred ? x - (pen - pad) / 2 : x;
    // Shifts by the padding and the ascent so that the mask's baseline lands on baseline.
    DrawOver(dst, out, left - pad, baseline - pad - tf.Ascent());
}

} // namespace assetgen::scene
