/*
 * Draws onto an image that belongs to a display, sending each drawing call down one of three
 * routes: the display's hardware for the screen image of a 3D display, the software surface
 * kernels on a display surface, or the MemoryImage base class. The pixels can be in memory
 * (`bits`, or a palette with indices), on the surface, or in both. `pixelsOnSurface` marks the
 * surface as the only current copy, and GetBits then reads it back on demand. Every surface draw
 * goes LockSurface, then the Surface function, then UnlockSurface, then NoteSurfaceChanged. The
 * constructors and the destructor add the image to its display's image set and remove it again.
 */
#include "framework/graphics/DDImage.h"

#include "framework/graphics/DDInterface.h"
#include "framework/graphics/ImageRegistration.h"
#include "framework/graphics/SurfaceBlit.h"
#include "framework/graphics/display/D3DInterface.h"
#include "framework/graphics/display/DisplaySurface.h"
#include "framework/platform/AppServices.h"

#include <vector>

namespace Vexo
{

namespace
{

// A display image whose pixels only its surface holds is read back before it is copied.
const DDImage& WithPixelsInMemory(const DDImage& image)
{
    // Reads back only when memory has no ARGB pixels, no palette form and a surface exists. The
    // const_cast is there because reading back fills the source's memory copy, which the copy
    // constructor then takes.
    if (!image.HasBits() && !image.IsPaletteForm() && image.HasSurface())
        const_cast<DDImage&>(image).GetBits();
    return image;
}

} // namespace

// Without application services the image has no display, and every route ends up in memory.
DDImage::DDImage() : DDImage(GetAppServices() ? GetAppServices()->GetDisplay() : nullptr) {}

DDImage::DDImage(DDInterface* displayIn) : display(displayIn)
{
    if (display)
        display->AddImage(this);
}

// The source's pixels are brought into memory first, so the copy's MemoryImage part gets them even
// when only the source's surface held them. The surface and the attached state are not carried
// over.
DDImage::DDImage(const DDImage& other)
    : MemoryImage(WithPixelsInMemory(other)), display(other.display), wantVideoMemory(other.wantVideoMemory)
{
    if (display)
        display->AddImage(this);
}

DDImage::~DDImage()
{
    // Out of the live-image set before this part goes: a walk of the set must never reach an
    // image that is half taken down.
    UnregisterLiveImage(this);
    // This runs after the unregistering above, so the display no longer reaches this image.
    if (display)
        display->RemoveImage(this);
}

void DDImage::DetachDisplay()
{
    // The surface is released while `display` is still set: ReadSurfaceIntoMemory needs the
    // display to convert pixels that only the surface holds.
    ReleaseSurface();
    attached = false;
    display = nullptr;
}

MemoryImage* DDImage::AsMemoryImage(Image* image)
{
    // Null for any image that is not a MemoryImage. Every drawing method then returns without
    // drawing.
    return dynamic_cast<MemoryImage*>(image);
}

// [SECTION] Where drawing goes

bool DDImage::OnHardwareScreen() const
{
    return display && display->Is3D() && this == display->GetScreenImage();
}

DDImage::Route DDImage::ChooseRoute()
{
    // The tests run in order. Images on a 3D display, other than the screen and the cursor area
    // image, stay in memory. Images with transparency or alpha stay in memory because a surface
    // has no alpha. A surface is made on demand, and if that fails the draw falls back to memory.
    if (!display || !display->IsInitialised())
        return Route::Memory;
    if (OnHardwareScreen())
        return Route::Hardware;
    if (display->Is3D() && !display->IsCursorAreaImage(this))
        return Route::Memory;
    if (noSoftwareDrawing)
        return Route::Memory;
    // Once a surface exists this call leaves the flags as they were (see RefreshAlphaFlags below).
    RefreshAlphaFlags();
    if (hasTransparency || hasAlpha)
        return Route::Memory;
    if (!surface && !GenerateSurface())
        return Route::Memory;
    return Route::Surface;
}

void DDImage::NoteSurfaceChanged()
{
    // The surface (or the frame target) is now the only up-to-date copy.
    pixelsOnSurface = true;
    // Dropping every memory form makes the next GetBits read the surface back. The counter and the
    // cache purge make anything built from the old pixels get rebuilt.
    bits.reset();
    palette.reset();
    indices.reset();
    ++bitsChangedCount;
    PurgeCaches();
}

// [SECTION] Surface

bool DDImage::GenerateSurface()
{
    if (surface)
        return true;
    // Fails on a zero or negative size and on a display that is not initialised, leaving `surface`
    // empty.
    if (!display || !display->IsInitialised() || width <= 0 || height <= 0)
        return false;
    std::unique_ptr<DisplaySurface> made = display->MakeSurface(width, height, SurfaceUse::Image);
    if (!made)
        return false;
    const uint32_t* argb = PeekBits();
    std::vector<uint32_t> expanded;
    // Example: a 4 x 2 palette image fills 8 words, each palette[indices[i]].
    if (!argb && IsPaletteForm())
    {
        // Keep the palette form: the pixels are expanded only for the surface.
        expanded.resize(size_t(width) * size_t(height));
        for (size_t i = 0; i < expanded.size(); ++i)
            expanded[i] = palette[indices[i]];
        argb = expanded.data();
    }
    // With neither pixels nor a palette, the surface keeps whatever MakeSurface put in it.
    if (argb)
        Surface::WriteArgb(*display, made->Pixels(), argb, width, height);
    surface = std::move(made);
    pixelsOnSurface = false; // memory and surface agree
    // A new surface starts unlocked.
    lockCount = 0;
    return true;
}

void DDImage::ReadSurfaceIntoMemory()
{
    // At least one element, so a 0 x 0 image still gets a buffer. make_unique value-initialises
    // it, so it stays zero when neither branch below applies.
    bits = std::make_unique<uint32_t[]>(std::max<size_t>(size_t(width) * size_t(height), 1));
    if (OnHardwareScreen())
        display->GetHardware()->ReadPixels(Rect(0, 0, width, height), bits.get());
    else if (surface && display)
        Surface::ReadArgb(*display, surface->Pixels(), bits.get(), width, height);
}

void DDImage::ReleaseSurface()
{
    if (!surface)
        return;
    // Reads back only when the surface holds the only copy, so no pixels are lost when it goes.
    if (pixelsOnSurface && !bits)
        ReadSurfaceIntoMemory();
    surface.reset();
    attached = false;
    lockCount = 0;
    pixelsOnSurface = false;
}

bool DDImage::LockSurface()
{
    if (!surface || !display)
        return false;
    // The count nests: each successful lock needs one UnlockSurface, and unlocking never takes the
    // count below zero.
    ++lockCount;
    return true;
}

void DDImage::UnlockSurface()
{
    if (lockCount > 0)
        --lockCount;
}

void DDImage::AttachSurface(std::shared_ptr<DisplaySurface> surfaceIn)
{
    if (!surfaceIn)
        return;
    surface = std::move(surfaceIn);
    attached = true;
    // The image takes the size of the adopted surface. NoteSurfaceChanged then discards the memory
    // pixels, since the surface is now the only copy.
    width = surface->GetWidth();
    height = surface->GetHeight();
    lockCount = 0;
    NoteSurfaceChanged();
}

void DDImage::SetWantVideoMemory(bool want)
{
    if (want == wantVideoMemory)
        return;
    wantVideoMemory = want;
    // A surface of the image's own is dropped, its pixels read back first if only it held them. A
    // later surface draw makes a new one.
    if (!attached)
        ReleaseSurface();
}

void DDImage::ApplyColorKey()
{
    RefreshAlphaFlags();
    // ChooseRoute keeps transparent images in memory, so a surface of their own is dropped. A
    // display-attached surface stays.
    if (hasTransparency && !attached)
        ReleaseSurface();
}

// [SECTION] MemoryImage

uint32_t* DDImage::GetBits()
{
    if (bits)
        return bits.get();
    // The screen image of a 3D display can have no surface object; its pixels are then read from
    // the hardware.
    if (pixelsOnSurface && (surface || OnHardwareScreen()))
    {
        ReadSurfaceIntoMemory();
        return bits.get();
    }
    return MemoryImage::GetBits();
}

void DDImage::NotePixelsChanged()
{
    // Memory has just been written. An attached image writes it into the display's surface, except
    // on a display with 0 bits per pixel or on the hardware screen.
    if (attached)
    {
        // The display's own surfaces stay; changed memory pixels are written into them.
        if (bits && surface && display && display->GetBitsPerPixel() != 0 && !OnHardwareScreen())
        {
            Surface::WriteArgb(*display, surface->Pixels(), bits.get(), width, height);
            pixelsOnSurface = false;
        }
        MemoryImage::NotePixelsChanged();
        return;
    }
    // Any other surface is thrown away; it is rebuilt from memory on the next surface draw.
    surface.reset();
    lockCount = 0;
    pixelsOnSurface = false;
    MemoryImage::NotePixelsChanged();
}

void DDImage::RefreshAlphaFlags()
{
    // While a surface exists the flags keep the values they had when it was made.
    if (surface)
        return;
    MemoryImage::RefreshAlphaFlags();
}

void DDImage::Create(int newWidth, int newHeight)
{
    // The alpha flags survive the resize. The surface goes because its size no longer matches.
    const bool transparency = hasTransparency;
    const bool alpha = hasAlpha;
    attached = false;
    surface.reset();
    pixelsOnSurface = false;
    MemoryImage::Create(newWidth, newHeight);
    hasTransparency = transparency;
    hasAlpha = alpha;
}

// [SECTION] Drawing

bool DDImage::PolyFillAccelerated(const Point* points, int count, const Rect& clipRect, const Color& color,
                                  DrawMode drawMode, int tx, int ty, bool convex)
{
    // Only convex polygons drawn on the hardware screen are handled here. False tells the caller
    // to draw the polygon another way.
    if (!convex || !OnHardwareScreen())
        return false;
    display->GetHardware()->PolyFill(points, count, clipRect, color, drawMode, tx, ty);
    NoteSurfaceChanged();
    return true;
}

void DDImage::FillRect(const Rect& rect, const Color& color, DrawMode drawMode)
{
    switch (ChooseRoute())
    {
    case Route::Hardware:
        display->GetHardware()->FillRect(rect, color, drawMode);
        NoteSurfaceChanged();
        break;
    case Route::Surface:
        if (drawMode == DrawMode::Additive)
            AdditiveFillRect(rect, color);
        else
            NormalFillRect(rect, color);
        break;
    case Route::Memory:
        MemoryImage::FillRect(rect, color, drawMode);
        break;
    }
}

void DDImage::ClearRect(const Rect& rect)
{
    switch (ChooseRoute())
    {
    case Route::Hardware:
        display->GetHardware()->ClearRect(rect);
        NoteSurfaceChanged();
        break;
    case Route::Surface:
        // A surface has no alpha: cleared is black.
        NormalFillRect(rect, Color::Black());
        break;
    case Route::Memory:
        MemoryImage::ClearRect(rect);
        break;
    }
}

void DDImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, DrawMode drawMode)
{
    switch (ChooseRoute())
    {
    case Route::Hardware:
        display->GetHardware()->DrawLine(x1, y1, x2, y2, color, drawMode);
        NoteSurfaceChanged();
        break;
    case Route::Surface:
        if (drawMode == DrawMode::Additive)
            AdditiveDrawLine(x1, y1, x2, y2, color);
        else
            NormalDrawLine(x1, y1, x2, y2, color);
        break;
    case Route::Memory:
        break; // no line drawing in memory
    }
}

void DDImage::FillSpans(const Span* spans, int count, const Color& color, DrawMode drawMode)
{
    // Only the hardware screen has its own span fill; everything else uses the generic Image
    // spans.
    if (OnHardwareScreen())
    {
        display->GetHardware()->FillSpans(spans, count, color, drawMode);
        NoteSurfaceChanged();
        return;
    }
    Image::FillSpans(spans, count, color, drawMode);
}

void DDImage::Blit(Image* image, int x, int y, const Rect& srcRect, const Color& color, DrawMode drawMode)
{
    MemoryImage* source = AsMemoryImage(image);
    if (!source)
        return;
    switch (ChooseRoute())
    {
    case Route::Hardware:
        // The last argument, false, means not mirrored; BlitFlipped passes true.
        display->GetHardware()->Blit(*source, x, y, srcRect, color, drawMode, false);
        NoteSurfaceChanged();
        break;
    case Route::Surface:
        if (drawMode == DrawMode::Additive)
            AdditiveBlit(image, x, y, srcRect, color);
        else
            NormalBlit(image, x, y, srcRect, color);
        break;
    case Route::Memory:
        MemoryImage::Blit(image, x, y, srcRect, color, drawMode);
        break;
    }
}

void DDImage::BlitSubpixel(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                           const Color& color, DrawMode drawMode)
{
    MemoryImage* source = AsMemoryImage(image);
    if (!source)
        return;
    switch (ChooseRoute())
    {
    case Route::Hardware:
        display->GetHardware()->BlitSubpixel(*source, x, y, srcRect, clipRect, color, drawMode);
        NoteSurfaceChanged();
        break;
    case Route::Surface:
        // Locking fails without a surface or display, and the draw is then skipped.
        if (!LockSurface())
            return;
        // A sub-pixel draw is a rotation by 0 about the corner.
        Surface::BlitRotated(*display, surface->Pixels(), *source, x, y, srcRect,
                             clipRect.Intersection(surface->Bounds()), color, drawMode, 0.0, 0.0f, 0.0f);
        UnlockSurface();
        NoteSurfaceChanged();
        break;
    case Route::Memory:
        MemoryImage::BlitSubpixel(image, x, y, srcRect, clipRect, color, drawMode);
        break;
    }
}

void DDImage::BlitRotated(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                          const Color& color, DrawMode drawMode, double angle, float centerX, float centerY)
{
    MemoryImage* source = AsMemoryImage(image);
    if (!source)
        return;
    switch (ChooseRoute())
    {
    case Route::Hardware:
        display->GetHardware()->BlitRotated(*source, x, y, srcRect, clipRect, color, drawMode, angle, centerX,
                                            centerY);
        NoteSurfaceChanged();
        break;
    case Route::Surface:
        if (!LockSurface())
            return;
        Surface::BlitRotated(*display, surface->Pixels(), *source, x, y, srcRect,
                             clipRect.Intersection(surface->Bounds()), color, drawMode, angle, centerX,
                             centerY);
        UnlockSurface();
        NoteSurfaceChanged();
        break;
    case Route::Memory:
        MemoryImage::BlitRotated(image, x, y, srcRect, clipRect, color, drawMode, angle, centerX, centerY);
        break;
    }
}

void DDImage::StretchBlit(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                          const Color& color, DrawMode drawMode, bool fastStretch)
{
    MemoryImage* source = AsMemoryImage(image);
    if (!source)
        return;
    switch (ChooseRoute())
    {
    case Route::Hardware:
        display->GetHardware()->StretchBlit(*source, destRect, srcRect, clipRect, color, drawMode,
                                            fastStretch, false);
        NoteSurfaceChanged();
        break;
    case Route::Surface:
        if (!LockSurface())
            return;
        Surface::StretchBlit(*display, surface->Pixels(), *source, destRect, srcRect,
                             clipRect.Intersection(surface->Bounds()), color, drawMode, fastStretch, false);
        UnlockSurface();
        NoteSurfaceChanged();
        break;
    case Route::Memory:
        MemoryImage::StretchBlit(image, destRect, srcRect, clipRect, color, drawMode, fastStretch);
        break;
    }
}

void DDImage::BlitFlipped(Image* image, int x, int y, const Rect& srcRect, const Color& color,
                          DrawMode drawMode)
{
    MemoryImage* source = AsMemoryImage(image);
    if (!source)
        return;
    if (OnHardwareScreen())
    {
        display->GetHardware()->Blit(*source, x, y, srcRect, color, drawMode, true);
        NoteSurfaceChanged();
        return;
    }
    // Mirrored drawing exists only on surfaces.
    if (!GenerateSurface())
        return;
    if (drawMode == DrawMode::Additive)
        AdditiveBlitFlipped(image, x, y, srcRect, color);
    else
        NormalBlitFlipped(image, x, y, srcRect, color);
}

void DDImage::StretchBlitFlipped(Image* image, const Rect& destRect, const Rect& srcRect,
                                 const Rect& clipRect, const Color& color, DrawMode drawMode,
                                 bool fastStretch)
{
    MemoryImage* source = AsMemoryImage(image);
    if (!source)
        return;
    if (OnHardwareScreen())
    {
        display->GetHardware()->StretchBlit(*source, destRect, srcRect, clipRect, color, drawMode,
                                            fastStretch, true);
        NoteSurfaceChanged();
        return;
    }
    if (!GenerateSurface() || !LockSurface())
        return;
    Surface::StretchBlit(*display, surface->Pixels(), *source, destRect, srcRect,
                         clipRect.Intersection(surface->Bounds()), color, drawMode, fastStretch, true);
    UnlockSurface();
    NoteSurfaceChanged();
}

// [SECTION] Surface drawing

void DDImage::NormalFillRect(const Rect& rect, const Color& color)
{
    if (!LockSurface())
        return;
    Surface::NormalFillRect(*display, surface->Pixels(), rect, color);
    UnlockSurface();
    NoteSurfaceChanged();
}

void DDImage::AdditiveFillRect(const Rect& rect, const Color& color)
{
    if (!LockSurface())
        return;
    Surface::AdditiveFillRect(*display, surface->Pixels(), rect, color);
    UnlockSurface();
    NoteSurfaceChanged();
}

DisplaySurface* DDImage::CopyableSurface(Image* image, const Color& color)
{
    auto* source = dynamic_cast<DDImage*>(image);
    // A raw copy needs another display image on the same display, an unmodulated colour, and a
    // surface on this image.
    if (!source || source == this || source->display != display || !color.IsOpaqueWhite() || !surface)
        return nullptr;
    // An opaque display image is copied from its own surface, made once on first use; an image
    // redrawn every frame is not worth a surface.
    source->RefreshAlphaFlags();
    if (source->HasTransparency() || source->HasAlpha() || source->IsVolatile())
        return nullptr;
    // Copying raw surface pixels needs both surfaces to have the same bytes per pixel. The surface
    // returned belongs to the source image.
    if (!source->GenerateSurface() || source->surface->GetBytesPerPixel() != surface->GetBytesPerPixel())
        return nullptr;
    return source->surface.get();
}

void DDImage::NormalBlit(Image* image, int x, int y, const Rect& srcRect, const Color& color)
{
    if (DisplaySurface* from = CopyableSurface(image, color))
    {
        // A plain rectangle copy with no blending is correct here because the source is opaque and
        // the colour is opaque white.
        CopySurfaceRect(*from, srcRect, *surface, x, y);
        NoteSurfaceChanged();
        return;
    }
    MemoryImage* source = AsMemoryImage(image);
    if (!source || !LockSurface())
        return;
    Surface::NormalBlit(*display, surface->Pixels(), *source, x, y, srcRect, color);
    UnlockSurface();
    NoteSurfaceChanged();
}

void DDImage::AdditiveBlit(Image* image, int x, int y, const Rect& srcRect, const Color& color)
{
    // Additive drawing always goes through the software surface blend; there is no raw copy.
    MemoryImage* source = AsMemoryImage(image);
    if (!source || !LockSurface())
        return;
    Surface::AdditiveBlit(*display, surface->Pixels(), *source, x, y, srcRect, color);
    UnlockSurface();
    NoteSurfaceChanged();
}

void DDImage::NormalDrawLine(double x1, double y1, double x2, double y2, const Color& color)
{
    if (!LockSurface())
        return;
    Surface::NormalDrawLine(*display, surface->Pixels(), x1, y1, x2, y2, color);
    UnlockSurface();
    NoteSurfaceChanged();
}

void DDImage::AdditiveDrawLine(double x1, double y1, double x2, double y2, const Color& color)
{
    if (!LockSurface())
        return;
    Surface::AdditiveDrawLine(*display, surface->Pixels(), x1, y1, x2, y2, color);
    UnlockSurface();
    NoteSurfaceChanged();
}

void DDImage::NormalBlitFlipped(Image* image, int x, int y, const Rect& srcRect, const Color& color)
{
    MemoryImage* source = AsMemoryImage(image);
    if (!source || !LockSurface())
        return;
    Surface::NormalBlitFlipped(*display, surface->Pixels(), *source, x, y, srcRect, color);
    UnlockSurface();
    NoteSurfaceChanged();
}

void DDImage::AdditiveBlitFlipped(Image* image, int x, int y, const Rect& srcRect, const Color& color)
{
    MemoryImage* source = AsMemoryImage(image);
    if (!source || !LockSurface())
        return;
    Surface::AdditiveBlitFlipped(*display, surface->Pixels(), *source, x, y, srcRect, color);
    UnlockSurface();
    NoteSurfaceChanged();
}

} // namespace Vexo
