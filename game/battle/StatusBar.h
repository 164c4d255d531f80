#pragma once

// The strip at the top of the battle screen: score (or survival time), spare tanks, mission
// progress on the landscape's little map, the megalaser's parts or charge, and the MENU button
// that opens the pause menu. A widget of its own in front of the battle, owned by it.

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

#include <memory>

namespace IronBarrage
{

class Battlefield;
class GameApp;
class GameButton;

class StatusBar : public Vexo::Widget, public Vexo::ButtonListener
{
public:
    static constexpr int kMenuButtonId = 0;

    explicit StatusBar(Battlefield& owner);
    ~StatusBar() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    void Update() override;
    void Draw(Vexo::Graphics* g) override;

    // The MENU button: sounds, and the pause menu on the click.
    using Vexo::ButtonListener::OnButtonPress;
    void OnButtonPress(int buttonId) override;
    void OnButtonClick(int buttonId) override;

    GameButton* GetMenuButton() const { return menuButton.get(); }

private:
    Battlefield& battle;
    GameApp* app;
    std::unique_ptr<GameButton> menuButton;
};

} // namespace IronBarrage
