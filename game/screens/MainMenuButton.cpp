#include "game/screens/MainMenuButton.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/ImageFont.h"
#include "game/app/GameApp.h"

namespace IronBarrage
{

MainMenuButton::MainMenuButton(GameApp* gameApp, Vexo::ButtonListener* buttonListener, int buttonId,
                               int glowImageId)
    : Vexo::ButtonWidget(buttonId, buttonListener), app(gameApp)
{
    if (app)
    {
        glowImage = app->GetImage(glowImageId);
        SetFont(app->GetFont(FONT_NORMAL));
    }
    insets = Vexo::Insets{4, 4, 4, 4};
    handCursor = true;
    // Its glow is added to the menu picture: redrawing it means redrawing the menu under it.
    hasTransparencies = true;
}

void MainMenuButton::PlayHoverSound()
{
    if (app)
        app->PlayEffect(SOUND_MAPOVER, (x + width / 2 - 320) * 3);
}

void MainMenuButton::MouseEnter()
{
    Vexo::Widget::MouseEnter();
    PlayHoverSound();
    glowSpeed = kGlowStep;
}

void MainMenuButton::MouseLeave()
{
    Vexo::Widget::MouseLeave();
    PlayHoverSound();
    glowSpeed = -kGlowStep;
}

void MainMenuButton::Update()
{
    Vexo::ButtonWidget::Update();
    if (glowSpeed == 0)
        return;
    glowBrightness += glowSpeed;
    // The glow is added to the menu picture: the menu is drawn again under it, here only.
    MarkDirtyRect(Vexo::Rect(0, 0, width, height));
    if (glowBrightness > kMaxGlow)
    {
        glowBrightness = kMaxGlow;
        glowSpeed = 0;
    }
    else if (glowBrightness < 0)
    {
        glowBrightness = 0;
        glowSpeed = 0;
    }
}

void MainMenuButton::Draw(Vexo::Graphics* g)
{
    if (!glowImage)
        return;
    g->SetDrawMode(Vexo::DrawMode::Additive);
    g->SetTintImages(true);
    g->SetColor(Vexo::Color(glowBrightness, glowBrightness, glowBrightness, 255));
    g->DrawImage(glowImage, 0, 0);
    g->SetTintImages(false);
    g->SetDrawMode(Vexo::DrawMode::Normal);
}

} // namespace IronBarrage
