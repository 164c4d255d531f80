/*
 * Turns the credits XML into a list of typed lines. ReadCredits walks the parser's elements: each
 * known start tag sets the current kind, and the text right after a start tag becomes a line.
 * ParseCredits and LoadCredits only set up a parser, from a string or from a file.
 */
#include "game/screens/CreditsFile.h"

#include "framework/xml/XMLParser.h"

namespace IronBarrage
{

namespace
{

// The kind a start tag sets; -1 for a name that changes nothing.
int KindOfTag(const std::string& name)
{
    if (name == "h")
        return CREDIT_HEADING;
    if (name == "t")
        return CREDIT_TITLE;
    if (name == "l")
        return CREDIT_LINE;
    if (name == "b")
        return CREDIT_BLANK;
    return -1;
}

} // namespace

std::vector<CreditLine> ReadCredits(Vexo::XMLParser& parser)
{
    std::vector<CreditLine> lines;
    // Text before any known tag counts as a heading, and an unknown tag keeps the kind already in
    // force.
    int kind = CREDIT_HEADING;
    Vexo::XMLElement element;
    while (lines.size() < kMaxCreditLines && parser.NextElement(element))
    {
        if (element.type != Vexo::XMLElementType::Start)
            continue;
        const int tagKind = KindOfTag(element.value);
        if (tagKind >= 0)
            kind = tagKind;
        // A blank line is added at its own tag and has no text.
        if (tagKind == CREDIT_BLANK)
            lines.push_back(CreditLine{std::string(), CREDIT_BLANK});
        // Only the element directly after the start tag can be its text.
        if (!parser.NextElement(element))
            break;
        if (element.type == Vexo::XMLElementType::Text && lines.size() < kMaxCreditLines)
            lines.push_back(CreditLine{element.value, kind});
    }
    // Any parser failure discards even the lines already read.
    if (parser.HasFailed())
        lines.clear();
    return lines;
}

std::vector<CreditLine> ParseCredits(std::string_view text)
{
    Vexo::XMLParser parser;
    parser.SetStringSource(text);
    return ReadCredits(parser);
}

std::vector<CreditLine> LoadCredits(std::string_view path)
{
    Vexo::XMLParser parser;
    if (!parser.OpenFile(path))
        return {};
    return ReadCredits(parser);
}

} // namespace IronBarrage
