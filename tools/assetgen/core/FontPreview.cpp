/*
 * Loads a font descriptor script and draws text with it into a Raster. Load reads the whole script
 * and passes LookupSize to Parse, which asks it for the size of each layer image it bounds-checks.
 * LookupSize decodes each PNG once and keeps it in the images map under its file name, so Draw
 * later crops from the same pictures Parse sized. Draw lays out every glyph of every layer first,
 * then sorts the glyphs by layer order and composites them.
 */
#include "tools/assetgen/core/FontPreview.h"

#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/core/Png.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace assetgen
{

namespace
{

// Passed through Parse's void* user argument: the directory that layer file names are relative to,
// and the map that caches decoded pictures.
struct SizeLookup
{
    std::string dir;
    std::map<std::string, Raster>* images;
};

// Returns the cached size, decoding and caching the picture on its first request; a failed read
// returns false and caches nothing, so a later request tries the file again.
bool LookupSize(const std::string& file, int& w, int& h, void* user)
{
    auto* lookup = static_cast<SizeLookup*>(user);
    auto it = lookup->images->find(file);
    if (it == lookup->images->end())
    {
        Raster image;
        if (!ReadPngFile(lookup->dir + "/" + file, image))
        {
            return false;
        }
        it = lookup->images->emplace(file, std::move(image)).first;
    }
    w = it->second.Width();
    h = it->second.Height();
    return true;
}

} // namespace

bool PreviewFont::Load(const std::string& fontsDir, const std::string& name, std::string& error)
{
    std::ifstream in(fontsDir + "/" + name + ".txt", std::ios::binary);
    if (!in)
    {
        error = "cannot read " + fontsDir + "/" + name + ".txt";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The lookup only lives for the Parse call, but images is the member map, so the decoded
    // pictures stay for Draw.
    SizeLookup lookup{fontsDir, &images};
    return descriptor.Parse(text.str(), error, &LookupSize, &lookup);
}

void PreviewFont::Draw(Raster& dst, const std::string& text, int x, int y, Rgba colour) const
{
    struct Record
    {
        const DescriptorLayer* layer;
        unsigned char c;
        int x, y;
        int order;
        size_t sequence;
    };
    std::vector<Record> records;
    int pen = x;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        // next is 0 after the last character, which drops kerning and spacing there.
        const int next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        int advance = 0;
        for (const DescriptorLayer& l : descriptor.layers)
        {
            const DescriptorLayer::Char& ch = l.chars[c];
            // The y position subtracts the layer ascent so that y is the baseline. Adding 128 to
            // baseOrder gives the order: -128 becomes 0 and 200 is clamped to 255.
            records.push_back({&l, c, pen + l.offsetX + ch.offsetX, y + ch.offsetY + l.offsetY - l.ascent,
                               std::clamp(l.baseOrder + 128, 0, 255), records.size()});
            // The advance is the largest value over all layers. With widths 10 and 12, kerning -1
            // and spacing 1, the layers give 10 and 12, so the pen moves 12.
            advance = std::max(advance, ch.width + (next != 0 ? ch.kerning[next] + l.spacing : 0));
        }
        pen += advance;
    }
    // stable_sort keeps layout order among equal orders, so glyphs of a layer draw left to right
    // and equal-order layers keep their descriptor order.
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.order < b.order; });
    for (const Record& r : records)
    {
        const DescriptorLayer::Char& ch = r.layer->chars[r.c];
        auto it = images.find(r.layer->image);
        // Glyphs without a rectangle still moved the pen above; layers whose picture did not load
        // are skipped.
        if (ch.w <= 0 || it == images.end())
        {
            continue;
        }
        Raster glyph = Crop(it->second, ch.x, ch.y, ch.w, ch.h);
        const float* m = r.layer->colorMult;
        Tint(glyph, {std::min(1.0f, m[0] * colour.r), std::min(1.0f, m[1] * colour.g),
                     std::min(1.0f, m[2] * colour.b), std::min(1.0f, m[3] * colour.a)});
        // Only drawMode 1 adds; every other value, including the default -1, composites over.
        if (r.layer->drawMode == 1)
        {
            DrawAdd(dst, glyph, r.x, r.y);
        }
        else
        {
            DrawOver(dst, glyph, r.x, r.y);
        }
    }
}

} // namespace assetgen
