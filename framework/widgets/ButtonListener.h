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

    virtual void OnButtonEnter(int /*id*/) {}
    virtual void OnButtonLeave(int /*id*/) {}
    virtual void OnButtonHover(int /*id*/) {}
    // clickCount is 1 for a single click and 2 for a double click.
    virtual void OnButtonPress(int /*id*/, int /*clickCount*/) {}
    virtual void OnButtonPress(int /*id*/) {}
    virtual void OnButtonClick(int /*id*/) {}
    // Sent repeatedly while a button is held down.
    virtual void OnButtonHeld(int /*id*/) {}
};

} // namespace Vexo
