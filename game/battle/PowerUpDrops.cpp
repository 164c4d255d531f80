/*
 * Runs the helicopter's supply crates. Drop checks the kind and adds a crate that drifts towards
 * the centre. Update moves every crate, falling under gravity and then sliding left with the
 * ground once the battle is live. It removes crates gone past the left edge and hands any crate
 * touching the tank to Collect. Collect raises the matching counter or weapon level within its
 * cap, shows the kind's message above the tank and plays its sound. Draw shows each crate as its
 * kind's column of the power-up sheet.
 */
#include "game/battle/PowerUpDrops.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/screens/PlayTipDialog.h"

#include <algorithm>

namespace IronBarrage
{

// Indexed by crate kind 0 to 5. Only nukes, shields and spread have low caps (3, 3 and 4).
const std::array<PowerUpKind, kPowerUpCounterKinds> kPowerUpKinds = {{
    {"NUKE ACQUIRED", 3, 0.0},
    {"SHIELD UPGRADED", 3, 0.0},
    {"SPEED INCREASED", 10000, 1.0},
    {"GUN POWER UP", 10000, 1.0},
    {"RAPID FIRE", 10000, 1.0},
    {"SPREAD SHOT", 4, 0.5},
}};

const std::array<const char*, 6> kWeaponNames = {"DEFENSE ORBS", "HOMING MISSILE", "LASER",
                                                 "ROCKETS",      "FLAK CANNON",    "THUNDERSTRIKE"};

namespace
{

// Crates stop falling at this height.
constexpr double kGroundY = 455.0;

// Kinds 0 to 5 have their own sounds; the weapon kinds 6 to 11 all take the default.
int KindSound(int kind)
{
    switch (kind)
    {
    case 0:
        return SOUND_POWERUP;
    case 1:
        return SOUND_SHIELDUP;
    case 2:
        return SOUND_SPEEDUP;
    case 3:
    case 4:
    case 5:
        return SOUND_GUNPOWERUP;
    default:
        return SOUND_UPGRADE;
    }
}

} // namespace

void PowerUpDrops::Drop(double x, double y, double vy, int kind)
{
    // Out-of-range kinds are ignored.
    if (kind < 0 || kind >= kPowerUpKindCount)
        return;
    // vx = −x × 0.00625, so a crate dropped at x = 160 starts at −1 and one dropped at −160 starts
    // at +1.
    crates.push_back(Crate{kind, x, y, -x * 0.00625, vy});
}

void PowerUpDrops::Update()
{
    SpriteSheet* sheet = battle.Sheet(IMAGE_POWERUPS);
    const int celWidth = sheet ? sheet->GetCelWidth() : 0;
    for (size_t i = 0; i < crates.size();)
    {
        Crate& crate = crates[i];
        crate.x += crate.vx;
        // Horizontal speed loses 1% each update, in the air and on the ground.
        crate.vx *= 0.99;
        if (crate.y >= kGroundY)
        {
            // On the ground it is carried away with the ground.
            crate.y = kGroundY;
            // Once the battle is live, a grounded crate gains 0.003 of leftward speed each update,
            // up to 1, so the scrolling ground carries it off.
            if (battle.readyCountdown == 0)
                crate.vx = std::max(crate.vx * 0.99 - 0.003, -1.0);
        }
        else
        {
            crate.y += crate.vy;
            // Gravity adds 0.07 per update, and falling speed is capped at 3.
            crate.vy = std::min(crate.vy + 0.07, 3.0);
        }
        // A crate counts as gone once it is wholly past the left edge at −320.
        bool gone = crate.x < -320.0 - celWidth;
        // No crate can be collected while the ready countdown runs.
        if (!gone && sheet && battle.readyCountdown == 0 &&
            battle.TouchesTank(*sheet, CelPlacement{int(crate.x), int(crate.y), true, crate.kind, 0, false}))
        {
            Collect(crate);
            gone = true;
        }
        if (gone)
            crates.erase(crates.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

void PowerUpDrops::Collect(const Crate& crate)
{
    GameApp* app = battle.app;
    const double textY = battle.tank.y - 13;
    if (crate.kind < kPowerUpCounterKinds)
    {
        const PowerUpKind& kind = kPowerUpKinds[size_t(crate.kind)];
        // In the demonstration, crates for upgrade levels change nothing, but nukes and shields
        // still count.
        int* counter = crate.kind == 0        ? &battle.NukeCount()
                       : crate.kind == 1      ? &battle.ShieldCount()
                       : battle.demonstration ? nullptr
                                              : &app->upgradeLevels[size_t(crate.kind)];
        // At the cap the crate still shows its message and plays its sound.
        if (counter && *counter < kind.cap)
            ++*counter;
        battle.ShowScoreText(kind.message, battle.tank.x, textY, Vexo::Color(255, 255, 255), true);
        if (crate.kind == 0)
            battle.OfferHint(TIP_NUKES);
        if (crate.kind == 1)
            battle.tank.pickUpGlow = 255;
    }
    else
    {
        // Kinds 6 to 11 map to weapons 0 to 5, starting with DEFENSE ORBS.
        const int weapon = crate.kind - kPowerUpCounterKinds;
        int& level = app->upgradeLevels[size_t(LEVEL_DEFENSE_ORBS + weapon)];
        // Weapon levels stop at 3.
        if (!battle.demonstration && level < 3)
            ++level;
        battle.ShowScoreText(kWeaponNames[size_t(weapon)], battle.tank.x, textY, Vexo::Color(255, 255, 255),
                             true);
    }
    battle.PlaySound(KindSound(crate.kind), battle.tank.x);
}

void PowerUpDrops::Draw(Vexo::Graphics* g) const
{
    SpriteSheet* sheet = battle.Sheet(IMAGE_POWERUPS);
    if (!sheet)
        return;
    for (const Crate& crate : crates)
        sheet->DrawCel(g, int(crate.x), int(crate.y), true, crate.kind);
}

} // namespace IronBarrage
