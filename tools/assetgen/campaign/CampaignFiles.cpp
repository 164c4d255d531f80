// The hand-written campaign files under content/campaign/ become data\craft.xml,
// data\levels.xml, data\waves.xml and data\bosses.xml. They are copied as they are after a
// check that every craft a wave names exists, so a typo fails the build rather than the game.
#include "tools/assetgen/core/Registry.h"

#include <set>
#include <string>

namespace assetgen
{
namespace campaign
{
namespace
{

// Values of every attribute `name` in the text (a plain scan; the files are simple).
std::vector<std::string> AttributeValues(const std::string& text, const std::string& name)
{
    std::vector<std::string> values;
    const std::string key = " " + name + "=\"";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
    {
        const size_t begin = at + key.size();
        const size_t end = text.find('"', begin);
        if (end == std::string::npos)
        {
            break;
        }
        values.push_back(text.substr(begin, end - begin));
    }
    return values;
}

bool Copy(Context& ctx, const std::string& file)
{
    std::string text;
    if (!ctx.ReadSource("campaign/" + file, text))
    {
        return false;
    }
    return ctx.WriteText("data/" + file, text);
}

bool MakeWaves(Context& ctx)
{
    std::string craft;
    std::string waves;
    if (!ctx.ReadSource("campaign/craft.xml", craft) || !ctx.ReadSource("campaign/waves.xml", waves))
    {
        return false;
    }
    const std::vector<std::string> names = AttributeValues(craft, "name");
    const std::set<std::string> known(names.begin(), names.end());
    for (const std::string& id : AttributeValues(waves, "id"))
    {
        if (known.count(id) == 0)
        {
            return ctx.Fail("waves.xml names craft \"" + id + "\", which craft.xml does not define");
        }
    }
    return ctx.WriteText("data/waves.xml", waves);
}

const Registrar craftReg{{"campaign_craft", {"data/craft.xml"}, {"campaign/craft.xml"}, [](Context& c) {
                              return Copy(c, "craft.xml");
                          }}};
const Registrar levelsReg{{"campaign_levels", {"data/levels.xml"}, {"campaign/levels.xml"}, [](Context& c) {
                               return Copy(c, "levels.xml");
                           }}};
const Registrar bossesReg{{"campaign_bosses", {"data/bosses.xml"}, {"campaign/bosses.xml"}, [](Context& c) {
                               return Copy(c, "bosses.xml");
                           }}};
const Registrar wavesReg{
    {"campaign_waves", {"data/waves.xml"}, {"campaign/craft.xml", "campaign/waves.xml"}, &MakeWaves}};

} // namespace
} // namespace campaign
} // namespace assetgen
