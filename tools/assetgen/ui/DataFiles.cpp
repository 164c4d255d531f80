// Data files of the interface: "data/credits.xml" (the credits screen's flat h/t/l/b list).
#include "tools/assetgen/core/Registry.h"

#include <regex>

namespace assetgen
{
namespace
{

bool MakeCredits(Context& ctx)
{
    std::string text;
    if (!ctx.ReadSource("credits/credits.xml", text))
    {
        return false;
    }
    // Only the four tags of the format, each closed, and no nesting.
    const std::regex tag("<(/?)([A-Za-z]+)(/?)>");
    int open = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it)
    {
        const std::string name = (*it)[2];
        if (name != "h" && name != "t" && name != "l" && name != "b")
        {
            return ctx.Fail("credits.xml: unexpected element <" + name + ">");
        }
        const bool closing = (*it)[1].length() > 0;
        const bool selfClosing = (*it)[3].length() > 0;
        if (!selfClosing)
        {
            open += closing ? -1 : 1;
        }
        if (open < 0 || open > 1)
        {
            return ctx.Fail("credits.xml: elements must be flat and closed");
        }
    }
    if (open != 0)
    {
        return ctx.Fail("credits.xml: unclosed element");
    }
    return ctx.WriteText("data/credits.xml", text);
}

const Registrar reg{{"credits_data", {"data/credits.xml"}, {"credits/credits.xml"}, &MakeCredits, 1}};

} // namespace
} // namespace assetgen
