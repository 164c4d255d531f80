/*
 * Builds the desktop icon by reading the frame SVG and the tank SVG from the content directory,
 * rewriting the tank's root element so it sits in a fixed box of the 256 x 256 canvas, and
 * substituting it for the frame's {{tank}} placeholder. WriteIcons calls MakeIconSvg, writes the
 * SVG text, then renders and PNG-encodes it once per size from IconSizes. Every step reports
 * failure through a false return plus the error string. The first failure stops the run and leaves
 * any files already written in place.
 */
#include "tools/assetgen/ui/Icon.h"

#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/core/Svg.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace assetgen
{
namespace
{

// Where the tank stands in the icon's 256 x 256 canvas (the picture keeps its proportions).
constexpr const char* kTankPlacement = R"(x="14" y="110" width="228" height="107")";

// Reads the whole file byte for byte. It returns false only when the file cannot be opened, and
// text is left untouched in that case.
bool ReadText(const std::filesystem::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool WriteBytes(const std::filesystem::path& path, const void* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The stream state covers both a failed open and a failed write, so either one returns false.
    return static_cast<bool>(out);
}

// The tank document as an element nested in the icon: its root <svg> tag is replaced by one
// that places it, keeping its viewBox; an XML declaration before it is dropped.
bool NestTank(const std::string& tank, std::string& nested, std::string& error)
{
    const size_t open = tank.find("<svg");
    // When "<svg" is absent, close stays npos, so the single check below covers both a missing tag
    // and a missing '>'.
    const size_t close = open == std::string::npos ? open : tank.find('>', open);
    if (close == std::string::npos)
    {
        error = "ui/art/tank.svg: no <svg> element";
        return false;
    }
    const std::string tag = tank.substr(open, close - open);
    const size_t viewBox = tag.find("viewBox=\"");
    if (viewBox == std::string::npos)
    {
        error = "ui/art/tank.svg: the <svg> element has no viewBox";
        return false;
    }
    // The 9 skips the opening `viewBox="`. With a tag holding viewBox="0 0 80 40", the substring
    // taken below is viewBox="0 0 80 40", both quotes included.
    const size_t viewBoxEnd = tag.find('"', viewBox + 9);
    if (viewBoxEnd == std::string::npos)
    {
        error = "ui/art/tank.svg: the viewBox is not closed";
        return false;
    }
    // Text before "<svg" is dropped, and so are the root tag's other attributes. The tank's
    // content and closing tag follow unchanged. With "xMidYMax meet", the picture is scaled to fit
    // whole inside 228 x 107, centred across and resting on the box's bottom edge.
    nested = std::string("<svg ") + kTankPlacement + " " + tag.substr(viewBox, viewBoxEnd + 1 - viewBox) +
             " preserveAspectRatio=\"xMidYMax meet\">" + tank.substr(close + 1);
    return true;
}

} // namespace

const std::vector<int>& IconSizes()
{
    // Built once on the first call. Sizes are ascending, so folders are written smallest first.
    static const std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

bool MakeIconSvg(const std::string& contentDir, std::string& svg, std::string& error)
{
    const std::filesystem::path content(contentDir);
    std::string frame;
    std::string tank;
    if (!ReadText(content / "ui/icon/ironbarrage.svg", frame))
    {
        error = "cannot read ui/icon/ironbarrage.svg in " + contentDir;
        return false;
    }
    if (!ReadText(content / "ui/art/tank.svg", tank))
    {
        error = "cannot read ui/art/tank.svg in " + contentDir;
        return false;
    }
    std::string nested;
    if (!NestTank(tank, nested, error))
        return false;
    // The tank is nested first, so tank errors are reported before a missing placeholder.
    if (frame.find("{{tank}}") == std::string::npos)
    {
        error = "ui/icon/ironbarrage.svg has no {{tank}} placeholder";
        return false;
    }
    svg = FillTemplate(frame, {{"tank", nested}});
    return true;
}

bool WriteIcons(const std::string& contentDir, const std::string& outDir, std::string& error)
{
    std::string svg;
    if (!MakeIconSvg(contentDir, svg, error))
        return false;
    const std::filesystem::path out(outDir);
    std::error_code ignored;
    // Errors are ignored here because a directory that cannot be made shows up as the write
    // failure that follows.
    std::filesystem::create_directories(out, ignored);
    if (!WriteBytes(out / "ironbarrage.svg", svg.data(), svg.size()))
    {
        error = "cannot write " + (out / "ironbarrage.svg").string();
        return false;
    }
    // Each size is rendered from the SVG text directly rather than scaled from another raster. For
    // example, 48 gives out/48x48/ironbarrage.png.
    for (int size : IconSizes())
    {
        Raster picture;
        std::string renderError;
        if (!RenderSvg(svg, size, size, picture, &renderError))
        {
            error = "the icon does not render: " + renderError;
            return false;
        }
        const std::filesystem::path folder = out / (std::to_string(size) + "x" + std::to_string(size));
        std::filesystem::create_directories(folder, ignored);
        const std::vector<uint8_t> png = EncodePng(picture);
        if (!WriteBytes(folder / "ironbarrage.png", png.data(), png.size()))
        {
            error = "cannot write " + (folder / "ironbarrage.png").string();
            return false;
        }
    }
    return true;
}

} // namespace assetgen
