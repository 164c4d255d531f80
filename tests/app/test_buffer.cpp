/*
 * Tests Buffer as a bit stream: values written with WriteNumBits, WriteBit and the byte-sized
 * writers read back in the same order. Bits fill each byte from its lowest bit. Byte-sized values
 * are little-endian and start at the next byte boundary after a partial byte. Reads past the end
 * return zeros and set an overrun flag, which SeekFront and Clear reset.
 */
#include "framework/app/Buffer.h"

#include <gtest/gtest.h>

using Vexo::Buffer;

namespace
{

TEST(Buffer, BitFieldsRoundTripWithSignedAndUnsignedWidths)
{
    struct Field
    {
        int32_t value;
        int bits;
        bool isSigned;
    } fields[] = {
        {9, 4, false},           {1, 1, false},  {0, 1, false},         {31, 5, false},
        {-32, 6, true},          {31, 6, true},  {-1, 6, true},         {0, 6, true},
        {4095, 12, false},       {-2, 3, true},  {200, 8, false},       {-128, 8, true},
        {0x7FFFFFFF, 31, false}, {-1, 32, true}, {INT32_MIN, 32, true},
    };
    // All fields go in back to back with no padding: 161 bits in total, so 21 bytes.
    Buffer buffer;
    for (const Field& f : fields)
        buffer.WriteNumBits(static_cast<uint32_t>(f.value), f.bits);

    int totalBits = 0;
    for (const Field& f : fields)
        totalBits += f.bits;
    EXPECT_EQ(buffer.GetBitLen(), static_cast<size_t>(totalBits));
    EXPECT_EQ(buffer.GetDataLen(), static_cast<size_t>((totalBits + 7) / 8));

    for (const Field& f : fields)
    {
        // Signed fields are sign-extended from their width, so 6 bits read back as -32. Unsigned
        // ones come back as written.
        const int32_t got =
            f.isSigned ? buffer.ReadSignedBits(f.bits) : static_cast<int32_t>(buffer.ReadNumBits(f.bits));
        EXPECT_EQ(got, f.value) << f.bits << " bits";
    }
    EXPECT_TRUE(buffer.AtEnd());
    EXPECT_FALSE(buffer.Overrun());

    // A copy of the bytes reads back the same way: the layout is fixed, not held in the object.
    Buffer copy(buffer.GetData());
    EXPECT_EQ(copy.ReadNumBits(4), 9u);
    EXPECT_TRUE(copy.ReadBit());
}

TEST(Buffer, BitsFillEachByteFromTheLowestBit)
{
    Buffer buffer;
    buffer.WriteNumBits(0x5, 3); // 101
    buffer.WriteNumBits(0x1F, 5);
    buffer.WriteBit(true);
    ASSERT_EQ(buffer.GetDataLen(), 2u);
    EXPECT_EQ(buffer.GetData()[0], 0xFD); // 11111 101
    EXPECT_EQ(buffer.GetData()[1], 0x01);
}

TEST(Buffer, ByteValuesRoundTripLittleEndianAndAlignAfterBits)
{
    Buffer buffer;
    buffer.WriteLong(0x42BEEF78);
    buffer.WriteShort(-2);
    buffer.WriteString("1.0.0 \xE9t\xE9");
    buffer.WriteNumBits(3, 2); // a partial byte, then byte values resume at the next boundary
    buffer.WriteByte(0xAB);
    buffer.WriteBoolean(true);
    const uint8_t raw[] = {1, 2, 3};
    buffer.WriteBytes(raw);
    buffer.WriteString("");

    // 0x42BEEF78 is stored lowest byte first: 0x78 at byte 0 and 0x42 at byte 3.
    EXPECT_EQ(buffer.GetData()[0], 0x78);
    EXPECT_EQ(buffer.GetData()[3], 0x42);

    EXPECT_EQ(buffer.ReadLong(), 0x42BEEF78);
    EXPECT_EQ(buffer.ReadShort(), -2);
    EXPECT_EQ(buffer.ReadString(), "1.0.0 \xE9t\xE9");
    EXPECT_EQ(buffer.ReadNumBits(2), 3u);
    EXPECT_EQ(buffer.ReadByte(), 0xAB);
    EXPECT_TRUE(buffer.ReadBoolean());
    uint8_t back[3] = {};
    EXPECT_TRUE(buffer.ReadBytes(back));
    EXPECT_EQ(back[2], 3);
    EXPECT_EQ(buffer.ReadString(), "");
    EXPECT_TRUE(buffer.AtEnd());
    EXPECT_FALSE(buffer.Overrun());

    // SeekFront rewinds only the read position. The written bytes stay and read again from the
    // start.
    buffer.SeekFront();
    EXPECT_EQ(buffer.ReadLong(), 0x42BEEF78);
}

TEST(Buffer, ReadingPastTheEndYieldsZerosAndFlagsOverrun)
{
    const uint8_t bytes[] = {0xFF, 0x03};
    Buffer buffer(bytes);

    // 12 bits take all of 0xFF and the low four bits of 0x03, giving 0x3FF.
    EXPECT_EQ(buffer.ReadNumBits(12), 0x3FFu);
    EXPECT_EQ(buffer.ReadNumBits(8), 0u); // four real zero bits, then four missing ones
    EXPECT_TRUE(buffer.Overrun());
    EXPECT_TRUE(buffer.AtEnd());
    EXPECT_EQ(buffer.ReadLong(), 0);
    EXPECT_EQ(buffer.ReadSignedBits(6), 0);

    buffer.SeekFront();
    EXPECT_FALSE(buffer.Overrun());
    uint8_t out[4] = {9, 9, 9, 9};
    // Asking for 4 bytes from a 2-byte buffer copies the two, zeroes the rest and returns false.
    EXPECT_FALSE(buffer.ReadBytes(out));
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0x03);
    EXPECT_EQ(out[2], 0); // missing bytes are zeroed, not left as they were
    EXPECT_TRUE(buffer.Overrun());

    // A string whose stored length runs past the data reads as empty and does not allocate it.
    const uint8_t badString[] = {0xFF, 0xFF, 'a', 'b'};
    Buffer strings(badString);
    // The stored length 0xFFFF is far more than the two bytes after it, so the read gives up at
    // once.
    EXPECT_EQ(strings.ReadString(), "");
    EXPECT_TRUE(strings.Overrun());
    EXPECT_TRUE(strings.AtEnd());

    Buffer empty;
    EXPECT_TRUE(empty.AtEnd());
    // An empty buffer is at its end from the start. Reading from it sets overrun, which Clear
    // resets.
    EXPECT_EQ(empty.ReadByte(), 0);
    EXPECT_TRUE(empty.Overrun());
    empty.Clear();
    EXPECT_FALSE(empty.Overrun());
}

} // namespace
