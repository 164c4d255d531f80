#pragma once

// The hardware drawing layer: draws into a frame target of the graphics device what the
// software blitter would draw into the frame surface. Every image draw becomes textured quads,
// one per texture piece of the source image (TexturePieces.h), placed by a 2-D transform and
// modulated by the draw's colour as vertex colour, blended normally (source alpha, 1 - source
// alpha) or additively (source alpha, 1). A quad with a corner outside the clip is clipped as
// a polygon first. Fills, lines and polygons are drawn untextured with the same blending.
//
// Images get their textures on first use, kept in the image (MemoryImage::SetTextureData),
// and are uploaded again when their size, change count or texture flags differ from what was
// uploaded. An image may drop its textures from any thread; they are destroyed on the main
// thread when the next scene begins. All drawing happens on the main thread.

#include "framework/graphics/Color.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/display/PolygonClip.h"
#include "framework/graphics/display/RenderDevice.h"
#include "framework/graphics/display/TexturePieces.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace Vexo
{

// Textures given back by images, waiting for the main thread. Shared between the layer and
// the images' texture records, so either may go first.
struct TextureReleaseQueue
{
    std::mutex lock;
    std::vector<TextureId> released;
};

// The texture copy of one image.
class HardwareTextures final : public TextureData
{
public:
    struct Piece
    {
        TextureId texture = 0;
        Rect area; // the part of the image it shows
        int textureWidth = 0;
        int textureHeight = 0;
    };

    explicit HardwareTextures(std::shared_ptr<TextureReleaseQueue> queue) : owner(std::move(queue)) {}
    ~HardwareTextures() override;

    std::weak_ptr<TextureReleaseQueue> owner; // the layer that made them
    int width = 0;
    int height = 0;
    int changeCount = 0;
    int flags = 0;
    TextureFormat format = TextureFormat::Argb8888;
    std::vector<Piece> pieces;
};

class D3DInterface
{
public:
    explicit D3DInterface(RenderDevice& device);
    ~D3DInterface();
    D3DInterface(const D3DInterface&) = delete;
    D3DInterface& operator=(const D3DInterface&) = delete;

    // Reads the device's limits and formats and makes the width x height frame target, cleared
    // to black. False with GetLastError() when the device cannot do what the layer needs.
    bool Init(int width, int height);
    const std::string& GetLastError() const { return lastError; }
    TextureId GetFrameTarget() const { return frame; }
    const TextureLimits& GetLimits() const { return limits; }
    RenderDevice& GetDevice() { return device; }

    // [Scene] Drawing begins the scene (the frame becomes the target, textures given back are
    // destroyed); EndScene reports whether anything failed since it began.
    void BeginScene();
    bool EndScene();

    // [Drawing] in frame pixels. Integer blits get a position and source rectangle that the
    // caller has already clipped; the others clip against `clip`.
    void FillRect(const Rect& rect, const Color& color, DrawMode mode);
    void ClearRect(const Rect& rect);
    void FillSpans(const Span* spans, int count, const Color& color, DrawMode mode);
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, DrawMode mode);
    // A convex polygon moved by (tx, ty).
    void PolyFill(const Point* points, int count, const Rect& clip, const Color& color, DrawMode mode, int tx,
                  int ty);
    void Blit(MemoryImage& image, int x, int y, const Rect& srcRect, const Color& color, DrawMode mode,
              bool mirrored);
    void BlitSubpixel(MemoryImage& image, float x, float y, const Rect& srcRect, const Rect& clip,
                      const Color& color, DrawMode mode);
    void BlitRotated(MemoryImage& image, float x, float y, const Rect& srcRect, const Rect& clip,
                     const Color& color, DrawMode mode, double angle, float centerX, float centerY);
    void StretchBlit(MemoryImage& image, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                     const Color& color, DrawMode mode, bool fastStretch, bool mirrored);

    // [Frame areas]
    // AARRGGBB pixels of a frame area (alpha forced to 255), area.width per row.
    bool ReadPixels(const Rect& area, uint32_t* argb);
    // A target of the given size for SaveArea / RestoreArea; 0 on failure.
    TextureId CreateSaveArea(int width, int height);
    // Copies a frame area to the save target's top left, and back.
    bool SaveArea(const Rect& area, TextureId save);
    bool RestoreArea(TextureId save, const Rect& area);

    // [Textures]
    // The image's textures, made or uploaded again when out of date; nullptr on failure.
    HardwareTextures* PrepareTextures(MemoryImage& image);
    // The texture format the rules give an image.
    TextureFormat ChooseFormat(MemoryImage& image) const;
    // Whether opaque images may use 16-bit colour textures (they would lose colour on a 32-bit
    // display, so the display allows them only when it is 16-bit itself).
    void AllowColor16Textures(bool allow) { color16Allowed = allow; }
    // Textures alive on the device that this layer made (frame and save targets included).
    size_t CountTextures() const { return liveTextures.size(); }
    // Textures created or uploaded since the layer was made.
    int GetUploadCount() const { return uploadCount; }

private:
    // Source image coordinates to frame coordinates: x' = a x + b y + c, y' = d x + e y + f.
    struct Transform
    {
        double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
    };

    void DrawImage(MemoryImage& image, const Rect& srcRect, const Transform& transform, const Rect& clip,
                   const Color& color, DrawMode mode, TextureFilter filter);
    void DrawQuad(TextureId texture, RenderVertex corners[4], const ClipBox& box, RenderBlend blend,
                  TextureFilter filter);
    void FillPolygon(const std::vector<RenderVertex>& polygon, RenderBlend blend);
    bool Upload(MemoryImage& image, HardwareTextures& textures);
    void ReleaseGivenBack();
    TextureId Track(TextureId texture);
    void Forget(TextureId texture);
    Rect FrameBounds() const { return Rect(0, 0, frameWidth, frameHeight); }

    RenderDevice& device;
    std::shared_ptr<TextureReleaseQueue> releaseQueue;
    std::unordered_set<TextureId> liveTextures;
    TextureLimits limits;
    std::string lastError;
    TextureId frame = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    bool sceneBegun = false;
    bool color16Allowed = true;
    int uploadCount = 0;
    std::vector<uint32_t> uploadBuffer; // one texture's pixels, reused
    std::vector<RenderVertex> polygon;  // scratch for clipping, reused
    std::vector<RenderVertex> clipped;
    std::vector<RenderVertex> clipScratch;
    std::vector<RenderVertex> triangles;
};

} // namespace Vexo
