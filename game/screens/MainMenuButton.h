#pragma once

// One of the main menu's six hot spots. The names of the choices are painted on the menu
// picture, so the button draws no label: only its glow, which rises by 10 per update step to
// 130 while the mouse is over it and falls back to 0 after it leaves. Entering and leaving
// play "mapover", panned to the button's place, and are not reported to the listener.

#include "framework/widgets/ButtonWidget.h"

namespace Vexo
{
class MemoryImage;
}

namespace IronBarrage
{

class GameApp;

class MainMenuButton : public Vexo::ButtonWidget
{
public:
    static constexpr int kMaxGlow = 130;
    static constexpr int kGlowStep = 10;

    // glowImageId: IMAGE_MAINBIGBTN or IMAGE_MAINSMALLBTN. The listener is not owned.
    MainMenuButton(GameApp* gameApp, Vexo::ButtonListener* buttonListener, int buttonId, int glowImageId);

    void MouseEnter() override;
    void MouseLeave() override;
    void Update() override;
    void Draw(Vexo::Graphics* g) override;

    int GetGlowBrightness() const { return glowBrightness; }

    GameApp* app;                           // not owned
    Vexo::MemoryImage* glowImage = nullptr; // not owned
    int glowBrightness = 0;                 // 0 to kMaxGlow
    int glowSpeed = 0;                      // added to the brightness every update step

private:
    void PlayHoverSound();
};

} // namespace IronBarrage
