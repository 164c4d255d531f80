#pragma once

// The craft types 1 to 21 and the function that creates each. The table is one explicit array
// in CraftRegistry.cpp, indexed by type; asking for a type outside it (0, the empty place of
// the craft table, or anything above 21) creates nothing, and its wave entry never spawns.

namespace IronBarrage
{

class Battlefield;

inline constexpr int kCraftTypeCount = 21;

// Creates (and appends to the battle's craft list) one craft of the type; type 12 launches a
// row of big missiles instead. False for a type outside the table.
bool CreateCraftOfType(Battlefield& battle, int type);
// Whether the type has a craft in this build.
bool HasCraftType(int type);

} // namespace IronBarrage
