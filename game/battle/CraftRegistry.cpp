// The table of craft types: one factory per type, in type order. A type without an entry has
// no class in this build yet; SpawnCraft then creates nothing.

#include "game/battle/CraftRegistry.h"

#include "game/battle/craft/Propfighter.h"
#include "game/battle/craft/SmallCopter.h"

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

// Indexed by type; place 0 is no craft.
constexpr std::array<CraftFactory, kCraftTypeCount + 1> kCraftFactories = {
    nullptr,              // 0: no craft
    &Create<Propfighter>, // 1 propfighter
    nullptr,              // 2 smalljet
    nullptr,              // 3 bomber
    nullptr,              // 4 jetfighter
    nullptr,              // 5 truck
    nullptr,              // 6 bigbomber
    &Create<SmallCopter>, // 7 smallcopter
    nullptr,              // 8 medcopter
    nullptr,              // 9 bigcopter
    nullptr,              // 10 deltabomber
    nullptr,              // 11 deltajet
    nullptr,              // 12 bigmissile: a row of big missiles, not a craft
    nullptr,              // 13 superbomber
    nullptr,              // 14 fatbomber
    nullptr,              // 15 blimp
    nullptr,              // 16 satellite
    nullptr,              // 17 strafer
    nullptr,              // 18 enemytank
    nullptr,              // 19 dozer
    nullptr,              // 20 deflector
    nullptr,              // 21 cruise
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
