#pragma once

// Records a run into a demo: every input message the main loop handles, written at the update
// count at which it was handled, the display settings, the end of loading and every settings
// access with its outcome. Nothing is written to disk before WriteDemoFile, which the
// application calls when it is destroyed, so a run that ends in a crash leaves no file.

#include "framework/app/Buffer.h"
#include "framework/app/DemoEvents.h"
#include "framework/app/DemoFile.h"
#include "framework/platform/WindowMessage.h"

#include <string>
#include <vector>

namespace Vexo
{

class DemoRecorder
{
public:
    DemoRecorder(uint32_t seed, std::string versionText);

    // A message about to be handled by the deferred queue. Messages of other windows than the
    // main one count only for a close.
    void RecordMessage(const WindowMessage& message, bool mainWindow, int updateCount);
    void RecordMouseEntered(int updateCount);
    void RecordMouseLeft(int updateCount);
    void RecordDisplay(int updateCount, bool windowed, int refreshRate);
    void RecordLoadingCompleted(int updateCount);
    void RecordSettings(int updateCount, const DemoSettingsAccess& access);
    // A named point of the run, listed by the player's marker list.
    void AddMarker(const std::string& name, int updateCount);
    // A file the run starts from, kept with the demo (see DemoStartFile).
    void AddStartFile(const std::string& name, std::vector<uint8_t> bytes);

    // The demo as it would be written now.
    DemoFileData Finish(int endUpdateCount) const;
    // Writes the file atomically; false (with nothing written) on failure.
    bool WriteDemoFile(const std::string& realPath, int endUpdateCount) const;

    const Buffer& Stream() const { return stream; }

private:
    void RecordMousePosition(int x, int y, int updateCount);

    Buffer stream;
    DemoEventWriter writer{stream};
    uint32_t seed;
    std::string versionText;
    std::vector<DemoMarker> markers;
    std::vector<DemoStartFile> startFiles;
    int lastX = 0; // the position playback will have reached
    int lastY = 0;
};

} // namespace Vexo
