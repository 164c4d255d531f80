/*
 * Keeps one process per name: the holder has an exclusive flock on "<name>.lock" and a datagram
 * socket bound at "<name>.notify". A later start that cannot lock sends a short datagram there and
 * reports AlreadyRunning, and the holder drains these notices with TakeNotice. Release, also run
 * by the destructor and by Acquire, closes both.
 */
#include "framework/platform/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Vexo
{

namespace
{

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    // The path and its terminating NUL must fit in sun_path.
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

InstanceLock::~InstanceLock()
{
    Release();
}

std::string InstanceLock::DefaultFolder(const std::string& name)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The runtime folder is used only when it is absolute. Otherwise a per-user folder under /tmp
    // is made, and a failing mkdir is left for the later open to report.
    if (runtime && runtime[0] == '/')
        return runtime;
    std::string folder = "/tmp/" + name + "-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700);
    return folder;
}

InstanceLock::Result InstanceLock::Acquire(const std::string& folder, const std::string& name)
{
    Release();
    std::string base = (folder.empty() ? DefaultFolder(name) : folder) + "/" + name;
    noticePath = base + ".notify";

    lockFd = open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0)
        return Result::Failed;
    if (flock(lockFd, LOCK_EX | LOCK_NB) != 0)
    {
        // EWOULDBLOCK means another process holds the lock; any other error is a plain failure.
        bool busy = errno == EWOULDBLOCK;
        close(lockFd);
        lockFd = -1;
        if (!busy)
            return Result::Failed;
        SendNotice();
        return Result::AlreadyRunning;
    }

    // The lock is ours, so a socket file left by a crashed run can go.
    sockaddr_un address;
    if (!FillAddress(noticePath, address))
        return Result::Acquired; // no notices, but still the only instance
    // bind fails on an existing path, so the old socket file is removed first. A failed bind
    // leaves the lock held without notices.
    unlink(noticePath.c_str());
    noticeFd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (noticeFd >= 0 && bind(noticeFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        close(noticeFd);
        noticeFd = -1;
    }
    return Result::Acquired;
}

void InstanceLock::Release()
{
    if (noticeFd >= 0)
    {
        close(noticeFd);
        noticeFd = -1;
        unlink(noticePath.c_str());
    }
    if (lockFd >= 0)
    {
        close(lockFd); // drops the flock; the file stays for the next start
        lockFd = -1;
    }
}

bool InstanceLock::TakeNotice()
{
    if (noticeFd < 0)
        return false;
    bool any = false;
    char buffer[16];
    // The socket is non-blocking, so the loop empties the queue and stops at the first failing
    // recv. Any number of pending notices gives one true.
    while (recv(noticeFd, buffer, sizeof(buffer), 0) >= 0)
        any = true;
    return any;
}

bool InstanceLock::SendNotice() const
{
    sockaddr_un address;
    if (!FillAddress(noticePath, address))
        return false;
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    static const char kNotice[] = "raise";
    // MSG_DONTWAIT keeps a full queue from blocking the second instance. The text is sent with its
    // terminating NUL.
    bool sent = sendto(fd, kNotice, sizeof(kNotice), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&address),
                       sizeof(address)) >= 0;
    close(fd);
    return sent;
}

} // namespace Vexo
