#pragma once

// The game's movie format: a storyboard of picture and text layers moved by keyframes, with
// sound and music cues, read from XML (docs/content.md, "Movies"):
//
//   <Movie length="10.5" background="0,0,0">
//     <Image id="sky" src="images\movies\intro_sky" anchor="topleft">
//       <Key t="0" x="0" y="0" alpha="0"/>
//       <Key t="1.6" alpha="255" ease="in"/>
//     </Image>
//     <Text id="head" text="URGENT DISPATCH" font="RubberStampLET42" colour="255,60,40"> ...
//     <Sound t="1.9" name="diesel" pan="0"/>
//     <Music t="0" id="5" order="79" loop="1"/>
//   </Movie>
//
// A key sets any of x, y, scale, rotation (degrees, clockwise), alpha (0 to 255) and additive;
// values it leaves out carry over from the key before. Between two keys every value moves
// from the earlier key's to the later key's along the later key's ease. A layer is off stage
// before its first key and holds its last key's values after it. Layers are drawn in file
// order, each centred on (x, y) or, with anchor="topleft", with its top-left corner there.
//
// The reader treats the file as outside input: every number must be finite and within its
// range, key times ascend, and the counts of layers, keys and cues are bounded.

#include "framework/graphics/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace IronBarrage
{

enum class StoryEase
{
    Linear,
    In,    // quadratic, slow start
    Out,   // quadratic, slow end
    InOut, // quadratic at both ends
    Step,  // holds the earlier value until the key's time
};

// Everything a layer shows at one moment.
struct StoryState
{
    double x = 0.0;
    double y = 0.0;
    double scale = 1.0;
    double rotation = 0.0; // degrees, clockwise
    double alpha = 255.0;  // 0 to 255
    bool additive = false;
    bool visible = false; // false before the layer's first key
};

struct StoryKey
{
    double time = 0.0; // seconds from the start of the movie
    bool hasX = false, hasY = false, hasScale = false, hasRotation = false, hasAlpha = false,
         hasAdditive = false;
    double x = 0.0, y = 0.0, scale = 1.0, rotation = 0.0, alpha = 255.0;
    bool additive = false;
    StoryEase ease = StoryEase::Linear; // from the previous key to this one
    StoryState resolved;                // every value at this key, carried over from earlier keys
};

struct StoryLayer
{
    bool isText = false;
    std::string id;                         // names the layer in messages
    std::string source;                     // picture: program path without extension
    std::string text;                       // text layer: the Latin-1 line to show
    std::string font;                       // text layer: a font name ("Fonts\" + font + ".txt")
    Vexo::Color colour{255, 255, 255, 255}; // text layer
    bool topLeft = false;                   // anchor: top-left corner instead of the centre
    std::vector<StoryKey> keys;             // at least one, times ascending
};

struct StoryCue
{
    enum class Kind
    {
        Sound,
        Music,
    };
    Kind kind = Kind::Sound;
    double time = 0.0;
    std::string name; // sound: below "sounds\", without extension
    int pan = 0;      // sound: -10000 (left) to 10000 (right)
    int song = 0;     // music: the song id
    int order = -1;   // music: start order, -1 from the start
    bool loop = false;
};

class Storyboard
{
public:
    static constexpr double kMaxLength = 3600.0; // seconds
    static constexpr size_t kMaxLayers = 256;
    static constexpr size_t kMaxKeysPerLayer = 4096;
    static constexpr size_t kMaxCues = 1024;
    static constexpr double kMaxScale = 64.0;
    static constexpr double kMaxPosition = 100000.0; // pixels either way

    // Reads storyboard text. False, with the reason in GetError, for anything malformed; the
    // storyboard is then empty.
    bool Parse(std::string_view text);
    // Parse of a file (program path).
    bool Load(std::string_view path);

    // Layer `index` at `time` seconds; an invisible state for an index out of range.
    StoryState Evaluate(size_t index, double time) const;

    // The storyboard file for a movie name: "images\intro.swf" -> "images\intro.xml". Other
    // names are returned unchanged.
    static std::string StoryboardPath(std::string_view moviePath);

    double GetLength() const { return length; }
    bool HasBackground() const { return hasBackground; }
    const Vexo::Color& GetBackground() const { return background; }
    const std::vector<StoryLayer>& GetLayers() const { return layers; }
    const std::vector<StoryCue>& GetCues() const { return cues; }
    const std::string& GetError() const { return error; }

private:
    bool Fail(std::string message);
    void Clear();

    double length = 0.0; // seconds, above 0 once read
    bool hasBackground = false;
    Vexo::Color background;
    std::vector<StoryLayer> layers;
    std::vector<StoryCue> cues; // in file order
    std::string error;
};

} // namespace IronBarrage
