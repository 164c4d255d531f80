// The battle: construction and destruction, the widget operations that place it among the
// screens, and the helpers its objects share (explosions, points, craters, the shield, sounds,
// statistics and hints).

#include "game/battle/Battlefield.h"

#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/ImageFont.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/battle/BattleFonts.h"
#include "game/battle/BossDeathSequence.h"
#include "game/battle/StatusBar.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

// [SECTION] Construction

namespace
{

constexpr uint32_t kDemonstrationSeed = 1945; // every demonstration plays the same way

} // namespace

// A demonstration draws from its own fixed-seed generator; any other battle shares the
// application's generator. The particles use the same generator as the battle.
Battlefield::Battlefield(GameApp* gameApp, bool isSurvival, bool isDemonstration)
    : app(gameApp), survival(isSurvival), demonstration(isDemonstration), demoRandom(kDemonstrationSeed),
      random(isDemonstration ? demoRandom : gameApp->gameRandom), tank(*this), particles(random),
      powerUps(*this)
{
    // The battle covers the full 640 x 480 screen.
    Resize(0, 0, 640, 480);
    // A negative mission index is treated as mission 0.
    const int mission = std::max(app->missionIndex, 0);
    if (!app->levelDefs.empty())
        levelLength =
            app->levelDefs[size_t(std::min(mission, std::min(8, int(app->levelDefs.size()) - 1)))].length;
    // For example, a level length of 6000 gives a first nuke drop cooldown of 1000 and a first
    // shield drop cooldown of 750.
    nukeDropCooldown = levelLength / 6;
    shieldDropCooldown = levelLength / 8;
    // The parts collected in earlier missions are kept; a first mission and survival start
    // without any.
    if (!survival && !demonstration && mission > 0)
        megalaserParts = std::clamp(app->megalaserParts, 0, 3);
    statusBar = std::make_unique<StatusBar>(*this);
    // Every battle starts with at least one shield charge. (Alt+Tab is noticed by the
    // application's focus loss, which opens the pause overlay.)
    ShieldCount() = std::max(ShieldCount(), 1);
}

Battlefield::~Battlefield()
{
    // The pointer is the application's; after its shutdown there is nothing to restore.
    if (!app->shutdown)
        RestorePointer();
    // The megalaser sound is released and its pointer cleared.
    if (megalaserSound)
        megalaserSound->Release();
    megalaserSound = nullptr;
    // The status bar may already have been removed by OnRemoved, so its presence is checked first.
    if (manager && statusBar && manager->HasWidget(statusBar.get()))
        manager->RemoveWidget(statusBar.get());
    // The craft and targets go first: their destructors still read the battle.
    craft.Clear();
    targets.Clear();
    flakBursts.Clear();
    mushroomClouds.Clear();
    partCrates.Clear();
    bossDeath.reset();
    bossWarning.reset();
}

// [SECTION] Widget operations

void Battlefield::OnAdded(Vexo::WidgetManager* newManager)
{
    // The base class runs first, so the manager is set before the status bar is added.
    Vexo::Widget::OnAdded(newManager);
    if (statusBar)
        newManager->AddWidget(statusBar.get());
    // Places the status bar, just added, above the battlefield.
    OnReordered();
    app->SwitchMusic(MUSIC_BATTLE, kMusicBattleOrder);
    PlaySound(SOUND_V_PREPARE, 0.0);
    ShowOpeningBanners();
    // The battlefield covers the window: the mouse is over it when it is in the window.
    if (!newManager->IsMouseIn())
        PauseBattle();
    if (!app->active)
        OpenPauseOverlay();
}

void Battlefield::OnRemoved(Vexo::WidgetManager* oldManager)
{
    Vexo::Widget::OnRemoved(oldManager);
    // The pointer is restored on removal as well. The destructor restores it again unless the
    // application has shut down.
    RestorePointer();
    if (statusBar && oldManager->HasWidget(statusBar.get()))
        oldManager->RemoveWidget(statusBar.get());
    // The level-complete screen, if it exists and is still shown, goes out with the battle.
    if (levelComplete && oldManager->HasWidget(levelComplete.Widget()))
        oldManager->RemoveWidget(levelComplete.Widget());
}

void Battlefield::OnReordered()
{
    Vexo::Widget::OnReordered();
    // Keeps the status bar drawn over the battlefield after any reordering.
    if (manager && statusBar && manager->HasWidget(statusBar.get()))
        manager->PlaceAbove(statusBar.get(), this);
}

// [SECTION] Explosions, points, craters

void Battlefield::AddExplosion(double x, double y, int w, int h, double vx, double vy)
{
    auto* explosion = new Explosion;
    explosion->x = x;
    explosion->y = y;
    explosion->vx = vx;
    explosion->vy = vy;
    explosion->width = w;
    explosion->height = h;
    explosions.Append(explosion);
    const double density = ParticleDensity();
    if (density > 0.0)
    {
        // The particle amount grows with the explosion's size, capped at 100. For example, 60 x 60
        // at density 0.5 gives k = 20, so 10 sparks and 5 smoke particles. Smoke needs k above 1.
        const int k = std::min((w + h) / 6, 100);
        Emit(kExplosionSparks, x, y, vx * 0.5, vy, int(density * k));
        if (k > 1)
            Emit(kExplosionSmoke, x, y, vx * 0.5, vy, int(density * (k / 2)));
    }
    // An explosion whose width plus height is at most 140 plays the small sound.
    PlaySound(w + h <= 140 ? SOUND_SMALLEXPLODE : SOUND_BIGEXPLODE, x);
}

void Battlefield::AwardPoints(int points, double x, double y)
{
    // Survival and demonstrations award no score; zero points show no text.
    if (survival || demonstration || points == 0)
        return;
    // The score never drops below 0, and a penalty shows in red.
    app->score = std::max(0, app->score + points);
    ShowScoreText(std::to_string(points), x, y,
                  points > 0 ? Vexo::Color(255, 255, 255) : Vexo::Color(255, 0, 0));
}

void Battlefield::AddCraters(double x, int n)
{
    // Places 2n + 1 craters 20 apart, centred on x: n = 1 gives x - 20, x and x + 20. A negative n
    // places none.
    for (int i = -n; i <= n; ++i)
    {
        auto* crater = new Crater;
        crater->x = x + 20 * i;
        crater->life = 1000;
        crater->column = Random(5);
        craters.Append(crater);
        const double density = ParticleDensity();
        // The particle counts are truncated, so a low density can yield 0, which Emit skips.
        Emit(kCraterSmoke, crater->x, 460.0, -1.0, -1.0, int(density * 10));
        Emit(kCraterRocks, crater->x, 460.0, -1.0, -2.0, int(density * 20));
    }
}

void Battlefield::AddEnemyBullet(double x, double y, double angle, double speed)
{
    // Enemies cannot fire during the ready countdown or after the boss is defeated.
    if (readyCountdown != 0 || bossDefeated)
        return;
    // A speed of 0 means the default speed of 2.5.
    if (speed == 0.0)
        speed = 2.5;
    auto* bullet = new Bullet;
    bullet->x = x;
    bullet->y = y;
    // Angle 0 fires to the left; a positive angle aims downward, since y grows down.
    bullet->vx = -speed * std::cos(angle);
    bullet->vy = speed * std::sin(angle);
    bullet->enemy = true;
    bullet->sheet = Sheet(IMAGE_BOMBFRAG);
    bullets.Append(bullet);
    PlaySound(SOUND_ENEMYFIRE, x);
}

void Battlefield::ShowScoreText(const std::string& text, double x, double y, const Vexo::Color& color,
                                bool rainbow)
{
    scoreTexts.Append(new ScoreText(app->GetFont(kTextFont), text, x, y, color, rainbow));
}

void Battlefield::AddBanner(int fontId, const std::string& text, int bannerY, int delay)
{
    banners.Append(new Banner(app->GetFont(fontId), text, bannerY, delay));
}

void Battlefield::Emit(const ParticleEffect& effect, double x, double y, double vx, double vy, int count)
{
    if (count > 0)
        particles.Emit(Sheet(effect.sheet), effect, x, y, vx, vy, count);
}

void Battlefield::AddHitSparks(double x, double y, double vx, double vy)
{
    Emit(kHitSparks, x, y, vx, vy, int(ParticleDensity() * 10));
}

// [SECTION] Craft, the tank and the shield

bool Battlefield::DamageCraft(EnemyCraft& target, double damage)
{
    // The hit flash shows on every hit. The craft is destroyed only once its armour falls below 0,
    // so armour of exactly 0 survives. A boss is not removed here.
    target.hitFlash = 255;
    target.armour -= damage;
    if (target.armour >= 0.0)
        return false;
    target.Destroyed();
    if (!target.IsBoss())
        target.Remove();
    return true;
}

CelPlacement Battlefield::TankCel() const
{
    // The tank's cel is centred on it, with the column taken from its tread frame. The shield's
    // cel sits 2 pixels lower and uses the animation phase.
    return CelPlacement{int(tank.x), tank.y, true, int(tank.treadFrame), 0, false};
}

CelPlacement Battlefield::ShieldCel() const
{
    return CelPlacement{int(tank.x), tank.y + 2, true, int(tank.animPhase), 0, false};
}

bool Battlefield::TouchesTank(SpriteSheet& sheet, const CelPlacement& placement)
{
    SpriteSheet* tankSheet = Sheet(IMAGE_TANK);
    // Without the tank sheet, nothing touches the tank.
    return tankSheet && SpriteSheet::Overlaps(*tankSheet, TankCel(), sheet, placement);
}

bool Battlefield::TouchesShield(SpriteSheet& sheet, const CelPlacement& placement)
{
    SpriteSheet* shieldSheet = Sheet(IMAGE_SHIELD);
    return shieldSheet && SpriteSheet::Overlaps(*shieldSheet, ShieldCel(), sheet, placement);
}

void Battlefield::ShieldAbsorbsHit()
{
    // While the glow lasts, further hits cost no charge.
    if (tank.shieldGlow > 0.0)
        return;
    int& charges = ShieldCount();
    // A charge is spent only if one remains, and the shield-down sound plays only when the count
    // reaches 0. With no charges left, the glow and the sparks still happen.
    if (charges > 0 && --charges == 0)
        PlaySound(SOUND_SHIELDDOWN, tank.x);
    tank.shieldGlow = 9.0;
    PlaySound(SOUND_SPARKING, tank.x);
}

void Battlefield::DestroyTank()
{
    // An invulnerable tank ignores destruction.
    if (invulnerableTank)
        return;
    tank.Destroy();
}

// [SECTION] Pause

void Battlefield::PauseBattle()
{
    // Pausing silences the megalaser and every craft's sound; ResumeBattle restarts them.
    paused = true;
    if (megalaserSound)
        megalaserSound->Stop();
    for (auto walk = craft.Walk(); EnemyCraft* c = walk.Next();)
        c->PauseSound();
}

void Battlefield::ResumeBattle()
{
    paused = false;
    if (megalaserSound)
        megalaserSound->Play(true, false);
    for (auto walk = craft.Walk(); EnemyCraft* c = walk.Next();)
        c->ResumeSound();
}

void Battlefield::OpenPauseOverlay()
{
    // Opens nothing when an overlay is already shown, when the battle is already waiting without
    // one, in a demonstration, or while a dialog is open.
    if (overlayShown || pausedWithoutOverlay || demonstration || app->CountDialogs() > 0)
        return;
    if (app->OpenPauseOverlay(*this))
    {
        overlayShown = true;
        return;
    }
    // No overlay could be shown (no widget manager): the battle waits for the click or space
    // bar that would have closed it.
    pausedWithoutOverlay = true;
    PauseBattle();
}

void Battlefield::PauseOverlayClosed(bool mouseOver)
{
    overlayShown = false;
    pausedWithoutOverlay = false;
    // The tank stops firing when the overlay closes. The battle resumes only if the mouse is over
    // it; otherwise it stays paused.
    tank.fire = false;
    if (mouseOver)
        ResumeBattle();
}

// [SECTION] Shared helpers

void Battlefield::PlaySound(int soundId, double x)
{
    // The pan is three times the world x, so the screen edges map to -960 and 960.
    app->PlayEffect(soundId, int(x * 3.0));
}

void Battlefield::CountStat(RunCounter counter, int delta)
{
    // The battle's own statistics always count; the application's running counters count only
    // outside demonstrations.
    stats.counts[size_t(counter)] += delta;
    if (!demonstration)
        app->counters[size_t(counter)] += delta;
}

void Battlefield::OfferHint(int tip)
{
    if (demonstration || survival)
        return;
    app->ShowPlayTip(tip);
}

void Battlefield::CancelWaves()
{
    activeWaves.Clear();
}

SpriteSheet* Battlefield::Sheet(int imageId) const
{
    return app->GetSheet(imageId);
}

int Battlefield::Random(int n) const
{
    return random.Next(n);
}

double Battlefield::ParticleDensity() const
{
    // The particle level is clamped to between 0 and 1. At 0, every count computed from it is 0
    // and nothing is emitted.
    return std::clamp(app->particleLevel, 0.0, 1.0);
}

int Battlefield::Level(UpgradeLevel level) const
{
    // Nukes and shields come from the counts, which a demonstration keeps itself. Other upgrades
    // are 0 in a demonstration, and negative levels read as 0.
    if (level == LEVEL_NUKES)
        return NukeCount();
    if (level == LEVEL_SHIELD)
        return ShieldCount();
    if (demonstration)
        return 0;
    return std::max(app->upgradeLevels[size_t(level)], 0);
}

int& Battlefield::NukeCount()
{
    // A demonstration uses its own counters, so it never spends the player's nukes, shields or
    // lives.
    return demonstration ? demoNukes : app->upgradeLevels[LEVEL_NUKES];
}

int Battlefield::NukeCount() const
{
    return demonstration ? demoNukes : app->upgradeLevels[LEVEL_NUKES];
}

int& Battlefield::ShieldCount()
{
    return demonstration ? demoShield : app->upgradeLevels[LEVEL_SHIELD];
}

int Battlefield::ShieldCount() const
{
    return demonstration ? demoShield : app->upgradeLevels[LEVEL_SHIELD];
}

int& Battlefield::Lives()
{
    return demonstration ? demoLives : app->lives;
}

int Battlefield::SurvivalTime() const
{
    // The survival time never goes below 0, whatever the penalty.
    return std::max(0, distance - survivalPenalty);
}

int Battlefield::BackgroundSet() const
{
    // The background set is 0 in a demonstration and 10 in survival; otherwise it is the mission's
    // level.
    if (demonstration)
        return 0;
    if (survival)
        return 10;
    return GameApp::LevelOfMission(app->missionIndex);
}

} // namespace IronBarrage
