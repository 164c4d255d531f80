#pragma once

// A growable byte array written and read as a stream, at byte level (little-endian numbers,
// length-prefixed texts) and at bit level (fields of 1 to 32 bits). Demo files and saved data
// are outside input: reading past the end never fails hard, it yields zeros and sets the overrun
// flag, which the reader checks once at the end.
//
// Bits fill each byte from its lowest bit upwards, and a field's lowest bit comes first. A byte
// operation first moves to the next byte boundary (writing pads the partial byte with zero bits,
// reading skips the rest of it), so byte-level headers and bit streams can follow each other.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vexo
{

class Buffer
{
public:
    Buffer() = default;
    explicit Buffer(std::span<const uint8_t> bytes) { SetData(bytes); }

    // [Content]
    void Clear();                                 // empty, positions and overrun reset
    void SetData(std::span<const uint8_t> bytes); // replaces the content; read position at the front
    const std::vector<uint8_t>& GetData() const { return data; }
    size_t GetDataLen() const { return data.size(); } // bytes, a partial last byte included
    size_t GetBitLen() const { return writeBit; }

    // [Writing] always appends at the end.
    void WriteByte(uint8_t value);
    void WriteBoolean(bool value); // one byte, 0 or 1
    void WriteShort(int16_t value);
    void WriteLong(int32_t value);
    void WriteBytes(std::span<const uint8_t> bytes);
    void WriteString(std::string_view text); // 16-bit length, then the characters (at most 65535)
    void WriteBit(bool value);
    void WriteNumBits(uint32_t value, int bitCount); // the low bitCount (1..32) bits of value

    // [Reading] from the read position; past the end the missing bits read as 0 and set overrun.
    void SeekFront(); // read position back to the first byte; clears overrun
    uint8_t ReadByte();
    bool ReadBoolean(); // a byte that is not 0
    int16_t ReadShort();
    int32_t ReadLong();
    bool ReadBytes(std::span<uint8_t> out); // false (and out zero-filled past the end) on overrun
    std::string ReadString();               // empty on overrun
    bool ReadBit();
    uint32_t ReadNumBits(int bitCount);   // unsigned field of bitCount (1..32) bits
    int32_t ReadSignedBits(int bitCount); // two's complement field of bitCount bits

    bool AtEnd() const { return readBit >= writeBit; } // nothing left to read
    size_t BitsLeft() const { return AtEnd() ? 0 : writeBit - readBit; }
    size_t BytesLeft() const { return BitsLeft() / 8; }
    size_t GetReadBytePos() const { return (readBit + 7) / 8; } // bytes consumed, partial counted
    bool Overrun() const { return overrun; } // a read went past the end since the last SeekFront

private:
    void AlignWrite();
    void AlignRead();
    uint32_t ReadBitsRaw(int bitCount);

    std::vector<uint8_t> data;
    size_t writeBit = 0; // bits written; data.size() == ceil(writeBit / 8)
    size_t readBit = 0;  // next bit to read
    bool overrun = false;
};

} // namespace Vexo
