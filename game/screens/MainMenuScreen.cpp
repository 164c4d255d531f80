/*
 * Runs the game's main menu: six hot-spot buttons laid out from a fixed table, a hyperlink under
 * the greeting that opens the player selection, and a MenuGlow drawn over the menu picture. The
 * buttons and the link are separate widgets owned by the screen. OnAdded, OnRemoved and
 * OnReordered keep them in the same widget manager as the screen and stacked above it. Each Update
 * steps the glow and the logo fade, then MarkChanges compares a Look snapshot with the last one
 * and marks only the changed regions dirty. OnButtonClick opens dialogs or asks the application to
 * start a game, and Close hands the screen back to the application or to deferred deletion.
 */
#include "game/screens/MainMenuScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetText.h"
#include "game/app/GameApp.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/ContinueCampaignDialog.h"
#include "game/screens/HighScoreScreen.h"
#include "game/screens/MessageDialog.h"
#include "game/screens/UserSelectDialog.h"

#include <cmath>

namespace IronBarrage
{

namespace
{

// One row per menu button: its button id, the glow image given to MainMenuButton, its screen
// rectangle, which listener gets its clicks, and its description shown on hover.
struct HotSpot
{
    int id;
    int glowImage;
    Vexo::Rect place;
    bool toApplication; // the application is the button's listener
    const char* hoverText;
};

// In the order of the menu's buttons.
const HotSpot kHotSpots[MainMenuScreen::kButtonCount] = {
    {MainMenuScreen::kCampaignId, IMAGE_MAINBIGBTN, Vexo::Rect(45, 195, 110, 110), false,
     "Set out on a multi-staged campaign to obliterate the forces of tyranny!"},
    {MainMenuScreen::kSurvivalId, IMAGE_MAINBIGBTN, Vexo::Rect(175, 325, 110, 110), false,
     "Put your skills to the ultimate test! How long can you survive the onslaught?"},
    {MainMenuScreen::kHighScoresId, IMAGE_MAINSMALLBTN, Vexo::Rect(475, 195, 120, 40), false,
     "Check the high scores to see if you are a Hero of Freedom!"},
    {MainMenuScreen::kOptionsId, IMAGE_MAINSMALLBTN, Vexo::Rect(445, 265, 120, 40), true,
     "Modify sound, video, and game settings here."},
    {MainMenuScreen::kHowToPlayId, IMAGE_MAINSMALLBTN, Vexo::Rect(445, 335, 120, 40), false,
     "Get briefed on how to play here!"},
    {MainMenuScreen::kQuitId, IMAGE_MAINSMALLBTN, Vexo::Rect(475, 405, 120, 40), false,
     "Surrender and return to the desktop."},
};

// GetHoverText returns this in place of the survival spot's own text while IsSurvivalUnlocked is
// false.
constexpr const char* kSurvivalLockedHover =
    "You must complete 3 stages in Mission Mode\nin order to unlock\nSurvival Mode!";

// The double blanks after sentence ends belong to the texts.
constexpr const char* kQuitMessages[MainMenuScreen::kQuitMessageCount] = {
    "Quit NOW?  Just whose side are you on, anyway???",
    "There's only one thing worse than a traitor, and that's a quitter!  Quit anyway?",
    "Too much carnage?  Can't take the heat?  Are you a momma's boy???",
    "If you think a court-martial is easier to face than the enemy, I'll personally see to it that you're "
    "sadly mistaken!  Are you SURE?",
    "On the run already?  You just can't find good help any more!",
    "The free world is depending on you!  Are you going to let us down?",
    "Are you going to let Zer Izod win this time?",
    "What's the matter?  No AC?  No leather?  No 6-speaker stereo?  This is a WAR MACHINE, boy!",
    "Fine!  Leave!  Enjoy your freedom for the few remaining hours that you still have it!",
    "Will you abandon our allies at their time of greatest need?",
};

constexpr int kGreetingCentreShift = 170; // the greeting is centred at x 490
constexpr int kLogoX = 237;               // the "atmenu" logo's place
constexpr int kLogoY = 152;
// Where a hot spot's description is written (its shadow 5 pixels lower), with room for the
// outlines.
const Vexo::Rect kHoverTextArea(206, 166, 218, 113);
// Same centre as the greeting, so the link sits under the player's name.
constexpr int kPlayerLinkCentre = 490;

} // namespace

// app may be null; every use of it below is guarded, and without it the screen builds but draws
// nothing.
MainMenuScreen::MainMenuScreen(GameApp* gameApp) : app(gameApp)
{
    playerLink = std::make_unique<Vexo::HyperlinkWidget>(kPlayerLinkId, this);
    playerLink->label = "If this isn't you, click here";
    playerLink->underlineThickness = 0;
    if (app)
        playerLink->SetFont(app->GetFont(FONT_COMPUTER));
    // With no font the width is 0 and the link collapses to a point at x 490. A label 200 pixels
    // wide gives a box at x 390, y 75, 200 by 30.
    const int linkWidth = playerLink->GetFont() ? playerLink->GetFont()->StringWidth(playerLink->label) : 0;
    playerLink->Resize(kPlayerLinkCentre - linkWidth / 2, 75, linkWidth, 30);

    for (int i = 0; i < kButtonCount; ++i)
    {
        const HotSpot& spot = kHotSpots[i];
        // The options spot's clicks go to the application; all other buttons report to this
        // screen's OnButtonClick. The cast picks GameApp's ButtonListener base so both arms of the
        // conditional have one type.
        Vexo::ButtonListener* listener = spot.toApplication ? static_cast<Vexo::ButtonListener*>(app) : this;
        buttons[size_t(i)] = std::make_unique<MainMenuButton>(app, listener, spot.id, spot.glowImage);
        buttons[size_t(i)]->Resize(spot.place);
    }

    // The menu music is asked for each time a menu is constructed.
    if (app)
        app->PlayMenuMusic();
    CreateGlow();
    // The screen spans the whole 640 by 480 picture.
    Resize(0, 0, 640, 480);
}

MainMenuScreen::~MainMenuScreen()
{
    // Clears the application's reference only while it still names this screen, so a newer menu is
    // left alone.
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
    if (app && app->mainMenu.get() == this)
        app->mainMenu = nullptr;
}

void MainMenuScreen::CreateGlow()
{
    glow = std::make_unique<MenuGlow>(app);
}

void MainMenuScreen::OnAdded(Vexo::WidgetManager* newManager)
{
    // The base call runs first even for a null manager, then the link and buttons follow the
    // screen into the new manager.
    Widget::OnAdded(newManager);
    if (!newManager)
        return;
    newManager->AddWidget(playerLink.get());
    for (auto& button : buttons)
        newManager->AddWidget(button.get());
}

void MainMenuScreen::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Widget::OnRemoved(oldManager);
    if (!oldManager)
        return;
    // Each part is checked first because it may already have left the manager on its own.
    if (oldManager->HasWidget(playerLink.get()))
        oldManager->RemoveWidget(playerLink.get());
    for (auto& button : buttons)
        if (oldManager->HasWidget(button.get()))
            oldManager->RemoveWidget(button.get());
}

void MainMenuScreen::OnReordered()
{
    if (!manager)
        return;
    // Chains the link and then buttons 0 to 5 above the screen, each above the one before. A part
    // not in the manager is skipped, and the chain goes on from the last part placed.
    Vexo::Widget* previous = this;
    for (Vexo::Widget* part :
         {static_cast<Vexo::Widget*>(playerLink.get()), static_cast<Vexo::Widget*>(buttons[0].get()),
          static_cast<Vexo::Widget*>(buttons[1].get()), static_cast<Vexo::Widget*>(buttons[2].get()),
          static_cast<Vexo::Widget*>(buttons[3].get()), static_cast<Vexo::Widget*>(buttons[4].get()),
          static_cast<Vexo::Widget*>(buttons[5].get())})
    {
        if (!manager->HasWidget(part))
            continue;
        manager->PlaceAbove(part, previous);
        previous = part;
    }
}

bool MainMenuScreen::IsSurvivalUnlocked() const
{
    const PlayerProfile* profile = app ? app->CurrentProfile() : nullptr;
    // Without an application or a profile survival stays locked. A highestMission of 2 is locked,
    // 3 unlocks it.
    return profile && profile->highestMission >= kSurvivalStages;
}

std::string MainMenuScreen::GetHoverText(int order) const
{
    // Any order outside 0 to 5 yields an empty text.
    if (order < 0 || order >= kButtonCount)
        return std::string();
    if (kHotSpots[order].id == kSurvivalId && !IsSurvivalUnlocked())
        return kSurvivalLockedHover;
    return kHotSpots[order].hoverText;
}

const char* MainMenuScreen::QuitMessage(int index)
{
    // Out-of-range indices give an empty string instead of reading past the table.
    return index >= 0 && index < kQuitMessageCount ? kQuitMessages[index] : "";
}

void MainMenuScreen::Update()
{
    Widget::Update();
    if (glow)
        glow->Update();
    bool hovered = false;
    for (const auto& button : buttons)
        hovered = hovered || button->isOver;
    // The logo fades by 12 a step, down while any button is under the mouse and up otherwise,
    // clamped to 0 to 255. From 255 it reaches 0 on the 22nd hovered step (255 - 21 × 12 = 3, then
    // 0). Since fade starts at 0, a new menu fades its logo in.
    fade = hovered ? std::max(fade - kFadeStep, 0) : std::min(fade + kFadeStep, 255);
    // Runs every step so redraw marking follows every change of glow, fade, hover or player.
    MarkChanges();
}

MainMenuScreen::Look MainMenuScreen::CurrentLook() const
{
    Look look;
    // -1 stands for "no glow", so destroying or recreating the glow changes the look and forces a
    // full redraw.
    look.glow = glow ? glow->GetBrightness() : -1;
    look.fade = fade;
    for (int i = 0; i < kButtonCount; ++i)
        look.hover[size_t(i)] = buttons[size_t(i)] ? buttons[size_t(i)]->GetGlowBrightness() : 0;
    if (app)
    {
        const PlayerProfile* profile = app->CurrentProfile();
        // The + or - prefix encodes new versus returning player, and the * suffix marks survival
        // unlocked. Any change to what the greeting or the hover texts show therefore changes this
        // one string. Without a profile the greeting is empty.
        look.greeting = profile ? (app->CurrentUserIsNew() ? "+" : "-") + profile->name : std::string();
        look.greeting += IsSurvivalUnlocked() ? "*" : "";
    }
    look.suppressed = suppressDraw;
    return look;
}

void MainMenuScreen::MarkChanges()
{
    const Look now = CurrentLook();
    // An unchanged look after the first picture marks nothing, so an idle menu is never redrawn.
    if (markedAll && now == marked)
        return;
    // The glow lies over the whole picture; the greeting and the texts change with the player.
    if (!markedAll || now.glow != marked.glow || now.greeting != marked.greeting ||
        now.suppressed != marked.suppressed)
    {
        // A first call, a glow or greeting change, or a change of suppressDraw repaints the whole
        // screen.
        MarkDirty();
    }
    else
    {
        if (now.fade != marked.fade)
        {
            const Vexo::Image* logo = app ? app->GetImage(IMAGE_ATMENU) : nullptr;
            // Without the logo image the rectangle falls back to the widget's own size, measured
            // from the logo's corner.
            MarkDirtyRect(Vexo::Rect(kLogoX, kLogoY, logo ? logo->GetWidth() : width,
                                     logo ? logo->GetHeight() : height));
        }
        // std::array compares every button's glow, so any one changing repaints the description
        // area.
        if (now.hover != marked.hover)
            MarkDirtyRect(kHoverTextArea);
    }
    // The snapshot is stored only after marking, so the next step compares against what was
    // actually marked.
    marked = now;
    markedAll = true;
}

void MainMenuScreen::Draw(Vexo::Graphics* g)
{
    if (suppressDraw || !app)
        return;
    // Layers are drawn back to front: background, greeting, additive glow, fading logo, then hover
    // texts.
    g->DrawImage(app->GetImage(IMAGE_MAINMENU), 0, 0);

    Vexo::ImageFont* normal = app->GetFont(FONT_NORMAL);
    {
        // A copy of the graphics context keeps the translation, font and colour from leaking into
        // later drawing.
        Vexo::Graphics greeting(*g);
        greeting.Translate(kGreetingCentreShift, 0);
        greeting.SetFont(normal);
        greeting.SetColor(Vexo::Color(255, 255, 255));
        if (const PlayerProfile* profile = app->CurrentProfile())
        {
            DrawCentredText(&greeting, 55, app->CurrentUserIsNew() ? "Welcome," : "Welcome Back,");
            DrawCentredText(&greeting, 75, profile->name);
        }
        else
        {
            DrawCentredText(&greeting, 55, "NEW USER");
        }
    }

    if (glow)
        glow->Draw(g);

    // At fade 0 the logo is skipped entirely, leaving its place to the hover texts.
    if (fade > 0)
    {
        Vexo::Graphics logo(*g);
        logo.SetTintImages(true);
        logo.SetColor(Vexo::Color(255, 255, 255, fade));
        logo.DrawImage(app->GetImage(IMAGE_ATMENU), kLogoX, kLogoY);
    }

    // The normal font's height sets the line spacing for both outline fonts, so shadow and text
    // lines align; -1 is passed when that font is missing.
    const int lineSpacing = normal ? normal->GetHeight() : -1;
    for (int i = 0; i < kButtonCount; ++i)
    {
        const int b = buttons[size_t(i)]->GetGlowBrightness();
        // Only glowing buttons write their text, so several fading buttons can overlap briefly.
        if (b <= 0)
            continue;
        const std::string text = GetHoverText(i);
        Vexo::Graphics words(*g);
        words.SetFont(app->GetFont(FONT_OUTLINE));
        // A black shadow 5 pixels below the coloured text, with alpha equal to the glow.
        words.SetColor(Vexo::Color(0, 0, 0, b));
        DrawWrappedText(&words, Vexo::Rect(210, 175, 210, 100), text, lineSpacing, Vexo::kJustifyLeft);
        words.SetFont(app->GetFont(FONT_OUTLINED));
        // The coloured text's alpha is the glow times 1.96, truncated; a glow of 100 gives 196.
        words.SetColor(Vexo::Color(255, 224, 64, int(b * 1.96)));
        DrawWrappedText(&words, Vexo::Rect(210, 170, 210, 100), text, lineSpacing, Vexo::kJustifyLeft);
    }
}

void MainMenuScreen::OnButtonPress(int)
{
    // Every button reporting to this screen gets the press sound, whatever its id.
    if (app)
        app->PlayEffect(SOUND_BUTTONDOWN, 0);
}

void MainMenuScreen::OnButtonClick(int id)
{
    if (!app)
        return;
    // The release sound plays before any action, including for ids that do nothing.
    app->PlayEffect(SOUND_BUTTONUP, 0);
    switch (id)
    {
    case kCampaignId:
        ChooseCampaign();
        break;
    case kSurvivalId:
        ChooseSurvival();
        break;
    case kHighScoresId:
        // The menu closes only if the high-score screen actually opened.
        if (app->ShowHighScores(false, HighScoreScreen::kNoHighlight))
            Close();
        break;
    case kHowToPlayId:
        app->ShowHowToPlay(nullptr);
        break;
    case kQuitId:
        AskToQuit();
        break;
    case kQuitYesId:
        // The yes and no ids come from the ConfirmDialog opened in AskToQuit with this screen as
        // its listener.
        app->CloseDialog(ConfirmDialog::kDialogId);
        // Not from inside this click: the shutdown tears down the widgets whose handlers are
        // still running. It follows at the start of the next timing pass.
        app->RequestShutdown();
        break;
    case kQuitNoId:
        app->CloseDialog(ConfirmDialog::kDialogId);
        break;
    case ContinueCampaignDialog::kContinueId:
    {
        app->CloseDialog(ContinueCampaignDialog::kDialogId);
        const PlayerProfile* profile = app->CurrentProfile();
        // Continues at the profile's saved mission, or mission 0 without a profile, and closes the
        // menu only on success.
        if (app->ContinueGame(profile ? profile->mission : 0))
            Close();
        break;
    }
    case ContinueCampaignDialog::kNewGameId:
        app->CloseDialog(ContinueCampaignDialog::kDialogId);
        if (app->StartNewGame(false))
            Close();
        break;
    case ContinueCampaignDialog::kCancelId:
        app->CloseDialog(ContinueCampaignDialog::kDialogId);
        break;
    case kPlayerLinkId:
        app->RegisterDialog(UserSelectDialog::kDialogId, new UserSelectDialog(app));
        break;
    default:
        break;
    }
}

void MainMenuScreen::ChooseCampaign()
{
    const PlayerProfile* profile = app->CurrentProfile();
    // A non-zero saved mission means a campaign is in progress, so the player is asked whether to
    // continue it or start anew.
    if (profile && profile->mission != 0)
    {
        // The player chooses between the saved campaign and a new one (or neither).
        app->RegisterDialog(ContinueCampaignDialog::kDialogId, new ContinueCampaignDialog(app, this));
        return;
    }
    // With no saved campaign a new campaign game starts at once; false selects campaign rather
    // than survival.
    if (app->StartNewGame(false))
        Close();
}

void MainMenuScreen::ChooseSurvival()
{
    if (!IsSurvivalUnlocked())
    {
        // A locked survival mode only shows a 280 by 210 notice and leaves the menu open.
        app->RegisterDialog(MessageDialog::kDialogId,
                            new MessageDialog(app, 280, 210, "LOCKED",
                                              "You must complete 3 stages in Mission Mode in order to unlock "
                                              "Survival Mode!"));
        return;
    }
    const PlayerProfile* profile = app->CurrentProfile();
    // The profile is non-null here because IsSurvivalUnlocked needs it. The briefing is due unless
    // the profile skips it, and only while the application's showHowToPlay is set.
    const bool howToPlayDue = !(profile->flags & kProfileSkipHowToPlay) && app->showHowToPlay;
    if (howToPlayDue)
    {
        // The application is the listener of the how-to-play screen's OK: it starts survival.
        if (app->ShowHowToPlay(app))
        {
            // Clearing the flag makes the briefing appear once; the menu closes because survival
            // now starts from the briefing's OK.
            app->showHowToPlay = false;
            Close();
            return;
        }
    }
    // Reached when no briefing is due or it failed to open; true selects survival mode.
    if (app->StartNewGame(true))
        Close();
}

void MainMenuScreen::AskToQuit()
{
    // The message is drawn at random from the application's game generator; QuitMessage turns any
    // index outside the table into an empty string.
    const int message = app->gameRandom.Next(kQuitMessageCount);
    app->RegisterDialog(
        ConfirmDialog::kDialogId,
        new ConfirmDialog(app, this, "QUIT GAME", QuitMessage(message), 320, 230, kQuitYesId, kQuitNoId));
}

void MainMenuScreen::Close()
{
    // A menu the application holds as mainMenu is closed by the application, and nothing more
    // happens here.
    if (app && app->mainMenu.get() == this)
    {
        app->CloseMainMenu();
        return;
    }
    // A menu not held by the application removes itself and queues its own deletion for later.
    if (manager)
        manager->RemoveWidget(this);
    if (Vexo::gVexoApp)
        Vexo::gVexoApp->DeleteWidgetLater(this);
}

} // namespace IronBarrage
