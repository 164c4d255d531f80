// The autopilot: plays the game headless through mouse input only, for proof that the campaign
// can be won, for the balance figures, and for long soaks.
//
//     autopilot --mission N [--seed S] [--assist A]
//     autopilot --campaign [--seed S] [--retries R] [--assist A]
//     autopilot --survival [--minutes M] [--seed S]
//     autopilot --soak --minutes M [--seed S]
//
// --game DIR plays the generated game in DIR (default: the build's game folder).

#include "Runs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

int Usage()
{
    std::fprintf(stderr, "usage: autopilot --mission N [--seed S] [--assist A]\n"
                         "       autopilot --campaign [--seed S] [--retries R] [--assist A]\n"
                         "       autopilot --survival [--minutes M] [--seed S]\n"
                         "       autopilot --soak --minutes M [--seed S]\n"
                         "options: --game DIR (the generated game folder)\n");
    return 2;
}

bool ReadNumber(const char* text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0';
}

} // namespace

int main(int argc, char** argv)
{
    Autopilot::RunOptions options;
    options.gameFolder = VEXO_GAME_DIR;
    std::string mode;
    int mission = 0;
    bool minutesGiven = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        double value = 0.0;
        if (arg == "--campaign" || arg == "--survival" || arg == "--soak")
            mode = arg;
        else if (arg == "--mission" && hasValue && ReadNumber(argv[i + 1], value))
        {
            mode = arg;
            mission = int(value);
            ++i;
        }
        else if (arg == "--seed" && hasValue && ReadNumber(argv[i + 1], value) && value >= 0)
        {
            options.seed = uint32_t(value);
            ++i;
        }
        else if (arg == "--minutes" && hasValue && ReadNumber(argv[i + 1], value) && value > 0)
        {
            options.minutes = value;
            minutesGiven = true;
            ++i;
        }
        else if (arg == "--retries" && hasValue && ReadNumber(argv[i + 1], value) && value >= 0)
        {
            options.retries = int(value);
            ++i;
        }
        else if (arg == "--assist" && hasValue && ReadNumber(argv[i + 1], value) && value >= 0 && value <= 1)
        {
            options.assist = int(value);
            ++i;
        }
        else if (arg == "--game" && hasValue)
            options.gameFolder = argv[++i];
        else if (arg == "--quiet")
            options.quiet = true;
        else if (arg == "--verbose")
            options.verbose = true;
        else
            return Usage();
    }
    if (mode == "--mission")
        return Autopilot::PlayMission(options, mission);
    if (mode == "--campaign")
        return Autopilot::PlayCampaign(options);
    if (mode == "--survival")
        return Autopilot::PlaySurvival(options);
    if (mode == "--soak" && minutesGiven)
        return Autopilot::Soak(options);
    return Usage();
}
