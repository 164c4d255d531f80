#include "framework/graphics/ImageRegistration.h"

#include <mutex>

#include "framework/app/VexoAppBase.h"

namespace Vexo
{

void RegisterLiveImage(MemoryImage* image)
{
    if (gVexoApp)
    {
        std::lock_guard lock(gVexoApp->DisplayLock());
        gVexoApp->RegisterImage(image);
    }
}

void UnregisterLiveImage(MemoryImage* image)
{
    if (gVexoApp)
    {
        std::lock_guard lock(gVexoApp->DisplayLock());
        gVexoApp->UnregisterImage(image);
    }
}

LiveImageLock::LiveImageLock()
{
    if (gVexoApp)
    {
        mutex = &gVexoApp->DisplayLock();
        mutex->lock();
    }
}

LiveImageLock::~LiveImageLock()
{
    if (mutex)
        mutex->unlock();
}

} // namespace Vexo
