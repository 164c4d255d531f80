#pragma once

// The small callback interfaces of the standard controls. A screen or dialog implements the
// ones of the controls it owns and tells the controls apart by their int ids; controls never
// own their listeners. Every operation has a harmless default.

#include <string>

namespace Vexo
{

// Checkbox: the check state changed through the mouse (or SetCheckState with notify).
class CheckboxCallback
{
public:
    virtual ~CheckboxCallback() = default;
    virtual void OnCheckboxToggled(int /*id*/, bool /*checked*/) {}
};

// Slider: value is the thumb's place along the track, 0.0 to 1.0 while dragged.
class SliderCallback
{
public:
    virtual ~SliderCallback() = default;
    virtual void OnSliderMoved(int /*id*/, double /*value*/) {}
};

// EditWidget: Enter was pressed, and the filters a field asks before accepting input.
class EditCallback
{
public:
    virtual ~EditCallback() = default;
    virtual void OnTextEntered(int /*id*/, const std::string& /*text*/) {}
    // Asked for every key code except the letters A to Z before the field handles it.
    virtual bool AcceptsKey(int /*id*/, int /*keyCode*/) { return true; }
    // Asked for every character typed or pasted.
    virtual bool AcceptsChar(int /*id*/, char /*ch*/) { return true; }
    // Asked with the whole new text after every key; false undoes the key without a trace.
    virtual bool AcceptsText(int /*id*/, const std::string& /*newText*/) { return true; }
};

// ListWidget: a press on a line. clickCount is the mouse button code (1 left, 2 left double
// click, -1 right, -2 right double click, 3 middle).
class ListCallback
{
public:
    virtual ~ListCallback() = default;
    virtual void OnListClicked(int /*id*/, int /*line*/, int /*clickCount*/) {}
};

// ScrollbarWidget: told about every SetValue and every change the bar's limits force.
class ScrollListener
{
public:
    virtual ~ScrollListener() = default;
    virtual void OnScrolled(int /*id*/, double /*value*/) {}
};

} // namespace Vexo
