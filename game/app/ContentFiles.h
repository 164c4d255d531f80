#pragma once

// The game's content files: enemy craft ("data\craft.xml"), missions ("data\levels.xml"), enemy
// waves ("data\waves.xml" and the survival sets "data\survival%i.xml") and scenery animations
// ("Images\Anims\anims.xml"). Each loader walks the file's elements with the XML reader; element
// and attribute names match exactly, other elements and attributes are skipped, and an absent
// attribute reads as the empty text (0 as a number). A file that cannot be opened gives empty
// lists. Problems the player must hear about go into a ContentReport, which the application
// turns into message boxes.

#include "game/app/SpriteSheet.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vexo
{
class XMLParser;
}

namespace IronBarrage
{

// One enemy type.
struct CraftDef
{
    std::string name;        // the key by which waves name the craft
    std::string description; // the intelligence title
    std::string arms;        // the weapon line of the intelligence panel
    int points = 0;
    int id = 0; // its place in the craft table
    double armor = 0.0;
};

// Place 0 is the empty record; the file's Craft elements fill places 1 to 21.
inline constexpr int kCraftTableSize = 22;
using CraftTable = std::array<CraftDef, kCraftTableSize>;

// One mission landscape.
struct LevelDef
{
    std::string name;
    int length = 0;                 // distance units to the boss
    std::vector<std::string> intel; // briefing texts, in file order
};

// One wave of enemies.
struct WaveDef
{
    int length = 0; // updates the wave lasts
    struct Entry
    {
        int craftId = 0; // place in the craft table, 1 to 21
        int quantity = 0;
    };
    std::vector<Entry> craft;
};
using WaveList = std::vector<WaveDef>; // the waves of one mission or survival stage

// One scenery animation of a landscape.
struct AnimDef
{
    double speed = 0.0; // default frame delay
    int plane = 0;      // counted from 0
    double offset = 0.0;
    int y = 0;
    double mx = 0.0;
    int frames = 0;                     // at least 1
    std::unique_ptr<SpriteSheet> image; // frames columns, one row
    bool nuke = false;
    bool rare = false;
    bool looping = false;
    std::vector<double> delays; // one per frame
};
using AnimList = std::vector<AnimDef>; // the animations of one mission landscape

// What a loader has to tell the player. Messages go into a box titled "Message" and a fatal
// error into the fatal-error box; either way the content cannot be used and the program ends.
// Warnings only go to the error output.
struct ContentReport
{
    std::vector<std::string> messages;
    std::string fatalError;
    std::vector<std::string> warnings;
    bool opened = true; // false: the file could not be opened (the lists are empty)

    bool Unusable() const { return !messages.empty() || !fatalError.empty(); }
    void Message(std::string text) { messages.push_back(std::move(text)); }
    void Fatal(std::string text)
    {
        if (fatalError.empty())
            fatalError = std::move(text);
    }
};

// Loads an animation's picture; the default loads the file through SpriteSheet::Load.
using SheetLoader =
    std::function<std::unique_ptr<SpriteSheet>(const std::string& path, int columns, int rows)>;

// Reading from an opened parser (the loaders below open the file and call these).
void ReadCraft(Vexo::XMLParser& parser, CraftTable& table, ContentReport& report);
void ReadLevels(Vexo::XMLParser& parser, std::vector<LevelDef>& levels, ContentReport& report);
void ReadWaves(Vexo::XMLParser& parser, const CraftTable& craft, std::vector<WaveList>& waves,
               ContentReport& report);
void ReadAnims(Vexo::XMLParser& parser, const SheetLoader& loader, std::vector<AnimList>& anims,
               ContentReport& report);

// The loaders by program path.
void LoadCraftFile(std::string_view path, CraftTable& table, ContentReport& report);
void LoadLevelsFile(std::string_view path, std::vector<LevelDef>& levels, ContentReport& report);
void LoadWavesFile(std::string_view path, const CraftTable& craft, std::vector<WaveList>& waves,
                   ContentReport& report);
void LoadAnimsFile(std::string_view path, const SheetLoader& loader, std::vector<AnimList>& anims,
                   ContentReport& report);

// The place of the craft with this name (0, the empty place, for ""); an unknown name gives 0
// and the message naming it, and asks for shutdown.
int FindCraftId(const CraftTable& craft, const std::string& name, ContentReport& report);

// Checks that the missions can be played: at least levelCount levels, each with a name, a
// length of at least 1000 and two intelligence texts. A fatal error in the report otherwise.
void ValidateLevels(const std::vector<LevelDef>& levels, size_t levelCount, std::string_view path,
                    ContentReport& report);

// The content file paths.
inline constexpr const char* kCraftFile = "data\\craft.xml";
inline constexpr const char* kLevelsFile = "data\\levels.xml";
inline constexpr const char* kWavesFile = "data\\waves.xml";
inline constexpr const char* kAnimsFile = "Images\\Anims\\anims.xml";
inline constexpr const char* kAnimsFolder = "Images\\Anims\\";
std::string SurvivalWavesFile(int set); // "data\survival%i.xml"

} // namespace IronBarrage
