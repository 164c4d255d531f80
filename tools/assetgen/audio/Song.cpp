/*
 * Parses the song text into a Song. Words splits each line and strips comments. SongParser::Run
 * joins '+' continuation lines and hands each logical line to Handle, which routes it by whether a
 * pattern or section block is open. Channel lines inside a pattern become (row, cell) events
 * through Expand and NoteToken, or three voices through ChordLine, and Place tiles them over the
 * pattern opened last. Any error stops parsing and is reported with its line number through Fail.
 */
#include "tools/assetgen/audio/Song.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>

namespace assetgen::audio
{

namespace
{

std::vector<std::string> Words(std::string_view line)
{
    std::vector<std::string> words;
    // A comment starts with '#' at the start of a word; "c#4" is a note.
    for (size_t h = line.find('#'); h != std::string_view::npos; h = line.find('#', h + 1))
        if (h == 0 || std::isspace(static_cast<unsigned char>(line[h - 1])))
        {
            line = line.substr(0, h);
            break;
        }
    // Words are runs of non-space characters, so no empty word is produced. "c#4 e4 # riff" gives
    // c#4 and e4.
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i > start)
            words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// The whole string must be an integer, so "12a" and the empty string yield nothing; from_chars
// also rejects a leading '+'.
std::optional<int> ToInt(std::string_view s)
{
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}

// "key=value" lookup among words.
std::optional<std::string> Option(const std::vector<std::string>& words, std::string_view key)
{
    // Matches only when the key is followed by '=', so key "vol" ignores "volume=3". The first
    // matching word wins, and "vol=" yields an empty value that ToInt later rejects.
    for (const std::string& w : words)
        if (w.size() > key.size() && w.compare(0, key.size(), key) == 0 && w[key.size()] == '=')
            return w.substr(key.size() + 1);
    return std::nullopt;
}

// Pitch classes of a chord symbol such as "Dm", "Bb", "F#5", "Asus4", "G7".
bool ChordTones(std::string_view symbol, std::vector<int>& tones)
{
    // Pitch classes with c = 0, indexed from 'a'.
    static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7}; // a..g
    if (symbol.empty())
        return false;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(symbol[0])));
    if (letter < 'a' || letter > 'g')
        return false;
    int root = kLetters[letter - 'a'];
    size_t i = 1;
    if (i < symbol.size() && symbol[i] == '#')
        root += 1, ++i;
    else if (i < symbol.size() && symbol[i] == 'b')
        root -= 1, ++i;
    // An accidental shifts the root by one and may take it to -1 ("Cb"), which the modulo below
    // wraps. "Bb" has root 10 and quality "", giving tones 10, 2 and 5.
    const std::string_view quality = symbol.substr(i);
    static const struct
    {
        std::string_view name;
        std::vector<int> steps;
    } kQualities[] = {{"", {0, 4, 7}},     {"m", {0, 3, 7}},   {"5", {0, 7, 12}},    {"sus4", {0, 5, 7}},
                      {"sus2", {0, 2, 7}}, {"7", {0, 4, 10}},  {"m7", {0, 3, 10}},   {"maj7", {0, 4, 11}},
                      {"dim", {0, 3, 6}},  {"aug", {0, 4, 8}}, {"add9", {0, 4, 14}}, {"madd9", {0, 3, 14}}};
    for (const auto& q : kQualities)
        if (q.name == quality)
        {
            tones.clear();
            for (int s : q.steps)
                tones.push_back(((root + s) % 12 + 12) % 12 + (s >= 12 ? 12 : 0));
            return true;
        }
    // Unknown quality; tones is left untouched.
    return false;
}

// Holds the parse state across lines: whether a pattern or section block is open, the named
// tracks, and the current line number for messages. It writes into the Song and the error string
// it was given.
class SongParser
{
public:
    SongParser(Song& s, std::string& e) : song(s), error(e) {}

    bool Run(std::string_view text)
    {
        std::vector<std::string> lines;
        size_t pos = 0;
        // The <= keeps a final empty piece, so text ending in '\n' yields an empty last line,
        // which is skipped for having no words.
        while (pos <= text.size())
        {
            size_t nl = text.find('\n', pos);
            if (nl == std::string_view::npos)
                nl = text.size();
            lines.emplace_back(text.substr(pos, nl - pos));
            pos = nl + 1;
        }
        for (size_t i = 0; i < lines.size(); ++i)
        {
            // Errors on a joined line report its first physical line.
            lineNo = static_cast<int>(i) + 1;
            std::vector<std::string> w = Words(lines[i]);
            // A line starting with '+' continues the previous one.
            while (i + 1 < lines.size())
            {
                // The '+' must be a word of its own. The rest of that line's words join the
                // current line, and the index moves past it.
                std::vector<std::string> next = Words(lines[i + 1]);
                if (next.empty() || next[0] != "+")
                    break;
                w.insert(w.end(), next.begin() + 1, next.end());
                ++i;
            }
            if (w.empty())
                continue;
            if (!Handle(w))
                return false;
        }
        // Errors found at the end of the text report the last line.
        lineNo = static_cast<int>(lines.size());
        if (pattern || section)
            return Fail("missing 'end'");
        if (song.channels.empty())
            return Fail("no channels");
        if (song.sections.empty())
            return Fail("no section");
        return true;
    }

private:
    // Always returns false, so callers can write return Fail(...).
    bool Fail(const std::string& why)
    {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    }

    int Channels() const { return static_cast<int>(song.channels.size()); }

    int ChannelIndex(const std::string& name) const
    {
        auto it = std::find(song.channels.begin(), song.channels.end(), name);
        return it == song.channels.end() ? -1 : static_cast<int>(it - song.channels.begin());
    }

    // Instrument numbers are 1-based, and 0 means no such name.
    int InstrumentIndex(const std::string& name) const
    {
        for (size_t i = 0; i < song.instruments.size(); ++i)
            if (song.instruments[i].name == name)
                return static_cast<int>(i) + 1;
        return 0;
    }

    // Inside a pattern, every line but "end" is a channel line. Inside a section, only "orders"
    // lines are allowed. Otherwise the first word selects a top-level statement. Blocks open only
    // from top level, so at most one is open at a time.
    bool Handle(const std::vector<std::string>& w)
    {
        const std::string& key = w[0];
        if (pattern)
            return key == "end" ? EndPattern() : PatternLine(w);
        if (section)
        {
            if (key == "end")
            {
                section = false;
                return true;
            }
            if (key != "orders")
                return Fail("a section holds 'orders' lines");
            // Order names are appended as written; nothing here checks them against the pattern
            // names.
            song.sections.back().orders.insert(song.sections.back().orders.end(), w.begin() + 1, w.end());
            return true;
        }
        if (key == "title")
        {
            song.title.clear();
            for (size_t i = 1; i < w.size(); ++i)
                song.title += (i > 1 ? " " : "") + w[i];
            return true;
        }
        if (key == "channels")
        {
            // w includes the keyword, so 2 to 33 words mean 1 to 32 channel names.
            if (w.size() < 2 || w.size() > 33)
                return Fail("1 to 32 channels");
            song.channels.assign(w.begin() + 1, w.end());
            return true;
        }
        if (key == "restart")
        {
            auto v = w.size() == 2 ? ToInt(w[1]) : std::nullopt;
            if (!v)
                return Fail("restart takes an order");
            song.restart = *v;
            return true;
        }
        if (key == "instrument")
            return InstrumentLine(w);
        if (key == "track")
        {
            if (w.size() < 3)
                return Fail("track needs a name and tokens");
            // A track stores raw tokens for reuse with "=name" in pattern lines. A later
            // definition of the same name replaces it.
            tracks[w[1]] = std::vector<std::string>(w.begin() + 2, w.end());
            return true;
        }
        if (key == "pattern")
        {
            if (song.channels.empty())
                return Fail("declare the channels before the first pattern");
            if (w.size() < 2)
                return Fail("pattern needs a name");
            Pattern p;
            p.name = w[1];
            if (w.size() > 2)
            {
                auto rows = ToInt(w[2]);
                if (!rows || *rows < 1 || *rows > 256)
                    return Fail("pattern rows must be 1 to 256");
                p.rows = *rows;
            }
            for (const Pattern& other : song.patterns)
                if (other.name == p.name)
                    return Fail("pattern '" + p.name + "' defined twice");
            // The cell grid is rows × channels, sized from the channel count declared so far.
            p.cells.assign(static_cast<size_t>(p.rows * Channels()), Cell{});
            song.patterns.push_back(std::move(p));
            // Following lines belong to this pattern until "end".
            pattern = true;
            return true;
        }
        if (key == "section")
            return SectionLine(w);
        return Fail("unknown line '" + key + "'");
    }

    bool InstrumentLine(const std::vector<std::string>& w)
    {
        if (w.size() < 3)
            return Fail("instrument needs a name and a patch");
        InstrumentDef def;
        def.name = w[1];
        def.patch = w[2];
        // Sets target only when the option is present; otherwise the InstrumentDef default stays.
        // Yields Fail's false when the value is not a number or is out of range.
        auto intOption = [&](const char* name, int& target, int lo, int hi)
        {
            if (auto v = Option(w, name))
            {
                auto n = ToInt(*v);
                if (!n || *n < lo || *n > hi)
                    return Fail(std::string(name) + " must be " + std::to_string(lo) + " to " +
                                std::to_string(hi));
                target = *n;
            }
            return true;
        };
        if (!intOption("vol", def.volume, 0, 64) || !intOption("pan", def.pan, 0, 255) ||
            !intOption("fadeout", def.fadeout, 0, 4095) || !intOption("sustain", def.sustain, -1, 11) ||
            !intOption("vibdepth", def.vibratoDepth, 0, 15) ||
            !intOption("vibrate", def.vibratoRate, 0, 63) || !intOption("vibsweep", def.vibratoSweep, 0, 255))
            return false;
        if (auto env = Option(w, "env"))
        {
            // "0:64,4:48,20:40": tick:volume points.
            std::string_view rest = *env;
            while (!rest.empty())
            {
                const size_t comma = rest.find(',');
                const std::string_view point = rest.substr(0, comma);
                const size_t colon = point.find(':');
                // "0:64,4:48" yields (0, 64) then (4, 48). A point without ':' fails.
                auto tick = colon == std::string_view::npos ? std::nullopt : ToInt(point.substr(0, colon));
                auto vol = colon == std::string_view::npos ? std::nullopt : ToInt(point.substr(colon + 1));
                if (!tick || !vol || *vol < 0 || *vol > 64 || *tick < 0 ||
                    (!def.envelope.empty() && *tick <= def.envelope.back().first))
                    return Fail("envelope points are rising tick:volume pairs");
                def.envelope.emplace_back(*tick, *vol);
                rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
            }
            // The point count is checked only after every point has parsed.
            if (def.envelope.size() > 12)
                return Fail("at most 12 envelope points");
        }
        // A sustain of -1 always passes. Any other index must name an existing point, so sustain=0
        // without env fails.
        if (def.sustain >= static_cast<int>(def.envelope.size()))
            return Fail("sustain point beyond the envelope");
        if (InstrumentIndex(def.name) != 0)
            return Fail("instrument '" + def.name + "' defined twice");
        if (song.instruments.size() >= 128)
            return Fail("at most 128 instruments");
        song.instruments.push_back(def);
        return true;
    }

    bool SectionLine(const std::vector<std::string>& w)
    {
        if (w.size() < 2)
            return Fail("section needs a name");
        Section s;
        s.name = w[1];
        struct
        {
            const char* key;
            int* target;
            int lo, hi;
        } opts[] = {{"at", &s.at, 0, 255},
                    {"tempo", &s.tempo, 32, 255},
                    {"speed", &s.speed, 1, 31},
                    {"loop", &s.loopTo, 0, 255}};
        // Options left out keep Section's defaults.
        for (auto& o : opts)
            if (auto v = Option(w, o.key))
            {
                auto n = ToInt(*v);
                if (!n || *n < o.lo || *n > o.hi)
                    return Fail(std::string(o.key) + " out of range");
                *o.target = *n;
            }
        song.sections.push_back(s);
        // Following lines must be "orders" lines until "end".
        section = true;
        return true;
    }

    // Expands tokens into (row, cell) events for one channel; `rows` is the total length.
    struct Event
    {
        int row;
        Cell cell;
    };

    // Events are appended with rows counted from 0, and rows returns the total span that Place
    // tiles.
    bool Expand(const std::vector<std::string>& tokens, int defaultInstrument, std::vector<Event>& events,
                int& rows)
    {
        int length = 1;
        rows = 0;
        std::vector<size_t> groupStarts; // indices into events where a repeat group began
        std::vector<int> groupRows;
        for (const std::string& tok : tokens)
        {
            // Bar lines are only visual.
            if (tok == "|")
                continue;
            if (tok == "(")
            {
                // Records where the group's events and rows begin. Nesting works because an inner
                // group is fully expanded before its outer ')' arrives.
                groupStarts.push_back(events.size());
                groupRows.push_back(rows);
                continue;
            }
            if (tok[0] == ')')
            {
                if (groupStarts.empty())
                    return Fail("')' without '('");
                // ")" repeats once, while ")3" and ")*3" play the group three times in all.
                auto times = tok.size() == 1 ? std::optional<int>(1)
                                             : ToInt(std::string_view(tok).substr(tok[1] == '*' ? 2 : 1));
                if (!times || *times < 1 || *times > 64)
                    return Fail("a group repeats 1 to 64 times: ')4'");
                const size_t first = groupStarts.back();
                const int startRow = groupRows.back();
                groupStarts.pop_back();
                groupRows.pop_back();
                const size_t count = events.size() - first;
                const int span = rows - startRow;
                // "( c4 e4 )3" at length 1 has a span of 2 with events at rows 0 and 1. Copies go
                // to rows 2, 3, 4 and 5, and rows becomes 6.
                for (int t = 1; t < *times; ++t)
                    for (size_t e = 0; e < count; ++e)
                    {
                        Event copy = events[first + e];
                        copy.row += span * t;
                        events.push_back(copy);
                    }
                rows += span * (*times - 1);
                continue;
            }
            if (tok[0] == '/')
            {
                auto n = ToInt(std::string_view(tok).substr(1));
                if (!n || *n < 1 || *n > 256)
                    return Fail("bad default length '" + tok + "'");
                length = *n;
                continue;
            }
            // At least two characters are needed, so a lone "x" or "o" goes to NoteToken as one
            // hit with a length.
            if (tok.size() > 1 && tok.find_first_not_of("xXo.") == std::string::npos)
            {
                // A drum grid: one character per row.
                for (char c : tok)
                {
                    if (c != '.')
                    {
                        Cell cell;
                        cell.note = static_cast<uint8_t>(NoteNumber("c4"));
                        cell.instrument = static_cast<uint8_t>(defaultInstrument);
                        // Volume holds 0x10 plus the level, so X gives 0x50, x 0x40 and o 0x2C.
                        // "x..X" hits rows 0 and 3 and takes four rows.
                        cell.volume = static_cast<uint8_t>(0x10 + (c == 'X' ? 64 : c == 'x' ? 48 : 28));
                        events.push_back({rows, cell});
                    }
                    ++rows;
                }
                continue;
            }
            if (!NoteToken(tok, length, defaultInstrument, events, rows))
                return false;
        }
        if (!groupStarts.empty())
            return Fail("'(' without ')'");
        return true;
    }

    // [instrument=]note[:length][!volume], "r" key off, "-" hold, "x"/"o" drum hits.
    bool NoteToken(const std::string& tok, int length, int defaultInstrument, std::vector<Event>& events,
                   int& rows)
    {
        // Suffixes are stripped in the order '=', '!', ':', so a '!volume' must come after
        // ':length'. "bass=e2:4!40" gives instrument bass, volume 40, length 4 and note e2.
        std::string body = tok;
        int instrument = defaultInstrument;
        int len = length;
        int volume = -1;
        if (const size_t eq = body.find('='); eq != std::string::npos)
        {
            instrument = InstrumentIndex(body.substr(0, eq));
            if (instrument == 0)
                return Fail("unknown instrument in '" + tok + "'");
            body = body.substr(eq + 1);
        }
        if (const size_t bang = body.find('!'); bang != std::string::npos)
        {
            auto v = ToInt(std::string_view(body).substr(bang + 1));
            if (!v || *v < 0 || *v > 64)
                return Fail("volume must be 0 to 64 in '" + tok + "'");
            volume = *v;
            body = body.substr(0, bang);
        }
        if (const size_t colon = body.find(':'); colon != std::string::npos)
        {
            auto v = ToInt(std::string_view(body).substr(colon + 1));
            if (!v || *v < 1 || *v > 256)
                return Fail("length must be 1 to 256 in '" + tok + "'");
            len = *v;
            body = body.substr(0, colon);
        }
        Cell cell;
        // A hold adds rows without an event, so the previous note keeps sounding.
        if (body == "-")
        {
            rows += len;
            return true;
        }
        // 97 is the key-off note; a rest carries no instrument.
        if (body == "r" || body == "^")
            cell.note = 97;
        else
        {
            int note = 0;
            if (body == "x" || body == "X" || body == "o")
            {
                note = NoteNumber("c4");
                // Drum letters take the grid's volumes unless '!' gave one.
                if (volume < 0)
                    volume = body == "X" ? 64 : body == "x" ? 48 : 28;
            }
            else
                note = NoteNumber(body);
            if (note == 0)
                return Fail("bad note '" + tok + "'");
            if (instrument == 0)
                return Fail("no instrument for '" + tok + "' (give the channel one or write inst=note)");
            cell.note = static_cast<uint8_t>(note);
            cell.instrument = static_cast<uint8_t>(instrument);
        }
        // Without '!' the cell keeps its default volume.
        if (volume >= 0)
            cell.volume = static_cast<uint8_t>(0x10 + volume);
        events.push_back({rows, cell});
        rows += len;
        return true;
    }

    bool Place(int channel, const std::vector<Event>& events, int rows)
    {
        Pattern& p = song.patterns.back();
        // The channel's events are tiled across the pattern. 16 rows in a 64-row pattern are
        // placed four times, at offsets 0, 16, 32 and 48, while 24 rows would fail.
        if (rows <= 0 || p.rows % rows != 0)
            return Fail("channel '" + song.channels[static_cast<size_t>(channel)] + "' spans " +
                        std::to_string(rows) + " rows, which does not divide the pattern's " +
                        std::to_string(p.rows));
        for (int rep = 0; rep < p.rows / rows; ++rep)
            for (const Event& e : events)
            {
                // Only rows that carry events are written, overwriting what an earlier line put
                // there. Other cells keep their contents.
                Cell& target = p.At(e.row + rep * rows, channel, Channels());
                target.note = e.cell.note;
                target.instrument = e.cell.instrument;
                target.volume = e.cell.volume;
            }
        return true;
    }

    bool PatternLine(const std::vector<std::string>& w)
    {
        std::vector<std::string> tokens(w.begin() + 1, w.end());
        // A single "=name" token stands for a stored track's tokens.
        if (tokens.size() == 1 && tokens[0][0] == '=')
        {
            auto it = tracks.find(tokens[0].substr(1));
            if (it == tracks.end())
                return Fail("unknown track '" + tokens[0].substr(1) + "'");
            tokens = it->second;
        }
        if (w[0] == "chords")
            return ChordLine(tokens);
        std::string channelName = w[0];
        int instrument = 0;
        // "lead:flute" plays the channel with another default instrument.
        if (const size_t colon = channelName.find(':'); colon != std::string::npos)
        {
            instrument = InstrumentIndex(channelName.substr(colon + 1));
            if (instrument == 0)
                return Fail("unknown instrument '" + channelName.substr(colon + 1) + "'");
            channelName = channelName.substr(0, colon);
        }
        const int channel = ChannelIndex(channelName);
        if (channel < 0)
            return Fail("unknown channel '" + channelName + "'");
        // Without ":inst" the channel uses the instrument of the same name, if there is one. If
        // there is none, every note needs inst=note.
        if (instrument == 0)
            instrument = InstrumentIndex(channelName);
        std::vector<Event> events;
        int rows = 0;
        return Expand(tokens, instrument, events, rows) && Place(channel, events, rows);
    }

    // "chords /16 Dm Bb C:8 A:8" fills the channels pad1, pad2 and pad3 with close voicings.
    bool ChordLine(const std::vector<std::string>& tokens)
    {
        int pads[3];
        for (int i = 0; i < 3; ++i)
        {
            pads[i] = ChannelIndex("pad" + std::to_string(i + 1));
            if (pads[i] < 0)
                return Fail("chords need channels pad1, pad2 and pad3");
        }
        const int instrument = InstrumentIndex("pad");
        if (instrument == 0)
            return Fail("chords need an instrument named 'pad'");
        std::vector<Event> voice[3];
        // Chord lengths default to 16 rows and have no upper bound here.
        int length = 16;
        int rows = 0;
        for (const std::string& tok : tokens)
        {
            if (tok == "|")
                continue;
            if (tok[0] == '/')
            {
                auto n = ToInt(std::string_view(tok).substr(1));
                if (!n || *n < 1)
                    return Fail("bad default length '" + tok + "'");
                length = *n;
                continue;
            }
            std::string symbol = tok;
            int len = length;
            if (const size_t colon = symbol.find(':'); colon != std::string::npos)
            {
                auto n = ToInt(std::string_view(symbol).substr(colon + 1));
                if (!n || *n < 1)
                    return Fail("bad length in '" + tok + "'");
                len = *n;
                symbol = symbol.substr(0, colon);
            }
            if (symbol == "-")
            {
                rows += len;
                continue;
            }
            if (symbol == "r")
            {
                // A rest sends key off to all three voices at once.
                for (auto& v : voice)
                    v.push_back({rows, Cell{97, 0, 0, 0, 0, false}});
                rows += len;
                continue;
            }
            std::vector<int> tones;
            if (!ChordTones(symbol, tones))
                return Fail("unknown chord '" + symbol + "'");
            // Each tone goes into the octave that puts it between G3 and F#4.
            std::vector<int> notes;
            // G3 to F#4 spans exactly 12 semitones, so each pitch class lands on one note. For Dm,
            // d4 and f4 stay and a4 drops to a3; the sorted a3, d4, f4 then go to pad1, pad2 and
            // pad3.
            for (int t : tones)
            {
                int n = NoteNumber("c4") + (t % 12);
                while (n < NoteNumber("g3"))
                    n += 12;
                while (n > NoteNumber("f#4"))
                    n -= 12;
                notes.push_back(n);
            }
            std::sort(notes.begin(), notes.end());
            // Every quality has three steps, so notes always has three entries.
            for (int i = 0; i < 3; ++i)
            {
                Cell c;
                c.note = static_cast<uint8_t>(notes[static_cast<size_t>(i)]);
                c.instrument = static_cast<uint8_t>(instrument);
                voice[i].push_back({rows, c});
            }
            rows += len;
        }
        // All three voices share the same total rows, so they tile the pattern identically.
        for (int i = 0; i < 3; ++i)
            if (!Place(pads[i], voice[i], rows))
                return false;
        return true;
    }

    bool EndPattern()
    {
        pattern = false;
        return true;
    }

    Song& song;
    std::string& error;
    // Track name to its tokens, kept for the whole parse.
    std::map<std::string, std::vector<std::string>> tracks;
    // Open-block flags; Handle checks pattern first, then section.
    bool pattern = false;
    bool section = false;
    int lineNo = 0;
};

} // namespace

// A 'b' counts as flat only when more characters follow, so "eb" has no octave and fails. c0 is 1,
// c4 is 49 and b7 is 96. cb0 and b#7 fall outside 1 to 96 and return 0, as do malformed names.
int NoteNumber(std::string_view name)
{
    static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};
    if (name.size() < 2)
        return 0;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (letter < 'a' || letter > 'g')
        return 0;
    int semitone = kLetters[letter - 'a'];
    size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b' && i + 1 < name.size())
        --semitone, ++i;
    auto octave = ToInt(name.substr(i));
    if (!octave || *octave < 0 || *octave > 7)
        return 0;
    const int n = *octave * 12 + semitone + 1;
    return n >= 1 && n <= 96 ? n : 0;
}

bool ParseSong(std::string_view text, Song& song, std::string& error)
{
    // The song is reset first, so nothing from earlier content mixes in. On failure it holds what
    // was parsed up to the error.
    song = Song{};
    SongParser parser(song, error);
    return parser.Run(text);
}

} // namespace assetgen::audio
