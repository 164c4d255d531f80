#include "framework/platform/CloseSignals.h"

#include <atomic>
#include <csignal>

namespace Vexo
{

namespace
{

// Written by the signal handler, read by the main thread: lock-free by construction.
volatile std::sig_atomic_t closeSignalled = 0;
std::atomic<bool> installed{false};

extern "C" void OnCloseSignal(int)
{
    closeSignalled = 1;
}

} // namespace

void InstallCloseSignalHandlers()
{
    if (installed.exchange(true))
        return;
    struct sigaction action = {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool TakeCloseSignal()
{
    if (!closeSignalled)
        return false;
    closeSignalled = 0;
    return true;
}

} // namespace Vexo
