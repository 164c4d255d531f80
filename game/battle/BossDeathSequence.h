#pragma once

// The end of a boss: a chain of explosions over the boss's body, then the great blast that
// clears the sky, ends the fight and lets the tank drive on to the end of the mission. Made
// by the battle when the boss is destroyed (BeginBossDeath); the battle steps it each update
// and drops it when Update returns false.

namespace IronBarrage
{

class Battlefield;

class BossDeathSequence
{
public:
    explicit BossDeathSequence(Battlefield& owner) : battle(owner) {}

    // False once the sequence is over (the battle then deletes it).
    bool Update();

    int counter = 20;   // the next explosion comes when it passes 20
    int explosions = 0; // explosions so far

private:
    void ExplodeOnBoss();
    void FinalBlast();

    Battlefield& battle;
};

// Random points tried on the boss's cel before an explosion settles for its centre (a cel
// with no solid pixel must not hold up the end of the mission).
inline constexpr int kBossPointTries = 100;

} // namespace IronBarrage
