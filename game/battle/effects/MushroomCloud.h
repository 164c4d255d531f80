#pragma once

// A nuke's mushroom cloud: a stem of smoke rising over the horizon under a cap of two rings of
// smoke with a core of fire. The puffs drift apart and slow down, the fire cools, the whole
// cloud drifts with the near hills and fades out over about ten seconds. The smoke takes the
// light of the landscape (LandscapeTint.h). Created through CreateMushroomCloud (BattleHooks.h),
// kept in the battle's list of mushroom clouds.

#include "game/battle/BattleObject.h"

#include <vector>

namespace IronBarrage
{

class Battlefield;

class MushroomCloud final : public BattleObject
{
public:
    struct Puff
    {
        double x = 0.0; // from the cloud's x
        double y = 0.0; // 240 above the screen line it is drawn on
        double vx = 0.0;
        double vy = 0.0;
        double brightness = 0.0; // smoke: 0 to 255 of the landscape's light; fire: 0 to about 510
        int column = 0;          // one of the three cels of "mushsmoke" / "mushfire"
    };

    static constexpr int kLife = 1024; // updates; the cloud fades over its last 255

    // The cloud's shape comes from the battle's random generator; its smoke takes the light of
    // the battle's landscape.
    explicit MushroomCloud(Battlefield& owner);

    void Update() override;
    void Draw(Vexo::Graphics* g) const override;

    double x = 0.0; // world x of the stem, drifting with the near hills
    int life = kLife;
    std::vector<Puff> smoke;
    std::vector<Puff> fire;

private:
    Battlefield& battle;
    int landscape; // the background set whose light the smoke takes
};

} // namespace IronBarrage
