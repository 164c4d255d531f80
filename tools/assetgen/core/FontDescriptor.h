#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace assetgen
{

// A reader for the game's font descriptor scripts, used to check the descriptors this tool
// writes and to draw previews of the fonts. It follows the language's statement, quoting and
// list rules (names ignore case, characters in lists are quoted literals) and the commands'
// parameter counts and kinds; it does not load images, it only records their file names.
struct DescriptorLayer
{
    struct Char
    {
        int x = 0, y = 0, w = 0, h = 0; // image rectangle (w == 0: none)
        int offsetX = 0, offsetY = 0;
        int width = 0;
        std::array<signed char, 256> kerning{};
    };
    std::string name;
    std::string image;
    std::array<Char, 256> chars{};
    float colorMult[4] = {1, 1, 1, 1};
    int ascent = 0, ascentPadding = 0, lineSpacingOffset = 0, spacing = 0, baseOrder = 0;
    int offsetX = 0, offsetY = 0;
    int drawMode = -1;
    int height = 0; // max rectangle height + offset y, after the image map
};

struct FontDescriptor
{
    int defaultPointSize = 0;
    std::vector<DescriptorLayer> layers;

    // Executes a script; false with "Line N: message" for the first failing statement.
    // imageSize gives the width and height of a layer image by file name (for the bounds check
    // of the image map); when it returns false the image counts as missing.
    bool Parse(const std::string& text, std::string& error,
               bool (*imageSize)(const std::string& file, int& w, int& h, void* user) = nullptr,
               void* user = nullptr);

    const DescriptorLayer* Find(const std::string& name) const;
    int Ascent() const;
    int Height() const;
    int StringWidth(const std::string& text) const;
};

} // namespace assetgen
