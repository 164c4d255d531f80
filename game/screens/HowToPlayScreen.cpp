/*
 * Plays a scripted demonstration battle. Each Update runs the current stage's script, then steps
 * the battle's objects, then advances the step counter. The stage functions move tank.mouseX and
 * tank.fire in place of the player and keep raw pointers to the craft they launch; Alive checks
 * each pointer against the craft list before it is used. StartStage zeroes the step, so every
 * stage's timings count from its own start. Drawing lays down the help picture, then the battle
 * clipped to the field and shifted 320 pixels right, then the scripted pointer, the mouse picture
 * and the caption.
 */
#include "game/screens/HowToPlayScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetText.h"
#include "game/app/GameApp.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/CraftRegistry.h"
#include "game/battle/craft/Propfighter.h"
#include "game/battle/craft/SmallCopter.h"
#include "game/battle/projectiles/FallingBomb.h"

#include <cmath>
#include <cstdlib>

namespace IronBarrage
{

namespace
{

// Indexed by stage; Caption keeps the index in range.
constexpr const char* kCaptions[HowToPlayScreen::kStageCount] = {
    "Click or hold left mouse button to fire.\nTank will follow cursor.",
    "Dodge or destroy enemy fire!",
    "Collect power-ups.\nDon't destroy the friendly white chopper!",
    "Right-click to unleash a nuclear bomb!",
};

// The field is drawn translated by 320, so battle x 0 appears at screen x 320, where the pointer
// rests.
constexpr int kCentreX = 320; // the pointer's rest, in screen coordinates
constexpr int kCraftY = 140;
constexpr double kCraftSpeed = 2.0;
constexpr int kNukeCrate = 0;
// The clouds stop 40 pixels higher than the field, so they never cover its bottom strip.
const Vexo::Rect kCloudClip(20, 40, 600, 360);
const Vexo::Rect kFieldClip(20, 40, 600, 400);

} // namespace

// OK reports to next when one is given, else to this screen; the checkbox always reports here.
HowToPlayScreen::HowToPlayScreen(GameApp* gameApp, Vexo::ButtonListener* next)
    : Battlefield(gameApp, true, true),
      okButton(std::make_unique<GameButton>(gameApp, next ? next : static_cast<Vexo::ButtonListener*>(this),
                                            kOkId)),
      skipBox(std::make_unique<Vexo::Checkbox>(gameApp->GetImage(IMAGE_UNCHECKED),
                                               gameApp->GetImage(IMAGE_CHECKED), kSkipId, this)),
      parts{okButton.get(), skipBox.get()}
{
    okButton->tint = Vexo::Color(32, 128, 64);
    okButton->label = "OK";
    const PlayerProfile* profile = app->CurrentProfile();
    // Checked only when a profile exists and already carries the skip flag, so the XOR in
    // OnCheckboxToggled stays in step with the box.
    skipBox->SetCheckState(profile && (profile->flags & kProfileSkipHowToPlay), false);
    // Battle x 0 is the field's centre once translated.
    tank.x = 0.0;
    tank.y = 400;
    scrollSpeed = 0.0;
    partCrateCooldown = 1; // never counted down here: no megalaser parts
    tank.mouseX = kCentreX;
    tank.mouseY = 260;
    // Zero lets tank.Step run from the first update.
    readyCountdown = 0;
    Resize(0, 0, 640, 480);
}

// Drops the app's howToPlay reference when it points here, so the app never keeps the deleted
// screen.
HowToPlayScreen::~HowToPlayScreen()
{
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
    if (app->howToPlay.Widget() == this)
        app->howToPlay = nullptr;
}

const char* HowToPlayScreen::Caption(int stageNumber)
{
    // Any number outside 0 to 3 gives "".
    return stageNumber >= 0 && stageNumber < kStageCount ? kCaptions[stageNumber] : "";
}

// [SECTION] Widget operations

void HowToPlayScreen::OnAdded(Vexo::WidgetManager* newManager)
{
    // The widget's own behaviour only: no status bar, no music, no banners.
    Vexo::Widget::OnAdded(newManager);
    // The OK button and the checkbox join the same manager as the screen.
    parts.AddTo(newManager);
}

void HowToPlayScreen::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Vexo::Widget::OnRemoved(oldManager);
    parts.RemoveFrom(oldManager);
}

void HowToPlayScreen::OnReordered()
{
    Vexo::Widget::OnReordered();
    // Keeps the two controls above the screen after a reorder, so they stay visible and clickable.
    parts.PlaceAbove(manager, this);
}

void HowToPlayScreen::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Vexo::Widget::Resize(newX, newY, newWidth, newHeight);
    // Fixed screen places, whatever size is asked for.
    okButton->Resize(500, 447, 120, 30);
    skipBox->Resize(20, 448, 30, 30);
}

// Empty: the pointer follows the script's tank.mouseX and mouseY, never the player's mouse.
void HowToPlayScreen::MouseMove(int, int) {}
void HowToPlayScreen::MouseDrag(int, int) {}

void HowToPlayScreen::MouseDown(int mx, int my, int buttonIndex, int clickCount)
{
    // Calling Widget's handler directly skips Battlefield's, so clicks never fire or pause the
    // demonstration.
    Vexo::Widget::MouseDown(mx, my, buttonIndex, clickCount);
}

void HowToPlayScreen::MouseUp(int mx, int my, int buttonIndex, int clickCount)
{
    Vexo::Widget::MouseUp(mx, my, buttonIndex, clickCount);
}

void HowToPlayScreen::MouseEnter()
{
    Vexo::Widget::MouseEnter();
}

void HowToPlayScreen::MouseLeave()
{
    Vexo::Widget::MouseLeave();
}

void HowToPlayScreen::KeyChar(char) {}
void HowToPlayScreen::KeyDown(int) {}
void HowToPlayScreen::KeyUp(int) {}

// [SECTION] Buttons

void HowToPlayScreen::OnButtonPress(int)
{
    app->PlayEffect(SOUND_BUTTONDOWN, 0);
}

void HowToPlayScreen::OnButtonClick(int id)
{
    // Only OK closes; the checkbox reports through OnCheckboxToggled.
    if (id != kOkId)
        return;
    app->PlayEffect(SOUND_BUTTONUP, 0);
    // When the app tracks this screen, it closes it. Otherwise the screen removes itself and
    // defers its deletion, because this method is still running on the object.
    if (app->howToPlay.Widget() == this)
        app->CloseHowToPlay();
    else
    {
        if (manager)
            manager->RemoveWidget(this);
        app->DeleteWidgetLater(this);
    }
    // Runs on both paths, after the screen has gone.
    app->RestoreSurroundings();
}

void HowToPlayScreen::OnCheckboxToggled(int, bool checked)
{
    app->PlayEffect(checked ? SOUND_BUTTONDOWN : SOUND_BUTTONUP, 0);
    // Toggles rather than sets the flag; without a profile only the sound plays.
    if (PlayerProfile* profile = app->CurrentProfile())
        profile->flags ^= kProfileSkipHowToPlay;
}

// [SECTION] The script

EnemyCraft* HowToPlayScreen::Alive(EnemyCraft* c, int type, bool isFriendly) const
{
    // Shot down craft leave the list (and are deleted): only a craft still in it is used.
    if (!c || !craft.Contains(c) || c->Type() != type || c->friendly != isFriendly)
        return nullptr;
    return c;
}

EnemyCraft* HowToPlayScreen::Fighter() const
{
    // Valid only while it is still in the list and is still a hostile Propfighter.
    return Alive(fighter, Propfighter::kType, false);
}

EnemyCraft* HowToPlayScreen::Copter() const
{
    return Alive(copter, SmallCopter::kType, false);
}

EnemyCraft* HowToPlayScreen::Supplier() const
{
    return Alive(supplier, 0, true);
}

EnemyCraft* HowToPlayScreen::LaunchCraft(int type)
{
    // CreateCraftOfType appends to the craft list, so the last craft walked is the new one.
    if (!CreateCraftOfType(*this, type))
        return nullptr;
    EnemyCraft* made = nullptr;
    for (auto walk = craft.Walk(); EnemyCraft* c = walk.Next();)
        made = c; // the newest is the last
    if (!made)
        return nullptr;
    made->y = kCraftY;
    // Starts just beyond the field's left edge at -300. For example, a cel 80 wide puts it at x
    // -340.
    made->x = -300.0 - made->CelWidth() / 2;
    made->vx = kCraftSpeed;
    made->facing = false;
    // Worth no score when shot.
    made->points = 0;
    return made;
}

void HowToPlayScreen::StartStage(int next)
{
    stage = next;
    step = 0;
}

void HowToPlayScreen::RunStage()
{
    switch (stage)
    {
    case 0:
        StageFire();
        break;
    case 1:
        StageDodge();
        break;
    case 2:
        StageSupply();
        break;
    // Stage 3 and any larger number.
    default:
        StageNuke();
        break;
    }
}

void HowToPlayScreen::StageFire()
{
    // Sways 100 pixels either side of 320; with 0.03 added each update, one sway takes about 209
    // updates.
    tank.mouseX = int(std::sin(angle) * 100 + kCentreX);
    // Bursts of 75 updates on and 75 off.
    tank.fire = step % 150 < 75;
    angle += 0.03;
    // Ends only after step 500, and only with the pointer within 4 pixels of the centre, so stage
    // 1 begins at rest.
    if (std::abs(tank.mouseX - kCentreX) < 4 && step > 500)
    {
        step = 399; // the fighter comes at step 400 of the next stage
        angle = 0.0;
        tank.mouseX = kCentreX;
        tank.fire = false;
        stage = 1;
    }
}

void HowToPlayScreen::StageDodge()
{
    // The fighter comes at step 400 and the helicopter at step 600, one at a time along the same
    // line.
    if (step == 400)
        fighter = LaunchCraft(Propfighter::kType);
    else if (step == 600)
        copter = LaunchCraft(SmallCopter::kType);

    if (EnemyCraft* f = Fighter())
    {
        const int halfHeight = f->CelHeight() / 2;
        // Drops when the fighter is within 2 pixels of x -120 and the targets list is empty; that
        // guard stops a second drop on the next step.
        if (std::abs(int(f->x + 120)) < 2 && targets.Count() == 0)
            new FallingBomb(*this, BombKind::Dumb, f->x, f->y + halfHeight, f->vx, f->vy, f->facing);
        // Past the right edge at 300 plus half its width.
        if (f->x > 300 + f->CelWidth() / 2)
        {
            f->Remove();
            fighter = nullptr;
        }
    }
    if (EnemyCraft* c = Copter())
    {
        const int cx = int(c->x);
        // Fires once as the helicopter crosses x 0, and only when no bullet is in flight.
        if (cx >= -1 && cx <= 1 && bullets.Count() == 0)
        {
            const double aim = std::atan2(tank.x - c->x, tank.y - c->y) + 1.5705;
            AddEnemyBullet(c->x, c->y + c->CelHeight() / 2, aim, 0.0);
            if (auto* smallCopter = dynamic_cast<SmallCopter*>(c))
                smallCopter->muzzleCountdown = 5;
        }
        if (c->x > 300 + c->CelWidth() / 2)
        {
            c->Remove();
            copter = nullptr;
        }
    }
    // Two single shots, at step 550 and at step 780.
    tank.fire = step == 550 || step == 780;
    // The pointer swings right, reaching 520 near step 840, and returns close to 320 by step 879.
    if (step >= 800 && step < 880)
        tank.mouseX = int(std::sin((step - 800) / 25.1465) * 200 + kCentreX);
    // The pointers are cleared, but any craft they named stays in the list until the battle
    // removes it.
    if (step > 1000)
    {
        StartStage(2);
        tank.mouseX = kCentreX;
        fighter = nullptr;
        copter = nullptr;
    }
}

void HowToPlayScreen::StageSupply()
{
    // StartStage(2) runs before Update's increment, so step 1 is the stage's first update and step
    // 0 is never seen here.
    if (step == 1)
    {
        supplier = CreateSupplyHelicopter(*this, kNukeCrate);
        // At 2 pixels an update, x reaches 0 after 260 updates (crate drop) and 520 after 520
        // updates (stage 3).
        supplierX = -520.0;
        crateDropped = false;
        if (EnemyCraft* s = Supplier())
        {
            s->y = kCraftY;
            s->x = supplierX;
            s->vx = kCraftSpeed;
            s->facing = false;
        }
    }
    else if (step > 1)
    {
        // Without a supply helicopter in this build the crate still falls where it would
        // have dropped it, on the same schedule.
        if (EnemyCraft* s = Supplier())
            supplierX = s->x;
        else
            supplierX += kCraftSpeed;
        // The crate falls once, when x first reaches the field's centre.
        if (!crateDropped && supplierX >= 0.0)
        {
            crateDropped = true;
            const EnemyCraft* s = Supplier();
            // Without a helicopter it falls from the line at y 140 with no vertical speed.
            powerUps.Drop(supplierX, s ? s->y : kCraftY, s ? s->vy : 0.0, kNukeCrate);
        }
        if (supplierX > 520.0)
        {
            if (EnemyCraft* s = Supplier())
                s->Remove();
            supplier = nullptr;
            StartStage(3);
        }
    }
    // Any score text on the field turns on the nuke icon.
    if (scoreTexts.Count() > 0)
        nukesShown = 1;
}

void HowToPlayScreen::StageNuke()
{
    // Nine fighters, at steps 10, 20 through 90, placed wherever CreateCraftOfType puts them.
    if (step < 100 && step % 10 == 0 && step > 0)
        CreateCraftOfType(*this, Propfighter::kType);
    // The nuke goes off at step 200, inside the span 181 to 239 where MouseColumn shows the right
    // button held.
    if (step == 200)
    {
        FireNuke();
        if (nukesShown > 0)
            --nukesShown;
    }
    // StageFire has already reset angle, so the sway restarts from the centre.
    if (step > 700)
        StartStage(0);
}

// [SECTION] Update

void HowToPlayScreen::StepBattle()
{
    // The demonstration's tank is never away: a lost tank is back at once.
    readyCountdown = 0;
    StepShake();
    StepNukeFlash();
    StepCraft();
    StepBullets();
    StepFlakBursts();
    StepTargets();
    StepExplosions();
    particles.Update();
    powerUps.Update();
    StepScoreTexts();
    StepTrackMarks();
    StepMushroomClouds();
    StepLaser(*this);
    StepMegalaser();
    StepPartCrates();
    StepCasings();
    StepMuzzleFlashes();
    StepSparks();
    StepBanners();
    StepLossFlash();
    StepShieldGlow();
    // A step above that sets readyCountdown holds the tank back for this update only; the next
    // StepBattle zeroes it again.
    if (readyCountdown == 0)
        tank.Step();
}

void HowToPlayScreen::Update()
{
    Vexo::Widget::Update();
    // The script runs first, so the pointer and fire it sets are used by this same battle step.
    RunStage();
    StepBattle();
    // The increment comes after the script, so each stage sees steps counted from the value
    // StartStage or StageFire left.
    ++step;
    MarkDirty();
}

void HowToPlayScreen::UpdateSmooth(float fraction)
{
    // Only craft are smoothed between updates.
    for (auto walk = craft.Walk(); EnemyCraft* c = walk.Next();)
        c->UpdateSmooth(fraction);
}

// [SECTION] Drawing

void HowToPlayScreen::Draw(Vexo::Graphics* g)
{
    if (SpriteSheet* help = Sheet(IMAGE_HELP); help && help->GetImage())
        g->DrawImage(help->GetImage(), 0, 0);
    g->SetColor(Vexo::Color::White());
    g->SetFont(app->GetFont(FONT_RUBBERSTAMP_LET20));
    DrawCentredText(g, 25, "HOW TO PLAY");
    g->SetFont(app->GetFont(FONT_OUTLINED));
    DrawColouredText(g, "Do not show this screen at startup", 55, 467, 0, Vexo::kJustifyLeft, true);

    {
        // Each block works on its own copy of the graphics, so its clip and translation never
        // reach g.
        Vexo::Graphics clouds(*g);
        clouds.ClipRect(kCloudClip);
        clouds.Translate(320, 0);
        for (const BattleObject* cloud : mushroomClouds)
            cloud->Draw(&clouds);
    }
    {
        Vexo::Graphics field(*g);
        field.ClipRect(kFieldClip);
        field.Translate(320, 0);
        DrawGroundObjects(&field);
        DrawCraftAndTank(&field);
        DrawEffects(&field);
        DrawBeams(*this, &field);
        DrawProjectiles(&field);
        DrawFlashes(&field);
        // Undone for the nuke icon, which is placed in unshifted coordinates at 40, 70, then
        // restored for the banners.
        field.Translate(-320, 0);
        if (nukesShown != 0)
            if (SpriteSheet* icon = Sheet(IMAGE_NUKEICON))
                icon->DrawCel(&field, 40, 70, false, 0); // top-left corner there
        field.Translate(320, 0);
        DrawBanners(&field);
    }
    DrawPointer(g);
    DrawMouseAndCaption(g);
}

void HowToPlayScreen::DrawPointer(Vexo::Graphics* g) const
{
    // The pointer's frame changes every 4 updates and cycles through kTargetImageCount images.
    Vexo::MemoryImage* pointer = app->GetTargetImage((app->updateCount / 4) % kTargetImageCount);
    // Placed 28 pixels up and left of the scripted pointer position.
    if (pointer)
        g->DrawImage(pointer, tank.mouseX - 28, tank.mouseY - 28);
}

int HowToPlayScreen::MouseColumn() const
{
    // Stage 0 shows the left button while firing; stage 3 shows the right button for steps 181 to
    // 239.
    if (stage == 0)
        return tank.fire ? 1 : 0;
    if (stage == 3)
        return step >= 181 && step <= 239 ? 2 : 0;
    return -1;
}

void HowToPlayScreen::DrawMouseAndCaption(Vexo::Graphics* g) const
{
    g->SetColor(Vexo::Color::White());
    Vexo::ImageFont* font = app->GetFont(FONT_OUTLINED);
    g->SetFont(font);
    const int column = MouseColumn();
    if (column >= 0)
        if (SpriteSheet* mouse = Sheet(IMAGE_MOUSE))
            mouse->DrawCel(g, 540, 350, true, column);
    const Vexo::ImageFont* spacingFont = app->GetFont(FONT_OUTLINE);
    // Line spacing comes from FONT_OUTLINE's height, or -1 when that font is missing, while the
    // text uses FONT_OUTLINED.
    const int spacing = spacingFont ? spacingFont->GetHeight() : -1;
    Vexo::DrawWrappedText(g, Vexo::Rect(120, 50, 400, 100), Caption(stage), spacing, Vexo::kJustifyCentre);
}

} // namespace IronBarrage
