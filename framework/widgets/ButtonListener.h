#pragma once

namespace Vexo
{

// Receives the events of buttons and other clickable controls. Listeners tell their
// controls apart by the int id given at construction; controls never own their listener.
// Every operation is an empty default so a listener overrides only what it uses.
class ButtonListener
{
public:
    virtual ~ButtonListener() = default;

    // The mouse entered or left an enabled button.
    virtual void OnButtonEnter(int /*id*/) {}
    virtual void OnButtonLeave(int /*id*/) {}
    // The mouse moved over an enabled button; (x, y) relative to the button.
    virtual void OnButtonHover(int /*id*/, int /*x*/, int /*y*/) {}
    // A mouse button went down on an enabled button. clickCount is the button code (1 left,
    // 2 left double click, -1 right, -2 right double click, 3 middle). The default passes the
    // press on to the one-argument form, which is what most listeners override.
    virtual void OnButtonPress(int id, int /*clickCount*/) { OnButtonPress(id); }
    virtual void OnButtonPress(int /*id*/) {}
    // The mouse button came up over the enabled button while the application had the focus.
    virtual void OnButtonClick(int /*id*/) {}
    // Every update step while an enabled button is held down with the mouse over it.
    virtual void OnButtonHeld(int /*id*/) {}
};

} // namespace Vexo
