#pragma once

// The armory between campaign missions: the tank in the middle with its fitted weapons, one
// panel per weapon system on offer (two more systems with each mission, up to all six), a
// description of the system under the mouse, and the upgrade points left (one per mission
// completed, up to 18). "GO!" goes on to the next mission's map once every point is spent;
// "MAIN" returns to the main menu. Both save the campaign first. The levels change in the
// application at once; leaving with points unspent keeps them for the next visit, which
// counts them again from the mission and the levels.

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/screens/GameButton.h"
#include "game/screens/MenuGlow.h"
#include "game/screens/UpgradePanel.h"

#include <array>
#include <memory>

namespace IronBarrage
{

class GameApp;

class UpgradeScreen : public Vexo::Widget, public Vexo::ButtonListener
{
public:
    static constexpr int kGoId = 1000;
    static constexpr int kMainId = 1001;
    static constexpr int kSystemCount = 6;
    static constexpr int kMaxLevel = 3;
    static constexpr int kMaxPoints = 18;

    // The six weapon systems in the order they are offered.
    struct System
    {
        const char* name;
        const char* description;
        const char* nextLevel; // while fitted below the maximum
    };
    static const System& SystemInfo(int system);

    explicit UpgradeScreen(GameApp* gameApp);
    ~UpgradeScreen() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    void Update() override;
    void Draw(Vexo::Graphics* g) override;
    void MouseMove(int mx, int my) override;

    using Vexo::ButtonListener::OnButtonPress;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;

    // The level of a system (0 to 5) in the running game.
    int Level(int system) const;
    // One level up (with a point left and below the maximum) or down (when fitted); false
    // when nothing changed.
    bool Raise(int system);
    bool Lower(int system);
    int PointsLeft() const { return pointsAvailable - pointsSpent; }
    // The text under the armory's title when no system is under the mouse.
    std::string IdleText() const;

    GameButton* GetGoButton() const { return goButton.get(); }
    GameButton* GetMainButton() const { return mainButton.get(); }
    UpgradePanel* GetPanel(int system) const
    {
        return system < offered ? panels[size_t(system)].get() : nullptr;
    }

    std::array<int, kSystemCount> flash{}; // 255 after a change, fading by 2
    int pointsSpent = 0;
    int pointsAvailable = 0;
    int hoverSystem = -1; // the system under the mouse, -1 for none
    int offered = 0;      // systems on offer, 2 to 6

private:
    // Saves the campaign; a failed write is reported once the next screen is up.
    bool Save();
    void ReportFailedSave();

    GameApp* app; // not owned
    std::unique_ptr<GameButton> goButton;
    std::unique_ptr<GameButton> mainButton;
    std::array<std::unique_ptr<UpgradePanel>, kSystemCount> panels;
    std::unique_ptr<MenuGlow> glow;
};

} // namespace IronBarrage
