/*
 * Runs the upgrade screen, where the player spends points on weapon system levels before a
 * mission. The mission index sets both the number of points and how many systems are offered, and
 * each offered system gets a panel. Levels live in the app's upgradeLevels array, which Raise and
 * Lower change while keeping pointsSpent in step. Raise and Lower also set a per-system flash that
 * Update fades out. Draw describes the system in hoverSystem, or shows the idle text when no
 * system is hovered. The GO and MAIN buttons save progress before changing screens.
 */
#include "game/screens/UpgradeScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetText.h"
#include "game/app/GameApp.h"
#include "game/screens/MessageDialog.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace IronBarrage
{

namespace
{

// Entries are indexed by system number, in the same order as the LEVEL_DEFENSE_ORBS-based level
// slots.
const UpgradeScreen::System kSystems[UpgradeScreen::kSystemCount] = {
    {"DEFENSE ORBS",
     "These orbiting defensive spheres block all enemy ordinance, excluding laser weapons.\n\n",
     "Next level :\n Additional Orb"},
    {"HOMING MISSILE", "Zero in on evil with this deadly, aircraft-seeking weapon.\n\n",
     "Next level :\n Faster firing rate"},
    {"LASER", "Slice and dice your foes with flaming hot beams of destruction!\n\n",
     "Next level :\n Increased power"},
    {"ROCKETS",
     "Unsophisticated, indiscriminate, ugly, and these un-guided menaces always take it personally.\n\n",
     "Next level :\n Extra rocket"},
    {"FLAK CANNON", "Pulverizes any aircraft and arsenal that dare to venture near your crosshairs.\n\n",
     "Next level :\n Increased radius & duration"},
    {"THUNDERSTRIKE", "Powerful bolts of lightning leap from your tank, seeking enemy craft to devour.\n\n",
     "Next level :\n Longer life & more power"},
};

constexpr const char* kIdleText = "Select one of the available weapon systems to upgrade now!\n\n";
constexpr const char* kSavedText = "Your progress has been saved.";
constexpr const char* kNotSavedText = "Could not save progress";

} // namespace

const UpgradeScreen::System& UpgradeScreen::SystemInfo(int system)
{
    // An out-of-range system gets the nearest entry instead of reading past the table.
    return kSystems[std::clamp(system, 0, kSystemCount - 1)];
}

UpgradeScreen::UpgradeScreen(GameApp* gameApp) : app(gameApp)
{
    const int mission = app ? app->missionIndex : 0;
    pointsAvailable = std::clamp(mission, 0, kMaxPoints);
    // Mission 0 offers 2 systems and mission 4 offers all 6; only these systems get panels.
    offered = std::clamp(mission + 2, 0, kSystemCount);
    for (int i = 0; i < offered; ++i)
    {
        // Levels that were already bought count as spent, so returning to the screen does not give
        // the points again.
        pointsSpent += Level(i);
        panels[size_t(i)] = std::make_unique<UpgradePanel>(app, this, i);
    }

    goButton = std::make_unique<GameButton>(app, this, kGoId);
    goButton->tint = Vexo::Color(32, 128, 64, 255);
    goButton->label = "GO!";
    goButton->Resize(510, 430, 110, 30);
    mainButton = std::make_unique<GameButton>(app, this, kMainId);
    mainButton->tint = Vexo::Color(128, 64, 32, 255);
    mainButton->label = "MAIN";
    mainButton->Resize(20, 430, 110, 30);

    if (app)
        app->PlayMenuMusic();
    glow = std::make_unique<MenuGlow>(app, IMAGE_ARMORYGLOW);
    Resize(0, 0, 640, 480);
}

UpgradeScreen::~UpgradeScreen()
{
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
    if (app && app->upgradeScreen.get() == this)
        app->upgradeScreen = nullptr;
}

// [SECTION] Levels

int UpgradeScreen::Level(int system) const
{
    if (!app || system < 0 || system >= kSystemCount)
        return 0;
    // Returns 0 when there is no app or the system is out of range.
    return app->upgradeLevels[size_t(LEVEL_DEFENSE_ORBS + system)];
}

bool UpgradeScreen::Raise(int system)
{
    // Only offered systems below kMaxLevel can be raised, and only while points remain.
    if (system < 0 || system >= offered || Level(system) >= kMaxLevel || PointsLeft() <= 0)
        return false;
    ++app->upgradeLevels[size_t(LEVEL_DEFENSE_ORBS + system)];
    ++pointsSpent;
    // The flash starts at full brightness; Update lowers it by 2 per step, so it fades over 128
    // steps.
    flash[size_t(system)] = 255;
    return true;
}

bool UpgradeScreen::Lower(int system)
{
    if (system < 0 || system >= offered || Level(system) <= 0)
        return false;
    --app->upgradeLevels[size_t(LEVEL_DEFENSE_ORBS + system)];
    --pointsSpent;
    flash[size_t(system)] = 255;
    return true;
}

std::string UpgradeScreen::IdleText() const
{
    // A save that could not be written is not reported as done.
    return std::string(kIdleText) + (app && app->lastSaveFailed ? kNotSavedText : kSavedText);
}

// [SECTION] Widget operations

void UpgradeScreen::OnAdded(Vexo::WidgetManager* newManager)
{
    Widget::OnAdded(newManager);
    if (!newManager)
        return;
    newManager->AddWidget(goButton.get());
    newManager->AddWidget(mainButton.get());
    for (int i = 0; i < offered; ++i)
        newManager->AddWidget(panels[size_t(i)].get());
}

void UpgradeScreen::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Widget::OnRemoved(oldManager);
    if (!oldManager)
        return;
    std::vector<Vexo::Widget*> parts = {goButton.get(), mainButton.get()};
    for (int i = 0; i < offered; ++i)
        parts.push_back(panels[size_t(i)].get());
    for (Vexo::Widget* part : parts)
        if (oldManager->HasWidget(part))
            oldManager->RemoveWidget(part);
}

void UpgradeScreen::OnReordered()
{
    Widget::OnReordered();
    if (!manager)
        return;
    // The buttons, then each panel with its own buttons in front of it.
    std::vector<Vexo::Widget*> parts = {goButton.get(), mainButton.get()};
    for (int i = 0; i < offered; ++i)
    {
        UpgradePanel* panel = panels[size_t(i)].get();
        parts.insert(parts.end(),
                     {panel, panel->GetPlusButton(), panel->GetMinusButton(), panel->GetPictureButton()});
    }
    Vexo::Widget* previous = this;
    for (Vexo::Widget* part : parts)
    {
        // Each part is placed above the previous one, so one missing part does not break the order
        // of the rest.
        if (!manager->HasWidget(part))
            continue;
        manager->PlaceAbove(part, previous);
        previous = part;
    }
}

void UpgradeScreen::MouseMove(int mx, int my)
{
    Widget::MouseMove(mx, my);
    // A move over the bare screen clears the description. Panels set hoverSystem to their own
    // system in their own move and hover handlers.
    hoverSystem = -1;
}

void UpgradeScreen::Update()
{
    Widget::Update();
    if (glow)
        glow->Update();
    for (int& f : flash)
        f = std::max(0, f - 2);
    // The whole screen is redrawn on every step, because the tank animation and the flashes change
    // continuously.
    MarkDirty();
}

// [SECTION] Buttons

void UpgradeScreen::OnButtonPress(int)
{
    if (app)
        app->PlayEffect(SOUND_BUTTONDOWN, 0);
}

bool UpgradeScreen::Save()
{
    app->SaveProgress();
    // SaveProgress's result is not checked; the return value reflects only SaveProfiles.
    return app->SaveProfiles();
}

void UpgradeScreen::ReportFailedSave()
{
    app->RegisterDialog(MessageDialog::kDialogId,
                        new MessageDialog(app, 300, 200, "SAVE FAILED", std::string(kNotSavedText) + "."));
}

void UpgradeScreen::OnButtonClick(int id)
{
    if (!app)
        return;
    app->PlayEffect(SOUND_BUTTONUP, 0);
    if (id == kGoId)
    {
        // GO is refused with a dialog until every point has been spent.
        if (PointsLeft() > 0)
        {
            app->RegisterDialog(
                MessageDialog::kDialogId,
                new MessageDialog(app, 300, 230, "NOT YET!",
                                  "You're going to need all the help you can get! You must use "
                                  "all of your upgrade points before you may continue."));
            return;
        }
        const bool saved = Save();
        app->ShowMissionMap();
        app->CloseUpgradeScreen();
        // The failure dialog is registered only after the screen has switched and this screen has
        // been closed.
        if (!saved)
            ReportFailedSave();
    }
    else if (id == kMainId)
    {
        const bool saved = Save();
        app->ShowMainMenu();
        app->CloseUpgradeScreen();
        if (!saved)
            ReportFailedSave();
    }
}

// [SECTION] Drawing

void UpgradeScreen::Draw(Vexo::Graphics* g)
{
    if (!app)
        return;
    g->DrawImage(app->GetImage(IMAGE_ARMORY), 0, 0);
    Vexo::ImageFont* computer = app->GetFont(FONT_COMPUTER);
    g->SetFont(computer);
    // The value is −1 when the computer font is missing.
    const int lineHeight = computer ? computer->GetHeight() : -1;
    if (hoverSystem < 0 || hoverSystem >= kSystemCount)
    {
        g->SetColor(Vexo::Color(255, 192, 32));
        Vexo::DrawWrappedText(g, Vexo::Rect(245, 95, 150, 170), IdleText(), lineHeight, Vexo::kJustifyLeft);
    }
    else
    {
        const System& info = SystemInfo(hoverSystem);
        DrawCentredText(g, 105, info.name, Vexo::Color(255, 224, 64), Vexo::Color(0, 0, 0), 1, 2);
        g->SetColor(Vexo::Color(255, 192, 32));
        Vexo::DrawWrappedText(g, Vexo::Rect(245, 110, 150, 155), info.description, lineHeight,
                              Vexo::kJustifyLeft);
        const int level = Level(hoverSystem);
        if (level >= kMaxLevel)
            DrawCentredText(g, 250, "M A X E D", Vexo::Color(255, 224, 64), Vexo::Color(0, 0, 0), 1, 2);
        else if (level > 0)
        {
            g->SetColor(Vexo::Color(255, 192, 32));
            Vexo::DrawWrappedText(g, Vexo::Rect(245, 210, 150, 155), info.nextLevel, lineHeight,
                                  Vexo::kJustifyLeft);
        }
    }

    g->SetFont(app->GetFont(FONT_NORMAL));
    char points[48];
    std::snprintf(points, sizeof points, "POINTS REMAINING: %i", PointsLeft());
    DrawCentredText(g, 465, points, Vexo::Color(0, 255, 0), Vexo::Color(0, 0, 0), 1, 2);

    if (glow)
        glow->Draw(g);

    // The tank's frame cycles 0 to 9, changing every 5 update steps.
    app->DrawTank(g, 320, 400, (app->updateCount % 50) / 5, 10);
    for (int i = 0; i < kSystemCount; ++i)
    {
        const int f = flash[size_t(i)];
        if (f <= 0)
            continue;
        Vexo::Graphics lit(*g);
        lit.SetDrawMode(Vexo::DrawMode::Additive);
        lit.SetTintImages(true);
        lit.SetColor(Vexo::Color(f, f, f));
        // Drawing the attachment four times additively makes a freshly changed system shine
        // brighter than a single pass would.
        for (int n = 0; n < 4; ++n)
            app->DrawAttachment(&lit, i, 320, 400, 10);
    }
}

} // namespace IronBarrage
