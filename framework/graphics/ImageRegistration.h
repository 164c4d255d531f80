#pragma once

// Entering a MemoryImage in the application's set of live images (under the display lock)
// and taking it out again. Both do nothing while there is no application object (tests,
// tools).

namespace Vexo
{

class MemoryImage;

void RegisterLiveImage(MemoryImage* image);
void UnregisterLiveImage(MemoryImage* image);

} // namespace Vexo
