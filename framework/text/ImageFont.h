#pragma once

// A bitmap font built from a font descriptor script ("Fonts\" + name + ".txt"): glyph images cut
// into per-character rectangles, in one or more layers (a shadow under a face, say) selected
// by point size and tags and drawn in the order of their base and character orders.
//
// Copies made with Duplicate share the descriptor data and may differ in point size, scale
// and tags. A font whose descriptor failed measures every string as 0 wide and draws nothing.

#include "framework/text/Font.h"
#include "framework/text/FontData.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vexo
{

class AppServices;
class MemoryImage;

// A layer selected for the font's current point size and tags, with the image and glyph
// rectangles to draw from: the layer's own, or a scaled copy rendered once into a strip.
struct ActiveFontLayer
{
    const FontLayer* layer = nullptr;         // owned by the FontData
    MemoryImage* image = nullptr;             // layer->image or scaledImage; may be null
    std::shared_ptr<MemoryImage> scaledImage; // the strip for a scaled layer (shared by copies)
    std::array<Rect, 256> rects{};            // glyph rectangles in image
    double scale = 1.0;                       // factor applied to the layer's metrics
    bool scaled = false;                      // false: scale is exactly 1 and rects are the layer's
};

class ImageFont : public Font
{
public:
    // Reads the descriptor file (a program path); app (may be null) shows the errors.
    ImageFont(AppServices* app, const std::string& descriptorPath);
    // A font over descriptor data that is already executed.
    explicit ImageFont(std::shared_ptr<FontData> data);
    // Executes descriptor text as if read from path; loader (optional) replaces image loading.
    static std::unique_ptr<ImageFont> CreateFromText(AppServices* app, std::string_view text,
                                                     const std::string& path, FontImageLoader loader = {});

    // [Font]
    int StringWidth(const std::string& text) const override;
    int CharWidth(char c) const override;
    int CharAdvance(char c, char previous) const override;
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const Rect& clip) const override;
    std::unique_ptr<Font> Duplicate() const override;

    // [ImageFont]
    // Selects the layers for the point size, scale and tags and sets the line metrics.
    void BuildActiveLayers();
    // Draws with the baseline at y. glyphRects (optional) receives each glyph's destination
    // rectangle, advance (optional) the total advance. The clip is not used: g clips.
    void DrawStringStyled(Graphics* g, int x, int y, const std::string& text, const Color& color,
                          const Rect& clip, std::vector<Rect>* glyphRects = nullptr,
                          int* advance = nullptr) const;
    void SetPointSize(int size);
    int GetPointSize() const { return pointSize; }
    void SetScale(double newScale);
    double GetScale() const { return scale; }
    int GetDefaultPointSize() const { return fontData->defaultPointSize; }
    // False when the tag is already set. Tags ignore case.
    bool AddTag(const std::string& tag);
    // False when the tag is not set.
    bool RemoveTag(const std::string& tag);
    bool HasTag(const std::string& tag) const;
    // Text of a descriptor define ("" when undefined); see FontData::GetDefine.
    std::string GetDefine(const std::string& name) const { return fontData->GetDefine(name); }
    // Rebuilds the active layers if a change made them invalid.
    void Prepare();

    // Duplicate with its own type, for callers that go on to change size or tags.
    std::unique_ptr<ImageFont> DuplicateImageFont() const;
    bool IsLoaded() const { return fontData->loaded; }
    const FontData& GetFontData() const { return *fontData; }
    const std::vector<ActiveFontLayer>& GetActiveLayers() const { return activeLayers; }
    const std::vector<std::string>& GetTags() const { return tags; }

    // Most glyph draws one DrawStringStyled call makes; further glyphs are not drawn.
    static constexpr int kMaxDrawRecords = 4096;

private:
    ImageFont(const ImageFont& other) = default;
    void Invalidate();
    int Advance(const ActiveFontLayer& active, unsigned char c, unsigned char next) const;

    std::shared_ptr<FontData> fontData;
    int pointSize = 0;
    std::vector<std::string> tags; // upper case
    // Setters rebuild the layers at once (so metrics read right after a change are current);
    // the flag only marks the window in between.
    bool layersValid = false;
    std::vector<ActiveFontLayer> activeLayers;
    double scale = 1.0;
};

} // namespace Vexo
