#pragma once

#include "tools/assetgen/core/Raster.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen
{
class Context;

namespace battle
{

// One picture of the game's image folder made by code: images/<name>.png.
struct Picture
{
    std::string name; // below images/, without extension ("tank", "hugecopter/turret")
    std::function<Raster()> make;
    int cost = 1;
};

// Registers one generator per picture, named "battle_" + name.
void RegisterPictures(const std::vector<Picture>& pictures);

// Several pictures made together (a boss folder, a landscape set): one generator.
struct PictureSet
{
    std::string generator;
    std::vector<std::string> names;
    std::function<bool(Context&)> make; // writes every name with Save
    int cost = 1;
};
void RegisterPictureSet(const PictureSet& set);

} // namespace battle
} // namespace assetgen
