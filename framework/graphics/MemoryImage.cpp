/*
 * Keeps a picture either as ARGB words (bits) or as a 256-entry palette with one index byte per
 * pixel, converting between the two on demand. From it are built a run-length alpha table,
 * premultiplied pixels in a display's format, and an additive run table derived from those
 * premultiplied pixels. Each reset or build of a cache or the texture here runs under the
 * recursive live-image lock, so locked methods can call one another. A pixel change bumps a
 * counter, marks the alpha flags stale and drops the caches; the flags are then recomputed lazily
 * unless forced. Each image enters the live-image set when constructed and leaves it when
 * destroyed.
 */
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/graphics/ImageRegistration.h"
#include "framework/graphics/NativeDisplay.h"

namespace Vexo
{

namespace
{

size_t PixelCount(int w, int h)
{
    // Non-positive sizes count as zero pixels, and buffers sized from this fall back to the
    // one-element minimum used throughout.
    return (w > 0 && h > 0) ? size_t(w) * size_t(h) : 0;
}

template <typename T> std::unique_ptr<T[]> CopyArray(const std::unique_ptr<T[]>& src, size_t count)
{
    if (!src)
        return nullptr;
    // At least one element is allocated, so an empty picture still gets a non-null buffer; only
    // count elements are copied.
    auto copy = std::make_unique_for_overwrite<T[]>(std::max<size_t>(count, 1));
    std::memcpy(copy.get(), src.get(), count * sizeof(T));
    return copy;
}

// Alpha class of a pixel for the run-length alpha table: 0 transparent, 1 opaque, 2 translucent.
inline int AlphaClass(uint32_t argb)
{
    const uint32_t a = argb >> 24;
    return a == 0 ? 0 : a == 255 ? 1 : 2;
}

// Fills one row of a run-length table from the classes of its pixels (right to left).
template <typename ClassOf> void BuildRunRow(uint8_t* out, int w, ClassOf classOf)
{
    // Each entry becomes the length of the run of equal classes that starts at x and goes right,
    // capped at 255; for classes 1, 1, 0 the row becomes 2, 1, 1.
    int count = 0;
    int nextClass = -1;
    for (int x = w - 1; x >= 0; --x)
    {
        const int c = classOf(x);
        count = (c == nextClass) ? count + 1 : 1;
        nextClass = c;
        out[x] = uint8_t(std::min(count, 255));
    }
}

} // namespace

MemoryImage::MemoryImage()
{
    RegisterLiveImage(this);
}

MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other), textureFlags(other.textureFlags), hasTransparency(other.hasTransparency),
      hasAlpha(other.hasAlpha), isVolatile(other.isVolatile), bitsDirty(other.bitsDirty)
{
    const size_t count = PixelCount(width, height);
    // A source with neither form gets a zero-filled ARGB buffer, so the copy starts materialised
    // rather than lazy.
    if (!other.bits && !other.palette)
    {
        // Pixels not made yet: they would be transparent black.
        bits = std::make_unique<uint32_t[]>(std::max<size_t>(count, 1));
    }
    else
    {
        bits = CopyArray(other.bits, count);
        palette = CopyArray(other.palette, 256);
        indices = CopyArray(other.indices, count);
    }
    LiveImageLock lock; // the caches of `other` may meet a walk of the live-image set
    // The premultiplied cache holds one word per palette entry for a paletted source and one word
    // per pixel otherwise.
    nativeAlphaData = CopyArray(other.nativeAlphaData, other.palette ? 256 : count);
    nativeAlphaFormat = other.nativeAlphaFormat;
    runLengthAlphaData = CopyArray(other.runLengthAlphaData, count);
    runLengthAdditiveData = CopyArray(other.runLengthAdditiveData, count);
    runLengthAdditiveFormat = other.runLengthAdditiveFormat;
    RegisterLiveImage(this);
}

MemoryImage::~MemoryImage()
{
    UnregisterLiveImage(this);
}

uint32_t MemoryImage::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const size_t i = size_t(y) * size_t(width) + size_t(x);
    if (bits)
        return bits[i];
    if (palette && indices)
        return palette[indices[i]];
    return 0;
}

void MemoryImage::SetTextureFlags(int flags)
{
    // Only a real change drops the texture; repeating the same flags keeps it.
    if (flags == textureFlags)
        return;
    textureFlags = flags;
    ReleaseTexture();
}

void MemoryImage::FreeNativeCaches()
{
    LiveImageLock lock;
    // The additive table is built from the premultiplied pixels, so the two go together; the alpha
    // run table depends only on the source pixels and is kept.
    nativeAlphaData.reset();
    runLengthAdditiveData.reset();
}

void MemoryImage::PurgeCaches()
{
    // Every reader and writer of the caches and the texture holds the lock of the live-image
    // set: the application's walk may be at this image while another thread makes it.
    LiveImageLock lock;
    FreeNativeCaches();
    runLengthAlphaData.reset();
}

void MemoryImage::ReleaseTexture()
{
    LiveImageLock lock;
    textureData.reset();
}

void MemoryImage::ReleaseExtraData()
{
    PurgeCaches();
    ReleaseTexture();
}

void MemoryImage::NotePixelsChanged()
{
    // The texture is left in place; only the derived caches are dropped, and bitsDirty makes the
    // alpha flags recompute on next use.
    ++bitsChangedCount;
    bitsDirty = true;
    PurgeCaches();
}

void MemoryImage::DropPremultipliedPixels()
{
    FreeNativeCaches();
}

void MemoryImage::RefreshAlphaFlags()
{
    // Forced flags keep their values; otherwise work happens only after a change. hasTransparency
    // means some alpha is 0, and hasAlpha means some alpha lies strictly between 0 and 255.
    if (!bitsDirty || forcedMode)
        return;
    hasAlpha = false;
    auto examine = [this](const uint32_t* words, size_t count)
    {
        bool transparent = false;
        bool translucent = false;
        for (size_t i = 0; i < count; ++i)
        {
            const uint32_t a = words[i] >> 24;
            transparent |= (a == 0);
            translucent |= (a != 0 && a != 255);
        }
        hasTransparency = transparent;
        hasAlpha = translucent;
    };
    // A paletted image is judged by its 256 palette entries; with no pixels at all it counts as
    // transparent and not translucent.
    if (bits)
        examine(bits.get(), PixelCount(width, height));
    else if (palette)
        examine(palette.get(), 256);
    else
        hasTransparency = true;
    bitsDirty = false;
}

void MemoryImage::Clear()
{
    // GetBits first turns a paletted or unmade image into ARGB words, so the zeros land in real
    // storage.
    uint32_t* p = GetBits();
    std::fill_n(p, PixelCount(width, height), 0u);
    NotePixelsChanged();
}

void MemoryImage::SetBits(const uint32_t* pixels, int newWidth, int newHeight)
{
    // Negative sizes clamp to zero, a null source yields a zero-filled picture, and the alpha
    // flags are recomputed at once instead of lazily.
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    const size_t count = PixelCount(width, height);
    palette.reset();
    indices.reset();
    bits = std::make_unique_for_overwrite<uint32_t[]>(std::max<size_t>(count, 1));
    if (pixels)
        std::memcpy(bits.get(), pixels, count * sizeof(uint32_t));
    else
        std::fill_n(bits.get(), count, 0u);
    NotePixelsChanged();
    RefreshAlphaFlags();
}

void MemoryImage::Create(int newWidth, int newHeight)
{
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    // All pixel storage is dropped and GetBits later makes it zero-filled; the flags start as
    // transparent with alpha until RefreshAlphaFlags recomputes them.
    bits.reset();
    palette.reset();
    indices.reset();
    hasTransparency = true;
    hasAlpha = true;
    NotePixelsChanged();
}

uint32_t* MemoryImage::GetBits()
{
    if (bits)
        return bits.get();
    const size_t count = PixelCount(width, height);
    // make_unique value-initialises, so without a palette the new pixels are zero; with one, each
    // index is expanded through it.
    bits = std::make_unique<uint32_t[]>(std::max<size_t>(count, 1));
    if (palette && indices)
    {
        for (size_t i = 0; i < count; ++i)
            bits[i] = palette[indices[i]];
    }
    indices.reset();
    palette.reset();
    // A premultiplied cache built from the palette has 256 entries and cannot serve the per-pixel
    // form, so it is dropped.
    LiveImageLock lock;
    nativeAlphaData.reset();
    return bits.get();
}

void MemoryImage::ForceAlphaFlags(bool transparency, bool alpha)
{
    // forcedMode stops RefreshAlphaFlags from overwriting these values.
    forcedMode = true;
    hasTransparency = transparency;
    hasAlpha = alpha;
}

void MemoryImage::SetFrequentlyRedrawn(bool isFrequentlyRedrawn)
{
    isVolatile = isFrequentlyRedrawn;
}

bool MemoryImage::ConvertToPalette()
{
    RefreshAlphaFlags();
    if (palette)
        return true;
    if (!bits)
        return false;
    const size_t count = PixelCount(width, height);
    struct Entry
    {
        uint32_t word;
        uint8_t index;
    };
    // Colours seen so far, sorted by word for binary search; each keeps the index it got in order
    // of first appearance, so pixels A, B, A give palette A, B and indices 0, 1, 0.
    std::vector<Entry> sorted;
    sorted.reserve(256);
    auto newIndices = std::make_unique_for_overwrite<uint8_t[]>(std::max<size_t>(count, 1));
    auto newPalette = std::make_unique<uint32_t[]>(256);
    const uint32_t* p = bits.get();
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t word = p[i];
        auto it = std::lower_bound(sorted.begin(), sorted.end(), word,
                                   [](const Entry& e, uint32_t w) { return e.word < w; });
        if (it == sorted.end() || it->word != word)
        {
            if (sorted.size() == 256)
                return false; // a 257th colour: stay in ARGB form
            const auto index = uint8_t(sorted.size());
            newPalette[index] = word;
            it = sorted.insert(it, Entry{word, index});
        }
        newIndices[i] = it->index;
    }
    // Storage is swapped only after every pixel fits, so a failed conversion leaves the ARGB words
    // untouched; unused palette entries stay zero.
    indices = std::move(newIndices);
    palette = std::move(newPalette);
    bits.reset();
    LiveImageLock lock;
    nativeAlphaData.reset();
    return true;
}

const uint8_t* MemoryImage::GetAlphaRunTable()
{
    LiveImageLock lock;
    RefreshAlphaFlags();
    // The cached table is reused until PurgeCaches drops it after a pixel change.
    if (runLengthAlphaData)
        return runLengthAlphaData.get();
    // An unmade image is materialised as zero pixels so the table has something to read.
    if (!bits && !palette)
        GetBits();
    const size_t count = PixelCount(width, height);
    auto table = std::make_unique_for_overwrite<uint8_t[]>(std::max<size_t>(count, 1));
    for (int y = 0; y < height; ++y)
    {
        const size_t row = size_t(y) * size_t(width);
        uint8_t* out = table.get() + row;
        if (bits)
        {
            const uint32_t* src = bits.get() + row;
            BuildRunRow(out, width, [src](int x) { return AlphaClass(src[x]); });
        }
        else
        {
            const uint8_t* src = indices.get() + row;
            const uint32_t* pal = palette.get();
            BuildRunRow(out, width, [src, pal](int x) { return AlphaClass(pal[src[x]]); });
        }
    }
    runLengthAlphaData = std::move(table);
    return runLengthAlphaData.get();
}

size_t MemoryImage::GetCacheBytes() const
{
    // Sizes mirror the allocations made for each cache, one-element minimum included; pixel
    // storage and the texture are not counted.
    LiveImageLock lock;
    const size_t pixels = PixelCount(width, height);
    size_t bytes = 0;
    if (nativeAlphaData)
        bytes += std::max<size_t>(palette ? 256 : pixels, 1) * sizeof(uint32_t);
    if (runLengthAlphaData)
        bytes += std::max<size_t>(pixels, 1);
    if (runLengthAdditiveData)
        bytes += std::max<size_t>(pixels, 1);
    return bytes;
}

const uint32_t* MemoryImage::GetPremultipliedPixels(const NativeDisplay& display)
{
    LiveImageLock lock;
    RefreshAlphaFlags();
    // The cache is reused only for a display with the same format key; otherwise both
    // native-format caches are rebuilt.
    if (nativeAlphaData && nativeAlphaFormat == display.FormatKey())
        return nativeAlphaData.get();
    FreeNativeCaches();
    if (!bits && !palette)
        GetBits();
    auto convert = [&display](uint32_t argb)
    {
        // Each channel is premultiplied as c*(a+1)>>8, then its top ch.bits bits go to ch.shift; a
        // = 255, c = 200 keeps 200, while a = 0 gives 0. Alpha stays in the top byte.
        const uint32_t a = argb >> 24;
        uint32_t out = a << 24;
        const uint32_t c[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
        for (int i = 0; i < 3; ++i)
        {
            const NativeChannel& ch = display.Channel(i);
            out |= ((((c[i] * (a + 1)) >> 8) >> (8 - ch.bits)) << ch.shift) & ch.mask;
        }
        return out;
    };
    const bool paletted = palette != nullptr;
    // A paletted image converts only its 256 entries, and the result is indexed with the palette
    // indices, as GetAdditiveRunTable does.
    const size_t count = paletted ? 256 : PixelCount(width, height);
    const uint32_t* src = paletted ? palette.get() : bits.get();
    auto data = std::make_unique_for_overwrite<uint32_t[]>(std::max<size_t>(count, 1));
    for (size_t i = 0; i < count; ++i)
        data[i] = convert(src[i]);
    nativeAlphaData = std::move(data);
    nativeAlphaFormat = display.FormatKey();
    return nativeAlphaData.get();
}

const uint8_t* MemoryImage::GetAdditiveRunTable(const NativeDisplay& display)
{
    LiveImageLock lock;
    // Called first because a format change frees the additive table along with the premultiplied
    // cache, so the check below only hits a table built for the current format.
    const uint32_t* native = GetPremultipliedPixels(display);
    if (runLengthAdditiveData && runLengthAdditiveFormat == display.FormatKey())
        return runLengthAdditiveData.get();
    const size_t count = PixelCount(width, height);
    auto table = std::make_unique_for_overwrite<uint8_t[]>(std::max<size_t>(count, 1));
    for (int y = 0; y < height; ++y)
    {
        const size_t row = size_t(y) * size_t(width);
        uint8_t* out = table.get() + row;
        if (palette)
        {
            const uint8_t* src = indices.get() + row;
            // A pixel is class 1 when any premultiplied colour bit is set, so fully transparent or
            // black pixels form runs of class 0.
            BuildRunRow(out, width,
                        [src, native](int x) { return (native[src[x]] & 0xFFFFFF) != 0 ? 1 : 0; });
        }
        else
        {
            const uint32_t* src = native + row;
            BuildRunRow(out, width, [src](int x) { return (src[x] & 0xFFFFFF) != 0 ? 1 : 0; });
        }
    }
    runLengthAdditiveData = std::move(table);
    runLengthAdditiveFormat = display.FormatKey();
    return runLengthAdditiveData.get();
}

} // namespace Vexo
