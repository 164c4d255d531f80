#pragma once

// Where the program's fixed-size picture (640 x 480) lies in the window's drawable area: as
// large as fits with its aspect kept, centred, the rest black borders. Follows the drawable's
// real size, whatever size was asked of the window system, and maps pointer positions from the
// drawable back to the picture.

#include "framework/graphics/Rect.h"

namespace Vexo
{

class PictureFit
{
public:
    PictureFit(int pictureWidth = 640, int pictureHeight = 480);

    // The picture's size; keeps the drawable's size.
    void SetPicture(int width, int height);
    // The drawable area's real size in pixels. An empty size (a minimised window) keeps the
    // last place.
    void SetDrawable(int width, int height);

    int PictureWidth() const { return pictureWidth; }
    int PictureHeight() const { return pictureHeight; }
    int DrawableWidth() const { return drawableWidth; }
    int DrawableHeight() const { return drawableHeight; }
    // The picture's place in drawable pixels.
    const Rect& Area() const { return area; }
    // True when the picture is shown at a whole-number scale (pixels stay sharp).
    bool IsWholeScale() const;
    // A drawable position in picture coordinates (outside the picture: beyond its edges).
    Point ToPicture(int drawableX, int drawableY) const;

private:
    void Place();

    int pictureWidth;
    int pictureHeight;
    int drawableWidth;
    int drawableHeight;
    Rect area;
};

} // namespace Vexo
