/*
 * Serialises a Song and one 16-bit sample per instrument into an Extended Module byte image, and
 * works out a sample's relative note and finetune from its pitch. WriteXm first checks the
 * sections and flattens them into one order list. Whenever a section needs speed, tempo or jump
 * commands, it copies the pattern and adds them to the copy. Only after every check passes does it
 * clear the output and write the module header, the 256-entry order table, every pattern and every
 * instrument, in that sequence. Bytes appends little-endian fields to the caller's vector, and
 * WritePattern and WriteInstrument each emit one block through it.
 */
#include "tools/assetgen/audio/XmWriter.h"

#include "tools/assetgen/audio/Dsp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace assetgen::audio
{

namespace
{

constexpr uint8_t kEffectJump = 0x0B;  // Bxx: position jump
constexpr uint8_t kEffectSpeed = 0x0F; // Fxx: speed below 32, tempo from 32
constexpr double kMiddleCHz = 261.6255653;
constexpr double kXmMiddleCRate = 8363.0; // the rate note C-4 plays an untuned sample at

// Appends little-endian values to a vector it holds by reference, so the caller's buffer grows as
// fields are written; that vector must outlive the Bytes object.
class Bytes
{
public:
    explicit Bytes(std::vector<uint8_t>& o) : out(o) {}
    void U8(int v) { out.push_back(static_cast<uint8_t>(v)); }
    // Low byte first: U16(0x0104) appends 0x04 then 0x01.
    void U16(int v)
    {
        U8(v & 0xff);
        U8((v >> 8) & 0xff);
    }
    void U32(uint32_t v)
    {
        U16(static_cast<int>(v & 0xffff));
        U16(static_cast<int>(v >> 16));
    }
    // Writes exactly width bytes: a longer string is cut, a shorter one is padded with zero bytes.
    void Text(const std::string& s, size_t width)
    {
        for (size_t i = 0; i < width; ++i)
            U8(i < s.size() ? s[i] : 0);
    }
    void Zeros(size_t n) { out.insert(out.end(), n, 0); }
    size_t Size() const { return out.size(); }
    // Overwrites two bytes that are already written, for a length known only after its block; at +
    // 1 must be below Size().
    void PatchU16(size_t at, int v)
    {
        out[at] = static_cast<uint8_t>(v & 0xff);
        out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xff);
    }

private:
    std::vector<uint8_t>& out;
};

// Puts an effect into the first free effect column of the row, or of the nearest later
// row when a narrow song has none left there.
bool AddEffect(Pattern& p, int row, int channels, uint8_t effect, uint8_t param)
{
    // Scanning runs from the given row to the pattern's end, so a jump placed from the last row
    // only looks at that row. A false return means every cell from there on already holds an
    // effect.
    for (int r = row; r < p.rows; ++r)
        for (int c = 0; c < channels; ++c)
        {
            Cell& cell = p.At(r, c, channels);
            if (!cell.hasEffect)
            {
                cell.effect = effect;
                cell.param = param;
                cell.hasEffect = true;
                return true;
            }
        }
    return false;
}

void WritePattern(Bytes& b, const Pattern& p, int channels)
{
    // Pattern header: 9 is the length of these four fields, 0 the packing type, then the row count
    // and a placeholder for the packed data size.
    b.U32(9);
    b.U8(0);
    b.U16(p.rows);
    const size_t sizeAt = b.Size();
    b.U16(0);
    const size_t start = b.Size();
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < channels; ++c)
        {
            const Cell& cell = p.cells[static_cast<size_t>(r * channels + c)];
            // Each cell is packed: 0x80 marks a packed cell, and bits 1, 2, 4, 8 and 16 say which
            // of the note, instrument, volume, effect and parameter bytes follow. An empty cell is
            // the single byte 0x80; a cell with only a note is 0x81 followed by the note.
            uint8_t mask = 0x80;
            if (cell.note)
                mask |= 1;
            if (cell.instrument)
                mask |= 2;
            if (cell.volume)
                mask |= 4;
            // Effect and parameter are tested separately, so effect 0 with a nonzero parameter
            // writes only the parameter byte.
            if (cell.hasEffect && cell.effect)
                mask |= 8;
            if (cell.hasEffect && cell.param)
                mask |= 16;
            b.U8(mask);
            if (mask & 1)
                b.U8(cell.note);
            if (mask & 2)
                b.U8(cell.instrument);
            if (mask & 4)
                b.U8(cell.volume);
            if (mask & 8)
                b.U8(cell.effect);
            if (mask & 16)
                b.U8(cell.param);
        }
    // The patched size counts only the cell bytes after the size field, not the 9-byte header.
    b.PatchU16(sizeAt, static_cast<int>(b.Size() - start));
}

void WriteInstrument(Bytes& b, const InstrumentDef& def, const SampleData& s)
{
    // Instrument header of 263 bytes holding one sample: name, type 0, sample count 1, then the
    // 40-byte sample header size.
    b.U32(263);
    b.Text(def.name, 22);
    b.U8(0);
    b.U16(1);
    b.U32(40);                   // sample header size
    b.Zeros(96);                 // every note plays sample 0
    // Twelve (x, y) points of 16 bits each; points past the envelope's end are written as zero.
    for (int i = 0; i < 12; ++i) // volume envelope
    {
        const bool used = i < static_cast<int>(def.envelope.size());
        b.U16(used ? def.envelope[static_cast<size_t>(i)].first : 0);
        b.U16(used ? def.envelope[static_cast<size_t>(i)].second : 0);
    }
    b.Zeros(48); // panning envelope
    // Volume point count, panning point count 0, sustain point, then zeroed volume loop and
    // panning sustain and loop bytes. A negative sustain writes 0 here and leaves the sustain flag
    // clear below.
    b.U8(static_cast<int>(def.envelope.size()));
    b.U8(0);
    b.U8(std::max(0, def.sustain));
    b.U8(0);
    b.U8(0);
    b.U8(0);
    b.U8(0);
    b.U8(0);
    // Volume type: bit 1 turns the envelope on and bit 2 its sustain; an empty envelope leaves
    // both off.
    b.U8(def.envelope.empty() ? 0 : (1 | (def.sustain >= 0 ? 2 : 0)));
    b.U8(0);
    b.U8(0); // vibrato: sine
    b.U8(def.vibratoSweep);
    b.U8(def.vibratoDepth);
    b.U8(def.vibratoRate);
    b.U16(def.fadeout);
    b.Zeros(22); // reserved, to the 263-byte header

    // The sample header gives the length in bytes, two per 16-bit sample; a looping sample loops
    // over its whole length, starting at 0.
    const uint32_t bytes = static_cast<uint32_t>(s.pcm.size() * 2);
    b.U32(bytes);
    b.U32(0);
    b.U32(s.loop ? bytes : 0);
    b.U8(def.volume);
    b.U8(static_cast<uint8_t>(static_cast<int8_t>(s.finetune)));
    // 0x10 marks 16-bit data, and bit 1 a forward loop.
    b.U8(0x10 | (s.loop ? 1 : 0));
    b.U8(def.pan);
    b.U8(static_cast<uint8_t>(static_cast<int8_t>(s.relativeNote)));
    b.U8(0);
    b.Text(def.name, 22);
    // Sample data is delta-coded: each value is stored as its difference from the previous one,
    // starting from 0 and wrapped to 16 bits. For pcm {100, 90, -32768} the stored words are 100,
    // -10 and 32678 (-32858 wrapped).
    int16_t previous = 0;
    for (int16_t v : s.pcm)
    {
        b.U16(static_cast<uint16_t>(static_cast<int16_t>(v - previous)));
        previous = v;
    }
}

} // namespace

void TuneSample(double rootHz, SampleData& sample)
{
    // The playback rate that makes rootHz sound as middle C is kSampleRate * kMiddleCHz / rootHz.
    // semitones is how far that rate lies from the 8363 Hz at which C-4 plays an untuned sample,
    // so a root one octave higher gives 12 semitones less.
    const double semitones = 12.0 * std::log2(kSampleRate * kMiddleCHz / (kXmMiddleCRate * rootHz));
    // Splits the value into the whole semitone below it and a remainder in 1/128 steps, so
    // finetune comes out in 0..127: 2.25 gives rel 2, fine 32, and -0.5 gives rel -1, fine 64.
    int rel = static_cast<int>(std::floor(semitones));
    int fine = static_cast<int>(std::lround((semitones - rel) * 128.0));
    // Rounding can reach 128, as for 2.999 (127.87 rounds up); that is carried into the next
    // semitone, giving rel 3, fine 0.
    if (fine > 127)
    {
        fine -= 128;
        ++rel;
    }
    sample.relativeNote = rel;
    sample.finetune = fine;
}

bool WriteXm(const Song& song, const std::vector<SampleData>& samples, std::vector<uint8_t>& out,
             std::string& error)
{
    const int channels = static_cast<int>(song.channels.size());
    // Instruments and samples are paired by index, so the counts must match before anything is
    // written.
    if (samples.size() != song.instruments.size())
    {
        error = "one sample per instrument is needed";
        return false;
    }
    // A later pattern with a repeated name replaces an earlier one here. The pointers stay valid
    // for as long as song does.
    std::map<std::string, const Pattern*> byName;
    for (const Pattern& p : song.patterns)
        byName[p.name] = &p;

    // Each order slot needs its pattern as written, or a copy carrying the section's
    // speed and tempo (first slot) or its loop jump (last slot).
    std::vector<Pattern> patterns;
    // Maps (pattern name, speed, tempo, jump) to the index of the copy written for it, so order
    // slots in the same role share one copy. Non-first slots use 0 for speed and tempo, and
    // non-last slots use -1 for the jump. For example, orders {"a", "b"} with speed 6, tempo 125
    // and loopTo 1 give the keys ("a", 6, 125, -1) and ("b", 0, 0, 1).
    std::map<std::tuple<std::string, int, int, int>, int> instances;
    std::vector<int> orders;
    for (const Section& sec : song.sections)
    {
        // A negative at means no fixed start; otherwise the section must begin exactly where the
        // previous sections ended.
        if (sec.at >= 0 && sec.at != static_cast<int>(orders.size()))
        {
            error = "section '" + sec.name + "' should start at order " + std::to_string(sec.at) +
                    " but starts at " + std::to_string(orders.size());
            return false;
        }
        if (sec.orders.empty())
        {
            error = "section '" + sec.name + "' has no orders";
            return false;
        }
        for (size_t i = 0; i < sec.orders.size(); ++i)
        {
            auto found = byName.find(sec.orders[i]);
            if (found == byName.end())
            {
                error = "section '" + sec.name + "' names unknown pattern '" + sec.orders[i] + "'";
                return false;
            }
            const bool first = i == 0;
            // A one-order section is both first and last, so its copy gets speed, tempo and jump.
            // A loopTo of -1 adds no jump.
            const int jump = i + 1 == sec.orders.size() ? sec.loopTo : -1;
            const auto key =
                std::make_tuple(sec.orders[i], first ? sec.speed : 0, first ? sec.tempo : 0, jump);
            auto inst = instances.find(key);
            if (inst == instances.end())
            {
                Pattern p = *found->second;
                bool ok = true;
                // Speed and tempo both use Fxx, so they need two cells, and the second call finds
                // the cell after the first. With two channels and an empty row 0, speed lands in
                // channel 0 and tempo in channel 1; with one channel, tempo moves to row 1.
                if (first)
                    ok = AddEffect(p, 0, channels, kEffectSpeed, static_cast<uint8_t>(sec.speed)) &&
                         AddEffect(p, 0, channels, kEffectSpeed, static_cast<uint8_t>(sec.tempo));
                if (ok && jump >= 0)
                    ok = AddEffect(p, p.rows - 1, channels, kEffectJump, static_cast<uint8_t>(jump));
                if (!ok)
                {
                    error = "pattern '" + p.name + "' has no free effect column for the section's commands";
                    return false;
                }
                // A new copy's index is its position in patterns, which is also its pattern number
                // in the order table.
                inst = instances.emplace(key, static_cast<int>(patterns.size())).first;
                patterns.push_back(std::move(p));
            }
            orders.push_back(inst->second);
        }
    }
    // The order table holds 256 one-byte entries, so neither count may exceed 256.
    if (orders.size() > 256 || patterns.size() > 256)
    {
        error = "more than 256 orders or patterns";
        return false;
    }
    // Loop targets are checked only now, because a section may jump to an order that belongs to a
    // later section.
    for (const Section& sec : song.sections)
        if (sec.loopTo >= static_cast<int>(orders.size()))
        {
            error = "section '" + sec.name + "' loops to an order past the end";
            return false;
        }

    // The output is cleared only after every check has passed, so a false return leaves out as it
    // was.
    out.clear();
    Bytes b(out);
    // Module header: ID text, title, the 0x1A byte, tracker name and version 1.04.
    b.Text("Extended Module: ", 17);
    b.Text(song.title, 20);
    b.U8(0x1A);
    b.Text("assetgen", 20);
    b.U16(0x0104);
    // 276 is the header size counted from this field through the end of the 256-byte order table.
    b.U32(276);
    b.U16(static_cast<int>(orders.size()));
    // Keeps the restart position inside the order list.
    b.U16(std::clamp(song.restart, 0, static_cast<int>(orders.size()) - 1));
    b.U16(channels);
    b.U16(static_cast<int>(patterns.size()));
    b.U16(static_cast<int>(song.instruments.size()));
    b.U16(1); // linear frequency table
    // The first section's speed and tempo also serve as the module's starting values.
    b.U16(song.sections.front().speed);
    b.U16(song.sections.front().tempo);
    // Order entries past the list's end are padded with 0.
    for (int i = 0; i < 256; ++i)
        b.U8(i < static_cast<int>(orders.size()) ? orders[static_cast<size_t>(i)] : 0);
    for (const Pattern& p : patterns)
        WritePattern(b, p, channels);
    for (size_t i = 0; i < song.instruments.size(); ++i)
        WriteInstrument(b, song.instruments[i], samples[i]);
    return true;
}

} // namespace assetgen::audio
