/*
 * Serialises a whole demo into bytes and parses it back, following the layout in DemoFile.h: the
 * header, the marker block with markers and start files, the end update count and the event
 * stream. Encoding builds the marker block in its own Buffer first, so that its byte length can be
 * written before it. Decoding checks each field as it goes and fills the seed, version and version
 * text before anything that can fail later. It copies whatever follows the end update count as the
 * event stream.
 */
#include "framework/app/DemoFile.h"

#include "framework/app/Buffer.h"

#include <algorithm>
#include <cstdio>

namespace Vexo
{

namespace
{

// The version text is cut to this many bytes both when written and when read, so both sides agree
// on the cap.
constexpr size_t kMaxVersionText = 255;

// The start files after the markers, when the block holds any; false when they do not add up.
bool ReadStartFiles(Buffer& block, std::vector<DemoStartFile>& files)
{
    // A block that ends right after the markers is valid and has no start files.
    if (block.AtEnd())
        return true;
    const uint32_t count = uint32_t(block.ReadLong());
    // Each file takes at least 6 bytes: no count can promise more than the block holds.
    for (uint32_t i = 0; i < count && !block.Overrun() && block.BytesLeft() >= 6; ++i)
    {
        DemoStartFile file;
        file.name = block.ReadString();
        const uint32_t length = uint32_t(block.ReadLong());
        // The length is checked against the remaining bytes before the resize, so a damaged length
        // cannot cause a huge allocation.
        if (block.Overrun() || length > block.BytesLeft())
            return false;
        file.bytes.resize(length);
        block.ReadBytes(file.bytes);
        files.push_back(std::move(file));
    }
    // Valid only if every announced file was read and nothing is left over in the block.
    return !block.Overrun() && files.size() == count && block.AtEnd();
}

} // namespace

std::vector<uint8_t> EncodeDemoFile(const DemoFileData& demo)
{
    Buffer markers;
    markers.WriteLong(int32_t(demo.markers.size()));
    for (const DemoMarker& marker : demo.markers)
    {
        // Names are cut to 65535 bytes to fit the 16-bit length field of a text.
        markers.WriteString(marker.name.substr(0, 0xFFFF));
        markers.WriteLong(marker.updateCount);
    }
    markers.WriteLong(int32_t(demo.startFiles.size()));
    for (const DemoStartFile& startFile : demo.startFiles)
    {
        markers.WriteString(startFile.name.substr(0, 0xFFFF));
        markers.WriteLong(int32_t(startFile.bytes.size()));
        markers.WriteBytes(startFile.bytes);
    }

    Buffer file;
    file.WriteLong(int32_t(kDemoMagic));
    file.WriteLong(kDemoVersion);
    file.WriteLong(int32_t(demo.seed));
    std::string text = demo.versionText.substr(0, kMaxVersionText);
    file.WriteString(text);
    // The block's length is written first so that a reader can bound it.
    file.WriteLong(int32_t(markers.GetDataLen()));
    file.WriteBytes(markers.GetData());
    file.WriteLong(demo.endUpdateCount);
    file.WriteBytes(demo.events);
    return file.GetData();
}

DemoDecodeResult DecodeDemoFile(std::span<const uint8_t> bytes, DemoFileData& demo)
{
    // The size cap is checked before any parsing, so every later count and offset is bounded by
    // it.
    if (bytes.size() > kDemoMaxFileBytes)
        return DemoDecodeResult::Invalid;
    Buffer file(bytes);
    if (uint32_t(file.ReadLong()) != kDemoMagic || file.Overrun())
        return DemoDecodeResult::BadMagic;
    demo.version = file.ReadLong();
    demo.seed = uint32_t(file.ReadLong());
    if (file.Overrun())
        return DemoDecodeResult::Invalid;

    // The stored length is an unsigned 16-bit value; at most 255 bytes are read as version text.
    size_t textLength = std::min<size_t>(uint16_t(file.ReadShort()), kMaxVersionText);
    std::string text(textLength, '\0');
    file.ReadBytes({reinterpret_cast<uint8_t*>(text.data()), text.size()});
    if (file.Overrun())
        return DemoDecodeResult::Invalid;
    demo.versionText = text;

    demo.markers.clear();
    demo.startFiles.clear();
    // Version 1 files go straight from the version text to the end update count, and markers and
    // start files stay empty.
    if (demo.version >= 2)
    {
        uint32_t blockLength = uint32_t(file.ReadLong());
        // The block must be shorter than what remains, because the end update count still follows
        // it.
        if (file.Overrun() || blockLength >= file.BytesLeft())
            return DemoDecodeResult::InvalidBody;
        std::vector<uint8_t> block(blockLength);
        file.ReadBytes(block);
        Buffer markers(block);
        uint32_t count = uint32_t(markers.ReadLong());
        // Each marker takes at least 6 bytes: no count can promise more than the block holds.
        for (uint32_t i = 0; i < count && !markers.Overrun() && markers.BytesLeft() >= 6; ++i)
        {
            DemoMarker marker;
            marker.name = markers.ReadString();
            marker.updateCount = markers.ReadLong();
            if (markers.Overrun())
                break;
            demo.markers.push_back(std::move(marker));
        }
        // A shortfall, whether from an overrun or from running out of bytes before the count,
        // makes the body invalid.
        if (markers.Overrun() || demo.markers.size() != count)
            return DemoDecodeResult::InvalidBody;
        if (!ReadStartFiles(markers, demo.startFiles))
            return DemoDecodeResult::InvalidBody;
    }

    demo.endUpdateCount = file.ReadLong();
    if (file.Overrun() || demo.endUpdateCount < 0 || demo.endUpdateCount > kDemoMaxEndUpdateCount)
        return DemoDecodeResult::InvalidBody;
    // Everything after the end update count is the event stream, copied from the input bytes at
    // the current read position.
    size_t offset = file.GetReadBytePos();
    demo.events.assign(bytes.begin() + std::ptrdiff_t(offset), bytes.end());
    return DemoDecodeResult::Ok;
}

std::string FormatDemoTime(int updateCount, int frameTime)
{
    // Update count times milliseconds per update, then whole seconds. For 7500 updates at a frame
    // time of 10 ms that is 75 s, shown as 00:01:15. A frame time below 1 counts as 1, and
    // negative counts show as 00:00:00.
    int64_t seconds = std::max<int64_t>(0, int64_t(updateCount) * std::max(frameTime, 1) / 1000);
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60),
                  int(seconds % 60));
    return text;
}

} // namespace Vexo
