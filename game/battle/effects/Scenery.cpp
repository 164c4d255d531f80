// The scenery hooks of the battle: spawning (an update step), motion (the smooth step), the
// nuke's strike and the drawing of one plane.

#include "game/battle/effects/Scenery.h"

#include "game/app/ContentFiles.h"
#include "game/app/GameApp.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/Battlefield.h"

#include <algorithm>
#include <cmath>

namespace IronBarrage
{

namespace
{

constexpr int kSpawnChance = 200; // an empty slot fills on one update in this many
constexpr int kRareChance = 20;   // a rare animation is kept one time in this many
constexpr int kEndMargin = 2000;  // no new scenery this close to the boss
constexpr double kScreenRight = 640.0;
constexpr double kLayerWidth = 960.0; // the hill layers repeat every 960 pixels

int FrameCount(const AnimDef& anim)
{
    return std::max(1, std::min(anim.frames, int(anim.delays.size())));
}

// The animations of the battle's landscape, or none.
const AnimList* LandscapeAnims(const Battlefield& battle)
{
    const std::vector<AnimList>& lists = battle.app->animLists;
    const int set = battle.BackgroundSet();
    if (set < 0 || size_t(set) >= lists.size())
        return nullptr;
    return &lists[size_t(set)];
}

double PlaneOffset(const Battlefield& battle, int plane)
{
    if (plane == 1)
        return battle.nearOffset;
    if (plane == 2)
        return battle.farOffset;
    return 0.0;
}

} // namespace

// [SECTION] Animation

void AdvanceSceneryFrame(SceneryObject& object)
{
    if (!object.anim)
        return;
    const AnimDef& anim = *object.anim;
    const int frames = FrameCount(anim);
    if (object.struck || anim.delays.empty())
    {
        object.frame = object.struck ? frames - 1 : 0.0;
        return;
    }
    object.frame += object.direction * anim.delays[size_t(SceneryColumn(object))];
    if (!std::isfinite(object.frame))
        object.frame = 0.0;
    const double last = frames - 1;
    if (anim.looping)
    {
        // Back and forth: the frame turns at either end, never past it.
        if (object.frame > last)
        {
            object.frame = last;
            object.direction = -1;
        }
        else if (object.frame < 0.0)
        {
            object.frame = 0.0;
            object.direction = 1;
        }
    }
    else if (object.frame >= frames || object.frame < 0.0)
    {
        object.frame -= std::floor(object.frame / frames) * frames;
        if (object.frame >= frames || object.frame < 0.0)
            object.frame = 0.0;
    }
}

int SceneryColumn(const SceneryObject& object)
{
    if (!object.anim)
        return 0;
    const int frames = FrameCount(*object.anim);
    if (object.struck)
        return frames - 1;
    return std::clamp(int(object.frame), 0, frames - 1);
}

// [SECTION] Hooks

void StepScenery(Battlefield& battle)
{
    const AnimList* anims = LandscapeAnims(battle);
    if (!anims || anims->empty())
        return;
    if (!battle.survival && battle.distance >= battle.levelLength - kEndMargin)
        return;
    for (int plane = 0; plane < kSceneryPlanes; ++plane)
    {
        SceneryObject& slot = battle.scenery[size_t(plane)];
        if (!slot.Empty() || battle.Random(kSpawnChance) != 0)
            continue;
        const AnimDef& anim = (*anims)[size_t(battle.Random(int(anims->size())))];
        if (anim.rare && battle.Random(kRareChance) != 0)
            continue;
        if (anim.plane != plane || !anim.image)
            continue;
        slot = SceneryObject{};
        slot.anim = &anim;
        slot.x = anim.offset;
        if (plane == 1 || plane == 2)
        {
            // Placed on its spot of the hills, entering from the right.
            slot.x += PlaneOffset(battle, plane);
            if (slot.x < kScreenRight)
                slot.x += kLayerWidth;
        }
    }
}

void MoveScenery(Battlefield& battle, float fraction)
{
    for (int plane = 0; plane < kSceneryPlanes; ++plane)
    {
        SceneryObject& object = battle.scenery[size_t(plane)];
        if (object.Empty())
            continue;
        AdvanceSceneryFrame(object);
        object.x -=
            double(fraction) * battle.scrollSpeed * kSceneryPlaneSpeed[size_t(plane)] * object.anim->mx;
        const int width = object.anim->image ? object.anim->image->GetCelWidth() : 0;
        if (object.x < -width)
            object = SceneryObject{};
    }
}

void StrikeScenery(Battlefield& battle)
{
    for (SceneryObject& object : battle.scenery)
        if (!object.Empty() && object.anim->nuke && object.x < kScreenRight)
        {
            object.struck = true;
            object.frame = FrameCount(*object.anim) - 1;
        }
}

void DrawScenery(const Battlefield& battle, Vexo::Graphics* g, int plane)
{
    if (plane < 0 || plane >= kSceneryPlanes)
        return;
    const SceneryObject& object = battle.scenery[size_t(plane)];
    if (object.Empty() || !object.anim->image)
        return;
    // The object's x is a screen x; g's origin is the world origin, the screen's centre column.
    object.anim->image->DrawCel(g, int(std::floor(object.x)) - 320, object.anim->y, false,
                                SceneryColumn(object));
}

} // namespace IronBarrage
