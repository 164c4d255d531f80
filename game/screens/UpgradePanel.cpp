/*
 * Builds one weapon system's panel on the upgrade screen, together with the panel's plus, minus
 * and picture buttons. The panel owns these buttons, adds them to its manager alongside itself and
 * keeps them stacked just above itself. Clicks arrive at the panel as their ButtonListener and
 * become Raise or Lower calls on UpgradeScreen. Hover movements set the screen's hoverSystem,
 * which decides what the screen describes. Both the panel and its buttons glow additively in steps
 * of kGlowStep.
 */
#include "game/screens/UpgradePanel.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/screens/UpgradeScreen.h"

#include <algorithm>

namespace IronBarrage
{

namespace
{

constexpr int kGlowStep = 12;

} // namespace

// [SECTION] Plus and minus buttons

UpgradeLevelButton::UpgradeLevelButton(GameApp* gameApp, Vexo::ButtonListener* panel, int buttonId,
                                       int panelColumn)
    : Vexo::ButtonWidget(buttonId, panel), column(panelColumn), app(gameApp)
{
    insets = {4, 4, 4, 4};
    handCursor = true;
    if (app)
        SetFont(app->GetFont(FONT_NORMAL));
}

void UpgradeLevelButton::Update()
{
    Vexo::ButtonWidget::Update();
    if (glowSpeed == 0)
        return;
    // From 0 the glow takes 22 steps to reach 255 (21 × 12 = 252, then 264 clamped to 255).
    // Reaching either end stops the motion until the next enter or leave.
    glow += glowSpeed;
    if (glow <= 0 || glow >= 255)
    {
        glow = std::clamp(glow, 0, 255);
        glowSpeed = 0;
    }
    MarkDirty();
}

void UpgradeLevelButton::MouseEnter()
{
    Vexo::ButtonWidget::MouseEnter();
    glowSpeed = kGlowStep;
}

void UpgradeLevelButton::MouseLeave()
{
    Vexo::ButtonWidget::MouseLeave();
    glowSpeed = -kGlowStep;
}

void UpgradeLevelButton::Draw(Vexo::Graphics* g)
{
    SpriteSheet* buttons = app ? app->GetSheet(IMAGE_UPGRADEBTNS) : nullptr;
    // A button at glow 0 draws nothing at all; only its lit state is ever visible.
    if (!buttons || glow <= 0)
        return;
    Vexo::Graphics lit(*g);
    lit.SetDrawMode(Vexo::DrawMode::Additive);
    lit.SetTintImages(true);
    lit.SetColor(Vexo::Color(glow, glow, glow));
    // Picks the cel by the panel's column and the button's id (plus 0, minus 1).
    buttons->DrawCel(&lit, 0, 0, false, column, id);
}

// [SECTION] The panel

UpgradePanel::UpgradePanel(GameApp* gameApp, UpgradeScreen* owner, int systemIndex)
    : system(systemIndex), column(systemIndex / 3), app(gameApp), screen(owner)
{
    // The panel's column is systemIndex / 3, so systems 0 to 2 are on the left and 3 to 5 on the
    // right.
    plusButton = std::make_unique<UpgradeLevelButton>(app, this, UpgradeLevelButton::kPlusId, column);
    minusButton = std::make_unique<UpgradeLevelButton>(app, this, UpgradeLevelButton::kMinusId, column);
    pictureButton = std::make_unique<Vexo::ButtonWidget>(kPictureId, this);
    // The picture button is hidden, but it still takes clicks. Because its id equals kPlusId,
    // OnButtonClick treats it as a raise.
    pictureButton->hidden = true;
    pictureButton->handCursor = true;

    const int px = 440 * column + 10;
    // Rows are 100 pixels apart: 15, 115 and 215. Columns are at x = 10 and x = 450.
    const int py = 100 * (systemIndex % 3) + 15;
    Resize(px, py, 180, 90);
    // The left column's buttons sit at x = 142 and the right column's at 459 (450 − 123 + 132).
    plusButton->Resize(px - 123 * column + 132, py + 14, 39, 31);
    minusButton->Resize(px - 123 * column + 132, py + 45, 39, 31);
    pictureButton->Resize(px - 10 * column + 60, py + 10, 72, 72);
}

UpgradePanel::~UpgradePanel()
{
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
}

void UpgradePanel::OnAdded(Vexo::WidgetManager* newManager)
{
    Widget::OnAdded(newManager);
    if (!newManager)
        return;
    newManager->AddWidget(plusButton.get());
    newManager->AddWidget(minusButton.get());
    newManager->AddWidget(pictureButton.get());
}

void UpgradePanel::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Widget::OnRemoved(oldManager);
    if (!oldManager)
        return;
    for (Vexo::Widget* part :
         {static_cast<Vexo::Widget*>(plusButton.get()), static_cast<Vexo::Widget*>(minusButton.get()),
          static_cast<Vexo::Widget*>(pictureButton.get())})
        if (oldManager->HasWidget(part))
            oldManager->RemoveWidget(part);
}

void UpgradePanel::OnReordered()
{
    Widget::OnReordered();
    if (!manager)
        return;
    Vexo::Widget* previous = this;
    for (Vexo::Widget* part :
         {static_cast<Vexo::Widget*>(plusButton.get()), static_cast<Vexo::Widget*>(minusButton.get()),
          static_cast<Vexo::Widget*>(pictureButton.get())})
    {
        if (!manager->HasWidget(part))
            continue;
        // Chaining each part above the previous one keeps the order panel, plus, minus, picture.
        // Parts that are not in the manager are skipped so the chain stays unbroken.
        manager->PlaceAbove(part, previous);
        previous = part;
    }
}

bool UpgradePanel::MouseInside() const
{
    return manager && Contains(manager->GetLastMouseX(), manager->GetLastMouseY());
}

void UpgradePanel::Update()
{
    Widget::Update();
    // This uses the manager's last mouse position instead of enter and leave events, so moving
    // onto one of the panel's own buttons does not dim the panel.
    glow = MouseInside() ? std::min(255, glow + kGlowStep) : std::max(0, glow - kGlowStep);
    MarkDirty();
}

void UpgradePanel::Draw(Vexo::Graphics* g)
{
    if (!app)
        return;
    const int cx = 95 - 10 * column;
    const int cy = 45;
    if (SpriteSheet* pictures = app->GetSheet(IMAGE_UPGRADES))
        pictures->DrawCel(g, cx, cy, true, system);
    if (glow > 0)
    {
        if (SpriteSheet* shine = app->GetSheet(IMAGE_UPGRADEGLOW))
        {
            Vexo::Graphics lit(*g);
            lit.SetDrawMode(Vexo::DrawMode::Additive);
            lit.SetTintImages(true);
            lit.SetColor(Vexo::Color(glow, glow, glow));
            shine->DrawCel(&lit, cx, cy, true, 0);
        }
    }
    if (SpriteSheet* bubble = app->GetSheet(IMAGE_UPGRADEBUBBLE))
        bubble->DrawCel(g, cx, cy, true, 0);
    if (SpriteSheet* levels = app->GetSheet(IMAGE_UPGRADELVL))
        levels->DrawCel(g, 120 * column + 30, 44, true, std::clamp(screen->Level(system), 0, 3));
}

// [SECTION] Mouse

void UpgradePanel::MouseEnter()
{
    Widget::MouseEnter();
    // A panel already fully lit is entered again when the mouse moves off one of its buttons. It
    // returns here, so no second sound plays.
    if (glow == 255)
        return;
    screen->hoverSystem = system;
    if (app)
        app->PlayEffect(SOUND_MAPOVER, 2000 * column - 1000);
}

void UpgradePanel::MouseLeave()
{
    Widget::MouseLeave();
    // The leave sound plays only when the mouse has really left the panel's rectangle, not when it
    // has moved onto one of the panel's buttons.
    if (!MouseInside() && app)
        app->PlayEffect(SOUND_MAPOVER, 2000 * column - 1000);
}

void UpgradePanel::MouseMove(int mx, int my)
{
    Widget::MouseMove(mx, my);
    screen->hoverSystem = system;
}

void UpgradePanel::OnButtonEnter(int)
{
    MouseEnter();
}

void UpgradePanel::OnButtonLeave(int)
{
    MouseLeave();
}

void UpgradePanel::OnButtonHover(int, int, int)
{
    screen->hoverSystem = system;
}

void UpgradePanel::OnButtonPress(int)
{
    // Pan() is 3x − 684: −654 for the left column (x = 10) and 666 for the right (x = 450).
    if (app)
        app->PlayEffect(SOUND_BUTTONDOWN, Pan());
}

void UpgradePanel::OnButtonClick(int id)
{
    if (!app)
        return;
    app->PlayEffect(SOUND_BUTTONUP, Pan());
    // Minus lowers the level; plus and the picture button, both id 0, raise it.
    const bool changed = id == UpgradeLevelButton::kMinusId ? screen->Lower(system) : screen->Raise(system);
    if (!changed)
        app->PlayEffect(SOUND_DENIED, Pan());
}

} // namespace IronBarrage
