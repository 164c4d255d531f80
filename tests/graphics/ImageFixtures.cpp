/*
 * Builds small image files in memory for the decoder tests. TGA and GIF bytes are assembled by
 * hand, while PNG and JPEG go through libpng and libjpeg into byte vectors. MakeGif writes the
 * screen descriptor, colour table, extensions and image descriptor, then passes every index
 * through LzwWriter. LzwWriter sends only literal codes and clears before the code table can fill.
 * The code stream is then cut into length-prefixed sub-blocks. TempDir supplies a folder that is
 * removed on destruction, and WriteBytes puts a buffer into a file there.
 */
#include "graphics/ImageFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <png.h>

#include <jpeglib.h>

namespace Vexo::Test
{

TempDir::TempDir()
{
    char pattern[] = "/tmp/vexo-graphics-XXXXXX";
    // mkdtemp replaces the Xs in place, so the pattern must be a writable array. If it fails, the
    // object falls back to plain /tmp.
    const char* made = mkdtemp(pattern);
    dir = made ? made : "/tmp";
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The fallback /tmp is never removed. The error_code overload reports failures through ec
    // instead of throwing from the destructor.
    if (dir != "/tmp")
        std::filesystem::remove_all(dir, ec);
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    // If the file cannot be opened, nothing is written and no error is reported. A test then finds
    // no file.
    if (!f)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::vector<uint8_t> MakeTga(int w, int h, const std::vector<uint32_t>& argb, uint8_t descriptor,
                             uint8_t idLength)
{
    // The first 12 header bytes: id length, no colour map, image type 2 (uncompressed
    // true-colour), then a zero colour-map spec and a zero origin. Tests patch byte 2 (type),
    // bytes 12 and 13 (width) and byte 16 (depth).
    std::vector<uint8_t> out = {idLength, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    out.push_back(uint8_t(w));
    out.push_back(uint8_t(w >> 8));
    out.push_back(uint8_t(h));
    out.push_back(uint8_t(h >> 8));
    out.push_back(32);
    out.push_back(descriptor);
    // The image id field is filled with 'x' bytes, which the reader must skip over.
    for (int i = 0; i < idLength; ++i)
        out.push_back('x');
    // Each ARGB word is stored low byte first, which gives B, G, R, A.
    for (uint32_t p : argb)
    {
        out.push_back(uint8_t(p));
        out.push_back(uint8_t(p >> 8));
        out.push_back(uint8_t(p >> 16));
        out.push_back(uint8_t(p >> 24));
    }
    return out;
}

namespace
{

// Writes LZW codes as literals only, tracking the decoder's code size.
class LzwWriter
{
public:
    LzwWriter(int minCodeSize, std::vector<uint8_t>& bytes)
        : min(minCodeSize), out(bytes), size(minCodeSize + 1)
    {
    }

    // Appends the code at `count` bits into the accumulator, least significant bit first, then
    // writes out every whole byte. For example, 3-bit codes 4 then 1 fill bits 0 to 5 as 100 and
    // 001 read from the top.
    void Code(int c)
    {
        bits |= uint64_t(c) << count;
        count += size;
        while (count >= 8)
        {
            out.push_back(uint8_t(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    // The clear code is 1 << min. After it the width goes back to min + 1 bits, and the next free
    // code is clear + 2, past the clear and end codes.
    void Clear()
    {
        Code(1 << min);
        size = min + 1;
        next = (1 << min) + 2;
        fresh = true;
    }
    // Clears at 4094 so the next free code stays inside the 4096-entry table. Each literal after
    // the first since a clear matches an entry the decoder adds. When the free code reaches 1 <<
    // size, the width grows, up to 12 bits. With min 2: width 3 and next 6, then 7, then 8, where
    // the width becomes 4.
    void Literal(int c)
    {
        if (next >= 4094)
            Clear();
        Code(c);
        if (!fresh)
        {
            ++next;
            if (next == (1 << size) && size < 12)
                ++size;
        }
        // `fresh` marks the first code after a clear, which adds no table entry.
        fresh = false;
    }
    void End()
    {
        // The end code is clear + 1. Any bits still pending are flushed as a final partial byte.
        Code((1 << min) + 1);
        if (count > 0)
            out.push_back(uint8_t(bits));
    }

private:
    int min;
    std::vector<uint8_t>& out;
    int size;
    uint64_t bits = 0;
    int count = 0;
    int next = 0;
    bool fresh = true;
};

} // namespace

std::vector<uint8_t> MakeGif(int w, int h, const std::vector<uint32_t>& palette,
                             const std::vector<uint8_t>& indices, int transparent, bool interlaced)
{
    // The smallest table exponent that holds the palette, never below 1. For example, 6 colours
    // give 3 (8 entries) and 2 colours give 1.
    int bits = 1;
    while ((1 << bits) < int(palette.size()))
        ++bits;
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    auto word = [&out](int v)
    {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    word(w);
    word(h);
    // Sets the global-table flag and the size field (exponent minus 1), followed by background
    // index 0 and aspect 0.
    out.push_back(uint8_t(0x80 | (bits - 1)));
    out.push_back(0);
    out.push_back(0);
    // The table is padded with black up to its full 1 << bits entries.
    for (int i = 0; i < (1 << bits); ++i)
    {
        const uint32_t c = i < int(palette.size()) ? palette[size_t(i)] : 0;
        out.push_back(uint8_t(c >> 16));
        out.push_back(uint8_t(c >> 8));
        out.push_back(uint8_t(c));
    }
    // A comment and an application extension, which the reader skips.
    out.insert(out.end(), {'!', 0xFE, 3, 'a', 'b', 'c', 0});
    out.insert(out.end(),
               {'!', 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
    if (transparent >= 0)
        out.insert(out.end(), {'!', 0xF9, 4, 1, 0, 0, uint8_t(transparent), 0});
    out.push_back(',');
    word(0);
    word(0);
    word(w);
    word(h);
    // 0x40 is the interlace flag, and the row order below follows it.
    out.push_back(interlaced ? 0x40 : 0);

    // Rows in file order.
    std::vector<int> order;
    if (interlaced)
    {
        // The four GIF interlace passes, giving each pass's start row and step.
        const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int p = 0; p < 4; ++p)
            for (int y = start[p]; y < h; y += step[p])
                order.push_back(y);
    }
    else
        for (int y = 0; y < h; ++y)
            order.push_back(y);

    // The minimum code size is at least 2, so a 2-colour palette still uses 3-bit codes.
    const int minCodeSize = std::max(2, bits);
    std::vector<uint8_t> code;
    LzwWriter lzw(minCodeSize, code);
    // The stream opens with a clear code, which sets the writer's code width and free-code
    // counter.
    lzw.Clear();
    for (int y : order)
        for (int x = 0; x < w; ++x)
            lzw.Literal(indices[size_t(y) * size_t(w) + size_t(x)]);
    lzw.End();
    out.push_back(uint8_t(minCodeSize));
    // The code bytes go out in sub-blocks of at most 255, each preceded by its length. A
    // zero-length block and the ';' trailer follow.
    for (size_t at = 0; at < code.size(); at += 255)
    {
        const size_t n = std::min<size_t>(255, code.size() - at);
        out.push_back(uint8_t(n));
        out.insert(out.end(), code.begin() + ptrdiff_t(at), code.begin() + ptrdiff_t(at + n));
    }
    out.push_back(0);
    out.push_back(';');
    return out;
}

namespace
{

void AppendToVector(png_structp png, png_bytep data, size_t length)
{
    // The io pointer is the output vector registered in png_set_write_fn.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

} // namespace

std::vector<uint8_t> MakePng(int w, int h, int colorType, int bitDepth, const std::vector<uint8_t>& samples,
                             bool interlaced, const std::vector<uint32_t>& palette,
                             const std::vector<uint8_t>& trns)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any error. The result is then an empty vector, which the PNG test
    // checks.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, &AppendToVector, nullptr);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), bitDepth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colors;
    for (uint32_t c : palette)
        colors.push_back(png_color{png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
    if (!colors.empty())
        png_set_PLTE(png, info, colors.data(), int(colors.size()));
    png_color_16 trnsColor{};
    if (!trns.empty())
    {
        if (colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_tRNS(png, info, trns.data(), int(trns.size()), nullptr);
        else
        {
            // For non-palette types only the gray member is set from trns[0]. For 16-bit it is
            // scaled by 257, so 100 becomes 25700, matching samples whose byte is repeated.
            trnsColor.gray = bitDepth == 16 ? png_uint_16(trns[0] * 257) : trns[0];
            png_set_tRNS(png, info, nullptr, 0, &trnsColor);
        }
    }
    png_write_info(png, info);
    // The channel count comes from the colour type, for example 4 for RGBA and 1 for grey or
    // palette.
    const int channels = png_get_channels(png, info);
    const size_t rowSamples = size_t(w) * size_t(channels);
    // Sized for the 16-bit case, where each sample takes two bytes.
    std::vector<uint8_t> row(rowSamples * 2);
    // For Adam7 this returns the number of passes, 7. Every pass is given all rows again, and
    // libpng picks out the pixels it needs.
    const int passes = interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < h; ++y)
        {
            const uint8_t* s = samples.data() + size_t(y) * rowSamples;
            // A 16-bit sample repeats the 8-bit byte, so 0x80 becomes 0x8080.
            if (bitDepth == 16)
                for (size_t i = 0; i < rowSamples; ++i)
                    row[2 * i] = row[2 * i + 1] = s[i];
            else
                std::copy(s, s + rowSamples, row.begin());
            png_write_row(png, row.data());
        }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> MakeJpeg(int w, int h, int components, const std::vector<uint8_t>& samples)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // Uses libjpeg's standard error manager, and sets up no recovery path here.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and sets size. It is copied into the vector and then
    // released with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = components;
    // The input colour space must be set before jpeg_set_defaults, which reads it.
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    if (components == 4)
        jpeg_set_colorspace(&cinfo, JCS_CMYK); // libjpeg writes an Adobe marker for CMYK
    jpeg_start_compress(&cinfo, TRUE);
    // Feeds one row of w * components bytes per call until every scanline is written.
    while (cinfo.next_scanline < cinfo.image_height)
    {
        JSAMPROW row =
            const_cast<JSAMPROW>(samples.data() + size_t(cinfo.next_scanline) * size_t(w * components));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

} // namespace Vexo::Test
