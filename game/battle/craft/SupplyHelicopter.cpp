/*
 * The constructor sets armour from the difficulty, a random height, side and speed, and a drop
 * point. It counts the craft as friendly and starts the looping rotor sound; the destructor undoes
 * the count and releases the sound. Update detects a hit from the base class's peak hit flash and
 * drops the crate once when passing dropX. It keeps the sound's volume and pan following x, and
 * removes the craft beyond kLeaveX. Destroyed adds the mission or survival penalty, and PauseSound
 * and ResumeSound stop and restart the loop.
 */
#include "game/battle/craft/SupplyHelicopter.h"

#include "framework/graphics/Graphics.h"
#include "framework/sound/SoundManager.h"
#include "game/app/GameApp.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battlefield.h"
#include "game/screens/PlayTipDialog.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr int kSurvivalLevelDistance = 12000;
constexpr int kHardestLevel = 14; // the armour stops growing here
constexpr int kAltitudeBand = 180;
constexpr int kAltitudeTop = 50;
constexpr int kDropWindow = 5; // pixels either side of the drop point
constexpr double kRotorColumns = 7.0;
constexpr double kRotorTurn = 0.5;
constexpr int kMarkerFade = 5;
constexpr double kAudibleX = 321.0; // full volume inside, fading out to the leaving point

int Difficulty(const Battlefield& battle)
{
    // In survival, distance 30000 gives 30000 / 12000 = 2. In a mission a negative index counts as
    // 0.
    return battle.survival ? battle.distance / kSurvivalLevelDistance : std::max(battle.app->missionIndex, 0);
}

} // namespace

EnemyCraft* CreateSupplyHelicopter(Battlefield& battle, int kind)
{
    return new SupplyHelicopter(battle, kind);
}

double SupplyHelicopter::ArmourAt(int a)
{
    // For example, a = 2 gives (10 + 50) x 2 = 120, any a of 14 or more gives 240, and a negative
    // a gives 100.
    return (std::clamp(a, 0, kHardestLevel) * 5 + 50) * 2;
}

SupplyHelicopter::SupplyHelicopter(Battlefield& owner, int crateKind)
    : EnemyCraft(owner, 0, true), kind(crateKind)
{
    sheet = battle.Sheet(IMAGE_PUPCOPTER);
    armour = startingArmour = ArmourAt(Difficulty(battle));
    points = 0;
    const int h = CelHeight();
    // The max(1, ...) keeps the bound positive when the cel is taller than the 180-pixel band.
    y = battle.Random(std::max(1, kAltitudeBand - h)) + h / 2 + kAltitudeTop;
    facing = battle.Random(2) == 1;
    const double speed = RandomSpeed(2.0, 50); // 2 .. 2.49
    // It starts exactly at the leaving distance, so the strict test in Update does not remove it
    // at once.
    x = facing ? kLeaveX : -kLeaveX;
    vx = facing ? -speed : speed;
    dropX = battle.Random(200) - 100;
    ++battle.friendlyCount;
    // The sound may stay null; every later use checks it.
    if (app->soundManager)
        sound = app->soundManager->GetSoundInstance(SOUND_PUPCOPTER);
    if (sound)
    {
        UpdateSound();
        sound->Play(true, false);
    }
}

SupplyHelicopter::~SupplyHelicopter()
{
    // However it goes (it leaves, is destroyed, or the battle ends) it is no longer on screen.
    --battle.friendlyCount;
    if (sound)
        sound->Release();
}

void SupplyHelicopter::Update()
{
    // A hit since the last update left the flash at its peak.
    const bool hit = hitFlash == 255;
    // The hit test reads the flash before the base update, which fades it.
    EnemyCraft::Update();
    rotor += kRotorTurn;
    if (rotor >= kRotorColumns)
        rotor -= kRotorColumns;
    hitMarker = std::max(0, hitMarker - kMarkerFade);
    // At 2 to 2.49 pixels per update, a crossing falls inside the 10-pixel window on several
    // updates; dropped keeps it to one crate.
    if (!dropped && std::fabs(x - dropX) < kDropWindow && !battle.demonstration)
    {
        battle.powerUps.Drop(x, y, vy, kind);
        dropped = true;
    }
    UpdateSound();
    // Handled after the base update, so the armour compared in WasHit already includes the hit.
    if (hit)
        WasHit();
    // It leaves only after crossing to the far side, past 520 pixels out.
    if (std::fabs(x) > kLeaveX)
        Remove();
}

void SupplyHelicopter::WasHit()
{
    hitMarker = 255;
    static constexpr double kWarnBelow[kWarningCount] = {0.75, 0.5, 0.25};
    static constexpr int kWarningSounds[kWarningCount] = {SOUND_FRIENDLY1, SOUND_FRIENDLY2, SOUND_FRIENDLY3};
    // The warnings come in order, at most one per hit, each once. For example, with starting
    // armour 120, armour 85 falls below 90 and plays the first warning.
    if (warnings < kWarningCount && armour < startingArmour * kWarnBelow[warnings])
    {
        battle.PlaySound(kWarningSounds[warnings], x);
        ++warnings;
    }
    if (!hintShown)
    {
        hintShown = true;
        battle.OfferHint(TIP_SUPPLY_HELICOPTER);
    }
}

void SupplyHelicopter::UpdateSound()
{
    if (!sound)
        return;
    const double distanceOut = std::fabs(x);
    const double volume =
        distanceOut < kAudibleX ? 1.0 : std::clamp((kLeaveX - distanceOut) * 0.005, 0.0, 1.0);
    sound->SetVolume(volume * app->GetEffectsLevel());
    // The pan scales x by 3, so x = 100 pans 300.
    sound->SetPan(int(x * 3.0));
}

void SupplyHelicopter::Destroyed()
{
    EnemyCraft::Destroyed();
    if (battle.survival)
    {
        battle.ShowScoreText("-0:30", x, y, Vexo::Color(255, 0, 0));
        // The penalty never exceeds the distance travelled.
        battle.survivalPenalty = std::min(battle.survivalPenalty + kSurvivalPenalty, battle.distance);
    }
    else
        battle.AwardPoints(kMissionPenalty, x, y);
    battle.PlaySound(SOUND_FRIENDLYDIE, x);
}

void SupplyHelicopter::PauseSound()
{
    if (sound)
        sound->Stop();
}

void SupplyHelicopter::ResumeSound()
{
    if (sound)
        sound->Play(true, false);
}

void SupplyHelicopter::Draw(Vexo::Graphics* g) const
{
    EnemyCraft::Draw(g);
    if (SpriteSheet* rotors = battle.Sheet(IMAGE_PUPROTOR))
    {
        const int column = int(rotor);
        const int ix = int(x);
        const int iy = int(y);
        // The two rotor positions mirror with the facing.
        if (facing)
        {
            rotors->DrawCel(g, ix - 27, iy - 18, true, column);
            rotors->DrawCel(g, ix + 47, iy - 24, true, column);
        }
        else
        {
            rotors->DrawCel(g, ix - 47, iy - 24, true, column);
            rotors->DrawCel(g, ix + 27, iy - 18, true, column);
        }
    }
    // The sign is tinted with the fading alpha; the tint and colour are reset afterwards for later
    // draws.
    if (hitMarker > 0)
        if (SpriteSheet* sign = battle.Sheet(IMAGE_DONTSHOOT))
        {
            g->SetTintImages(true);
            g->SetColor(Vexo::Color(255, 255, 255, hitMarker));
            sign->DrawCel(g, int(x), int(y), true, 0);
            g->SetTintImages(false);
            g->SetColor(Vexo::Color::White());
        }
}

} // namespace IronBarrage
