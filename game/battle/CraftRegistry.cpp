// The table of craft types: one factory per type, in type order. The bombers and the gunships
// share a class each and differ by their design rows.

#include "game/battle/CraftRegistry.h"

#include "game/battle/craft/Blimp.h"
#include "game/battle/craft/Bomber.h"
#include "game/battle/craft/CruiseMissile.h"
#include "game/battle/craft/Deflector.h"
#include "game/battle/craft/Dozer.h"
#include "game/battle/craft/EnemyTank.h"
#include "game/battle/craft/Helicopter.h"
#include "game/battle/craft/Propfighter.h"
#include "game/battle/craft/Satellite.h"
#include "game/battle/craft/SmallCopter.h"
#include "game/battle/craft/Strafer.h"
#include "game/battle/craft/Truck.h"
#include "game/battle/projectiles/BigMissile.h"

#include <array>

namespace IronBarrage
{

namespace
{

using CraftFactory = void (*)(Battlefield&);

template <typename Craft> void Create(Battlefield& battle)
{
    new Craft(battle); // the craft list owns it from its construction on
}

// The types that share a class and differ by their row of its design table.
template <int kType> void CreateBomber(Battlefield& battle)
{
    new Bomber(battle, *Bomber::DesignOf(kType));
}

template <int kType> void CreateHelicopter(Battlefield& battle)
{
    new Helicopter(battle, *Helicopter::DesignOf(kType));
}

void LaunchBigMissiles(Battlefield& battle)
{
    BigMissile::LaunchRow(battle);
}

// Indexed by type; place 0 is no craft.
constexpr std::array<CraftFactory, kCraftTypeCount + 1> kCraftFactories = {
    nullptr,                // 0: no craft
    &Create<Propfighter>,   // 1 propfighter
    &CreateBomber<2>,       // 2 smalljet
    &CreateBomber<3>,       // 3 bomber
    &CreateBomber<4>,       // 4 jetfighter
    &Create<Truck>,         // 5 truck
    &CreateBomber<6>,       // 6 bigbomber
    &Create<SmallCopter>,   // 7 smallcopter
    &CreateHelicopter<8>,   // 8 medcopter
    &CreateHelicopter<9>,   // 9 bigcopter
    &CreateBomber<10>,      // 10 deltabomber
    &CreateBomber<11>,      // 11 deltajet
    &LaunchBigMissiles,     // 12 bigmissile: a row of big missiles, not a craft
    &CreateBomber<13>,      // 13 superbomber
    &CreateBomber<14>,      // 14 fatbomber
    &Create<Blimp>,         // 15 blimp
    &Create<Satellite>,     // 16 satellite
    &Create<Strafer>,       // 17 strafer
    &Create<EnemyTank>,     // 18 enemytank
    &Create<Dozer>,         // 19 dozer
    &Create<Deflector>,     // 20 deflector
    &Create<CruiseMissile>, // 21 cruise
};

} // namespace

bool HasCraftType(int type)
{
    return type >= 1 && type <= kCraftTypeCount && kCraftFactories[size_t(type)] != nullptr;
}

bool CreateCraftOfType(Battlefield& battle, int type)
{
    if (!HasCraftType(type))
        return false;
    kCraftFactories[size_t(type)](battle);
    return true;
}

} // namespace IronBarrage
