// PNG decoding through libpng. Every colour type and depth is turned into 8-bit BGRA words:
// palette and grey pictures are expanded (their transparency chunks become alpha), grey becomes
// RGB, 16-bit channels are stripped to 8, pictures without alpha get an opaque filler, and
// interlaced pictures are de-interlaced. Any libpng error yields no picture.
//
// libpng reports errors by longjmp, so each step that may fail runs in its own small function
// holding no C++ objects, with the buffers allocated outside it.

#include <bit>
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "framework/graphics/ImageLib.h"

namespace Vexo::ImageLib
{

namespace
{

// Largest expansion deflate can achieve (about 1032:1), with room for headers: a file cannot
// hold more raw picture data than this, whatever its header claims.
constexpr uint64_t kMaxInflateRatio = 1040;

struct MemoryInput
{
    std::span<const uint8_t> data;
    size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (input->data.size() - input->at < length)
        png_error(png, "truncated");
    std::memcpy(out, input->data.data() + input->at, length);
    input->at += length;
}

void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Owns libpng's read structures.
struct PngReader
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

struct Header
{
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    size_t rowBytes = 0;
};

// Reads the header and sets up the transformations; false on any error.
bool ReadHeader(PngReader& r, Header& h)
{
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    png_set_user_limits(r.png, kMaxDimension, kMaxDimension);
    png_read_info(r.png, r.info);
    png_get_IHDR(r.png, r.info, &h.width, &h.height, &h.bitDepth, &h.colorType, nullptr, nullptr, nullptr);
    png_set_expand(r.png);
    png_set_strip_16(r.png);
    png_set_gray_to_rgb(r.png);
    if (!(h.colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(r.png, r.info, PNG_INFO_tRNS))
        png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(r.png);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    h.rowBytes = png_get_rowbytes(r.png, r.info);
    return true;
}

bool ReadRows(PngReader& r, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    png_read_image(r.png, rows);
    png_read_end(r.png, nullptr);
    return true;
}

} // namespace

std::unique_ptr<Image> DecodePNG(std::span<const uint8_t> data)
{
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0)
        return nullptr;
    PngReader r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnError, &OnWarning);
    if (!r.png)
        return nullptr;
    r.info = png_create_info_struct(r.png);
    if (!r.info)
        return nullptr;
    MemoryInput input{data, 0};
    png_set_read_fn(r.png, &input, &ReadFromMemory);

    Header h;
    if (!ReadHeader(r, h) || !IsAcceptableSize(h.width, h.height))
        return nullptr;
    if (h.rowBytes != size_t(h.width) * 4)
        return nullptr;
    // Smallest raw size of the stored picture: one filter byte plus the packed samples per row.
    const int channels = (h.colorType & PNG_COLOR_MASK_PALETTE) ? 1
                         : (h.colorType & PNG_COLOR_MASK_COLOR)
                             ? 3 + ((h.colorType & PNG_COLOR_MASK_ALPHA) ? 1 : 0)
                             : 1 + ((h.colorType & PNG_COLOR_MASK_ALPHA) ? 1 : 0);
    const uint64_t rawBytes = uint64_t(h.height) * ((uint64_t(h.width) * channels * h.bitDepth + 7) / 8 + 1);
    if (rawBytes > uint64_t(data.size()) * kMaxInflateRatio)
        return nullptr;

    auto image = std::make_unique<Image>();
    image->width = int(h.width);
    image->height = int(h.height);
    image->pixels.resize(size_t(h.width) * size_t(h.height));
    std::vector<png_bytep> rows(h.height);
    for (png_uint_32 y = 0; y < h.height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(image->pixels.data() + size_t(y) * h.width);
    if (!ReadRows(r, rows.data()))
        return nullptr;
    // The rows hold B, G, R, A bytes: ARGB words on a little-endian machine; convert otherwise.
    if constexpr (std::endian::native != std::endian::little)
    {
        for (uint32_t& p : image->pixels)
        {
            const auto* b = reinterpret_cast<const uint8_t*>(&p);
            p = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
        }
    }
    return image;
}

} // namespace Vexo::ImageLib
