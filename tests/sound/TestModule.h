#pragma once

// A tiny four-channel ProTracker module made for the music tests: one looped square-wave
// sample and three patterns of 1.28 s (speed 1: 64 rows of 20 ms):
//   order 0: silence, order 1: a held note, order 2: silence again.

#include <cstdint>
#include <string>
#include <vector>

namespace SoundTest
{

inline std::vector<uint8_t> MakeTestModule()
{
    std::vector<uint8_t> out;
    auto put = [&](const std::string& text, size_t width)
    {
        for (size_t i = 0; i < width; ++i)
            out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    };
    auto putBe16 = [&](int v)
    {
        out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v));
    };

    constexpr int kSampleBytes = 32;
    put("vexo test", 20);
    for (int s = 0; s < 31; ++s)
    {
        put(s == 0 ? "square" : "", 22);
        putBe16(s == 0 ? kSampleBytes / 2 : 0); // length in words
        out.push_back(0);                       // finetune
        out.push_back(s == 0 ? 64 : 0);         // volume
        putBe16(0);                             // loop start
        putBe16(s == 0 ? kSampleBytes / 2 : 1); // loop length (1: none)
    }
    const std::vector<uint8_t> orders{0, 1, 2};
    out.push_back(static_cast<uint8_t>(orders.size()));
    out.push_back(127);
    for (int i = 0; i < 128; ++i)
        out.push_back(i < static_cast<int>(orders.size()) ? orders[i] : 0);
    put("M.K.", 4);

    for (int pattern = 0; pattern < 3; ++pattern)
    {
        for (int row = 0; row < 64; ++row)
        {
            for (int channel = 0; channel < 4; ++channel)
            {
                uint8_t cell[4] = {0, 0, 0, 0};
                if (row == 0 && channel == 1)
                {
                    cell[2] = 0x0F; // speed 1: one tick (20 ms) per row
                    cell[3] = 0x01;
                }
                if (row == 0 && channel == 0 && pattern == 1)
                {
                    const int period = 428; // C-2
                    cell[0] = static_cast<uint8_t>(period >> 8);
                    cell[1] = static_cast<uint8_t>(period & 0xFF);
                    cell[2] = 0x10; // sample 1, no effect
                }
                if (row == 0 && channel == 0 && pattern == 2)
                {
                    cell[2] = 0x0C; // volume 0 ends the note held from order 1
                    cell[3] = 0x00;
                }
                out.insert(out.end(), cell, cell + 4);
            }
        }
    }
    for (int i = 0; i < kSampleBytes; ++i)
        out.push_back(static_cast<uint8_t>(i < kSampleBytes / 2 ? 100 : -100));
    return out;
}

} // namespace SoundTest
