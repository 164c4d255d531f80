/*
 * Shows the briefing map before a mission. The current landscape's area is lifted from the map,
 * and a panel fades in with the mission number, level name, intel text and a cycling picture of
 * the mission's enemy craft. Clicking the area or the invade link zooms the area in red until the
 * battle or the how-to-play screen starts. Update drives a staged sequence: start delay, bracket
 * zoom, moving the area to centre, panel fade, then launch zoom and the red exit flash before
 * Leave. The two links are separate widgets kept in the same manager and above the screen. The
 * enemy types are gathered once in the constructor from the mission's wave list.
 */
#include "game/screens/MissionMapScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/platform/CursorKind.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetText.h"
#include "game/app/GameApp.h"
#include "game/app/SpriteSheet.h"

#include <algorithm>
#include <cstdio>

namespace IronBarrage
{

namespace
{

// Top-left corners of the mission areas on the map, by landscape.
constexpr Vexo::Point kAreaOrigins[] = {{13, 23},  {10, 207}, {119, 144}, {114, 232}, {255, 115},
                                        {247, 36}, {436, 74}, {306, 189}, {394, 247}, {253, 347}};
// Derived from the table, so adding an origin raises the count; with ten origins levels run 0 to
// 9.
constexpr int kAreaCount = int(sizeof kAreaOrigins / sizeof kAreaOrigins[0]);

constexpr int kFirstCraftType = 1;
// Craft ids outside 1 to 21 are ignored by EnemyTypes.
constexpr int kLastCraftType = 21;
constexpr int kIntelPictureX = 480;
constexpr int kIntelPictureY = 340;

std::string Format(const char* pattern, int value)
{
    // Output longer than 63 characters is cut off by snprintf rather than overrunning the buffer.
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Text centred on the vertical line x, at baseline y.
void DrawCentredAt(Vexo::Graphics* g, int centreX, int baseline, const std::string& text)
{
    g->DrawString(text, centreX - g->StringWidth(text) / 2, baseline);
}

} // namespace

MissionMapScreen::MissionMapScreen(GameApp* gameApp) : app(gameApp)
{
    // Clamping the level keeps AreaOrigin and the IMAGE_MISSION1 + level sheet lookup inside the
    // ten areas.
    level = std::clamp(GameApp::LevelOfMission(app ? app->missionIndex : 0), 0, kAreaCount - 1);

    invadeLink = std::make_unique<Vexo::HyperlinkWidget>(kInvadeLinkId, this);
    invadeLink->label = "Click here to invade!";
    intelLink = std::make_unique<Vexo::HyperlinkWidget>(kIntelLinkId, this);
    intelLink->underlineThickness = 0;
    if (app)
    {
        invadeLink->SetFont(app->GetFont(FONT_NORMAL));
        intelLink->SetFont(app->GetFont(FONT_KEYPUNCH16));
    }
    invadeLink->SetVisible(false);
    intelLink->SetVisible(false);
    const int labelWidth = invadeLink->GetFont() ? invadeLink->GetFont()->StringWidth(invadeLink->label) : 0;
    // The invade label is centred under the area at y 440, as wide as its text.
    invadeLink->Resize(kAreaCentreX - labelWidth / 2, 440, labelWidth, 25);
    // The intel link covers the lower-right quarter, the enemy-intel area, so a click anywhere
    // there advances the picture.
    intelLink->Resize(320, 250, 320, 230);

    // The enemy types of the mission; a mission beyond the wave file uses the last one.
    if (app && !app->waveLists.empty())
    {
        // A mission beyond the wave lists uses the last one: with 5 lists, mission 7 uses list 4.
        const size_t mission = size_t(std::clamp(app->missionIndex, 0, int(app->waveLists.size()) - 1));
        enemyTypes = EnemyTypes(app->waveLists[mission]);
    }
    Resize(0, 0, 640, 480);
}

MissionMapScreen::~MissionMapScreen()
{
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
    if (app && app->missionMap.get() == this)
        app->missionMap = nullptr;
}

Vexo::Point MissionMapScreen::AreaOrigin(int areaLevel)
{
    // Out-of-range levels use the nearest end of the table.
    return kAreaOrigins[std::clamp(areaLevel, 0, kAreaCount - 1)];
}

std::vector<int> MissionMapScreen::EnemyTypes(const WaveList& waves)
{
    // Each craft id is listed once, in ascending order, however many waves use it. Waves with ids
    // 3, 1, 3 and 25 give {1, 3}.
    bool seen[kLastCraftType + 1] = {};
    for (const WaveDef& wave : waves)
        for (const WaveDef::Entry& entry : wave.craft)
            if (entry.craftId >= kFirstCraftType && entry.craftId <= kLastCraftType)
                seen[entry.craftId] = true;
    std::vector<int> types;
    for (int id = kFirstCraftType; id <= kLastCraftType; ++id)
        if (seen[id])
            types.push_back(id);
    return types;
}

// [SECTION] Widget operations

void MissionMapScreen::OnAdded(Vexo::WidgetManager* newManager)
{
    Widget::OnAdded(newManager);
    if (!newManager)
        return;
    // The links join the manager right after the screen; OnReordered keeps them above it.
    newManager->AddWidget(invadeLink.get());
    newManager->AddWidget(intelLink.get());
}

void MissionMapScreen::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Widget::OnRemoved(oldManager);
    if (!oldManager)
        return;
    for (Vexo::Widget* link :
         {static_cast<Vexo::Widget*>(invadeLink.get()), static_cast<Vexo::Widget*>(intelLink.get())})
        if (oldManager->HasWidget(link))
            oldManager->RemoveWidget(link);
}

void MissionMapScreen::OnReordered()
{
    Widget::OnReordered();
    if (!manager)
        return;
    // Stacks the invade link and then the intel link above the screen, skipping any that left the
    // manager.
    Vexo::Widget* previous = this;
    for (Vexo::Widget* link :
         {static_cast<Vexo::Widget*>(invadeLink.get()), static_cast<Vexo::Widget*>(intelLink.get())})
    {
        if (!manager->HasWidget(link))
            continue;
        manager->PlaceAbove(link, previous);
        previous = link;
    }
}

SpriteSheet* MissionMapScreen::AreaSheet() const
{
    // Area sheets follow IMAGE_MISSION1 in level order, so level selects the landscape's lifted
    // area.
    return app ? app->GetSheet(IMAGE_MISSION1 + level) : nullptr;
}

void MissionMapScreen::MouseMove(int mx, int my)
{
    Widget::MouseMove(mx, my);
    // The area only reacts once the map has fully faded in and no launch is running.
    if (mapFade < 255 || launchZoom != 0.0 || !app)
        return;
    SpriteSheet* area = AreaSheet();
    SpriteSheet* rock = app->GetSheet(IMAGE_ROCK);
    bool onArea = false;
    if (area && rock)
    {
        CelPlacement probe;
        probe.x = mx;
        probe.y = my;
        CelPlacement place;
        place.x = kAreaCentreX;
        place.y = kAreaCentreY;
        // The rock sheet at the mouse position acts as the probe, tested for overlap against the
        // area sheet placed at the area's centre.
        onArea = SpriteSheet::Overlaps(*rock, probe, *area, place);
    }
    if (onArea)
        hover = true;
    else if (!invadeLink->isOver && !intelLink->isOver)
        hover = false;
    app->SetCursorKind(hover ? Vexo::CURSOR_HAND : Vexo::CURSOR_POINTER);
}

void MissionMapScreen::MouseUp(int mx, int my, int buttonIndex, int clickCount)
{
    Widget::MouseUp(mx, my, buttonIndex, clickCount);
    // A release of any mouse button while hovering starts the launch, at most once, since
    // launchZoom is then non-zero.
    if (hover && launchZoom == 0.0)
        StartLaunch();
}

void MissionMapScreen::OnButtonPress(int)
{
    if (app)
        app->PlayEffect(SOUND_BUTTONDOWN, 0);
}

void MissionMapScreen::OnButtonClick(int id)
{
    if (!app)
        return;
    switch (id)
    {
    case kInvadeLinkId:
        if (launchZoom == 0.0)
            StartLaunch();
        break;
    case kIntelLinkId:
        // A manual click advances and wraps the picture, restarts the timer and turns off
        // automatic cycling for the rest of the screen's life.
        if (!enemyTypes.empty())
            intelIndex = (intelIndex + 1) % int(enemyTypes.size());
        intelTimer = 0;
        intelAutoCycle = false;
        break;
    case kHowToPlayOkId:
        // The how-to-play screen's OK: the battle behind it begins, and the map goes.
        app->CloseHowToPlay();
        app->StartMissionBattle();
        app->CloseMissionMap();
        break;
    default:
        break;
    }
}

void MissionMapScreen::StartLaunch()
{
    // x1 and y1 become the zoom centre; a non-zero launchZoom is what every other method checks to
    // know a launch is running.
    x1 = kAreaCentreX;
    y1 = kAreaCentreY;
    launchZoom = 1.0;
    invadeLink->SetVisible(false);
    intelLink->SetVisible(false);
    hover = false;
    if (app)
    {
        app->SetCursorKind(Vexo::CURSOR_POINTER);
        app->PlayEffect(SOUND_SWOOSH, 0);
    }
}

void MissionMapScreen::Leave()
{
    if (!app)
        return;
    // While the how-to-play screen is still open, the map is only moved to the bottom so it waits
    // under it until kHowToPlayOkId closes it.
    if (howToPlayOpened && app->howToPlay)
    {
        if (manager)
            manager->MoveToBottom(this);
        return;
    }
    app->CloseMissionMap();
}

// [SECTION] Update

void MissionMapScreen::Update()
{
    Widget::Update();
    // The whole screen is repainted every step, since nearly every step animates something.
    MarkDirty();

    // The animation below runs only while exitCountdown is negative. A positive value is the red
    // flash, and 0 means the flash has ended and the screen does nothing more.
    if (exitCountdown == 0)
        return;
    if (exitCountdown > 0)
    {
        // The flash drops by 2 a step; from 255, the 128th step goes below 0, sets 0 and calls
        // Leave.
        exitCountdown -= 2;
        if (exitCountdown < 0)
        {
            exitCountdown = 0;
            Leave();
        }
        return;
    }
    if (startDelay > 0)
    {
        --startDelay;
        return;
    }

    SpriteSheet* area = AreaSheet();
    const int w = area ? area->GetCelWidth() : 0;
    const int h = area ? area->GetCelHeight() : 0;
    // Each bracket edge moves a tenth of its remaining distance toward the area's rectangle, so a
    // gap of 100 closes by 10, then 9, and so on.
    if (zooming)
    {
        const Vexo::Point origin = AreaOrigin(level);
        const double d1 = (origin.x - x1) * 0.1;
        const double d2 = (origin.y - y1) * 0.1;
        const double d3 = (origin.x + w - x2) * 0.1;
        const double d4 = (origin.y + h - y2) * 0.1;
        x1 += d1;
        y1 += d2;
        x2 += d3;
        y2 += d4;
        if (d1 < 0.1 && d2 < 0.1 && d3 < 0.1 && d4 < 0.1)
            zooming = false;
    }
    else if (launchZoom != 0.0)
    {
        // The zoom grows 0.2 a step from 1.0, passing 14 after about 66 steps. Meanwhile the
        // centre eases 5 percent a step toward the screen centre, or toward 510, 410 for level 4.
        launchZoom += 0.2;
        const double targetX = level == 4 ? 510.0 : 320.0;
        const double targetY = level == 4 ? 410.0 : 240.0;
        const double dx = (targetX - x1) * 0.05;
        const double dy = (targetY - y1) * 0.05;
        x1 += dx;
        y1 += dy;
        if (dx < 0.1 && dy < 0.1 && launchZoom > 14.0 && app)
        {
            const PlayerProfile* profile = app->CurrentProfile();
            // Without a profile the briefing depends only on the application's showHowToPlay flag.
            const bool howToPlayDue =
                !(profile && (profile->flags & kProfileSkipHowToPlay)) && app->showHowToPlay;
            // If the briefing is not due or fails to open, the battle starts at once.
            if (howToPlayDue && app->ShowHowToPlay(this))
            {
                app->showHowToPlay = false;
                howToPlayOpened = true;
            }
            else
            {
                app->StartMissionBattle();
            }
            // On top with the mouse hidden, the screen now only shows the red flash fading from
            // 255.
            if (manager)
                manager->MoveToTop(this);
            mouseVisible = false;
            hasAlpha = true; // the battle shows through the red flash
            exitCountdown = 255;
        }
    }
    else
    {
        // The map darkens by 4 a step and reaches 255 after 64 steps. Only then does the area
        // glide to the centre and the panel fade in.
        mapFade += 4;
        if (mapFade > 255)
        {
            mapFade = 255;
            if (moving)
            {
                // The area's corner moves a tenth of the way toward centring its cel on the area
                // centre. Movement stops once both steps truncate to 0, that is when less than 10
                // pixels remain on each axis.
                const double dx = (kAreaCentreX - w / 2 - x1) * 0.1;
                const double dy = (kAreaCentreY - h / 2 - y1) * 0.1;
                x1 += dx;
                x2 += dx;
                y1 += dy;
                y2 += dy;
                if (int(dx) == 0 && int(dy) == 0)
                    moving = false;
            }
            else
            {
                panelFade = std::min(255, panelFade + 4);
            }
        }
        // The links appear as soon as the panel starts fading in.
        if (panelFade > 0)
        {
            invadeLink->SetVisible(true);
            intelLink->SetVisible(true);
        }
    }

    // The area's glow rises or falls by 12 a step within 0 to 255, while the area or the invade
    // link is hovered.
    hoverGlow = (hover || invadeLink->isOver) ? std::min(255, hoverGlow + 12) : std::max(0, hoverGlow - 12);

    // The timer wraps every kIntelPeriod steps, and each wrap advances the picture unless a click
    // turned auto-cycling off.
    intelTimer = (intelTimer + 1) % kIntelPeriod;
    if (intelTimer == 0 && intelAutoCycle && !enemyTypes.empty())
        intelIndex = (intelIndex + 1) % int(enemyTypes.size());
}

// [SECTION] Drawing

void MissionMapScreen::Draw(Vexo::Graphics* g)
{
    if (!app)
        return;
    if (exitCountdown > 0)
    {
        // During the flash only a red fill is drawn, its alpha the countdown.
        g->SetColor(Vexo::Color(255, 0, 0, exitCountdown));
        g->FillRect(0, 0, 640, 480);
        return;
    }

    g->DrawImage(app->GetImage(IMAGE_MAP), 0, 0);
    if (mapFade > 0)
    {
        // The darkening reaches alpha 191 at full fade (255 × 0.75, truncated).
        g->SetColor(Vexo::Color(0, 0, 0, int(mapFade * 0.75)));
        g->FillRect(0, 0, 640, 480);
    }

    if (SpriteSheet* brackets = app->GetSheet(IMAGE_MAPRECT))
    {
        Vexo::Graphics frame(*g);
        frame.SetTintImages(true);
        // The green brackets fade out as the panel fades in; cels 0 to 3 are the corners,
        // clockwise from top-left, inset 10 pixels.
        frame.SetColor(Vexo::Color(0, 255, 0, 255 - panelFade));
        brackets->DrawCel(&frame, int(x1 + 10), int(y1 + 10), true, 0);
        brackets->DrawCel(&frame, int(x2 - 10), int(y1 + 10), true, 1);
        brackets->DrawCel(&frame, int(x2 - 10), int(y2 - 10), true, 2);
        brackets->DrawCel(&frame, int(x1 + 10), int(y2 - 10), true, 3);
    }

    if (panelFade > 0)
        DrawPanel(g);

    SpriteSheet* area = AreaSheet();
    if (mapFade > 0 && area && area->GetImage())
    {
        Vexo::Graphics lifted(*g);
        lifted.SetTintImages(true);
        if (launchZoom == 0.0)
        {
            // The area tints from green to red as hoverGlow rises: a hoverGlow of 120 gives 120,
            // 135, 0.
            lifted.SetColor(Vexo::Color(hoverGlow, 255 - hoverGlow, 0, mapFade));
            lifted.DrawImage(area->GetImage(), int(x1), int(y1));
        }
        else
        {
            Vexo::MemoryImage* image = area->GetImage();
            // The launch draws the area scaled by launchZoom around x1, y1 in red, with
            // nearest-pixel stretching when not accelerated.
            const int w = int(image->GetWidth() * launchZoom);
            const int h = int(image->GetHeight() * launchZoom);
            lifted.SetColor(Vexo::Color(255, 0, 0));
            lifted.SetNearestStretch(!app->IsAccelerated());
            lifted.DrawImage(image, Vexo::Rect(int(x1) - w / 2, int(y1) - h / 2, w, h),
                             Vexo::Rect(0, 0, image->GetWidth(), image->GetHeight()));
        }
    }
}

void MissionMapScreen::DrawPanel(Vexo::Graphics* g) const
{
    // Every panel element uses panelFade as its alpha, so the whole panel fades in together.
    const int p = panelFade;
    Vexo::Graphics panel(*g);
    panel.SetColor(Vexo::Color(255, 255, 255, p));
    panel.SetFont(app->GetFont(FONT_RUBBERSTAMP_LET42));
    // The mission number is shown from 1, so missionIndex 0 reads "MISSION 1".
    DrawCentredAt(&panel, 320, 50, Format("MISSION %i", app->missionIndex + 1));

    const int levelIndex = GameApp::LevelOfMission(app->missionIndex);
    // A level index outside levelDefs leaves out the name and intel text but still draws the rest.
    const LevelDef* levelDef = levelIndex >= 0 && levelIndex < int(app->levelDefs.size())
                                   ? &app->levelDefs[size_t(levelIndex)]
                                   : nullptr;
    panel.SetFont(app->GetFont(FONT_RUBBERSTAMP_LET20));
    if (levelDef)
        DrawCentredAt(&panel, 160, 100, levelDef->name);
    DrawCentredAt(&panel, 480, 285, "ENEMY INTEL");

    panel.SetColor(Vexo::Color(128, 128, 128, p));
    panel.DrawLine(320, 65, 320, 479);
    panel.DrawLine(0, 65, 639, 65);
    panel.DrawLine(320, 250, 639, 250);

    panel.SetColor(Vexo::Color(0, 255, 0, p));
    panel.SetFont(app->GetFont(FONT_COMPUTER));
    if (levelDef && !levelDef->intel.empty())
    {
        // The second tour of a landscape has its own briefing.
        const bool secondTour = app->missionIndex >= 9 && app->missionIndex <= 17;
        const size_t text = secondTour && levelDef->intel.size() > 1 ? 1 : 0;
        Vexo::DrawWrappedText(&panel, Vexo::Rect(340, 80, 280, 370), levelDef->intel[text], -1,
                              Vexo::kJustifyLeft);
    }
    DrawIntel(&panel, p);
}

void MissionMapScreen::DrawIntel(Vexo::Graphics* g, int alpha) const
{
    if (enemyTypes.empty())
        return; // nothing known about the enemy: no entry
    // intelIndex is clamped to the list, and the craft's sprite row is IMAGE_PROPFIGHTER + type -
    // 1, so type 1 is IMAGE_PROPFIGHTER.
    const int type = enemyTypes[size_t(std::clamp(intelIndex, 0, int(enemyTypes.size()) - 1))];
    Vexo::Graphics picture(*g);
    picture.SetColor(Vexo::Color(255, 255, 255, alpha));
    picture.SetTintImages(true);
    const int imageId = IMAGE_PROPFIGHTER + type - 1;
    SpriteSheet* body = app->GetSheet(imageId);
    if (body)
        body->DrawCel(&picture, kIntelPictureX, kIntelPictureY, true, 0);
    auto extra = [&](int extraId, int ex, int ey, bool centred)
    {
        if (SpriteSheet* sheet = app->GetSheet(extraId))
            sheet->DrawCel(&picture, ex, ey, centred, 0);
    };
    // Some craft get extra part sprites at fixed places over the body picture.
    switch (imageId)
    {
    case IMAGE_MEDCOPTER:
        extra(IMAGE_MEDROTOR, 480, 318, true);
        break;
    case IMAGE_BIGCOPTER:
        if (body)
            extra(IMAGE_ROTORS, kIntelPictureX - body->GetCelWidth() / 2,
                  kIntelPictureY - body->GetCelHeight() / 2, false);
        break;
    case IMAGE_BLIMP:
        extra(IMAGE_BLIMPPROP, 508, 361, true);
        extra(IMAGE_BLIMPPROP, 392, 360, true);
        break;
    case IMAGE_ENEMYTANK:
        extra(IMAGE_ENEMYGUN, 480, 323, true);
        break;
    default:
        break;
    }

    // craftDefs is indexed directly by the craft type id.
    const CraftDef& craft = app->craftDefs[size_t(type)];
    Vexo::Font* font = g->GetFont();
    const int spacing = font ? font->GetLineSpacing() : 0;
    // The stats start at y 410, one line apart; the weapon line appears only when arms is not
    // empty.
    int line = 410;
    g->DrawString(craft.description, 340, line);
    if (!craft.arms.empty())
    {
        line += spacing;
        g->DrawString("Weapon: " + craft.arms, 340, line);
    }
    line += spacing;
    // The armour value is cast to int for the %i format.
    g->DrawString(Format("Armor: %i", int(craft.armor)), 340, line);
    line += spacing;
    g->DrawString(Format("Score: %i", craft.points), 340, line);
}

} // namespace IronBarrage
