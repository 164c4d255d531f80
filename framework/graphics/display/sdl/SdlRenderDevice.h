#pragma once

// The graphics device over an SDL renderer: textures and targets by id, triangles through
// SDL_RenderGeometry, read-back through SDL_RenderReadPixels. Used on the window's renderer
// by SdlDisplay and on a software renderer by HeadlessDisplay.

#include "framework/graphics/display/RenderDevice.h"

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace Vexo
{

// True for the description of a rasteriser that runs on the processor (Mesa's llvmpipe,
// softpipe and swrast, or any "software rasterizer").
bool IsSoftwareRasteriser(const std::string& description);

class SdlRenderDevice final : public RenderDevice
{
public:
    // The renderer is not owned; every texture made here is destroyed with the device.
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    const RenderCaps& Caps() const override { return caps; }
    TextureId CreateTexture(int width, int height, TextureFormat format) override;
    TextureId CreateTarget(int width, int height, bool opaque) override;
    bool UpdateTexture(TextureId texture, const Rect& area, const void* pixels, int pitch) override;
    void DestroyTexture(TextureId texture) override;
    bool SetTarget(TextureId target) override;
    bool Clear(uint32_t argb) override;
    bool DrawTriangles(TextureId texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                       int indexCount, RenderBlend blend, TextureFilter filter) override;
    bool DrawLine(float x1, float y1, float x2, float y2, uint32_t argb, RenderBlend blend) override;
    bool CopyTexture(TextureId texture, const Rect& from, const Rect& to) override;
    bool ReadPixels(const Rect& area, uint32_t* argb) override;

    // The SDL texture behind an id (nullptr for an unknown one), for the back end's presenting.
    SDL_Texture* Find(TextureId texture) const;
    TextureId CurrentTarget() const { return target; }
    // A software stand-in that should pass for a graphics card in tests.
    void ReportAccelerated(bool on) { caps.accelerated = on; }
    // The target was reset by SDL behind our back (after a device reset).
    void ForgetTarget() { target = 0; }

private:
    struct Entry
    {
        SDL_Texture* texture = nullptr;
        SDL_ScaleMode scale = SDL_ScaleModeNearest;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        int width = 0; // in texels
        int height = 0;
    };

    TextureId Add(SDL_Texture* texture);
    Entry* Get(TextureId texture);
    void Prepare(Entry& entry, SDL_BlendMode blend, SDL_ScaleMode scale);
    bool SdlFail(const char* what);
    bool DrawRectangle(Entry& entry, bool untextured, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount, RenderBlend blend, SDL_ScaleMode scale, bool& ok);

    SDL_Renderer* renderer;
    RenderCaps caps;
    TextureId white[3] = {}; // one opaque white texel per blend: "untextured" drawing
    std::unordered_map<TextureId, Entry> textures;
    TextureId nextId = 1;
    TextureId target = 0;
    std::vector<SDL_Vertex> scratch; // converted vertices, reused
};

} // namespace Vexo
