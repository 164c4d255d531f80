#pragma once

// The credits: the lines of "data\credits.xml" scrolling upwards at 25 pixels a second over the
// "credits" picture, brightest at the middle of the screen, beside a black flag that waves on
// its pole. When the last line has left the top the list starts again from below. A mouse
// press takes the player back to where the credits were opened from.
//
// The screen ignores the mouse until it has the keyboard focus (which the application gives it
// when it opens), so that the click that opened it cannot also close it.

#include "framework/graphics/Rect.h"
#include "framework/widgets/Widget.h"
#include "game/screens/CreditsFile.h"

#include <array>
#include <vector>

namespace IronBarrage
{

class GameApp;

class CreditsScreen : public Vexo::Widget
{
public:
    static constexpr double kStartOffset = 510.0; // y of the first line when the list (re)starts
    static constexpr double kScrollStep = 0.25;   // pixels a step
    static constexpr int kFlagPoints = 16;

    // Reads the credits file at once; without it the screen shows the picture and the flag.
    explicit CreditsScreen(GameApp* gameApp);
    ~CreditsScreen() override;

    void Update() override;
    void Draw(Vexo::Graphics* g) override;
    void FocusGained() override;
    using Vexo::Widget::MouseDown;
    void MouseDown(int mx, int my, int code) override;

    const std::vector<CreditLine>& GetLines() const { return lines; }
    double GetScrollOffset() const { return scrollOffset; }
    // Height of the whole list: where the line after the last one would start.
    int GetListHeight() const { return listHeight; }
    const std::array<Vexo::Point, kFlagPoints>& GetFlag() const { return flag; }

private:
    void ShapeFlag();
    // Removes the screen, hands it to the deferred deletion and brings back what it covered.
    void Close();

    GameApp* app;                                // not owned
    double phase = 0.0;                          // of the flag's wave, 0 to 2 pi
    double scrollOffset = kStartOffset;          // y of the first line
    std::array<Vexo::Point, kFlagPoints> flag{}; // pole side at x 88, free end at x 242
    std::vector<CreditLine> lines;
    int listHeight = 0;
};

} // namespace IronBarrage
