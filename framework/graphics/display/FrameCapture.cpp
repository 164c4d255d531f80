/*
 * Encodes ARGB frames to PNG in memory with libpng, then hands the bytes to WriteFileAtomic. It
 * also picks the screenshot folder from HOME, XDG_CONFIG_HOME and the user-dirs file, and builds a
 * file name from the local time that does not clash with an existing file.
 */
#include "framework/graphics/display/FrameCapture.h"

#include "framework/platform/FileSystem.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace Vexo
{

namespace
{

// Sink that libpng's write callback appends encoded bytes into.
struct PngBuffer
{
    std::vector<uint8_t> bytes;
};

// Retrieves the buffer registered with png_set_write_fn and appends each chunk as the encoder
// emits it.
void WriteToBuffer(png_structp png, png_bytep data, png_size_t length)
{
    auto* buffer = static_cast<PngBuffer*>(png_get_io_ptr(png));
    buffer->bytes.insert(buffer->bytes.end(), data, data + length);
}

// Nothing is flushed, because the bytes stay in memory until the encoding is complete.
void FlushNothing(png_structp) {}

bool IsDirectory(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// XDG_PICTURES_DIR="$HOME/Pictures" in ~/.config/user-dirs.dirs, with $HOME expanded.
std::string PicturesFromUserDirs(const std::string& home)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty XDG_CONFIG_HOME is treated as unset and falls back to home + "/.config".
    std::string file = (config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line))
    {
        // Only lines that begin exactly with the key count, so indented or commented lines are
        // skipped.
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // "$HOME/Pictures" with home "/home/user" becomes "/home/user/Pictures".
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        // Empty or relative values are ignored and the search goes on; the first absolute one
        // wins.
        if (!value.empty() && value.front() == '/')
            return value;
    }
    return std::string();
}

} // namespace

bool WritePngFile(const std::string& realPath, const uint32_t* argb, int width, int height)
{
    // Null pixels or an empty size are rejected before libpng is touched.
    if (!argb || width <= 0 || height <= 0)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    PngBuffer buffer;
    std::vector<uint8_t> row(size_t(width) * 3);
    // libpng long-jumps back here on any error while writing; the structs are destroyed and no
    // file is written.
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &buffer, WriteToBuffer, FlushNothing);
    // 8 bits per channel of RGB; the PNG has no alpha channel.
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
    {
        const uint32_t* in = argb + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
        {
            // Red comes from bits 16 to 23, and the alpha byte is dropped.
            row[size_t(x) * 3 + 0] = uint8_t(in[x] >> 16);
            row[size_t(x) * 3 + 1] = uint8_t(in[x] >> 8);
            row[size_t(x) * 3 + 2] = uint8_t(in[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The file is written only after the whole image has been encoded.
    return WriteFileAtomic(realPath, buffer.bytes);
}

std::string PicturesFolder()
{
    const char* homeValue = std::getenv("HOME");
    if (!homeValue || !*homeValue)
        return std::string();
    const std::string home = homeValue;
    std::string folder = PicturesFromUserDirs(home);
    if (folder.empty())
        folder = IsDirectory(home + "/Pictures") ? home + "/Pictures" : home;
    // A folder that cannot be created gives "", just as a missing HOME does.
    if (!MakeDirectories(folder))
        return std::string();
    return folder.back() == '/' ? folder : folder + "/";
}

std::string ScreenshotPath(const std::string& folder, const std::string& product, std::time_t when)
{
    // The stamp needs 19 characters plus the terminator, which fits in 32.
    char stamp[32] = "";
    std::tm local{};
    localtime_r(&when, &local);
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d_%H-%M-%S", &local);
    std::string base = folder + product + "-" + stamp;
    std::string path = base + ".png";
    // Suffixes run from -2 to -999; after that the -999 path is returned whether it exists or not.
    for (int n = 2; Exists(path) && n < 1000; ++n)
        path = base + "-" + std::to_string(n) + ".png";
    return path;
}

} // namespace Vexo
