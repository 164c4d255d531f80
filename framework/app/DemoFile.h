#pragma once

// The demo file, little-endian:
//   magic                 4   0x42BEEF78
//   version               4   2 when written; version 1 files have no marker block
//   seed                  4   the load-time tick that seeded the framework's generator
//   version text length   2   unsigned, capped at 255 when read
//   version text          n   the product version of the program that recorded it
//   marker block length   4   version 2 and later: the marker block's byte length
//   marker block          m   a 32-bit count, then per marker a text (16-bit length and the
//                             characters) and a 32-bit update count; then, in files this
//                             program writes, the start files: a 32-bit count, then per file a
//                             text (its name), a 32-bit byte length and the bytes. A block
//                             that ends after the markers has no start files.
//   end update count      4   the update count at which recording ended
//   event stream          rest (DemoEvents.h)

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Vexo
{

constexpr uint32_t kDemoMagic = 0x42BEEF78;
constexpr int32_t kDemoVersion = 2;
// Larger files are refused: no recording comes near it, and update counts stay far from
// overflowing however the stream is filled.
constexpr size_t kDemoMaxFileBytes = 64u << 20;
// The end update count lies in [0, this]: far beyond any recording (about 124 days at 100 updates
// per second), and far from overflowing when playback counts back from it.
constexpr int32_t kDemoMaxEndUpdateCount = 1 << 30;

struct DemoMarker
{
    std::string name;
    int updateCount = 0;

    bool operator==(const DemoMarker&) const = default;
};

// A file the recorded run started from (the application's own saved state, such as the player's
// profiles), kept with the demo so that playback starts from the same state whatever the file
// holds by then.
struct DemoStartFile
{
    std::string name;
    std::vector<uint8_t> bytes;

    bool operator==(const DemoStartFile&) const = default;
};

struct DemoFileData
{
    int32_t version = kDemoVersion;
    uint32_t seed = 0;
    std::string versionText;
    std::vector<DemoMarker> markers;
    std::vector<DemoStartFile> startFiles; // files that did not exist are not listed
    int32_t endUpdateCount = 0;
    std::vector<uint8_t> events; // the event stream's bytes
};

// The file's bytes, written as version 2.
std::vector<uint8_t> EncodeDemoFile(const DemoFileData& demo);

enum class DemoDecodeResult
{
    Ok,
    BadMagic,    // not a demo file
    Invalid,     // damaged before the version text was read
    InvalidBody, // damaged after it: the marker block does not add up, the end update count is
                 // out of range or the file ends early
};

// Parses the file's bytes into `demo`. The seed, version and version text are filled as soon as
// they are read (InvalidBody: all three are valid), so a caller can reseed and compare versions
// before looking at the rest.
DemoDecodeResult DecodeDemoFile(std::span<const uint8_t> bytes, DemoFileData& demo);

// "%02d:%02d:%02d" (hours, minutes, seconds) of an update count at the given frame time.
std::string FormatDemoTime(int updateCount, int frameTime);

} // namespace Vexo
