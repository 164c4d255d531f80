#pragma once

// Reading the program's command line: the switches of the application ("-play", "-record",
// "-recnum=n", "-playnum=n", "-demofile=name", "-screensaver", "-crash") arrive as (name, value)
// pairs, the value being the text after '='. Also the numbered demo files that "-recnum" and
// "-playnum" rotate through.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vexo
{

using CommandOptionHandler = std::function<void(const std::string& name, const std::string& value)>;

// Walks a command text character by character. A double quote toggles quoting, and a closing
// quote ends the parameter; an unquoted blank ends the parameter; the first unquoted '=' of a
// parameter switches from its name to its value and is dropped (any other '=' is kept); every
// other character is added to the name or the value. Each finished parameter, and the one at the
// last character, goes to `apply`. Empty parameters (two blanks in a row, a blank after a closing
// quote, a trailing blank) are skipped.
void SplitCommandLine(std::string_view text, const CommandOptionHandler& apply);

// Each process argument after the program name is one parameter, split at its first '='; empty
// arguments are skipped. Blanks and quotes inside an argument are plain characters.
void SplitProcessArguments(int argc, const char* const* argv, const CommandOptionHandler& apply);

// The command text of a process: the arguments joined by blanks, an argument with a blank
// quoted (after its '=' when it has a switch name, as in -demofile="my demo.dmo"). The result
// starts with the program name, so ParameterText gives back the parameters.
std::string JoinProcessArguments(int argc, const char* const* argv);

// Skips the program name of a command text: past the closing quote when the text starts with a
// double quote, then everything after the first blank is the parameter text.
std::string_view ParameterText(std::string_view commandText);

// The value of "-recnum" or "-playnum": a positive decimal number, else `fallback`.
int ParseCount(std::string_view value, int fallback);

// Numbers N of the files prefix + N + ".dmo" in `folder`, ascending.
std::vector<int> ListNumberedDemoFiles(const std::string& folder, std::string_view prefix);

// "-recnum": makes room so that at most `keep` numbered files remain after recording (deleting
// the lowest numbers first; keep <= 0 means 5) and returns the path of the next file,
// prefix + (highest + 1) + ".dmo" in `folder`.
std::string RecordNumberedDemoFile(const std::string& folder, std::string_view prefix, int keep);

// "-playnum": the path of the n-th newest numbered file (1 the newest; n <= 0 means 1),
// prefix + (highest - (n - 1)) + ".dmo" in `folder`. The file need not exist.
std::string PlayNumberedDemoFile(const std::string& folder, std::string_view prefix, int n);

} // namespace Vexo
