#pragma once

// The frame every aircraft and ground vehicle of the battle shares: the 21 wave craft, the
// supply helicopter and the bosses' main bodies. A craft type is a class derived from
// EnemyCraft that only adds its behaviour (Update, and Draw for extra parts); everything they
// have in common is here: the fields, the spawn rules (altitude band, side, speed range), the
// weapon timing ("p in n" with a cooldown), leaving the screen, being destroyed, the statistics
// and the part-crate chance.
//
// Construction appends the craft to the battle's craft list and counts it; the destructor
// takes it off the battle's blocking sum. Craft are removed (and deleted) through Remove, by
// themselves or by the battle; a craft that removes itself may finish its current call.

#include "framework/graphics/Color.h"
#include "game/app/SpriteSheet.h"
#include "game/battle/ObjectList.h"

namespace Vexo
{
class Graphics;
}

namespace IronBarrage
{

class Battlefield;
class GameApp;

class EnemyCraft
{
public:
    using List = ObjectList<EnemyCraft>;

    // type: 1 to 21 for the wave craft (their type number joins the battle's blocking sum),
    // 0 for the supply helicopter and the bosses' bodies, which never hold back a new tank.
    // friendly: the supply helicopter; it is not counted as an enemy spawned.
    EnemyCraft(Battlefield& owner, int craftType, bool isFriendly = false);
    EnemyCraft(const EnemyCraft&) = delete;
    EnemyCraft& operator=(const EnemyCraft&) = delete;

    // [SECTION] Virtual operations, in this order

    // Takes the type off the blocking sum and forgets the battle's hold on the craft.
    virtual ~EnemyCraft();
    // The cel centred at (x, y), mirrored when facing left, in a red flash after a hit.
    virtual void Draw(Vexo::Graphics* g) const;
    // The type's behaviour; the base lowers the hit flash.
    virtual void Update();
    // Smooth motion between updates: x += f * vx (and y += f * vy for craft that climb or
    // dive).
    virtual void UpdateSmooth(float fraction);
    // Statistics, part-crate chance, Explode, then the points.
    virtual void Destroyed();
    virtual void Explode();
    // Craft with a looping sound stop and restart it while the battle pauses.
    virtual void PauseSound() {}
    virtual void ResumeSound() {}

    // [SECTION] Common operations

    // Which side the craft enters from (facing): random, unless a friendly craft is on screen,
    // in which case enemies come from the other side.
    void ChooseSide();
    // Altitude bands: y = rand % max(1, band - h) + h / 2 + top (normal: band 230, top 50).
    void PlaceAtAltitude(int band = 230, int top = 50);
    // The upper half of the normal band.
    void PlaceHigh();
    // Starts just outside the screen on the facing side, moving inwards at the speed.
    void EnterFromSide(double speed);
    // a + (rand % k) * 0.01: a speed in the range a .. a + (k - 1) / 100.
    double RandomSpeed(double a, int k);
    // One update of a "p in n" weapon: counts the cooldown down, and when it is 0, the craft
    // is within |x| < range (and, with notInCountdown, the tank is present) a draw of
    // rand % chance = 0 fires: the cooldown restarts and the result is true.
    bool WeaponReady(int& cooldown, int chance, int reload, bool notInCountdown, double range = 300.0);
    // The sky is being cleared: the tank is away, or a mission is 700 units from its end.
    // Craft that hover or park turn for the side of the screen.
    bool Leaving() const;
    // The player's shots within radius pixels of the craft: their count and mean position.
    int ShotsNear(double radius, double& meanX, double& meanY) const;
    // An animation phase: phase += step, wrapped into [0, period).
    static void Cycle(double& phase, double step, double period);
    // Removed when beyond x = +-(320 + cel width / 2) (or +-limit when given); true then.
    bool RemoveIfOffScreen(double limit = 0.0);
    // Takes the craft out of the battle (deleted once the battle is done walking its list).
    void Remove();

    // The cel as drawn and tested for hits (mirrored when facing left, where the type mirrors).
    CelPlacement Cel() const;
    int CelWidth() const { return sheet ? sheet->GetCelWidth() : 0; }
    int CelHeight() const { return sheet ? sheet->GetCelHeight() : 0; }
    bool IsBoss() const;
    int Type() const { return type; }

    // [SECTION] State

    double x = 0.0; // centre, world coordinates
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double column = 0.0;   // cel shown; propellers and rotors advance it
    bool facing = false;   // true: entered from the right, moving left (the cel is mirrored)
    int hitFlash = 0;      // 255 on a hit, falls by 24 per update
    bool friendly = false; // the supply helicopter
    double startingArmour = 0.0;
    bool alive = true;
    Battlefield& battle;
    GameApp* app;
    double armour = 0.0;
    SpriteSheet* sheet = nullptr;
    int points = 0;
    List::Node* node = nullptr; // where it is in the battle's craft list

protected:
    bool movesVertically = false; // smooth motion moves y too (craft that climb or dive)
    bool mirrorsCel = true;       // false for pictures that read the same either way (gunships)

    // Sheet, armour and points of a wave craft from its type (craft table and image table).
    void TakeTypeDefaults();
    // An additive flash of the "muzzleflash" sheet: column 4 down to 0 over five updates.
    void DrawMuzzleFlash(Vexo::Graphics* g, double fx, double fy, int countdown) const;

private:
    const int type;
};

} // namespace IronBarrage
