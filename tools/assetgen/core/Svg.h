#pragma once

#include "tools/assetgen/core/Raster.h"

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace assetgen
{

class Context;

// Renders SVG text into a width x height picture, the document's viewBox scaled to fit.
// baseDir resolves relative references inside the document. False on a parse error.
bool RenderSvg(std::string_view svg, int width, int height, Raster& out, std::string* error = nullptr,
               const std::string& baseDir = {});

// Reads content/<relative>, fills its {{name}} placeholders and renders it.
bool RenderSvgSource(Context& ctx, std::string_view relative, int width, int height, Raster& out,
                     const std::map<std::string, std::string>& vars = {});

// Replaces every {{name}} with vars[name]; unknown names are left as they are.
std::string FillTemplate(std::string_view text, const std::map<std::string, std::string>& vars);

// Draws with cairo onto a transparent width x height surface and returns the picture.
Raster RenderCairo(int width, int height, const std::function<void(cairo_t*)>& draw);
// Copies a raster into a new cairo image surface (premultiplied ARGB32); caller destroys it.
cairo_surface_t* ToCairoSurface(const Raster& image);
Raster FromCairoSurface(cairo_surface_t* surface);

} // namespace assetgen
