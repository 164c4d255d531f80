#pragma once

// The craft types 1 to 21 and the function that creates each. The table is one explicit array
// in CraftRegistry.cpp, indexed by type: a type whose class is not part of this build has no
// entry, and asking for it creates nothing (its waves still run their timers).

namespace IronBarrage
{

class Battlefield;

inline constexpr int kCraftTypeCount = 21;

// Creates (and appends to the battle's craft list) one craft of the type; type 12 launches a
// row of big missiles instead. False when the type has no craft in this build.
bool CreateCraftOfType(Battlefield& battle, int type);
// Whether the type has a craft in this build.
bool HasCraftType(int type);

} // namespace IronBarrage
