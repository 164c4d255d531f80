/*
 * Draws the Dialog's button with the frame image around the whole button, then the
 * palette-coloured label centred on it. Without a frame image, drawing falls back to ButtonWidget.
 */
#include "framework/widgets/DialogButton.h"

#include "framework/graphics/Graphics.h"

namespace Vexo
{

DialogButton::DialogButton(Image* buttonFrameImage, int buttonId, ButtonListener* buttonListener)
    : ButtonWidget(buttonId, buttonListener), frameImage(buttonFrameImage)
{
    handCursor = true;
    colors = {Color(255, 255, 255), Color(255, 255, 255)};
}

void DialogButton::Draw(Graphics* g)
{
    if (frameImage == nullptr)
    {
        ButtonWidget::Draw(g);
        return;
    }
    // A hidden button draws nothing, unless it has no frame image and ButtonWidget's own drawing
    // runs.
    if (hidden)
        return;
    Font* labelFont = EnsureFont(12);
    const bool pressed = IsPressed();

    // Translation and tinting are set on bg, which is constructed from *g, and never on g itself.
    Graphics bg(*g);
    const Rect whole(0, 0, width, height);
    // A zero-width faceRect means the whole image is the frame, so face and label shift together
    // while pressed. Otherwise the pressed, over or normal rectangle is used and only the label
    // shifts.
    if (faceRect.width == 0)
    {
        if (pressed)
            bg.Translate(pressShiftX, pressShiftY);
        bg.DrawImageFrame(frameImage, whole);
    }
    else
    {
        const Rect& source = pressed ? pressedRect : (isOver ? hoverRect : faceRect);
        bg.DrawImageFrame(frameImage, whole, source);
        // Only the text moves.
        if (pressed)
            bg.Translate(pressShiftX, pressShiftY);
    }

    bg.SetTintImages(true);
    bg.SetColor(GetPaletteEntry(isOver ? kLabelOverColor : kLabelColor));
    const int ascent = labelFont->GetAscent();
    const int lx = (width - labelFont->StringWidth(label)) / 2;
    // Vertical placement from ascent and padding; with height 30, ascent 12 and padding 0: (30 - 2
    // - 0 + 12 - 1) / 2 = 19.
    const int ly = (height - ascent / 6 - labelFont->GetAscentPadding() + ascent - 1) / 2;
    bg.SetFont(labelFont);
    bg.DrawString(label, lx + textShiftX, ly + textShiftY);
    bg.SetTintImages(false);
}

} // namespace Vexo
