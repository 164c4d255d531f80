#pragma once

#include "tools/assetgen/core/Raster.h"

#include <string>
#include <vector>

namespace assetgen
{

// The movie format of the game (docs/content.md, "Movies"): a storyboard of picture and text
// layers moved by keyframes, with sound and music cues. This reader and frame renderer is the
// reference the tests and the review tools use.
struct StoryKey
{
    double t = 0;
    // Values given by this key; unset ones carry over from the previous key.
    bool hasX = false, hasY = false, hasScale = false, hasRotation = false, hasAlpha = false,
         hasAdditive = false;
    double x = 0, y = 0, scale = 1, rotation = 0, alpha = 255;
    bool additive = false;
    std::string ease = "linear"; // linear, in, out, inout, step: from the previous key to this one
};

struct StoryLayer
{
    bool isText = false;
    std::string id;
    std::string src;  // Image: game path without extension, '\' separators
    std::string text; // Text
    std::string font; // Text: one of the game's fonts
    uint32_t colour = 0xffffff;
    bool topLeft = false; // anchor: false = centre
    std::vector<StoryKey> keys;
};

struct StoryCue
{
    std::string kind; // "Sound" or "Music"
    double t = 0;
    std::string name;  // Sound: sound table name
    int id = 0;        // Music: music id
    int order = -1;    // Music: start order (-1 from the start)
    bool loop = false; // Music
    int pan = 0;       // Sound
};

struct Storyboard
{
    double length = 0;
    bool hasBackground = false;
    uint32_t background = 0;
    std::vector<StoryLayer> layers;
    std::vector<StoryCue> cues;

    // Parses the storyboard text; false with a message on any unknown element, attribute,
    // missing value or out-of-order key.
    bool Parse(const std::string& text, std::string& error);

    struct State
    {
        double x = 0, y = 0, scale = 1, rotation = 0, alpha = 0;
        bool additive = false;
        bool visible = false;
    };
    // A layer's values at time t (seconds).
    static State Evaluate(const StoryLayer& layer, double t);
};

// Draws the storyboard's frame at time t from the pictures and fonts in gameDir.
bool RenderStoryFrame(const Storyboard& board, const std::string& gameDir, double t, Raster& out,
                      std::string& error);

} // namespace assetgen
