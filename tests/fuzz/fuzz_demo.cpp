// Demo files are outside input: the file reader and the event stream must refuse or read any
// bytes without crashing, hanging or reading out of bounds.

#include "framework/app/Buffer.h"
#include "framework/app/DemoEvents.h"
#include "framework/app/DemoFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

using namespace Vexo;

namespace
{

// Reads every event of a stream as the player does, payload by payload.
void WalkStream(const std::vector<uint8_t>& bytes)
{
    Buffer stream(bytes);
    DemoEventReader reader(stream);
    DemoEventHeader header;
    while (reader.HasMoreEvents() && reader.ReadEventHeader(header))
    {
        int a = 0, b = 0;
        bool flag = false;
        if (header.mouse && header.button)
            reader.ReadButton(flag, a);
        else if (header.mouse)
            reader.ReadRelativeMove(a, b);
        else
        {
            switch (header.command)
            {
            case DEMO_ABSOLUTE_MOVE:
                reader.ReadAbsoluteMove(a, b);
                break;
            case DEMO_ACTIVATION:
            case DEMO_MINIMISE:
                reader.ReadFlag();
                break;
            case DEMO_KEY_DOWN:
            case DEMO_KEY_UP:
            case DEMO_CHARACTER:
                reader.ReadUnsignedByte();
                break;
            case DEMO_WHEEL:
                reader.ReadSignedByte();
                break;
            case DEMO_DISPLAY:
                reader.ReadDisplay(flag, a);
                break;
            case DEMO_SETTINGS:
            {
                DemoSettingsAccess access;
                reader.ReadSettings(access);
                break;
            }
            default:
                break;
            }
        }
        if (reader.Overrun())
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> bytes(data, size);
    DemoFileData demo;
    if (DecodeDemoFile(bytes, demo) == DemoDecodeResult::Ok)
    {
        WalkStream(demo.events);
        // What was read writes back to a file that reads the same.
        DemoFileData again;
        if (DecodeDemoFile(EncodeDemoFile(demo), again) != DemoDecodeResult::Ok ||
            again.events != demo.events || again.markers.size() != demo.markers.size())
            std::abort();
    }
    // The bytes as a bare stream too.
    WalkStream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    FormatDemoTime(int(size) * 1000, int(size % 50));
    return 0;
}
