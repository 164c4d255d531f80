// Feeds arbitrary text to the boss file reader. Checks that a file the reader accepts has
// every level of every boss, and that reading never traps.

#include "framework/xml/XMLParser.h"
#include "game/battle/BossFactory.h"
#include "game/battle/bosses/BossFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace IronBarrage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vexo::XMLParser parser;
    parser.SetStringSource(std::string_view(reinterpret_cast<const char*>(data), size));
    ContentReport report;
    BossFile file;
    ReadBosses(parser, file, report);
    if (file.loaded != !report.Unusable())
        std::abort();
    if (file.loaded)
        for (int mission = 0; mission <= 18; ++mission)
        {
            const BossKind kind = BossOfMission(mission);
            const BossLevel* level = file.Find(BossElementName(kind), BossLevelName(kind, mission));
            if (!level)
                std::abort();
            (void)level->Int("armor");
            (void)level->Real("Jump", "gravity");
        }
    return 0;
}
