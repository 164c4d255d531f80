#pragma once

// Entering a MemoryImage in the application's set of live images (under the display lock)
// and taking it out again. Both do nothing while there is no application object (tests,
// tools).
//
// The application's walks of the set (dropping caches and textures, from the main thread) may
// meet an image that another thread is still making. So an image holds the same lock whenever
// it changes what such a walk touches, and the most derived image class leaves the set before
// any part of the image is taken down.

#include <mutex>

namespace Vexo
{

class MemoryImage;

void RegisterLiveImage(MemoryImage* image);
// Safe to call more than once: an image no longer in the set is left alone.
void UnregisterLiveImage(MemoryImage* image);

// Holds the lock of the live-image set for its lifetime (nothing without an application).
class LiveImageLock
{
public:
    LiveImageLock();
    ~LiveImageLock();
    LiveImageLock(const LiveImageLock&) = delete;
    LiveImageLock& operator=(const LiveImageLock&) = delete;

private:
    std::recursive_mutex* mutex = nullptr;
};

} // namespace Vexo
