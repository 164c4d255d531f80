/*
 * Turns the text form of a sound patch into a SoundPatch and evaluates a Sweep at a point in time.
 * ParseSoundPatch clears the patch and runs a Parser, which cuts the text into lines, splits each
 * with SplitLine and dispatches on its first word. Keys before the first "layer" line set
 * patch-wide values; each "layer" line appends a LayerPatch, and every later key edits that newest
 * layer. Parsing stops at the first bad line, leaving "line N: reason" in the error string.
 * SeedFromName hashes a name together with a seed into a nonzero 32-bit value.
 */
#include "tools/assetgen/audio/SoundPatch.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace assetgen::audio
{

// Maps t to a 0..1 position over the span, bends it by raising it to the curve power, then
// interpolates: geometrically when both ends are positive (from 100 to 400 at u 0.5 gives 100 *
// 4^0.5 = 200), linearly otherwise.
double Sweep::At(double t, double length) const
{
    // A time of zero or less makes the sweep run over the whole given length.
    const double span = time > 0.0 ? time : length;
    // With no span or no change the start value holds, which also keeps t / span from dividing by
    // zero.
    if (span <= 0.0 || from == to)
        return from;
    double u = std::fmin(std::fmax(t / span, 0.0), 1.0);
    if (curve != 1.0)
        u = std::pow(u, curve);
    // A ratio needs both ends positive; with zero or a sign change the linear form is used
    // instead.
    if (from > 0.0 && to > 0.0)
        return from * std::pow(to / from, u);
    return from + (to - from) * u;
}

namespace
{

// One source line with its comment cut off, split into blank-separated words.
struct Line
{
    std::vector<std::string> words;
    std::string rest; // everything after the key, for free text
};

// Cuts at the first '#', even one inside quotes, then splits on spaces, tabs and CRs. When the
// second word starts, rest takes everything from there to the last non-blank, so `text "hi there"`
// gives words text, "hi, there" and rest "hi there" with its quotes.
Line SplitLine(std::string_view raw)
{
    Line line;
    const size_t hash = raw.find('#');
    std::string_view text = raw.substr(0, hash);
    size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
            ++i;
        if (i >= text.size())
            break;
        if (line.words.size() == 1)
        {
            // Cannot be npos, since text[i] is non-blank here.
            size_t end = text.find_last_not_of(" \t\r");
            line.rest = std::string(text.substr(i, end + 1 - i));
        }
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
            ++i;
        line.words.emplace_back(text.substr(start, i - start));
    }
    return line;
}

// The whole word must parse and be finite: "1.5x", "inf" and "nan" give no value.
std::optional<double> ToNumber(const std::string& word)
{
    if (word.empty())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

class Parser
{
public:
    Parser(SoundPatch& p, std::string& e) : patch(p), error(e) {}

    // Looping while pos <= size also handles a last line with no newline; text ending in '\n'
    // yields one more empty line, which is skipped. Blank lines still advance lineNo so messages
    // match the file.
    bool Run(std::string_view text)
    {
        size_t pos = 0;
        while (pos <= text.size())
        {
            size_t nl = text.find('\n', pos);
            if (nl == std::string_view::npos)
                nl = text.size();
            ++lineNo;
            line = SplitLine(text.substr(pos, nl - pos));
            pos = nl + 1;
            if (line.words.empty())
                continue;
            if (!Handle())
                return false;
        }
        // A patch needs at least one layer to be valid.
        if (patch.layers.empty())
            return Fail("no layer");
        return true;
    }

private:
    bool Fail(const std::string& why)
    {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    }

    // Numbers after the key; options written as name=value are collected separately.
    bool Numbers(size_t minCount, size_t maxCount, std::vector<double>& out, size_t first = 1)
    {
        out.clear();
        for (size_t i = first; i < line.words.size(); ++i)
        {
            const std::string& w = line.words[i];
            if (w.find('=') != std::string::npos)
                continue;
            auto v = ToNumber(w);
            if (!v)
                return Fail("'" + w + "' is not a number");
            out.push_back(*v);
        }
        if (out.size() < minCount || out.size() > maxCount)
            return Fail("'" + line.words[0] + "' takes " + std::to_string(minCount) + " to " +
                        std::to_string(maxCount) + " numbers");
        return true;
    }

    // The first word starting with "name=" wins. A value that isn't a number gives the same result
    // as a missing option.
    std::optional<double> Option(const char* name)
    {
        const std::string prefix = std::string(name) + "=";
        for (const std::string& w : line.words)
            if (w.rfind(prefix, 0) == 0)
                return ToNumber(w.substr(prefix.size()));
        return std::nullopt;
    }

    // Reads from, to, time and curve in that order; missing ones default so that "freq 440" stays
    // at 440, and "freq 440 220 0.5" falls over 0.5 with a linear curve.
    bool ParseSweep(Sweep& s, size_t first = 1)
    {
        std::vector<double> v;
        if (!Numbers(1, 4, v, first))
            return false;
        s.from = v[0];
        s.to = v.size() > 1 ? v[1] : v[0];
        s.time = v.size() > 2 ? v[2] : 0.0;
        s.curve = v.size() > 3 ? v[3] : 1.0;
        return true;
    }

    // Layout is kind, then one to four sweep numbers for the cutoff from the third word on, with
    // an optional q=.
    bool ParseFilter(std::vector<FilterStage>& stages)
    {
        if (line.words.size() < 3)
            return Fail("filter needs a kind and a cutoff");
        FilterStage f;
        const std::string& kind = line.words[1];
        if (kind == "lp")
            f.kind = FilterKind::LowPass;
        else if (kind == "hp")
            f.kind = FilterKind::HighPass;
        else if (kind == "bp")
            f.kind = FilterKind::BandPass;
        else if (kind == "notch")
            f.kind = FilterKind::Notch;
        else
            return Fail("unknown filter kind '" + kind + "' (lp, hp, bp, notch)");
        if (!ParseSweep(f.cutoff, 2))
            return false;
        if (auto q = Option("q"))
            f.q = *q;
        stages.push_back(f);
        return true;
    }

    bool One(double& target)
    {
        std::vector<double> v;
        if (!Numbers(1, 1, v))
            return false;
        target = v[0];
        return true;
    }

    // A "layer" line switches from patch-wide settings to layer settings for good, so patch-wide
    // keys must come before the first layer.
    bool Handle()
    {
        const std::string& key = line.words[0];
        if (key == "layer")
        {
            patch.layers.emplace_back();
            // The pointer is taken after emplace_back, so it always refers to the element now at
            // the back.
            layer = &patch.layers.back();
            return true;
        }
        return layer ? HandleLayer(key) : HandleMaster(key);
    }

    bool HandleMaster(const std::string& key)
    {
        std::vector<double> v;
        if (key == "length")
            return One(patch.length);
        if (key == "loop")
        {
            patch.loop = true;
            // "loop exact" takes no crossfade; any other form allows one optional crossfade
            // number.
            patch.exactLoop = line.words.size() > 1 && line.words[1] == "exact";
            if (patch.exactLoop)
                return true;
            if (!Numbers(0, 1, v))
                return false;
            if (!v.empty())
                patch.crossfade = v[0];
            return true;
        }
        if (key == "peak")
            return One(patch.peakDb);
        if (key == "level")
            return One(patch.levelDb);
        if (key == "limit")
            return One(patch.limitDb);
        if (key == "filter")
            return ParseFilter(patch.filters);
        if (key == "drive")
            return One(patch.drive);
        if (key == "echo")
        {
            if (!Numbers(3, 3, v))
                return false;
            patch.echoDelay = v[0];
            patch.echoFeedback = v[1];
            patch.echoMix = v[2];
            return true;
        }
        if (key == "compress")
        {
            if (!Numbers(2, 2, v))
                return false;
            patch.compThresholdDb = v[0];
            patch.compRatio = v[1];
            return true;
        }
        if (key == "seed")
        {
            double s = 0;
            if (!One(s))
                return false;
            // The fraction is dropped, so 12.7 becomes seed 12.
            patch.seed = static_cast<uint32_t>(s);
            return true;
        }
        return Fail("unknown setting '" + key + "' before the first layer");
    }

    bool HandleLayer(const std::string& key)
    {
        LayerPatch& l = *layer;
        std::vector<double> v;
        if (key == "wave")
        {
            if (line.words.size() < 2)
                return Fail("wave needs a name");
            // Each wave name may be followed by one optional duty number.
            static const struct
            {
                const char* name;
                Wave wave;
            } kWaves[] = {{"sine", Wave::Sine},       {"square", Wave::Square},
                          {"saw", Wave::Saw},         {"triangle", Wave::Triangle},
                          {"noise", Wave::Noise},     {"heldnoise", Wave::HeldNoise},
                          {"crackle", Wave::Crackle}, {"speech", Wave::Speech}};
            for (const auto& w : kWaves)
                if (line.words[1] == w.name)
                {
                    l.wave = w.wave;
                    if (!Numbers(0, 1, v, 2))
                        return false;
                    if (!v.empty())
                        l.duty = v[0];
                    return true;
                }
            return Fail("unknown wave '" + line.words[1] + "'");
        }
        if (key == "freq")
            return ParseSweep(l.freq);
        if (key == "unison")
        {
            if (!Numbers(2, 2, v))
                return false;
            // The count is truncated before the range check, so 2.9 becomes 2 voices.
            l.voices = static_cast<int>(v[0]);
            l.detune = v[1];
            return l.voices >= 1 && l.voices <= 16 ? true : Fail("unison voices must be 1 to 16");
        }
        if (key == "fm")
        {
            if (!Numbers(2, 5, v))
                return false;
            l.fmRatio = v[0];
            // The ratio comes first; the rest reads like a sweep, defaulting to a constant index
            // with a linear curve.
            l.fmIndex = {v[1], v.size() > 2 ? v[2] : v[1], v.size() > 3 ? v[3] : 0.0,
                         v.size() > 4 ? v[4] : 1.0};
            return true;
        }
        if (key == "ring")
            return One(l.ringHz);
        if (key == "vibrato")
        {
            if (!Numbers(2, 2, v))
                return false;
            l.vibRate = v[0];
            l.vibDepth = v[1];
            return true;
        }
        if (key == "tremolo")
        {
            // A trailing "square" is removed before the count check, so exactly two numbers must
            // precede it.
            l.tremSquare = line.words.back() == "square";
            if (l.tremSquare)
                line.words.pop_back();
            if (!Numbers(2, 2, v))
                return false;
            l.tremRate = v[0];
            l.tremDepth = v[1];
            return true;
        }
        if (key == "start")
        {
            // "end" or "end-0.25" anchors the layer to the end, storing the text after "end" as
            // the start offset (-0.25 here).
            if (line.words.size() >= 2 && line.words[1].rfind("end", 0) == 0)
            {
                l.startAtEnd = true;
                const std::string offset = line.words[1].substr(3);
                if (offset.empty())
                    return true;
                auto o = ToNumber(offset);
                if (!o)
                    return Fail("bad offset after 'end'");
                l.start = *o;
                return true;
            }
            return One(l.start);
        }
        if (key == "dur")
            return One(l.duration);
        if (key == "until")
        {
            // Exactly one word after the key, and it must start with "end".
            if (line.words.size() != 2 || line.words[1].rfind("end", 0) != 0)
                return Fail("'until' takes end or end+SECONDS");
            const std::string offset = line.words[1].substr(3);
            l.untilEnd = true;
            // Reset first, so an earlier "until" line's offset doesn't survive a plain "until
            // end".
            l.untilOffset = 0.0;
            if (offset.empty())
                return true;
            auto o = ToNumber(offset);
            if (!o)
                return Fail("bad offset after 'end'");
            l.untilOffset = *o;
            return true;
        }
        if (key == "env")
        {
            // Attack is required; hold, decay and sustain default to zero.
            if (!Numbers(1, 4, v))
                return false;
            l.attack = v[0];
            l.hold = v.size() > 1 ? v[1] : 0.0;
            l.decay = v.size() > 2 ? v[2] : 0.0;
            l.sustain = v.size() > 3 ? v[3] : 0.0;
            return true;
        }
        if (key == "release")
            return One(l.release);
        if (key == "filter")
            return ParseFilter(l.filters);
        if (key == "drive")
            return One(l.drive);
        if (key == "crush")
        {
            if (!Numbers(1, 2, v))
                return false;
            l.crushBits = v[0];
            // Decimation is truncated to a whole factor and defaults to 1, no decimation.
            l.decimate = v.size() > 1 ? static_cast<int>(v[1]) : 1;
            return l.decimate >= 1 ? true : Fail("decimation must be at least 1");
        }
        if (key == "gain")
            return One(l.gainDb);
        if (key == "repeat")
        {
            if (!Numbers(2, 4, v))
                return false;
            // Truncated before the 1..1000 check; pitch and gain steps per repeat default to zero.
            l.repeat = static_cast<int>(v[0]);
            l.interval = v[1];
            l.repeatPitch = v.size() > 2 ? v[2] : 0.0;
            l.repeatGainDb = v.size() > 3 ? v[3] : 0.0;
            return l.repeat >= 1 && l.repeat <= 1000 ? true : Fail("repeat count must be 1 to 1000");
        }
        if (key == "jitter")
            return One(l.jitter);
        if (key == "text")
        {
            // Uses rest so inner spaces survive; one pair of surrounding quotes is stripped, and
            // "\"\"" ends up empty and is rejected.
            std::string t = line.rest;
            if (t.size() >= 2 && t.front() == '"' && t.back() == '"')
                t = t.substr(1, t.size() - 2);
            l.text = t;
            return !t.empty() ? true : Fail("empty text");
        }
        if (key == "voice")
        {
            if (line.words.size() != 2)
                return Fail("voice takes one name");
            l.voice = line.words[1];
            return true;
        }
        if (key == "stretch" || key == "pitch" || key == "range")
        {
            // Stretch must be above zero; pitch and range may be zero but not negative.
            double& target = key == "stretch" ? l.stretch : key == "pitch" ? l.pitch : l.range;
            if (!One(target))
                return false;
            return target >= 0.0 && (key != "stretch" || target > 0.0)
                       ? true
                       : Fail("'" + key + "' must be positive");
        }
        if (key == "shift")
            return One(l.shift);
        return Fail("unknown layer setting '" + key + "'");
    }

    // Filled in place; the caller sees every change as it is made.
    SoundPatch& patch;
    std::string& error;
    // Null until the first "layer" line; then the last element of patch.layers.
    LayerPatch* layer = nullptr;
    // Overwritten for each line; tremolo may drop its last word before the numbers are read.
    Line line;
    // One-based number of the line being handled, used only in error messages.
    int lineNo = 0;
};

} // namespace

// Hashes the name's bytes with 32-bit FNV-1a, puts that hash in the high half and the seed in the
// low half of a 64-bit word, and scrambles it with xor-shifts and multiplies. The result has bit 0
// set, so it is odd and never zero.
uint32_t SeedFromName(std::string_view name, uint32_t seed)
{
    uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // Mixes the patch's own seed in and spreads the bits (a few rounds of xorshift would
    // still start neighbouring names on neighbouring states).
    uint64_t x = (static_cast<uint64_t>(h) << 32) ^ seed;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return static_cast<uint32_t>(x) | 1u;
}

bool ParseSoundPatch(std::string_view text, SoundPatch& patch, std::string& error)
{
    // Clearing first keeps layers or settings from an earlier parse out; on failure the patch
    // holds whatever was read before the bad line.
    patch = SoundPatch{};
    Parser parser(patch, error);
    return parser.Run(text);
}

} // namespace assetgen::audio
