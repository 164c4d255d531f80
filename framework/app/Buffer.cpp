/*
 * Tracks a write position and a read position in bits over one byte vector. Writes grow the vector
 * at the end. Reads move forward through ReadBit, which compares against writeBit, so the read
 * limit is what was written rather than the vector's size. Byte-level calls snap the position to a
 * byte boundary first; bit-level calls work inside a byte. An overrun leaves readBit at or past
 * writeBit, so AtEnd stays true until SeekFront.
 */
#include "framework/app/Buffer.h"

#include <algorithm>

namespace Vexo
{

// [SECTION] Content

void Buffer::Clear()
{
    data.clear();
    writeBit = 0;
    readBit = 0;
    overrun = false;
}

void Buffer::SetData(std::span<const uint8_t> bytes)
{
    data.assign(bytes.begin(), bytes.end());
    // SetData only ever takes whole bytes, so writeBit is a multiple of 8 afterwards.
    writeBit = data.size() * 8;
    readBit = 0;
    overrun = false;
}

// [SECTION] Writing

void Buffer::AlignWrite()
{
    // Bits of a partial last byte that were never set are already zero, so moving writeBit to the
    // vector's end pads that byte without touching the data.
    writeBit = data.size() * 8;
}

void Buffer::WriteByte(uint8_t value)
{
    AlignWrite();
    data.push_back(value);
    writeBit += 8;
}

void Buffer::WriteBoolean(bool value)
{
    WriteByte(value ? 1 : 0);
}

void Buffer::WriteShort(int16_t value)
{
    const auto bits = static_cast<uint16_t>(value);
    WriteByte(static_cast<uint8_t>(bits));
    WriteByte(static_cast<uint8_t>(bits >> 8));
}

void Buffer::WriteLong(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        WriteByte(static_cast<uint8_t>(bits >> shift));
}

void Buffer::WriteBytes(std::span<const uint8_t> bytes)
{
    AlignWrite();
    data.insert(data.end(), bytes.begin(), bytes.end());
    writeBit = data.size() * 8;
}

void Buffer::WriteString(std::string_view text)
{
    // Longer texts are cut to 65535 bytes, so the length prefix always matches the bytes that
    // follow.
    const size_t length = std::min<size_t>(text.size(), 0xFFFF);
    // Keeps the low 16 bits: a length of 40000 is stored as the int16 -25536, and ReadString turns
    // it back into 40000.
    WriteShort(static_cast<int16_t>(static_cast<uint16_t>(length)));
    WriteBytes({reinterpret_cast<const uint8_t*>(text.data()), length});
}

void Buffer::WriteBit(bool value)
{
    // A new zero byte is added only on a boundary. After WriteByte, writeBit is 8 with one byte
    // stored, so the bit goes into a fresh data[1], at its bit 0.
    if (writeBit % 8 == 0)
        data.push_back(0);
    if (value)
        data[writeBit / 8] |= static_cast<uint8_t>(1u << (writeBit % 8));
    ++writeBit;
}

void Buffer::WriteNumBits(uint32_t value, int bitCount)
{
    // A negative count writes nothing; a count above 32 writes 32 bits.
    bitCount = std::clamp(bitCount, 0, 32);
    for (int i = 0; i < bitCount; ++i)
        WriteBit(((value >> i) & 1u) != 0);
}

// [SECTION] Reading

void Buffer::SeekFront()
{
    readBit = 0;
    overrun = false;
}

void Buffer::AlignRead()
{
    readBit = (readBit + 7) / 8 * 8;
}

bool Buffer::ReadBit()
{
    // Past the end nothing is consumed, so every later read also overruns and yields zero bits.
    if (readBit >= writeBit)
    {
        overrun = true;
        return false;
    }
    const bool bit = ((data[readBit / 8] >> (readBit % 8)) & 1u) != 0;
    ++readBit;
    return bit;
}

uint32_t Buffer::ReadBitsRaw(int bitCount)
{
    uint32_t value = 0;
    for (int i = 0; i < bitCount; ++i)
        if (ReadBit())
            value |= 1u << i;
    return value;
}

uint32_t Buffer::ReadNumBits(int bitCount)
{
    return ReadBitsRaw(std::clamp(bitCount, 0, 32));
}

int32_t Buffer::ReadSignedBits(int bitCount)
{
    bitCount = std::clamp(bitCount, 0, 32);
    uint32_t value = ReadBitsRaw(bitCount);
    // Skipped at 32 bits, where the shift would be undefined. Example: 4 bits reading 0b1100 (12)
    // has bit 3 set, ORs in 0xFFFFFFF0 and returns -4.
    if (bitCount > 0 && bitCount < 32 && (value & (1u << (bitCount - 1))) != 0)
        value |= ~0u << bitCount; // sign extension
    return static_cast<int32_t>(value);
}

uint8_t Buffer::ReadByte()
{
    AlignRead();
    return static_cast<uint8_t>(ReadBitsRaw(8));
}

bool Buffer::ReadBoolean()
{
    return ReadByte() != 0;
}

int16_t Buffer::ReadShort()
{
    const uint16_t low = ReadByte();
    const uint16_t high = ReadByte();
    // Little-endian: bytes 0x34 then 0x12 give 0x1234.
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

int32_t Buffer::ReadLong()
{
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8)
        value |= static_cast<uint32_t>(ReadByte()) << shift;
    return static_cast<int32_t>(value);
}

bool Buffer::ReadBytes(std::span<uint8_t> out)
{
    AlignRead();
    // After aligning, BytesLeft counts whole bytes only, so a partial last byte is never copied
    // here.
    const size_t available = std::min(out.size(), BytesLeft());
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(readBit / 8), available, out.begin());
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(available), out.end(), uint8_t{0});
    readBit += available * 8;
    if (available < out.size())
    {
        overrun = true;
        // Forces AtEnd even when a few bits of a partial last byte remained.
        readBit = std::max(readBit, writeBit);
        return false;
    }
    return true;
}

std::string Buffer::ReadString()
{
    // Read as unsigned, so a prefix of 0xFFFF means 65535, not -1.
    const size_t length = static_cast<uint16_t>(ReadShort());
    // A prefix longer than the rest gives an empty text and jumps to the end, instead of a
    // partially filled string.
    if (overrun || length > BytesLeft())
    {
        overrun = true;
        readBit = std::max(readBit, writeBit);
        return {};
    }
    std::string text(length, '\0');
    ReadBytes({reinterpret_cast<uint8_t*>(text.data()), length});
    return text;
}

} // namespace Vexo
