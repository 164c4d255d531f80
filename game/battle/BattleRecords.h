#pragma once

// The battle's plain records: shots and enemy bullets, explosions, craters, ground puffs,
// track marks, casings, muzzle flashes, sparks and running waves. The Battlefield owns them in
// its lists and moves them in its update step; they have no behaviour of their own.
//
// Coordinates are world coordinates (x from -320 at the left screen edge to 320 at the right,
// y down from the top; the ground line is y = 460); speeds are pixels per update.

#include <vector>

namespace IronBarrage
{

class SpriteSheet;

// A player shot or an enemy bullet.
struct Bullet
{
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double acceleration = 0.0; // added to vy while vy < 3
    double power = 0.0;        // damage
    bool enemy = false;        // an enemy bullet (hits the tank), else a player shot (hits craft)
    SpriteSheet* sheet = nullptr;
    int column = 0;
    int row = 0;
};

struct Explosion
{
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0; // both slow by 0.99 per update
    double vy = 0.0;
    int width = 0; // pixels the 160 x 160 frames are stretched to
    int height = 0;
    double frame = 0.0; // 0 to 20, 0.4 per update
};

struct Crater
{
    double x = 0.0;
    int life = 0; // updates left; fades from 511 on
    int column = 0;
};

// The glow a bullet leaves where it hits the ground.
struct GroundPuff
{
    double x = 0.0;
    int brightness = 255;
    int kind = 0; // 1 for a player shot, 0 for an enemy bullet (the "bulletglow" column)
};

// A strip of tread marks on the ground; the following one stretches under the tank.
struct TrackMark
{
    double left = 0.0;
    double right = 0.0;
    bool following = false;
};

// A spent shell thrown from the gun.
struct Casing
{
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
};

struct MuzzleFlash
{
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double life = 5.0; // updates; the "muzzleflash" column is life - 1
};

// A glowing speck ("staticglow") left by hits and strikes.
struct Spark
{
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    int brightness = 0;
    int column = 0;
    int life = 0; // updates left
};

// A wave of enemies being spawned: each craft type comes evenly spread over the wave's time.
struct WaveInstance
{
    int remaining = 0;       // updates left
    int total = 0;           // the wave's length
    std::vector<int> types;  // craft types 1 to 21
    std::vector<int> counts; // how many of each
};

} // namespace IronBarrage
