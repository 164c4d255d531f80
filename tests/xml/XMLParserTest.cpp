/*
 * Tests XMLParser by pulling elements one at a time with NextElement and turning each into a short
 * string through Describe, so whole parses compare as lists of strings. Table-driven cases cover
 * well-formed input, with attribute quirks, entity references and blank collapsing, and malformed
 * input, with the exact error text and the number of elements returned before the failure. Further
 * tests cover the section path of open elements, line counting, a failure that holds until a new
 * source is set, and opening a file by a path whose letter case differs from the one on disk.
 */
#include "framework/xml/XMLParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Vexo
{
namespace
{

// One element in a compact, comparable form: "S:name{a=1,b=2}", "E:name", "T:text",
// "I:target|rest"; plus the section it began in when asked for.
std::string Describe(const XMLElement& e, bool withSection = false)
{
    std::string out;
    switch (e.type)
    {
    case XMLElementType::Start:
        out = "S:" + e.value;
        if (!e.attributeOrder.empty())
        {
            out += "{";
            for (size_t i = 0; i < e.attributeOrder.size(); ++i)
                out += (i ? "," : "") + e.attributeOrder[i] + "=" + e.GetAttribute(e.attributeOrder[i]);
            out += "}";
        }
        break;
    case XMLElementType::End:
        out = "E:" + e.value;
        break;
    case XMLElementType::Text:
        out = "T:" + e.value;
        break;
    case XMLElementType::Instruction:
        // value holds the target and instruction the rest of the tag, its leading blank included.
        out = "I:" + e.value + "|" + e.instruction;
        break;
    default:
        out = "?";
        break;
    }
    // section is the path of open elements, added only when the section test asks for it.
    if (withSection)
        out += "@" + e.section;
    return out;
}

struct ParseResult
{
    std::vector<std::string> elements;
    bool failed = false;
    std::string error;
    int line = 0;
};

ParseResult Parse(const std::string& text, bool withSection = false)
{
    XMLParser parser;
    parser.SetStringSource(text);
    ParseResult result;
    XMLElement element;
    int guard = 0;
    // The guard stops after 999 recorded elements, so a parser that never reports an end cannot
    // hang the test.
    while (parser.NextElement(element) && ++guard < 1000)
        result.elements.push_back(Describe(element, withSection));
    // NextElement returns false both at a clean end and on an error, so the outcome is read only
    // after the loop.
    result.failed = parser.HasFailed();
    result.error = parser.GetErrorText();
    result.line = parser.GetCurrentLineNum();
    return result;
}

struct WellFormedCase
{
    const char* name;
    const char* input;
    // The Describe strings expected, in order.
    std::vector<std::string> expected;
};

class XMLWellFormed : public testing::TestWithParam<WellFormedCase>
{
};

TEST_P(XMLWellFormed, YieldsElements)
{
    const WellFormedCase& c = GetParam();
    ParseResult r = Parse(c.input);
    EXPECT_FALSE(r.failed) << r.error;
    EXPECT_EQ(r.elements, c.expected);
}

// Single quotes stay part of the value while double quotes are stripped; a slash inside quotes
// does not close the tag; an attribute without "=" reads empty; "=" after a finished value opens
// an attribute with an empty name; a comment needs a blank after "<!--" or it parses as a tag;
// blanks in text collapse except inside double quotes; &nbsp; gives a space and &cr; a newline; an
// unknown reference leaves a lone "&"; a byte above 127 passes through.
const WellFormedCase kWellFormed[] = {
    {"QuotedAndBareSelfClosing",
     "<Craft name=\"Tank\" points=10/>",
     {"S:Craft{name=Tank,points=10}", "E:Craft"}},
    {"SingleQuotesStay", "<A v='x'></A>", {"S:A{v='x'}", "E:A"}},
    {"SelfClosingName", "<Br/>", {"S:Br", "E:Br"}},
    {"SelfClosingLoneSlash", "<Br a=1 />", {"S:Br{a=1}", "E:Br"}},
    {"SelfClosingAfterQuotedValue", "<Br a=\"1\"/>", {"S:Br{a=1}", "E:Br"}},
    {"QuotedSlashIsNotSelfClosing", "<A p=\"dir/\"></A>", {"S:A{p=dir/}", "E:A"}},
    {"SelfClosingAfterBareName", "<A flag/>", {"S:A{flag=}", "E:A"}},
    {"BareAttributes", "<A x y=2 z></A>", {"S:A{x=,y=2,z=}", "E:A"}},
    {"RepeatedAttributeKeepsLast", "<A x=1 x=2></A>", {"S:A{x=2,x=2}", "E:A"}},
    {"BlanksAroundEquals", "<A x = 1 y=\"a b\"></A>", {"S:A{x=1,y=a b}", "E:A"}},
    {"EqualsAfterFinishedValueStartsUnnamedAttribute", "<A x=1 =2></A>", {"S:A{x=1,=2}", "E:A"}},
    {"EqualsAfterQuotedValue", "<A x=\"1\" =2 y=3></A>", {"S:A{x=1,=2,y=3}", "E:A"}},
    {"CommentSkipped", "<A><!-- note --></A>", {"S:A", "E:A"}},
    {"CommentWithoutBlankIsATag", "<!--note--></!--note-->", {"S:!--note--", "E:!--note--"}},
    {"BlankCollapsing", "<A>   two    words   </A>", {"S:A", "T:two words", "E:A"}},
    {"TextKeepsQuotesAndQuotedBlanks", "<A>say \"a  b\"</A>", {"S:A", "T:say \"a  b\"", "E:A"}},
    {"References",
     "<A v=\"a &amp; b\">&lt;&gt;&quot;&apos;&nbsp;x</A>",
     {"S:A{v=a & b}", "T:<>\"' x", "E:A"}},
    {"UnknownReferenceIsLoneAmpersand", "<A>x&foo;y</A>", {"S:A", "T:x&y", "E:A"}},
    {"AmpersandWithoutSemicolonStays", "<A>x & y</A>", {"S:A", "T:x & y", "E:A"}},
    {"CrReference", "<A>a&cr;b</A>", {"S:A", "T:a\nb", "E:A"}},
    {"Instruction", "<?xml version=\"1.0\"?><A/>", {"I:xml| version=\"1.0\"", "S:A", "E:A"}},
    {"InstructionWithoutRest", "<?php?>", {"I:php|"}},
    {"CleanEndAfterLastTag", "<A></A>\n\n", {"S:A", "E:A"}},
    {"EmptyInput", "", {}},
    {"Latin1Text", "<A>caf\xe9</A>", {"S:A", "T:caf\xe9", "E:A"}},
};

// The last argument names each generated test after its case.
INSTANTIATE_TEST_SUITE_P(Cases, XMLWellFormed, testing::ValuesIn(kWellFormed),
                         [](const testing::TestParamInfo<WellFormedCase>& info) { return info.param.name; });

struct MalformedCase
{
    const char* name;
    const char* input;
    // The exact text GetErrorText must return.
    const char* error;
    size_t elementsBefore; // elements returned before the failure
};

class XMLMalformed : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(XMLMalformed, FailsWithMessage)
{
    const MalformedCase& c = GetParam();
    ParseResult r = Parse(c.input);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.elements.size(), c.elementsBefore);
}

// In "<A><B></A>" both starts come back before the mismatched end fails, while in "<A>text" and
// "<A>a > b</A>" only the start does, so the text is not returned when the failure comes inside
// it.
const MalformedCase kMalformed[] = {
    {"Mismatch", "<A><B></A>", "End 'A' Doesn't Match Start 'B'", 2},
    {"EndInsideTag", "<A></A><B x=1", "Unexpected End of File", 2},
    {"EndInsideText", "<A>text", "Unexpected End of File", 1},
    {"EndInsideComment", "<!-- open", "Unexpected End of File", 0},
    {"LessThanInTag", "<A <B>", "Unexpected '<'", 0},
    {"GreaterThanInText", "<A>a > b</A>", "Unexpected '>'", 1},
    {"UnexpectedEnd", "</A>", "Unexpected End", 0},
    {"IllegalCharacter", "<A>\x01</A>", "Illegal Character", 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, XMLMalformed, testing::ValuesIn(kMalformed),
                         [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST(XMLParser, SectionIsPathOfOpenElements)
{
    // A start carries the path of its parents, while its end and the text inside it also include
    // the element itself; for the self-closing B the start has "A" and the end "A/B".
    ParseResult r = Parse("<A><B x=1/><C>t</C></A>", true);
    ASSERT_FALSE(r.failed) << r.error;
    std::vector<std::string> expected = {"S:A@",    "S:B{x=1}@A", "E:B@A/B", "S:C@A",
                                         "T:t@A/C", "E:C@A/C",    "E:A@A"};
    EXPECT_EQ(r.elements, expected);
}

TEST(XMLParser, CountsLinesAndStaysFailed)
{
    XMLParser parser;
    parser.SetStringSource("<A>\n<B>\n</A>\n<C></C>");
    XMLElement e;
    while (parser.NextElement(e))
    {
    }
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(parser.GetCurrentLineNum(), 3);
    EXPECT_EQ(parser.GetErrorText(), "End 'A' Doesn't Match Start 'B'");
    // Later calls read on, but the first error is kept.
    parser.NextElement(e);
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(parser.GetErrorText(), "End 'A' Doesn't Match Start 'B'");

    // A new source resets the failure.
    parser.SetStringSource("<A/>");
    EXPECT_FALSE(parser.HasFailed());
    // The line count restarts at 1.
    EXPECT_EQ(parser.GetCurrentLineNum(), 1);
    EXPECT_TRUE(parser.NextElement(e));
}

TEST(XMLParser, MissingAttributeReadsEmpty)
{
    XMLParser parser;
    parser.SetStringSource("<Level name=\"One\"/>");
    XMLElement e;
    ASSERT_TRUE(parser.NextElement(e));
    EXPECT_EQ(e.GetAttribute("name"), "One");
    EXPECT_EQ(e.GetAttribute("Name"), ""); // names are case-sensitive
    EXPECT_TRUE(e.HasAttribute("name"));
    EXPECT_FALSE(e.HasAttribute("missing"));
}

class XMLFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // The name joins the run's random seed and the fixture's address so that runs do not share
        // files; everything is removed in TearDown.
        dir = std::filesystem::temp_directory_path() /
              ("vexo_xml_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               std::to_string(reinterpret_cast<uintptr_t>(this)));
        // Created as "Data" so the test below can reach it through a path spelled in another case.
        std::filesystem::create_directories(dir / "Data");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_F(XMLFile, ReadsFileWithCrLfAndMixedCasePath)
{
    // Binary mode keeps the \r\n bytes as written.
    std::ofstream(dir / "Data" / "craft.xml", std::ios::binary)
        << "<?xml version=\"1.0\"?>\r\n<Craft name=\"Tank\">\r\n</Craft>\r\n";
    XMLParser parser;
    // Spelled "data" and "CRAFT" although the file is "Data/craft.xml", so OpenFile has to match
    // path parts without regard to case where the filesystem does not.
    std::string path = (dir / "data" / "CRAFT.xml").string();
    ASSERT_TRUE(parser.OpenFile(path)) << parser.GetErrorText();
    // GetFileName returns the path as requested, not as found on disk.
    EXPECT_EQ(parser.GetFileName(), path);
    EXPECT_EQ(parser.GetCurrentLineNum(), 1);
    XMLElement e;
    std::vector<std::string> got;
    while (parser.NextElement(e))
        got.push_back(Describe(e));
    EXPECT_FALSE(parser.HasFailed()) << parser.GetErrorText();
    EXPECT_EQ(got, (std::vector<std::string>{"I:xml| version=\"1.0\"", "S:Craft{name=Tank}", "E:Craft"}));
    // Three CRLF line ends move the count from 1 to 4, so each \r\n counts as one line.
    EXPECT_EQ(parser.GetCurrentLineNum(), 4);
}

TEST_F(XMLFile, MissingFileFails)
{
    XMLParser parser;
    std::string path = (dir / "nothere.xml").string();
    EXPECT_FALSE(parser.OpenFile(path));
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(parser.GetErrorText(), "Unable to open file " + path);
    // A file that never opened leaves the line count at 0 rather than 1.
    EXPECT_EQ(parser.GetCurrentLineNum(), 0);
    XMLElement e;
    // Nothing can be read after the failed open.
    EXPECT_FALSE(parser.NextElement(e));
}

} // namespace
} // namespace Vexo
