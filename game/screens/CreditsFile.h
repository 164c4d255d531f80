#pragma once

// The credits list, "data\credits.xml": a flat sequence of elements, each holding its text
// directly, with no enclosing element:
//
//   <h>DEVELOPMENT</h>              a heading
//   <t>Programming</t><l>Ann</l>    a title, and the line that shares its row
//   <l>and Bob</l>                  a line
//   <b/>                            a blank line
//
// A start tag sets the kind of what follows, and only a text directly after it becomes a line:
// a tag that directly follows another start tag is not read as a line. The file is outside
// input: a file the reader cannot follow gives no lines at all, and at most kMaxCreditLines
// lines are kept.

#include <string>
#include <string_view>
#include <vector>

namespace Vexo
{
class XMLParser;
}

namespace IronBarrage
{

enum CreditKind : int
{
    CREDIT_HEADING = 0, // h
    CREDIT_TITLE = 1,   // t: shares its row with the next line
    CREDIT_LINE = 2,    // l
    CREDIT_BLANK = 3,   // b
};

struct CreditLine
{
    std::string text;
    int kind = CREDIT_LINE;
};

inline constexpr size_t kMaxCreditLines = 4096;

// Reads the lines from a parser that has its source; none when the parser fails.
std::vector<CreditLine> ReadCredits(Vexo::XMLParser& parser);
std::vector<CreditLine> ParseCredits(std::string_view text);
// A program path, e.g. "data\\credits.xml"; none when the file cannot be read.
std::vector<CreditLine> LoadCredits(std::string_view path);

} // namespace IronBarrage
