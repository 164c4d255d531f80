#pragma once

// The application's only time source: a monotonic millisecond clock and a sleep. The real one
// reads the steady clock; tests use FakeClock, whose sleeps advance it.

#include <cstdint>

namespace Vexo
{

class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary fixed point; never goes backwards.
    virtual int64_t NowMs() = 0;
    virtual void SleepMs(int ms) = 0;
};

class SystemClock final : public Clock
{
public:
    int64_t NowMs() override;
    void SleepMs(int ms) override;
};

} // namespace Vexo
