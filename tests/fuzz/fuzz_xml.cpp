// Feeds arbitrary bytes to the XML parser and reads every element. Checks that the parser
// always ends, that every element it returns is of a returnable kind, that end tags never
// outnumber start tags, and that a failure always has a message.

#include "framework/xml/XMLParser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vexo::XMLParser parser;
    parser.SetStringSource(std::string_view(reinterpret_cast<const char*>(data), size));
    Vexo::XMLElement element;
    long depth = 0;
    size_t calls = 0;
    while (parser.NextElement(element))
    {
        if (++calls > 2 * size + 2)
            std::abort(); // every element consumes input
        if (element.type == Vexo::XMLElementType::Start)
            ++depth;
        else if (element.type == Vexo::XMLElementType::End)
            --depth;
        if (depth < 0 || element.type == Vexo::XMLElementType::None ||
            element.type == Vexo::XMLElementType::Comment)
            std::abort();
        if (element.attributes.size() > element.attributeOrder.size())
            std::abort();
    }
    if (parser.HasFailed() == parser.GetErrorText().empty())
        std::abort();
    // Reading on after the end or a failure is harmless.
    if (parser.NextElement(element) && !parser.HasFailed())
        std::abort();
    return 0;
}
