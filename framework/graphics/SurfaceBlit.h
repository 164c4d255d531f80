#pragma once

// Software drawing onto a locked display surface in the display's native 16-bit or 32-bit
// format (described by a NativeDisplay). The display image wraps these: it locks its surface,
// calls one routine with the surface memory, and unlocks it.
//
// Sources are MemoryImages. Normal and additive blits read the source's premultiplied native
// copy and its run-length tables (built on first use and cached in the source); a source marked
// as frequently redrawn is converted on the fly instead. Integer blits expect a position and
// source rectangle already clipped by the drawing context but stay inside both images anyway;
// the other routines clip against the clip rectangle they receive (which must lie inside the
// surface). No routine reports anything: empty or invalid draws do nothing.

#include "framework/graphics/Color.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/Rect.h"

namespace Vexo
{

class MemoryImage;

namespace Surface
{

void NormalFillRect(const NativeDisplay& display, const SurfacePixels& surface, const Rect& rect,
                    const Color& color);
void AdditiveFillRect(const NativeDisplay& display, const SurfacePixels& surface, const Rect& rect,
                      const Color& color);

void NormalBlit(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src, int x, int y,
                const Rect& srcRect, const Color& color);
void AdditiveBlit(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src, int x, int y,
                  const Rect& srcRect, const Color& color);

// Mirrored: destination column 0 shows the source rectangle's rightmost column.
void NormalBlitFlipped(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src, int x,
                       int y, const Rect& srcRect, const Color& color);
void AdditiveBlitFlipped(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src, int x,
                         int y, const Rect& srcRect, const Color& color);

// Bresenham from the first to the second end point, both included; horizontal and vertical
// lines are one-pixel-wide fills. End points with fractions are rounded to the nearest pixel.
void NormalDrawLine(const NativeDisplay& display, const SurfacePixels& surface, double x1, double y1,
                    double x2, double y2, const Color& color);
void AdditiveDrawLine(const NativeDisplay& display, const SurfacePixels& surface, double x1, double y1,
                      double x2, double y2, const Color& color);

// Nearest-pixel (fastStretch) sampling at exact integer positions with the blit rules above,
// or the filtered resampling into a transparent temporary image that is then blitted with the
// draw's colour and mode. `mirrored` draws the mirror image. A clipped draw equals the same
// part of the unclipped one.
void StretchBlit(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src,
                 const Rect& destRect, const Rect& srcRect, const Rect& clipRect, const Color& color,
                 DrawMode drawMode, bool fastStretch, bool mirrored);

// Rotated (and, with angle 0 and centre (0, 0), sub-pixel) draws: the same walk and bilinear
// weights as on memory images; the covered colour is blended over the pixel by its coverage.
void BlitRotated(const NativeDisplay& display, const SurfacePixels& surface, MemoryImage& src, float x,
                 float y, const Rect& srcRect, const Rect& clipRect, const Color& color, DrawMode drawMode,
                 double angle, float centerX, float centerY);

// Pixel transfer between memory and a surface of the same size (or the overlapping part):
// ARGB words become native pixels through the display's per-channel conversion tables (alpha is
// dropped), and native pixels come back as opaque ARGB words, each channel widened to 8 bits.
void WriteArgb(const NativeDisplay& display, const SurfacePixels& surface, const uint32_t* argb, int width,
               int height);
void ReadArgb(const NativeDisplay& display, const SurfacePixels& surface, uint32_t* argb, int width,
              int height);

} // namespace Surface
} // namespace Vexo
