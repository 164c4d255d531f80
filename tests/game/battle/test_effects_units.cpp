// The effects' own rules, without a battle: particles (spread, fall towards the limit, playing
// the sheet once), the scenery animation's frame stepping for any delay a file may give, and
// the boss health bar's width.

#include "framework/app/RandomGenerator.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/ContentFiles.h"
#include "game/app/SpriteSheet.h"
#include "game/battle/ParticleSystem.h"
#include "game/battle/effects/Scenery.h"
#include "game/battle/hud/BossHealthBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace IronBarrage;

namespace
{

// Builds a one-row sheet of square cels. The image is columns * celWidth wide and celWidth tall,
// so Strip(8) gives a 32x4 image cut into 8 columns. The particle checks below rely on that column
// count.
std::unique_ptr<SpriteSheet> Strip(int columns, int celWidth = 4)
{
    auto image = std::make_unique<Vexo::MemoryImage>();
    image->Create(columns * celWidth, celWidth);
    auto sheet = std::make_unique<SpriteSheet>();
    // The image moves into the sheet, and the caller owns the sheet. Emit is handed only the raw
    // pointer, so each test keeps the returned pointer in scope while particles exist.
    sheet->SetImage(std::move(image), columns, 1);
    return sheet;
}

} // namespace

// [SECTION] Particles

TEST(EffectsParticles, EmissionSpreadFallAndLifetime)
{
    // A fixed seed makes the random spread repeat from run to run.
    Vexo::RandomGenerator random(5);
    ParticleSystem particles(random);
    auto sheet = Strip(8);

    struct Case
    {
        const char* what;
        ParticleEffect effect;
        double vx, vy;
    };
    const Case cases[] = {
        {"explosion sparks fall to 3", kExplosionSparks, 1.0, -0.5},
        {"smoke rises to -0.5", kExplosionSmoke, 0.0, 0.0},
        {"crater rocks", kCraterRocks, -1.0, -2.0},
        {"a trail has no acceleration", kTrailSpark, 0.5, 0.5},
        {"tank flames", kTankFlames, 0.0, -2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clearing first means the count and the update loop see only this case's 200 particles.
        particles.Clear();
        particles.Emit(sheet.get(), c.effect, 10.0, 20.0, c.vx, c.vy, 200);
        ASSERT_EQ(particles.Count(), 200);
        bool spread = false;
        for (const Particle& p : particles.Particles())
        {
            // A random speed below the spread along each axis, in steps of 0.01.
            EXPECT_LE(std::abs(p.vx - c.vx), c.effect.spread + 1e-9);
            EXPECT_LE(std::abs(p.vy - c.vy), c.effect.spread + 1e-9);
            // At least one of the 200 speeds must land in the outer half of the spread. This fails
            // if the random offset is dropped or shrunk.
            spread = spread || std::abs(p.vx - c.vx) > c.effect.spread * 0.5;
            EXPECT_EQ(p.x, 10.0);
            // The frame rate is eight columns spread over the lifetime. A lifetime of 40 updates
            // would give 0.2 columns per update.
            EXPECT_DOUBLE_EQ(p.rate, 8.0 / c.effect.lifetime);
        }
        EXPECT_TRUE(spread) << "the speeds fill the spread";

        // Each particle plays the sheet's eight columns once over the lifetime, and its fall
        // never passes the limit by more than one step of acceleration.
        int updates = 0;
        // The cap of 1000 updates ends the loop if particles never expire.
        while (particles.Count() > 0 && updates < 1000)
        {
            particles.Update();
            ++updates;
            for (const Particle& p : particles.Particles())
            {
                if (c.effect.acceleration > 0.0)
                {
                    // A particle may be thrown faster than the limit, so the bound is the larger
                    // of the limit and its fastest start. One acceleration step is added on top.
                    // With a limit of 3 and an acceleration of 0.2, vy must stay below 3.2.
                    EXPECT_LT(p.vy, std::max(c.effect.limit, c.vy + c.effect.spread) + c.effect.acceleration);
                }
                else if (c.effect.acceleration < 0.0)
                {
                    // This mirrors the falling case for rising effects. vy must stay above the
                    // lower of the limit and the slowest start, less one step.
                    EXPECT_GT(p.vy, std::min(c.effect.limit, c.vy - c.effect.spread) + c.effect.acceleration);
                }
                // The frame reaches the last column but never wraps past it before the particle
                // dies.
                EXPECT_LT(int(p.frame), 8);
            }
        }
        // Particles die after their lifetime in updates, with one extra update allowed.
        EXPECT_GE(updates, c.effect.lifetime);
        EXPECT_LE(updates, c.effect.lifetime + 1);
    }
}

TEST(EffectsParticles, NothingIsEmittedWithoutASheetOrACount)
{
    Vexo::RandomGenerator random(5);
    ParticleSystem particles(random);
    auto sheet = Strip(4);
    // Emit adds nothing in three cases: a null sheet, a count of zero, and a negative count.
    particles.Emit(nullptr, kHitSparks, 0.0, 0.0, 0.0, 0.0, 10);
    particles.Emit(sheet.get(), kHitSparks, 0.0, 0.0, 0.0, 0.0, 0); // density 0 x 10
    particles.Emit(sheet.get(), kHitSparks, 0.0, 0.0, 0.0, 0.0, -3);
    EXPECT_EQ(particles.Count(), 0);
    // A spread of 0 throws every particle at the base velocity.
    ParticleEffect still = kHitSparks;
    still.spread = 0.0;
    // With no spread, the exact equality below shows that no random offset is added.
    particles.Emit(sheet.get(), still, 0.0, 0.0, 1.5, -1.0, 3);
    for (const Particle& p : particles.Particles())
        EXPECT_EQ(std::make_pair(p.vx, p.vy), std::make_pair(1.5, -1.0));
}

// [SECTION] Scenery frames

TEST(EffectsScenery, FramesStayWithinTheAnimationForAnyDelay)
{
    struct Case
    {
        const char* what;
        int frames;
        double delay;
        bool looping;
    };
    // The cases include degenerate inputs: a single frame, a negative delay, and a delay of 1e300.
    const Case cases[] = {
        {"one frame, wrapping", 1, 3.0, false},
        {"one frame, back and forth", 1, 3.0, true},
        {"four frames, delay 3, wrapping", 4, 3.0, false},
        {"four frames, delay 3, back and forth", 4, 3.0, true},
        {"six frames, slow", 6, 0.25, true},
        {"a negative delay, wrapping", 5, -0.7, false},
        {"a negative delay, back and forth", 5, -0.7, true},
        {"a huge delay", 3, 1e300, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnimDef anim;
        anim.frames = c.frames;
        anim.looping = c.looping;
        // Every frame gets the same delay.
        anim.delays.assign(size_t(c.frames), c.delay);
        SceneryObject object;
        object.anim = &anim;
        int turns = 0;
        // The direction is read before each step, and any change counts as a turn.
        int lastDirection = object.direction;
        for (int i = 0; i < 200; ++i)
        {
            AdvanceSceneryFrame(object);
            ASSERT_TRUE(std::isfinite(object.frame));
            ASSERT_GE(object.frame, 0.0);
            // The frame may reach the frame count itself. The column derived from it must still be
            // below the count, which is checked next.
            ASSERT_LE(object.frame, double(c.frames));
            ASSERT_GE(SceneryColumn(object), 0);
            ASSERT_LT(SceneryColumn(object), c.frames);
            turns += object.direction != lastDirection ? 1 : 0;
            lastDirection = object.direction;
        }
        // Turns are required only where they are sure to happen within 200 updates: looping, more
        // than one frame, and a delay between 0 and 1.
        if (c.looping && c.frames > 1 && c.delay > 0.0 && c.delay < 1.0)
        {
            EXPECT_GT(turns, 4) << "a back-and-forth animation turns at its ends";
        }
        if (!c.looping)
        {
            EXPECT_EQ(turns, 0) << "a wrapping animation keeps its direction";
        }
    }
}

TEST(EffectsScenery, ABackAndForthAnimationPlaysEveryFrameAndAStruckOneShowsItsLast)
{
    AnimDef anim;
    anim.frames = 4;
    anim.looping = true;
    // In the expected sequence, frames with a delay of 0.5 show for two updates and frame 2 for
    // four on the way up.
    anim.delays = {0.5, 0.5, 0.25, 0.5}; // frame 2 lasts twice as long
    SceneryObject object;
    object.anim = &anim;
    std::vector<int> shown;
    for (int i = 0; i < 16; ++i)
    {
        AdvanceSceneryFrame(object);
        shown.push_back(SceneryColumn(object));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 2, 2, 2, 3, 3, 2, 2, 2, 1, 1, 0, 0}));

    // A struck object jumps to its last column, 3 of 4, and stays there on later updates.
    object.struck = true;
    AdvanceSceneryFrame(object);
    EXPECT_EQ(SceneryColumn(object), 3);
    AdvanceSceneryFrame(object);
    EXPECT_EQ(SceneryColumn(object), 3);
}

// [SECTION] Boss health bar

TEST(EffectsHud, TheBossBarShowsTheArmourLeftAndNothingForABossWithoutArmour)
{
    struct Case
    {
        double starting, armour;
        int width;
    };
    // The width is armour / starting scaled to 200 and truncated. 1 of 300 gives 0.67, so 0; 2 of
    // 300 gives 1.33, so 1. Armour of zero or less gives 0. A starting value of zero or less gives
    // -1, meaning no bar.
    const Case cases[] = {
        {100.0, 100.0, 200}, {100.0, 50.0, 100}, {300.0, 1.0, 0},   {300.0, 2.0, 1},
        {100.0, 0.0, 0},     {100.0, -7.0, 0},   {50.0, 80.0, 200}, // never wider than the frame
        {0.0, 0.0, -1},      {0.0, 10.0, -1},    {-5.0, 1.0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BossHealthWidth(c.starting, c.armour), c.width) << c.starting << " " << c.armour;
}
