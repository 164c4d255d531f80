/*
 * Exercises the font descriptor text layer: splitting source text into statements tagged with the
 * line where each ends, parsing one statement into nested word and list elements, classifying and
 * unquoting words, and reading integers and reals. SplitDescriptorStatements passes each statement
 * to a callback, and a false return stops the split. ParseDescriptorStatement fills a
 * ListDataElement or sets a fixed error string. Each test runs a table of inputs and streams the
 * input, so a failing case names itself.
 */
#include "framework/text/FontDescriptor.h"
#include "framework/text/NumberReaders.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Vexo
{
namespace
{

using Statements = std::vector<std::pair<std::string, int>>;

// Collects every statement the splitter yields, in order, with the line on which it ended. The
// callback always returns true, so the whole text is consumed.
Statements Split(const std::string& text)
{
    Statements out;
    SplitDescriptorStatements(text,
                              [&](const std::string& statement, int line)
                              {
                                  out.emplace_back(statement, line);
                                  return true;
                              });
    return out;
}

// Words and lists in a compact form: words as written, lists in brackets.
std::string Show(const DataElement& e)
{
    if (!e.IsList())
        return static_cast<const SingleDataElement&>(e).value;
    const auto& list = static_cast<const ListDataElement&>(e);
    std::string out = "[";
    for (size_t i = 0; i < list.Size(); ++i)
        out += (i ? " " : "") + Show(list[i]);
    return out + "]";
}

TEST(DescriptorStatements, CommentsQuotesAndLines)
{
    struct Case
    {
        const char* text;
        Statements expected;
    } cases[] = {
        {"A 1;B 2;", {{"A 1", 1}, {"B 2", 1}}},
        // A line starting with '#' is a comment even when it holds a ';'.
        {"# note; still a note\nA 1;", {{"A 1", 2}}},
        {"   \t# indented comment\nA 1;", {{"A 1", 2}}},
        // ';' inside either kind of quotes does not end the statement.
        {"A 'x;y' \"p;q\";", {{"A 'x;y' \"p;q\"", 1}}},
        // A backslash in quotes escapes the quote; both stay for the statement parser.
        {"A '\\';';B;", {{"A '\\';'", 1}, {"B", 1}}},
        // Statements span lines; the line number is where they end. CRs are ignored.
        {"A\r\n  (1\r\n 2);\r\n", {{"A\n(1\n2)", 3}}},
        // Blank and comment lines inside a statement leave nothing in it.
        {"A\n\n  \t\n(1\n# note\n\n2);", {{"A\n(1\n2)", 7}}},
        // Empty statements and a trailing statement without ';'.
        {";; \n ;A", {{"A", 2}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split(c.text), c.expected) << c.text;
}

TEST(DescriptorStatements, StopsWhenExecutionFails)
{
    int calls = 0;
    // The callback returns true for A (calls becomes 1) and false for B (calls becomes 2). C is
    // never handed over, and the splitter reports that it did not finish.
    bool finished = SplitDescriptorStatements("A;B;C;", [&](const std::string&, int) { return ++calls < 2; });
    EXPECT_FALSE(finished);
    EXPECT_EQ(calls, 2);
}

TEST(DescriptorParser, Elements)
{
    struct Case
    {
        const char* statement;
        const char* expected;
    } cases[] = {
        {"Define Widths (5 6 7)", "[Define Widths [5 6 7]]"},
        {"a,b\t\nc", "[a b c]"},
        {"X ((1 2) (3 4)) ()", "[X [[1 2] [3 4]] []]"},
        {"X 'a b' \"c,d\"", "[X 'a b' \"c,d\"]"},
        {"X \\(a\\) 'it\\'s'", "[X (a) 'it's']"},
        {"X (1)(2)", "[X [1] [2]]"},
        {"", "[]"},
    };
    for (const Case& c : cases)
    {
        ListDataElement elements;
        std::string error;
        // ASSERT stops the test at the first statement that fails to parse and prints the parser's
        // error beside it.
        ASSERT_TRUE(ParseDescriptorStatement(c.statement, elements, error)) << c.statement << ": " << error;
        EXPECT_EQ(Show(elements), c.expected) << c.statement;
    }
}

TEST(DescriptorParser, Errors)
{
    struct Case
    {
        std::string statement;
        const char* error;
    } cases[] = {
        {"Define A(1)", "Unexpected List Start"},
        {"Define A 1)", "Unexpected List End"},
        {"Define A 'x", "Unterminated Single Quotes"},
        {"Define A \"x", "Unterminated Double Quotes"},
        {"Define A (1 (2)", "Unterminated List"},
        {"X " + std::string(200, '('), "List Nested Too Deeply"},
    };
    // The first case fails because '(' follows a word with no separator, while (1)(2) in the
    // element cases shows that a list may directly follow a list end. The 200 opening brackets hit
    // the depth limit before the missing closers are noticed.
    for (const Case& c : cases)
    {
        ListDataElement elements;
        std::string error;
        EXPECT_FALSE(ParseDescriptorStatement(c.statement, elements, error)) << c.statement;
        EXPECT_EQ(error, c.error) << c.statement;
    }
}

TEST(DescriptorWords, LiteralsAndUnquoting)
{
    // Signed decimals and quoted words count as literals; a bare word or one led by an underscore
    // does not.
    EXPECT_TRUE(IsDescriptorLiteral("12"));
    EXPECT_TRUE(IsDescriptorLiteral("-1"));
    EXPECT_TRUE(IsDescriptorLiteral("+1"));
    EXPECT_TRUE(IsDescriptorLiteral("'a'"));
    EXPECT_TRUE(IsDescriptorLiteral("\"a\""));
    EXPECT_FALSE(IsDescriptorLiteral("a"));
    EXPECT_FALSE(IsDescriptorLiteral("_1"));
    // Inside single quotes a doubled quote collapses to one, so '''' yields a single quote. Double
    // quotes leave single quotes untouched, and an unquoted word comes back as is.
    EXPECT_EQ(UnquoteWord("'it''s'"), "it's");
    EXPECT_EQ(UnquoteWord("''''"), "'");
    EXPECT_EQ(UnquoteWord("\"a'b\""), "a'b");
    EXPECT_EQ(UnquoteWord("''"), "");
    EXPECT_EQ(UnquoteWord("plain"), "plain");
}

TEST(NumberReaders, Integers)
{
    struct Case
    {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0},
        {"-12", true, -12},
        {"0x1F", true, 31},
        {"0XfF", true, 255},
        {"0xFFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+1", false, 0},
        {"1.5", false, 0},
        {" 1", false, 0},
        {"0x", false, 0},
        {"0x1G", false, 0},
        {"0x100000000", false, 0},
        {"-0x1", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases)
    {
        // Starting from 77 shows that the reader writes the value even on failure, where the table
        // expects 0. Hex takes up to 32 bits and wraps, so 0xFFFFFFFF reads as -1, while a decimal
        // beyond the int range fails.
        int value = 77;
        EXPECT_EQ(StringToInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(NumberReaders, Reals)
{
    struct Case
    {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1", true, 1.0},   {"0.5", true, 0.5},  {"-0.25", true, -0.25}, {"2.", true, 2.0},
        {".5", false, 0.0}, {"1e3", false, 0.0}, {"", false, 0.0},       {"1.2.3", false, 0.0},
        {"-", false, 0.0},  {"+1", false, 0.0},
    };
    for (const Case& c : cases)
    {
        // Reals need a leading digit and accept neither an exponent nor a plus sign, though a
        // trailing point as in 2. is fine; failures again leave 0.
        double value = 77;
        EXPECT_EQ(StringToDouble(c.text, value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

} // namespace
} // namespace Vexo
