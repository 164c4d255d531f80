// Player profiles and high-score tables: record layouts, the two files, the user-data folder.

#include "game/app/PlayerFiles.h"

#include "framework/platform/FileSystem.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace IronBarrage
{

// [SECTION] Little-endian fields

namespace
{

// The name field of both record types: 23 characters and the NUL that PutName always leaves in the
// last byte.
constexpr size_t kNameSize = 24;

// Low byte first: 0x1234 is stored as 0x34, 0x12.
void PutU16(uint8_t* at, uint16_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

void PutI32(uint8_t* at, int32_t value)
{
    // Converting to unsigned first keeps the right shifts defined for negative values: -1 is
    // stored as FF FF FF FF.
    const uint32_t v = uint32_t(value);
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
    at[2] = uint8_t(v >> 16);
    at[3] = uint8_t(v >> 24);
}

uint16_t GetU16(const uint8_t* at)
{
    return uint16_t(at[0] | (at[1] << 8));
}

int32_t GetI32(const uint8_t* at)
{
    // Built as unsigned and converted back, so FF FF FF FF reads as -1 and a value written by
    // PutI32 comes back unchanged.
    return int32_t(uint32_t(at[0]) | (uint32_t(at[1]) << 8) | (uint32_t(at[2]) << 16) |
                   (uint32_t(at[3]) << 24));
}

// Up to 23 characters and a NUL; the rest of the 24 bytes are zero.
void PutName(uint8_t* at, const std::string& name)
{
    std::memset(at, 0, kNameSize);
    // Copying at most 23 bytes after the memset leaves byte 23 zero, so the field always ends in a
    // NUL. A 30-character name keeps its first 23; an empty name copies nothing.
    std::memcpy(at, name.data(), std::min(name.size(), kNameSize - 1));
}

// The characters before the first NUL, at most 23 of them.
std::string GetName(const uint8_t* at)
{
    size_t length = 0;
    // Stops at 23 even when no NUL is found, so a field of 24 non-zero bytes yields its first 23
    // and byte 23 is never read.
    while (length < kNameSize - 1 && at[length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(at), length);
}

template <typename T> T Clamped(T value, int low, int high)
{
    // The value goes through int, so int16_t and uint16_t fields are clamped against int bounds. A
    // stored 0xFFFF read as uint16_t becomes the high bound; read as int16_t it is -1 and becomes
    // 0. low must not exceed high.
    return T(std::clamp(int(value), low, high));
}

} // namespace

// [SECTION] Profiles

void EncodeProfile(const PlayerProfile& profile, std::span<uint8_t, kProfileRecordSize> out)
{
    // Record layout: name at 0 to 23, highestScore 24, mission 28, highestMission 30, bestSurvival
    // 32, score 36, the twelve levels 40 to 63, megalaserParts 64, flags 66, a zero byte at 67,
    // and the seven counters 68 to 95, exactly filling the 96 bytes. createdThisRun is not
    // written.
    uint8_t* p = out.data();
    std::memset(p, 0, kProfileRecordSize);
    PutName(p, profile.name);
    PutI32(p + 24, profile.highestScore);
    // A negative mission is written as its 16-bit pattern; DecodeProfile reads it back as int16_t
    // and clamps it to 0.
    PutU16(p + 28, uint16_t(profile.mission));
    PutU16(p + 30, profile.highestMission);
    PutI32(p + 32, profile.bestSurvival);
    PutI32(p + 36, profile.score);
    for (size_t i = 0; i < profile.levels.size(); ++i)
        PutU16(p + 40 + 2 * i, uint16_t(profile.levels[i]));
    PutU16(p + 64, uint16_t(profile.megalaserParts));
    p[66] = profile.flags;
    p[67] = 0;
    for (size_t i = 0; i < profile.counters.size(); ++i)
        PutI32(p + 68 + 4 * i, profile.counters[i]);
}

void ClampProfile(PlayerProfile& profile)
{
    // Only the progress fields are clamped: scores, bestSurvival, flags and the counters are kept
    // as read.
    profile.mission = Clamped(profile.mission, 0, kLastMission);
    profile.highestMission = Clamped(profile.highestMission, 0, kCampaignWonMission);
    profile.megalaserParts = Clamped(profile.megalaserParts, 0, 3);
    for (int level = 0; level < kUpgradeLevelCount; ++level)
    {
        int16_t& value = profile.levels[size_t(level)];
        switch (level)
        {
        case LEVEL_NUKES:
        case LEVEL_SHIELD:
            value = Clamped(value, 0, 3);
            break;
        case LEVEL_SPEED:
        case LEVEL_GUN_POWER:
        case LEVEL_RAPID_FIRE:
            // Only the lower bound does any work here, since every non-negative int16_t is already
            // within 0 to INT16_MAX.
            value = Clamped(value, 0, INT16_MAX);
            break;
        case LEVEL_SPREAD:
            value = Clamped(value, 0, 4);
            break;
        // LEVEL_DEFENSE_ORBS to LEVEL_THUNDERSTRIKE share the 0 to 3 range of the nukes and the
        // shield.
        default: // the six weapon systems
            value = Clamped(value, 0, 3);
            break;
        }
    }
}

PlayerProfile DecodeProfile(std::span<const uint8_t, kProfileRecordSize> in)
{
    const uint8_t* p = in.data();
    PlayerProfile profile;
    profile.name = GetName(p);
    profile.highestScore = GetI32(p + 24);
    // Read unsigned and then cast, so a stored 0xFFFF becomes -1, which ClampProfile then raises
    // to 0.
    profile.mission = int16_t(GetU16(p + 28));
    // highestMission stays unsigned, so 0xFFFF reads as 65535 and is lowered to
    // kCampaignWonMission.
    profile.highestMission = GetU16(p + 30);
    profile.bestSurvival = GetI32(p + 32);
    profile.score = GetI32(p + 36);
    for (size_t i = 0; i < profile.levels.size(); ++i)
        profile.levels[i] = int16_t(GetU16(p + 40 + 2 * i));
    profile.megalaserParts = int16_t(GetU16(p + 64));
    // Byte 67 is skipped. createdThisRun keeps its default false, as no record stores it.
    profile.flags = p[66];
    for (size_t i = 0; i < profile.counters.size(); ++i)
        profile.counters[i] = GetI32(p + 68 + 4 * i);
    ClampProfile(profile);
    return profile;
}

std::vector<uint8_t> EncodeProfileFile(const std::vector<PlayerProfile>& profiles)
{
    // One format byte plus 96 per profile, all zero to start, so byte 0 marks the current format.
    // Three profiles give 289 bytes; no profiles give a single zero byte.
    std::vector<uint8_t> data(1 + profiles.size() * kProfileRecordSize, 0);
    for (size_t i = 0; i < profiles.size(); ++i)
        EncodeProfile(profiles[i], std::span<uint8_t, kProfileRecordSize>(
                                       data.data() + 1 + i * kProfileRecordSize, kProfileRecordSize));
    return data;
}

ProfileFileFormat DetectProfileFormat(std::span<const uint8_t> data)
{
    // Empty data counts as current, which DecodeProfileFile then reads as no profiles.
    if (data.empty() || data[0] == 0)
        return ProfileFileFormat::Current;
    // In the oldest format the first byte is the first record's first name character, so a name
    // beginning with 'A' (65) selects Oldest.
    return data[0] <= 20 ? ProfileFileFormat::Old : ProfileFileFormat::Oldest;
}

std::vector<PlayerProfile> DecodeProfileFile(std::span<const uint8_t> data)
{
    std::vector<PlayerProfile> profiles;
    if (data.empty())
        return profiles;
    size_t offset = 0;
    switch (DetectProfileFormat(data))
    {
    case ProfileFileFormat::Current:
        offset = 1; // the records follow the format byte
        break;
    case ProfileFileFormat::Old:
        return profiles;
    case ProfileFileFormat::Oldest:
        offset = 0;
        break;
    }
    // Only whole records: a file cut short loses its last, partial record.
    const size_t count = (data.size() - offset) / kProfileRecordSize;
    for (size_t i = 0; i < count; ++i)
    {
        PlayerProfile profile = DecodeProfile(std::span<const uint8_t, kProfileRecordSize>(
            data.data() + offset + i * kProfileRecordSize, kProfileRecordSize));
        // The first record with an empty name ends the list, and every record after it is ignored
        // even if it holds a name.
        if (profile.name.empty())
            break;
        profiles.push_back(std::move(profile));
    }
    return profiles;
}

// [SECTION] High scores

int HighScoreTable::Insert(const HighScoreEntry& entry)
{
    int position = 0;
    // The scan passes equal scores, so a newcomer ranks below earlier ties: with 500, 400, 400,
    // 300 a new 400 lands at position 3.
    while (position < kEntries && entries[size_t(position)].score >= entry.score)
        ++position;
    // Every slot holds a score at least as high, so the table is left as it was.
    if (position >= kEntries)
        return kEntries;
    // Copying from the bottom up reads each slot before it is overwritten, and entry 9 falls off
    // the table.
    for (int i = kEntries - 1; i > position; --i)
        entries[size_t(i)] = entries[size_t(i - 1)];
    entries[size_t(position)] = entry;
    return position;
}

std::vector<uint8_t> EncodeHighScores(const HighScoreTable& mission, const HighScoreTable& survival)
{
    std::vector<uint8_t> data(kHighScoreFileSize, 0);
    uint8_t* p = data.data();
    // Entries are interleaved: pair i starts at byte i × 64, with its mission entry first and its
    // survival entry 36 bytes later. The survival entry's mission fields are not stored.
    for (int i = 0; i < HighScoreTable::kEntries; ++i)
    {
        const HighScoreEntry& m = mission.entries[size_t(i)];
        PutName(p, m.name);
        PutI32(p + 24, m.score);
        PutI32(p + 28, m.mission);
        PutI32(p + 32, m.highestMission);
        p += kMissionEntrySize;
        const HighScoreEntry& s = survival.entries[size_t(i)];
        PutName(p, s.name);
        PutI32(p + 24, s.score);
        p += kSurvivalEntrySize;
    }
    return data;
}

bool DecodeHighScores(std::span<const uint8_t> data, HighScoreTable& mission, HighScoreTable& survival)
{
    // The size is checked before any entry is written, which leaves both tables untouched on
    // failure.
    if (data.size() != kHighScoreFileSize)
        return false;
    const uint8_t* p = data.data();
    for (int i = 0; i < HighScoreTable::kEntries; ++i)
    {
        HighScoreEntry& m = mission.entries[size_t(i)];
        m.name = GetName(p);
        m.score = GetI32(p + 24);
        // Both index the high-score screen's insignia and levels.
        m.mission = std::clamp(GetI32(p + 28), 0, kCampaignWonMission);
        m.highestMission = std::clamp(GetI32(p + 32), 0, kCampaignWonMission);
        p += kMissionEntrySize;
        HighScoreEntry& s = survival.entries[size_t(i)];
        // Resetting first leaves the survival entry's unstored mission fields at zero, whatever
        // they held before.
        s = HighScoreEntry{};
        s.name = GetName(p);
        s.score = GetI32(p + 24);
        p += kSurvivalEntrySize;
    }
    return true;
}

void MakeDefaultHighScores(HighScoreTable& mission, HighScoreTable& survival)
{
    static constexpr const char* kMissionNames[] = {"Mira",  "Tobias", "Greta", "Anton", "Lena",
                                                    "Pavel", "Ines",   "Otto",  "Vera",  "Emil"};
    static constexpr int kMissionScores[] = {60000, 50000, 40000, 30000, 20000,
                                             15000, 10000, 5000,  2500,  1000};
    static constexpr int kMissions[] = {3, 2, 2, 2, 1, 1, 1, 0, 0, 0};
    static constexpr const char* kSurvivalNames[] = {"Nils", "Hanna", "Ivo",  "Clara", "Jonas",
                                                     "Rosa", "Milo",  "Tess", "Ugo",   "Dana"};
    for (size_t i = 0; i < size_t(HighScoreTable::kEntries); ++i)
    {
        // The mission defaults descend by score, and each uses the same value for the run's
        // mission and the highest mission.
        mission.entries[i] = {kMissionNames[i], kMissionScores[i], kMissions[i], kMissions[i]};
        // Survival defaults fall by 3000 from 30000, down to 3000 for entry 9, keeping the
        // descending order Insert relies on.
        survival.entries[i] = {kSurvivalNames[i], 30000 - int32_t(i) * 3000, 0, 0};
    }
}

// [SECTION] Files

namespace
{

bool WriteInFolder(const std::string& folder, const char* name, std::span<const uint8_t> data)
{
    // The folder is created first so the atomic write has a place for its file. The file name is
    // appended directly, which is why the folder must end in '/'.
    if (!Vexo::MakeDirectories(folder))
        return false;
    return Vexo::WriteFileAtomic(folder + name, data);
}

} // namespace

bool BackUpOldProfileFile(const std::string& folder)
{
    std::vector<uint8_t> data;
    if (!Vexo::ReadWholeFile(folder + kUsersFile, data))
        return false;
    // The old file goes only once its copy is safely on disk.
    if (!WriteInFolder(folder, kUsersBackupFile, data))
        return false;
    // Also returns false when the copy was written but the old file could not be removed.
    return Vexo::RemoveFile(folder + kUsersFile);
}

ProfileLoadResult LoadProfileFile(const std::string& folder)
{
    ProfileLoadResult result;
    std::vector<uint8_t> data;
    // A missing or unreadable users file gives no profiles and neither flag set.
    if (!Vexo::ReadWholeFile(folder + kUsersFile, data))
        return result;
    // An old-format file yields no profiles either way; the flags only report whether it was moved
    // aside.
    if (DetectProfileFormat(data) == ProfileFileFormat::Old)
    {
        if (BackUpOldProfileFile(folder))
            result.oldFormatBackedUp = true;
        else
            result.oldFormatBackupFailed = true;
        return result;
    }
    result.profiles = DecodeProfileFile(data);
    return result;
}

bool SaveProfileFile(const std::string& folder, const std::vector<PlayerProfile>& profiles)
{
    if (profiles.empty())
    {
        // The result of the removal is not used. Success is judged by the file being gone, so a
        // file that never existed also counts as saved.
        Vexo::RemoveFile(folder + kUsersFile);
        return !Vexo::FileExists(folder + kUsersFile);
    }
    return WriteInFolder(folder, kUsersFile, EncodeProfileFile(profiles));
}

HighScoreLoadResult LoadHighScoreFile(const std::string& folder, HighScoreTable& mission,
                                      HighScoreTable& survival)
{
    HighScoreLoadResult result;
    std::vector<uint8_t> data;
    if (Vexo::ReadWholeFile(folder + kHighScoresFile, data))
    {
        // DecodeHighScores writes nothing when it fails, so the defaults below replace both tables
        // in full.
        if (DecodeHighScores(data, mission, survival))
        {
            result.loaded = true;
            return result;
        }
        result.oldFormatSeen = true;
        // The file removed is hiscore.dat, the older name, not the hiscores.dat that was just
        // read.
        Vexo::RemoveFile(folder + kOldHighScoresFile);
    }
    // Reached when the file cannot be read (both flags false) or has the wrong size (oldFormatSeen
    // set).
    MakeDefaultHighScores(mission, survival);
    return result;
}

bool SaveHighScoreFile(const std::string& folder, const HighScoreTable& mission,
                       const HighScoreTable& survival)
{
    return WriteInFolder(folder, kHighScoresFile, EncodeHighScores(mission, survival));
}

std::string ChooseUserDataFolder()
{
    char cwd[4096];
    // If the working directory cannot be read, for instance because its path is longer than the
    // 4096-byte buffer, the per-user folder is used.
    if (getcwd(cwd, sizeof(cwd)) != nullptr)
    {
        const std::string beside = Vexo::ResolvePath("userdata");
        // An existing userdata folder is used only if it can be written and searched; otherwise
        // the per-user folder is used. When no userdata folder exists, a writable working
        // directory gets one at the first save, because WriteInFolder creates missing folders.
        if (Vexo::DirectoryExists("userdata"))
        {
            if (access(beside.c_str(), W_OK | X_OK) == 0)
                return (beside.front() == '/' ? beside : std::string(cwd) + "/" + beside) + "/";
        }
        else if (access(cwd, W_OK | X_OK) == 0)
            return std::string(cwd) + "/userdata/";
    }
    // An installed game's folder is read-only: the players' files live with the user.
    return Vexo::DataDir() + "userdata/";
}

} // namespace IronBarrage
