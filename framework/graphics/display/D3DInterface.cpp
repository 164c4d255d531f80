/*
 * Draws into a device render target what a software blitter would draw into a frame. Fills, spans,
 * lines and polygons become untextured triangles, and every image draw becomes one textured quad
 * per texture piece, placed by an affine transform and clipped as a polygon when it reaches past
 * the clip. PrepareTextures makes an image's textures on first use, stores the record in the
 * image, and uploads again when its pixels change. Every texture this layer creates is tracked in
 * liveTextures, and the destructor destroys whatever is left. A record that dies hands its
 * textures to the shared queue under its mutex, and the next BeginScene destroys them. Init must
 * succeed first; after that each drawing call begins the scene itself, and EndScene reports and
 * clears the device's failure state.
 */
#include "framework/graphics/display/D3DInterface.h"

#include <algorithm>
#include <cmath>

namespace Vexo
{

namespace
{

// Two triangles, (0,1,2) and (0,2,3), cover a quad whose corners run top left, top right, bottom
// right, bottom left.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// What is drawn fully opaque in normal mode replaces the destination under any renderer's blend,
// so it is drawn as a copy, which renderers that draw in software do much faster.
RenderBlend BlendFor(DrawMode mode, bool opaque)
{
    if (mode == DrawMode::Additive)
        return RenderBlend::Additive;
    return opaque ? RenderBlend::None : RenderBlend::Normal;
}

// Only the draw colour's alpha is checked here; image transparency is the caller's concern, as in
// DrawImage.
RenderBlend BlendFor(DrawMode mode, const Color& color)
{
    return BlendFor(mode, color.alpha == 255);
}

ClipBox BoxOf(const Rect& r)
{
    return ClipBox{float(r.x), float(r.y), float(r.Right()), float(r.Bottom())};
}

// Keeps the top 5 bits of red, 6 of green and 5 of blue, and drops alpha; for example 0xFFFF8000
// gives 0xFC00.
uint16_t To565(uint32_t argb)
{
    return uint16_t(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) | ((argb >> 3) & 0x001F));
}

// Keeps the top 4 bits of alpha, red, green and blue; for example 0x80FF4020 gives 0x8F42.
uint16_t To4444(uint32_t argb)
{
    return uint16_t(((argb >> 16) & 0xF000) | ((argb >> 12) & 0x0F00) | ((argb >> 8) & 0x00F0) |
                    ((argb >> 4) & 0x000F));
}

} // namespace

HardwareTextures::~HardwareTextures()
{
    // If the layer is already gone, the lock fails and nothing is queued, because the layer's
    // destructor has destroyed every texture it tracked.
    if (std::shared_ptr<TextureReleaseQueue> queue = owner.lock())
    {
        std::lock_guard<std::mutex> guard(queue->lock);
        for (const Piece& piece : pieces)
            queue->released.push_back(piece.texture);
    }
}

// Records hold only a weak pointer to this queue, so the queue identifies the layer that made them
// (see PrepareTextures).
D3DInterface::D3DInterface(RenderDevice& deviceIn)
    : device(deviceIn), releaseQueue(std::make_shared<TextureReleaseQueue>())
{
}

D3DInterface::~D3DInterface()
{
    // Textures still held by images become stale records (their owner is gone).
    releaseQueue.reset();
    // This includes the frame and save targets, which are tracked like image textures.
    for (TextureId texture : liveTextures)
        device.DestroyTexture(texture);
}

// A 0 means creation failed; it is returned unchanged and not tracked, so callers must test for
// it.
TextureId D3DInterface::Track(TextureId texture)
{
    if (texture != 0)
        liveTextures.insert(texture);
    return texture;
}

void D3DInterface::Forget(TextureId texture)
{
    // Destroys only textures still tracked, so a texture given back twice is destroyed once.
    if (liveTextures.erase(texture) != 0)
        device.DestroyTexture(texture);
}

bool D3DInterface::Init(int width, int height)
{
    const RenderCaps& caps = device.Caps();
    if (!caps.renderTargets)
    {
        lastError = "the renderer cannot draw into textures";
        return false;
    }
    // Limits are reset to their defaults and then narrowed; a device maximum of 0 or less leaves
    // the default in place.
    limits = TextureLimits();
    if (caps.maxTextureWidth > 0)
        limits.maxWidth = std::min(caps.maxTextureWidth, limits.maxWidth);
    if (caps.maxTextureHeight > 0)
        limits.maxHeight = std::min(caps.maxTextureHeight, limits.maxHeight);
    limits.powerOfTwoOnly = caps.powerOfTwoOnly;

    frameWidth = width;
    frameHeight = height;
    // The frame is tracked at once, so it is destroyed with the layer even if SetTarget or Clear
    // fails.
    frame = Track(device.CreateTarget(width, height, true));
    if (frame == 0 || !device.SetTarget(frame) || !device.Clear(0xFF000000))
    {
        lastError = device.LastError();
        return false;
    }
    // Drops any failure left by setup, so the first EndScene reports only drawing failures.
    device.ClearFailure();
    // The frame is already the target, so the first BeginScene returns at once.
    sceneBegun = true;
    return true;
}

// [SECTION] Scene

void D3DInterface::ReleaseGivenBack()
{
    std::vector<TextureId> released;
    {
        std::lock_guard<std::mutex> guard(releaseQueue->lock);
        // Swapping under the lock and destroying outside it keeps device calls out of the mutex,
        // so threads giving textures back wait only for the swap.
        released.swap(releaseQueue->released);
    }
    for (TextureId texture : released)
        Forget(texture);
}

void D3DInterface::BeginScene()
{
    // Every drawing call comes through here, so repeated calls cost only this check until
    // EndScene.
    if (sceneBegun)
        return;
    ReleaseGivenBack();
    device.SetTarget(frame);
    sceneBegun = true;
}

bool D3DInterface::EndScene()
{
    // Clearing the flag makes the next drawing call drain the release queue and set the frame as
    // target again.
    sceneBegun = false;
    bool ok = !device.HasFailed();
    if (!ok)
        lastError = device.LastError();
    // The failure state persists until it is cleared, so it is reset here to let each scene report
    // only its own failures.
    device.ClearFailure();
    return ok;
}

// [SECTION] Untextured drawing

void D3DInterface::FillRect(const Rect& rect, const Color& color, DrawMode mode)
{
    const Rect r = rect.Intersection(FrameBounds());
    // An empty or fully transparent fill returns before beginning a scene.
    if (r.IsEmpty() || color.alpha == 0)
        return;
    BeginScene();
    const uint32_t argb = color.ToInt();
    const float l = float(r.x), t = float(r.y), rr = float(r.Right()), b = float(r.Bottom());
    const RenderVertex quad[4] = {
        {l, t, argb, 0, 0}, {rr, t, argb, 1, 0}, {rr, b, argb, 1, 1}, {l, b, argb, 0, 1}};
    device.DrawTriangles(0, quad, 4, kQuadIndices, 6, BlendFor(mode, color), TextureFilter::Point);
}

void D3DInterface::ClearRect(const Rect& rect)
{
    const Rect r = rect.Intersection(FrameBounds());
    if (r.IsEmpty())
        return;
    BeginScene();
    const float l = float(r.x), t = float(r.y), rr = float(r.Right()), b = float(r.Bottom());
    // Vertex colour 0 drawn without blending replaces the area with transparent black, whatever
    // was there.
    const RenderVertex quad[4] = {{l, t, 0, 0, 0}, {rr, t, 0, 1, 0}, {rr, b, 0, 1, 1}, {l, b, 0, 0, 1}};
    device.DrawTriangles(0, quad, 4, kQuadIndices, 6, RenderBlend::None, TextureFilter::Point);
}

void D3DInterface::FillSpans(const Span* spans, int count, const Color& color, DrawMode mode)
{
    if (count <= 0 || color.alpha == 0)
        return;
    const uint32_t argb = color.ToInt();
    // triangles is scratch shared with FillPolygon and DrawQuad, so it is emptied on each call.
    triangles.clear();
    const Rect bounds = FrameBounds();
    for (int i = 0; i < count; ++i)
    {
        const Rect r = Rect(spans[i].x, spans[i].y, spans[i].width, 1).Intersection(bounds);
        if (r.IsEmpty())
            continue;
        const float l = float(r.x), t = float(r.y), rr = float(r.Right()), b = float(r.Bottom());
        const RenderVertex corners[4] = {
            {l, t, argb, 0, 0}, {rr, t, argb, 1, 0}, {rr, b, argb, 1, 1}, {l, b, argb, 0, 1}};
        // Six unindexed vertices per visible span, so 10 spans become 60 vertices in a single draw
        // call.
        for (int index : kQuadIndices)
            triangles.push_back(corners[index]);
    }
    if (triangles.empty())
        return;
    BeginScene();
    device.DrawTriangles(0, triangles.data(), int(triangles.size()), nullptr, 0, BlendFor(mode, color),
                         TextureFilter::Point);
}

void D3DInterface::DrawLine(double x1, double y1, double x2, double y2, const Color& color, DrawMode mode)
{
    if (color.alpha == 0)
        return;
    BeginScene();
    // Endpoints are rounded to whole pixels; lround sends halves away from zero, so 2.5 becomes 3
    // and -2.5 becomes -3.
    device.DrawLine(float(std::lround(x1)), float(std::lround(y1)), float(std::lround(x2)),
                    float(std::lround(y2)), color.ToInt(), BlendFor(mode, color));
}

void D3DInterface::FillPolygon(const std::vector<RenderVertex>& corners, RenderBlend blend)
{
    if (corners.size() < 3)
        return;
    // A convex polygon as a fan of triangles around its first corner.
    triangles.clear();
    // A polygon with n corners gives n - 2 triangles; 5 corners give 3 triangles, or 9 vertices.
    for (size_t i = 1; i + 1 < corners.size(); ++i)
    {
        triangles.push_back(corners[0]);
        triangles.push_back(corners[i]);
        triangles.push_back(corners[i + 1]);
    }
    BeginScene();
    device.DrawTriangles(0, triangles.data(), int(triangles.size()), nullptr, 0, blend, TextureFilter::Point);
}

void D3DInterface::PolyFill(const Point* points, int count, const Rect& clip, const Color& color,
                            DrawMode mode, int tx, int ty)
{
    const Rect area = clip.Intersection(FrameBounds());
    if (count < 3 || area.IsEmpty() || color.alpha == 0)
        return;
    const uint32_t argb = color.ToInt();
    // Texture coordinates spread over the polygon's bounding box (see DrawTriangles).
    int minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i)
    {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    // The max with 1 avoids dividing by zero; if all the points lie on one row, spanY is 1 and
    // every v is 0.
    const float spanX = float(std::max(1, maxX - minX));
    const float spanY = float(std::max(1, maxY - minY));
    polygon.clear();
    for (int i = 0; i < count; ++i)
        polygon.push_back(RenderVertex{float(points[i].x + tx), float(points[i].y + ty), argb,
                                       float(points[i].x - minX) / spanX, float(points[i].y - minY) / spanY});
    // Clipping happens after the (tx, ty) move, in frame coordinates; fewer than 3 corners left
    // means FillPolygon draws nothing.
    ClipPolygon(polygon, BoxOf(area), clipped, clipScratch);
    FillPolygon(clipped, BlendFor(mode, color));
}

// [SECTION] Image drawing

void D3DInterface::DrawQuad(TextureId texture, RenderVertex corners[4], const ClipBox& box, RenderBlend blend,
                            TextureFilter filter)
{
    bool inside = true;
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (int i = 0; i < 4; ++i)
    {
        // A quad wholly inside the box takes the indexed path without clipping.
        inside = inside && box.Contains(corners[i].x, corners[i].y);
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    if (inside)
    {
        device.DrawTriangles(texture, corners, 4, kQuadIndices, 6, blend, filter);
        return;
    }
    // A quad whose bounding box lies on or past one side of the box is dropped without clipping.
    if (maxX <= box.left || minX >= box.right || maxY <= box.top || minY >= box.bottom)
        return;
    polygon.assign(corners, corners + 4);
    ClipPolygon(polygon, box, clipped, clipScratch);
    // The clip can leave fewer than 3 corners, for example when only the bounding box overlaps the
    // box.
    if (clipped.size() < 3)
        return;
    triangles.clear();
    // A fan around the first clipped corner, as in FillPolygon; no BeginScene here, because
    // DrawImage has already begun the scene.
    for (size_t i = 1; i + 1 < clipped.size(); ++i)
    {
        triangles.push_back(clipped[0]);
        triangles.push_back(clipped[i]);
        triangles.push_back(clipped[i + 1]);
    }
    device.DrawTriangles(texture, triangles.data(), int(triangles.size()), nullptr, 0, blend, filter);
}

void D3DInterface::DrawImage(MemoryImage& image, const Rect& srcRect, const Transform& m, const Rect& clip,
                             const Color& color, DrawMode mode, TextureFilter filter)
{
    if (!image.IsValidSourceRect(srcRect) || color.alpha == 0)
        return;
    const Rect area = clip.Intersection(FrameBounds());
    if (area.IsEmpty())
        return;
    // The scene begins before PrepareTextures, so textures given back are destroyed before new
    // ones are made.
    BeginScene();
    HardwareTextures* textures = PrepareTextures(image);
    if (!textures)
        return;
    const ClipBox box = BoxOf(area);
    const uint32_t argb = color.ToInt();
    // An opaque image at full alpha is copied; only where each texel is sampled alone, since
    // filtering may reach the transparent margin of a texture piece.
    const bool opaqueImage = !image.IsForcedMode() && !image.HasTransparency() && !image.HasAlpha();
    const RenderBlend blend =
        BlendFor(mode, color.alpha == 255 && opaqueImage && filter == TextureFilter::Point);
    for (const HardwareTextures::Piece& piece : textures->pieces)
    {
        // Each piece draws only its share of srcRect; pieces outside it are skipped.
        const Rect s = piece.area.Intersection(srcRect);
        if (s.IsEmpty())
            continue;
        // Corners run top left, top right, bottom right, bottom left, matching kQuadIndices.
        const double sx[4] = {double(s.x), double(s.Right()), double(s.Right()), double(s.x)};
        const double sy[4] = {double(s.y), double(s.y), double(s.Bottom()), double(s.Bottom())};
        RenderVertex corners[4];
        for (int i = 0; i < 4; ++i)
        {
            corners[i].x = float(m.a * sx[i] + m.b * sy[i] + m.c);
            corners[i].y = float(m.d * sx[i] + m.e * sy[i] + m.f);
            corners[i].argb = argb;
            // u is measured from the piece's origin over the whole texture width; for a piece at x
            // 256 in a 512-wide texture, s.x 300 gives u 44/512.
            corners[i].u = float((sx[i] - piece.area.x) / piece.textureWidth);
            corners[i].v = float((sy[i] - piece.area.y) / piece.textureHeight);
        }
        // A mirrored quad keeps its corners in the usual order (top left first, clockwise) and
        // is mirrored by its texture coordinates: rasterisers place the pixels of the two
        // orders differently.
        if (m.b == 0.0 && m.d == 0.0)
        {
            if (m.a < 0.0)
            {
                // With a negative a, corner 1 lands left of corner 0; swapping puts the on-screen
                // top left first again, and its u still comes from the source's right edge.
                std::swap(corners[0], corners[1]);
                std::swap(corners[2], corners[3]);
            }
            if (m.e < 0.0)
            {
                std::swap(corners[0], corners[3]);
                std::swap(corners[1], corners[2]);
            }
        }
        DrawQuad(piece.texture, corners, box, blend, filter);
    }
}

void D3DInterface::Blit(MemoryImage& image, int x, int y, const Rect& srcRect, const Color& color,
                        DrawMode mode, bool mirrored)
{
    Transform m;
    if (mirrored)
    {
        // Destination column 0 shows the source rectangle's rightmost column.
        m.a = -1.0;
        // With x 100 and srcRect x 10 and width 20, source column 10 maps to 120 and column 30
        // maps to 100.
        m.c = double(x) + srcRect.x + srcRect.width;
    }
    else
    {
        m.c = double(x) - srcRect.x;
    }
    m.f = double(y) - srcRect.y;
    // The clip is exactly the destination rectangle, and point sampling copies texels one to one.
    DrawImage(image, srcRect, m, Rect(x, y, srcRect.width, srcRect.height), color, mode,
              TextureFilter::Point);
}

void D3DInterface::BlitSubpixel(MemoryImage& image, float x, float y, const Rect& srcRect, const Rect& clip,
                                const Color& color, DrawMode mode)
{
    Transform m;
    m.c = double(x) - srcRect.x;
    m.f = double(y) - srcRect.y;
    DrawImage(image, srcRect, m, clip, color, mode, TextureFilter::Bilinear);
}

void D3DInterface::BlitRotated(MemoryImage& image, float x, float y, const Rect& srcRect, const Rect& clip,
                               const Color& color, DrawMode mode, double angle, float centerX, float centerY)
{
    // Around the centre (relative to the source rectangle), turned by -angle, then moved to
    // (x, y): the mapping of the software rotation.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double ox = double(srcRect.x) + centerX;
    const double oy = double(srcRect.y) + centerY;
    Transform m;
    m.a = c;
    m.b = s;
    m.c = double(x) + centerX - c * ox - s * oy;
    m.d = -s;
    m.e = c;
    m.f = double(y) + centerY + s * ox - c * oy;
    DrawImage(image, srcRect, m, clip, color, mode, TextureFilter::Bilinear);
}

void D3DInterface::StretchBlit(MemoryImage& image, const Rect& destRect, const Rect& srcRect,
                               const Rect& clip, const Color& color, DrawMode mode, bool fastStretch,
                               bool mirrored)
{
    if (srcRect.width <= 0 || srcRect.height <= 0 || destRect.IsEmpty())
        return;
    // A 64-wide source stretched to 128 gives kx 2.
    const double kx = double(destRect.width) / srcRect.width;
    const double ky = double(destRect.height) / srcRect.height;
    Transform m;
    if (mirrored)
    {
        m.a = -kx;
        // The source's right edge maps to destRect.x and its left edge to destRect.x plus the
        // destination width.
        m.c = destRect.x + kx * (srcRect.x + srcRect.width);
    }
    else
    {
        m.a = kx;
        m.c = destRect.x - kx * srcRect.x;
    }
    m.e = ky;
    m.f = destRect.y - ky * srcRect.y;
    // The clip is narrowed to destRect, so the stretched image never reaches past its destination.
    DrawImage(image, srcRect, m, clip.Intersection(destRect), color, mode,
              fastStretch ? TextureFilter::Point : TextureFilter::Bilinear);
}

// [SECTION] Frame areas

bool D3DInterface::ReadPixels(const Rect& area, uint32_t* argb)
{
    const Rect r = area.Intersection(FrameBounds());
    // Areas partly outside the frame fail rather than being clipped; argb must hold area.width *
    // area.height pixels.
    if (r != area || r.IsEmpty())
        return false;
    BeginScene();
    if (!device.ReadPixels(r, argb))
        return false;
    for (size_t i = 0, n = size_t(r.width) * size_t(r.height); i < n; ++i)
        argb[i] |= 0xFF000000u;
    return true;
}

TextureId D3DInterface::CreateSaveArea(int width, int height)
{
    return Track(device.CreateTarget(width, height, true));
}

bool D3DInterface::SaveArea(const Rect& area, TextureId save)
{
    BeginScene();
    // The scene begins first, so the frame is the target that is restored afterwards.
    bool ok = device.SetTarget(save) && device.CopyTexture(frame, area, Rect(0, 0, area.width, area.height));
    // SetTarget comes first in this expression, so the frame is restored even when the copy fails;
    // the result is false if either step fails.
    return device.SetTarget(frame) && ok;
}

bool D3DInterface::RestoreArea(TextureId save, const Rect& area)
{
    BeginScene();
    // The size comes from area, and the current target is not changed.
    return device.CopyTexture(save, Rect(0, 0, area.width, area.height), area);
}

// [SECTION] Textures

TextureFormat D3DInterface::ChooseFormat(MemoryImage& image) const
{
    const RenderCaps& caps = device.Caps();
    const int flags = image.GetTextureFlags();
    const bool opaque = !image.HasTransparency() && !image.HasAlpha();
    // Rgb565 is chosen only for images with no transparency or alpha, when the display allows it,
    // the device supports it and the image does not forbid 16-bit textures.
    if (opaque && color16Allowed && caps.rgb565 && (flags & MemoryImage::kTextureNo16Bit) == 0)
        return TextureFormat::Rgb565;
    // Argb4444 is chosen when the device lacks Argb8888 or the image prefers 4444; an image with
    // alpha on a device that has both, and no preference, gets Argb8888.
    if (caps.argb4444 && (!caps.argb8888 || (flags & MemoryImage::kTexturePrefer4444) != 0))
        return TextureFormat::Argb4444;
    return TextureFormat::Argb8888;
}

HardwareTextures* D3DInterface::PrepareTextures(MemoryImage& image)
{
    if (image.width <= 0 || image.height <= 0)
        return nullptr;
    // The flags are refreshed before ChooseFormat, because the format depends on them.
    image.RefreshAlphaFlags();
    const TextureFormat format = ChooseFormat(image);
    auto* textures = dynamic_cast<HardwareTextures*>(image.GetTextureData());
    // A record made by another layer, whose queue differs or is gone, is treated as absent and is
    // replaced below.
    if (textures && textures->owner.lock() != releaseQueue)
        textures = nullptr; // made by an earlier layer: stale
    if (textures && textures->width == image.width && textures->height == image.height &&
        textures->flags == image.GetTextureFlags() && textures->format == format)
    {
        // Matching change counts mean the uploaded pixels are still current.
        if (textures->changeCount == image.GetBitsChangedCount())
            return textures;
        // Same pieces, new pixels.
        return Upload(image, *textures) ? textures : nullptr;
    }

    auto made = std::make_unique<HardwareTextures>(releaseQueue);
    made->width = image.width;
    made->height = image.height;
    made->flags = image.GetTextureFlags();
    made->format = format;
    for (const TexturePiece& layout : LayoutTexturePieces(image.width, image.height, made->flags, limits))
    {
        // Each texture is tracked at once so the cleanup below can Forget it.
        TextureId texture = Track(device.CreateTexture(layout.textureWidth, layout.textureHeight, format));
        if (texture == 0)
        {
            lastError = device.LastError();
            for (const HardwareTextures::Piece& piece : made->pieces)
                Forget(piece.texture);
            // Clearing the pieces before made is destroyed keeps its destructor from queueing
            // textures that were already destroyed.
            made->pieces.clear();
            return nullptr;
        }
        made->pieces.push_back(
            HardwareTextures::Piece{texture, layout.area, layout.textureWidth, layout.textureHeight});
    }
    textures = made.get();
    // The old record (if any) hands its textures back as it goes.
    image.SetTextureData(std::move(made));
    return Upload(image, *textures) ? textures : nullptr;
}

bool D3DInterface::Upload(MemoryImage& image, HardwareTextures& textures)
{
    const uint32_t* bits = image.PeekBits();
    const uint32_t* palette = image.GetPalette();
    const uint8_t* indices = image.GetIndices();
    // Existing bits are used first, then palette with indices; GetBits is called only when neither
    // is available.
    if (!bits && !(palette && indices))
        bits = image.GetBits(); // pixels not made yet, or held elsewhere (a display surface)
    const int w = image.width;
    const int h = image.height;
    auto pixel = [&](int x, int y) -> uint32_t
    {
        // Texels past the image's right or bottom edge are 0; for a 100-wide image in a 128-wide
        // texture, columns 100 to 127 are transparent black.
        if (x >= w || y >= h)
            return 0;
        const size_t i = size_t(y) * size_t(w) + size_t(x);
        return bits ? bits[i] : palette[indices[i]];
    };

    bool ok = true;
    for (const HardwareTextures::Piece& piece : textures.pieces)
    {
        // The texture holds the piece and, where it has room, the image's pixels that follow, so
        // filtering at the piece's edges sees its real neighbours.
        const int tw = piece.textureWidth;
        const int th = piece.textureHeight;
        // The buffer covers the whole texture, not just the piece, and is reused across pieces and
        // calls.
        uploadBuffer.resize(size_t(tw) * size_t(th));
        for (int ty = 0; ty < th; ++ty)
            for (int tx = 0; tx < tw; ++tx)
                uploadBuffer[size_t(ty) * size_t(tw) + size_t(tx)] =
                    pixel(piece.area.x + tx, piece.area.y + ty);
        const void* data = uploadBuffer.data();
        int pitch = tw * 4;
        std::vector<uint16_t> packed;
        if (textures.format != TextureFormat::Argb8888)
        {
            packed.resize(uploadBuffer.size());
            for (size_t i = 0; i < packed.size(); ++i)
                packed[i] = textures.format == TextureFormat::Rgb565 ? To565(uploadBuffer[i])
                                                                     : To4444(uploadBuffer[i]);
            data = packed.data();
            pitch = tw * 2;
        }
        // ok comes last in this expression, so every piece is updated even after one fails.
        ok = device.UpdateTexture(piece.texture, Rect(0, 0, tw, th), data, pitch) && ok;
    }
    // The count rises once per Upload call, not once per piece.
    ++uploadCount;
    textures.changeCount = image.GetBitsChangedCount();
    if (!ok)
        lastError = device.LastError();
    return ok;
}

} // namespace Vexo
