#pragma once

// The drawing context: the only way widgets and the game draw. A Graphics is a small value
// bound to one destination image; it carries the current colour, font, draw mode, translation
// and clip rectangle, turns every call into destination coordinates, clips it and forwards it
// to the destination's drawing operations. It owns nothing. Save and restore state by drawing
// with a copy.

#include <memory>
#include <string>

#include "framework/graphics/Color.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Rect.h"

namespace Vexo
{

class Font;

class Graphics
{
public:
    // Without a destination everything is drawn into a static 0 x 0 image, i.e. discarded.
    Graphics();
    explicit Graphics(Image* destination);
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics& other);
    ~Graphics() = default;

    // A heap copy of this context, owned by the caller.
    std::unique_ptr<Graphics> CreateCopy() const;

    // [State]
    void SetColor(const Color& newColor) { color = newColor; }
    const Color& GetColor() const { return color; }
    void SetFont(Font* newFont) { font = newFont; }
    Font* GetFont() const { return font; }
    void SetDrawMode(DrawMode mode) { drawMode = mode; }
    DrawMode GetDrawMode() const { return drawMode; }
    void SetTintImages(bool tint) { colorizeImages = tint; }
    bool GetTintImages() const { return colorizeImages; }
    void SetNearestStretch(bool nearest) { fastStretch = nearest; }
    bool GetNearestStretch() const { return fastStretch; }
    void Translate(int dx, int dy)
    {
        translateX += float(dx);
        translateY += float(dy);
    }
    float GetTranslateX() const { return translateX; }
    float GetTranslateY() const { return translateY; }
    // The clip becomes its intersection with (x, y, w, h) moved by the translation; it never grows.
    void ClipRect(int x, int y, int w, int h);
    void ClipRect(const Rect& r) { ClipRect(r.x, r.y, r.width, r.height); }
    // In destination coordinates.
    const Rect& GetClipRect() const { return clipRect; }
    Image* GetDestination() const { return destination; }

    // [Rectangles, lines, polygons] in the current colour and draw mode
    void FillRect(int x, int y, int w, int h);
    void FillRect(const Rect& r) { FillRect(r.x, r.y, r.width, r.height); }
    // Outline of the (w + 1) x (h + 1) rectangle with corners (x, y) and (x + w, y + h).
    void DrawRect(int x, int y, int w, int h);
    void DrawRect(const Rect& r) { DrawRect(r.x, r.y, r.width, r.height); }
    void DrawLine(int x1, int y1, int x2, int y2);
    void PolyFill(const Point* points, int count, bool convex = false);

    // [Images] The source is never changed. Modulated by the colour when tinting is on.
    void DrawImage(Image* image, int x, int y);
    void DrawImage(Image* image, int x, int y, const Rect& srcRect);
    void DrawImageFlipped(Image* image, int x, int y, const Rect& srcRect, bool mirror = true);
    // Stretched into destRect (nearest-pixel when SetNearestStretch(true), else filtered).
    void DrawImage(Image* image, const Rect& destRect, const Rect& srcRect);
    void DrawImageMirror(Image* image, const Rect& destRect, const Rect& srcRect, bool mirror = true);
    void DrawImageSubpixel(Image* image, float x, float y);
    void DrawImageSubpixel(Image* image, float x, float y, const Rect& srcRect);
    // Rotated by angle (radians) about (centerX, centerY), relative to the image's top left.
    void DrawImageRotated(Image* image, float x, float y, double angle, float centerX, float centerY);
    void DrawImageRotated(Image* image, float x, float y, double angle, float centerX, float centerY,
                          const Rect& srcRect);
    // A resizable frame from a 3 x 3 division of the source; the middle pieces are tiled.
    void DrawImageFrame(Image* image, const Rect& destRect);
    void DrawImageFrame(Image* image, const Rect& destRect, const Rect& srcRect);

    // [Text] through the current font; nothing (0) without one. Baseline at y.
    void DrawString(const std::string& text, int x, int y);
    int StringWidth(const std::string& text) const;

    // Largest number of spans one software polygon fill emits.
    static constexpr int kMaxPolySpans = 8192;

private:
    Color ImageColor() const { return colorizeImages ? color : Color::White(); }
    int DestX(int x) const { return int(float(x) + translateX); }
    int DestY(int y) const { return int(float(y) + translateY); }
    void PolyFillSoftware(const Point* points, int count);

    Image* destination;      // not owned
    float translateX = 0.0f; // added to every x
    float translateY = 0.0f; // added to every y
    Rect clipRect;           // destination coordinates
    Color color;             // fills, lines, text, tint
    Font* font = nullptr;    // not owned
    DrawMode drawMode = DrawMode::Normal;
    bool colorizeImages = false; // image draws modulated by colour
    bool fastStretch = false;    // nearest-pixel stretching
};

} // namespace Vexo
