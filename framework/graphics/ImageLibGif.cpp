// GIF decoding (the first image of the file): colour tables, the graphic control extension's
// transparent index, LZW-coded data in length-prefixed sub-blocks, and interlaced row order.
// The image's offsets on the logical screen are ignored.
//
// Hostile input: codes beyond the next free code, an index outside the colour table, data that
// ends before width x height pixels, or a header of an unacceptable size end decoding with no
// picture. The dictionary never grows past 4096 entries; every entry's prefix is an older
// entry, so strings are finite. Decoded pixels beyond width x height are ignored.

#include <array>

#include "framework/graphics/ImageLib.h"

namespace Vexo::ImageLib
{

namespace
{

constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeBits = 12;

class Reader
{
public:
    explicit Reader(std::span<const uint8_t> d) : data(d) {}

    bool Has(size_t n) const { return data.size() - at >= n; }
    uint8_t Byte() { return Has(1) ? data[at++] : (failed = true, 0); }
    int Word()
    {
        const int lo = Byte();
        return lo | (Byte() << 8);
    }
    void Skip(size_t n)
    {
        if (!Has(n))
            failed = true;
        at = Has(n) ? at + n : data.size();
    }
    // Skips sub-blocks up to and including the zero-length terminator.
    void SkipSubBlocks()
    {
        while (!failed)
        {
            const uint8_t n = Byte();
            if (n == 0)
                break;
            Skip(n);
        }
    }
    // Appends sub-block contents up to the terminator (or the end of the data).
    void ReadSubBlocks(std::vector<uint8_t>& out)
    {
        while (Has(1))
        {
            const size_t n = data[at++];
            if (n == 0)
                return;
            const size_t take = std::min(n, data.size() - at);
            out.insert(out.end(), data.begin() + ptrdiff_t(at), data.begin() + ptrdiff_t(at + take));
            at += take;
        }
    }
    const uint8_t* Here() const { return data.data() + at; }

    bool failed = false;

private:
    std::span<const uint8_t> data;
    size_t at = 0;
};

struct ColorTable
{
    std::array<uint32_t, 256> colors{};
    int size = 0; // 0: no table
};

void ReadColorTable(Reader& in, int flags, ColorTable& table)
{
    table.size = 1 << ((flags & 7) + 1);
    if (!in.Has(size_t(table.size) * 3))
    {
        in.failed = true;
        return;
    }
    for (int i = 0; i < table.size; ++i)
    {
        const uint32_t r = in.Byte(), g = in.Byte(), b = in.Byte();
        table.colors[size_t(i)] = 0xFF000000 | (r << 16) | (g << 8) | b;
    }
}

// LZW decoding of the image data into palette indices; false on corrupt data. Stops after
// `count` indices.
bool DecodeLzw(const std::vector<uint8_t>& code, int minCodeSize, size_t count, std::vector<uint8_t>& out)
{
    if (minCodeSize < 1 || minCodeSize > 8)
        return false;
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::array<uint16_t, kMaxCodes> prefix{};
    std::array<uint8_t, kMaxCodes> suffix{};
    std::array<uint8_t, kMaxCodes> first{}; // first character of each entry's string
    std::array<uint8_t, kMaxCodes + 1> stack{};
    for (int i = 0; i < clear; ++i)
    {
        suffix[size_t(i)] = uint8_t(i);
        first[size_t(i)] = uint8_t(i);
    }

    int codeSize = minCodeSize + 1;
    int next = end + 1;
    int old = -1;
    uint32_t bitBuffer = 0;
    int bitCount = 0;
    size_t at = 0;
    out.clear();
    out.reserve(std::min(count, size_t(1) << 20));

    while (out.size() < count)
    {
        while (bitCount < codeSize)
        {
            if (at >= code.size())
                return false; // data ended early
            bitBuffer |= uint32_t(code[at++]) << bitCount;
            bitCount += 8;
        }
        const int c = int(bitBuffer & ((1u << codeSize) - 1));
        bitBuffer >>= codeSize;
        bitCount -= codeSize;

        if (c == clear)
        {
            codeSize = minCodeSize + 1;
            next = end + 1;
            old = -1;
            continue;
        }
        if (c == end)
            break;
        if (old < 0)
        {
            if (c > clear)
                return false; // must start with a literal
            out.push_back(uint8_t(c));
            old = c;
            continue;
        }
        if (c > next || (c == next && next >= kMaxCodes))
            return false;

        // Unwind the string of c (or of old plus its first character for c == next).
        int depth = 0;
        int walk = c;
        if (c == next)
        {
            stack[size_t(depth++)] = first[size_t(old)];
            walk = old;
        }
        while (walk >= clear)
        {
            stack[size_t(depth++)] = suffix[size_t(walk)];
            walk = prefix[size_t(walk)];
        }
        stack[size_t(depth++)] = uint8_t(walk);
        const uint8_t head = uint8_t(walk);
        while (depth > 0 && out.size() < count)
            out.push_back(stack[size_t(--depth)]);

        if (next < kMaxCodes)
        {
            prefix[size_t(next)] = uint16_t(old);
            suffix[size_t(next)] = head;
            first[size_t(next)] = first[size_t(old)];
            ++next;
            if (next == (1 << codeSize) && codeSize < kMaxCodeBits)
                ++codeSize;
        }
        old = c;
    }
    return out.size() == count;
}

} // namespace

std::unique_ptr<Image> DecodeGIF(std::span<const uint8_t> data)
{
    if (data.size() < 13 || data[0] != 'G' || data[1] != 'I' || data[2] != 'F' || data[3] != '8' ||
        (data[4] != '7' && data[4] != '9'))
        return nullptr;
    Reader in(data);
    in.Skip(6);
    in.Word(); // logical screen width
    in.Word(); // logical screen height
    const int screenFlags = in.Byte();
    in.Byte(); // background index
    in.Byte(); // aspect
    ColorTable global;
    if (screenFlags & 0x80)
        ReadColorTable(in, screenFlags, global);
    int transparent = -1;

    while (!in.failed)
    {
        const uint8_t block = in.Byte();
        if (in.failed || block == ';')
            return nullptr; // no image
        if (block == '!')
        {
            const uint8_t label = in.Byte();
            if (label == 0xF9 && in.Has(5) && in.Here()[0] >= 4)
            {
                const uint8_t* ext = in.Here() + 1;
                transparent = (ext[0] & 1) ? int(ext[3]) : -1;
            }
            in.SkipSubBlocks();
            continue;
        }
        if (block != ',')
            return nullptr;

        in.Word(); // left
        in.Word(); // top
        const int width = in.Word();
        const int height = in.Word();
        const int flags = in.Byte();
        if (in.failed || width == 0 || height == 0 || !IsAcceptableSize(width, height))
            return nullptr;
        ColorTable local;
        if (flags & 0x80)
            ReadColorTable(in, flags, local);
        const ColorTable& table = (flags & 0x80) ? local : global;
        const int minCodeSize = in.Byte();
        if (in.failed)
            return nullptr;
        std::vector<uint8_t> code;
        in.ReadSubBlocks(code);

        const size_t count = size_t(width) * size_t(height);
        std::vector<uint8_t> indices;
        if (!DecodeLzw(code, minCodeSize, count, indices))
            return nullptr;

        auto image = std::make_unique<Image>();
        image->width = width;
        image->height = height;
        image->pixels.resize(count);
        // Interlaced rows arrive in four passes: every 8th from 0, every 8th from 4, every 4th
        // from 2, every 2nd from 1.
        std::vector<int> rowOrder;
        rowOrder.reserve(size_t(height));
        if (flags & 0x40)
        {
            static constexpr int kPassStart[4] = {0, 4, 2, 1};
            static constexpr int kPassStep[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = kPassStart[pass]; y < height; y += kPassStep[pass])
                    rowOrder.push_back(y);
        }
        else
        {
            for (int y = 0; y < height; ++y)
                rowOrder.push_back(y);
        }
        for (int row = 0; row < height; ++row)
        {
            const int y = rowOrder[size_t(row)];
            const uint8_t* src = indices.data() + size_t(row) * size_t(width);
            uint32_t* dst = image->pixels.data() + size_t(y) * size_t(width);
            for (int x = 0; x < width; ++x)
            {
                const int index = src[x];
                if (index == transparent)
                    dst[x] = 0;
                else if (index < table.size)
                    dst[x] = table.colors[size_t(index)];
                else
                    return nullptr; // outside the colour table (or no table at all)
            }
        }
        return image;
    }
    return nullptr;
}

} // namespace Vexo::ImageLib
