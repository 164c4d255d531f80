// The player's tank: its step (aim, drive, gun, weapon triggers, the megalaser's sound), the
// main gun's shots and fire sounds, the loss of a tank, and the tank's picture.

#include "game/battle/Tank.h"

#include "framework/graphics/Graphics.h"
#include "framework/sound/SoundManager.h"
#include "game/app/GameApp.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battlefield.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace IronBarrage
{

namespace
{

constexpr double kDegrees = std::numbers::pi / 180.0;
constexpr int kFireSoundCount = 5; // "tankfire" to "tankfire4", lightest to heaviest

// The weapon triggers, in the order they are pulled.
constexpr struct
{
    UpgradeLevel level;
    int weapon; // 0 to 5, DEFENSE ORBS first
    TankCooldown cooldown;
} kWeaponTriggers[] = {
    {LEVEL_THUNDERSTRIKE, 5, COOLDOWN_THUNDERSTRIKE},
    {LEVEL_HOMING_MISSILE, 1, COOLDOWN_HOMING_MISSILE},
    {LEVEL_FLAK_CANNON, 4, COOLDOWN_FLAK},
    {LEVEL_LASER, 2, COOLDOWN_LASER},
    {LEVEL_ROCKETS, 3, COOLDOWN_ROCKETS},
};

} // namespace

// Every tank stat below is derived from this curve. Level 0 gives 1.0, level 1 about 2.04 and
// level 3 about 3.53; negative levels count as 0.
double UpgradeCurve(int level)
{
    const double l = std::max(level, 0);
    return std::pow(l + 1.0, 2.0 / std::log(l + 6.0));
}

double Tank::TopSpeedAt(int speedLevel)
{
    // Level 0 gives 1.75 + 0.25 × 1.0 = 2.0 pixels per update, and level 1 about 2.26.
    return 1.75 + 0.25 * UpgradeCurve(speedLevel);
}

int Tank::ReloadAt(int rapidLevel, int spreadLevel)
{
    // Rapid fire shortens the reload by the curve's rise above 1, while each spread level adds two
    // updates. Levels 0 and 0 give 15; rapid 1 with spread 1 gives int(15 − 1.04 + 2) = 15,
    // because the fraction is truncated.
    return int(15.0 - (UpgradeCurve(rapidLevel) - 1.0) + 2.0 * std::max(spreadLevel, 0));
}

double Tank::TopSpeed() const
{
    return TopSpeedAt(battle.Level(LEVEL_SPEED));
}

double Tank::ShotPower() const
{
    // This equals the bullet power that FirePlayerShot sets (curve + 1): 2.0 at level 0.
    return 1.0 + UpgradeCurve(battle.Level(LEVEL_GUN_POWER));
}

int Tank::Reload() const
{
    return ReloadAt(battle.Level(LEVEL_RAPID_FIRE), battle.Level(LEVEL_SPREAD));
}

// [SECTION] The tank step

void Tank::Step()
{
    // 1. After the boss the tank drives to the centre by itself, aiming straight up.
    if (!battle.survival && (battle.bossDeath || battle.distance > battle.levelLength))
    {
        // Firing stops and the mouse is replaced by a fixed point, so Aim and Drive steer towards
        // world x = 0. The laser cooldown is held at zero.
        fire = false;
        mouseX = 320;
        mouseY = 320;
        cooldowns[COOLDOWN_LASER] = 0;
    }
    // 2. No shield crate while the shield glows from a hit.
    if (shieldGlow > 0.0)
        battle.shieldDropCooldown = battle.survival ? 1000 : battle.levelLength / 8;
    // 3. The megalaser's charge drains.
    if (battle.MegalaserCharged())
        battle.DrainMegalaser(1);
    else if (battle.megalaserSound)
    {
        // Once the charge is gone, a held beam sound is released and the pointer cleared, so
        // UpdateMegalaserSound can fetch a fresh one later.
        battle.megalaserSound->Release();
        battle.megalaserSound = nullptr;
    }
    // 4.
    animPhase += 0.1;
    // animPhase advances 0.1 per update and wraps at 10, a cycle of 100 updates.
    if (animPhase >= 10.0)
        animPhase -= 10.0;
    // 5. to 8.
    Aim();
    const double d = Drive();
    // The treads turn with the tank's own speed and with the scrolling ground, wrapped into frames
    // 0 to under 9 in both directions.
    treadFrame += speed / 3.0 + battle.scrollSpeed * 0.3;
    while (treadFrame >= 9.0)
        treadFrame -= 9.0;
    while (treadFrame < 0.0)
        treadFrame += 9.0;
    Move(d);
    // 9.
    for (int& cooldown : cooldowns)
        if (cooldown > 0)
            --cooldown;
    // 10.
    if (fire && !battle.MegalaserCharged())
        Fire();
    // 11.
    UpdateMegalaserSound();
}

void Tank::Aim()
{
    // Converts the screen mouse to world x (origin at the centre) and measures from the gun pivot
    // 12 pixels above y.
    const double dx = (mouseX - 320) - x;
    const double dy = (y - mouseY) - 12;
    // atan2(dx, dy) gives degrees from straight up, positive to the right, clamped to ±90.
    aim = std::clamp(std::atan2(dx, dy) / kDegrees, -90.0, 90.0);
    // Maps the aim to gun sheet columns: −90 gives about 0.44, 0 gives 10.44 and +90 gives 20.44.
    gunColumn = (aim + 94.0) / 9.0;
}

double Tank::Drive()
{
    // From -5 aiming hard left to +5 aiming hard right; slower near the cursor.
    double v = ((aim + 90.0) / 9.0 - 10.0) * 0.5;
    // With the cursor above the tank, d is the straight-line distance; otherwise it is only the
    // horizontal gap, truncated to whole pixels.
    const double dx = (mouseX - 320) - x;
    double d = 0.0;
    if (mouseY < y)
    {
        const double dy = mouseY - y;
        d = std::sqrt(dx * dx + dy * dy);
    }
    else
        d = double(int(std::fabs(dx)));
    // Within 40 pixels the tank stops. From 40 to 80 the speed ramps linearly, so d = 60 halves
    // it.
    if (d < 40.0)
        v = 0.0;
    else if (d < 80.0)
        v *= (d - 40.0) * 0.025;
    const double top = TopSpeed();
    // Stored in speed for Move and the treads. d is returned so Move can tell whether the cursor
    // is close.
    speed = std::clamp(v, -top, top);
    return d;
}

void Tank::Move(double d)
{
    // A tank that has just come in rolls onto the screen by itself.
    if (x < -290.0 && (mouseX < 30 || d < 80.0))
    {
        x += 2.0;
        return;
    }
    x += speed;
    if (speed < 0.0)
        x = std::max(x, battle.leftVehicle ? -195.0 : -290.0);
    x = std::min(x, battle.rightVehicle ? 195.0 : 290.0);
}

void Tank::Fire()
{
    // The main gun and each weapon have separate cooldowns, so one update can fire several of
    // them.
    if (cooldowns[COOLDOWN_MAIN_GUN] == 0)
        FireMainGun();
    // The demonstration fires the main gun only.
    if (battle.demonstration)
        return;
    for (const auto& trigger : kWeaponTriggers)
        if (battle.Level(trigger.level) > 0 && cooldowns[size_t(trigger.cooldown)] == 0)
            FireWeapon(battle, trigger.weapon);
}

void Tank::FireMainGun()
{
    const double g = UpgradeCurve(battle.Level(LEVEL_GUN_POWER));
    const int s = battle.Level(LEVEL_SPREAD);
    cooldowns[COOLDOWN_MAIN_GUN] = Reload();
    PlayFireSound();

    auto* flash = new MuzzleFlash;
    // The flash sits 36 pixels from the pivot along the barrel. aim + 90 is the barrel's angle
    // from the left, so aim 0 puts the flash straight above, at y − 48.
    flash->x = x - std::cos((aim + 90.0) * kDegrees) * 36.0;
    flash->y = y - 12 - std::sin((aim + 90.0) * kDegrees) * 36.0;
    // The flash moves with the tank.
    flash->vx = speed;
    battle.muzzleFlashes.Append(flash);

    // Spread level s fires s + 1 shots 10° apart, centred on the barrel: s = 1 gives −5° and +5°,
    // and s = 2 gives −10°, 0° and +10°.
    for (int k = 0; k <= s; ++k)
        FirePlayerShot(k * 10.0 - 5.0 * s, g);

    auto* casing = new Casing;
    // The spent casing starts beside the turret and flies back and up relative to the tank.
    casing->x = x - 5.0;
    casing->y = y - 10.0;
    casing->vx = speed - 1.5;
    casing->vy = -1.5;
    battle.casings.Append(casing);
}

void Tank::PlayFireSound()
{
    // Heavier guns sound heavier: between two of the five fire sounds both play, each at its
    // share of the volume.
    const double g = UpgradeCurve(battle.Level(LEVEL_GUN_POWER));
    // q runs from 0 to 4 across the five sounds: a gun curve of 1 gives 0, and 7 or more gives 4.
    // At level 3 (curve ≈ 3.53), q ≈ 1.69, so sounds 1 and 2 play at shares 0.31 and 0.69, which
    // sum to 1.
    const double q = std::min((g - 1.0) / 6.0, 1.0) * 4.0;
    // Stereo pan follows the tank, at three pan units per world pixel.
    const int pan = int(x * 3.0);
    GameApp* app = battle.app;
    const double lo = std::floor(q);
    const double hi = std::ceil(q);
    // A whole-number q plays one sound at its normal volume.
    if (lo == hi)
    {
        app->PlayEffect(SOUND_TANKFIRE + int(q), pan);
        return;
    }
    auto playScaled = [&](int index, double share)
    {
        const int id = SOUND_TANKFIRE + index;
        const double base = kSoundTable[size_t(id)].baseVolume;
        // The base volume is lowered only around this one PlayEffect call and restored right
        // after, so later plays of the same sound are unaffected.
        if (app->soundManager)
            app->soundManager->SetBaseVolume(id, base * share);
        app->PlayEffect(id, pan);
        if (app->soundManager)
            app->soundManager->SetBaseVolume(id, base);
    };
    playScaled(int(lo), 1.0 - (q - lo));
    if (hi < kFireSoundCount)
        playScaled(int(hi), 1.0 - (hi - q));
}

void Tank::FirePlayerShot(double offsetDegrees, double g)
{
    battle.CountStat(COUNTER_SHOTS_FIRED);
    ++shotsSinceDown;
    // The bullet's picture column follows the shot's own direction: the barrel column plus the
    // offset in 9° columns, shifted by 20 when out of range.
    int column = int(gunColumn + offsetDegrees / 9.0);
    while (column < 0)
        column += 20;
    while (column > 20)
        column -= 20;
    // gunColumn × 9 − 4 equals aim + 90, the same barrel angle FireMainGun uses, so bullets start
    // where the muzzle flash appears.
    const double b = (gunColumn * 9.0 - 4.0) * kDegrees;
    const double direction = b + offsetDegrees * kDegrees;
    auto* shot = new Bullet;
    shot->x = x - std::cos(b) * 36.0;
    shot->y = y - 12 - std::sin(b) * 36.0;
    // The shot moves 5 pixels per update along the barrel angle plus the spread offset.
    shot->vx = -5.0 * std::cos(direction);
    shot->vy = -5.0 * std::sin(direction);
    shot->power = g + 1.0;
    shot->sheet = battle.Sheet(IMAGE_BULLETS);
    shot->column = column;
    // Higher gun power picks later bullet rows, up to row 4.
    shot->row = std::min(int(g), 4);
    battle.bullets.Append(shot);
}

void Tank::UpdateMegalaserSound()
{
    if (battle.megalaserFiring > 0)
    {
        // The sound instance is fetched once when the beam starts and kept across updates; after
        // that only its pan follows the tank.
        if (!battle.megalaserSound && battle.app->soundManager)
        {
            battle.megalaserSound = battle.app->soundManager->GetSoundInstance(SOUND_MEGALASER);
            if (battle.megalaserSound)
            {
                // Its volume is the effects level at the moment the beam starts.
                battle.megalaserSound->SetVolume(battle.app->GetEffectsLevel());
                battle.megalaserSound->Play(true, false);
            }
        }
        if (battle.megalaserSound)
            battle.megalaserSound->SetPan(int(x * 3.0));
    }
    else if (battle.megalaserSound)
    {
        // Released as soon as the beam stops.
        battle.megalaserSound->Release();
        battle.megalaserSound = nullptr;
    }
}

// [SECTION] Losing the tank

void Tank::Destroy()
{
    // While the ready countdown runs, a further hit does nothing.
    if (battle.readyCountdown != 0)
        return;
    // 400 updates before the next tank. PowerUpDrops also holds off collecting crates until this
    // reaches zero.
    battle.readyCountdown = 400;
    lossFlash = 1;
    // The wreck's position is kept before x is reset below.
    lossX = int(x);

    // The explosion, flames, sound and crater use the old position, so they must come before x is
    // reset.
    battle.AddExplosion(x, y - 5, 300, 200, 0.0, 0.0);
    battle.Emit(kTankFlames, x, y, 0.0, -2.0, 60);
    battle.PlaySound(SOUND_TANKEXPLODE, x);
    battle.AddCraters(x, 1);

    x = kTankStartX;
    y = kTankY;
    vx2 = 0.0;
    vy2 = 0.0;
    treadFrame = 0.0;
    gunColumn = 0.0;
    // The charge, nukes, shield charges, megalaser parts and falling part crates all go with the
    // lost tank. The next tank starts with no nukes and one shield charge.
    battle.megalaserCharge = 0;
    battle.megalaserFiring = 0; // the beam never outlives the tank
    if (battle.megalaserSound)
    {
        battle.megalaserSound->Release();
        battle.megalaserSound = nullptr;
    }
    battle.waveTimer = 200;
    // Every cooldown after the main gun's is cleared; the main gun keeps its reload.
    for (int i = COOLDOWN_MAIN_GUN + 1; i < kTankCooldownCount; ++i)
        cooldowns[size_t(i)] = 0;
    battle.NukeCount() = 0;
    battle.ShieldCount() = 1;
    battle.megalaserParts = 0;
    battle.partCrates.Clear();
    battle.CancelWaves();

    // The lost-last-tank branch runs only outside the demonstration.
    if (battle.Lives() <= 0 && !battle.demonstration)
    {
        GameApp* app = battle.app;
        app->SwitchMusic(MUSIC_TITLE, kMusicTitleOrder);
        // The survival table holds the time the player saw: distance less the penalty.
        if (battle.survival)
            app->survivalDistance = battle.SurvivalTime();
        battle.highScorePosition = app->AddHighScore(battle.survival, false);
    }
}

// [SECTION] The tank's picture

namespace
{

// Draws nothing when the sheet is missing.
void DrawSheetCel(GameApp& app, Vexo::Graphics* g, int imageId, int x, int y, bool centred, int column,
                  int row = 0)
{
    if (SpriteSheet* sheet = app.GetSheet(imageId))
        sheet->DrawCel(g, x, y, centred, column, row);
}

// kind follows the weapon numbering of kWeaponTriggers (1 homing missile to 5 thunderstrike).
// level − 1 picks each level's column or row, and level 0 draws nothing.
void DrawAttachmentAt(GameApp& app, Vexo::Graphics* g, int kind, int level, double x, int y, int gunColumn)
{
    if (level <= 0)
        return;
    const int ix = int(x);
    switch (kind)
    {
    case 1: // homing missile boxes
        DrawSheetCel(app, g, IMAGE_HOMING, ix, y - 2, true, level - 1);
        break;
    case 2: // laser
        DrawSheetCel(app, g, IMAGE_LASERS, ix - 40, y - 42, false, gunColumn, level - 1);
        break;
    case 3: // rocket pods around the gun base
    {
        // The pods sit 12 pixels out from the pivot, at about the barrel's angle, and are spread
        // along the perpendicular.
        const double a = gunColumn * 9.0 * kDegrees;
        const double baseX = x - std::cos(a) * 12.0;
        const double baseY = y - 12 - std::sin(a) * 12.0;
        const double side = a + 90.0 * kDegrees;
        for (int i = 0; i < level; ++i)
        {
            // Offsets use integer 90 / level: level 1 gives 0, level 2 gives −22 and 23, and level
            // 3 gives −30, 0 and 30, so the pods straddle the barrel.
            const double h = i * (90 / level) + (level == 3 ? -30 : level == 2 ? -22 : 0);
            DrawSheetCel(app, g, IMAGE_ROCKETPOD, int(baseX + h * std::cos(side)),
                         int(baseY + h * std::sin(side)), true, gunColumn);
        }
        break;
    }
    case 4: // flak guns
        DrawSheetCel(app, g, IMAGE_FLAKGUNS, ix - 40, y - 52, false, gunColumn, level - 1);
        break;
    case 5: // thunderstrike coils
        DrawSheetCel(app, g, IMAGE_STATICSTRIKE, ix, y + 4, true, 0, level - 1);
        break;
    default: // the defence orbs fly around the tank; DrawTank draws them
        break;
    }
}

void DrawOrbs(GameApp& app, const Battlefield* battle, Vexo::Graphics* g, double x, int y, int count)
{
    SpriteSheet* orb = app.GetSheet(IMAGE_ORB);
    if (!orb || count <= 0)
        return;
    // At most three orbs are drawn.
    count = std::min(count, 3);
    for (int i = 0; i < count; ++i)
    {
        double ox = 0.0;
        double oy = 0.0;
        double glow = 0.0;
        // In battle, the orbs' positions and glow come from the battlefield.
        if (battle)
        {
            ox = battle->orbs[size_t(i)].x;
            oy = battle->orbs[size_t(i)].y;
            glow = battle->orbs[size_t(i)].glow;
        }
        else
        {
            // The preview turns the orbs on the same ellipse, slower the more there are.
            const double angle =
                ((app.updateCount % 360) * (4 - count) * 3.0 + i * (count == 2 ? 180.0 : 120.0)) * kDegrees;
            ox = x + 50.0 * std::cos(angle);
            oy = y + 40.0 * std::sin(angle);
        }
        orb->DrawCel(g, int(ox), int(oy), true, 0);
        // A glowing orb gets its second column added on top, at brightness 255 × glow.
        if (glow > 0.0)
        {
            const int grey = int(255 * glow);
            g->SetTintImages(true);
            g->SetDrawMode(Vexo::DrawMode::Additive);
            g->SetColor(Vexo::Color(grey, grey, grey));
            orb->DrawCel(g, int(ox), int(oy), true, 1);
            g->SetTintImages(false);
            g->SetDrawMode(Vexo::DrawMode::Normal);
            // Tint, mode and colour are reset after each glow, so the next orb is drawn plain.
            g->SetColor(Vexo::Color::White());
        }
    }
}

void DrawShield(GameApp& app, const Battlefield& battle, Vexo::Graphics* g, double x, int y)
{
    const int charges = battle.ShieldCount();
    SpriteSheet* shield = app.GetSheet(IMAGE_SHIELD);
    if (charges <= 0 || !shield || !shield->GetImage())
        return;
    // One, two, and three or more charges tint the bubble red-orange, yellow and green, at half
    // alpha.
    static const Vexo::Color kChargeColors[] = {{255, 64, 0, 128}, {255, 255, 0, 128}, {0, 255, 0, 128}};
    // The bubble cycles ten columns, ten updates each.
    const int column = (app.updateCount % 100) / 10;
    g->SetTintImages(true);
    g->SetDrawMode(Vexo::DrawMode::Additive);
    g->SetColor(kChargeColors[std::clamp(charges, 1, 3) - 1]);
    shield->DrawCel(g, int(x), y + 2, true, column);
    if (const int p = battle.tank.pickUpGlow; p > 0)
    {
        // The bubble swells while a collected crate glows.
        const double scale = 1.0 + p / 255.0;
        const int w = shield->GetCelWidth();
        const int h = shield->GetCelHeight();
        const int sw = int(w * scale);
        const int sh = int(h * scale);
        g->SetColor(Vexo::Color(p, p, p));
        g->DrawImage(shield->GetImage(), Vexo::Rect(int(x) - sw / 2, y + 2 - sh / 2, sw, sh),
                     Vexo::Rect(column * w, 0, w, h));
    }
    g->SetTintImages(false);
    g->SetDrawMode(Vexo::DrawMode::Normal);
    g->SetColor(Vexo::Color::White());
}

} // namespace

void DrawTank(GameApp& app, const Battlefield* battle, Vexo::Graphics* g, double x, int y, int treadColumn,
              int gunColumn)
{
    // In battle the levels come from the battlefield. Without a battlefield they come from the
    // app's upgrade levels, with negative values counted as 0.
    auto level = [&](UpgradeLevel which)
    { return battle ? battle->Level(which) : std::max(app.upgradeLevels[size_t(which)], 0); };
    const int ix = int(x);
    DrawSheetCel(app, g, IMAGE_TANKSHADOW, ix, y + 22, true, 0);
    DrawSheetCel(app, g, IMAGE_TANK, ix, y, true, treadColumn);
    // The gun's row shows the spread level, 0 to 4.
    DrawSheetCel(app, g, IMAGE_GUN, ix - 40, y - 52, false, gunColumn, std::clamp(level(LEVEL_SPREAD), 0, 4));
    // Demonstration tanks are drawn without attachments or orbs.
    const bool fitted = !(battle && battle->demonstration);
    if (fitted)
    {
        // The order sets the overlap: laser, flak, homing, thunderstrike, rockets, then orbs on
        // top.
        DrawAttachmentAt(app, g, 2, level(LEVEL_LASER), x, y, gunColumn);
        DrawAttachmentAt(app, g, 4, level(LEVEL_FLAK_CANNON), x, y, gunColumn);
        DrawAttachmentAt(app, g, 1, level(LEVEL_HOMING_MISSILE), x, y, gunColumn);
        DrawAttachmentAt(app, g, 5, level(LEVEL_THUNDERSTRIKE), x, y, gunColumn);
        DrawAttachmentAt(app, g, 3, level(LEVEL_ROCKETS), x, y, gunColumn);
        DrawOrbs(app, battle, g, x, y, level(LEVEL_DEFENSE_ORBS));
    }
    // The shield is drawn only in a battle, and last, over everything else.
    if (battle)
        DrawShield(app, *battle, g, x, y);
}

void DrawAttachment(GameApp& app, Vexo::Graphics* g, int kind, double x, int y, int gunColumn)
{
    if (kind < 0 || kind > 5)
        return;
    // kind 0 to 5 is added to the orbs' level index, and the level is clamped to 0 to 3. Kind 0
    // draws nothing here, because DrawAttachmentAt has no picture for it.
    const int level = std::clamp(app.upgradeLevels[size_t(LEVEL_DEFENSE_ORBS + kind)], 0, 3);
    DrawAttachmentAt(app, g, kind, level, x, y, gunColumn);
}

} // namespace IronBarrage
