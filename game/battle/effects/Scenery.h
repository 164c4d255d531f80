#pragma once

// The animated scenery of a landscape: windmills, birds, boats and the like from the
// landscape's animation list ("Images\Anims\anims.xml"), passing in one of four planes. The
// battle keeps one slot per plane:
//   plane 0  in front of the ground strip, moving with the ground
//   plane 1  on the near hills, moving with them (0.3 of the ground's speed)
//   plane 2  on the far hills (0.2)
//   plane 3  in the sky behind the far hills (0.1)
// An empty slot fills now and then with an animation of its plane (rare ones about twenty
// times less often); the object animates, scrolls left with its plane times its own speed
// factor and frees its slot once it has left the screen. A nuke freezes the objects that react
// to it on their last frame. The hooks that drive them (StepScenery, MoveScenery,
// StrikeScenery, DrawScenery) are declared in BattleHooks.h.
//
// x is a screen x (0 at the left edge), y the object's top on the screen.

#include <array>

namespace IronBarrage
{

struct AnimDef;

struct SceneryObject
{
    const AnimDef* anim = nullptr; // the landscape's animation (lives as long as the game); none: empty
    double x = 0.0;                // left edge, screen coordinates
    double frame = 0.0;            // 0 to frames - 1
    int direction = 1;             // +1 or -1 (back-and-forth animations turn at the ends)
    bool struck = false;           // frozen on its last frame by a nuke

    bool Empty() const { return anim == nullptr; }
};

inline constexpr int kSceneryPlanes = 4;
using SceneryPlanes = std::array<SceneryObject, kSceneryPlanes>;

// How fast each plane passes, against the ground.
inline constexpr std::array<double, kSceneryPlanes> kSceneryPlaneSpeed{1.0, 0.3, 0.2, 0.1};

// One step of an object's animation: the frame moves by direction x the delay of the frame it
// is on. A back-and-forth animation turns at either end, a wrapping one starts again; the frame
// always stays within the animation, however large a delay the file gives. A struck object
// shows its last frame.
void AdvanceSceneryFrame(SceneryObject& object);

// The cel the object shows now (0 to frames - 1).
int SceneryColumn(const SceneryObject& object);

} // namespace IronBarrage
