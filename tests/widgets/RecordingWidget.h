/*
 * Records each draw, update, focus, key and mouse event a widget receives as "name:event" in an
 * EventLog that several widgets can share, so one log holds the order in which they were reached.
 * The constructor copies the rect into the widget's own position and size. Public hooks let a test
 * narrow hit testing, accept focus, or run code from Update and MouseUp. For update, focus, enter
 * and leave the base Widget runs before the event is recorded; for key-down, mouse-down and
 * mouse-up the event is recorded first.
 */
#pragma once

// A widget that writes every event it receives into a shared log as "name:event", so a test
// can compare the whole sequence the manager produced.

#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace VexoTest
{

struct EventLog
{
    std::vector<std::string> events;

    void Add(const std::string& event) { events.push_back(event); }
    // The events so far, clearing the log.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        // Swapping hands over the stored events without copying and leaves the log empty, so the
        // next Take returns only later events.
        taken.swap(events);
        return taken;
    }
};

class RecordingWidget : public Vexo::Widget
{
public:
    RecordingWidget(std::string widgetName, EventLog* eventLog, const Vexo::Rect& rect)
        : name(std::move(widgetName)), log(eventLog)
    {
        x = rect.x;
        y = rect.y;
        width = rect.width;
        height = rect.height;
    }

    using Widget::MouseDown;
    using Widget::MouseUp;

    bool AcceptsFocus() const override { return acceptsFocus; }
    // With no hitsPoint function set, every point the manager asks about counts as a hit.
    bool HitsPoint(int mx, int my) const override { return hitsPoint ? hitsPoint(mx, my) : true; }

    void Draw(Vexo::Graphics* g) override
    {
        // The translation is cut to int and logged, e.g. "draw@100,100", which shows where the
        // context was offset when this widget was drawn.
        Record("draw@" + std::to_string(int(g->GetTranslateX())) + "," +
               std::to_string(int(g->GetTranslateY())));
    }
    void Update() override
    {
        Widget::Update();
        Record("update");
        // onUpdate runs after "update" is logged, so anything it triggers is logged after it.
        if (onUpdate)
            onUpdate();
    }
    void FocusGained() override
    {
        Widget::FocusGained();
        Record("focus");
    }
    void FocusLost() override
    {
        Widget::FocusLost();
        Record("blur");
    }
    void KeyChar(char c) override { Record(std::string("char ") + c); }
    void KeyDown(int key) override
    {
        Record("keydown " + std::to_string(key));
        Widget::KeyDown(key);
    }
    void KeyUp(int key) override { Record("keyup " + std::to_string(key)); }
    void MouseEnter() override
    {
        Widget::MouseEnter();
        Record("enter");
    }
    void MouseLeave() override
    {
        Widget::MouseLeave();
        Record("leave");
    }
    void MouseMove(int mx, int my) override { Record("move " + Pos(mx, my)); }
    void MouseDown(int mx, int my, int code) override
    {
        Record("down " + std::to_string(code) + "@" + Pos(mx, my));
        Widget::MouseDown(mx, my, code);
    }
    void MouseUp(int mx, int my, int code) override
    {
        Record("up " + std::to_string(code) + "@" + Pos(mx, my));
        Widget::MouseUp(mx, my, code);
        // onMouseUp runs only after the base class has handled the release.
        if (onMouseUp)
            onMouseUp();
    }
    void MouseDrag(int mx, int my) override { Record("drag " + Pos(mx, my)); }
    void MouseWheel(int delta) override { Record("wheel " + std::to_string(delta)); }

    std::string name;
    // Not owned; Record dereferences it on every event, so it must be non-null and outlive the
    // widget.
    EventLog* log;
    bool acceptsFocus = false;
    std::function<bool(int, int)> hitsPoint;
    std::function<void()> onUpdate;
    std::function<void()> onMouseUp;

private:
    static std::string Pos(int mx, int my) { return std::to_string(mx) + "," + std::to_string(my); }
    // Each entry is prefixed with the widget's name so entries from different widgets in one log
    // can be told apart.
    void Record(const std::string& event) { log->Add(name + ":" + event); }
};

} // namespace VexoTest
