/*
 * Handles two jobs: splitting command texts into (name, value) pairs, and naming the numbered demo
 * files prefix + N + ".dmo". SplitCommandLine scans a joined text with quote handling.
 * SplitProcessArguments splits each process argument at its first '='. JoinProcessArguments builds
 * a text that ParameterText can strip the program name from. NumberOf and ParseCount drive
 * ListNumberedDemoFiles, and the record and play helpers pick a path from its sorted numbers.
 */
#include "framework/app/CommandLine.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Vexo
{
namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string InFolder(const std::string& folder, std::string_view prefix, int number)
{
    std::string path = folder;
    // An empty folder gives a bare relative name such as "demo3.dmo".
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += prefix;
    path += std::to_string(number);
    path += ".dmo";
    return path;
}

// "123" from prefix + "123" + ".dmo"; -1 when the name has another form.
int NumberOf(std::string_view fileName, std::string_view prefix)
{
    constexpr std::string_view kExtension = ".dmo";
    if (!fileName.starts_with(prefix) || !fileName.ends_with(kExtension))
        return -1;
    std::string_view digits = fileName.substr(prefix.size());
    // Catches a prefix that overlaps the extension. With prefix "a.dmo" and file "a.dmo", the
    // digits are empty and remove_suffix would go out of range.
    if (digits.size() < kExtension.size())
        return -1;
    digits.remove_suffix(kExtension.size());
    if (digits.starts_with('0'))
        return -1; // "07" would be written back as "7"
    return ParseCount(digits, -1);
}

} // namespace

void SplitCommandLine(std::string_view text, const CommandOptionHandler& apply)
{
    std::string name, value;
    bool quoted = false;
    bool inValue = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        bool ended = false;
        if (c == '"')
        {
            quoted = !quoted;
            // Only a closing quote ends the parameter. For -demofile="my demo.dmo", the opening
            // quote turns on quoting, the blank goes into the value, and the closing quote
            // delivers ("-demofile", "my demo.dmo").
            ended = !quoted;
        }
        else if (IsBlank(c) && !quoted)
            ended = true;
        else if (c == '=' && !quoted && !inValue)
            inValue = true;
        else
            (inValue ? value : name) += c;

        // The last character also finishes the parameter, so a final one without a trailing blank
        // is delivered, and so is one inside an unclosed quote.
        if (ended || i + 1 == text.size())
        {
            // inValue lets "name=" through with an empty value, and a lone "=" as two empty
            // strings.
            if (!name.empty() || !value.empty() || inValue)
                apply(name, value);
            name.clear();
            value.clear();
            inValue = false;
        }
    }
}

void SplitProcessArguments(int argc, const char* const* argv, const CommandOptionHandler& apply)
{
    for (int i = 1; i < argc && argv != nullptr; ++i)
    {
        if (argv[i] == nullptr || argv[i][0] == '\0')
            continue;
        std::string_view argument = argv[i];
        const size_t equals = argument.find('=');
        if (equals == std::string_view::npos)
            apply(std::string(argument), std::string());
        else
            apply(std::string(argument.substr(0, equals)), std::string(argument.substr(equals + 1)));
    }
}

std::string JoinProcessArguments(int argc, const char* const* argv)
{
    std::string text;
    for (int i = 0; i < argc && argv != nullptr; ++i)
    {
        std::string_view argument = argv[i] != nullptr ? argv[i] : "";
        if (i > 0)
            text += ' ';
        const bool hasBlank = std::any_of(argument.begin(), argument.end(), IsBlank);
        // An empty argument after the program name is written bare, which leaves two blanks in a
        // row.
        if (!hasBlank && !(i == 0 && argument.empty()))
        {
            text += argument;
            continue;
        }
        const size_t equals = argument.find('=');
        // The switch name stays outside the quotes only when it has no blank of its own. The
        // program name (i == 0) is always quoted whole.
        if (i > 0 && equals != std::string_view::npos &&
            std::none_of(argument.begin(), argument.begin() + static_cast<std::ptrdiff_t>(equals), IsBlank))
        {
            text += argument.substr(0, equals + 1);
            argument.remove_prefix(equals + 1);
        }
        text += '"';
        text += argument;
        text += '"';
    }
    return text;
}

std::string_view ParameterText(std::string_view commandText)
{
    size_t at = 0;
    if (!commandText.empty() && commandText.front() == '"')
    {
        const size_t closing = commandText.find('"', 1);
        // With an unclosed quote, the whole text counts as the program name and the parameter text
        // is empty.
        at = closing == std::string_view::npos ? commandText.size() : closing + 1;
    }
    // Only a space separates the program name here, not a tab.
    const size_t blank = commandText.find(' ', at);
    return blank == std::string_view::npos ? std::string_view() : commandText.substr(blank + 1);
}

int ParseCount(std::string_view value, int fallback)
{
    // At most 9 digits keeps the number below 1e9, inside int range. Zero falls to `fallback` at
    // the end.
    if (value.empty() || value.size() > 9)
        return fallback;
    int number = 0;
    for (char c : value)
    {
        if (c < '0' || c > '9')
            return fallback;
        number = number * 10 + (c - '0');
    }
    return number > 0 ? number : fallback;
}

std::vector<int> ListNumberedDemoFiles(const std::string& folder, std::string_view prefix)
{
    std::vector<int> numbers;
    std::error_code error;
    // A folder that cannot be opened, or an error mid-walk, ends the loop with the numbers
    // gathered so far.
    std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error))
    {
        const int number = NumberOf(it->path().filename().string(), prefix);
        // Drops the -1 of other names. A failed type check counts as not a regular file.
        if (number > 0 && it->is_regular_file(error))
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string RecordNumberedDemoFile(const std::string& folder, std::string_view prefix, int keep)
{
    if (keep <= 0)
        keep = 5;
    std::vector<int> numbers = ListNumberedDemoFiles(folder, prefix);
    // The next number follows the highest one, so gaps left by deletions are never reused.
    const int next = numbers.empty() ? 1 : numbers.back() + 1;
    // With 7 files and keep 5, i runs 0 to 2 and deletes the three lowest, leaving 4 before the
    // new recording. Failed removals are ignored.
    for (size_t i = 0; i + static_cast<size_t>(keep) <= numbers.size(); ++i)
    {
        std::error_code error;
        std::filesystem::remove(InFolder(folder, prefix, numbers[i]), error);
    }
    return InFolder(folder, prefix, next);
}

std::string PlayNumberedDemoFile(const std::string& folder, std::string_view prefix, int n)
{
    if (n <= 0)
        n = 1;
    std::vector<int> numbers = ListNumberedDemoFiles(folder, prefix);
    const int highest = numbers.empty() ? 0 : numbers.back();
    // Counts by number, not by position: with files 3, 4 and 7 and n = 2, the result names 6. With
    // no files and n = 1, it names 0.
    return InFolder(folder, prefix, highest - (n - 1));
}

} // namespace Vexo
