// Feeds arbitrary bytes to the users-file reader. Checks that every profile read has a non-empty
// name of at most 23 characters and values in their playable ranges, that no more records are
// read than the file holds, and that writing the profiles and reading them back is stable.

#include "game/app/PlayerFiles.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using namespace IronBarrage;

namespace
{

void CheckProfile(const PlayerProfile& p)
{
    if (p.name.empty() || p.name.size() > size_t(kMaxNameLength) || p.name.find('\0') != std::string::npos)
        std::abort();
    if (p.mission < 0 || p.mission > kLastMission || p.highestMission > kCampaignWonMission)
        std::abort();
    if (p.megalaserParts < 0 || p.megalaserParts > 3)
        std::abort();
    for (int16_t level : p.levels)
        if (level < 0)
            std::abort();
    if (p.levels[LEVEL_SPREAD] > 4 || p.levels[LEVEL_NUKES] > 3 || p.levels[LEVEL_SHIELD] > 3 ||
        p.levels[LEVEL_THUNDERSTRIKE] > 3)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> file(data, size);
    const std::vector<PlayerProfile> profiles = DecodeProfileFile(file);
    if (profiles.size() > size / kProfileRecordSize)
        std::abort();
    if (DetectProfileFormat(file) == ProfileFileFormat::Old && !profiles.empty())
        std::abort();
    for (const PlayerProfile& p : profiles)
        CheckProfile(p);

    const std::vector<uint8_t> written = EncodeProfileFile(profiles);
    if (written.size() != 1 + profiles.size() * kProfileRecordSize)
        std::abort();
    const std::vector<PlayerProfile> again = DecodeProfileFile(written);
    if (again.size() != profiles.size())
        std::abort();
    for (size_t i = 0; i < again.size(); ++i)
        if (again[i].name != profiles[i].name || again[i].levels != profiles[i].levels ||
            again[i].score != profiles[i].score || again[i].counters != profiles[i].counters)
            std::abort();
    return 0;
}
