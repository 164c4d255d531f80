// A tracker song written as text (content/music/*.song): instruments made by the
// synthesiser, patterns written per channel as note tokens, and sections of the order
// list that each start at a fixed order with their own tempo and loop point. The format
// is documented in content/music/README.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen::audio
{

// One tracker cell, in the module's own encoding.
struct Cell
{
    uint8_t note = 0;       // 0 none, 1..96 C-0..B-7, 97 key off
    uint8_t instrument = 0; // 1-based, 0 none
    uint8_t volume = 0;     // volume column: 0 none, 0x10..0x50 set volume 0..64
    uint8_t effect = 0;
    uint8_t param = 0;
    bool hasEffect = false;
};

struct Pattern
{
    std::string name;
    int rows = 64;
    std::vector<Cell> cells; // rows x channels, row-major

    Cell& At(int row, int channel, int channels)
    {
        return cells[static_cast<size_t>(row * channels + channel)];
    }
};

struct InstrumentDef
{
    std::string name;
    std::string patch;                         // below content/music/, e.g. "instruments/bass.snd"
    int volume = 64;                           // 0..64
    int pan = 128;                             // 0..255
    std::vector<std::pair<int, int>> envelope; // (tick, volume 0..64); empty: none
    int sustain = -1;                          // envelope point held while the key is down
    int fadeout = 0;                           // volume fade per tick after key off (0..4095)
    int vibratoDepth = 0;
    int vibratoRate = 0;
    int vibratoSweep = 0;
};

struct Section
{
    std::string name;
    int at = -1;                     // the order this section must start at
    int tempo = 125;                 // beats per minute
    int speed = 6;                   // ticks per row
    int loopTo = -1;                 // order jumped to after the last pattern; -1 = run on
    std::vector<std::string> orders; // pattern names
};

struct Song
{
    std::string title;
    std::vector<std::string> channels;
    std::vector<InstrumentDef> instruments;
    std::vector<Pattern> patterns;
    std::vector<Section> sections;
    int restart = 0; // order the player returns to after the last one
};

bool ParseSong(std::string_view text, Song& song, std::string& error);

// Module note number (1 = C-0) for a name like "c4", "f#3" or "bb2"; 0 when invalid.
int NoteNumber(std::string_view name);

} // namespace assetgen::audio
