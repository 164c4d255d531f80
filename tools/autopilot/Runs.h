#pragma once

// What the autopilot program can be asked to do; each prints its results on stdout and
// returns the program's exit status (0 only when everything asked was won, or for the soak,
// ran without a fault).

#include <cstdint>
#include <string>

namespace Autopilot
{

struct RunOptions
{
    std::string gameFolder;
    uint32_t seed = 1;
    int retries = 0;    // campaign: tries again after a lost mission
    int assist = 0;     // help through the saved campaign (ScreenPilot::Plan::assist)
    double minutes = 0; // survival: game minutes to survive; soak: game minutes to run
    bool quiet = false;
    bool verbose = false; // lost tanks reported on stderr
};

// Mission `mission` (1 to 19) from a new player whose saved campaign stands there: the
// armory spends the points the campaign would have earned, then the map and the battle.
int PlayMission(const RunOptions& options, int mission);
// MISSION MODE from the first mission to the last, through every screen between.
int PlayCampaign(const RunOptions& options);
// SURVIVAL MODE until the minutes are survived (or, with none given, until the tank is lost).
int PlaySurvival(const RunOptions& options);
// Campaign and survival in turn for the given game minutes; resident memory at the start and
// after each game minute.
int Soak(const RunOptions& options);

} // namespace Autopilot
