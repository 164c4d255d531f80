#pragma once

// The full-screen pause over a battle: the scene darkened, "Paused - Press spacebar or click
// anywhere to continue", music and sound effects silent. Opened by the battle (the space bar,
// the application losing the focus, a battle that starts while the window is inactive) through
// GameApp::OpenPauseOverlay; the first release of the space bar or press of any mouse button
// closes it.
//
// Closing brings the sound back to the player's levels, gives the battle the keyboard focus
// and clears its fire flag; the battle goes on at once when the mouse is over the window, and
// otherwise stays paused until the mouse comes back. The overlay then leaves the widget manager
// and is handed to the deferred deletion (it closes from inside its own input handlers).

#include "framework/widgets/Widget.h"

namespace IronBarrage
{

class Battlefield;
class GameApp;

class PauseOverlay : public Vexo::Widget
{
public:
    static constexpr const char* kText = "Paused - Press spacebar or click anywhere to continue";

    // Pauses the battle (its paused flag, without the pause of its sounds) and silences the
    // music and the sound effects, keeping the player's levels.
    PauseOverlay(GameApp* gameApp, Battlefield* pausedBattle);
    // Gives the sound back if the overlay was never closed.
    ~PauseOverlay() override;

    // Takes the keys back from the battle beneath (a battle that starts while the window is
    // inactive opens the overlay before it is given the focus).
    void Update() override;
    void Draw(Vexo::Graphics* g) override;
    void KeyUp(int key) override;
    using Vexo::Widget::MouseDown;
    void MouseDown(int mx, int my, int buttonIndex, int clickCount) override;

    // Music and sound effects silent again (the application regaining the focus unmutes them).
    void Silence();
    // Closes the overlay as the space bar or a click does; once only.
    void Close();
    bool IsClosed() const { return closed; }

    GameApp* app;        // not owned
    Battlefield* battle; // not owned; used only while it is still the application's battle

private:
    void RestoreSound();

    bool closed = false;
};

} // namespace IronBarrage
