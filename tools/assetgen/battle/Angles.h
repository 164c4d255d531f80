#pragma once

#include <cmath>

// Which way each rotating sheet's columns point. Every function gives the screen angle in
// degrees (0 = right, 90 = down, as cairo rotates) that a picture drawn pointing along +x must
// be turned by to show column c, following the direction rule the battle uses for that sheet.
namespace assetgen
{
namespace battle
{
namespace angles
{

// Gun, bullets, player rockets, rocket pods, flak guns, lasers (21 columns): the battle shoots
// along b = gun column * 9 - 4 degrees (0 = left, 90 = up, 180 = right); column c covers the
// gun columns c .. c + 1, drawn at the middle of that range.
inline double Gun(int c)
{
    const double b = 9.0 * c + 0.5;
    return b + 180.0;
}

// Homing rockets and head missiles: heading a = (c - 10) * 17.143 + 90 degrees, moving along
// (-cos a, sin a): column 0 up, 5 left, 10 down, 15 right.
inline double Hellfire(int c)
{
    const double a = (c - 10) * 17.143 + 90.0;
    return 180.0 - a;
}

// The player's homing missile (20 columns): column c flies at c * 18 degrees, counter-clockwise
// from the right (column 5 up).
inline double Missile(int c)
{
    return -18.0 * c;
}

// Guided bomb: heading h = 9c - 90, moving along (cos(h - 90), -sin(h - 90)): column 0 left,
// 10 down, 20 right.
inline double GuidedBomb(int c)
{
    return 180.0 - 9.0 * c;
}

// Rocket grenade: heading 30 - 6.6c degrees above the horizon, facing right.
inline double Grenade(int c)
{
    return -(30.0 - 6.6 * c);
}

// Falling bombs: column c noses down by 10c degrees (0 level, 9 straight down), facing right.
inline double Bomb(int c)
{
    return 10.0 * c;
}

// Strafer: dive angle 45 - 5k degrees for column k, facing right.
inline double Strafer(int c)
{
    return 45.0 - 5.0 * c;
}

// Cruise missile: dive value k moves along (7 - k, k).
inline double Cruise(int c)
{
    return std::atan2(static_cast<double>(c), 7.0 - c) * 180.0 / 3.14159265358979323846;
}

} // namespace angles
} // namespace battle
} // namespace assetgen
