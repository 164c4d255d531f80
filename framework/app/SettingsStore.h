#pragma once

// The persistent key-value store behind the application's settings, kept in a small text file
// of our own ("settings.ini" in the user's config folder):
//
//     ; comment
//     MusicVolume = int:85
//     LastUser = str:"Ann \"the tank\" Lee"
//
//     [Test3D]
//     Version = int:3
//
// A value name may carry a sub-key: in "Test3D\Version" the part before the last back-slash is
// the sub-key ("[Test3D]" above), the part after it the value's name. Names match ignoring ASCII
// case. Integers are 32-bit; a flag is stored as the integer 0 or 1 and reads as "not 0"; strings
// escape back-slashes, quotes and every byte outside printable ASCII (\\ \" \n \r \t \xHH).
//
// Every successful write replaces the file atomically. A file that cannot be read or parsed reads
// as empty (said once on stderr) and stays untouched until the next write, which first keeps a
// copy of it as "settings.ini.bad". Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Vexo
{

struct SettingsValue
{
    enum class Type
    {
        Integer,
        String,
    };
    Type type = Type::Integer;
    int32_t integer = 0;
    std::string text;

    bool operator==(const SettingsValue&) const = default;
};

// The parsed content of a settings file, keyed by (sub-key, name) lower-cased; each entry keeps
// the spelling it was first written with.
struct SettingsEntry
{
    std::string subKey; // "" for values directly under the settings key
    std::string name;
    SettingsValue value;

    bool operator==(const SettingsEntry&) const = default;
};
using SettingsData = std::map<std::pair<std::string, std::string>, SettingsEntry>;

// Parses the text of a settings file. On a fault the result is false, `out` is empty and `error`
// names the line and the problem.
bool ParseSettingsText(std::string_view text, SettingsData& out, std::string& error);

// Writes settings data as file text; ParseSettingsText reads it back unchanged.
std::string FormatSettingsText(const SettingsData& data);

class SettingsStore
{
public:
    // An empty registry key stores nothing (every operation fails). An empty file path means
    // ConfigDir() + "settings.ini", looked up on first use.
    explicit SettingsStore(std::string registryKey = {}, std::string filePath = {});

    void SetRegistryKey(std::string registryKey) { key = std::move(registryKey); }
    const std::string& GetRegistryKey() const { return key; }
    const std::string& GetFilePath();

    // Writes return false when nothing was stored: empty key, a name the file cannot hold (empty,
    // control characters, '=', '[', ']', '"', blanks at either end), a string over 4096 bytes, or
    // a failed file write (the stored values then stay as they were).
    bool WriteInteger(std::string_view name, int32_t value);
    bool WriteFlag(std::string_view name, bool value);
    bool WriteString(std::string_view name, std::string_view value);

    // Reads return false, leaving `value` untouched, when the value is absent or of another type.
    bool ReadInteger(std::string_view name, int32_t& value);
    bool ReadFlag(std::string_view name, bool& value);
    bool ReadString(std::string_view name, std::string& value); // at most 255 bytes

    // Removes a value; false when it was absent or the file could not be written.
    bool EraseValue(std::string_view name);

    static constexpr size_t kMaxReadStringBytes = 255;
    static constexpr size_t kMaxWriteStringBytes = 4096;

private:
    void EnsureLoaded();
    const SettingsValue* Find(std::string_view name);
    bool Store(const SettingsData& changed);

    std::string key;
    std::string path;
    bool loaded = false;
    bool fileIsBad = false;  // the file on disk could not be parsed: keep a copy before replacing it
    std::string badContents; // its bytes, for that copy
    SettingsData values;
};

} // namespace Vexo
