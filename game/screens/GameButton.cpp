/*
 * Draws the game's button from three framed pictures taken from the application: a bracket face, a
 * tinted body, and an additive glow while pressed. The label is centred over the body. Without an
 * application, the pictures and font stay unset.
 */
#include "game/screens/GameButton.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/ImageFont.h"
#include "game/app/GameApp.h"

namespace IronBarrage
{

namespace
{

// The label's baseline is fixed at 21 pixels from the top, so on a taller button the label stays
// near its top edge.
constexpr int kLabelBaseline = 21; // whatever the button's height

} // namespace

GameButton::GameButton(GameApp* gameApp, Vexo::ButtonListener* buttonListener, int buttonId)
    : Vexo::ButtonWidget(buttonId, buttonListener), app(gameApp)
{
    if (app)
    {
        faceImage = app->GetImage(IMAGE_BUTTONBRACKET);
        hoverImage = app->GetImage(IMAGE_BUTTON);
        pressedImage = app->GetImage(IMAGE_BUTTONGLOW);
        SetFont(app->GetFont(FONT_NORMAL));
    }
    insets = Vexo::Insets{21, 6, 21, 6};
    handCursor = true;
}

void GameButton::Draw(Vexo::Graphics* g)
{
    const Vexo::Rect whole(0, 0, width, height);
    g->DrawImageFrame(faceImage, whole);
    // Pressed, whether or not the mouse is still over it: body, label and glow sit one lower.
    if (isDown)
        g->Translate(0, 1);
    g->SetTintImages(true);
    g->SetColor(tint);
    g->DrawImageFrame(hoverImage, whole);
    if (font)
    {
        const int labelX = width / 2 - font->StringWidth(label) / 2;
        font->DrawString(g, labelX, kLabelBaseline, label, Vexo::Color(255, 255, 255, 255), g->GetClipRect());
    }
    // Setting this grey before the glow draws the tinted glow at reduced brightness.
    g->SetColor(Vexo::Color(200, 200, 200, 255));
    if (isDown)
    {
        g->SetDrawMode(Vexo::DrawMode::Additive);
        g->DrawImageFrame(pressedImage, whole);
        g->SetDrawMode(Vexo::DrawMode::Normal);
    }
    // Tinting is switched off so later drawing through g is not tinted by this button's last
    // colour.
    g->SetTintImages(false);
}

} // namespace IronBarrage
