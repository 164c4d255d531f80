/*
 * A pull parser that turns file bytes or a string into one element per NextElement call. ReadChar
 * takes characters first from a reversed push-back stack and then from the loaded file data,
 * counting lines as it goes. NextElement runs a character-by-character state machine that sorts
 * the input into start tags, end tags, text, processing instructions and comments, and collects
 * attributes through AttributeBuilder; comments are read and thrown away. Start tags push their
 * name onto openElements, end tags must match the innermost name, and section is rebuilt as the
 * slash-joined path after each change. A self-closing tag becomes a start tag followed by an end
 * tag pushed back onto the input.
 */
#include "framework/xml/XMLParser.h"

#include "framework/platform/FileSystem.h"

#include <cctype>
#include <utility>

namespace Vexo
{

namespace
{

// Any control character below '!' other than these six is rejected by NextElement as illegal.
bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Replaces each "&name;" by its character. An unknown name becomes a lone '&'; a '&' with no
// later ';' stays as it is.
std::string DecodeReferences(const std::string& text)
{
    if (text.find('&') == std::string::npos)
        return text;

    // "nbsp" gives a plain space and "cr" a line feed; numeric forms such as "&#60;" match no name
    // and become '&'.
    static const std::pair<std::string_view, char> kReferences[] = {
        {"lt", '<'}, {"amp", '&'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}, {"cr", '\n'},
    };

    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size())
    {
        char c = text[pos];
        // Only an '&' with some later ';' starts a reference; every other character is copied
        // unchanged.
        size_t end = c == '&' ? text.find(';', pos + 1) : std::string::npos;
        if (end == std::string::npos)
        {
            out += c;
            ++pos;
            continue;
        }
        // Everything between the '&' and the first ';' is the name, so an unknown one is
        // swallowed: "R&D; done" gives "R& done". Decoding is one pass, so "&amp;lt;" gives
        // "&lt;", not '<'.
        std::string_view name(text.data() + pos + 1, end - pos - 1);
        char replacement = '&';
        for (const auto& [refName, refChar] : kReferences)
        {
            if (name == refName)
                replacement = refChar;
        }
        out += replacement;
        pos = end + 1;
    }
    return out;
}

} // namespace

// Attribute part of a start tag while it is being read.
struct XMLParser::AttributeBuilder
{
    std::string name;
    std::string value;
    // Once set it stays set for the rest of the tag, because Clear leaves it alone, so every later
    // word is an attribute word.
    bool started = false;      // the blank after the tag name was seen
    bool hasEquals = false;    // reading the value
    // Separates "a=" still waiting for its value from a value that has begun, including an empty
    // quoted one such as a="".
    bool valueStarted = false; // value has characters or opened a quote

    // Something is waiting to be stored: a name, or an '=' even with an empty name, as in "=x".
    bool Pending() const { return !name.empty() || hasEquals; }

    // Name and value are both decoded; a repeated name overwrites its map entry but is appended to
    // attributeOrder again.
    void AddTo(XMLElement& element)
    {
        std::string decodedName = DecodeReferences(name);
        element.attributes[decodedName] = DecodeReferences(value);
        element.attributeOrder.push_back(std::move(decodedName));
        Clear();
    }

    void Clear()
    {
        name.clear();
        value.clear();
        hasEquals = false;
        valueStarted = false;
    }

    // A blank was pending and a new word begins: the attribute read so far is complete
    // unless it is still waiting for its value ("a= b").
    void WordAfterBlank(XMLElement& element)
    {
        // Without '=' a collected name is finished ("a b" stores a with an empty value); with '='
        // only a begun value finishes it, so in "a= b" the b becomes the value.
        if (!hasEquals ? !name.empty() : valueStarted)
            AddTo(element);
    }
};

// A '/' directly before the '>' closes the element at once: at the end of the tag name
// (no attributes), at the end of the last attribute's value or name, or alone after a blank.
void XMLParser::CloseStartTag(XMLElement& element, AttributeBuilder& attribute, bool slashBefore)
{
    // slashBefore is set only by an unquoted '/', so the '/' in b="c/" never closes the tag.
    bool selfClosing = false;
    if (slashBefore)
    {
        // The '/' was appended to the last word read: the tag name before any attribute, else the
        // value once '=' was seen, else the name. "<br/>" gives "br", and <img src=a.png/> gives
        // the value "a.png".
        std::string& word = !attribute.started    ? element.value
                            : attribute.hasEquals ? attribute.value
                                                  : attribute.name;
        if (&word == &attribute.name && word == "/")
            selfClosing = true; // a lone '/', not an attribute
        else if (!word.empty() && word.back() == '/')
        {
            word.pop_back();
            selfClosing = true;
        }
    }
    // A lone "/" name is never stored, even when a blank separates it from the '>'.
    if (attribute.Pending() && attribute.name != "/")
        attribute.AddTo(element);
    if (selfClosing)
        PushBack("</" + element.value + ">");
    openElements.push_back(element.value);
    // Elements read inside this one see the new path; this Start element itself took section
    // before its name was added.
    UpdateSection();
}

// For example openElements {"Game", "Level"} gives "Game/Level".
void XMLParser::UpdateSection()
{
    section.clear();
    for (const std::string& name : openElements)
    {
        if (!section.empty())
            section += '/';
        section += name;
    }
}

const std::string& XMLElement::GetAttribute(const std::string& name) const
{
    // A static empty string keeps the returned reference valid when the lookup misses.
    static const std::string kEmpty;
    auto it = attributes.find(name);
    return it == attributes.end() ? kEmpty : it->second;
}

// fileData, filePos and fileName are left alone; the callers set them.
void XMLParser::Reset()
{
    section.clear();
    openElements.clear();
    pushBack.clear();
    line = 1;
    hasFailed = false;
    errorText.clear();
}

bool XMLParser::OpenFile(std::string_view path)
{
    fileData.clear();
    filePos = 0;
    std::vector<uint8_t> data;
    // On failure fileName keeps whatever it held before, while line becomes 0 after Reset sets it
    // to 1.
    if (!ReadWholeFile(path, data))
    {
        Reset();
        line = 0;
        hasFailed = false;
        Fail("Unable to open file " + std::string(path));
        return false;
    }
    // Read as text: a carriage return before a line feed is dropped.
    fileData.reserve(data.size());
    // Only a carriage return directly before a line feed is dropped; a lone one stays and counts
    // as a blank.
    for (size_t i = 0; i < data.size(); ++i)
    {
        if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
            continue;
        fileData.push_back(data[i]);
    }
    fileName = std::string(path);
    // Reset after loading starts the line count at 1 and clears any earlier error.
    Reset();
    return true;
}

// The string replaces any file data and is read entirely from the push-back stack; fileName is not
// changed.
void XMLParser::SetStringSource(std::string_view text)
{
    fileData.clear();
    filePos = 0;
    Reset();
    PushBack(text);
}

// Pushing "</a>" stores ">a/<", so back() yields '<' first. Text pushed later is read before text
// pushed earlier.
void XMLParser::PushBack(std::string_view text)
{
    // pushBack is a stack read from its back, so the text goes in reversed.
    pushBack.append(text.rbegin(), text.rend());
}

int XMLParser::ReadChar()
{
    int c;
    if (!pushBack.empty())
    {
        // The cast keeps bytes above 127 as 128 to 255; a negative value would read as the end of
        // input.
        c = static_cast<unsigned char>(pushBack.back());
        pushBack.pop_back();
    }
    else if (filePos < fileData.size())
        c = fileData[filePos++];
    else
        return -1;
    if (c == '\n')
        ++line;
    return c;
}

// Later errors never overwrite the first message; returning false lets callers write return
// Fail(...).
bool XMLParser::Fail(std::string text)
{
    if (!hasFailed)
    {
        hasFailed = true;
        errorText = std::move(text);
    }
    return false;
}

// The outer loop runs again only after a comment, so comments are never returned.
bool XMLParser::NextElement(XMLElement& element)
{
    for (;;)
    {
        element.type = XMLElementType::None;
        // section is taken before reading, so inside <Level>, <Wave> has section "Level" and its
        // </Wave> has "Level/Wave".
        element.section = section;
        element.value.clear();
        element.instruction.clear();
        element.attributes.clear();
        element.attributeOrder.clear();

        bool quoted = false;       // inside double quotes
        // Blanks collapse: the text "a   b" gives "a b". Leading blanks are never recorded, and
        // trailing ones are dropped because a space is added only before a following character.
        bool pendingBlank = false; // blanks seen since the last stored character
        bool lastWasSlash = false; // the previous character was an unquoted '/'
        AttributeBuilder attribute;

        bool complete = false;
        while (!complete)
        {
            int c = ReadChar();
            bool slashBefore = lastWasSlash;
            lastWasSlash = false;

            if (c < 0)
            {
                // Input ending between elements is the normal end; ending inside one, including
                // text after the last tag, is an error.
                if (element.type == XMLElementType::None)
                    return false;
                return Fail("Unexpected End of File");
            }

            // An element becomes a comment only when a blank follows "<!--"; it ends at the first
            // "-->", and everything in it, newlines included, goes into instruction.
            if (element.type == XMLElementType::Comment)
            {
                element.instruction += char(c);
                const std::string& text = element.instruction;
                if (c == '>' && text.size() >= 3 && text.compare(text.size() - 3, 3, "-->") == 0)
                {
                    element.instruction.resize(text.size() - 3);
                    complete = true;
                }
                continue;
            }

            if (element.type == XMLElementType::Instruction)
            {
                // The target takes characters up to the first blank: <?xml version="1.0"?> gives
                // value "xml" and instruction " version="1.0"". With no blank, "<?a?>" gives value
                // "a".
                std::string& target =
                    element.instruction.empty() && !IsBlank(c) ? element.value : element.instruction;
                target += char(c);
                if (c == '>' && target.size() >= 2 && target.compare(target.size() - 2, 2, "?>") == 0)
                {
                    target.resize(target.size() - 2);
                    complete = true;
                }
                continue;
            }

            bool inTag = element.type == XMLElementType::Start || element.type == XMLElementType::End;
            bool ordinary = false;
            if (c == '"')
            {
                // Quoting is tracked in text too, so after an unmatched '"' in text every '<' is
                // ordinary until the next '"'. In an end tag the quotes are dropped.
                quoted = !quoted;
                if (!inTag)
                    ordinary = true; // quotes stay in text
                else if (element.type == XMLElementType::Start && attribute.started)
                {
                    // A quote after a blank starts a new word: in a "v" the a is stored with an
                    // empty value, while in a= "v" the a keeps waiting and v becomes its value.
                    if (quoted && pendingBlank)
                    {
                        attribute.WordAfterBlank(element);
                        pendingBlank = false;
                    }
                    // An opening quote marks the value as begun, so a="" stores a with an empty
                    // value.
                    if (quoted && attribute.hasEquals)
                        attribute.valueStarted = true;
                }
            }
            else if (quoted)
                ordinary = true;
            else if (c == '<')
            {
                if (element.type == XMLElementType::Text)
                {
                    // The '<' is put back so that the next call begins its tag with it.
                    PushBack("<");
                    complete = true;
                }
                else if (element.type != XMLElementType::None)
                    return Fail("Unexpected '<'");
                else
                    element.type = XMLElementType::Start;
            }
            else if (c == '>')
            {
                if (element.type == XMLElementType::Start)
                    CloseStartTag(element, attribute, slashBefore);
                else if (element.type == XMLElementType::End)
                {
                    // An end tag with nothing open fails, as does one that does not name the
                    // innermost open element.
                    if (openElements.empty())
                        return Fail("Unexpected End");
                    if (openElements.back() != element.value)
                        return Fail("End '" + element.value + "' Doesn't Match Start '" +
                                    openElements.back() + "'");
                    openElements.pop_back();
                    UpdateSection();
                }
                else
                    return Fail("Unexpected '>'");
                complete = true;
            }
            else if (c == '/' && element.type == XMLElementType::Start && element.value.empty())
                element.type = XMLElementType::End;
            else if (c == '?' && element.type == XMLElementType::Start && element.value.empty())
                element.type = XMLElementType::Instruction;
            else if (IsBlank(c))
            {
                // In a start tag it is this blank after the name that lets the attributes begin.
                if (!element.value.empty())
                    pendingBlank = true;
                if (element.type == XMLElementType::Start && element.value == "!--")
                    element.type = XMLElementType::Comment;
            }
            else if (c < '!')
                return Fail("Illegal Character");
            else
            {
                ordinary = true;
                lastWasSlash = c == '/';
            }

            if (!ordinary)
                continue;

            // An ordinary character.
            if (element.type == XMLElementType::None)
                element.type = XMLElementType::Text;

            // Before the first blank, characters build the tag name in element.value; after it,
            // they go to the attribute.
            if (element.type == XMLElementType::Start && (attribute.started || pendingBlank))
            {
                if (!attribute.started)
                {
                    attribute.started = true;
                    pendingBlank = false;
                }
                // A blank before '=' still belongs to a name waiting for its value ("x =1");
                // after a finished value the '=' starts the next attribute, whose name is empty.
                if (pendingBlank && !(c == '=' && !quoted && !attribute.hasEquals))
                    attribute.WordAfterBlank(element);
                pendingBlank = false;
                const bool equals = c == '=' && !quoted && !attribute.hasEquals;
                if (equals)
                    attribute.hasEquals = true;
                else if (attribute.hasEquals)
                {
                    attribute.value += char(c);
                    attribute.valueStarted = true;
                }
                else
                    attribute.name += char(c);
                continue;
            }

            // Tag names, end-tag names and text all collapse each run of blanks to one space; "</a
            // b>" has the value "a b".
            if (pendingBlank)
                element.value += ' ';
            pendingBlank = false;
            element.value += char(c);
        }

        // The comment is discarded and the next element read; section is unchanged.
        if (element.type == XMLElementType::Comment)
            continue;

        // Attributes were decoded in AddTo; only value is decoded here, while instruction text
        // never is.
        element.value = DecodeReferences(element.value);
        return true;
    }
}

} // namespace Vexo
