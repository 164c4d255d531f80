/*
 * Holds the single installed application pointer returned by GetAppServices; nullptr until
 * SetAppServices installs one.
 */
#include "framework/platform/AppServices.h"

namespace Vexo
{

namespace
{

AppServices* installedServices = nullptr;

} // namespace

AppServices* GetAppServices()
{
    return installedServices;
}

void SetAppServices(AppServices* services)
{
    installedServices = services;
}

} // namespace Vexo
