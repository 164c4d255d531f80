/*
 * Turns a table of SvgPicture entries into registered generators. Each generator renders its SVG
 * source at the entry's size, runs the optional finishing step on the raster, checks that the size
 * is unchanged and writes the PNG.
 */
#include "tools/assetgen/core/SvgPictures.h"

#include "tools/assetgen/core/Png.h"
#include "tools/assetgen/core/Registry.h"
#include "tools/assetgen/core/Svg.h"

#include <filesystem>

namespace assetgen
{

bool MakeSvgPicture(Context& ctx, const SvgPicture& picture)
{
    Raster image;
    if (!RenderSvgSource(ctx, picture.source, picture.width, picture.height, image))
    {
        return false;
    }
    if (picture.finish && !picture.finish(ctx, image))
    {
        return false;
    }
    // The finishing step may replace the raster, so its final size is checked against the table
    // before the PNG is written.
    if (image.Width() != picture.width || image.Height() != picture.height)
    {
        return ctx.Fail(picture.output + ": finishing step changed the size");
    }
    return WritePng(ctx, picture.output, image);
}

void RegisterSvgPictures(const std::vector<SvgPicture>& pictures)
{
    for (const SvgPicture& p : pictures)
    {
        Generator g;
        g.name = std::filesystem::path(p.output).stem().string();
        g.outputs = {p.output};
        g.sources = {p.source};
        // The lambda holds its own copy of the entry, so the table passed in does not have to
        // outlive registration.
        g.run = [p](Context& ctx) { return MakeSvgPicture(ctx, p); };
        Registry::Instance().Add(std::move(g));
    }
}

} // namespace assetgen
