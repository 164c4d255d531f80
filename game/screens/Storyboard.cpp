/*
 * Reads a timeline description from XML. It has one outermost Movie with a length and an optional
 * background, image and text layers holding time-ordered Key elements, and sound and music cues.
 * Parse walks the parser's elements with a stack of open names to check nesting, and checks every
 * attribute against fixed limits. Any error goes through Fail, which empties the storyboard and
 * keeps one message. After a successful parse, each key holds the state built up from it and the
 * keys before it. Evaluate blends two neighbouring keys with the later key's easing.
 */
#include "game/screens/Storyboard.h"

#include "framework/platform/FileSystem.h"
#include "framework/xml/XMLParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace IronBarrage
{

namespace
{

// A finite decimal number that is the whole text.
bool ParseReal(const std::string& text, double& out)
{
    // Empty text fails. Leading spaces are not skipped, so " 1" fails as well.
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars rejects a leading plus, so it is skipped by hand: "+2.5" gives 2.5. A lone "+"
    // leaves an empty range, which then fails.
    if (*first == '+')
        ++first;
    double value = 0.0;
    auto [end, ec] = std::from_chars(first, last, value);
    // Trailing characters fail, as in "1.5s". Infinity and NaN, which from_chars accepts as "inf"
    // or "nan", fail too.
    if (ec != std::errc() || end != last || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool ParseInt(const std::string& text, int& out)
{
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // The plus sign is handled as in ParseReal.
    if (*first == '+')
        ++first;
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // "2.0" fails because the parse stops at the dot. A value too big for int fails through ec.
    if (ec != std::errc() || end != last)
        return false;
    out = value;
    return true;
}

// "r,g,b" with each component 0 to 255.
bool ParseColour(const std::string& text, Vexo::Color& out)
{
    // A missing comma fails. Spaces around each part are trimmed, so "128, 64 ,0" gives (128, 64,
    // 0).
    int parts[3] = {};
    size_t start = 0;
    for (int i = 0; i < 3; ++i)
    {
        // The third part runs to the end of the text, so "1,2,3,4" makes "3,4" the third part,
        // which then fails ParseInt.
        const size_t comma = i < 2 ? text.find(',', start) : text.size();
        if (comma == std::string::npos)
            return false;
        std::string part = text.substr(start, comma - start);
        while (!part.empty() && part.front() == ' ')
            part.erase(part.begin());
        while (!part.empty() && part.back() == ' ')
            part.pop_back();
        // Anything above 255, such as 256, fails.
        if (!ParseInt(part, parts[i]) || parts[i] < 0 || parts[i] > 255)
            return false;
        start = comma + 1;
    }
    out = Vexo::Color(parts[0], parts[1], parts[2]);
    return true;
}

bool ParseEase(const std::string& text, StoryEase& out)
{
    static const struct
    {
        const char* name;
        StoryEase ease;
    } kEases[] = {{"linear", StoryEase::Linear},
                  {"in", StoryEase::In},
                  {"out", StoryEase::Out},
                  {"inout", StoryEase::InOut},
                  {"step", StoryEase::Step}};
    // The match is exact and case-sensitive. An unknown name leaves out unchanged and fails.
    for (const auto& e : kEases)
    {
        if (text == e.name)
        {
            out = e.ease;
            return true;
        }
    }
    return false;
}

double Ease(StoryEase ease, double u)
{
    // u runs from 0 to 1. At u = 0.25, In gives 0.0625, Out gives 0.4375 and InOut gives 0.125;
    // Step stays 0 until u reaches 1.
    switch (ease)
    {
    case StoryEase::In:
        return u * u;
    case StoryEase::Out:
        return 1.0 - (1.0 - u) * (1.0 - u);
    case StoryEase::InOut:
        return u < 0.5 ? 2.0 * u * u : 1.0 - 2.0 * (1.0 - u) * (1.0 - u);
    case StoryEase::Step:
        return u < 1.0 ? 0.0 : 1.0;
    case StoryEase::Linear:
        break;
    }
    // Linear, and any value not listed, passes u through unchanged.
    return u;
}

// Fills every key's resolved state from its own values and the keys before it.
void ResolveKeys(StoryLayer& layer)
{
    // Values carry forward from key to key. If key 1 sets x = 10 and key 2 sets only y = 5, key 2
    // resolves to x 10, y 5. Fields no key has set yet keep StoryState's defaults.
    StoryState state;
    state.visible = true;
    for (StoryKey& key : layer.keys)
    {
        if (key.hasX)
            state.x = key.x;
        if (key.hasY)
            state.y = key.y;
        if (key.hasScale)
            state.scale = key.scale;
        if (key.hasRotation)
            state.rotation = key.rotation;
        if (key.hasAlpha)
            state.alpha = key.alpha;
        if (key.hasAdditive)
            state.additive = key.additive;
        key.resolved = state;
    }
}

} // namespace

void Storyboard::Clear()
{
    // error is left alone here, so Fail can set it right after clearing.
    length = 0.0;
    hasBackground = false;
    background = Vexo::Color();
    layers.clear();
    cues.clear();
}

bool Storyboard::Fail(std::string message)
{
    // Fail always returns false, so callers can write "return Fail(...)".
    Clear();
    error = std::move(message);
    return false;
}

bool Storyboard::Load(std::string_view path)
{
    std::vector<uint8_t> bytes;
    // The read failure's message includes the path.
    if (!Vexo::ReadWholeFile(path, bytes))
        return Fail("Unable to open file " + std::string(path));
    // The bytes are viewed as text without a copy; the view lives only while Parse runs.
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool Storyboard::Parse(std::string_view text)
{
    // Clearing first means a repeated or failed parse never mixes old layers with new ones.
    Clear();
    error.clear();
    Vexo::XMLParser parser;
    parser.SetStringSource(text);
    Vexo::XMLElement element;
    std::vector<std::string> open; // element names, outermost first
    bool sawMovie = false;
    // layer is reset to layers.back() right after each push_back, since the push may move earlier
    // layers.
    StoryLayer* layer = nullptr; // the layer whose keys are being read

    while (parser.NextElement(element))
    {
        if (element.type == Vexo::XMLElementType::End)
        {
            if (!open.empty())
                open.pop_back();
            // Once a layer closes, a later Key finds layer null and fails.
            if (element.value == "Image" || element.value == "Text")
                layer = nullptr;
            continue;
        }
        if (element.type != Vexo::XMLElementType::Start)
            continue; // text between elements, comments and instructions
        const std::string& name = element.value;
        // parent is a copy, not a reference, because push_back on open may move its strings.
        const std::string parent = open.empty() ? std::string() : open.back();
        open.push_back(name);
        auto attribute = [&element](const char* key) -> const std::string&
        { return element.GetAttribute(key); };

        if (name == "Movie")
        {
            // A second Movie, or a Movie nested inside another element, fails.
            if (sawMovie || !parent.empty())
                return Fail("<Movie> must be the one outermost element");
            sawMovie = true;
            // Movie is always the first element, so length is known before any cue is checked
            // against it.
            if (!ParseReal(attribute("length"), length) || length <= 0.0 || length > kMaxLength)
                return Fail("<Movie> needs a length between 0 and 3600 seconds");
            if (element.HasAttribute("background"))
            {
                if (!ParseColour(attribute("background"), background))
                    return Fail("bad background colour \"" + attribute("background") + "\"");
                hasBackground = true;
            }
            continue;
        }
        // This also rejects a second top-level element after Movie has closed.
        if (parent.empty())
            return Fail("the first element must be <Movie>");

        if (name == "Image" || name == "Text")
        {
            if (parent != "Movie")
                return Fail("<" + name + "> must lie directly inside <Movie>");
            if (layers.size() >= kMaxLayers)
                return Fail("too many layers");
            StoryLayer added;
            added.isText = name == "Text";
            added.id = attribute("id");
            const std::string& anchor = attribute("anchor");
            // An absent or empty anchor means centre, so topLeft stays false.
            if (!anchor.empty() && anchor != "topleft" && anchor != "centre")
                return Fail("bad anchor \"" + anchor + "\" on layer " + added.id);
            added.topLeft = anchor == "topleft";
            if (added.isText)
            {
                added.text = attribute("text");
                added.font = attribute("font");
                if (added.font.empty())
                    return Fail("text layer " + added.id + " needs a font");
                // Without a colour attribute, the layer keeps StoryLayer's default colour.
                if (element.HasAttribute("colour") && !ParseColour(attribute("colour"), added.colour))
                    return Fail("bad colour on text layer " + added.id);
            }
            else
            {
                added.source = attribute("src");
                if (added.source.empty())
                    return Fail("image layer " + added.id + " needs src");
            }
            layers.push_back(std::move(added));
            layer = &layers.back();
            continue;
        }

        if (name == "Key")
        {
            // A Key must be a direct child of an Image or Text element.
            if (layer == nullptr || (parent != "Image" && parent != "Text"))
                return Fail("<Key> outside a layer");
            if (layer->keys.size() >= kMaxKeysPerLayer)
                return Fail("too many keys in layer " + layer->id);
            StoryKey key;
            // Equal times are allowed: 1.0 followed by 1.0 passes, while 1.0 followed by 0.5
            // fails. Key times are bounded by kMaxLength, not by the movie's length.
            if (!ParseReal(attribute("t"), key.time) || key.time < 0.0 || key.time > kMaxLength ||
                (!layer->keys.empty() && key.time < layer->keys.back().time))
                return Fail("key times must be given and ascending in layer " + layer->id);
            // The table points into the local key, so one loop parses each numeric attribute and
            // sets its has flag only after the value passes its range.
            const struct
            {
                const char* name;
                bool* has;
                double* value;
                double low, high;
            } fields[] = {{"x", &key.hasX, &key.x, -kMaxPosition, kMaxPosition},
                          {"y", &key.hasY, &key.y, -kMaxPosition, kMaxPosition},
                          {"scale", &key.hasScale, &key.scale, 0.0, kMaxScale},
                          {"rotation", &key.hasRotation, &key.rotation, -36000.0, 36000.0},
                          {"alpha", &key.hasAlpha, &key.alpha, 0.0, 255.0}};
            for (const auto& field : fields)
            {
                if (!element.HasAttribute(field.name))
                    continue;
                if (!ParseReal(attribute(field.name), *field.value) || *field.value < field.low ||
                    *field.value > field.high)
                    return Fail(std::string("bad ") + field.name + " in layer " + layer->id);
                *field.has = true;
            }
            if (element.HasAttribute("additive"))
            {
                const std::string& additive = attribute("additive");
                // Only "0" or "1" is accepted; "true" fails.
                if (additive != "0" && additive != "1")
                    return Fail("bad additive in layer " + layer->id);
                key.hasAdditive = true;
                key.additive = additive == "1";
            }
            // Without an ease attribute, the key keeps StoryKey's default ease.
            if (element.HasAttribute("ease") && !ParseEase(attribute("ease"), key.ease))
                return Fail("bad ease \"" + attribute("ease") + "\" in layer " + layer->id);
            layer->keys.push_back(key);
            continue;
        }

        if (name == "Sound" || name == "Music")
        {
            if (parent != "Movie")
                return Fail("<" + name + "> must lie directly inside <Movie>");
            if (cues.size() >= kMaxCues)
                return Fail("too many cues");
            StoryCue cue;
            // Cue times must lie from 0 up to and including the movie's length.
            if (!ParseReal(attribute("t"), cue.time) || cue.time < 0.0 || cue.time > length)
                return Fail(name + " cue needs a time within the movie");
            if (name == "Sound")
            {
                cue.kind = StoryCue::Kind::Sound;
                cue.name = attribute("name");
                if (cue.name.empty())
                    return Fail("sound cue without a name");
                if (element.HasAttribute("pan") &&
                    (!ParseInt(attribute("pan"), cue.pan) || cue.pan < -10000 || cue.pan > 10000))
                    return Fail("bad pan on sound cue " + cue.name);
            }
            else
            {
                cue.kind = StoryCue::Kind::Music;
                // The song id is required and must be 0 to 255; order is optional, from -1 to
                // 65535.
                if (!ParseInt(attribute("id"), cue.song) || cue.song < 0 || cue.song > 255)
                    return Fail("music cue needs a song id");
                if (element.HasAttribute("order") &&
                    (!ParseInt(attribute("order"), cue.order) || cue.order < -1 || cue.order > 65535))
                    return Fail("bad order on music cue");
                // Only "1" loops; any other value, or none, does not.
                cue.loop = attribute("loop") == "1";
            }
            cues.push_back(std::move(cue));
            continue;
        }
        return Fail("unknown element <" + name + ">");
    }
    // A false NextElement can mean either the end of the text or an error, so the parser's failure
    // state is checked here.
    if (parser.HasFailed())
        return Fail(parser.GetErrorText());
    if (!sawMovie)
        return Fail("no <Movie> element");
    if (!open.empty())
        return Fail("<" + open.back() + "> is not closed");
    // Every layer needs at least one key. Keys are resolved only after every other check has
    // passed.
    for (StoryLayer& each : layers)
    {
        if (each.keys.empty())
            return Fail("layer " + each.id + " has no keys");
        ResolveKeys(each);
    }
    return true;
}

StoryState Storyboard::Evaluate(size_t index, double time) const
{
    if (index >= layers.size() || layers[index].keys.empty())
        return StoryState();
    const std::vector<StoryKey>& keys = layers[index].keys;
    // Any index that is not a layer, and any time before the first key, gives a default
    // StoryState.
    if (!(time >= keys.front().time))
        return StoryState(); // not on stage yet (or time is not a number)
    // The last key at or before `time`.
    size_t lo = 0;
    size_t hi = keys.size();
    while (hi - lo > 1)
    {
        const size_t mid = (lo + hi) / 2;
        if (keys[mid].time <= time)
            lo = mid;
        else
            hi = mid;
    }
    // At or after the last key, that key's resolved state holds unchanged.
    StoryState state = keys[lo].resolved;
    if (lo + 1 < keys.size())
    {
        const StoryState& a = keys[lo].resolved;
        const StoryState& b = keys[lo + 1].resolved;
        const double span = keys[lo + 1].time - keys[lo].time;
        // The later key's ease shapes the segment. With keys at 1 (x 0) and 3 (x 100) and linear
        // ease, time 2 gives u = 0.5 and x = 50.
        const double u = Ease(keys[lo + 1].ease, span > 0.0 ? (time - keys[lo].time) / span : 1.0);
        state.x = a.x + (b.x - a.x) * u;
        state.y = a.y + (b.y - a.y) * u;
        state.scale = a.scale + (b.scale - a.scale) * u;
        state.rotation = a.rotation + (b.rotation - a.rotation) * u;
        state.alpha = a.alpha + (b.alpha - a.alpha) * u;
        // additive is not blended; it comes from the earlier key, as does visible.
        state.additive = a.additive;
    }
    return state;
}

std::string Storyboard::StoryboardPath(std::string_view moviePath)
{
    std::string path(moviePath);
    // The extension check ignores case, so "intro.SWF" becomes "intro.xml". Other paths, and any
    // shorter than 4 characters, come back unchanged.
    if (path.size() >= 4)
    {
        std::string extension = path.substr(path.size() - 4);
        for (char& c : extension)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (extension == ".swf")
            path.replace(path.size() - 4, 4, ".xml");
    }
    return path;
}

} // namespace IronBarrage
