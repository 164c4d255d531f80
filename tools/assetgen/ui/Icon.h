#pragma once

// The game's desktop icon, built from the tank picture and the Stormhull badge's colours: a
// scalable SVG and PNG renderings of it for the icon theme.

#include <string>
#include <vector>

namespace assetgen
{

// The PNG sizes the icon theme gets, in pixels.
const std::vector<int>& IconSizes();

// The icon's SVG text, made from content/ui/icon/ironbarrage.svg with the tank picture
// (content/ui/art/tank.svg) placed in it. False with `error` set when a source is missing or
// unusable.
bool MakeIconSvg(const std::string& contentDir, std::string& svg, std::string& error);

// Writes <outDir>/ironbarrage.svg and <outDir>/<N>x<N>/ironbarrage.png for every size.
bool WriteIcons(const std::string& contentDir, const std::string& outDir, std::string& error);

} // namespace assetgen
