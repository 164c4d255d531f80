#pragma once

// The widget in which one battle takes place: a mission (scrolling through a landscape to its
// boss) or a survival run (until the last tank is lost). It owns every object of the battle
// in sixteen lists, advances the world by one fixed step per update, decides when waves of
// enemy craft appear, tests collisions pixel-exactly, keeps score and statistics, runs the
// start, death, boss and end sequences and draws the scene. The game application creates one
// per battle (StartMissionBattle, StartSurvival) and hands it to the deferred deletion when
// the battle ends; the how-to-play screen derives its demonstration from it.
//
// World coordinates: x from -320 (left screen edge) to 320, y down from the top, the ground
// line at y = 460. Speeds are pixels per update, every timer counts updates, and every random
// choice is a draw of the battle's generator (Random: the application's gameRandom, or a
// demonstration's own), so a battle replays exactly from its input.
//
// Index of the battle's files:
//   Battlefield.cpp          construction, the lists, widget operations, shared helpers
//   BattlefieldUpdate.cpp    the update step in its order, scrolling (UpdateSmooth)
//   BattlefieldSpawning.cpp  waves, SpawnCraft, supply drops
//   BattlefieldBullets.cpp   shots and enemy bullets, the shield, DamageTargetsAt
//   BattlefieldProgress.cpp  start, death and game over, mission progress, the boss's end
//   BattlefieldInput.cpp     mouse, keys, pause, the quick-click hint and the cheat word
//   BattlefieldDraw.cpp      the frame, in drawing order
//   BattlefieldNuke.cpp      nukes and the choice of supply crates
//   Tank.cpp                 the player's tank; EnemyCraft.cpp, Target.cpp the object frames
//   BattleHooks.h            where later parts of the battle plug in

#include "framework/app/RandomGenerator.h"
#include "framework/widgets/Widget.h"
#include "game/app/PlayerFiles.h"
#include "game/app/ScreenPointer.h"
#include "game/app/SpriteSheet.h"
#include "game/battle/Banner.h"
#include "game/battle/BattleObject.h"
#include "game/battle/BattleRecords.h"
#include "game/battle/EnemyCraft.h"
#include "game/battle/ObjectList.h"
#include "game/battle/ParticleSystem.h"
#include "game/battle/PowerUpDrops.h"
#include "game/battle/ScoreText.h"
#include "game/battle/Tank.h"
#include "game/battle/Target.h"
#include "game/battle/effects/Scenery.h"

#include <array>
#include <memory>
#include <string>

namespace Vexo
{
class SoundInstance;
}

namespace IronBarrage
{

class BossDeathSequence;
class GameApp;
class StatusBar;

// The battle's own count of the run statistics (the application keeps the run's totals).
struct BattleStats
{
    std::array<int, kRunCounterCount> counts{};
    int operator[](RunCounter c) const { return counts[size_t(c)]; }
};

// A defence orb of the tank (three slots; the weapon systems move them).
struct DefenceOrb
{
    double x = 0.0;
    double y = 0.0;
    double glow = 0.0; // 0 to 1 after a hit
};

class Battlefield : public Vexo::Widget
{
public:
    // A demonstration battle (the how-to-play screen) leaves the application's run alone: its
    // nukes, shield charges, lives and counters are the battle's own, its tank has no
    // upgrades, and it shows no hints and no pause overlay.
    Battlefield(GameApp* gameApp, bool isSurvival, bool isDemonstration = false);
    ~Battlefield() override;

    // [SECTION] Widget operations

    void OnAdded(Vexo::WidgetManager* newManager) override;
    void OnRemoved(Vexo::WidgetManager* oldManager) override;
    void OnReordered() override;
    void Update() override;
    void UpdateSmooth(float fraction) override;
    void Draw(Vexo::Graphics* g) override;
    void MouseMove(int mx, int my) override;
    void MouseDrag(int mx, int my) override;
    using Vexo::Widget::MouseDown;
    using Vexo::Widget::MouseUp;
    void MouseDown(int mx, int my, int buttonIndex, int clickCount) override;
    void MouseUp(int mx, int my, int buttonIndex, int clickCount) override;
    void KeyUp(int key) override;
    void KeyChar(char c) override;
    void MouseEnter() override;
    void MouseLeave() override;

    // [SECTION] Operations used by the battle's objects

    // Creates a craft of type 1 to 21 (nothing for a type this build has no craft for, and
    // nothing for a ground vehicle while one of its kind is present).
    void SpawnCraft(int type);
    void AddExplosion(double x, double y, int w, int h, double vx, double vy);
    // Missions only: the points go to the score (never below 0) and float up from (x, y).
    void AwardPoints(int points, double x, double y);
    // The first live, shootable target in front of the scenery that the probe's cel touches
    // takes the damage; true for a hit.
    bool DamageTargetsAt(SpriteSheet* sheet, double x, double y, int column, int row, double damage);
    // An enemy bullet towards angle (radians, 0 points left, pi / 2 down); speed 0 means 2.5.
    void AddEnemyBullet(double x, double y, double angle, double speed);
    // 2n + 1 craters 20 pixels apart centred on x, with smoke and rocks.
    void AddCraters(double x, int n);
    void DestroyTank();
    // The right button's nuke; refused ("denied") while the boss warning runs or the boss is
    // not engaged yet.
    void FireNuke();
    // What the supply helicopter brings: a crate kind, or -1.
    int ChoosePowerUpKind();
    void PauseBattle();
    void ResumeBattle();
    // The pause overlay over the battle (not in a demonstration, nor while a dialog is up).
    void OpenPauseOverlay();
    // The overlay has closed (the pause overlay calls it): the mark is cleared and, with the
    // mouse over the battle, the battle goes on.
    void PauseOverlayClosed(bool mouseOver);

    // Hit on a craft by the player: it flashes and loses the damage; below 0 armour it is
    // destroyed and removed (the boss stays). True when it was destroyed.
    bool DamageCraft(EnemyCraft& target, double damage);
    // Sparks flying from a hit (density x 10 from "spark").
    void AddHitSparks(double x, double y, double vx, double vy);
    // The shield takes a hit: unless it is still glowing from the last one, a charge goes.
    void ShieldAbsorbsHit();
    // The tank's cel and the shield bubble, for collision tests.
    CelPlacement TankCel() const;
    CelPlacement ShieldCel() const;
    bool TouchesTank(SpriteSheet& sheet, const CelPlacement& placement);
    bool TouchesShield(SpriteSheet& sheet, const CelPlacement& placement);
    bool ShieldUp() const { return ShieldCount() > 0 || tank.shieldGlow > 0.0; }
    void ShowScoreText(const std::string& text, double x, double y, const Vexo::Color& color,
                       bool rainbow = false);
    void AddBanner(int fontId, const std::string& text, int bannerY, int delay);
    void Emit(const ParticleEffect& effect, double x, double y, double vx, double vy, int count);
    // A sound of the battle, panned at x * 3.
    void PlaySound(int soundId, double x);
    // Counts a statistic in the battle and (not in a demonstration) in the run's totals.
    void CountStat(RunCounter counter, int delta = 1);
    // Offers one of the play tips (PlayTip), each shown once in a game: never in a
    // demonstration or a survival run; the application decides the rest (hints off, shown
    // before, the how-to-play screen open).
    void OfferHint(int tip);
    // Removes every running wave.
    void CancelWaves();
    // The megalaser's charge falls (one unit at a time, warning in its last 500); the beam
    // stops when the charge is gone.
    void DrainMegalaser(int amount);

    SpriteSheet* Sheet(int imageId) const;
    int Random(int n) const; // random.Next() % n, 0 when n < 1
    double ParticleDensity() const;
    // Upgrade levels as the tank uses them: the gun levels count 0 in a demonstration.
    int Level(UpgradeLevel level) const;
    int& NukeCount();
    int NukeCount() const;
    int& ShieldCount();
    int ShieldCount() const;
    int& Lives();
    bool MegalaserCharged() const { return megalaserCharge > 0; }
    bool BossPresent() const { return boss != nullptr; }
    // Past the end of the mission's ground (after the boss): input is ignored.
    bool PastMissionEnd() const { return !survival && distance > levelLength; }
    // The survival score: distance minus the penalty, never below 0.
    int SurvivalTime() const;
    // The mission's landscape set (mission % 9, 9 for the final mission, 10 in survival).
    int BackgroundSet() const;

    // [SECTION] Steps of the update, in their order (the how-to-play screen runs a subset)

    // Start, death and game over; false when the update ends here (the game is over).
    bool StepReadyCountdown();
    void StepMissionProgress();
    void StepShake();
    void StepNukeFlash();
    void StepCooldowns();
    void StepBossDeath();
    void StepBossWarning();
    void StepCraft();
    void StepBullets();
    void StepFlakBursts();
    void StepTargets();
    void StepExplosions();
    void StepScoreTexts();
    void StepTrackMarks();
    void StepMushroomClouds();
    void StepMegalaser();
    void StepPartCrates();
    void StepCasings();
    void StepMuzzleFlashes();
    void StepSparks();
    void StepBanners();
    void StepLossFlash();
    void StepShieldGlow();
    void StepTankAndSpawning();
    void StepMileMarker();
    // Scrolling and the ground (UpdateSmooth's part).
    void StepScrolling(float fraction);

    // Spawning: supply drops, running waves, the next wave.
    void UpdateSpawning();
    void StartWave(int level, int wave);
    // The boss's death sequence begins (the boss's Destroyed calls it once).
    void BeginBossDeath();

    // [SECTION] Drawing steps (BattlefieldDraw.cpp), with the origin at the world origin

    void DrawBackground(Vexo::Graphics* g) const;
    void DrawGroundObjects(Vexo::Graphics* g) const; // track marks, craters, ground puffs
    void DrawCraftAndTank(Vexo::Graphics* g) const;
    void DrawEffects(Vexo::Graphics* g) const;     // particles, explosions, texts, crates
    void DrawProjectiles(Vexo::Graphics* g) const; // sparks, flak, targets, bullets, flashes
    void DrawFlashes(Vexo::Graphics* g) const;     // nuke, shake and tank-loss flashes
    void DrawIndicators(Vexo::Graphics* g) const;  // nuke icons, boss health
    void DrawBanners(Vexo::Graphics* g) const;

    // [SECTION] State

    GameApp* app; // not owned
    const bool survival;
    const bool demonstration;
    // The battle's random choices: the application's gameRandom, or in a demonstration a
    // generator of its own, so that watching one leaves the game's sequence untouched.
    Vexo::RandomGenerator demoRandom;
    Vexo::RandomGenerator& random;

    int distance = 0;         // mission: 1 per update; survival: 2 per update
    int levelLength = 0;      // the mission's length (missions 0 to 8; later missions use 8's)
    int readyCountdown = 300; // non-zero while the tank is absent (start, after a loss)
    int blockingSum = 0;      // sum of the type numbers of the enemy craft alive
    double scrollSpeed = 1.0;
    double stopRun = 1000.0; // after the boss: the last stretch of ground, counted down
    double skyOffset = 0.0;
    double farOffset = 0.0;
    double nearOffset = 0.0;
    double groundOffset = 0.0;
    int shake = 0;          // screen shake, 0 to 254
    double nukeFlash = 0.0; // 0 to 255
    Tank tank;

    // Power-up timers (updates)
    int supplyCooldown = 1000;
    int partCrateCooldown = 0;
    int nukeDropCooldown = 0;
    int shieldDropCooldown = 0;
    int noNukesTimer = 0; // the blinking "NO NUKES" hint

    int waveTimer = 0;     // updates until the next wave starts
    int friendlyCount = 0; // friendly craft on screen

    // Megalaser
    int megalaserParts = 0;                        // 0 to 3 collected
    int megalaserCharge = 0;                       // updates of charge, 0 when not charged
    int megalaserFiring = 0;                       // firing countdown
    Vexo::SoundInstance* megalaserSound = nullptr; // the looping beam sound while it fires
    double megalaserLength = 0.0;                  // how far the beam reached (pixels)

    // Weapon systems' state (moved by the weapon steps)
    std::array<DefenceOrb, 3> orbs{};
    double orbAngle = 0.0; // degrees
    double laserAngle = 0.0;
    double laserLength = 0.0;

    // Boss and end of the mission
    EnemyCraft* boss = nullptr; // the boss's main body (in craft), or none
    bool bossNotEngaged = true;
    bool bossDefeated = false; // the boss was destroyed (or never came): the end roll runs
    std::unique_ptr<BossDeathSequence> bossDeath;
    std::unique_ptr<BattleObject> bossWarning;
    ScreenPointer<Vexo::Widget> levelComplete; // the debriefing over the battle, or none
    int signText = 0;                          // which sign the gas station shows
    int mileMarker = 0;                        // 0, or the marker's position counting down from -1

    std::unique_ptr<StatusBar> statusBar;
    ParticleSystem particles;
    PowerUpDrops powerUps;
    SceneryPlanes scenery{}; // one scenery slot per plane, 0 (in front of the ground) to 3 (sky)

    // Flags
    bool overlayShown = false;
    bool pausedWithoutOverlay = false; // paused for an overlay that could not be shown
    bool paused = false;
    bool ranOnce = false;
    bool leftVehicle = false;  // a ground vehicle holds the left side
    bool rightVehicle = false; // a ground vehicle holds the right side
    bool dozerPresent = false;

    BattleStats stats;
    int survivalPenalty = 0;    // distance units taken off the survival time
    int highScorePosition = 10; // of the run that ended here (10: not in the table)
    std::string typedWord;      // the cheat word typed so far
    int singleShotClicks = 0;   // releases after exactly one shot, in a row
    int demoNukes = 0;          // a demonstration's own nukes, shield charges and lives
    int demoShield = 1;
    int demoLives = 1;
    bool gameOverShown = false; // the game-over box was asked for
    bool missionEnded = false;  // the mission's end handed the flow on without a debriefing
    int pointerFrame = -1;      // the crosshair frame the battle last set, -1 when none
    // Set only by the test harness (scripted fights to the end): nothing destroys the tank.
    bool invulnerableTank = false;

    // The lists, in this order.
    ObjectList<Bullet> bullets;
    ObjectList<EnemyCraft> craft;
    ObjectList<Explosion> explosions;
    ObjectList<Target> targets;
    ObjectList<Crater> craters;
    BattleObject::List flakBursts;
    ObjectList<ScoreText> scoreTexts;
    ObjectList<TrackMark> trackMarks;
    BattleObject::List mushroomClouds;
    BattleObject::List partCrates;
    ObjectList<Casing> casings;
    ObjectList<MuzzleFlash> muzzleFlashes;
    ObjectList<Spark> sparks;
    ObjectList<WaveInstance> activeWaves;
    ObjectList<Banner> banners;
    ObjectList<GroundPuff> groundPuffs;

private:
    void StepBulletMoves();
    void StepBulletHits();
    void HitTankWith(ObjectList<Bullet>::Walker& walk, Bullet& bullet);
    bool HitCraftWith(const Bullet& bullet);
    void StepWaves();
    void StartNextWave();
    void SetPointer();
    void RestorePointer();
    void QuickClickHint();
    void CheatWord(char c);
    void EndMission();
    void ShowOpeningBanners();
};

} // namespace IronBarrage
