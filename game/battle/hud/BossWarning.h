#pragma once

// The warning before a mission's boss: the screen pulses red five times under hazard stripes
// in the landscape's colour and the "DANGER" banner, an alarm sounds at the top of every pulse
// and a voice warns once, while the intelligence on the boss types itself out letter by letter.
// After the fifth pulse the boss music starts and the warning ends itself. While it runs no nuke
// can be fired. Created through CreateBossWarning (BattleHooks.h); the battle holds it in its
// bossWarning pointer, which the warning clears (and so deletes itself) when it ends.

#include "framework/graphics/Rect.h"
#include "game/battle/BattleObject.h"

#include <array>
#include <string>

namespace IronBarrage
{

class Battlefield;

class BossWarning final : public BattleObject
{
public:
    static constexpr int kPulseTop = 254; // a pulse falls from here by 2 per update
    static constexpr int kCycles = 5;

    explicit BossWarning(Battlefield& owner);

    void Update() override;
    void Draw(Vexo::Graphics* g) const override;

    // The intelligence text on the boss: the one the mission's briefing shows.
    static std::string IntelText(const Battlefield& battle);

    int pulse = kPulseTop; // the red of the screen, 254 down to 0 in each cycle
    int cycles = 0;        // cycles completed
    int lettersShown = 0;  // of the intel text
    std::string intel;
    bool finished = false; // the fifth cycle is over (the battle lets go of it at once)

    // Six stripes of four corners each, world coordinates.
    std::array<std::array<Vexo::Point, 4>, 6> stripes{};

private:
    Battlefield& battle;
    int landscape; // the background set whose colour the stripes take
};

} // namespace IronBarrage
