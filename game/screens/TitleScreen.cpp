/*
 * Runs the title screen as a small state machine keyed on fade, badgeAngle and barSlide. The intro
 * movie plays first while fade holds kMovieOn. OnMovieFinished sets fade to 255 and starts
 * loading. Update then thins the white veil, swings the badge and slides the bar forward. Update
 * ends with MarkChanges, which compares the inputs of Draw against the last marked Look and
 * redraws only what changed. The link appears only when the slider reaches its end, and clicking
 * it hands over to the main menu.
 */
#include "game/screens/TitleScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/sound/MusicInterface.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr int kLinkId = 0;
constexpr int kMovieId = 0;
constexpr int kFadeStep = 2;        // veil per update step
constexpr double kBadgeStep = 0.02; // badge angle per update step
constexpr double kBadgeEnd = 3.1415;
constexpr int kBarSlideStep = 10;
const Vexo::Rect kBarClip(168, 0, 304, 480); // the part of the bar the bullet and slider show in
constexpr int kBadgeX = 530;                 // the badge's centre
constexpr int kBadgeY = 260;
constexpr int kBarY = 422; // the loading bar's centre once the veil is gone

// The pulse of the loading bar's glow at a step count.
int GlowLevel(int steps)
{
    // The cosine keeps the result between 127 and 255; steps 0 gives cos(0) = 1, so 64 + 191 =
    // 255.
    return int(std::cos((steps % 1570) * 0.04) * 64 + 191);
}

// The smallest rectangle around a sheet's cel drawn centred at (cx, cy).
Vexo::Rect CentredCel(GameApp* app, int imageId, int cx, int cy)
{
    SpriteSheet* sheet = app ? app->GetSheet(imageId) : nullptr;
    if (!sheet)
        return Vexo::Rect();
    const int w = sheet->GetCelWidth();
    const int h = sheet->GetCelHeight();
    // One pixel of margin on every side. A 100 by 40 cel centred at (320, 422) gives (269, 401,
    // 102, 42).
    return Vexo::Rect(cx - w / 2 - 1, cy - h / 2 - 1, w + 2, h + 2);
}

void DrawCentred(GameApp* app, Vexo::Graphics* g, int imageId, int cx, int cy, int column = 0)
{
    if (SpriteSheet* sheet = app->GetSheet(imageId))
        sheet->DrawCel(g, cx, cy, true, column);
}

} // namespace

TitleScreen::TitleScreen(GameApp* gameApp)
    : app(gameApp), link(std::make_unique<Vexo::HyperlinkWidget>(kLinkId, this)),
      movie(std::make_unique<FlashWidget>(kMovieId, this))
{
    link->label = "CLICK HERE TO PLAY";
    if (app)
        link->SetFont(app->GetFont(FONT_RUBBERSTAMP_LET20));
    link->linkColor = Vexo::Color(255, 192, 0);
    link->linkOverColor = Vexo::Color(255, 255, 255);
    link->underlineThickness = 0;
    // The link stays hidden until the slider has finished its slide in Update.
    link->SetVisible(false);
    if (app && app->musicInterface)
        app->musicInterface->PlayMusic(MUSIC_TITLE, kMusicTitleOrder, true);
    Resize(0, 0, 640, 480);
    mouseVisible = false; // until the screen has the focus: the click that started it must not skip
}

TitleScreen::~TitleScreen()
{
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
    if (!app)
        return;
    if (app->titleScreen.get() == this)
        app->titleScreen = nullptr;
    // The title's pictures are not needed again.
    for (int row = IMAGE_TITLE; row <= IMAGE_LOADINGGLOW; ++row)
        if (SpriteSheet* sheet = app->GetSheet(row))
            sheet->SetImage(nullptr, 1, 1);
    app->PlayEffect(SOUND_V_STORMHULL, 0);
}

void TitleScreen::OnAdded(Vexo::WidgetManager* newManager)
{
    Widget::OnAdded(newManager);
    if (!newManager)
        return;
    newManager->AddWidget(link.get());
    if (movie)
    {
        newManager->AddWidget(movie.get());
        // A movie that cannot start reports its end at the next update step.
        movie->PlayMovie(kIntroMovie);
        // The movie sits under every other widget in the manager.
        newManager->MoveToBottom(movie.get());
    }
    newManager->SetFocus(this);
}

void TitleScreen::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Widget::OnRemoved(oldManager);
    if (!oldManager)
        return;
    // Each part is checked first because the movie may already have been removed by
    // OnMovieFinished.
    if (oldManager->HasWidget(link.get()))
        oldManager->RemoveWidget(link.get());
    if (movie && oldManager->HasWidget(movie.get()))
        oldManager->RemoveWidget(movie.get());
}

void TitleScreen::Resize(int newX, int newY, int newWidth, int newHeight)
{
    Widget::Resize(newX, newY, newWidth, newHeight);
    if (movie)
        movie->Resize(0, 0, 640, 480);
    const int linkWidth = link->GetFont() ? link->GetFont()->StringWidth(link->label) : 0;
    // The link is centred on x = 320; with no font its width is 0.
    link->Resize(320 - linkWidth / 2, 405, linkWidth, 29);
}

void TitleScreen::OnMovieFinished(int)
{
    if (!movie)
        return; // already over (skipped and ended in the same step)
    if (manager && manager->HasWidget(movie.get()))
        manager->RemoveWidget(movie.get());
    // This may run inside the movie's own update: it goes after the step.
    if (Vexo::gVexoApp)
        Vexo::gVexoApp->DeleteWidgetLater(movie.release());
    else
        finishedMovie = std::move(movie);
    // Fade drops below kMovieOn here, which switches Update, CurrentLook and Draw over from the
    // movie to the title picture.
    fade = 255;
    if (!app)
        return;
    if (app->musicInterface)
    {
        app->musicInterface->FadeOutAll(true, kMusicFadeOutSpeed);
        if (!app->musicInterface->IsPlaying(MUSIC_LOVE_THEME))
            app->musicInterface->PlayMusic(MUSIC_LOVE_THEME, -1, true);
    }
    app->BeginLoading();
}

void TitleScreen::LoadingDone()
{
    // Update advances barSlide only while it is non-zero, so 4 starts the slide.
    barSlide = 4;
    if (app)
        app->PlayEffect(SOUND_GUNPOWERUP, 0);
}

void TitleScreen::FocusGained()
{
    if (isOver && mouseVisible)
        return;
    hasFocus = true;
    mouseVisible = true;
}

void TitleScreen::MouseDown(int mx, int my, int code)
{
    Widget::MouseDown(mx, my, code);
    if (!movie)
        return; // the link handles its own click
    // A click skips only when the screen already has the focus; a click that arrives before the
    // focus only sets hasFocus, so a second click is needed.
    if (hasFocus)
        OnMovieFinished(kMovieId);
    hasFocus = true;
}

void TitleScreen::OnButtonPress(int)
{
    if (app)
        app->PlayEffect(SOUND_BUTTONDOWN, 0);
}

void TitleScreen::OnButtonClick(int id)
{
    if (!app || id != kLinkId)
        return;
    app->PlayEffect(SOUND_BUTTONUP, 0);
    if (!app->ShowMainMenu())
        return;
    if (manager)
        manager->RemoveWidget(this);
    if (app->titleScreen.get() == this)
        app->titleScreen = nullptr;
    app->DeleteWidgetLater(this);
}

void TitleScreen::Update()
{
    Widget::Update();
    if (fade < kMovieOn)
        fade = std::max(fade - kFadeStep, 0);
    if (fade == 0)
    {
        badgeAngle += kBadgeStep;
        // At 0.02 per step the badge passes 3.141 after about 158 steps and is then pinned at
        // kBadgeEnd, so later steps leave it unchanged.
        if (badgeAngle > 3.141)
            badgeAngle = kBadgeEnd;
    }
    if (barSlide != 0)
    {
        // From 4 in steps of 10 the slide reaches 304 after 30 steps. The next step overshoots to
        // 314 and is clamped back, which is when the link is shown. It is clamped again on every
        // step after that.
        barSlide += kBarSlideStep;
        if (barSlide > kBarSlideEnd)
        {
            barSlide = kBarSlideEnd;
            if (!link->visible)
                link->SetVisible(true);
        }
    }
    MarkChanges();
}

TitleScreen::Look TitleScreen::CurrentLook() const
{
    Look look;
    look.fade = fade;
    look.badgeAngle = badgeAngle;
    // While the movie plays, the bar fields keep their -1 defaults, so loading progress and glow
    // changes cause no redraws.
    if (fade < kMovieOn)
    {
        look.barSlide = barSlide;
        look.glow = GlowLevel(updateCounter);
        look.loading = app ? app->LoadingProgress() : 0.0;
    }
    return look;
}

void TitleScreen::MarkChanges()
{
    const Look now = CurrentLook();
    if (now == marked)
        return;
    // The veil covers everything, and the bar moves with it; once it is gone only the bar
    // (its glow pulsing, its slider moving) and the badge change.
    if (now.fade != marked.fade || now.fade > 0)
    {
        // While the veil shows, the whole screen is marked dirty, because the white fill and the
        // rising bar cover it.
        MarkDirty();
    }
    else
    {
        if (now.barSlide != marked.barSlide || now.glow != marked.glow || now.loading != marked.loading)
        {
            Vexo::Rect bar = CentredCel(app, IMAGE_LOADINGGLOW, 320, kBarY);
            bar = bar.Union(CentredCel(app, IMAGE_LOADINGFRAME, 320, kBarY));
            // Adds a 40-pixel-high strip across the clip area, where the bullet and slider travel.
            bar = bar.Union(Vexo::Rect(kBarClip.x, kBarY - 20, kBarClip.width, 40));
            MarkDirtyRect(bar);
        }
        if (now.badgeAngle != marked.badgeAngle)
            MarkDirtyRect(CentredCel(app, IMAGE_STORMHULL, kBadgeX, kBadgeY));
    }
    marked = now;
}

void TitleScreen::Draw(Vexo::Graphics* g)
{
    if (!app)
        return;
    if (fade < kMovieOn)
    {
        // Guarded against a total of 0 before the loading thread has set it.
        const double ratio = std::clamp(app->LoadingProgress(), 0.0, 1.0);
        // The bar starts 127 pixels low at fade 255 (255 / 2 + 422 = 549) and rises to 422 as the
        // veil clears.
        const int d = fade / 2 + 422;

        g->DrawImage(app->GetImage(IMAGE_TITLE), 0, 0);

        {
            // The glow is drawn through a copy, so its additive mode and tint do not carry over to
            // g.
            Vexo::Graphics glow(*g);
            glow.SetDrawMode(Vexo::DrawMode::Additive);
            glow.SetTintImages(true);
            const int c = GlowLevel(updateCounter);
            glow.SetColor(Vexo::Color(c, c, c));
            DrawCentred(app, &glow, IMAGE_LOADINGGLOW, 320, d);
        }

        Vexo::Graphics bar(*g);
        if (barSlide < kBarSlideEnd)
            DrawCentred(app, &bar, IMAGE_LOADINGINSIDE, 320, d);
        bar.ClipRect(kBarClip);
        if (barSlide < kBarSlideEnd)
            DrawCentred(app, &bar, IMAGE_LOADINGBULLET, int(624 - ratio * 304), fade / 2 + 423);
        // While loading, the slider follows the ratio from 320 down to 16. Once sliding, it moves
        // from 20 (barSlide 4) to 320 (barSlide 304).
        const int sliderX = barSlide == 0 ? int(320 - ratio * 304) : barSlide + 16;
        DrawCentred(app, &bar, IMAGE_LOADINGSLIDER, sliderX, d);

        DrawCentred(app, g, IMAGE_LOADINGFRAME, 320, d);

        if (fade > 0)
        {
            g->SetColor(Vexo::Color(255, 255, 255, fade));
            g->FillRect(0, 0, width, height);
        }
    }
    if (badgeAngle > 0.0)
    {
        Vexo::Graphics badge(*g);
        badge.SetTintImages(true);
        // The first pass fades the badge in. For example, an angle of 0.5 gives sin(0.25) * 512 ≈
        // 126, and full opacity comes at an angle of about 1.04.
        badge.SetColor(Vexo::Color(255, 255, 255, std::min(255, int(std::sin(badgeAngle * 0.5) * 512))));
        DrawCentred(app, &badge, IMAGE_STORMHULL, 530, 260, 0);
        // The second pass flashes additively: it is brightest at an angle near π/2 and dims back
        // toward 0 as the angle nears its end.
        const int s = std::max(0, int(std::sin(badgeAngle) * 255));
        badge.SetColor(Vexo::Color(s, s, s));
        badge.SetDrawMode(Vexo::DrawMode::Additive);
        DrawCentred(app, &badge, IMAGE_STORMHULL, kBadgeX, kBadgeY, 1);
    }
}

} // namespace IronBarrage
