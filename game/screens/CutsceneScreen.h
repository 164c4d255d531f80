#pragma once

// A cut-scene movie of the campaign, over the whole screen. The middle movie
// ("images\middle.swf", after the ninth mission) ends, or is clicked away, in a green flash at whose
// peak the upgrade screen is made underneath; the flash then fades off it and the cut-scene
// goes. The final movie ("images\final.swf", after the last mission) stays until it is clicked:
// the won campaign then enters the mission high-score table and the table is shown with the
// new row blinking, or the main menu when the score did not qualify.
//
// As on the title screen, a click only counts once the screen has had the focus, so the click
// that ended the debriefing does not also skip the movie.

#include "framework/widgets/Widget.h"
#include "game/screens/FlashWidget.h"
#include "game/screens/MovieListener.h"

#include <memory>

namespace IronBarrage
{

class GameApp;

class CutsceneScreen : public Vexo::Widget, public MovieListener
{
public:
    static constexpr int kMiddle = 0;
    static constexpr int kFinal = 1;
    static constexpr const char* kMiddleMovie = "images\\middle.swf";
    static constexpr const char* kFinalMovie = "images\\final.swf";
    static constexpr double kFlashStart = 0.2;
    static constexpr double kFlashStep = 0.05;
    static constexpr double kFlashPeak = 1.57; // the upgrade screen is made here
    static constexpr double kFlashEnd = 3.141;

    // which: kMiddle or kFinal. The middle movie brings in the title music.
    CutsceneScreen(GameApp* gameApp, int which);
    ~CutsceneScreen() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    using Vexo::Widget::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void Update() override;
    void Draw(Vexo::Graphics* g) override;
    void FocusGained() override;
    using Vexo::Widget::MouseDown;
    void MouseDown(int mx, int my, int code) override;

    // The middle movie's end starts the flash; the final movie's end changes nothing.
    void OnMovieFinished(int id) override;
    // What a click does: the middle movie's flash starts; the final movie leads to the scores.
    void Advance();

    int Which() const { return which; }
    double FlashAngle() const { return flashAngle; }
    FlashWidget* GetMovie() const { return movie.get(); }

private:
    void DropMovie();
    void Leave();

    const int which;
    double flashAngle = 0.0; // 0: no flash
    bool upgradeShown = false;
    bool left = false;
    GameApp* app; // not owned
    std::unique_ptr<FlashWidget> movie;
};

} // namespace IronBarrage
