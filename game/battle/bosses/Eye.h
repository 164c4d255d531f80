#pragma once

// The Eye: an armoured eye hovering over the field on six arms. Its lid opens for a while,
// then closes; only an open eye can be hit, and it fires energy balls when fully open. While
// the lid is closed one hand after another charges and strikes the ground below it with
// lightning. The hands can be shot off; with none left the eye stays open.

#include "game/battle/bosses/Boss.h"

#include <array>

namespace IronBarrage
{

class Eye final : public Boss
{
public:
    static constexpr size_t kHands = 6;
    static constexpr size_t kLinks = 8;

    Eye(Battlefield& owner, const BossLevel& levelTuning);
    void Draw(Vexo::Graphics* g) const override;

    struct Hand
    {
        double ox = 0.0; // offset from the body
        double oy = 0.0;
        double vx = 0.0; // own velocity, relative to the body
        double vy = 0.0;
        double goalX = 0.0; // goal offset
        double goalY = 0.0;
        std::array<double, kLinks> linkX{};
        std::array<double, kLinks> linkY{};
    };

    int phase = 499;
    double goalX = 0.0;
    double goalY = 180.0;
    int fireTimer = 0;
    int handTimer = 0;
    int charging = -1; // the hand charging or striking, -1 for none
    double charge = 0.0;
    int strike = 0; // updates the bolt still lasts
    std::array<Hand, kHands> hands{};

private:
    void Behave() override;
    void Wander();
    void MoveHands();
    void Lid();
    void Bolt();

    SpriteSheet* body = nullptr;
    SpriteSheet* arm = nullptr;
    SpriteSheet* glow = nullptr;
    SpriteSheet* bolt = nullptr;
    SpriteSheet* handGlow = nullptr;
    int fire = 0;
    int handFire = 0;
};

} // namespace IronBarrage
