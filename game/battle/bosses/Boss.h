#pragma once

// The frame every boss shares. A boss is the main body of the mission's last enemy (an
// EnemyCraft of type 0, so it never holds back a new tank) with its own sheets, its tuning
// from the boss file, its parts (BossParts in the targets list) and its attacks. The ten
// bosses (Helicopter.h ... FinalBoss.h) differ only in their behaviour (Behave) and in what of
// them touches the tank; everything else is here:
//
// - Arrival: the boss is created off screen as the world reaches the end of the mission's
//   ground, and does nothing until the battle has reached it (distance >= levelLength).
// - Engagement: `alive` is the engaged flag. While it is false the boss cannot be shot, the
//   battle shows no health bar and refuses nukes; the boss sets it once it fights.
// - Health: armour and startingArmour (the health bar reads them), points from the file.
// - Death: the first Destroyed starts the battle's death sequence; the boss then stands still
//   (its parts with it) until the sequence removes it. It is never removed by a hit.
// - Touching the tank: while the tank is present and no death sequence runs, a boss whose
//   body (or killing part) overlaps the tank destroys it.
// - Shake: bosses that stamp or strike keep their own shake, which moves the battle widget.
//
// Timing words used by the behaviours: an attack timer "counts down" (CountDown) is reset to
// its interval while a tank is being replaced, otherwise falls by 1 and fires once below 1
// when attacks are allowed (the tank present, no nuke flash, no megalaser beam). An interval
// of 0 or less never fires.

#include "game/battle/EnemyCraft.h"
#include "game/battle/bosses/BossLoop.h"

#include <memory>
#include <string>
#include <vector>

namespace IronBarrage
{

class BossPart;
struct BossLevel;
enum class BossKind;

class Boss : public EnemyCraft
{
public:
    Boss(Battlefield& owner, BossKind bossKind, const BossLevel& levelTuning);
    ~Boss() override;

    // [SECTION] Virtual operations

    // The common frame around the boss's behaviour (see above).
    void Update() final;
    // A boss moves in its update only.
    void UpdateSmooth(float) override {}
    // Only the first time: the statistics, the points and the death sequence.
    void Destroyed() override;
    void PauseSound() override;
    void ResumeSound() override;

    // [SECTION] Common operations

    BossKind Kind() const { return kind; }
    // False when a sheet could not be loaded (MissingSheet names it); such a boss is not
    // put into the battle.
    bool SheetsLoaded() const { return missingSheet.empty(); }
    const std::string& MissingSheet() const { return missingSheet; }
    // The parts still in the fight.
    int PartsLeft() const;
    // Health for the health bar: armour / starting armour within [0, 1], 0 without a
    // starting armour.
    double Health() const;
    // While a tank is replaced: true when this boss keeps the replacement waiting (held at 3)
    // this update.
    bool HoldsReplacement() const { return holdingReplacement; }

    int shakeValue = 0; // the boss's own shake (0: none)

protected:
    // [SECTION] For the behaviours

    // One update of the boss's own behaviour, once the battle has reached it and while no
    // death sequence runs.
    virtual void Behave() = 0;
    // Whether the boss touches the tank now (tested while the tank is present and no death
    // sequence runs): the body's cel by default.
    virtual bool TouchesTank();

    // Loads a sheet of the boss ("images\" + path); nullptr (and the boss is not loaded)
    // when the picture is missing. The boss owns its sheets.
    SpriteSheet* LoadSheet(const std::string& path, int columns = 1, int rows = 1);
    // A new part with its own armour, appended to the battle's targets.
    BossPart* AddPart(SpriteSheet* partSheet, double partArmour, int partPoints);
    // A part that is still in the fight (nullptr and shot-down parts are not).
    static bool Live(const BossPart* part);
    // Part i (in the order they were added) while it is in the fight, else nullptr. Bosses
    // reach their parts only through this: a shot-down part is deleted by the battle.
    BossPart* Part(size_t i) const { return i < parts.size() && Live(parts[i]) ? parts[i] : nullptr; }
    // A looping sound of the boss, made on first use.
    BossLoop& Loop(int soundId);

    bool MegalaserRunning() const;
    // The tank is present, no nuke flash, no megalaser beam.
    bool AttacksAllowed() const;
    // The attack-timer rule; true when the attack fires now. hold keeps the timer at its
    // interval (the boss is not ready to attack yet); without ready the timer runs on but
    // the attack waits.
    bool CountDown(int& timer, int interval, bool hold = false, bool ready = true);
    // An interval from the file that may be 0 or less: "every n updates" on the given counter
    // never comes then.
    static bool Every(int counter, int interval) { return interval > 0 && counter % interval == 0; }
    // An enemy bullet (shell, energy ball) with its own velocity and downward acceleration;
    // none while a tank is being replaced or after the fight.
    void AddBullet(double bx, double by, double bvx, double bvy, double acceleration);
    // Keeps the battle's ready countdown at 3 while it reaches 2: the next tank waits.
    void HoldReplacement();
    // Touches the tank with the cel (the tank present, no megalaser beam).
    bool Kills(SpriteSheet* partSheet, const CelPlacement& placement) const;
    // A part's cel touches the tank.
    bool Kills(const BossPart* part) const;
    // The boss's shake moves the battle widget as the battle's own shake does.
    void StepShake();
    // The application's update counter (some rhythms follow it).
    int FrameCount() const;
    // A cel centred at (x, y), faded to alpha (and added to the picture when additive).
    static void DrawSheet(Vexo::Graphics* g, const SpriteSheet* s, double x, double y, int column = 0,
                          bool mirrored = false, int alpha = 255, bool additive = false);
    // A one-cel sheet turned by angle (radians) about its centre, placed at (x, y).
    static void DrawTurned(Vexo::Graphics* g, const SpriteSheet* s, double x, double y, double angle);

    const BossLevel& tuning;
    std::vector<BossPart*> parts; // every part made; shot-down ones are nullptr

private:
    friend class BossPart;
    void PartGone(BossPart* part);

    const BossKind kind;
    std::vector<std::unique_ptr<SpriteSheet>> sheets;
    std::vector<std::unique_ptr<BossLoop>> loops;
    std::vector<int> loopIds;
    std::string missingSheet;
    bool holdingReplacement = false;
};

} // namespace IronBarrage
