#pragma once

// "GAME OVER" (dialog id 40): over the paused battle once its last tank is lost and the sky
// has cleared, the run's results (a mission's score, a survival run's time and the player's
// best time, then the enemies destroyed, the kill percentage and the friendlies destroyed),
// with "NEW HIGH SCORE" or "TOP 10 TIME" blinking when the result entered its table.
//
// TRY AGAIN starts a new game of the same kind: another survival run, a new campaign after a
// loss in the first mission, otherwise the lost mission's saved progress. QUIT shows the
// high-score table of the mode with the new row blinking, or the main menu when the result
// did not enter it. Both end the battle.

#include "framework/widgets/Dialog.h"
#include "game/screens/DialogParts.h"
#include "game/screens/GameButton.h"

#include <memory>
#include <string>

namespace IronBarrage
{

class Battlefield;
class GameApp;

class GameOverDialog : public Vexo::Dialog
{
public:
    static constexpr int kDialogId = 40;
    static constexpr int kTryAgainId = 41;
    static constexpr int kQuitId = 42;

    static constexpr int kWidth = 360;
    static constexpr int kMissionHeight = 220;
    static constexpr int kSurvivalHeight = 240;

    // Over the application's battle, which it pauses; the high-score position is the battle's.
    explicit GameOverDialog(GameApp* gameApp);
    ~GameOverDialog() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    using Vexo::Dialog::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void Update() override;
    void Draw(Vexo::Graphics* g) override;

    using Vexo::Dialog::OnButtonPress;
    void OnButtonPress(int buttonId) override;
    void OnButtonClick(int buttonId) override;

    // A time of 200 units a second as the game shows it: "mm:ss", or "h:mm:ss" from an hour.
    static std::string FormatTime(int units);
    // trunc(destroyed / spawned x 100); 0 when nothing was spawned.
    static int KillPercentage(int destroyed, int spawned);

    // The first line: the label, or the blinking high-score note while it shows.
    std::string FirstLine() const;
    // The label and value columns, one line each.
    std::string Labels() const;
    std::string Values() const;

    GameButton* GetTryAgainButton() const { return tryAgainButton.get(); }
    GameButton* GetQuitButton() const { return quitButton.get(); }

    GameApp* app; // not owned
    // What the run was, read from the battle at construction (the battle may be gone later).
    bool survival = false;
    int highScorePosition = 10;
    int survivalTime = 0;

private:
    void TryAgain();
    void Quit();

    Battlefield* battle; // not owned; the application's battle at construction
    std::unique_ptr<GameButton> tryAgainButton;
    std::unique_ptr<GameButton> quitButton;
    DialogParts parts;
};

} // namespace IronBarrage
