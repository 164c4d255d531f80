// The effects and the HUD in a running battle: scenery passing by plane, a nuke's strike on it
// and its mushroom cloud, the boss warning, the particle setting 0, the NO NUKES hint, the mile
// marker, the nuke's red tint of the landscape, and the boss health bar.

#include "BattleFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/StatusBar.h"
#include "game/battle/craft/Propfighter.h"
#include "game/battle/effects/MushroomCloud.h"
#include "game/battle/hud/BossWarning.h"

#include <algorithm>
#include <memory>

using namespace IronBarrage;

namespace
{

// Adds one helper to the shared battle suite. It brings a fresh battle to the point where the tank
// is in play, so each test starts from a known seeded state.
class EffectsBattle : public BattleTest::BattleSuite
{
protected:
    // Starts a survival battle, or mission 0, with the given seed, then waits for the tank. The
    // returned reference is the rig's current battle.
    Battlefield& Ready(bool survival, uint32_t seed)
    {
        Battlefield& battle = survival ? Rig().StartSurvival(seed) : Rig().StartMission(0, seed);
        Rig().WaitForTank();
        // One more update after the tank arrives, so every test begins from a battle that has
        // already run a step with the tank present.
        Rig().Step(1);
        return battle;
    }
};

// Empties the craft, targets and bullets and cancels the waves, so nothing new spawns. Tests call
// it from onStep so this holds before every update.
void ClearSky(Battlefield& battle)
{
    battle.craft.Clear();
    battle.targets.Clear();
    battle.bullets.Clear();
    battle.CancelWaves();
}

// The battle widget's own frame (without the status bar), drawn into a fresh image, all of it
// or only the part inside clip.
std::unique_ptr<Vexo::MemoryImage> DrawBattle(Battlefield& battle,
                                              const Vexo::Rect& clip = Vexo::Rect(0, 0, 640, 480))
{
    // 640 x 480 is the screen size that every pixel coordinate in these tests assumes.
    auto screen = std::make_unique<Vexo::MemoryImage>();
    screen->Create(640, 480);
    Vexo::Graphics g(screen.get());
    // Only the clip area is drawn into. The rest stays as Create left it, so two frames with the
    // same clip can be compared inside it.
    g.ClipRect(clip);
    battle.Draw(&g);
    return screen;
}

// Compares pixel by pixel inside area and stops at the first difference. The area must lie inside
// both images. An area of width or height 0 gives true.
bool SameArea(const Vexo::MemoryImage& a, const Vexo::MemoryImage& b, const Vexo::Rect& area)
{
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                return false;
    return true;
}

// Pulls one 8-bit channel out of an ARGB value: shift 16 for red, 8 for green, 0 for blue. For
// example, Channel(0xFF20C040, 8) is 0xC0.
int Channel(uint32_t argb, int shift)
{
    return int((argb >> shift) & 0xFF);
}

// An animation made in the test: a solid strip of frames, 32 x 32 each.
std::unique_ptr<SpriteSheet> SolidStrip(int frames, uint32_t argb)
{
    auto image = std::make_unique<Vexo::MemoryImage>();
    // The strip is 32 pixels wide per frame, so SetImage with frames columns and one row cuts it
    // into 32 x 32 cels.
    image->Create(32 * frames, 32);
    image->FillRect(Vexo::Rect(0, 0, 32 * frames, 32), Vexo::Color(argb), Vexo::DrawMode::Normal);
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->SetImage(std::move(image), frames, 1);
    return sheet;
}

// A scenery animation with fixed values: y 300, moving 1.0 per step, four frames of 0.1 each,
// solid green. The default offset of 700 lies past the 640-wide screen, so a plane 0 or 3 object
// starts out of view.
AnimDef MadeAnim(int plane, bool rare, bool nuke, double offset = 700.0)
{
    AnimDef anim;
    anim.plane = plane;
    anim.rare = rare;
    anim.nuke = nuke;
    anim.offset = offset;
    anim.y = 300;
    anim.mx = 1.0;
    anim.speed = 0.1;
    anim.frames = 4;
    anim.delays.assign(4, 0.1);
    anim.image = SolidStrip(4, 0xFF20C040);
    return anim;
}

// Puts the test's animations in place of the landscape's for the scope.
struct AnimsSwap
{
    // After the swap, the app's slot for this landscape holds the test's list and made holds the
    // landscape's own, which is kept for the destructor.
    AnimsSwap(Battlefield& b, AnimList made) : battle(b), set(size_t(b.BackgroundSet()))
    {
        std::swap(battle.app->animLists[set], made);
        kept = std::move(made);
    }
    // Scenery is emptied first because its objects point at AnimDefs in the test's list. That list
    // moves into kept and dies with this struct.
    ~AnimsSwap()
    {
        battle.scenery = SceneryPlanes{};
        std::swap(battle.app->animLists[set], kept);
    }
    // The battle must outlive the swap, since the destructor writes to it.
    Battlefield& battle;
    size_t set;
    AnimList kept;
};

} // namespace

TEST_F(EffectsBattle, SceneryComesByItsPlaneEntersFromTheRightAndLeavesOnTheLeft)
{
    Battlefield& battle = Ready(true, 21);
    Rig().onStep = [&battle](int) { ClearSky(battle); }; // the tank lives on
    // The background set is used as an index into animLists, so it must be in range first.
    ASSERT_LT(size_t(battle.BackgroundSet()), Rig().app.animLists.size());
    ASSERT_FALSE(Rig().app.animLists[size_t(battle.BackgroundSet())].empty())
        << "the survival landscape has scenery";
    // The landscape's own animations: every object that appears sits in its plane's slot and
    // comes in from the right edge (planes 1 and 2) or where the file says (planes 0 and 3).
    SceneryPlanes before = battle.scenery;
    int appeared = 0;
    int left = 0;
    // 6000 updates; the checks below need more than three objects to appear and at least one to
    // leave.
    for (int i = 0; i < 6000; ++i)
    {
        Rig().Step();
        for (int plane = 0; plane < kSceneryPlanes; ++plane)
        {
            const SceneryObject& now = battle.scenery[size_t(plane)];
            const SceneryObject& was = before[size_t(plane)];
            // A new object shows as a filled slot whose anim differs from the last step's. The
            // same anim starting again at once would not be counted.
            if (!now.Empty() && now.anim != was.anim)
            {
                ++appeared;
                EXPECT_EQ(now.anim->plane, plane);
                if (plane == 1 || plane == 2)
                {
                    // Planes 1 and 2 start at x 639 or more.
                    EXPECT_GE(now.x, 640.0 - 1.0) << "enters from the right";
                }
                else
                {
                    // Planes 0 and 3 start at their file offset, within one step's move of mx,
                    // plus a tiny margin for rounding.
                    EXPECT_NEAR(now.x, now.anim->offset, 1.0 * now.anim->mx + 1e-9);
                }
            }
            // A slot that just emptied must have been past the left edge: x below 5 minus the cel
            // width, so its right edge was left of x 5.
            if (now.Empty() && !was.Empty())
            {
                ++left;
                EXPECT_LT(was.x, 5.0 - was.anim->image->GetCelWidth()) << "gone only past the left edge";
            }
            // While the same object stays in its slot, x never grows.
            if (!now.Empty() && now.anim == was.anim)
            {
                EXPECT_LE(now.x, was.x) << "it scrolls left";
            }
        }
        before = battle.scenery;
    }
    EXPECT_GT(appeared, 3);
    EXPECT_GT(left, 0);

    // A rare animation comes about twenty times less often than a common one of its plane.
    {
        AnimList made;
        made.push_back(MadeAnim(0, false, false));
        made.push_back(MadeAnim(0, true, false));
        AnimsSwap swap(battle, std::move(made));
        const AnimDef* common = &Rig().app.animLists[swap.set][0];
        int commons = 0;
        int rares = 0;
        for (int i = 0; i < 400000; ++i)
        {
            // Emptying the planes before each call gives StepScenery a fresh chance to start a
            // plane 0 object every time: 400000 independent trials.
            battle.scenery = SceneryPlanes{};
            StepScenery(battle);
            // Only plane 0 has animations in this list, so the other planes must stay empty.
            EXPECT_TRUE(battle.scenery[1].Empty() && battle.scenery[2].Empty() && battle.scenery[3].Empty());
            if (!battle.scenery[0].Empty())
                ++(battle.scenery[0].anim == common ? commons : rares);
        }
        ASSERT_GT(rares, 0);
        EXPECT_GT(commons, 500);
        // Integer division. For example, 19000 commons and 950 rares give 20. Ratios from 13 to 34
        // pass.
        EXPECT_GT(commons / rares, 12);
        EXPECT_LT(commons / rares, 35);
    }

    // No scenery starts in the last 2000 units of a mission.
    Battlefield& mission = Ready(false, 22);
    AnimList late;
    late.push_back(MadeAnim(0, false, false));
    AnimsSwap lateSwap(mission, std::move(late));
    // At exactly 2000 units before the end, nothing starts in 5000 tries. One unit earlier, an
    // object does start.
    mission.distance = mission.levelLength - 2000;
    for (int i = 0; i < 5000; ++i)
        StepScenery(mission);
    EXPECT_TRUE(mission.scenery[0].Empty());
    mission.distance = mission.levelLength - 2001;
    for (int i = 0; i < 5000 && mission.scenery[0].Empty(); ++i)
        StepScenery(mission);
    EXPECT_FALSE(mission.scenery[0].Empty());
}

TEST_F(EffectsBattle, ANukeFreezesTheSceneryInViewAndLeavesAMushroomCloudThatFades)
{
    Battlefield& battle = Ready(true, 23);
    ClearSky(battle);
    Rig().onStep = [&battle](int) { ClearSky(battle); }; // the tank lives on
    AnimList made;
    made.push_back(MadeAnim(0, false, true));
    made.push_back(MadeAnim(1, false, false));
    made.push_back(MadeAnim(3, false, true));
    AnimsSwap swap(battle, std::move(made));
    const AnimList& anims = Rig().app.animLists[swap.set];
    // Planes 0 and 1 sit at x 100, in view. Plane 3 sits at 700, off screen to the right.
    battle.scenery[0] = SceneryObject{&anims[0], 100.0};
    battle.scenery[1] = SceneryObject{&anims[1], 100.0};
    battle.scenery[3] = SceneryObject{&anims[2], 700.0}; // not in view yet

    // NukeCount returns a reference. One nuke lets the right click fire it.
    battle.NukeCount() = 1;
    Rig().ClickRight();
    ASSERT_EQ(battle.nukeFlash, 255.0);
    EXPECT_TRUE(battle.scenery[0].struck);
    EXPECT_FALSE(battle.scenery[1].struck) << "it does not react to nukes";
    EXPECT_FALSE(battle.scenery[3].struck) << "out of view";
    Rig().Step(20);
    // Twenty updates after the strike, the struck object shows column 3, the last of its four
    // frames.
    EXPECT_EQ(SceneryColumn(battle.scenery[0]), 3) << "frozen on its last frame";

    ASSERT_EQ(battle.mushroomClouds.Count(), 1);
    auto* cloud = static_cast<const MushroomCloud*>(*battle.mushroomClouds.begin());
    // The cloud's life drops by one per update: kLife - 20 after 20 updates.
    EXPECT_EQ(cloud->life, MushroomCloud::kLife - 20);
    EXPECT_GT(cloud->smoke.size(), 20u) << "a stem and a cap of two rings";
    EXPECT_FALSE(cloud->fire.empty());
    for (const MushroomCloud::Puff& flame : cloud->fire)
    {
        // Flames start between 383 and 511 and fade by at least 0.75 per update. After 20 updates
        // the bounds are 368 and 496.
        EXPECT_LE(flame.brightness, 511.0 - 20 * 0.75);
        EXPECT_GE(flame.brightness, 383.0 - 20 * 0.75);
    }
    // The stem rises and slows down; the cloud drifts left with the near hills.
    const double stemY = cloud->smoke[0].y;
    // The stem starts at y 128 and rose more than 20 in the first 20 updates.
    EXPECT_LT(stemY, 128.0 - 20 * 1.0);
    const double x = cloud->x;
    EXPECT_LT(x, 0.0);
    // The cloud moved left by at most 0.3 per update: between -6 and 0 after 20.
    EXPECT_GT(x, -20 * 0.3 - 1e-9);
    Rig().Step(200);
    EXPECT_LT(cloud->smoke[0].y, stemY);
    // After 220 updates in all, the total rise is still under 150.
    EXPECT_GT(cloud->smoke[0].y, 128.0 - 150.0) << "the rise slows to a stop";
    for (const MushroomCloud::Puff& flame : cloud->fire)
        EXPECT_LT(flame.brightness, 383.0);

    // It is drawn over the landscape (a frame with and without it differ) and gone after 1024.
    battle.nukeFlash = 0.0;
    battle.shake = 0;
    const auto with = DrawBattle(battle);
    battle.mushroomClouds.Clear();
    const auto without = DrawBattle(battle);
    EXPECT_FALSE(SameArea(*with, *without, Vexo::Rect(0, 0, 640, 480)));
    // A new cloud is still there after kLife - 1 updates and gone on the kLife-th.
    CreateMushroomCloud(battle);
    Rig().Step(MushroomCloud::kLife - 1);
    EXPECT_EQ(battle.mushroomClouds.Count(), 1);
    Rig().Step(1);
    EXPECT_EQ(battle.mushroomClouds.Count(), 0);
}

TEST_F(EffectsBattle, TheBossWarningPulsesFiveTimesTypesTheBriefingsIntelAndStartsTheBossMusic)
{
    BattleTest::BattleRig& rig = Rig();
    Battlefield& battle = Ready(false, 24);
    ClearSky(battle);
    // 601 units before the end, a single update brings up the warning.
    battle.distance = battle.levelLength - 601;
    // Clearing the recorded music and sound calls means the counts below include only this
    // warning.
    rig.app.music->calls.clear();
    rig.sounds->plays.clear();
    rig.Step(1);
    ASSERT_NE(battle.bossWarning, nullptr);
    auto* warning = static_cast<BossWarning*>(battle.bossWarning.get());
    ASSERT_FALSE(warning->intel.empty());
    EXPECT_EQ(warning->intel, rig.app.levelDefs[0].intel[0]);

    // No nuke while it runs.
    battle.NukeCount() = 1;
    rig.ClickRight();
    EXPECT_EQ(battle.NukeCount(), 1);

    // Starts at 1 to count the update at the top of the test that created the warning.
    int updates = 1;
    int firstLetterAt = -1;
    while (battle.bossWarning && updates < 1000)
    {
        if (firstLetterAt < 0 && warning->lettersShown > 0)
            firstLetterAt = updates;
        EXPECT_LE(warning->lettersShown, int(warning->intel.size()));
        rig.Step(1);
        ++updates;
    }
    // The warning object is dropped after 635 updates: 5 x 127.
    EXPECT_EQ(updates, 5 * 127) << "five pulses of 127 updates";
    EXPECT_GE(firstLetterAt, 63) << "the text starts in the middle of the first pulse";
    EXPECT_LE(firstLetterAt, 66);
    EXPECT_EQ(rig.sounds->Count(SOUND_V_DANGER), 1);
    EXPECT_GE(rig.sounds->Count(SOUND_ALERT), 1);
    EXPECT_GE(rig.sounds->Count(SOUND_STATBEEP), 1);
    // The music stub must have recorded a play with exactly this argument string.
    EXPECT_NE(std::find(rig.app.music->plays.begin(), rig.app.music->plays.end(), "2 42 0"),
              rig.app.music->plays.end());

    // Missions revisiting a landscape warn with its second text, as their briefing does.
    for (int mission : {0, 8, 9, 17, 18})
    {
        rig.app.missionIndex = mission;
        const LevelDef& level = rig.app.levelDefs[size_t(GameApp::LevelOfMission(mission))];
        EXPECT_EQ(BossWarning::IntelText(battle), level.intel[mission >= 9 && mission <= 17 ? 1 : 0])
            << "mission " << mission;
    }
    // Resets the mission index so later tests see mission 0.
    rig.app.missionIndex = 0;
}

TEST_F(EffectsBattle, WithParticlesOffOnlyTheGroundPlaneAndNoSparksOrSmokeRemain)
{
    Battlefield& battle = Ready(false, 25);
    ClearSky(battle);
    Rig().app.particleLevel = 0.0;
    battle.particles.Clear();
    // With the setting at 0, the explosion is still added, craters still appear (three for this
    // call), and the hit sparks add no particles.
    battle.AddExplosion(0.0, 200.0, 100, 100, 0.0, 0.0);
    battle.AddCraters(50.0, 1);
    battle.AddHitSparks(0.0, 100.0, 0.0, 0.0);
    EXPECT_EQ(battle.explosions.Count(), 1);
    EXPECT_EQ(battle.craters.Count(), 3);
    EXPECT_EQ(battle.particles.Count(), 0);
    Rig().Step(10);
    // A removed explosion reads as frame 0 and fails. One still running must be past frame 3.9
    // after 10 updates.
    EXPECT_GT(battle.explosions.Count() > 0 ? (*battle.explosions.begin())->frame : 0.0, 3.9)
        << "the explosion still animates";
    battle.explosions.Clear();
    battle.craters.Clear();

    // The far and near hills and planes 1 to 3 are not drawn: moving them changes nothing.
    AnimList made;
    for (int plane = 0; plane < kSceneryPlanes; ++plane)
        made.push_back(MadeAnim(plane, false, false));
    AnimsSwap swap(battle, std::move(made));
    // One test animation per plane, at x 40, 120, 200 and 280.
    for (int plane = 0; plane < kSceneryPlanes; ++plane)
        battle.scenery[size_t(plane)] =
            SceneryObject{&Rig().app.animLists[swap.set][size_t(plane)], 40.0 + 80 * plane};
    // Rows 180 to 409, which include the rows 300 to 331 that the test scenery covers.
    const Vexo::Rect hills(0, 180, 640, 230);
    // Shifts the far and near hills and planes 1 to 3 by the given amount, draws, then undoes the
    // shift. Plane 0 stays put, and each call starts from the same state.
    auto drawMoved = [&](double by)
    {
        battle.farOffset -= by;
        battle.nearOffset -= by;
        for (int plane = 1; plane < kSceneryPlanes; ++plane)
            battle.scenery[size_t(plane)].x += by;
        auto frame = DrawBattle(battle);
        battle.farOffset += by;
        battle.nearOffset += by;
        for (int plane = 1; plane < kSceneryPlanes; ++plane)
            battle.scenery[size_t(plane)].x -= by;
        return frame;
    };
    EXPECT_TRUE(SameArea(*drawMoved(0.0), *drawMoved(37.0), hills));
    // Plane 0 is drawn (the test's solid green at its place, y 300).
    const auto off = drawMoved(0.0);
    // (56, 316) is the middle of plane 0's 32 x 32 cel: 16 past x 40 and 16 below y 300.
    const uint32_t green = off->GetPixel(40 + 16, 316);
    EXPECT_NEAR(Channel(green, 16), 0x20, 1);
    EXPECT_NEAR(Channel(green, 8), 0xC0, 1);
    EXPECT_NEAR(Channel(green, 0), 0x40, 1);
    // With the setting at 1.0, the same shift changes the hills area, and each plane's cel centre
    // differs from the frame drawn with the setting at 0.
    Rig().app.particleLevel = 1.0;
    EXPECT_FALSE(SameArea(*drawMoved(0.0), *drawMoved(37.0), hills));
    const auto on = drawMoved(0.0);
    for (int plane = 1; plane < kSceneryPlanes; ++plane)
        EXPECT_NE(on->GetPixel(40 + 80 * plane + 16, 316), off->GetPixel(40 + 80 * plane + 16, 316))
            << "plane " << plane << " is drawn with the setting on";
}

TEST_F(EffectsBattle, NoNukesBlinksMilesShowUnderFiveAndTheNukeTintsOnlyTheLandscape)
{
    BattleTest::BattleRig& rig = Rig();
    Battlefield& battle = Ready(false, 26);
    ClearSky(battle);
    // No scenery, so only the hint and the marker change the compared areas.
    battle.scenery = SceneryPlanes{};

    // NO NUKES: the icon at (200, 50) shows while h % 30 > 10: 19 of every 30 updates, for
    // the 250 updates after the click.
    battle.NukeCount() = 0;
    rig.ClickRight();
    // With no nukes, the right click starts the hint timer at 250 instead of firing.
    ASSERT_EQ(battle.noNukesTimer, 250);
    const Vexo::Rect icon(185, 35, 30, 30);
    // Draws the icon area with the current timer, again with the timer at 0, then restores it. Any
    // difference means the hint is showing.
    auto hintShown = [&]()
    {
        const auto shown = DrawBattle(battle, icon);
        const int timer = battle.noNukesTimer;
        battle.noNukesTimer = 0;
        const auto plain = DrawBattle(battle, icon);
        battle.noNukesTimer = timer;
        return !SameArea(*shown, *plain, icon);
    };
    int visible = 0;
    int total = 0;
    // 260 updates, more than the timer's 250, so it is sure to have run out by the end.
    for (int i = 0; i < 260; ++i)
    {
        ClearSky(battle);
        if (hintShown())
        {
            ++total;
            // Visible counts only the 30 updates from 100 to 129, one full cycle in which 19
            // should show.
            visible += i >= 100 && i < 130 ? 1 : 0;
        }
        rig.Step(1);
    }
    EXPECT_EQ(visible, 19);
    EXPECT_EQ(battle.noNukesTimer, 0);
    // About 19/30 of 250, which is near 158.
    EXPECT_GT(total, 150);
    EXPECT_LT(total, 170);

    // The mile marker shows the miles left only when fewer than 5 remain.
    battle.levelLength = 100000;
    battle.mileMarker = -300;
    const Vexo::Rect digits(350, 372, 24, 24);
    auto milesDrawn = [&](int milesLeft)
    {
        // Leaves milesLeft x 5000 + 10 units to go, so 5000 units make one mile.
        battle.distance = battle.levelLength - milesLeft * 5000 - 10;
        return DrawBattle(battle);
    };
    EXPECT_TRUE(SameArea(*milesDrawn(7), *milesDrawn(5), digits)) << "no number at 5 or more";
    EXPECT_FALSE(SameArea(*milesDrawn(5), *milesDrawn(4), digits));
    EXPECT_FALSE(SameArea(*milesDrawn(4), *milesDrawn(3), digits));
    // Restores the marker so the flash frames below do not show it.
    battle.mileMarker = 0;

    // The nuke's flash tints the sky red and brightens everything additively; the ground is
    // only brightened. (On the screen's surface, as the game draws: fills into a plain memory
    // picture are never additive.)
    battle.shake = 0;
    battle.nukeFlash = 0.0;
    // PresentFrame returns the presented screen as rows 640 pixels wide, indexed as y x 640 + x.
    const std::vector<uint32_t> plain = BattleTest::PresentFrame(rig);
    battle.nukeFlash = 200.0;
    const std::vector<uint32_t> flash = BattleTest::PresentFrame(rig);
    battle.nukeFlash = 0.0;
    auto pixel = [](const std::vector<uint32_t>& frame, Vexo::Point at)
    { return frame[size_t(at.y) * 640 + size_t(at.x)]; };
    for (const Vexo::Point at : {Vexo::Point(20, 40), Vexo::Point(600, 100)})
    {
        const uint32_t before = pixel(plain, at);
        const uint32_t after = pixel(flash, at);
        // Sky blue is scaled by 55/255. For example, 200 becomes 43. Green is scaled the same way,
        // then 50 is added, capped at 255.
        EXPECT_NEAR(Channel(after, 0), Channel(before, 0) * 55 / 255, 3) << "sky blue";
        EXPECT_NEAR(Channel(after, 8), std::min(255, Channel(before, 8) * 55 / 255 + 50), 3) << "sky green";
    }
    for (const Vexo::Point at : {Vexo::Point(10, 475), Vexo::Point(630, 470)})
    {
        const uint32_t before = pixel(plain, at);
        const uint32_t after = pixel(flash, at);
        // On the ground, blue stays the same and green only gains 50, capped at 255.
        EXPECT_NEAR(Channel(after, 0), Channel(before, 0), 2) << "ground blue";
        EXPECT_NEAR(Channel(after, 8), std::min(255, Channel(before, 8) + 50), 2) << "ground green";
    }
}

TEST_F(EffectsBattle, TheBossBarFollowsTheArmourOfAnEngagedBoss)
{
    Battlefield& battle = Ready(false, 27);
    ClearSky(battle);
    EnemyCraft* boss = new Propfighter(battle); // stands in for a boss's body
    boss->startingArmour = 100.0;
    // A quarter of the starting armour is left.
    boss->armour = 25.0;
    battle.boss = boss;
    // Draws only the boss health bar into a fresh 640 x 480 image.
    auto bar = [&]()
    {
        auto screen = std::make_unique<Vexo::MemoryImage>();
        screen->Create(640, 480);
        Vexo::Graphics g(screen.get());
        DrawBossHealth(battle, &g);
        return screen;
    };
    // An image created with nothing drawn, for comparison.
    const Vexo::MemoryImage empty = []()
    {
        Vexo::MemoryImage image;
        image.Create(640, 480);
        return image;
    }();
    battle.bossNotEngaged = true;
    EXPECT_TRUE(SameArea(*bar(), empty, Vexo::Rect(0, 0, 640, 480))) << "not before it is engaged";

    battle.bossNotEngaged = false;
    auto alive = bar();
    // Inside the bar, the colour has strong red and no green or blue.
    const uint32_t red = alive->GetPixel(220 + 10, 44);
    EXPECT_GE(Channel(red, 16), 128);
    EXPECT_EQ(red & 0xFFFF, 0u);
    // The bar spans x 220 to 419: 200 pixels, so 25 of 100 armour fills 50 (220 to 269). From 270
    // the rest of the bar is opaque black, and 420 is left untouched.
    EXPECT_EQ(alive->GetPixel(220 + 49, 44), red) << "50 pixels for a quarter of the armour";
    EXPECT_EQ(alive->GetPixel(220 + 50, 44), 0xFF000000u);
    EXPECT_EQ(alive->GetPixel(419, 51), 0xFF000000u);
    EXPECT_EQ(alive->GetPixel(420, 44), 0u);

    // A boss that is no longer alive still has its bar, in a changed colour.
    boss->alive = false;
    auto dead = bar();
    EXPECT_NE(dead->GetPixel(220 + 10, 44), red);
    EXPECT_NE(dead->GetPixel(220 + 10, 44), 0u) << "faded, still there";
    boss->alive = true;

    for (double armour : {0.0, 10.0})
    {
        // With a starting armour of 0, no bar is drawn whatever the current armour.
        boss->startingArmour = 0.0; // a boss without armour has no bar at all
        boss->armour = armour;
        EXPECT_TRUE(SameArea(*bar(), empty, Vexo::Rect(0, 0, 640, 480)));
    }
    battle.boss = nullptr;
    battle.craft.Clear();
}

TEST_F(EffectsBattle, TheCrosshairCyclesItsEightPicturesAndLeavingRestoresThePointer)
{
    BattleTest::BattleRig& rig = Rig();
    Ready(true, 28);
    // Returns the index of the target picture now set as the pointer cursor, or -1 if none
    // matches.
    auto shownFrame = [&rig]()
    {
        for (int i = 0; i < 8; ++i)
            if (rig.app.cursorImages[Vexo::CURSOR_POINTER] == rig.app.GetTargetImage(i))
                return i;
        return -1;
    };
    // Each crosshair picture stays four updates, then the next one comes, round all eight.
    std::vector<int> runs;
    int last = shownFrame();
    ASSERT_GE(last, 0);
    int run = 0;
    for (int i = 0; i < 80; ++i)
    {
        rig.Step(1);
        const int now = shownFrame();
        ASSERT_GE(now, 0);
        if (now == last)
        {
            ++run;
            continue;
        }
        EXPECT_EQ(now, (last + 1) % 8);
        // run + 1 is the number of updates the previous picture lasted.
        runs.push_back(run + 1);
        run = 0;
        last = now;
    }
    ASSERT_GT(runs.size(), 10u);
    // runs[0] is skipped because that picture may have been showing before the loop started.
    for (size_t i = 1; i < runs.size(); ++i)
        EXPECT_EQ(runs[i], 4);

    rig.LeaveWindow();
    // Leaving the window puts the plain pointer image back.
    EXPECT_EQ(rig.app.cursorImages[Vexo::CURSOR_POINTER], rig.app.GetImage(IMAGE_CURSOR_POINTER));
}

TEST_F(EffectsBattle, TheStatusBarsMapPointerAndMegalaserMeterStayInTheirPlaces)
{
    BattleTest::BattleRig& rig = Rig();
    Battlefield& battle = Ready(false, 29);
    StatusBar& bar = *battle.statusBar;
    auto draw = [&bar]()
    {
        auto screen = std::make_unique<Vexo::MemoryImage>();
        screen->Create(640, 30);
        Vexo::Graphics g(screen.get());
        bar.Draw(&g);
        return screen;
    };
    // The progress pointer: a mission without a length draws no pointer (and divides by
    // nothing); past the end it stays at the map's right end.
    SpriteSheet* pointer = battle.Sheet(IMAGE_MAPPOINTER);
    ASSERT_NE(pointer, nullptr);
    // A length of 0 is drawn only to show the draw survives it; nothing is compared.
    battle.levelLength = 0;
    battle.distance = 10;
    draw();
    battle.levelLength = 1000;
    battle.distance = 5000;
    const auto pastEnd = draw();
    battle.distance = 1000;
    const auto atEnd = draw();
    // 5000 units into a 1000-long mission draws the same bar as exactly 1000.
    EXPECT_TRUE(SameArea(*pastEnd, *atEnd, Vexo::Rect(0, 0, 640, 30)));

    // The megalaser's charge: the meter at (436, 6) is (int)(charge x 0.029333) wide, 87 pixels
    // at a full charge of 3000.
    SpriteSheet* meter = battle.Sheet(IMAGE_MEGAMETER);
    ASSERT_NE(meter, nullptr);
    // The meter image must be wider than 87, or the full-charge width could not be measured.
    ASSERT_GT(meter->GetImage()->GetWidth(), 87);
    // The reference bar: no laser parts and no charge.
    battle.megalaserParts = 0;
    battle.megalaserCharge = 0;
    const auto empty = draw();
    // Returns the rightmost column, counted from x 436, that differs from the reference in the
    // meter's rows, plus one, or 0 if none differs. For example, 1500 x 0.029333 is 43.99, so 43.
    auto meterWidth = [&](int charge)
    {
        battle.megalaserCharge = charge;
        const auto shown = draw();
        int right = 0;
        for (int x = 436; x < 436 + meter->GetImage()->GetWidth(); ++x)
            if (!SameArea(*shown, *empty, Vexo::Rect(x, 6, 1, meter->GetImage()->GetHeight())))
                right = x - 436 + 1;
        return right;
    };
    EXPECT_LE(meterWidth(3000), 87);
    EXPECT_GE(meterWidth(3000), 80) << "almost all of the meter shows at a full charge";
    EXPECT_LE(meterWidth(1500), 43);
    EXPECT_EQ(meterWidth(20), 0) << "(int)(20 x 0.029333) is 0";
    // Resets the charge and runs one update, so the battle continues from a normal state.
    battle.megalaserCharge = 0;
    rig.Step(1);
}
