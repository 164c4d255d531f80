/*
 * Reads a storyboard written as small XML into picture and text layers with keyframes plus sound
 * and music cues, and renders any frame of it. ReadTags flattens the text into a flat list of
 * opening, closing and self-closing tags. Parse walks that list with a pointer to the layer that
 * is still open, so each Key lands on the nearest preceding unclosed Image or Text. Evaluate fills
 * each key's unset values from earlier keys and eases between the two keys around a time.
 * RenderStoryFrame evaluates the layers in file order onto a 640 x 480 raster, so later layers
 * draw on top.
 */
#include "tools/assetgen/movies/Storyboard.h"

#include "tools/assetgen/core/FontPreview.h"
#include "tools/assetgen/core/Ops.h"
#include "tools/assetgen/core/Png.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace assetgen
{

namespace
{

// One tag as read: closing marks "</name>", selfClosing marks "<name/>", and attributes keep the
// raw text between the quotes.
struct Tag
{
    std::string name;
    bool closing = false;
    bool selfClosing = false;
    std::map<std::string, std::string> attributes;
};

// Tags of a small, well-formed XML text: comments and instructions are skipped, text between
// tags is ignored (storyboards keep everything in attributes).
bool ReadTags(const std::string& text, std::vector<Tag>& tags, std::string& error)
{
    // Each pass starts at the next '<', so anything between tags is skipped over.
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string::npos)
    {
        // Comments are matched before the general '>' search because a comment may contain '>' and
        // must run to "-->".
        if (text.compare(i, 4, "<!--") == 0)
        {
            const size_t end = text.find("-->", i);
            if (end == std::string::npos)
            {
                error = "unterminated comment";
                return false;
            }
            i = end + 3;
            continue;
        }
        // The first '>' ends the tag, so a '>' inside a quoted value would cut the tag short and
        // break its attributes.
        const size_t end = text.find('>', i);
        if (end == std::string::npos)
        {
            error = "unterminated tag";
            return false;
        }
        std::string body = text.substr(i + 1, end - i - 1);
        i = end + 1;
        // Processing instructions such as "<?xml ...?>" produce no tag.
        if (!body.empty() && body[0] == '?')
        {
            continue;
        }
        Tag tag;
        if (!body.empty() && body[0] == '/')
        {
            tag.closing = true;
            body.erase(0, 1);
        }
        // For "Key t=\"1\"/" the trailing '/' is dropped, leaving "Key t=\"1\"" to be split into
        // name and attributes.
        if (!body.empty() && body.back() == '/')
        {
            tag.selfClosing = true;
            body.pop_back();
        }
        size_t p = 0;
        // The name runs up to the first whitespace, so "Movie length=\"4\"" gives the name
        // "Movie".
        while (p < body.size() && !std::isspace(static_cast<unsigned char>(body[p])))
        {
            ++p;
        }
        tag.name = body.substr(0, p);
        while (p < body.size())
        {
            while (p < body.size() && std::isspace(static_cast<unsigned char>(body[p])))
            {
                ++p;
            }
            if (p >= body.size())
            {
                break;
            }
            // An attribute must be name="value" with the quote right after '='; single quotes or a
            // space after '=' fail. The name is taken verbatim from p up to '='.
            const size_t eq = body.find('=', p);
            if (eq == std::string::npos || eq + 1 >= body.size() || body[eq + 1] != '"')
            {
                error = "bad attribute in <" + tag.name + ">";
                return false;
            }
            const size_t close = body.find('"', eq + 2);
            if (close == std::string::npos)
            {
                error = "unterminated value in <" + tag.name + ">";
                return false;
            }
            // A repeated attribute overwrites the earlier value.
            tag.attributes[body.substr(p, eq - p)] = body.substr(eq + 2, close - eq - 2);
            p = close + 1;
        }
        tags.push_back(std::move(tag));
    }
    return true;
}

// Accepts "r,g,b" with each part from 0 to 255 and packs it as 0xRRGGBB, so "255,128,0" gives
// 0xFF8000. Text after the third number is not checked.
bool ParseColour(const std::string& text, uint32_t& out)
{
    int r = 0, g = 0, b = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d", &r, &g, &b) != 3 || r < 0 || g < 0 || b < 0 || r > 255 ||
        g > 255 || b > 255)
    {
        return false;
    }
    out = (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
    return true;
}

// Succeeds only if the whole string is one finite number: "1.5" passes, while "1.5s", "" and "inf"
// fail.
bool ParseReal(const std::string& text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end != nullptr && *end == '\0' && std::isfinite(out);
}

// Maps linear progress u, in 0..1, to eased progress. Any other kind, "linear" included, returns u
// unchanged. For "inout", u = 0.25 gives 0.125 and u = 0.75 gives 0.875. Evaluate always passes u
// below 1, so "step" holds the earlier key's values for the whole span and the change happens when
// the later key is reached.
double Ease(const std::string& kind, double u)
{
    if (kind == "in")
    {
        return u * u;
    }
    if (kind == "out")
    {
        return 1 - (1 - u) * (1 - u);
    }
    if (kind == "inout")
    {
        return u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
    }
    if (kind == "step")
    {
        return u < 1 ? 0 : 1;
    }
    return u;
}

} // namespace

// Fills length, the background and the layers and cues lists, stopping at the first error. Layers
// and cues are appended to, not cleared first.
bool Storyboard::Parse(const std::string& text, std::string& error)
{
    std::vector<Tag> tags;
    if (!ReadTags(text, tags, error))
    {
        return false;
    }
    // Only an opening first tag counts, so text starting with "</Movie>" is refused.
    if (tags.empty() || tags[0].name != "Movie" || tags[0].closing)
    {
        error = "the first element must be <Movie>";
        return false;
    }
    auto get = [](const Tag& tag, const char* name)
    {
        auto it = tag.attributes.find(name);
        return it == tag.attributes.end() ? std::string() : it->second;
    };
    // A missing length gives an empty string, which ParseReal refuses.
    if (!ParseReal(get(tags[0], "length"), length) || length <= 0)
    {
        error = "<Movie> needs a positive length";
        return false;
    }
    // Without a background attribute, hasBackground keeps its prior value and the renderer falls
    // back to black.
    if (!get(tags[0], "background").empty())
    {
        hasBackground = ParseColour(get(tags[0], "background"), background);
        if (!hasBackground)
        {
            error = "bad background colour";
            return false;
        }
    }
    // Points into layers. It stays valid because it is set again right after every push_back into
    // layers; keys are only added to this layer's own vector.
    StoryLayer* current = nullptr;
    for (size_t i = 1; i < tags.size(); ++i)
    {
        const Tag& tag = tags[i];
        // Only the end of an Image or Text closes the current layer. Other closing tags such as
        // "</Movie>" or "</Key>" are ignored, and a Key after "</Image>" fails.
        if (tag.closing)
        {
            if (tag.name == "Image" || tag.name == "Text")
            {
                current = nullptr;
            }
            continue;
        }
        if (tag.name == "Image" || tag.name == "Text")
        {
            StoryLayer layer;
            layer.isText = tag.name == "Text";
            layer.id = get(tag, "id");
            // Anchor defaults to centre; only "topleft" and "centre" are accepted.
            layer.topLeft = get(tag, "anchor") == "topleft";
            if (!get(tag, "anchor").empty() && get(tag, "anchor") != "topleft" &&
                get(tag, "anchor") != "centre")
            {
                error = "bad anchor on layer " + layer.id;
                return false;
            }
            if (layer.isText)
            {
                layer.text = get(tag, "text");
                layer.font = get(tag, "font");
                // Font is required. Colour is optional and stays at the layer's default when
                // absent.
                if (layer.font.empty() ||
                    (!get(tag, "colour").empty() && !ParseColour(get(tag, "colour"), layer.colour)))
                {
                    error = "text layer " + layer.id + " needs a font and a valid colour";
                    return false;
                }
            }
            else
            {
                layer.src = get(tag, "src");
                if (layer.src.empty())
                {
                    error = "image layer " + layer.id + " needs src";
                    return false;
                }
            }
            layers.push_back(std::move(layer));
            // A self-closing layer cannot receive keys, so it fails the no-keys check at the end.
            current = tag.selfClosing ? nullptr : &layers.back();
            continue;
        }
        if (tag.name == "Key")
        {
            if (current == nullptr)
            {
                error = "<Key> outside a layer";
                return false;
            }
            StoryKey key;
            // Times must be present, non-negative and never below the previous key. Equal times
            // are allowed, and key times are not limited to the movie's length.
            if (!ParseReal(get(tag, "t"), key.t) || key.t < 0 ||
                (!current->keys.empty() && key.t < current->keys.back().t))
            {
                error = "key times must be given and ascending in layer " + current->id;
                return false;
            }
            // Pairs each optional attribute with its presence flag and its value, so one loop
            // parses all five.
            const struct
            {
                const char* name;
                bool* has;
                double* value;
            } fields[] = {{"x", &key.hasX, &key.x},
                          {"y", &key.hasY, &key.y},
                          {"scale", &key.hasScale, &key.scale},
                          {"rotation", &key.hasRotation, &key.rotation},
                          {"alpha", &key.hasAlpha, &key.alpha}};
            for (const auto& f : fields)
            {
                const std::string v = get(tag, f.name);
                if (!v.empty())
                {
                    if (!ParseReal(v, *f.value))
                    {
                        error = std::string("bad ") + f.name + " in layer " + current->id;
                        return false;
                    }
                    *f.has = true;
                }
            }
            // "1" turns additive on; any other non-empty value sets it off explicitly and stops it
            // being inherited.
            if (!get(tag, "additive").empty())
            {
                key.hasAdditive = true;
                key.additive = get(tag, "additive") == "1";
            }
            if (!get(tag, "ease").empty())
            {
                key.ease = get(tag, "ease");
                if (key.ease != "linear" && key.ease != "in" && key.ease != "out" && key.ease != "inout" &&
                    key.ease != "step")
                {
                    error = "bad ease in layer " + current->id;
                    return false;
                }
            }
            current->keys.push_back(key);
            continue;
        }
        if (tag.name == "Sound" || tag.name == "Music")
        {
            StoryCue cue;
            cue.kind = tag.name;
            // Unlike keys, cues must fall within 0 to length inclusive.
            if (!ParseReal(get(tag, "t"), cue.t) || cue.t < 0 || cue.t > length)
            {
                error = tag.name + " cue needs a time within the movie";
                return false;
            }
            if (tag.name == "Sound")
            {
                cue.name = get(tag, "name");
                // atoi gives 0 for a missing or non-numeric pan.
                cue.pan = std::atoi(get(tag, "pan").c_str());
                if (cue.name.empty())
                {
                    error = "sound cue without a name";
                    return false;
                }
            }
            else
            {
                cue.id = std::atoi(get(tag, "id").c_str());
                // A missing order gives -1, and a missing id gives 0.
                cue.order = get(tag, "order").empty() ? -1 : std::atoi(get(tag, "order").c_str());
                cue.loop = get(tag, "loop") == "1";
            }
            cues.push_back(cue);
            continue;
        }
        // A further Movie tag is passed over. Attributes that are not read here are ignored.
        if (tag.name != "Movie")
        {
            error = "unknown element <" + tag.name + ">";
            return false;
        }
    }
    // Every layer needs at least one key, since Evaluate reads keys.front().
    for (const StoryLayer& layer : layers)
    {
        if (layer.keys.empty())
        {
            error = "layer " + layer.id + " has no keys";
            return false;
        }
    }
    return true;
}

// Builds each key's full state, then picks the last key at or before t and eases toward the next
// one. Keys at 0, 2 and 5 with t = 3 give i = 1, span 3 and u = 1/3, eased by the third key's
// ease.
Storyboard::State Storyboard::Evaluate(const StoryLayer& layer, double t)
{
    // Resolve every key's full values by carrying the previous ones forward.
    State prev;
    // Layers without any alpha key are fully opaque.
    prev.alpha = 255;
    std::vector<State> resolved;
    for (const StoryKey& k : layer.keys)
    {
        State s = prev;
        s.x = k.hasX ? k.x : s.x;
        s.y = k.hasY ? k.y : s.y;
        s.scale = k.hasScale ? k.scale : s.scale;
        s.rotation = k.hasRotation ? k.rotation : s.rotation;
        s.alpha = k.hasAlpha ? k.alpha : s.alpha;
        s.additive = k.hasAdditive ? k.additive : s.additive;
        resolved.push_back(s);
        prev = s;
    }
    State out;
    // Before the first key the default State is returned, with visible false and alpha 0.
    if (t < layer.keys.front().t)
    {
        return out; // not yet on stage
    }
    size_t i = 0;
    // Stops at the last key whose time is at or before t. Equal times therefore skip ahead, so any
    // span that gets used is positive.
    while (i + 1 < layer.keys.size() && layer.keys[i + 1].t <= t)
    {
        ++i;
    }
    out = resolved[i];
    // After the last key, that key's values hold for the rest of the movie.
    if (i + 1 < layer.keys.size())
    {
        const State& a = resolved[i];
        const State& b = resolved[i + 1];
        const double span = layer.keys[i + 1].t - layer.keys[i].t;
        // The later key's ease shapes the span that leads up to it.
        const double u = Ease(layer.keys[i + 1].ease, span > 0 ? (t - layer.keys[i].t) / span : 1);
        out.x = a.x + (b.x - a.x) * u;
        out.y = a.y + (b.y - a.y) * u;
        out.scale = a.scale + (b.scale - a.scale) * u;
        out.rotation = a.rotation + (b.rotation - a.rotation) * u;
        out.alpha = a.alpha + (b.alpha - a.alpha) * u;
        // Additive is not blended; it switches at the later key.
        out.additive = a.additive;
    }
    out.visible = true;
    return out;
}

// Replaces out with a fresh 640 x 480 frame. It returns false on the first font or picture that
// fails to load.
bool RenderStoryFrame(const Storyboard& board, const std::string& gameDir, double t, Raster& out,
                      std::string& error)
{
    out = Raster(640, 480);
    if (board.hasBackground)
    {
        Fill(out, RgbaFrom(board.background));
    }
    else
    {
        // With no background the frame is opaque black.
        Fill(out, {0, 0, 0, 1});
    }
    // Each font is loaded once per call and shared by every text layer that names it.
    std::map<std::string, PreviewFont> fonts;
    for (const StoryLayer& layer : board.layers)
    {
        const Storyboard::State s = Storyboard::Evaluate(layer, t);
        // Hidden or fully transparent layers are skipped before their font or picture is loaded,
        // so missing files surface only at times when they are shown.
        if (!s.visible || s.alpha <= 0)
        {
            continue;
        }
        Raster picture;
        if (layer.isText)
        {
            auto it = fonts.find(layer.font);
            if (it == fonts.end())
            {
                PreviewFont font;
                if (!font.Load(gameDir + "/Fonts", layer.font, error))
                {
                    return false;
                }
                it = fonts.emplace(layer.font, std::move(font)).first;
            }
            const PreviewFont& font = it->second;
            // Leaves a 4-pixel margin on every side; the baseline sits at 4 plus the font's
            // ascent.
            picture = Raster(font.StringWidth(layer.text) + 8, font.Height() + 8);
            font.Draw(picture, layer.text, 4, 4 + font.Ascent(), RgbaFrom(layer.colour));
        }
        else
        {
            std::string path = layer.src;
            // Source paths use '\' and carry no extension, so "pics\\a" becomes gameDir +
            // "/pics/a.png".
            std::replace(path.begin(), path.end(), '\\', '/');
            if (!ReadPngFile(gameDir + "/" + path + ".png", picture))
            {
                error = "missing picture " + path + ".png";
                return false;
            }
        }
        // Rounds the scaled size and keeps it at least 1 pixel: a 100 x 40 picture at scale 0.5
        // gives 50 x 20, and zero or negative scales give 1.
        const int w = std::max(1, static_cast<int>(std::lround(picture.Width() * s.scale)));
        const int h = std::max(1, static_cast<int>(std::lround(picture.Height() * s.scale)));
        Raster scaled = (w == picture.Width() && h == picture.Height()) ? picture : Resize(picture, w, h);
        if (s.rotation != 0)
        {
            // Pads into a square whose side is the diagonal, so rotating about the centre does not
            // clip. A 30 x 40 picture gets a 50 x 50 square.
            const int side = static_cast<int>(std::ceil(std::hypot(w, h)));
            Raster padded(side, side);
            DrawOver(padded, scaled, (side - w) / 2, (side - h) / 2);
            // Key rotation is in degrees and is converted to radians here.
            scaled = Rotate(padded, s.rotation * M_PI / 180.0);
        }
        // A centre anchor subtracts half the final size, padding included, so rotated layers stay
        // centred on (x, y). Top-left uses the key position as is, and the cast truncates toward
        // zero.
        const int x = layer.topLeft ? static_cast<int>(s.x) : static_cast<int>(s.x - scaled.Width() / 2.0);
        const int y = layer.topLeft ? static_cast<int>(s.y) : static_cast<int>(s.y - scaled.Height() / 2.0);
        if (s.additive)
        {
            // Alpha is kept on the 0 to 255 scale and becomes a 0 to 1 opacity here.
            DrawAdd(out, scaled, x, y, static_cast<float>(s.alpha / 255.0));
        }
        else
        {
            DrawOver(out, scaled, x, y, static_cast<float>(s.alpha / 255.0));
        }
    }
    return true;
}

} // namespace assetgen
