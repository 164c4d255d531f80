#pragma once

// Tiny image files made by the tests: TGA and GIF written byte by byte, PNG and JPEG through
// libpng and libjpeg.

#include <cstdint>
#include <string>
#include <vector>

namespace Vexo::Test
{

// A fresh folder under /tmp, removed with its files when the object goes.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Full path of a file in the folder ("/tmp/.../name").
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    const std::string& Dir() const { return dir; }

private:
    std::string dir;
};

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// 32-bit TGA, pixels as ARGB words row by row; descriptor 0x28 = top-left origin.
std::vector<uint8_t> MakeTga(int w, int h, const std::vector<uint32_t>& argb, uint8_t descriptor = 0x28,
                             uint8_t idLength = 0);

// GIF with the given palette (RGB words) and indices; transparent < 0 for none.
std::vector<uint8_t> MakeGif(int w, int h, const std::vector<uint32_t>& palette,
                             const std::vector<uint8_t>& indices, int transparent = -1,
                             bool interlaced = false);

// PNG of libpng colour type and bit depth from 8-bit samples (16-bit samples repeat the byte).
// `samples` holds w * h * channels bytes; palette entries are RGB words, trns optional.
std::vector<uint8_t> MakePng(int w, int h, int colorType, int bitDepth, const std::vector<uint8_t>& samples,
                             bool interlaced = false, const std::vector<uint32_t>& palette = {},
                             const std::vector<uint8_t>& trns = {});

// JPEG of 1 (grey), 3 (RGB) or 4 (CMYK, Adobe-inverted) components, quality 100.
std::vector<uint8_t> MakeJpeg(int w, int h, int components, const std::vector<uint8_t>& samples);

} // namespace Vexo::Test
