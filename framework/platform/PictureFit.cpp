/*
 * Fits a fixed-size picture into a drawable area: each size change reruns Place, which scales the
 * picture to the limiting side and centres it, and ToPicture maps positions back through that
 * area.
 */
#include "framework/platform/PictureFit.h"

#include <cmath>
#include <cstdint>

namespace Vexo
{

// Sizes below 1 become 1, and the drawable starts at the picture's size, so the first area is the
// whole picture.
PictureFit::PictureFit(int pictureWidthIn, int pictureHeightIn)
    : pictureWidth(pictureWidthIn > 0 ? pictureWidthIn : 1),
      pictureHeight(pictureHeightIn > 0 ? pictureHeightIn : 1), drawableWidth(pictureWidth),
      drawableHeight(pictureHeight), area(0, 0, pictureWidth, pictureHeight)
{
}

void PictureFit::SetPicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    pictureWidth = width;
    pictureHeight = height;
    Place();
}

void PictureFit::SetDrawable(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    drawableWidth = width;
    drawableHeight = height;
    Place();
}

void PictureFit::Place()
{
    // Compare the two aspect ratios in integers: the side that limits the scale is filled.
    const int64_t wide = int64_t(drawableWidth) * pictureHeight;
    const int64_t tall = int64_t(drawableHeight) * pictureWidth;
    int width = drawableWidth;
    int height = drawableHeight;
    // Drawable 1920x1080 with picture 640x480: wide 921600 beats tall 691200, so width =
    // 1080*640/480 = 1440 and x = 240; 64-bit products avoid overflow.
    if (wide > tall)
        width = int(int64_t(drawableHeight) * pictureWidth / pictureHeight);
    else if (wide < tall)
        height = int(int64_t(drawableWidth) * pictureHeight / pictureWidth);
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    area = Rect((drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height);
}

bool PictureFit::IsWholeScale() const
{
    return area.width % pictureWidth == 0 && area.height % pictureHeight == 0 &&
           area.width / pictureWidth == area.height / pictureHeight;
}

Point PictureFit::ToPicture(int drawableX, int drawableY) const
{
    const double x = double(drawableX - area.x) * pictureWidth / area.width;
    const double y = double(drawableY - area.y) * pictureHeight / area.height;
    // floor keeps points left of or above the area negative: drawable x 239 with area x 240 gives
    // -0.44, so -1.
    return Point(int(std::floor(x)), int(std::floor(y)));
}

} // namespace Vexo
