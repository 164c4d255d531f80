/*
 * Plays one of two cut-scene movies in a child FlashWidget that sits beneath this screen, which
 * draws a green flash over it. OnAdded puts the movie into the same manager, starts it and gives
 * this screen the focus. For the middle movie, its end or a click sets the flash angle, and each
 * Update then raises it. Past the peak the upgrade screen is made once, the movie is dropped and
 * this screen moves to the top. At the end the screen leaves. For the final movie, a click records
 * the high score and opens the table or the menu. Leave and DropMovie each do their work once and
 * hand deletion to the app.
 */
#include "game/screens/CutsceneScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

// The id the movie reports with; OnMovieFinished ignores it.
constexpr int kMovieId = 0;

} // namespace

// Any value other than kFinal is treated as the middle movie.
CutsceneScreen::CutsceneScreen(GameApp* gameApp, int whichMovie)
    : which(whichMovie == kFinal ? kFinal : kMiddle), app(gameApp),
      movie(std::make_unique<FlashWidget>(kMovieId, this))
{
    movie->Resize(0, 0, 640, 480);
    if (which == kFinal)
        movie->backgroundColor = Vexo::Color(153, 51, 51, 255);
    else if (app)
        app->SwitchMusic(MUSIC_TITLE, kMusicTitleOrder);
    Resize(0, 0, 640, 480);
    mouseVisible = false; // until the screen has the focus: the click that led here must not skip
}

CutsceneScreen::~CutsceneScreen()
{
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
    if (app && app->cutscene.Widget() == this)
        app->cutscene = nullptr;
}

void CutsceneScreen::OnAdded(Vexo::WidgetManager* newManager)
{
    Widget::OnAdded(newManager);
    if (!newManager)
        return;
    if (movie)
    {
        // The movie goes to the bottom of the stack so that this screen's flash draws above it.
        newManager->AddWidget(movie.get());
        // A movie that cannot start reports its end at the next update step.
        movie->PlayMovie(which == kFinal ? kFinalMovie : kMiddleMovie);
        newManager->MoveToBottom(movie.get());
    }
    newManager->SetFocus(this);
}

void CutsceneScreen::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Widget::OnRemoved(oldManager);
    // The movie lives in the same manager as this screen, so it has to leave with it.
    if (oldManager && movie && oldManager->HasWidget(movie.get()))
        oldManager->RemoveWidget(movie.get());
}

void CutsceneScreen::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Widget::Resize(newX, newY, newWidth, newHeight);
    // The movie stays full screen whatever size this screen gets.
    if (movie)
        movie->Resize(0, 0, 640, 480);
}

void CutsceneScreen::FocusGained()
{
    if (isOver && mouseVisible)
        return;
    hasFocus = true;
    mouseVisible = true;
}

void CutsceneScreen::MouseDown(int mx, int my, int code)
{
    Widget::MouseDown(mx, my, code);
    // The first press without the focus only sets the focus, so the click that led here does not
    // skip the movie.
    if (hasFocus)
        Advance();
    hasFocus = true;
}

void CutsceneScreen::OnMovieFinished(int)
{
    // The zero check starts the flash only once; starting it again would rewind a flash already
    // under way.
    if (which == kMiddle && flashAngle == 0.0)
        flashAngle = kFlashStart;
}

void CutsceneScreen::Advance()
{
    // After Leave, a click does nothing.
    if (left)
        return;
    if (which == kMiddle)
    {
        if (flashAngle == 0.0)
            flashAngle = kFlashStart;
        return;
    }
    if (!app)
        return;
    // Positions 10 and up go to the main menu with the menu music; lower ones open the table at
    // that row.
    const int position = app->AddHighScore(false, true);
    if (position >= 10)
    {
        app->ShowMainMenu();
        app->PlayMenuMusic();
    }
    else
        app->ShowHighScores(false, position);
    Leave();
}

void CutsceneScreen::DropMovie()
{
    if (!movie)
        return;
    if (manager && manager->HasWidget(movie.get()))
        manager->RemoveWidget(movie.get());
    // This may run inside the movie's own update: it goes after the step.
    if (app)
        app->DeleteWidgetLater(movie.release());
    else
        movie.reset();
}

void CutsceneScreen::Leave()
{
    if (left)
        return;
    left = true;
    DropMovie();
    if (manager)
        manager->RemoveWidget(this);
    if (app)
    {
        if (app->cutscene.Widget() == this)
            app->cutscene = nullptr;
        app->DeleteWidgetLater(this);
    }
}

void CutsceneScreen::Update()
{
    Widget::Update();
    // An angle of 0 means no flash. After Leave the screen stops changing.
    if (flashAngle <= 0.0 || left)
        return;
    flashAngle += kFlashStep;
    // From 0.2 in steps of 0.05 the peak is passed after about 28 updates, and kFlashEnd is
    // reached after about 59.
    if (flashAngle > kFlashPeak && !upgradeShown)
    {
        // Once, whatever the application's screen pointers say.
        upgradeShown = true;
        if (app)
            app->ShowUpgradeScreen();
        DropMovie();
        mouseVisible = false;
        // Moving to the top lets the rest of the flash fade out over the upgrade screen that was
        // just made.
        if (manager)
            manager->MoveToTop(this);
    }
    if (flashAngle >= kFlashEnd)
    {
        Leave();
        return;
    }
    MarkDirty();
}

void CutsceneScreen::Draw(Vexo::Graphics* g)
{
    if (flashAngle <= 0.0)
        return;
    // Alpha is sin(angle) times 255: about 255 at the peak and close to 0 near pi. max keeps it
    // from going negative.
    g->SetColor(Vexo::Color(0, 255, 0, std::max(0, int(std::sin(flashAngle) * 255))));
    g->FillRect(0, 0, 640, 480);
}

} // namespace IronBarrage
