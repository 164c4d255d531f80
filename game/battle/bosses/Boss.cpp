// The common frame of the bosses and their parts.

#include "game/battle/bosses/Boss.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/battle/Battlefield.h"
#include "game/battle/BossFactory.h"
#include "game/battle/bosses/BossFile.h"
#include "game/battle/bosses/BossPart.h"

#include <algorithm>

namespace IronBarrage
{

// [SECTION] Parts

BossPart::BossPart(Boss& owner, SpriteSheet* partSheet, double partArmour, int partPoints)
    : Target(owner.battle, partSheet), startingArmour(partArmour), boss(&owner)
{
    // Marked as a boss part so it never holds back the next tank. It starts at the boss's position
    // with its own armour and points.
    bossPart = true;
    armour = partArmour;
    points = partPoints;
    x = owner.x;
    y = owner.y;
}

BossPart::~BossPart()
{
    // Clears its slot in the boss, but only while the boss still exists.
    if (boss)
        boss->PartGone(this);
}

// [SECTION] Construction

Boss::Boss(Battlefield& owner, BossKind bossKind, const BossLevel& levelTuning)
    : EnemyCraft(owner, 0), tuning(levelTuning), kind(bossKind)
{
    // startingArmour keeps the file's armour so Health can divide by it.
    armour = double(tuning.Int("armor"));
    startingArmour = armour;
    points = tuning.Int("score");
    alive = false; // arriving: not engaged yet
}

Boss::~Boss()
{
    // Cuts the back links so a part destroyed after its boss does not call PartGone on a deleted
    // boss.
    for (BossPart* part : parts)
        if (part)
            part->boss = nullptr;
}

SpriteSheet* Boss::LoadSheet(const std::string& path, int columns, int rows)
{
    auto loaded = std::make_unique<SpriteSheet>();
    if (!loaded->Load("images\\" + path, columns, rows))
    {
        // Only the first missing path is recorded. Later sheets still load, and SheetsLoaded
        // reports the failure.
        if (missingSheet.empty())
            missingSheet = "images\\" + path;
        return nullptr;
    }
    // A boss's pictures are made in 256 colours: in palette form they and their drawing copies
    // take a third of the memory, which matters for the few large sheets loaded for one fight.
    // A picture with more colours stays as it is.
    loaded->GetImage()->ConvertToPalette();
    sheets.push_back(std::move(loaded));
    return sheets.back().get();
}

BossPart* Boss::AddPart(SpriteSheet* partSheet, double partArmour, int partPoints)
{
    auto* part = new BossPart(*this, partSheet, partArmour, partPoints);
    parts.push_back(part);
    return part;
}

void Boss::PartGone(BossPart* part)
{
    // Replacing with nullptr instead of erasing keeps indices stable, so Part(i) still means the
    // same part after others are shot down.
    std::replace(parts.begin(), parts.end(), part, static_cast<BossPart*>(nullptr));
}

bool Boss::Live(const BossPart* part)
{
    return part && !part->Gone();
}

int Boss::PartsLeft() const
{
    return int(std::count_if(parts.begin(), parts.end(), [](const BossPart* p) { return Live(p); }));
}

BossLoop& Boss::Loop(int soundId)
{
    // One loop per sound id: a repeat request returns the existing loop.
    for (size_t i = 0; i < loopIds.size(); ++i)
        if (loopIds[i] == soundId)
            return *loops[i];
    loopIds.push_back(soundId);
    loops.push_back(std::make_unique<BossLoop>(*app, soundId));
    return *loops.back();
}

// [SECTION] The frame

void Boss::Update()
{
    EnemyCraft::Update();
    // Cleared every update; only a HoldReplacement call in this update's Behave sets it again.
    holdingReplacement = false;
    // Until the battle reaches the boss, only the EnemyCraft frame runs.
    if (battle.distance < battle.levelLength)
        return;
    if (battle.bossDeath || battle.bossDefeated)
    {
        // The fight is over: the boss and its parts stand still, and fall silent.
        for (auto& loop : loops)
            loop->Stop();
        StepShake();
        return;
    }
    Behave();
    StepShake();
    // Tested after Behave, so the tank touch uses the boss's new position.
    if (battle.readyCountdown == 0 && !battle.bossDeath && TouchesTank())
        battle.DestroyTank();
}

bool Boss::TouchesTank()
{
    return sheet && battle.TouchesTank(*sheet, Cel());
}

void Boss::Destroyed()
{
    // Only the first destruction counts, scores and starts the death sequence.
    if (battle.bossDeath || battle.bossDefeated)
        return;
    battle.CountStat(COUNTER_ENEMIES_DESTROYED);
    battle.AwardPoints(points, x, y);
    battle.BeginBossDeath();
}

void Boss::PauseSound()
{
    for (auto& loop : loops)
        loop->Pause();
}

void Boss::ResumeSound()
{
    for (auto& loop : loops)
        loop->Resume();
}

double Boss::Health() const
{
    // Guards the division when the file gives no armour.
    if (startingArmour <= 0.0)
        return 0.0;
    return std::clamp(armour / startingArmour, 0.0, 1.0);
}

// [SECTION] Helpers of the behaviours

bool Boss::MegalaserRunning() const
{
    return battle.megalaserFiring > 0;
}

bool Boss::AttacksAllowed() const
{
    return battle.readyCountdown == 0 && battle.nukeFlash == 0.0 && !MegalaserRunning();
}

bool Boss::CountDown(int& timer, int interval, bool hold, bool ready)
{
    // With interval 3, the timer goes 2, 1, 0 and fires on the third update, then resets to 3.
    if (battle.readyCountdown != 0 || hold || interval <= 0)
    {
        timer = interval;
        return false;
    }
    --timer;
    // While not ready or not allowed, the timer keeps falling below 1, so the attack fires on the
    // first update it becomes possible.
    if (timer >= 1 || !ready || !AttacksAllowed())
        return false;
    timer = interval;
    return true;
}

void Boss::AddBullet(double bx, double by, double bvx, double bvy, double acceleration)
{
    if (battle.readyCountdown != 0 || battle.bossDefeated)
        return;
    auto* bullet = new Bullet;
    bullet->x = bx;
    bullet->y = by;
    bullet->vx = bvx;
    bullet->vy = bvy;
    bullet->acceleration = acceleration;
    bullet->enemy = true;
    bullet->sheet = battle.Sheet(IMAGE_BOMBFRAG);
    battle.bullets.Append(bullet);
}

void Boss::HoldReplacement()
{
    // Pushing 2 back to 3 each update keeps the countdown from getting past 2 while this boss
    // holds it.
    holdingReplacement = battle.readyCountdown != 0;
    if (battle.readyCountdown == 2)
        battle.readyCountdown = 3;
}

bool Boss::Kills(SpriteSheet* partSheet, const CelPlacement& placement) const
{
    return partSheet && battle.readyCountdown == 0 && !MegalaserRunning() &&
           battle.TouchesTank(*partSheet, placement);
}

bool Boss::Kills(const BossPart* part) const
{
    return Live(part) && Kills(part->sheet, part->Cel());
}

void Boss::StepShake()
{
    if (shakeValue <= 0)
        return;
    // A shake of 128 gives spread 9 and half 4, so each axis moves by Random(9) - 4. The spread
    // shrinks as the value falls by 2 per update.
    const int spread = shakeValue / 16 + 1;
    const int half = shakeValue / 32;
    const int shakeY = battle.Random(spread) - half;
    const int shakeX = battle.Random(spread) - half;
    battle.Move(shakeX, shakeY);
    shakeValue -= 2;
    if (shakeValue <= 0)
    {
        shakeValue = 0;
        // Once the shake runs out, the widget is put back at (0, 0).
        battle.Move(0, 0);
    }
}

int Boss::FrameCount() const
{
    return app->updateCount;
}

void Boss::DrawSheet(Vexo::Graphics* g, const SpriteSheet* s, double x, double y, int column, bool mirrored,
                     int alpha, bool additive)
{
    if (!s || alpha <= 0)
        return;
    const bool faded = alpha < 255;
    // Tinting is switched on only for a faded cel and switched off again afterwards.
    if (faded)
    {
        g->SetTintImages(true);
        g->SetColor(Vexo::Color(255, 255, 255, std::min(alpha, 255)));
    }
    if (additive)
        g->SetDrawMode(Vexo::DrawMode::Additive);
    s->DrawCel(g, int(x), int(y), true, column, 0, mirrored);
    if (additive)
        g->SetDrawMode(Vexo::DrawMode::Normal);
    if (faded)
    {
        g->SetTintImages(false);
        g->SetColor(Vexo::Color::White());
    }
}

void Boss::DrawTurned(Vexo::Graphics* g, const SpriteSheet* s, double x, double y, double angle)
{
    if (!s || !s->GetImage())
        return;
    const float w = float(s->GetCelWidth());
    const float h = float(s->GetCelHeight());
    // Only the first cel's rectangle is drawn, with the pivot at its centre so (x, y) stays the
    // centre for any angle.
    g->DrawImageRotated(s->GetImage(), float(x) - w / 2, float(y) - h / 2, angle, w / 2, h / 2,
                        Vexo::Rect(0, 0, int(w), int(h)));
}

} // namespace IronBarrage
