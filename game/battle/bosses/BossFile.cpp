// Reading and checking the boss file.

#include "game/battle/bosses/BossFile.h"

#include "framework/text/NumberReaders.h"
#include "framework/xml/XMLParser.h"
#include "game/battle/BossFactory.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

namespace IronBarrage
{

namespace
{

// What each boss's behaviour reads: the level element's attributes, then per child element
// its attributes. The "yes" flags (stationary, longchain) may be absent.
struct ChildNeeds
{
    const char* name;
    std::initializer_list<const char*> attributes;
};

struct BossNeeds
{
    BossKind kind;
    std::initializer_list<const char*> attributes;
    std::initializer_list<ChildNeeds> children;
};

const std::array<BossNeeds, 10>& Needs()
{
    static const std::array<BossNeeds, 10> table{{
        {BossKind::Helicopter,
         {"armor", "score", "speed"},
         {{"Turret", {"armor", "fire"}}, {"Launcher", {"armor", "fire"}}}},
        {BossKind::Battleship,
         {"armor", "score", "turretarmor"},
         {{"Turret1", {"fire", "speed"}},
          {"Turret2", {"fire", "speed"}},
          {"Turret3", {"fire", "speed"}},
          {"Turret4", {"fire", "speed"}},
          {"Launcher", {"fire"}}}},
        {BossKind::Rainer, {"armor", "score", "fire"}, {{"Dish", {"up", "down", "meteors"}}}},
        {BossKind::Wrecker, {"armor", "score"}, {}},
        {BossKind::Ape, {"armor", "score", "throw"}, {{"Jump", {"xspeed", "yspeed", "gravity"}}}},
        {BossKind::Eye, {"armor", "score", "fire"}, {{"Hand", {"armor", "fire"}}}},
        {BossKind::Head,
         {"armor", "score", "speed"},
         {{"Charge", {"delay"}},
          {"Launcher1", {"fire"}},
          {"Launcher2", {"fire"}},
          {"Bomb", {"on", "off", "freq"}}}},
        {BossKind::Worm,
         {"armor", "score", "fire", "boulders"},
         {{"Turret", {"armor", "fire"}},
          {"Jump", {"jump", "depth", "gravity", "lateral"}},
          {"JumpFast", {"jump", "depth", "gravity", "lateral"}}}},
        {BossKind::Robot,
         {"armor", "score", "fire"},
         {{"Launcher", {"armor", "fire"}},
          {"Arm", {"armor"}},
          {"Jump", {"downaccel", "downmax", "upaccel", "upmax"}}}},
        {BossKind::Final,
         {"armor", "score"},
         {{"Laser", {"fire"}},
          {"Turret", {"fire"}},
          {"SmallLauncher", {"fire"}},
          {"BigLauncher", {"fire"}},
          {"Bomb", {"fire"}}}},
    }};
    return table;
}

const std::string* Find(const BossLevel::Attributes& attributes, std::string_view name)
{
    const auto it = attributes.find(name);
    return it == attributes.end() ? nullptr : &it->second;
}

int ToInt(const std::string* text)
{
    int value = 0;
    if (text)
        Vexo::StringToInt(*text, value);
    return value;
}

double ToReal(const std::string* text)
{
    double value = 0.0;
    if (text)
        Vexo::StringToDouble(*text, value);
    return value;
}

int Depth(const std::string& section)
{
    return section.empty() ? 0 : int(std::count(section.begin(), section.end(), '/')) + 1;
}

void Check(const BossFile& file, ContentReport& report)
{
    const std::string where = std::string(kBossesFile) + ": ";
    for (const BossNeeds& needs : Needs())
    {
        const std::string boss = BossElementName(needs.kind);
        static constexpr const char* kTours[] = {"Level1", "Level2"};
        static constexpr const char* kSingle[] = {"Level"};
        const bool single = needs.kind == BossKind::Final;
        for (const char* level :
             single ? std::span<const char* const>(kSingle) : std::span<const char* const>(kTours))
        {
            const BossLevel* tuning = file.Find(boss, level);
            if (!tuning)
            {
                report.Fatal(where + boss + " has no " + level);
                return;
            }
            for (const char* attribute : needs.attributes)
                if (!Find(tuning->attributes, attribute))
                {
                    report.Fatal(where + boss + " " + level + " has no " + attribute);
                    return;
                }
            for (const ChildNeeds& child : needs.children)
            {
                const auto it = tuning->children.find(std::string_view(child.name));
                if (it == tuning->children.end())
                {
                    report.Fatal(where + boss + " " + level + " has no " + child.name);
                    return;
                }
                for (const char* attribute : child.attributes)
                    if (!Find(it->second, attribute))
                    {
                        report.Fatal(where + boss + " " + level + " " + child.name + " has no " + attribute);
                        return;
                    }
            }
        }
    }
}

} // namespace

// [SECTION] Values

int BossLevel::Int(std::string_view name) const
{
    return ToInt(Find(attributes, name));
}

double BossLevel::Real(std::string_view name) const
{
    return ToReal(Find(attributes, name));
}

int BossLevel::Int(std::string_view child, std::string_view name) const
{
    const auto it = children.find(child);
    return it == children.end() ? 0 : ToInt(Find(it->second, name));
}

double BossLevel::Real(std::string_view child, std::string_view name) const
{
    const auto it = children.find(child);
    return it == children.end() ? 0.0 : ToReal(Find(it->second, name));
}

bool BossLevel::Yes(std::string_view name) const
{
    const std::string* text = Find(attributes, name);
    return text && *text == "yes";
}

bool BossLevel::Yes(std::string_view child, std::string_view name) const
{
    const auto it = children.find(child);
    if (it == children.end())
        return false;
    const std::string* text = Find(it->second, name);
    return text && *text == "yes";
}

const BossLevel* BossFile::Find(std::string_view boss, std::string_view level) const
{
    const auto b = bosses.find(boss);
    if (b == bosses.end())
        return nullptr;
    const auto l = b->second.find(level);
    return l == b->second.end() ? nullptr : &l->second;
}

// [SECTION] Names

const char* BossElementName(BossKind kind)
{
    switch (kind)
    {
    case BossKind::Helicopter:
        return "Helicopter";
    case BossKind::Battleship:
        return "Battleship";
    case BossKind::Rainer:
        return "Rainer";
    case BossKind::Wrecker:
        return "Wrecker";
    case BossKind::Ape:
        return "Ape";
    case BossKind::Eye:
        return "Eye";
    case BossKind::Head:
        return "Head";
    case BossKind::Worm:
        return "Worm";
    case BossKind::Robot:
        return "Robot";
    case BossKind::Final:
        return "Final";
    }
    return "";
}

std::string BossLevelName(BossKind kind, int missionIndex)
{
    if (kind == BossKind::Final)
        return "Level";
    // The file has two tours; a mission past them keeps the second one's tuning.
    return "Level" + std::to_string(std::clamp(missionIndex / 9 + 1, 1, 2));
}

// [SECTION] Reading

void ReadBosses(Vexo::XMLParser& parser, BossFile& file, ContentReport& report)
{
    Vexo::XMLElement element;
    BossLevel* level = nullptr;
    std::string boss;
    while (parser.NextElement(element))
    {
        if (element.type != Vexo::XMLElementType::Start)
            continue;
        const int depth = Depth(element.section);
        BossLevel::Attributes attributes(element.attributes.begin(), element.attributes.end());
        if (depth == 1)
        {
            boss = element.value;
            file.bosses[boss];
            level = nullptr;
        }
        else if (depth == 2)
        {
            level = &file.bosses[boss][element.value];
            level->attributes = std::move(attributes);
        }
        else if (depth == 3 && level)
            level->children[element.value] = std::move(attributes);
    }
    if (parser.HasFailed())
    {
        report.Fatal(parser.GetErrorText());
        return;
    }
    Check(file, report);
    file.loaded = !report.Unusable();
}

void LoadBossesFile(std::string_view path, BossFile& file, ContentReport& report)
{
    Vexo::XMLParser parser;
    if (!parser.OpenFile(path))
    {
        report.opened = false;
        report.Fatal(std::string("Failed to load ") + std::string(path));
        return;
    }
    ReadBosses(parser, file, report);
}

} // namespace IronBarrage
