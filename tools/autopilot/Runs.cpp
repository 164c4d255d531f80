#include "Runs.h"

#include "GameHost.h"
#include "ScreenPilot.h"

#include "game/screens/GameOverDialog.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace Autopilot
{

namespace
{

constexpr int kUpdatesPerMinute = 6000;
constexpr int kCampaignMissions = 19;

void PrintResult(const RunResult& r, bool verbose)
{
    if (r.mission > 0)
        std::printf("mission %d: %s updates=%d deaths=%d score=%d\n", r.mission, r.won ? "won" : "lost",
                    r.updates, r.deaths, r.score);
    else
        std::printf("survival: %s updates=%d deaths=%d score=%d\n", r.won ? "survived" : "lost", r.updates,
                    r.deaths, r.score);
    std::fflush(stdout);
    if (verbose && r.mission > 0)
        std::fprintf(stderr,
                     "mission %d: boss came at update %d, fell at %d, tanks lost to it %d, nukes %d\n",
                     r.mission, r.bossCame, r.bossFell, r.bossDeaths, r.nukes);
}

// Resident memory of this process in KiB (/proc/self/statm), 0 when it cannot be read.
long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::unique_ptr<GameHost> StartGame(const RunOptions& options)
{
    auto host = std::make_unique<GameHost>(options.gameFolder);
    if (!host->Start(options.seed))
    {
        std::fprintf(stderr, "autopilot: the game did not start from %s\n", options.gameFolder.c_str());
        return nullptr;
    }
    return host;
}

} // namespace

int PlayMission(const RunOptions& options, int mission)
{
    if (mission < 1 || mission > kCampaignMissions)
    {
        std::fprintf(stderr, "autopilot: --mission takes 1 to %d\n", kCampaignMissions);
        return 2;
    }
    std::unique_ptr<GameHost> host = StartGame(options);
    if (!host)
        return 1;
    ScreenPilot pilot(*host);
    pilot.verbose = options.verbose;
    if (!pilot.PreparePlayer(mission, options.assist))
        return 1;
    ScreenPilot::Plan plan;
    plan.lastMission = mission;
    plan.assist = options.assist;
    bool won = false;
    bool finished = false;
    const bool ran = pilot.Run(plan,
                               [&](const RunResult& r)
                               {
                                   PrintResult(r, options.verbose);
                                   won = r.won;
                                   finished = true;
                               });
    return ran && finished && won ? 0 : 1;
}

int PlayCampaign(const RunOptions& options)
{
    std::unique_ptr<GameHost> host = StartGame(options);
    if (!host)
        return 1;
    ScreenPilot pilot(*host);
    pilot.verbose = options.verbose;
    if (!pilot.PreparePlayer(1))
        return 1;
    ScreenPilot::Plan plan;
    plan.retries = options.retries;
    plan.assist = options.assist;
    int won = 0;
    pilot.Run(plan,
              [&](const RunResult& r)
              {
                  PrintResult(r, options.verbose);
                  if (r.won)
                      ++won;
              });
    std::printf("campaign: won %d of %d\n", won, kCampaignMissions);
    return won == kCampaignMissions ? 0 : 1;
}

int PlaySurvival(const RunOptions& options)
{
    std::unique_ptr<GameHost> host = StartGame(options);
    if (!host)
        return 1;
    ScreenPilot pilot(*host);
    pilot.verbose = options.verbose;
    if (!pilot.PreparePlayer(1))
        return 1;
    ScreenPilot::Plan plan;
    plan.goal = ScreenPilot::Goal::Survival;
    plan.survivalUpdates = int(options.minutes * kUpdatesPerMinute);
    bool survived = false;
    pilot.Run(plan,
              [&](const RunResult& r)
              {
                  PrintResult(r, options.verbose);
                  survived = r.won;
              });
    return survived ? 0 : 1;
}

int Soak(const RunOptions& options)
{
    const long totalUpdates = long(options.minutes * kUpdatesPerMinute);
    const long rssStart = ResidentKiB();
    std::printf("soak: minute=0 rss=%ld\n", rssStart);
    std::fflush(stdout);
    long updates = 0;
    long rssFirstMinute = 0;
    long rssLow = 0, rssHigh = 0;
    long rssLast = rssStart; // at the last game minute, while the game runs
    int crashes = 0;
    int cycle = 0;
    while (updates < totalUpdates)
    {
        RunOptions gameOptions = options;
        gameOptions.seed = options.seed + uint32_t(cycle);
        std::unique_ptr<GameHost> host = StartGame(gameOptions);
        if (!host)
        {
            ++crashes;
            break;
        }
        ScreenPilot pilot(*host);
        pilot.verbose = options.verbose;
        host->SetDrawing(10); // ten frames a second: the drawing runs too
        host->afterStep = [&]
        {
            ++updates;
            if (updates % kUpdatesPerMinute == 0)
            {
                const long rss = ResidentKiB();
                // The same after the allocator has handed its free pages back: what is still
                // in use, apart from pages freed but kept for reuse.
                malloc_trim(0);
                // And what the program holds from the allocator, however the pages lie.
                const struct mallinfo2 heap = mallinfo2();
                std::printf("soak: minute=%ld rss=%ld rss_trimmed=%ld heap_used=%zu\n",
                            updates / kUpdatesPerMinute, rss, ResidentKiB(),
                            (heap.uordblks + heap.hblkhd) / 1024);
                std::fflush(stdout);
                if (rssFirstMinute == 0)
                    rssFirstMinute = rssLow = rssHigh = rss;
                rssLast = rss;
                rssLow = std::min(rssLow, rss);
                rssHigh = std::max(rssHigh, rss);
            }
            if (updates >= totalUpdates)
                pilot.stop = true;
        };
        // The same game plays on: campaign, survival, campaign... with the menu between.
        bool fine = pilot.PreparePlayer(1);
        bool campaignOver = true;
        for (int round = 0; fine && !pilot.stop; ++round)
        {
            // Three campaign missions (taking up the saved campaign, with the assist and tries
            // a win needs), then three minutes of survival, and again; a campaign that ended,
            // won or lost, starts anew.
            const bool campaign = round % 2 == 0;
            ScreenPilot::Plan plan;
            plan.newCampaign = campaignOver;
            plan.missionsToWin = 3;
            plan.retries = 3;
            plan.assist = 1;
            if (!campaign)
            {
                plan.goal = ScreenPilot::Goal::Survival;
                plan.survivalUpdates = 3 * kUpdatesPerMinute;
            }
            bool lastWon = false;
            const auto note = [&](const RunResult& r)
            {
                lastWon = r.mission == 19 && r.won;
                if (!options.quiet)
                    PrintResult(r, options.verbose);
            };
            try
            {
                fine = pilot.Run(plan, note);
                if (campaign)
                    campaignOver = lastWon || host->App().FindDialog(IronBarrage::GameOverDialog::kDialogId);
                fine = fine && (pilot.stop || pilot.ReturnToMenu());
            }
            catch (const std::exception& e)
            {
                std::fprintf(stderr, "autopilot: %s\n", e.what());
                fine = false;
            }
        }
        if (!fine)
            ++crashes; // a fatal error or a screen the pilot could not leave: a fresh game
        host->afterStep = nullptr;
        ++cycle;
    }
    const long rssEnd = rssLast;
    if (rssFirstMinute > 0)
        std::printf("soak: rss_first_minute=%ld rss_min=%ld rss_max=%ld drift=%.1f%%\n", rssFirstMinute,
                    rssLow, rssHigh,
                    100.0 * double(std::max(rssHigh - rssFirstMinute, rssFirstMinute - rssLow)) /
                        double(rssFirstMinute));
    std::printf("soak: minutes=%g crashes=%d rss_start=%ld rss_end=%ld\n", options.minutes, crashes, rssStart,
                rssEnd);
    return crashes == 0 ? 0 : 1;
}

} // namespace Autopilot
