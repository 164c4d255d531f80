/*
 * Wraps an SDL renderer as the render device. Textures and render targets sit in a map keyed by
 * ids counted up from one, and each entry remembers the blend mode and filter last set on its SDL
 * texture, so Prepare flushes the renderer's queue only when one of them changes. DrawTriangles
 * converts vertices into a reused SDL_Vertex buffer for SDL_RenderGeometry. One-colour upright
 * quads on whole pixels are first tried as a rectangle fill or copy by DrawRectangle. Untextured
 * draws use one 1x1 white texture per blend, made in the constructor, and SetTarget and
 * DestroyTexture keep the remembered target in step with the renderer's.
 */
#include "framework/graphics/display/sdl/SdlRenderDevice.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Vexo
{

namespace
{

// Any format other than the two listed maps to ARGB8888.
Uint32 SdlFormat(TextureFormat format)
{
    switch (format)
    {
    case TextureFormat::Argb4444:
        return SDL_PIXELFORMAT_ARGB4444;
    case TextureFormat::Rgb565:
        return SDL_PIXELFORMAT_RGB565;
    case TextureFormat::Argb8888:
    default:
        return SDL_PIXELFORMAT_ARGB8888;
    }
}

// Any blend value other than Normal and Additive maps to no blending.
SDL_BlendMode SdlBlend(RenderBlend blend)
{
    switch (blend)
    {
    case RenderBlend::Normal:
        return SDL_BLENDMODE_BLEND;
    case RenderBlend::Additive:
        return SDL_BLENDMODE_ADD;
    case RenderBlend::None:
    default:
        return SDL_BLENDMODE_NONE;
    }
}

// Splits 0xAARRGGBB into SDL's fields: 0x80FF0000 gives r 255, g 0, b 0, a 128.
SDL_Color SdlColor(uint32_t argb)
{
    return SDL_Color{Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(argb >> 24)};
}

// A whole number that fits a pixel coordinate.
bool WholeCoordinate(double value, int& out)
{
    // Written as a negated comparison so that NaN, whose comparisons are all false, is rejected
    // too; the bound keeps the later cast to int in range.
    if (!(std::fabs(value) < 1.0e7))
        return false;
    const double rounded = std::round(value);
    // Allows float noise only: 12.0004 becomes 12, while 12.01 is refused.
    if (std::fabs(value - rounded) > 1.0e-3)
        return false;
    out = int(rounded);
    return true;
}

// Whether four vertices drawn as (0 1 2, 0 2 3) are one upright rectangle on whole pixels
// (corners clockwise from the top left, as the hardware layer makes its quads), all of one
// colour; `to` gets the rectangle.
bool IsPixelRectangle(const RenderVertex* v, int vertexCount, const int* indices, int indexCount,
                      SDL_Rect& to)
{
    // Only this exact index order is accepted; any other triangulation of the same four corners
    // takes the general path.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (vertexCount != 4 || !indices || indexCount != 6 || !std::equal(indices, indices + 6, kQuad))
        return false;
    // With v0 top left, v1 top right, v2 bottom right and v3 bottom left, this checks the shared
    // right, left, top and bottom edges.
    if (v[1].x != v[2].x || v[0].x != v[3].x || v[0].y != v[1].y || v[2].y != v[3].y)
        return false;
    for (int i = 1; i < 4; ++i)
        if (v[i].argb != v[0].argb)
            return false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // A positive width and height rule out empty and mirrored quads; v0 at (10, 20) and v2 at (42,
    // 36) give the rectangle {10, 20, 32, 16}.
    if (!WholeCoordinate(v[0].x, x0) || !WholeCoordinate(v[0].y, y0) || !WholeCoordinate(v[2].x, x1) ||
        !WholeCoordinate(v[2].y, y1) || x1 <= x0 || y1 <= y0)
        return false;
    to = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

SDL_Rect SdlRect(const Rect& r)
{
    return SDL_Rect{r.x, r.y, r.width, r.height};
}

// The OpenGL renderer string of an OpenGL-based renderer ("" otherwise). The renderer made its
// context current when it was created, on this thread.
std::string OpenGlRendererString(const std::string& rendererName)
{
    // rfind at position 0 is a prefix test, so names such as "opengl" and "opengles2" both pass;
    // glGetString is fetched through SDL, so nothing here links OpenGL itself.
    if (rendererName.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext())
        return std::string();
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

} // namespace

bool IsSoftwareRasteriser(const std::string& description)
{
    // Lower-cased copy so that the names match in any case; the unsigned char parameter keeps
    // tolower defined for bytes above 127.
    std::string lower(description);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    {
        if (lower.find(name) != std::string::npos)
            return true;
    }
    return false;
}

namespace
{

} // namespace

// If the renderer is null or its info cannot be read, caps keep their defaults.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* rendererIn) : renderer(rendererIn)
{
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
    {
        caps.name = info.name ? info.name : "";
        // Empty for renderers that are not OpenGL, so the software-rasteriser test below cannot
        // match for them.
        caps.description = OpenGlRendererString(caps.name);
        // An OpenGL whose rasteriser runs on the processor reports itself as accelerated.
        caps.accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0 &&
                           (info.flags & SDL_RENDERER_SOFTWARE) == 0 &&
                           !IsSoftwareRasteriser(caps.description);
        caps.renderTargets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        caps.maxTextureWidth = info.max_texture_width;
        caps.maxTextureHeight = info.max_texture_height;
        // Only the three formats the device can create are recorded; all others are ignored.
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        {
            switch (info.texture_formats[i])
            {
            case SDL_PIXELFORMAT_ARGB8888:
                caps.argb8888 = true;
                break;
            case SDL_PIXELFORMAT_ARGB4444:
                caps.argb4444 = true;
                break;
            case SDL_PIXELFORMAT_RGB565:
                caps.rgb565 = true;
                break;
            default:
                break;
            }
        }
    }
    // Untextured triangles are drawn with one white texel modulated by the vertex colour: some
    // renderers ignore the blend mode for triangles without a texture. One texel per blend, so
    // that switching between them needs no flush (see Prepare).
    const uint32_t texel = 0xFFFFFFFF;
    // A failed creation leaves id 0, which is never in the map, so untextured draws with that
    // blend fail as an unknown texture.
    for (TextureId& id : white)
    {
        id = CreateTexture(1, 1, TextureFormat::Argb8888);
        if (id != 0)
            UpdateTexture(id, Rect(0, 0, 1, 1), &texel, 4);
    }
}

SdlRenderDevice::~SdlRenderDevice()
{
    // Returns the renderer to the window before the textures, the current target among them, are
    // destroyed.
    if (renderer && target != 0)
        SDL_SetRenderTarget(renderer, nullptr);
    for (auto& [id, entry] : textures)
        SDL_DestroyTexture(entry.texture);
}

bool SdlRenderDevice::SdlFail(const char* what)
{
    // Fail's result is returned, so callers can write `return SdlFail(...)`; the message reads
    // "what: SDL error".
    return Fail(std::string(what) + ": " + SDL_GetError());
}

TextureId SdlRenderDevice::Add(SDL_Texture* texture)
{
    // Zero means "no texture" or "the window" elsewhere, so the counter skips it when it wraps.
    TextureId id = nextId++;
    if (nextId == 0)
        nextId = 1;
    // The entry starts with the same nearest filter and no blending that the two calls below set
    // on the texture, so Prepare's comparisons hold from the first draw.
    Entry entry{texture, SDL_ScaleModeNearest, SDL_BLENDMODE_NONE};
    // The size in texels is what DrawRectangle turns texture coordinates into texel positions
    // with.
    SDL_QueryTexture(texture, nullptr, nullptr, &entry.width, &entry.height);
    textures[id] = entry;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return id;
}

SdlRenderDevice::Entry* SdlRenderDevice::Get(TextureId texture)
{
    auto it = textures.find(texture);
    return it == textures.end() ? nullptr : &it->second;
}

SDL_Texture* SdlRenderDevice::Find(TextureId texture) const
{
    auto it = textures.find(texture);
    return it == textures.end() ? nullptr : it->second.texture;
}

// Static access: the pixels come only through UpdateTexture.
TextureId SdlRenderDevice::CreateTexture(int width, int height, TextureFormat format)
{
    if (!renderer)
        return Fail("no renderer"), 0;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SdlFormat(format), SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture)
        return SdlFail("SDL_CreateTexture"), 0;
    return Add(texture);
}

TextureId SdlRenderDevice::CreateTarget(int width, int height, bool opaque)
{
    if (!renderer)
        return Fail("no renderer"), 0;
    SDL_Texture* texture = nullptr;
    // An opaque target tries RGB888 first and falls back to ARGB8888 below.
    if (opaque) // a renderer without such targets still has ARGB ones
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture)
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture)
        return SdlFail("SDL_CreateTexture target"), 0;
    return Add(texture);
}

// The area is in texels; pitch is the byte length of one row of `pixels`.
bool SdlRenderDevice::UpdateTexture(TextureId texture, const Rect& area, const void* pixels, int pitch)
{
    Entry* entry = Get(texture);
    if (!entry)
        return Fail("unknown texture");
    SDL_Rect rect = SdlRect(area);
    if (SDL_UpdateTexture(entry->texture, &rect, pixels, pitch) != 0)
        return SdlFail("SDL_UpdateTexture");
    return true;
}

void SdlRenderDevice::DestroyTexture(TextureId texture)
{
    auto it = textures.find(texture);
    if (it == textures.end())
        return;
    // Destroying the current target first sends drawing back to the window and clears the
    // remembered id.
    if (texture == target)
    {
        SDL_SetRenderTarget(renderer, nullptr);
        target = 0;
    }
    SDL_DestroyTexture(it->second.texture);
    textures.erase(it);
}

bool SdlRenderDevice::SetTarget(TextureId texture)
{
    // No SDL call when the target is unchanged; id 0 means the window.
    if (texture == target)
        return true;
    SDL_Texture* sdlTexture = nullptr;
    if (texture != 0)
    {
        Entry* entry = Get(texture);
        if (!entry)
            return Fail("unknown target");
        sdlTexture = entry->texture;
    }
    if (SDL_SetRenderTarget(renderer, sdlTexture) != 0)
        return SdlFail("SDL_SetRenderTarget");
    // The remembered target changes only after SDL accepted the switch.
    target = texture;
    return true;
}

bool SdlRenderDevice::Clear(uint32_t argb)
{
    SDL_Color c = SdlColor(argb);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    if (SDL_RenderClear(renderer) != 0)
        return SdlFail("SDL_RenderClear");
    return true;
}

// Because entries mirror the SDL texture's settings, repeated draws with the same blend and filter
// stay queued together with no flush.
void SdlRenderDevice::Prepare(Entry& entry, SDL_BlendMode blend, SDL_ScaleMode scale)
{
    // Some renderers read a texture's blend mode and filter when the queued draws are carried
    // out, not when they are queued: what was queued with the old setting is drawn first.
    if (entry.blend != blend)
    {
        SDL_RenderFlush(renderer);
        SDL_SetTextureBlendMode(entry.texture, blend);
        entry.blend = blend;
    }
    if (entry.scale != scale)
    {
        SDL_RenderFlush(renderer);
        SDL_SetTextureScaleMode(entry.texture, scale);
        entry.scale = scale;
    }
}

bool SdlRenderDevice::DrawTriangles(TextureId texture, const RenderVertex* vertices, int vertexCount,
                                    const int* indices, int indexCount, RenderBlend blend,
                                    TextureFilter filter)
{
    // An empty draw succeeds without touching the renderer.
    if (vertexCount <= 0)
        return true;
    const bool untextured = texture == 0;
    // The white texel is picked by the blend's numeric value, which has to be below 3 to stay
    // inside the array.
    Entry* entry = Get(untextured ? white[int(blend)] : texture);
    if (!entry)
        return Fail("unknown texture");
    // Untextured draws always use nearest, so a white texel's filter never changes and Prepare
    // never flushes for it.
    const SDL_ScaleMode scale =
        filter == TextureFilter::Bilinear && !untextured ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    bool ok = true;
    // When the draw was a rectangle, its result comes from the fill or copy, and the triangles are
    // skipped.
    if (DrawRectangle(*entry, untextured, vertices, vertexCount, indices, indexCount, blend, scale, ok))
        return ok;
    Prepare(*entry, SdlBlend(blend), scale);
    SDL_Texture* sdlTexture = entry->texture;
    // The buffer only grows to the largest draw seen and is reused after that.
    scratch.resize(size_t(vertexCount));
    for (int i = 0; i < vertexCount; ++i)
    {
        const RenderVertex& v = vertices[i];
        scratch[size_t(i)] = SDL_Vertex{SDL_FPoint{v.x, v.y}, SdlColor(v.argb), SDL_FPoint{v.u, v.v}};
    }
    // Without indices the count is passed as 0, and the vertices are drawn in order as a plain
    // triangle list.
    if (SDL_RenderGeometry(renderer, sdlTexture, scratch.data(), vertexCount, indices,
                           indices ? indexCount : 0) != 0)
        return SdlFail("SDL_RenderGeometry");
    return true;
}

// Upright rectangles on whole pixels (sprites drawn unscaled, filled rectangles) go through the
// renderer's rectangle copy and fill, which every renderer has at its fastest, instead of its
// general triangles. Textured ones only when white and unscaled, so that the texels land on
// the same pixels as the triangles would put them. False when the draw is not such a rectangle;
// `ok` tells whether the renderer drew it.
bool SdlRenderDevice::DrawRectangle(Entry& entry, bool untextured, const RenderVertex* v, int vertexCount,
                                    const int* indices, int indexCount, RenderBlend blend,
                                    SDL_ScaleMode scale, bool& ok)
{
    SDL_Rect to;
    if (!IsPixelRectangle(v, vertexCount, indices, indexCount, to))
        return false;
    if (untextured)
    {
        const SDL_Color c = SdlColor(v[0].argb);
        SDL_SetRenderDrawBlendMode(renderer, SdlBlend(blend));
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        ok = SDL_RenderFillRect(renderer, &to) == 0 || SdlFail("SDL_RenderFillRect");
        return true;
    }
    // A textured rectangle needs opaque white vertices and texture coordinates aligned with the
    // same edges as the positions.
    if (v[0].argb != 0xFFFFFFFF || v[1].u != v[2].u || v[0].u != v[3].u || v[0].v != v[1].v ||
        v[2].v != v[3].v)
        return false;
    int u0 = 0, t0 = 0, u1 = 0, t1 = 0;
    // Coordinates are scaled to texels: u 0.25 on a 64-texel-wide texture gives 16.
    if (!WholeCoordinate(double(v[0].u) * entry.width, u0) ||
        !WholeCoordinate(double(v[0].v) * entry.height, t0) ||
        !WholeCoordinate(double(v[2].u) * entry.width, u1) ||
        !WholeCoordinate(double(v[2].v) * entry.height, t1))
        return false;
    // Texel span must equal pixel span (unscaled) and lie inside the texture: to.w 32 with u0 16
    // needs u1 48 and width at least 48.
    if (u1 - u0 != to.w || t1 - t0 != to.h || u0 < 0 || t0 < 0 || u1 > entry.width || t1 > entry.height)
        return false;
    Prepare(entry, SdlBlend(blend), scale);
    const SDL_Rect from{u0, t0, to.w, to.h};
    // On failure SdlFail records the error and its false becomes `ok`.
    ok = SDL_RenderCopy(renderer, entry.texture, &from, &to) == 0 || SdlFail("SDL_RenderCopy");
    return true;
}

bool SdlRenderDevice::DrawLine(float x1, float y1, float x2, float y2, uint32_t argb, RenderBlend blend)
{
    SDL_Color c = SdlColor(argb);
    SDL_SetRenderDrawBlendMode(renderer, SdlBlend(blend));
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    if (SDL_RenderDrawLineF(renderer, x1, y1, x2, y2) != 0)
        return SdlFail("SDL_RenderDrawLine");
    return true;
}

bool SdlRenderDevice::CopyTexture(TextureId texture, const Rect& from, const Rect& to)
{
    Entry* entry = Get(texture);
    if (!entry)
        return Fail("unknown texture");
    // The copy is drawn without blending and keeps whatever filter the texture last had.
    Prepare(*entry, SDL_BLENDMODE_NONE, entry->scale);
    SDL_Rect s = SdlRect(from);
    SDL_Rect d = SdlRect(to);
    if (SDL_RenderCopy(renderer, entry->texture, &s, &d) != 0)
        return SdlFail("SDL_RenderCopy");
    return true;
}

bool SdlRenderDevice::ReadPixels(const Rect& area, uint32_t* argb)
{
    SDL_Rect rect = SdlRect(area);
    // Reads from the current target; `argb` must hold area.width × area.height words, rows packed
    // with no gap.
    if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, argb, area.width * 4) != 0)
        return SdlFail("SDL_RenderReadPixels");
    return true;
}

} // namespace Vexo
