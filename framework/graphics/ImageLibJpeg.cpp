// JPEG decoding through libjpeg, one scanline at a time. Colour pictures are asked for as RGB,
// greyscale ones are widened to grey RGB, and CMYK (or YCCK) ones are converted from CMYK
// (Adobe files store the channels inverted). libjpeg's error exit is replaced by a longjmp, so
// a bad file yields no picture; a file that ends early (libjpeg would pad it with grey) also
// yields none.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <jerror.h>

#include "framework/graphics/ImageLib.h"

namespace Vexo::ImageLib
{

namespace
{

struct ErrorManager
{
    jpeg_error_mgr base;
    jmp_buf jump;
    bool truncated = false;
};

void OnErrorExit(j_common_ptr cinfo)
{
    longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level < 0 && err->base.msg_code == JWRN_JPEG_EOF)
        err->truncated = true;
}

void OnOutputMessage(j_common_ptr) {}

// Owns the decompressor; destroyed whether decoding finished or jumped out.
struct Decompressor
{
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    bool created = false;
    ~Decompressor()
    {
        if (created)
            jpeg_destroy_decompress(&cinfo);
    }
};

enum class Layout
{
    Rgb,
    Grey,
    Cmyk,
    CmykInverted,
};

// Header and decompression set-up; false on error or an unacceptable picture.
bool Start(Decompressor& d, std::span<const uint8_t> data, Layout& layout)
{
    if (setjmp(d.err.jump))
        return false;
    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    jpeg_mem_src(&d.cinfo, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&d.cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    if (!IsAcceptableSize(d.cinfo.image_width, d.cinfo.image_height))
        return false;
    switch (d.cinfo.jpeg_color_space)
    {
    case JCS_GRAYSCALE:
        d.cinfo.out_color_space = JCS_GRAYSCALE;
        layout = Layout::Grey;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        d.cinfo.out_color_space = JCS_CMYK;
        layout = d.cinfo.saw_Adobe_marker ? Layout::CmykInverted : Layout::Cmyk;
        break;
    default:
        d.cinfo.out_color_space = JCS_RGB;
        layout = Layout::Rgb;
        break;
    }
    jpeg_start_decompress(&d.cinfo);
    const int expected = layout == Layout::Grey ? 1 : layout == Layout::Rgb ? 3 : 4;
    return d.cinfo.output_components == expected && d.cinfo.output_width == d.cinfo.image_width &&
           d.cinfo.output_height == d.cinfo.image_height;
}

// Reads every scanline into `line` and converts it into the picture; false on error.
bool ReadLines(Decompressor& d, Layout layout, uint8_t* line, uint32_t* out)
{
    if (setjmp(d.err.jump))
        return false;
    const JDIMENSION width = d.cinfo.output_width;
    while (d.cinfo.output_scanline < d.cinfo.output_height)
    {
        uint32_t* row = out + size_t(d.cinfo.output_scanline) * width;
        JSAMPROW rows[1] = {line};
        if (jpeg_read_scanlines(&d.cinfo, rows, 1) != 1)
            return false;
        for (JDIMENSION x = 0; x < width; ++x)
        {
            uint32_t r, g, b;
            switch (layout)
            {
            case Layout::Grey:
                r = g = b = line[x];
                break;
            case Layout::Rgb:
                r = line[x * 3];
                g = line[x * 3 + 1];
                b = line[x * 3 + 2];
                break;
            case Layout::Cmyk:
            case Layout::CmykInverted:
            default:
            {
                uint32_t c = line[x * 4], m = line[x * 4 + 1], y = line[x * 4 + 2], k = line[x * 4 + 3];
                if (layout == Layout::Cmyk)
                {
                    c = 255 - c;
                    m = 255 - m;
                    y = 255 - y;
                    k = 255 - k;
                }
                r = c * k / 255;
                g = m * k / 255;
                b = y * k / 255;
                break;
            }
            }
            row[x] = 0xFF000000 | (r << 16) | (g << 8) | b;
        }
    }
    jpeg_finish_decompress(&d.cinfo);
    return !d.err.truncated;
}

} // namespace

std::unique_ptr<Image> DecodeJPEG(std::span<const uint8_t> data)
{
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return nullptr;
    Decompressor d;
    d.cinfo.err = jpeg_std_error(&d.err.base);
    d.err.base.error_exit = &OnErrorExit;
    d.err.base.emit_message = &OnMessage;
    d.err.base.output_message = &OnOutputMessage;

    Layout layout = Layout::Rgb;
    if (!Start(d, data, layout))
        return nullptr;
    auto image = std::make_unique<Image>();
    image->width = int(d.cinfo.output_width);
    image->height = int(d.cinfo.output_height);
    image->pixels.resize(size_t(image->width) * size_t(image->height));
    std::vector<uint8_t> line(size_t(d.cinfo.output_width) * size_t(d.cinfo.output_components));
    if (!ReadLines(d, layout, line.data(), image->pixels.data()) || d.err.truncated)
        return nullptr;
    return image;
}

} // namespace Vexo::ImageLib
