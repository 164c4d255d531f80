#include "Runs.h"

#include "GameHost.h"
#include "ScreenPilot.h"

#include "game/screens/GameOverDialog.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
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

// What the program holds from the allocator in KiB, however its pages lie: what the resident
// figure keeps beyond it is memory freed but kept by the allocator, or the program's own code.
size_t HeapUsedKiB()
{
    const struct mallinfo2 heap = mallinfo2();
    return (heap.uordblks + heap.hblkhd) / 1024;
}

// A game started for a run and the pilot who plays it.
struct Session
{
    std::unique_ptr<GameHost> host;     // null: the game did not start
    std::unique_ptr<ScreenPilot> pilot; // null when the game did not start
    bool ready = false;                 // the game started and the player was made
};

// Starts the game with the options' seed, then makes the pilot's player, whose saved campaign
// stands at `mission` (ScreenPilot::PreparePlayer); `setUp` (may be empty) sees the host and
// the pilot before the player is made. Failures are told on stderr.
Session StartSession(const RunOptions& options, int mission, int assist = 0,
                     const std::function<void(GameHost&, ScreenPilot&)>& setUp = nullptr)
{
    Session session;
    session.host = std::make_unique<GameHost>(options.gameFolder);
    if (!session.host->Start(options.seed))
    {
        std::fprintf(stderr, "autopilot: the game did not start from %s\n", options.gameFolder.c_str());
        session.host.reset();
        return session;
    }
    session.pilot = std::make_unique<ScreenPilot>(*session.host);
    session.pilot->verbose = options.verbose;
    if (setUp)
        setUp(*session.host, *session.pilot);
    session.ready = session.pilot->PreparePlayer(mission, assist);
    if (!session.ready)
        std::fprintf(stderr, "autopilot: the player could not be made\n");
    return session;
}

} // namespace

int PlayMission(const RunOptions& options, int mission)
{
    if (mission < 1 || mission > kCampaignMissions)
    {
        std::fprintf(stderr, "autopilot: --mission takes 1 to %d\n", kCampaignMissions);
        return 2;
    }
    Session game = StartSession(options, mission, options.assist);
    if (!game.ready)
        return 1;
    ScreenPilot::Plan plan;
    plan.lastMission = mission;
    plan.assist = options.assist;
    bool won = false;
    bool finished = false;
    const bool ran = game.pilot->Run(plan,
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
    Session game = StartSession(options, 1);
    if (!game.ready)
        return 1;
    ScreenPilot::Plan plan;
    plan.retries = options.retries;
    plan.assist = options.assist;
    int won = 0;
    game.pilot->Run(plan,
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
    Session game = StartSession(options, 1);
    if (!game.ready)
        return 1;
    ScreenPilot::Plan plan;
    plan.goal = ScreenPilot::Goal::Survival;
    plan.survivalUpdates = int(options.minutes * kUpdatesPerMinute);
    bool survived = false;
    game.pilot->Run(plan,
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
    std::printf("soak: minute=0 rss=%ld heap_used=%zu\n", rssStart, HeapUsedKiB());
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
        // The soak's clock counts every step, from the making of the player on.
        ScreenPilot* playing = nullptr;
        const auto setUp = [&](GameHost& host, ScreenPilot& pilot)
        {
            playing = &pilot;
            host.SetDrawing(10); // ten frames a second: the drawing runs too
            host.afterStep = [&]
            {
                ++updates;
                if (updates % kUpdatesPerMinute == 0)
                {
                    const long rss = ResidentKiB();
                    std::printf("soak: minute=%ld rss=%ld heap_used=%zu\n", updates / kUpdatesPerMinute, rss,
                                HeapUsedKiB());
                    std::fflush(stdout);
                    if (rssFirstMinute == 0)
                        rssFirstMinute = rssLow = rssHigh = rss;
                    rssLast = rss;
                    rssLow = std::min(rssLow, rss);
                    rssHigh = std::max(rssHigh, rss);
                }
                if (updates >= totalUpdates)
                    playing->stop = true;
            };
        };
        Session game = StartSession(gameOptions, 1, 0, setUp);
        if (!game.host)
        {
            ++crashes;
            break;
        }
        GameHost* host = game.host.get();
        // The same game plays on: campaign, survival, campaign... with the menu between.
        bool fine = game.ready;
        bool campaignOver = true;
        for (int round = 0; fine && !playing->stop; ++round)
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
                fine = game.pilot->Run(plan, note);
                if (campaign)
                    campaignOver = lastWon || host->App().FindDialog(IronBarrage::GameOverDialog::kDialogId);
                fine = fine && (game.pilot->stop || game.pilot->ReturnToMenu());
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
