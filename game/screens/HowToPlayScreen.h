#pragma once

// "HOW TO PLAY": a demonstration battle whose mouse is moved by a script in four stages, each
// with its caption, over the "help" picture, with "Do not show this screen at startup" and OK.
//
//   stage 0  the tank follows the swaying pointer and fires in bursts
//   stage 1  a fighter drops a bomb and a small helicopter fires at the tank, which shoots
//            twice and dodges
//   stage 2  the friendly supply helicopter crosses and drops a nuke crate for the tank
//   stage 3  fighters fill the sky and a nuke clears it; then the script starts again
//
// The screen is a Battlefield built as a demonstration: it runs the battle's own objects and
// steps (without scrolling, waves, supply drops, cooldowns, the ready countdown or the level's
// end), while its nukes, shield, lives, statistics and random choices are its own, so watching
// it changes nothing of the real game. The player's mouse and keys do not reach the battle.
// Craft and bombs that this build has no class for are left out and the script keeps its
// timing.
//
// Shown from the main menu, from the options dialog's HELP (over a paused battle, too) and
// before a first survival game or mission. OK reports id 63 to the next listener, which
// removes the screen and starts the game; without one, OK closes the screen and brings back
// what it covered.

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/WidgetCallbacks.h"
#include "game/battle/Battlefield.h"
#include "game/screens/DialogParts.h"
#include "game/screens/GameButton.h"

#include <memory>

namespace IronBarrage
{

class HowToPlayScreen : public Battlefield, public Vexo::ButtonListener, public Vexo::CheckboxCallback
{
public:
    static constexpr int kOkId = 63;
    static constexpr int kSkipId = 0;
    static constexpr int kStageCount = 4;

    // next: the listener of OK (id 63), or nullptr for the screen itself. Not owned.
    HowToPlayScreen(GameApp* gameApp, Vexo::ButtonListener* next);
    ~HowToPlayScreen() override;

    // The caption of a stage ("" for another number).
    static const char* Caption(int stage);

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    using Vexo::Widget::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void Update() override;
    void UpdateSmooth(float fraction) override;
    void Draw(Vexo::Graphics* g) override;

    // The player's input reaches the widget only: the demonstration neither steers, fires nor
    // pauses.
    void MouseMove(int mx, int my) override;
    void MouseDrag(int mx, int my) override;
    using Vexo::Widget::MouseDown;
    using Vexo::Widget::MouseUp;
    void MouseDown(int mx, int my, int buttonIndex, int clickCount) override;
    void MouseUp(int mx, int my, int buttonIndex, int clickCount) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void KeyChar(char c) override;
    void KeyDown(int key) override;
    void KeyUp(int key) override;

    using Vexo::ButtonListener::OnButtonPress;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;
    void OnCheckboxToggled(int id, bool checked) override;

    int Stage() const { return stage; }
    int Step() const { return step; }
    int NukesShown() const { return nukesShown; }
    // The column of the "mouse" picture shown (1 the left button held, 2 the right), or -1
    // in the stages that show no mouse.
    int MouseColumn() const;
    // The stage-1 fighter and helicopter and the stage-2 supply helicopter while they are
    // still in the battle, else nullptr.
    EnemyCraft* Fighter() const;
    EnemyCraft* Copter() const;
    EnemyCraft* Supplier() const;
    GameButton* GetOkButton() const { return okButton.get(); }
    Vexo::Checkbox* GetSkipBox() const { return skipBox.get(); }

private:
    void RunStage();
    void StageFire();
    void StageDodge();
    void StageSupply();
    void StageNuke();
    void StartStage(int next);
    // A craft of the type placed on the demonstration's line: y 140, entering on the left,
    // moving right at 2 pixels an update, worth nothing. nullptr without such a craft.
    EnemyCraft* LaunchCraft(int type);
    EnemyCraft* Alive(EnemyCraft* c, int type, bool isFriendly) const;
    void StepBattle();
    void DrawPointer(Vexo::Graphics* g) const;
    void DrawMouseAndCaption(Vexo::Graphics* g) const;

    std::unique_ptr<GameButton> okButton;
    std::unique_ptr<Vexo::Checkbox> skipBox;
    DialogParts parts;
    int stage = 0;
    int step = 0;
    double angle = 0.0;
    int nukesShown = 0;
    // The demonstration's craft (in the craft list; checked there before every use).
    EnemyCraft* fighter = nullptr;
    EnemyCraft* copter = nullptr;
    EnemyCraft* supplier = nullptr;
    double supplierX = 0.0; // where the supply helicopter is, or would be without one
    bool crateDropped = false;
};

} // namespace IronBarrage
