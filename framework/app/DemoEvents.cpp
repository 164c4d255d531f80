/*
 * Packs demo input events into a bit stream and unpacks them again, following the layout described
 * in DemoEvents.h. DemoEventWriter turns each event into a header and a payload. The header holds
 * the step gap, the mouse bit, and the kind or command. The writer keeps the previous event's
 * update count so that each gap can be written relative to it. DemoEventReader mirrors this: the
 * caller reads a header, which adds the gap to a running count, and must then call the Read
 * function that matches the header before reading the next one. The stream carries no lengths or
 * separators.
 */
#include "framework/app/DemoEvents.h"

#include <algorithm>

namespace Vexo
{

namespace
{

// Writer and reader share these field widths, so changing one changes the format in both
// directions.
constexpr int kGapBits = 4;
constexpr int kCommandBits = 5;
constexpr int kHeaderBits = kGapBits + 1 + 1; // the shortest header: a mouse event
constexpr int kMoveBits = 6;
constexpr int kButtonCodeBits = 3;
constexpr int kCoordinateBits = 12;
// Cap on a settings text: its length travels in an 8-bit field, so no more can be announced.
constexpr int kMaxTextBytes = 255;

} // namespace

// The reader rejects any header whose command fails this test, because an unknown code gives no
// way to know how many payload bits follow.
bool IsKnownDemoCommand(int command)
{
    switch (command)
    {
    case DEMO_ABSOLUTE_MOVE:
    case DEMO_ACTIVATION:
    case DEMO_MINIMISE:
    case DEMO_KEY_DOWN:
    case DEMO_KEY_UP:
    case DEMO_CHARACTER:
    case DEMO_CLOSE:
    case DEMO_MOUSE_ENTERED:
    case DEMO_MOUSE_LEFT:
    case DEMO_LOADING_COMPLETED:
    case DEMO_SETTINGS:
    case DEMO_WHEEL:
    case DEMO_DISPLAY:
    case DEMO_FILLER:
        return true;
    default:
        return false;
    }
}

// [SECTION] Writing

void DemoEventWriter::RecordEventHeader(int updateCount, bool mouse, int kindOrCommand)
{
    // A count earlier than the previous event's gives 0, never a negative gap that the 4-bit field
    // could not hold.
    int gap = std::max(0, updateCount - lastCount);
    // Gaps above 15 are split into filler events of 15 steps each. For a gap of 40, two fillers
    // are written (40 to 25 to 10), then this event's header with 10; the reader adds 15 + 15 + 10
    // and reaches the same count.
    while (gap > kDemoMaxGap)
    {
        stream.WriteNumBits(kDemoMaxGap, kGapBits);
        stream.WriteBit(false);
        stream.WriteNumBits(DEMO_FILLER, kCommandBits);
        gap -= kDemoMaxGap;
    }
    stream.WriteNumBits(uint32_t(gap), kGapBits);
    stream.WriteBit(mouse);
    // Mouse events get a single kind bit (0 relative move, 1 button); commands get the full 5-bit
    // code.
    if (mouse)
        stream.WriteBit(kindOrCommand != 0);
    else
        stream.WriteNumBits(uint32_t(kindOrCommand), kCommandBits);
    // Kept at the largest count written, so a late event never moves the base backwards and the
    // next gap stays non-negative.
    lastCount = std::max(lastCount, updateCount);
}

void DemoEventWriter::WriteCommand(int updateCount, int command)
{
    RecordEventHeader(updateCount, false, command);
}

void DemoEventWriter::WriteRelativeMove(int updateCount, int dx, int dy)
{
    RecordEventHeader(updateCount, true, 0);
    // The reader takes each 6-bit field back as a signed value.
    stream.WriteNumBits(uint32_t(dx), kMoveBits);
    stream.WriteNumBits(uint32_t(dy), kMoveBits);
}

void DemoEventWriter::WriteButton(int updateCount, bool down, int code)
{
    RecordEventHeader(updateCount, true, 1);
    stream.WriteBit(down);
    // ReadButton reads this field back as a signed 3-bit value, which is how the negative codes
    // return.
    stream.WriteNumBits(uint32_t(code), kButtonCodeBits);
}

void DemoEventWriter::WriteAbsoluteMove(int updateCount, int x, int y)
{
    RecordEventHeader(updateCount, false, DEMO_ABSOLUTE_MOVE);
    // Positions are clamped to the 12-bit grid, so -5 is stored as 0 and 5000 as 4095.
    stream.WriteNumBits(uint32_t(std::clamp(x, 0, kDemoMaxCoordinate)), kCoordinateBits);
    stream.WriteNumBits(uint32_t(std::clamp(y, 0, kDemoMaxCoordinate)), kCoordinateBits);
}

void DemoEventWriter::WriteFlagCommand(int updateCount, int command, bool flag)
{
    RecordEventHeader(updateCount, false, command);
    stream.WriteBit(flag);
}

void DemoEventWriter::WriteByteCommand(int updateCount, int command, int value)
{
    RecordEventHeader(updateCount, false, command);
    // Only the wheel is signed. It is clamped to a signed byte and then masked, so -3 is written
    // as 253 and ReadSignedByte returns -3. Key and character values are only masked: 300 keeps
    // its low 8 bits, 44.
    if (command == DEMO_WHEEL)
        value = std::clamp(value, -128, 127);
    stream.WriteNumBits(uint32_t(value) & 0xFFu, 8);
}

void DemoEventWriter::WriteDisplay(int updateCount, bool windowed, int refreshRate)
{
    RecordEventHeader(updateCount, false, DEMO_DISPLAY);
    stream.WriteBit(windowed);
    // The rate is clamped to one byte here; the player's ReadDisplay narrows it further to 60 to
    // 100.
    stream.WriteNumBits(uint32_t(std::clamp(refreshRate, 0, 255)), 8);
}

void DemoEventWriter::WriteSettings(int updateCount, const DemoSettingsAccess& access)
{
    RecordEventHeader(updateCount, false, DEMO_SETTINGS);
    // Success and kind are written for every access, failed ones included, so the player can match
    // answers by kind; only a successful read carries data.
    stream.WriteBit(access.success);
    stream.WriteNumBits(uint32_t(access.kind), 2);
    if (!access.success)
        return;
    // A write carries nothing past these bits; its outcome is the success bit.
    switch (access.kind)
    {
    case DemoSettingsAccess::Write:
        break;
    case DemoSettingsAccess::ReadInteger:
        // The 32 bits hold the integer's two's-complement pattern, which ReadSettings casts back
        // to int32_t.
        stream.WriteNumBits(uint32_t(access.integer), 32);
        break;
    case DemoSettingsAccess::ReadFlag:
        stream.WriteBit(access.integer != 0);
        break;
    case DemoSettingsAccess::ReadText:
    {
        // Reads deliver at most 255 bytes, so that is all there is to keep.
        size_t length = std::min<size_t>(access.text.size(), kMaxTextBytes);
        stream.WriteNumBits(uint32_t(length), 8);
        for (size_t i = 0; i < length; ++i)
            stream.WriteNumBits(static_cast<unsigned char>(access.text[i]), 8);
        break;
    }
    }
}

// [SECTION] Reading

bool DemoEventReader::HasMoreEvents() const
{
    // The last byte is padded with fewer than 8 zero bits; every event is longer than that.
    return stream.BitsLeft() >= size_t(kHeaderBits) && stream.BitsLeft() >= 8;
}

bool DemoEventReader::ReadEventHeader(DemoEventHeader& header)
{
    int gap = int(stream.ReadNumBits(kGapBits));
    header.mouse = stream.ReadBit();
    // Both fields are reset, so neither keeps a value left over from an earlier header.
    header.button = false;
    header.command = 0;
    if (header.mouse)
        header.button = stream.ReadBit();
    else
        header.command = int(stream.ReadNumBits(kCommandBits));
    // The gap is added only after this check, so a truncated header leaves the running count
    // unchanged.
    if (stream.Overrun())
        return false;
    // A filler header adds its 15 steps here like any other; its code is known, so it reaches the
    // caller, which applies nothing for it.
    nextCount += gap;
    header.updateCount = nextCount;
    // Mouse headers are always accepted; a command must be one of the codes with a defined
    // payload.
    return header.mouse || IsKnownDemoCommand(header.command);
}

void DemoEventReader::ReadRelativeMove(int& dx, int& dy)
{
    // Signed, matching the deltas the writer stored in 6 bits each.
    dx = stream.ReadSignedBits(kMoveBits);
    dy = stream.ReadSignedBits(kMoveBits);
}

void DemoEventReader::ReadButton(bool& down, int& code)
{
    down = stream.ReadBit();
    code = stream.ReadSignedBits(kButtonCodeBits);
}

void DemoEventReader::ReadAbsoluteMove(int& x, int& y)
{
    x = int(stream.ReadNumBits(kCoordinateBits));
    y = int(stream.ReadNumBits(kCoordinateBits));
}

bool DemoEventReader::ReadFlag()
{
    return stream.ReadBit();
}

int DemoEventReader::ReadUnsignedByte()
{
    return int(stream.ReadNumBits(8));
}

int DemoEventReader::ReadSignedByte()
{
    return stream.ReadSignedBits(8);
}

void DemoEventReader::ReadDisplay(bool& windowed, int& refreshRate)
{
    windowed = stream.ReadBit();
    refreshRate = int(stream.ReadNumBits(8));
}

void DemoEventReader::ReadSettings(DemoSettingsAccess& access)
{
    // Reset first so that fields this access does not carry, such as the text of an integer read,
    // are empty or zero rather than left over from an earlier access.
    access = DemoSettingsAccess();
    access.success = stream.ReadBit();
    access.kind = DemoSettingsAccess::Kind(stream.ReadNumBits(2));
    // A failed access carries no data, mirroring WriteSettings.
    if (!access.success)
        return;
    switch (access.kind)
    {
    case DemoSettingsAccess::Write:
        break;
    case DemoSettingsAccess::ReadInteger:
        access.integer = int32_t(stream.ReadNumBits(32));
        break;
    case DemoSettingsAccess::ReadFlag:
        access.integer = stream.ReadBit() ? 1 : 0;
        break;
    case DemoSettingsAccess::ReadText:
    {
        // At most 255, since the length has 8 bits; the bytes are copied as raw chars.
        size_t length = stream.ReadNumBits(8);
        access.text.resize(length);
        for (size_t i = 0; i < length; ++i)
            access.text[i] = static_cast<char>(stream.ReadNumBits(8));
        break;
    }
    }
}

} // namespace Vexo
