#pragma once

// The game's home screen: the menu picture with six glowing hot spots (campaign, survival,
// high scores, options, how to play, quit), a greeting for the current player with a link to
// the player selection, the "atmenu" logo that fades out while a hot spot is under the mouse,
// and the hot spot's description fading in in its place.
//
// The application creates the menu whenever the game returns to it; a choice that starts a
// game (or shows the high scores) removes the menu and hands it to the deferred deletion.

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/Widget.h"
#include "game/screens/MainMenuButton.h"
#include "game/screens/MenuGlow.h"

#include <array>
#include <memory>
#include <string>

namespace IronBarrage
{

class GameApp;

class MainMenuScreen : public Vexo::Widget, public Vexo::ButtonListener
{
public:
    // Button ids
    static constexpr int kCampaignId = 0;
    static constexpr int kSurvivalId = 1;
    static constexpr int kHighScoresId = 2;
    static constexpr int kHowToPlayId = 4;
    static constexpr int kQuitId = 5;
    static constexpr int kOptionsId = 6; // reported to the application, which opens the options
    static constexpr int kQuitYesId = 35;
    static constexpr int kQuitNoId = 36;
    static constexpr int kPlayerLinkId = 100;

    static constexpr int kButtonCount = 6;
    static constexpr int kQuitMessageCount = 10;
    static constexpr int kFadeStep = 12;      // logo fade per update step
    static constexpr int kSurvivalStages = 3; // campaign stages that unlock survival

    explicit MainMenuScreen(GameApp* gameApp);
    ~MainMenuScreen() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    void Update() override;
    void Draw(Vexo::Graphics* g) override;

    using Vexo::ButtonListener::OnButtonPress;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;

    // The glow goes while the how-to-play screen borrows the menu, and comes back with it.
    void DestroyGlow() { glow.reset(); }
    void CreateGlow();

    // Button `order` (0 to 5, in the order of the hot spots) and its description for the
    // current player.
    MainMenuButton* GetButton(int order) const { return buttons[size_t(order)].get(); }
    std::string GetHoverText(int order) const;
    Vexo::HyperlinkWidget* GetPlayerLink() const { return playerLink.get(); }
    MenuGlow* GetGlow() const { return glow.get(); }
    int GetFade() const { return fade; }
    // True when the current player may play survival.
    bool IsSurvivalUnlocked() const;

    static const char* QuitMessage(int index);

    bool suppressDraw = false; // Draw draws nothing while set

private:
    // What the picture is drawn from; each step marks for redrawing only the parts whose
    // inputs changed (an idle menu redraws nothing).
    struct Look
    {
        int glow = -1;
        int fade = -1;
        std::array<int, kButtonCount> hover{};
        std::string greeting;
        bool suppressed = false;
        bool operator==(const Look&) const = default;
    };
    Look CurrentLook() const;
    void MarkChanges();

    // Removes the menu and hands it to the deferred deletion; the application forgets it.
    void Close();
    void ChooseCampaign();
    void ChooseSurvival();
    void AskToQuit();

    Look marked;            // as last marked for redrawing
    bool markedAll = false; // a first picture was asked for
    int fade = 0;           // 0 to 255: strength of the "atmenu" logo
    GameApp* app;           // not owned
    std::unique_ptr<Vexo::HyperlinkWidget> playerLink;
    std::array<std::unique_ptr<MainMenuButton>, kButtonCount> buttons;
    std::unique_ptr<MenuGlow> glow;
};

} // namespace IronBarrage
