#pragma once

// The event stream of a demo file: bit fields packed one after another in a Buffer. Each event
// starts with a header:
//   - the number of update steps since the previous event, 4 bits (0 to 15); a longer gap is
//     bridged by filler events (a header with 15 followed by command 31);
//   - one bit: 1 for a mouse event, 0 for a command;
//   - for a mouse event one bit of kind (0 relative move, 1 button), for a command a 5-bit code.
// Payloads:
//   relative move      dx, dy: 6 bits signed each
//   button             1 bit down, 3 bits signed button code (1, 2, -1, -2, 3)
//   0 absolute move    x, y: 12 bits unsigned each
//   1 activation       1 bit active
//   2 minimise         1 bit minimised
//   3, 4, 5            key down, key up, character: 8 bits
//   6, 7, 8, 9, 31     close, mouse entered, mouse left, loading completed, filler: none
//   12 settings        1 bit success, 2 bits access (0 write, 1 integer read, 2 flag read,
//                      3 text read); a successful read follows with its data: an integer
//                      32 bits, a flag 1 bit, a text an 8-bit length and that many bytes
//   21 wheel           8 bits signed notches
//   23 display         1 bit windowed, 8 bits sync refresh rate
// Any other command code makes the stream invalid.

#include "framework/app/Buffer.h"

#include <cstdint>
#include <string>

namespace Vexo
{

enum DemoCommand : int
{
    DEMO_ABSOLUTE_MOVE = 0,
    DEMO_ACTIVATION = 1,
    DEMO_MINIMISE = 2,
    DEMO_KEY_DOWN = 3,
    DEMO_KEY_UP = 4,
    DEMO_CHARACTER = 5,
    DEMO_CLOSE = 6,
    DEMO_MOUSE_ENTERED = 7,
    DEMO_MOUSE_LEFT = 8,
    DEMO_LOADING_COMPLETED = 9,
    DEMO_SETTINGS = 12,
    DEMO_WHEEL = 21,
    DEMO_DISPLAY = 23,
    DEMO_FILLER = 31,
};

// True for the command codes that have a defined payload.
bool IsKnownDemoCommand(int command);

// What follows a header.
struct DemoEventHeader
{
    int updateCount = 0; // the update count at which the event is due
    bool mouse = false;
    bool button = false; // mouse events: a button event, else a relative move
    int command = 0;     // commands: the code
};

// One access to the settings store and its outcome.
struct DemoSettingsAccess
{
    enum Kind : int
    {
        Write = 0,
        ReadInteger = 1,
        ReadFlag = 2,
        ReadText = 3,
    };
    Kind kind = Write;
    bool success = false;
    int32_t integer = 0; // ReadInteger, ReadFlag (0 or 1)
    std::string text;    // ReadText, at most 255 bytes

    bool operator==(const DemoSettingsAccess&) const = default;
};

// Mouse positions on the stream's absolute grid.
constexpr int kDemoMaxCoordinate = 4095;
// A move by this much or more in x or y is written as an absolute position.
constexpr int kDemoAbsoluteMoveDistance = 32;
constexpr int kDemoMaxGap = 15;

// Appends events to a stream. The writer keeps the update count of the previous event.
class DemoEventWriter
{
public:
    explicit DemoEventWriter(Buffer& stream) : stream(stream) {}

    // Writes the header of the next event at `updateCount`, with filler events before it for a
    // gap of more than 15 steps. An update count below the previous event's counts as 0 steps.
    void RecordEventHeader(int updateCount, bool mouse, int kindOrCommand);

    // Whole events at `updateCount`.
    void WriteCommand(int updateCount, int command);
    void WriteRelativeMove(int updateCount, int dx, int dy);
    void WriteButton(int updateCount, bool down, int code);
    void WriteAbsoluteMove(int updateCount, int x, int y);
    void WriteFlagCommand(int updateCount, int command, bool flag); // activation, minimise
    void WriteByteCommand(int updateCount, int command, int value); // keys, character, wheel
    void WriteDisplay(int updateCount, bool windowed, int refreshRate);
    void WriteSettings(int updateCount, const DemoSettingsAccess& access);

    int LastEventCount() const { return lastCount; }

private:
    Buffer& stream;
    int lastCount = 0;
};

// Reads events back. The caller reads a header, checks whether it is due, and then reads the
// payload the header announces with the matching Read function.
class DemoEventReader
{
public:
    explicit DemoEventReader(Buffer& stream) : stream(stream) {}

    // False when the stream holds no further event (fewer than a header's bits left).
    bool HasMoreEvents() const;
    // Reads the next header and adds its step count to the next event's update count. False
    // when the stream ends inside the header or names an unknown command.
    bool ReadEventHeader(DemoEventHeader& header);

    void ReadRelativeMove(int& dx, int& dy);
    void ReadButton(bool& down, int& code);
    void ReadAbsoluteMove(int& x, int& y);
    bool ReadFlag();
    int ReadUnsignedByte();
    int ReadSignedByte();
    void ReadDisplay(bool& windowed, int& refreshRate);
    void ReadSettings(DemoSettingsAccess& access);

    // A read went past the end of the stream: the stream is damaged.
    bool Overrun() const { return stream.Overrun(); }
    int NextEventCount() const { return nextCount; }

private:
    Buffer& stream;
    int nextCount = 0;
};

} // namespace Vexo
