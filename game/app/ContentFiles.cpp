// The content loaders: craft, levels, waves and scenery animations.

#include "game/app/ContentFiles.h"

#include "framework/text/NumberReaders.h"
#include "framework/xml/XMLParser.h"

#include <cstdio>

namespace IronBarrage
{

namespace
{

// A picture may not be cut into more frames than this; larger counts are outside the format.
constexpr int kMaxAnimFrames = 1024;
// Missions need room for the boss warning and the spawning margin before the boss.
constexpr int kMinLevelLength = 1000;

int IntAttribute(const Vexo::XMLElement& element, const char* name)
{
    // The result is whatever StringToInt leaves in value, which starts at 0; its return value is
    // not checked.
    int value = 0;
    Vexo::StringToInt(element.GetAttribute(name), value);
    return value;
}

double RealAttribute(const Vexo::XMLElement& element, const char* name)
{
    double value = 0.0;
    Vexo::StringToDouble(element.GetAttribute(name), value);
    return value;
}

bool IsStart(const Vexo::XMLElement& element, const char* name)
{
    return element.type == Vexo::XMLElementType::Start && element.value == name;
}

bool IsEnd(const Vexo::XMLElement& element, const char* name)
{
    return element.type == Vexo::XMLElementType::End && element.value == name;
}

// A file that breaks off or is not well formed cannot be trusted.
void CheckParser(const Vexo::XMLParser& parser, ContentReport& report)
{
    // A normal end of input leaves HasFailed false, so only a parse error is reported, with the
    // line where reading stopped.
    if (!parser.HasFailed())
        return;
    report.Fatal(parser.GetFileName() + ": " + parser.GetErrorText() + " (line " +
                 std::to_string(parser.GetCurrentLineNum()) + ")");
}

std::unique_ptr<SpriteSheet> LoadSheetFromFile(const std::string& path, int columns, int rows)
{
    auto sheet = std::make_unique<SpriteSheet>();
    // A sheet that fails to load is returned as null, so callers test only the pointer.
    if (!sheet->Load(path, columns, rows))
        return nullptr;
    return sheet;
}

} // namespace

// [SECTION] Craft

void ReadCraft(Vexo::XMLParser& parser, CraftTable& table, ContentReport& report)
{
    // Places start at 1; place 0 stays default with an empty name, and FindCraftId returns it both
    // for an empty name and on a miss.
    table = CraftTable{};
    int place = 1;
    Vexo::XMLElement element;
    while (parser.NextElement(element))
    {
        // Craft start tags are read wherever they appear, whatever their nesting; all other
        // elements are skipped.
        if (!IsStart(element, "Craft"))
            continue;
        // Only kCraftTableSize - 1 craft fit; each extra one adds a warning and is skipped.
        if (place >= kCraftTableSize)
        {
            report.warnings.push_back("Craft \"" + element.GetAttribute("name") +
                                      "\" ignored: the craft table holds " +
                                      std::to_string(kCraftTableSize - 1) + " craft");
            continue;
        }
        CraftDef& craft = table[size_t(place)];
        craft.name = element.GetAttribute("name");
        craft.description = element.GetAttribute("desc");
        craft.arms = element.GetAttribute("arms");
        craft.points = IntAttribute(element, "points");
        // A craft's id is always its index in the table.
        craft.id = place;
        // Armor goes through StringToInt, so it is read as a whole number before being converted.
        craft.armor = double(IntAttribute(element, "armor"));
        ++place;
    }
    CheckParser(parser, report);
}

int FindCraftId(const CraftTable& craft, const std::string& name, ContentReport& report)
{
    // The search starts at place 0, and the first match wins, so a repeated name resolves to its
    // lower place.
    for (int place = 0; place < kCraftTableSize; ++place)
    {
        if (craft[size_t(place)].name == name)
            return place;
    }
    report.Message("Craft ID from waves.xml does not match ID from craft.xml. Check these files! - ID: " +
                   name);
    return 0;
}

// [SECTION] Levels

void ReadLevels(Vexo::XMLParser& parser, std::vector<LevelDef>& levels, ContentReport& report)
{
    levels.clear();
    LevelDef level;
    bool inLevel = false;
    Vexo::XMLElement element;
    while (parser.NextElement(element))
    {
        // Outside a level only a Level start matters, so Intel elements outside any level and
        // Level starts nested inside one are ignored.
        if (!inLevel)
        {
            if (IsStart(element, "Level"))
            {
                level = LevelDef{};
                level.name = element.GetAttribute("name");
                level.length = IntAttribute(element, "length");
                inLevel = true;
            }
        }
        else if (IsStart(element, "Intel"))
            level.intel.push_back(element.GetAttribute("text"));
        else if (IsEnd(element, "Level"))
        {
            // A level without its closing </Level> is never added.
            levels.push_back(std::move(level));
            inLevel = false;
        }
    }
    CheckParser(parser, report);
}

void ValidateLevels(const std::vector<LevelDef>& levels, size_t levelCount, std::string_view path,
                    ContentReport& report)
{
    const std::string file(path);
    // Too few levels is one fatal error and no level is checked; more than levelCount are allowed,
    // and all are checked.
    if (levels.size() < levelCount)
    {
        report.Fatal(file + " holds " + std::to_string(levels.size()) + " levels; the game needs " +
                     std::to_string(levelCount));
        return;
    }
    for (size_t i = 0; i < levels.size(); ++i)
    {
        const LevelDef& level = levels[i];
        const std::string which = file + ", level " + std::to_string(i + 1);
        // Each level reports at most one problem, the first of these rules it breaks.
        if (level.name.empty())
            report.Fatal(which + " has no name");
        else if (level.length < kMinLevelLength)
            report.Fatal(which + " (" + level.name + ") is shorter than " + std::to_string(kMinLevelLength));
        else if (level.intel.size() < 2)
            report.Fatal(which + " (" + level.name + ") needs two Intel texts");
        // Checking stops at the first level after which report.Unusable() is true.
        if (report.Unusable())
            return;
    }
}

// [SECTION] Waves

void ReadWaves(Vexo::XMLParser& parser, const CraftTable& craft, std::vector<WaveList>& waves,
               ContentReport& report)
{
    waves.clear();
    WaveList list;
    WaveDef wave;
    bool inLevel = false;
    bool inWave = false;
    Vexo::XMLElement element;
    while (parser.NextElement(element))
    {
        // The nesting is Level, then Wave, then Craft; a Wave outside a Level and a Craft outside
        // a Wave are ignored.
        if (!inLevel)
        {
            if (IsStart(element, "Level"))
            {
                list.clear();
                inLevel = true;
            }
        }
        else if (!inWave)
        {
            if (IsStart(element, "Wave"))
            {
                wave = WaveDef{};
                wave.length = IntAttribute(element, "length");
                inWave = true;
            }
            else if (IsEnd(element, "Level"))
            {
                waves.push_back(std::move(list));
                // The moved-from list is reassigned so that the next level starts from a known
                // empty list.
                list = WaveList{};
                inLevel = false;
            }
        }
        else if (IsStart(element, "Craft"))
        {
            // Each unknown name adds its own report message.
            const int id = FindCraftId(craft, element.GetAttribute("id"), report);
            // Place 0 is no craft: an empty or unknown name adds nothing to the wave.
            if (id != 0)
                wave.craft.push_back({id, IntAttribute(element, "qty")});
        }
        else if (IsEnd(element, "Wave"))
        {
            list.push_back(std::move(wave));
            inWave = false;
        }
    }
    CheckParser(parser, report);
}

// [SECTION] Animations

void ReadAnims(Vexo::XMLParser& parser, const SheetLoader& loader, std::vector<AnimList>& anims,
               ContentReport& report)
{
    anims.clear();
    // The conditional yields a SheetLoader value either way, either a copy of loader or the
    // default, and binding it to the reference keeps it alive for the whole function.
    const SheetLoader& load = loader ? loader : SheetLoader(&LoadSheetFromFile);
    AnimList list;
    AnimDef anim;
    bool inLevel = false;
    bool inAnim = false;
    Vexo::XMLElement element;
    while (parser.NextElement(element))
    {
        if (!inLevel)
        {
            if (IsStart(element, "Level"))
            {
                list.clear();
                inLevel = true;
            }
        }
        else if (!inAnim)
        {
            if (IsStart(element, "Anim"))
            {
                anim = AnimDef{};
                anim.speed = RealAttribute(element, "speed");
                // Planes are numbered from 1 in the file and from 0 here; a missing plane gives
                // -1.
                anim.plane = IntAttribute(element, "plane") - 1;
                anim.offset = double(IntAttribute(element, "offset"));
                anim.y = IntAttribute(element, "y");
                anim.mx = RealAttribute(element, "mx");
                anim.frames = IntAttribute(element, "frames");
                // These flags are true only for exact, case-sensitive matches: "yes", and
                // "looping" for type.
                anim.nuke = element.GetAttribute("nuke") == "yes";
                anim.rare = element.GetAttribute("rare") == "yes";
                anim.looping = element.GetAttribute("type") == "looping";
                const std::string path = std::string(kAnimsFolder) + element.GetAttribute("name");
                // The frame count is checked before loading; a bad count stops the whole file, so
                // anims keeps only the levels finished before it.
                if (anim.frames < 1 || anim.frames > kMaxAnimFrames)
                {
                    report.Fatal("Animation " + path + " has " + std::to_string(anim.frames) +
                                 " frames; it needs 1 to " + std::to_string(kMaxAnimFrames));
                    return;
                }
                // The sheet is cut into frames columns and one row; testing the last cel confirms
                // that every frame exists.
                anim.image = load(path, anim.frames, 1);
                if (!anim.image || !anim.image->IsValidCel(anim.frames - 1, 0))
                {
                    // This is a message rather than a fatal error, but reading still stops: the
                    // failed animation, its level and the rest of the file are not added, and
                    // CheckParser is not run.
                    report.Message("Failed to load image: " + path);
                    return;
                }
                // Every frame starts with the Anim speed; Delay elements override single frames,
                // counted from 0.
                anim.delays.assign(size_t(anim.frames), anim.speed);
                inAnim = true;
            }
            else if (IsEnd(element, "Level"))
            {
                anims.push_back(std::move(list));
                list = AnimList{};
                inLevel = false;
            }
        }
        else if (IsStart(element, "Delay"))
        {
            const int frame = IntAttribute(element, "frame");
            // A frame outside the animation is outside the format and changes nothing.
            if (frame >= 0 && frame < anim.frames)
                anim.delays[size_t(frame)] = RealAttribute(element, "speed");
        }
        else if (IsEnd(element, "Anim"))
        {
            list.push_back(std::move(anim));
            // anim is reset after the move so it holds no leftover data.
            anim = AnimDef{};
            inAnim = false;
        }
    }
    CheckParser(parser, report);
}

// [SECTION] Files

namespace
{

template <typename Read> void LoadFile(std::string_view path, ContentReport& report, Read read)
{
    // Each file gets a fresh parser; when the file cannot be opened, read is not called and the
    // parser's error text is not copied into the report.
    Vexo::XMLParser parser;
    if (!parser.OpenFile(path))
    {
        report.opened = false;
        return;
    }
    read(parser);
}

} // namespace

void LoadCraftFile(std::string_view path, CraftTable& table, ContentReport& report)
{
    // Each output is cleared before opening, so a file that cannot be opened leaves it empty.
    table = CraftTable{};
    LoadFile(path, report, [&](Vexo::XMLParser& parser) { ReadCraft(parser, table, report); });
}

void LoadLevelsFile(std::string_view path, std::vector<LevelDef>& levels, ContentReport& report)
{
    levels.clear();
    LoadFile(path, report, [&](Vexo::XMLParser& parser) { ReadLevels(parser, levels, report); });
}

void LoadWavesFile(std::string_view path, const CraftTable& craft, std::vector<WaveList>& waves,
                   ContentReport& report)
{
    waves.clear();
    LoadFile(path, report, [&](Vexo::XMLParser& parser) { ReadWaves(parser, craft, waves, report); });
}

void LoadAnimsFile(std::string_view path, const SheetLoader& loader, std::vector<AnimList>& anims,
                   ContentReport& report)
{
    anims.clear();
    LoadFile(path, report, [&](Vexo::XMLParser& parser) { ReadAnims(parser, loader, anims, report); });
}

std::string SurvivalWavesFile(int set)
{
    char path[64];
    // Set 3 gives "data\survival3.xml"; the buffer holds any int, and OpenFile resolves the '\'
    // separator.
    std::snprintf(path, sizeof(path), "data\\survival%i.xml", set);
    return path;
}

} // namespace IronBarrage
