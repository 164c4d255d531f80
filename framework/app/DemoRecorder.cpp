/*
 * Turns the main loop's window messages and run events into a demo event stream kept in memory,
 * then packages that stream with the seed, version text, markers and start files. Each Record call
 * hands one event to the writer, which appends it to `stream` tagged with its update count. Mouse
 * messages first pass through RecordMousePosition, which keeps lastX/lastY so that relative moves
 * add up to the recorded position. Finish copies everything into a DemoFileData, and WriteDemoFile
 * encodes that and writes it in one atomic step.
 */
#include "framework/app/DemoRecorder.h"

#include "framework/platform/FileSystem.h"

#include <algorithm>
#include <cstdlib>

namespace Vexo
{

DemoRecorder::DemoRecorder(uint32_t seed, std::string versionText)
    : seed(seed), versionText(std::move(versionText))
{
}

// Clamping comes before the deltas, so lastX/lastY always hold a position inside the grid. A step
// of kDemoAbsoluteMoveDistance or more on either axis is written as an absolute position, and a
// smaller step as a relative one: from (100,100) to (103,98) gives a relative (3,-2) when both are
// below that distance. No move at all writes nothing.
void DemoRecorder::RecordMousePosition(int x, int y, int updateCount)
{
    // Positions outside the stream's grid (a captured drag beyond the window's top or left)
    // are kept at its edge, for absolute and relative moves alike.
    x = std::clamp(x, 0, kDemoMaxCoordinate);
    y = std::clamp(y, 0, kDemoMaxCoordinate);
    int dx = x - lastX;
    int dy = y - lastY;
    if (std::abs(dx) >= kDemoAbsoluteMoveDistance || std::abs(dy) >= kDemoAbsoluteMoveDistance)
        writer.WriteAbsoluteMove(updateCount, x, y);
    else if (dx != 0 || dy != 0)
        writer.WriteRelativeMove(updateCount, dx, dy);
    // These are updated even when nothing was written, so the next delta is taken from the
    // position playback will hold.
    lastX = x;
    lastY = y;
}

void DemoRecorder::RecordMessage(const WindowMessage& message, bool mainWindow, int updateCount)
{
    // A close is recorded whichever window it came from, ahead of the main-window filter below.
    if (message.kind == MessageKind::Close)
    {
        writer.WriteCommand(updateCount, DEMO_CLOSE);
        return;
    }
    if (!mainWindow)
        return;

    switch (message.kind)
    {
    case MessageKind::Size:
        // The minimise flag is set only when wparam is exactly 1; any other size message records
        // it as cleared.
        writer.WriteFlagCommand(updateCount, DEMO_MINIMISE, message.wparam == 1);
        return;
    case MessageKind::Activate:
        writer.WriteFlagCommand(updateCount, DEMO_ACTIVATION, message.wparam != 0);
        return;
    case MessageKind::KeyDown:
    case MessageKind::SysKeyDown:
        writer.WriteByteCommand(updateCount, DEMO_KEY_DOWN, message.wparam);
        return;
    case MessageKind::KeyUp:
    case MessageKind::SysKeyUp:
        writer.WriteByteCommand(updateCount, DEMO_KEY_UP, message.wparam);
        return;
    case MessageKind::Char:
        writer.WriteByteCommand(updateCount, DEMO_CHARACTER, message.wparam);
        return;
    case MessageKind::MouseWheel:
        // Stored in units of 120 with integer division truncating toward zero, so a delta of 240
        // records 2 and one of 60 records 0.
        writer.WriteByteCommand(updateCount, DEMO_WHEEL, message.wparam / 120);
        return;
    default:
        break;
    }

    // Code 0 means a pure move. The sign picks left (positive) or right (negative), the magnitude
    // 1 is a press, 2 a double click and 3 the middle button, and `down` separates presses from
    // releases.
    int code = 0;
    bool down = true;
    switch (message.kind)
    {
    case MessageKind::MouseMove:
        break;
    case MessageKind::LeftDown:
        code = 1;
        break;
    case MessageKind::LeftDoubleClick:
        code = 2;
        break;
    case MessageKind::RightDown:
        code = -1;
        break;
    case MessageKind::RightDoubleClick:
        code = -2;
        break;
    case MessageKind::MiddleDown:
        code = 3;
        break;
    case MessageKind::LeftUp:
        code = 1;
        down = false;
        break;
    case MessageKind::RightUp:
        code = -1;
        down = false;
        break;
    case MessageKind::MiddleUp:
        code = 3;
        down = false;
        break;
    default:
        return; // move of the window, timers: nothing a replay needs
    }
    // The application reads client coordinates as signed 16-bit values.
    RecordMousePosition(int16_t(message.x), int16_t(message.y), updateCount);
    // The position is written before the button, so playback moves the cursor to the click point
    // first. A coordinate made negative by the 16-bit cast (0xFFFB becomes -5) ends up clamped to
    // 0.
    if (code != 0)
        writer.WriteButton(updateCount, down, code);
}

void DemoRecorder::RecordMouseEntered(int updateCount)
{
    writer.WriteCommand(updateCount, DEMO_MOUSE_ENTERED);
}

void DemoRecorder::RecordMouseLeft(int updateCount)
{
    writer.WriteCommand(updateCount, DEMO_MOUSE_LEFT);
}

void DemoRecorder::RecordDisplay(int updateCount, bool windowed, int refreshRate)
{
    writer.WriteDisplay(updateCount, windowed, refreshRate);
}

void DemoRecorder::RecordLoadingCompleted(int updateCount)
{
    writer.WriteCommand(updateCount, DEMO_LOADING_COMPLETED);
    // A landmark for the player's marker list: everything before it is the loading screen.
    AddMarker("Loading completed", updateCount);
}

void DemoRecorder::RecordSettings(int updateCount, const DemoSettingsAccess& access)
{
    writer.WriteSettings(updateCount, access);
}

void DemoRecorder::AddMarker(const std::string& name, int updateCount)
{
    // Markers are kept in call order, and duplicate names or counts are not merged.
    markers.push_back(DemoMarker{name, updateCount});
}

void DemoRecorder::AddStartFile(const std::string& name, std::vector<uint8_t> bytes)
{
    // The bytes are moved into the list, leaving the caller's vector in a moved-from state.
    startFiles.push_back(DemoStartFile{name, std::move(bytes)});
}

DemoFileData DemoRecorder::Finish(int endUpdateCount) const
{
    // It is const and works on copies, so it can be called any number of times without disturbing
    // further recording.
    DemoFileData demo;
    demo.seed = seed;
    demo.versionText = versionText;
    demo.markers = markers;
    demo.startFiles = startFiles;
    demo.endUpdateCount = endUpdateCount;
    demo.events = stream.GetData();
    return demo;
}

bool DemoRecorder::WriteDemoFile(const std::string& realPath, int endUpdateCount) const
{
    std::vector<uint8_t> bytes = EncodeDemoFile(Finish(endUpdateCount));
    // A parent directory is made only when the cut falls after the first character, so "/demo"
    // (cut at 0) and a bare file name skip it. MakeDirectories' result is not checked;
    // WriteFileAtomic's result alone decides the return.
    size_t cut = realPath.find_last_of('/');
    if (cut != std::string::npos && cut > 0)
        MakeDirectories(realPath.substr(0, cut));
    return WriteFileAtomic(realPath, bytes);
}

} // namespace Vexo
