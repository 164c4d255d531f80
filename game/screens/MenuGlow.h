#pragma once

// The main menu's neon glow: drawn additively over the menu picture, steady at brightness 192,
// and now and then flickering for a moment to the sound of shorting wires.

#include <memory>

namespace Vexo
{
class Graphics;
class SoundInstance;
} // namespace Vexo

namespace IronBarrage
{

class GameApp;

class MenuGlow
{
public:
    // imageId: the glow picture (the menu's "mainglow", the armory's "armoryglow").
    explicit MenuGlow(GameApp* gameApp, int imageId = -1);
    ~MenuGlow();

    MenuGlow(const MenuGlow&) = delete;
    MenuGlow& operator=(const MenuGlow&) = delete;

    // Once per update step.
    void Update();
    void Draw(Vexo::Graphics* g) const;

    bool IsFlickering() const { return flickerCountdown > 0; }
    int GetBrightness() const { return flickerCountdown > 0 ? flickerBrightness : kSteadyBrightness; }
    bool IsSoundPlaying() const { return sound != nullptr; }

    static constexpr int kSteadyBrightness = 192;

private:
    void StopSound();

    GameApp* app;                         // not owned
    int image;                            // the image-table row of the glow picture
    Vexo::SoundInstance* sound = nullptr; // the "shorting" sound of the flicker; released by StopSound
    int flickerCountdown = 0;             // update steps left of the flicker
    int flickerBrightness = 0;            // 128 to 159 while flickering
};

} // namespace IronBarrage
