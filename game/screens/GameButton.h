#pragma once

// The game's one button style: a bracket frame, a body tinted with the button's colour, the
// label in white and, while pressed, an additive glow. Every picture is drawn whole as a
// resizable 3 x 3 frame, so a button may have any size. Screens set the tint and the label
// after construction.

#include "framework/graphics/Color.h"
#include "framework/widgets/ButtonWidget.h"

namespace IronBarrage
{

class GameApp;

class GameButton : public Vexo::ButtonWidget
{
public:
    // The listener is not owned; the application supplies the pictures and the "Normal" font.
    GameButton(GameApp* gameApp, Vexo::ButtonListener* buttonListener, int buttonId);

    void Draw(Vexo::Graphics* g) override;

    GameApp* app;                   // not owned
    Vexo::Color tint{0, 0, 0, 255}; // colour of the button's body
};

} // namespace IronBarrage
