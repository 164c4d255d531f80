#pragma once

#include "tools/assetgen/core/FontDescriptor.h"
#include "tools/assetgen/core/Raster.h"

#include <map>
#include <string>

namespace assetgen
{

// A font descriptor with its layer pictures loaded, drawn the way the game draws image fonts
// (layers in base order, glyph colour = colour multiplier x text colour), for previews,
// mock-ups of screens and tests.
class PreviewFont
{
public:
    // Loads "<dir>/<name>.txt" and the pictures it names; false with a message otherwise.
    bool Load(const std::string& fontsDir, const std::string& name, std::string& error);

    const FontDescriptor& Descriptor() const { return descriptor; }
    int Ascent() const { return descriptor.Ascent(); }
    int Height() const { return descriptor.Height(); }
    int StringWidth(const std::string& text) const { return descriptor.StringWidth(text); }
    // Draws text with its left edge at x and baseline at y.
    void Draw(Raster& dst, const std::string& text, int x, int y, Rgba colour) const;
    void DrawCentred(Raster& dst, const std::string& text, int centreX, int y, Rgba colour) const
    {
        Draw(dst, text, centreX - StringWidth(text) / 2, y, colour);
    }

private:
    FontDescriptor descriptor;
    std::map<std::string, Raster> images;
};

} // namespace assetgen
