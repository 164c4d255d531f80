// Enemy craft on the battlefield: the common spawn rules, the two craft of this build, shots
// that hit them, the part crates they drop, and the boss's end (with a stand-in boss).

#include "BattleFixture.h"

#include "framework/graphics/Graphics.h"
#include "game/battle/BossDeathSequence.h"
#include "game/battle/CraftRegistry.h"
#include "game/battle/PartCrate.h"
#include "game/battle/craft/Propfighter.h"
#include "game/battle/craft/SmallCopter.h"

#include <cmath>

using namespace IronBarrage;

namespace
{

// Fixture for these tests. Ready starts mission 0 or a survival run, waits for the tank, runs one
// update, and only then clears craft and bullets and cancels the waves. Whatever appeared up to
// that point is gone, and each test adds its own craft by hand.
class BattleCraft : public BattleTest::BattleSuite
{
protected:
    Battlefield& Ready(uint32_t seed, bool survival = false)
    {
        Battlefield& battle = survival ? Rig().StartSurvival(seed) : Rig().StartMission(0, seed);
        Rig().WaitForTank();
        Rig().Step(1);
        battle.craft.Clear();
        battle.bullets.Clear();
        battle.CancelWaves();
        // 100000 updates is far beyond the 2000-update limits used below, so no wave and no supply
        // drop arrives during a test.
        battle.waveTimer = 100000;
        battle.supplyCooldown = 100000;
        return battle;
    }
};

// A craft with a sheet of any size, for the spawn rules.
struct PlainCraft final : EnemyCraft
{
    // Passes craft type 0 and sets only the picture. Tests place it and call its spawn helpers
    // themselves. Constructing it is enough to put it in battle.craft: the tests below never
    // append it.
    PlainCraft(Battlefield& battle, SpriteSheet* picture, bool isFriendly = false)
        : EnemyCraft(battle, 0, isFriendly)
    {
        sheet = picture;
    }
};

// Builds a one-cel sheet of w × h pixels, all equal to pixel (opaque white by default).
// NotePixelsChanged follows the raw writes to GetBits. Craft keep only picture.get(), so the
// returned sheet must outlive every craft that uses it.
std::unique_ptr<SpriteSheet> SolidSheet(int w, int h, uint32_t pixel = 0xFFFFFFFFu)
{
    auto image = std::make_unique<Vexo::MemoryImage>();
    image->Create(w, h);
    std::fill(image->GetBits(), image->GetBits() + size_t(w) * size_t(h), pixel);
    image->NotePixelsChanged();
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->SetImage(std::move(image), 1, 1);
    return sheet;
}

} // namespace

TEST_F(BattleCraft, TheCraftTableHasEveryType)
{
    // Every type from 1 to kCraftTypeCount must be in the table; 0, 22 and -1 must not be.
    for (int type = 1; type <= kCraftTypeCount; ++type)
        EXPECT_TRUE(HasCraftType(type)) << type;
    for (int type : {0, 22, -1})
        EXPECT_FALSE(HasCraftType(type)) << type;
    Battlefield& battle = Ready(1);
    // Read before the calls so the test can show that an unknown type adds no craft, no blocking
    // weight and no spawn count.
    const int spawned = battle.stats[COUNTER_ENEMIES_SPAWNED];
    battle.SpawnCraft(0);  // no craft
    battle.SpawnCraft(99); // outside the table
    EXPECT_TRUE(battle.craft.Empty());
    EXPECT_EQ(battle.blockingSum, 0);
    EXPECT_EQ(battle.stats[COUNTER_ENEMIES_SPAWNED], spawned);
}

// Alternates type 1 and type 7, 30 of each, and checks every new craft against the spawn band,
// entry side, speed and the app's craft definitions.
TEST_F(BattleCraft, SpawnRulesOfThePropFighterAndTheSmallCopter)
{
    Battlefield& battle = Ready(2);
    const int spawned = battle.stats[COUNTER_ENEMIES_SPAWNED];
    for (int i = 0; i < 60; ++i)
    {
        const int type = i % 2 ? 7 : 1;
        battle.SpawnCraft(type);
        // The loop leaves c on the last craft in the list, which the test takes to be the one just
        // spawned.
        const EnemyCraft* c = nullptr;
        for (const EnemyCraft* each : battle.craft)
            c = each;
        ASSERT_NE(c, nullptr);
        const int w = c->CelWidth();
        const int h = c->CelHeight();
        // Inside the band, entering from its side at a speed in its range.
        const int bottom = type == 1 ? 280 : 230;
        EXPECT_GE(c->y - h / 2, 50.0);
        EXPECT_LE(c->y + h / 2, bottom);
        // World x 0 is the screen's centre, so ±320 are the edges. A craft starts just outside,
        // half its width past the edge: a 40-wide cel starts at 340 when facing (coming from the
        // right) or -340 otherwise.
        EXPECT_EQ(c->x, c->facing ? 320 + w / 2 : -320 - w / 2);
        const double speed = std::fabs(c->vx);
        EXPECT_GE(speed, 1.0);
        // Speeds run from 1 to 2.99 for type 1 and from 1 to 2.49 for type 7. The 1e-9 absorbs
        // rounding in the random draw.
        EXPECT_LE(speed, type == 1 ? 2.99 + 1e-9 : 2.49 + 1e-9);
        // facing and a negative vx must agree: a craft from the right flies left.
        EXPECT_EQ(c->vx < 0.0, c->facing);
        EXPECT_EQ(c->armour, Rig().app.craftDefs[size_t(type)].armor);
        EXPECT_EQ(c->points, Rig().app.craftDefs[size_t(type)].points);
    }
    EXPECT_EQ(battle.stats[COUNTER_ENEMIES_SPAWNED], spawned + 60);
    // Thirty fighters add 1 each and thirty copters 7 each: 30 + 210 = 240.
    EXPECT_EQ(battle.blockingSum, 30 * 1 + 30 * 7);
    // They fly across and leave; the blocking sum goes back to 0.
    EXPECT_GE(Rig().StepUntil([&] { return battle.craft.Empty(); }, 2000), 0);
    EXPECT_EQ(battle.blockingSum, 0);
}

// A friendly craft stands in for the supply helicopter. Each case makes 40 probes with ChooseSide
// and counts how many take the right side.
TEST_F(BattleCraft, EnemiesEnterAwayFromTheSupplyHelicopter)
{
    Battlefield& battle = Ready(3);
    auto picture = SolidSheet(40, 20);
    struct Case
    {
        double friendlyX;
        int fromRight; // -1: either side
    } cases[] = {{-200.0, 1}, {200.0, 0}, {-100.0, -1}};
    for (const Case& c : cases)
    {
        battle.craft.Clear();
        // Made friendly by the last argument. ChooseSide on the probes must take it into account
        // while it stays in battle.craft.
        auto* helicopter = new PlainCraft(battle, picture.get(), true);
        helicopter->x = c.friendlyX;
        int right = 0;
        for (int i = 0; i < 40; ++i)
        {
            auto* enemy = new PlainCraft(battle, picture.get());
            enemy->ChooseSide();
            right += enemy->facing ? 1 : 0;
            // Each probe leaves again at once, so the helicopter is the only other craft when the
            // next probe chooses.
            enemy->Remove();
        }
        if (c.fromRight == 1)
        {
            // With the helicopter at x -200, all 40 probes must come from the right, away from it.
            EXPECT_EQ(right, 40) << c.friendlyX;
        }
        else if (c.fromRight == 0)
        {
            EXPECT_EQ(right, 0) << c.friendlyX;
        }
        else
        {
            // At x -100 the helicopter is close enough to the centre that both sides must occur
            // within the 40 draws.
            EXPECT_TRUE(right > 0 && right < 40) << "near the centre the side is random";
        }
    }
    battle.craft.Clear();
}

// Heights run past the 230-pixel band, where 230 - h would go to zero or below.
TEST_F(BattleCraft, SpawnHeightsStayFiniteForTallCels)
{
    Battlefield& battle = Ready(4);
    for (int h : {10, 159, 160, 229, 230, 300})
    {
        auto picture = SolidSheet(20, h);
        auto* c = new PlainCraft(battle, picture.get());
        c->PlaceAtAltitude();
        EXPECT_GE(c->y, h / 2 + 50) << h;
        // The altitude range is max(230 - h, 1) pixels long, starting at h/2 + 50. For h = 159
        // that is [129, 200). For h = 300 it shrinks to [200, 201) instead of becoming empty.
        EXPECT_LT(c->y, std::max(230 - h, 1) + h / 2 + 50) << h;
        c->PlaceHigh();
        EXPECT_GE(c->y, h / 2 + 50) << h;
        c->PlaceAtAltitude(180);
        EXPECT_GE(c->y, h / 2 + 50) << h;
        // The second argument moves the lower limit: with -80 a 10-pixel cel may sit as high as y
        // -75.
        c->PlaceAtAltitude(160, -80);
        EXPECT_GE(c->y, h / 2 - 80) << h;
        c->Remove();
    }
}

// A power-2 shot one pixel below the fighter's centre hits on the next update. Armour drops by 2
// and hitFlash starts at 255. After ten more updates it is 255 - 10 × 24 = 15, and one more takes
// it to 0.
TEST_F(BattleCraft, ShotsFlashKillAndScore)
{
    Battlefield& battle = Ready(5);
    auto* fighter = new Propfighter(battle);
    fighter->x = 0.0;
    fighter->y = 200.0;
    fighter->vx = 0.0;
    const double armour = fighter->armour;
    // More than one shot's worth of armour, so the first shot cannot destroy the fighter and its
    // flash can be watched.
    ASSERT_GT(armour, 2.0);
    auto shoot = [&]()
    {
        auto* shot = new Bullet;
        shot->x = fighter->x;
        shot->y = fighter->y + 1.0;
        shot->power = 2.0;
        shot->sheet = battle.Sheet(IMAGE_BULLETS);
        shot->column = 10;
        battle.bullets.Append(shot);
        Rig().Step(1);
    };
    shoot();
    EXPECT_TRUE(battle.bullets.Empty()) << "the shot is spent on the craft";
    EXPECT_EQ(fighter->armour, armour - 2.0);
    EXPECT_EQ(fighter->hitFlash, 255) << "hit after its own update";
    EXPECT_EQ(Rig().sounds->Count(SOUND_BULLETHIT), 1);
    Rig().Step(10);
    EXPECT_EQ(fighter->hitFlash, 15) << "fading by 24 an update";
    Rig().Step(1);
    EXPECT_EQ(fighter->hitFlash, 0) << "about ten updates of red";

    const int score = Rig().app.score;
    const int points = fighter->points;
    // Keeps the kill from also dropping a part crate while the score is counted.
    battle.partCrateCooldown = 100000; // no part crate in this count
    // The fighter is the only craft, so the count falls from 1 exactly when it is destroyed. The
    // score must then have grown by its points alone.
    while (battle.craft.Count() == 1)
        shoot();
    EXPECT_EQ(battle.stats[COUNTER_ENEMIES_DESTROYED], 1);
    EXPECT_EQ(Rig().app.score, score + points);
    EXPECT_EQ(battle.blockingSum, 0);
    EXPECT_FALSE(battle.explosions.Empty());
}

TEST_F(BattleCraft, TheSmallCopterAimsAtTheTank)
{
    // The copter stands still at (-100, 150) and the tank sits at x 100. The first enemy bullet
    // must head for the tank at speed 2.5.
    Battlefield& battle = Ready(6);
    battle.tank.x = 100.0;
    battle.ShieldCount() = 3;
    auto* copter = new SmallCopter(battle);
    copter->x = -100.0;
    copter->y = 150.0;
    copter->vx = 0.0;
    EXPECT_GE(Rig().StepUntil([&] { return !battle.bullets.Empty(); }, 2000), 0);
    const Bullet* bullet = battle.bullets.First();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->enemy);
    // The muzzle countdown is still at 5 in the update that fires.
    EXPECT_EQ(copter->muzzleCountdown, 5 - 0) << "the flash shows for five updates";
    // The bullet heads for the tank (angle from the copter's centre).
    const double toTankX = battle.tank.x - copter->x;
    const double toTankY = battle.tank.y - copter->y;
    // The tank is below the copter, so toTankY is positive and the ratios stay finite. Matching
    // vx/vy to dx/dy checks the direction, and hypot checks the speed.
    EXPECT_NEAR(bullet->vx / bullet->vy, toTankX / toTankY, 1e-2);
    EXPECT_GT(bullet->vy, 0.0);
    EXPECT_NEAR(std::hypot(bullet->vx, bullet->vy), 2.5, 1e-9);
    EXPECT_EQ(Rig().sounds->Count(SOUND_ENEMYFIRE), 1);
    // Not while the tank is away.
    battle.bullets.Clear();
    // With readyCountdown at 0 the bullet is added. With it non-zero (the tank away) the same call
    // must add nothing.
    battle.AddEnemyBullet(0.0, 100.0, 1.0, 0.0);
    EXPECT_EQ(battle.bullets.Count(), 1);
    battle.readyCountdown = 5;
    battle.AddEnemyBullet(0.0, 100.0, 1.0, 0.0);
    EXPECT_EQ(battle.bullets.Count(), 1);
    battle.readyCountdown = 0;
}

// 400 kills, each with the cooldown reset to 0, must give between 6 and 44 crates. Every drop must
// set the cooldown to 500.
TEST_F(BattleCraft, DestroyedEnemiesSometimesDropAMegalaserPart)
{
    Battlefield& battle = Ready(7);
    auto picture = SolidSheet(40, 20);
    int drops = 0;
    for (int i = 0; i < 400; ++i)
    {
        battle.partCrateCooldown = 0;
        auto* c = new PlainCraft(battle, picture.get());
        c->x = 0.0;
        c->y = 150.0;
        const int before = battle.partCrates.Count();
        // Called directly instead of through shots, so each craft dies at once at (0, 150) and is
        // then taken out of the list.
        c->Destroyed();
        c->Remove();
        drops += battle.partCrates.Count() - before;
        if (battle.partCrates.Count() > before)
        {
            EXPECT_EQ(battle.partCrateCooldown, 500);
        }
        battle.partCrates.Clear();
    }
    EXPECT_GT(drops, 5);
    EXPECT_LT(drops, 45) << "about one in twenty";

    // Not low in the sky, not at the mission's end, not while charged, not during the cooldown.
    struct Case
    {
        const char* what;
        std::function<void(EnemyCraft&)> setUp;
    } cases[] = {
        {"low", [](EnemyCraft& c) { c.y = 300.0; }},
        {"end of the mission", [&](EnemyCraft&) { battle.distance = battle.levelLength - 4000; }},
        {"charged", [&](EnemyCraft&) { battle.megalaserCharge = 100; }},
        {"cooldown", [&](EnemyCraft&) { battle.partCrateCooldown = 1; }},
    };
    for (const auto& c : cases)
    {
        int dropped = 0;
        for (int i = 0; i < 100; ++i)
        {
            // Reset before every craft, so that only the condition the case sets can explain why
            // no crate drops.
            battle.distance = 0;
            battle.megalaserCharge = 0;
            battle.partCrateCooldown = 0;
            auto* craft = new PlainCraft(battle, picture.get());
            craft->x = 0.0;
            craft->y = 150.0;
            c.setUp(*craft);
            craft->Destroyed();
            craft->Remove();
            dropped += battle.partCrates.Count();
            battle.partCrates.Clear();
        }
        EXPECT_EQ(dropped, 0) << c.what;
    }
    battle.megalaserCharge = 0;
}

TEST_F(BattleCraft, FourPartsChargeTheMegalaser)
{
    // The tank holds two parts. Two crates dropped right over it make four, which must charge the
    // megalaser and empty the part count.
    Battlefield& battle = Ready(8);
    battle.tank.x = 0.0;
    battle.megalaserParts = 2;
    // Bit 8 of shownHints marks the megalaser tip as seen.
    Rig().app.shownHints |= 8; // the megalaser's play tip was seen (it would pause the battle)
    const int score = Rig().app.score;
    for (int part = 0; part < 2; ++part)
    {
        // A crate right over the tank: collected, flies to the status bar.
        BattleObject::AddTo(battle.partCrates, new PartCrate(battle, battle.tank.x, battle.tank.y - 5.0));
        EXPECT_GE(Rig().StepUntil([&] { return battle.partCrates.Empty(); }, 300), 0);
    }
    EXPECT_EQ(Rig().sounds->Count(SOUND_STAR), 2);
    // Both crates together add 3000.
    EXPECT_EQ(Rig().app.score, score + 3000) << "the third part is worth 3000";
    EXPECT_EQ(battle.megalaserParts, 0);
    EXPECT_GT(battle.megalaserCharge, 2900);
    EXPECT_EQ(Rig().sounds->Count(SOUND_V_MEGALASER), 1);
    // Charged: waves follow one another at once, and the gun is silent.
    battle.waveTimer = 300;
    Rig().MoveMouse(320, 100);
    Rig().HoldLeft();
    Rig().Step(5);
    Rig().ReleaseLeft();
    EXPECT_FALSE(battle.activeWaves.Empty()) << "the next wave did not wait for the timer";
    EXPECT_TRUE(battle.bullets.Empty());
    // A crate that reaches the ground is lost.
    battle.megalaserCharge = 0;
    // At y 455, near the ground, the crate must vanish within 40 updates with one smash sound and
    // no collection.
    BattleObject::AddTo(battle.partCrates, new PartCrate(battle, 250.0, 455.0));
    Rig().Step(40);
    EXPECT_TRUE(battle.partCrates.Empty());
    EXPECT_EQ(Rig().sounds->Count(SOUND_STARSMASH), 1);
}

// Runs the boss's death twice, once with an opaque red cel and once with fully transparent pixels.
// The sequence must reach its 20 explosions and end either way.
TEST_F(BattleCraft, TheBossDeathSequenceEndsEvenOnAnEmptyCel)
{
    struct Case
    {
        const char* what;
        uint32_t pixel;
    } cases[] = {{"a solid boss", 0xFFFF0000u}, {"a fully transparent cel", 0x00000000u}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Battlefield& battle = Ready(9);
        auto picture = SolidSheet(200, 120, c.pixel);
        auto* boss = new PlainCraft(battle, picture.get());
        boss->x = 0.0;
        boss->y = 200.0;
        battle.boss = boss;
        // Distance at levelLength puts the battle at the boss. The extra fighter and enemy bullet
        // check that the final blast clears them.
        battle.distance = battle.levelLength;
        new Propfighter(battle);
        battle.AddEnemyBullet(0.0, 100.0, 1.0, 0.0);
        battle.BeginBossDeath();
        battle.BeginBossDeath(); // a second destruction in the same update starts nothing new
        ASSERT_TRUE(battle.bossDeath);
        EXPECT_TRUE(battle.bossDefeated);
        Rig().HoldLeft();
        EXPECT_FALSE(battle.tank.fire) << "input is ignored once the boss is destroyed";
        int explosions = 0;
        // The 400-update cap turns a sequence that never ends into a failure instead of a hang.
        for (int step = 0; step < 400 && battle.bossDeath; ++step)
        {
            // Read before the step, because the step that ends the sequence also clears bossDeath;
            // the count of the last live update is kept.
            explosions = battle.bossDeath->explosions;
            Rig().Step(1);
            if (battle.bossDeath && battle.bossDeath->explosions == 1)
            {
                // Enemy bullets must already be gone by the first explosion.
                EXPECT_TRUE(battle.bullets.Empty());
            }
        }
        EXPECT_FALSE(battle.bossDeath) << "the sequence ended";
        EXPECT_EQ(explosions, 20);
        EXPECT_EQ(battle.boss, nullptr);
        EXPECT_TRUE(battle.craft.Empty()) << "every craft goes in the final blast";
        // The distance is held at levelLength during the sequence and ends one past it.
        EXPECT_EQ(battle.distance, battle.levelLength + 1) << "held at the boss, then one past it";
        EXPECT_LT(battle.stopRun, 480.0);
        EXPECT_GT(battle.stopRun, 470.0);
        EXPECT_EQ(Rig().sounds->Count(SOUND_BOSSBLAST), 1);
        Rig().ReleaseLeft();
    }
}

// Fires for 30 updates with an explosion, craters and a score text on the field, then draws one
// frame into a 640 × 480 memory image.
TEST_F(BattleCraft, TheBattleDrawsAFrame)
{
    Battlefield& battle = Ready(10);
    battle.tank.x = 0.0;
    new Propfighter(battle);
    battle.AddExplosion(50.0, 200.0, 100, 100, 0.0, 0.0);
    battle.AddCraters(-100.0, 1);
    battle.ShowScoreText("100", 0.0, 150.0, Vexo::Color(255, 255, 255));
    Rig().MoveMouse(320, 100);
    Rig().HoldLeft();
    Rig().Step(30);
    Rig().ReleaseLeft();
    Vexo::MemoryImage screen;
    screen.Create(640, 480);
    Vexo::Graphics g(&screen);
    battle.Draw(&g);
    // The tank's hull is drawn at its place (world x 0 is screen x 320).
    SpriteSheet* tank = battle.Sheet(IMAGE_TANK);
    ASSERT_NE(tank, nullptr);
    int tankPixels = 0;
    // Scans a 40 × 20 box around screen x 320 and the tank's y. More than 200 of its 800 pixels
    // must be non-zero.
    for (int y = battle.tank.y - 10; y < battle.tank.y + 10; ++y)
        for (int x = 300; x < 340; ++x)
            tankPixels += screen.GetPixel(x, y) != 0 ? 1 : 0;
    EXPECT_GT(tankPixels, 200);
}
