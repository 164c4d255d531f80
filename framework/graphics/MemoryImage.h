#pragma once

// The software image: pixels in main memory, either as 32-bit ARGB words (AARRGGBB, not
// premultiplied, rows one after another) or as 8-bit indices into a 256-entry palette, plus
// caches derived from them on demand for the blitter:
//   - a premultiplied copy in the display's native format (display-surface blits),
//   - a run-length alpha table (transparent / opaque / translucent runs),
//   - a run-length additive table (black / coloured runs of the native copy).
// Any writer of pixels calls NotePixelsChanged afterwards, which drops the caches; a reader of
// the transparency flags calls RefreshAlphaFlags first.
//
// Every MemoryImage registers itself with the application (when there is one) so the
// application can drop caches and textures of all live images. That walk may meet an image that
// another thread is making, so the caches and the texture are read and changed only under the
// lock of the live-image set (ImageRegistration.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/graphics/Image.h"

namespace Vexo
{

class NativeDisplay;

// A hardware texture copy of an image, owned by the image and made by the display's hardware
// layer; its destructor gives the textures back.
class TextureData
{
public:
    virtual ~TextureData() = default;
};

class MemoryImage : public Image
{
public:
    MemoryImage();
    MemoryImage(const MemoryImage& other);
    MemoryImage& operator=(const MemoryImage&) = delete;
    ~MemoryImage() override;

    // Software drawing into this image (the destination); each ends with NotePixelsChanged.
    void FillRect(const Rect& rect, const Color& color, DrawMode drawMode) override;
    void ClearRect(const Rect& rect) override;
    void Blit(Image* image, int x, int y, const Rect& srcRect, const Color& color,
              DrawMode drawMode) override;
    void BlitSubpixel(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                      const Color& color, DrawMode drawMode) override;
    void BlitRotated(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                     const Color& color, DrawMode drawMode, double angle, float centerX,
                     float centerY) override;
    void StretchBlit(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                     const Color& color, DrawMode drawMode, bool fastStretch) override;

    // Native-format premultiplied copy for `display`: one word per pixel, or 256 words indexed
    // by the pixel's palette index in palette form. Colour bits in the display's masks, source
    // alpha in bits 24-31.
    virtual const uint32_t* GetPremultipliedPixels(const NativeDisplay& display);
    // One byte per pixel: how many pixels from here to the end of the run of its class
    // (alpha 0 / alpha 255 / other), at most 255; runs end at row ends.
    virtual const uint8_t* GetAlphaRunTable();
    // As GetAlphaRunTable, with the classes "native copy black" and "native copy coloured".
    virtual const uint8_t* GetAdditiveRunTable(const NativeDisplay& display);
    // Bytes the three caches above hold at present (0 while none is made).
    size_t GetCacheBytes() const;
    // The application's walks of the live-image set call these two as MemoryImage's own
    // (see VexoAppBase::DropImageCaches): an override would not be reached from there.
    virtual void PurgeCaches();
    virtual void ReleaseTexture();
    virtual void ReleaseExtraData();
    virtual void NotePixelsChanged();
    virtual void RefreshAlphaFlags();
    virtual void DropPremultipliedPixels();
    virtual void Clear();
    virtual void SetBits(const uint32_t* pixels, int newWidth, int newHeight);
    virtual void Create(int newWidth, int newHeight);
    virtual uint32_t* GetBits();
    virtual void ForceAlphaFlags(bool transparency, bool alpha);
    virtual void SetFrequentlyRedrawn(bool isFrequentlyRedrawn);
    // Palette form when the image has at most 256 distinct ARGB words; false otherwise (the
    // image is then unchanged).
    virtual bool ConvertToPalette();

    // Read access for the blitters and the display layer.
    bool HasBits() const { return bits != nullptr; }
    bool IsPaletteForm() const { return palette != nullptr; }
    const uint32_t* GetPalette() const { return palette.get(); }
    const uint8_t* GetIndices() const { return indices.get(); }
    // The ARGB pixels if present (never creates them).
    const uint32_t* PeekBits() const { return bits.get(); }
    // The pixel at (x, y) in whichever form is current, 0 without pixels. For tests and tools.
    uint32_t GetPixel(int x, int y) const;
    bool HasTransparency() const { return hasTransparency; }
    bool HasAlpha() const { return hasAlpha; }
    bool IsForcedMode() const { return forcedMode; }
    bool IsVolatile() const { return isVolatile; }
    bool IsBitsDirty() const { return bitsDirty; }
    int GetBitsChangedCount() const { return bitsChangedCount; }
    int GetTextureFlags() const { return textureFlags; }
    void SetTextureFlags(int flags);

    // Hardware texture copy (display layer).
    TextureData* GetTextureData() const { return textureData.get(); }
    void SetTextureData(std::unique_ptr<TextureData> data) { textureData = std::move(data); }

    // textureFlags bits
    static constexpr int kTextureFewPieces = 1;
    static constexpr int kTextureFixed64 = 2;
    static constexpr int kTexturePrefer4444 = 4;
    static constexpr int kTextureNo16Bit = 8;

protected:
    void FreeNativeCaches();

    std::unique_ptr<uint32_t[]> bits; // width * height ARGB words, or null
    int bitsChangedCount = 0;         // bumped by NotePixelsChanged
    std::unique_ptr<TextureData> textureData;
    int textureFlags = 0;
    std::unique_ptr<uint32_t[]> palette;         // 256 ARGB words in palette form, else null
    std::unique_ptr<uint8_t[]> indices;          // width * height palette indices in palette form, else null
    bool forcedMode = false;                     // flags set by ForceAlphaFlags; RefreshAlphaFlags keeps them
    bool hasTransparency = false;                // some pixel has alpha 0
    bool hasAlpha = false;                       // some pixel has alpha 1..254
    bool isVolatile = false;                     // drawn onto surfaces without a native copy
    std::unique_ptr<uint32_t[]> nativeAlphaData; // premultiplied native copy, or null
    std::array<uint32_t, 4> nativeAlphaFormat{}; // display format it was built for
    std::unique_ptr<uint8_t[]> runLengthAlphaData;     // width * height bytes, or null
    std::unique_ptr<uint8_t[]> runLengthAdditiveData;  // width * height bytes, or null
    std::array<uint32_t, 4> runLengthAdditiveFormat{}; // display format it was built for
    bool bitsDirty = false;                            // pixels changed since the flags were computed
};

} // namespace Vexo
