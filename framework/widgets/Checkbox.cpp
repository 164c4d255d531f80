/*
 * Implements the check box. A mouse down flips the state, tells the listener and redraws. Draw
 * either cuts the look from the offImage sheet or draws the whole image for the state.
 */
#include "framework/widgets/Checkbox.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetCallbacks.h"

namespace Vexo
{

Checkbox::Checkbox(Image* uncheckedImage, Image* checkedImage, int checkboxId, CheckboxCallback* callback)
    : listener(callback), id(checkboxId), offImage(uncheckedImage), onImage(checkedImage)
{
    // handCursor asks the Widget base for the hand cursor.
    handCursor = true;
}

void Checkbox::SetCheckState(bool isChecked, bool notify)
{
    checked = isChecked;
    if (notify && listener != nullptr)
        listener->OnCheckboxToggled(id, checked);
    MarkDirty();
}

void Checkbox::MouseDown(int mx, int my, int code)
{
    Widget::MouseDown(mx, my, code);
    // Toggles on press, not release, for any mouse button.
    checked = !checked;
    if (listener != nullptr)
        listener->OnCheckboxToggled(id, checked);
    MarkDirty();
}

void Checkbox::Draw(Graphics* g)
{
    // A width on onRect selects sheet mode, where offImage holds both looks and onImage is unused.
    if (onRect.width != 0)
    {
        if (offImage != nullptr)
            g->DrawImage(offImage, 0, 0, checked ? onRect : offRect);
        return;
    }
    Image* look = checked ? onImage : offImage;
    if (look != nullptr)
        g->DrawImage(look, 0, 0);
}

} // namespace Vexo
