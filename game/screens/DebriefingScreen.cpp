/*
 * Turns a won battle into the debriefing's figures using free rule functions, adds the bonuses to
 * the application's score, and saves the campaign as it will stand at the next mission, all in the
 * constructor. After that, each Update counts steps: a stats line appears once the steps pass its
 * threshold, 50 steps apart, and bonuses tick up into the shown values and the running total. A
 * mouse release jumps to the next threshold. The advance button is a separate widget in the same
 * manager, kept directly above this screen. Drawing a translucent overlay also marks the battle
 * underneath for redrawing.
 */
#include "game/screens/DebriefingScreen.h"

#include "framework/graphics/Graphics.h"
#include "framework/platform/CursorKind.h"
#include "framework/sound/MusicInterface.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetText.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"

#include <algorithm>
#include <cstdio>

namespace IronBarrage
{

namespace
{

// Indexed by rank through RankTitle, which clamps the index.
constexpr const char* kRankTitles[kRankCount] = {
    "PRIVATE",
    "PRIVATE FIRST CLASS",
    "CORPORAL",
    "SERGEANT",
    "SERGEANT FIRST CLASS",
    "MASTER SERGEANT",
    "FIRST SERGEANT",
    "WARRANT OFFICER",
    "CHIEF WARRANT OFFICER",
    "SECOND LIEUTENANT",
    "FIRST LIEUTENANT",
    "CAPTAIN",
    "MAJOR",
    "LIEUTENANT COLONEL",
    "COLONEL",
    "MAJOR GENERAL",
    "LIEUTENANT GENERAL",
    "GENERAL",
    "GENERAL OF THE ARMY",
    "ULTIMATE TANKER",
};

// The insignia sheet has a column for ranks 0 to 18; the last two ranks share the highest.
constexpr int kInsigniaColumns = 19;

// Thresholds of the counted lines (update steps).
constexpr int kTotalLine = 100;
// The lines appear 50 steps apart, starting at step 100 with the total score.
constexpr int kDestroyedLine = 150;
constexpr int kPercentageLine = 200;
constexpr int kFriendlyFireLine = 250;
constexpr int kSurvivalLine = 300;
constexpr int kReinforcementsLine = 350;
constexpr int kKillBonusLine = 400;

// Labels start at x 20; values end at x 460.
constexpr int kLabelX = 20;
constexpr int kValueRight = 460;

std::string Number(int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%i", value);
    return text;
}

void DrawCentredAt(Vexo::Graphics* g, int centreX, int baseline, const std::string& text)
{
    g->DrawString(text, centreX - g->StringWidth(text) / 2, baseline);
}

} // namespace

// [SECTION] Rules

int KillPercentage(int destroyed, int spawned)
{
    // This also keeps the division below from dividing by zero.
    if (spawned <= 0)
        return 0; // nothing came: no percentage, and so no kill bonus
    // The result is truncated: 199 of 200 gives 99, not 100, so no total-destruction bonus is
    // paid.
    return int(double(destroyed) / double(spawned) * 100.0);
}

DebriefingFigures DebriefingFigures::Of(int mission, int destroyed, int spawned, int friendliesLost,
                                        int lives)
{
    DebriefingFigures f;
    // Every bonus scales with the one-based mission number. For mission 4, m1 is 5, so 100% pays
    // 50000, 95 to 99% pays 25000 and 90 to 94% pays 5000.
    const int m1 = mission + 1;
    f.killPercentage = KillPercentage(destroyed, spawned);
    if (f.killPercentage == 100)
        f.killBonus = m1 * 10000;
    else if (f.killPercentage >= 95)
        f.killBonus = m1 * 5000;
    else if (f.killPercentage >= 90)
        f.killBonus = m1 * 1000;
    f.friendlyFireBonus = friendliesLost == 0 ? m1 * 5000 : 0;
    // A mission starts with three lives and the first tank takes one: two left means no loss.
    f.survivalBonus = lives == 2 ? m1 * 5000 : 0;
    // 2 lives gives 0 reinforcements and 0 lives gives 2; any count above 2 also gives 0.
    f.reinforcements = std::max(0, 2 - lives);
    return f;
}

int RankOf(int highestMission, int mission)
{
    // For example, a highest mission of 5 with mission 5 just won gives rank 5, while replaying
    // mission 2 gives rank 4.
    int rank = std::min(highestMission, kRankCount - 1);
    if (mission < rank)
        --rank;
    // The clamp also catches a negative highest mission.
    return std::clamp(rank, 0, kRankCount - 1);
}

int InsigniaColumn(int rank)
{
    return std::clamp(rank, 0, kInsigniaColumns - 1);
}

const char* RankTitle(int rank)
{
    return kRankTitles[std::clamp(rank, 0, kRankCount - 1)];
}

// [SECTION] Construction

DebriefingScreen::DebriefingScreen(GameApp* gameApp, Battlefield* over) : app(gameApp), battle(over)
{
    // app is used without a check here and elsewhere, so it must not be null. battle may be null,
    // and its figures then count as 0.
    mission = app->missionIndex;
    destroyed = battle ? battle->stats[COUNTER_ENEMIES_DESTROYED] : 0;
    const int spawned = battle ? battle->stats[COUNTER_ENEMIES_SPAWNED] : 0;
    const int friendliesLost = battle ? battle->stats[COUNTER_FRIENDLIES_DESTROYED] : 0;
    target = DebriefingFigures::Of(mission, destroyed, spawned, friendliesLost, app->lives);

    // The total starts at the old score and counts up towards the new one as the bonuses tick up.
    totalShown = app->score;
    app->score += target.killBonus + target.friendlyFireBonus + target.survivalBonus;

    advanceButton = std::make_unique<Vexo::DialogButton>(nullptr, kAdvanceId, this);
    advanceButton->faceImage = app->GetImage(IMAGE_ADVANCEBTN);
    advanceButton->hoverRect = Vexo::Rect(135, 0, 130, 40);
    advanceButton->pressedRect = Vexo::Rect(270, 0, 135, 45);
    advanceButton->fadeInStep = 0.05;
    advanceButton->fadeOutStep = 0.05;
    // The button sits at the bottom right, and its hover and pressed looks come from cells of the
    // same button image.
    advanceButton->Resize(495, 420, 135, 45);

    if (app->musicInterface)
        app->musicInterface->PlayMusic(MUSIC_DEBRIEF, kMusicDebriefOrder, false);
    app->SetCursorPicture(Vexo::CURSOR_POINTER, nullptr);

    // The campaign as it will stand at the start of the next mission, with this mission's
    // bonuses in the score; the running game is left as it is until the advance.
    const int missionNow = app->missionIndex;
    const int livesNow = app->lives;
    if (missionNow < kLastMission)
        app->missionIndex = missionNow + 1;
    app->lives = 3;
    if (battle)
        app->megalaserParts = battle->megalaserParts;
    app->SaveProgress();
    // saved records what SaveProfiles returned.
    saved = app->SaveProfiles();
    app->missionIndex = missionNow;
    app->lives = livesNow;

    hasAlpha = true; // the battle shows through the left side
    Resize(0, 0, 640, 480);
}

DebriefingScreen::~DebriefingScreen()
{
    if (manager && manager->HasWidget(this))
        manager->RemoveWidget(this);
    if (app && app->debriefing.get() == this)
        app->debriefing = nullptr;
    // Clears the battle's pointer to this screen so the battle does not keep a pointer to a
    // deleted screen.
    if (battle && battle->levelComplete.Widget() == this)
        battle->levelComplete = nullptr;
}

void DebriefingScreen::OnAdded(Vexo::WidgetManager* newManager)
{
    Widget::OnAdded(newManager);
    if (newManager)
        newManager->AddWidget(advanceButton.get());
    if (app)
        app->PlayEffect(SOUND_V_LEVELCOMPLETE, 0);
}

void DebriefingScreen::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Widget::OnRemoved(oldManager);
    // The button was added to the same manager in OnAdded, so it is taken out here.
    if (oldManager && oldManager->HasWidget(advanceButton.get()))
        oldManager->RemoveWidget(advanceButton.get());
    // The battle no longer holds this screen, and the game's own pointer comes back.
    if (battle && battle->levelComplete.Widget() == this)
        battle->levelComplete = nullptr;
    if (app)
        app->SetCursorPicture(Vexo::CURSOR_POINTER, app->GetImage(IMAGE_CURSOR_POINTER));
}

void DebriefingScreen::OnReordered()
{
    Widget::OnReordered();
    // Keeps the button directly above this screen after any restacking.
    if (manager && manager->HasWidget(advanceButton.get()))
        manager->PlaceAbove(advanceButton.get(), this);
}

void DebriefingScreen::MarkDirty()
{
    Widget::MarkDirty();
    // The left side is translucent, so the battle under it has to be redrawn as well.
    if (battle)
        battle->MarkDirty();
}

// [SECTION] Counting

void DebriefingScreen::CountUp(int& shown, int goal)
{
    if (shown >= goal)
        return;
    // The step is a 150th of the goal, at least 1, and never past it. For a goal of 5000: 33 per
    // step, 151 steps make 4983, and a 152nd step adds the last 17.
    const int add = std::min(std::max(1, goal / 150), goal - shown);
    shown += add;
    totalShown += add;
    app->PlayEffect(SOUND_STATBEEP, 0);
}

void DebriefingScreen::Update()
{
    Widget::Update();
    // The fade reaches 128 after 32 updates.
    if (fade < 128)
        fade += 4;
    if (steps < kMaxSteps)
        ++steps;
    // This keeps the counted total from showing more than the real score.
    totalShown = std::min(totalShown, app->score);

    // The stats sound plays at steps 100, 150 and so on up to 350, or up to 400 when there is a
    // kill-bonus line.
    const int lastStatsSound = target.killBonus > 0 ? 450 : 400;
    if (steps % 50 == 0 && steps > 50 && steps < lastStatsSound)
        app->PlayEffect(SOUND_STATS, 0);
    // The > comparison starts a bonus counting on the update after its line appears.
    if (steps > kFriendlyFireLine)
        CountUp(friendlyFireBonusShown, target.friendlyFireBonus);
    if (steps > kSurvivalLine)
        CountUp(survivalBonusShown, target.survivalBonus);
    // These two exact steps show the first and second reinforcement icons, so at most two are
    // shown.
    if ((steps == 400 || steps == 450) && reinforcementsShown < target.reinforcements)
    {
        ++reinforcementsShown;
        app->PlayEffect(SOUND_REINFORCEMENTS, 0);
    }
    if (steps > kKillBonusLine && target.killBonus > 0)
        CountUp(killBonusShown, target.killBonus);
    MarkDirty();
}

void DebriefingScreen::MouseUp(int mx, int my, int buttonIndex, int clickCount)
{
    Widget::MouseUp(mx, my, buttonIndex, clickCount);
    // The next line shows in the next update.
    steps = (steps / 50) * 50 + 49;
}

// [SECTION] Rank

int DebriefingScreen::Rank() const
{
    const PlayerProfile* profile = app->CurrentProfile();
    return RankOf(profile ? profile->highestMission : 0, mission);
}

bool DebriefingScreen::ShowsPromotion() const
{
    const PlayerProfile* profile = app->CurrentProfile();
    // Promotion shows only when the mission just won is the profile's highest and that is below
    // the rank count.
    return profile && mission == int(profile->highestMission) && profile->highestMission < kRankCount;
}

const char* DebriefingScreen::KillBonusLabel() const
{
    // These thresholds match the ones DebriefingFigures::Of uses to pick the bonus.
    if (target.killBonus <= 0)
        return "";
    if (target.killPercentage >= 100)
        return "TOTAL DESTRUCTION:";
    if (target.killPercentage >= 95)
        return "MASSIVE DESTRUCTION:";
    return "MAJOR DESTRUCTION:";
}

// [SECTION] Drawing

void DebriefingScreen::Draw(Vexo::Graphics* g)
{
    // The battle's left 480 pixels darken with fade. The grey panel reaches alpha 224 when fade is
    // 128.
    g->SetColor(Vexo::Color(0, 0, 0, fade));
    g->FillRect(0, 0, 480, 480);
    g->SetColor(Vexo::Color(128, 128, 128, int(fade * 1.75)));
    g->FillRect(480, 0, 160, 480);
    g->SetColor(Vexo::Color(0, 0, 0));
    // A black 3-pixel divider with a white line at x 480.
    g->FillRect(479, 0, 3, 480);
    g->SetColor(Vexo::Color(255, 255, 255));
    g->DrawLine(480, 0, 480, 479);

    g->SetFont(app->GetFont(FONT_RUBBERSTAMP_LET42));
    DrawCentredAt(g, 240, 100, "DEBRIEFING");

    const int rank = Rank();
    if (SpriteSheet* insignia = app->GetSheet(IMAGE_LARGEINSIGNIA))
        insignia->DrawCel(g, 560, 200, true, InsigniaColumn(rank));
    Vexo::ImageFont* outlined = app->GetFont(FONT_OUTLINED);
    g->SetFont(outlined);
    if (!ShowsPromotion())
        DrawCentredAt(g, 560, 100, "YOUR RANK");
    else if (app->updateCount % 80 > 30)
        DrawCentredAt(g, 560, 100, "PROMOTION!");
    Vexo::DrawWrappedText(g, Vexo::Rect(500, 300, 120, 100), RankTitle(rank), -1, Vexo::kJustifyCentre);

    g->SetFont(app->GetFont(FONT_RUBBERSTAMP_LET20));
    // Returns whether the line was drawn, so the reinforcement icons can follow their line.
    auto line = [&](int threshold, int baseline, const std::string& label, const std::string& value)
    {
        if (steps <= threshold)
            return false;
        g->DrawString(label, kLabelX, baseline);
        if (!value.empty())
            g->DrawString(value, kValueRight - g->StringWidth(value), baseline);
        return true;
    };
    // A bonus of 0 reads "NONE" instead of a number.
    auto amount = [](int goal, int shown) { return goal == 0 ? std::string("NONE") : Number(shown); };
    line(kTotalLine, 150, "TOTAL SCORE:", Number(totalShown));
    line(kDestroyedLine, 195, "ENEMIES DESTROYED:", Number(destroyed));
    line(kPercentageLine, 225, "KILL PERCENTAGE:", Number(target.killPercentage) + "%");
    line(kFriendlyFireLine, 255,
         "FRIENDLY FIRE BONUS:", amount(target.friendlyFireBonus, friendlyFireBonusShown));
    line(kSurvivalLine, 285, "SURVIVAL BONUS:", amount(target.survivalBonus, survivalBonusShown));
    // With reinforcements the value is empty and icons are drawn instead, from x 430 leftward, 35
    // pixels apart.
    if (line(kReinforcementsLine, 315, "REINFORCEMENTS:", target.reinforcements == 0 ? "NONE" : ""))
    {
        if (SpriteSheet* icon = app->GetSheet(IMAGE_REINFORCEMENT))
            for (int i = 0; i < reinforcementsShown; ++i)
                icon->DrawCel(g, 430 - 35 * i, 295, false, 0);
    }
    if (target.killBonus > 0)
        line(kKillBonusLine, 345, KillBonusLabel(), Number(killBonusShown));
}

// [SECTION] The advance

void DebriefingScreen::OnButtonPress(int)
{
    app->PlayEffect(SOUND_BUTTONDOWN, 0);
}

void DebriefingScreen::OnButtonClick(int id)
{
    if (id != kAdvanceId)
        return;
    app->PlayEffect(SOUND_BUTTONUP, 0);
    // The mission won is passed on, and the next screen is chosen from it.
    app->AdvanceFromDebriefing(mission);
}

} // namespace IronBarrage
