#pragma once

// The boss's health bar under the status bar: "BOSS" and a 200 pixels wide bar, pulsing red
// for the armour left while the boss fights, faded once it is destroyed. Drawn through the
// DrawBossHealth hook (BattleHooks.h) while a boss is present and engaged.

namespace IronBarrage
{

inline constexpr int kBossBarWidth = 200;

// The red part's width for the boss's armour: 0 to kBossBarWidth in proportion to the starting
// armour; -1 (no bar at all) for a boss that started without armour.
int BossHealthWidth(double startingArmour, double armour);

} // namespace IronBarrage
