#pragma once

#include "tools/assetgen/battle/Paint.h"

#include <cairo.h>

#include <cstdint>
#include <utility>
#include <vector>

// Building blocks for the enemy machines: smooth hulls from a few stations, wings, canopies,
// spinning propellers and rotors, and the finishing pass every craft sheet gets.
namespace assetgen
{
namespace battle
{

using Pt = std::pair<double, double>;

// Adds a closed Catmull-Rom curve through the points to the path.
void SplineClosed(cairo_t* cr, const std::vector<Pt>& pts);
// A hull outline: stations (x, top y, bottom y) from tail to nose; the curve passes through the
// top points left to right and the bottom points back.
struct Station
{
    double x, top, bottom;
};
void HullPath(cairo_t* cr, const std::vector<Station>& stations);

// Enemy air force scheme: dark grey-blue upper surfaces.
inline constexpr uint32_t kAirTop = 0x5d6b78;
inline constexpr uint32_t kAirWing = 0x4a5662;
inline constexpr uint32_t kAirDark = 0x333b44;

// A side-view propeller disc at (cx, cy): a blurred disc of radius r, with the blade at the
// position of frame out of frames.
void Propeller(cairo_t* cr, double cx, double cy, double r, int frame, int frames);
// A side-view rotor seen edge on: a thin blur of half-length r centred at (cx, cy) with the
// blades' tips at the frame's position.
void RotorBlur(cairo_t* cr, double cx, double cy, double r, int frame, int frames, double thickness = 3.0);
// Jet nozzle glow pointing left from (x, y).
void Afterburner(cairo_t* cr, double x, double y, double r);
// Bomb-bay line and panel lines along a hull.
void PanelLines(cairo_t* cr, const std::vector<double>& xs, double top, double bottom, uint32_t base);
// Enemy roundel-style emblem and a red tail band.
void TailBand(cairo_t* cr, const std::vector<Pt>& fin);

// Bevel, wear, ink outline and a hard alpha edge: every craft sheet's cel ends here.
Raster FinishCraft(Raster cel, uint64_t seed, float bevel = 2.0f);

} // namespace battle
} // namespace assetgen
