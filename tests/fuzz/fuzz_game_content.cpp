// Feeds arbitrary text to the content loaders. The first byte picks the loader (craft, levels,
// waves or animations); the rest is the file. Checks that craft ids stay inside the table, that
// waves name only real craft, and that every animation has a picture with one cel per frame
// and one delay per frame. Animation pictures are made in memory, never read from disk.

#include "framework/xml/XMLParser.h"
#include "game/app/ContentFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace IronBarrage;

namespace
{

std::unique_ptr<SpriteSheet> SmallSheet(const std::string&, int columns, int rows)
{
    auto image = std::make_unique<Vexo::MemoryImage>();
    image->Create(columns, rows);
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->SetImage(std::move(image), columns, rows);
    return sheet;
}

CraftTable SomeCraft()
{
    CraftTable craft;
    const char* names[] = {"propfighter", "smalljet", "bomber"};
    for (int i = 0; i < 3; ++i)
    {
        craft[size_t(i + 1)].name = names[i];
        craft[size_t(i + 1)].id = i + 1;
    }
    return craft;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Vexo::XMLParser parser;
    parser.SetStringSource(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    ContentReport report;
    switch (data[0] % 4)
    {
    case 0:
    {
        CraftTable table;
        ReadCraft(parser, table, report);
        if (!table[0].name.empty())
            std::abort();
        for (int i = 1; i < kCraftTableSize; ++i)
            if (!table[size_t(i)].name.empty() && table[size_t(i)].id != i)
                std::abort();
        break;
    }
    case 1:
    {
        std::vector<LevelDef> levels;
        ReadLevels(parser, levels, report);
        ValidateLevels(levels, 11, "levels", report);
        break;
    }
    case 2:
    {
        const CraftTable craft = SomeCraft();
        std::vector<WaveList> waves;
        ReadWaves(parser, craft, waves, report);
        for (const WaveList& list : waves)
            for (const WaveDef& wave : list)
                for (const WaveDef::Entry& entry : wave.craft)
                    if (entry.craftId < 1 || entry.craftId > 3)
                        std::abort();
        break;
    }
    default:
    {
        std::vector<AnimList> anims;
        ReadAnims(parser, SmallSheet, anims, report);
        for (const AnimList& list : anims)
            for (const AnimDef& anim : list)
                if (anim.frames < 1 || !anim.image || anim.image->GetColumns() != anim.frames ||
                    anim.delays.size() != size_t(anim.frames))
                    std::abort();
        break;
    }
    }
    return 0;
}
