#pragma once

// The abstract picture: a size, a division into cels, and the drawing operations that a
// Graphics context forwards to its destination. The base operations draw nothing (except
// the outline and span helpers, which are expressed through FillRect); MemoryImage draws in
// software and the display image adds surface and hardware drawing.

#include "framework/graphics/Color.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Rect.h"

namespace Vexo
{

class Image
{
public:
    Image() = default;
    Image(const Image& other) = default;
    Image& operator=(const Image&) = delete;
    virtual ~Image() = default;

    // Hardware polygon fill; false means "not drawn here", and the caller fills in software.
    virtual bool PolyFillAccelerated(const Point* points, int count, const Rect& clipRect, const Color& color,
                                     DrawMode drawMode, int tx, int ty, bool convex);
    virtual void FillRect(const Rect& rect, const Color& color, DrawMode drawMode);
    // Outline of the (w + 1) x (h + 1) pixel rectangle with corners (x, y) and (x + w, y + h).
    virtual void DrawRect(const Rect& rect, const Color& color, DrawMode drawMode);
    virtual void ClearRect(const Rect& rect);
    virtual void DrawLine(double x1, double y1, double x2, double y2, const Color& color, DrawMode drawMode);
    virtual void FillSpans(const Span* spans, int count, const Color& color, DrawMode drawMode);
    // Blit and BlitFlipped get a position and source rectangle the caller has already clipped;
    // the other image draws clip against the clip rectangle they receive.
    virtual void Blit(Image* image, int x, int y, const Rect& srcRect, const Color& color, DrawMode drawMode);
    virtual void BlitSubpixel(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                              const Color& color, DrawMode drawMode);
    // angle in radians; (centerX, centerY) relative to the source rectangle's origin.
    virtual void BlitRotated(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                             const Color& color, DrawMode drawMode, double angle, float centerX,
                             float centerY);
    virtual void StretchBlit(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                             const Color& color, DrawMode drawMode, bool fastStretch);
    virtual void BlitFlipped(Image* image, int x, int y, const Rect& srcRect, const Color& color,
                             DrawMode drawMode);
    virtual void StretchBlitFlipped(Image* image, const Rect& destRect, const Rect& srcRect,
                                    const Rect& clipRect, const Color& color, DrawMode drawMode,
                                    bool fastStretch);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetCelWidth() const { return columnCount > 0 ? width / columnCount : width; }
    int GetCelHeight() const { return rowCount > 0 ? height / rowCount : height; }
    // Source rectangle of cel (column, row).
    Rect GetCelRect(int column, int row) const
    {
        return Rect(column * GetCelWidth(), row * GetCelHeight(), GetCelWidth(), GetCelHeight());
    }
    void CopyCelLayout(const Image& other)
    {
        rowCount = other.rowCount;
        columnCount = other.columnCount;
    }

    // True when r lies wholly inside this image and is not empty; every image draw with a
    // source rectangle that fails this draws nothing.
    bool IsValidSourceRect(const Rect& r) const
    {
        return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.width <= width - r.x &&
               r.height <= height - r.y;
    }

    int width = 0;       // pixels
    int height = 0;      // pixels
    int rowCount = 1;    // cel rows
    int columnCount = 1; // cel columns
};

} // namespace Vexo
