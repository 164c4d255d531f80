// Feeds arbitrary bytes to the high-score reader. Checks that only 640-byte files are taken, that
// names stay within 23 characters, that writing the tables gives 640 bytes that read back the
// same, and that inserting a result keeps ten entries.

#include "game/app/PlayerFiles.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using namespace IronBarrage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HighScoreTable mission, survival;
    MakeDefaultHighScores(mission, survival);
    const bool taken = DecodeHighScores(std::span<const uint8_t>(data, size), mission, survival);
    if (taken != (size == kHighScoreFileSize))
        std::abort();
    for (const HighScoreTable* table : {&mission, &survival})
        for (const HighScoreEntry& entry : table->entries)
            if (entry.name.size() > size_t(kMaxNameLength) || entry.name.find('\0') != std::string::npos)
                std::abort();

    const std::vector<uint8_t> written = EncodeHighScores(mission, survival);
    if (written.size() != kHighScoreFileSize)
        std::abort();
    HighScoreTable mission2, survival2;
    if (!DecodeHighScores(written, mission2, survival2))
        std::abort();
    for (int i = 0; i < HighScoreTable::kEntries; ++i)
    {
        const size_t at = size_t(i);
        if (mission2.entries[at].name != mission.entries[at].name ||
            mission2.entries[at].score != mission.entries[at].score ||
            survival2.entries[at].score != survival.entries[at].score)
            std::abort();
    }

    const int32_t score =
        size >= 4 ? int32_t(data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24) : 0;
    const int position = mission.Insert({"Fuzz", score, 1, 1});
    if (position < 0 || position > HighScoreTable::kEntries)
        std::abort();
    if (position < HighScoreTable::kEntries && mission.entries[size_t(position)].name != "Fuzz")
        std::abort();
    return 0;
}
