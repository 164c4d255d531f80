#pragma once

// Small in-memory fixtures for the font tests: glyph images made by code and an image loader
// that serves them by file name, so descriptors can be executed without files on disk.

#include "framework/graphics/MemoryImage.h"
#include "framework/text/FontData.h"
#include "framework/text/ImageFont.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vexo::Testing
{

// A width x height image, every pixel `argb`.
inline std::unique_ptr<MemoryImage> SolidImage(int width, int height, uint32_t argb)
{
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), argb);
    auto image = std::make_unique<MemoryImage>();
    image->SetBits(pixels.data(), width, height);
    return image;
}

// Serves SolidImage(width, height, white) for any path ending in one of the given names and
// records every path asked for.
struct FakeImageFiles
{
    std::map<std::string, std::pair<int, int>> sizes; // file name -> (width, height)
    std::vector<std::string> requested;

    FontImageLoader Loader()
    {
        return [this](const std::string& path) -> std::unique_ptr<MemoryImage>
        {
            requested.push_back(path);
            for (const auto& [name, size] : sizes)
            {
                if (path.size() >= name.size() &&
                    path.compare(path.size() - name.size(), name.size(), name) == 0)
                    return SolidImage(size.first, size.second, 0xFFFFFFFFu);
            }
            return nullptr;
        };
    }
};

// A one-layer font: 'A', 'B' and 'V' are 3 x 5 white blocks side by side in a 9 x 5 image,
// each 4 wide, the space 2 wide, ascent 5, default point size 16.
constexpr const char* kBasicDescriptor = R"(
SetDefaultPointSize 16;
CreateLayer Main;
LayerSetImage Main 'glyphs.png';
LayerSetAscent Main 5;
LayerSetImageMap Main ('A' 'B' 'V') ((0 0 3 5) (3 0 3 5) (6 0 3 5));
LayerSetCharWidths Main ('A' 'B' 'V' ' ') (4 4 4 2);
)";

struct FontFixture
{
    FakeImageFiles files;

    FontFixture() { files.sizes["glyphs.png"] = {9, 5}; }

    std::unique_ptr<ImageFont> Make(const std::string& descriptor,
                                    const std::string& path = "Fonts\\Test.txt")
    {
        return std::make_unique<ImageFont>(Execute(descriptor, path));
    }

    std::shared_ptr<FontData> Execute(const std::string& descriptor,
                                      const std::string& path = "Fonts\\Test.txt")
    {
        auto data = std::make_shared<FontData>(nullptr, files.Loader());
        data->echoErrors = false; // the errors are checked through GetReportedErrors
        data->LoadFromText(descriptor, path);
        return data;
    }
};

} // namespace Vexo::Testing
