/*
 * Tests SettingsStore, which keeps typed values (integers, flags and strings) by name under a key
 * in a text file on disk. The tests also cover ParseSettingsText and FormatSettingsText, the text
 * format beneath it. Each fixture test runs in a fresh temporary folder that SetUp makes and
 * TearDown removes. Values are written through one store and read back through a second store on
 * the same path, so only what reached the file counts. The tests then check refused names, damaged
 * files, and failed writes that must leave the old file whole.
 */
#include "framework/app/SettingsStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/resource.h>

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using namespace Vexo;

namespace
{

// Every store in these tests is opened under this key; the store built with an empty key in
// RefusedWritesStoreNothing refuses both reads and writes.
constexpr const char* kKey = "Brontel\\IronBarrage";

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file in binary so bytes compare exactly; a file that cannot be opened gives
    // an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text)
{
    // Writes the bytes unchanged, with no newline translation, so a test can plant exact damaged
    // content.
    std::ofstream(path, std::ios::binary) << text;
}

class SettingsStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp fills in the six X characters in place, so the pattern must be a writable array,
        // not a string literal.
        char pattern[] = "/tmp/vexo-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // Only the path is set here; several tests check that the file stays absent until a write
        // succeeds.
        file = (root / "settings.ini").string();
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    std::string file;
};

TEST_F(SettingsStoreTest, EachTypeRoundTripsThroughTheFile)
{
    // Mixes backslash, quotes, newline, tab, a high byte, a control byte and spaces at both ends,
    // so the round trip exercises every kind of quoting.
    const std::string awkward = "a\\b \"q\"\n\tline\xE9\x01 end ";
    {
        SettingsStore store(kKey, file);
        EXPECT_TRUE(store.WriteInteger("MusicVolume", 85));
        // Spelled as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
        EXPECT_TRUE(store.WriteInteger("PreferredX", -2147483647 - 1));
        EXPECT_TRUE(store.WriteFlag("WaitForVSync", true));
        EXPECT_TRUE(store.WriteFlag("Is3D", false));
        EXPECT_TRUE(store.WriteString("LastUser", awkward));
        EXPECT_TRUE(store.WriteString("Empty", ""));
        // A backslash in a name files the value under a sub-key; the check below shows it written
        // as a [Test3D] section.
        EXPECT_TRUE(store.WriteInteger("Test3D\\Version", 3));
        EXPECT_TRUE(store.WriteString("Test3D\\Deep\\Card", "SDL"));
    }
    SettingsStore store(kKey, file); // a new store reads only what is on disk
    int32_t number = 0;
    bool flag = false;
    std::string text;
    EXPECT_TRUE(store.ReadInteger("MusicVolume", number));
    EXPECT_EQ(number, 85);
    EXPECT_TRUE(store.ReadInteger("PreferredX", number));
    EXPECT_EQ(number, INT32_MIN);
    EXPECT_TRUE(store.ReadFlag("WaitForVSync", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(store.ReadFlag("Is3D", flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(store.ReadInteger("WaitForVSync", number)); // a flag is an integer 0 or 1
    EXPECT_EQ(number, 1);
    EXPECT_TRUE(store.ReadString("LastUser", text));
    EXPECT_EQ(text, awkward);
    EXPECT_TRUE(store.ReadString("Empty", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(store.ReadInteger("test3d\\VERSION", number)); // names ignore case
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(store.ReadString("Test3D\\Deep\\Card", text));
    EXPECT_EQ(text, "SDL");
    EXPECT_FALSE(store.ReadInteger("Version", number)); // sub-keys are separate

    const std::string onDisk = ReadText(file);
    // Each value is written as a "name = int:value" line, with integers in decimal after the type
    // prefix.
    EXPECT_NE(onDisk.find("MusicVolume = int:85\n"), std::string::npos) << onDisk;
    EXPECT_NE(onDisk.find("[Test3D]\nVersion = int:3\n"), std::string::npos) << onDisk;
}

TEST_F(SettingsStoreTest, AbsentOrWrongTypeLeavesTheOutputUntouched)
{
    SettingsStore store(kKey, file);
    ASSERT_TRUE(store.WriteInteger("Number", 7));
    ASSERT_TRUE(store.WriteString("Text", "abc"));
    // Stored as the integer 42, not through WriteFlag, so ReadFlag must treat any nonzero integer
    // as set.
    ASSERT_TRUE(store.WriteInteger("Flag", 42));

    int32_t number = -99;
    bool flag = false;
    std::string text = "keep";
    // A failed read must leave its output alone: number stays -99 through a type mismatch, a
    // missing name and a missing sub-key.
    EXPECT_FALSE(store.ReadInteger("Text", number));
    EXPECT_FALSE(store.ReadInteger("Missing", number));
    EXPECT_FALSE(store.ReadInteger("Sub\\Number", number));
    EXPECT_EQ(number, -99);
    EXPECT_FALSE(store.ReadString("Number", text));
    EXPECT_FALSE(store.ReadString("Missing", text));
    EXPECT_EQ(text, "keep");
    EXPECT_FALSE(store.ReadFlag("Text", flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(store.ReadFlag("Flag", flag)); // any integer other than 0 is set
    EXPECT_TRUE(flag);

    // Rewriting with another type replaces the value.
    ASSERT_TRUE(store.WriteString("Number", "now text"));
    EXPECT_FALSE(store.ReadInteger("Number", number));
    EXPECT_TRUE(store.ReadString("Number", text));
    EXPECT_EQ(text, "now text");
}

TEST_F(SettingsStoreTest, LongStringsReadBackCutTo255Bytes)
{
    SettingsStore store(kKey, file);
    // 300 bytes is accepted but reads back cut to 255; only strings longer than
    // kMaxWriteStringBytes are refused outright.
    ASSERT_TRUE(store.WriteString("Long", std::string(300, 'x')));
    std::string text;
    ASSERT_TRUE(store.ReadString("Long", text));
    EXPECT_EQ(text, std::string(255, 'x'));
    EXPECT_FALSE(store.WriteString("TooLong", std::string(SettingsStore::kMaxWriteStringBytes + 1, 'x')));
}

TEST_F(SettingsStoreTest, RefusedWritesStoreNothing)
{
    SettingsStore noKey("", file);
    int32_t number = 5;
    EXPECT_FALSE(noKey.WriteInteger("MusicVolume", 1));
    EXPECT_FALSE(noKey.ReadInteger("MusicVolume", number));
    EXPECT_FALSE(fs::exists(file));

    SettingsStore store(kKey, file);
    // Each of these names must be refused: empty, ending in a backslash, containing =, brackets, a
    // quote or a newline, starting with ;, or with spaces at an end or after a backslash.
    const char* badNames[] = {"",      "Sub\\",  "a=b",       "[x]", "quo\"te",
                              " lead", "trail ", "new\nline", ";c",  "x\\ y"};
    for (const char* name : badNames)
        EXPECT_FALSE(store.WriteInteger(name, 1)) << name;
    // Refused writes must not create the file at all.
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SettingsStoreTest, EraseRemovesOneValue)
{
    SettingsStore store(kKey, file);
    ASSERT_TRUE(store.WriteInteger("A", 1));
    ASSERT_TRUE(store.WriteInteger("Sub\\A", 2));
    // Erasing ignores case and removes only the top-level A, leaving Sub\A; the second erase
    // returns false because nothing is left to remove.
    EXPECT_TRUE(store.EraseValue("a"));
    EXPECT_FALSE(store.EraseValue("A"));

    SettingsStore reread(kKey, file);
    int32_t number = 0;
    EXPECT_FALSE(reread.ReadInteger("A", number));
    EXPECT_TRUE(reread.ReadInteger("Sub\\A", number));
    EXPECT_EQ(number, 2);
}

TEST_F(SettingsStoreTest, DamagedFileReadsEmptyOnceAndIsKeptAsBad)
{
    const std::string damaged = "MusicVolume = int:85\nthis line is not a setting\n";
    WriteText(file, damaged);

    SettingsStore store(kKey, file);
    int32_t number = -1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.ReadInteger("MusicVolume", number));
    EXPECT_FALSE(store.ReadInteger("SfxVolume", number));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(number, -1);
    EXPECT_NE(said.find("line 2"), std::string::npos) << said;
    EXPECT_EQ(said.find("line 2"), said.rfind("line 2")) << "warned more than once: " << said;
    EXPECT_EQ(ReadText(file), damaged); // reading never rewrites

    // Writing over a damaged file must first keep the damaged bytes in file + ".bad".
    ASSERT_TRUE(store.WriteInteger("SfxVolume", 90));
    EXPECT_EQ(ReadText(file + ".bad"), damaged);
    SettingsStore reread(kKey, file);
    EXPECT_TRUE(reread.ReadInteger("SfxVolume", number));
    EXPECT_EQ(number, 90);
}

TEST_F(SettingsStoreTest, FailedWriteKeepsOldFileAndOldValues)
{
    SettingsStore store(kKey, file);
    ASSERT_TRUE(store.WriteInteger("MusicVolume", 85));
    const std::string before = ReadText(file);

    // Exceed the file size limit so the write fails half-way (works as root too).
    rlimit oldLimit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    // SIGXFSZ would otherwise end the process when a write passes RLIMIT_FSIZE; while it is
    // ignored, the write fails with an error instead. The 512-byte limit is above the existing
    // file but below the 4000-byte string.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = oldLimit;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = store.WriteString("Big", std::string(4000, 'b'));
    // Limit and handler are restored at once, before any assertion could leave the test early.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadText(file), before);
    // Exactly one entry in the folder: the failed write must leave no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1); // no temporary
    std::string text;
    EXPECT_FALSE(store.ReadString("Big", text)); // the failed value is not kept in memory either
    SettingsStore reread(kKey, file);
    int32_t number = 0;
    EXPECT_TRUE(reread.ReadInteger("MusicVolume", number));
    EXPECT_FALSE(reread.ReadString("Big", text));

    // A folder that does not exist: every write fails, nothing crashes.
    SettingsStore nowhere(kKey, (root / "missing" / "settings.ini").string());
    EXPECT_FALSE(nowhere.WriteInteger("A", 1));
}

TEST(SettingsText, ParsesWhatItFormatsAndRejectsDamage)
{
    // Covers ; and # comments, CRLF, spaces around = and after int:, blank lines, hex and
    // character escapes, and two headers that differ only in case.
    const std::string good = "; comment\r\n# also a comment\n  Name  =  int: -12  \n\n[Sub\\Key]\n"
                             "S = str:\"a\\x41\\\\\\\"\\t\"\n[sub\\key]\nT = int:0\n";
    SettingsData data;
    std::string error;
    ASSERT_TRUE(ParseSettingsText(good, data, error)) << error;
    // Three entries: keys are lowercased (sub-key, name) pairs, so the two headers share one
    // section.
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data.at({"", "name"}).value.integer, -12);
    EXPECT_EQ(data.at({"sub\\key", "s"}).value.text, "aA\\\"\t");
    // The section keeps the spelling of its first header.
    EXPECT_EQ(data.at({"sub\\key", "t"}).subKey, "Sub\\Key"); // one spelling per section

    SettingsData again;
    ASSERT_TRUE(ParseSettingsText(FormatSettingsText(data), again, error)) << error;
    // Formatting and then parsing must give back equal data.
    EXPECT_EQ(again, data);

    const std::string_view damaged[] = {
        "x = int:2147483648",
        "x = int:+5",
        "x = int:",
        "x = 5",
        "[unclosed",
        "[]",
        "= int:1",
        "x = str:\"open",
        "x = str:\"a\" b",
        "x = str:\"\\q\"",
        "x = str:\"\\x4\"",
        "just words",
        "x\\y = int:1",
        "a = int:1\n\0"sv,
    };
    for (std::string_view text : damaged)
    {
        SettingsData out;
        // A stale entry is planted first: a failed parse must leave the output empty, with neither
        // old nor partial data.
        out[{"", "stale"}] = {};
        EXPECT_FALSE(ParseSettingsText(text, out, error)) << text;
        EXPECT_TRUE(out.empty()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

} // namespace
