/*
 * Wraps libpng for in-memory PNG encoding and decoding, and links it to Raster and Context.
 * Encoding turns a raster into straight 8-bit RGBA, checks the buffer size, and streams rows
 * through a callback that appends to a byte vector. WritePng reports empty pictures and encoder
 * failures through the context before handing the bytes to Context::Write. Decoding reads from a
 * byte vector through a cursor callback, uses libpng transforms to turn every PNG format into
 * 8-bit RGBA, and builds a premultiplied Raster. libpng errors longjmp back to each function's
 * setjmp, which frees the libpng structures and reports failure.
 */
#include "tools/assetgen/core/Png.h"

#include "tools/assetgen/core/Registry.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace assetgen
{

namespace
{

// libpng write callback: the io pointer is the output vector given to png_set_write_fn, so the
// encoded bytes collect in memory.
void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes to a vector, so there is nothing to flush.
void NoFlush(png_structp) {}

struct ReadCursor
{
    const std::vector<uint8_t>* bytes;
    size_t offset;
};

// libpng read callback. A request past the end raises png_error, which longjmps to DecodePng's
// setjmp, so a truncated file decodes as false.
void ReadBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    if (cursor->offset + length > cursor->bytes->size())
    {
        png_error(png, "truncated");
    }
    std::memcpy(data, cursor->bytes->data() + cursor->offset, length);
    cursor->offset += length;
}

} // namespace

std::vector<uint8_t> EncodePng(const Raster& image)
{
    return EncodePngRgba8(image.Width(), image.Height(), image.ToRgba8());
}

std::vector<uint8_t> EncodePngRgba8(int width, int height, const std::vector<uint8_t>& rgba)
{
    std::vector<uint8_t> out;
    // A buffer whose size is not width*height*4 gives an empty vector, which WritePng reports as
    // an encoding failure.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    {
        return out;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by longjmp to here, and the partial output is thrown away.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    // The level is fixed so that identical pictures give identical bytes.
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
    {
        png_write_row(png, rgba.data() + static_cast<size_t>(y) * width * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool WritePng(Context& ctx, const std::string& relativePath, const Raster& image)
{
    if (image.Empty())
    {
        return ctx.Fail("empty picture for " + relativePath);
    }
    const std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty())
    {
        return ctx.Fail("PNG encoding failed for " + relativePath);
    }
    return ctx.Write(relativePath, bytes);
}

bool DecodePng(const std::vector<uint8_t>& bytes, Raster& out)
{
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
    {
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ReadCursor cursor{&bytes, 0};
    std::vector<uint8_t> pixels;
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &cursor, ReadBytes);
    png_read_info(png, info);
    // These transforms expand palette and low-depth images, cut 16-bit channels to 8, turn gray
    // into RGB, and add an opaque alpha where there is none, so every input arrives as 8-bit RGBA
    // rows. Interlace handling lets png_read_image return full rows.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int w = static_cast<int>(png_get_image_width(png, info));
    const int h = static_cast<int>(png_get_image_height(png, info));
    // The row size check confirms that the transforms really produced 4 bytes per pixel before the
    // buffer is sized from it.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384 ||
        png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    pixels.resize(static_cast<size_t>(w) * h * 4);
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y)
    {
        rows[y] = pixels.data() + static_cast<size_t>(y) * w * 4;
    }
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    // The straight bytes become premultiplied floats here.
    out = Raster::FromRgba8(w, h, pixels.data());
    return true;
}

bool ReadPngFile(const std::string& path, Raster& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, out);
}

} // namespace assetgen
