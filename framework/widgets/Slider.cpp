/*
 * Maps a 0..1 value to the thumb's left edge and back again while the mouse drags. MouseDown
 * starts a drag only over the thumb and records where in the thumb the mouse took hold. MouseDrag
 * turns the mouse position minus that offset into a clamped value, and MouseUp ends the drag. Draw
 * tiles the three-piece track and draws the thumb centred vertically.
 */
#include "framework/widgets/Slider.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/platform/CursorKind.h"
#include "framework/widgets/WidgetCallbacks.h"
#include "framework/widgets/WidgetServices.h"

namespace Vexo
{

Slider::Slider(Image* trackImage, Image* thumbImage, int sliderId, SliderCallback* callback)
    : listener(callback), id(sliderId), railImage(trackImage), knobImage(thumbImage)
{
}

void Slider::SetValue(double newValue)
{
    value = newValue;
    MarkDirtyWithBackground();
}

int Slider::ThumbWidth() const
{
    return knobImage != nullptr ? knobImage->GetWidth() : 0;
}

int Slider::ThumbX() const
{
    // Example: width 100, thumb 20, value 0.5 gives (100 - 20) * 0.5 = 40. A value outside 0..1
    // from SetValue puts the thumb outside the travel.
    return TruncToInt((width - ThumbWidth()) * value);
}

bool Slider::OverThumb(int mx) const
{
    const int thumbX = ThumbX();
    return mx >= thumbX && mx < thumbX + ThumbWidth();
}

void Slider::MouseDown(int mx, int my, int code)
{
    Widget::MouseDown(mx, my, code);
    // A press on the track beside the thumb neither moves the thumb nor changes the value.
    if (!OverThumb(mx))
        return;
    SetAppCursor(CURSOR_DRAGGING);
    dragging = true;
    // Keeping the offset holds the grab point under the cursor, so the thumb does not jump to the
    // mouse.
    dragOffset = mx - ThumbX();
}

void Slider::MouseMove(int mx, int /*my*/)
{
    SetAppCursor(OverThumb(mx) ? CURSOR_DRAGGING : CURSOR_POINTER);
}

void Slider::MouseDrag(int mx, int /*my*/)
{
    if (!dragging)
        return;
    const int travel = width - ThumbWidth();
    if (travel <= 0)
        return; // the thumb fills the track: it cannot move
    const double old = value;
    // This is ThumbX run backwards. Example: mx 70, offset 10, travel 80 gives 0.75.
    value = double(mx - dragOffset) / double(travel);
    if (value < 0.0)
        value = 0.0;
    else if (value > 1.0)
        value = 1.0;
    // A drag held past either end clamps to the same value, so it is not reported again.
    if (value != old)
    {
        if (listener != nullptr)
            listener->OnSliderMoved(id, value);
        MarkDirtyWithBackground();
    }
}

void Slider::MouseUp(int mx, int my)
{
    Widget::MouseUp(mx, my);
    dragging = false;
    SetAppCursor(CURSOR_POINTER);
    // This reports even when no drag took place, such as a release after a press beside the thumb.
    if (listener != nullptr)
        listener->OnSliderMoved(id, value);
}

void Slider::MouseLeave()
{
    Widget::MouseLeave();
    if (!dragging)
        SetAppCursor(CURSOR_POINTER);
}

void Slider::Draw(Graphics* g)
{
    if (railImage != nullptr)
    {
        const int cw = railImage->GetWidth() / 3;
        const int ch = railImage->GetHeight();
        // Centres the track vertically. A track taller than the widget gives a negative ty.
        const int ty = (height - ch) / 2;
        if (cw > 0)
        {
            g->DrawImage(railImage, 0, ty, Rect(0, 0, cw, ch));
            Graphics middle(*g);
            // The clip keeps the middle tiles between the two caps, so the last tile cannot cover
            // the right cap.
            middle.ClipRect(cw, ty, width - 2 * cw, ch);
            for (int i = 0; i < (width - cw - 1) / cw; ++i)
                middle.DrawImage(railImage, cw * (i + 1), ty, Rect(cw, 0, cw, ch));
            g->DrawImage(railImage, width - cw, ty, Rect(2 * cw, 0, cw, ch));
        }
    }
    if (knobImage != nullptr)
        g->DrawImage(knobImage, ThumbX(), (height - knobImage->GetHeight()) / 2);
}

} // namespace Vexo
