#pragma once

// The player's tank: it drives along the ground under the mouse, aims its gun at the cursor and
// fires while the left button is held. Its state lives in the Battlefield (this object); the
// upgrade levels and the counts of nukes, shield charges and lives live in the application
// because they outlast one battle. The tank step runs once per update while the tank is present
// (the battle's ready countdown is 0).
//
// Angles: the aim is in degrees, 0 straight up and positive to the right, clamped to
// [-90, 90]. The gun column (0 to 20) shows the aim in 9-degree steps: the gun points along
// b = gun column * 9 - 4 degrees measured from the left (90 = straight up).

#include <array>

namespace Vexo
{
class Graphics;
}

namespace IronBarrage
{

class Battlefield;
class GameApp;

// The six cooldowns the tank counts down, one per gun or weapon trigger.
enum TankCooldown : int
{
    COOLDOWN_MAIN_GUN,
    COOLDOWN_HOMING_MISSILE,
    COOLDOWN_LASER,
    COOLDOWN_ROCKETS,
    COOLDOWN_FLAK,
    COOLDOWN_THUNDERSTRIKE,
    kTankCooldownCount
};

// The upgrade curve of speed, gun power and rapid fire: U(L) = (L + 1) ^ (2 / ln(L + 6)),
// U(0) = 1, U(1) = 2.0389, ... A negative level counts as 0.
double UpgradeCurve(int level);

inline constexpr double kTankStartX = -380.0; // off screen to the left
inline constexpr int kTankY = 443;

class Tank
{
public:
    explicit Tank(Battlefield& owner) : battle(owner) {}
    Tank(const Tank&) = delete;
    Tank& operator=(const Tank&) = delete;

    // The tank step, once per update while the tank is present.
    void Step();
    // Pixels per update at the speed level; damage of a main-gun shot; updates between shots.
    double TopSpeed() const;
    double ShotPower() const;
    int Reload() const;
    // One player shot, offset degrees from the gun's direction, with gun power g (1 + power).
    void FirePlayerShot(double offsetDegrees, double g);
    // The tank is lost: explosion, reset, and at the last life the end of the run's music and
    // the high-score entry. Ignored while the tank is absent.
    void Destroy();
    // The upgrade-curve table: top speed 1.75 + 0.25 U(speed level) and so on.
    static double TopSpeedAt(int speedLevel);
    static int ReloadAt(int rapidLevel, int spreadLevel);

    // State
    double x = kTankStartX;
    int y = kTankY;
    double vx2 = 0.0; // a second velocity pair, reset with the tank
    double vy2 = 0.0;
    int mouseX = 320; // the mouse in screen coordinates
    int mouseY = 240;
    bool fire = false;       // the left button is held
    int shotsSinceDown = 0;  // shots since the left button went down
    double treadFrame = 0.0; // [0, 9)
    double gunColumn = 0.0;  // 0 to 20
    double animPhase = 0.0;  // [0, 10), drives the shield's column
    double aim = 0.0;        // degrees, 0 straight up, [-90, 90]
    double speed = 0.0;      // this update's drive, pixels per update
    std::array<int, kTankCooldownCount> cooldowns{};
    double shieldGlow = 0.0; // 9 after the shield took a hit, falls by 0.3 per update
    int pickUpGlow = 0;      // after a crate was collected, falls by 4 per update
    int lossFlash = 0;       // the tank-loss flash counter (1 to 400)
    int lossX = 0;           // where the tank was lost

private:
    void Aim();
    double Drive(); // returns the drive distance d used by the roll-in
    void Move(double d);
    void Fire();
    void FireMainGun();
    void PlayFireSound();
    void UpdateMegalaserSound();

    Battlefield& battle;
};

// The tank picture: shadow, hull (tread column), gun (gun column, spread row), the weapon
// attachments, rocket pods, defence orbs and the shield. battle is the battle it is drawn in,
// or nullptr for a preview outside a battle (the upgrade screen).
void DrawTank(GameApp& app, const Battlefield* battle, Vexo::Graphics* g, double x, int y, int treadColumn,
              int gunColumn);
// One weapon attachment (kind: the weapon's index 0 to 5 in the order of the upgrade levels,
// DEFENSE ORBS first) at the level the application holds; nothing at level 0.
void DrawAttachment(GameApp& app, Vexo::Graphics* g, int kind, double x, int y, int gunColumn);

} // namespace IronBarrage
