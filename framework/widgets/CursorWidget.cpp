/*
 * Sizes the cursor widget to its image and puts the hot spot at the image centre; a 32 by 32 image
 * gives (16, 16).
 */
#include "framework/widgets/CursorWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Vexo
{

CursorWidget::CursorWidget()
{
    mouseVisible = false;
    SetOverlay(true);
}

void CursorWidget::SetImage(Image* image)
{
    cursorImage = image;
    // Resize keeps x and y. Without an image, the background under the old cursor is redrawn.
    if (image != nullptr)
        Resize(x, y, image->GetWidth(), image->GetHeight());
    else
        MarkDirtyWithBackground();
}

Point CursorWidget::GetHotSpot() const
{
    if (cursorImage == nullptr)
        return Point(0, 0);
    return Point(cursorImage->GetWidth() / 2, cursorImage->GetHeight() / 2);
}

void CursorWidget::Draw(Graphics* g)
{
    if (cursorImage != nullptr)
        g->DrawImage(cursorImage, 0, 0);
}

} // namespace Vexo
