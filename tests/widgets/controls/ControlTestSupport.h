#pragma once

// Shared pieces of the control tests: a fixed-pitch fake font that draws each glyph as a
// filled box (so label placement shows in pixels), a canvas to draw into, a listener that logs
// button events, and an application on the headless platform for what needs one (focus,
// dialogs, clipboard, cursor kinds).

#include "framework/app/VexoAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/headless/HeadlessPlatform.h"
#include "framework/text/Font.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VexoTest
{

// Every glyph is kGlyphWidth pixels wide, except the characters listed in `missing`, which
// have no glyph (width 0). A glyph is drawn as a (kGlyphWidth - 1) x ascent box standing on
// the baseline.
class BoxFont final : public Vexo::Font
{
public:
    static constexpr int kGlyphWidth = 6;

    BoxFont()
    {
        ascent = 8;
        height = 10;
    }

    int StringWidth(const std::string& text) const override
    {
        int total = 0;
        for (char c : text)
            total += CharWidth(c);
        return total;
    }
    int CharWidth(char c) const override { return missing.find(c) == std::string::npos ? kGlyphWidth : 0; }
    void DrawString(Vexo::Graphics* g, int x, int y, const std::string& text, const Vexo::Color& color,
                    const Vexo::Rect&) const override
    {
        Vexo::Graphics box(*g);
        box.SetColor(color);
        for (char c : text)
        {
            if (CharWidth(c) == 0)
                continue;
            box.FillRect(x, y - ascent, kGlyphWidth - 1, ascent);
            x += kGlyphWidth;
        }
    }
    std::unique_ptr<Vexo::Font> Duplicate() const override { return std::make_unique<BoxFont>(*this); }

    std::string missing = std::string(1, '\0');
};

// A cleared ARGB image with a Graphics on it.
struct Canvas
{
    Canvas(int w, int h)
    {
        image.Create(w, h);
        image.ClearRect(Vexo::Rect(0, 0, w, h));
    }
    uint32_t At(int x, int y) const { return image.GetPixel(x, y); }
    Vexo::Graphics Context() { return Vexo::Graphics(&image); }
    // Draws the widget as the manager does: clipped to its size, at the canvas origin.
    void DrawWidget(Vexo::Widget& widget)
    {
        Vexo::Graphics g(&image);
        g.ClipRect(0, 0, widget.width, widget.height);
        widget.Draw(&g);
    }
    Vexo::MemoryImage image;
};

constexpr uint32_t Argb(const Vexo::Color& c)
{
    return c.ToInt();
}

// The pixel has colour c, each channel within tolerance (the blitter's blending may round
// an opaque source by one step).
inline ::testing::AssertionResult IsColour(uint32_t pixel, const Vexo::Color& c, int tolerance = 1)
{
    const Vexo::Color p(pixel);
    const bool near = std::abs(p.red - c.red) <= tolerance && std::abs(p.green - c.green) <= tolerance &&
                      std::abs(p.blue - c.blue) <= tolerance && std::abs(p.alpha - c.alpha) <= tolerance;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << std::hex << pixel << " is not " << c.ToInt();
}

// Logs button events as "press 7", "click 7", ...
class ButtonLog : public Vexo::ButtonListener
{
public:
    void OnButtonEnter(int id) override { Add("enter", id); }
    void OnButtonLeave(int id) override { Add("leave", id); }
    void OnButtonHover(int id, int, int) override
    {
        ++hovers;
        (void)id;
    }
    void OnButtonPress(int id, int clickCount) override
    {
        lastClickCount = clickCount;
        Add("press", id);
    }
    void OnButtonClick(int id) override { Add("click", id); }
    void OnButtonHeld(int id) override
    {
        ++held;
        (void)id;
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    std::vector<std::string> events;
    int hovers = 0;
    int held = 0;
    int lastClickCount = 0;

private:
    void Add(const char* what, int id) { events.push_back(std::string(what) + " " + std::to_string(id)); }
};

// An application on the headless platform, never initialised: just a widget manager of
// 640 x 480, the dialog table, the clipboard and the cursor kind. It logs the dialog buttons
// the dialogs pass on.
class ControlsApp : public Vexo::VexoAppBase
{
public:
    explicit ControlsApp(Vexo::HeadlessParts& parts) : Vexo::VexoAppBase(Vexo::CreateHeadlessPlatform(&parts))
    {
        debugOutput = false;
        singleInstanceCheck = false;
        widgetManager = std::make_unique<Vexo::WidgetManager>(this);
        widgetManager->Resize(640, 480);
    }
    using Vexo::VexoAppBase::OnButtonPress;
    void OnButtonPress(int id) override { buttons.Add("press", id); }
    void OnButtonClick(int id) override
    {
        buttons.Add("click", id);
        if (onClick)
            onClick(id);
    }

    std::function<void(int)> onClick; // runs after logging a click

    struct Log
    {
        void Add(const char* what, int id) { events.push_back(std::string(what) + " " + std::to_string(id)); }
        std::vector<std::string> events;
    } buttons;
};

// Owns the parts and the application, in that order.
struct AppFixture
{
    Vexo::HeadlessParts parts;
    ControlsApp app{parts};
    Vexo::WidgetManager& manager = *app.widgetManager;
};

} // namespace VexoTest
