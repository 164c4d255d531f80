#include "game/battle/hud/BossWarning.h"

#include "framework/graphics/Graphics.h"
#include "framework/sound/MusicInterface.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetText.h"
#include "game/app/GameApp.h"
#include "game/battle/BattleFonts.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battlefield.h"
#include "game/battle/effects/LandscapeTint.h"

#include <algorithm>

namespace IronBarrage
{

namespace
{

constexpr int kPulseStep = 2;
constexpr int kStripeAlpha = 128;
constexpr int kDangerTop = 170;                     // the 140 pixels high banner, centred on the screen
constexpr Vexo::Rect kIntelArea(-280, 330, 560, 0); // world coordinates; the height grows with the text

} // namespace

BossWarning::BossWarning(Battlefield& owner)
    : intel(IntelText(owner)), battle(owner), landscape(owner.BackgroundSet())
{
    // Hazard stripes across the screen, leaning one way in even landscapes and the other way
    // in odd ones.
    const int lean = landscape % 2 == 0 ? -200 : 200;
    for (size_t i = 0; i < stripes.size(); ++i)
    {
        const int left = int(i) * 140 - 180 - (lean > 0 ? 200 : 0);
        stripes[i] = {Vexo::Point(left, 0), Vexo::Point(left + 60, 0), Vexo::Point(left + 60 + lean, 480),
                      Vexo::Point(left + lean, 480)};
    }
}

std::string BossWarning::IntelText(const Battlefield& battle)
{
    const int mission = std::max(battle.app->missionIndex, 0);
    const std::vector<LevelDef>& levels = battle.app->levelDefs;
    const size_t level = size_t(GameApp::LevelOfMission(mission));
    if (level >= levels.size())
        return {};
    // The briefing's text: the second one when a mission revisits its landscape.
    const std::vector<std::string>& texts = levels[level].intel;
    const size_t which = mission >= 9 && mission <= 17 ? 1 : 0;
    return which < texts.size() ? texts[which] : std::string();
}

void BossWarning::Update()
{
    if (finished)
        return;
    if (pulse == kPulseTop)
        battle.PlaySound(SOUND_ALERT, 0.0);
    if (pulse == 128 && cycles == 0)
        battle.PlaySound(SOUND_V_DANGER, 0.0);
    // From the middle of the first pulse on, a letter every second update.
    const bool typing = cycles > 0 || pulse <= 128;
    if (typing && lettersShown < int(intel.size()) && battle.app->updateCount % 2 == 0)
    {
        ++lettersShown;
        battle.PlaySound(SOUND_STATBEEP, 0.0);
    }
    pulse -= kPulseStep;
    if (pulse > 0)
        return;
    if (++cycles < kCycles)
    {
        pulse = kPulseTop;
        return;
    }
    finished = true;
    if (battle.app->musicInterface)
        battle.app->musicInterface->PlayMusic(MUSIC_BOSS, kMusicBossOrder, false);
    // The battle's pointer owns the warning: clearing it deletes this object, so nothing of it
    // is touched after this line.
    if (battle.bossWarning.get() == this)
        battle.bossWarning.reset();
}

void BossWarning::Draw(Vexo::Graphics* g) const
{
    g->SetDrawMode(Vexo::DrawMode::Additive);
    g->SetColor(Vexo::Color(std::clamp(pulse, 0, 255), 0, 0));
    g->FillRect(-320, 0, 640, 480);
    g->SetDrawMode(Vexo::DrawMode::Normal);

    const LandscapeTint& tint = TintOfLandscape(landscape);
    g->SetColor(Vexo::Color(int(tint.red * 255), int(tint.green * 255), int(tint.blue * 255), kStripeAlpha));
    for (const auto& stripe : stripes)
        g->PolyFill(stripe.data(), int(stripe.size()), true);
    g->SetColor(Vexo::Color::White());

    if (SpriteSheet* danger = battle.Sheet(IMAGE_DANGER); danger && danger->GetImage())
        g->DrawImage(danger->GetImage(), -danger->GetImage()->GetWidth() / 2, kDangerTop);
    if (Vexo::ImageFont* font = battle.app->GetFont(kTextFont); font && lettersShown > 0)
    {
        g->SetFont(font);
        Vexo::DrawWrappedText(g, kIntelArea, intel.substr(0, size_t(lettersShown)), -1, Vexo::kJustifyCentre);
    }
}

BattleObject* CreateBossWarning(Battlefield& battle)
{
    return new BossWarning(battle);
}

} // namespace IronBarrage
