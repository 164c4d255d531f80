#include "framework/graphics/ImageRegistration.h"

#if __has_include("framework/app/VexoAppBase.h")
#include <mutex>

#include "framework/app/VexoAppBase.h"
#define VEXO_HAVE_APP 1
#endif

namespace Vexo
{

void RegisterLiveImage([[maybe_unused]] MemoryImage* image)
{
#ifdef VEXO_HAVE_APP
    if (gVexoApp)
    {
        std::lock_guard lock(gVexoApp->DisplayLock());
        gVexoApp->RegisterImage(image);
    }
#endif
}

void UnregisterLiveImage([[maybe_unused]] MemoryImage* image)
{
#ifdef VEXO_HAVE_APP
    if (gVexoApp)
    {
        std::lock_guard lock(gVexoApp->DisplayLock());
        gVexoApp->UnregisterImage(image);
    }
#endif
}

} // namespace Vexo
