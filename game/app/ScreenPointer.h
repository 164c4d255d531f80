#pragma once

// The application's hold on one of its screens: a pointer to the screen widget that can be
// declared before the screen's class is known. Converting to and from the screen's own type
// needs the class (include its header where the screen is used); clearing, testing and the
// widget itself do not.

#include <cstddef>

namespace Vexo
{
class Widget;
}

namespace IronBarrage
{

template <typename Screen> class ScreenPointer
{
public:
    ScreenPointer& operator=(Screen* screen)
    {
        widget = screen;
        return *this;
    }
    ScreenPointer& operator=(std::nullptr_t)
    {
        widget = nullptr;
        return *this;
    }

    Screen* get() const { return static_cast<Screen*>(widget); }
    Screen* operator->() const { return get(); }
    explicit operator bool() const { return widget != nullptr; }
    // The screen as a widget, or nullptr.
    Vexo::Widget* Widget() const { return widget; }

private:
    Vexo::Widget* widget = nullptr;
};

} // namespace IronBarrage
