#pragma once

// A clock for tests: time stands still until a test advances it or someone sleeps, and each
// sleep advances it by exactly the time asked for.

#include "framework/platform/Clock.h"

#include <atomic>
#include <functional>

namespace Vexo
{

class FakeClock final : public Clock
{
public:
    explicit FakeClock(int64_t start = 1000) : now(start) {}

    int64_t NowMs() override { return now.load(); }
    void SleepMs(int ms) override
    {
        ++sleepCalls;
        if (ms > 0)
            now += ms;
        if (onSleep)
            onSleep(ms);
    }

    void Advance(int64_t ms) { now += ms; }
    void Set(int64_t ms) { now = ms; }

    std::atomic<int64_t> now; // atomic: a loading thread may read it while the test advances it
    int sleepCalls = 0;
    std::function<void(int)> onSleep; // runs after each sleep (tests use it to inject events)
};

} // namespace Vexo
