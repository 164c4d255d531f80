#pragma once

// Single-instance check: a lock file in the user's runtime folder, held with flock for the
// life of the process, and a datagram socket beside it on which a second start of the program
// leaves a notice asking the running one to come forward.

#include <string>

namespace Vexo
{

class InstanceLock
{
public:
    enum class Result
    {
        Acquired,       // this is the only instance
        AlreadyRunning, // another process holds the lock; it has been notified
        Failed,         // the lock could not be made (the check is then skipped)
    };

    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // folder: where the lock lives ("" = $XDG_RUNTIME_DIR, else /tmp/<name>-<uid>); name: the
    // product name. A second instance sends its notice before returning AlreadyRunning.
    Result Acquire(const std::string& folder, const std::string& name);
    void Release();
    // True while this process holds the lock.
    bool IsHeld() const { return lockFd >= 0; }

    // True once for each notice received from another start (non-blocking).
    bool TakeNotice();

    static std::string DefaultFolder(const std::string& name);

private:
    bool SendNotice() const;

    int lockFd = -1;
    int noticeFd = -1;
    std::string noticePath;
};

} // namespace Vexo
