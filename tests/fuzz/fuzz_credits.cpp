// Feeds arbitrary bytes to the credits reader. Whatever it reads must be a bounded list of
// lines of the four kinds, and a file the parser cannot follow must give no lines at all.

// The reader lives in the game's screens library; it is compiled in here so that the target
// needs only the framework.
#include "game/screens/CreditsFile.cpp"

#include "framework/xml/XMLParser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<IronBarrage::CreditLine> lines = IronBarrage::ParseCredits(text);
    if (lines.size() > IronBarrage::kMaxCreditLines)
        std::abort();
    for (const IronBarrage::CreditLine& line : lines)
    {
        if (line.kind < IronBarrage::CREDIT_HEADING || line.kind > IronBarrage::CREDIT_BLANK)
            std::abort();
        if (line.text.size() > size)
            std::abort();
    }
    // Below the cap the reader reads the whole input, so a failure anywhere leaves no lines.
    Vexo::XMLParser parser;
    parser.SetStringSource(text);
    Vexo::XMLElement element;
    while (parser.NextElement(element))
    {
    }
    if (parser.HasFailed() && lines.size() < IronBarrage::kMaxCreditLines && !lines.empty())
        std::abort();
    return 0;
}
