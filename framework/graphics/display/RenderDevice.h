#pragma once

// What the hardware drawing layer needs of a graphics device: textures, render targets,
// triangles with per-vertex colour in the three blend setups, lines, copies and read-back.
// SdlRenderDevice implements it over an SDL renderer (the window's, or a software renderer
// for tests). All calls belong to the main thread.

#include "framework/graphics/Rect.h"

#include <cstdint>
#include <string>

namespace Vexo
{

using TextureId = uint32_t; // 0: no texture (the screen as a target, untextured drawing)

enum class TextureFormat
{
    Argb8888,
    Argb4444,
    Rgb565,
};

enum class RenderBlend
{
    None,     // the source replaces the destination
    Normal,   // source alpha, 1 - source alpha
    Additive, // source alpha, 1
};

enum class TextureFilter
{
    Point,
    Bilinear,
};

// Position in target pixels (pixel centres at +0.5), colour AARRGGBB that modulates the
// texel, texture coordinates 0..1.
struct RenderVertex
{
    float x = 0.0f;
    float y = 0.0f;
    uint32_t argb = 0xFFFFFFFF;
    float u = 0.0f;
    float v = 0.0f;
};

struct RenderCaps
{
    std::string name;         // the renderer's name, e.g. "opengl" or "software"
    std::string description;  // what draws, when known, e.g. the OpenGL renderer string
    bool accelerated = false; // drawn by the graphics card (not by a software rasteriser)
    int maxTextureWidth = 0;  // 0: no limit reported
    int maxTextureHeight = 0;
    bool powerOfTwoOnly = false;
    bool argb8888 = false;
    bool argb4444 = false;
    bool rgb565 = false;
    bool renderTargets = false;
};

class RenderDevice
{
public:
    virtual ~RenderDevice() = default;

    virtual const RenderCaps& Caps() const = 0;

    // 0 on failure (see LastError()).
    virtual TextureId CreateTexture(int width, int height, TextureFormat format) = 0;
    // A texture that can be drawn into; 0 on failure. An opaque target (the frame, and parts
    // saved from it) keeps no alpha of its own: it reads back as alpha 255 everywhere, and
    // renderers that draw in software blend into it faster.
    virtual TextureId CreateTarget(int width, int height, bool opaque) = 0;
    // Pixels in the texture's format, `pitch` bytes per row, for `area` of the texture.
    virtual bool UpdateTexture(TextureId texture, const Rect& area, const void* pixels, int pitch) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    // 0: the screen. Drawing goes to the target until it is changed.
    virtual bool SetTarget(TextureId target) = 0;
    virtual bool Clear(uint32_t argb) = 0;
    // Triangles (count a multiple of 3 when indices is null, else indexCount is). Without a
    // texture the vertex colours are drawn; the texture coordinates should still map the shape
    // as a texture would be mapped onto it (0..1 across it), since some renderers take shapes
    // with degenerate coordinates for plain fills and then ignore the blend.
    virtual bool DrawTriangles(TextureId texture, const RenderVertex* vertices, int vertexCount,
                               const int* indices, int indexCount, RenderBlend blend,
                               TextureFilter filter) = 0;
    // A one-pixel line between the pixel centres of both end points.
    virtual bool DrawLine(float x1, float y1, float x2, float y2, uint32_t argb, RenderBlend blend) = 0;
    // Copies (no blending) a part of a texture to a rectangle of the current target.
    virtual bool CopyTexture(TextureId texture, const Rect& from, const Rect& to) = 0;
    // AARRGGBB pixels of an area of the current target, `area.width` per row.
    virtual bool ReadPixels(const Rect& area, uint32_t* argb) = 0;

    // A call failed since the last ClearFailure (the run-time failure the display checks for).
    bool HasFailed() const { return failed; }
    void ClearFailure() { failed = false; }
    // A failure noticed outside the device (a lost device, or a test standing in for one).
    void ReportFailure(const std::string& error) { Fail(error); }
    const std::string& LastError() const { return lastError; }

protected:
    bool Fail(const std::string& error)
    {
        lastError = error;
        failed = true;
        return false;
    }

    std::string lastError;
    bool failed = false;
};

} // namespace Vexo
