#pragma once

#include "tools/assetgen/core/Raster.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace assetgen
{
class Context;

// The battle painter's kit: cairo helpers for machines drawn from simple shapes (shaded bodies,
// glass, rivets, glows) and raster finishing steps (screen-space bevel, wear, ink outline, the
// hard alpha edge collision sprites need). Light comes from the top left everywhere.
namespace battle
{

// Shared palette.
inline constexpr uint32_t kInk = 0x12130f;       // outlines
inline constexpr uint32_t kOlive = 0x65712e;     // the player's tank
inline constexpr uint32_t kEnemyGrey = 0x6d7378; // enemy aircraft
inline constexpr uint32_t kEnemyDark = 0x3b4046;
inline constexpr uint32_t kEnemyRed = 0xb3261e; // enemy markings
inline constexpr uint32_t kSteel = 0x8d949a;
inline constexpr uint32_t kBrass = 0xc9a13a;
inline constexpr uint32_t kGlass = 0x7fc4e8;
inline constexpr uint32_t kRust = 0x8a4b22;

Rgba Col(uint32_t rgb, float alpha = 1.0f);
uint32_t Mix(uint32_t a, uint32_t b, float t);
// f > 0 lightens towards white, f < 0 darkens towards black.
uint32_t Tone(uint32_t rgb, float f);

using PathFn = std::function<void(cairo_t*)>;

void Source(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
// Path builders (they only add to the current path).
void Poly(cairo_t* cr, std::initializer_list<double> xy);
void PolyV(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// A solid part: filled with a vertical gradient (lighter at the top of the part in user space)
// and outlined in ink. outline 0 leaves the edge to the raster outline.
void Body(cairo_t* cr, const PathFn& path, uint32_t base, double outline = 1.2, uint32_t ink = kInk,
          float light = 0.35f, float dark = 0.45f);
// Same with a horizontal gradient as well (cylinders lying along x).
void Tube(cairo_t* cr, const PathFn& path, uint32_t base, double outline = 1.2, uint32_t ink = kInk);
void Fill(cairo_t* cr, const PathFn& path, uint32_t rgb, double alpha = 1.0);
void Stroke(cairo_t* cr, const PathFn& path, uint32_t rgb, double width, double alpha = 1.0);
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t rgb, double width,
          double alpha = 1.0);
// Tinted glass with a highlight streak.
void Glass(cairo_t* cr, const PathFn& path, uint32_t tint = kGlass, double outline = 1.0);
void Rivets(cairo_t* cr, const std::vector<std::pair<double, double>>& at, double r, uint32_t base);
// Radial light: colour at the centre fading out at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, uint32_t rgb, double alpha = 1.0);
// The enemy emblem: a red disc with a black arrowhead.
void EnemyEmblem(cairo_t* cr, double cx, double cy, double r);

// Raster finishing.
// Screen-space relief: edges facing the top left are lit, the others shaded.
void Bevel(Raster& image, float radius, float strength);
// Multiplies the colour by fractal noise (dirt and wear), alpha kept.
void Grime(Raster& image, uint64_t seed, float scale, float amount);
// Puts an ink outline of the given width under the picture.
Raster Inked(const Raster& image, float width, uint32_t ink = kInk, float alpha = 1.0f);
// Hard edge for collision sprites: alpha below cut becomes 0; partly covered edge pixels that
// remain are kept (one pixel of anti-aliasing, nothing further out).
void Harden(Raster& image, float cut = 0.3f);
// Multiplies every pixel by a (premultiplied) factor; a way to dim a whole picture.
void Scale(Raster& image, float factor);

// Draws with cairo into a new transparent picture.
Raster Paint(int width, int height, const std::function<void(cairo_t*)>& draw);
// A columns x rows sheet of w x h cels, each made by cel(column, row).
Raster Cels(int columns, int rows, int w, int h, const std::function<Raster(int column, int row)>& cel);
// Writes images/<name>.png.
bool Save(Context& ctx, const std::string& name, const Raster& image);
// The same in at most 256 colours (transparency kept exactly): the battle holds a boss's
// pictures in palette form while its fight lasts, a third of the memory of full colour.
bool SaveInPalette(Context& ctx, const std::string& name, const Raster& image);

inline constexpr double kPi = 3.14159265358979323846;
inline double Rad(double degrees)
{
    return degrees * kPi / 180.0;
}

} // namespace battle
} // namespace assetgen
