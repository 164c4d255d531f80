/*
 * Keeps settings in a text file of sections and name = int: or name = str: lines, found
 * case-insensitively by a back-slash path whose last part is the value name. EnsureLoaded reads
 * the file once, on first use, into `values`, keyed by the lower-cased sub-key and name. Reads
 * search that map, while every write builds a changed copy, rewrites the whole file atomically
 * through Store and only then adopts the copy. A damaged file leaves the defaults in use, and its
 * bytes are saved aside as .bad before the first rewrite. An empty registry key makes every access
 * fail.
 */
#include "framework/app/SettingsStore.h"

#include "framework/platform/FileSystem.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Vexo
{
namespace
{

// [SECTION] Names

constexpr size_t kMaxFileBytes = 1 << 20; // far above any real settings file
// This is the longest name or sub-key that IsPlainName accepts.
constexpr size_t kMaxNameBytes = 255;

// Only A to Z are changed, so case-insensitive matching covers ASCII letters alone.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A name the file can hold as it is: printable ASCII without the characters the format uses,
// no blanks at either end, not starting like a comment. Sub-keys may contain back-slashes.
bool IsPlainName(std::string_view name, bool isSubKey)
{
    if (name.empty() || name.size() > kMaxNameBytes || IsBlank(name.front()) || IsBlank(name.back()) ||
        name.front() == ';' || name.front() == '#')
        return false;
    for (char c : name)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || c == '=' || c == '[' || c == ']' || c == '"')
            return false;
        if (c == '\\' && !isSubKey)
            return false;
    }
    return true;
}

// Splits "Sub\Key\Name" into ("Sub\Key", "Name"); false when the parts cannot be stored.
bool SplitValueName(std::string_view full, std::string_view& subKey, std::string_view& name)
{
    // The last back-slash separates. A leading one ("\Name") gives an empty sub-key and addresses
    // the same value as "Name", while a trailing one leaves an empty name and fails.
    const size_t slash = full.rfind('\\');
    subKey = slash == std::string_view::npos ? std::string_view() : full.substr(0, slash);
    name = slash == std::string_view::npos ? full : full.substr(slash + 1);
    return IsPlainName(name, false) && (subKey.empty() || IsPlainName(subKey, true));
}

// Stores a value; an existing entry or sub-key keeps the spelling it was first given.
void PutEntry(SettingsData& data, std::string_view subKey, std::string_view name, const SettingsValue& value)
{
    // The map key is the lower-cased pair, so "Video\Mode" and "VIDEO\mode" are one entry.
    std::string lowerSub = Lower(subKey);
    std::pair<std::string, std::string> id{lowerSub, Lower(name)};
    auto existing = data.find(id);
    if (existing != data.end())
    {
        existing->second.value = value;
        return;
    }
    std::string subSpelling(subKey);
    // The first entry of the same section, if any, lends its sub-key spelling, giving one header
    // per section. Writing "VIDEO\Depth" next to a stored "Video\Mode" saves it under [Video].
    auto sameSection = data.lower_bound({lowerSub, std::string()});
    if (sameSection != data.end() && sameSection->first.first == lowerSub)
        subSpelling = sameSection->second.subKey;
    data.emplace(std::move(id), SettingsEntry{std::move(subSpelling), std::string(name), value});
}

// [SECTION] Values

bool ParseInteger(std::string_view text, int32_t& out)
{
    // A leading '+' is refused. The value is parsed into a wider type and then range-checked, so
    // "2147483648" fails while "-2147483648" passes, and a number too big for long long fails in
    // from_chars.
    if (text.empty() || text.front() == '+')
        return false;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads "\"...\"" with escapes; the closing quote must end the text.
bool ParseQuoted(std::string_view text, std::string& out, const char*& problem)
{
    out.clear();
    if (text.empty() || text.front() != '"')
    {
        problem = "a string must start with '\"'";
        return false;
    }
    // The loop starts after the opening quote. Success needs the closing quote to be the last
    // character, so anything after it fails.
    for (size_t i = 1; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '"')
        {
            if (i + 1 != text.size())
            {
                problem = "text after the closing quote";
                return false;
            }
            return true;
        }
        if (c != '\\')
        {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            {
                problem = "control character in a string";
                return false;
            }
            out += c;
            continue;
        }
        // A back-slash at the very end leaves the loop and is reported as a missing closing quote.
        if (++i >= text.size())
            break;
        switch (text[i])
        {
        case '\\':
            out += '\\';
            break;
        case '"':
            out += '"';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'x':
        {
            const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0)
            {
                problem = "\\x needs two hexadecimal digits";
                return false;
            }
            // Any byte value can be produced this way, NUL and control characters included,
            // although the raw-character check above refuses them.
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            problem = "unknown escape in a string";
            return false;
        }
    }
    problem = "string without a closing quote";
    return false;
}

void AppendQuoted(std::string& out, std::string_view text)
{
    // Every byte outside printable ASCII becomes \x with two upper-case digits (0xE9 as \xE9).
    // This keeps the file ASCII, and ParseQuoted restores each byte exactly.
    static const char kHex[] = "0123456789ABCDEF";
    out += '"';
    for (char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte > 0x7E)
            {
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 15];
            }
            else
                out += c;
        }
    }
    out += '"';
}

// [SECTION] File

enum class ReadOutcome
{
    Read,
    Missing,
    Failed,
};

ReadOutcome ReadFileBytes(const std::string& path, std::string& out, std::string& reason)
{
    out.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        // Only a missing file counts as a first run; any other open failure is reported with its
        // system message.
        if (errno == ENOENT)
            return ReadOutcome::Missing;
        reason = std::strerror(errno);
        return ReadOutcome::Failed;
    }
    char chunk[16384];
    size_t got = 0;
    // Reading stops once more than kMaxFileBytes have been gathered. The surplus then makes
    // ParseSettingsText reject the text as too large, so it is never silently truncated.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && out.size() <= kMaxFileBytes)
        out.append(chunk, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
    {
        reason = "read error";
        return ReadOutcome::Failed;
    }
    return ReadOutcome::Read;
}

std::span<const uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

} // namespace

// [SECTION] Text format

bool ParseSettingsText(std::string_view text, SettingsData& out, std::string& error)
{
    out.clear();
    error.clear();
    if (text.size() > kMaxFileBytes)
    {
        error = "file too large";
        return false;
    }
    std::string section;
    size_t lineNumber = 0;
    size_t start = 0;
    // The `<=` also handles the piece after the last newline, so text without a final newline
    // keeps its last line, and a trailing newline yields one empty line that is skipped.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);

        // Any error clears `out`, so a caller never sees a half-parsed file.
        auto fail = [&](const char* problem)
        {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            out.clear();
            return false;
        };
        if (raw.find('\0') != std::string_view::npos)
            return fail("NUL byte");
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;

        if (line.front() == '[')
        {
            // A bare "[" fails here, and "[]" gets past but fails as a bad section name. So values
            // without a sub-key can only come before the first header.
            if (line.back() != ']' || line.size() < 2)
                return fail("a section header must end with ']'");
            std::string_view name = line.substr(1, line.size() - 2);
            if (!IsPlainName(name, true))
                return fail("bad section name");
            section = name;
            continue;
        }

        // The first '=' splits the line, so a value name can never contain one, while a string
        // value may.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return fail("expected 'name = int:...' or 'name = str:\"...\"'");
        std::string_view name = Trim(line.substr(0, equals));
        std::string_view valueText = Trim(line.substr(equals + 1));
        if (!IsPlainName(name, false))
            return fail("bad value name");

        SettingsValue value;
        if (valueText.starts_with("int:"))
        {
            if (!ParseInteger(Trim(valueText.substr(4)), value.integer))
                return fail("bad 32-bit integer");
        }
        else if (valueText.starts_with("str:"))
        {
            value.type = SettingsValue::Type::String;
            const char* problem = "";
            if (!ParseQuoted(Trim(valueText.substr(4)), value.text, problem))
                return fail(problem);
        }
        else
            return fail("a value must start with 'int:' or 'str:'");
        // A repeated name, even in other case, overwrites the earlier value but keeps the first
        // spelling.
        PutEntry(out, section, name, value);
    }
    return true;
}

std::string FormatSettingsText(const SettingsData& data)
{
    std::string text = "; Settings. The program rewrites this file whenever a setting changes;\n"
                       "; edit it only while the program is not running.\n";
    const std::string* section = nullptr; // lower-cased sub-key of the current section
    // The map is ordered by lower-cased sub-key, so each section's entries arrive together. The
    // empty sub-key sorts first, so its entries are written before any header, which is where
    // ParseSettingsText accepts them.
    for (const auto& [id, entry] : data)
    {
        if (section == nullptr || *section != id.first)
        {
            // This points into a key of the map, which the loop does not change, so it stays
            // valid.
            section = &id.first;
            if (!id.first.empty())
                text += "\n[" + entry.subKey + "]\n";
        }
        text += entry.name;
        if (entry.value.type == SettingsValue::Type::Integer)
            text += " = int:" + std::to_string(entry.value.integer) + "\n";
        else
        {
            text += " = str:";
            AppendQuoted(text, entry.value.text);
            text += '\n';
        }
    }
    return text;
}

// [SECTION] Store

SettingsStore::SettingsStore(std::string registryKey, std::string filePath)
    : key(std::move(registryKey)), path(std::move(filePath))
{
}

const std::string& SettingsStore::GetFilePath()
{
    // Resolved on first use only; a path given to the constructor is kept.
    if (path.empty())
        path = ConfigDir() + "settings.ini";
    return path;
}

void SettingsStore::EnsureLoaded()
{
    // `loaded` is set before reading, so a failed or damaged read is not retried and the defaults
    // stay for the session.
    if (loaded || key.empty())
        return;
    loaded = true;

    std::string contents, reason;
    switch (ReadFileBytes(GetFilePath(), contents, reason))
    {
    case ReadOutcome::Missing:
        return; // first run: defaults, and the first write creates the file
    case ReadOutcome::Failed:
        std::fprintf(stderr, "Settings: cannot read %s (%s); using the defaults.\n", path.c_str(),
                     reason.c_str());
        return;
    case ReadOutcome::Read:
        break;
    }
    std::string error;
    if (!ParseSettingsText(contents, values, error))
    {
        std::fprintf(stderr,
                     "Settings: %s is damaged (%s); using the defaults. It is kept as %s.bad when the "
                     "settings are next saved.\n",
                     path.c_str(), error.c_str(), path.c_str());
        // The parse has already cleared `values`; the raw text is held until Store saves it aside.
        fileIsBad = true;
        badContents = std::move(contents);
    }
}

const SettingsValue* SettingsStore::Find(std::string_view name)
{
    EnsureLoaded();
    std::string_view subKey, valueName;
    if (key.empty() || !SplitValueName(name, subKey, valueName))
        return nullptr;
    auto it = values.find({Lower(subKey), Lower(valueName)});
    return it == values.end() ? nullptr : &it->second.value;
}

bool SettingsStore::Store(const SettingsData& changed)
{
    // If saving the .bad copy fails, the settings file is left alone and the flag stays set, so
    // the next write tries again.
    if (fileIsBad)
    {
        // Whatever the user had stays on disk before the damaged file is replaced.
        if (!WriteFileAtomic(path + ".bad", AsBytes(badContents)))
            return false;
        fileIsBad = false;
        badContents.clear();
    }
    if (!WriteFileAtomic(GetFilePath(), AsBytes(FormatSettingsText(changed))))
        return false;
    // `values` changes only after the write succeeded, so a failed write leaves memory and disk as
    // they were.
    values = changed;
    return true;
}

bool SettingsStore::WriteInteger(std::string_view name, int32_t value)
{
    EnsureLoaded();
    std::string_view subKey, valueName;
    if (key.empty() || !SplitValueName(name, subKey, valueName))
        return false;
    // Changes go to a copy, which Store adopts only on success.
    SettingsData changed = values;
    PutEntry(changed, subKey, valueName, SettingsValue{SettingsValue::Type::Integer, value, {}});
    return Store(changed);
}

bool SettingsStore::WriteFlag(std::string_view name, bool value)
{
    return WriteInteger(name, value ? 1 : 0);
}

bool SettingsStore::WriteString(std::string_view name, std::string_view value)
{
    EnsureLoaded();
    std::string_view subKey, valueName;
    // Overlong strings are refused outright, while reads of long stored strings truncate instead.
    if (key.empty() || value.size() > kMaxWriteStringBytes || !SplitValueName(name, subKey, valueName))
        return false;
    SettingsData changed = values;
    PutEntry(changed, subKey, valueName, SettingsValue{SettingsValue::Type::String, 0, std::string(value)});
    return Store(changed);
}

bool SettingsStore::ReadInteger(std::string_view name, int32_t& value)
{
    const SettingsValue* found = Find(name);
    if (found == nullptr || found->type != SettingsValue::Type::Integer)
        return false;
    value = found->integer;
    return true;
}

bool SettingsStore::ReadFlag(std::string_view name, bool& value)
{
    int32_t number = 0;
    if (!ReadInteger(name, number))
        return false;
    // Any non-zero integer reads as true; a string value under the name makes the read fail.
    value = number != 0;
    return true;
}

bool SettingsStore::ReadString(std::string_view name, std::string& value)
{
    const SettingsValue* found = Find(name);
    if (found == nullptr || found->type != SettingsValue::Type::String)
        return false;
    // Stored text longer than kMaxReadStringBytes is cut to that length rather than refused.
    value.assign(found->text, 0, kMaxReadStringBytes);
    return true;
}

bool SettingsStore::EraseValue(std::string_view name)
{
    EnsureLoaded();
    std::string_view subKey, valueName;
    if (key.empty() || !SplitValueName(name, subKey, valueName))
        return false;
    SettingsData changed = values;
    // Erasing a value that is absent fails and writes nothing.
    if (changed.erase({Lower(subKey), Lower(valueName)}) == 0)
        return false;
    return Store(changed);
}

} // namespace Vexo
