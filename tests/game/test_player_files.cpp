// Player profiles and high-score tables: record layouts, the two files, damaged and old files.

#include "GameTestSupport.h"

#include "framework/platform/FileSystem.h"
#include "game/app/PlayerFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace IronBarrage;
using GameTest::ReadBytes;
using GameTest::TempFolder;
using GameTest::WriteBytes;

namespace
{

// Only the name is set and every other field keeps its default; the layout tests rely on those
// defaults.
PlayerProfile Named(const std::string& name)
{
    PlayerProfile profile;
    profile.name = name;
    return profile;
}

// Reads a little-endian 16-bit value without bounds checks: the bytes {0x07, 0x00} give 7.
uint16_t U16(const std::vector<uint8_t>& d, size_t at)
{
    return uint16_t(d[at] | (d[at + 1] << 8));
}

// Assembles the value unsigned and then converts it to int32_t, so the stored bytes FE FF FF FF
// read back as -2.
int32_t I32(const std::vector<uint8_t>& d, size_t at)
{
    return int32_t(uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 |
                   uint32_t(d[at + 3]) << 24);
}

} // namespace

// Offsets are counted from r, the byte after the format byte. The name takes bytes 0 to 23, then
// come the highest score at 24, mission at 28, highest mission at 30, best survival at 32, score
// at 36, 16-bit upgrade levels from 40, megalaser parts at 64, flags at 66 and 32-bit counters
// from 68.
TEST(PlayerFiles, ProfileRecordLayout)
{
    PlayerProfile p = Named("Ann");
    p.highestScore = 123456;
    p.mission = 7;
    p.highestMission = 9;
    p.bestSurvival = -2;
    p.score = 0x01020304;
    for (int i = 0; i < kUpgradeLevelCount; ++i)
        p.levels[size_t(i)] = int16_t(i % 3);
    p.megalaserParts = 2;
    p.flags = kProfileSkipHowToPlay | kProfileHintsOff;
    for (int i = 0; i < kRunCounterCount; ++i)
        p.counters[size_t(i)] = 1000 + i;

    std::vector<uint8_t> file = EncodeProfileFile({p});
    // 97 bytes are one format byte plus one 96-byte record.
    ASSERT_EQ(file.size(), 97u);
    // The current format writes 0 as its format byte.
    EXPECT_EQ(file[0], 0);
    const size_t r = 1;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[r]), 3), "Ann");
    EXPECT_EQ(file[r + 3], 0);
    EXPECT_EQ(I32(file, r + 24), 123456);
    EXPECT_EQ(U16(file, r + 28), 7);
    EXPECT_EQ(U16(file, r + 30), 9);
    EXPECT_EQ(I32(file, r + 32), -2);
    // The score 0x01020304 stores its lowest byte, 0x04, first.
    EXPECT_EQ(file[r + 36], 0x04) << "little-endian";
    // Level 5 sits at 40 + 2 * 5 = 50 and holds 5 % 3 = 2.
    EXPECT_EQ(U16(file, r + 40 + 2 * 5), 5 % 3);
    EXPECT_EQ(U16(file, r + 64), 2);
    // The two flags together store as 3 in a single byte, and the byte after it stays 0.
    EXPECT_EQ(file[r + 66], 3);
    EXPECT_EQ(file[r + 67], 0);
    // Counter 6 sits at 68 + 4 * 6 = 92 and holds 1000 + 6.
    EXPECT_EQ(I32(file, r + 68 + 4 * 6), 1006);

    std::vector<PlayerProfile> back = DecodeProfileFile(file);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].name, "Ann");
    EXPECT_EQ(back[0].highestScore, 123456);
    EXPECT_EQ(back[0].mission, 7);
    EXPECT_EQ(back[0].score, 0x01020304);
    EXPECT_EQ(back[0].levels, p.levels);
    EXPECT_EQ(back[0].counters, p.counters);
    EXPECT_EQ(back[0].flags, 3);
}

TEST(PlayerFiles, ProfileListsStopAtAnEmptyNameAndAtTheLastWholeRecord)
{
    std::vector<uint8_t> three = EncodeProfileFile({Named("A"), Named("B"), Named("C")});
    EXPECT_EQ(DecodeProfileFile(three).size(), 3u);

    std::vector<uint8_t> stop =
        EncodeProfileFile({Named("A"), Named("B"), Named("C"), Named(""), Named("E")});
    std::vector<PlayerProfile> stopped = DecodeProfileFile(stop);
    ASSERT_EQ(stopped.size(), 3u);
    EXPECT_EQ(stopped[2].name, "C");

    // Cut short by 1 to 95 bytes: the partial record is dropped, never read past the end.
    for (size_t cut = 1; cut < kProfileRecordSize; cut += 7)
    {
        // cut takes the values 1, 8, 15 and so on up to 92, and each one leaves the third record
        // partial, so two profiles remain.
        std::vector<uint8_t> torn(three.begin(), three.end() - long(cut));
        EXPECT_EQ(DecodeProfileFile(torn).size(), 2u) << cut;
    }
    // 96 x n bytes in the current format: n - 1 whole records after the format byte.
    std::vector<uint8_t> exact(three.begin(), three.begin() + 2 * 96);
    // 192 bytes are the format byte, one 96-byte record and 95 stray bytes, so exactly one profile
    // comes back.
    EXPECT_EQ(DecodeProfileFile(exact).size(), 1u);
    // An empty file gives no profiles.
    EXPECT_TRUE(DecodeProfileFile({}).empty());
}

TEST(PlayerFiles, OldestFormatHasNoFormatByte)
{
    std::vector<uint8_t> file = EncodeProfileFile({Named("Zed"), Named("Yan")});
    // With no format byte, records start at byte 0, and detection reads the first name's letter as
    // the oldest format.
    file.erase(file.begin()); // 'Z' (90) now comes first
    EXPECT_EQ(DetectProfileFormat(file), ProfileFileFormat::Oldest);
    std::vector<PlayerProfile> profiles = DecodeProfileFile(file);
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[1].name, "Yan");

    // A small first byte such as 5 or 20 is detected as the old format.
    EXPECT_EQ(DetectProfileFormat(std::vector<uint8_t>{5, 0, 0}), ProfileFileFormat::Old);
    EXPECT_EQ(DetectProfileFormat(std::vector<uint8_t>{20}), ProfileFileFormat::Old);
    // DecodeProfileFile returns nothing for an old-format file; LoadProfileFile backs such a file
    // up instead, as the later tests show.
    EXPECT_TRUE(DecodeProfileFile(std::vector<uint8_t>(200, 5)).empty());
}

TEST(PlayerFiles, DamagedValuesAreBroughtIntoPlayableRanges)
{
    std::vector<uint8_t> file = EncodeProfileFile({Named("A")});
    uint8_t* r = file.data() + 1;
    // With all 24 name bytes filled and no terminator, the decoded name keeps only the first 23.
    std::memset(r, 'x', 24); // no NUL in the name
    // Writes v little-endian into two bytes of the record, truncated to 16 bits: -1 becomes FF FF
    // and 40000 stays 40000 when read unsigned.
    auto put16 = [&](size_t at, int v)
    {
        r[at] = uint8_t(v);
        r[at + 1] = uint8_t(v >> 8);
    };
    put16(28, -1);    // mission
    put16(30, 40000); // highest mission
    put16(40 + 2 * LEVEL_NUKES, 7);
    put16(40 + 2 * LEVEL_SPEED, -2);
    put16(40 + 2 * LEVEL_SPREAD, 5);
    put16(40 + 2 * LEVEL_DEFENSE_ORBS, 32767);
    put16(40 + 2 * LEVEL_THUNDERSTRIKE, -1);
    put16(64, 4); // megalaser parts
    std::vector<PlayerProfile> profiles = DecodeProfileFile(file);
    ASSERT_EQ(profiles.size(), 1u);
    const PlayerProfile& p = profiles[0];
    EXPECT_EQ(p.name, std::string(23, 'x'));
    // Each damaged value is clamped into its own range: mission -1 becomes 0, highest mission
    // 40000 becomes 19, nukes 7 becomes 3, speed -2 becomes 0, spread 5 becomes 4, orbs 32767
    // becomes 3, thunderstrike -1 becomes 0 and megalaser parts 4 becomes 3.
    EXPECT_EQ(p.mission, 0);
    EXPECT_EQ(p.highestMission, 19);
    EXPECT_EQ(p.levels[LEVEL_NUKES], 3);
    EXPECT_EQ(p.levels[LEVEL_SPEED], 0);
    EXPECT_EQ(p.levels[LEVEL_SPREAD], 4);
    EXPECT_EQ(p.levels[LEVEL_DEFENSE_ORBS], 3);
    EXPECT_EQ(p.levels[LEVEL_THUNDERSTRIKE], 0);
    EXPECT_EQ(p.megalaserParts, 3);

    put16(28, 19);
    // Mission tops out at 18 while highest mission allows 19, so a stored 19 reads back as 18.
    EXPECT_EQ(DecodeProfileFile(file)[0].mission, 18);
}

// Every field of a profile record and of a mission high-score entry, stored as -1, one above
// its largest legal value and 32767: the value the game reads back.
TEST(PlayerFiles, EveryStoredValueIsReadBackInRange)
{
    // Each row gives where a field sits in the record, its width and the value expected back for
    // each of the three stored values.
    struct Field
    {
        const char* name;
        size_t offset;
        int size;                      // 2 or 4 bytes
        int minusOne, aboveMax, large; // read back from -1, max + 1 and 32767
        int aboveMaxStored;            // what "max + 1" is in the file
    };
    const Field profileFields[] = {
        {"highest score", 24, 4, -1, 32768, 32767, 32768}, // counts and scores: any value plays
        {"mission", 28, 2, 0, 18, 18, 19},
        {"highest mission", 30, 2, 19, 19, 19, 20}, // unsigned: -1 is 65535
        {"best survival", 32, 4, -1, 32768, 32767, 32768},
        {"score", 36, 4, -1, 32768, 32767, 32768},
        {"nukes", 40 + 2 * LEVEL_NUKES, 2, 0, 3, 3, 4},
        {"shield", 40 + 2 * LEVEL_SHIELD, 2, 0, 3, 3, 4},
        {"speed", 40 + 2 * LEVEL_SPEED, 2, 0, 0, 32767, 32768}, // 32768 is -32768 in an int16
        {"gun power", 40 + 2 * LEVEL_GUN_POWER, 2, 0, 0, 32767, 32768},
        {"rapid fire", 40 + 2 * LEVEL_RAPID_FIRE, 2, 0, 0, 32767, 32768},
        {"spread", 40 + 2 * LEVEL_SPREAD, 2, 0, 4, 4, 5},
        {"defence orbs", 40 + 2 * LEVEL_DEFENSE_ORBS, 2, 0, 3, 3, 4},
        {"homing missile", 40 + 2 * LEVEL_HOMING_MISSILE, 2, 0, 3, 3, 4},
        {"laser", 40 + 2 * LEVEL_LASER, 2, 0, 3, 3, 4},
        {"rockets", 40 + 2 * LEVEL_ROCKETS, 2, 0, 3, 3, 4},
        {"flak cannon", 40 + 2 * LEVEL_FLAK_CANNON, 2, 0, 3, 3, 4},
        {"thunderstrike", 40 + 2 * LEVEL_THUNDERSTRIKE, 2, 0, 3, 3, 4},
        {"megalaser parts", 64, 2, 0, 3, 3, 4},
        {"enemies destroyed", 68 + 4 * COUNTER_ENEMIES_DESTROYED, 4, -1, 32768, 32767, 32768},
        {"shots fired", 68 + 4 * COUNTER_SHOTS_FIRED, 4, -1, 32768, 32767, 32768},
    };
    // Stores the low size bytes of value little-endian, so -1 with size 2 writes FF FF.
    auto put = [](uint8_t* at, int size, int value)
    {
        for (int i = 0; i < size; ++i)
            at[i] = uint8_t(uint32_t(value) >> (8 * i));
    };
    // Maps a record offset back to the decoded member by the same layout: level i at 40 + 2 * i,
    // and counter i at 68 + 4 * i for any offset past 64.
    auto readProfileField = [](const PlayerProfile& p, size_t offset) -> int
    {
        if (offset == 24)
            return p.highestScore;
        if (offset == 28)
            return p.mission;
        if (offset == 30)
            return p.highestMission;
        if (offset == 32)
            return p.bestSurvival;
        if (offset == 36)
            return p.score;
        if (offset >= 40 && offset < 64)
            return p.levels[(offset - 40) / 2];
        if (offset == 64)
            return p.megalaserParts;
        return p.counters[(offset - 68) / 4];
    };
    for (const Field& f : profileFields)
    {
        const int stored[] = {-1, f.aboveMaxStored, 32767};
        const int expected[] = {f.minusOne, f.aboveMax, f.large};
        for (int i = 0; i < 3; ++i)
        {
            // Each case starts from a fresh one-profile file, so earlier writes cannot leak into
            // it.
            std::vector<uint8_t> file = EncodeProfileFile({Named("A")});
            // The + 1 skips the format byte.
            put(file.data() + 1 + f.offset, f.size, stored[i]);
            std::vector<PlayerProfile> read = DecodeProfileFile(file);
            ASSERT_EQ(read.size(), 1u) << f.name;
            EXPECT_EQ(readProfileField(read[0], f.offset), expected[i])
                << f.name << " stored as " << stored[i];
        }
    }

    // The mission table's two mission fields index the levels and the insignia: 0 to 19.
    const Field entryFields[] = {
        {"score", 24, 4, -1, 32768, 32767, 32768},
        {"mission", 28, 4, 0, 19, 19, 20},
        {"highest mission", 32, 4, 0, 19, 19, 20},
    };
    HighScoreTable mission, survival;
    MakeDefaultHighScores(mission, survival);
    for (const Field& f : entryFields)
    {
        const int stored[] = {-1, f.aboveMaxStored, 32767};
        const int expected[] = {f.minusOne, f.aboveMax, f.large};
        for (int i = 0; i < 3; ++i)
        {
            std::vector<uint8_t> file = EncodeHighScores(mission, survival);
            // The high-score file is made of 64-byte rows, each holding mission entry i at byte 0
            // and survival entry i at byte 36, so row 3 starts at 192.
            put(file.data() + 3 * 64 + f.offset, f.size, stored[i]); // the fourth mission entry
            put(file.data() + 3 * 64 + 36 + 24, 4, stored[i]);       // and the survival distance
            HighScoreTable m, s;
            ASSERT_TRUE(DecodeHighScores(file, m, s));
            const HighScoreEntry& e = m.entries[3];
            const int read = f.offset == 24 ? e.score : f.offset == 28 ? e.mission : e.highestMission;
            EXPECT_EQ(read, expected[i]) << f.name << " stored as " << stored[i];
            // A survival distance is stored and read back unchanged, with no clamping.
            EXPECT_EQ(s.entries[3].score, stored[i]) << "a distance is any value";
        }
    }
}

TEST(PlayerFiles, HighScoreFileLayoutAndDefaults)
{
    HighScoreTable mission, survival;
    MakeDefaultHighScores(mission, survival);
    EXPECT_EQ(mission.entries[0].score, 60000);
    EXPECT_EQ(mission.entries[9].score, 1000);
    EXPECT_EQ(mission.entries[0].mission, 3);
    EXPECT_EQ(mission.entries[0].highestMission, 3);
    EXPECT_EQ(mission.entries[6].mission, 1);
    EXPECT_EQ(mission.entries[7].mission, 0);
    EXPECT_EQ(survival.entries[0].score, 30000);
    EXPECT_EQ(survival.entries[9].score, 3000);
    for (const HighScoreEntry& e : mission.entries)
        EXPECT_FALSE(e.name.empty());

    std::vector<uint8_t> file = EncodeHighScores(mission, survival);
    // 640 bytes are ten 64-byte rows.
    ASSERT_EQ(file.size(), 640u);
    EXPECT_EQ(I32(file, 24), 60000);      // mission 0 score
    EXPECT_EQ(I32(file, 28), 3);          // mission 0 mission
    EXPECT_EQ(I32(file, 36 + 24), 30000); // survival 0 distance
    EXPECT_EQ(I32(file, 64 + 24), 50000); // mission 1 score
    EXPECT_EQ(I32(file, 9 * 64 + 36 + 24), 3000);

    HighScoreTable m2, s2;
    ASSERT_TRUE(DecodeHighScores(file, m2, s2));
    EXPECT_EQ(m2.entries[4].name, mission.entries[4].name);
    EXPECT_EQ(s2.entries[9].score, 3000);
    file.pop_back();
    // A 639-byte file is rejected.
    EXPECT_FALSE(DecodeHighScores(file, m2, s2));
}

TEST(PlayerFiles, EqualScoresGoBelowAndTheLastEntryDrops)
{
    HighScoreTable mission, survival;
    MakeDefaultHighScores(mission, survival);
    // Insert returns the place taken, or 10 when the score does not beat the tenth entry.
    EXPECT_EQ(mission.Insert({"Equal", 1000, 0, 0}), 10) << "equal to the tenth does not enter";
    EXPECT_EQ(mission.entries[9].name, "Emil");
    EXPECT_EQ(mission.Insert({"Higher", 1001, 0, 0}), 9);
    EXPECT_EQ(mission.entries[9].name, "Higher");
    // 30000 ties the top entry, so it takes place 1 and the entries below shift down: the old
    // place 1 of 27000 moves to place 2, and the old tenth entry drops out.
    EXPECT_EQ(survival.Insert({"Top", 30000, 0, 0}), 1) << "equal values go below the existing entry";
    EXPECT_EQ(survival.entries[1].name, "Top");
    EXPECT_EQ(survival.entries[2].score, 27000);
    EXPECT_EQ(survival.entries[9].score, 6000);
}

TEST(PlayerFiles, UsersFileRoundTripAndDeletingTheLastProfile)
{
    TempFolder folder;
    const std::string users = folder.File(kUsersFile);
    ASSERT_TRUE(SaveProfileFile(folder.Path(), {Named("A"), Named("B"), Named("C")}));
    // One format byte plus 3 * 96 bytes of records.
    EXPECT_EQ(ReadBytes(users).size(), 1u + 3 * 96);
    ProfileLoadResult loaded = LoadProfileFile(folder.Path());
    ASSERT_EQ(loaded.profiles.size(), 3u);
    EXPECT_EQ(loaded.profiles[2].name, "C");

    // Saving an empty list removes the file instead of writing one that holds only the format
    // byte.
    ASSERT_TRUE(SaveProfileFile(folder.Path(), {}));
    EXPECT_FALSE(GameTest::Exists(users)) << "with no profile the file is removed";
    EXPECT_TRUE(LoadProfileFile(folder.Path()).profiles.empty());
}

TEST(PlayerFiles, OldFormatIsBackedUpBeforeItIsRemoved)
{
    TempFolder folder;
    std::vector<uint8_t> old(300, 7);
    // A first byte of 5 marks the old format, so the load copies the file byte for byte to the
    // backup, deletes the original and returns no profiles.
    old[0] = 5;
    WriteBytes(folder.File(kUsersFile), old);
    ProfileLoadResult result = LoadProfileFile(folder.Path());
    EXPECT_TRUE(result.oldFormatBackedUp);
    EXPECT_TRUE(result.profiles.empty());
    EXPECT_FALSE(GameTest::Exists(folder.File(kUsersFile)));
    EXPECT_EQ(ReadBytes(folder.File(kUsersBackupFile)), old);
}

TEST(PlayerFiles, OldFormatStaysWhenTheBackupCannotBeWritten)
{
    // Root can write into read-only folders, so as root a directory takes the backup name;
    // otherwise the folder is made read-only (0500) and set back to 0700 before any check runs.
    if (geteuid() == 0)
    {
        // root writes into read-only folders: block the backup with a folder in its place.
        TempFolder folder;
        std::vector<uint8_t> old{5, 1, 2, 3};
        WriteBytes(folder.File(kUsersFile), old);
        std::filesystem::create_directories(folder.File(kUsersBackupFile) + "/blocked");
        ProfileLoadResult result = LoadProfileFile(folder.Path());
        EXPECT_TRUE(result.oldFormatBackupFailed);
        EXPECT_FALSE(result.oldFormatBackedUp);
        EXPECT_EQ(ReadBytes(folder.File(kUsersFile)), old) << "the only copy is kept";
        return;
    }
    TempFolder folder;
    std::vector<uint8_t> old{5, 1, 2, 3};
    WriteBytes(folder.File(kUsersFile), old);
    chmod(folder.Path().c_str(), 0500);
    ProfileLoadResult result = LoadProfileFile(folder.Path());
    chmod(folder.Path().c_str(), 0700);
    EXPECT_TRUE(result.oldFormatBackupFailed);
    EXPECT_EQ(ReadBytes(folder.File(kUsersFile)), old);
}

TEST(PlayerFiles, HighScoreFileOfAnotherSizeGivesDefaultsAndIsRewrittenWhole)
{
    TempFolder folder;
    HighScoreTable mission, survival;
    // One byte short of the 640-byte layout, so the tables get their defaults.
    WriteBytes(folder.File(kHighScoresFile), std::vector<uint8_t>(639, 0x41));
    WriteBytes(folder.File(kOldHighScoresFile), {1, 2, 3});
    HighScoreLoadResult result = LoadHighScoreFile(folder.Path(), mission, survival);
    // The old-format file is reported as seen and is then deleted, whatever it contains.
    EXPECT_TRUE(result.oldFormatSeen);
    EXPECT_FALSE(result.loaded);
    EXPECT_FALSE(GameTest::Exists(folder.File(kOldHighScoresFile))) << "the old-format file is deleted";
    EXPECT_EQ(mission.entries[0].score, 60000);
    ASSERT_TRUE(SaveHighScoreFile(folder.Path(), mission, survival));
    // The save always writes the whole 640-byte layout.
    EXPECT_EQ(ReadBytes(folder.File(kHighScoresFile)).size(), 640u);

    HighScoreTable m2, s2;
    result = LoadHighScoreFile(folder.Path(), m2, s2);
    EXPECT_TRUE(result.loaded);
    EXPECT_FALSE(result.oldFormatSeen);

    TempFolder empty;
    result = LoadHighScoreFile(empty.Path(), m2, s2);
    // With neither file present, the defaults load and no old-format message is raised.
    EXPECT_FALSE(result.oldFormatSeen) << "no file: defaults without a message";
    EXPECT_EQ(s2.entries[0].score, 30000);
}

// Stops a writer at the moment its new file is complete but has not yet replaced the old one:
// tells the test through a pipe and waits there until it is killed.
int gStopPipe = -1;

// Runs in the child as the atomic-write observer and ignores the temporary path: it sends one byte
// and then pauses until it is killed. If the write fails it exits with 3, and the parent's read
// then sees end-of-file instead of hanging.
void StopBeforeReplacing(const std::string&)
{
    const char ready = 1;
    if (write(gStopPipe, &ready, 1) == 1)
        pause();
    _exit(3);
}

TEST(PlayerFiles, AnInterruptedSaveLeavesTheOldFileWhole)
{
    TempFolder folder;
    std::vector<PlayerProfile> small, large;
    // 50 and 400 profiles make files of different sizes (1 + 50 * 96 and 1 + 400 * 96 bytes), so
    // the two lists cannot be mistaken for each other.
    for (int i = 0; i < 50; ++i)
        small.push_back(Named("Small" + std::to_string(i)));
    for (int i = 0; i < 400; ++i)
        large.push_back(Named("Large" + std::to_string(i)));
    ASSERT_TRUE(SaveProfileFile(folder.Path(), small));

    // A process saving the large list is killed at the last moment before its file replaces
    // the old one: the old file is whole, and the temporary file is left behind.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(ready[0]);
        gStopPipe = ready[1];
        // The observer is set only in the child, so the saves made by the parent are unaffected.
        Vexo::SetAtomicWriteObserver(StopBeforeReplacing);
        SaveProfileFile(folder.Path(), large);
        _exit(2); // the observer never returns
    }
    // Closing the parent's write end lets read return 0 if the child dies without signalling.
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1) << "the writer did not reach the replacement";
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Checks that the child died from the kill rather than through one of its _exit calls.
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::vector<uint8_t> data = ReadBytes(folder.File(kUsersFile));
    EXPECT_EQ(data, EncodeProfileFile(small));
    std::string stale;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with(kUsersFile +
                                                         (".tmp-" + std::to_string(child) + "-")))
            stale = entry.path().string();
    ASSERT_FALSE(stale.empty()) << "the killed writer's temporary file";
    EXPECT_EQ(ReadBytes(stale), EncodeProfileFile(large)) << "the new file was complete, not yet in place";

    // The next start sweeps it away; saving works as before.
    EXPECT_EQ(Vexo::RemoveStaleTemporaryFiles(folder.Path()), 1);
    EXPECT_FALSE(GameTest::Exists(stale));
    ASSERT_TRUE(SaveProfileFile(folder.Path(), large));
    EXPECT_EQ(DecodeProfileFile(ReadBytes(folder.File(kUsersFile))).size(), large.size());

    // A save that cannot complete (the target is a folder it cannot replace) reports failure.
    TempFolder blocked;
    // A directory with content at the target name cannot be replaced by a file, so the save fails
    // and the directory stays.
    std::filesystem::create_directories(blocked.File(kUsersFile) + "/x");
    EXPECT_FALSE(SaveProfileFile(blocked.Path(), {Named("New")}));
    EXPECT_TRUE(std::filesystem::is_directory(blocked.File(kUsersFile)));
}

TEST(PlayerFiles, ASaveSucceedsPastATemporaryFileLeftWithItsOwnName)
{
    // A run that was killed while saving, with the same process id as this one (as in a fresh
    // PID namespace), left the name this process is about to take.
    TempFolder folder;
    // static, so the captureless lambda can reach it.
    static std::string used;
    Vexo::SetAtomicWriteObserver([](const std::string& temporary) { used = temporary; });
    ASSERT_TRUE(SaveProfileFile(folder.Path(), {Named("A")}));
    const std::string prefix = folder.File(kUsersFile) + ".tmp-" + std::to_string(getpid()) + "-";
    // rfind with position 0 checks that used starts with the prefix.
    ASSERT_EQ(used.rfind(prefix, 0), 0u) << used;
    // Temporary names end in a counter, so next is the name one above the counter just used, such
    // as "-4" after "-3".
    const std::string next = prefix + std::to_string(std::stoul(used.substr(prefix.size())) + 1);
    WriteBytes(next, {1, 2, 3});

    EXPECT_TRUE(SaveProfileFile(folder.Path(), {Named("A"), Named("B")}));
    Vexo::SetAtomicWriteObserver(nullptr);
    EXPECT_EQ(DecodeProfileFile(ReadBytes(folder.File(kUsersFile))).size(), 2u);
    // The save chose another name instead of overwriting the file left in its way or failing.
    EXPECT_NE(used, next);
    EXPECT_EQ(ReadBytes(next), (std::vector<uint8_t>{1, 2, 3})) << "the stale file is left for the sweep";
}

TEST(PlayerFiles, UserDataBesideTheProgramOrInTheUsersDataFolder)
{
    const std::filesystem::path start = std::filesystem::current_path();
    TempFolder program, home;
    // A copy is kept because setenv may invalidate the pointer that getenv returned.
    const char* oldHome = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);

    std::filesystem::current_path(program.Path());
    // The result depends on the current directory, which is switched to the temporary program
    // folder here.
    EXPECT_EQ(ChooseUserDataFolder(), program.Path() + "userdata/") << "a writable program folder";

    // A folder the program may not write to, even as root: the per-user data folder is used.
    if (access("/proc/1", W_OK) != 0)
    {
        std::filesystem::current_path("/proc/1");
        // The folder falls back to a fixed subpath under XDG_DATA_HOME.
        EXPECT_EQ(ChooseUserDataFolder(), home.Path() + "Brontel/IronBarrage/userdata/");
    }

    // Restores the working directory first, then puts XDG_DATA_HOME back, or removes it if it was
    // unset before.
    std::filesystem::current_path(start);
    if (oldHome)
        setenv("XDG_DATA_HOME", savedHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
