// The battle's update step, in its fixed order, and the scrolling of UpdateSmooth. This file
// owns the order: every part of the battle is advanced from here, and a later part joins by
// filling the hook that this order already calls.

#include "game/battle/Battlefield.h"

#include "framework/sound/SoundManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BossDeathSequence.h"

#include <algorithm>

namespace IronBarrage
{

// Returns early on three conditions: when paused, when StepReadyCountdown reports the run is over,
// or when the mission has ended. Past those checks, every step below runs in sequence on the same
// update.
void Battlefield::Update()
{
    // 1. The widget's own update; the battle redraws every step.
    Vexo::Widget::Update();
    // Marked dirty before the pause check, so a paused battle still redraws each step.
    MarkDirty();
    if (paused)
        return;
    // 2. The crosshair pointer.
    if (app->mouseInWindow && !levelComplete)
        SetPointer();
    // 3. Tank presence and lives; 4. mission progress.
    if (!StepReadyCountdown())
        return;
    // StepMissionProgress may call EndMission, which sets missionEnded, so the check right after
    // it stops the rest of the steps on that same update.
    StepMissionProgress();
    if (missionEnded)
        return; // the application took the battle off the screen at the mission's end
    // 5.
    if (!demonstration)
        ++app->battleUpdates;
    StepShake();        // 6
    StepNukeFlash();    // 7
    StepCooldowns();    // 8
    StepBossDeath();    // 9
    StepBossWarning();  // 10
    StepCraft();        // 11
    StepBullets();      // 12
    StepFlakBursts();   // 13
    StepTargets();      // 14
    StepExplosions();   // 15
    particles.Update(); // 16
    powerUps.Update();
    StepScoreTexts();
    StepTrackMarks(); // 17
    StepMushroomClouds();
    StepLaser(*this); // 18
    StepMegalaser();  // 19
    StepPartCrates(); // 20
    StepCasings();
    StepMuzzleFlashes();
    StepSparks();
    StepBanners();
    StepScenery(*this);
    StepLossFlash();       // 21
    StepShieldGlow();      // 22
    StepTankAndSpawning(); // 23
    StepMileMarker();      // 24
}

// Scrolling, scenery and craft smoothing move by the frame fraction here rather than in Update,
// and a pause freezes them too.
void Battlefield::UpdateSmooth(float fraction)
{
    if (paused)
        return;
    StepScrolling(fraction);
    MoveScenery(*this, fraction);
    for (auto walk = craft.Walk(); EnemyCraft* c = walk.Next();)
        c->UpdateSmooth(fraction);
}

// [SECTION] Steps 6 to 11

void Battlefield::StepShake()
{
    if (shake <= 0)
        return;
    // Worked example: at shake 254, spread is 16 and half is 7, and both offsets are drawn from
    // those numbers; as shake falls by 2 per update, both shrink.
    const int spread = shake / 16 + 1;
    const int half = shake / 32;
    const int shakeY = Random(spread) - half;
    const int shakeX = Random(spread) - half; // the second draw gives x
    Move(shakeX, shakeY);
    // Computed before the decrement: when shake is 1 or 2 this is the last step, which zeroes it
    // and moves the widget back to 0,0. From 254 that takes 127 updates.
    const bool last = shake < 3;
    shake -= 2;
    if (last)
    {
        shake = 0;
        Move(0, 0);
    }
}

void Battlefield::StepNukeFlash()
{
    if (nukeFlash == 0.0)
        return;
    // From 255 the flash fades in 340 updates; until it is 0, UpdateSpawning returns at once and
    // MouseDown refuses a nuke.
    nukeFlash -= 0.75;
    if (nukeFlash < 0.0)
        nukeFlash = 0.0;
}

void Battlefield::StepCooldowns()
{
    // Each cooldown counts down to 0 and stays there; a timer at 0 is what its checks treat as
    // ready.
    for (int* timer :
         {&supplyCooldown, &partCrateCooldown, &noNukesTimer, &nukeDropCooldown, &shieldDropCooldown})
        if (*timer > 0)
            --*timer;
    tank.pickUpGlow = std::max(0, tank.pickUpGlow - 4);
}

void Battlefield::StepBossDeath()
{
    // The sequence returns false after its final blast and is destroyed here; bossDefeated,
    // already set, keeps BeginBossDeath from starting it again.
    if (bossDeath && !bossDeath->Update())
        bossDeath.reset();
}

void Battlefield::StepBossWarning()
{
    // The warning clears the battle's pointer to it when it ends.
    if (bossWarning)
        bossWarning->Update();
}

void Battlefield::StepCraft()
{
    for (auto walk = craft.Walk(); EnemyCraft* c = walk.Next();)
    {
        // While the tank is away the sky empties: every craft but the boss speeds up.
        if (readyCountdown != 0 && c != boss)
            c->vx *= 1.01;
        c->Update();
    }
    // FireNuke refuses while bossNotEngaged is set; it clears on the first update the boss is
    // alive.
    if (boss && boss->alive)
        bossNotEngaged = false;
}

// [SECTION] Steps 13 to 22

void Battlefield::StepFlakBursts()
{
    for (auto walk = flakBursts.Walk(); BattleObject* burst = walk.Next();)
        burst->Update();
}

void Battlefield::StepTargets()
{
    for (auto walk = targets.Walk(); Target* target = walk.Next();)
        target->Update();
}

void Battlefield::StepExplosions()
{
    for (auto walk = explosions.Walk(); Explosion* e = walk.Next();)
    {
        e->x += e->vx;
        e->y += e->vy;
        e->vx *= 0.99;
        e->vy *= 0.99;
        e->frame += 0.4;
        // At 0.4 frames per update an explosion reaches frame 20 and is removed after 50 updates.
        if (int(e->frame) >= 20)
            walk.RemoveCurrent();
    }
}

void Battlefield::StepScoreTexts()
{
    // Finished texts are removed first so only live ones are pushed apart.
    for (auto walk = scoreTexts.Walk(); ScoreText* text = walk.Next();)
        if (!text->Update())
            walk.RemoveCurrent();
    // Texts that overlap push each other apart.
    for (auto outer = scoreTexts.Walk(); ScoreText* a = outer.Next();)
        for (auto inner = scoreTexts.Walk(); ScoreText* b = inner.Next();)
        {
            // The inner walk stops at a, so each pair is pushed once, by the later of the two in
            // list order.
            if (b == a)
                break;
            a->PushApart(*b);
        }
}

void Battlefield::StepTrackMarks()
{
    bool following = false;
    for (auto walk = trackMarks.Walk(); TrackMark* mark = walk.Next();)
    {
        mark->left -= scrollSpeed;
        if (mark->left < -323.0)
            mark->left += 4.0;
        if (mark->following)
        {
            following = true;
            // A following mark stretches to cover 20 units either side of the tank.
            mark->left = std::min(mark->left, tank.x - 20.0);
            mark->right = std::max(mark->right, tank.x + 20.0);
            // A mark left behind by a lost tank stops following.
            if (readyCountdown != 0)
                mark->following = false;
        }
        else
        {
            mark->right -= scrollSpeed;
            if (mark->right < -319.0)
                walk.RemoveCurrent();
        }
    }
    // With no following mark and the tank present, a new one starts at the tank, so a tank back
    // from a loss gets a fresh mark.
    if (!following && readyCountdown == 0)
    {
        auto* mark = new TrackMark;
        mark->left = tank.x;
        mark->right = tank.x;
        mark->following = true;
        trackMarks.Append(mark);
    }
}

void Battlefield::StepMushroomClouds()
{
    for (auto walk = mushroomClouds.Walk(); BattleObject* cloud = walk.Next();)
        cloud->Update();
}

void Battlefield::StepMegalaser()
{
    if (megalaserFiring > 0)
        --megalaserFiring;
    if (MegalaserCharged())
    {
        // Waves follow one another without a gap while the megalaser is charged.
        waveTimer = 0;
        // Holding fire keeps the beam at 10 updates; after release it runs on until the count
        // reaches 0.
        if (tank.fire)
            megalaserFiring = 10;
    }
    if (megalaserFiring > 0)
        StepMegalaserBeam(*this);
}

void Battlefield::DrainMegalaser(int amount)
{
    for (int i = 0; i < amount && megalaserCharge > 0; ++i)
    {
        --megalaserCharge;
        // Worked example: the sound plays as the charge passes 401, 301, 201, 101 and 1, five
        // times within the last 500.
        if (megalaserCharge >= 1 && megalaserCharge <= 500 && (megalaserCharge - 1) % 100 == 0)
            PlaySound(SOUND_MEGALASER_OUT, tank.x);
    }
    // The beam never outlives its charge.
    if (megalaserCharge == 0 && megalaserFiring > 0)
    {
        megalaserFiring = 0;
        PlaySound(SOUND_MEGALASER_STOP, tank.x);
    }
}

void Battlefield::StepPartCrates()
{
    for (auto walk = partCrates.Walk(); BattleObject* crate = walk.Next();)
        crate->Update();
}

void Battlefield::StepCasings()
{
    for (auto walk = casings.Walk(); Casing* casing = walk.Next();)
    {
        casing->x += casing->vx;
        casing->y += casing->vy;
        casing->vx *= 0.99;
        // Casings fall with 0.06 added per update, capped at a fall speed of 2.0.
        casing->vy = std::min(casing->vy + 0.06, 2.0);
        if (casing->x < -325.0 || casing->y > 485.0)
            walk.RemoveCurrent();
    }
}

void Battlefield::StepMuzzleFlashes()
{
    for (auto walk = muzzleFlashes.Walk(); MuzzleFlash* flash = walk.Next();)
    {
        flash->x += flash->vx;
        flash->y += flash->vy;
        flash->life -= 1.0;
        if (flash->life < 1.0)
            walk.RemoveCurrent();
    }
}

void Battlefield::StepSparks()
{
    for (auto walk = sparks.Walk(); Spark* spark = walk.Next();)
    {
        spark->x += spark->vx;
        spark->y += spark->vy;
        spark->brightness = Random(32) + 32;
        spark->column = Random(5);
        // Post-decrement: a spark with life n lasts n + 1 updates before removal.
        if (spark->life-- == 0)
            walk.RemoveCurrent();
    }
}

void Battlefield::StepBanners()
{
    for (auto walk = banners.Walk(); Banner* banner = walk.Next();)
    {
        banner->Update();
        if (banner->Finished())
            walk.RemoveCurrent();
    }
}

void Battlefield::StepLossFlash()
{
    // Once set, lossFlash counts up each update and returns to 0 after passing 400.
    if (tank.lossFlash != 0 && ++tank.lossFlash > 400)
        tank.lossFlash = 0;
}

void Battlefield::StepShieldGlow()
{
    if (tank.shieldGlow > 0.0)
        tank.shieldGlow -= 0.3;
}

// [SECTION] Steps 23 and 24

void Battlefield::StepTankAndSpawning()
{
    if (readyCountdown != 0)
        return;
    tank.Step();
    // readyCountdown is tested again because tank.Step runs in between. Spawning stops 800 units
    // before levelLength, 200 before the boss approach holds the advance.
    if (readyCountdown == 0 && (survival || distance < levelLength - 800))
        UpdateSpawning();
}

void Battlefield::StepMileMarker()
{
    constexpr int kMileMarkerEnd = -705; // the marker has crossed the screen
    // StepMissionProgress sets -1; the marker counts down past -705 back to 0, and only at 0 can a
    // new mile start it.
    if (mileMarker < 0 && --mileMarker < kMileMarkerEnd)
        mileMarker = 0;
}

// [SECTION] Scrolling

void Battlefield::StepScrolling(float fraction)
{
    // Near the end of a stop run the speed is a tenth of stopRun; with a boss it loses 1% per
    // update; otherwise it climbs by 0.01 up to 1.0.
    if (stopRun < 10.0)
        scrollSpeed = stopRun * 0.1;
    else if (boss)
        scrollSpeed *= 0.99;
    else
        scrollSpeed = std::min(scrollSpeed + 0.01, 1.0);

    const double c = double(fraction) * scrollSpeed;
    auto scroll = [](double& offset, double by, double wrap)
    {
        offset -= by;
        if (offset < -wrap)
            offset += wrap;
    };
    // Parallax: sky, far and near layers move at 0.1, 0.2 and 0.3 of the ground, each wrapping at
    // its own width.
    scroll(skyOffset, c * 0.1, 640.0);
    scroll(farOffset, c * 0.2, 960.0);
    scroll(nearOffset, c * 0.3, 960.0);
    scroll(groundOffset, c, 640.0);
    if (stopRun < 1000.0)
        stopRun -= c;

    SpriteSheet* craterSheet = Sheet(IMAGE_CRATER);
    // A crater is dropped once wholly past the left edge at -320 less half its width; without the
    // sheet that half is 0.
    const double craterHalf = craterSheet ? craterSheet->GetCelWidth() / 2 : 0;
    for (auto walk = craters.Walk(); Crater* crater = walk.Next();)
    {
        crater->x -= c;
        --crater->life;
        if (crater->x < -320.0 - craterHalf || crater->life < 0)
            walk.RemoveCurrent();
    }
    for (auto walk = groundPuffs.Walk(); GroundPuff* puff = walk.Next();)
    {
        puff->x -= c;
        // Kind 1 puffs fade by 5 per update, others by 3, and go at brightness 0.
        puff->brightness -= puff->kind == 1 ? 5 : 3;
        if (puff->brightness <= 0)
            walk.RemoveCurrent();
    }
}

} // namespace IronBarrage
