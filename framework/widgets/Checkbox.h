#pragma once

// A check box drawn from two images (or two rectangles of the off image). Any mouse button
// pressed on it toggles it and tells the CheckboxCallback. Shows the hand cursor.

#include "framework/graphics/Rect.h"
#include "framework/widgets/Widget.h"

namespace Vexo
{

class CheckboxCallback;
class Image;

class Checkbox : public Widget
{
public:
    // The images and the listener are not owned; any may be null.
    Checkbox(Image* uncheckedImage, Image* checkedImage, int checkboxId, CheckboxCallback* callback);

    // Stores the state; with notify the listener hears of it (changed or not).
    void SetCheckState(bool isChecked, bool notify);
    bool GetCheckState() const { return checked; }

    using Widget::MouseDown;
    void MouseDown(int mx, int my, int code) override;
    void Draw(Graphics* g) override;

    CheckboxCallback* listener; // not owned; may be null
    int id;
    bool checked = false;
    Image* offImage; // not owned; with onRect set, the sheet both looks are cut from
    Image* onImage;  // not owned
    Rect onRect;     // width != 0: the checked look is this part of offImage
    Rect offRect;    // the unchecked look when onRect has a width
};

} // namespace Vexo
