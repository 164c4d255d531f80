/*
 * Turns descriptor layers into drawable text: it picks and scales layers, measures strings and
 * draws them in layer order. Each change to point size, scale or tags goes through Invalidate and
 * Prepare, which rebuild the active layers at once. BuildActiveLayers also derives the font's
 * ascent, height, padding and line spacing offset. Measuring and drawing read only the active
 * layers and the FontData's character map. DrawStringStyled first records every glyph of every
 * active layer in a process-wide pool, chained into 256 order buckets. It then draws the buckets
 * in ascending order, so lower orders end up beneath higher ones.
 */
#include "framework/text/ImageFont.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/text/FontDescriptor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>

namespace Vexo
{

namespace
{

// Largest scaled glyph strip, in pixels; a larger one (an absurd scale) is not rendered.
constexpr int64_t kMaxStripPixels = int64_t(1) << 22;

int ClampToInt(int64_t v)
{
    return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Truncation toward zero, limited to the int range (descriptor values can be anything).
int Trunc(double v)
{
    // NaN has no integer value and casting it would be undefined, so it reads as 0; infinities
    // clamp like any large value.
    if (std::isnan(v))
        return 0;
    return int(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
}

int Scaled(double k, int64_t v)
{
    // At scale exactly 1 the integer skips the round trip through double, so unscaled fonts keep
    // descriptor values exactly; otherwise k 0.5 turns 7 into 3 and -7 into -3.
    return k == 1.0 ? ClampToInt(v) : Trunc(k * double(v));
}

int GlyphChannel(int add, int mult, int channel)
{
    // The layer's mult scales the font color channel (255 keeps it) and add goes on top, then the
    // sum is clamped: add 200, mult 255, channel 128 gives 328, clamped to 255.
    return std::clamp(add + mult * channel / 255, 0, 255);
}

// [SECTION] Glyph draw records
// One pool for the whole process, so drawing text allocates nothing; the lock keeps two
// threads drawing text from sharing it.

struct DrawRecord
{
    Image* image;
    int x;
    int y;
    Rect source;
    Color color;
    int drawMode;
    int next; // next record in the same bucket, -1 at the end
};

struct GlyphPool
{
    std::mutex lock;
    std::array<DrawRecord, ImageFont::kMaxDrawRecords> records;
    // First and last record of each order bucket, -1 when the bucket is empty; keeping the last
    // lets records be appended so each bucket keeps insertion order.
    std::array<int, 256> bucketFirst;
    std::array<int, 256> bucketLast;
    int used = 0;
};

GlyphPool& Pool()
{
    static GlyphPool pool;
    return pool;
}

} // namespace

// [SECTION] Construction and copies

ImageFont::ImageFont(AppServices* app, const std::string& descriptorPath)
    : fontData(std::make_shared<FontData>(app))
{
    // Success shows only in fontData->loaded, which BuildActiveLayers checks.
    fontData->Load(descriptorPath);
    pointSize = fontData->defaultPointSize;
    BuildActiveLayers();
}

ImageFont::ImageFont(std::shared_ptr<FontData> data) : fontData(std::move(data))
{
    pointSize = fontData->defaultPointSize;
    BuildActiveLayers();
}

std::unique_ptr<ImageFont> ImageFont::CreateFromText(AppServices* app, std::string_view text,
                                                     const std::string& path, FontImageLoader loader)
{
    auto data = std::make_shared<FontData>(app, std::move(loader));
    data->LoadFromText(text, path);
    return std::make_unique<ImageFont>(std::move(data));
}

std::unique_ptr<Font> ImageFont::Duplicate() const
{
    return DuplicateImageFont();
}

std::unique_ptr<ImageFont> ImageFont::DuplicateImageFont() const
{
    // The copy shares the descriptor data and, if valid, the active layers (scaled strips
    // included: they are never changed once made).
    std::unique_ptr<ImageFont> copy(new ImageFont(*this));
    // Stale layers must not survive into the copy; Prepare rebuilds them for the copy's own size,
    // scale and tags.
    if (!copy->layersValid)
        copy->activeLayers.clear();
    copy->Prepare();
    return copy;
}

// [SECTION] State

void ImageFont::Invalidate()
{
    // Rebuilding straight away keeps ascent, height and the layer list current as soon as a setter
    // returns.
    layersValid = false;
    Prepare();
}

void ImageFont::Prepare()
{
    if (!layersValid)
        BuildActiveLayers();
}

void ImageFont::SetPointSize(int size)
{
    pointSize = size;
    Invalidate();
}

void ImageFont::SetScale(double newScale)
{
    scale = newScale;
    Invalidate();
}

bool ImageFont::AddTag(const std::string& tag)
{
    // Tags are kept upper case, so "shadow" and "SHADOW" are one tag, and adding either a second
    // time returns false without a rebuild.
    std::string upper = UpperCase(tag);
    if (std::find(tags.begin(), tags.end(), upper) != tags.end())
        return false;
    tags.push_back(upper);
    Invalidate();
    return true;
}

bool ImageFont::RemoveTag(const std::string& tag)
{
    auto it = std::find(tags.begin(), tags.end(), UpperCase(tag));
    if (it == tags.end())
        return false;
    tags.erase(it);
    Invalidate();
    return true;
}

bool ImageFont::HasTag(const std::string& tag) const
{
    return std::find(tags.begin(), tags.end(), UpperCase(tag)) != tags.end();
}

// [SECTION] Layer selection

void ImageFont::BuildActiveLayers()
{
    // The flag is set before the loaded check, so a font whose descriptor failed is not rebuilt on
    // every Prepare; its layer list and metrics are left as they were.
    layersValid = true;
    if (!fontData->loaded)
        return;

    activeLayers.clear();
    ascent = 0;
    ascentPadding = 0;
    height = 0;
    lineSpacingOffset = 0;

    bool first = true;
    for (const auto& layerPtr : fontData->layers)
    {
        const FontLayer& layer = *layerPtr;
        // A minPointSize of -1 admits any size of -1 or more, and a maxPointSize of -1 sets no
        // upper bound: min 10 with max -1 selects the layer at 12 points but not at 8.
        bool selected =
            pointSize >= layer.minPointSize && (layer.maxPointSize >= pointSize || layer.maxPointSize == -1);
        for (const std::string& tag : layer.requiredTags)
            selected = selected && HasTag(tag);
        for (const std::string& tag : layer.excludedTags)
            selected = selected && !HasTag(tag);
        if (!selected)
            continue;

        ActiveFontLayer active;
        active.layer = &layer;
        // Glyphs are drawn at layer.pointSize, so they stretch by the font's size over it: font
        // 12, layer 24, scale 1 gives 0.5.
        active.scale = layer.pointSize != 0 ? scale * double(pointSize) / double(layer.pointSize) : scale;
        // A layer counts as unscaled only when the overall scale is 1 and it has no size of its
        // own or the font's size.
        active.scaled = scale != 1.0 || (layer.pointSize != 0 && layer.pointSize != pointSize);
        if (!active.scaled)
        {
            // Forced to exactly 1.0 so Scaled and the draw code take their exact integer paths.
            active.scale = 1.0;
            active.image = layer.image;
            for (size_t c = 0; c < 256; ++c)
                active.rects[c] = layer.characters[c].imageRect;
        }
        else
        {
            // Glyphs laid out left to right in code order, each stretched (filtered) once.
            const double k = active.scale;
            int64_t stripWidth = 0;
            int64_t stripHeight = 0;
            for (size_t c = 0; c < 256; ++c)
            {
                const Rect& source = layer.characters[c].imageRect;
                // Negative or truncated sizes become 0 and leave an empty rect; a 10 by 20 glyph
                // at 0.5 becomes 5 by 10, placed at the sum of the widths of all lower codes.
                int w = std::max(0, Trunc(k * source.width));
                int h = std::max(0, Trunc(k * source.height));
                active.rects[c] = Rect(ClampToInt(stripWidth), 0, w, h);
                stripWidth += w;
                stripHeight = std::max<int64_t>(stripHeight, h);
            }
            // No strip is made without a source image, when all scaled glyphs are empty, or when
            // the strip would pass the int width or kMaxStripPixels.
            bool drawable = layer.image && stripWidth > 0 && stripHeight > 0 && stripWidth <= INT32_MAX &&
                            stripWidth * stripHeight <= kMaxStripPixels;
            if (drawable)
            {
                auto strip = std::make_shared<MemoryImage>();
                strip->Create(int(stripWidth), int(stripHeight));
                Graphics g(strip.get());
                g.SetNearestStretch(false);
                for (size_t c = 0; c < 256; ++c)
                {
                    const Rect& source = layer.characters[c].imageRect;
                    if (!source.IsEmpty() && !active.rects[c].IsEmpty())
                        g.DrawImage(layer.image, active.rects[c], source);
                }
                strip->ConvertToPalette();
                active.scaledImage = std::move(strip);
                // The shared scaledImage owns the strip, so copies made by DuplicateImageFont keep
                // it alive.
                active.image = active.scaledImage.get();
            }
            else
                active.rects.fill(Rect());
        }

        const double k = active.scale;
        // Metrics scale by the glyph factor; lineSpacingOffset stays unscaled.
        int layerAscent = Scaled(k, layer.ascent);
        int layerHeight = Scaled(k, layer.height);
        int layerPadding = Scaled(k, layer.ascentPadding);
        // The first selected layer seeds each metric; later layers raise ascent, height and line
        // spacing offset to the largest value and lower the padding to the smallest.
        ascent = first ? layerAscent : std::max(ascent, layerAscent);
        height = first ? layerHeight : std::max(height, layerHeight);
        ascentPadding = first ? layerPadding : std::min(ascentPadding, layerPadding);
        lineSpacingOffset =
            first ? layer.lineSpacingOffset : std::max(lineSpacingOffset, layer.lineSpacingOffset);
        first = false;
        activeLayers.push_back(std::move(active));
    }
}

// [SECTION] Measuring

// Advance of c in one layer: its width, plus kerning and spacing when a character follows.
// The pair is (c, next) when drawing and (previous, c) when measuring; both sum the same.
static int LayerAdvance(const ActiveFontLayer& active, unsigned char c, unsigned char kernFirst,
                        unsigned char kernSecond, bool hasPair)
{
    const FontLayer& layer = *active.layer;
    // Kerning and spacing are scaled as one sum: at 0.5, kerning 1 with spacing 1 gives 1, where
    // scaling each alone would give 0.
    int64_t advance = Scaled(active.scale, layer.characters[c].width);
    if (hasPair)
        advance +=
            Scaled(active.scale, int64_t(layer.characters[kernFirst].kerning[kernSecond]) + layer.spacing);
    return ClampToInt(advance);
}

int ImageFont::CharAdvance(char c, char previous) const
{
    const auto& charMap = fontData->charMap;
    // Characters go through the descriptor's character map first; a previous of 0 means no
    // preceding character, so no kerning or spacing is added.
    unsigned char mapped = charMap[static_cast<unsigned char>(c)];
    bool hasPrevious = previous != 0;
    unsigned char mappedPrevious = hasPrevious ? charMap[static_cast<unsigned char>(previous)] : 0;

    int result = 0;
    bool first = true;
    for (const ActiveFontLayer& active : activeLayers)
    {
        int advance = LayerAdvance(active, mapped, mappedPrevious, mapped, hasPrevious);
        // A character takes the widest advance of any active layer; with no active layers the
        // result is 0.
        result = first ? advance : std::max(result, advance);
        first = false;
    }
    return result;
}

int ImageFont::CharWidth(char c) const
{
    return CharAdvance(c, 0);
}

int ImageFont::StringWidth(const std::string& text) const
{
    int64_t width = 0;
    char previous = 0;
    for (char c : text)
    {
        width += CharAdvance(c, previous);
        previous = c;
    }
    return ClampToInt(width);
}

// [SECTION] Drawing

void ImageFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                           const Rect& clip) const
{
    DrawStringStyled(g, x, y, text, color, clip);
}

void ImageFont::DrawStringStyled(Graphics* g, int x, int y, const std::string& text, const Color& color,
                                 const Rect& clip, std::vector<Rect>* glyphRects, int* advance) const
{
    (void)clip;
    // Zeroed before the null check, so callers get a defined advance even when nothing is drawn.
    if (advance)
        *advance = 0;
    if (g == nullptr)
        return;

    GlyphPool& pool = Pool();
    // The pool is process-wide, so it stays locked from filling the buckets until all records are
    // drawn.
    std::lock_guard<std::mutex> guard(pool.lock);
    pool.used = 0;
    pool.bucketFirst.fill(-1);
    pool.bucketLast.fill(-1);

    const Color oldColor = g->GetColor();
    const bool oldTint = g->GetTintImages();
    // Tinting lets the per-record color tint the glyph images; the caller's color and tint setting
    // are restored at the end.
    g->SetTintImages(true);

    const auto& charMap = fontData->charMap;
    int64_t pen = x;
    for (size_t i = 0; i < text.size(); ++i)
    {
        unsigned char c = charMap[static_cast<unsigned char>(text[i])];
        // A mapped value of 0 counts as no following character, just like the end of the string.
        unsigned char next = i + 1 < text.size() ? charMap[static_cast<unsigned char>(text[i + 1])] : 0;
        bool hasNext = next != 0;

        int64_t nextPen = pen;
        bool first = true;
        for (const ActiveFontLayer& active : activeLayers)
        {
            const FontLayer& layer = *active.layer;
            const FontCharData& glyph = layer.characters[c];
            const double k = active.scale;

            int glyphX = ClampToInt(pen + Scaled(k, int64_t(layer.offsetX) + glyph.offset.x));
            // Glyph top is the baseline y minus the layer ascent, shifted by the offsets.
            // Unscaled, with y 100, ascent 20, layer offset 0 and glyph offset 2, the top is 82.
            // At scale 0.5 the same values give 100 - Trunc(9.0) = 91.
            int glyphY = k == 1.0
                             ? ClampToInt(int64_t(y) + glyph.offset.y + layer.offsetY - layer.ascent)
                             : ClampToInt(int64_t(y) -
                                          Trunc(k * (double(layer.ascent) - layer.offsetY - glyph.offset.y)));
            // The furthest pen of any layer wins, matching CharAdvance.
            int64_t layerPen = pen + LayerAdvance(active, c, c, next, hasNext);
            nextPen = first ? layerPen : std::max(nextPen, layerPen);
            first = false;

            // Once the pool is full, glyphs are no longer recorded, but the pen keeps advancing so
            // the returned advance covers the whole string.
            if (pool.used >= kMaxDrawRecords)
                continue;
            Color glyphColor(GlyphChannel(layer.colorAdd.red, layer.colorMult.red, color.red),
                             GlyphChannel(layer.colorAdd.green, layer.colorMult.green, color.green),
                             GlyphChannel(layer.colorAdd.blue, layer.colorMult.blue, color.blue),
                             GlyphChannel(layer.colorAdd.alpha, layer.colorMult.alpha, color.alpha));
            // The bucket is base order plus glyph order plus 128, so order 0 lands mid-range. Base
            // -1 with glyph 0 gives bucket 127, drawn before 128. Sums outside -128..127 clamp to
            // the end buckets.
            int bucket =
                ClampToInt(std::clamp<int64_t>(int64_t(layer.baseOrder) + glyph.order + 128, 0, 255));
            int index = pool.used++;
            pool.records[size_t(index)] =
                DrawRecord{active.image, glyphX, glyphY, active.rects[c], glyphColor, layer.drawMode, -1};
            // Appending to the chain's end keeps one bucket's records in creation order: by
            // character, then by layer.
            if (pool.bucketLast[size_t(bucket)] < 0)
                pool.bucketFirst[size_t(bucket)] = index;
            else
                pool.records[size_t(pool.bucketLast[size_t(bucket)])].next = index;
            pool.bucketLast[size_t(bucket)] = index;
        }
        pen = nextPen;
    }

    for (int bucket = 0; bucket < 256; ++bucket)
    {
        for (int index = pool.bucketFirst[size_t(bucket)]; index >= 0;
             index = pool.records[size_t(index)].next)
        {
            const DrawRecord& record = pool.records[size_t(index)];
            // Layers without an image are skipped and report no rectangle.
            if (record.image == nullptr)
                continue;
            // The draw mode is saved and restored around each record, so a layer's mode never
            // reaches the next glyph or the caller.
            const DrawMode oldMode = g->GetDrawMode();
            if (record.drawMode != -1)
                g->SetDrawMode(static_cast<DrawMode>(record.drawMode));
            g->SetColor(record.color);
            if (!record.source.IsEmpty())
                g->DrawImage(record.image, record.x, record.y, record.source);
            g->SetDrawMode(oldMode);
            // Rectangles come in draw order, not string order; a record with an empty source still
            // adds one.
            if (glyphRects)
                glyphRects->push_back(Rect(record.x, record.y, record.source.width, record.source.height));
        }
    }

    g->SetColor(oldColor);
    g->SetTintImages(oldTint);
    if (advance)
        *advance = ClampToInt(pen - x);
}

} // namespace Vexo
