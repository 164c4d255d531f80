#pragma once

// Player profiles and the two high-score tables, and their files in the user-data folder:
// "users.dat" (a format byte 0, then one 96-byte record per profile) and "hiscores.dat" (ten
// pairs of a 36-byte mission entry and a 28-byte survival entry, 640 bytes). Numbers are
// little-endian; names are NUL-terminated Latin-1 in 24 bytes. The layouts are stored in players'
// files: never change them.
//
// Files from outside are read defensively: a record cut short is dropped, a name without its NUL
// keeps 23 characters, and every progress value is brought into the range the game can play.
// Every file is replaced atomically (temporary file, flush, rename).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace IronBarrage
{

// [SECTION] Records

// The twelve upgrade and stock levels of a campaign, in the order the battle keeps them (also
// the order of the supply crates).
enum UpgradeLevel : int
{
    LEVEL_NUKES,
    LEVEL_SHIELD,
    LEVEL_SPEED,
    LEVEL_GUN_POWER,
    LEVEL_RAPID_FIRE,
    LEVEL_SPREAD,
    LEVEL_DEFENSE_ORBS, // the six weapon systems, in the order of the upgrade screen
    LEVEL_HOMING_MISSILE,
    LEVEL_LASER,
    LEVEL_ROCKETS,
    LEVEL_FLAK_CANNON,
    LEVEL_THUNDERSTRIKE,
    kUpgradeLevelCount
};

// The seven campaign counters, in the order they are saved.
enum RunCounter : int
{
    COUNTER_ENEMIES_DESTROYED,
    COUNTER_ENEMIES_SPAWNED,
    COUNTER_FRIENDLIES_DESTROYED,
    COUNTER_TARGETS_SPAWNED,
    COUNTER_TARGETS_DESTROYED,
    COUNTER_BULLETS_EXPIRED,
    COUNTER_SHOTS_FIRED,
    kRunCounterCount
};

inline constexpr int kMaxNameLength = 23; // characters before the terminating NUL
inline constexpr int kLastMission = 18;   // missions are numbered 0 to 18
inline constexpr int kCampaignWonMission = 19;

struct PlayerProfile
{
    std::string name;
    int32_t highestScore = 0;    // score held when the highest mission was first reached
    int16_t mission = 0;         // the mission to continue from
    uint16_t highestMission = 0; // survival mode opens above 2
    int32_t bestSurvival = 0;    // best survival distance
    int32_t score = 0;
    std::array<int16_t, kUpgradeLevelCount> levels{};
    int16_t megalaserParts = 0; // 0 to 3
    uint8_t flags = 0;          // kProfileSkipHowToPlay, kProfileHintsOff
    std::array<int32_t, kRunCounterCount> counters{};
    // Made since the program started (the menu greets it "Welcome,"); never stored in the file.
    bool createdThisRun = false;
};

inline constexpr uint8_t kProfileSkipHowToPlay = 1; // "Do not show this screen at startup"
inline constexpr uint8_t kProfileHintsOff = 2;

inline constexpr size_t kProfileRecordSize = 96;

// One row of a high-score table. In the survival table score is the distance covered and the
// mission fields are unused.
struct HighScoreEntry
{
    std::string name;
    int32_t score = 0;
    int32_t mission = 0;        // the run's mission, one higher when the campaign was won
    int32_t highestMission = 0; // the profile's highest mission, 19 when the campaign was won
};

// Ten entries by descending score.
struct HighScoreTable
{
    static constexpr int kEntries = 10;
    std::array<HighScoreEntry, kEntries> entries;

    // Inserts below every entry with an equal or higher score and drops the last entry; returns
    // the position 0 to 9, or 10 when the score does not enter the table.
    int Insert(const HighScoreEntry& entry);
};

inline constexpr size_t kMissionEntrySize = 36;
inline constexpr size_t kSurvivalEntrySize = 28;
inline constexpr size_t kHighScoreFileSize = 10 * (kMissionEntrySize + kSurvivalEntrySize); // 640

// [SECTION] Encoding

void EncodeProfile(const PlayerProfile& profile, std::span<uint8_t, kProfileRecordSize> out);
// Reads one record, bringing every value into its playable range.
PlayerProfile DecodeProfile(std::span<const uint8_t, kProfileRecordSize> in);
// Brings the values of a profile into the ranges the game can play.
void ClampProfile(PlayerProfile& profile);

// The users file: byte 0, then the records.
std::vector<uint8_t> EncodeProfileFile(const std::vector<PlayerProfile>& profiles);

enum class ProfileFileFormat
{
    Current, // leading byte 0
    Old,     // leading byte 1 to 20: no longer readable
    Oldest,  // no leading byte (first byte 21 or more)
};
ProfileFileFormat DetectProfileFormat(std::span<const uint8_t> data);
// The profiles of a current or oldest-format file, up to the first empty name; none for the
// old format and for empty data.
std::vector<PlayerProfile> DecodeProfileFile(std::span<const uint8_t> data);

std::vector<uint8_t> EncodeHighScores(const HighScoreTable& mission, const HighScoreTable& survival);
// False (tables untouched) unless the data is exactly 640 bytes.
bool DecodeHighScores(std::span<const uint8_t> data, HighScoreTable& mission, HighScoreTable& survival);
void MakeDefaultHighScores(HighScoreTable& mission, HighScoreTable& survival);

// [SECTION] Files in a user-data folder (a real path ending in '/')

inline constexpr const char* kUsersFile = "users.dat";
inline constexpr const char* kUsersBackupFile = "users.bak";
inline constexpr const char* kHighScoresFile = "hiscores.dat";
inline constexpr const char* kOldHighScoresFile = "hiscore.dat";

struct ProfileLoadResult
{
    std::vector<PlayerProfile> profiles;
    bool oldFormatBackedUp = false;     // an old file was copied to users.bak and removed
    bool oldFormatBackupFailed = false; // an old file is still there: the backup could not be written
};
ProfileLoadResult LoadProfileFile(const std::string& folder);

// Copies an old-format users file to users.bak and then removes it; false (both files as they
// were) when the copy cannot be written.
bool BackUpOldProfileFile(const std::string& folder);

// Writes users.dat (or removes it when there is no profile); false when the file could not be
// written.
bool SaveProfileFile(const std::string& folder, const std::vector<PlayerProfile>& profiles);

struct HighScoreLoadResult
{
    bool loaded = false;        // the file was read
    bool oldFormatSeen = false; // a file of another size was found (defaults are used)
};
// Always leaves valid tables: the file's, or the defaults.
HighScoreLoadResult LoadHighScoreFile(const std::string& folder, HighScoreTable& mission,
                                      HighScoreTable& survival);
bool SaveHighScoreFile(const std::string& folder, const HighScoreTable& mission,
                       const HighScoreTable& survival);

// The folder for the player files: "userdata" beside the program (the working directory) when
// it can be written there, otherwise "userdata" in the per-user data folder. Ends in '/'.
std::string ChooseUserDataFolder();

} // namespace IronBarrage
