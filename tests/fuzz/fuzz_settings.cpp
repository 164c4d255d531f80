// Feeds arbitrary bytes to the settings file reader. Whatever parses must format and parse back
// to the same values.

#include "framework/app/SettingsStore.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Vexo::SettingsData parsed;
    std::string error;
    if (!Vexo::ParseSettingsText(text, parsed, error))
    {
        if (!parsed.empty() || error.empty())
            std::abort(); // a refusal must leave nothing behind and say why
        return 0;
    }
    Vexo::SettingsData again;
    if (!Vexo::ParseSettingsText(Vexo::FormatSettingsText(parsed), again, error) || again != parsed)
        std::abort();
    return 0;
}
