#pragma once

// The display's image: a MemoryImage that may also live on a display surface in the display's
// native format. What it draws, and where:
//   - through the hardware layer when 3-D mode is on and it is the screen image;
//   - onto its surface with the surface routines when it has neither transparent nor
//     translucent pixels, software drawing into the surface is allowed and 3-D mode is off (or
//     it is one of the cursor areas); the surface is made on demand;
//   - into its memory pixels (as a MemoryImage) otherwise.
// Lines are drawn only in the first two cases; mirrored blits always go to the surface (a
// MemoryImage cannot mirror). After drawing onto the surface the surface holds the pixels;
// GetBits reads them back (16-bit pixels widened channel by channel), and NotePixelsChanged
// gives the surface up so the changed memory pixels count again.
//
// Without a display (or before the display is initialised) a DDImage is a plain MemoryImage.

#include "framework/graphics/MemoryImage.h"

#include <memory>

namespace Vexo
{

class DDInterface;
class DisplaySurface;

class DDImage : public MemoryImage
{
public:
    // The application's display, when there is an application.
    DDImage();
    explicit DDImage(DDInterface* display);
    DDImage(const DDImage& other);
    DDImage& operator=(const DDImage&) = delete;
    ~DDImage() override;

    // [Image]
    bool PolyFillAccelerated(const Point* points, int count, const Rect& clipRect, const Color& color,
                             DrawMode drawMode, int tx, int ty, bool convex) override;
    void FillRect(const Rect& rect, const Color& color, DrawMode drawMode) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, DrawMode drawMode) override;
    void FillSpans(const Span* spans, int count, const Color& color, DrawMode drawMode) override;
    void Blit(Image* image, int x, int y, const Rect& srcRect, const Color& color,
              DrawMode drawMode) override;
    void BlitSubpixel(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                      const Color& color, DrawMode drawMode) override;
    void BlitRotated(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                     const Color& color, DrawMode drawMode, double angle, float centerX,
                     float centerY) override;
    void StretchBlit(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                     const Color& color, DrawMode drawMode, bool fastStretch) override;
    void BlitFlipped(Image* image, int x, int y, const Rect& srcRect, const Color& color,
                     DrawMode drawMode) override;
    void StretchBlitFlipped(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                            const Color& color, DrawMode drawMode, bool fastStretch) override;

    // [MemoryImage]
    void NotePixelsChanged() override;
    void RefreshAlphaFlags() override;
    void Create(int newWidth, int newHeight) override;
    uint32_t* GetBits() override;

    // [Display image] in the order of the display image's operations
    // When the choice changes, the pixels come back into memory and the surface is given up, so
    // the next one is made as asked.
    virtual void SetWantVideoMemory(bool wantVideoMemory);
    // Surfaces here carry no colour key: transparent images are drawn by their alpha, so this
    // only brings the pixels back into memory for such an image.
    virtual void ApplyColorKey();
    virtual void NormalFillRect(const Rect& rect, const Color& color);
    virtual void AdditiveFillRect(const Rect& rect, const Color& color);
    virtual void NormalBlit(Image* image, int x, int y, const Rect& srcRect, const Color& color);
    virtual void AdditiveBlit(Image* image, int x, int y, const Rect& srcRect, const Color& color);
    virtual void NormalDrawLine(double x1, double y1, double x2, double y2, const Color& color);
    virtual void AdditiveDrawLine(double x1, double y1, double x2, double y2, const Color& color);
    virtual void NormalBlitFlipped(Image* image, int x, int y, const Rect& srcRect, const Color& color);
    virtual void AdditiveBlitFlipped(Image* image, int x, int y, const Rect& srcRect, const Color& color);
    // Nested: the first lock makes the surface available, the last unlock ends that.
    virtual bool LockSurface();
    virtual void UnlockSurface();
    // Wraps an existing surface (shared with its maker) and takes its size.
    virtual void AttachSurface(std::shared_ptr<DisplaySurface> surface);

    // Makes the surface from the memory pixels; false without an initialised display.
    bool GenerateSurface();
    // Reads the pixels back into memory (when only the surface has them) and drops the surface.
    void ReleaseSurface();

    DDInterface* GetDisplay() const { return display; }
    bool HasSurface() const { return surface != nullptr; }
    DisplaySurface* GetSurface() const { return surface.get(); }
    bool IsAttached() const { return attached; }
    int GetLockCount() const { return lockCount; }
    // Forbids drawing into the surface in software (the image then draws in memory).
    void SetNoSoftwareDrawing(bool on) { noSoftwareDrawing = on; }
    // The display is going away: the image keeps its pixels in memory and forgets it.
    void DetachDisplay();

private:
    enum class Route
    {
        Hardware,
        Surface,
        Memory,
    };

    Route ChooseRoute();
    bool OnHardwareScreen() const;
    // The surface now holds the pixels: memory pixels and caches are out of date.
    void NoteSurfaceChanged();
    void ReadSurfaceIntoMemory();
    static MemoryImage* AsMemoryImage(Image* image);
    // The source as a surface of the same format for a plain copy, or nullptr.
    DisplaySurface* CopyableSurface(Image* image, const Color& color);

    DDInterface* display = nullptr;
    std::shared_ptr<DisplaySurface> surface;
    int lockCount = 0;
    bool wantVideoMemory = false;
    bool noSoftwareDrawing = false;
    bool attached = false;        // the surface belongs to the display (screen, cursor areas)
    bool pixelsOnSurface = false; // the surface (or the frame target) holds the current pixels
};

} // namespace Vexo
