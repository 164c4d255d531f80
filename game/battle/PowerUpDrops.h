#pragma once

// The supply crates the friendly helicopter drops, from the drop until they are collected or
// carried off the left edge by the ground, and the table of what each crate kind gives. One
// PowerUpDrops per battle; the battle runs its Update each update step and its Draw each frame.

#include <array>
#include <vector>

namespace Vexo
{
class Graphics;
}

namespace IronBarrage
{

class Battlefield;

// Crate kinds 0 to 5 add to a counter of the run (nukes, shield charges, speed, gun power,
// rapid fire, spread: the first six upgrade levels, in that order) up to its cap; kinds 6 to
// 11 add a level to one of the six weapon systems (survival only).
struct PowerUpKind
{
    const char* message; // shown when collected
    int cap;             // the counter is not raised beyond it
    double levelFactor;  // a mission may bring the counter to mission index x factor
};
inline constexpr int kPowerUpCounterKinds = 6;
inline constexpr int kPowerUpKindCount = 12;
extern const std::array<PowerUpKind, kPowerUpCounterKinds> kPowerUpKinds;
// "DEFENSE ORBS" ... "THUNDERSTRIKE", in the order of the weapon levels.
extern const std::array<const char*, 6> kWeaponNames;

class PowerUpDrops
{
public:
    struct Crate
    {
        int kind = 0;
        double x = 0.0;
        double y = 0.0;
        double vx = 0.0;
        double vy = 0.0;
    };

    explicit PowerUpDrops(Battlefield& owner) : battle(owner) {}

    // A new crate drifts towards the centre as it falls.
    void Drop(double x, double y, double vy, int kind);
    void Update();
    void Draw(Vexo::Graphics* g) const;
    bool HoldsCrate() const { return !crates.empty(); }
    const std::vector<Crate>& Crates() const { return crates; }
    void Clear() { crates.clear(); }

private:
    void Collect(const Crate& crate);

    Battlefield& battle;
    std::vector<Crate> crates;
};

} // namespace IronBarrage
