#pragma once

// One weapon system's panel on the upgrade screen: the system's picture (a click on it raises
// the level like the plus button), its level, and the plus and minus buttons, which glow while
// the mouse is over them. The panel glows while the mouse is over it and tells the screen which
// system to describe.

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Widget.h"

#include <memory>

namespace IronBarrage
{

class GameApp;
class UpgradeScreen;

// The plus (id 0) or minus (id 1) button of a panel: drawn only as an additive glow.
class UpgradeLevelButton : public Vexo::ButtonWidget
{
public:
    static constexpr int kPlusId = 0;
    static constexpr int kMinusId = 1;

    UpgradeLevelButton(GameApp* gameApp, Vexo::ButtonListener* panel, int buttonId, int panelColumn);

    void Update() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Draw(Vexo::Graphics* g) override;

    int glow = 0;      // 0 to 255
    int glowSpeed = 0; // added per update until an end is reached
    int column;        // the panel's column: 0 left, 1 right

private:
    GameApp* app; // not owned
};

class UpgradePanel : public Vexo::Widget, public Vexo::ButtonListener
{
public:
    static constexpr int kPictureId = 0; // raises the level like the plus button

    // system 0 to 5; its column and row follow from it. Placed by the constructor.
    UpgradePanel(GameApp* gameApp, UpgradeScreen* owner, int systemIndex);
    ~UpgradePanel() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    void Update() override;
    void Draw(Vexo::Graphics* g) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int mx, int my) override;

    void OnButtonEnter(int id) override;
    void OnButtonLeave(int id) override;
    void OnButtonHover(int id, int bx, int by) override;
    using Vexo::ButtonListener::OnButtonPress;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;

    UpgradeLevelButton* GetPlusButton() const { return plusButton.get(); }
    UpgradeLevelButton* GetMinusButton() const { return minusButton.get(); }
    Vexo::ButtonWidget* GetPictureButton() const { return pictureButton.get(); }

    int system;
    int glow = 0; // 0 to 255
    int column;   // 0 left, 1 right

private:
    bool MouseInside() const;
    int Pan() const { return 3 * x - 684; }

    GameApp* app;          // not owned
    UpgradeScreen* screen; // not owned
    std::unique_ptr<UpgradeLevelButton> plusButton;
    std::unique_ptr<UpgradeLevelButton> minusButton;
    std::unique_ptr<Vexo::ButtonWidget> pictureButton;
};

} // namespace IronBarrage
