#pragma once

// The theatre map before each campaign mission: the view zooms in on the mission's area, the
// area is lifted out of the darkened map and carried to the left half, and the panel fades in
// with the mission's number, name and briefing and the "ENEMY INTEL" entry, which cycles
// through the enemy types of the mission (a click on it shows the next one). Clicking the area
// or "Click here to invade!" launches the mission: the area swells in red, the battle (or,
// before a first game, the how-to-play screen) starts underneath, and the map flashes red
// over it and leaves.

#include "framework/graphics/Rect.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/Widget.h"
#include "game/app/ContentFiles.h"

#include <memory>
#include <vector>

namespace IronBarrage
{

class GameApp;
class SpriteSheet;

class MissionMapScreen : public Vexo::Widget, public Vexo::ButtonListener
{
public:
    static constexpr int kInvadeLinkId = 0;
    static constexpr int kIntelLinkId = 1;
    static constexpr int kHowToPlayOkId = 63;
    static constexpr int kIntelPeriod = 300; // updates between two intel entries
    static constexpr int kAreaCentreX = 160; // where the lifted area comes to rest
    static constexpr int kAreaCentreY = 270;

    explicit MissionMapScreen(GameApp* gameApp);
    ~MissionMapScreen() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    void Update() override;
    void Draw(Vexo::Graphics* g) override;
    void MouseMove(int mx, int my) override;
    using Vexo::Widget::MouseUp;
    void MouseUp(int mx, int my, int buttonIndex, int clickCount) override;

    using Vexo::ButtonListener::OnButtonPress;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;

    // The mission's area on the map (0 to 9) and where its picture's top-left corner lies.
    static Vexo::Point AreaOrigin(int level);
    // Every craft type 1 to 21 that appears in the waves, in increasing order.
    static std::vector<int> EnemyTypes(const WaveList& waves);

    // The view rectangle (x1, y1, x2, y2): the framed area, then the lifted area's place.
    double x1 = 0.0, y1 = 0.0, x2 = 640.0, y2 = 480.0;
    bool zooming = true;     // the view closes in on the area
    bool moving = true;      // the lifted area travels to the left half
    bool hover = false;      // the mouse is on the area
    int mapFade = 0;         // 0 to 255: darkening of the map, strength of the lifted area
    int panelFade = 0;       // 0 to 255: the texts and the links
    int startDelay = 50;     // updates before anything moves
    int hoverGlow = 0;       // 0 to 255: green turning red under the mouse
    double launchZoom = 0.0; // 0: not launching
    int exitCountdown = -1;  // -1: not leaving; counts down the red flash; 0: done
    int intelTimer = 0;
    int intelIndex = 0;
    bool intelAutoCycle = true;
    bool howToPlayOpened = false; // the how-to-play screen came before the battle
    std::vector<int> enemyTypes;  // craft ids of the mission, increasing

    Vexo::HyperlinkWidget* GetInvadeLink() const { return invadeLink.get(); }
    Vexo::HyperlinkWidget* GetIntelLink() const { return intelLink.get(); }
    int Level() const { return level; }

private:
    void StartLaunch();
    // The area's picture for drawing and hit tests, or nullptr.
    SpriteSheet* AreaSheet() const;
    void DrawPanel(Vexo::Graphics* g) const;
    void DrawIntel(Vexo::Graphics* g, int alpha) const;
    // The map leaves: behind the how-to-play screen until its OK, otherwise for good.
    void Leave();

    GameApp* app; // not owned
    std::unique_ptr<Vexo::HyperlinkWidget> invadeLink;
    std::unique_ptr<Vexo::HyperlinkWidget> intelLink;
    int level = 0; // the mission's landscape
};

} // namespace IronBarrage
