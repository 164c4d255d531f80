/*
 * Every function here does its work under the application's display lock, and does nothing when no
 * application object exists.
 */
#include "framework/graphics/ImageRegistration.h"

#include "framework/platform/AppServices.h"

#include <mutex>

namespace Vexo
{

void RegisterLiveImage(MemoryImage* image)
{
    if (AppServices* app = GetAppServices())
    {
        std::lock_guard lock(app->DisplayLock());
        app->RegisterImage(image);
    }
}

void UnregisterLiveImage(MemoryImage* image)
{
    if (AppServices* app = GetAppServices())
    {
        std::lock_guard lock(app->DisplayLock());
        app->UnregisterImage(image);
    }
}

LiveImageLock::LiveImageLock()
{
    if (AppServices* app = GetAppServices())
    {
        // The pointer is kept only once locked, so the destructor unlocks exactly what the
        // constructor locked.
        mutex = &app->DisplayLock();
        mutex->lock();
    }
}

LiveImageLock::~LiveImageLock()
{
    if (mutex)
        mutex->unlock();
}

} // namespace Vexo
