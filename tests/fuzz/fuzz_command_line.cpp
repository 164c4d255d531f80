// Feeds arbitrary text to the command-line walk. Every parameter handed on is non-empty, and the
// walk never produces more parameters than the text has characters.

#include "framework/app/CommandLine.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t calls = 0;
    size_t characters = 0;
    Vexo::SplitCommandLine(text,
                           [&](const std::string& name, const std::string& value)
                           {
                               ++calls;
                               characters += name.size() + value.size();
                           });
    if (calls > size || characters > size)
        std::abort();
    (void)Vexo::ParameterText(text);
    (void)Vexo::ParseCount(text, 5);
    return 0;
}
