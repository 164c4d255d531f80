#pragma once

// The first screen of the program. It plays the intro movie (a click skips it once the screen
// has the focus); when the movie is over the title picture emerges from white, the loading
// thread starts and the loading bar rises from below and fills; when loading is done the bar's
// slider slides across, "CLICK HERE TO PLAY" appears, and a click on it opens the main menu.
// Once the picture is fully shown the Stormhull badge glows up once.

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/HyperlinkWidget.h"
#include "framework/widgets/Widget.h"
#include "game/screens/FlashWidget.h"
#include "game/screens/MovieListener.h"

#include <memory>

namespace IronBarrage
{

class GameApp;

class TitleScreen : public Vexo::Widget, public Vexo::ButtonListener, public MovieListener
{
public:
    static constexpr int kMovieOn = 256;     // fade while the movie plays
    static constexpr int kBarSlideEnd = 304; // the slider's last place; the link shows after it
    static constexpr const char* kIntroMovie = "images\\intro.swf";

    explicit TitleScreen(GameApp* gameApp);
    ~TitleScreen() override;

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    using Vexo::Widget::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void Update() override;
    void Draw(Vexo::Graphics* g) override;
    void FocusGained() override;
    using Vexo::Widget::MouseDown;
    void MouseDown(int mx, int my, int code) override;

    using Vexo::ButtonListener::OnButtonPress;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;

    // The movie ended or was skipped: the title emerges and the loading thread starts.
    void OnMovieFinished(int id) override;
    // The application has finished loading: the slider starts across.
    void LoadingDone();

    int GetFade() const { return fade; }
    double GetBadgeAngle() const { return badgeAngle; }
    int GetBarSlide() const { return barSlide; }
    FlashWidget* GetMovie() const { return movie.get(); }
    Vexo::HyperlinkWidget* GetLink() const { return link.get(); }

private:
    // What the picture is drawn from; the parts whose inputs changed since the last step are
    // marked for redrawing, and nothing else.
    struct Look
    {
        int fade = -1;
        double badgeAngle = -1.0;
        int barSlide = -1;
        int glow = -1;
        double loading = -1.0;
        bool operator==(const Look&) const = default;
    };
    Look CurrentLook() const;
    void MarkChanges();

    Look marked;             // as last marked for redrawing
    int fade = kMovieOn;     // 256 while the movie plays, then 255 down to 0 (white veil)
    double badgeAngle = 0.0; // 0 to 3.1415: the badge's glow once the veil is gone
    int barSlide = 0;        // 0 while loading, then 4 up to kBarSlideEnd
    GameApp* app;            // not owned
    std::unique_ptr<Vexo::HyperlinkWidget> link;
    std::unique_ptr<FlashWidget> movie;         // none once the movie is over
    std::unique_ptr<FlashWidget> finishedMovie; // kept to the end without an application
};

} // namespace IronBarrage
