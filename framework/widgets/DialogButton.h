#pragma once

// The button of a Dialog: a ButtonWidget drawn as a resizable frame image (or rectangles of
// it for the normal, over and pressed looks) with its label centred; face and label shift by
// (pressShiftX, pressShiftY) while pressed. Without a frame image it looks like a plain
// ButtonWidget. Shows the hand cursor.

#include "framework/widgets/ButtonWidget.h"

namespace Vexo
{

class DialogButton : public ButtonWidget
{
public:
    // The frame image and the listener are not owned.
    DialogButton(Image* buttonFrameImage, int buttonId, ButtonListener* buttonListener);

    void Draw(Graphics* g) override;

    Image* frameImage;   // not owned
    int pressShiftX = 1; // how far face and text move while pressed
    int pressShiftY = 1;
    int textShiftX = 0; // extra offset of the label
    int textShiftY = 0;
};

} // namespace Vexo
