#pragma once

// "TOP 10 HEROES": the mission and survival high-score tables, one at a time, over the nuke
// picture with glowing sparks rising from the bottom edge. MISSION and SURVIVAL switch tables,
// RESET puts the shown table back to its defaults after a question, MAIN returns to the main
// menu. A result that has just entered a table blinks on its own table.
//
// Shown from the main menu, after a game whose result entered a table, and after the final
// movie; the application creates it (GameApp::ShowHighScores).

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/screens/GameButton.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace IronBarrage
{

class GameApp;
struct HighScoreEntry;

class HighScoreScreen : public Vexo::Widget, public Vexo::ButtonListener
{
public:
    // Button ids
    static constexpr int kMainId = 0;
    static constexpr int kMissionId = 1;
    static constexpr int kSurvivalId = 2;
    static constexpr int kResetId = 3;
    // Answers of the reset question
    static constexpr int kResetSurvivalYesId = 4;
    static constexpr int kResetMissionYesId = 5;
    static constexpr int kResetNoId = 34;

    static constexpr int kNoHighlight = 10;
    static constexpr int kSparkInterval = 10;   // update steps between two rows of sparks
    static constexpr int kSparksPerRow = 17;    // x = 0, 40, ..., 640
    static constexpr double kSparkFade = 0.015; // brightness lost per update step

    struct Spark
    {
        double x;
        double y;
        double brightness; // 1.0 when it appears; gone at 0
        double speed;      // pixels a step upwards, 1.0 to 3.999
    };

    // highlightedRow: the row (0 to 9) of a result that has just entered the table shown first
    // (the table of the mode just played); 10 for none. The highlight stays with that table.
    HighScoreScreen(GameApp* gameApp, bool showSurvival, int highlightedRow);
    ~HighScoreScreen() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    using Vexo::Widget::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void Update() override;
    void Draw(Vexo::Graphics* g) override;

    using Vexo::ButtonListener::OnButtonPress;
    void OnButtonPress(int buttonId) override;
    void OnButtonClick(int buttonId) override;

    // The survival time of a table value (200 units a second): "MM:SS" below an hour,
    // "H:MM:SS" from one hour on.
    static std::string FormatSurvivalTime(int value);
    // The LVL column: "WIN" for a won campaign, else the mission number counted from 1.
    static std::string FormatLevel(int mission);
    // The column of "smallinsignia" for a profile's highest mission, or -1 for none.
    static int InsigniaColumn(int highestMission);
    // The alpha of the highlighted row at an update count.
    static int BlinkAlpha(int updateCount);

    bool IsShowingSurvival() const { return showingSurvival; }
    int GetHighlightedRow() const { return highlightedRow; }
    bool IsHighlightSurvival() const { return highlightIsSurvival; }
    const std::vector<Spark>& GetSparks() const { return sparks; }
    GameButton* GetButton(int buttonId) const;

private:
    void AskToReset();
    void Reset(bool survival);
    void DrawSurvivalRow(Vexo::Graphics* g, const HighScoreEntry& entry, int baseline);
    void DrawMissionRow(Vexo::Graphics* g, const HighScoreEntry& entry, int baseline);
    // Centres text across the screen, then moves it so that its centre lies at x.
    void DrawCentredAt(Vexo::Graphics* g, int centreX, int baseline, const std::string& text);
    // Removes the screen and hands it to the deferred deletion; the application forgets it.
    void Close();

    GameApp* app; // not owned
    std::array<std::unique_ptr<GameButton>, 4> buttons;
    std::vector<Spark> sparks;
    bool showingSurvival = false;
    int highlightedRow = kNoHighlight; // 0 to 9, or kNoHighlight
    bool highlightIsSurvival = false;  // the table the highlighted row belongs to
};

} // namespace IronBarrage
