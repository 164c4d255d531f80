#pragma once

// Draws a software mouse cursor as an overlay widget. The mouse falls through it. While the
// widget manager shows it (WidgetManager::SetCursorWidget), every mouse move or drag places it
// so that its hot spot, the centre of its image, lies under the mouse.

#include "framework/graphics/Rect.h"
#include "framework/widgets/Widget.h"

namespace Vexo
{

class Image;

class CursorWidget : public Widget
{
public:
    CursorWidget();

    // Stores the image (not owned; may be null) and takes its size.
    void SetImage(Image* image);
    // (image width / 2, image height / 2), or (0, 0) without an image.
    Point GetHotSpot() const;

    void Draw(Graphics* g) override;

    Image* cursorImage = nullptr; // not owned
};

} // namespace Vexo
