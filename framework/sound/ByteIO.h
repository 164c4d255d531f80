/*
 * Inline helpers that read unsigned little- and big-endian integers from a byte pointer, and
 * append little-endian integers and four-character tags to a growing byte vector.
 */
#pragma once

// Little- and big-endian field access for the sound file readers and writers. Callers check the
// bounds before reading.

#include <cstdint>
#include <vector>

namespace Vexo::ByteIO
{

inline uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t Le64(const uint8_t* p)
{
    return static_cast<uint64_t>(Le32(p)) | (static_cast<uint64_t>(Le32(p + 4)) << 32);
}

inline uint32_t Be32(const uint8_t* p)
{
    // Bytes 00 00 00 18 read as 24; Le32 on the same bytes would give 0x18000000.
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

inline void PutLe16(std::vector<uint8_t>& out, uint32_t v)
{
    // Only the low 16 bits of v are written; higher bits are dropped.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

inline void PutLe64(std::vector<uint8_t>& out, uint64_t v)
{
    PutLe32(out, static_cast<uint32_t>(v));
    PutLe32(out, static_cast<uint32_t>(v >> 32));
}

inline void PutTag(std::vector<uint8_t>& out, const char (&tag)[5])
{
    // The array size of 5 accepts only a four-character literal with its terminator, and only the
    // four characters are written.
    out.insert(out.end(), tag, tag + 4);
}

} // namespace Vexo::ByteIO
