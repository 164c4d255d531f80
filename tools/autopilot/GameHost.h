#pragma once

// The whole game on the headless platform, run the way the program's main loop runs it, for a
// player made of code: the generated game folder, a scratch folder for settings and user data,
// no sound or music devices, and input only as window messages through the headless window
// system (mouse moves, buttons, keys), exactly the messages a player's mouse makes.
//
// Nothing here changes the game's state except what the main loop itself does; the players
// who drive it (BattlePilot, ScreenPilot) read the state to decide and answer with input.

#include "framework/platform/WindowMessage.h"
#include "framework/platform/headless/HeadlessPlatform.h"
#include "game/app/GameApp.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Vexo
{
class Widget;
}

namespace Autopilot
{

class PilotApp;

class GameHost
{
public:
    // gameFolder: the generated game ("ironbarrage" beside "data", "images" and so on).
    explicit GameHost(const std::string& gameFolder);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Starts the application, seeds both random generators from the seed and loads every
    // image; the title screen is left out (the host starts on an empty screen). False when the
    // game could not start (a fatal error; the message is on stderr).
    bool Start(uint32_t seed);

    IronBarrage::GameApp& App();
    const IronBarrage::GameApp& App() const;

    // One update step as the main loop runs it: the queued input, the update, the smooth motion
    // and the deferred deletion. With drawing on, every drawEvery-th step also draws the
    // changed widgets and presents them to the headless display.
    void Step();
    void SetDrawing(int every) { drawEvery = every; }
    // Called after every step (the soak's clock).
    std::function<void()> afterStep;
    // The game ended itself (a fatal error or a quit).
    bool Ended() const;

    // [SECTION] Input, in screen coordinates

    void MoveMouse(int x, int y);
    void PressLeft();
    void ReleaseLeft();
    void ClickLeft();
    void ClickRight();
    // Moves to the middle of the widget's hit rectangle and clicks there.
    void ClickOn(const Vexo::Widget* widget);
    bool LeftHeld() const { return leftHeld; }
    int MouseX() const { return mouseX; }
    int MouseY() const { return mouseY; }

private:
    void Post(Vexo::MessageKind kind);

    std::string scratch; // settings and user data of this run; removed at the end
    Vexo::HeadlessParts parts;
    std::unique_ptr<PilotApp> app;
    int mouseX = 320;
    int mouseY = 240;
    bool leftHeld = false;
    int drawEvery = 0; // 0: never draw
    int stepsTaken = 0;
};

} // namespace Autopilot
