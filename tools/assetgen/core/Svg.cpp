/*
 * Converts between Raster pictures and cairo image surfaces, and renders SVG text through librsvg
 * onto such surfaces. RenderSvg parses the text from memory, draws it into a fresh ARGB32 surface
 * sized to the requested viewport, and converts the result with FromCairoSurface. RenderSvgSource
 * reads the file through the Context and fills its {{name}} placeholders with FillTemplate before
 * rendering. RenderCairo lets callers draw with cairo directly and returns the same conversion.
 * Each stream, file, handle, context and surface created here is released before returning, except
 * the surface that ToCairoSurface hands to its caller.
 */
#include "tools/assetgen/core/Svg.h"

#include "tools/assetgen/core/Registry.h"

#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetgen
{

Raster FromCairoSurface(cairo_surface_t* surface)
{
    // Flushing finishes any pending drawing so the pixel memory read below is current; rows are
    // then walked by the surface's stride, which may be larger than width * 4.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Raster out(w, h);
    for (int y = 0; y < h; ++y)
    {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
        {
            // Each pixel is one native-endian 32-bit word with alpha in bits 24-31, then red,
            // green and blue; each byte is scaled from 0-255 to 0-1.
            const uint32_t v = row[x];
            out.At(x, y) = {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f,
                            (v >> 24) / 255.0f};
        }
    }
    return out;
}

cairo_surface_t* ToCairoSurface(const Raster& image)
{
    // The new surface starts cleared; every pixel is overwritten below.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width(), image.Height());
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // to8 clamps to 0-1 and rounds to 0-255, so 0.5 becomes 128.
    auto to8 = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < image.Height(); ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < image.Width(); ++x)
        {
            const Raster::Px& p = image.At(x, y);
            const uint32_t a = to8(p.a);
            // Each colour channel is capped at alpha, because an ARGB32 surface must not hold
            // colour above its alpha; for example a pixel (1, 1, 1, 0.5) is stored with a = 128
            // and r = g = b = 128.
            row[x] = (a << 24) | (std::min(a, to8(p.r)) << 16) | (std::min(a, to8(p.g)) << 8) |
                     std::min(a, to8(p.b));
        }
    }
    // mark_dirty tells cairo that the pixel memory was written directly, so later drawing from
    // this surface sees the new contents.
    cairo_surface_mark_dirty(surface);
    return surface;
}

Raster RenderCairo(int width, int height, const std::function<void(cairo_t*)>& draw)
{
    // The surface starts fully transparent, so anything draw does not touch stays clear.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    // The context is destroyed before the pixels are read, so all of draw's operations have
    // reached the surface.
    cairo_destroy(cr);
    Raster out = FromCairoSurface(surface);
    cairo_surface_destroy(surface);
    return out;
}

bool RenderSvg(std::string_view svg, int width, int height, Raster& out, std::string* error,
               const std::string& baseDir)
{
    GError* gerror = nullptr;
    // A null free function means the stream uses the caller's bytes in place, so svg must stay
    // alive until the parse finishes, which happens inside this call.
    GInputStream* stream =
        g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr);
    // A file name inside baseDir is given as the base, so relative references inside the document
    // resolve against baseDir itself.
    GFile* base = baseDir.empty() ? nullptr : g_file_new_for_path((baseDir + "/document.svg").c_str());
    RsvgHandle* handle =
        rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &gerror);
    // The stream and the base are needed only while parsing, so both are released whether or not a
    // handle was created.
    g_object_unref(stream);
    if (base != nullptr)
    {
        g_object_unref(base);
    }
    // On a parse failure out is left untouched, and the GError message, when there is one, becomes
    // the error text.
    if (handle == nullptr)
    {
        if (error != nullptr)
        {
            *error = gerror != nullptr ? gerror->message : "unknown SVG error";
        }
        if (gerror != nullptr)
        {
            g_error_free(gerror);
        }
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // The viewport covers the whole surface, so the document is scaled into width x height.
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    // A render failure also leaves out untouched; the surface and the handle are released on both
    // paths below.
    if (!ok)
    {
        if (error != nullptr)
        {
            *error = gerror != nullptr ? gerror->message : "SVG render error";
        }
        if (gerror != nullptr)
        {
            g_error_free(gerror);
        }
    }
    else
    {
        out = FromCairoSurface(surface);
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok;
}

// Scans from left to right and copies the text between placeholders. For example "a{{x}}b" with
// x=1 gives "a1b", while "{{y}}" with no y is copied back unchanged.
std::string FillTemplate(std::string_view text, const std::map<std::string, std::string>& vars)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size())
    {
        const size_t open = text.find("{{", pos);
        if (open == std::string_view::npos)
        {
            out.append(text.substr(pos));
            break;
        }
        // A "{{" with no later "}}" ends the scan, and the rest of the text, that opener included,
        // is copied as it is.
        const size_t close = text.find("}}", open + 2);
        if (close == std::string_view::npos)
        {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, open - pos));
        // The key is exactly what lies between the braces, so "{{ x }}" looks up " x " rather than
        // "x".
        const std::string key(text.substr(open + 2, close - open - 2));
        auto it = vars.find(key);
        if (it != vars.end())
        {
            out += it->second;
        }
        else
        {
            out.append(text.substr(open, close + 2 - open));
        }
        // Scanning resumes after the closing braces, so a substituted value is never itself
        // searched for placeholders.
        pos = close + 2;
    }
    return out;
}

// Returns false with no message of its own when ReadSource fails; a render failure is reported
// through ctx.Fail with the content-relative path and librsvg's message.
bool RenderSvgSource(Context& ctx, std::string_view relative, int width, int height, Raster& out,
                     const std::map<std::string, std::string>& vars)
{
    std::string text;
    if (!ctx.ReadSource(relative, text))
    {
        return false;
    }
    std::string error;
    // The directory of the source file becomes the base, so references inside the SVG resolve next
    // to it.
    const std::string base = ctx.Source(relative).parent_path().string();
    if (!RenderSvg(FillTemplate(text, vars), width, height, out, &error, base))
    {
        return ctx.Fail("content/" + std::string(relative) + ": " + error);
    }
    return true;
}

} // namespace assetgen
