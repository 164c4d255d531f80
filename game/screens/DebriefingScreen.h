#pragma once

// The debriefing after a won mission, laid over the battle: the left side darkens over the
// battle and counts up the mission's statistics and bonuses line by line; the grey right
// panel shows the player's rank insignia and title ("PROMOTION!" blinking when earned). The
// campaign is saved as it will stand at the start of the next mission as soon as the screen
// is made, so leaving the game here keeps the progress. The advance button goes on to the
// upgrade screen, or after missions 8 and 18 to a cut-scene.

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/Widget.h"

#include <memory>
#include <string>

namespace IronBarrage
{

class Battlefield;
class GameApp;

// The rules that turn a battle into the debriefing's figures.
struct DebriefingFigures
{
    int killPercentage = 0;
    int killBonus = 0;
    int friendlyFireBonus = 0;
    int survivalBonus = 0;
    int reinforcements = 0;

    // mission 0 to 18; lives as left in the application when the mission ended.
    static DebriefingFigures Of(int mission, int destroyed, int spawned, int friendliesLost, int lives);
};

// trunc(destroyed / spawned x 100); 0 when nothing was spawned.
int KillPercentage(int destroyed, int spawned);
// The rank (0 to 19) the debriefing shows for a profile's highest mission reached and the
// mission just won, and the insignia column for a rank.
int RankOf(int highestMission, int mission);
int InsigniaColumn(int rank);
const char* RankTitle(int rank);
inline constexpr int kRankCount = 20;

class DebriefingScreen : public Vexo::Widget, public Vexo::ButtonListener
{
public:
    static constexpr int kAdvanceId = 0;
    static constexpr int kMaxSteps = 10000;

    // Computes the figures, adds the bonuses to the score and saves the campaign.
    DebriefingScreen(GameApp* gameApp, Battlefield* over);
    ~DebriefingScreen() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    void Update() override;
    void Draw(Vexo::Graphics* g) override;
    void MarkDirty() override;
    using Vexo::Widget::MouseUp;
    void MouseUp(int mx, int my, int buttonIndex, int clickCount) override;

    using Vexo::ButtonListener::OnButtonPress;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;

    // The battle ends before this screen does (it no longer draws it).
    void ForgetBattle() { battle = nullptr; }
    Vexo::DialogButton* GetAdvanceButton() const { return advanceButton.get(); }
    // The label of the kill-bonus line, or "" when there is none.
    const char* KillBonusLabel() const;
    bool ShowsPromotion() const;
    int Rank() const;

    int fade = 0;  // darkening of the left side, 0 to 128
    int steps = 0; // updates counted, at most kMaxSteps; each line has its threshold
    DebriefingFigures target;
    int killBonusShown = 0;
    int friendlyFireBonusShown = 0;
    int survivalBonusShown = 0;
    int reinforcementsShown = 0;
    int totalShown = 0;
    int mission = 0;    // the mission won
    int destroyed = 0;  // enemies destroyed in the battle
    bool saved = false; // the campaign was written

private:
    // Adds one step of a bonus to its shown value and the total.
    void CountUp(int& shown, int goal);

    GameApp* app;        // not owned
    Battlefield* battle; // not owned
    std::unique_ptr<Vexo::DialogButton> advanceButton;
};

} // namespace IronBarrage
