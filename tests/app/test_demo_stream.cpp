// The demo event stream and file layout: filler events, the move rule, every payload read back,
// damaged files and streams refused without crashing.

#include "framework/app/DemoEvents.h"
#include "framework/app/DemoFile.h"
#include "framework/app/DemoRecorder.h"

#include <gtest/gtest.h>

using namespace Vexo;

namespace
{

// Reads headers until the stream ends or a header fails, skipping only the payload kinds these
// tests write. A payload kind not handled here would be misread as the next header.
std::vector<DemoEventHeader> ReadHeaders(Buffer& stream)
{
    DemoEventReader reader(stream);
    std::vector<DemoEventHeader> headers;
    DemoEventHeader header;
    while (reader.HasMoreEvents() && reader.ReadEventHeader(header))
    {
        headers.push_back(header);
        // Skip the payloads this test writes.
        if (header.mouse && header.button)
        {
            bool down;
            int code;
            reader.ReadButton(down, code);
        }
        else if (header.mouse)
        {
            int dx, dy;
            reader.ReadRelativeMove(dx, dy);
        }
        else if (header.command == DEMO_ABSOLUTE_MOVE)
        {
            int x, y;
            reader.ReadAbsoluteMove(x, y);
        }
        else if (header.command == DEMO_KEY_DOWN)
        {
            reader.ReadUnsignedByte();
        }
    }
    return headers;
}

TEST(DemoStream, AGapOfFortyStepsIsTwoFillersAndATen)
{
    Buffer stream;
    DemoEventWriter writer(stream);
    // The gap of 40 updates between the two keys is more than the 4-bit step field's 15 can hold.
    writer.WriteByteCommand(0, DEMO_KEY_DOWN, 'A');
    writer.WriteByteCommand(40, DEMO_KEY_DOWN, 'B');

    // The raw step fields after the first event (4 + 1 + 5 + 8 bits): 15, 15, 10.
    Buffer raw(stream.GetData());
    raw.ReadNumBits(18);
    EXPECT_EQ(raw.ReadNumBits(4), 15u);
    // The first filler has step 15, a clear mouse bit and command DEMO_FILLER. It has no payload,
    // so the next step follows at once.
    EXPECT_EQ(raw.ReadBit(), false);
    EXPECT_EQ(raw.ReadNumBits(5), uint32_t(DEMO_FILLER));
    EXPECT_EQ(raw.ReadNumBits(4), 15u);
    // Skips the second filler's mouse bit and command, 1 + 5 bits, to reach the key event's step.
    raw.ReadNumBits(6);
    EXPECT_EQ(raw.ReadNumBits(4), 10u);

    // Read back, the update counts add up: 15, then 15 + 15 = 30, then 30 + 10 = 40.
    std::vector<DemoEventHeader> headers = ReadHeaders(stream);
    ASSERT_EQ(headers.size(), 4u);
    EXPECT_EQ(headers[1].command, DEMO_FILLER);
    EXPECT_EQ(headers[1].updateCount, 15);
    EXPECT_EQ(headers[2].command, DEMO_FILLER);
    EXPECT_EQ(headers[2].updateCount, 30);
    EXPECT_EQ(headers[3].command, DEMO_KEY_DOWN);
    EXPECT_EQ(headers[3].updateCount, 40);

    // Exactly 15 needs no filler; 16 needs one.
    for (int gap : {15, 16, 30, 31})
    {
        Buffer s;
        DemoEventWriter w(s);
        w.WriteCommand(gap, DEMO_CLOSE);
        std::vector<DemoEventHeader> h = ReadHeaders(s);
        ASSERT_FALSE(h.empty());
        // A gap needs 1 + (gap - 1) / 15 events. So 15 and 30 take 1 and 2 events, while 16 and 31
        // take 2 and 3.
        EXPECT_EQ(int(h.size()), 1 + (gap - 1) / 15) << gap;
        EXPECT_EQ(h.back().updateCount, gap);
        EXPECT_EQ(h.back().command, DEMO_CLOSE);
    }
}

TEST(DemoStream, MovesOf32OrMoreAreAbsoluteAndSmallerOnesRelative)
{
    // A move is relative only when both axis changes lie within -31..+31. A change of 32 on either
    // axis, as in (+31, -32), makes it absolute. Absolute positions are clamped to 0..4095, so
    // (-40, 5000) plays back as (0, 4095).
    struct Case
    {
        int x, y;         // the new position, from (100, 100)
        int kind;         // -1 nothing, 0 relative, 1 absolute
        int wantX, wantY; // position playback reaches
    } cases[] = {
        {131, 68, 1, 131, 68},   // (+31, -32)
        {131, 69, 0, 131, 69},   // (+31, -31)
        {69, 100, 0, 69, 100},   // (-31, 0)
        {132, 100, 1, 132, 100}, // (+32, 0)
        {100, 100, -1, 100, 100},
        {-40, 5000, 1, 0, 4095}, // a captured drag beyond the grid stays on its edge
        {98, -3, 1, 98, 0},
    };
    for (const Case& c : cases)
    {
        DemoRecorder recorder(1, "v");
        // The first move is recorded too. A second move to the same point adds nothing, leaving
        // one event; any other move makes two.
        recorder.RecordMessage({1, MessageKind::MouseMove, 0, 100, 100}, true, 0);
        recorder.RecordMessage({1, MessageKind::MouseMove, 0, c.x, c.y}, true, 0);
        Buffer stream(recorder.Stream().GetData());
        DemoEventReader reader(stream);
        DemoEventHeader header;
        // Positions are tracked from 0,0, so relative moves add up from there and an absolute move
        // sets x and y outright.
        int x = 0, y = 0;
        int events = 0;
        int lastKind = -1;
        while (reader.HasMoreEvents() && reader.ReadEventHeader(header))
        {
            ++events;
            if (header.mouse)
            {
                int dx, dy;
                reader.ReadRelativeMove(dx, dy);
                x += dx;
                y += dy;
                lastKind = 0;
            }
            else
            {
                ASSERT_EQ(header.command, DEMO_ABSOLUTE_MOVE);
                reader.ReadAbsoluteMove(x, y);
                lastKind = 1;
            }
        }
        EXPECT_EQ(events, c.kind < 0 ? 1 : 2) << c.x << "," << c.y;
        if (c.kind >= 0)
        {
            EXPECT_EQ(lastKind, c.kind) << c.x << "," << c.y;
        }
        EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
    }
}

TEST(DemoStream, EveryPayloadReadsBackAsWritten)
{
    Buffer stream;
    DemoEventWriter writer(stream);
    // Button codes are written signed, so -2 must come back as -2.
    writer.WriteButton(1, true, -2);
    writer.WriteButton(1, false, 3);
    writer.WriteFlagCommand(2, DEMO_ACTIVATION, true);
    // 0xE9 checks an unsigned byte above 127, and -3 checks a signed byte in the wheel command.
    writer.WriteByteCommand(2, DEMO_CHARACTER, 0xE9);
    writer.WriteByteCommand(3, DEMO_WHEEL, -3);
    writer.WriteDisplay(3, false, 85);
    // The settings accesses cover a write, an integer read, a flag read, a text read containing
    // quotes and a 0xFF byte, and a read that found nothing. Each must compare equal after
    // reading.
    DemoSettingsAccess accesses[] = {
        {DemoSettingsAccess::Write, true, 0, ""},
        {DemoSettingsAccess::ReadInteger, true, -123456, ""},
        {DemoSettingsAccess::ReadFlag, true, 1, ""},
        {DemoSettingsAccess::ReadText, true, 0, std::string("Ann \"x\"\xff")},
        {DemoSettingsAccess::ReadText, false, 0, ""},
    };
    for (const DemoSettingsAccess& access : accesses)
        writer.WriteSettings(4, access);

    DemoEventReader reader(stream);
    DemoEventHeader h;
    bool down = false, flag = false;
    int code = 0, value = 0;
    ASSERT_TRUE(reader.ReadEventHeader(h));
    reader.ReadButton(down, code);
    EXPECT_TRUE(h.mouse && h.button && down && code == -2 && h.updateCount == 1);
    ASSERT_TRUE(reader.ReadEventHeader(h));
    reader.ReadButton(down, code);
    EXPECT_TRUE(!down && code == 3);
    ASSERT_TRUE(reader.ReadEventHeader(h));
    EXPECT_EQ(h.command, DEMO_ACTIVATION);
    EXPECT_TRUE(reader.ReadFlag());
    ASSERT_TRUE(reader.ReadEventHeader(h));
    EXPECT_EQ(reader.ReadUnsignedByte(), 0xE9);
    ASSERT_TRUE(reader.ReadEventHeader(h));
    EXPECT_EQ(reader.ReadSignedByte(), -3);
    ASSERT_TRUE(reader.ReadEventHeader(h));
    reader.ReadDisplay(flag, value);
    EXPECT_FALSE(flag);
    EXPECT_EQ(value, 85);
    for (const DemoSettingsAccess& access : accesses)
    {
        ASSERT_TRUE(reader.ReadEventHeader(h));
        EXPECT_EQ(h.command, DEMO_SETTINGS);
        DemoSettingsAccess read;
        reader.ReadSettings(read);
        EXPECT_EQ(read, access);
    }
    // The reader ends exactly at the end with no overrun, so every payload read as many bits as
    // were written.
    EXPECT_FALSE(reader.HasMoreEvents());
    EXPECT_FALSE(reader.Overrun());
}

TEST(DemoStream, UnknownCommandsAreRefused)
{
    for (int command = 0; command < 32; ++command)
    {
        Buffer stream;
        // Each command number gets a header followed by 32 zero bits, enough for any payload, so
        // only the command decides whether ReadEventHeader succeeds.
        DemoEventWriter(stream).RecordEventHeader(0, false, command);
        stream.WriteNumBits(0, 32);
        DemoEventReader reader(stream);
        DemoEventHeader header;
        EXPECT_EQ(reader.ReadEventHeader(header), IsKnownDemoCommand(command)) << command;
    }
    EXPECT_FALSE(IsKnownDemoCommand(10));
    EXPECT_FALSE(IsKnownDemoCommand(30));
}

DemoFileData SampleDemo()
{
    // Every header field is set, including an empty marker at update 0, and a one-event stream
    // follows, so the tests can compare field by field.
    DemoFileData demo;
    demo.seed = 0xDEADBEEF;
    demo.versionText = "1.0.0";
    demo.markers = {{"Boss", 12345}, {"", 0}};
    demo.endUpdateCount = 54321;
    Buffer stream;
    DemoEventWriter(stream).WriteByteCommand(3, DEMO_KEY_DOWN, 65);
    demo.events = stream.GetData();
    return demo;
}

TEST(DemoFile, RoundTripsWithMarkersAndReadsVersionOne)
{
    DemoFileData demo = SampleDemo();
    std::vector<uint8_t> bytes = EncodeDemoFile(demo);
    DemoFileData read;
    ASSERT_EQ(DecodeDemoFile(bytes, read), DemoDecodeResult::Ok);
    // Here EncodeDemoFile writes version 2.
    EXPECT_EQ(read.version, 2);
    EXPECT_EQ(read.seed, demo.seed);
    EXPECT_EQ(read.versionText, demo.versionText);
    EXPECT_EQ(read.markers, demo.markers);
    EXPECT_EQ(read.endUpdateCount, demo.endUpdateCount);
    EXPECT_EQ(read.events, demo.events);
    // Magic 78 EF BE 42, little-endian.
    EXPECT_EQ(bytes[0], 0x78);
    EXPECT_EQ(bytes[3], 0x42);

    // Version 1: no marker block.
    Buffer v1;
    v1.WriteLong(int32_t(kDemoMagic));
    v1.WriteLong(1);
    v1.WriteLong(7);
    v1.WriteString("1.0.0");
    v1.WriteLong(99);
    v1.WriteBytes(demo.events);
    ASSERT_EQ(DecodeDemoFile(v1.GetData(), read), DemoDecodeResult::Ok);
    EXPECT_TRUE(read.markers.empty());
    EXPECT_EQ(read.endUpdateCount, 99);
    EXPECT_EQ(read.events, demo.events);
}

TEST(DemoFile, DamagedFilesAreRefused)
{
    std::vector<uint8_t> good = EncodeDemoFile(SampleDemo());
    DemoFileData read;
    // Every cut before the event stream fails; none crashes.
    size_t headerLength = good.size() - SampleDemo().events.size();
    for (size_t cut = 0; cut < headerLength; ++cut)
    {
        // Each prefix is the file cut after cut bytes, from 0 up to one byte short of the events.
        std::vector<uint8_t> part(good.begin(), good.begin() + std::ptrdiff_t(cut));
        EXPECT_NE(DecodeDemoFile(part, read), DemoDecodeResult::Ok) << cut;
    }
    std::vector<uint8_t> bad = good;
    bad[0] ^= 1;
    EXPECT_EQ(DecodeDemoFile(bad, read), DemoDecodeResult::BadMagic);

    // The marker block: its count says 3 markers but it holds 2; then a length beyond the file.
    size_t blockAt = 4 + 4 + 4 + 2 + 5;
    bad = good;
    bad[blockAt + 4] = 3;
    EXPECT_EQ(DecodeDemoFile(bad, read), DemoDecodeResult::InvalidBody);
    bad = good;
    bad[blockAt + 3] = 0x7F;
    EXPECT_EQ(DecodeDemoFile(bad, read), DemoDecodeResult::InvalidBody);
    EXPECT_EQ(read.versionText, "1.0.0"); // known before the damage, for the version message
}

TEST(DemoFile, CarriesTheFilesTheRunStartedFrom)
{
    DemoFileData demo = SampleDemo();
    // Two start files, one of four bytes with a zero first and one empty, must round-trip
    // alongside the markers and events.
    demo.startFiles = {{"users.dat", {0, 'A', 'n', 'n'}}, {"hiscores.dat", {}}};
    DemoFileData read;
    ASSERT_EQ(DecodeDemoFile(EncodeDemoFile(demo), read), DemoDecodeResult::Ok);
    EXPECT_EQ(read.startFiles, demo.startFiles);
    EXPECT_EQ(read.markers, demo.markers);
    EXPECT_EQ(read.events, demo.events);

    // A marker block that ends after its markers (as other writers make it) has no start files.
    Buffer markers;
    markers.WriteLong(1);
    markers.WriteString("Boss");
    markers.WriteLong(5);
    Buffer file;
    file.WriteLong(int32_t(kDemoMagic));
    file.WriteLong(2);
    file.WriteLong(7);
    file.WriteString("1.0.0");
    // The block length covers only the count and one marker, so no start-file count is read after
    // them.
    file.WriteLong(int32_t(markers.GetDataLen()));
    file.WriteBytes(markers.GetData());
    file.WriteLong(99);
    ASSERT_EQ(DecodeDemoFile(file.GetData(), read), DemoDecodeResult::Ok);
    EXPECT_TRUE(read.startFiles.empty());
    EXPECT_EQ(read.markers.size(), 1u);

    // Start files that do not add up: a length beyond the block, a count beyond the files.
    std::vector<uint8_t> good = EncodeDemoFile(demo);
    // From the start come 19 header bytes, the block length and marker count (4 + 4), the "Boss"
    // marker (2 + 4 + 4) and the empty marker (2 + 0 + 4). The start-file count follows.
    const size_t countAt = 4 + 4 + 4 + 2 + 5 + 4 + 4 + (2 + 4 + 4) + (2 + 0 + 4);
    ASSERT_EQ(good[countAt], 2);
    std::vector<uint8_t> bad = good;
    // Past the count (4) come the first name's 2-byte length and its 9 characters. This byte is
    // the low byte of that file's content length, and 0x40 runs it past the block.
    bad[countAt + 4 + 2 + 9] = 0x40; // the first file's length
    EXPECT_EQ(DecodeDemoFile(bad, read), DemoDecodeResult::InvalidBody);
    bad = good;
    bad[countAt] = 3;
    EXPECT_EQ(DecodeDemoFile(bad, read), DemoDecodeResult::InvalidBody);
}

TEST(DemoFile, EndUpdateCountsOutOfRangeAreRefused)
{
    // Only 0 through kDemoMaxEndUpdateCount decode; anything from -1 down to INT32_MIN is refused.
    struct
    {
        int32_t endUpdateCount;
        DemoDecodeResult result;
    } cases[] = {
        {0, DemoDecodeResult::Ok},
        {kDemoMaxEndUpdateCount, DemoDecodeResult::Ok},
        {kDemoMaxEndUpdateCount + 1, DemoDecodeResult::InvalidBody},
        {-1, DemoDecodeResult::InvalidBody},
        {INT32_MIN, DemoDecodeResult::InvalidBody}, // playback's jump keys count back from it
        {INT32_MIN + 100, DemoDecodeResult::InvalidBody},
    };
    for (const auto& c : cases)
    {
        DemoFileData demo = SampleDemo();
        demo.endUpdateCount = c.endUpdateCount;
        DemoFileData read;
        EXPECT_EQ(DecodeDemoFile(EncodeDemoFile(demo), read), c.result) << c.endUpdateCount;
    }
}

TEST(DemoFile, TimeIsHoursMinutesSeconds)
{
    // The second argument works as milliseconds per update. 99 updates at 10 ms make 990 ms, under
    // a second; 6000 updates at 20 ms make 120 s, two minutes.
    EXPECT_EQ(FormatDemoTime(0, 10), "00:00:00");
    EXPECT_EQ(FormatDemoTime(99, 10), "00:00:00");
    EXPECT_EQ(FormatDemoTime(100 * 3661, 10), "01:01:01");
    EXPECT_EQ(FormatDemoTime(6000, 20), "00:02:00");
}

} // namespace
