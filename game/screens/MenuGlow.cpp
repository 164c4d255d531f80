/*
 * Draws the menu's glow overlay at a steady brightness and now and then flickers it with a
 * shorting sound. Update advances the flicker once per step, and Draw adds the glow picture tinted
 * by GetBrightness. The sound instance is held only while a flicker runs. It is released when the
 * flicker ends, when a new one starts, or on destruction.
 */
#include "game/screens/MenuGlow.h"

#include "framework/graphics/Graphics.h"
#include "framework/sound/SoundManager.h"
#include "game/app/GameApp.h"

namespace IronBarrage
{

MenuGlow::MenuGlow(GameApp* gameApp, int imageId)
    : app(gameApp), image(imageId < 0 ? IMAGE_MAINGLOW : imageId)
{
}

MenuGlow::~MenuGlow()
{
    StopSound();
}

void MenuGlow::StopSound()
{
    // The sound is played without automatic release, so the manager keeps the instance (and
    // this pointer stays good) until it is released here.
    if (sound)
        sound->Release();
    sound = nullptr;
}

void MenuGlow::Update()
{
    if (!app)
        return;
    // A new flicker starts only when none is running and Next(200) returns 0. It lasts Next(65) +
    // 10 steps, at least 10.
    if (app->gameRandom.Next(200) == 0 && flickerCountdown == 0)
    {
        flickerCountdown = app->gameRandom.Next(65) + 10;
        StopSound();
        if (app->soundManager)
        {
            if (Vexo::SoundInstance* instance = app->soundManager->GetSoundInstance(SOUND_SHORTING))
            {
                // An instance that fails to play is released at once, so sound stays null.
                if (instance->Play(false, false))
                    sound = instance;
                else
                    instance->Release();
            }
        }
    }
    if (flickerCountdown > 0)
    {
        --flickerCountdown;
        // The brightness is re-rolled every flicker step, which gives the flicker its jitter.
        flickerBrightness = 128 + app->gameRandom.Next(32);
        if (flickerCountdown == 0)
            StopSound();
    }
}

void MenuGlow::Draw(Vexo::Graphics* g) const
{
    Vexo::MemoryImage* picture = app ? app->GetImage(image) : nullptr;
    if (!picture)
        return;
    const int b = GetBrightness();
    Vexo::Graphics glow(*g);
    // Additive mode with a grey tint brightens the menu picture beneath by the glow's brightness.
    glow.SetDrawMode(Vexo::DrawMode::Additive);
    glow.SetTintImages(true);
    glow.SetColor(Vexo::Color(b, b, b, 255));
    glow.DrawImage(picture, 0, 0);
}

} // namespace IronBarrage
