// Feeds arbitrary bytes to the font descriptor language. The first byte chooses what is fed:
// even - one statement to the statement parser; odd - a whole descriptor, executed with glyph
// images made in memory, then the font is measured and drawn at a point size and scale taken
// from the next bytes.

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/text/FontData.h"
#include "framework/text/FontDescriptor.h"
#include "framework/text/ImageFont.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// Every image a descriptor names is the same 64 x 32 checkerboard of translucent pixels.
std::unique_ptr<Vexo::MemoryImage> FakeImage(const std::string& path)
{
    if (path.find("missing") != std::string::npos)
        return nullptr;
    std::vector<uint32_t> pixels(64 * 32);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (i / 3) % 2 ? 0xFFFFFFFFu : 0x80FF8000u;
    auto image = std::make_unique<Vexo::MemoryImage>();
    image->SetBits(pixels.data(), 64, 32);
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const bool wholeFile = data[0] & 1;
    const int pointSize = int(int8_t(data[1]));
    const double scale = double(data[2]) / 64.0;
    const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

    if (!wholeFile)
    {
        Vexo::ListDataElement elements;
        std::string error;
        if (!Vexo::ParseDescriptorStatement(text, elements, error) && error.empty())
            std::abort(); // a failure always says why
        return 0;
    }

    auto fontData = std::make_shared<Vexo::FontData>(nullptr, FakeImage);
    fontData->echoErrors = false;
    const bool loaded = fontData->LoadFromText(text, "Fonts\\Fuzz.txt");
    const bool reported = !fontData->GetReportedErrors().empty();
    if (!loaded && !reported)
        std::abort(); // a failure is always reported
    if (loaded && reported && fontData->layerNames.size() == fontData->layers.size())
        std::abort(); // only a taken layer name is reported without failing

    Vexo::ImageFont font(fontData);
    font.SetPointSize(pointSize);
    font.SetScale(scale);
    font.AddTag("BOLD");
    const std::string sample = "AV a\xe9\xff\x01 Wg";
    const int width = font.StringWidth(sample);

    Vexo::MemoryImage target;
    target.Create(32, 16);
    Vexo::Graphics g(&target);
    std::vector<Vexo::Rect> rects;
    int advance = 0;
    font.DrawStringStyled(&g, 2, 12, sample, Vexo::Color(200, 100, 50, 255), Vexo::Rect(0, 0, 32, 16), &rects,
                          &advance);
    if (!loaded && (width != 0 || advance != 0 || !rects.empty()))
        std::abort(); // a failed font measures and draws nothing
    (void)font.GetDefine("A");
    std::unique_ptr<Vexo::Font> copy = font.Duplicate();
    if (copy->StringWidth(sample) != width)
        std::abort();
    return 0;
}
