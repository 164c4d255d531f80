#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vexo
{

enum class XMLElementType : int
{
    None = 0,
    Start = 1,
    End = 2,
    Text = 3,
    Instruction = 4,
    Comment = 5,
};

// One element handed back by XMLParser::NextElement. The caller owns one record and
// passes it to every call; each call resets it.
struct XMLElement
{
    XMLElementType type = XMLElementType::None;
    std::string section;                           // open elements when this one began, joined by "/"
    std::string value;                             // tag name (Start, End), text (Text), target (Instruction)
    std::string instruction;                       // Instruction: text after the target; Comment: the comment
    std::map<std::string, std::string> attributes; // a repeated name keeps its last value
    std::vector<std::string> attributeOrder;       // names as given, repeats included

    // The attribute's value, or the empty string when the element has none of that name.
    const std::string& GetAttribute(const std::string& name) const;
    bool HasAttribute(const std::string& name) const { return attributes.count(name) != 0; }
};

// A small pull parser for the game's content files: one element per NextElement call,
// with the path of open elements kept and end tags checked against it. No DTD, no CDATA,
// no namespaces; attribute values may be quoted with double quotes or bare. Names are
// case-sensitive. The first error is kept and the parser stays failed.
class XMLParser
{
public:
    XMLParser() = default;
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // Reads the file (a program path; '\' separators and case differences are resolved).
    // On failure the line becomes 0 and the error "Unable to open file " + path is set.
    bool OpenFile(std::string_view path);
    // Makes text the input, read from its first character.
    void SetStringSource(std::string_view text);

    // Reads the next element into element. False at the normal end of input (without
    // failing) or on an error (HasFailed then tells which).
    bool NextElement(XMLElement& element);

    bool HasFailed() const { return hasFailed; }
    const std::string& GetErrorText() const { return errorText; }
    const std::string& GetFileName() const { return fileName; }
    int GetCurrentLineNum() const { return line; }

private:
    void Reset();
    int ReadChar(); // next character as 0..255, or -1 at the end of input
    void PushBack(std::string_view text);
    bool Fail(std::string text);
    struct AttributeBuilder;
    void CloseStartTag(XMLElement& element, AttributeBuilder& attribute, bool slashBefore);
    void UpdateSection();

    std::string fileName;
    std::string errorText; // message of the first error
    int line = 0;          // current line, 1 once a source is set
    bool hasFailed = false;
    std::vector<std::string> openElements; // names of the open elements, outermost first
    std::string section;                   // openElements joined by "/"
    std::string pushBack;                  // read from the back before the file
    std::vector<uint8_t> fileData;
    size_t filePos = 0;
};

} // namespace Vexo
