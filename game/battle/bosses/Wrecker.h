#pragma once

// The Wrecker: a crane truck that drives in with the ground, brakes, and swings a wrecking
// ball on a long chain over the field. The crane's jib sways with two slow rhythms; the ball
// swings after it and slams into the ground at the chain's full length, shaking the screen
// (and, in the canyon mission, throwing boulders). The ball crushes the tank; while a tank is
// replaced the chain winds in.

#include "game/battle/bosses/Boss.h"

namespace IronBarrage
{

class Wrecker final : public Boss
{
public:
    Wrecker(Battlefield& owner, const BossLevel& levelTuning);
    void Draw(Vexo::Graphics* g) const override;

    double drive = 0.0; // the truck's position d
    double driveSpeed = -1.0;
    bool arrived = false;
    double phaseA = 0.0;
    double phaseB = 0.0;
    double pivotX = 0.0;
    double chain = 200.0; // the chain's length L
    double ballX = 0.0;
    double ballY = 0.0;
    double ballVx = 0.0;
    double ballVy = 0.0;
    bool ballDown = false; // the ball is on the ground (one shake per touch)
    double wheel = 0.0;

private:
    void Behave() override;
    bool TouchesTank() override;
    void Drive();
    void Swing();
    void Chain();
    void Strike();
    double FullChain() const;

    SpriteSheet* tower = nullptr;
    SpriteSheet* wheelSheet = nullptr;
    SpriteSheet* link = nullptr;
    SpriteSheet* ball = nullptr;
    SpriteSheet* shadow = nullptr;
    bool longChain = false;
};

} // namespace IronBarrage
