#pragma once

// The boss file ("data\bosses.xml"): one element per boss (Helicopter, Battleship, Rainer,
// Wrecker, Ape, Eye, Head, Worm, Robot, Final), inside each the tuning of a difficulty level
// ("Level1" for the first tour of missions, "Level2" for the second, "Level" for the final
// boss), with its attributes and its child elements' attributes. The application reads and
// checks it at start; a boss reads its values from its level when it is created.

#include "game/app/ContentFiles.h"

#include <map>
#include <string>
#include <string_view>

namespace Vexo
{
class XMLParser;
}

namespace IronBarrage
{

enum class BossKind;

// The tuning of one boss at one level. Absent attributes read as 0 (or the empty text).
struct BossLevel
{
    using Attributes = std::map<std::string, std::string, std::less<>>;

    Attributes attributes;
    std::map<std::string, Attributes, std::less<>> children;

    int Int(std::string_view name) const;
    double Real(std::string_view name) const;
    // An attribute of a child element.
    int Int(std::string_view child, std::string_view name) const;
    double Real(std::string_view child, std::string_view name) const;
    // "yes" flags (stationary, longchain).
    bool Yes(std::string_view name) const;
    bool Yes(std::string_view child, std::string_view name) const;
};

struct BossFile
{
    // boss element -> level element -> tuning
    std::map<std::string, std::map<std::string, BossLevel, std::less<>>, std::less<>> bosses;
    bool loaded = false; // the file was read and passed its checks

    // The level, or nullptr when the file has none.
    const BossLevel* Find(std::string_view boss, std::string_view level) const;
};

inline constexpr const char* kBossesFile = "data\\bosses.xml";

// The element name of a boss ("Helicopter" ... "Final").
const char* BossElementName(BossKind kind);
// The level element a mission uses: "Level%i" with i = mission index / 9 + 1 (1 or 2), and
// "Level" for the final boss.
std::string BossLevelName(BossKind kind, int missionIndex);

// Reads the file's bosses from an opened parser and checks that every boss has its levels with
// every attribute its behaviour reads (only the "yes" flags may be absent); each gap is a fatal
// error in the report.
void ReadBosses(Vexo::XMLParser& parser, BossFile& file, ContentReport& report);
void LoadBossesFile(std::string_view path, BossFile& file, ContentReport& report);

} // namespace IronBarrage
